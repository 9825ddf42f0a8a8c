// The regulation record editor as a user drives it: its records, indicators, field checks and
// the commands 追加, 編集, ｷｬﾝｾﾙ, 更新, 削除 and 前文の編集.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QTest>

#include "DictFixture.h"
#include "dictionary/frmDic01.h"
#include "globals/Globals.h"
#include "platform/db/Connection.h"
#include "platform/ui/DataBound.h"
#include "support/Checks.h"
#include "support/DictionaryWay.h"

namespace dict_test {
namespace {

using dictionary::frmDic01;
using testing_support::MessageRecorder;
using testing_support::ModalRecorder;

// Test literals are UTF-8, so they go through fromUtf8 explicitly. A null pointer would give a
// null QString, which compares equal to an empty one.
QString s(const char* t) { return QString::fromUtf8(t); }

using testing_support::clickLikeAPerson;

// Seeds style 1 with four records, 01 and 05 below the user range and 70 and 75 in it, and style 2
// with 01 alone. The tests lean on these numbers: four grid rows, "Record: 4" for the last one,
// and 71 as the first free user Code. Adding a record here shifts all three.
class KiteiWindowTest : public DictTest {
protected:
    void SetUp() override {
        DictTest::SetUp();
        kitei(s("1"), s("01"), s("就業規則"));
        // The last argument is 文章種別: "2" marks an agreement and selects Option1[1]. Records seeded
        // without it read back as 1 and select Option1[0]. Kinds alternate along the Codes (1, 2,
        // 1, 2), so each step to a neighbour must change the radio button.
        kitei(s("1"), s("05"), s("労使協定"), s("労使協定の正式名称"), s("2"));
        kitei(s("1"), s("70"), s("ユーザー規程"), s("ユーザー規程の正式名称"));
        kitei(s("1"), s("75"), s("ユーザー協定"), s("ユーザー協定の正式名称"), s("2"));
        kitei(s("2"), s("01"), s("就業規則（ですます）"));
        // The one preamble belongs to 01 of style 1, so Label6 has to appear on that record and
        // vanish on its neighbours.
        insert(s("前文"), {{"文章形式Code", "1"}, {"規程Code", "01"}, {"Code", "01"}, {"結合", "0"}, {"前文", s("前文")}});
        // A single chapter hangs under 70. Recoding tests read its 規程Code without a where clause,
        // and the deletion test expects the table to be empty afterwards; a second chapter would
        // upset both.
        chapter(s("1"), s("70"), s("01"), s("総則"));
    }
    // Reads one stored record straight from the database, past the window. The columns come back
    // joined by "|" in the order of the select: for example "1|70|ユーザー規程|0|ユーザー規程の正式名称|0|1" is
    // style, Code, name, changed flag, formal name, selected flag and kind.
    QString record(const char* style, const char* code) {
        const QStringList r = rows(s("select 文章形式Code, Code, 規程, 変更フラグ, 正式名称, 選択フラグ, 文章種別 from 規程 "
                                     "where 文章形式Code = ? and Code = ?"),
                                   {s(style), s(code)});
        // A missing record gives an empty string, which is how the tests assert that nothing was
        // stored or that a deletion went through.
        return r.isEmpty() ? QString() : r.first();
    }
    // Brings the window up for tests that need real focus or visibility; tests that merely call
    // the handlers make do with load(). The final activate() runs the form's own activation step,
    // the one a return from the preamble editor runs too.
    void open(frmDic01& w) {
        w.load();
        w.show();
        w.activateWindow();
        // Keyboard focus is given to widgets of the active window, so focusWidget() checks mean
        // nothing before this wait succeeds. A failed ASSERT here leaves this helper, not the
        // calling test.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        w.activate();
    }
    // Walks with the form's own buttons, so the record is reached as the current one with its
    // indicators read. The status text bounds the walk at the fourth record: without it a Code
    // that is absent would loop forever on the last record. A target beyond the fourth position
    // cannot be reached this way.
    void goTo(frmDic01& w, const char* code) {
        w.cmdFirst_Click();
        while (w.txtFields[0]->text() != s(code) && w.lblStatus->text() != s("Record: 4")) w.cmdNext_Click();
        // The walk also ends when it runs out at the fourth record, so the Code is checked once
        // more here.
        ASSERT_EQ(w.txtFields[0]->text(), s(code));
    }
};

TEST_F(KiteiWindowTest, OpeningShowsTheFirstRecordWithItsIndicators) {
    frmDic01 w;
    open(w);
    EXPECT_EQ(w.windowTitle(), s("「規則・規程・協定」の設定"));
    EXPECT_EQ(w.Label1->text(), s("である調"));
    EXPECT_EQ(w.txtFields[0]->text(), s("01"));
    EXPECT_EQ(w.txtFields[1]->text(), s("就業規則"));
    EXPECT_EQ(w.lblStatus->text(), s("Record: 1"));
    EXPECT_TRUE(w.Label6->isVisible());
    EXPECT_TRUE(w.Option1[0]->isChecked());
    // The global Code follows the record on display from the start; the preamble editor is handed
    // its regulation through it.
    EXPECT_EQ(gKiteiCode, s("01"));
    // Five records are stored, but the one of style 2 must stay out of the list.
    EXPECT_EQ(w.DataGrid1->model()->rowCount(), 4);
    for (QLineEdit* f : w.txtFields) EXPECT_FALSE(f->isEnabled());
    for (QRadioButton* o : w.Option1) EXPECT_FALSE(o->isEnabled());
    EXPECT_FALSE(w.Check1->isEnabled());
    EXPECT_FALSE(w.Check3->isEnabled());
    // Only the Code, the name and the two flags show in the grid.
    QStringList shown;
    // Hidden columns still count in the model's numbering, so the loop filters by isColumnHidden
    // and compares the headers rather than relying on fixed positions.
    for (int c = 0; c < w.DataGrid1->model()->columnCount(); ++c)
        if (!w.DataGrid1->isColumnHidden(c)) shown << w.DataGrid1->model()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(shown, (QStringList{s("Code"), s("規程"), s("変更フラグ"), s("選択フラグ")}));
    // Column 4 counts the hidden columns as well. The flag is displayed as the text False, not as
    // the stored 0.
    EXPECT_EQ(w.DataGrid1->model()->index(0, 4).data().toString(), s("False"));
}

TEST_F(KiteiWindowTest, AStyleWithoutRecords) {
    gConn->execute(s("delete from 規程 where 文章形式Code = '2'"));
    // The style has to be set before the window is built and loaded, since the form takes the
    // records of the style that gBunshoCode names.
    gBunshoCode = s("2");
    frmDic01 w;
    open(w);
    EXPECT_EQ(w.Label1->text(), s("ですます調"));
    for (QLineEdit* f : w.txtFields) EXPECT_EQ(f->text(), QString());
    for (QRadioButton* o : w.Option1) EXPECT_FALSE(o->isChecked());
    // Without a current record there is nothing to edit, delete or move to, so these go dark while
    // 追加 stays open as the way to a first record.
    for (QPushButton* b : {w.cmdEdit, w.cmdDelete, w.cmdFirst, w.cmdPrevious, w.cmdNext, w.cmdLast})
        EXPECT_FALSE(b->isEnabled());
    EXPECT_TRUE(w.cmdAdd->isEnabled());
    EXPECT_FALSE(w.Label6->isVisible());
    EXPECT_EQ(w.lblStatus->text(), s("Record: 0"));
}

TEST_F(KiteiWindowTest, MovingShowsEachRecordsKindAndPreamble) {
    frmDic01 w;
    open(w);
    // Each step starts where the previous one ended, so the rows cannot be reordered freely.
    // Traced: 01, next to 05, Ctrl+Down to the last (75), a blocked next, Up to 70, Ctrl+PageUp to
    // 01, a blocked previous, Ctrl+Shift+Down to 05, End to 75, Home to 01. Adding Shift turns
    // Ctrl+Down from a jump to the end into a single step.
    const struct {
        std::function<void()> move;
        const char* code;
        int kindOption;
        bool preamble;
    } steps[] = {
        {[&] { w.cmdNext_Click(); }, "05", 1, false},
        {[&] { QTest::keyClick(&w, Qt::Key_Down, Qt::ControlModifier); }, "75", 1, false},
        {[&] { w.cmdNext_Click(); }, "75", 1, false},  // beeps, stays on the last
        {[&] { QTest::keyClick(&w, Qt::Key_Up); }, "70", 0, false},
        {[&] { QTest::keyClick(&w, Qt::Key_PageUp, Qt::ControlModifier); }, "01", 0, true},
        {[&] { w.cmdPrevious_Click(); }, "01", 0, true},  // beeps, stays on the first
        {[&] { QTest::keyClick(&w, Qt::Key_Down, Qt::ControlModifier | Qt::ShiftModifier); }, "05", 1, false},
        {[&] { QTest::keyClick(&w, Qt::Key_End); }, "75", 1, false},
        {[&] { QTest::keyClick(&w, Qt::Key_Home); }, "01", 0, true},
    };
    // After each move four things must agree: the field, the global Code, the kind and the
    // preamble sign. A blocked move at either end must leave them as they were.
    for (const auto& step : steps) {
        SCOPED_TRACE(step.code);
        step.move();
        EXPECT_EQ(w.txtFields[0]->text(), s(step.code));
        EXPECT_EQ(gKiteiCode, s(step.code));
        EXPECT_TRUE(w.Option1[step.kindOption]->isChecked());
        EXPECT_EQ(w.Label6->isVisible(), step.preamble);
    }
    // Escape closes the form while it is browsing, with no entry under way.
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_TRUE(w.isUnloaded());
}

// A move whose reading fails is reported, and neither the preamble indicator nor 文章種別
// goes on showing the state of the record that was left; the next move shows them again.
TEST_F(KiteiWindowTest, AMoveWhoseReadingFailsShowsNothingOfTheRecordLeft) {
    frmDic01 w;
    open(w);
    ASSERT_TRUE(w.Label6->isVisible());  // 01 has its preamble
    ASSERT_TRUE(w.Option1[0]->isChecked());  // and is a 規則・規程; 05 is an agreement
    MessageRecorder msgs;
    // The fault strikes statements that mention 前文. The move itself still succeeds, so the form
    // stands on 05 while the reading of its indicators has failed.
    gConn->setFaultHook([](const QString& sql) {
        if (sql.contains(s("前文"))) throw db::DbError(s("injected"));
    });
    QTest::keyClick(&w, Qt::Key_Down);
    // The hook goes before the checks and the next move, so that the later step to 70 can read
    // normally.
    gConn->setFaultHook({});
    EXPECT_EQ(w.txtFields[0]->text(), s("05"));
    EXPECT_EQ(msgs.texts(), QStringList{s("injected")});
    EXPECT_FALSE(w.Label6->isVisible());
    EXPECT_FALSE(w.Option1[0]->isChecked());
    // 05 is an agreement, yet its own button stays off as well: neither kind is claimed when the
    // reading did not complete.
    EXPECT_FALSE(w.Option1[1]->isChecked());
    QTest::keyClick(&w, Qt::Key_Down);
    EXPECT_EQ(w.txtFields[0]->text(), s("70"));
    EXPECT_TRUE(w.Option1[0]->isChecked());
}

TEST_F(KiteiWindowTest, TheCodeFieldChecks) {
    // The shown column differs from the typed one where the check rewrites the field. A single
    // digit is padded, so 7 becomes 07 and is then refused as below 70. A shipped record gets its
    // own Code back, so 06 typed over 05 shows 05 again. The suggestion 71 comes from the seeds:
    // 70 is held, 71 is the lowest free one.
    const struct {
        const char* what;
        bool editing;
        const char* on;  // the record edited
        const char* typed;
        const char* shown;    // the field afterwards
        const char* message;  // nullptr: accepted
    } cases[] = {
        {"add: one digit", false, nullptr, "7", "07", "70～99を入力してください。･･･Code"},
        {"add: a free Code", false, nullptr, "76", "76", nullptr},
        // A Code the style holds names the first free one, and that the regulation there stays.
        {"add: a Code taken", false, nullptr, "75", "75",
         "Codeが重複しています。\rである調には、Code 75の規程「ユーザー協定」があります。追加する規程は、空いているCode 71にしてください"
         "（Code 75の規程を動かす必要はありません）。"},
        {"add: a Code of the other style only", false, nullptr, "01", "01", "70～99を入力してください。･･･Code"},
        {"add: empty", false, nullptr, "", "", "未入力は許されません。･･･Code"},
        {"add: pasted text", false, nullptr, "7x", "7x", "70～99を入力してください。･･･Code"},
        {"edit shipped: another Code", true, "05", "06", "05", "01～69は変更できません。･･･Code"},
        {"edit shipped: one digit for it", true, "05", "5", "05", "01～69は変更できません。･･･Code"},
        {"edit shipped: unchanged", true, "05", "05", "05", nullptr},
        {"edit user: unchanged", true, "75", "75", "75", nullptr},
        {"edit user: a Code taken", true, "75", "70", "70",
         "Codeが重複しています。\rである調には、Code 70の規程「ユーザー規程」があります。Codeを変えるときは、空いているCode 71に"
         "してください。"},
        {"edit user: a shipped Code", true, "75", "69", "69", "70～99を入力してください。･･･Code"},
        {"edit user: a free Code", true, "75", "80", "80", nullptr},
    };
    // A fresh window for each case keeps a refused entry from leaking into the next. The window is
    // not shown; the check is called directly, so no focus change takes part.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        frmDic01 w;
        w.load();
        if (c.editing) {
            goTo(w, c.on);
            w.cmdEdit_Click();
        } else {
            w.cmdAdd_Click();
        }
        w.txtFields[0]->setText(s(c.typed));
        MessageRecorder msgs;
        // The check returns true for a refusal, not for acceptance.
        EXPECT_EQ(w.nyuuryoku_check(0), c.message != nullptr);
        EXPECT_EQ(w.txtFields[0]->text(), s(c.shown));
        if (c.message)
            EXPECT_TRUE(testing_support::onlyMessage(msgs, s(c.message), s("入力エラー"), ui::Icon::Critical));
        else
            EXPECT_TRUE(msgs.empty());
    }
}

TEST_F(KiteiWindowTest, TheNameFieldChecks) {
    // Each of these kana counts as two toward the limit: 41 of them make 82 and are refused, while
    // 40 make exactly 80 and pass, as the last case shows.
    const QString long41 = QString(41, QChar(0x3042));
    // Field 1 is the display name and field 2 the formal name; the message ends with the name of
    // the field concerned. An empty message marks a text that is accepted.
    const struct {
        int field;
        QString text;
        QString message;
    } cases[] = {
        {1, long41, s("項目の長さ(82)が制限(80)を越えています。 ･･･表示名称")},
        {2, long41, s("項目の長さ(82)が制限(80)を越えています。 ･･･正式名称")},
        {1, s("規'程"), s("項目中に ' を含むことはできません。 ･･･表示名称")},
        {1, QString(), s("未入力は許されません。 ･･･表示名称")},
        {2, QString(40, QChar(0x3042)), QString()},
    };
    // One window serves all cases: the entry begun by 追加 stays open through the refusals, and each
    // case overwrites its field.
    frmDic01 w;
    w.load();
    w.cmdAdd_Click();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        w.txtFields[c.field]->setText(c.text);
        MessageRecorder msgs;
        EXPECT_EQ(w.nyuuryoku_check(c.field), !c.message.isEmpty());
        // These refusals are titled 入力のエラー, whereas those of the Code field are titled 入力エラー. Both
        // spellings are expected as they are.
        if (!c.message.isEmpty())
            EXPECT_TRUE(testing_support::onlyMessage(msgs, c.message, s("入力のエラー"), ui::Icon::Critical));
    }
}

TEST_F(KiteiWindowTest, LeavingARefusedFieldKeepsTheFocusButCancelDoesNot) {
    frmDic01 w;
    open(w);
    QTest::mouseClick(w.cmdAdd, Qt::LeftButton);
    ASSERT_EQ(QApplication::focusWidget(), w.txtFields[0]);
    QTest::keyClicks(w.txtFields[0], s("7a"));
    EXPECT_EQ(w.txtFields[0]->text(), s("7"));  // letters cannot be typed
    MessageRecorder msgs;
    // Clicking the next field makes the Code field lose focus, which triggers its check. The 7 is
    // padded to 07, refused, and the focus is put back, so the click does not get its field.
    clickLikeAPerson(w.txtFields[1]);
    EXPECT_EQ(msgs.texts(), QStringList{s("70～99を入力してください。･･･Code")});
    EXPECT_EQ(QApplication::focusWidget(), w.txtFields[0]);
    EXPECT_EQ(w.txtFields[0]->text(), s("07"));
    msgs.clear();
    // Only the question before the typing goes, no check of the Code.
    clickLikeAPerson(w.cmdCancel);
    // Exactly one message proves that leaving the field for ｷｬﾝｾﾙ skipped the check. Had the check
    // run, 07 would have been refused again and a second message recorded.
    ASSERT_EQ(msgs.texts().size(), 1);
    EXPECT_EQ(msgs.last().title, s("キャンセルの確認"));
    EXPECT_EQ(w.mode(), ui::RecordMode::Browsing);
    // Adding began on 01, so that is the record shown again.
    EXPECT_EQ(w.txtFields[0]->text(), s("01"));
}

TEST_F(KiteiWindowTest, TheFormalNameStartsAsTheDisplayName) {
    frmDic01 w;
    open(w);
    QTest::mouseClick(w.cmdAdd, Qt::LeftButton);
    QTest::keyClicks(w.txtFields[0], s("80"));
    // Return acts as leaving the field: 80 passes the check and the focus goes on to the display
    // name.
    QTest::keyClick(w.txtFields[0], Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), w.txtFields[1]);
    w.txtFields[1]->insert(s("新規程"));  // typed through the input method
    QTest::keyClick(w.txtFields[1], Qt::Key_Return);
    // The formal name was still empty when the display name was left, so it takes over the same
    // text.
    EXPECT_EQ(w.txtFields[2]->text(), s("新規程"));
    // A formal name already there stays.
    w.txtFields[2]->setText(s("別の名前"));
    // Entering and leaving the display name once more gives the copying a second chance to run,
    // this time with a formal name already filled in.
    clickLikeAPerson(w.txtFields[1]);
    clickLikeAPerson(w.txtFields[2]);
    EXPECT_EQ(w.txtFields[2]->text(), s("別の名前"));
}

TEST_F(KiteiWindowTest, AddingStoresANewUserRecord) {
    // The order matters: style 1 stores its 80 first, so that the same Code in style 2 meets an
    // existing regulation and raises the question.
    for (const char* style : {"1", "2"}) {
        SCOPED_TRACE(style);
        gBunshoCode = s(style);
        frmDic01 w;
        w.load();
        MessageRecorder msgs;
        w.cmdAdd_Click();
        // The window was loaded but not shown, so isVisible() would be false for each child.
        // isVisibleTo() asks whether the widget would show along with its window, which is what
        // the form controls here.
        EXPECT_FALSE(w.Command2->isVisibleTo(&w));
        EXPECT_FALSE(w.Label6->isVisibleTo(&w));
        EXPECT_FALSE(w.DataGrid1->isVisibleTo(&w));
        w.txtFields[0]->setText(s("80"));
        w.txtFields[1]->setText(s("新しい協定"));
        w.txtFields[2]->setText(s("新しい協定の正式名称"));
        w.Option1[1]->setChecked(true);
        w.cmdUpdate_Click();
        // The second style's 80 joins the first's after the question (はい).
        QStringList titles;
        for (const ui::Message& m : msgs.messages()) titles << m.title;
        EXPECT_EQ(titles, *style == '2' ? QStringList{company::kOneCodeTitle} : QStringList{});
        // A new record is stored with 変更フラグ 1 and 選択フラグ 0. The closing 2 is the kind chosen
        // through Option1[1].
        EXPECT_EQ(record(style, "80"), s(style) + s("|80|新しい協定|1|新しい協定の正式名称|0|2"));
        EXPECT_EQ(w.mode(), ui::RecordMode::Browsing);
        EXPECT_TRUE(w.Command2->isVisibleTo(&w));
        EXPECT_TRUE(w.DataGrid1->isVisibleTo(&w));
        for (QPushButton* b : {w.cmdEdit, w.cmdDelete, w.cmdFirst, w.cmdLast}) EXPECT_TRUE(b->isEnabled());
        // Ordered by Code in the grid.
        const auto* m = w.DataGrid1->model();
        // Column 2 of the model is the Code, and 80 sorts behind the seeded records of both
        // styles, so it must be in the last row.
        EXPECT_EQ(m->index(m->rowCount() - 1, 2).data().toString(), s("80"));
    }
}

TEST_F(KiteiWindowTest, UpdateRefusesAnEmptyFieldWithItsMessage) {
    const struct {
        int empty;
        const char* message;
    } cases[] = {{0, "未入力は許されません。･･･Code"},
                 {1, "未入力は許されません。･･･表示名称"},
                 {2, "未入力は許されません。･･･正式名称"}};
    // The second round repeats the three cases with no record left in the style, where the form
    // has no current record behind the entry. The deletion comes last because it is not undone
    // within the test.
    for (bool emptyList : {false, true}) {
        if (emptyList) gConn->execute(s("delete from 規程 where 文章形式Code = '1'"));
        for (const auto& c : cases) {
            SCOPED_TRACE(c.message);
            frmDic01 w;
            open(w);
            w.cmdAdd_Click();
            const QString values[] = {s("80"), s("名前"), s("正式名称")};
            // One field is left empty at a time and a kind is chosen below, so the message can
            // come from that field alone.
            for (int i = 0; i < 3; ++i) w.txtFields[i]->setText(i == c.empty ? QString() : values[i]);
            w.Option1[0]->setChecked(true);
            const QStringList before = snapshot();
            MessageRecorder msgs;
            w.cmdUpdate_Click();
            // Also when the list is empty.
            EXPECT_TRUE(testing_support::onlyMessage(msgs, s(c.message), s("入力エラー"), ui::Icon::Critical));
            // The focus must land on the field at fault, which is why this test opens the window
            // for real instead of only loading it.
            EXPECT_EQ(QApplication::focusWidget(), w.txtFields[c.empty]);
            EXPECT_EQ(w.mode(), ui::RecordMode::Adding);
            EXPECT_EQ(snapshot(), before);
        }
    }
}

// A 正式名称 that shows nothing -- blanks, a character that draws nothing, a mark with no letter to
// sit on, a 外字 -- would print a cover without its title: typed over a record's formal name, ［更新］
// refuses it as an empty one is refused, naming what it holds by its code points; the focus
// stays in the field, the entry goes on and nothing is stored. A title that shows, also beside
// blanks and above U+FFFF, is stored.
TEST_F(KiteiWindowTest, AFormalNameThatShowsNothingIsRefusedAsAnEmptyOne) {
    // In holds, several code points are joined by ・ in the order typed. The last case mixes
    // ideographic spaces with a character above U+FFFF, which takes two UTF-16 units and must be
    // judged as one character.
    const struct {
        QString typed;
        const char* holds;  // the code points named; empty: stored
    } cases[] = {
        {s("\u3000"), "U+3000"},
        {s("\u200B"), "U+200B"},
        {s("\u3164"), "U+3164"},
        {s("\u2800"), "U+2800"},
        {s("\u00AD"), "U+00AD"},
        {s("\u0301"), "U+0301"},
        {s("\u3000\u3099"), "U+3000・U+3099"},
        {s("\uE000"), "U+E000"},
        {QString::fromUcs4(U"\U000F0000"), "U+F0000"},
        {QString::fromUcs4(U"\u3000\U00020BB7\u3000規程"), ""},
    };
    // One window stays on 70 throughout: a refused case ends with ｷｬﾝｾﾙ and the accepted one with
    // a successful update, so each leaves the form browsing again on the same record.
    frmDic01 w;
    open(w);
    goTo(w, "70");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        clickLikeAPerson(w.cmdEdit);
        testing_support::typeOver(w.txtFields[2], c.typed);
        const QString before = record("1", "70");
        MessageRecorder msgs;
        clickLikeAPerson(w.cmdUpdate);
        if (!*c.holds) {
            EXPECT_TRUE(msgs.empty()) << msgs.texts().join(QLatin1Char('/')).toStdString();
            // The text is stored exactly as typed, blanks included. Changing the formal name alone
            // is enough to set 変更フラグ to 1.
            EXPECT_EQ(record("1", "70"), s("1|70|ユーザー規程|1|") + c.typed + s("|0|1"));
            continue;
        }
        EXPECT_TRUE(testing_support::onlyMessage(
            msgs, s("未入力は許されません。空白や見えない文字（%1）だけでは、入力していないのと同じです。 ･･･正式名称").arg(s(c.holds)),
            s("入力のエラー"), ui::Icon::Critical));
        EXPECT_EQ(QApplication::focusWidget(), w.txtFields[2]);
        EXPECT_EQ(w.mode(), ui::RecordMode::Editing);
        EXPECT_EQ(record("1", "70"), before);
        // The recorder of this round is still alive here and receives the question that ｷｬﾝｾﾙ
        // asks.
        clickLikeAPerson(w.cmdCancel);
    }
}

// The names print as the regulation's title (cover, contents, the first line) and in every list,
// where no value ever takes the place of a marker: a name typed with a whole marker of any mark is
// refused as a heading's is, the focus back in the field with its text, nothing stored.
TEST_F(KiteiWindowTest, ANameHoldsNoMarker) {
    // The cases cover each of the three marks, both name fields, and a marker at the start as well
    // as at the end of the text.
    const struct {
        size_t field;
        const char* typed;
    } cases[] = {{1, "☆0001☆規程"}, {2, "★0001★規程"}, {2, "規程◆0001◆"}};
    frmDic01 w;
    open(w);
    goTo(w, "70");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        clickLikeAPerson(w.cmdEdit);
        testing_support::typeOver(w.txtFields[c.field], s(c.typed));
        // Read after the typing and before ［更新］, so the comparison below isolates what the refused
        // update did to the store.
        const QString before = record("1", "70");
        MessageRecorder msgs;
        clickLikeAPerson(w.cmdUpdate);
        EXPECT_TRUE(testing_support::onlyMessage(msgs, s("規則・規程の名称には★・☆・◆の語句を入れられません。"),
                                                 s("入力エラー"), ui::Icon::Critical))
            << msgs.texts().join(QLatin1Char('/')).toStdString();
        EXPECT_EQ(QApplication::focusWidget(), w.txtFields[c.field]);
        EXPECT_EQ(w.txtFields[c.field]->text(), s(c.typed));
        EXPECT_EQ(record("1", "70"), before);
        clickLikeAPerson(w.cmdCancel);
    }
}

TEST_F(KiteiWindowTest, ANewRecordNeedsAKind) {
    // With the style emptied there is no current record whose kind could remain selected when the
    // entry begins.
    gConn->execute(s("delete from 規程 where 文章形式Code = '1'"));
    frmDic01 w;
    w.load();
    w.cmdAdd_Click();
    for (QRadioButton* o : w.Option1) EXPECT_FALSE(o->isChecked());
    w.txtFields[0]->setText(s("80"));
    w.txtFields[1]->setText(s("名前"));
    w.txtFields[2]->setText(s("名前"));
    MessageRecorder msgs;
    w.cmdUpdate_Click();
    EXPECT_TRUE(testing_support::onlyMessage(msgs, s("文章種別を指定してください。"), s("入力エラー"), ui::Icon::Critical));
    EXPECT_EQ(record("1", "80"), QString());
    // The refusal left the entry open, so choosing a kind and pressing 更新 again completes the same
    // entry without retyping.
    w.Option1[0]->setChecked(true);
    w.cmdUpdate_Click();
    EXPECT_EQ(record("1", "80"), s("1|80|名前|1|名前|0|1"));
}

TEST_F(KiteiWindowTest, EditingTheCodeRecodesAndKeepsTheChangedFlag) {
    // 変更フラグ speaks of the content, not of the Code: moving 70 to 72 leaves it 0, while renaming
    // the regulation sets it to 1. The chapter's 規程Code must follow the first change and stay put
    // in the second.
    const struct {
        const char* what;
        const char* code;
        const char* name;
        const char* record;
        const char* chapterOf;
    } cases[] = {
        {"the Code alone", "72", "ユーザー規程", "1|72|ユーザー規程|0|ユーザー規程の正式名称|0|1", "72"},
        {"the name alone", "70", "改名", "1|70|改名|1|ユーザー規程の正式名称|0|1", "70"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Undoes the previous round before a new window loads. The record may stand under 70 or 72
        // by then, so both are matched and brought back to 70 with its first name and a cleared
        // flag.
        gConn->execute(s("update 規程 set Code = '70', 規程 = 'ユーザー規程', 変更フラグ = 0 where Code in ('70', '72')"));
        gConn->execute(s("update 章 set 規程Code = '70'"));
        frmDic01 w;
        w.load();
        goTo(w, "70");
        w.cmdEdit_Click();
        w.txtFields[0]->setText(s(c.code));
        w.txtFields[1]->setText(s(c.name));
        MessageRecorder msgs;
        w.cmdUpdate_Click();
        EXPECT_TRUE(msgs.empty());
        EXPECT_EQ(record("1", c.code), s(c.record));
        EXPECT_EQ(scalar(s("select 規程Code from 章")).toString(), s(c.chapterOf));
        EXPECT_EQ(w.txtFields[0]->text(), s(c.code));  // the edited record stays current
    }
}

TEST_F(KiteiWindowTest, AFailedRecodeTakesEverythingBack) {
    frmDic01 w;
    w.load();
    goTo(w, "70");
    w.cmdEdit_Click();
    w.txtFields[0]->setText(s("72"));
    MessageRecorder msgs;
    // The fault hits during the update, when the recode is under way. The whole step has to be
    // rolled back, or the record and its chapter could end up under different Codes.
    EXPECT_TRUE(testing_support::cancelsWith(*gConn, msgs, testing_support::Fault("作成データ置換前"),
                                             [&] { w.cmdUpdate_Click(); }));
    EXPECT_EQ(w.mode(), ui::RecordMode::Editing);
    // The typed Code survives the failure, so the user can repeat 更新 at once; the second press
    // below does that and carries the chapter to 72.
    EXPECT_EQ(w.txtFields[0]->text(), s("72"));
    msgs.clear();
    w.cmdUpdate_Click();
    EXPECT_TRUE(msgs.empty());
    EXPECT_EQ(scalar(s("select 規程Code from 章")).toString(), s("72"));
}

// A recode that the store refuses (a record whose Code is no two-digit Code, as a company
// file written elsewhere may hold) is shown as the refusal it is, titled as the field's
// check titles it, and not as a failure taken back; the entry stays for another Code.
TEST_F(KiteiWindowTest, ARecodeRefusedByTheStoreIsShownAsARefusal) {
    // This fifth record sorts between 05 and 70, so goTo still finds it before its stop at the
    // fourth position.
    kitei(s("1"), s("7"), s("一桁の規程"));
    frmDic01 w;
    open(w);
    goTo(w, "7");
    clickLikeAPerson(w.cmdEdit);
    w.txtFields[0]->setText(s("72"));
    // The order by ID fixes the sequence, so that two readings can be compared as plain lists.
    const QStringList before = rows(s("select * from 規程 order by ID"));
    MessageRecorder msgs;
    clickLikeAPerson(w.cmdUpdate);
    EXPECT_TRUE(testing_support::onlyMessage(msgs, s("01～69は変更できません。･･･Code"), s("入力エラー"),
                                             ui::Icon::Critical, ui::Buttons::OK));
    EXPECT_EQ(w.mode(), ui::RecordMode::Editing);
    EXPECT_EQ(w.txtFields[0]->text(), s("72"));
    EXPECT_EQ(rows(s("select * from 規程 order by ID")), before);
    // A refusal must also close the transaction it happened in; one left open would take in the
    // statements that follow.
    EXPECT_FALSE(gConn->inTransaction());
}

TEST_F(KiteiWindowTest, CancelLeavesNothing) {
    frmDic01 w;
    w.load();
    const QStringList before = snapshot();
    // Each ｷｬﾝｾﾙ asks first; はい takes the entry back.
    MessageRecorder msgs;
    w.cmdAdd_Click();
    w.txtFields[0]->setText(s("80"));
    w.txtFields[1]->setText(s("捨てる"));
    w.cmdCancel_Click();
    EXPECT_EQ(w.txtFields[0]->text(), s("01"));
    goTo(w, "70");
    w.cmdEdit_Click();
    w.txtFields[0]->setText(s("72"));
    w.txtFields[1]->setText(s("捨てる"));
    // The kind is changed as well, since the radio buttons are restored separately from the text
    // fields and could be left behind.
    w.Option1[1]->setChecked(true);
    w.cmdCancel_Click();
    EXPECT_EQ(w.txtFields[0]->text(), s("70"));
    EXPECT_EQ(w.txtFields[1]->text(), s("ユーザー規程"));
    EXPECT_TRUE(w.Option1[0]->isChecked());
    for (QLineEdit* f : w.txtFields) EXPECT_FALSE(f->isEnabled());
    // Compares the database as a whole, so a stray write to a dependent table would show too.
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(msgs.texts().size(), 2);
    for (const ui::Message& m : msgs.messages()) EXPECT_EQ(m.title, s("キャンセルの確認"));
}

TEST_F(KiteiWindowTest, DeletionRefusalsAndTheQuestion) {
    frmDic01 w;
    w.load();
    {
        // Each block has its own recorder, so its messages are counted from zero.
        MessageRecorder msgs;
        goTo(w, "05");
        w.cmdDelete_Click();
        EXPECT_TRUE(testing_support::onlyMessage(msgs, s("ユーザー追加データ以外は削除できません。"), s("削除制限"),
                                                 ui::Icon::Critical));
    }
    {
        // Composed, on the list.
        insert(s("作成データ補助～条"), {{"順番", 1}, {"種別", "1"}, {"規程Code", "70"}, {"文章形式Code", "1"}});
        // The regulation counts as in use through both the composed row and its 選択フラグ; the two are
        // set together here and cleared together below.
        gConn->execute(s("update 規程 set 選択フラグ = 1 where 文章形式Code = '1' and Code = '70'"));
        MessageRecorder msgs;
        goTo(w, "70");
        w.cmdDelete_Click();
        ASSERT_EQ(msgs.messages().size(), 1u);
        // Just the beginning of the text is compared: the reason and the place where the
        // regulation is in use. What follows is left open by this test.
        EXPECT_TRUE(msgs.last().text.startsWith(s("作成データとして使用中なので削除できません。\r「ユーザー規程」は、である調の"
                                                  "［作成・改訂］のリストにあり")))
            << msgs.last().text.toStdString();
        EXPECT_EQ(msgs.last().title, s("削除制限"));
        EXPECT_EQ(msgs.last().icon, ui::Icon::Critical);
        // With the use removed, the next 削除 on the same record gets past the refusal and reaches
        // the question.
        gConn->execute(s("delete from 作成データ補助～条"));
        gConn->execute(s("update 規程 set 選択フラグ = 0"));
    }
    const QStringList before = snapshot();
    MessageRecorder msgs;
    msgs.answer(ui::Answer::No);
    // The window still stands on 70 from the block above, so no move is needed.
    w.cmdDelete_Click();
    ASSERT_EQ(msgs.messages().size(), 1u);
    EXPECT_EQ(msgs.last().text, s(" 70 ユーザー規程 を削除しますか？\r前文および章以下のデータがある場合は、それらも一緒に削除します。\r"
          "削除したデータは元に戻せません。"));
    EXPECT_EQ(msgs.last().title, s("削除の確認"));
    EXPECT_EQ(msgs.last().buttons, ui::Buttons::YesNo);
    EXPECT_EQ(msgs.last().icon, ui::Icon::None);
    EXPECT_EQ(snapshot(), before);
    EXPECT_TRUE(w.Option1[0]->isChecked());
    EXPECT_TRUE(w.cmdDelete->isEnabled());
}

TEST_F(KiteiWindowTest, DeletingTakesTheDependentRowsAndShowsWhatIsLeft) {
    frmDic01 w;
    w.load();
    MessageRecorder msgs;
    goTo(w, "75");  // the last one
    // The recorder answers the question with はい unless told otherwise, so this click really
    // deletes.
    w.cmdDelete_Click();
    EXPECT_EQ(record("1", "75"), QString());
    // With the last record gone the form steps back to the new last one, and the kind has to be
    // read anew: 75 was an agreement, 70 is not.
    EXPECT_EQ(w.txtFields[0]->text(), s("70"));  // the new last
    EXPECT_TRUE(w.Option1[0]->isChecked());
    w.cmdDelete_Click();
    EXPECT_EQ(record("1", "70"), QString());
    // The chapter seeded under 70 goes with its regulation.
    EXPECT_EQ(scalar(s("select count(*) from 章")).toInt(), 0);
    EXPECT_EQ(w.txtFields[0]->text(), s("05"));
    EXPECT_TRUE(w.Option1[1]->isChecked());
    EXPECT_EQ(msgs.messages().size(), 2u);  // the two questions

    // The only record of a style.
    gConn->execute(s("delete from 規程 where 文章形式Code = '2'"));
    // A user Code is used because records below 70 would be refused. As the only record of the
    // style it is current right after load().
    kitei(s("2"), s("90"), s("ひとつだけ"));
    gBunshoCode = s("2");
    frmDic01 only;
    only.load();
    only.cmdDelete_Click();
    EXPECT_EQ(scalar(s("select count(*) from 規程 where 文章形式Code = '2'")).toInt(), 0);
    for (QPushButton* b : {only.cmdEdit, only.cmdDelete, only.cmdFirst, only.cmdPrevious, only.cmdNext, only.cmdLast})
        EXPECT_FALSE(b->isEnabled());
    EXPECT_TRUE(only.DataGrid1->isVisibleTo(&only));
    EXPECT_EQ(only.lblStatus->text(), s("Record: 0"));
}

TEST_F(KiteiWindowTest, AFailedDeletionTakesEverythingBack) {
    frmDic01 w;
    w.load();
    goTo(w, "70");
    const QStringList before = snapshot();
    MessageRecorder msgs;
    {
        // The fault sits on the removal of the chapters, one part of a deletion that spans several
        // tables. The inner scope ends the fault before the checks read the database.
        testing_support::Injected fault(*gConn, testing_support::Fault("delete from \"章\""));
        w.cmdDelete_Click();
    }
    // The question comes first, since it is answered before anything is deleted; the notice of the
    // cancellation follows it.
    EXPECT_EQ(msgs.messages().front().title, s("削除の確認"));
    EXPECT_TRUE(testing_support::cancellationShown(msgs, {}, 1));
    EXPECT_EQ(snapshot(), before);
    EXPECT_FALSE(gConn->inTransaction());
    EXPECT_EQ(w.DataGrid1->model()->rowCount(), 4);
}

TEST_F(KiteiWindowTest, ThePreambleButtonHandsOverTheCurrentRegulation) {
    ModalRecorder modals;
    frmDic01 w;
    open(w);
    goTo(w, "75");
    w.Command2_Click();
    // The preamble editor learns its subject from three globals: the Code, the kind (2, as 75 is
    // an agreement) and the style. All three must be in place when the button is pressed.
    EXPECT_EQ(gKiteiCode, s("75"));
    EXPECT_EQ(gBunshoShubetsu, s("2"));
    EXPECT_EQ(gBunshoCode, s("1"));
    // Coming back reads the records again and stays on the record that was current.
    w.activate();
    EXPECT_EQ(w.txtFields[0]->text(), s("75"));
    EXPECT_EQ(gKiteiCode, s("75"));
    // Tells a kept position from a lost one: had the form fallen back to its first record, 01
    // would show its preamble sign.
    EXPECT_FALSE(w.Label6->isVisible());
}

// The user adds a regulation, edits its preamble and comes back to edit it again: each time
// the window stands on the new regulation, whose preamble 前文の編集 then opens.
TEST_F(KiteiWindowTest, TheNewRecordStaysCurrentAfterItsUpdateAndItsPreambleEditor) {
    testing_support::ProgramRuns run;
    QStringList opened;
    // The callback runs inside the program's own flow, with the window opened as a user opens it.
    // An ASSERT that fails in the callback leaves the callback alone.
    testing_support::throughTheRegulations(run, 0, [&](frmDic01* editor) {
        frmDic01& w = *editor;
        clickLikeAPerson(w.cmdAdd);
        QTest::keyClicks(w.txtFields[0], s("80"));
        w.txtFields[1]->setText(s("新しい規程"));
        w.txtFields[2]->setText(s("新しい規程"));
        clickLikeAPerson(w.Option1[0]);
        MessageRecorder msgs;
        clickLikeAPerson(w.cmdUpdate);
        // No question about a shared Code is expected: the other style holds just 01, so 80 is new
        // to both.
        ASSERT_TRUE(msgs.empty()) << msgs.texts().join(s("/")).toStdString();
        EXPECT_EQ(w.txtFields[0]->text(), s("80"));
        // Four seeded records and the new one, which sorts last, give position 5.
        EXPECT_EQ(w.lblStatus->text(), s("Record: 5"));
        // Two trips are made because the return itself reads the records again; the second one
        // starts from a position that had to survive that reading.
        for (int k = 0; k < 2; ++k) {
            // The answer is registered before the click, as the dialog runs while the click is
            // still being handled. It notes the dialog's class and the global Code at that moment.
            run.answer<QDialog>([&](QDialog* d) { opened << d->metaObject()->className() + s(" ") + gKiteiCode; });
            clickLikeAPerson(w.Command2);
            ASSERT_TRUE(run.backIn(&w));  // the preamble editor has closed
            EXPECT_EQ(w.txtFields[0]->text(), s("80"));
            EXPECT_EQ(gKiteiCode, s("80"));
        }
        EXPECT_EQ(opened, (QStringList{s("dictionary::frmDic02_2 80"), s("dictionary::frmDic02_2 80")}));
        // A record gone meanwhile leaves the first one current.
        gConn->execute(s("delete from 規程 where 文章形式Code = '1' and Code = '80'"));
        w.activate();
        EXPECT_EQ(w.txtFields[0]->text(), s("01"));
    });
}

TEST_F(KiteiWindowTest, AWindowThatDidNotLoadWritesNothing) {
    // Renaming the table makes the form's first reading fail while the connection itself stays
    // usable.
    gConn->execute(s("alter table 規程 rename to 規程の退避"));
    MessageRecorder msgs;
    frmDic01 w;
    w.load();
    ASSERT_EQ(msgs.messages().size(), 1u);
    // With no list read, all three ways to begin a write are shut, 追加 included, unlike the case of
    // an empty style where 追加 stays open.
    for (QPushButton* b : {w.cmdAdd, w.cmdEdit, w.cmdDelete}) EXPECT_FALSE(b->isEnabled());
}


// The regulations of a company as a user left them: the shipped 01 to 04, 51 and 52, and the
// user's 70, in a grid where 52 shows only its upper half.
class SevenRegulationsTest : public DictTest {
protected:
    void SetUp() override {
        DictTest::SetUp();
        for (const char* code : {"01", "02", "03", "04", "51", "52"}) kitei(s("1"), s(code), s("規程") + s(code));
        kitei(s("1"), s("70"), s("ユーザー規程"));
    }
};

// Whichever way the user comes to a regulation in the grid, the row drawn as chosen is the one
// the form shows and the counter counts, and 削除 and 前文の編集 act on it.
TEST_F(SevenRegulationsTest, TheRowHighlightedIsTheRegulationShownAndActedOn) {
    using enum testing_support::RowGesture;
    const QString refused = s("ユーザー追加データ以外は削除できません。");
    const QString question =
        s(" 70 ユーザー規程 を削除しますか？\r前文および章以下のデータがある場合は、それらも一緒に削除します。\r"
          "削除したデータは元に戻せません。");
    // The removal member is a reference to one of the two strings above, which must therefore
    // outlive the table. 52 is refused deletion and opens frmDic02, while the user's 70 gets the
    // question and opens frmDic02_2.
    const struct {
        testing_support::RowGesture how;
        int row;
        const char* code;
        const QString& removal;  // what 削除 says
        const char* preambleEditor;
    } cases[] = {
        {Click, 5, "52", refused, "frmDic02"},
        {PressMoveRelease, 5, "52", refused, "frmDic02"},
        {PressHoldMoveRelease, 5, "52", refused, "frmDic02"},
        {KeysDown, 6, "70", question, "frmDic02_2"},
        {WheelThenClick, 5, "52", refused, "frmDic02"},
        {WheelThenClick, 6, "70", question, "frmDic02_2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "gesture " << static_cast<int>(c.how) << ", " << c.code);
        testing_support::ProgramRuns run;
        testing_support::throughTheRegulations(run, 0, [&](frmDic01* editor) {
            frmDic01& w = *editor;
            ASSERT_EQ(w.DataGrid1->model()->rowCount(), 7);
            // Row 5 is cut by the lower edge of the grid. Choosing such a row can make a view
            // scroll under the pointer, which is where highlight and current record could part.
            testing_support::cutGridThrough(w.DataGrid1, 5);
            testing_support::chooseRow(w.DataGrid1, c.how, c.row);

            QStringList highlighted;
            // Collects each highlighted row rather than the current one, so a second row left
            // drawn as chosen would fail the comparison.
            for (int row : testing_support::highlightedRows(w.DataGrid1))
                highlighted << w.DataGrid1->model()->index(row, 2).data().toString();
            EXPECT_EQ(highlighted, QStringList{s(c.code)});
            EXPECT_EQ(w.txtFields[0]->text(), s(c.code));
            // The counter starts at 1 and the rows at 0: row 5, the regulation 52, reads Record:
            // 6.
            EXPECT_EQ(w.lblStatus->text(), QStringLiteral("Record: %1").arg(c.row + 1));

            MessageRecorder msgs;
            // いいえ keeps 70 in place, since the same record is still needed for the preamble editor
            // below. For 52 the refusal comes without a question.
            msgs.answer(ui::Answer::No);
            clickLikeAPerson(w.cmdDelete);
            EXPECT_EQ(msgs.texts(), QStringList{c.removal});
            // The empty handler does nothing of its own with the dialog; which editor appeared is
            // read from the run's list afterwards.
            run.answer<QDialog>([](QDialog*) {});
            clickLikeAPerson(w.Command2);
            ASSERT_TRUE(run.backIn(&w));
            EXPECT_EQ(run.shown().last(), s(c.preambleEditor));
            EXPECT_EQ(gKiteiCode, s(c.code));
        });
    }
}

}  // namespace
}  // namespace dict_test
