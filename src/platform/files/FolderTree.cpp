#include "platform/files/FolderTree.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <algorithm>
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

void makeFolders(const QString& path, QStringList* made) {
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
        } else if (made) {
            *made << folder;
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
    QStringList paths;
    for (; !ec && it != end; it.increment(ec)) paths << fromFs(it->path());
    // The first by name is named, as the copy would meet it.
    std::sort(paths.begin(), paths.end());
    for (const QString& path : paths) {
        const QByteArray n = detail::native(path);
        struct stat own, target;
        if (::lstat(n.constData(), &own) != 0) continue;
        if (S_ISLNK(own.st_mode)) {
            if (::stat(n.constData(), &target) != 0) {
                if (errno == ENOENT || errno == ENOTDIR) return {Uncopiable::Kind::LinkToNothing, path};
                if (errno == ELOOP) return {Uncopiable::Kind::LinkLoop, path};
                continue;  // what keeps the link from being followed stops the copy, which says so
            }
            if (S_ISDIR(target.st_mode)) return {Uncopiable::Kind::LinkToFolder, path};
            if (!S_ISREG(target.st_mode)) return {Uncopiable::Kind::Special, path};
            continue;
        }
        if (S_ISDIR(own.st_mode)) {
            if (Uncopiable found = uncopiableIn(path)) return found;
        } else if (!S_ISREG(own.st_mode)) {
            return {Uncopiable::Kind::Special, path};
        }
    }
    return {};
}

namespace {

// What the copy of the tree src into dest makes: the folders missing below dest (outermost
// first) and the files (from, to), with what stands in the way of them named before anything
// is made.
void planCopy(const QString& src, const QString& dest, const std::function<bool(const QString&)>& skip,
              QStringList& folders, std::vector<std::pair<QString, QString>>& copies) {
    if (const QString trouble = folderTrouble(src); !trouble.isEmpty()) throw FileError(trouble);
    const QFileInfoList entries =
        QDir(src).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& fi : entries) {
        if (skip && skip(fi.fileName())) continue;
        const QString target = QDir(dest).filePath(fi.fileName());
        struct stat st;
        const bool there = ::lstat(detail::native(target).constData(), &st) == 0;
        if (fi.isDir() && !fi.isSymLink()) {
            // Writing through a link below the destination would change a folder outside it.
            if (there && S_ISLNK(st.st_mode))
                throw FileError(QStringLiteral("『%1』はシンボリックリンクなのでコピーできません。")
                                    .arg(QDir::toNativeSeparators(target)));
            if (there && !S_ISDIR(st.st_mode)) detail::failNotAFolder(target);
            if (!there) folders << target;
            planCopy(fi.filePath(), target, skip, folders, copies);
            continue;
        }
        if (there && S_ISDIR(st.st_mode)) detail::fail(detail::Action::Replace, target, EISDIR);
        copies.emplace_back(fi.filePath(), target);
    }
}

}  // namespace

TreeCopy::TreeCopy(const QString& src, const QString& dest, const std::function<bool(const QString& fileName)>& skip) {
    QStringList folders;
    std::vector<std::pair<QString, QString>> copies;
    planCopy(src, dest, skip, folders, copies);
    try {
        makeFolders(dest, &m_made);
        for (const QString& folder : folders) makeFolders(folder, &m_made);
        for (const auto& [from, to] : copies) {
            const QString work = workPathFor(to);
            // A work file of this writer's that an earlier attempt left is never trusted.
            struct stat st;
            if (::lstat(detail::native(work).constData(), &st) == 0) {
                detail::step("remove", work);
                if (::unlink(detail::native(work).constData()) != 0) detail::fail(detail::Action::Remove, work, errno);
            }
            m_files.emplace_back(work, to);
            detail::step("write", work);
            try {
                detail::copyInto(from, work);
            } catch (const FileError& e) {
                // The file that failed is named; the hidden work name is the file the user knows.
                QString why = e.message();
                why.replace(QDir::toNativeSeparators(work), QDir::toNativeSeparators(to));
                throw FileError(QStringLiteral("『%1』をコピーできません。%2").arg(QDir::toNativeSeparators(from), why));
            }
        }
    } catch (...) {
        undo();
        throw;
    }
}

TreeCopy::~TreeCopy() {
    if (!m_placed) undo();
}

void TreeCopy::place() {
    try {
        replaceFiles(m_files);
    } catch (...) {
        // Every work file has gone with the files put back.
        m_files.clear();
        undo();
        throw;
    }
    m_placed = true;
}

void TreeCopy::undo() noexcept {
    for (const auto& file : m_files) ::unlink(detail::native(file.first).constData());
    m_files.clear();
    // Only what this copy made, the innermost first, and only when empty again.
    for (auto f = m_made.crbegin(); f != m_made.crend(); ++f) ::rmdir(detail::native(*f).constData());
    m_made.clear();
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
