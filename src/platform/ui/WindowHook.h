#pragma once
// How a lower layer opens a window of an upper layer without including it.
//
// The layers are CMake targets stacked platform < app globals < company < composition <
// export < phrases < dictionary < import < program; a layer includes only those below it.
// When a window of a lower layer must open one of an upper layer (the article row view opens
// the phrase editor of src/phrases, the export window opens windows of src/phrases), the
// lower layer declares a hook and opens through it; the upper layer fills the hook in its
// registration function, and the program calls every registration function at start-up
// (registerWindows in app/taskWindows.cpp; the tests' main calls it too).
//
//   // composition/compositionWindows.h (lower layer)
//   ui::WindowHook& gokusentaku01Window();
//   // phrases/phrasesWindows.cpp (upper layer)
//   void phrases::registerWindows() {
//       composition::gokusentaku01Window().set([] { return new frmGokusentaku01; });
//   }
//   // app/taskWindows.cpp: registerWindows() calls phrases::registerWindows().
//
// An unset hook makes nothing: the opener then does nothing, as for a window that does not
// exist yet.

#include <functional>

class QDialog;

namespace ui {

class WindowHook {
public:
    void set(std::function<QDialog*()> factory) { m_factory = std::move(factory); }
    bool isSet() const { return static_cast<bool>(m_factory); }
    // A fresh window, or nullptr while the hook is unset.
    QDialog* make() const { return m_factory ? m_factory() : nullptr; }

private:
    std::function<QDialog*()> m_factory;
};

}  // namespace ui
