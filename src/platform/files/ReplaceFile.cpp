#include "platform/files/ReplaceFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <utility>
#include <vector>

#include "platform/files/Errors.h"

namespace files {
namespace {

std::function<void(const char*, const QString&)>& stepHook() {
    static std::function<void(const char*, const QString&)> hook;
    return hook;
}

// Closes a descriptor on every way out.
struct Fd {
    int fd = -1;
    explicit Fd(int f) : fd(f) {}
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    // Closing reports the last write error on some file systems, so it is checked.
    int release() {
        const int rc = ::close(fd);
        fd = -1;
        return rc;
    }
};

QString parentOf(const QString& path) { return QFileInfo(path).absolutePath(); }

// A work file of an earlier attempt is ours and never trusted: it goes first. unlink
// removes a link itself, never what it points to.
void removeLeftover(const QString& work) {
    struct stat st;
    if (::lstat(detail::native(work).constData(), &st) != 0) return;
    detail::step("remove", work);
    if (::unlink(detail::native(work).constData()) != 0) detail::fail(detail::Action::Remove, work, errno);
}

void writeAll(int fd, const char* data, ssize_t size, const QString& path) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            detail::fail(detail::Action::Write, path, errno);
        }
        data += n;
        size -= n;
    }
}

}  // namespace

namespace detail {

void step(const char* name, const QString& path) {
    if (stepHook()) stepHook()(name, path);
}

}  // namespace detail

void setStepHook(std::function<void(const char* step, const QString& path)> hook) { stepHook() = std::move(hook); }

namespace {
const QString kWorkEnd = QStringLiteral(".work");

// What tells this writer from every other that may write beside it: the process (its id, and a
// random number drawn once, for a folder that computers share, whose processes may have the
// same id) and the thread. The same writer gets the same mark each time, so that a work name
// can be told again (in a failure's text) and a leftover of its own is found.
QString writerMark() {
    static const QString process = QString::number(QRandomGenerator::system()->generate(), 36);
    static std::atomic<int> threads{0};
    thread_local const int thread = threads++;
    return QString::number(::getpid(), 36) + QLatin1Char('-') + process + QLatin1Char('-') + QString::number(thread, 36);
}

// The work name of the entry fileName for the writer `mark`: ".<name>.<mark>.work", as long as
// a name may be (NAME_MAX bytes). A name too long for that keeps as much of its start as fits,
// then "~" and a digest of the whole name, so that the work names of two long names that begin
// alike still differ.
QString workNameFor(const QString& fileName, const QString& mark) {
    const QString tail = QLatin1Char('.') + mark + kWorkEnd;
    const QString whole = QLatin1Char('.') + fileName + tail;
    if (detail::native(whole).size() <= NAME_MAX) return whole;
    const QString digest =
        QLatin1Char('~') +
        QString::fromLatin1(QCryptographicHash::hash(fileName.toUtf8(), QCryptographicHash::Sha256).toHex().left(16));
    QString kept = fileName;
    while (!kept.isEmpty() && detail::native(QLatin1Char('.') + kept + digest + tail).size() > NAME_MAX)
        kept.chop(kept.size() > 1 && kept.back().isLowSurrogate() ? 2 : 1);
    return QLatin1Char('.') + kept + digest + tail;
}

// The writer's mark in a work name, as writerMark() makes it: three parts in base 36.
const QRegularExpression& workNameForm() {
    static const QRegularExpression form(QStringLiteral("^\\..+\\.([0-9a-z]+-[0-9a-z]+-[0-9a-z]+)\\.work$"),
                                         QRegularExpression::DotMatchesEverythingOption);
    return form;
}
}  // namespace

QString workPathFor(const QString& dest) {
    const QFileInfo fi(dest);
    return QDir(fi.absolutePath()).filePath(workNameFor(fi.fileName(), writerMark()));
}

bool isWorkName(const QString& fileName) {
    return fileName.size() > kWorkEnd.size() + 1 && fileName.startsWith(QLatin1Char('.')) &&
           fileName.endsWith(kWorkEnd);
}

bool isWorkNameOf(const QString& fileName, const QString& name) {
    const QRegularExpressionMatch m = workNameForm().match(fileName);
    if (!m.hasMatch()) return false;
    // The work name of the entry, or the one its earlier file waits under while the new one
    // takes its place (replaceFiles), by any writer.
    const QString own = workNameFor(name, m.captured(1));
    return fileName == own || fileName == workNameFor(own, m.captured(1));
}

void syncFile(const QString& path) {
    detail::step("sync", path);
    Fd f(::open(detail::native(path).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
    if (f.fd < 0 || ::fsync(f.fd) != 0) detail::fail(detail::Action::Sync, path, errno);
}

void syncFolder(const QString& path) {
    detail::step("sync", path);
    Fd f(::open(detail::native(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (f.fd < 0) detail::fail(detail::Action::Sync, path, errno);
    // Some file systems cannot sync a folder; their renames are as durable as they get.
    if (::fsync(f.fd) != 0 && errno != EINVAL) detail::fail(detail::Action::Sync, path, errno);
}

void replaceFile(const QString& work, const QString& dest) {
    syncFile(work);
    detail::step("rename", dest);
    if (::rename(detail::native(work).constData(), detail::native(dest).constData()) != 0)
        detail::fail(detail::Action::Replace, dest, errno);
    syncFolder(parentOf(dest));
}

void writeWhole(const QString& dest, const std::function<void(const QString& work)>& write) {
    // A name longer than a name may be is refused before anything is written.
    if (detail::native(QFileInfo(dest).fileName()).size() > NAME_MAX)
        detail::fail(detail::Action::Write, dest, ENAMETOOLONG);
    const QString work = workPathFor(dest);
    removeLeftover(work);
    try {
        detail::step("write", work);
        write(work);
        replaceFile(work, dest);
    } catch (...) {
        ::unlink(detail::native(work).constData());
        throw;
    }
}

void detail::copyInto(const QString& src, const QString& work) {
    // Opened without waiting, then read only if it is a regular file: a named pipe put there
    // meanwhile would wait for a writer for ever.
    Fd in(::open(detail::native(src).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    struct stat st;
    if (in.fd < 0 || ::fstat(in.fd, &st) != 0) detail::fail(detail::Action::Read, src, errno);
    if (!S_ISREG(st.st_mode))
        throw FileError(QStringLiteral("『%1』は通常のファイルではない（名前付きパイプなど）ので読み取れません。")
                            .arg(QDir::toNativeSeparators(src)));
    if (::fcntl(in.fd, F_SETFL, ::fcntl(in.fd, F_GETFL) & ~O_NONBLOCK) != 0) detail::fail(detail::Action::Read, src, errno);
    Fd out(::open(detail::native(work).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (out.fd < 0) detail::fail(detail::Action::Write, work, errno);
    std::vector<char> buffer(1 << 20);
    for (;;) {
        const ssize_t n = ::read(in.fd, buffer.data(), buffer.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            detail::fail(detail::Action::Read, src, errno);
        }
        if (n == 0) break;
        detail::step("write", work);
        writeAll(out.fd, buffer.data(), n, work);
    }
    if (::fchmod(out.fd, st.st_mode & 07777) != 0) detail::fail(detail::Action::Write, work, errno);
    if (out.release() != 0) detail::fail(detail::Action::Write, work, errno);
}

void copyFile(const QString& src, const QString& dest) {
    writeWhole(dest, [&](const QString& work) { detail::copyInto(src, work); });
}

namespace {

// The undoing of a failed step: nothing more can be told of a failure here, and the failure
// that made it undo is what the caller hears.
void quietlySync(const QString& folder) {
    Fd f(::open(detail::native(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (f.fd >= 0) ::fsync(f.fd);
}

}  // namespace

void replaceFiles(const std::vector<std::pair<QString, QString>>& workAndDest) {
    // What has been put in place: its name, and where the file it replaced waits (empty where
    // there was none).
    struct Placed {
        QString dest, earlier;
        bool exchanged;  // the earlier file waits under the work name it was exchanged with
    };
    std::vector<Placed> placed;
    size_t next = 0;  // the first work file not yet in place
    try {
        for (const auto& [work, dest] : workAndDest) syncFile(work);
        for (; next < workAndDest.size(); ++next) {
            const auto& [work, dest] = workAndDest[next];
            const QByteArray from = detail::native(work), to = detail::native(dest);
            detail::step("rename", dest);
            struct stat st;
            if (::lstat(to.constData(), &st) != 0) {
                if (::rename(from.constData(), to.constData()) != 0) detail::fail(detail::Action::Replace, dest, errno);
                placed.push_back({dest, {}, false});
            } else if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_EXCHANGE) == 0) {
                // In one step: the new file under the name, the earlier one under the work name.
                placed.push_back({dest, work, true});
            } else {
                // A file system that cannot exchange two names: the earlier file is put aside
                // under a work name of its own, then the new one takes the name.
                if (errno != EINVAL && errno != ENOSYS) detail::fail(detail::Action::Replace, dest, errno);
                const QString aside = workPathFor(work);
                if (::rename(to.constData(), detail::native(aside).constData()) != 0)
                    detail::fail(detail::Action::Replace, dest, errno);
                placed.push_back({dest, aside, false});
                if (::rename(from.constData(), to.constData()) != 0) detail::fail(detail::Action::Replace, dest, errno);
            }
            syncFolder(parentOf(dest));
        }
    } catch (...) {
        // Every name as it was, the last placed first; the new files go.
        for (auto p = placed.rbegin(); p != placed.rend(); ++p) {
            const QByteArray to = detail::native(p->dest), earlier = detail::native(p->earlier);
            if (p->earlier.isEmpty()) {
                ::unlink(to.constData());
            } else if (p->exchanged) {
                if (::renameat2(AT_FDCWD, earlier.constData(), AT_FDCWD, to.constData(), RENAME_EXCHANGE) == 0)
                    ::unlink(earlier.constData());
            } else {
                ::rename(earlier.constData(), to.constData());
            }
            quietlySync(parentOf(p->dest));
        }
        for (size_t i = next; i < workAndDest.size(); ++i) ::unlink(detail::native(workAndDest[i].first).constData());
        throw;
    }
    // The earlier files are no longer anybody's; one that cannot go is only a work file.
    for (const Placed& p : placed)
        if (!p.earlier.isEmpty()) ::unlink(detail::native(p.earlier).constData());
}

void moveFolderIntoPlace(const QString& work, const QString& dest) {
    syncFolder(work);
    detail::step("rename", dest);
    const QByteArray from = detail::native(work), to = detail::native(dest);
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) != 0) {
        // A file system that cannot refuse to replace: look first. rename() would put an
        // empty folder aside silently and fails on one that holds anything.
        if (errno != EINVAL && errno != ENOSYS) detail::fail(detail::Action::Place, dest, errno);
        struct stat st;
        if (::lstat(to.constData(), &st) == 0) detail::fail(detail::Action::Place, dest, EEXIST);
        if (::rename(from.constData(), to.constData()) != 0) detail::fail(detail::Action::Place, dest, errno);
    }
    syncFolder(parentOf(dest));
}

bool placeNewFile(const QString& work, const QString& dest) {
    syncFile(work);
    detail::step("rename", dest);
    const QByteArray from = detail::native(work), to = detail::native(dest);
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) != 0) {
        if (errno == EEXIST) return false;
        if (errno != EINVAL && errno != ENOSYS) detail::fail(detail::Action::Place, dest, errno);
        // A file system that cannot refuse to replace by renaming: a second name made for the
        // file refuses an existing one in the same step; the work name then goes.
        if (::link(from.constData(), to.constData()) == 0) {
            ::unlink(from.constData());
        } else if (errno == EEXIST) {
            return false;
        } else {
            struct stat st;
            if (::lstat(to.constData(), &st) == 0) return false;
            if (::rename(from.constData(), to.constData()) != 0) detail::fail(detail::Action::Place, dest, errno);
        }
    }
    // A new file whose name may not survive a power loss is no file: it goes again.
    try {
        syncFolder(parentOf(dest));
    } catch (...) {
        ::unlink(to.constData());
        throw;
    }
    return true;
}

}  // namespace files
