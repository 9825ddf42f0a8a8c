#pragma once
// Start-up and the end of the program.

#include <QString>
#include <functional>
#include <memory>

class QApplication;
class QLockFile;

namespace app {

// The program's entry: refuses a second instance, makes the program folder current,
// shows the splash window and then the main window, and runs until the program ends.
int Main(QApplication& app);

// The lock that marks a running instance, taken in `folder` (the program folder; the
// user's runtime folder when the program folder cannot hold it). nullptr when another
// instance holds it.
std::unique_ptr<QLockFile> acquireInstanceLock(const QString& folder);

// Names the program: message boxes without a title of their own carry the program's
// title, and every other window carries exactly its own title.
void setProgramIdentity();

// Ends the program at once: no further handler of any window runs.
void endProgram();
// Tests: the hook runs instead of ending the program; an empty function restores it.
void setEndProgramHook(std::function<void()> hook);

}  // namespace app
