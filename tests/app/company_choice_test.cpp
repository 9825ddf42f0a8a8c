// 会社指定: the list of companies, the confirmation, and what opening a company leaves
// behind, or leaves untouched when it fails.

#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>

#include "app/frmMain01.h"
#include "company/CompanyData.h"
#include "company/frmDBSentaku.h"
#include "globals/Globals.h"
#include "platform/db/Connection.h"
#include "platform/ui/Failure.h"
#include "support/CompanyFiles.h"
#include "support/Fixtures.h"

using app::frmMain01;
using company::frmDBSentaku;

using testing_support::MessageRecorder;

namespace {

// Holds a main window for the tests to read the outcome from: its panel and task buttons, together
// with gConn, tell whether a company is open. A test makes company folders first, then builds
// frmDBSentaku, loads it, selects a name and calls the button handlers directly. A MessageRecorder
// created before the dialog collects the boxes, so their number and order show how far the choice
// went: one for the confirmation, a second for a failure.
class CompanyChoice : public testing_support::ProgramFolder {
protected:
    void SetUp() override {
        ProgramFolder::SetUp();
        main = std::make_unique<frmMain01>();
        gMainForm = main.get();
        // The window is not shown by this fixture, so its activation handler is called by hand.
        main->Form_Activate();
    }
    void TearDown() override {
        ProgramFolder::TearDown();
        // gMainForm only borrows the window that main owns, so it is cleared before the window is
        // destroyed and does not dangle.
        gMainForm = nullptr;
        main.reset();
        // A successful choice makes the data folder the current directory. The process goes back
        // to one that outlives the test.
        QDir::setCurrent(QDir::tempPath());
    }
    QStringList listed(const frmDBSentaku& w) const {
        QStringList names;
        for (int i = 0; i < w.List1->count(); ++i) names << w.List1->item(i)->text();
        return names;
    }
    // Goes through the list as loaded, so a folder made after load() is not found. A failed ASSERT
    // ends this helper alone, and the calling test goes on without the new selection.
    void select(frmDBSentaku& w, const QString& name) {
        const auto items = w.List1->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1);
        w.List1->setCurrentItem(items.first());
    }
    // Checks three signs of an unopened company that must agree: no connection, the prompt in the
    // panel and disabled task buttons. They are EXPECTs so that a partial change shows which of
    // them moved.
    void expectNoCompany() {
        EXPECT_FALSE(gConn);
        EXPECT_EQ(main->panel1(), kNoCompanyPrompt);
        EXPECT_FALSE(main->taskButtonsEnabled());
    }

    std::unique_ptr<frmMain01> main;
};

}  // namespace

TEST_F(CompanyChoice, EmptyDataFolderListsNothingAndAsksForAChoice) {
    MessageRecorder msgs;
    frmDBSentaku w;
    w.load();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("会社指定"));
    // The dialog itself is not shown, so isVisible() would be false for a visible button too.
    // isVisibleTo asks whether the button would appear once its window does.
    EXPECT_FALSE(w.Command1->isVisibleTo(&w));
    EXPECT_EQ(w.List1->count(), 0);
    EXPECT_TRUE(msgs.empty());

    // OK without a selection stops at a plain notice with only an OK button, before the Yes/No
    // confirmation, and the dialog stays open for another try.
    w.Command2_Click();
    ASSERT_EQ(msgs.messages().size(), 1u);
    EXPECT_EQ(msgs.last().text, QStringLiteral("処理する会社を指定してください。"));
    EXPECT_EQ(msgs.last().title, QStringLiteral("会社指定の確認"));
    EXPECT_EQ(msgs.last().icon, ui::Icon::None);
    EXPECT_EQ(msgs.last().buttons, ui::Buttons::OK);
    EXPECT_FALSE(w.isUnloaded());
    expectNoCompany();
}

TEST_F(CompanyChoice, ListsCompanyFoldersSortedByName) {
    // Created out of order, so a list that kept the order of creation would not match.
    for (const char* name : {"山田商事", "Ａ社", "b社", "a社", "株式会社 鈴木"}) makeCompany(QString::fromUtf8(name));
    MessageRecorder msgs;
    frmDBSentaku w;
    w.load();
    QStringList expected = {QStringLiteral("山田商事"), QStringLiteral("Ａ社"), QStringLiteral("b社"),
                            QStringLiteral("a社"), QStringLiteral("株式会社 鈴木")};
    // QString's own comparison goes by UTF-16 code unit, not by locale. The result is a社 (0061),
    // b社 (0062), 山田商事 (5C71), 株式会社 鈴木 (682A), Ａ社 (FF21): the full-width Ａ comes last, far from the
    // plain a.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(listed(w), expected);
    // The template file beside the folders is not a company.
    EXPECT_FALSE(listed(w).contains(QStringLiteral("就業規則デモdb.db")));
}

// A file where the Data folder should be is named as what stands in the way, not as a
// folder that is missing.
TEST_F(CompanyChoice, AFileInPlaceOfTheDataFolderIsNamedWhenTheListIsRead) {
    ASSERT_TRUE(QDir(dataFolder()).removeRecursively());
    {
        // The inner block closes the file before the dialog looks at the path.
        QFile f(dataFolder());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    MessageRecorder msgs;
    frmDBSentaku w;
    w.load();
    EXPECT_EQ(w.List1->count(), 0);
    // Comparing the whole list of texts also proves that nothing else was reported.
    EXPECT_EQ(msgs.texts(), QStringList{QStringLiteral("フォルダ『%1』の場所に同じ名前のファイルがあります。")
                                            .arg(QDir::toNativeSeparators(dataFolder()))});
}

TEST_F(CompanyChoice, SuccessOpensTheConnectionAndNamesTheCompanyInPanel1) {
    // The name has both an ordinary and a full-width space. The confirmation, the path and the
    // panel must carry both unchanged.
    const QString name = QStringLiteral("株式会社 山田　商事");
    makeCompany(name);
    makeCompany(QStringLiteral("他の会社"));
    MessageRecorder msgs;
    frmDBSentaku w;
    w.load();
    select(w, name);
    w.Command2_Click();
    // No answer was queued, so the recorder's default one accepts the confirmation. A single box
    // means that success itself is not announced.
    ASSERT_EQ(msgs.messages().size(), 1u);
    EXPECT_EQ(msgs.last().text, QStringLiteral("『株式会社 山田　商事』を指定します。"));
    EXPECT_EQ(msgs.last().title, QStringLiteral("会社指定の確認"));
    EXPECT_EQ(msgs.last().buttons, ui::Buttons::YesNo);
    EXPECT_EQ(msgs.last().icon, ui::Icon::None);

    ASSERT_TRUE(gConn);
    EXPECT_TRUE(gConn->isOpen());
    // Canonical paths are compared because the same file may be reached through a link or a
    // relative path. canonicalFilePath() is empty for a file that does not exist, so equality
    // alone would not prove that the database is there.
    EXPECT_EQ(QFileInfo(gConn->path()).canonicalFilePath(), QFileInfo(companyDbPath(name)).canonicalFilePath());
    EXPECT_EQ(main->panel1(), name);
    EXPECT_TRUE(main->taskButtonsEnabled());
    EXPECT_TRUE(w.isUnloaded());
    EXPECT_EQ(QDir::current().canonicalPath(), QDir(dataFolder()).canonicalPath());
}

TEST_F(CompanyChoice, NoLeavesTheDialogOpenWithTheSameSelection) {
    makeCompany(QStringLiteral("山田商事"));
    MessageRecorder msgs;
    msgs.answer(ui::Answer::No);
    frmDBSentaku w;
    w.load();
    select(w, QStringLiteral("山田商事"));
    w.Command2_Click();
    // Only the confirmation was shown: No is not reported as a failure.
    EXPECT_EQ(msgs.messages().size(), 1u);
    EXPECT_FALSE(w.isUnloaded());
    EXPECT_EQ(w.List1->currentItem()->text(), QStringLiteral("山田商事"));
    expectNoCompany();
}

TEST_F(CompanyChoice, FolderWithoutDatabaseFailsAndCreatesNoFile) {
    // The folder alone is enough to be listed, so the lack of a database comes out only when the
    // company is opened.
    QDir(dataFolder()).mkpath(QStringLiteral("空の会社"));
    MessageRecorder msgs;
    frmDBSentaku w;
    w.load();
    select(w, QStringLiteral("空の会社"));
    w.Command2_Click();
    ASSERT_EQ(msgs.messages().size(), 2u);
    // Index 0 is the confirmation, index 1 the failure that follows it.
    const ui::Message& failure = msgs.messages()[1];
    EXPECT_FALSE(failure.text.isEmpty());
    EXPECT_EQ(failure.title, ui::kFailureTitle);
    EXPECT_EQ(failure.icon, ui::Icon::Critical);
    EXPECT_FALSE(w.isUnloaded());
    // SQLite by default creates a missing file when it opens one. Such an empty file would make
    // the folder look like a company with damaged data.
    EXPECT_FALSE(QFile::exists(companyDbPath(QStringLiteral("空の会社"))));
    expectNoCompany();
}

TEST_F(CompanyChoice, ForeignFilesAreRefusedWithPanel1Unchanged) {
    // An SQLite database of another program, and a file that is no database at all.
    QDir(dataFolder()).mkpath(QStringLiteral("他社"));
    {
        auto other = db::Connection::create(companyDbPath(QStringLiteral("他社")));
        other->execute(QStringLiteral("CREATE TABLE notes (id INTEGER PRIMARY KEY, body TEXT)"));
        // Closed before the dialog tries the same file, so this connection cannot hold it.
        other->Close();
    }
    QDir(dataFolder()).mkpath(QStringLiteral("文書"));
    {
        QFile f(companyDbPath(QStringLiteral("文書")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("これはデータベースではありません。\n");
    }
    for (const QString& name : {QStringLiteral("他社"), QStringLiteral("文書")}) {
        // A new recorder for each name starts the count of boxes at zero again.
        MessageRecorder msgs;
        frmDBSentaku w;
        w.load();
        select(w, name);
        w.Command2_Click();
        ASSERT_EQ(msgs.messages().size(), 2u) << name.toStdString();
        EXPECT_FALSE(msgs.last().text.isEmpty());
        EXPECT_FALSE(w.isUnloaded());
        expectNoCompany();
    }
    // The foreign database was not changed by the attempt.
    auto other = db::Connection::open(companyDbPath(QStringLiteral("他社")));
    // The one table is notes. An INTEGER PRIMARY KEY without AUTOINCREMENT adds no sqlite_sequence
    // table, so a higher count would mean that the attempt had created something.
    EXPECT_EQ(other->scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table'")).toInt(), 1);
}

TEST_F(CompanyChoice, ForeignDatabaseMessageSaysItIsNoCompanyData) {
    QDir(dataFolder()).mkpath(QStringLiteral("他社"));
    auto other = db::Connection::create(companyDbPath(QStringLiteral("他社")));
    // The database is left without a table of its own, so the refusal has to come from what it
    // lacks.
    other->Close();
    MessageRecorder msgs;
    frmDBSentaku w;
    w.load();
    select(w, QStringLiteral("他社"));
    w.Command2_Click();
    EXPECT_TRUE(msgs.last().text.contains(QStringLiteral("会社データのデータベースではありません")));
}

TEST_F(CompanyChoice, EveryKindOfBrokenFileIsRefusedInTheUsersWords) {
    for (const testing_support::BrokenFile& broken : testing_support::brokenCompanyFiles()) {
        SCOPED_TRACE(broken.kind);
        const QString name = QStringLiteral("壊れた会社");
        QDir(dataFolder()).mkpath(name);
        // The same company name serves each kind of damage, so the file is made anew in a folder
        // that the previous round removed.
        broken.make(companyDbPath(name));
        MessageRecorder msgs;
        frmDBSentaku w;
        w.load();
        select(w, name);
        w.Command2_Click();
        ASSERT_EQ(msgs.messages().size(), 2u);
        // The refusal has a fixed form of three lines: what was refused, the path of the file and
        // the cause.
        const QStringList lines = msgs.last().text.split(QLatin1Char('\n'));
        ASSERT_EQ(lines.size(), 3) << msgs.last().text.toStdString();
        EXPECT_EQ(lines[0], broken.refusalOf(name));
        EXPECT_EQ(lines[1], QDir::toNativeSeparators(companyDbPath(name)));
        // The cause in words, not the engine's English (a conflict clause and a table without
        // row ids are named as the schema spells them, a table and a column by its name).
        EXPECT_FALSE(lines[2].isEmpty());
        // The permitted spellings are cut out first, then no Latin letter may remain. 「abc」 goes
        // with its brackets and ON CONFLICT REPLACE goes whole, while a stray "error" would stay
        // and fail. The line is copied because remove() changes its string in place.
        EXPECT_FALSE(QString(lines[2])
                         .remove(QRegularExpression(QStringLiteral("ON CONFLICT [A-Z]+|WITHOUT ROWID|「[^」]*」")))
                         .contains(QRegularExpression(QStringLiteral("[A-Za-z]"))))
            << lines[2].toStdString();
        EXPECT_EQ(msgs.last().title, ui::kFailureTitle);
        EXPECT_FALSE(w.isUnloaded());
        expectNoCompany();
        // Takes the damaged file away with its folder, so the next kind does not start from its
        // remains.
        QDir(companyFolder(name)).removeRecursively();
    }
}

TEST_F(CompanyChoice, AReadOnlyCompanyIsRefusedWhenChosenAndStillServesAsACopySource) {
    const QString name = QStringLiteral("山田商事");
    makeCompany(name);
    const QString db = companyDbPath(name);
    ASSERT_TRUE(QFile(db).setPermissions(QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    // Read inside a lambda so that the file is closed again before the dialog opens it. These
    // bytes are compared after the refusal.
    const QByteArray before = [&] {
        QFile f(db);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    MessageRecorder msgs;
    frmDBSentaku w;
    w.load();
    select(w, name);
    w.Command2_Click();
    ASSERT_EQ(msgs.messages().size(), 2u);
    EXPECT_EQ(msgs.last().text, QStringLiteral("『山田商事』は読み取り専用なので指定できません。\n") +
                                    QDir::toNativeSeparators(db));
    EXPECT_EQ(msgs.last().title, ui::kFailureTitle);
    EXPECT_EQ(msgs.last().icon, ui::Icon::Critical);
    EXPECT_FALSE(w.isUnloaded());
    expectNoCompany();
    QFile f(db);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);

    // Only choosing it is refused: a copy only reads it.
    company::createCompany(db, QStringLiteral("写し"));
    // The copy gets a folder of its own beside the source, whose file is still read-only at this
    // point.
    EXPECT_TRUE(QFileInfo(companyDbPath(QStringLiteral("写し"))).isFile());
}

// A company whose folder takes no new file cannot store a change (each writes its journal
// beside the file), so it is refused when chosen as a read-only file is, whatever the
// file's own mode. The tests run as root, whom no mode stops: the check reads the
// folder's mode as it reads the file's.
TEST_F(CompanyChoice, ACompanyInAReadOnlyFolderIsRefusedWhenChosen) {
    using P = QFileDevice;
    // In octal, readWrite is 0644, readOnly 0444 and enter 0111. A folder needs the execute bits
    // to be entered, so readOnly | enter gives 0555 and readWrite | enter 0755.
    const P::Permissions readWrite = P::ReadOwner | P::WriteOwner | P::ReadGroup | P::ReadOther;
    const P::Permissions readOnly = P::ReadOwner | P::ReadGroup | P::ReadOther;
    const P::Permissions enter = P::ExeOwner | P::ExeGroup | P::ExeOther;
    const struct {
        const char* what;
        P::Permissions folder;
        P::Permissions file;
    } cases[] = {
        {"folder r-x, file rw-", readOnly | enter, readWrite},
        {"folder r-x for its owner only, file rw-", P::ReadOwner | P::ExeOwner, P::ReadOwner | P::WriteOwner},
        {"folder r-x, file r--", readOnly | enter, readOnly},
    };
    const QString name = QStringLiteral("山田商事");
    makeCompany(name);
    const QString db = companyDbPath(name);
    const QString folder = companyFolder(name);
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        ASSERT_TRUE(QFile(db).setPermissions(k.file));
        ASSERT_TRUE(QFile(folder).setPermissions(k.folder));
        // Hidden entries are included so that a journal or a trial file left by the check would
        // show in the comparison after the refusal.
        const QStringList before = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        MessageRecorder msgs;
        frmDBSentaku w;
        w.load();
        select(w, name);
        w.Command2_Click();
        ASSERT_EQ(msgs.messages().size(), 2u);
        EXPECT_EQ(msgs.last().text, QStringLiteral("『山田商事』は読み取り専用なので指定できません。\n") +
                                        QDir::toNativeSeparators(db));
        EXPECT_EQ(msgs.last().title, ui::kFailureTitle);
        EXPECT_EQ(msgs.last().icon, ui::Icon::Critical);
        EXPECT_FALSE(w.isUnloaded());
        expectNoCompany();
        EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), before);
        // Makes the folder 0755 again for the next case and for the removal of the test's files.
        // The file keeps its mode until the next round sets it.
        ASSERT_TRUE(QFile(folder).setPermissions(readWrite | enter));
    }
    // Writable again, it is chosen.
    ASSERT_TRUE(QFile(db).setPermissions(readWrite));
    // The same company with only its modes changed is now accepted, which shows that the refusals
    // came from the modes and not from its data.
    MessageRecorder msgs;
    frmDBSentaku w;
    w.load();
    select(w, name);
    w.Command2_Click();
    EXPECT_TRUE(w.isUnloaded());
    EXPECT_EQ(main->panel1(), name);
}

// Where the folder's mode lets its owner write but the program's user is not the owner,
// the system's own answer refuses it: run as another user in a child process.
TEST_F(CompanyChoice, ACompanyInAFolderTheUserMayNotWriteIsRefusedWhenChosen) {
    // Only root can take on another user's identity, so elsewhere the test is skipped, not failed.
    if (!testing_support::canActAsNobody()) GTEST_SKIP() << "needs root to act as another user";
    const QString name = QStringLiteral("山田商事");
    makeCompany(name);
    const QString db = companyDbPath(name);
    using P = QFileDevice;
    // This is 0755, set on the company's folder and each one above it up to root(). The other user
    // can pass through them all, but as neither owner nor group gets no write permission.
    const P::Permissions open = P::ReadOwner | P::WriteOwner | P::ExeOwner | P::ReadGroup | P::ExeGroup |
                                P::ReadOther | P::ExeOther;
    // Everything readable by the other user; the file also writable, the folder not.
    for (QString p = companyFolder(name); p.startsWith(root()); p = QFileInfo(p).absolutePath())
        ASSERT_TRUE(QFile(p).setPermissions(open));
    // The file becomes 0666, writable by the other user too, so only the folder can be the reason
    // for the refusal.
    ASSERT_TRUE(QFile(db).setPermissions(P::ReadOwner | P::WriteOwner | P::ReadGroup | P::WriteGroup | P::ReadOther |
                                         P::WriteOther));
    // A gtest failure recorded in a child process does not reach the parent, so the outcome comes
    // back as text. An acceptance and an unexpected exception have texts of their own, which tells
    // them apart when the comparison fails.
    const QString said = testing_support::asNobody([&] {
        try {
            company::openCompany(name);
            return QStringLiteral("accepted");
        } catch (const company::Failure& e) {
            return e.message();
        } catch (const std::exception& e) {
            return QStringLiteral("other failure: ") + QString::fromUtf8(e.what());
        }
    });
    EXPECT_EQ(said,
              QStringLiteral("『山田商事』は読み取り専用なので指定できません。\n") + QDir::toNativeSeparators(db));
}

TEST_F(CompanyChoice, CancelLeavesNoCompanyOpen) {
    makeCompany(QStringLiteral("山田商事"));
    MessageRecorder msgs;
    frmDBSentaku w;
    w.load();
    select(w, QStringLiteral("山田商事"));
    // A company is selected, yet cancelling asks nothing and opens nothing. Unlike a refusal, it
    // closes the dialog.
    w.Command3_Click();
    EXPECT_TRUE(w.isUnloaded());
    EXPECT_TRUE(msgs.empty());
    expectNoCompany();
}
