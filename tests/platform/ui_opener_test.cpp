#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <functional>
#include <memory>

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
    EXPECT_TRUE(ui::openOutputFile(QStringLiteral("out/規程.docx")));
    EXPECT_FALSE(ui::openOutputFile(dir.filePath(QStringLiteral("out/none.xlsx"))));
    EXPECT_FALSE(ui::openOutputFile(dir.filePath(QStringLiteral("out"))));  // a folder
    EXPECT_FALSE(ui::openOutputFile(QString()));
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

TEST_F(WriteAndOpen, AFolderThatCannotBeMadeIsNamed) {
    // A file where the company's folder would go.
    QFile blocker(folder);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    try {
        write(QStringLiteral("就業規則.docx"));
        ADD_FAILURE() << "no failure";
    } catch (const ui::OpenError& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("文書を保存するフォルダを作成できません。\n")));
        EXPECT_TRUE(e.message().contains(QDir::toNativeSeparators(folder))) << e.message().toStdString();
    }
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(bar->text(), QString());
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
    }
    void TearDown() override { qputenv("PATH", savedPath); }
    // An opener that writes the path it was given into a file, then runs the script's end.
    void opener(const QString& end) {
        QFile f(dir.filePath(QStringLiteral("bin/xdg-open")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("#!/bin/sh\nprintf '%s' \"$1\" > '%1'\n%2\n")
                    .arg(dir.filePath(QStringLiteral("asked")), end)
                    .toUtf8());
        f.close();
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    QString asked() {
        QFile f(dir.filePath(QStringLiteral("asked")));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    QTemporaryDir dir;
    QByteArray savedPath;
};

TEST_F(DesktopOpener, TheOpenersExitStatusSaysWhetherTheFileWasOpened) {
    struct Case {
        const char* end;
        bool opened;
    };
    const Case cases[] = {{"exit 0", true}, {"exit 3", false}, {"exit 4", false}, {"kill -9 $$", false},
                          {"sleep 5", true}};
    const QString file = dir.filePath(QStringLiteral("規程.docx"));
    QFile(file).open(QIODevice::WriteOnly);
    for (const Case& c : cases) {
        opener(QString::fromUtf8(c.end));
        QFile::remove(dir.filePath(QStringLiteral("asked")));
        EXPECT_EQ(ui::openOutputFile(file), c.opened) << c.end;
        EXPECT_EQ(asked(), QFileInfo(file).absoluteFilePath()) << c.end;
    }
}

// A file the desktop cannot open: the file stays where it was written, the message and the status bar name it.
TEST_F(DesktopOpener, AWrittenFileTheDesktopCannotOpenIsKeptAndNamedWithItsFullPath) {
    opener(QStringLiteral("exit 3"));
    testing_support::HomeFolder home(dir.filePath(QStringLiteral("home")));
    QWidget window;
    ui::OutputStatusBar* bar = ui::addOutputStatusBar(&window);
    const QString written = QDir(home.path()).filePath(QStringLiteral("テスト会社/一覧.xlsx"));
    try {
        ui::writeAndOpen(QStringLiteral("テスト会社"), QStringLiteral("一覧.xlsx"), [&](const QString& p) {
            QFile f(p);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        });
        ADD_FAILURE() << "no failure";
    } catch (const ui::OpenError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("作成した文書を開けませんでした。\n文書は次の場所に保存してあります。\n") +
                                   QDir::toNativeSeparators(QFileInfo(written).absoluteFilePath()));
    }
    EXPECT_TRUE(QFileInfo(written).isFile());
    EXPECT_EQ(bar->text(), QStringLiteral("保存先：") + QDir::toNativeSeparators(QFileInfo(written).absoluteFilePath()));
}

TEST_F(DesktopOpener, HelpThatCannotOpenNamesThePageWithItsFullPath) {
    opener(QStringLiteral("exit 3"));
    const QString saved = gAppPath;
    setAppPath(dir.path());
    QDir(dir.path()).mkpath(QStringLiteral("help"));
    QFile page(dir.filePath(QStringLiteral("help/300.html")));
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.close();
    testing_support::MessageRecorder messages;
    EXPECT_FALSE(ui::showHelp(300));
    setAppPath(saved);
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.last().text, QStringLiteral("ヘルプを開けませんでした。\nヘルプのページは次の場所にあります。\n") +
                                         QDir::toNativeSeparators(QFileInfo(page).absoluteFilePath()));
    EXPECT_EQ(messages.last().icon, ui::Icon::Exclamation);
    EXPECT_EQ(asked(), QFileInfo(page).absoluteFilePath());
}

}  // namespace
