#pragma once
// What the window layer learns from the program at start-up (Main sets them): the main
// window, over which task windows stand, and the program folder, which holds the help pages.
// The layer never reads the program's own variables.

#include <QString>

class QWidget;

namespace ui {

void setMainWindow(QWidget* window);
QWidget* mainWindow();  // nullptr while there is none (tests that do without it)

void setProgramFolder(const QString& folder);
QString programFolder();  // empty until set

}  // namespace ui
