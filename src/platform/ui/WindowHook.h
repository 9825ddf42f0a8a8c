#pragma once
// How a lower layer opens a window of an upper layer, or starts one of its commands,
// without including it.
//
// The layers are CMake targets stacked platform < app globals < company < composition <
// export < phrases < dictionary < import < program; a layer includes only those below it.
// When a window of a lower layer must open one of an upper layer (the article row view opens
// the phrase editor of src/phrases) or run an upper layer's command (the regulation list's
// Excel buttons run the placeholder lists of src/phrases), the lower layer declares a hook
// and goes through it; the upper layer fills the hook in its registration function, and the
// program calls every registration function at start-up (registerWindows in
// app/TaskWindows.cpp; the tests' main calls it too).
//
//   // composition/CompositionWindows.h (lower layer)
//   ui::WindowHook& gokusentaku01Window();
//   ... if (QDialog* w = gokusentaku01Window().make()) ui::showModal(w);
//   // phrases/PhrasesWindows.cpp (upper layer)
//   void phrases::registerWindows() {
//       composition::gokusentaku01Window().set([] { return new frmGokusentaku_01; });
//   }
//   // app/TaskWindows.cpp: registerWindows() calls phrases::registerWindows().
//
// An unset hook does nothing (a window hook makes nullptr), as for a window that does not
// exist yet.

#include <functional>

class QDialog;

namespace ui {

template <class Signature>
class Hook;

template <class R, class... Args>
class Hook<R(Args...)> {
public:
    void set(std::function<R(Args...)> f) { m_f = std::move(f); }
    bool isSet() const { return static_cast<bool>(m_f); }
    // Runs the upper layer's function; an unset hook gives R() (nothing, nullptr).
    R operator()(Args... args) const {
        if (!m_f) return R();
        return m_f(std::forward<Args>(args)...);
    }

private:
    std::function<R(Args...)> m_f;
};

class WindowHook : public Hook<QDialog*()> {
public:
    // A fresh window, or nullptr while the hook is unset.
    QDialog* make() const { return (*this)(); }
};

}  // namespace ui
