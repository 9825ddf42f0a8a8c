#pragma once
// Output files (.docx, .xlsx) and help pages go to the desktop's default application.
// Tests install a recorder that receives the paths instead.

#include <QString>
#include <functional>
#include <stdexcept>

namespace ui {

// Hands the file to the desktop's default application. Returns false when the file does
// not exist or the desktop could not open it (no application takes the file, say).
bool openOutputFile(const QString& path);

// Tests: the recorder receives the absolute path of every file that would be opened.
// An empty function restores real opening.
using OpenRecorder = std::function<void(const QString& path)>;
void setOpenRecorder(OpenRecorder recorder);

// A fresh, empty folder under the system's temporary folder for one run's output; empty
// when it cannot be made. The folder is left in place so that the opened files stay.
QString newOutputFolder();

// A failure to make the output folder or to open the file; message() is fit for the user.
class OpenError : public std::runtime_error {
public:
    explicit OpenError(const QString& message) : std::runtime_error(message.toStdString()), m_message(message) {}
    QString message() const { return m_message; }

private:
    QString m_message;
};

// One run's output: write(path) makes the file fileName in a fresh output folder, then the
// file is opened for the user. Returns its path. What write throws passes through, with the
// folder removed; a folder that cannot be made or a file that cannot be opened throws
// OpenError; a file that the desktop cannot open is kept, and the error names its full path
// so that the user can find it. Nothing is opened after a failure.
QString writeAndOpen(const QString& fileName, const std::function<void(const QString& path)>& write);

// A file name made of a title: characters that no file name may hold become "_", blanks
// around it and leading dots go, a long title is cut to kMaxFileNameBytes bytes; fallback
// when nothing is left.
inline constexpr int kMaxFileNameBytes = 200;
QString safeFileName(QString name, const QString& fallback = QStringLiteral("文書"));

}  // namespace ui
