#include "platform/files/FolderTree.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <cerrno>
#include <filesystem>

#include "platform/files/Errors.h"
#include "platform/files/ReplaceFile.h"

namespace files {
namespace {

std::filesystem::path fsPath(const QString& p) { return std::filesystem::path(p.toStdU16String()); }

QString fromFs(const std::filesystem::path& p) { return QString::fromStdU16String(p.u16string()); }

}  // namespace

void removeTree(const QString& path) {
    const QByteArray n = detail::native(path);
    struct stat st;
    if (::lstat(n.constData(), &st) != 0) detail::fail(detail::Action::Remove, path, errno);
    if (!S_ISDIR(st.st_mode)) {
        // A link (to a folder or not) or a file: only this name goes.
        detail::step("remove", path);
        if (::unlink(n.constData()) != 0) detail::fail(detail::Action::Remove, path, errno);
        return;
    }
    std::error_code ec;
    std::filesystem::directory_iterator it(fsPath(path), ec), end;
    if (ec) detail::fail(detail::Action::Remove, path, ec.value());
    for (; it != end; it.increment(ec)) {
        if (ec) break;
        removeTree(fromFs(it->path()));
    }
    if (ec) detail::fail(detail::Action::Remove, path, ec.value());
    detail::step("remove", path);
    if (::rmdir(n.constData()) != 0) detail::fail(detail::Action::Remove, path, errno);
}

bool isInside(const QString& path, const QString& folder) {
    const QString home = QFileInfo(folder).canonicalFilePath();
    if (home.isEmpty()) return false;
    // The part of path that exists is resolved on the disk, the rest is appended.
    QString existing = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    QStringList rest;
    while (!QFileInfo::exists(existing)) {
        const QFileInfo fi(existing);
        rest.prepend(fi.fileName());
        const QString up = fi.absolutePath();
        if (up == existing) break;
        existing = up;
    }
    QString resolved = QFileInfo(existing).canonicalFilePath();
    if (!rest.isEmpty()) resolved += QLatin1Char('/') + rest.join(QLatin1Char('/'));
    resolved = QDir::cleanPath(resolved);
    return resolved == home || resolved.startsWith(home + QLatin1Char('/'));
}

}  // namespace files
