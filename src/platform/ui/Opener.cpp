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
    QTemporaryDir dir(QDir(QDir::tempPath()).filePath(QStringLiteral("kisoku-XXXXXX")));
    if (!dir.isValid()) return QString();
    dir.setAutoRemove(false);
    return dir.path();
}

}  // namespace ui
