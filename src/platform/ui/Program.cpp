/*
 * Holds the main window in a guarded pointer, which reads null once the window is destroyed, and
 * the program folder in a function-local static.
 */
#include "platform/ui/Program.h"

#include <QPointer>
#include <QWidget>

namespace ui {

namespace {
QPointer<QWidget>& mainSlot() {
    static QPointer<QWidget> w;
    return w;
}
QString& folderSlot() {
    static QString f;
    return f;
}
}  // namespace

void setMainWindow(QWidget* window) { mainSlot() = window; }
QWidget* mainWindow() { return mainSlot().data(); }

void setProgramFolder(const QString& folder) { folderSlot() = folder; }
QString programFolder() { return folderSlot(); }

}  // namespace ui
