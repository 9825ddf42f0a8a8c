// The article chooser of the phrase settings: its notice, its two lists (the article list
// rebuilt through 語句設定■条 each time it is entered), 次へ, and a failed rebuild.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <functional>

#include "PhrasesFixture.h"
#include "export/frmExport.h"
#include "globals/Globals.h"
#include "phrases/Goku.h"
#include "phrases/frmGokusentakuSub.h"
#include "phrases/frmGokusentaku_01.h"
#include "platform/db/Connection.h"
#include "platform/ui/Hourglass.h"
#include "support/Checks.h"
#include "support/ProgramRuns.h"

using exporting::frmExport;
using phrases::frmGokusentakuSub;
using phrases::frmGokusentaku_01;

namespace phrases_test {
namespace {

class ChooserTest : public PhrasesTest {
protected:
    void SetUp() override {
        PhrasesTest::SetUp();
        dictionary();
        variables();
        // Chapter 01: 0010 qualifies by a paragraph, 0020 only by a kana sub-item; 0030 has
        // phrase markers only in an item that is not in the document; 0040 is itself not in
        // the document. Chapter 03 is not in the document.
        exec(s("insert into 条 (文章形式Code, 規程Code, 章Code, Code, 条, 選択フラグ) values "
               "('1', '01', '01', '0030', '休憩', 1), ('1', '01', '01', '0040', '休日', 0), "
               "('1', '01', '01', '0005', '適用', 1)"));
        exec(s("insert into 章 (文章形式Code, 規程Code, Code, 章, 選択フラグ) values ('1', '01', '03', '雑則', 0)"));
        lower("項", "0010", true, true);
        lower("項", "0020", true, false);
        lower("号の細分イロハ", "0020", true, true);
        lower("号", "0030", false, true);
        lower("項", "0040", true, true);
        gBunshoCode = s("1");
        gKiteiCode = s("01");
        gShoCode.clear();
        gJoCode.clear();
    }
    // A row of the level's table (its text column named as the table) in the article: its text
    // holds a phrase marker where `phrases`, flagged as the editors flag it.
    void lower(const char* table, const char* jo, bool inUse, bool phrases) {
        exec(s("insert into \"%1\" (文章形式Code, 規程Code, 章Code, 条Code, Code, \"%1\", 選択フラグ, 変数語句) "
               "values ('1', '01', '01', ?, '01', ?, ?, ?)")
                 .arg(s(table)),
             {s(jo), phrases ? s("期日は★0013★") : s("期日は月末"), inUse ? 1 : 0, phrases ? 1 : 0});
    }
    void open(frmGokusentakuSub& w) {
        w.load();
        w.show();
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        w.Command1->setFocus();
    }
    static QStringList entries(ui::DataCombo* c) {
        QStringList out;
        for (int i = 0; i < c->count(); ++i) out << c->itemText(i);
        return out;
    }
    testing_support::MessageRecorder messages;
};

TEST_F(ChooserTest, TheNoticeTellsTheTantoushaOfRegulations34And32Only) {
    {
        frmGokusentakuSub w;
        w.load();
        EXPECT_EQ(w.windowTitle(), s("語句設定（条の指定）"));
        EXPECT_EQ(w.Label11->text(), s("「章」と「条」を指定してください"));
        EXPECT_EQ(w.Label10->text(), s("就業規則"));
        EXPECT_TRUE(w.Frame1->isHidden());
        EXPECT_EQ(w.DataCombo2->count(), 0);
    }
    exec(s("insert into 規程 (文章形式Code, Code, 規程, 選択フラグ) values ('1', '34', '育児介護休業規程', 1), "
           "('1', '32', '賃金規程', 1)"));
    addPhrase(s("0001"), s("★0001★"), s("01"), s("0010"), s("担当者"), true, s("34"));
    addPhrase(s("0002"), s("人事課長"), s("02"), s("0010"), s("担当者"), true, s("34"));
    addPhrase(s("0003"), s("★0003★"), s("02"), s("0010"), s("担当者"), false, s("34"));
    addPhrase(s("0004"), s("★0004★"), s("02"), s("0010"), s("期日"), true, s("34"));
    for (auto [code, text] : {std::pair{"34", "育児介護休業規程には「担当者」の設定が2ヶ所あります。"},
                              {"32", "賃金規程には「担当者」の設定が0ヶ所あります。"}}) {
        gKiteiCode = s(code);
        frmGokusentakuSub w;
        w.load();
        EXPECT_FALSE(w.Frame1->isHidden());
        EXPECT_EQ(w.Label1->text(), s(text));
        EXPECT_FALSE(w.Command4->isHidden());
    }
    EXPECT_TRUE(messages.empty());
}

TEST_F(ChooserTest, ListsChaptersAndTheArticlesThatCarryPhrases) {
    frmGokusentakuSub w;
    open(w);
    // Rows of another regulation left in the work table go at the rebuild.
    exec(s("insert into 語句設定■条 (文章形式Code, 規程Code, 章Code, Code, 条) values ('1', '09', '01', '0001', '他')"));
    w.DataCombo2->setFocus();
    EXPECT_EQ(entries(w.DataCombo2), (QStringList{s("総則"), s("服務規律")}));
    EXPECT_TRUE(w.DataCombo2->BoundText().isEmpty());
    w.DataCombo2->setBoundText(s("01"));
    EXPECT_EQ(w.Label7[1]->text(), s("01"));
    QTest::keyClick(w.DataCombo2, Qt::Key_Return);  // Enter moves on into the article list
    ASSERT_EQ(QApplication::focusWidget(), w.DataCombo3);
    EXPECT_EQ(entries(w.DataCombo3), (QStringList{s("目的"), s("服務")}));
    EXPECT_EQ(rows(s("select 文章形式Code, 規程Code, 章Code, Code, 条, 選択フラグ from 語句設定■条 order by ID")),
              (QStringList{s("1|01|01|0010|目的|1"), s("1|01|01|0020|服務|1")}));
    EXPECT_EQ(gShoCode, s("01"));
    EXPECT_FALSE(ui::hourglassOn());

    // Choosing, then entering the article list again drops the choice; entering the
    // chapter list drops both.
    w.DataCombo3->setBoundText(s("0020"));
    EXPECT_EQ(w.Label7[2]->text(), s("0020"));
    w.Command1->setFocus();
    w.DataCombo3->setFocus();
    EXPECT_TRUE(w.DataCombo3->BoundText().isEmpty());
    EXPECT_TRUE(w.Label7[2]->text().isEmpty());
    w.DataCombo3->setBoundText(s("0020"));
    w.Command1->setFocus();
    w.DataCombo2->setFocus();
    EXPECT_TRUE(w.DataCombo2->BoundText().isEmpty());
    EXPECT_TRUE(w.DataCombo3->BoundText().isEmpty());
    EXPECT_TRUE(w.Label7[1]->text().isEmpty());
    EXPECT_TRUE(w.Label7[2]->text().isEmpty());

    // A chapter without qualifying articles gives an empty list.
    w.DataCombo2->setBoundText(s("02"));
    w.DataCombo3->setFocus();
    EXPECT_EQ(w.DataCombo3->count(), 0);
    EXPECT_TRUE(rows(s("select * from 語句設定■条")).isEmpty());
    EXPECT_TRUE(messages.empty());
}

// The window as a person meets it: shown and activated, the focus where the window puts it.
bool openAsShown(frmGokusentakuSub& w) {
    w.load();
    w.show();
    w.activateWindow();
    return QTest::qWaitForWindowActive(&w);
}

// What an opened list offers.
QStringList offered(ui::DataCombo* c) {
    QStringList out;
    if (!c->view()->isVisible()) return out;
    for (int r = 0; r < c->view()->model()->rowCount(); ++r) out << c->view()->model()->index(r, 0).data().toString();
    return out;
}

// A message box shown for real, answered by a timer as a person would: the window under it
// goes inactive meanwhile and gets the activation back afterwards.
class RealMessageBoxes {
public:
    RealMessageBoxes() {
        ui::setMsgBoxResponder({});
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                m_titles << box->windowTitle();
                box->accept();
            }
        });
        m_timer.start(20);
    }
    const QStringList& titles() const { return m_titles; }

private:
    QTimer m_timer;
    QStringList m_titles;
};

TEST_F(ChooserTest, TheChapterListOpensFilledAtTheFirstClickOrAltDown) {
    // Each way the chapter list comes to hold the focus without a click on it.
    const struct {
        const char* how;
        std::function<void(frmGokusentakuSub&)> before;
    } ways[] = {
        {"as the window opens", [](frmGokusentakuSub&) {}},
        {"after 次へ's message box moved it there",
         [](frmGokusentakuSub& w) {
             RealMessageBoxes boxes;
             QTest::mouseClick(w.Command1, Qt::LeftButton);
             EXPECT_EQ(boxes.titles(), QStringList{s("未指定")});
             w.activateWindow();
             ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
         }},
    };
    const struct {
        const char* what;
        std::function<void(ui::DataCombo*)> open;
    } openers[] = {
        {"click", [](ui::DataCombo* c) { QTest::mouseClick(c, Qt::LeftButton); }},
        {"Alt+Down", [](ui::DataCombo* c) { QTest::keyClick(c, Qt::Key_Down, Qt::AltModifier); }},
    };
    for (const auto& way : ways)
        for (const auto& opener : openers) {
            SCOPED_TRACE(std::string(way.how) + ", " + opener.what);
            frmGokusentakuSub w;
            ASSERT_TRUE(openAsShown(w));
            way.before(w);
            ASSERT_EQ(QApplication::focusWidget(), w.DataCombo2);
            opener.open(w.DataCombo2);
            EXPECT_EQ(offered(w.DataCombo2), (QStringList{s("総則"), s("服務規律")}));
            w.DataCombo2->hidePopup();
        }
}

TEST_F(ChooserTest, AChosenChapterStaysWhenTheWindowComesBack) {
    frmGokusentakuSub w;
    ASSERT_TRUE(openAsShown(w));
    QTest::mouseClick(w.DataCombo2, Qt::LeftButton);
    QTest::keyClick(w.DataCombo2->view(), Qt::Key_Home);
    QTest::keyClick(w.DataCombo2->view(), Qt::Key_Return);
    ASSERT_EQ(w.DataCombo2->BoundText(), s("01"));
    // Another window of the program is active for a while; the list only gets its focus back.
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    EXPECT_EQ(QApplication::focusWidget(), w.DataCombo2);
    EXPECT_EQ(w.DataCombo2->BoundText(), s("01"));
    EXPECT_EQ(w.Label7[1]->text(), s("01"));
    // Tab enters the article list, which fills for the chapter kept.
    QTest::keyClick(w.DataCombo2, Qt::Key_Tab);
    EXPECT_EQ(entries(w.DataCombo3), (QStringList{s("目的"), s("服務")}));
    EXPECT_TRUE(messages.empty());
}

// Picks the entry of an opened list with the arrow keys and Enter.
void pickEntry(ui::DataCombo* c, const QString& text) {
    QAbstractItemView* view = c->view();
    QTest::keyClick(view, Qt::Key_Home);
    for (int r = 0; r < view->model()->rowCount() && view->currentIndex().data().toString() != text; ++r)
        QTest::keyClick(view, Qt::Key_Down);
    QTest::keyClick(view, Qt::Key_Return);
}

// The whole way as a person goes it: the chapter list opened with a click and an entry
// picked, Enter into the article list, the same there, Enter on to 次へ and a click on it.
TEST_F(ChooserTest, APersonChoosesWithClicksAndKeys) {
    testing_support::ProgramRuns run;
    run.answer<frmExport>([&](frmExport* exportWindow) {
        testing_support::clickEntry(exportWindow->DataList1, s("就業規則"));
        run.answer<frmGokusentakuSub>([&](frmGokusentakuSub* chooser) {
            frmGokusentakuSub& w = *chooser;
            testing_support::clickLikeAPerson(w.DataCombo2);
            ASSERT_EQ(offered(w.DataCombo2), (QStringList{s("総則"), s("服務規律")}));
            pickEntry(w.DataCombo2, s("総則"));
            EXPECT_EQ(w.DataCombo2->currentText(), s("総則"));
            EXPECT_EQ(w.Label7[1]->text(), s("01"));
            QTest::keyClick(w.DataCombo2, Qt::Key_Return);
            ASSERT_EQ(QApplication::focusWidget(), w.DataCombo3);
            EXPECT_EQ(gShoCode, s("01"));

            testing_support::clickLikeAPerson(w.DataCombo3);
            ASSERT_EQ(offered(w.DataCombo3), (QStringList{s("目的"), s("服務")}));
            pickEntry(w.DataCombo3, s("服務"));
            EXPECT_EQ(w.Label7[2]->text(), s("0020"));
            QTest::keyClick(w.DataCombo3, Qt::Key_Return);
            ASSERT_EQ(QApplication::focusWidget(), w.Command1);
            run.answer<frmGokusentaku_01>([](frmGokusentaku_01*) {});
            testing_support::clickLikeAPerson(w.Command1);
            ASSERT_TRUE(run.backIn(&w));
            EXPECT_EQ(run.shown().last(), s("frmGokusentaku_01"));
            EXPECT_EQ(gShoCode, s("01"));
            EXPECT_EQ(gJoCode, s("0020"));

            // Back in the chapter list, both choices are dropped.
            testing_support::clickLikeAPerson(w.DataCombo2);
            w.DataCombo2->hidePopup();
            EXPECT_TRUE(w.DataCombo2->BoundText().isEmpty());
            EXPECT_TRUE(w.DataCombo3->BoundText().isEmpty());
            EXPECT_TRUE(w.Label7[1]->text().isEmpty());
            EXPECT_TRUE(w.Label7[2]->text().isEmpty());
        });
        testing_support::clickLikeAPerson(exportWindow->Command6);
    });
    run.open(new frmExport);
    EXPECT_EQ(run.shown(), (QStringList{s("frmExport"), s("frmGokusentakuSub"), s("frmGokusentaku_01")}));
    EXPECT_TRUE(messages.empty());
}

TEST_F(ChooserTest, RefusesWithoutAChapterOrAnArticle) {
    frmGokusentakuSub w;
    open(w);
    w.DataCombo3->setFocus();
    EXPECT_TRUE(testing_support::onlyMessage(messages, s("「章」を指定してください"), s("未指定"), ui::Icon::Critical));
    EXPECT_EQ(QApplication::focusWidget(), w.DataCombo2);

    messages.clear();
    w.DataCombo2->clearText();
    w.Command1->click();
    EXPECT_EQ(messages.texts(), QStringList{s("「章」を指定してください")});
    EXPECT_EQ(QApplication::focusWidget(), w.DataCombo2);

    messages.clear();
    w.DataCombo2->setBoundText(s("02"));
    w.Command1->click();
    EXPECT_EQ(messages.texts(), QStringList{s("「条」を指定してください")});
    EXPECT_EQ(QApplication::focusWidget(), w.DataCombo3);
}

TEST_F(ChooserTest, NextOpensThePhraseSettingsWithThePreview) {
    testing_support::ModalRecorder modals;
    bool preview = false;
    QString article;
    modals.drive([&](QDialog* d) {
        auto* g = static_cast<frmGokusentaku_01*>(d);
        preview = !g->Command4->isHidden();
        article = g->Label1[3]->text();
        return 0;
    });
    frmGokusentakuSub w;
    open(w);
    w.DataCombo2->setFocus();
    w.DataCombo2->setBoundText(s("01"));
    w.DataCombo3->setFocus();
    w.DataCombo3->setBoundText(s("0010"));
    w.Command1->click();
    EXPECT_EQ(modals.shown(), QStringList{s("frmGokusentaku_01")});
    EXPECT_TRUE(preview);
    EXPECT_EQ(article, s("目的"));
    EXPECT_EQ(gShoCode, s("01"));
    EXPECT_EQ(gJoCode, s("0010"));
    EXPECT_TRUE(gGokuSubFlag);
    // The chooser stays as it was.
    EXPECT_EQ(w.DataCombo3->BoundText(), s("0010"));
    EXPECT_FALSE(w.isUnloaded());
}

// An article is listed by the marks its texts hold, whatever their flags say: a file of an older
// build, another program or hand editing may hold a marker flagged 0, or a flag left beside a
// text that holds none.
TEST_F(ChooserTest, AnArticleIsListedByTheMarksOfItsTextsWhateverTheirFlags) {
    for (const char* table : {"項", "号", "号の細分丸", "号の細分イロハ"})
        exec(s("update \"%1\" set 変数語句 = 0").arg(s(table)));
    lower("項", "0005", true, false);
    exec(s("update 項 set 変数語句 = 1 where 条Code = '0005'"));
    phrases::rebuildArticleTable(*gConn, s("1"), s("01"), s("01"));
    EXPECT_EQ(rows(s("select Code from 語句設定■条 order by ID")), (QStringList{s("0010"), s("0020")}));
}

TEST_F(ChooserTest, AFailedRebuildKeepsTheWorkTableAsItWas) {
    frmGokusentakuSub w;
    open(w);
    w.DataCombo2->setFocus();
    w.DataCombo2->setBoundText(s("01"));
    w.DataCombo3->setFocus();
    ASSERT_EQ(rows(s("select * from 語句設定■条 order by ID")).size(), 2);
    EXPECT_TRUE(testing_support::cancelsWith(
        *gConn, messages, testing_support::Fault("号の細分イロハ").describedAs(s("読み取りエラー")),
        [&] {
            w.Command1->setFocus();
            w.DataCombo3->setFocus();
        },
        {.before = {s("読み取りエラー")}}));
}

TEST_F(ChooserTest, TheExportWindowOpensItForItsChosenRegulation) {
    testing_support::ModalRecorder modals;
    frmExport w;
    w.load();
    w.DataList1->setBoundText(s("01"));
    w.Command6->click();
    EXPECT_EQ(modals.shown(), QStringList{s("frmGokusentakuSub")});
    EXPECT_EQ(gBunshoCode, s("1"));
    EXPECT_EQ(gKiteiCode, s("01"));
}

// The work table is made when it is first needed: a company file from before it, or one
// compacted without it, lists the articles as any other.
TEST_F(ChooserTest, TheArticlesAreListedWhereTheFileLacksTheWorkTable) {
    exec(s("drop table 語句設定■条"));
    frmGokusentakuSub w;
    open(w);
    w.DataCombo2->setBoundText(s("01"));
    w.DataCombo3->setFocus();
    EXPECT_EQ(entries(w.DataCombo3), (QStringList{s("目的"), s("服務")}));
    EXPECT_TRUE(messages.empty());
}

}  // namespace
}  // namespace phrases_test
