#pragma once
// Output files (.docx, .xlsx) and help pages go to the desktop's default application.
// Tests install a recorder that receives the paths instead.
//
// Documents and lists are kept where a user looks for them: in the documents folder, in a
// folder named after the company, each under the name of what it holds and never over a
// file that is there ("就業規則 (2).docx" beside "就業規則.docx"). The status bar of the
// window that wrote one names its full path, whether or not the desktop opens it.

#include <QStatusBar>
#include <QString>
#include <functional>
#include "platform/SystemError.h"
#include "platform/ui/MsgBox.h"

namespace ui {

// Hands the file to the desktop's default application and returns at once: the window never
// waits for the desktop. Beside the window the desktop is asked which application takes the
// file's type, and the file then goes to its opener (xdg-open). Returns false, having handed
// over nothing, when the file is not there or the desktop has no opener: the caller says so.
// Where the desktop names no application for the type, or the opener fails (it cannot
// start, or it ends with an exit status other than 0), `failure` is shown through MsgBox
// when that comes, however late, the window that asked being there or not. A desktop that
// does not answer within a few seconds, or before the program quits, or whose answer goes on
// past any answer's length, is no longer waited for (nor read): its question ends with all it
// started, and the file goes to the opener, whose failure is told when it comes (the opener,
// the user's application, runs on after the program).
bool openOutputFile(const QString& path, const Message& failure);

// The files handed over whose way to the desktop has not ended yet: the desktop still being
// asked, or the opener still running (tests wait for them, and so for what they tell).
int openersRunning();

// Tests: the recorder receives the absolute path of every file that would be opened.
// An empty function restores real opening. Tests of the desktop itself put stand-ins for
// xdg-open and xdg-mime first in PATH instead.
using OpenRecorder = std::function<void(const QString& path)>;
void setOpenRecorder(OpenRecorder recorder);

// The desktop's documents folder, else the home folder when nothing of that name is there
// (what stands there in its place is named when a document is written).
QString documentsFolder();
// The folder of a company's documents and lists: a folder named after the company in the
// documents folder (the documents folder itself when no company is named).
QString outputFolder(const QString& company);
// The name a file takes when fileName is taken, for n = 2, 3, ...: "name (n).ext".
QString numberedName(const QString& fileName, int n);

// A failure to open the written file; message() is fit for the user.
class OpenError : public platform::SystemError {
public:
    using SystemError::SystemError;
};

// One run's output: write(work) makes the file whole under a work name in the company's
// output folder (made when missing); the finished file is then put in place as fileName or,
// when a file of that name is there, as numberedName(fileName, 2), 3, ... -- never over a
// file. Every OutputStatusBar then names its full path, and the file is handed to the
// desktop (openOutputFile). Returns the path. What write throws passes through, with the
// work file removed (a failure whose text names the work file becomes an OpenError naming
// fileName's path instead); a folder that cannot be made or a file that cannot be put in
// place throws OpenError naming it. A written file that the desktop cannot open is kept, and
// a box with the warning icon, titled by what the file is (文書, 一覧), names its full path
// so that the user can find it: at once where the desktop has no opener (the file is then
// handed to nothing and the path returned is empty: nothing after may say that the run is
// done), else when the desktop says that nothing takes the type or the opener fails,
// after this has returned. A caller's own message after this says that the file was
// written, never that it opened. Nothing is opened after a failure.
QString writeAndOpen(const QString& company, const QString& fileName,
                     const std::function<void(const QString& path)>& write);

// The status bar of a window that writes documents or lists: while the window is open it
// names the full path of every file written (writeAndOpen).
class OutputStatusBar : public QStatusBar {
public:
    explicit OutputStatusBar(QWidget* parent);
    ~OutputStatusBar() override;
    // What the bar shows: empty, or 保存先： and the full path.
    QString text() const;
    void showWritten(const QString& path);

private:
    class PathLabel;
    PathLabel* m_label;
};
inline const QString kWrittenPrefix = QStringLiteral("保存先：");

// Adds an OutputStatusBar along the bottom of a window laid out by coordinates, below what
// it holds: the window grows by the bar's height (a window of fixed size stays fixed).
OutputStatusBar* addOutputStatusBar(QWidget* window);

// A file name made of a title: characters that no file name may hold become "_", what draws
// nothing goes (jptext::asShown: wherever it stands, and blanks at the ends), so do leading dots,
// a long title is cut to kMaxFileNameBytes bytes; fallback when nothing is left.
inline constexpr int kMaxFileNameBytes = 200;
QString safeFileName(QString name, const QString& fallback = QStringLiteral("文書"));

}  // namespace ui
