// The editor of a shipped regulation's preamble as the user drives it: its seven pieces,
// their checks, updates that are stored, refused or fail.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "PreambleFixture.h"
#include "dictionary/frmDic02.h"
#include "globals/Globals.h"
#include "platform/db/Connection.h"
#include "platform/ui/Hourglass.h"
#include "support/Checks.h"

using namespace dictionary;
using testing_support::onlyMessage;

namespace preamble_test {
namespace {

// Opens the real editor on regulation 01, whose preamble has two pieces with the selection flag
// set, the first of them holding a ☆ marker. The tests work through boxes, marks and buttons, then
// compare the rows in the table with what the window shows. Questions and messages are answered
// and recorded by the fixture.
class ShippedWindow : public PreambleTest {
protected:
    void SetUp() override {
        PreambleTest::SetUp();
        // The window takes its regulation from this variable, so a test for another regulation has
        // to set it before it loads the window.
        gKiteiCode = s("01");
        addPiece(s("01"), s("1"), false, s("☆0001☆は、"), s("0"), true);
        addPiece(s("01"), s("2"), true, s("この規則を定める。"), s("0"), true);
    }
    // Returns all seven boxes, so a comparison also proves that the unused ones are empty.
    static QStringList texts(const frmDic02& w) {
        QStringList out;
        for (QPlainTextEdit* t : w.Text1) out << t->toPlainText();
        return out;
    }
};

TEST_F(ShippedWindow, ShowsThePiecesWithTheirMarksAndFlags) {
    frmDic02 w;
    w.load();
    EXPECT_EQ(w.windowTitle(), s("「前文」の設定"));
    EXPECT_EQ(w.Label1[0]->text(), s("である調"));
    EXPECT_EQ(w.Label1[1]->text(), s("就業規則"));
    EXPECT_EQ(texts(w), (QStringList{s("☆0001☆は、"), s("この規則を定める。"), "", "", "", "", ""}));
    // Check1[k] is the line break of box k + 1, as the first box has none. The stored break of the
    // second piece therefore shows in Check1[0].
    EXPECT_TRUE(w.Check1[0]->isChecked());
    EXPECT_FALSE(w.Check1[1]->isChecked());
    EXPECT_FALSE(w.Check2->isChecked());
    EXPECT_TRUE(w.Check3->isChecked());
    EXPECT_FALSE(w.Check2->isEnabled());
    EXPECT_TRUE(w.Command2->isEnabled());
    EXPECT_TRUE(messages.empty());
}

TEST_F(ShippedWindow, AnUpdateStoresTheBoxesAndAsksWhetherToClose) {
    frmDic02 w;
    showActive(w);
    w.Text1[0]->setFocus();
    // A box that takes the focus has its whole text selected, and typing would replace it. End
    // drops the selection and puts the cursor behind the text.
    QTest::keyClick(w.Text1[0], Qt::Key_End);
    typeText(w.Text1[0], s("会社"));
    // Box 3 is left empty on purpose. The text in box 4, with its mark Check1[2], is stored as
    // piece 3.
    w.Text1[3]->setPlainText(s("附則は別に定める。"));
    w.Check1[2]->setChecked(true);
    // Answering No to the question whether to close keeps the window open, so what it shows after
    // the update can be checked.
    messages.answer(ui::Answer::No);
    clickLikeAPerson(w.Command2);
    EXPECT_TRUE(onlyMessage(messages, kUpdateDone, s("更新完了"), ui::Icon::None, ui::Buttons::YesNo));
    EXPECT_EQ(pieces(s("01")), (QStringList{s("1|0|☆0001☆は、会社|1|1|1|"), s("2|1|この規則を定める。|0|1|1|"),
                                            s("3|1|附則は別に定める。|0|1|1|")}));
    // The window stays with the pieces as stored, from the first box on.
    EXPECT_FALSE(w.isUnloaded());
    EXPECT_EQ(texts(w),
              (QStringList{s("☆0001☆は、会社"), s("この規則を定める。"), s("附則は別に定める。"), "", "", "", ""}));
    // Reading back closes the gap: the text moves from box 4 to box 3, and its line break moves
    // with it from Check1[2] to Check1[1].
    EXPECT_TRUE(w.Check1[1]->isChecked());
    EXPECT_FALSE(w.Check1[2]->isChecked());
    EXPECT_TRUE(w.Check2->isChecked());
    EXPECT_FALSE(ui::hourglassOn());

    messages.clear();
    clickLikeAPerson(w.Command2);
    EXPECT_TRUE(w.isUnloaded());
}

// A refused update asks whether to put the texts back: いいえ keeps the boxes as typed, はい
// puts the texts back as stored and leaves the marks as set. Nothing is stored either way.
TEST_F(ShippedWindow, ARefusedUpdatePutsTheTextsBackAndLeavesTheMarks) {
    useInComposition(s("01"));
    frmDic02 w;
    showActive(w);
    const QStringList stored = pieces(s("01"));
    // The first case empties the second box, which makes one piece out of two. The second keeps
    // two pieces but drops ☆0001☆ from the first. Each breaks just one of the two rules for data
    // in use.
    const struct {
        const char* refusal;
        QString box0, box1;  // what the first two boxes are given
    } cases[] = {{"使用中のデータがあるため、分割の数を変更できません。", s("☆0001☆は、"), QString()},
                 {"使用中のデータがあるため、埋込記号の移動・削除はできません。", s("会社は、"), s("この規則を定める。")}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.refusal);
        w.Text1[0]->setPlainText(c.box0);
        w.Text1[1]->setPlainText(c.box1);
        w.Check1[0]->setChecked(false);
        const QStringList typed = texts(w);
        // No has to come first: it leaves the edit in the boxes, so the next click is refused for
        // the same reason. Yes then puts the stored texts back, and the next case starts from
        // them.
        for (ui::Answer a : {ui::Answer::No, ui::Answer::Yes}) {
            messages.clear();
            messages.answer(a);
            clickLikeAPerson(w.Command2);
            EXPECT_TRUE(onlyMessage(messages, putBackQuestion(s(c.refusal), s("各欄の文")), s("編集制限"),
                                    ui::Icon::Critical, ui::Buttons::YesNo));
            // No is the default answer, so pressing Enter without reading does not throw away what
            // was typed.
            EXPECT_EQ(messages.last().defaultAnswer, ui::Answer::No);
            EXPECT_EQ(texts(w), a == ui::Answer::No
                                    ? typed
                                    : QStringList({s("☆0001☆は、"), s("この規則を定める。"), "", "", "", "", ""}));
            EXPECT_FALSE(w.Check1[0]->isChecked());
            EXPECT_EQ(pieces(s("01")), stored);
        }
    }
}

TEST_F(ShippedWindow, AnAgreementsPreambleIsNeverEmptied) {
    gKiteiCode = s("51");
    // The kind of document is set along with the regulation. It is "2", for an agreement, that
    // makes an empty preamble a reason to refuse.
    gBunshoShubetsu = s("2");
    addPiece(s("51"), s("0"), false, s("協定する。"));
    const QStringList stored = pieces(s("51"));
    frmDic02 w;
    showActive(w);
    w.Text1[0]->setPlainText(QString());
    for (ui::Answer a : {ui::Answer::No, ui::Answer::Yes}) {
        messages.clear();
        messages.answer(a);
        clickLikeAPerson(w.Command2);
        EXPECT_TRUE(onlyMessage(messages, putBackQuestion(s("ユーザー追加データ以外は削除できません。"), s("各欄の文")),
                                s("削除制限"), ui::Icon::Critical, ui::Buttons::YesNo));
        EXPECT_EQ(w.Text1[0]->toPlainText(), a == ui::Answer::No ? QString() : s("協定する。"));
        // After No the user goes on editing, so the focus has to be back in the box that caused
        // the refusal.
        if (a == ui::Answer::No) EXPECT_TRUE(w.Text1[0]->hasFocus());
        EXPECT_EQ(pieces(s("51")), stored);
    }
}

TEST_F(ShippedWindow, APieceThatFailsItsCheckKeepsTheFocus) {
    struct Case {
        QString text;
        const char* message;  // empty: passes
    };
    // The limit of 250 counts the Japanese character as two and an ASCII letter as one: 126 of
    // them give 252 and are refused, 124 and "ab" give exactly 250 and pass, 124 and "abc" give
    // 251. Only the plain ' and " are forbidden; typographic quotes pass.
    const Case cases[] = {
        {QString(126, QChar(0x3042)), "項目の長さ(252)が制限(250)を越えています。 ･･･文章"},
        {QString(124, QChar(0x3042)) + s("ab"), ""},
        {QString(124, QChar(0x3042)) + s("abc"), "項目の長さ(251)が制限(250)を越えています。 ･･･文章"},
        {s("会社'の"), "項目中に ' を含むことはできません。 ･･･文章"},
        {s("会社\"の"), "項目中に \" を含むことはできません。 ･･･文章"},
        {s("「会社」の“前文”"), ""},
    };
    frmDic02 w;
    showActive(w);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        messages.clear();
        w.Text1[2]->setFocus();
        w.Text1[2]->setPlainText(c.text);
        // The check runs when the focus leaves the box, so a click on the next box sets it off. A
        // refused piece takes the focus back.
        clickLikeAPerson(w.Text1[3]);
        if (*c.message) {
            EXPECT_TRUE(onlyMessage(messages, s(c.message), s("入力のエラー"), ui::Icon::Critical));
            EXPECT_EQ(QApplication::focusWidget(), w.Text1[2]);
        } else {
            EXPECT_TRUE(messages.empty());
            EXPECT_EQ(QApplication::focusWidget(), w.Text1[3]);
        }
    }
    // 更新 from a refused piece only checks it; キャンセル asks before what was typed goes, and
    // closes with はい, storing nothing.
    const QStringList before = pieces(s("01"));
    w.Text1[2]->setFocus();
    w.Text1[2]->setPlainText(s("'"));
    messages.clear();
    // The button takes the focus from the box, so the check of the piece comes first. Only its
    // message may appear, and the update must not run.
    clickLikeAPerson(w.Command2);
    EXPECT_EQ(messages.texts(), QStringList{s("項目中に ' を含むことはできません。 ･･･文章")});
    EXPECT_EQ(pieces(s("01")), before);
    messages.clear();
    messages.answer(ui::Answer::Yes);
    clickLikeAPerson(w.Command3);
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.last().title, s("閉じる確認"));
    EXPECT_TRUE(w.isUnloaded());
    EXPECT_EQ(pieces(s("01")), before);
}

TEST_F(ShippedWindow, EnterMovesOnAndAPieceTakesTheFocusWhollySelected) {
    frmDic02 w;
    showActive(w);
    // The last box has no further piece to go to, but Enter still has to leave it and must not put
    // a line break into the text.
    w.Text1[6]->setFocus();
    w.Text1[6]->setPlainText(s("七"));
    QTest::keyClick(w.Text1[6], Qt::Key_Return);
    EXPECT_EQ(w.Text1[6]->toPlainText(), s("七"));
    EXPECT_NE(QApplication::focusWidget(), w.Text1[6]);
    w.Text1[0]->setFocus();
    QTest::keyClick(w.Text1[0], Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), w.Text1[1]);
    // The whole text is selected on arrival, so typing at once replaces the piece.
    EXPECT_EQ(w.Text1[1]->textCursor().selectedText(), s("この規則を定める。"));
}

// A failed update is taken back whole; the boxes keep what the user typed, and 更新 tried
// again stores it.
TEST_F(ShippedWindow, AFailedUpdateKeepsWhatTheUserTypedForTheNextUpdate) {
    frmDic02 w;
    showActive(w);
    clickLikeAPerson(w.Text1[1]);
    // The click has put a cursor in the box, so everything is selected explicitly before the new
    // text is typed over it.
    QTest::keyClick(w.Text1[1], Qt::Key_A, Qt::ControlModifier);
    typeText(w.Text1[1], s("書き換えた"));
    clickLikeAPerson(w.Text1[2]);
    typeText(w.Text1[2], s("足した"));
    const QStringList typed{s("☆0001☆は、"), s("書き換えた"), s("足した"), "", "", "", ""};
    // The failure hits the statement that deletes the old pieces, which is part of every store, so
    // the update cannot get past it.
    EXPECT_TRUE(testing_support::cancelsWith(
        *gConn, messages,
        testing_support::Fault("delete from \"前文\"").describedAs(s("データベースがロックされています。")),
        [&] { clickLikeAPerson(w.Command2); }, {.before = {s("データベースがロックされています。")}}));
    EXPECT_EQ(texts(w), typed);
    EXPECT_FALSE(w.isUnloaded());
    EXPECT_TRUE(w.Command2->isEnabled());
    messages.clear();
    messages.answer(ui::Answer::No);
    // The boxes are not touched between the two clicks, so the rows stored now prove that the
    // typed text and the mark of the second piece outlived the failure.
    clickLikeAPerson(w.Command2);
    EXPECT_TRUE(onlyMessage(messages, kUpdateDone, s("更新完了"), ui::Icon::None, ui::Buttons::YesNo));
    EXPECT_EQ(pieces(s("01")), (QStringList{s("1|0|☆0001☆は、|1|1|1|"), s("2|1|書き換えた|0|1|1|"),
                                            s("3|0|足した|0|1|1|")}));
    EXPECT_EQ(texts(w), typed);
}

TEST_F(ShippedWindow, AFailedLoadLeavesNothingToStore) {
    // The variable still names regulation 01 and its pieces are still stored, but the regulation
    // itself can no longer be found when the window loads.
    exec(s("delete from 規程 where Code = '01'"));
    frmDic02 w;
    w.load();
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.last().icon, ui::Icon::Critical);
    // Boxes that were never filled from the table must not be stored over the pieces that are
    // still there, so the update button stays disabled.
    EXPECT_FALSE(w.Command2->isEnabled());
}

}  // namespace
}  // namespace preamble_test
