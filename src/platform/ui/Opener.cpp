#include "platform/ui/Opener.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

namespace ui {
namespace {
OpenRecorder& recorder() {
    static OpenRecorder r;
    return r;
}

// How long the desktop's opener is given to say that no application takes the file.
constexpr int kOpenerWaitMs = 2500;

// Hands the file to the desktop. The desktop's opener says by its exit status whether an
// application took the file; the platform's own call only says whether the opener could
// be started, so a file no application opens would pass for opened. Where the session has
// no desktop environment the opener runs the application itself and returns only when it
// is closed: an opener still running after the wait has found its application.
bool desktopOpens(const QString& abs) {
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty()) return QDesktopServices::openUrl(QUrl::fromLocalFile(abs));
    auto* process = new QProcess;
    process->setProgram(opener);
    process->setArguments({abs});
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    process->start();
    if (!process->waitForStarted()) {
        delete process;
        return false;
    }
    if (process->waitForFinished(kOpenerWaitMs)) {
        const bool opened = process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0;
        delete process;
        return opened;
    }
    // The application runs on; the process object goes when it ends (never, if the program
    // ends first: deleting it would end the application with it).
    QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
    return true;
}

// The bytes a character takes in a file name (UTF-8); a surrogate pair counts 2 + 2.
int nameBytes(QChar c) {
    const char16_t u = c.unicode();
    if (u < 0x80) return 1;
    if (u < 0x800) return 2;
    if (QChar::isSurrogate(u)) return 2;
    return 3;
}
}  // namespace

void setOpenRecorder(OpenRecorder r) { recorder() = std::move(r); }

bool openOutputFile(const QString& path) {
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isFile()) return false;
    const QString abs = info.absoluteFilePath();
    if (recorder()) {
        recorder()(abs);
        return true;
    }
    return desktopOpens(abs);
}

QString newOutputFolder() {
    // A temporary folder that does not exist reads as empty; the folder would then be made
    // in the current folder instead.
    const QString temp = QDir::tempPath();
    if (temp.isEmpty() || !QFileInfo(temp).isDir()) return QString();
    QTemporaryDir dir(QDir(temp).filePath(QStringLiteral("kisoku-XXXXXX")));
    if (!dir.isValid()) return QString();
    dir.setAutoRemove(false);
    return dir.path();
}

QString writeAndOpen(const QString& fileName, const std::function<void(const QString&)>& write) {
    const QString folder = newOutputFolder();
    if (folder.isEmpty()) throw OpenError(QStringLiteral("文書を保存するフォルダを作成できません。"));
    const QString path = QDir(folder).filePath(fileName);
    try {
        write(path);
    } catch (...) {
        QDir(folder).removeRecursively();
        throw;
    }
    if (!openOutputFile(path))
        throw OpenError(QStringLiteral("作成した文書を開けませんでした。\n文書は次の場所に保存してあります。\n%1")
                            .arg(QDir::toNativeSeparators(path)));
    return path;
}

QString safeFileName(QString name, const QString& fallback) {
    for (QChar& c : name)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || QStringLiteral("\\/:*?\"<>|").contains(c)) c = QLatin1Char('_');
    name = name.trimmed();
    while (name.startsWith(QLatin1Char('.'))) name.remove(0, 1);
    // A long title is cut (never inside a surrogate pair) so that the name, its extension
    // and the work name it is written under fit what a file system holds.
    int bytes = 0;
    for (qsizetype i = 0; i < name.size(); ++i) {
        bytes += nameBytes(name.at(i));
        if (bytes > kMaxFileNameBytes) {
            if (name.at(i).isLowSurrogate()) --i;
            name.truncate(i);
            name = name.trimmed();
            break;
        }
    }
    return name.isEmpty() ? fallback : name;
}

}  // namespace ui
