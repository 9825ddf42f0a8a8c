// The company windows driven as a user drives them: messages and modal windows recorded.

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeView>
#include <functional>
#include <memory>

#include "company/CompanyData.h"
#include "company/Kihon.h"
#include "company/frmBackup.h"
#include "company/frmDBSakujyo.h"
#include "company/frmDBSakusei.h"
#include "company/frmDBSentaku.h"
#include "company/frmKakusyusettei.h"
#include "company/frmKihon.h"
#include "company/frmSaiteki.h"
#include "company/frmSekoubi.h"
#include "globals/Globals.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/ui/DataBound.h"
#include "platform/ui/Hourglass.h"
#include "support/Checks.h"
#include "support/Fixtures.h"

using company::frmBackup;
using company::frmDBSakujyo;
using company::frmDBSakusei;
using company::frmDBSakusei2;
using company::DBSakuseiPage;
using company::frmDBSakuseiSub;
using company::frmDBSentaku;
using company::frmKakusyusettei;
using company::frmKihon;
using company::frmSaiteki;
using company::KihonRow;
using company::frmSekoubi;

using namespace testing_support;

namespace {

// Base fixture for the window tests. The flags cleared in TearDown are process-wide globals that
// change how the settings windows behave, so a test that leaves one true would alter the next.
// gtest runs TearDown after a failed ASSERT too, so the reset does not depend on how the test
// ended.
class Windows : public ProgramFolder {
protected:
    void TearDown() override {
        gKihonFlag = false;
        gSekoubiFlag = false;
        ProgramFolder::TearDown();
    }
    // Chooses the row whose whole text matches. Zero or two matches fail the assertion, but an
    // ASSERT returns from this helper alone: the calling test goes on, with the list's choice as
    // it was.
    static void select(QListWidget* list, const QString& text) {
        const auto items = list->findItems(text, Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1);
        list->setCurrentItem(items.front());
    }
};

}  // namespace

// ---------------------------------------------------------------------------------------
// 新規作成

TEST_F(Windows, WizardMakesACompanyFromTheTemplateWithoutOpeningIt) {
    // No answer is queued in this test, and the company is still made after the confirmation: a
    // question with no queued answer is taken as consent. Many tests below lean on that and queue
    // an answer just where they want a refusal.
    MessageRecorder msgs;
    ModalRecorder modals;
    bool pageClosed = false;
    // Handlers are used in the order the modal windows open: this one drives the choice page, the
    // next one the page that its Command2 leads to. Both have to be queued before showModal below,
    // as the windows run within that call.
    modals.drive([&](QDialog* w) {
        auto* first = static_cast<frmDBSakuseiSub*>(w);
        EXPECT_TRUE(first->Option1[0]->isChecked());
        // isVisibleTo asks whether the button would show if its window did. That gives the hidden
        // state of the way back without depending on whether the window is on screen.
        EXPECT_FALSE(first->Command1->isVisibleTo(first));
        first->Command2_Click();
        EXPECT_TRUE(first->isUnloaded());
        return 0;
    });
    modals.drive([&](QDialog* w) {
        auto* page = qobject_cast<frmDBSakusei*>(w);
        EXPECT_NE(page, nullptr);
        page->Text1->setText(QStringLiteral("新会社"));
        page->Command2_Click();
        // Read here, inside the handler, while the page certainly exists, and carried out through
        // pageClosed for the check after showModal has returned.
        pageClosed = page->isUnloaded();
        return 0;
    });
    ui::showModal(new frmDBSakuseiSub);
    EXPECT_EQ(modals.shown(), (QStringList{QStringLiteral("frmDBSakuseiSub"), QStringLiteral("frmDBSakusei")}));
    EXPECT_TRUE(pageClosed);
    ASSERT_EQ(msgs.messages().size(), 1u);
    EXPECT_EQ(msgs.last().text, QStringLiteral("新しいフォルダ『新会社』を作成し、その中にデータファイルを作成します。"));
    EXPECT_EQ(msgs.last().title, QStringLiteral("ファイル作成の確認"));
    EXPECT_TRUE(QFileInfo(companyDbPath(QStringLiteral("新会社"))).isFile());
    // The new company is made but not put to use: no connection is left in the global and the
    // status panel still asks for a company.
    EXPECT_EQ(gConn, nullptr);
    EXPECT_EQ(StatusPanel1(), kNoCompanyPrompt);
}

// The company in use closes as the company is made (the main window asked before the page
// opened), not before: いいえ to the folder's question leaves it open.
TEST_F(Windows, CopyPageAsksForTheSourceFirstAndClosesTheCompanyInUseForTheCompanyMade) {
    openCompany(QStringLiteral("元会社"));
    // Switched on by hand so that the check for disabled buttons at the end proves a change made
    // by the page, not just a starting state.
    setTaskButtonsEnabled(true);
    frmDBSakusei2 page;
    page.load();
    // The company is listed but none is chosen, and the name box has not been filled either. The
    // single message of the click that follows therefore shows that the missing source is reported
    // ahead of the missing name.
    EXPECT_EQ(page.Combo1->count(), 1);
    EXPECT_EQ(page.Combo1->currentText(), QString());
    {
        MessageRecorder msgs;
        page.Command2_Click();
        ASSERT_EQ(msgs.messages().size(), 1u);
        EXPECT_EQ(msgs.last().text, QStringLiteral("ソースファイルを選択してください。"));
        EXPECT_EQ(msgs.last().title, QStringLiteral("未選択"));
    }
    page.Combo1->setCurrentIndex(0);
    page.Text1->setText(QStringLiteral("写し"));
    {
        MessageRecorder msgs;
        // The queued No serves the one question of this click. The checks after it show that a
        // refusal costs nothing: the old company is still connected and named in the status panel,
        // and the page stays open for another try.
        msgs.answer(ui::Answer::No);
        page.Command2_Click();
        ASSERT_EQ(msgs.messages().size(), 1u);
        EXPECT_EQ(msgs.last().text, QStringLiteral("新しいフォルダ『写し』を作成し、その中にデータファイルを作成します。"));
        EXPECT_EQ(msgs.last().title, QStringLiteral("ファイル作成の確認"));
        EXPECT_NE(gConn, nullptr);
        EXPECT_EQ(StatusPanel1(), QStringLiteral("元会社"));
        EXPECT_FALSE(page.isUnloaded());
    }
    // A fresh recorder with nothing queued, so the same question is now accepted. The two texts
    // are that question and the completion notice; the old company's connection, its name in the
    // panel and the task buttons go as part of this click.
    MessageRecorder msgs;
    page.Command2_Click();
    ASSERT_EQ(msgs.texts().size(), 2);
    EXPECT_EQ(msgs.texts()[0], QStringLiteral("新しいフォルダ『写し』を作成し、その中にデータファイルを作成します。"));
    // Compared by its beginning, so the notice may say more after the part about what was carried
    // over from the source company.
    EXPECT_TRUE(msgs.texts()[1].startsWith(QStringLiteral("『写し』を作成しました。\r") +
                                           company::carriedCompanyInfo(QStringLiteral("元会社"))));
    EXPECT_EQ(msgs.last().icon, ui::Icon::Exclamation);
    EXPECT_EQ(gConn, nullptr);
    EXPECT_EQ(StatusPanel1(), kNoCompanyPrompt);
    EXPECT_FALSE(taskButtonsEnabled());
    EXPECT_TRUE(page.isUnloaded());
    EXPECT_TRUE(QFileInfo(companyDbPath(QStringLiteral("写し"))).isFile());
}

TEST_F(Windows, AFailedCreationReportsTakesBackAndStaysOpen) {
    makeCompany(QStringLiteral("元会社"));
    frmDBSakusei2 page;
    page.load();
    page.Combo1->setCurrentIndex(0);
    page.Text1->setText(QStringLiteral("新会社"));
    MessageRecorder msgs;
    // The hook is set on the class, not on one connection, because the test holds no connection to
    // the database being created. It sees the text of the SQL and throws when the text contains
    // this name, which stops the creation partway.
    db::Connection::setProcessFaultHook([](const QString& sql) {
        if (sql.contains(QStringLiteral("作成データ置換前"))) throw db::DbError(QStringLiteral("no such table"));
    });
    page.Command2_Click();
    // Cleared before the first ASSERT. The hook belongs to the process, so an early return with it
    // still set would carry the fault into later tests.
    db::Connection::setProcessFaultHook({});
    // The confirmation, then what stopped it and 取消.
    ASSERT_EQ(msgs.messages().size(), 3u);
    EXPECT_TRUE(testing_support::cancellationShown(msgs, {.before = {QStringLiteral("no such table")}}, 1));
    EXPECT_FALSE(page.isUnloaded());
    // The folder had to be made before the SQL could fail, so its absence shows that the creation
    // was undone on disk as well.
    EXPECT_FALSE(QFileInfo::exists(companyFolder(QStringLiteral("新会社"))));
}

TEST_F(Windows, ACopyOfSomethingThatIsNoCompanyIsRefusedAsCompanyChoiceRefusesIt) {
    QDir(dataFolder()).mkpath(QStringLiteral("他社"));
    // A database file at the path where a company's would be, closed at once with nothing put into
    // it. That is enough for the page to offer it as a source, so the refusal has to come from
    // looking inside it when the copy is asked for.
    db::Connection::create(companyDbPath(QStringLiteral("他社")))->Close();
    frmDBSakusei2 page;
    page.load();
    page.Combo1->setCurrentIndex(0);
    page.Text1->setText(QStringLiteral("新会社"));
    MessageRecorder msgs;
    page.Command2_Click();
    ASSERT_EQ(msgs.messages().size(), 2u);
    EXPECT_TRUE(msgs.last().text.startsWith(QStringLiteral("『他社』は会社データのデータベースではありません。\n")));
    EXPECT_EQ(msgs.last().title, ui::kFailureTitle);
    EXPECT_FALSE(page.isUnloaded());
    EXPECT_FALSE(QFileInfo::exists(companyFolder(QStringLiteral("新会社"))));
}

TEST_F(Windows, TemplatePageRefusesADuplicate) {
    makeCompany(QStringLiteral("既存"));
    frmDBSakusei page;
    page.load();
    page.Text1->setText(QStringLiteral("既存"));
    MessageRecorder msgs;
    page.Command2_Click();
    // One message means the duplicate is refused before the confirmation question, so the user is
    // not asked to agree to something that cannot be done.
    ASSERT_EQ(msgs.messages().size(), 1u);
    EXPECT_EQ(msgs.last().text, QStringLiteral("名前が重複しています。"));
    EXPECT_FALSE(page.isUnloaded());
}

// A name pasted with a character that no editor takes (text copied from a file that begins
// with a byte order mark, or that holds a line separator) is refused by both creation pages
// with the name check's message, which names the character; no folder is made and the page
// stays.
TEST_F(Windows, CreationPagesRefuseANamePastedWithACharacterNoEditorTakes) {
    makeCompany(QStringLiteral("元会社"));
    // Builds the expected refusal around the description of the character, so that each case
    // states just which character must be named.
    auto met = [](const char* what) {
        return QStringLiteral("この名前はフォルダ名に使えません。\r\n%1が含まれています。"
                              "項目を一度空にしてから入力し直してください。")
            .arg(QString::fromUtf8(what));
    };
    const struct {
        const char* what;
        // A factory instead of a page, because each name is tried on a window of its own and
        // nothing typed in one case can reach the next. The caller owns what it returns and puts
        // it into a unique_ptr.
        std::function<DBSakuseiPage*()> make;  // the page loaded, its source chosen
    } pages[] = {
        {"from the template",
         [] {
             auto* page = new frmDBSakusei;
             page->load();
             return page;
         }},
        {"from another company",
         [] {
             auto* page = new frmDBSakusei2;
             page->load();
             page->Combo1->setCurrentIndex(0);
             return page;
         }},
    };
    for (const auto& p : pages) {
        // The invisible characters stand at the start, in the middle and at the end, so a check
        // that merely trimmed the ends would let some through. 元会社 with U+2060 looks just like the
        // existing company on screen, yet must be refused for its character and not as a
        // duplicate.
        for (auto [name, what] : {std::pair<QStringView, const char*>{u"\uFEFF新会社", "見えない文字（バイト順マーク U+FEFF）"},
                                  {u"新\uFEFF会社", "見えない文字（バイト順マーク U+FEFF）"},
                                  {u"新会社\u2028", "見えない文字（行区切り U+2028）"},
                                  {u"新\u200B会社", "見えない文字（書式制御 U+200B）"},
                                  {u"元会社\u2060", "見えない文字（書式制御 U+2060）"},
                                  {u"新\u00AD会社", "見えない文字（書式制御 U+00AD）"}}) {
            SCOPED_TRACE(std::string(p.what) + " " + name.toString().toStdString());
            std::unique_ptr<DBSakuseiPage> page(p.make());
            page->show();
            page->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(page.get()));
            clickLikeAPerson(page->Text1);
            // Put in through the clipboard and Ctrl+V, the way such a character reaches a real
            // user's box.
            QGuiApplication::clipboard()->setText(name.toString());
            QTest::keyClick(page->Text1, Qt::Key_V, Qt::ControlModifier);
            // Proves that the line edit kept the character. Without this, a box that quietly
            // dropped it would make the refusal below impossible to understand.
            ASSERT_EQ(page->Text1->text(), name.toString());
            // Hidden entries are listed too, so a half-made or temporary folder left in the data
            // folder would show up as a difference.
            const QStringList before = QDir(dataFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
            MessageRecorder msgs;
            clickLikeAPerson(page->Command2);
            EXPECT_TRUE(onlyMessage(msgs, met(what), QStringLiteral("名前の変更"), ui::Icon::Critical));
            EXPECT_FALSE(page->isUnloaded());
            EXPECT_EQ(QDir(dataFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), before);
        }
        // As the message says: the box emptied and the name typed again, the company is made.
        SCOPED_TRACE(p.what);
        std::unique_ptr<DBSakuseiPage> page(p.make());
        page->show();
        page->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(page.get()));
        clickLikeAPerson(page->Text1);
        QGuiApplication::clipboard()->setText(QStringLiteral("新\u200B会社"));
        QTest::keyClick(page->Text1, Qt::Key_V, Qt::ControlModifier);
        MessageRecorder msgs;
        clickLikeAPerson(page->Command2);
        EXPECT_TRUE(onlyMessage(msgs, met("見えない文字（書式制御 U+200B）"), QStringLiteral("名前の変更"), ui::Icon::Critical));
        msgs.clear();
        // The whole text is selected and deleted because the character cannot be seen: correcting
        // the visible letters alone would leave it in the box and bring the same refusal again.
        QTest::keyClick(page->Text1, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(page->Text1, Qt::Key_Delete);
        QTest::keyClicks(page->Text1, QStringLiteral("Shin Kaisha"));
        clickLikeAPerson(page->Command2);
        EXPECT_EQ(msgs.texts().value(0), QStringLiteral("新しいフォルダ『Shin Kaisha』を作成し、その中にデータファイルを作成します。"));
        // Made from another company's data, the completion says what it carries of that company.
        EXPECT_EQ(msgs.texts().size(), dynamic_cast<frmDBSakusei2*>(page.get()) ? 2 : 1);
        EXPECT_TRUE(page->isUnloaded());
        EXPECT_TRUE(QFileInfo::exists(companyDbPath(QStringLiteral("Shin Kaisha"))));
        // Taken away so that the next kind of page can make the same name without meeting the
        // duplicate refusal, and so that its list of source companies is again the one made at the
        // top.
        company::deleteCompany(QStringLiteral("Shin Kaisha"));
    }
}

TEST_F(Windows, CompanyPagesShareTheirButtonsAndHideTheWayBack) {
    makeCompany(QStringLiteral("A社"));
    // What differs between the company pages. What they share, such as the texts of Command1 and
    // Command3, is checked directly in the loop.
    struct Page {
        std::function<company::CompanyPage*()> make;
        QString caption, command;
        int helpId;
        // Compared with whether a List1 exists at all, not with whether it has rows. With one
        // company made beforehand, a page that has the list must show one row.
        bool listsCompanies;
        QString firstInTabOrder;  // the control that has the focus when the page opens
    };
    const std::vector<Page> pages = {
        {[] { return new frmDBSentaku; }, QStringLiteral("会社指定"), QStringLiteral("指定(&S)"), 3, true,
         QStringLiteral("List1")},
        {[] { return new frmDBSakujyo; }, QStringLiteral("会社削除"), QStringLiteral("削除(&D)"), 4, true,
         QStringLiteral("List1")},
        {[] { return new frmDBSakuseiSub; }, QStringLiteral("新規データ作成"), QStringLiteral("次へ(&N)"), 2, false,
         QStringLiteral("Option1_0")},
        {[] { return new frmDBSakusei; }, QStringLiteral("新規データ作成"), QStringLiteral("作成(&S)"), 2, true,
         QStringLiteral("Text1")},
        {[] { return new frmDBSakusei2; }, QStringLiteral("新規データ作成"), QStringLiteral("作成(&S)"), 2, true,
         QStringLiteral("Combo1")},
    };
    for (const Page& p : pages) {
        std::unique_ptr<company::CompanyPage> w(p.make());
        w->load();
        SCOPED_TRACE(w->metaObject()->className());
        EXPECT_EQ(w->windowTitle(), p.caption);
        EXPECT_EQ(w->Command1->text(), QStringLiteral("< 戻る(&B)"));
        EXPECT_FALSE(w->Command1->isVisibleTo(w.get()));
        EXPECT_EQ(w->Command2->text(), p.command);
        EXPECT_EQ(w->Command3->text(), QStringLiteral("キャンセル(&C)"));
        EXPECT_EQ(w->helpContextId(), p.helpId);
        auto* list = w->findChild<QListWidget*>(QStringLiteral("List1"));
        EXPECT_EQ(list != nullptr, p.listsCompanies);
        if (list) EXPECT_EQ(list->count(), 1);
        // The page opens with the focus in its own first control; Tab visits the buttons last.
        QWidget* first = w->focusWidget();
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->objectName(), p.firstInTabOrder);
        QStringList tabOrder;
        // The focus chain is a ring, so the walk starts after the first control and ends on
        // reaching it again. It also holds labels and hidden widgets; asking for the Tab policy
        // and for visibility leaves the real Tab stops, and drops the hidden Command1.
        for (QWidget* c = first->nextInFocusChain(); c && c != first; c = c->nextInFocusChain())
            if ((c->focusPolicy() & Qt::TabFocus) && c->isVisibleTo(w.get())) tabOrder << c->objectName();
        // Keeps the start position below from going negative. With five names collected, mid(2)
        // gives the last three, which must be the buttons.
        ASSERT_GE(tabOrder.size(), 3);
        EXPECT_EQ(tabOrder.mid(tabOrder.size() - 3),
                  (QStringList{QStringLiteral("Command2"), QStringLiteral("Command3"), QStringLiteral("Command4")}));
        w->Command3_Click();
        EXPECT_TRUE(w->isUnloaded());
    }
}

// ---------------------------------------------------------------------------------------
// Backup, compaction, deletion

// The company in use is closed while it is copied and in use again after.
TEST_F(Windows, BackupOfTheCompanyInUseClosesItWhileItCopiesToBackupDB) {
    openCompany(QStringLiteral("A社"));
    frmBackup w;
    w.load();
    // Equal values mean the volume has not been changed since loading, the state in which the copy
    // goes to BackupDB whatever the folder tree shows.
    EXPECT_EQ(w.drive(), w.loadedDrive());
    {
        MessageRecorder msgs;
        w.cmdOK_Click();
        EXPECT_EQ(msgs.texts(), QStringList{QStringLiteral("バックアップするデータを選択してください。")});
    }
    w.Combo1->setCurrentIndex(w.Combo1->findText(QStringLiteral("A社")));
    MessageRecorder msgs;
    w.cmdOK_Click();
    // The question for a company in use differs from the plain one: it asks leave to close the
    // company. The second text is the completion notice with the folder, BackupDB/A社, in the
    // platform's own separators.
    EXPECT_EQ(msgs.texts(), (QStringList{QStringLiteral("『A社』は現在使用中ですが、閉じてバックアップしますか？"),
                                         QStringLiteral("『A社』をバックアップしました。\nバックアップ先：") +
                                             QDir::toNativeSeparators(QDir(backupFolder()).filePath(QStringLiteral("A社")))}));
    // The copy closes the connection, so a connection, a current company and a panel text found
    // here were all put back afterwards.
    ASSERT_NE(gConn, nullptr);
    EXPECT_EQ(currentCompany().name(), QStringLiteral("A社"));
    EXPECT_EQ(StatusPanel1(), QStringLiteral("A社"));
    EXPECT_TRUE(QFileInfo(QDir(backupFolder()).filePath(QStringLiteral("A社/A社.db"))).isFile());
    EXPECT_TRUE(w.isUnloaded());
}

// The window says where the backup goes before it is made, and its folder tree is on that
// folder: while the volume is the program's, BackupDB's folder of the company (the tree, which
// does not decide it then, is greyed on that folder, or on the program folder before the first
// backup makes it); on another volume, the folder chosen in the tree. A finished backup names
// the full path it wrote. Chosen with clicks and keys, as a person chooses.
TEST_F(Windows, ABackupSaysWhereItGoesBeforehandAndWhereItWentAfter) {
    makeCompany(QStringLiteral("A社"));
    // An ASSERT inside a lambda leaves the lambda and not the test, which is why the calls are
    // wrapped in ASSERT_NO_FATAL_FAILURE. Home picks the first entry, which is the one company
    // made here.
    auto open = [](frmBackup& w) {
        ASSERT_NO_FATAL_FAILURE(showActive(w));
        ASSERT_NO_FATAL_FAILURE(chooseWithKey(w.Combo1, Qt::Key_Home));
        ASSERT_EQ(w.Combo1->currentText(), QStringLiteral("A社"));
    };
    // Gives a readable placeholder when the label is missing, so the comparison fails with a clear
    // text instead of the test crashing on a null pointer.
    auto shown = [](frmBackup& w) {
        const auto* field = w.findChild<QLabel*>(QStringLiteral("Label4"));
        return field ? field->text() : QStringLiteral("<no destination shown>");
    };
    auto highlighted = [](frmBackup& w) {
        return static_cast<const QFileSystemModel*>(w.Dir1->model())->filePath(w.Dir1->currentIndex());
    };
    // The question says that an earlier backup there will be replaced, and when it was made.
    auto done = [](const QString& path, const QString& replaced = {}) {
        return QStringList{QStringLiteral("『A社』をバックアップします。") + replaced,
                           QStringLiteral("『A社』をバックアップしました。\nバックアップ先：") + QDir::toNativeSeparators(path)};
    };
    const QString backup = QDir::cleanPath(QDir(backupFolder()).filePath(QStringLiteral("A社")));
    // The second round finds the copy written by the first, so the same steps cover both a new
    // destination and one that holds an earlier backup.
    for (const char* time : {"first", "second"}) {
        SCOPED_TRACE(time);
        const bool first = QLatin1String(time) == QLatin1String("first");
        if (!first) {
            // The copy's time is set to a known moment so that the question can be compared whole:
            // 1 May 2024, 09:05 must appear as 2024年5月1日 9:05, the hour without a leading zero and
            // the minutes with one. ReadWrite is used because WriteOnly alone would empty the
            // file.
            QFile copy(QDir(backup).filePath(QStringLiteral("A社.db")));
            ASSERT_TRUE(copy.open(QIODevice::ReadWrite));
            ASSERT_TRUE(copy.setFileTime(QDateTime(QDate(2024, 5, 1), QTime(9, 5)), QFileDevice::FileModificationTime));
        }
        frmBackup w;
        ASSERT_NO_FATAL_FAILURE(open(w));
        EXPECT_EQ(shown(w), QDir::toNativeSeparators(backup));
        // Before the first backup the company's folder in BackupDB does not exist, so the tree has
        // nothing to stand on there and shows the program folder. In the second round it stands on
        // the company's backup folder itself.
        EXPECT_EQ(highlighted(w), first ? QDir::cleanPath(gAppPath) : backup);
        EXPECT_FALSE(w.Dir1->isEnabled());
        MessageRecorder msgs;
        QTest::mouseClick(w.cmdOK, Qt::LeftButton);
        EXPECT_EQ(msgs.texts(), first ? done(backup)
                                      : done(backup, QStringLiteral("\nバックアップ先にある前回のバックアップ（2024年5月1日 9:05 "
                                                                    "作成）は、新しい内容に置き換わります。前回のバックアップは元に戻せません。")));
        EXPECT_TRUE(w.isUnloaded());
        EXPECT_TRUE(QFileInfo(QDir(backup).filePath(QStringLiteral("A社.db"))).isFile());
    }
    // Another volume (a folder stands for it: a test mounts none), and a folder chosen in it.
    const QString other = QDir::cleanPath(QDir(gAppPath).filePath(QStringLiteral("usb")));
    const QString chosen = QDir(other).filePath(QStringLiteral("控え"));
    QDir().mkpath(chosen);
    frmBackup w;
    ASSERT_NO_FATAL_FAILURE(open(w));
    // The folder is entered as though it were a volume, with its path as both the text and the
    // data of the entry. End then picks it, as it was added last.
    w.Drive1->addItem(other, other);
    ASSERT_NO_FATAL_FAILURE(chooseWithKey(w.Drive1, Qt::Key_End));
    ASSERT_EQ(w.drive(), other);
    EXPECT_TRUE(w.Dir1->isEnabled());
    EXPECT_EQ(shown(w), QDir::toNativeSeparators(other));
    const auto* model = static_cast<const QFileSystemModel*>(w.Dir1->model());
    // QFileSystemModel reads folders in the background, so the row for a folder has no area until
    // the listing arrives. Clicking without the wait would hit an empty rectangle.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w.Dir1->visualRect(model->index(chosen)).isEmpty(); }));
    // visualRect is given in the viewport's coordinates, so the click has to go to the viewport
    // and not to the tree.
    QTest::mouseClick(w.Dir1->viewport(), Qt::LeftButton, {}, w.Dir1->visualRect(model->index(chosen)).center());
    EXPECT_EQ(highlighted(w), chosen);
    EXPECT_EQ(shown(w), QDir::toNativeSeparators(chosen));
    MessageRecorder msgs;
    QTest::mouseClick(w.cmdOK, Qt::LeftButton);
    // The plain question is expected, with no word of an earlier backup: the chosen folder is
    // empty, although BackupDB already holds a copy of the same company.
    EXPECT_EQ(msgs.texts(), done(chosen));
    EXPECT_TRUE(QFileInfo(QDir(chosen).filePath(QStringLiteral("A社.db"))).isFile());
}

TEST_F(Windows, BackupIgnoresTheFolderListWhileTheVolumeIsUnchanged) {
    makeCompany(QStringLiteral("A社"));
    frmBackup w;
    w.load();
    const QString chosen = QDir(gAppPath).filePath(QStringLiteral("外部"));
    QDir().mkpath(chosen);
    // Moves the folder tree alone and leaves the volume as loaded. The two file checks at the end
    // look at both places, since a copy written to both would satisfy the first of them.
    w.setDirPath(chosen);
    EXPECT_EQ(w.dirPath(), chosen);
    // With the volume unchanged the folder list does not matter.
    w.Combo1->setCurrentIndex(w.Combo1->findText(QStringLiteral("A社")));
    MessageRecorder msgs;
    w.cmdOK_Click();
    EXPECT_EQ(msgs.texts(), (QStringList{QStringLiteral("『A社』をバックアップします。"),
                                         QStringLiteral("『A社』をバックアップしました。\nバックアップ先：") +
                                             QDir::toNativeSeparators(QDir(backupFolder()).filePath(QStringLiteral("A社")))}));
    EXPECT_TRUE(QFileInfo(QDir(backupFolder()).filePath(QStringLiteral("A社/A社.db"))).isFile());
    EXPECT_FALSE(QFileInfo::exists(QDir(chosen).filePath(QStringLiteral("A社.db"))));
}

TEST_F(Windows, CompactionOfAnotherCompany) {
    openCompany(QStringLiteral("使用中"));
    makeCompany(QStringLiteral("A社"));
    frmSaiteki w;
    w.load();
    // Called by hand because this window is loaded but not shown.
    // CompactionWindowShowsItsMessageWhenItOpens checks the same text when the window is opened
    // through showModal.
    w.activate();
    EXPECT_EQ(w.メッセージ->text(), QStringLiteral("データベースを最適化します。"));
    {
        MessageRecorder msgs;
        w.最適化_Click();
        EXPECT_EQ(msgs.texts(), QStringList{QStringLiteral("最適化するデータを指定してください。")});
        EXPECT_FALSE(w.isUnloaded());
    }
    select(w.List1, QStringLiteral("A社"));
    MessageRecorder msgs;
    w.最適化_Click();
    EXPECT_EQ(msgs.texts(), (QStringList{QStringLiteral("『A社』を最適化します。"),
                                         companyDbPath(QStringLiteral("A社")) + QStringLiteral("の最適化に成功しました。")}));
    EXPECT_TRUE(w.isUnloaded());
    // The company in use stays in use.
    EXPECT_NE(gConn, nullptr);
    EXPECT_EQ(StatusPanel1(), QStringLiteral("使用中"));
}

// A company list that opens with the focus draws no company as chosen, as its command
// finds none; Down chooses the first company, which the command then takes (answered No).
template <class W>
void expectAChoiceOnlyWhenThereIsOne(QPushButton* W::*command, const char* none, const char* ask) {
    // The button comes in as a pointer to member because the windows name it differently, Command2
    // or 最適化. Each window type must have a List1. The texts are those expected with nothing chosen
    // and with the first company chosen.
    W w;
    w.load();
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    ASSERT_TRUE(w.List1->hasFocus());
    EXPECT_EQ(w.List1->currentItem(), nullptr);
    EXPECT_TRUE(w.List1->selectedItems().isEmpty());
    MessageRecorder msgs;
    // Answers are used up in order: OK for the notice that nothing is chosen, then No for the
    // question about the first company. A different number of messages would shift them, and the
    // comparison of the texts would fail.
    msgs.answer(ui::Answer::OK);
    msgs.answer(ui::Answer::No);
    QTest::mouseClick(w.*command, Qt::LeftButton);
    // Back into the list below its rows, then Down.
    QTest::mouseClick(w.List1->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(5, w.List1->viewport()->height() - 5));
    ASSERT_TRUE(w.List1->hasFocus());
    EXPECT_EQ(w.List1->currentItem(), nullptr);
    QTest::keyClick(w.List1, Qt::Key_Down);
    EXPECT_EQ(w.List1->currentRow(), 0);
    QTest::mouseClick(w.*command, Qt::LeftButton);
    EXPECT_EQ(msgs.texts(), (QStringList{QString::fromUtf8(none), QString::fromUtf8(ask)}));
    // The No left the window open, so it is closed explicitly.
    w.Unload();
}

TEST_F(Windows, ACompanyListShowsAChoiceOnlyWhenThereIsOne) {
    // Two companies, so that choosing the first by Down is told apart from choosing the last. As
    // each window's question is answered No, both companies are still there for the next block,
    // after the deletion window as well.
    makeCompany(QStringLiteral("A社"));
    makeCompany(QStringLiteral("B社"));
    {
        SCOPED_TRACE("会社指定");
        expectAChoiceOnlyWhenThereIsOne<frmDBSentaku>(&frmDBSentaku::Command2, "処理する会社を指定してください。",
                                                      "『A社』を指定します。");
    }
    {
        SCOPED_TRACE("最適化");
        expectAChoiceOnlyWhenThereIsOne<frmSaiteki>(&frmSaiteki::最適化, "最適化するデータを指定してください。",
                                                    "『A社』を最適化します。");
    }
    {
        SCOPED_TRACE("会社削除");
        expectAChoiceOnlyWhenThereIsOne<frmDBSakujyo>(&frmDBSakujyo::Command2, "削除する会社を選択してください。",
                                                      "『A社』を削除します。\r削除したデータは元に戻せません。");
    }
}

TEST_F(Windows, CompactionWindowShowsItsMessageWhenItOpens) {
    // Opened as the File menu opens it: activated when it opens.
    ModalRecorder modal;
    QString shown;
    // The text is copied out while the window is open, because the check runs after showModal has
    // returned.
    modal.drive([&](QDialog* d) {
        shown = static_cast<frmSaiteki*>(d)->メッセージ->text();
        return int(QDialog::Rejected);
    });
    ui::showModal(new frmSaiteki);
    EXPECT_EQ(shown, QStringLiteral("データベースを最適化します。"));
}

// Closed while its file is replaced, and in use again after.
TEST_F(Windows, CompactionOfTheCompanyInUseClosesItAndOpensItAgain) {
    openCompany(QStringLiteral("A社"));
    frmSaiteki w;
    w.load();
    select(w.List1, QStringLiteral("A社"));
    MessageRecorder msgs;
    w.最適化_Click();
    EXPECT_EQ(msgs.texts(), (QStringList{QStringLiteral("『A社』は現在使用中ですが、閉じて最適化しますか？"),
                                         QStringLiteral("最適化の準備ができました。"),
                                         companyDbPath(QStringLiteral("A社")) + QStringLiteral("の最適化に成功しました。")}));
    ASSERT_NE(gConn, nullptr);
    // A query through the new connection shows more than a non-null pointer would: the file put in
    // place of the old one is a readable company database with its regulations in it.
    EXPECT_GT(gConn->scalar(QStringLiteral("select count(*) from 規程")).toInt(), 0);
    EXPECT_TRUE(taskButtonsEnabled());
    EXPECT_EQ(StatusPanel1(), QStringLiteral("A社"));
}

TEST_F(Windows, DeletingTheCompanyInUseIsRefused) {
    openCompany(QStringLiteral("A社"));
    makeCompany(QStringLiteral("B社"));
    frmDBSakujyo w;
    w.load();
    EXPECT_FALSE(w.Command1->isVisibleTo(&w));
    select(w.List1, QStringLiteral("A社"));
    {
        MessageRecorder msgs;
        w.Command2_Click();
        // One message means the company in use is turned away before the question about deleting.
        // The window remains open, which lets the test go on to choose B社 in the same list.
        ASSERT_EQ(msgs.messages().size(), 1u);
        EXPECT_EQ(msgs.last().text, QStringLiteral("『A社』は現在使用中なので削除できません。"));
        EXPECT_EQ(msgs.last().title, QStringLiteral("会社削除の確認"));
        EXPECT_TRUE(QFileInfo::exists(companyDbPath(QStringLiteral("A社"))));
    }
    select(w.List1, QStringLiteral("B社"));
    MessageRecorder msgs;
    w.Command2_Click();
    EXPECT_EQ(msgs.texts(), QStringList{QStringLiteral("『B社』を削除します。\r削除したデータは元に戻せません。")});
    EXPECT_FALSE(QFileInfo::exists(companyFolder(QStringLiteral("B社"))));
    EXPECT_TRUE(w.isUnloaded());
}

// ---------------------------------------------------------------------------------------
// 基本設定

TEST_F(Windows, KihonShowsMarkersForAnEmptyTableAndStoresOneRow) {
    openCompany();
    // The row is removed, not blanked, so the window has to cope with finding none and later has
    // to insert one. The code '9' belongs to none of the option buttons, so none of them may come
    // up checked.
    gConn->execute(QStringLiteral("DELETE FROM 企業情報"));
    gConn->execute(QStringLiteral("UPDATE 代表労働者の選択 SET 代表労働者区分 = '9'"));
    frmKihon w;
    w.load();
    for (int i = 0; i < company::kKihonFields; ++i)
        EXPECT_EQ(w.Text1[i]->text(), company::kihonHasMarker(i) ? company::kihonMarker(i) : QString()) << i;
    for (auto* o : w.Option1) EXPECT_FALSE(o->isChecked());

    w.Text1[0]->setText(QString());
    w.Text1[1]->setText(QStringLiteral("123-4567"));
    // The stored code is the button's index plus one: Option1[2] is read back below as '3'.
    w.Option1[2]->setChecked(true);
    MessageRecorder msgs;
    w.Command1_Click();
    ASSERT_EQ(msgs.messages().size(), 1u);
    EXPECT_EQ(msgs.last().text, QStringLiteral("内容を変更します。\rよろしいですか。"));
    EXPECT_EQ(msgs.last().icon, ui::Icon::Question);
    EXPECT_EQ(msgs.last().title, QStringLiteral("更新の確認"));
    EXPECT_TRUE(w.isUnloaded());
    EXPECT_EQ(gConn->scalar(QStringLiteral("select count(*) from 企業情報")).toInt(), 1);
    const auto row = company::readKigyou(*gConn);
    // Box 0 was emptied and is stored as its marker, box 1 as typed, and field 3 is empty. An
    // emptied box that has a marker thus goes into the table as the marker, not as a blank.
    EXPECT_EQ(row.fields[0], QStringLiteral("☆0001☆"));
    EXPECT_EQ(row.fields[1], QStringLiteral("123-4567"));
    EXPECT_EQ(row.fields[3], QString());
    EXPECT_EQ(company::readDaihyou(*gConn), QStringLiteral("3"));
}

// Each hint stands on its box's line, right of the box: the office's box says the short
// form is enough.
TEST_F(Windows, KihonHintsStandBesideTheirBoxes) {
    // Pairs a hint with the index of the box it belongs to. The position in the table is the index
    // into Label2, so the order of the rows matters.
    struct Case {
        int box;
        const char* hint;
    };
    const Case cases[] = {{1, "記載例： 000-0000（半角）"}, {4, "記載例： 000-123-4567（半角）"},
                          {13, "１以上の自然数を入力（半角）"}, {14, "数字を入力（半角）"}, {15, "例：新宿"}};
    frmKihon w;
    // The table is indexed together with Label2, so a label added or removed must stop the test
    // here before the loop reads past either end.
    ASSERT_EQ(w.Label2.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const QLineEdit* box = w.Text1[cases[i].box];
        const QLabel* hint = w.Label2[i];
        EXPECT_EQ(hint->text(), QString::fromUtf8(cases[i].hint));
        // Both geometries are relative to the parent, so the comparison means something as long as
        // box and hint share one. The vertical centres may differ by less than the height of the
        // box, which still puts the hint on its line.
        EXPECT_GT(hint->geometry().left(), box->geometry().right()) << cases[i].box;
        EXPECT_LT(std::abs(hint->geometry().center().y() - box->geometry().center().y()), box->height()) << cases[i].box;
        EXPECT_LE(hint->geometry().right(), w.width()) << cases[i].box;
    }
}

TEST_F(Windows, KihonAdviceOnlyForAVisitFromTheSettingsWindow) {
    openCompany();
    gKihonFlag = true;
    {
        frmKihon w;
        w.load();
        MessageRecorder msgs;
        // No for the first click. The window and the flag must both survive it, since the visit is
        // not over until the update is made or given up.
        msgs.answer(ui::Answer::No);
        w.Command1_Click();
        EXPECT_FALSE(w.isUnloaded());
        EXPECT_TRUE(gKihonFlag);
        w.Command1_Click();
        // The question answered No, the question accepted on the second click, and then the
        // advice. The advice comes just after a store, and the flag is cleared with it.
        ASSERT_EQ(msgs.messages().size(), 3u);
        EXPECT_EQ(msgs.last().text,
                  QStringLiteral("データエクスポート処理の過程で基本設定を変更した場合は、\r"
                                 "もう一度データエクスポートフォームの「データ作成」をクリックしてください。"));
        EXPECT_EQ(msgs.last().icon, ui::Icon::Exclamation);
        EXPECT_EQ(msgs.last().title, QStringLiteral("データ変更"));
        EXPECT_FALSE(gKihonFlag);
    }
    // With the flag now false, the same update gives the question alone.
    frmKihon w;
    w.load();
    MessageRecorder msgs;
    w.Command1_Click();
    EXPECT_EQ(msgs.messages().size(), 1u);
}

TEST_F(Windows, KihonFieldChecksAndKeyFilters) {
    openCompany();
    frmKihon w;
    w.load();
    // One call of the check for one box. Boxes are filled with setText, which does not pass
    // through the key filters, so texts that typing would not allow can be tested too.
    struct Case {
        int box;
        QString text;
        QString message;  // empty: passes
    };
    // Twenty-five full-width characters. The check counts each as two, so the length reported is
    // 50: too long for box 7 with its limit of 40, but accepted in box 0. Seven zeros in box 13
    // have a permitted length and still fail, because the value is below 1.
    const QString fifty(25, QChar(0x3042));
    const std::vector<Case> cases = {
        {7, fifty, QStringLiteral("項目の長さ(50)が制限(40)を越えています。 ･･･労働組合名")},
        {0, fifty, QString()},
        {4, QStringLiteral("03-1234-5678'"), QStringLiteral("項目中に ' を含むことはできません。 ･･･tel")},
        {13, QStringLiteral("0"), QStringLiteral("1～9999999を入力してください。･･･労働者数")},
        {13, QStringLiteral("0000000"), QStringLiteral("1～9999999を入力してください。･･･労働者数")},
        {13, QStringLiteral("9999999"), QString()},
        {13, QString(), QString()},
        {15, QString(), QString()},
    };
    for (const Case& k : cases) {
        w.Text1[k.box]->setText(k.text);
        MessageRecorder msgs;
        // The check reports through this reference, so it starts as false for each case and a
        // result cannot carry over.
        bool failed = false;
        w.nyuuryoku_check(k.box, failed);
        EXPECT_EQ(failed, !k.message.isEmpty()) << k.box;
        if (k.message.isEmpty()) {
            EXPECT_TRUE(msgs.empty());
        } else {
            ASSERT_EQ(msgs.messages().size(), 1u);
            EXPECT_EQ(msgs.last().text, k.message);
            EXPECT_EQ(msgs.last().icon, ui::Icon::Critical);
        }
    }
    w.Text1[1]->clear();
    // Here the keys go through the filters. The same typing, 12a-3, leaves 12-3 in box 1, which
    // takes digits and hyphens, and 123 in box 14, which takes digits. Box 13 stops after seven
    // digits, and box 4 takes letters as well.
    QTest::keyClicks(w.Text1[1], QStringLiteral("12a-3"));
    EXPECT_EQ(w.Text1[1]->text(), QStringLiteral("12-3"));
    w.Text1[14]->clear();
    QTest::keyClicks(w.Text1[14], QStringLiteral("12a-3"));
    EXPECT_EQ(w.Text1[14]->text(), QStringLiteral("123"));
    w.Text1[13]->clear();
    QTest::keyClicks(w.Text1[13], QStringLiteral("123456789"));
    EXPECT_EQ(w.Text1[13]->text(), QStringLiteral("1234567"));
    w.Text1[4]->clear();
    QTest::keyClicks(w.Text1[4], QStringLiteral("tel-1a"));
    EXPECT_EQ(w.Text1[4]->text(), QStringLiteral("tel-1a"));
}

// A byte order mark pasted at the start of a field (text copied from a file that begins with
// one) shows nothing and would not come back from the database: the field is refused with
// the control-character message, the focus stays and nothing is stored.
TEST_F(Windows, KihonRefusesAByteOrderMarkAtTheStartOfAField) {
    openCompany();
    const QString before = company::readKigyou(*gConn).fields[0];
    frmKihon w;
    w.load();
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    clickLikeAPerson(w.Text1[0]);
    QGuiApplication::clipboard()->setText(QString(QChar::ByteOrderMark) + QStringLiteral("本社"));
    // Everything is selected first, so the paste replaces the loaded value and the mark ends up at
    // the very start of the field.
    QTest::keyClick(w.Text1[0], Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(w.Text1[0], Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(w.Text1[0]->text(), QString(QChar::ByteOrderMark) + QStringLiteral("本社"));
    MessageRecorder msgs;
    QTest::keyClick(w.Text1[0], Qt::Key_Return);
    EXPECT_TRUE(onlyMessage(msgs,
                            QStringLiteral("項目中に 見えない文字（バイト順マーク U+FEFF） を含むことはできません。"
                                           "項目を一度空にしてから入力し直してください。 ･･･事業所名"),
                            QStringLiteral("入力のエラー"), ui::Icon::Critical));
    EXPECT_EQ(QApplication::focusWidget(), w.Text1[0]);
    msgs.clear();
    // The click runs the check again although Enter has already refused the field. The one message
    // shows that the question about updating is not reached.
    clickLikeAPerson(w.Command1);
    EXPECT_EQ(msgs.texts(),
              QStringList{QStringLiteral("項目中に 見えない文字（バイト順マーク U+FEFF） を含むことはできません。"
                                           "項目を一度空にしてから入力し直してください。 ･･･事業所名")});
    EXPECT_FALSE(w.isUnloaded());
    EXPECT_EQ(company::readKigyou(*gConn).fields[0], before);
}

// A company value that shows nothing -- blanks, a character that draws nothing, a mark with no
// letter to sit on, a 外字 -- prints as nothing where the documents print it (「この規則は、　（以下
// 「会社」という。）」): typed into a box of 基本設定, Enter refuses it naming what it holds by its
// code points, the focus stays, and ［更新］ stores nothing; the value typed over it is stored. An
// empty box stays the unset value it always was.
TEST_F(Windows, KihonRefusesAValueThatShowsNothing) {
    openCompany();
    const KihonRow before = company::readKigyou(*gConn);
    frmKihon w;
    w.load();
    showActive(&w);
    // The list of code points follows the order in which they stand in the text, joined by ・.
    // Characters beyond U+FFFF take two UTF-16 units in a QString and must still be named as one
    // code point, for example U+F0000. One visible character between blanks, as in the 商事 case, is
    // enough to be accepted.
    const struct {
        int box;
        QString typed;
        const char* holds;  // the code points named; empty: accepted
    } cases[] = {
        {0, QStringLiteral("\u3000"), "U+3000"},
        {0, QStringLiteral(" \u3000\u200B"), "U+0020・U+3000・U+200B"},
        {2, QStringLiteral("\u3164"), "U+3164"},
        {3, QStringLiteral("\u2800"), "U+2800"},
        {5, QStringLiteral("\u00AD"), "U+00AD"},
        {6, QStringLiteral("\u0301"), "U+0301"},
        {7, QStringLiteral("\uE000"), "U+E000"},
        {12, QString::fromUcs4(U"\U000F0000"), "U+F0000"},
        {15, QString::fromUcs4(U"\U000E0020\U000E0041"), "U+E0020・U+E0041"},
        {0, QString::fromUcs4(U"\u3000\U00020BB7\u3000商事"), ""},
        {0, QString(), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        typeOver(w.Text1[c.box], c.typed);
        ASSERT_EQ(w.Text1[c.box]->text(), c.typed);
        MessageRecorder msgs;
        QTest::keyClick(w.Text1[c.box], Qt::Key_Return);
        // Accepted texts end their case here. Both are typed into box 0 and the empty one comes
        // last, which decides what the final check finds in that field.
        if (!*c.holds) {
            EXPECT_TRUE(msgs.empty()) << msgs.texts().join(QLatin1Char('/')).toStdString();
            continue;
        }
        // The message ends with the column name of the box, taken from the same list that gives
        // the stored fields their order.
        const QString refusal = QStringLiteral("空白や見えない文字（%1）だけの値は入力できません。入力しないときは、項目を空にしてください。"
                                               " ･･･%2")
                                    .arg(QString::fromUtf8(c.holds), company::companyInfoColumnNames()[c.box]);
        EXPECT_TRUE(onlyMessage(msgs, refusal, QStringLiteral("入力のエラー"), ui::Icon::Critical));
        EXPECT_EQ(QApplication::focusWidget(), w.Text1[c.box]);
        msgs.clear();
        clickLikeAPerson(w.Command1);
        EXPECT_EQ(msgs.texts(), QStringList{refusal});
        EXPECT_FALSE(w.isUnloaded());
        EXPECT_EQ(company::readKigyou(*gConn).fields, before.fields);
        // A valid value replaces the refused one, as otherwise the next case's click on the update
        // button would meet this box's refusal too. It also leaves something to be stored at the
        // end.
        typeOver(w.Text1[c.box], QStringLiteral("山田"));
    }
    // The values typed over those refused are stored.
    MessageRecorder msgs;
    clickLikeAPerson(w.Command1);
    EXPECT_EQ(msgs.texts(), QStringList{QStringLiteral("内容を変更します。\rよろしいですか。")});
    EXPECT_TRUE(w.isUnloaded());
    const KihonRow after = company::readKigyou(*gConn);
    // Box 0 was last emptied, and an empty box is stored as its marker. The other boxes tried hold
    // the 山田 typed over what was refused.
    EXPECT_EQ(after.fields[0], QStringLiteral("☆0001☆"));
    for (int box : {2, 3, 5, 6, 7, 12, 15}) EXPECT_EQ(after.fields[size_t(box)], QStringLiteral("山田")) << box;
}

TEST_F(Windows, KihonCancelStoresNothing) {
    openCompany();
    gConn->execute(QStringLiteral("DELETE FROM 企業情報"));
    // Set as though the window had been opened from the settings window. Cancelling has to clear
    // it as well, and without the advice about building the data again, since nothing was changed.
    gKihonFlag = true;
    frmKihon w;
    w.load();
    w.Text1[0]->setText(QStringLiteral("入力したけれど"));
    MessageRecorder msgs;
    // The question first, answered はい.
    w.Command2_Click();
    ASSERT_EQ(msgs.messages().size(), 1u);
    EXPECT_EQ(msgs.last().title, QStringLiteral("閉じる確認"));
    // Closing throws away what was typed, so the button that keeps the window is the default and a
    // stray Enter loses nothing.
    EXPECT_EQ(msgs.last().defaultAnswer, ui::Answer::No);
    EXPECT_TRUE(w.isUnloaded());
    EXPECT_FALSE(gKihonFlag);
    EXPECT_EQ(gConn->scalar(QStringLiteral("select count(*) from 企業情報")).toInt(), 0);
}

TEST_F(Windows, KihonThatDidNotLoadCannotUpdate) {
    openCompany();
    // The company row can still be read while the choice of representative cannot, so the load
    // fails with part of the values already in hand. The update must then be barred, or a
    // half-loaded window could overwrite good data.
    gConn->execute(QStringLiteral("DELETE FROM 代表労働者の選択"));
    // Made before the window is loaded, because the failure is reported during load.
    MessageRecorder msgs;
    frmKihon w;
    w.load();
    ASSERT_EQ(msgs.messages().size(), 1u);
    EXPECT_FALSE(w.Command1->isEnabled());
    // No marker is put into empty boxes after a failed read of the party.
    EXPECT_EQ(w.Text1[15]->text(), company::readKigyou(*gConn).fields[15]);
}

TEST_F(Windows, KihonAFailedStoreIsTakenBackAndTheWindowStays) {
    openCompany();
    const QString before = company::readKigyou(*gConn).fields[0];
    frmKihon w;
    w.load();
    w.Text1[0]->setText(QStringLiteral("変更後"));
    w.Option1[1]->setChecked(true);
    // Fails the update of the representative, one of the two things the window stores. Field 0
    // must read as before afterwards, which holds only if both writes stand or fall together in
    // one transaction.
    gConn->setFaultHook([](const QString& sql) {
        if (sql.contains(QStringLiteral("代表労働者の選択")) && sql.startsWith(QStringLiteral("UPDATE")))
            throw db::DbError(QStringLiteral("disk I/O error"));
    });
    MessageRecorder msgs;
    w.Command1_Click();
    // Removed before the checks, so that the reads below run on the connection without the fault.
    gConn->setFaultHook({});
    ASSERT_EQ(msgs.messages().size(), 2u);
    EXPECT_EQ(msgs.last().text, QStringLiteral("処理中にエラーが発生しました。処理を取り消します。"));
    EXPECT_EQ(msgs.last().icon, ui::Icon::Critical);
    EXPECT_EQ(msgs.last().title, QStringLiteral("取消"));
    EXPECT_FALSE(w.isUnloaded());
    EXPECT_FALSE(gConn->inTransaction());
    EXPECT_EQ(company::readKigyou(*gConn).fields[0], before);
    // The busy cursor has to be taken down on the failing path as well, or the program would look
    // as if it were still working.
    EXPECT_FALSE(ui::hourglassOn());
}

TEST_F(Windows, KihonWithoutACompanySaysSoAndCannotUpdate) {
    MessageRecorder msgs;
    frmKihon w;
    w.load();
    ASSERT_EQ(msgs.messages().size(), 1u);
    EXPECT_EQ(msgs.last().text, QStringLiteral("会社が選択されていません。"));
    EXPECT_FALSE(w.Command1->isEnabled());
}

// ---------------------------------------------------------------------------------------
// 各種設定 and 日付の設定

TEST_F(Windows, SettingsWindowOpensTheEditorsWithTheirFlags) {
    openCompany();
    // This flag decides whether the date button can be used: disabled in the first window, enabled
    // in the second, which is loaded after the flag is set. The basic settings button is enabled
    // in the first window too.
    gSekoubiFlag = false;
    {
        frmKakusyusettei w;
        w.load();
        EXPECT_FALSE(w.Command4->isEnabled());
        EXPECT_TRUE(w.Command1->isEnabled());
    }
    gSekoubiFlag = true;
    frmKakusyusettei w;
    w.load();
    EXPECT_TRUE(w.Command4->isEnabled());
    ModalRecorder modals;
    // The flag is true just while the editor is open, so it has to be sampled from inside the
    // handler; after the click it is already false again.
    bool flagInside = false;
    modals.drive([&](QDialog*) {
        flagInside = gKihonFlag;
        return 0;
    });
    w.Command1_Click();
    EXPECT_TRUE(flagInside);
    EXPECT_FALSE(gKihonFlag);  // cleared when the editor closed
    // The two codes say which regulation the date window is to work on, so they are set before it
    // is opened. It gets no handler of its own and is recorded in shown() all the same.
    gKiteiCode = QStringLiteral("01");
    gBunshoCode = QStringLiteral("1");
    w.Command4_Click();
    EXPECT_EQ(modals.shown(), (QStringList{QStringLiteral("frmKihon"), QStringLiteral("frmSekoubi")}));
}

// The advice after 基本設定 changed from the export window's settings names the export
// window's command that builds the document data again (it has no 「新規作成」: that is the
// File menu's new company).
TEST_F(Windows, KihonFromTheSettingsWindowNamesTheBuildCommand) {
    openCompany();
    gSekoubiFlag = true;
    frmKakusyusettei w;
    w.load();
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    MessageRecorder msgs;
    ModalRecorder modals;
    modals.drive([&](QDialog* d) {
        auto* k = static_cast<frmKihon*>(d);
        // Shown and waited for, so that the click goes to a button that is on screen. The answer
        // to the update question is not queued and therefore counts as yes.
        k->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(k));
        QTest::mouseClick(k->Command1, Qt::LeftButton);  // 更新, Yes
        return 0;
    });
    QTest::mouseClick(w.Command1, Qt::LeftButton);  // 基本設定の編集
    // The question and then the advice. The advice depends on the flag that the settings window
    // sets around this visit; the test does not touch that flag.
    ASSERT_EQ(msgs.messages().size(), 2u);
    EXPECT_EQ(msgs.last().text, QStringLiteral("データエクスポート処理の過程で基本設定を変更した場合は、\r"
                                               "もう一度データエクスポートフォームの「データ作成」をクリックしてください。"));
    EXPECT_EQ(msgs.last().title, QStringLiteral("データ変更"));
}

namespace {

// Fixture for the window of dates: a company is open and the globals select style 1 of regulation
// 01. The helpers read the dates at two levels, stored() from the table and gridTexts() from the
// grid, because the two differ in order and in format.
class SekoubiWindow : public Windows {
protected:
    void SetUp() override {
        // The base goes first, as the company opened next needs the program folder that the base
        // prepares.
        Windows::SetUp();
        openCompany();
        gBunshoCode = QStringLiteral("1");
        gKiteiCode = QStringLiteral("01");
    }
    // Adds through the window's own handlers, so the date checks apply. It does not look at the
    // outcome: a refused date leaves the window in adding mode, and the caller sees that from
    // stored().
    void add(frmSekoubi& w, const QString& date) {
        w.cmdAdd_Click();
        w.Text1->setText(date);
        w.cmdUpdate_Click();
    }
    // Each row as style|regulation|date in order of ID, which is the order of entry and not of
    // date. The date is the text as it was typed, so 2009/1/9 stays without zeros.
    QStringList stored() {
        QStringList out;
        db::Recordset rs(*gConn, QStringLiteral("select * from 施行日 order by ID"));
        for (int r = 0; r < rs.RecordCount(); ++r)
            out << rs.valueAt(r, 1).toString() + QLatin1Char('|') + rs.valueAt(r, 2).toString() + QLatin1Char('|') +
                       rs.valueAt(r, 3).toString();
        return out;
    }
    // Dates the regulation has, entered under the style given.
    static void dates(const char* style, std::initializer_list<const char*> typed) {
        for (const char* d : typed)
            gConn->execute(QStringLiteral("insert into 施行日 (文章形式Code, 規程Code, 年月日) values (?, '01', ?)"),
                           {QString::fromUtf8(style), QString::fromUtf8(d)});
    }
    // The window loaded and shown, active, as the user meets it; whether it came to be active.
    static bool open(frmSekoubi& w) {
        w.load();
        w.show();
        w.activateWindow();
        return QTest::qWaitForWindowActive(&w);
    }
    // Column 3 as displayed. The grid pads month and day, so a stored 2009/1/9 reads 2009/01/09
    // here.
    QStringList gridTexts(frmSekoubi& w) {
        QStringList out;
        auto* m = w.DataGrid1->model();
        for (int r = 0; r < m->rowCount(); ++r) out << m->index(r, 3).data().toString();
        return out;
    }
};

}  // namespace

TEST_F(SekoubiWindow, AnEmptyListAndAddingDates) {
    frmSekoubi w;
    w.load();
    EXPECT_EQ(w.Label1[1]->text(), gConn->scalar(QStringLiteral("select 規程 from 規程 where 文章形式Code='1' and Code='01'")).toString());
    EXPECT_EQ(w.lblStatus->text(), QStringLiteral("Record: 0"));
    for (auto* b : {w.cmdEdit, w.cmdDelete, w.cmdFirst, w.cmdPrevious, w.cmdNext, w.cmdLast}) EXPECT_FALSE(b->isEnabled());
    EXPECT_FALSE(w.Text1->isEnabled());

    MessageRecorder msgs;
    w.cmdAdd_Click();
    EXPECT_TRUE(w.adding());
    EXPECT_EQ(w.lblStatus->text(), QStringLiteral("ﾚｺｰﾄﾞを追加します。"));
    EXPECT_TRUE(w.Text1->isEnabled());
    EXPECT_FALSE(w.cmdAdd->isVisibleTo(&w));
    EXPECT_TRUE(w.cmdUpdate->isVisibleTo(&w));
    w.Text1->setText(QStringLiteral("2009/1/10"));
    w.cmdUpdate_Click();
    EXPECT_FALSE(w.adding());
    add(w, QStringLiteral("2009/1/9"));
    // Changed while the window is open. The third date is stored with style 2, so the window reads
    // the code when it stores a row and not when it loads.
    gBunshoCode = QStringLiteral("2");
    add(w, QStringLiteral("2009/1/1"));
    EXPECT_TRUE(msgs.empty());
    EXPECT_EQ(stored(), (QStringList{QStringLiteral("1|01|2009/1/10"), QStringLiteral("1|01|2009/1/9"),
                                     QStringLiteral("2|01|2009/1/1")}));
    // The grid is in order of date, not of entry. Sorted as plain text, the stored 2009/1/10 would
    // come before 2009/1/9; here the 9th comes first.
    EXPECT_EQ(gridTexts(w), (QStringList{QStringLiteral("2009/01/01"), QStringLiteral("2009/01/09"), QStringLiteral("2009/01/10")}));
    EXPECT_TRUE(w.DataGrid1->isVisibleTo(&w));
    EXPECT_TRUE(w.cmdEdit->isEnabled());

    // The other style of the same regulation sees the same dates.
    frmSekoubi other;
    other.load();
    // Loaded under style 2, the window still counts the two rows stored under style 1: the dates
    // belong to the regulation, and the style does not filter them.
    EXPECT_EQ(other.rs1.RecordCount(), 3);
    EXPECT_EQ(other.lblStatus->text(), QStringLiteral("Record: 1"));
}

TEST_F(SekoubiWindow, EditNavigationAndDelete) {
    frmSekoubi w;
    w.load();
    add(w, QStringLiteral("2009/1/1"));
    add(w, QStringLiteral("2010/4/1"));
    add(w, QStringLiteral("2011/4/1"));
    w.cmdFirst_Click();
    EXPECT_EQ(w.Text1->text(), QStringLiteral("2009/1/1"));
    w.cmdPrevious_Click();  // beeps, stays
    EXPECT_EQ(w.lblStatus->text(), QStringLiteral("Record: 1"));
    w.cmdLast_Click();
    w.cmdNext_Click();  // beeps, stays
    EXPECT_EQ(w.lblStatus->text(), QStringLiteral("Record: 3"));
    EXPECT_EQ(w.Text1->text(), QStringLiteral("2011/4/1"));

    w.cmdPrevious_Click();
    w.cmdEdit_Click();
    EXPECT_EQ(w.lblStatus->text(), QStringLiteral("ﾚｺｰﾄﾞを編集します。"));
    // The second of three dates, 2010/4/1, becomes 2012/4/1 and so moves past 2011/4/1 to the end
    // of the order by date. The window must follow the row to its new place, while in the table it
    // keeps its ID and thus its middle position.
    w.Text1->setText(QStringLiteral("2012/4/1"));
    w.cmdUpdate_Click();
    EXPECT_EQ(stored(), (QStringList{QStringLiteral("1|01|2009/1/1"), QStringLiteral("1|01|2012/4/1"),
                                     QStringLiteral("1|01|2011/4/1")}));
    EXPECT_EQ(w.Text1->text(), QStringLiteral("2012/4/1"));  // back on the edited row

    // Cancel, once はい answers its question, puts the text back and stores nothing.
    MessageRecorder msgs;
    w.cmdEdit_Click();
    // Not a date at all, to show that cancelling puts its question without first checking the
    // text.
    w.Text1->setText(QStringLiteral("bad"));
    w.cmdCancel_Click();
    EXPECT_EQ(msgs.texts().size(), 1);
    EXPECT_EQ(msgs.last().title, QStringLiteral("キャンセルの確認"));
    EXPECT_EQ(w.Text1->text(), QStringLiteral("2012/4/1"));
    EXPECT_FALSE(w.Text1->isEnabled());
    EXPECT_EQ(stored().size(), 3);

    // No for the first deletion, which must leave all three rows. The next click meets no queued
    // answer and deletes.
    msgs.answer(ui::Answer::No);
    w.cmdDelete_Click();
    EXPECT_EQ(msgs.last().text, QStringLiteral(" 2012/4/1 を削除しますか？\r削除したデータは元に戻せません。"));
    EXPECT_EQ(msgs.last().title, QStringLiteral("削除の確認"));
    EXPECT_EQ(stored().size(), 3);
    w.cmdDelete_Click();  // the last row: the last one remaining becomes current
    EXPECT_EQ(stored(), (QStringList{QStringLiteral("1|01|2009/1/1"), QStringLiteral("1|01|2011/4/1")}));
    EXPECT_EQ(w.Text1->text(), QStringLiteral("2011/4/1"));
    // Two rows are left, and the second click can succeed only if the first made the remaining row
    // current. With the table empty, the row buttons are disabled again and adding still works.
    w.cmdDelete_Click();
    w.cmdDelete_Click();
    EXPECT_TRUE(stored().isEmpty());
    for (auto* b : {w.cmdEdit, w.cmdDelete, w.cmdFirst, w.cmdPrevious, w.cmdNext, w.cmdLast}) EXPECT_FALSE(b->isEnabled());
    add(w, QStringLiteral("2013/1/1"));
    EXPECT_EQ(stored().size(), 1);
}

// A date added is the row the grid highlights and the form shows, wherever it falls among the
// dates and whichever row was current when 追加 was clicked: 編集 and 削除 act on it next.
TEST_F(SekoubiWindow, ADateAddedIsTheRowShownAndActedOn) {
    dates("1", {"2009/1/1", "2012/4/1"});
    frmSekoubi w;
    ASSERT_TRUE(open(w));
    // The cases build on each other. Starting from 2009 and 2012, the date in 2010 falls at row 1,
    // the one in 2008 at row 0, and the one in 2013 at row 4, after the four dates then present.
    const struct {
        const char* typed;
        bool fromLast;  // the last row current when 追加 is clicked, else the first
        int row;        // where the date falls among the dates (from 0)
    } cases[] = {
        {"2010/4/1", false, 1},
        {"2008/4/1", true, 0},
        {"2013/4/1", false, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        clickLikeAPerson(c.fromLast ? w.cmdLast : w.cmdFirst);
        MessageRecorder msgs;
        clickLikeAPerson(w.cmdAdd);
        ASSERT_TRUE(w.Text1->hasFocus());
        QTest::keyClicks(w.Text1, QString::fromUtf8(c.typed));
        clickLikeAPerson(w.cmdUpdate);
        EXPECT_TRUE(msgs.empty()) << msgs.texts().join(QLatin1Char('/')).toStdString();
        EXPECT_EQ(w.Text1->text(), QString::fromUtf8(c.typed));
        // Highlight, current index and status text are checked separately, as they could drift
        // apart after the list is read again. The status counts from 1, so row 4 reads Record: 5.
        EXPECT_EQ(highlightedRows(w.DataGrid1), QList<int>{c.row});
        EXPECT_EQ(w.DataGrid1->currentIndex().row(), c.row);
        EXPECT_EQ(w.lblStatus->text(), QStringLiteral("Record: %1").arg(c.row + 1));
    }
    // 削除 asks about the date added last and deletes it.
    MessageRecorder msgs;
    clickLikeAPerson(w.cmdDelete);
    EXPECT_EQ(msgs.texts(), QStringList{QStringLiteral(" 2013/4/1 を削除しますか？\r削除したデータは元に戻せません。")});
    // The deleted date is the one added last. The rest stand in order of entry, with the two put
    // in beforehand first.
    EXPECT_EQ(stored(), (QStringList{QStringLiteral("1|01|2009/1/1"), QStringLiteral("1|01|2012/4/1"),
                                     QStringLiteral("1|01|2010/4/1"), QStringLiteral("1|01|2008/4/1")}));
}

TEST_F(SekoubiWindow, DateChecksAndAFailedUpdate) {
    frmSekoubi w;
    w.load();
    w.cmdAdd_Click();
    // An empty box and a well-formed date that does not exist, as February has no 30th. The check
    // is called directly, so no focus change is involved.
    for (const auto& [text, message] :
         std::vector<std::pair<QString, QString>>{{QString(), QStringLiteral("未入力は許されません。･･･年月日")},
                                                  {QStringLiteral("2009/2/30"), QStringLiteral("日付の入力が正しくありません。･･･年月日")}}) {
        w.Text1->setText(text);
        MessageRecorder msgs;
        bool failed = false;
        w.nyuuryoku_check(failed);
        EXPECT_TRUE(failed);
        ASSERT_EQ(msgs.messages().size(), 1u);
        EXPECT_EQ(msgs.last().text, message);
        EXPECT_EQ(msgs.last().title, QStringLiteral("入力エラー"));
    }
    // Escape does nothing while adding.
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_FALSE(w.isUnloaded());

    w.Text1->setText(QStringLiteral("2009/1/1"));
    // The comparison is case-sensitive and looks for upper-case INSERT, so it catches the window's
    // statement for a new row and leaves other SQL alone.
    gConn->setFaultHook([](const QString& sql) {
        if (sql.startsWith(QStringLiteral("INSERT"))) throw db::DbError(QStringLiteral("disk I/O error"));
    });
    MessageRecorder msgs;
    w.cmdUpdate_Click();
    gConn->setFaultHook({});
    ASSERT_EQ(msgs.messages().size(), 1u);
    EXPECT_EQ(msgs.last().text, QStringLiteral("処理中にエラーが発生しました。処理を取り消します。"));
    EXPECT_EQ(msgs.last().title, QStringLiteral("取消"));
    EXPECT_FALSE(gConn->inTransaction());
    // After the failure the window is still adding and the typed date is still in the box, so a
    // second click on 更新 stores it without retyping, and stores it once.
    EXPECT_TRUE(w.adding());
    EXPECT_TRUE(stored().isEmpty());
    w.cmdUpdate_Click();
    EXPECT_EQ(stored(), QStringList{QStringLiteral("1|01|2009/1/1")});
    EXPECT_FALSE(w.adding());
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_TRUE(w.isUnloaded());
}

TEST_F(Windows, KihonEnterMovesOnOnlyFromAValidBox) {
    openCompany();
    frmKihon w;
    w.load();
    w.show();
    // Keyboard focus goes to widgets of the active window, so the window is made active before the
    // focus is set, and the pending events are processed before the focus is relied on.
    QApplication::setActiveWindow(&w);
    w.Text1[0]->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(w.Text1[0]->hasFocus());
    MessageRecorder msgs;
    QTest::keyClick(w.Text1[0], Qt::Key_Return);
    EXPECT_TRUE(w.Text1[1]->hasFocus());
    EXPECT_TRUE(msgs.empty());
    w.Text1[13]->setFocus();
    w.Text1[13]->setText(QStringLiteral("0"));
    // Enter runs the check before moving on. The 0 is out of range, so the focus stays in box 13,
    // whereas the valid box 0 above passed it on to box 1.
    QTest::keyClick(w.Text1[13], Qt::Key_Return);
    EXPECT_TRUE(w.Text1[13]->hasFocus());
    EXPECT_EQ(msgs.texts(), QStringList{QStringLiteral("1～9999999を入力してください。･･･労働者数")});
    // キャンセル does not run the check (it asks before what was typed goes); 更新 does and does
    // nothing.
    msgs.clear();
    QTest::mouseClick(w.Command1, Qt::LeftButton);
    EXPECT_EQ(msgs.texts(), QStringList{QStringLiteral("1～9999999を入力してください。･･･労働者数")});
    EXPECT_FALSE(w.isUnloaded());
    msgs.clear();
    QTest::mouseClick(w.Command2, Qt::LeftButton);
    ASSERT_EQ(msgs.messages().size(), 1u);
    EXPECT_EQ(msgs.last().title, QStringLiteral("閉じる確認"));
    EXPECT_TRUE(w.isUnloaded());
}

TEST_F(SekoubiWindow, UpdateRunsTheDateCheckFirstAndCancelDoesNot) {
    frmSekoubi w;
    w.load();
    w.show();
    QApplication::setActiveWindow(&w);
    MessageRecorder msgs;
    QTest::mouseClick(w.cmdAdd, Qt::LeftButton);
    ASSERT_TRUE(w.Text1->hasFocus());
    // The box is still empty. One message is expected, not two, although the click both takes the
    // user out of the box and asks for the update.
    QTest::mouseClick(w.cmdUpdate, Qt::LeftButton);
    EXPECT_EQ(msgs.texts(), QStringList{QStringLiteral("未入力は許されません。･･･年月日")});
    EXPECT_TRUE(w.Text1->hasFocus());
    EXPECT_TRUE(w.adding());
    QTest::keyClicks(w.Text1, QStringLiteral("2009/2/30"));
    msgs.clear();
    // Only the question before the typing goes, no check of the date.
    QTest::mouseClick(w.cmdCancel, Qt::LeftButton);
    ASSERT_EQ(msgs.texts().size(), 1);
    EXPECT_EQ(msgs.last().title, QStringLiteral("キャンセルの確認"));
    EXPECT_FALSE(w.adding());
    // Nothing was stored and there is no row to return to, so the box goes back to empty and the
    // record count to zero.
    EXPECT_EQ(w.Text1->text(), QString());
    EXPECT_EQ(w.lblStatus->text(), QStringLiteral("Record: 0"));
    EXPECT_EQ(gConn->scalar(QStringLiteral("select count(*) from 施行日")).toInt(), 0);
}

// A date the regulation already has (in whatever form it was typed, entered under whichever
// writing style) is refused as the user leaves the box, named as the documents print it,
// nothing written; a row keeps its own date. A file that already holds a date twice opens,
// and the second can be deleted.
TEST_F(SekoubiWindow, ADateTheRegulationHasIsRefusedByName) {
    // Entered under style 2 while the fixture opens the window under style 1, so the refusals
    // below also prove that the comparison crosses the writing styles.
    dates("2", {"2025/4/1", "2027/4/1"});
    // The refusal expected for 1 April 2027. The era year is the calendar year minus 2018, so 2027
    // is 令和9, written 09; the same day follows in padded figures.
    const QString held = QStringLiteral(
        "「令和09年4月1日」（2027/04/01）は、この規則・規程の日付に既にあります。日付はである調・ですます調の両方に"
        "使われるので、同じ日付は一度だけ設定します。別の日付を入力するか、［ｷｬﾝｾﾙ］を押してください。");
    frmSekoubi w;
    ASSERT_TRUE(open(w));
    // The cases run on one window and change its data: the accepted new date stays in the table,
    // and the row edited to R9/4/1 keeps that text, so the last case edits it in that form.
    const struct {
        const char* what;
        bool edit;      // 編集 of the row shown (2027/4/1), else 追加
        const char* typed;
        bool refused;
    } cases[] = {
        {"the same text", false, "2027/4/1", true},
        {"the same day as an era date", false, "令和9年4月1日", true},
        {"the same day with zeros", false, "2027/04/01", true},
        {"the day after", false, "2027/4/2", false},
        {"a row given its own date again", true, "R9/4/1", false},
        {"a row given another row's date", true, "2025-4-1", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // 編集 acts on the row of 2027/4/1, the second by date.
        w.cmdFirst_Click();
        if (c.edit) w.cmdNext_Click();
        const QStringList before = stored();
        MessageRecorder msgs;
        clickLikeAPerson(c.edit ? w.cmdEdit : w.cmdAdd);
        ASSERT_TRUE(w.Text1->hasFocus());
        QTest::keyClick(w.Text1, Qt::Key_A, Qt::ControlModifier);
        const QString typed = QString::fromUtf8(c.typed);
        // QTest::keyClicks imitates single key presses and suits ASCII. Text such as 令和 does not
        // come from single keys, so it is committed through an input method event instead.
        bool ascii = true;
        for (QChar ch : typed) ascii = ascii && ch.unicode() < 0x80;
        if (ascii) {
            QTest::keyClicks(w.Text1, typed);
        } else {
            QInputMethodEvent composed;  // typed through the input method
            composed.setCommitString(typed);
            QApplication::sendEvent(w.Text1, &composed);
        }
        clickLikeAPerson(w.cmdUpdate);
        if (c.refused) {
            // The edited row is given the date of the other row, so the message must name 2025,
            // which is 令和07. replace changes the string in place, hence the copy of held.
            const QString text = c.edit ? QString(held).replace(QStringLiteral("令和09年4月1日」（2027/04/01"),
                                                                 QStringLiteral("令和07年4月1日」（2025/04/01"))
                                        : held;
            EXPECT_TRUE(onlyMessage(msgs, text, QStringLiteral("入力エラー"), ui::Icon::Critical));
            EXPECT_EQ(stored(), before);
            EXPECT_TRUE(w.Text1->hasFocus());
            EXPECT_TRUE(w.adding() || w.editing());
            // Leaves the editing mode so that the next case can move between rows and start
            // afresh. The question this raises finds no queued answer and is accepted.
            clickLikeAPerson(w.cmdCancel);
        } else {
            EXPECT_TRUE(msgs.empty()) << msgs.texts().join(QLatin1Char('/')).toStdString();
            EXPECT_FALSE(w.adding() || w.editing());
        }
        // A row is gained only by an accepted addition. A refusal adds nothing, and an accepted
        // edit changes a row that is already there.
        EXPECT_EQ(stored().size(), before.size() + (c.refused || c.edit ? 0 : 1));
    }
    EXPECT_EQ(stored(), (QStringList{QStringLiteral("2|01|2025/4/1"), QStringLiteral("2|01|R9/4/1"),
                                     QStringLiteral("1|01|2027/4/2")}));

    // A file written before the refusal may hold a date twice: it opens with both rows, and
    // deleting one leaves the other.
    gConn->execute(QStringLiteral("insert into 施行日 (文章形式Code, 規程Code, 年月日) values ('1', '01', '2027/4/2')"));
    frmSekoubi old;
    old.load();
    // Three rows are left from the cases above, and the one just inserted makes four; the repeated
    // date is counted as a row of its own.
    EXPECT_EQ(old.rs1.RecordCount(), 4);
    old.cmdLast_Click();
    MessageRecorder msgs;
    old.cmdDelete_Click();
    EXPECT_EQ(stored().size(), 3);
}

TEST_F(Windows, ADateWindowThatDidNotLoadWritesNothing) {
    openCompany();
    // Without the table the load has to fail. The window must then bar adding as well as editing
    // and deleting, since there is nothing for any of them to write to.
    gConn->execute(QStringLiteral("DROP TABLE 施行日"));
    MessageRecorder msgs;
    frmSekoubi w;
    w.load();
    ASSERT_EQ(msgs.messages().size(), 1u);
    EXPECT_EQ(msgs.last().icon, ui::Icon::Critical);
    for (auto* b : {w.cmdAdd, w.cmdEdit, w.cmdDelete}) EXPECT_FALSE(b->isEnabled());
}

TEST_F(Windows, BackupDestinationFollowsTheFolderListAfterAVolumeChange) {
    makeCompany(QStringLiteral("A社"));
    frmBackup w;
    w.load();
    const QString loaded = w.drive();
    {
        // A volume that cannot be read: back to the volume of the folder list, with a warning.
        MessageRecorder msgs;
        w.Drive1->addItem(QStringLiteral("/no-such-volume"), QStringLiteral("/no-such-volume"));
        // Setting the index from code raises the same change signal as a choice by the user, so
        // the warning and the return to the old volume have both happened when this call returns.
        w.Drive1->setCurrentIndex(w.Drive1->count() - 1);
        ASSERT_EQ(msgs.messages().size(), 1u);
        EXPECT_EQ(msgs.last().text, QStringLiteral("バックアップ先の準備ができていません。"));
        EXPECT_EQ(msgs.last().icon, ui::Icon::Exclamation);
        EXPECT_EQ(msgs.last().title, QStringLiteral("バックアップの確認"));
        EXPECT_EQ(w.drive(), loaded);
    }
    // Another place chosen: the copy goes into the folder the list shows.
    const QString other = QDir(gAppPath).filePath(QStringLiteral("usb"));
    QDir().mkpath(other);
    MessageRecorder msgs;
    w.Drive1->addItem(other, other);
    w.Drive1->setCurrentIndex(w.Drive1->count() - 1);
    EXPECT_TRUE(msgs.empty());
    // A readable volume moves the folder tree to its own path, and from then on the tree decides
    // where the copy goes.
    EXPECT_EQ(w.dirPath(), other);
    w.Combo1->setCurrentIndex(w.Combo1->findText(QStringLiteral("A社")));
    w.cmdOK_Click();
    // In a folder the user chose, the file lies directly in it, usb/A社.db; BackupDB by contrast
    // keeps a folder for each company. BackupDB must not even be created here.
    EXPECT_TRUE(QFileInfo(QDir(other).filePath(QStringLiteral("A社.db"))).isFile());
    EXPECT_FALSE(QFileInfo::exists(backupFolder()));
    EXPECT_TRUE(w.isUnloaded());
}

// The company's folder went after the list was read, or a file stands in its place: the
// failure says which, with the folder's full path, and the window stays.
TEST_F(Windows, AFailedBackupIsReportedWithItsCauseAndTheWindowStays) {
    const QString folder = QDir::toNativeSeparators(companyFolder(QStringLiteral("A社")));
    for (bool file : {false, true}) {
        SCOPED_TRACE(file ? "a file in its place" : "gone");
        // Made anew in each round, because the round removes the company's folder further down.
        makeCompany(QStringLiteral("A社"));
        frmBackup w;
        w.load();
        // Chosen while the folder still exists. The window read its list on loading, so the
        // company stays chosen although its data is gone by the time of the click.
        w.Combo1->setCurrentIndex(w.Combo1->findText(QStringLiteral("A社")));
        QDir(companyFolder(QStringLiteral("A社"))).removeRecursively();
        // An empty file under the folder's name: the path then exists but is not a folder, which
        // calls for another message than a path that is missing.
        if (file) {
            QFile f(companyFolder(QStringLiteral("A社")));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        MessageRecorder msgs;
        w.cmdOK_Click();
        // The usual question comes first and the cause after it, so the state of the folder is
        // reported when the copy is made and not when the company is chosen.
        ASSERT_EQ(msgs.messages().size(), 2u);
        EXPECT_EQ(msgs.last().text,
                  QStringLiteral("バックアップに失敗しました。\n") +
                      (file ? QStringLiteral("フォルダ『%1』の場所に同じ名前のファイルがあります。").arg(folder)
                            : QStringLiteral("フォルダ『%1』が見つかりません。").arg(folder)));
        EXPECT_EQ(msgs.last().icon, ui::Icon::Exclamation);
        EXPECT_FALSE(w.isUnloaded());
        QFile::remove(companyFolder(QStringLiteral("A社")));
    }
}

// A folder in the program's Data folder chosen as the destination (the company's own, or Data
// itself): the window says why not and what to choose instead, copies nothing, and stays.
TEST_F(Windows, ABackupIntoTheDataFolderSaysWhyAndWhatToChooseInstead) {
    makeCompany(QStringLiteral("A社"));
    const QString inside = QDir(companyFolder(QStringLiteral("A社"))).filePath(QStringLiteral("控え"));
    QDir().mkpath(inside);
    // Two depths of the same mistake: a folder within the company's own folder, and the Data
    // folder itself.
    for (const QString& chosen : {inside, dataFolder()}) {
        SCOPED_TRACE(chosen.toStdString());
        frmBackup w;
        ASSERT_NO_FATAL_FAILURE(showActive(w));
        w.Drive1->addItem(chosen, chosen);
        w.Drive1->setCurrentIndex(w.Drive1->count() - 1);
        w.Combo1->setCurrentIndex(w.Combo1->findText(QStringLiteral("A社")));
        // Taken after the company and the inner folder were made, so that the comparison at the
        // end shows just what the attempt itself left behind.
        const QStringList before = QDir(dataFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        MessageRecorder msgs;
        QTest::mouseClick(w.cmdOK, Qt::LeftButton);
        ASSERT_EQ(msgs.messages().size(), 2u);
        EXPECT_EQ(msgs.last().text,
                  QStringLiteral("バックアップに失敗しました。\nバックアップ先『%1』は、会社のデータを置くDataフォルダ『%2』の中に"
                                 "あります。ドライブを変更せずにBackupDBへバックアップするか、Dataフォルダの外のフォルダを"
                                 "選んでください。")
                      .arg(QDir::toNativeSeparators(chosen), QDir::toNativeSeparators(dataFolder())));
        EXPECT_EQ(msgs.last().icon, ui::Icon::Exclamation);
        // Both levels are looked at, because a copy would land in a different place in each round:
        // inside 控え in the first, beside the company folders in the second.
        EXPECT_EQ(QDir(inside).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
        EXPECT_EQ(QDir(dataFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
        EXPECT_FALSE(w.isUnloaded());
    }
}
