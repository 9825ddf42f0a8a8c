#include "platform/ui/Opener.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUrl>

namespace ui {
namespace {
OpenRecorder& recorder() {
    static OpenRecorder r;
    return r;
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
    return QDesktopServices::openUrl(QUrl::fromLocalFile(abs));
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
        throw OpenError(QStringLiteral("作成した文書を開けません。\n%1").arg(QDir::toNativeSeparators(path)));
    return path;
}

QString safeFileName(QString name, const QString& fallback) {
    for (QChar& c : name)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || QStringLiteral("\\/:*?\"<>|").contains(c)) c = QLatin1Char('_');
    name = name.trimmed();
    while (name.startsWith(QLatin1Char('.'))) name.remove(0, 1);
    return name.isEmpty() ? fallback : name;
}

}  // namespace ui
