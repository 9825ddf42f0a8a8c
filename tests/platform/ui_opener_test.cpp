#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <functional>
#include <array>
#include <map>
#include <memory>
#include <mutex>

#include <csignal>
#include <unistd.h>

#include "globals/Globals.h"
#include "platform/db/Connection.h"
#include "platform/ui/Failure.h"
#include "platform/ui/Fields.h"
#include "platform/ui/Help.h"
#include "platform/files/ReplaceFile.h"
#include "platform/ui/Opener.h"
#include "support/Fixtures.h"

namespace {

class UiOpener : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ui::setOpenRecorder([this](const QString& p) { opened << p; });
        savedAppPath = gAppPath;
        savedCwd = QDir::currentPath();
    }
    void TearDown() override {
        ui::setOpenRecorder({});
        setAppPath(savedAppPath);
        QDir::setCurrent(savedCwd);
    }
    void touch(const QString& path) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<html></html>");
    }
    QTemporaryDir dir;
    QStringList opened;
    QString savedAppPath, savedCwd;
};

TEST_F(UiOpener, OpensExistingFilesOnlyByAbsolutePath) {
    touch(dir.filePath(QStringLiteral("out/規程.docx")));
    QDir::setCurrent(dir.path());
    const ui::Message failure{QStringLiteral("開けません")};
    EXPECT_TRUE(ui::openOutputFile(QStringLiteral("out/規程.docx"), failure));
    EXPECT_FALSE(ui::openOutputFile(dir.filePath(QStringLiteral("out/none.xlsx")), failure));
    EXPECT_FALSE(ui::openOutputFile(dir.filePath(QStringLiteral("out")), failure));  // a folder
    EXPECT_FALSE(ui::openOutputFile(QString(), failure));
    EXPECT_EQ(opened, QStringList{QFileInfo(dir.filePath(QStringLiteral("out/規程.docx"))).absoluteFilePath()});
}

TEST_F(UiOpener, HelpOpensThePageOfTheContextAndMakesTheProgramFolderCurrent) {
    setAppPath(dir.path());
    touch(dir.filePath(QStringLiteral("help/3.html")));
    touch(dir.filePath(QStringLiteral("help/index.html")));
    touch(dir.filePath(QStringLiteral("help/kaisetsu.html")));
    QDir::setCurrent(QDir::tempPath());

    testing_support::MessageRecorder messages;
    EXPECT_TRUE(ui::showHelp(3));
    EXPECT_EQ(QFileInfo(QDir::currentPath()).canonicalFilePath(), QFileInfo(dir.path()).canonicalFilePath());
    EXPECT_TRUE(ui::showHelpIndex());
    EXPECT_TRUE(ui::showKaisetsuHelp());
    EXPECT_TRUE(messages.empty());
    // A missing page is named with its full path.
    EXPECT_FALSE(ui::showHelp(4));
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.last().text, QStringLiteral("ヘルプのページが見つかりません。\n") +
                                         QDir::toNativeSeparators(QDir(dir.path()).filePath(QStringLiteral("help/4.html"))));
    EXPECT_EQ(messages.last().title, QStringLiteral("ヘルプ"));

    QStringList names;
    for (const QString& p : opened) names << QFileInfo(p).fileName();
    EXPECT_EQ(names, (QStringList{"3.html", "index.html", "kaisetsu.html"}));
}

TEST_F(UiOpener, HelpButtonIsAPictureButtonThatNeverValidates) {
    QWidget w;
    QPushButton* b = ui::makeHelpButton(&w);
    EXPECT_EQ(b->parentWidget(), &w);
    EXPECT_EQ(b->size(), QSize(45, 45));
    EXPECT_FALSE(ui::causesValidation(b));
}

}  // namespace

namespace {

// Where documents and lists go: the documents folder of the desktop (as it names it, else
// ~/Documents), else the home folder; a folder named after the company in it.
TEST(OutputFolder, TheDesktopsDocumentsFolderElseTheHomeFolder) {
    QTemporaryDir dir;
    testing_support::HomeFolder home(dir.filePath(QStringLiteral("home")));
    const QString h = QDir::cleanPath(home.path());
    EXPECT_EQ(ui::documentsFolder(), h);
    EXPECT_EQ(ui::outputFolder(QStringLiteral("株式会社テスト")), h + QStringLiteral("/株式会社テスト"));
    EXPECT_EQ(ui::outputFolder(QString()), h);
    QDir(h).mkpath(QStringLiteral("Documents"));
    EXPECT_EQ(ui::documentsFolder(), h + QStringLiteral("/Documents"));
    // The folder the desktop names in the user's settings, once it is there.
    QDir(h).mkpath(QStringLiteral(".config"));
    QFile dirs(h + QStringLiteral("/.config/user-dirs.dirs"));
    ASSERT_TRUE(dirs.open(QIODevice::WriteOnly));
    dirs.write("XDG_DOCUMENTS_DIR=\"$HOME/\xe6\x96\x87\xe6\x9b\xb8\"\n");
    dirs.close();
    EXPECT_EQ(ui::documentsFolder(), h);  // named, but not there
    QDir(h).mkpath(QStringLiteral("文書"));
    EXPECT_EQ(ui::documentsFolder(), h + QStringLiteral("/文書"));
    EXPECT_EQ(ui::outputFolder(QStringLiteral("A/B")), h + QStringLiteral("/文書/A_B"));
}

TEST(OutputFolder, ATakenNameIsNumberedBeforeItsExtension) {
    EXPECT_EQ(ui::numberedName(QStringLiteral("就業規則.docx"), 2), QStringLiteral("就業規則 (2).docx"));
    EXPECT_EQ(ui::numberedName(QStringLiteral("a.b.xlsx"), 13), QStringLiteral("a.b (13).xlsx"));
    EXPECT_EQ(ui::numberedName(QStringLiteral("文書"), 3), QStringLiteral("文書 (3)"));
}

// Writing a document or a list: what the writers are given, where the file goes, the name it
// takes beside earlier ones, the status bars and the opener; every failure leaves nothing.
class WriteAndOpen : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        home = std::make_unique<testing_support::HomeFolder>(dir.filePath(QStringLiteral("home")));
        QDir(home->path()).mkpath(QStringLiteral("Documents"));
        folder = QDir::cleanPath(home->path()) + QStringLiteral("/Documents/テスト会社");
        ui::setOpenRecorder([this](const QString& p) { opened << p; });
        window.resize(300, 100);
        bar = ui::addOutputStatusBar(&window);
    }
    void TearDown() override {
        files::setStepHook({});
        ui::setOpenRecorder({});
    }
    // A writer as the documents' own: the file appears whole under the name it is given.
    static void writeFile(const QString& path, const QByteArray& bytes = "PK") {
        files::writeWhole(path, [&](const QString& work) {
            QFile f(work);
            if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) throw std::runtime_error("write");
        });
    }
    QString write(const QString& name, const QByteArray& bytes = "PK") {
        return ui::writeAndOpen(QStringLiteral("テスト会社"), name, [&](const QString& p) { writeFile(p, bytes); });
    }
    QStringList entries() const {
        return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
    }
    static QByteArray contents(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // What run returns when run as another user (testing_support::asNobody), every folder
    // from the test's own down to the documents and the company's open to read, none to write.
    QString asAnotherUser(const std::function<QString()>& run) {
        for (QString p = QDir::cleanPath(home->path()) + QStringLiteral("/Documents"); p.startsWith(dir.path());
             p = QFileInfo(p).absolutePath())
            QFile(p).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                    QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                    QFileDevice::ExeOther);
        if (QFileInfo(folder).isDir()) QFile(folder).setPermissions(QFile(dir.path()).permissions());
        return testing_support::asNobody(run);
    }

    QTemporaryDir dir;
    std::unique_ptr<testing_support::HomeFolder> home;
    QString folder;
    QStringList opened;
    QWidget window;
    ui::OutputStatusBar* bar = nullptr;
};

TEST_F(WriteAndOpen, EachFileGoesIntoTheCompanysFolderBesideTheEarlierOnes) {
    EXPECT_EQ(bar->text(), QString());
    EXPECT_EQ(bar->geometry().top(), 100);
    EXPECT_EQ(window.height(), 100 + bar->height());
    const QString first = write(QStringLiteral("就業規則.docx"), "first");
    EXPECT_EQ(first, folder + QStringLiteral("/就業規則.docx"));
    EXPECT_EQ(bar->text(), QStringLiteral("保存先：") + QDir::toNativeSeparators(first));
    // A dangling link and a folder hold the next names: both are passed over, untouched.
    ASSERT_EQ(::symlink("nowhere", QFile::encodeName(folder + QStringLiteral("/就業規則 (2).docx")).constData()), 0);
    QDir(folder).mkpath(QStringLiteral("就業規則 (3).docx"));
    const QString second = write(QStringLiteral("就業規則.docx"), "second");
    const QString third = write(QStringLiteral("就業規則.docx"), "third");
    EXPECT_EQ(second, folder + QStringLiteral("/就業規則 (4).docx"));
    EXPECT_EQ(third, folder + QStringLiteral("/就業規則 (5).docx"));
    EXPECT_EQ(contents(first), QByteArray("first"));
    EXPECT_EQ(contents(second), QByteArray("second"));
    EXPECT_EQ(contents(third), QByteArray("third"));
    EXPECT_EQ(QFileInfo(folder + QStringLiteral("/就業規則 (2).docx")).symLinkTarget().endsWith(QStringLiteral("nowhere")),
              true);
    EXPECT_EQ(opened, (QStringList{first, second, third}));
    EXPECT_EQ(bar->text(), QStringLiteral("保存先：") + QDir::toNativeSeparators(third));
    EXPECT_EQ(entries(), (QStringList{QStringLiteral("就業規則 (2).docx"), QStringLiteral("就業規則 (3).docx"),
                                      QStringLiteral("就業規則 (4).docx"), QStringLiteral("就業規則 (5).docx"),
                                      QStringLiteral("就業規則.docx")}));
    // A bar of a window that has closed hears of nothing; the others do.
    delete bar;
    QWidget other;
    ui::OutputStatusBar* otherBar = ui::addOutputStatusBar(&other);
    const QString list = write(QStringLiteral("一覧.xlsx"));
    EXPECT_EQ(otherBar->text(), QStringLiteral("保存先：") + QDir::toNativeSeparators(list));
}

TEST_F(WriteAndOpen, AWriterThatFailsLeavesNothingAndOpensNothing) {
    write(QStringLiteral("就業規則.docx"), "kept");
    const QString shown = bar->text();
    EXPECT_THROW(ui::writeAndOpen(QStringLiteral("テスト会社"), QStringLiteral("就業規則.docx"),
                                  [](const QString& p) {
                                      writeFile(p);
                                      throw std::runtime_error("write failed");
                                  }),
                 std::runtime_error);
    // No plain file name, or a writer that makes no file: nothing to put in place.
    for (const char* name : {"", ".", "..", "a/b.docx"}) EXPECT_THROW(write(QString::fromUtf8(name)), std::exception) << name;
    EXPECT_THROW(ui::writeAndOpen(QStringLiteral("テスト会社"), QStringLiteral("y.docx"), [](const QString&) {}),
                 ui::OpenError);
    EXPECT_EQ(entries(), QStringList{QStringLiteral("就業規則.docx")});
    EXPECT_EQ(contents(folder + QStringLiteral("/就業規則.docx")), QByteArray("kept"));
    EXPECT_EQ(opened.size(), 1);
    EXPECT_EQ(bar->text(), shown);
}

// The writers see only the hidden work name; a failure that names it names the file the user
// will look for instead, whatever the writer's own error type (the engine's words included).
TEST_F(WriteAndOpen, AWriterFailureNamesTheUsersFileNotTheWorkFile) {
    write(QStringLiteral("就業規則.docx"));  // the company's folder is there
    const QString user = QDir::toNativeSeparators(folder + QStringLiteral("/就業規則.docx"));
    struct Case {
        const char* what;
        std::function<void(const QString& work)> fail;
    };
    const std::vector<Case> cases = {
        {"the work name", [](const QString& work) {
             throw std::runtime_error(("『" + QDir::toNativeSeparators(work) + "』に書き込めません。").toStdString());
         }},
        {"the writer's own work name of it", [](const QString& work) {
             throw std::runtime_error(
                 ("『" + QDir::toNativeSeparators(files::workPathFor(work)) + "』に書き込めません。").toStdString());
         }},
        {"a database error", [](const QString& work) {
             throw db::DbError(QStringLiteral("読めません: ") + QDir::toNativeSeparators(work));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            ui::writeAndOpen(QStringLiteral("テスト会社"), QStringLiteral("就業規則.docx"), c.fail);
            ADD_FAILURE() << "no failure";
        } catch (const std::exception& e) {
            const QString text = ui::describe(e);
            EXPECT_TRUE(text.contains(user)) << text.toStdString();
            EXPECT_FALSE(text.contains(QStringLiteral(".work"))) << text.toStdString();
        }
    }
    // A failure that names no work file passes through as it was.
    EXPECT_THROW(ui::writeAndOpen(QStringLiteral("テスト会社"), QStringLiteral("就業規則.docx"),
                                  [](const QString&) { throw db::DbError(QStringLiteral("ロック")); }),
                 db::DbError);
    EXPECT_EQ(entries(), QStringList{QStringLiteral("就業規則.docx")});
    EXPECT_EQ(opened.size(), 1);
}

// What stands in the way of a document is named, never as 「見つかりません。」: a file where a
// folder should be, a folder the user may not write in (tried as another user, in a child
// process). Nothing is written, opened or shown.
TEST_F(WriteAndOpen, WhatStandsInTheWayIsNamed) {
    const QString documents = QDir::cleanPath(home->path()) + QStringLiteral("/Documents");
    const QString inTheWay = QStringLiteral("同じ名前のファイルがあります。そのファイルの名前を変えるか、別の場所に移してください。");
    const QString folderFails = QStringLiteral("文書を保存するフォルダを作成できません。\n");
    const QString denied = QStringLiteral("アクセスが許可されていません。");
    auto put = [](const QString& path) { QFile(path).open(QIODevice::WriteOnly); };
    const struct {
        const char* name;
        std::function<void()> arrange;
        bool asAnotherUser;
        QString said;
    } cases[] = {
        {"a file where the company's folder goes", [&] { put(folder); }, false,
         folderFails + QStringLiteral("『%1』を作成できません。").arg(folder) + inTheWay},
        {"a file where the documents folder goes",
         [&] {
             QDir(documents).removeRecursively();
             put(documents);
         },
         false, folderFails + QStringLiteral("『%1』を作成できません。").arg(documents) + inTheWay},
        {"a documents folder the user may not write in", [] {}, true,
         folderFails + QStringLiteral("『%1』を作成できません。").arg(folder) + denied},
        {"a company's folder the user may not write in", [&] { QDir().mkpath(folder); }, true,
         QStringLiteral("文書を保存できません。\n『%1/就業規則.docx』に書き込めません。").arg(folder) + denied},
    };
    const QString source = dir.filePath(QStringLiteral("source"));
    put(source);
    auto writeIt = [&] {
        try {
            ui::writeAndOpen(QStringLiteral("テスト会社"), QStringLiteral("就業規則.docx"),
                             [&](const QString& p) { files::copyFile(source, p); });
            return QStringLiteral("written");
        } catch (const std::exception& e) {
            return ui::describe(e);
        }
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.asAnotherUser && !testing_support::canActAsNobody()) continue;
        QFile::remove(documents);
        QDir(documents).removeRecursively();
        QDir().mkpath(documents);
        c.arrange();
        const QString said = c.asAnotherUser ? asAnotherUser(writeIt) : writeIt();
        EXPECT_EQ(said, c.said);
        EXPECT_EQ(QDir(home->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{QStringLiteral("Documents")});
        EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/就業規則.docx")));
        EXPECT_TRUE(opened.isEmpty());
        EXPECT_EQ(bar->text(), QString());
    }
}

// Every step on the disk failing in turn (making the folder, writing, syncing, placing),
// with the company's folder still to make and with an earlier document in it: no new file
// under a real name, no work file, the earlier document as it was, nothing opened, nothing
// shown.
TEST_F(WriteAndOpen, EveryStepFailingInTurnLeavesNoNewFile) {
    struct Case {
        const char* name;
        bool earlier;
    };
    for (const Case c : {Case{"no folder yet", false}, Case{"an earlier document", true}}) {
        SCOPED_TRACE(c.name);
        auto prepare = [&] {
            QDir(folder).removeRecursively();
            if (c.earlier) write(QStringLiteral("就業規則.docx"), "kept");
            opened.clear();
            bar->showWritten(QStringLiteral("/before"));
        };
        const QStringList expected = c.earlier ? QStringList{QStringLiteral("就業規則.docx")} : QStringList{};
        prepare();
        int steps = 0;
        files::setStepHook([&](const char*, const QString&) { ++steps; });
        write(QStringLiteral("就業規則.docx"), "new");
        files::setStepHook({});
        ASSERT_GE(steps, 5);
        for (int failing = 0; failing < steps; ++failing) {
            SCOPED_TRACE(failing);
            prepare();
            int step = 0;
            files::setStepHook([&](const char* name, const QString& path) {
                if (step++ == failing) throw files::FileError(QString::fromLatin1(name) + path);
            });
            EXPECT_THROW(write(QStringLiteral("就業規則.docx"), "new"), std::exception);
            files::setStepHook({});
            EXPECT_EQ(entries(), expected);
            if (c.earlier) EXPECT_EQ(contents(folder + QStringLiteral("/就業規則.docx")), QByteArray("kept"));
            EXPECT_TRUE(opened.isEmpty());
            EXPECT_EQ(bar->text(), QStringLiteral("保存先：/before"));
        }
    }
}

// Two copies of the program writing a document of the same name at once each write under a
// work name no other writer takes, and the first free name takes each: both documents are
// written whole, neither over the other, and no work file is left -- met while the documents
// are written, or while they are put in place under their names.
TEST_F(WriteAndOpen, TwoWritersOfADocumentOfOneNameAtOnceBothWriteIt) {
    // Writers on threads of their own: no status bar (a window's) is told from them.
    delete bar;
    bar = nullptr;
    std::mutex openedLock;
    ui::setOpenRecorder([&](const QString& p) {
        const std::lock_guard lock(openedLock);
        opened << p;
    });
    // A title's name, and the longest name a title gives (the work names fit beside it).
    for (const QString& name :
         {QStringLiteral("就業規則.docx"), ui::safeFileName(QString(100, QChar(0x898F))) + QStringLiteral(".docx")}) {
        const struct {
            const char* where;
            const char* step;
            std::function<bool(const QString&)> at;
        } meetings[] = {
            {"while writing", "write", [](const QString&) { return true; }},
            {"while putting in place", "rename",
             [&](const QString& p) { return QFileInfo(p).absoluteFilePath() == folder + QLatin1Char('/') + name; }},
        };
        const QByteArray bytesOf[] = {"first writer", "second writer"};
        for (const auto& m : meetings) {
            for (int round = 0; round < 24; ++round) {
                SCOPED_TRACE(std::string(m.where) + " " + std::to_string(round) + " " + std::to_string(name.size()));
                QDir(folder).removeRecursively();
                opened.clear();
                std::array<QString, 2> written;
                const auto failures = testing_support::twoWritersMeetingAt(m.step, m.at, [&](int i) {
                    written[i] = ui::writeAndOpen(QStringLiteral("テスト会社"), name,
                                                  [&](const QString& p) { writeFile(p, bytesOf[i]); });
                });
                EXPECT_EQ(failures[0], QString());
                EXPECT_EQ(failures[1], QString());
                EXPECT_EQ(entries(), (QStringList{ui::numberedName(name, 2), name}));
                EXPECT_NE(written[0], written[1]);
                EXPECT_EQ(contents(written[0]), bytesOf[0]);
                EXPECT_EQ(contents(written[1]), bytesOf[1]);
                EXPECT_EQ(opened.size(), 2);
            }
        }
    }
}

// A path longer than the bar is cut in its middle, so that the file's name stays in sight; the
// tip and text() keep it whole, and a wider bar shows more of it.
TEST(OutputStatusBar, ALongPathIsCutInItsMiddle) {
    QWidget window;
    window.resize(300, 100);
    ui::OutputStatusBar* bar = ui::addOutputStatusBar(&window);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QString path = QStringLiteral("/home/jimusho/") + QString(12, QChar(0x6587)) + QStringLiteral("/") +
                         QStringLiteral("株式会社テスト/").repeated(6) + QStringLiteral("就業規則 (2).docx");
    const QString whole = ui::kWrittenPrefix + path;
    bar->showWritten(path);
    const auto* label = bar->findChild<QLabel*>(QStringLiteral("outputPath"));
    ASSERT_NE(label, nullptr);
    auto fits = [&] { return label->fontMetrics().horizontalAdvance(label->text()) <= label->contentsRect().width(); };
    EXPECT_EQ(bar->text(), whole);
    EXPECT_EQ(label->toolTip(), whole);
    EXPECT_NE(label->text(), whole);
    EXPECT_TRUE(label->text().startsWith(QStringLiteral("保存先：/home/"))) << label->text().toStdString();
    EXPECT_TRUE(label->text().endsWith(QStringLiteral("/就業規則 (2).docx"))) << label->text().toStdString();
    EXPECT_TRUE(label->text().contains(QChar(0x2026)));
    EXPECT_TRUE(fits());
    const QString narrow = label->text();
    bar->resize(bar->width() + 200, bar->height());
    EXPECT_GT(label->text().size(), narrow.size());
    EXPECT_TRUE(fits());
    bar->resize(4000, bar->height());
    EXPECT_EQ(label->text(), whole);
    EXPECT_EQ(bar->text(), whole);
}

TEST(SafeFileName, KeepsTitlesAndReplacesWhatNoFileNameHolds) {
    struct Case {
        const char* title;
        const char* name;
    };
    const Case cases[] = {
        {"【テンプレート】就業規則", "【テンプレート】就業規則"},
        {"賃金/退職金:規程*?", "賃金_退職金_規程__"},
        {"a\\b\"c<d>e|f", "a_b_c_d_e_f"},
        {"行\n改\t", "行_改_"},
        {"  ..隠し  ", "隠し"},
        {" .. ", "文書"},
        {"", "文書"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ui::safeFileName(QString::fromUtf8(c.title)), QString::fromUtf8(c.name)) << c.title;
    EXPECT_EQ(ui::safeFileName(QString(), QStringLiteral("【基本語句】")), QStringLiteral("【基本語句】"));
}

// A file is named as its title shows: what draws nothing and takes no room (a zero-width space, a
// word joiner, a direction mark) is left out wherever it stands, and what shows as a blank (a
// Hangul filler, the braille blank, a no-break space) at either end; blanks inside and marks drawn
// on a character stay.
TEST(SafeFileName, WhatDrawsNothingIsNoPartOfAFileName) {
    const struct {
        const char16_t* title;
        const char16_t* name;
    } cases[] = {
        {u"出張\u200B規程", u"出張規程"},
        {u"出張規程\u3164", u"出張規程"},
        {u"\u2800出張規程\u00A0", u"出張規程"},
        {u"\u200E就業規則\u2060\uFFA0", u"就業規則"},
        {u"就業規則　（本則）", u"就業規則　（本則）"},
        {u"就業 規則\u3000", u"就業 規則"},
        {u"カ\u3099ス規程", u"カ\u3099ス規程"},
        {u"\u200B\u3164\u115F", u"文書"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ui::safeFileName(QString::fromUtf16(c.title)), QString::fromUtf16(c.name))
            << QString::fromUtf16(c.title).toStdString();
}

// A title too long for a file name is cut to what a file system holds, never inside a
// character; a title that fits stays whole.
TEST(SafeFileName, ALongTitleIsCutToTheBytesAFileNameHolds) {
    struct Case {
        QString title;
        QString name;
    };
    const QString kanji(66, QChar(0x898F));  // 規: three bytes each, 198 in all
    const QString pair = QStringLiteral("𠀋");  // four bytes
    const Case cases[] = {
        {kanji, kanji},
        {kanji + QStringLiteral("ab"), kanji + QStringLiteral("ab")},
        {kanji + QStringLiteral("abc"), kanji + QStringLiteral("ab")},
        {kanji + QStringLiteral("程") + QString(200, QChar(0x7A0B)), kanji},
        {kanji + QStringLiteral("a") + pair, kanji + QStringLiteral("a")},
        {QString(199, QLatin1Char('a')) + QStringLiteral(" b"), QString(199, QLatin1Char('a'))},
        {QString(300, QLatin1Char('x')), QString(200, QLatin1Char('x'))},
    };
    for (const Case& c : cases) {
        const QString name = ui::safeFileName(c.title);
        EXPECT_EQ(name, c.name) << c.title.size();
        EXPECT_LE(QFile::encodeName(name).size(), ui::kMaxFileNameBytes);
    }
}

// The desktop's opener: a file that no application takes is reported, not passed for
// opened; an opener that runs on has found its application.
class DesktopOpener : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ui::setOpenRecorder({});
        savedPath = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(dir.filePath(QStringLiteral("bin"))) + ":" + savedPath);
        QDir(dir.path()).mkpath(QStringLiteral("bin"));
        registered(QStringLiteral("office.desktop"));
        savedAppPath = gAppPath;
        setAppPath(dir.path());
    }
    void TearDown() override {
        qputenv("PATH", savedPath);
        setAppPath(savedAppPath);
    }
    // A desktop tool in the folder that comes first in the path.
    void tool(const QString& name, const QString& script) {
        QFile f(dir.filePath(QStringLiteral("bin/") + name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write((QStringLiteral("#!/bin/sh\n") + script + QLatin1Char('\n')).toUtf8());
        f.close();
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    // An opener that adds the path it was given to a file, then runs the script's end.
    void opener(const QString& end) {
        tool(QStringLiteral("xdg-open"),
             QStringLiteral("printf '%s\\n' \"$1\" >> '%1'\n%2").arg(dir.filePath(QStringLiteral("asked")), end));
    }
    // The tool beside the opener that names the application of a file's type, as the opener
    // asks it: the type it sees in the file, then the application registered for that type
    // (none for an empty name).
    void registered(const QString& application) {
        tool(QStringLiteral("xdg-mime"), QStringLiteral("case \"$2\" in\n"
                                                        "filetype) echo 'application/x-test; charset=binary' ;;\n"
                                                        "default) [ \"$3\" = application/x-test ] && echo '%1' ;;\n"
                                                        "esac")
                                             .arg(application));
    }
    // The help page of the context id in the program folder; its full path.
    QString helpPage(int id = 300) {
        QDir(dir.path()).mkpath(QStringLiteral("help"));
        QFile page(dir.filePath(QStringLiteral("help/%1.html").arg(id)));
        page.open(QIODevice::WriteOnly);
        return QFileInfo(page).absoluteFilePath();
    }
    QString helpNotOpened(int id = 300) const {
        return QStringLiteral("ヘルプを開けませんでした。\nヘルプのページは次の場所にあります。\n") +
               QDir::toNativeSeparators(QFileInfo(dir.filePath(QStringLiteral("help/%1.html").arg(id))).absoluteFilePath());
    }
    // What is said of a written document (what: 文書) or list (一覧) that did not open.
    static QString notOpened(const QString& path, const char* what = "文書") {
        return QStringLiteral("作成した%1を開けませんでした。\n%1は次の場所に保存してあります。\n").arg(QString::fromUtf8(what)) +
               QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
    }
    static QString writeDocument(const QString& name = QStringLiteral("就業規則.docx")) {
        return ui::writeAndOpen(QStringLiteral("テスト会社"), name, [](const QString& p) {
            QFile f(p);
            f.open(QIODevice::WriteOnly);
        });
    }
    static bool allTold() {
        return QTest::qWaitFor([] { return ui::openersRunning() == 0; }, 30000);
    }
    // The title of each message by its text; every one warns.
    static std::map<QString, QString> titlesTold(const testing_support::MessageRecorder& messages) {
        std::map<QString, QString> told;
        for (const ui::Message& m : messages.messages()) {
            EXPECT_EQ(m.icon, ui::Icon::Exclamation) << m.text.toStdString();
            told[m.text] = m.title;
        }
        return told;
    }
    // The paths the opener was given, in the order it was given them.
    QStringList asked() {
        QFile f(dir.filePath(QStringLiteral("asked")));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)
                                           : QStringList();
    }
    QTemporaryDir dir;
    QByteArray savedPath;
    QString savedAppPath;
};

// The opener's exit status says whether an application took the file: each opener that fails
// is told once, with the full path of its file; one that ends well says nothing.
TEST_F(DesktopOpener, TheOpenersExitStatusSaysWhetherTheFileWasOpened) {
    opener(QStringLiteral("case \"$1\" in *fails*) exit 3 ;; *killed*) kill -9 $$ ;; esac"));
    testing_support::MessageRecorder messages;
    QStringList files, expected;
    for (const char* name : {"opens.docx", "fails.docx", "killed.xlsx"}) {
        const QString file = QFileInfo(dir.filePath(QString::fromLatin1(name))).absoluteFilePath();
        QFile(file).open(QIODevice::WriteOnly);
        const QString text = QStringLiteral("開けません: ") + file;
        EXPECT_TRUE(ui::openOutputFile(file, ui::Message{text, ui::Buttons::OK, ui::Icon::Critical, QStringLiteral("題")}));
        files << file;
        if (!file.contains(QStringLiteral("opens"))) expected << text;
    }
    EXPECT_EQ(ui::openersRunning(), 3);
    ASSERT_TRUE(QTest::qWaitFor([] { return ui::openersRunning() == 0; }, 30000));
    QStringList texts = messages.texts();
    texts.sort();
    expected.sort();
    EXPECT_EQ(texts, expected);
    for (const ui::Message& m : messages.messages()) {
        EXPECT_EQ(m.icon, ui::Icon::Critical);
        EXPECT_EQ(m.title, QStringLiteral("題"));
    }
    QStringList given = asked();
    given.sort();
    files.sort();
    EXPECT_EQ(given, files);
}

// The opener is not waited for: however late it fails, the user is told through the one
// message box, with the full path of what did not open, also when the window that asked has
// closed meanwhile, also when the desktop was given up asking before, and also when it fails
// long after the time the desktop is given to answer. The box warns, and its title and its
// words name what did not open.
TEST_F(DesktopOpener, AFailureOfTheOpenerIsToldHoweverLateItComes) {
    const struct {
        const char* name;
        QString mime;   // the stand-in that names the application; empty: one that answers at once
        QString opens;  // what the opener does after noting the file
    } cases[] = {
        {"the desktop answers", {}, QStringLiteral("sleep 3.5; exit 1")},
        {"the desktop never answers", QStringLiteral("exec sleep 60"), QStringLiteral("sleep 3.5; exit 1")},
        // The desktop answers at once; the opener fails a second after the desktop's time
        // to answer would have run out.
        {"the opener fails after the desktop's time", {}, QStringLiteral("sleep 6; exit 1")},
    };
    helpPage();
    testing_support::HomeFolder home(dir.filePath(QStringLiteral("home")));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        opener(c.opens);
        registered(QStringLiteral("office.desktop"));
        if (!c.mime.isEmpty()) tool(QStringLiteral("xdg-mime"), c.mime);
        testing_support::MessageRecorder messages;
        EXPECT_TRUE(ui::showHelp(300));
        auto window = std::make_unique<QWidget>();
        ui::OutputStatusBar* bar = ui::addOutputStatusBar(window.get());
        QString document, list;
        EXPECT_NO_THROW(document = writeDocument());
        EXPECT_NO_THROW(list = writeDocument(QStringLiteral("一覧.xlsx")));
        EXPECT_EQ(bar->text(), ui::kWrittenPrefix + QDir::toNativeSeparators(list));
        window.reset();
        EXPECT_TRUE(messages.empty());
        // Every file's way to the desktop has ended, and each failure has been told by then.
        ASSERT_TRUE(allTold()) << messages.messages().size();
        const std::map<QString, QString> expected{{helpNotOpened(), ui::kHelpTitle},
                                                  {notOpened(document), QStringLiteral("文書を開けません")},
                                                  {notOpened(list, "一覧"), QStringLiteral("一覧を開けません")}};
        EXPECT_EQ(titlesTold(messages), expected);
        EXPECT_EQ(messages.messages().size(), 3u);
        EXPECT_TRUE(QFileInfo(document).isFile());
        EXPECT_TRUE(QFileInfo(list).isFile());
    }
}

// Where the desktop has no opener at all, that is said at once; where it has no application
// for the file's type, as soon as it says so; an opener that cannot start, when it fails.
// Nothing is handed over, and a document is said not to open only after it was written.
TEST_F(DesktopOpener, WhereNothingCanOpenTheFileItIsSaid) {
    const struct {
        const char* name;
        std::function<void()> arrange;
        bool atOnce;
    } cases[] = {
        {"no application for the type", [&] { registered(QString()); }, false},
        {"an opener that cannot start",
         [&] {
             QFile f(dir.filePath(QStringLiteral("bin/xdg-open")));
             f.open(QIODevice::WriteOnly);
             f.write("#!/no/such/shell\n");
         },
         false},
        {"no opener",
         [&] {
             QFile::remove(dir.filePath(QStringLiteral("bin/xdg-open")));
             qputenv("PATH", QFile::encodeName(dir.filePath(QStringLiteral("bin"))));
         },
         true},
    };
    helpPage();
    testing_support::HomeFolder home(dir.filePath(QStringLiteral("home")));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        opener(QStringLiteral("exit 0"));
        registered(QStringLiteral("office.desktop"));
        c.arrange();
        QFile::remove(dir.filePath(QStringLiteral("asked")));
        testing_support::MessageRecorder messages;
        EXPECT_EQ(ui::showHelp(300), !c.atOnce);
        QWidget window;
        ui::OutputStatusBar* bar = ui::addOutputStatusBar(&window);
        const QString handedOver = writeDocument();
        const QString written = bar->text().mid(ui::kWrittenPrefix.size());
        EXPECT_TRUE(QFileInfo(written).isFile()) << written.toStdString();
        EXPECT_EQ(handedOver, c.atOnce ? QString() : written);
        if (!c.atOnce) EXPECT_TRUE(messages.empty());
        ASSERT_TRUE(allTold());
        EXPECT_EQ(titlesTold(messages),
                  (std::map<QString, QString>{{helpNotOpened(), ui::kHelpTitle},
                                              {notOpened(written), QStringLiteral("文書を開けません")}}));
        EXPECT_EQ(messages.messages().size(), 2u);
        EXPECT_EQ(asked(), QStringList());
        qputenv("PATH", QFile::encodeName(dir.filePath(QStringLiteral("bin"))) + ":" + savedPath);
    }
}

// A desktop slow to answer never holds the window: a help page, a document or a list is
// handed over at once, and goes to the opener when the desktop has named the application
// of its type, or is said not to open when it has named none. A desktop that never answers
// is given up after a while: the file then goes to the opener, whose own failure would be
// told.
TEST_F(DesktopOpener, ADesktopSlowToAnswerIsAskedBesideTheWindow) {
    // Asked for the type of a file, the desktop thinks 3 s; it knows no application for the
    // files named "none" (help page 401) and never answers for those named "hangs" (501).
    tool(QStringLiteral("xdg-mime"), QStringLiteral("case \"$2 $3\" in\n"
                                                    "filetype\\ *hangs*|filetype\\ */501.html) exec sleep 60 ;;\n"
                                                    "filetype\\ *none*|filetype\\ */401.html) sleep 3; echo application/x-none ;;\n"
                                                    "filetype\\ *) sleep 3; echo 'application/x-test; charset=binary' ;;\n"
                                                    "'default application/x-test') echo office.desktop ;;\n"
                                                    "esac"));
    opener(QStringLiteral("exit 0"));
    testing_support::HomeFolder home(dir.filePath(QStringLiteral("home")));
    testing_support::MessageRecorder messages;
    struct Case {
        const char* name;  // a help page's context id, or the name of a document or list
        const char* told;  // the title of the message that it did not open; none when it opens
        const char* what = nullptr;  // what that message calls a document or a list
    };
    const Case cases[] = {
        {"300", nullptr},
        {"就業規則.docx", nullptr},
        {"一覧.xlsx", nullptr},
        {"401", "ヘルプ", nullptr},
        {"none.docx", "文書を開けません", "文書"},
        {"none.xlsx", "一覧を開けません", "一覧"},
        {"501", nullptr},
        {"hangs.docx", nullptr},
    };
    QStringList opens;
    std::map<QString, QString> expected;  // text -> title
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QString::fromUtf8(c.name);
        const int help = name.toInt();
        QElapsedTimer clock;
        clock.start();
        QString file;
        if (help) {
            file = helpPage(help);
            EXPECT_TRUE(ui::showHelp(help));
        } else {
            EXPECT_NO_THROW(file = writeDocument(name));
        }
        EXPECT_LT(clock.elapsed(), 1000);
        if (c.told)
            expected[help ? helpNotOpened(help) : notOpened(file, c.what)] = QString::fromUtf8(c.told);
        else
            opens << file;
    }
    // Nothing is decided before the desktop answers.
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(asked(), QStringList());
    EXPECT_EQ(ui::openersRunning(), int(std::size(cases)));
    ASSERT_TRUE(allTold());
    EXPECT_EQ(titlesTold(messages), expected);
    EXPECT_EQ(messages.messages().size(), expected.size());
    QStringList given = asked();
    given.sort();
    opens.sort();
    EXPECT_EQ(given, opens);
}

// A desktop that pours out an answer without end is read no further than an answer can be
// long: the question ends there, with all it started, and the file goes to the opener, which
// opens it. (The stand-in counts each line of a kilobyte it writes: the count shows how much
// it could pour out before it was stopped; a pipe holds only so much that is not read.)
TEST_F(DesktopOpener, AnAnswerWithoutEndIsReadNoFurtherThanAnAnswerIsLong) {
    const QString poured = dir.filePath(QStringLiteral("poured"));
    // (Put together by hand: the printf format would read as a placeholder of arg.)
    const QString pour =
        QStringLiteral("while printf '%01023d\\n' 0; do echo >> '") + poured + QStringLiteral("'; done");
    const struct {
        const char* name;
        QString mime;
    } cases[] = {
        {"the type of the file", QStringLiteral("[ \"$2\" = filetype ] && { ") + pour + QStringLiteral("; }\necho office.desktop")},
        {"the application of the type",
         QStringLiteral("[ \"$2\" = filetype ] && { echo application/x-test; exit 0; }\n") + pour},
    };
    const QString page = helpPage();
    opener(QStringLiteral("exit 0"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        tool(QStringLiteral("xdg-mime"), c.mime);
        for (const QString& f : {poured, dir.filePath(QStringLiteral("asked"))}) QFile::remove(f);
        testing_support::MessageRecorder messages;
        EXPECT_TRUE(ui::showHelp(300));
        ASSERT_TRUE(allTold());
        EXPECT_EQ(asked(), QStringList{page});
        EXPECT_TRUE(messages.empty()) << messages.texts().join(' ').toStdString();
        EXPECT_GT(QFileInfo(poured).size(), 0);
        EXPECT_LT(QFileInfo(poured).size(), 512);  // lines of a kilobyte
    }
}

// While the desktop thinks, and while its opener runs on (where no desktop environment runs,
// the opener runs the application itself and ends only with it), the window goes on: its
// timers run and the keys typed into it arrive.
TEST_F(DesktopOpener, TheWindowTakesKeysWhileTheDesktopIsAsked) {
    const QString busy = dir.filePath(QStringLiteral("busy"));
    // A stand-in taking its time; the file `busy` is there meanwhile.
    const QString slowly = QStringLiteral(": > '%1'; sleep 3; rm '%1'").arg(busy);
    const struct {
        const char* name;
        QString mime;   // the stand-in that names the application; empty: one that answers at once
        QString opens;  // what the opener does after noting the file
    } cases[] = {
        {"the desktop slow to name the application",
         QStringLiteral("[ \"$2\" = filetype ] || { echo office.desktop; exit 0; }\n%1\necho application/x-test").arg(slowly),
         QStringLiteral("exit 0")},
        {"the opener running on", {}, slowly},
    };
    helpPage();
    QLineEdit field;
    field.show();
    field.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&field));
    int typedWhileBusy = 0;
    QObject::connect(&field, &QLineEdit::textEdited, [&] {
        if (QFileInfo::exists(busy)) ++typedWhileBusy;
    });
    QTimer typist;
    typist.setInterval(100);
    QObject::connect(&typist, &QTimer::timeout, [&] { QTest::keyClick(&field, Qt::Key_X); });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        registered(QStringLiteral("office.desktop"));
        if (!c.mime.isEmpty()) tool(QStringLiteral("xdg-mime"), c.mime);
        opener(c.opens);
        QFile::remove(dir.filePath(QStringLiteral("asked")));
        typedWhileBusy = 0;
        typist.start();
        EXPECT_TRUE(ui::showHelp(300));
        EXPECT_TRUE(allTold());
        typist.stop();
        EXPECT_GE(typedWhileBusy, 10) << field.text().size();
        EXPECT_EQ(asked().size(), 1);
    }
}

// A question the desktop does not answer is ended with all it started, when it is given up
// and when the program quits, and the file then goes to the opener, once; the opener, the
// user's application, runs on after the program, and a quit while it runs hands nothing over
// again. (After quit no event is handled any more: what is looked for must have been done by
// then.)
TEST_F(DesktopOpener, AQuestionGivenUpEndsWithAllItStartedAndTheFileGoesToTheOpener) {
    const QString children = dir.filePath(QStringLiteral("children")), openerPid = dir.filePath(QStringLiteral("opener"));
    // A desktop that starts a helper of its own and then never answers.
    tool(QStringLiteral("xdg-mime"), QStringLiteral("sleep 600 & echo $! >> '%1'\nwait").arg(children));
    opener(QStringLiteral("echo $$ > '%1'; sleep 3").arg(openerPid));
    const QString page = helpPage();
    auto pidsIn = [](const QString& path) {
        QFile f(path);
        std::vector<pid_t> pids;
        if (f.open(QIODevice::ReadOnly))
            for (const QByteArray& line : f.readAll().split('\n'))
                if (!line.trimmed().isEmpty()) pids.push_back(pid_t(line.trimmed().toLong()));
        return pids;
    };
    auto quit = [] {
        QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
        QCoreApplication::exec();
    };
    const struct {
        const char* name;
        std::function<void()> end;
    } cases[] = {
        {"at the deadline", [&] { EXPECT_TRUE(QTest::qWaitFor([&] { return !asked().isEmpty(); }, 30000)); }},
        {"at quit", quit},
        {"at the deadline, then quit while the opener runs",
         [&] {
             ASSERT_TRUE(QTest::qWaitFor([&] { return !pidsIn(openerPid).empty(); }, 30000));
             quit();
         }},
    };
    // Whether a process runs (a process ended but not yet collected by its parent does not).
    auto runs = [](pid_t pid) {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly)) return false;
        const QByteArray s = stat.readAll();
        const qsizetype state = s.lastIndexOf(") ") + 2;
        return state >= 2 && state < s.size() && s[state] != 'Z' && s[state] != 'X';
    };
    // Waits for holds without handling events.
    auto eventually = [](const std::function<bool()>& holds) {
        QElapsedTimer clock;
        clock.start();
        while (!holds()) {
            if (clock.elapsed() > 10000) return false;
            QThread::msleep(20);
        }
        return true;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const QString& f : {children, openerPid, dir.filePath(QStringLiteral("asked"))}) QFile::remove(f);
        EXPECT_TRUE(ui::showHelp(300));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !pidsIn(children).empty(); }, 30000));
        const pid_t child = pidsIn(children).front();
        EXPECT_TRUE(runs(child));
        c.end();
        EXPECT_TRUE(eventually([&] { return !runs(child); }));
        EXPECT_TRUE(eventually([&] { return asked() == QStringList{page}; })) << asked().join(' ').toStdString();
        EXPECT_TRUE(eventually([&] { return !pidsIn(openerPid).empty() && runs(pidsIn(openerPid).front()); }));
        EXPECT_TRUE(allTold());
        EXPECT_EQ(asked(), QStringList{page});  // handed over once, however it went
        if (runs(child)) ::kill(child, SIGKILL);
    }
}

}  // namespace
