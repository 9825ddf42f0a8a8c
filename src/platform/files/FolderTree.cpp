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

bool isFolder(const QString& path) {
    struct stat st;
    return ::stat(detail::native(path).constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

void makeFolders(const QString& path) {
    // The missing folders, outermost first. Where a folder above is no folder (ENOTDIR), the
    // one found by going up names what is in the way.
    QStringList missing;
    for (QString p = QDir::cleanPath(QFileInfo(path).absoluteFilePath());;) {
        struct stat st;
        if (::stat(detail::native(p).constData(), &st) == 0) {
            if (!S_ISDIR(st.st_mode)) detail::failNotAFolder(p);
            break;
        }
        if (errno != ENOENT && errno != ENOTDIR) detail::fail(detail::Action::Place, p, errno);
        missing.prepend(p);
        const QString up = QFileInfo(p).absolutePath();
        if (up == p) break;
        p = up;
    }
    for (const QString& folder : missing) {
        detail::step("mkdir", folder);
        // A folder that appeared meanwhile will do; anything else of that name (a dangling
        // link, say) will not.
        if (::mkdir(detail::native(folder).constData(), 0777) != 0) {
            const int err = errno;
            if (err == EEXIST && !isFolder(folder)) detail::failNotAFolder(folder);
            if (err != EEXIST) detail::fail(detail::Action::Place, folder, err);
        }
        syncFolder(QFileInfo(folder).absolutePath());
    }
}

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

QString folderTrouble(const QString& path) {
    const QString whole = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    // Each folder from the root down: the first that is missing, no folder, or shut is named.
    QString at = QStringLiteral("/");
    for (const QString& part : whole.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        const QString next = at == QLatin1String("/") ? at + part : at + QLatin1Char('/') + part;
        struct stat st;
        if (::stat(detail::native(next).constData(), &st) != 0) {
            const int err = errno;
            if (err == ENOENT)
                return QStringLiteral("フォルダ『%1』が見つかりません。").arg(QDir::toNativeSeparators(next));
            // The folder above lets nobody look into it.
            if (err == EACCES) return detail::describe(detail::Action::Read, at, err);
            return detail::describe(detail::Action::Read, next, err);
        }
        if (!S_ISDIR(st.st_mode))
            return QStringLiteral("フォルダ『%1』の場所に同じ名前のファイルがあります。")
                .arg(QDir::toNativeSeparators(next));
        at = next;
    }
    if (::access(detail::native(whole).constData(), R_OK | X_OK) != 0)
        return detail::describe(detail::Action::Read, whole, errno);
    return {};
}

bool isSpecialFile(const QString& path) {
    struct stat st;
    return ::stat(detail::native(path).constData(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode);
}

Uncopiable uncopiableIn(const QString& folder) {
    std::error_code ec;
    std::filesystem::directory_iterator it(fsPath(folder), ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        const QString path = fromFs(it->path());
        if (isSpecialFile(path)) return {Uncopiable::Kind::Special, path};
        struct stat own, target;
        if (::lstat(detail::native(path).constData(), &own) != 0) continue;
        if (S_ISLNK(own.st_mode) && ::stat(detail::native(path).constData(), &target) == 0 && S_ISDIR(target.st_mode))
            return {Uncopiable::Kind::LinkToFolder, path};
        if (S_ISDIR(own.st_mode))
            if (Uncopiable found = uncopiableIn(path)) return found;
    }
    return {};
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
