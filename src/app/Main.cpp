#include "app/Main.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFont>
#include <QFontDatabase>
#include <QLockFile>
#include <QStandardPaths>
#include <cstdlib>

#include "app/TaskWindows.h"
#include "app/frmMain01.h"
#include "app/frmSplash1.h"
#include "globals/Globals.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Program.h"

namespace app {

namespace {

std::function<void()>& endHook() {
    static std::function<void()> h;
    return h;
}

std::unique_ptr<QLockFile> tryLock(const QString& path, QLockFile::LockError& error) {
    auto lock = std::make_unique<QLockFile>(path);
    lock->setStaleLockTime(0);  // only a lock whose process has gone is stale
    if (lock->tryLock(0)) {
        error = QLockFile::NoError;
        return lock;
    }
    error = lock->error();
    return nullptr;
}

// Japanese captions need a CJK font; the Noto family is preferred where installed.
void useJapaneseFont(QApplication& app) {
    const QStringList families = QFontDatabase::families();
    for (const char* name : {"Noto Sans CJK JP", "Noto Sans JP", "Noto Sans CJK"}) {
        const QString family = QString::fromLatin1(name);
        if (families.contains(family)) {
            QFont f(family);
            f.setPointSize(9);
            app.setFont(f);
            return;
        }
    }
}

}  // namespace

std::unique_ptr<QLockFile> acquireInstanceLock(const QString& folder) {
    QLockFile::LockError error = QLockFile::NoError;
    auto lock = tryLock(QDir(folder).filePath(QStringLiteral("kisoku.lock")), error);
    if (lock || error == QLockFile::LockFailedError) return lock;

    // The program folder cannot hold the lock (read-only install): lock per user,
    // keyed by the program folder so that separate installations do not block each other.
    QString base = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (base.isEmpty()) base = QDir::tempPath();
    const QByteArray key =
        QCryptographicHash::hash(QDir(folder).absolutePath().toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
    return tryLock(QDir(base).filePath(QStringLiteral("kisoku-") + QString::fromLatin1(key) + QStringLiteral(".lock")),
                   error);
}

void setProgramIdentity() {
    // The application name, not a display name: the platform appends an explicit display
    // name to every window title ("会社指定 — 就業規則作成システム"), while the name serves
    // only the windows that have no title.
    QCoreApplication::setApplicationName(kProgramTitle);
}

void setEndProgramHook(std::function<void()> hook) { endHook() = std::move(hook); }

void endProgram() {
    if (endHook()) {
        endHook()();
        return;
    }
    // Leave the event loop at once; the main window is destroyed after it by Main.
    QCoreApplication::exit(0);
}

int Main(QApplication& app) {
    setProgramIdentity();
    useJapaneseFont(app);

    const QString programFolder = QCoreApplication::applicationDirPath();
    std::unique_ptr<QLockFile> instanceLock = acquireInstanceLock(programFolder);
    if (!instanceLock) {
        ui::MsgBox(QStringLiteral("すでに起動されています。"), ui::Buttons::OK, ui::Icon::Information,
                   QStringLiteral("二重起動"));
        return 0;
    }

    setAppPath(programFolder);
    registerWindows();
    QDir::setCurrent(gAppPath);

    {
        auto* splash = new frmSplash1;
        splash->load();
        splash->show();
        splash->repaint();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

        ui::setHourglass(true);
        splash->Unload();  // stays on screen for a little over two seconds
        delete splash;
        ui::setHourglass(false);
    }

    auto* mainWindow = new frmMain01;
    gMainForm = mainWindow;
    ui::setMainWindow(mainWindow);
    mainWindow->show();
    mainWindow->activateWindow();
    mainWindow->Form_Activate();  // the first activation, also where no window manager activates it
    const int rc = app.exec();

    gMainForm = nullptr;
    ui::setMainWindow(nullptr);
    delete mainWindow;
    return rc;
}

}  // namespace app
