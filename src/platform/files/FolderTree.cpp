#include "platform/files/FolderTree.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <map>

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

namespace {

struct KindWords {
    const char* noun;
    const char* sentenceEnd;
    const char* reason;
};

const KindWords& wordsOf(Uncopiable::Kind kind) {
    using Kind = Uncopiable::Kind;
    static const std::map<Kind, KindWords> words = {
        {Kind::None, {"", "", ""}},
        {Kind::NamedPipe, {"名前付きパイプ", "名前付きパイプです", "名前付きパイプなので"}},
        {Kind::Special,
         {"通常のファイルではないもの（デバイスやソケット）", "通常のファイルではありません（デバイスやソケット）",
          "通常のファイルではない（デバイスやソケット）ので"}},
        {Kind::LinkToFolder,
         {"フォルダへのリンク（シンボリックリンク）", "フォルダへのリンク（シンボリックリンク）です",
          "フォルダへのリンク（シンボリックリンク）なので"}},
        {Kind::LinkToNothing,
         {"リンク先のないリンク（シンボリックリンク）", "リンク先のないリンク（シンボリックリンク）です",
          "リンク先のないリンク（シンボリックリンク）なので"}},
        {Kind::LinkLoop,
         {"循環しているリンク（シンボリックリンク）", "循環しているリンク（シンボリックリンク）です",
          "循環しているリンク（シンボリックリンク）なので"}},
        {Kind::LinkToFile,
         {"ファイルへのリンク（シンボリックリンク）", "ファイルへのリンク（シンボリックリンク）です",
          "ファイルへのリンク（シンボリックリンク）なので"}},
        {Kind::Folder, {"ファイルではなくフォルダ", "ファイルではなくフォルダです", "ファイルではなくフォルダなので"}},
    };
    return words.at(kind);
}

}  // namespace

QString Uncopiable::noun() const { return QString::fromUtf8(wordsOf(kind).noun); }
QString Uncopiable::sentenceEnd() const { return QString::fromUtf8(wordsOf(kind).sentenceEnd); }
QString Uncopiable::reason() const { return QString::fromUtf8(wordsOf(kind).reason); }

Uncopiable oddEntry(const QString& path) {
    const QByteArray n = detail::native(path);
    struct stat own, target;
    if (::lstat(n.constData(), &own) != 0) return {};
    // Special files named by what they are: a named pipe, the one a user meets, by its name.
    auto special = [&](const struct stat& st) {
        return Uncopiable{S_ISFIFO(st.st_mode) ? Uncopiable::Kind::NamedPipe : Uncopiable::Kind::Special, path};
    };
    if (!S_ISLNK(own.st_mode)) {
        if (S_ISDIR(own.st_mode) || S_ISREG(own.st_mode)) return {};
        return special(own);
    }
    if (::stat(n.constData(), &target) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) return {Uncopiable::Kind::LinkToNothing, path};
        if (errno == ELOOP) return {Uncopiable::Kind::LinkLoop, path};
        return {};  // what keeps the link from being followed stops whoever opens it, who says so
    }
    if (S_ISDIR(target.st_mode)) return {Uncopiable::Kind::LinkToFolder, path};
    if (!S_ISREG(target.st_mode)) return special(target);
    return {Uncopiable::Kind::LinkToFile, path};
}

Uncopiable oddInPlaceOfAFile(const QString& path) {
    if (const Uncopiable found = oddEntry(path)) return found;
    struct stat own;
    if (::lstat(detail::native(path).constData(), &own) == 0 && S_ISDIR(own.st_mode))
        return {Uncopiable::Kind::Folder, path};
    return {};
}

Uncopiable uncopiableIn(const QString& folder, const std::function<bool(const QString& fileName)>& skip) {
    std::error_code ec;
    std::filesystem::directory_iterator it(fsPath(folder), ec), end;
    QStringList paths;
    for (; !ec && it != end; it.increment(ec)) paths << fromFs(it->path());
    // The first by name is named, as the copy would meet it.
    std::sort(paths.begin(), paths.end());
    for (const QString& path : paths) {
        if (skip && skip(QFileInfo(path).fileName())) continue;
        const Uncopiable found = oddEntry(path);
        if (found.kind == Uncopiable::Kind::LinkToFile) continue;  // copied as the file
        if (found) return found;
        struct stat own;
        if (::lstat(detail::native(path).constData(), &own) == 0 && S_ISDIR(own.st_mode))
            if (Uncopiable below = uncopiableIn(path, skip)) return below;
    }
    return {};
}

namespace {

// A folder that the copy's destination lacks: built whole under its work name, with what lies
// below it (paths relative to it, each folder before what it holds).
struct NewFolder {
    QString from, to;
    QStringList folders, files;
};

// What the copy of the tree src into dest makes, with what stands in the way of it named before
// anything is made: the files written beside their places in folders that are there (from, to),
// and the folders that are not there.
struct CopyPlan {
    std::vector<std::pair<QString, QString>> files;
    std::vector<NewFolder> folders;
};

using Skip = std::function<bool(const QString&)>;

// What of the folder src is copied, by name: every entry but those skip leaves out. What keeps
// src from being read is named.
QFileInfoList entriesToCopy(const QString& src, const Skip& skip) {
    if (const QString trouble = folderTrouble(src); !trouble.isEmpty()) throw FileError(trouble);
    QFileInfoList entries =
        QDir(src).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    if (skip) entries.removeIf([&](const QFileInfo& fi) { return skip(fi.fileName()); });
    return entries;
}

// The entries of src below a folder that is not there yet, into `into` (under `rel`).
void planNewFolder(const QString& src, const QString& rel, const Skip& skip, NewFolder& into) {
    for (const QFileInfo& fi : entriesToCopy(src, skip)) {
        const QString below = rel.isEmpty() ? fi.fileName() : rel + QLatin1Char('/') + fi.fileName();
        if (fi.isDir() && !fi.isSymLink()) {
            into.folders << below;
            planNewFolder(fi.filePath(), below, skip, into);
        } else {
            into.files << below;
        }
    }
}

void planCopy(const QString& src, const QString& dest, const Skip& skip, CopyPlan& plan) {
    for (const QFileInfo& fi : entriesToCopy(src, skip)) {
        const QString target = QDir(dest).filePath(fi.fileName());
        struct stat st;
        const bool there = ::lstat(detail::native(target).constData(), &st) == 0;
        if (fi.isDir() && !fi.isSymLink()) {
            // Writing through a link below the destination would change a folder outside it.
            if (there && S_ISLNK(st.st_mode))
                throw FileError(QStringLiteral("『%1』はシンボリックリンクなのでコピーできません。")
                                    .arg(QDir::toNativeSeparators(target)));
            if (there && !S_ISDIR(st.st_mode)) detail::failNotAFolder(target);
            if (there) {
                planCopy(fi.filePath(), target, skip, plan);
            } else {
                plan.folders.push_back({fi.filePath(), target, {}, {}});
                planNewFolder(fi.filePath(), {}, skip, plan.folders.back());
            }
            continue;
        }
        if (there && S_ISDIR(st.st_mode)) detail::fail(detail::Action::Replace, target, EISDIR);
        plan.files.emplace_back(fi.filePath(), target);
    }
}

QString parentOf(const QString& path) { return QFileInfo(path).absolutePath(); }

void removeEntry(const QString& path) {
    struct stat st;
    if (::lstat(detail::native(path).constData(), &st) != 0) return;
    if (S_ISDIR(st.st_mode)) {
        removeTree(path);
        return;
    }
    detail::step("remove", path);
    if (::unlink(detail::native(path).constData()) != 0) detail::fail(detail::Action::Remove, path, errno);
}

// What copies to these places that were broken off left beside them: the work names of the
// entries, by whichever writer. Nothing else goes.
void clearLeftovers(const CopyPlan& plan) {
    std::map<QString, QStringList> namesIn;  // folder -> the names the copy writes in it
    for (const auto& file : plan.files) namesIn[parentOf(file.second)] << QFileInfo(file.second).fileName();
    for (const NewFolder& f : plan.folders) namesIn[parentOf(f.to)] << QFileInfo(f.to).fileName();
    for (const auto& [folder, names] : namesIn) {
        const QStringList entries = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                                           QDir::NoDotAndDotDot);
        for (const QString& entry : entries)
            if (std::any_of(names.begin(), names.end(), [&](const QString& n) { return isWorkNameOf(entry, n); }))
                removeEntry(QDir(folder).filePath(entry));
    }
}

// Copies the file from into `to`, a file of this copy's work; a failure names the file that
// failed.
void copyWork(const QString& from, const QString& to) {
    detail::step("write", to);
    try {
        detail::copyInto(from, to);
    } catch (const FileError& e) {
        throw FileError(QStringLiteral("『%1』をコピーできません。%2").arg(QDir::toNativeSeparators(from), e.message()));
    }
}

// Builds the folder f under the name work: its folders, then its files, each file and folder
// synced (the folder itself is synced when it is put in place).
void buildFolder(const NewFolder& f, const QString& work) {
    const QDir into(work);
    for (const QString& rel : f.folders) {
        const QString folder = into.filePath(rel);
        detail::step("mkdir", folder);
        if (::mkdir(detail::native(folder).constData(), 0777) != 0) detail::fail(detail::Action::Place, folder, errno);
    }
    for (const QString& rel : f.files) {
        const QString to = into.filePath(rel);
        copyWork(QDir(f.from).filePath(rel), to);
        syncFile(to);
    }
    for (auto rel = f.folders.crbegin(); rel != f.folders.crend(); ++rel) syncFolder(into.filePath(*rel));
}

// A failure told in the places the user knows: each hidden work name in it as the file or the
// folder it is written for.
FileError toldInPlaces(const FileError& e, const std::vector<std::pair<QString, QString>>& files,
                       const std::vector<std::pair<QString, QString>>& folders) {
    QString told = e.message();
    for (const auto* works : {&folders, &files})
        for (const auto& [work, dest] : *works)
            told.replace(QDir::toNativeSeparators(work), QDir::toNativeSeparators(dest));
    return FileError(told);
}

// Removes a tree this copy made, when it can: nothing more can be told of a failure here, and
// the failure that made the copy undo is what the caller hears.
void quietlyRemoveTree(const QString& path) noexcept {
    try {
        removeTree(path);
    } catch (...) {
    }
}

}  // namespace

TreeCopy::TreeCopy(const QString& src, const QString& dest, const std::function<bool(const QString& fileName)>& skip) {
    const QString whole = QDir::cleanPath(QFileInfo(dest).absoluteFilePath());
    CopyPlan plan;
    struct stat st;
    if (::stat(detail::native(whole).constData(), &st) == 0 && S_ISDIR(st.st_mode)) {
        planCopy(src, whole, skip, plan);
    } else {
        // Something that is no folder, or leads to none, in its place is named as what it is.
        if (::lstat(detail::native(whole).constData(), &st) == 0) detail::failNotAFolder(whole);
        plan.folders.push_back({src, whole, {}, {}});
        planNewFolder(src, {}, skip, plan.folders.back());
    }
    try {
        if (!plan.folders.empty() && plan.folders.front().to == whole) makeFolders(parentOf(whole), &m_made);
        clearLeftovers(plan);
        for (const NewFolder& f : plan.folders) {
            const QString work = workPathFor(f.to);
            m_folders.emplace_back(work, f.to);
            detail::step("mkdir", work);
            if (::mkdir(detail::native(work).constData(), 0777) != 0) {
                const int err = errno;
                m_folders.pop_back();  // not this copy's: it goes only if it is
                detail::fail(detail::Action::Place, f.to, err);
            }
            buildFolder(f, work);
        }
        for (const auto& [from, to] : plan.files) {
            const QString work = workPathFor(to);
            m_files.emplace_back(work, to);
            copyWork(from, work);
        }
    } catch (const FileError& e) {
        const FileError told = toldInPlaces(e, m_files, m_folders);
        undo();
        throw told;
    } catch (...) {
        undo();
        throw;
    }
}

TreeCopy::~TreeCopy() {
    if (!m_placed) undo();
}

void TreeCopy::place() {
    size_t moved = 0;        // the folders put in place
    bool filesTried = false;  // replaceFiles ran: where it failed, every work file has gone
    auto giveUp = [&] {
        // The folders put in place were not there before: they go again.
        for (size_t i = 0; i < moved; ++i) quietlyRemoveTree(m_folders[i].second);
        m_folders.erase(m_folders.begin(), m_folders.begin() + static_cast<std::ptrdiff_t>(moved));
        if (filesTried) m_files.clear();
        undo();
    };
    try {
        for (; moved < m_folders.size(); ++moved) {
            const auto& [work, dest] = m_folders[moved];
            try {
                moveFolderIntoPlace(work, dest);
            } catch (...) {
                // Renamed, and then the folder could not be synced: it is in place, and goes
                // again with the others (the rename never replaces, so it is this copy's own).
                struct stat st;
                if (::lstat(detail::native(work).constData(), &st) != 0 &&
                    ::lstat(detail::native(dest).constData(), &st) == 0)
                    ++moved;
                throw;
            }
        }
        filesTried = true;
        replaceFiles(m_files);
    } catch (const FileError& e) {
        const FileError told = toldInPlaces(e, m_files, m_folders);
        giveUp();
        throw told;
    } catch (...) {
        giveUp();
        throw;
    }
    m_placed = true;
}

void TreeCopy::undo() noexcept {
    for (const auto& file : m_files) ::unlink(detail::native(file.first).constData());
    m_files.clear();
    for (const auto& folder : m_folders) quietlyRemoveTree(folder.first);
    m_folders.clear();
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
