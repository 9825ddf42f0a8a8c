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

}  // namespace
