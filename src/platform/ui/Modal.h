#pragma once
// Every modal window is shown through showModal, so that tests can drive windows
// without blocking (setModalHook). Windows that replace one another hand the next
// window to the navigator (handOver) instead of nesting: the outermost showModal
// shows it once the current window has closed.

#include <functional>

class QDialog;
class QWidget;

namespace ui {

// Shows the window modally and returns its result code when it closes. The window is
// deleted afterwards unless keep is true. While the window is open, any window handed
// over with handOver() is shown after it closes, in turn, by this same call. A window that
// steps aside for its children (Form::stepsAsideForChildren) is hidden while one is open, its
// own run going on, and shown again where it stood when the child closes, as the user left it
// (ui::OutOfSight, platform/ui/Fields.h). When a child closes, the window below it is the
// active window again.
int showModal(QDialog* window, bool keep = false);

// Called by a window that closes itself and wants the next window shown in its place.
// The factory runs after the current window has closed.
void handOver(std::function<QDialog*()> makeNext);
// True while a hand-over is waiting to be shown.
bool handOverPending();

// The window in front: while a watcher is set, it is told of each window showModal shows (the
// first of a chain, each one handed over after it, each one opened in front of another), once
// the window has loaded, and of the window below again once the one in front of it has closed.
// An empty function ends it.
void setFrontWatcher(std::function<void(const QDialog*)> watcher);

// Tests: the hook receives each window that would be shown modally (already built,
// Form_Load run), drives it and returns its result code; the window is closed and
// deleted afterwards as after a real modal run. An empty function restores real runs.
using ModalHook = std::function<int(QDialog*)>;
void setModalHook(ModalHook hook);

}  // namespace ui
