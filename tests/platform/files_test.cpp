// Files that appear whole or not at all, folder removal that never follows a link, and
// the test for a path inside a folder.

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <cerrno>
#include <thread>

#include "platform/files/Errors.h"
#include "platform/files/FolderTree.h"
#include "platform/files/ReplaceFile.h"
#include "support/Fixtures.h"

namespace {

class Files : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    void TearDown() override { files::setStepHook({}); }

    QString path(const QString& name) const { return dir.filePath(name); }
    static void put(const QString& file, const QByteArray& bytes) {
        QDir().mkpath(QFileInfo(file).path());
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    static QByteArray get(const QString& file) {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    QStringList entries(const QString& folder) const {
        return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                      QDir::Name);
    }
    // Everything below folder, hidden entries too, in name order: a folder as "name/", a link
    // as "name -> where it points", a file as "name=its bytes"; nothing when it is not there.
    static QStringList tree(const QString& folder) {
        QStringList out;
        QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QFileInfo fi(it.next());
            const QString name = QDir(folder).relativeFilePath(fi.filePath());
            if (fi.isSymLink())
                out << name + QStringLiteral(" -> ") + fi.symLinkTarget();
            else if (fi.isDir())
                out << name + QLatin1Char('/');
            else
                out << name + QLatin1Char('=') + QString::fromUtf8(get(fi.filePath()));
        }
        out.sort();
        return out;
    }

    QTemporaryDir dir;
};

// The work path another writer of the same program (another thread: what a copy killed while
// it wrote left looks the same) gives dest, and the aside name under which that writer puts
// dest's earlier file while the new one takes its place (the work name of its work file).
QString othersWorkPathFor(const QString& dest) {
    QString work;
    std::thread([&] { work = files::workPathFor(dest); }).join();
    return work;
}
QString othersAsidePathFor(const QString& dest) {
    QString aside;
    std::thread([&] { aside = files::workPathFor(files::workPathFor(dest)); }).join();
    return aside;
}

// Makes the step named `which` fail (the nth time it comes), as a full disk would.
void failAt(const char* which, int nth = 1) {
    auto seen = std::make_shared<int>(0);
    files::setStepHook([=](const char* step, const QString&) {
        if (QByteArray(step) == which && ++*seen == nth) throw files::FileError(QStringLiteral("full"));
    });
}

// Makes the nth step of any kind fail as a full disk fails it, naming the path of the step;
// *steps counts the steps seen.
void failAtStep(int nth, const std::shared_ptr<int>& steps) {
    *steps = 0;
    files::setStepHook([=](const char*, const QString& p) {
        if (++*steps == nth) files::detail::fail(files::detail::Action::Write, p, ENOSPC);
    });
}

}  // namespace

TEST_F(Files, AFailureAtAnyStepLeavesTheOldFileAndNoWorkFile) {
    const QString dest = path(QStringLiteral("sub/会社.db"));
    const QString src = path(QStringLiteral("src.bin"));
    put(src, QByteArray(3 << 20, 'n'));  // more than one block of the copy
    struct Case {
        const char* step;
        int nth;
    };
    for (const Case& c : {Case{"write", 1}, Case{"write", 3}, Case{"sync", 1}, Case{"rename", 1}}) {
        put(dest, "old");
        failAt(c.step, c.nth);
        EXPECT_THROW(files::copyFile(src, dest), files::FileError) << c.step << c.nth;
        files::setStepHook({});
        EXPECT_EQ(get(dest), QByteArray("old")) << c.step << c.nth;
        EXPECT_EQ(entries(path(QStringLiteral("sub"))), QStringList{QStringLiteral("会社.db")}) << c.step << c.nth;
    }
    // A writer that fails half-way: the same.
    EXPECT_THROW(files::writeWhole(dest,
                                   [](const QString& work) {
                                       put(work, "half");
                                       throw files::FileError(QStringLiteral("broken off"));
                                   }),
                 files::FileError);
    EXPECT_EQ(get(dest), QByteArray("old"));
    EXPECT_EQ(entries(path(QStringLiteral("sub"))), QStringList{QStringLiteral("会社.db")});

    files::copyFile(src, dest);
    EXPECT_EQ(get(dest), get(src));
    EXPECT_EQ(entries(path(QStringLiteral("sub"))), QStringList{QStringLiteral("会社.db")});
}

TEST_F(Files, TheFolderIsSyncedAfterTheRenameThatReplacesAFile) {
    const QString dest = path(QStringLiteral("a.db"));
    const QString work = path(QStringLiteral("a.dbwk"));
    put(dest, "old");
    put(work, "new");
    QStringList steps;
    files::setStepHook([&](const char* step, const QString& p) {
        steps << QString::fromLatin1(step) + QLatin1Char(' ') + QDir(dir.path()).relativeFilePath(p);
    });
    files::replaceFile(work, dest);
    EXPECT_EQ(steps, (QStringList{QStringLiteral("sync a.dbwk"), QStringLiteral("rename a.db"), QStringLiteral("sync .")}));
    EXPECT_EQ(get(dest), QByteArray("new"));
}

TEST_F(Files, EachFolderMadeIsSyncedIntoItsParent) {
    QStringList steps;
    files::setStepHook([&](const char* step, const QString& p) {
        steps << QString::fromLatin1(step) + QLatin1Char(' ') + QDir(dir.path()).relativeFilePath(p);
    });
    QDir().mkpath(path(QStringLiteral("a")));
    const struct {
        const char* made;
        QStringList steps;
    } cases[] = {
        {"a/b/c", {QStringLiteral("mkdir a/b"), QStringLiteral("sync a"), QStringLiteral("mkdir a/b/c"),
                   QStringLiteral("sync a/b")}},
        {"a/b/c", {}},  // there already
        {"a/b/c/", {}},
        {"a/b/../d", {QStringLiteral("mkdir a/d"), QStringLiteral("sync a")}},
        {"e", {QStringLiteral("mkdir e"), QStringLiteral("sync .")}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.made);
        steps.clear();
        files::makeFolders(path(QString::fromUtf8(k.made)));
        EXPECT_EQ(steps, k.steps);
        EXPECT_TRUE(QFileInfo(path(QString::fromUtf8(k.made))).isDir());
    }
    // A file in the way, and a failure of the disk, are failures; what was made stays.
    put(path(QStringLiteral("f")), "file");
    EXPECT_THROW(files::makeFolders(path(QStringLiteral("f/g"))), files::FileError);
    EXPECT_THROW(files::makeFolders(path(QStringLiteral("f"))), files::FileError);
    failAt("sync", 2);
    EXPECT_THROW(files::makeFolders(path(QStringLiteral("h/i/j"))), files::FileError);
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("h/i"))).isDir());
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("h/i/j"))));
}

TEST_F(Files, ALinkAtTheDestinationIsReplacedNotWrittenThrough) {
    const QString outside = path(QStringLiteral("outside.txt"));
    put(outside, "keep");
    const QString dest = path(QStringLiteral("d/file.txt"));
    QDir().mkpath(path(QStringLiteral("d")));
    ASSERT_TRUE(QFile::link(outside, dest));
    // A leftover work name that is a link is removed as a link too.
    ASSERT_TRUE(QFile::link(outside, files::workPathFor(dest)));
    const QString src = path(QStringLiteral("src.txt"));
    put(src, "new");
    files::copyFile(src, dest);
    EXPECT_FALSE(QFileInfo(dest).isSymLink());
    EXPECT_EQ(get(dest), QByteArray("new"));
    EXPECT_EQ(get(outside), QByteArray("keep"));
}

// Two writers of the same file at once (two copies of the program backing up to one place)
// each write under a work name of their own: both end well, the file is the one or the other
// whole, and no work file is left -- met while writing, or while putting the file in place.
TEST_F(Files, TwoWritersOfOneFileAtOnceEachWriteUnderAWorkNameOfTheirOwn) {
    const QString dest = path(QStringLiteral("d/会社.db"));
    QDir().mkpath(path(QStringLiteral("d")));
    const QByteArray contents[] = {QByteArray(3 << 20, 'a'), QByteArray(3 << 20, 'b')};
    const QString sources[] = {path(QStringLiteral("a.bin")), path(QStringLiteral("b.bin"))};
    put(sources[0], contents[0]);
    put(sources[1], contents[1]);
    for (const char* step : {"write", "sync", "rename"}) {
        for (int round = 0; round < 24; ++round) {
            SCOPED_TRACE(std::string(step) + " " + std::to_string(round));
            QFile::remove(dest);
            const auto failures = testing_support::twoWritersMeetingAt(
                step, [&](const QString& p) { return QFileInfo(p).absolutePath() == QFileInfo(dest).absolutePath(); },
                [&](int i) { files::copyFile(sources[i], dest); });
            EXPECT_EQ(failures[0], QString());
            EXPECT_EQ(failures[1], QString());
            const QByteArray now = get(dest);
            EXPECT_TRUE(now == contents[0] || now == contents[1]) << now.left(8).toStdString();
            EXPECT_EQ(entries(path(QStringLiteral("d"))), QStringList{QStringLiteral("会社.db")});
        }
    }
}

TEST_F(Files, AFolderIsPutInPlaceOnlyWhereNothingIs) {
    const QString work = path(QStringLiteral(".work"));
    put(QDir(work).filePath(QStringLiteral("x.db")), "x");
    const QString dest = path(QStringLiteral("会社"));
    for (bool empty : {true, false}) {
        QDir().mkpath(dest);
        if (!empty) put(QDir(dest).filePath(QStringLiteral("mine.txt")), "mine");
        EXPECT_THROW(files::moveFolderIntoPlace(work, dest), files::FileError);
        EXPECT_EQ(get(QDir(work).filePath(QStringLiteral("x.db"))), QByteArray("x"));
        EXPECT_FALSE(QFileInfo::exists(QDir(dest).filePath(QStringLiteral("x.db"))));
        QDir(dest).removeRecursively();
    }
    files::moveFolderIntoPlace(work, dest);
    EXPECT_EQ(get(QDir(dest).filePath(QStringLiteral("x.db"))), QByteArray("x"));
    EXPECT_FALSE(QFileInfo::exists(work));
}

TEST_F(Files, RemovingATreeRemovesLinksAndNeverWhatTheyPointTo) {
    const QString outside = path(QStringLiteral("outside"));
    put(QDir(outside).filePath(QStringLiteral("precious.txt")), "keep");
    // The folder itself is a link, and a folder holding links to a folder and a file.
    const QString linked = path(QStringLiteral("linked"));
    ASSERT_TRUE(QFile::link(outside, linked));
    files::removeTree(linked);
    EXPECT_FALSE(QFileInfo(linked).isSymLink());
    EXPECT_FALSE(QFileInfo::exists(linked));

    const QString tree = path(QStringLiteral("tree"));
    put(QDir(tree).filePath(QStringLiteral("sub/a.txt")), "a");
    ASSERT_TRUE(QFile::link(outside, QDir(tree).filePath(QStringLiteral("sub/to-folder"))));
    ASSERT_TRUE(QFile::link(QDir(outside).filePath(QStringLiteral("precious.txt")),
                            QDir(tree).filePath(QStringLiteral("to-file"))));
    ASSERT_TRUE(QFile::link(path(QStringLiteral("nowhere")), QDir(tree).filePath(QStringLiteral("dangling"))));
    files::removeTree(tree);
    EXPECT_FALSE(QFileInfo::exists(tree));
    EXPECT_EQ(get(QDir(outside).filePath(QStringLiteral("precious.txt"))), QByteArray("keep"));
}

TEST_F(Files, InsideMeansTheFolderOrBelowItAfterLinksAreResolved) {
    const QString home = path(QStringLiteral("A社"));
    QDir().mkpath(QDir(home).filePath(QStringLiteral("sub")));
    QDir().mkpath(path(QStringLiteral("A社2")));
    ASSERT_TRUE(QFile::link(home, path(QStringLiteral("alias"))));
    struct Case {
        QString path;
        bool inside;
    };
    const Case cases[] = {
        {home, true},
        {home + QLatin1Char('/'), true},
        {QDir(home).filePath(QStringLiteral("sub")), true},
        {QDir(home).filePath(QStringLiteral("new/deeper")), true},
        {path(QStringLiteral("alias/new")), true},
        {path(QStringLiteral("A社2/../A社/x")), true},
        {path(QStringLiteral("A社2")), false},
        {path(QStringLiteral("A社/../A社2")), false},
        {dir.path(), false},
        {path(QStringLiteral("other/new")), false},
    };
    for (const Case& c : cases) EXPECT_EQ(files::isInside(c.path, home), c.inside) << c.path.toStdString();
}

// What a copy must never open: anything at the path, a link followed, that is neither a
// regular file nor a folder (a named pipe would wait for a writer for ever, a device never
// ends). Nothing there, or a link to nowhere, is none.
TEST_F(Files, ASpecialFileIsWhatIsNeitherARegularFileNorAFolder) {
    put(path(QStringLiteral("file")), "x");
    QDir().mkpath(path(QStringLiteral("folder")));
    ASSERT_EQ(::mkfifo(QFile::encodeName(path(QStringLiteral("pipe"))).constData(), 0644), 0);
    for (const char* target : {"file", "folder", "pipe", "nowhere"})
        ASSERT_TRUE(QFile::link(path(QString::fromLatin1(target)), path(QStringLiteral("to-") + QString::fromLatin1(target))));
    const struct {
        QString path;
        bool special;
    } cases[] = {
        {path(QStringLiteral("file")), false},      {path(QStringLiteral("folder")), false},
        {path(QStringLiteral("pipe")), true},       {path(QStringLiteral("to-file")), false},
        {path(QStringLiteral("to-folder")), false}, {path(QStringLiteral("to-pipe")), true},
        {path(QStringLiteral("nowhere")), false},   {path(QStringLiteral("to-nowhere")), false},
        {QStringLiteral("/dev/null"), true},
    };
    for (const auto& c : cases) EXPECT_EQ(files::isSpecialFile(c.path), c.special) << c.path.toStdString();
}

// What a copy cannot take, searched before anything is copied: the first by name, at any depth
// (a link to a folder is not entered), named as what it is; a link to a regular file is copied
// as that file and is none.
TEST_F(Files, WhatACopyCannotTakeIsTheFirstByNameAtAnyDepth) {
    using Kind = files::Uncopiable::Kind;
    put(path(QStringLiteral("out/file")), "x");
    ASSERT_EQ(::mkfifo(QFile::encodeName(path(QStringLiteral("out/pipe"))).constData(), 0644), 0);
    const QString out = path(QStringLiteral("out"));
    struct Entry {
        const char* name;
        QString linkTo;  // empty: a file, "/": a folder, "|": a named pipe
    };
    const QString folder = QStringLiteral("/"), pipe = QStringLiteral("|");
    const struct {
        const char* what;
        std::vector<Entry> entries;
        Kind kind;
        const char* named;
    } cases[] = {
        {"files, folders and a link to a file",
         {{"a.db", {}}, {"sub", folder}, {"sub/b.txt", {}}, {"to-file", out + QStringLiteral("/file")}},
         Kind::None,
         ""},
        {"a pipe two folders down", {{"a.db", {}}, {"sub/deep/p", pipe}}, Kind::NamedPipe, "sub/deep/p"},
        {"a link to a pipe", {{"to-pipe", out + QStringLiteral("/pipe")}}, Kind::NamedPipe, "to-pipe"},
        {"a link to a folder with a pipe in it", {{"to-out", out}}, Kind::LinkToFolder, "to-out"},
        {"a link to nothing", {{"sub/gone", path(QStringLiteral("nowhere"))}}, Kind::LinkToNothing, "sub/gone"},
        {"a link through a file", {{"a.db", {}}, {"odd", QStringLiteral("a.db/x")}}, Kind::LinkToNothing, "odd"},
        {"a link to itself", {{"self", QStringLiteral("self")}}, Kind::LinkLoop, "self"},
        {"two links round to each other", {{"m1", QStringLiteral("m2")}, {"m2", QStringLiteral("m1")}}, Kind::LinkLoop, "m1"},
        {"several: the first by name",
         {{"k-pipe", pipe}, {"e-loop", QStringLiteral("e-loop")}, {"q-gone", path(QStringLiteral("nowhere"))},
          {"c-folder", folder}, {"c-folder/z-pipe", pipe}, {"x-out", out}},
         Kind::NamedPipe,
         "c-folder/z-pipe"},
    };
    int n = 0;
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        const QString root = path(QStringLiteral("c%1").arg(++n));
        QDir().mkpath(root);
        for (const Entry& e : k.entries) {
            const QString at = QDir(root).filePath(QString::fromUtf8(e.name));
            QDir().mkpath(QFileInfo(at).path());
            if (e.linkTo.isEmpty())
                put(at, "data");
            else if (e.linkTo == folder)
                QDir().mkpath(at);
            else if (e.linkTo == pipe)
                ASSERT_EQ(::mkfifo(QFile::encodeName(at).constData(), 0644), 0);
            else
                ASSERT_EQ(::symlink(QFile::encodeName(e.linkTo).constData(), QFile::encodeName(at).constData()), 0);
        }
        const files::Uncopiable found = files::uncopiableIn(root);
        EXPECT_EQ(found.kind, k.kind);
        EXPECT_EQ(found.path, k.kind == Kind::None ? QString() : QDir(root).filePath(QString::fromUtf8(k.named)));
    }
}

// A folder tree copied as one, into a folder that is not there yet (nor the one above it) or
// onto an earlier copy: every file at every depth but those left out, the earlier copy's own
// files kept. A failure at any step, or a copy never put in place, leaves the destination and
// the folder above it as they were, and the source untouched.
TEST_F(Files, ATreeCopyAppearsWholeOrLeavesTheDestinationAsItWas) {
    const QString src = path(QStringLiteral("会社"));
    put(QDir(src).filePath(QStringLiteral("会社.db")), "db");
    put(QDir(src).filePath(QStringLiteral("sub/b.txt")), "b");
    put(QDir(src).filePath(QStringLiteral("sub/.hidden")), "h");
    put(QDir(src).filePath(QStringLiteral("sub/deep/c.txt")), "c");
    put(QDir(src).filePath(QStringLiteral("sub/deep/left.out")), "skipped");
    put(QDir(src).filePath(QStringLiteral("left.out")), "skipped");
    const QStringList source = tree(src);
    auto skip = [](const QString& fileName) { return fileName == QStringLiteral("left.out"); };
    const QStringList copied = {QStringLiteral("sub/"),          QStringLiteral("sub/.hidden=h"),
                                QStringLiteral("sub/b.txt=b"),   QStringLiteral("sub/deep/"),
                                QStringLiteral("sub/deep/c.txt=c"), QStringLiteral("会社.db=db")};
    const QString above = path(QStringLiteral("backup"));
    const QString dest = QDir(above).filePath(QStringLiteral("会社"));
    for (bool earlier : {false, true}) {
        SCOPED_TRACE(earlier ? "onto an earlier copy" : "into a new folder");
        QDir(above).removeRecursively();
        QStringList expected = copied;
        if (earlier) {
            put(QDir(dest).filePath(QStringLiteral("会社.db")), "old");
            put(QDir(dest).filePath(QStringLiteral("mine.txt")), "mine");
            put(QDir(dest).filePath(QStringLiteral("sub/b.txt")), "old b");
            expected << QStringLiteral("mine.txt=mine");
            expected.sort();
        }
        const QStringList before = tree(path(QString()));
        { files::TreeCopy never(src, dest, skip); }
        EXPECT_EQ(tree(path(QString())), before);
        auto steps = std::make_shared<int>(0);
        for (int step = 1;; ++step) {
            SCOPED_TRACE(step);
            ASSERT_LT(step, 100);
            failAtStep(step, steps);
            try {
                files::TreeCopy copy(src, dest, skip);
                copy.place();
            } catch (const files::FileError& e) {
                files::setStepHook({});
                EXPECT_EQ(tree(path(QString())), before);
                // Named in the places the user knows, never by a hidden work name.
                EXPECT_FALSE(e.message().contains(QStringLiteral(".work"))) << e.message().toStdString();
                continue;
            }
            files::setStepHook({});
            break;
        }
        EXPECT_EQ(tree(dest), expected);
        EXPECT_EQ(tree(src), source);
    }
}

// Several files put in place together: where a step fails, every file has its earlier content
// back (or is not there, where there was none) and no work file is left; where none fails,
// each has its new content and nothing else is left.
TEST_F(Files, FilesPutInPlaceTogetherAreAllNewOrAllAsTheyWere) {
    const QStringList dests = {path(QStringLiteral("d1/x.db")), path(QStringLiteral("d1/y.txt")),
                               path(QStringLiteral("d2/z.txt"))};
    auto steps = std::make_shared<int>(0);
    for (int step = 1;; ++step) {
        SCOPED_TRACE(step);
        ASSERT_LT(step, 100);
        QDir(path(QStringLiteral("d1"))).removeRecursively();
        QDir(path(QStringLiteral("d2"))).removeRecursively();
        put(dests[0], "x old");
        put(dests[2], "z old");
        QDir().mkpath(path(QStringLiteral("d1")));
        const QStringList before = tree(path(QString()));
        std::vector<std::pair<QString, QString>> workAndDest;
        for (const QString& d : dests) {
            put(files::workPathFor(d), QFileInfo(d).fileName().toUtf8() + " new");
            workAndDest.emplace_back(files::workPathFor(d), d);
        }
        failAtStep(step, steps);
        try {
            files::replaceFiles(workAndDest);
        } catch (const files::FileError&) {
            files::setStepHook({});
            EXPECT_EQ(tree(path(QString())), before);
            continue;
        }
        files::setStepHook({});
        EXPECT_EQ(tree(path(QString())),
                  (QStringList{QStringLiteral("d1/"), QStringLiteral("d1/x.db=x.db new"), QStringLiteral("d1/y.txt=y.txt new"),
                               QStringLiteral("d2/"), QStringLiteral("d2/z.txt=z.txt new")}));
        EXPECT_GE(step, 7);  // each file synced, renamed, and its folder synced
        break;
    }
}

// A work name is never longer than a name may be (255 bytes): a file whose name nearly fills
// that is written whole as any other, alone or in a tree copied as one. Two long names that
// begin alike get work names of their own, each told as the work of its own file, by any
// writer, and of no other.
TEST_F(Files, AFileWhoseNameIsLongIsWrittenUnderAWorkNameThatFits) {
    const QString src = path(QStringLiteral("src.bin"));
    put(src, "new");
    const QString tail = QStringLiteral(".txt");
    const QStringList names = {
        QString(246, QLatin1Char('n')) + tail,                     // 250 bytes
        QString(251, QLatin1Char('n')) + tail,                     // 255 bytes
        QString(250, QLatin1Char('n')) + QStringLiteral("m") + tail,  // 255 bytes, as the one before but for its end
        QString(83, QChar(0x3042)) + tail,                         // あ: 253 bytes
        QStringLiteral("\U00020BB7").repeated(62) + tail,          // 𠮷 (two units, four bytes): 252 bytes
    };
    const QString folder = path(QStringLiteral("d"));
    QStringList works;
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        const QString dest = QDir(folder).filePath(name);
        put(dest, "old");
        files::copyFile(src, dest);
        EXPECT_EQ(get(dest), QByteArray("new"));
        const QString work = QFileInfo(files::workPathFor(dest)).fileName();
        EXPECT_LE(QFile::encodeName(work).size(), 255);
        EXPECT_TRUE(files::isWorkName(work));
        for (const QString& other : names) EXPECT_EQ(files::isWorkNameOf(work, other), other == name) << other.toStdString();
        works << work;
    }
    works.removeDuplicates();
    EXPECT_EQ(works.size(), names.size());
    EXPECT_EQ(entries(folder).size(), names.size());

    // In a tree, into a folder there and into one that is not.
    for (const char* to : {"d", "e"}) {
        files::TreeCopy copy(folder, path(QString::fromLatin1(to)), {});
        copy.place();
        EXPECT_EQ(tree(path(QString::fromLatin1(to))), tree(folder)) << to;
    }
}

// Where a file system cannot exchange two names, the file a new one replaces waits under the
// work name of the new one's work file (its aside name) until the new one is in place: that
// name, by this writer or any other, is told as the work of its entry and of no other entry,
// for a short name and one that fills what a name may be, and it is never longer than a name
// may be.
TEST_F(Files, AnAsideNameIsTheWorkOfItsEntryAlone) {
    const QStringList names = {
        QStringLiteral("会社.db"),
        QStringLiteral("会社.db-journal"),  // begins as the one before it
        QStringLiteral("社.db"),           // ends as the first
        QString(251, QLatin1Char('n')) + QStringLiteral(".txt"),
        QString(250, QLatin1Char('n')) + QStringLiteral("m.txt"),
    };
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        const QString dest = path(name);
        for (const QString& aside : {files::workPathFor(files::workPathFor(dest)),
                                     othersAsidePathFor(dest)}) {
            const QString asideName = QFileInfo(aside).fileName();
            EXPECT_LE(QFile::encodeName(asideName).size(), 255);
            EXPECT_TRUE(files::isWorkName(asideName));
            for (const QString& other : names)
                EXPECT_EQ(files::isWorkNameOf(asideName, other), other == name) << other.toStdString();
        }
    }
}

// A tree copied onto an earlier copy that a killed copy left work beside: before it writes, the
// copy clears the work names of the entries it writes, by whichever writer -- a file's work
// file, its aside name, a new folder's work folder with what was in it -- and nothing else: not
// the work of an entry it does not write (a file left out, a file of the earlier copy's own),
// nor a name that only looks like work.
TEST_F(Files, ATreeCopyClearsWhatAKilledCopyLeftBesideItsEntriesAndNothingElse) {
    const QString src = path(QStringLiteral("会社"));
    put(QDir(src).filePath(QStringLiteral("会社.db")), "db");
    put(QDir(src).filePath(QStringLiteral("sub/b.txt")), "b");
    put(QDir(src).filePath(QStringLiteral("new/c.txt")), "c");
    put(QDir(src).filePath(QStringLiteral("left.out")), "skipped");
    const QString dest = path(QStringLiteral("backup/会社"));
    put(QDir(dest).filePath(QStringLiteral("会社.db")), "old");
    put(QDir(dest).filePath(QStringLiteral("sub/b.txt")), "old b");
    put(QDir(dest).filePath(QStringLiteral("mine.txt")), "mine");
    auto at = [&](const char* name) { return QDir(dest).filePath(QString::fromUtf8(name)); };
    auto named = [&](const QString& p) { return QDir(dest).relativeFilePath(p); };
    // What the killed copy left: cleared.
    const QStringList leftovers = {
        othersWorkPathFor(at("会社.db")),
        othersAsidePathFor(at("会社.db")),
        othersWorkPathFor(at("sub/b.txt")),
        files::workPathFor(at("sub/b.txt")),  // this writer's own, from an earlier run
    };
    for (const QString& l : leftovers) put(l, "half");
    const QString halfFolder = othersWorkPathFor(at("new"));
    put(QDir(halfFolder).filePath(QStringLiteral("c.txt")), "half c");
    // What stays.
    const QStringList kept = {
        othersWorkPathFor(at("left.out")),
        othersWorkPathFor(at("mine.txt")),
        at(".会社.db.work"),
        at("会社.db.work"),
        at(".会社.db.1-2-3.work.txt"),
    };
    for (const QString& k : kept) put(k, "keep");

    files::TreeCopy copy(src, dest, [](const QString& fileName) { return fileName == QStringLiteral("left.out"); });
    copy.place();
    QStringList expected = {QStringLiteral("mine.txt=mine"), QStringLiteral("new/"), QStringLiteral("new/c.txt=c"),
                            QStringLiteral("sub/"), QStringLiteral("sub/b.txt=b"), QStringLiteral("会社.db=db")};
    for (const QString& k : kept) expected << named(k) + QStringLiteral("=keep");
    expected.sort();
    EXPECT_EQ(tree(dest), expected);
}
