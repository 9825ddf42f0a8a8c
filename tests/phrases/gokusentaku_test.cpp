// The phrase settings window of one article: what it shows, the checks of its boxes, and
// what 更新 stores (or, on a failure, does not).

#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "PhrasesFixture.h"
#include "composition/frmMakesentakuSub2.h"
#include "globals/Globals.h"
#include "phrases/frmGokusentaku_01.h"
#include "platform/db/Connection.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/Modal.h"
#include "platform/ui/Twips.h"
#include "support/Checks.h"

using composition::frmMakesentakuSub2;
using phrases::frmGokusentaku_01;

namespace phrases_test {
namespace {

using testing_support::clickLikeAPerson;

class GokuTest : public PhrasesTest {
protected:
    void SetUp() override {
        PhrasesTest::SetUp();
        dictionary();
        variables();
        addPhrase(s("0016"), s("対象外"), s("01"), s("0010"), s("外れた語句"), false);
        gBunshoCode = s("1");
        gKiteiCode = s("01");
        gShoCode = s("01");
        gJoCode = s("0010");
    }
    // Loads and shows the window, active, as the user sees it.
    void open(frmGokusentaku_01& w) {
        w.load();
        w.show();
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    }
    QStringList phraseRows() {
        return rows(s("select Code, 規程Code, 設定内容 from 変数テーブル語句 order by ID"));
    }
    testing_support::MessageRecorder messages;
};

TEST_F(GokuTest, ShowsTheHeaderAndThePhrasesOfTheArticleInUse) {
    for (bool fromChooser : {false, true}) {
        SCOPED_TRACE(fromChooser);
        gGokuSubFlag = fromChooser;
        frmGokusentaku_01 w;
        w.load();
        EXPECT_EQ(w.windowTitle(), s("埋込語句の設定"));
        QStringList header;
        for (QLabel* l : w.Label1) header << l->text();
        EXPECT_EQ(header, (QStringList{s("である調"), s("就業規則"), s("総則"), s("目的")}));
        ASSERT_EQ(w.shownRows(), 3);
        QStringList shown;
        for (int i = 0; i < 3; ++i) shown << w.Label2[i]->text() + "|" + w.Text1[i]->text() + "|" + w.Label3[i]->text();
        // An unset phrase shows its own marker; the phrase whose element is not in use is absent.
        EXPECT_EQ(shown, (QStringList{s("担当者|総務部長|0012"), s("期日|★0013★|0013"), s("未使用|未使用値|0014")}));
        EXPECT_EQ(w.Label2[0]->palette().color(QPalette::WindowText), QColor(0, 0, 255));
        EXPECT_FALSE(w.Label5->isHidden());
        EXPECT_FALSE(w.Command2->isHidden());
        EXPECT_EQ(w.Command3->text(), s("キャンセル(&C)"));
        EXPECT_EQ(w.Command4->isHidden(), !fromChooser);
        EXPECT_TRUE(w.Command2->isEnabled());
        EXPECT_TRUE(messages.empty());
    }
}

// A label an older file holds of blanks or of characters that show nothing would leave its
// box without a word beside it: it is shown by its code points, as a list names such an entry.
TEST_F(GokuTest, ALabelThatShowsNothingIsShownByItsCodePoints) {
    addPhrase(s("0017"), s("★0017★"), s("01"), s("0010"), s("\u3000\u200B"));
    frmGokusentaku_01 w;
    w.load();
    ASSERT_EQ(w.shownRows(), 4);
    EXPECT_EQ(w.Label3[3]->text(), s("0017"));
    EXPECT_EQ(w.Label2[3]->text(), s("（空白や見えない文字（U+3000・U+200B）だけ）"));
    EXPECT_EQ(w.Label2[0]->text(), s("担当者"));
}

// A label shows whole: the label column is as wide as its widest label needs, up to what
// leaves the value boxes room; a label wider than that wraps, its row grows, and hovering
// shows its whole text.
TEST_F(GokuTest, EveryLabelShowsWholeBesideItsBox) {
    // The three long labels of the agreement on overtime work, and a longer one still.
    addPhrase(s("0021"), s("15"), s("01"), s("0010"), s("延長することができる時間・１日（数字のみ、単位：時間）"));
    addPhrase(s("0022"), s("45"), s("01"), s("0010"), s("延長することができる時間・１か月（数字のみ、単位：時間、45以下）"));
    addPhrase(s("0023"), s("360"), s("01"), s("0010"), s("延長することができる時間・１年（数字のみ、単位：時間、360以下）"));
    addPhrase(s("0024"), s("4月1日"), s("01"), s("0010"), QString(40, QChar(0x3042)));
    frmGokusentaku_01 w;
    open(w);
    ASSERT_EQ(w.shownRows(), 7);
    int rowTop = 0;
    for (int i = 0; i < w.shownRows(); ++i) {
        QLabel* label = w.Label2[i];
        SCOPED_TRACE(label->text().toStdString());
        const QRect whole = label->fontMetrics().boundingRect(QRect(0, 0, label->width(), 10000),
                                                              Qt::TextWordWrap, label->text());
        EXPECT_LE(whole.width(), label->width());
        EXPECT_LE(whole.height(), label->height());
        const bool oneLine = label->fontMetrics().horizontalAdvance(label->text()) < label->width();
        EXPECT_EQ(label->toolTip(), oneLine ? QString() : label->text());
        // Beside its box and below the row above, as are the box and the code.
        EXPECT_LT(label->geometry().right(), w.Text1[i]->x());
        EXPECT_GE(w.Text1[i]->width(), ui::twips(2700));
        EXPECT_LT(w.Text1[i]->geometry().right(), w.Label3[i]->x());
        EXPECT_GE(label->y(), rowTop);
        EXPECT_GE(w.Text1[i]->y(), rowTop - ui::twips(15));
        rowTop = std::max(label->geometry().bottom(), w.Text1[i]->geometry().bottom()) + 1;
    }
    // The short labels stay on one line.
    EXPECT_TRUE(w.Label2[0]->toolTip().isEmpty());
    EXPECT_FALSE(w.Label2[6]->toolTip().isEmpty());
    // The last row can be scrolled into view whole.
    w.Text1[6]->setFocus();
    QApplication::processEvents();
    const QRect visible(QPoint(0, w.rowArea->verticalScrollBar()->value()), w.rowArea->viewport()->size());
    EXPECT_TRUE(visible.contains(w.Label2[6]->geometry()));
    EXPECT_TRUE(messages.empty());
}

TEST_F(GokuTest, AnArticleWithoutPhrasesOffersOnlyClosing) {
    gGokuSubFlag = true;
    gJoCode = s("0020");
    exec(s("update 変数テーブル語句 set 選択フラグ = 0 where 条Code = '0020'"));
    frmGokusentaku_01 w;
    w.load();
    EXPECT_EQ(w.shownRows(), 0);
    EXPECT_FALSE(w.Label2[0]->isHidden());
    EXPECT_EQ(w.Label2[0]->text(), s("埋込語句はありません。"));
    EXPECT_TRUE(w.Label5->isHidden());
    EXPECT_TRUE(w.Command2->isHidden());
    EXPECT_TRUE(w.Command4->isHidden());
    EXPECT_EQ(w.Command3->text(), s("閉じる(&C)"));
    w.Command3->click();
    EXPECT_TRUE(w.isUnloaded());
}

TEST_F(GokuTest, UpdateStoresEachBoxIntoItsOwnPhrase) {
    frmGokusentaku_01 w;
    open(w);
    w.Text1[0]->setText(s("人事部長"));
    w.Text1[1]->setText(QString());     // cleared: unset again
    w.Text1[2]->setText(s(" 課長 "));   // stored as typed, blanks and all
    messages.answer(ui::Answer::No);
    clickLikeAPerson(w.Command2);
    EXPECT_EQ(phraseRows(), (QStringList{s("0012|01|人事部長"), s("0013|01|★0013★"), s("0014|01| 課長 "),
                                         s("0015|01|月末"), s("0012|02|他規程"), s("0016|01|対象外")}));
    EXPECT_TRUE(testing_support::onlyMessage(messages, s("データ更新が完了しました。\rフォームを閉じますか？"), s("更新完了"),
                                             ui::Icon::None, ui::Buttons::YesNo));
    EXPECT_FALSE(w.isUnloaded());

    // The window stays; a second 更新 stores the current texts and Yes closes it.
    w.Text1[1]->setText(s("翌月末日"));
    clickLikeAPerson(w.Command2);
    EXPECT_EQ(phraseValue(s("0013")), s("翌月末日"));
    EXPECT_TRUE(w.isUnloaded());
    EXPECT_FALSE(ui::hourglassOn());
}

// Alt+E, the access key of Wordで確認, typed in a value box: the preview runs and the box
// keeps what was typed, which 更新 stores.
TEST_F(GokuTest, TheAccessKeyOfThePreviewTypesNothingIntoTheValue) {
    gGokuSubFlag = true;
    frmGokusentaku_01 w;
    open(w);
    ASSERT_FALSE(w.Command4->isHidden());
    int previews = 0;
    QObject::connect(w.Command4, &QPushButton::clicked, [&] { ++previews; });
    clickLikeAPerson(w.Text1[0]);
    w.Text1[0]->selectAll();
    QTest::keyClicks(w.Text1[0], s("25"));
    QTest::keyClick(w.Text1[0], Qt::Key_E, Qt::AltModifier);
    // An access key presses its button as a click does, released a moment later.
    EXPECT_TRUE(QTest::qWaitFor([&] { return previews == 1; }));
    EXPECT_EQ(w.Text1[0]->text(), s("25"));
    messages.answer(ui::Answer::No);
    clickLikeAPerson(w.Command2);
    EXPECT_EQ(phraseValue(s("0012")), s("25"));
}

TEST_F(GokuTest, RefusedTextsKeepTheFocusAndCancelClosesWithoutStoring) {
    struct Case {
        QString text;
        const char* message;  // empty: passes
    };
    const Case cases[] = {
        {s("\"部長\""), "項目中に \" を含むことはできません。 ･･･設定内容"},
        {s("部長'"), "項目中に ' を含むことはできません。 ･･･設定内容"},
        {QString(41, QChar(0x3042)), "項目の長さ(82)が制限(80)を越えています。 ･･･設定内容"},
        {s("\u3000\u200B"), "空白や見えない文字（U+3000・U+200B）だけの値は入力できません。入力しないときは、項目を空にしてください。"
                            " ･･･設定内容"},
        {QString(40, QChar(0x3042)), ""},
        {s("ｱ") + QString(79, QLatin1Char('a')), ""},
    };
    frmGokusentaku_01 w;
    open(w);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        messages.clear();
        w.Text1[0]->setFocus();
        w.Text1[0]->setText(c.text);
        clickLikeAPerson(w.Text1[1]);
        if (*c.message) {
            EXPECT_TRUE(testing_support::onlyMessage(messages, s(c.message), s("入力のエラー"), ui::Icon::Critical));
            EXPECT_EQ(QApplication::focusWidget(), w.Text1[0]);
        } else {
            EXPECT_TRUE(messages.empty());
            EXPECT_EQ(QApplication::focusWidget(), w.Text1[1]);
        }
    }
    // From a refused box 更新 does nothing but the check; キャンセル asks before what was typed
    // goes, and closes with はい, storing nothing.
    const QStringList before = phraseRows();
    w.Text1[0]->setFocus();
    w.Text1[0]->setText(s("'"));
    messages.clear();
    clickLikeAPerson(w.Command2);
    EXPECT_EQ(messages.texts(), QStringList{s("項目中に ' を含むことはできません。 ･･･設定内容")});
    EXPECT_EQ(phraseRows(), before);
    w.Text1[0]->setFocus();
    w.Text1[0]->setText(s("'"));
    messages.clear();
    messages.answer(ui::Answer::Yes);
    clickLikeAPerson(w.Command3);
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.last().title, s("閉じる確認"));
    EXPECT_TRUE(w.isUnloaded());
    EXPECT_EQ(phraseRows(), before);
}

TEST_F(GokuTest, UpdateChecksEveryBoxAgainFirst) {
    frmGokusentaku_01 w;
    open(w);
    const QStringList before = phraseRows();
    w.Text1[0]->setText(s("新しい値"));
    w.Text1[2]->setText(s("引用\"符"));  // set without the box ever being left
    w.Command2->click();
    EXPECT_EQ(messages.texts(), QStringList{s("項目中に \" を含むことはできません。 ･･･設定内容")});
    EXPECT_EQ(phraseRows(), before);
    EXPECT_EQ(QApplication::focusWidget(), w.Text1[2]);
    EXPECT_FALSE(w.isUnloaded());
}

TEST_F(GokuTest, AFailureInTheMiddleOfUpdateStoresNothing) {
    frmGokusentaku_01 w;
    open(w);
    const QStringList before = phraseRows();
    for (QLineEdit* t : w.Text1) t->setText(s("変更"));
    EXPECT_TRUE(testing_support::cancelsWith(
        *gConn, messages, testing_support::Fault("update \"変数テーブル語句\"", 2).describedAs(s("書き込みエラー")),
        [&] { w.Command2->click(); }, {.before = {s("書き込みエラー")}}));
    EXPECT_EQ(phraseRows(), before);
    EXPECT_FALSE(w.isUnloaded());

    // A phrase that vanished meanwhile fails the whole update the same way.
    messages.clear();
    exec(s("update 変数テーブル語句 set 選択フラグ = 0 where Code = '0014' and 規程Code = '01'"));
    w.Command2->click();
    EXPECT_EQ(messages.messages().size(), 2u);
    EXPECT_EQ(phraseRows(), before);
}

TEST_F(GokuTest, EveryPhraseOfTheArticleHasARowThatScrollsIntoView) {
    exec(s("delete from 変数テーブル語句"));
    for (int k = 1; k <= 20; ++k)
        addPhrase(QStringLiteral("%1").arg(k * 5, 4, 10, QLatin1Char('0')), s("★★"), s("01"), s("0010"),
                  s("語句") + QString::number(k));
    frmGokusentaku_01 w;
    open(w);
    ASSERT_EQ(w.shownRows(), 20);
    EXPECT_EQ(w.Label3[19]->text(), s("0100"));
    EXPECT_TRUE(w.rowArea->verticalScrollBar()->maximum() > 0);
    // Enter moves from box to box and each takes its whole text selected; the last rows
    // come into view.
    w.Text1[0]->setFocus();
    for (int i = 0; i < 19; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), w.Text1[19]);
    EXPECT_EQ(w.Text1[19]->selectedText(), s("★★"));
    EXPECT_GT(w.rowArea->verticalScrollBar()->value(), 0);
    QRect seen(w.Text1[19]->mapTo(w.rowArea->viewport(), QPoint(0, 0)), w.Text1[19]->size());
    EXPECT_TRUE(w.rowArea->viewport()->rect().contains(seen));

    for (int i = 0; i < 20; ++i) w.Text1[i]->setText(s("値") + QString::number(i + 1));
    messages.answer(ui::Answer::Yes);
    w.Command2->click();
    for (int k = 1; k <= 20; ++k)
        EXPECT_EQ(phraseValue(QStringLiteral("%1").arg(k * 5, 4, 10, QLatin1Char('0'))), s("値") + QString::number(k));
}

TEST_F(GokuTest, AHeaderThatCannotBeReadIsReportedAndNothingCanBeStored) {
    const struct {
        const char* missing;
        const char* message;
    } cases[] = {
        {"delete from 章 where Code = '01'", "章のデータがありません。"},
        // As every window that names the writing style says it.
        {"delete from 文章形式 where Code = '1'", "ディクショナリに文章形式がありません。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.missing);
        gConn->BeginTrans();  // taken back after the case
        exec(s(c.missing));
        messages.clear();
        {
            frmGokusentaku_01 w;
            w.load();
            EXPECT_EQ(messages.texts(), QStringList{s(c.message)});
            EXPECT_EQ(messages.last().icon, ui::Icon::Critical);
            EXPECT_EQ(w.shownRows(), 0);
            EXPECT_FALSE(w.Command2->isEnabled());
        }
        gConn->RollbackTrans();
    }
}

TEST_F(GokuTest, TheArticleRowViewOpensItWithoutThePreview) {
    gGokuSubFlag = true;
    testing_support::ModalRecorder modals;
    bool previewHidden = false;
    modals.drive([&](QDialog* d) {
        previewHidden = static_cast<frmGokusentaku_01*>(d)->Command4->isHidden();
        return 0;
    });
    frmMakesentakuSub2 view;
    view.Command4_Click();
    EXPECT_EQ(modals.shown(), QStringList{s("frmGokusentaku_01")});
    EXPECT_FALSE(gGokuSubFlag);
    EXPECT_TRUE(previewHidden);
}

}  // namespace
}  // namespace phrases_test
