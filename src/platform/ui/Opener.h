#pragma once
// Output files (.docx, .xlsx) and help pages go to the desktop's default application.
// Tests install a recorder that receives the paths instead.

#include <QString>
#include <functional>

namespace ui {

// Hands the file to the desktop's default application. Returns false when the file does
// not exist or the desktop refused it (nothing is opened then).
bool openOutputFile(const QString& path);

// Tests: the recorder receives the absolute path of every file that would be opened.
// An empty function restores real opening.
using OpenRecorder = std::function<void(const QString& path)>;
void setOpenRecorder(OpenRecorder recorder);

// A fresh, empty folder under the system's temporary folder for one run's output; empty
// when it cannot be made. The folder is left in place so that the opened files stay.
QString newOutputFolder();

// A file name made of a title: characters that no file name may hold become "_", blanks
// around it and leading dots go; fallback when nothing is left.
QString safeFileName(QString name, const QString& fallback = QStringLiteral("文書"));

}  // namespace ui
