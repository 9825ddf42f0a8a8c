#pragma once
// Behaviour of input fields shared by the windows: whole-text selection on entry,
// Enter moving on as Tab does, key filters, input-method hints, focus and key hooks,
// and the check that runs when the focus leaves a field (Validate).
//
// Validate: a field with a validator keeps the focus when its check fails. The check
// runs when the user moves from the field to a control that causes validation (every
// control unless setCausesValidation(control, false): キャンセル, 閉じる, help), by
// mouse, by Tab/Shift+Tab, by a button's access key or by Enter on a dialog's default
// button; when it fails, that move or click does nothing. Focus set by code runs no check.

#include <QPointer>
#include <QString>
#include <functional>

class QKeyEvent;
class QLineEdit;
class QWidget;

namespace ui {

// Selects the whole text of the box (zensentaku).
void zensentaku(QLineEdit* box);
// Runs zensentaku each time the box gets the focus from the user or from code (not when
// its window becomes active again).
void selectAllOnFocus(QLineEdit* box);

// Runs the handler each time the widget gets the focus, as GotFocus: by the mouse, the
// keyboard or code, and also when the focus arrives with its window's activation -- the
// first focus of a window that opens, or a control that code focused while a message box
// was up -- but not when the focus only comes back to the control that held it when its
// window went away (another window, a message box or a popup was active meanwhile).
void onGotFocus(QWidget* w, std::function<void()> handler);

// A window out of sight for a while that comes back as it stood (one stepping aside while a
// child of its is open, platform/ui/Modal.h): hidden and shown again through this, it is not
// opened anew. Its focus is left as another window's activation leaves it and only returns with
// its activation: no GotFocus, and the control holding the focus keeps what the user left in it
// (a text box its text, cursor and selection), however the child was opened. A window that is
// not shown again through it (it closed meanwhile) is opened anew if it ever shows again.
class OutOfSight {
public:
    // Hides the window.
    explicit OutOfSight(QWidget* window);
    ~OutOfSight();
    OutOfSight(const OutOfSight&) = delete;
    OutOfSight& operator=(const OutOfSight&) = delete;
    // Shows the window again, where it stands.
    void showAgain();

private:
    QPointer<QWidget> m_window;
    const QObject* m_raw;  // compared only: the window may be gone
    bool m_shown = false;
};

// KeyPress: the handler sees every key pressed in the widget before the widget does;
// returning true drops the key.
void onKeyPress(QWidget* w, std::function<bool(QKeyEvent*)> handler);

// Typed characters other than those in allowed are dropped; Backspace, Enter, Tab and the
// editing keys pass. digitsOnly allows "0" to "9".
void allowOnlyChars(QLineEdit* box, const QString& allowed);
inline void digitsOnly(QLineEdit* box) { allowOnlyChars(box, QStringLiteral("0123456789")); }

// Input method on (Japanese input) or off (Latin input preferred); a hint the platform
// may ignore.
void setImeMode(QWidget* w, bool on);

// Moves the focus to the next control in tab order, exactly as the Tab key does (the
// check of the field being left runs as for Tab).
void focusNext(QWidget* from);
// Enter (Return or the keypad's Enter) in the widget, or in every text box, combo box,
// option button and check box inside it when it is a window or container, moves the focus
// on as Tab would and the key is dropped. Controls created later need their own call.
void enterMovesToNext(QWidget* w);

// --- Validate
// The check returns true when the field's content passes. A check that throws fails, and
// its failure is reported as ui::guarded reports one (platform/ui/Failure.h).
void installValidator(QWidget* field, std::function<bool()> check);
void removeValidator(QWidget* field);
// Whether moving the focus to the control runs the check of the field being left
// (default true).
void setCausesValidation(QWidget* control, bool causes);
bool causesValidation(const QWidget* control);
// Runs the check of the field holding the focus as a move to control would (the window's
// own default button answering Enter); true when it passes or no check applies.
bool validateBefore(QWidget* control);

}  // namespace ui
