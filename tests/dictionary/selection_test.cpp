// The dictionary selection: the style page and the level page with its cascading lists,
// driven on shown windows with real clicks and keys.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QLineEdit>
#include <QApplication>
#include <QTest>
#include <functional>

#include "DictFixture.h"
#include "app/TaskWindows.h"
#include "company/CascadingLists.h"
#include "dictionary/frmDic01.h"
#include "dictionary/frmDicsentaku.h"
#include "dictionary/frmDicsentakuSub.h"
#include "globals/Globals.h"
#include "platform/db/Connection.h"
#include "platform/ui/DataBound.h"
#include "support/Checks.h"

namespace dict_test {
namespace {

using dictionary::frmDicsentaku;
using dictionary::frmDicsentakuSub;
using testing_support::MessageRecorder;
using testing_support::ModalRecorder;

// Takes the literals as UTF-8, so the Japanese captions, messages and SQL below become the same
// QString whatever 8-bit encoding the platform uses.
QString s(const char* t) { return QString::fromUtf8(t); }

// The order matters: load() runs before the window is shown, and the form's own activate() only
// after Qt reports the window active. A false result means it never became active in time, and
// then no check of focus or keys would mean anything, so callers test it. Tests that stand for a
// return from another window call activate() again by hand.
bool openAsShown(ui::Form& w) {
    w.load();
    w.show();
    w.activateWindow();
    if (!QTest::qWaitForWindowActive(&w)) return false;
    w.activate();
    return true;
}

// What a list offers once opened.
QStringList offered(ui::DataCombo* c) {
    // A list whose popup is closed gives an empty result, so a comparison with the expected
    // entries fails instead of reading rows that nobody can see.
    QStringList out;
    if (!c->view()->isVisible()) return out;
    // Reads the display texts in row order, so comparing the result also checks how the list is
    // sorted.
    for (int r = 0; r < c->view()->model()->rowCount(); ++r) out << c->view()->model()->index(r, 0).data().toString();
    return out;
}

// Opens the list with a click, picks the entry showing `text` with the keyboard as a person
// would, and closes it.
void pick(ui::DataCombo* c, const QString& text) {
    QTest::mouseClick(c, Qt::LeftButton);
    // The search has to follow the click, because the lists get their rows only when they are
    // entered; before that, findText() could find nothing.
    const int at = c->findText(text);
    // A failed ASSERT leaves only pick(), not the test that called it, so the steps after it still
    // run and may report failures that follow from this one.
    ASSERT_GE(at, 0) << text.toStdString();
    // The row is made current in the view directly; it is the Enter key on the popup that turns it
    // into the list's choice.
    c->view()->setCurrentIndex(c->view()->model()->index(at, 0));
    QTest::keyClick(c->view(), Qt::Key_Return);
}

// The fixture puts the small dictionary in place before each test. The tests count on regulation
// 01 (就業規則) having chapters 9 and 10, and regulation 70 (ユーザー規程) having no chapter; changing that
// data changes the rows, key counts and codes expected below.
class SelectionTest : public DictTest {
protected:
    void SetUp() override {
        DictTest::SetUp();
        smallDictionary();
    }
    // Lists are numbered 1 to 6 from the top, as in row(k), while the Label7 array starts at 0.
    // The code label of list k is therefore Label7[k - 1] throughout.
    ui::DataCombo* list(frmDicsentakuSub& w, int k) { return w.lists().row(k).list; }
};

// ---------------------------------------------------------------------------------------
// The style page

TEST_F(SelectionTest, TheMainWindowsDictionaryButtonOpensTheStylePage) {
    // The window comes back as a plain QDialog, so the cast below is what proves which page was
    // made. The caller owns it, hence the delete.
    QDialog* w = app::makeTaskWindow(app::TaskWindow::Dicsentaku);
    ASSERT_NE(qobject_cast<frmDicsentaku*>(w), nullptr);
    delete w;
}

TEST_F(SelectionTest, TheStylePageHandsItsStyleToTheLevelPage) {
    for (int option : {0, 1}) {
        SCOPED_TRACE(option);
        ModalRecorder modals;
        QString styleName;
        // The callback has to be registered before Command1_Click(), which opens the level page as
        // a modal window; the callback runs while that page is open, so its label can be read
        // before the page is gone.
        modals.drive([&](QDialog* d) {
            styleName = static_cast<frmDicsentakuSub*>(d)->Label10->text();
            return 0;
        });
        frmDicsentaku w;
        w.load();
        EXPECT_TRUE(w.Option1[0]->isChecked());
        w.Option1[option]->setChecked(true);
        w.Command1_Click();
        // The style code is the index of the button plus one: button 0 stores "1" and button 1
        // stores "2".
        EXPECT_EQ(gBunshoCode, option == 0 ? s("1") : s("2"));
        EXPECT_EQ(modals.shown(), QStringList{s("frmDicsentakuSub")});
        EXPECT_EQ(styleName, option == 0 ? s("である調") : s("ですます調"));
        // The style page stays loaded beneath the level page, so it is still there when the level
        // page closes.
        EXPECT_FALSE(w.isUnloaded());
    }
}

TEST_F(SelectionTest, TheStylePageRefusesNoStyleAndClosesWithoutClearing) {
    ModalRecorder modals;
    MessageRecorder msgs;
    frmDicsentaku w;
    w.load();
    for (QRadioButton* o : w.Option1) {
        // Qt does not let the checked button of an exclusive group be unchecked, so exclusivity is
        // switched off first; otherwise one style would stay chosen and the refusal would not be
        // reached.
        o->setAutoExclusive(false);
        o->setChecked(false);
    }
    // A value set beforehand shows that neither the refusal nor the later close writes to the
    // variable; it is compared at the end.
    gBunshoCode = s("2");
    w.Command1_Click();
    EXPECT_TRUE(testing_support::onlyMessage(msgs, s("文章形式を指定してください。"), s("文章形式の指定"),
                                             ui::Icon::Critical));
    // The refusal comes before the level page is opened, not after it.
    EXPECT_TRUE(modals.shown().isEmpty());
    gKiteiCodeCombo = s("01");
    w.Command2_Click();
    EXPECT_TRUE(w.isUnloaded());
    EXPECT_EQ(gBunshoCode, s("2"));
    EXPECT_EQ(gKiteiCodeCombo, s("01"));
}

// ---------------------------------------------------------------------------------------
// The level page

TEST_F(SelectionTest, ANewLevelPageStartsAtTheRegulations) {
    // A level left over from earlier use must not carry over: load() puts the variable back to "1"
    // to match the first option, which is checked.
    gShubetsu = s("5");
    frmDicsentakuSub w;
    w.load();
    EXPECT_EQ(w.windowTitle(), s("ディクショナリ管理（種別の指定）"));
    EXPECT_EQ(w.Label10->text(), s("である調"));
    EXPECT_TRUE(w.Option2[0]->isChecked());
    EXPECT_EQ(w.Label11->text(), s("規則・規程・労使協定は、そのまま「次へ」をクリックしてください"));
    EXPECT_EQ(w.Label8->text(), QString());
    EXPECT_EQ(gShubetsu, s("1"));
    for (int k = 1; k <= 6; ++k) {
        EXPECT_FALSE(w.lists().isShown(k)) << k;
        EXPECT_EQ(w.Label7[k - 1]->text(), QString());
    }
    EXPECT_TRUE(w.Command1->isEnabled());
}

// Option n shows the first n lists and stores level n + 1. Option 2, for example, stores "3" and
// shows 規則・規程 and 章, the two lists needed to say where an article belongs. The cases rise by one,
// so each step adds one list.
TEST_F(SelectionTest, EachLevelShowsTheListsAboveIt) {
    const struct {
        int option;
        QString shubetsu;
        QStringList captions;
        QString guidance;
    } cases[] = {
        {0, s("1"), {}, s("規則・規程・労使協定は、そのまま「次へ」をクリックしてください")},
        {1, s("2"), {s("規則・規程:")}, s("「規則・規程・労使協定」を指定してください")},
        {2, s("3"), {s("規則・規程:"), s("章:")}, s("「規則・規程・労使協定」と「章」を指定してください")},
        {3, s("4"), {s("規則・規程:"), s("章:"), s("条:")}, s("「規則・規程・労使協定」～「条」を指定してください")},
        {4, s("5"), {s("規則・規程:"), s("章:"), s("条:"), s("項:")}, s("「規則・規程・労使協定」～「項」を指定してください")},
        {5, s("6"), {s("規則・規程:"), s("章:"), s("条:"), s("項:"), s("号:")},
         s("「規則・規程・労使協定」～「号」を指定してください")},
        {6, s("7"), {s("規則・規程:"), s("章:"), s("条:"), s("項:"), s("号:"), s("①～⑳:")},
         s("「規則・規程・労使協定」～「①～⑳」を指定してください")},
    };
    frmDicsentakuSub w;
    w.load();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.option);
        w.Option2[c.option]->click();
        EXPECT_EQ(gShubetsu, c.shubetsu);
        QStringList shown;
        for (int k = 1; k <= 6; ++k) {
            const bool on = w.lists().isShown(k);
            // The window is never shown here, so isVisible() would be false for every widget.
            // isVisibleTo(&w) tells whether the widget would appear if the window did.
            EXPECT_EQ(w.Label7[k - 1]->isVisibleTo(&w), on);
            EXPECT_EQ(w.lists().row(k).caption->isVisibleTo(&w), on);
            if (on) shown << w.lists().row(k).caption->text();
        }
        EXPECT_EQ(shown, c.captions);
        EXPECT_EQ(w.Label11->text(), c.guidance);
        // The "Code" heading belongs to the code labels beside the lists, so it is blank at the
        // level that shows no list.
        EXPECT_EQ(w.Label8->text(), c.option == 0 ? QString() : s("Code"));
    }
    // Going from six lists straight back to none checks that lists are hidden again, which the
    // rising cases above do not cover.
    w.Option2[0]->click();
    for (int k = 1; k <= 6; ++k) EXPECT_FALSE(w.lists().isShown(k));
}

// Each list of the cascade, reached with Tab and opened with Space while nothing is chosen in
// it, stands on no entry: Enter picks none; Down, then Enter, picks as in any list, and the
// list below follows.
TEST_F(SelectionTest, EachListShowsAChoiceOnlyWhenThereIsOne) {
    MessageRecorder msgs;
    frmDicsentakuSub w;
    ASSERT_TRUE(openAsShown(w));
    w.Option2[6]->click();
    // With no entry current, the first Down lands on the first row. One Down therefore takes
    // regulation 01, while two Downs pass chapter 9 and take chapter 10. The order of the rows
    // matters too, as each list is filled from the choice made in the one above.
    const struct {
        int level;
        int downs;  // then Enter
        const char* chosen;
    } lists[] = {{1, 1, "01"}, {2, 2, "10"}, {3, 1, "0001"}};
    for (const auto& l : lists) {
        SCOPED_TRACE(l.level);
        ui::DataCombo* c = list(w, l.level);
        ASSERT_TRUE(testing_support::tabInto(c));
        QTest::keyClick(c, Qt::Key_Space);
        ASSERT_TRUE(c->view()->isVisible());
        EXPECT_FALSE(c->view()->currentIndex().isValid()) << "row " << c->view()->currentIndex().row();
        QTest::keyClick(c->view(), Qt::Key_Return);
        // Enter without a current entry may leave the popup open. It has to be closed before the
        // next Space, which is meant to open the list afresh.
        if (c->view()->isVisible()) QTest::keyClick(c->view(), Qt::Key_Escape);
        EXPECT_EQ(c->BoundText(), QString());
        QTest::keyClick(c, Qt::Key_Space);
        for (int d = 0; d < l.downs; ++d) QTest::keyClick(c->view(), Qt::Key_Down);
        QTest::keyClick(c->view(), Qt::Key_Return);
        EXPECT_EQ(c->BoundText(), s(l.chosen));
    }
    EXPECT_TRUE(msgs.empty());
}

TEST_F(SelectionTest, TheListsFillOnTheFirstClickAndCascade) {
    MessageRecorder msgs;
    frmDicsentakuSub w;
    ASSERT_TRUE(openAsShown(w));
    w.Option2[6]->click();  // イ～ネ: all six lists

    // The first click opens the regulation list filled, in Code order.
    QTest::mouseClick(w.DataCombo1, Qt::LeftButton);
    EXPECT_EQ(offered(w.DataCombo1), (QStringList{s("就業規則"), s("ユーザー規程")}));
    // pick() opens the list with a click of its own, so a popup that is still open is closed
    // first.
    w.DataCombo1->hidePopup();
    pick(w.DataCombo1, s("就業規則"));
    EXPECT_EQ(w.Label7[0]->text(), s("01"));

    // Chapters by the integer value of their Code (9 before 10).
    QTest::mouseClick(w.DataCombo2, Qt::LeftButton);
    EXPECT_EQ(offered(w.DataCombo2), (QStringList{s("第九の章"), s("第十の章")}));
    // By the time the chapter list is open, the variable holds the regulation chosen above it. The
    // same holds further down: gShoCode is checked after the article list was used, and gJoCode
    // with the paragraph list open.
    EXPECT_EQ(gKiteiCodeCombo, s("01"));
    w.DataCombo2->hidePopup();
    pick(w.DataCombo2, s("第十の章"));
    pick(w.DataCombo3, s("目的"));
    EXPECT_EQ(gShoCode, s("10"));
    // Paragraphs: the single row and the first piece, never a later piece.
    QTest::mouseClick(w.DataCombo4, Qt::LeftButton);
    EXPECT_EQ(offered(w.DataCombo4), (QStringList{s("第一項"), s("第二項の一")}));
    EXPECT_EQ(gJoCode, s("0001"));
    w.DataCombo4->hidePopup();
    pick(w.DataCombo4, s("第二項の一"));
    pick(w.DataCombo5, s("第一号"));
    pick(w.DataCombo6, s("丸一"));
    EXPECT_EQ(gKouCode, s("02"));
    EXPECT_EQ(gGouCode, s("01"));
    QStringList codes;
    for (QLabel* l : w.Label7) codes << l->text();
    // The labels show the codes of the whole path from the top. The fourth is "02" because the
    // first piece of a split paragraph stands for paragraph 02.
    EXPECT_EQ(codes, (QStringList{s("01"), s("10"), s("0001"), s("02"), s("01"), s("01")}));
    EXPECT_TRUE(msgs.empty());

    // Another regulation empties every list below it with its Code.
    pick(w.DataCombo1, s("ユーザー規程"));
    EXPECT_EQ(w.Label7[0]->text(), s("70"));
    // The loop starts at 2 because list 1 holds the new choice; every list below it must lose both
    // its bound code and its label.
    for (int k = 2; k <= 6; ++k) {
        EXPECT_EQ(list(w, k)->BoundText(), QString()) << k;
        EXPECT_EQ(w.Label7[k - 1]->text(), QString()) << k;
    }
    // Entering a list empties its own choice and everything below it.
    pick(w.DataCombo1, s("就業規則"));
    pick(w.DataCombo2, s("第十の章"));
    pick(w.DataCombo3, s("目的"));
    // The list is only opened and closed here, with nothing picked. That alone drops chapter 10
    // and article 0001, so a list that is entered again has to be chosen again.
    QTest::mouseClick(w.DataCombo2, Qt::LeftButton);
    w.DataCombo2->hidePopup();
    EXPECT_EQ(w.DataCombo2->BoundText(), QString());
    EXPECT_EQ(w.DataCombo3->BoundText(), QString());
    EXPECT_EQ(w.Label7[2]->text(), QString());
    EXPECT_TRUE(msgs.empty());
}

// A regulation without chapters chosen for a level below the chapters: its chapter list would
// be empty, and the page says why and how to go on -- a chapter first, or the one chapter 00
// of a regulation without chapters. The word goes with another regulation or level, and once
// the regulation has a chapter when the page is active again.
TEST_F(SelectionTest, ARegulationWithoutChaptersIsSaidToNeedOneFirst) {
    MessageRecorder msgs;
    frmDicsentakuSub w;
    ASSERT_TRUE(openAsShown(w));
    // Clicks near the left edge at half height, because a radio button reacts only on its mark and
    // text; the default click in the centre of a wide button could miss both.
    auto level = [&](int k) { QTest::mouseClick(w.Option2[k], Qt::LeftButton, {}, QPoint(8, w.Option2[k]->height() / 2)); };
    level(2);  // 条
    EXPECT_FALSE(w.lblNoChapter->isVisible());
    pick(w.DataCombo1, s("ユーザー規程"));
    EXPECT_TRUE(w.lblNoChapter->isVisible());
    EXPECT_EQ(w.lblNoChapter->text(),
              s("この規程には、まだ章がありません。条は章の下に作ります。先に種別で「章」を選んで［次へ］を押し、"
                "この規程に章を追加してください。\n章に分けない規程は、Codeを00にした章（名称は「章なし」など）を"
                "一つだけ作り、その下に条を作ります。Code 00の章の見出しは文書に印刷されません。"));
    // The chapter list is empty indeed.
    QTest::mouseClick(w.DataCombo2, Qt::LeftButton);
    // Opening the list does not make the note go away, as the check after the popup closes shows;
    // the reason for the empty list is still true.
    EXPECT_EQ(w.DataCombo2->count(), 0);
    w.DataCombo2->hidePopup();
    EXPECT_TRUE(w.lblNoChapter->isVisible());

    pick(w.DataCombo1, s("就業規則"));
    EXPECT_FALSE(w.lblNoChapter->isVisible());
    // The regulation without chapters is chosen again so that the next two checks depend on the
    // level alone: the note goes at 章 and returns at a deeper level.
    pick(w.DataCombo1, s("ユーザー規程"));
    level(1);  // 章: the chapters are what is made here
    EXPECT_FALSE(w.lblNoChapter->isVisible());
    level(5);  // ①～⑳
    EXPECT_TRUE(w.lblNoChapter->isVisible());

    // Back from the chapter editor with a chapter made.
    chapter(s("1"), s("70"), s("00"), s("章なし"));
    // The chapter was written straight to the database, so nothing on the page has changed. The
    // note can only go because activate() looks up the regulation's chapters again.
    w.activate();
    EXPECT_FALSE(w.lblNoChapter->isVisible());
    EXPECT_TRUE(msgs.empty());
}

TEST_F(SelectionTest, EnteringAListBelowAnEmptyOneNamesTheFirstEmptyList) {
    // The focus column is the number of the first empty list, which is one more than the number of
    // lists chosen: none chosen leads to list 1, one chosen to list 2. List 3 is clicked in both
    // cases, so the message must name the topmost gap and not simply the list next to it.
    const struct {
        int choose;  // lists chosen before (from the top)
        QString message;
        int focus;
    } cases[] = {
        {0, s("「規則・規程・労使協定」を指定してください"), 1},
        {1, s("「章」を指定してください"), 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.choose);
        frmDicsentakuSub w;
        ASSERT_TRUE(openAsShown(w));
        w.Option2[3]->click();  // 項: lists 1 to 3
        if (c.choose >= 1) pick(w.DataCombo1, s("就業規則"));
        // The recorder starts after the preparing picks, so the single message expected below can
        // only come from the click on list 3.
        MessageRecorder msgs;
        QTest::mouseClick(w.DataCombo3, Qt::LeftButton);
        EXPECT_TRUE(testing_support::onlyMessage(msgs, c.message, s("未指定"), ui::Icon::Critical));
        EXPECT_EQ(QApplication::focusWidget(), list(w, c.focus));
        // The click and the moved focus may each have opened a popup; both are closed before the
        // form is destroyed at the end of the round.
        list(w, c.focus)->hidePopup();
        w.DataCombo3->hidePopup();
        // The list that took the focus is filled.
        EXPECT_GT(list(w, c.focus)->count(), 0);
    }
}

TEST_F(SelectionTest, EnterMovesOnOnlyToAShownList) {
    frmDicsentakuSub w;
    ASSERT_TRUE(openAsShown(w));
    w.Option2[2]->click();  // 条: lists 1 and 2
    pick(w.DataCombo1, s("就業規則"));
    pick(w.DataCombo2, s("第九の章"));
    // Sets the focus back on the list itself, so that Enter is handled by the closed list and not
    // by its popup.
    w.DataCombo2->setFocus();
    QTest::keyClick(w.DataCombo2, Qt::Key_Return);
    // At level 条 the third list is hidden, so there is nowhere to go and the focus stays.
    EXPECT_EQ(QApplication::focusWidget(), w.DataCombo2);

    w.Option2[3]->click();  // 項: the article list is shown now
    pick(w.DataCombo2, s("第十の章"));
    w.DataCombo2->setFocus();
    QTest::keyClick(w.DataCombo2, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), w.DataCombo3);
    // Moving on with Enter must fill the next list just as a click does.
    EXPECT_EQ(w.DataCombo3->count(), 2);  // the articles of chapter 10 were loaded
}

TEST_F(SelectionTest, ChoicesSurviveAChangeOfLevel) {
    frmDicsentakuSub w;
    ASSERT_TRUE(openAsShown(w));
    w.Option2[2]->click();
    pick(w.DataCombo1, s("就業規則"));
    pick(w.DataCombo2, s("第十の章"));
    // At level 章 the chapter list is hidden. Hiding keeps the choice, unlike entering a list,
    // which empties it, so the user can look at another level and come back.
    w.Option2[1]->click();
    w.Option2[2]->click();
    EXPECT_EQ(w.DataCombo1->BoundText(), s("01"));
    EXPECT_EQ(w.DataCombo2->BoundText(), s("10"));
    EXPECT_TRUE(w.DataCombo2->isVisible());
}

TEST_F(SelectionTest, NextChecksOnlyTheShownLists) {
    // Takes the modal windows that Next may open once its checks pass, so that the test is not
    // held up in one.
    ModalRecorder modals;
    frmDicsentakuSub w;
    ASSERT_TRUE(openAsShown(w));
    w.Option2[1]->click();  // 章: list 1 only
    {
        MessageRecorder msgs;
        w.Command1_Click();
        EXPECT_TRUE(testing_support::onlyMessage(msgs, s("「規則・規程・労使協定」を指定してください"), s("未指定"),
                                                 ui::Icon::Critical));
        EXPECT_EQ(QApplication::focusWidget(), w.DataCombo1);
        // The refusal moved the focus into the list, which may have opened it; the popup is closed
        // so that pick() starts from a closed list.
        w.DataCombo1->hidePopup();
    }
    pick(w.DataCombo1, s("就業規則"));
    // A second recorder, separate from the one in the block above, so the earlier refusal does not
    // count here.
    MessageRecorder msgs;
    w.Command1_Click();  // the hidden chapter list is empty: no matter
    EXPECT_TRUE(msgs.empty());
}

TEST_F(SelectionTest, ComingBackChecksTheChoicesAgain) {
    // What counts is whether the chosen entries can still be found as they were chosen. A new
    // name, a new code or a deletion anywhere along the path is reported, also for a list that is
    // hidden at the present level. A new formal name is not reported.
    const struct {
        const char* what;
        QString change;
        bool warned;
    } cases[] = {
        {"nothing changed", {}, false},
        {"another formal name", s("update 規程 set 正式名称 = 'x' where Code = '01'"), false},
        {"the regulation renamed", s("update 規程 set 規程 = '新しい名前' where 文章形式Code = '1' and Code = '01'"), true},
        {"the regulation recoded", s("update 規程 set Code = '71' where 文章形式Code = '1' and Code = '01'"), true},
        {"the chapter renamed", s("update 章 set 章 = '改名' where Code = '10'"), true},
        {"the chapter's regulation recoded",
         s("update 章 set 規程Code = '71' where 規程Code = '01'"), true},
        {"the chapter deleted", s("delete from 章 where Code = '10'"), true},
        {"a hidden list's entry deleted", s("delete from 条 where Code = '0001'"), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        frmDicsentakuSub w;
        ASSERT_TRUE(openAsShown(w));
        w.Option2[3]->click();
        pick(w.DataCombo1, s("就業規則"));
        pick(w.DataCombo2, s("第十の章"));
        pick(w.DataCombo3, s("目的"));
        w.Option2[2]->click();  // the article list is hidden, still chosen
        // Given a value so that both outcomes can be seen: the warning must empty it, and a return
        // without a warning must leave it at "01".
        gKiteiCode = s("01");
        // The change is made inside a transaction and rolled back at the end of the round, so
        // every case starts from the same dictionary. activate() has to run before the rollback,
        // or it would find nothing changed.
        gConn->BeginTrans();
        if (!c.change.isEmpty()) gConn->execute(c.change);
        MessageRecorder msgs;
        w.activate();
        if (c.warned) {
            EXPECT_TRUE(testing_support::onlyMessage(
                msgs,
                s("Codeの変更・削除を行うと連続処理ができない場合があります。\r"
                  "このメッセージがでたら、一度フォームを閉じて、再び開いてください。\r"
                  "処理を終了する場合は、閉じてください。"),
                s("イレギュラー処理"), ui::Icon::Exclamation, ui::Buttons::OK));
            // After the warning the page can no longer go on: Next is disabled and all the code
            // variables are emptied, although the lists still show the old choices. The user has
            // to close the page and open it again.
            EXPECT_FALSE(w.Command1->isEnabled());
            for (QString* v : {&gKiteiCode, &gKiteiCodeCombo, &gShoCode, &gJoCode, &gKouCode, &gGouCode, &gMaruCode})
                EXPECT_TRUE(v->isEmpty());
            // The lists stay as they were.
            EXPECT_EQ(w.DataCombo2->BoundText(), s("10"));
        } else {
            EXPECT_TRUE(msgs.empty());
            EXPECT_TRUE(w.Command1->isEnabled());
            EXPECT_EQ(gKiteiCode, s("01"));
        }
        gConn->RollbackTrans();
    }
}

TEST_F(SelectionTest, TheRegulationEditorOpensAtTheFirstLevelAndARecodeThereIsNoticedOnReturn) {
    ModalRecorder modals;
    frmDicsentaku page;
    page.load();
    // Two callbacks are queued in the order in which the windows open: this one for the level
    // page, the next for the editor that opens while this one is still running.
    modals.drive([&](QDialog* d) {
        auto* w = static_cast<frmDicsentakuSub*>(d);
        EXPECT_TRUE(openAsShown(*w));
        w->Option2[1]->click();
        // The regulation is picked at a level that shows the list, then the first level is chosen.
        // The list is hidden there but keeps 70, and that is the choice the page checks again when
        // the editor closes.
        pick(w->DataCombo1, s("ユーザー規程"));
        w->Option2[0]->click();
        MessageRecorder msgs;
        w->Command1_Click();  // the editor recodes 70 to 72; the page is activated again
        EXPECT_EQ(msgs.texts().size(), 1);
        EXPECT_EQ(msgs.last().title, s("イレギュラー処理"));
        EXPECT_FALSE(w->Command1->isEnabled());
        return 0;
    });
    modals.drive([](QDialog* d) {
        auto* editor = static_cast<dictionary::frmDic01*>(d);
        // The editor has to stand on the regulation that is chosen on the level page. 70 is the
        // last record, so going to the end finds it, and the recode to 72 makes the choice
        // invalid.
        editor->cmdLast_Click();
        editor->cmdEdit_Click();
        editor->txtFields[0]->setText(s("72"));
        editor->cmdUpdate_Click();
        return 0;
    });
    page.Command1_Click();
    EXPECT_EQ(modals.shown(), (QStringList{s("frmDicsentakuSub"), s("frmDic01")}));
    EXPECT_EQ(scalar(s("select count(*) from 規程 where Code = '72'")).toInt(), 1);
}

// 閉じる, Esc and the close box alike.
TEST_F(SelectionTest, ClosingEmptiesTheCodeVariablesOnly) {
    // All three ways out have to end in the same clean-up, so each is run against the same
    // expectations.
    const std::function<void(frmDicsentakuSub&)> ways[] = {
        [](frmDicsentakuSub& w) { w.Command2_Click(); },
        [](frmDicsentakuSub& w) { QTest::keyClick(&w, Qt::Key_Escape); },
        [](frmDicsentakuSub& w) { w.close(); },
    };
    for (const auto& close : ways) {
        frmDicsentakuSub w;
        w.load();
        w.show();
        w.Option2[4]->click();
        // The variables are filled after the level is clicked, just before closing, so it is the
        // closing that empties them.
        for (QString* v : {&gKiteiCode, &gKiteiCodeCombo, &gShoCode, &gJoCode, &gKouCode, &gGouCode, &gMaruCode})
            *v = s("99");
        gIrohaCode = s("88");
        close(w);
        EXPECT_TRUE(w.isUnloaded());
        for (QString* v : {&gKiteiCode, &gKiteiCodeCombo, &gShoCode, &gJoCode, &gKouCode, &gGouCode, &gMaruCode})
            EXPECT_TRUE(v->isEmpty());
        // gIrohaCode, the style and the level are not part of the clean-up and survive: option 4
        // was clicked, so the level is still "5".
        EXPECT_EQ(gIrohaCode, s("88"));
        EXPECT_EQ(gBunshoCode, s("1"));
        EXPECT_EQ(gShubetsu, s("5"));
    }
}

}  // namespace
}  // namespace dict_test
