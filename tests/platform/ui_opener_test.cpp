#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>

#include "globals/Globals.h"
#include "platform/ui/Fields.h"
#include "platform/ui/Help.h"
#include "platform/ui/Opener.h"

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

TEST_F(UiOpener, EachRunGetsAFreshEmptyFolderUnderTheTemporaryFolder) {
    const QString a = ui::newOutputFolder();
    const QString b = ui::newOutputFolder();
    ASSERT_FALSE(a.isEmpty());
    EXPECT_NE(a, b);
    for (const QString& f : {a, b}) {
        EXPECT_TRUE(QFileInfo(f).isDir());
        EXPECT_TRUE(QDir(f).isEmpty());
        EXPECT_TRUE(QFileInfo(f).absoluteFilePath().startsWith(QFileInfo(QDir::tempPath()).absoluteFilePath()));
        QDir(f).removeRecursively();
    }
}

TEST_F(UiOpener, NoOutputFolderWhenTheTemporaryFolderIsMissing) {
    const QByteArray saved = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(dir.filePath(QStringLiteral("missing"))));
    QDir::setCurrent(dir.path());
    EXPECT_EQ(ui::newOutputFolder(), QString());
    qputenv("TMPDIR", saved);
    EXPECT_TRUE(QDir(dir.path()).isEmpty());  // nothing made in the current folder either
}

TEST_F(UiOpener, HelpOpensThePageOfTheContextAndMakesTheProgramFolderCurrent) {
    setAppPath(dir.path());
    touch(dir.filePath(QStringLiteral("help/3.html")));
    touch(dir.filePath(QStringLiteral("help/index.html")));
    touch(dir.filePath(QStringLiteral("help/kaisetsu.html")));
    QDir::setCurrent(QDir::tempPath());

    EXPECT_TRUE(ui::showHelp(3));
    EXPECT_EQ(QFileInfo(QDir::currentPath()).canonicalFilePath(), QFileInfo(dir.path()).canonicalFilePath());
    EXPECT_FALSE(ui::showHelp(4));  // a missing page shows nothing
    EXPECT_TRUE(ui::showHelpIndex());
    EXPECT_TRUE(ui::showKaisetsuHelp());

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

TEST(WriteAndOpen, OpensWhatWasWrittenAndNothingAfterAFailure) {
    QStringList opened;
    ui::setOpenRecorder([&](const QString& p) { opened << p; });
    const QString path = ui::writeAndOpen(QStringLiteral("一覧.xlsx"), [](const QString& p) {
        QFile f(p);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    });
    EXPECT_EQ(opened, QStringList{path});
    EXPECT_EQ(QFileInfo(path).fileName(), QStringLiteral("一覧.xlsx"));

    QString folder;
    EXPECT_THROW(ui::writeAndOpen(QStringLiteral("x.docx"),
                                  [&](const QString& p) {
                                      folder = QFileInfo(p).absolutePath();
                                      throw std::runtime_error("write failed");
                                  }),
                 std::runtime_error);
    EXPECT_FALSE(QFileInfo::exists(folder));
    // A writer that makes no file: nothing to open.
    EXPECT_THROW(ui::writeAndOpen(QStringLiteral("y.docx"), [](const QString&) {}), ui::OpenError);
    EXPECT_EQ(opened.size(), 1);
    ui::setOpenRecorder({});
    QDir(QFileInfo(path).absolutePath()).removeRecursively();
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

TEST_F(DesktopOpener, AWrittenFileTheDesktopCannotOpenIsKeptAndNamedWithItsFullPath) {
    opener(QStringLiteral("exit 3"));
    QString written;
    try {
        ui::writeAndOpen(QStringLiteral("一覧.xlsx"), [&](const QString& p) {
            written = p;
            QFile f(p);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        });
        ADD_FAILURE() << "no failure";
    } catch (const ui::OpenError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("作成した文書を開けませんでした。\n文書は次の場所に保存してあります。\n") +
                                   QDir::toNativeSeparators(QFileInfo(written).absoluteFilePath()));
    }
    EXPECT_TRUE(QFileInfo(written).isFile());
    QDir(QFileInfo(written).absolutePath()).removeRecursively();
}

}  // namespace
