// The two row views: their lines (kinds, codes, texts, scroll bar) and their action
// commands with every refusal and question, through recorded message boxes and the windows
// handed to the navigator.

#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>
#include <QWheelEvent>
#include <deque>
#include <map>
#include <string>

#include "app/frmMain01.h"
#include "composition/Compose.h"
#include "composition/frmMakesentaku.h"
#include "dictionary/frmDic03.h"
#include "dictionary/frmDicsentaku.h"
#include "dictionary/frmDicsentakuSub.h"
#include "platform/ui/MessageText.h"
#include "composition/frmMakesentakuSub.h"
#include "composition/frmMakesentakuSub2.h"
#include "composition/frmMakesentaku_kaijo.h"
#include "composition/frmMakesentaku_tsuika.h"
#include "globals/Globals.h"
#include "platform/ui/Modal.h"
#include "support/ByReference.h"
#include "support/Checks.h"
#include "support/CompoFixture.h"
#include "support/DictionaryWay.h"

using composition::frmMakesentakuSub;
using composition::frmMakesentakuSub2;
using composition::frmMakesentaku_kaijo;
using composition::frmMakesentaku_tsuika;

using namespace compo_test;

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

// Shows a row view through the navigator; the driver acts on it. Returns the windows
// shown, the view first.
template <class View>
QStringList runView(std::function<void(View*)> driver) {
    testing_support::ModalRecorder modals;
    modals.drive([&](QDialog* w) {
        driver(static_cast<View*>(w));
        return 0;
    });
    ui::showModal(new View);
    return modals.shown();
}

class ViewTest : public CompoTest {
protected:
    void SetUp() override {
        CompoTest::SetUp();
        gConn->BeginTrans();
        exec(s("insert into 文章形式 (Code, 文章形式) values ('1', 'である調'), ('2', 'ですます調')"));
        exec(s("insert into 規程 (文章形式Code, Code, 規程, 変更フラグ, 正式名称, 選択フラグ, 文章種別) "
               "values ('1', '01', '就業規則', 0, '就業規則（正式）', 1, '1')"));
        // Action lists: every kind with codes 1 to 6; the views ask for their own codes only.
        for (const char* kind : {"1", "10", "2", "3", "4", "5", "6", "7"})
            for (const char* code : {"1", "2", "3", "4", "5", "6"})
                exec(s("insert into 作成データ選択肢 (種別, Code, 選択肢) values (?, ?, ?)"),
                     {s(kind), s(code), s("動作") + s(kind) + QLatin1Char('-') + s(code)});
        exec(s("insert into 前文 (文章形式Code, 規程Code, Code, 結合, 前文) values "
               "('1','01','01','1','前文その一'), ('1','01','01','2','前文その二'), ('1','01','01','3','前文その三')"));
        for (auto [c, t] : {std::pair{"00", ""}, {"01", "総則"}, {"02", "服務"}})
            exec(s("insert into 章 (文章形式Code, 規程Code, Code, 章) values ('1','01',?,?)"), {s(c), s(t)});
        // Article 0025 is in the dictionary only: an article to add to chapter 01. Headings are
        // written as the template ships them, without brackets.
        for (auto [c, a, t] : {std::tuple{"00", "0001", "前置き"}, {"01", "0010", "目的"},
                               {"01", "0020", "適用範囲"}, {"01", "0025", "追加する条"},
                               {"02", "0030", "遵守事項"}})
            exec(s("insert into 条 (文章形式Code, 規程Code, 章Code, Code, 条) values ('1','01',?,?,?)"),
                 {s(c), s(a), s(t)});
        gConn->CommitTrans();
    }

    // The actions under the captions the program ships with.
    void shippedCaptions() {
        for (auto [kind, code, caption] :
             {std::tuple{"1", "3", "前文を追加"}, {"1", "4", "章を追加"}, {"10", "2", "選択解除"}, {"10", "3", "章を追加"},
              {"2", "2", "選択解除"}, {"2", "3", "条を追加（章の直下）"}, {"3", "2", "選択解除"}, {"3", "3", "章を追加"},
              {"3", "4", "条を追加"}, {"3", "5", "項以下の設定"}, {"4", "2", "選択解除"}, {"4", "3", "第１項を追加"},
              {"4", "4", "項を追加"}, {"4", "5", "号を追加"}, {"5", "2", "選択解除"}, {"5", "3", "項を追加"},
              {"5", "4", "号を追加"}, {"5", "5", "①～⑳を追加"}, {"6", "2", "選択解除"}, {"6", "3", "項を追加"},
              {"6", "4", "号を追加"}, {"6", "5", "①～⑳を追加"}, {"6", "6", "イ～ネを追加"}, {"7", "2", "選択解除"},
              {"7", "3", "項を追加"}, {"7", "4", "号を追加"}, {"7", "5", "①～⑳を追加"}, {"7", "6", "イ～ネを追加"}})
            exec(s("update 作成データ選択肢 set 選択肢 = ? where 種別 = ? and Code = ?"), {s(caption), s(kind), s(code)});
    }

    // Title, three preamble pieces, chapter 01 with articles 0010 and 0020, chapter 02 with
    // article 0030.
    void regulationRows() {
        const QVariant none;
        addUpper({1, "1", none, "", "", "", "", "", "", "0", ""});
        addUpper({2, "10", none, "", "", "", "", "", "", "1", ""});
        addUpper({3, "10", none, "", "", "", "", "", "", "2", ""});
        addUpper({4, "10", none, "", "", "", "", "", "", "3", ""});
        addUpper({5, "2", 1, "01", "", "", "", "", "", "0", ""});
        addUpper({6, "3", 1, "01", "0010", "", "", "", "", "0", ""});
        addUpper({7, "3", 2, "01", "0020", "", "", "", "", "0", ""});
        addUpper({8, "2", 2, "02", "", "", "", "", "", "0", ""});
        addUpper({9, "3", 3, "02", "0030", "", "", "", "", "0", ""});
    }

    // Article 0010: paragraph 01; paragraph 02 in two pieces with item 01 (a circled
    // sub-item 01 in two pieces, the second a template slot, with kana sub-items 01 and 02,
    // the second in two pieces) and item 02 in two pieces; paragraph 03. In the dictionary
    // only, one more of each level for the insertions to offer: paragraph 04, item 03 of
    // paragraph 02, circled sub-item 02 of item 01 and kana sub-item 03 of circled 01.
    void articleRows() {
        const char* L[][7] = {
            // 種別, 項, 号, 丸, イロハ, 結合, テンプレート
            {"4", "01", "", "", "", "0", "0"},   {"4", "02", "", "", "", "1", "0"},
            {"4", "02", "", "", "", "2", "0"},   {"5", "02", "01", "", "", "0", "0"},
            {"6", "02", "01", "01", "", "1", "0"}, {"6", "02", "01", "01", "", "2", "3"},
            {"7", "02", "01", "01", "01", "0", "0"}, {"7", "02", "01", "01", "02", "1", "0"},
            {"7", "02", "01", "01", "02", "2", "0"}, {"5", "02", "02", "", "", "1", "0"},
            {"5", "02", "02", "", "", "2", "0"},   {"4", "03", "", "", "", "0", "0"},
        };
        // Each row numbered as the documents number its element: by its own Code here.
        int j = 0;
        for (const auto& r : L) {
            const int own = s(r[1 + std::stoi(r[0]) - 4]).toInt();
            addLower({++j, s(r[0]), own, "01", "0010", s(r[1]), s(r[2]), s(r[3]), s(r[4]), s(r[5]), "", s(r[6])});
        }
        for (auto [k, piece, t] : {std::tuple{"01", "0", "第一項の本文"}, {"02", "1", "第二項の本文"},
                                   {"02", "2", "第二項の続き"}, {"03", "0", "第三項の本文"},
                                   {"04", "0", "追加する項"}})
            exec(s("insert into 項 (文章形式Code, 規程Code, 章Code, 条Code, Code, 項, 結合) "
                   "values ('1','01','01','0010',?,?,?)"),
                 {s(k), s(t), s(piece)});
        exec(s("insert into 号 (文章形式Code, 規程Code, 章Code, 条Code, 項Code, Code, 号, 結合) values "
               "('1','01','01','0010','02','01','一号の本文','0'), ('1','01','01','0010','02','02','二号の本文','1'), "
               "('1','01','01','0010','02','02','二号の続き','2'), ('1','01','01','0010','02','03','追加する号','0')"));
        exec(s("insert into 号の細分丸 (文章形式Code, 規程Code, 章Code, 条Code, 項Code, 号Code, Code, 号の細分丸, "
               "結合) values ('1','01','01','0010','02','01','01','丸の本文','1'), "
               "('1','01','01','0010','02','01','01','','2'), ('1','01','01','0010','02','01','02','追加する丸','0')"));
        exec(s("insert into 号の細分イロハ (文章形式Code, 規程Code, 章Code, 条Code, 項Code, 号Code, 号の細分丸Code, "
               "Code, 号の細分イロハ, 結合) values ('1','01','01','0010','02','01','01','01','イの本文','0'), "
               "('1','01','01','0010','02','01','01','02','ロの本文','1'), ('1','01','01','0010','02','01','01','02','ロの続き','2'), "
               "('1','01','01','0010','02','01','01','03','追加するイ','0')"));
    }
};

QColor back(QLabel* l) { return l->palette().color(QPalette::Window); }

// A case's description as a test name: ASCII letters and digits, other runs become one '_'.
std::string asTestName(const char* description) {
    std::string out;
    for (const char* p = description; *p; ++p) {
        const char ch = *p;
        const bool plain = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9');
        if (plain) out += ch;
        else if (!out.empty() && out.back() != '_') out += '_';
    }
    while (!out.empty() && out.back() == '_') out.pop_back();
    return out;
}

template <class Case>
std::string caseName(const ::testing::TestParamInfo<Case>& info) {
    return asTestName(info.param.name);
}

TEST_F(ViewTest, RegulationRowsShowTheirKindsCodesAndTexts) {
    regulationRows();
    gSubSaiHyouji = true;
    gSentakuGyou = 7;
    frmMakesentakuSub view;
    view.load();
    EXPECT_EQ(view.Label10->text(), s("である調"));
    ASSERT_EQ(view.builtLines(), 9);
    struct Expect {
        const char* kind;
        QColor colour;
        const char* code;
        const char* text;
    };
    const QColor red(255, 192, 192), orange(255, 224, 192), yellow(255, 255, 192), green(192, 255, 192);
    const Expect e[] = {
        {"規則", red, "", "就業規則"},          {"前文", orange, "01", "前文その一"}, {"前文", orange, "01", "※上記の続き"},
        {"前文", orange, "01", "※上記の続き"}, {"章", yellow, "01", "総則"},        {"条", green, "0010", "目的"},
        {"条", green, "0020", "適用範囲"},  {"章", yellow, "02", "服務"},        {"条", green, "0030", "遵守事項"},
    };
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(view.Label20[i]->text(), s(e[i].kind));
        EXPECT_EQ(back(view.Label20[i]), e[i].colour);
        EXPECT_EQ(view.Label50[i]->text(), s(e[i].code));
        EXPECT_EQ(view.Label11[i]->text(), s(e[i].text));
        EXPECT_EQ(view.Label11[i]->width(), 456);  // 57 cells
        EXPECT_EQ(view.Label11[i]->y(), 18 * i + 2);
        EXPECT_EQ(view.DataCombo1[i]->isHidden(), i != 0);
    }
    EXPECT_TRUE(view.Label50[0]->isHidden());
    EXPECT_FALSE(view.Label50[1]->isHidden());
    EXPECT_EQ(back(view.Label11[0]), QColor(Qt::white));
    // The codes behind the lines.
    EXPECT_EQ(view.line(0).zenCode, s("01"));
    EXPECT_EQ(view.line(5).shoCode, s("01"));
    EXPECT_EQ(view.line(5).joCode, s("0010"));
    // Line 0 selected with its actions 3 and 4, nothing chosen; no scroll bar for 9 lines.
    EXPECT_TRUE(view.Option1[0]->isChecked());
    EXPECT_EQ(gSentakuGyou, 0);
    ASSERT_EQ(view.DataCombo1[0]->count(), 2);
    EXPECT_EQ(view.DataCombo1[0]->itemText(0), s("動作1-3"));
    EXPECT_EQ(view.DataCombo1[0]->itemText(1), s("動作1-4"));
    EXPECT_TRUE(view.DataCombo1[0]->BoundText().isEmpty());
    EXPECT_TRUE(view.VScroll1->isHidden());
    EXPECT_TRUE(view.Command1->isEnabled());
    EXPECT_TRUE(view.Label4->isHidden());

    // Choosing another line moves the action list there and drops the earlier choice.
    view.DataCombo1[0]->setBoundText(s("4"));
    view.Option1[5]->click();
    EXPECT_EQ(gSentakuGyou, 5);
    EXPECT_TRUE(view.DataCombo1[0]->isHidden());
    EXPECT_TRUE(view.DataCombo1[0]->BoundText().isEmpty());
    EXPECT_FALSE(view.DataCombo1[5]->isHidden());
    ASSERT_EQ(view.DataCombo1[5]->count(), 4);
    EXPECT_EQ(view.DataCombo1[5]->itemText(3), s("動作3-5"));
}

// The chapter row's longest action shows whole in its list once chosen.
TEST_F(ViewTest, TheChosenActionShowsWhole) {
    regulationRows();
    exec(s("update 作成データ選択肢 set 選択肢 = '条を追加（章の直下）' where 種別 = '2' and Code = '3'"));
    gSubSaiHyouji = true;
    frmMakesentakuSub view;
    view.load();
    view.show();
    const int chapter = 4;
    ASSERT_EQ(view.shownKind(chapter), s("章"));
    QTest::mouseClick(view.Option1[chapter], Qt::LeftButton);
    ASSERT_EQ(view.selectedLine(), chapter);
    ui::DataCombo* combo = view.DataCombo1[chapter];
    combo->setBoundText(s("3"));
    ASSERT_EQ(combo->currentText(), s("条を追加（章の直下）"));
    QStyleOptionComboBox o;
    o.initFrom(combo);
    const QRect field = combo->style()->subControlRect(QStyle::CC_ComboBox, &o, QStyle::SC_ComboBoxEditField, combo);
    EXPECT_GE(field.width(), combo->fontMetrics().horizontalAdvance(combo->currentText()));
    // The line's other controls stand beside the list, not under it.
    EXPECT_GE(view.Option1[chapter]->x(), combo->geometry().right());
}

TEST_F(ViewTest, RegulationWithoutRowsShowsThatThereIsNoData) {
    gSubSaiHyouji = true;
    frmMakesentakuSub view;
    view.load();
    EXPECT_FALSE(view.Label4->isHidden());
    EXPECT_FALSE(view.Command1->isEnabled());
    EXPECT_TRUE(view.VScroll1->isHidden());
    EXPECT_TRUE(view.Option1[0]->isHidden());
    EXPECT_TRUE(view.Label11[0]->isHidden());
}

// The scroll bar shows as soon as the last line is not wholly in sight (19.9 lines fit, so
// from 20 lines on), and its last value shows the last line whole; the lines in sight move
// with it. Only the lines in sight have controls.
TEST_F(ViewTest, ScrollBarBringsEveryLineWhollyIntoSight) {
    for (int lines : {19, 20, 21, 30, 250}) {
        SCOPED_TRACE(lines);
        exec(s("delete from 作成データ補助～条"));
        addUpper({1, "1", QVariant(), "", "", "", "", "", "", "0", ""});
        for (int i = 2; i <= lines; ++i)
            addUpper({i, "2", i - 1, i % 2 ? "01" : "02", "", "", "", "", "", "0", ""});
        gSubSaiHyouji = true;
        frmMakesentakuSub view;
        view.load();
        ASSERT_EQ(view.builtLines(), lines);
        EXPECT_EQ(view.VScroll1->isHidden(), lines <= 19);
        // The first value from which every remaining line fits: n - 22.375 / 1.125, rounded up.
        EXPECT_EQ(view.VScroll1->maximum(), lines <= 19 ? 0 : lines - 19);
        EXPECT_EQ(view.VScroll1->pageStep(), 6);
        EXPECT_LE(static_cast<int>(view.Option1.size()), 20);
        view.VScroll1->setValue(view.VScroll1->maximum());
        const int last = view.elementOf(lines - 1);
        ASSERT_GE(last, 0);
        EXPECT_EQ(view.Label11[last]->text(), view.shownText(lines - 1));
        EXPECT_LE(view.Label11[last]->geometry().bottom(), view.Label11[last]->parentWidget()->height());
        if (lines > 20) {
            view.VScroll1->setValue(1);
            // Element k shows line 1 + k, at the place of the k-th line in sight.
            EXPECT_EQ(view.elementOf(1), 0);
            EXPECT_EQ(view.Label11[0]->y(), 2);
            EXPECT_EQ(view.Label11[1]->y(), 20);
            EXPECT_EQ(view.DataCombo1[0]->y(), 0);
            EXPECT_EQ(view.Label50[0]->y(), 4);
            EXPECT_EQ(view.Label50[0]->text(), s("02"));
            EXPECT_EQ(view.Label50[1]->text(), s("01"));
        }
    }
}

TEST_F(ViewTest, MissingDictionaryRecordStopsTheLinesAndDisablesTheCommand) {
    regulationRows();
    exec(s("delete from 章 where Code = '02'"));
    testing_support::MessageRecorder msgs;
    gSubSaiHyouji = true;
    gSentakuGyou = 4;
    frmMakesentakuSub view;
    view.load();
    ASSERT_EQ(msgs.messages().size(), 1u);
    EXPECT_EQ(msgs.last().icon, ui::Icon::Critical);
    EXPECT_EQ(view.builtLines(), 8);  // the failing line's controls exist, the later do not
    EXPECT_FALSE(view.Command1->isEnabled());
    EXPECT_EQ(gSentakuGyou, 4);
}

// A preamble whose pieces hold a 結合 no editor writes, in the dictionary and in the
// composition an earlier insertion made of it, shows as any preamble: its first piece's text,
// the others as its continuation, every line built and the command enabled.
TEST_F(ViewTest, APreambleWhosePieceNumbersDoNotReadShowsAsAnyOther) {
    regulationRows();
    for (const char* table : {"前文", "作成データ補助～条"}) {
        exec(s("update %1 set 結合 = 'x' where 結合 = '2' and 規程Code = '01'").arg(s(table)));
        exec(s("update %1 set 結合 = NULL where 結合 = '3' and 規程Code = '01'").arg(s(table)));
    }
    testing_support::MessageRecorder msgs;
    gSubSaiHyouji = true;
    frmMakesentakuSub view;
    view.load();
    EXPECT_TRUE(msgs.empty()) << msgs.texts().join(s(" / ")).toStdString();
    ASSERT_EQ(view.builtLines(), 9);
    for (int i = 1; i <= 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(view.Label20[i]->text(), s("前文"));
        EXPECT_EQ(view.Label11[i]->text(), i == 1 ? s("前文その一") : s("※上記の続き"));
    }
    EXPECT_EQ(view.Label11[4]->text(), s("総則"));
    EXPECT_TRUE(view.Command1->isEnabled());
}

TEST_F(ViewTest, ViewLoadedWithoutItsFlagBuildsNoLine) {
    regulationRows();
    gSubSaiHyouji = false;
    frmMakesentakuSub view;
    view.load();
    EXPECT_EQ(view.builtLines(), 0);
    EXPECT_EQ(view.Option1.size(), 1u);
    EXPECT_TRUE(view.Label10->text().isEmpty());
    EXPECT_EQ(view.rowCount(), 0);
}

// ---- a long regulation: scrolling, what a line shows on hover, coming back to the row

class LongViewTest : public ViewTest {
protected:
    // Title, chapter 01 and its 40 articles 0100 .. 0139 (lines 2 .. 41); article 0200 is in
    // the dictionary only.
    void SetUp() override {
        ViewTest::SetUp();
        gConn->BeginTrans();
        addUpper({1, "1", QVariant(), "", "", "", "", "", "", "0", ""});
        addUpper({2, "2", 1, "01", "", "", "", "", "", "0", ""});
        for (int a = 0; a < 40; ++a) {
            const QString jo = QStringLiteral("%1").arg(100 + a, 4, 10, QLatin1Char('0'));
            exec(s("insert into 条 (文章形式Code, 規程Code, 章Code, Code, 条, 選択フラグ) values ('1','01','01',?,?,1)"),
                 {jo, s("（見出し") + jo + s("）")});
            addUpper({3 + a, "3", 1 + a, "01", jo, "", "", "", "", "0", ""});
        }
        exec(s("insert into 条 (文章形式Code, 規程Code, 章Code, Code, 条, 選択フラグ) values ('1','01','01','0200','（追加）',0)"));
        gConn->CommitTrans();
        gSubSaiHyouji = true;
    }
};

// The wheel over the rows scrolls them and never changes the chosen action; Up and Down on
// a selector move the selection, scrolling the line into sight.
TEST_F(LongViewTest, TheWheelAndTheArrowsScrollTheRows) {
    frmMakesentakuSub view;
    view.load();
    view.show();
    ASSERT_EQ(view.rowCount(), 42);
    ASSERT_EQ(view.firstShown(), 0);
    view.DataCombo1[0]->setBoundText(s("3"));
    auto wheel = [&](QWidget* over, int notches) {
        QWheelEvent e(QPointF(5, 5), over->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(over, &e);
    };
    for (QWidget* over : std::initializer_list<QWidget*>{view.Label11[3], view.DataCombo1[0], view.Option1[5]}) {
        wheel(over, -1);
        EXPECT_EQ(view.firstShown(), QApplication::wheelScrollLines());
        wheel(over, 1);
        EXPECT_EQ(view.firstShown(), 0);
    }
    EXPECT_EQ(view.actionCode(0), s("3"));
    EXPECT_EQ(view.DataCombo1[0]->BoundText(), s("3"));

    // Down from the last line in sight brings the next into sight and selects it.
    const int last = 18;
    view.Option1[last]->click();
    QTest::keyClick(view.Option1[last], Qt::Key_Down);
    EXPECT_EQ(view.selectedLine(), last + 1);
    EXPECT_EQ(gSentakuGyou, last + 1);
    EXPECT_EQ(view.firstShown(), 1);
    EXPECT_TRUE(view.Option1[view.elementOf(last + 1)]->isChecked());
    view.VScroll1->setValue(10);
    QTest::keyClick(view.Option1[0], Qt::Key_Up);
    EXPECT_EQ(view.selectedLine(), 9);
    EXPECT_EQ(view.firstShown(), 9);
}

// Only the lines in sight have controls, and the view reads its rows and texts with the same
// number of statements whatever its length.
TEST_F(LongViewTest, ALongViewCostsNoMoreControlsOrStatementsThanAShortOne) {
    auto statementsToLoad = [&](int& elements) {
        int statements = 0;
        testing_support::Injected counting(*gConn, testing_support::Fault([&](const QString&) {
            ++statements;
            return false;
        }));
        frmMakesentakuSub view;
        view.load();
        elements = static_cast<int>(view.Option1.size());
        return statements;
    };
    int elements = 0;
    const int long42 = statementsToLoad(elements);
    EXPECT_EQ(elements, 20);
    exec(s("delete from 作成データ補助～条 where 順番 > 12"));
    const int short12 = statementsToLoad(elements);
    EXPECT_EQ(elements, 12);
    EXPECT_EQ(long42, short12);
}

// A text that the line cuts off shows whole on hover; a text that fits has no tip.
TEST_F(LongViewTest, ACutOffTextShowsWholeOnHover) {
    const QString longText = s("（") + QString(80, QChar(0x5B57)) + s("）");
    exec(s("update 条 set 条 = ? where Code = '0101'"), {longText});
    frmMakesentakuSub view;
    view.load();
    ASSERT_EQ(view.shownText(3), longText);
    EXPECT_EQ(view.Label11[3]->text(), longText);
    EXPECT_EQ(view.Label11[3]->toolTip(), longText);
    EXPECT_TRUE(view.Label11[2]->toolTip().isEmpty());
    // The tip follows the line, not the control, when the rows scroll.
    view.VScroll1->setValue(1);
    EXPECT_EQ(view.Label11[2]->toolTip(), longText);
    EXPECT_TRUE(view.Label11[3]->toolTip().isEmpty());
}

// After an insertion or a removal the view comes back showing the row acted on, selected,
// with what was inserted below it; opened anew it shows the top.
TEST_F(LongViewTest, TheViewComesBackShowingTheRowActedOn) {
    testing_support::MessageRecorder msgs;
    testing_support::ModalRecorder modals;
    const int acted = 20;  // article 0118
    auto actOn = [&](const char* action) {
        return [=](QDialog* w) {
            auto* v = static_cast<frmMakesentakuSub*>(w);
            EXPECT_EQ(v->firstShown(), 0);
            v->scrollTo(acted);
            const int k = v->elementOf(acted);
            v->Option1[k]->click();
            v->DataCombo1[k]->setBoundText(s(action));
            v->Command1_Click();
            return 0;
        };
    };
    struct Back {
        int selected = -1, first = -1;
        QString selectedText, nextText;
        bool inSight = false;
    };
    auto lookAndClose = [](Back& back) {
        return [&back](QDialog* w) {
            auto* v = static_cast<frmMakesentakuSub*>(w);
            back.selected = v->selectedLine();
            back.first = v->firstShown();
            back.inSight = v->elementOf(back.selected) >= 0 && v->Option1[v->elementOf(back.selected)]->isChecked();
            back.selectedText = v->shownText(back.selected);
            back.nextText = v->shownText(back.selected + 1);
            v->Command2_Click();
            return 0;
        };
    };
    Back inserted, removed;
    modals.drive(actOn("4"));
    modals.drive([](QDialog* w) {
        auto* d = static_cast<frmMakesentaku_tsuika*>(w);
        d->DataCombo1->setBoundText(s("0200"));
        d->Command1->click();
        d->Command2->click();
        return 0;
    });
    modals.drive(lookAndClose(inserted));
    ui::showModal(new frmMakesentakuSub);
    modals.drive(actOn("2"));
    modals.drive([](QDialog* w) {
        auto* k = static_cast<frmMakesentaku_kaijo*>(w);
        k->Command1_Click();
        k->Command2_Click();
        return 0;
    });
    modals.drive(lookAndClose(removed));
    gSubSaiHyouji = true;
    ui::showModal(new frmMakesentakuSub);

    EXPECT_EQ(inserted.selected, acted);
    EXPECT_TRUE(inserted.inSight);
    EXPECT_EQ(inserted.first, acted - 2);
    EXPECT_EQ(inserted.selectedText, s("（見出し0118）"));
    EXPECT_EQ(inserted.nextText, s("（追加）"));
    EXPECT_EQ(gSentakuGyou, acted);
    // The removed article's place now holds the one after it.
    EXPECT_EQ(removed.selected, acted);
    EXPECT_TRUE(removed.inSight);
    EXPECT_EQ(removed.selectedText, s("（追加）"));
    EXPECT_FALSE(ui::handOverPending());
}

// Back from the article view, by 閉じる, Esc or the close box, the regulation view shows the
// article whose rows it showed, selected, with two lines above it.
TEST_F(LongViewTest, BackFromTheArticleViewTheRegulationViewShowsTheArticle) {
    testing_support::MessageRecorder msgs;
    const int acted = 20;  // article 0118
    exec(s("insert into 項 (文章形式Code, 規程Code, 章Code, 条Code, Code, 項, 結合) "
           "values ('1','01','01','0118','01','本文','0')"));
    const struct {
        const char* how;
        std::function<void(frmMakesentakuSub2*)> close;
    } ways[] = {
        {"閉じる", [](frmMakesentakuSub2* v) { QTest::mouseClick(v->Command2, Qt::LeftButton); }},
        {"Esc", [](frmMakesentakuSub2* v) { QTest::keyClick(v, Qt::Key_Escape); }},
        {"close box", [](frmMakesentakuSub2* v) { v->close(); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.how);
        testing_support::ModalRecorder modals;
        modals.drive([&](QDialog* w) {
            auto* v = static_cast<frmMakesentakuSub*>(w);
            v->show();
            v->scrollTo(acted);
            const int k = v->elementOf(acted);
            QTest::mouseClick(v->Option1[k], Qt::LeftButton);
            v->DataCombo1[k]->setBoundText(s("5"));
            QTest::mouseClick(v->Command1, Qt::LeftButton);
            return 0;
        });
        modals.drive([&](QDialog* w) {
            auto* v = static_cast<frmMakesentakuSub2*>(w);
            v->show();
            way.close(v);
            return 0;
        });
        int selected = -1, first = -1;
        bool checked = false;
        modals.drive([&](QDialog* w) {
            auto* v = static_cast<frmMakesentakuSub*>(w);
            selected = v->selectedLine();
            first = v->firstShown();
            checked = v->elementOf(acted) >= 0 && v->Option1[v->elementOf(acted)]->isChecked();
            return 0;
        });
        gSubSaiHyouji = true;
        ui::showModal(new frmMakesentakuSub);
        EXPECT_EQ(modals.shown(), (QStringList{s("frmMakesentakuSub"), s("frmMakesentakuSub2"), s("frmMakesentakuSub")}));
        EXPECT_EQ(selected, acted);
        EXPECT_EQ(first, acted - 2);
        EXPECT_TRUE(checked);
        EXPECT_FALSE(ui::handOverPending());
    }
}

// ---- the action command of the regulation row view

struct SubCase {
    const char* name;
    int line;
    const char* code;
    ui::Answer answer;
    const char* message;  // text of the one message box ("" none)
    const char* title;
    ui::Icon icon;
    const char* next;        // the window handed over ("" none)
    const char* shubetsu;    // gShubetsu afterwards ("-" unchanged)
    const char* tsuika;      // gTsuikaShubetsu afterwards ("-" unchanged)
    const char* sho;
    const char* jo;
};

// The case as ctest and the failure output name it.
void PrintTo(const SubCase& c, std::ostream* os) { *os << asTestName(c.name); }

class SubCommandTest : public ViewTest, public ::testing::WithParamInterface<SubCase> {};

const ui::Icon Q = ui::Icon::None, X = ui::Icon::Critical;

// A case's one message (a question without icon, a refusal with the critical icon), or none.
template <typename Case>
void expectTheCaseMessage(const testing_support::MessageRecorder& msgs, const Case& c) {
    if (*c.message) {
        ASSERT_TRUE(testing_support::onlyMessage(msgs, s(c.message), s(c.title), c.icon));
        EXPECT_EQ(msgs.last().buttons, c.icon == Q ? ui::Buttons::YesNo : ui::Buttons::OK);
        // A removal's question keeps everything on Enter.
        if (c.icon == Q)
            EXPECT_EQ(msgs.last().defaultAnswer, s(c.title) == s("選択解除の確認") ? ui::Answer::No : ui::Answer::Yes);
    } else {
        EXPECT_TRUE(msgs.empty());
    }
}
const ui::Answer Y = ui::Answer::Yes, N = ui::Answer::No;

TEST_P(SubCommandTest, ActsAsTheDecisionTableSays) {
    const SubCase& c = GetParam();
    regulationRows();
    exec(s("insert into 項 (文章形式Code, 規程Code, 章Code, 条Code, Code, 項, 結合) "
           "values ('1','01','01','0010','01','本文','0')"));
    gShubetsu = gTsuikaShubetsu = gShoCode = gJoCode = s("-");
    testing_support::MessageRecorder msgs;
    msgs.answer(c.answer);
    gSubSaiHyouji = true;
    bool unloaded = false;
    const QStringList shown = runView<frmMakesentakuSub>([&](frmMakesentakuSub* v) {
        v->Option1[c.line]->click();
        v->DataCombo1[c.line]->setBoundText(s(c.code));
        v->Command1_Click();
        unloaded = v->isUnloaded();
        EXPECT_EQ(gSentakuGyou, c.line);
    });
    expectTheCaseMessage(msgs, c);
    const QStringList expected = *c.next ? QStringList{s("frmMakesentakuSub"), s(c.next)} : QStringList{s("frmMakesentakuSub")};
    EXPECT_EQ(shown, expected);
    const bool handedOver = *c.next || *c.shubetsu != '-';
    EXPECT_EQ(unloaded, handedOver);
    EXPECT_EQ(gShubetsu, s(c.shubetsu));
    EXPECT_EQ(gTsuikaShubetsu, s(c.tsuika));
    EXPECT_EQ(gShoCode, s(c.sho));
    EXPECT_EQ(gJoCode, s(c.jo));
    EXPECT_FALSE(gSubSaiHyouji && unloaded);
}

const char* const kRemove = "frmMakesentaku_kaijo";
const char* const kInsert = "frmMakesentaku_tsuika";
const char* const kSub2 = "frmMakesentakuSub2";

INSTANTIATE_TEST_SUITE_P(
    Cases, SubCommandTest,
    ::testing::Values(
        SubCase{"no action", 0, "", Y, "処理方法を指定してください。", "処理方法の指定", X, "", "-", "-", "-", "-"},
        SubCase{"preamble after title", 0, "3", Y, "前文は既に使用しています。", "使用中", X, "", "-", "-", "-", "-"},
        // Where to act instead: the preamble's last line, with the action read under its caption.
        SubCase{"chapter above preamble", 0, "4", Y,
                "章は前文の上に追加できません。\r章は、前文の最後の行で「動作10-3」を選んで追加してください。",
                "処理位置の確認", X, "", "-", "-", "-", "-"},
        SubCase{"remove preamble", 1, "2", Y, "前文\rの選択を解除しますか？\r\r選択解除は元に戻せません。", "選択解除の確認", Q, kRemove, "10",
                "-", "", ""},
        SubCase{"remove preamble, No", 1, "2", N, "前文\rの選択を解除しますか？\r\r選択解除は元に戻せません。", "選択解除の確認", Q, "", "-",
                "-", "-", "-"},
        SubCase{"remove preamble off its first line", 2, "2", Y, "前文の「最初の行」の位置で処理してください。",
                "処理位置の確認", X, "", "-", "-", "-", "-"},
        SubCase{"remove preamble from last piece", 3, "2", Y, "前文の「最初の行」の位置で処理してください。",
                "処理位置の確認", X, "", "-", "-", "-", "-"},
        SubCase{"chapter after preamble's first line", 1, "3", Y, "前文の「最後の行」の位置で処理してください。",
                "処理位置の確認", X, "", "-", "-", "-", "-"},
        SubCase{"chapter after preamble", 3, "3", Y,
                "前文\rの下に章を追加しますか？\r\r条以下のデータがある場合は、それらも一緒に追加します。",
                "追加の確認", Q, kInsert, "10", "2", "-", "-"},
        SubCase{"remove chapter", 4, "2", Y,
                "第１章（総則）〔章01〕\rの選択を解除しますか？\r\r条以下のデータがある場合は、それらも一緒に選択解除します。\r選択解除は元に戻せません。もう一度追加すると、条以下はディクショナリで選択されているものが入ります。",
                "選択解除の確認", Q, kRemove, "2", "-", "01", ""},
        SubCase{"article below chapter", 4, "3", Y,
                "第１章（総則）\rの下に条を追加しますか？\r\r項以下のデータがある場合は、それらも一緒に追加します。",
                "追加の確認", Q, kInsert, "2", "3", "01", ""},
        // Every line is named by its element's number in the composition, a chapter or an article
        // with its heading as well (two articles may have the same heading); a preamble as 前文.
        SubCase{"remove article", 5, "2", Y,
                "第１条（目的）〔条0010〕\rの選択を解除しますか？\r\r項以下のデータがある場合は、それらも一緒に選択解除します。\r選択解除は元に戻せません。もう一度追加すると、項以下はディクショナリで選択されているものが入ります。",
                "選択解除の確認", Q, kRemove, "3", "-", "01", "0010"},
        SubCase{"remove the third article", 8, "2", Y,
                "第３条（遵守事項）〔条0030〕\rの選択を解除しますか？\r\r項以下のデータがある場合は、それらも一緒に選択解除します。\r選択解除は元に戻せません。もう一度追加すると、項以下はディクショナリで選択されているものが入ります。",
                "選択解除の確認", Q, kRemove, "3", "-", "02", "0030"},
        SubCase{"chapter inside a chapter", 5, "3", Y, "前章の「最後の条」の位置で処理してください。", "処理位置の確認",
                X, "", "-", "-", "-", "-"},
        SubCase{"chapter after chapter's last article", 6, "3", Y,
                "第２条（適用範囲）\rの下に章を追加しますか？\r\r条以下のデータがある場合は、それらも一緒に追加します。",
                "追加の確認", Q, kInsert, "3", "2", "01", "0020"},
        SubCase{"chapter after the last line", 8, "3", Y,
                "第３条（遵守事項）\rの下に章を追加しますか？\r\r条以下のデータがある場合は、それらも一緒に追加します。",
                "追加の確認", Q, kInsert, "3", "2", "02", "0030"},
        SubCase{"article after article", 5, "4", Y,
                "第１条（目的）\rの下に条を追加しますか？\r\r項以下のデータがある場合は、それらも一緒に追加します。",
                "追加の確認", Q, kInsert, "3", "3", "01", "0010"},
        SubCase{"article view", 5, "5", Y, "", "", Q, kSub2, "-", "-", "01", "0010"},
        SubCase{"article view without paragraphs", 8, "5", Y,
                "「項」が１つも登録されていません。\rこの条を選択解除し、先にディクショナリで追加登録をしてください。\r"
                "［ディクショナリ管理］はメイン画面にあり、この画面を開いている間は押せません。"
                "先に「条までの設定」を［閉じる］で閉じて、メイン画面に戻ってください。閉じても、組み立てた内容は失われません。\r"
                "その後、メイン画面の［作成・改訂］で文章形式「である調」を選び、一覧の「就業規則」を選んで［次へ］を押し、"
                "条までの設定で同条を追加することで項以下のデータも追加されます。",
                "項の制約事項", X, "", "-", "-", "02", "0030"}),
    caseName<SubCase>);

TEST_F(ViewTest, TitleAloneOrFollowedByAChapterTakesPreambleAndChapters) {
    addUpper({1, "1", QVariant(), "", "", "", "", "", "", "0", ""});
    for (const char* code : {"3", "4"}) {
        testing_support::MessageRecorder msgs;
        gSubSaiHyouji = true;
        runView<frmMakesentakuSub>([&](frmMakesentakuSub* v) {
            v->DataCombo1[0]->setBoundText(s(code));
            v->Command1_Click();
            EXPECT_TRUE(v->isUnloaded());
        });
        ASSERT_EQ(msgs.messages().size(), 1u);
        EXPECT_EQ(msgs.last().text, *code == '3' ? s("就業規則\rの下に前文を追加しますか？")
                                                 : s("就業規則\rの下に章を追加しますか？\r\r"
                                                     "条以下のデータがある場合は、それらも一緒に追加します。"));
        EXPECT_EQ(gShubetsu, s("1"));
        EXPECT_EQ(gTsuikaShubetsu, *code == '3' ? s("10") : s("2"));
        EXPECT_TRUE(gShoCode.isEmpty());
        EXPECT_TRUE(gJoCode.isEmpty());
    }
    // A chapter directly below the title: both are allowed.
    addUpper({2, "2", 1, "01", "", "", "", "", "", "0", ""});
    testing_support::MessageRecorder msgs;
    msgs.answer(N);
    gSubSaiHyouji = true;
    runView<frmMakesentakuSub>([&](frmMakesentakuSub* v) {
        v->DataCombo1[0]->setBoundText(s("3"));
        v->Command1_Click();
    });
    ASSERT_EQ(msgs.messages().size(), 1u);
    EXPECT_EQ(msgs.last().title, s("追加の確認"));
}

// ---- the article row view

class ArticleViewTest : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        gConn->BeginTrans();
        articleRows();
        gConn->CommitTrans();
        gShoCode = s("01");
        gJoCode = s("0010");
        gSub2SaiHyouji = true;
    }
};

// ---- an insertion with nothing to offer

struct NothingToAddCase {
    const char* name;
    const char* regulation;  // "01": the title, preamble, chapters and articles of regulationRows;
                             // "02": 賃金規程, its title and its chapter 00 「章なし」; "": the
                             // article view of article 0010
    const char* plant;       // statements run before the view opens, split at ';'
    int line;
    const char* action;      // the caption of the action chosen on the line
    const char* message;     // the one refusal, titled ストックデータなし
};

void PrintTo(const NothingToAddCase& c, std::ostream* os) { *os << asTestName(c.name); }

class NothingToAddTest : public ArticleViewTest, public ::testing::WithParamInterface<NothingToAddCase> {
protected:
    void SetUp() override {
        ArticleViewTest::SetUp();
        gConn->BeginTrans();
        regulationRows();
        exec(s("insert into 規程 (文章形式Code, Code, 規程, 変更フラグ, 正式名称, 選択フラグ, 文章種別) "
               "values ('1', '02', '賃金規程', 0, '賃金規程', 1, '1')"));
        exec(s("insert into 章 (文章形式Code, 規程Code, Code, 章) values ('1','02','00','章なし')"));
        addUpper({1, "1", QVariant(), "", "", "", "", "", "", "0", ""}, s("1"), s("02"));
        addUpper({2, "2", 1, "00", "", "", "", "", "", "0", ""}, s("1"), s("02"));
        shippedCaptions();
        gConn->CommitTrans();
    }
};

using testing_support::pick;

// Selects a line of a shown row view with the mouse, opens its list of actions and picks the
// action shown as `action` with the keys, then presses 処理.
void act(composition::RowViewForm* v, int line, const QString& action) {
    v->show();
    v->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(v));
    v->scrollTo(line);
    const int k = v->elementOf(line);
    ASSERT_GE(k, 0);
    testing_support::clickLikeAPerson(v->Option1[k]);
    pick(v->DataCombo1[k], action);
    testing_support::clickLikeAPerson(v->Command1);
}

// An insertion whose dictionary holds nothing of the level under the parent says, before any
// question or dialog, where that element is made in ディクショナリ管理: the regulation by name,
// the parent, the 種別 and the entries its lists ask for, and the action to choose again; one
// whose dictionary entries there are all composed says that there is none to add and then the
// same way to make a new one. The view stays, with nothing changed.
TEST_P(NothingToAddTest, SaysWhereTheElementIsMadeBeforeAnyWindowOpens) {
    const NothingToAddCase& c = GetParam();
    for (const QString& statement : s(c.plant).split(QLatin1Char(';'), Qt::SkipEmptyParts)) exec(statement);
    const QStringList before = everything();
    const bool articleView = !*c.regulation;
    if (!articleView) gKiteiCode = s(c.regulation);
    gSubSaiHyouji = !articleView;
    gSub2SaiHyouji = articleView;
    testing_support::MessageRecorder msgs;
    testing_support::ModalRecorder modals;
    bool unloaded = true;
    modals.drive([&](QDialog* w) {
        auto* v = static_cast<composition::RowViewForm*>(w);
        act(v, c.line, s(c.action));
        unloaded = v->isUnloaded();
        return 0;
    });
    if (articleView)
        ui::showModal(new frmMakesentakuSub2);
    else
        ui::showModal(new frmMakesentakuSub);
    EXPECT_TRUE(testing_support::onlyMessage(msgs, s(c.message), s("ストックデータなし"), X));
    EXPECT_FALSE(unloaded);
    EXPECT_EQ(modals.shown(), QStringList{articleView ? s("frmMakesentakuSub2") : s("frmMakesentakuSub")});
    EXPECT_EQ(everything(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NothingToAddTest,
    ::testing::Values(
        NothingToAddCase{"chapter, none in the dictionary", "02",
                         "delete from 章 where 規程Code = '02';"
                         "delete from 作成データ補助～条 where 規程Code = '02' and 種別 = '2'",
                         0, "章を追加",
                         "「賃金規程」の章は、まだディクショナリにありません。章は先にディクショナリ管理で作ります。\r"
                         "［ディクショナリ管理］はメイン画面にあり、この画面を開いている間は押せません。"
                         "先に「条までの設定」を［閉じる］で閉じて、メイン画面に戻ってください。閉じても、組み立てた内容は失われません。\r"
                         "メイン画面の［ディクショナリ管理］で文章形式「である調」を選んで［次へ］を押し、種別「章」を選び、"
                         "規則・規程「賃金規程」を選んで［次へ］を押し、［追加］で章を作ってください"
                         "（章に分けない規程は、Code 00の章を一つだけ作ります）。\r"
                         "作ったら、ディクショナリ管理で開いた画面をすべて閉じてメイン画面に戻り、［作成・改訂］で文章形式「である調」を選び、"
                         "一覧の「賃金規程」を選んで［次へ］を押し、条までの設定の一番上の「規則」の行で「章を追加」を選んで［処理］を押し、作った章を追加してください。"},
        // The preamble is made with its regulation's record, not under a 種別 of its own.
        NothingToAddCase{"preamble, none in the dictionary", "02", "", 0, "前文を追加",
                         "「賃金規程」の前文は、まだディクショナリにありません。前文は先にディクショナリ管理で作ります。\r"
                         "［ディクショナリ管理］はメイン画面にあり、この画面を開いている間は押せません。"
                         "先に「条までの設定」を［閉じる］で閉じて、メイン画面に戻ってください。閉じても、組み立てた内容は失われません。\r"
                         "メイン画面の［ディクショナリ管理］で文章形式「である調」を選んで［次へ］を押し、種別「規則・規程・労使協定」を選んで"
                         "［次へ］を押し、「規則・規程・協定」の設定で規則・規程「賃金規程」を選び、［前文の編集］で前文を作って"
                         "ください。\r"
                         "作ったら、ディクショナリ管理で開いた画面をすべて閉じてメイン画面に戻り、［作成・改訂］で文章形式「である調」を選び、"
                         "一覧の「賃金規程」を選んで［次へ］を押し、条までの設定の一番上の「規則」の行で「前文を追加」を選んで［処理］を押し、作った前文を追加してください。"},
        // From the preamble's line a chapter still goes under the regulation.
        NothingToAddCase{"chapter from the preamble, none in the dictionary", "02",
                         "insert into 前文 (文章形式Code, 規程Code, Code, 結合, 前文) values ('1','02','01','0','賃金の前文');"
                         "update 作成データ補助～条 set 種別 = '10', 章Code = '', 番号 = null where 規程Code = '02' and 種別 = '2';"
                         "delete from 章 where 規程Code = '02'",
                         1, "章を追加",
                         "「賃金規程」の章は、まだディクショナリにありません。章は先にディクショナリ管理で作ります。\r"
                         "［ディクショナリ管理］はメイン画面にあり、この画面を開いている間は押せません。"
                         "先に「条までの設定」を［閉じる］で閉じて、メイン画面に戻ってください。閉じても、組み立てた内容は失われません。\r"
                         "メイン画面の［ディクショナリ管理］で文章形式「である調」を選んで［次へ］を押し、種別「章」を選び、"
                         "規則・規程「賃金規程」を選んで［次へ］を押し、［追加］で章を作ってください"
                         "（章に分けない規程は、Code 00の章を一つだけ作ります）。\r"
                         "作ったら、ディクショナリ管理で開いた画面をすべて閉じてメイン画面に戻り、［作成・改訂］で文章形式「である調」を選び、"
                         "一覧の「賃金規程」を選んで［次へ］を押し、条までの設定の「前文」の最後の行で「章を追加」を選んで［処理］を押し、作った章を追加してください。"},
        NothingToAddCase{"article under chapter 00, none in the dictionary", "02", "", 1, "条を追加（章の直下）",
                         "「賃金規程」の章「章なし」の条は、まだディクショナリにありません。条は先にディクショナリ管理で作ります。\r"
                         "［ディクショナリ管理］はメイン画面にあり、この画面を開いている間は押せません。"
                         "先に「条までの設定」を［閉じる］で閉じて、メイン画面に戻ってください。閉じても、組み立てた内容は失われません。\r"
                         "メイン画面の［ディクショナリ管理］で文章形式「である調」を選んで［次へ］を押し、種別「条」を選び、"
                         "規則・規程「賃金規程」、章「章なし」を選んで［次へ］を押し、［追加］で条を作ってください。\r"
                         "作ったら、ディクショナリ管理で開いた画面をすべて閉じてメイン画面に戻り、［作成・改訂］で文章形式「である調」を選び、"
                         "一覧の「賃金規程」を選んで［次へ］を押し、条までの設定の〔章00〕の行で「条を追加（章の直下）」を選んで［処理］を押し、作った条を追加してください。"},
        NothingToAddCase{"item, none in the dictionary", "",
                         "update 項 set 項 = '従業員は、この規則に定めるところにより誠実に勤務しなければならない。' "
                         "where Code = '01'",
                         0, "号を追加",
                         "「就業規則」の項「従業員は、この規則に定めるところにより誠…」の号は、まだディクショナリにありません。"
                         "号は先にディクショナリ管理で作ります。\r"
                         "［ディクショナリ管理］はメイン画面にあり、この画面を開いている間は押せません。"
                         "先に「項以下の設定」、「条までの設定」の順に［閉じる］で閉じて、メイン画面に戻ってください。閉じても、組み立てた内容は失われません。\r"
                         "メイン画面の［ディクショナリ管理］で文章形式「である調」を選んで［次へ］を押し、種別「号」を選び、"
                         "規則・規程「就業規則」、章「総則」、条「目的」、項「従業員は、この規則に定めるところにより誠…」"
                         "を選んで［次へ］を押し、［追加］で号を作ってください。\r"
                         "作ったら、ディクショナリ管理で開いた画面をすべて閉じてメイン画面に戻り、［作成・改訂］で文章形式「である調」を選び、"
                         "一覧の「就業規則」を選んで［次へ］を押し、条までの設定の〔条0010〕の行で「項以下の設定」を選んで［処理］を押し、項以下の設定の〔条0010・項01〕の行で「号を追加」を選んで［処理］を押し、作った号を追加してください。"},
        // A 項 whose text holds markers is named without them; the list of ディクショナリ管理 shows
        // it with them, and is named as it shows it.
        NothingToAddCase{"item, none in the dictionary, under a paragraph holding markers", "",
                         "update 項 set 項 = '★0001★を超えて◆0101◆の定めによる。' where Code = '01'",
                         0, "号を追加",
                         "「就業規則」の項「…を超えて…の定めによる。」の号は、まだディクショナリにありません。"
                         "号は先にディクショナリ管理で作ります。\r"
                         "［ディクショナリ管理］はメイン画面にあり、この画面を開いている間は押せません。"
                         "先に「項以下の設定」、「条までの設定」の順に［閉じる］で閉じて、メイン画面に戻ってください。閉じても、組み立てた内容は失われません。\r"
                         "メイン画面の［ディクショナリ管理］で文章形式「である調」を選んで［次へ］を押し、種別「号」を選び、"
                         "規則・規程「就業規則」、章「総則」、条「目的」、項「★0001★を超えて◆0101◆の定めに…」"
                         "を選んで［次へ］を押し、［追加］で号を作ってください。\r"
                         "作ったら、ディクショナリ管理で開いた画面をすべて閉じてメイン画面に戻り、［作成・改訂］で文章形式「である調」を選び、"
                         "一覧の「就業規則」を選んで［次へ］を押し、条までの設定の〔条0010〕の行で「項以下の設定」を選んで［処理］を押し、項以下の設定の〔条0010・項01〕の行で「号を追加」を選んで［処理］を押し、作った号を追加してください。"},
        NothingToAddCase{"circled, none in the dictionary", "", "", 10, "①～⑳を追加",
                         "「就業規則」の号「二号の本文」の①～⑳は、まだディクショナリにありません。"
                         "①～⑳は先にディクショナリ管理で作ります。\r"
                         "［ディクショナリ管理］はメイン画面にあり、この画面を開いている間は押せません。"
                         "先に「項以下の設定」、「条までの設定」の順に［閉じる］で閉じて、メイン画面に戻ってください。閉じても、組み立てた内容は失われません。\r"
                         "メイン画面の［ディクショナリ管理］で文章形式「である調」を選んで［次へ］を押し、種別「①～⑳」を選び、"
                         "規則・規程「就業規則」、章「総則」、条「目的」、項「第二項の本文」、号「二号の本文」"
                         "を選んで［次へ］を押し、［追加］で①～⑳を作ってください。\r"
                         "作ったら、ディクショナリ管理で開いた画面をすべて閉じてメイン画面に戻り、［作成・改訂］で文章形式「である調」を選び、"
                         "一覧の「就業規則」を選んで［次へ］を押し、条までの設定の〔条0010〕の行で「項以下の設定」を選んで［処理］を押し、項以下の設定の〔条0010・項02・号02〕の行で「①～⑳を追加」を選んで［処理］を押し、作った①～⑳を追加してください。"},
        NothingToAddCase{"kana, none in the dictionary", "",
                         "delete from 号の細分イロハ; delete from 作成データ補助項～ where 種別 = '7'", 5, "イ～ネを追加",
                         "「就業規則」の①～⑳「丸の本文」のイ～ネは、まだディクショナリにありません。"
                         "イ～ネは先にディクショナリ管理で作ります。\r"
                         "［ディクショナリ管理］はメイン画面にあり、この画面を開いている間は押せません。"
                         "先に「項以下の設定」、「条までの設定」の順に［閉じる］で閉じて、メイン画面に戻ってください。閉じても、組み立てた内容は失われません。\r"
                         "メイン画面の［ディクショナリ管理］で文章形式「である調」を選んで［次へ］を押し、種別「イ～ネ」を選び、"
                         "規則・規程「就業規則」、章「総則」、条「目的」、項「第二項の本文」、号「一号の本文」、"
                         "①～⑳「丸の本文」を選んで［次へ］を押し、［追加］でイ～ネを作ってください。\r"
                         "作ったら、ディクショナリ管理で開いた画面をすべて閉じてメイン画面に戻り、［作成・改訂］で文章形式「である調」を選び、"
                         "一覧の「就業規則」を選んで［次へ］を押し、条までの設定の〔条0010〕の行で「項以下の設定」を選んで［処理］を押し、項以下の設定の〔条0010・項02・号01・①～⑳01〕の行で「イ～ネを追加」を選んで［処理］を押し、作ったイ～ネを追加してください。"},
        NothingToAddCase{"chapter, every one composed", "01", "delete from 章 where 規程Code = '01' and Code = '00'", 8,
                         "章を追加",
                         "追加する章がありません。"
                         "ディクショナリにある「就業規則」の章は、すべて追加済みです。"
                         "新しい章はディクショナリ管理で作ります。\r"
                         "［ディクショナリ管理］はメイン画面にあり、この画面を開いている間は押せません。"
                         "先に「条までの設定」を［閉じる］で閉じて、メイン画面に戻ってください。閉じても、組み立てた内容は失われません。\r"
                         "メイン画面の［ディクショナリ管理］で文章形式「である調」を選んで［次へ］を押し、種別「章」を選び、"
                         "規則・規程「就業規則」を選んで［次へ］を押し、［追加］で章を作ってください。\r"
                         "作ったら、ディクショナリ管理で開いた画面をすべて閉じてメイン画面に戻り、［作成・改訂］で文章形式「である調」を選び、"
                         "一覧の「就業規則」を選んで［次へ］を押し、条までの設定の〔条0030〕の行で「章を追加」を選んで［処理］を押し、作った章を追加してください。"},
        NothingToAddCase{"article, every one composed", "01", "", 7, "条を追加（章の直下）",
                         "追加する条がありません。"
                         "ディクショナリにある「就業規則」の章「服務」の条は、すべて追加済みです。"
                         "新しい条はディクショナリ管理で作ります。\r"
                         "［ディクショナリ管理］はメイン画面にあり、この画面を開いている間は押せません。"
                         "先に「条までの設定」を［閉じる］で閉じて、メイン画面に戻ってください。閉じても、組み立てた内容は失われません。\r"
                         "メイン画面の［ディクショナリ管理］で文章形式「である調」を選んで［次へ］を押し、種別「条」を選び、"
                         "規則・規程「就業規則」、章「服務」を選んで［次へ］を押し、［追加］で条を作ってください。\r"
                         "作ったら、ディクショナリ管理で開いた画面をすべて閉じてメイン画面に戻り、［作成・改訂］で文章形式「である調」を選び、"
                         "一覧の「就業規則」を選んで［次へ］を押し、条までの設定の〔章02〕の行で「条を追加（章の直下）」を選んで［処理］を押し、作った条を追加してください。"},
        NothingToAddCase{"first paragraph, every one composed", "", "delete from 項 where Code = '04'", 0, "第１項を追加",
                         "第１項として追加する項がありません。"
                         "ディクショナリにある「就業規則」の条「目的」の項は、すべて追加済みです。"
                         "新しい項はディクショナリ管理で作ります。\r"
                         "［ディクショナリ管理］はメイン画面にあり、この画面を開いている間は押せません。"
                         "先に「項以下の設定」、「条までの設定」の順に［閉じる］で閉じて、メイン画面に戻ってください。閉じても、組み立てた内容は失われません。\r"
                         "メイン画面の［ディクショナリ管理］で文章形式「である調」を選んで［次へ］を押し、種別「項」を選び、"
                         "規則・規程「就業規則」、章「総則」、条「目的」"
                         "を選んで［次へ］を押し、［追加］で項を作ってください。\r"
                         "作ったら、ディクショナリ管理で開いた画面をすべて閉じてメイン画面に戻り、［作成・改訂］で文章形式「である調」を選び、"
                         "一覧の「就業規則」を選んで［次へ］を押し、条までの設定の〔条0010〕の行で「項以下の設定」を選んで［処理］を押し、項以下の設定の〔条0010・項01〕の行で「第１項を追加」を選んで［処理］を押し、作った項を追加してください。"},
        NothingToAddCase{"paragraph, every one composed", "", "delete from 項 where Code = '04'", 11, "項を追加",
                         "追加する項がありません。"
                         "ディクショナリにある「就業規則」の条「目的」の項は、すべて追加済みです。"
                         "新しい項はディクショナリ管理で作ります。\r"
                         "［ディクショナリ管理］はメイン画面にあり、この画面を開いている間は押せません。"
                         "先に「項以下の設定」、「条までの設定」の順に［閉じる］で閉じて、メイン画面に戻ってください。閉じても、組み立てた内容は失われません。\r"
                         "メイン画面の［ディクショナリ管理］で文章形式「である調」を選んで［次へ］を押し、種別「項」を選び、"
                         "規則・規程「就業規則」、章「総則」、条「目的」"
                         "を選んで［次へ］を押し、［追加］で項を作ってください。\r"
                         "作ったら、ディクショナリ管理で開いた画面をすべて閉じてメイン画面に戻り、［作成・改訂］で文章形式「である調」を選び、"
                         "一覧の「就業規則」を選んで［次へ］を押し、条までの設定の〔条0010〕の行で「項以下の設定」を選んで［処理］を押し、項以下の設定の〔条0010・項03〕の行で「項を追加」を選んで［処理］を押し、作った項を追加してください。"},
        NothingToAddCase{"item, every one composed", "", "delete from 号 where Code = '03'", 10, "号を追加",
                         "追加する号がありません。"
                         "ディクショナリにある「就業規則」の項「第二項の本文」の号は、すべて追加済みです。"
                         "新しい号はディクショナリ管理で作ります。\r"
                         "［ディクショナリ管理］はメイン画面にあり、この画面を開いている間は押せません。"
                         "先に「項以下の設定」、「条までの設定」の順に［閉じる］で閉じて、メイン画面に戻ってください。閉じても、組み立てた内容は失われません。\r"
                         "メイン画面の［ディクショナリ管理］で文章形式「である調」を選んで［次へ］を押し、種別「号」を選び、"
                         "規則・規程「就業規則」、章「総則」、条「目的」、項「第二項の本文」"
                         "を選んで［次へ］を押し、［追加］で号を作ってください。\r"
                         "作ったら、ディクショナリ管理で開いた画面をすべて閉じてメイン画面に戻り、［作成・改訂］で文章形式「である調」を選び、"
                         "一覧の「就業規則」を選んで［次へ］を押し、条までの設定の〔条0010〕の行で「項以下の設定」を選んで［処理］を押し、項以下の設定の〔条0010・項02・号02〕の行で「号を追加」を選んで［処理］を押し、作った号を追加してください。"},
        NothingToAddCase{"circled, every one composed", "", "delete from 号の細分丸 where Code = '02'", 8, "①～⑳を追加",
                         "追加する①～⑳がありません。"
                         "ディクショナリにある「就業規則」の号「一号の本文」の①～⑳は、すべて追加済みです。"
                         "新しい①～⑳はディクショナリ管理で作ります。\r"
                         "［ディクショナリ管理］はメイン画面にあり、この画面を開いている間は押せません。"
                         "先に「項以下の設定」、「条までの設定」の順に［閉じる］で閉じて、メイン画面に戻ってください。閉じても、組み立てた内容は失われません。\r"
                         "メイン画面の［ディクショナリ管理］で文章形式「である調」を選んで［次へ］を押し、種別「①～⑳」を選び、"
                         "規則・規程「就業規則」、章「総則」、条「目的」、項「第二項の本文」、号「一号の本文」"
                         "を選んで［次へ］を押し、［追加］で①～⑳を作ってください。\r"
                         "作ったら、ディクショナリ管理で開いた画面をすべて閉じてメイン画面に戻り、［作成・改訂］で文章形式「である調」を選び、"
                         "一覧の「就業規則」を選んで［次へ］を押し、条までの設定の〔条0010〕の行で「項以下の設定」を選んで［処理］を押し、項以下の設定の〔条0010・項02・号01・①～⑳01・イ～ネ02〕の行で「①～⑳を追加」を選んで［処理］を押し、作った①～⑳を追加してください。"},
        NothingToAddCase{"kana, every one composed", "", "delete from 号の細分イロハ where Code = '03'", 6, "イ～ネを追加",
                         "追加するイ～ネがありません。"
                         "ディクショナリにある「就業規則」の①～⑳「丸の本文」のイ～ネは、すべて追加済みです。"
                         "新しいイ～ネはディクショナリ管理で作ります。\r"
                         "［ディクショナリ管理］はメイン画面にあり、この画面を開いている間は押せません。"
                         "先に「項以下の設定」、「条までの設定」の順に［閉じる］で閉じて、メイン画面に戻ってください。閉じても、組み立てた内容は失われません。\r"
                         "メイン画面の［ディクショナリ管理］で文章形式「である調」を選んで［次へ］を押し、種別「イ～ネ」を選び、"
                         "規則・規程「就業規則」、章「総則」、条「目的」、項「第二項の本文」、号「一号の本文」、①～⑳「丸の本文」"
                         "を選んで［次へ］を押し、［追加］でイ～ネを作ってください。\r"
                         "作ったら、ディクショナリ管理で開いた画面をすべて閉じてメイン画面に戻り、［作成・改訂］で文章形式「である調」を選び、"
                         "一覧の「就業規則」を選んで［次へ］を押し、条までの設定の〔条0010〕の行で「項以下の設定」を選んで［処理］を押し、項以下の設定の〔条0010・項02・号01・①～⑳01・イ～ネ01〕の行で「イ～ネを追加」を選んで［処理］を押し、作ったイ～ネを追加してください。"}),
    caseName<NothingToAddCase>);

// ---- one sitting: actions one after another, as a clerk takes them

// The first line of a view that shows a text; -1 when none does.
int lineShowing(const composition::RowViewForm* v, const QString& text) {
    for (int i = 0; i < v->builtLines(); ++i)
        if (v->shownText(i) == text) return i;
    return -1;
}

// The first line of a view that shows the kind and the Code; -1 when none does.
int lineOfCode(const composition::RowViewForm* v, const QString& kind, const QString& code) {
    for (int i = 0; i < v->builtLines(); ++i)
        if (v->shownKind(i) == kind && v->shownCode(i) == code) return i;
    return -1;
}

using testing_support::expectWindow;

// What a clerk does in a row view: the action on a line, the line found by its text, by the
// kind and Code it shows, or given by its number.
struct Step {
    const char* text;
    const char* action;
    int line = -1;
    const char* kind = nullptr;  // with `code`: the line that shows them
    const char* code = nullptr;
};

// A row view's part of a sitting: the steps one after the other until one hands the view
// over to the next window; when none does, 閉じる.
std::function<int(QDialog*)> inView(std::vector<Step> steps) {
    return [steps](QDialog* w) {
        auto* v = expectWindow<composition::RowViewForm>(w);
        if (!v) return 0;
        v->show();
        v->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(v));
        for (const Step& step : steps) {
            const int line = step.kind   ? lineOfCode(v, s(step.kind), s(step.code))
                             : *step.text ? lineShowing(v, s(step.text))
                                          : step.line;
            EXPECT_GE(line, 0) << step.text << (step.kind ? step.kind : "") << (step.code ? step.code : "");
            if (line < 0) break;
            act(v, line, s(step.action));
            if (v->isUnloaded()) return 0;
        }
        testing_support::clickLikeAPerson(v->Command2);
        return 0;
    };
}

// The insert dialog's part: the entry shown as `entry` chosen, 追加, 閉じる.
std::function<int(QDialog*)> addEntry(const char* entry) {
    return [entry](QDialog* w) {
        auto* d = expectWindow<frmMakesentaku_tsuika>(w);
        if (!d) return 0;
        d->show();
        d->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(d));
        pick(d->DataCombo1, s(entry));
        testing_support::clickLikeAPerson(d->Command1);
        testing_support::clickLikeAPerson(d->Command2);
        return 0;
    };
}

// The removal dialog's part: 解除, 閉じる.
int removeAndClose(QDialog* w) {
    auto* d = expectWindow<frmMakesentaku_kaijo>(w);
    if (!d) return 0;
    d->show();
    d->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(d));
    testing_support::clickLikeAPerson(d->Command1);
    testing_support::clickLikeAPerson(d->Command2);
    return 0;
}

struct SittingCase {
    const char* name;
    bool articleView;      // the insertion is made in the article view of 目的 (else in the regulation view)
    Step insertion;        // the line and the action that insert
    const char* entry;     // the entry chosen in the insert dialog
    const char* question;  // the insertion's question
    // How the removal questions name 項01 and its 号01 after the insertion.
    const char* paragraph = "第１条第１項";
    const char* item = "第１条第２項第１号";
};

void PrintTo(const SittingCase& c, std::ostream* os) { *os << asTestName(c.name); }

class OneSittingTest : public ArticleViewTest, public ::testing::WithParamInterface<SittingCase> {
protected:
    void SetUp() override {
        ArticleViewTest::SetUp();
        regulationRows();
        shippedCaptions();
        gSubSaiHyouji = true;
    }
};

// Whatever an earlier insertion was, in either view, a later 選択解除 of a 項, a 号 and an
// article asks its removal question, in the same opening of the view, in the next one, and
// after every window has been closed and the regulation opened again; followed, it removes.
TEST_P(OneSittingTest, ADeselectionAfterAnInsertionAsksItsOwnQuestion) {
    const SittingCase& c = GetParam();
    const Step openArticle{"目的", "項以下の設定"};
    const Step removeParagraph{"第一項の本文", "選択解除"}, removeItem{"一号の本文", "選択解除"},
        removeArticle{"目的", "選択解除"};
    testing_support::MessageRecorder msgs;
    for (ui::Answer a : {Y, ui::Answer::OK, N, N, N, N, Y, ui::Answer::OK, N}) msgs.answer(a);
    testing_support::ModalRecorder modals;
    // The first sitting: the insertion, then the removals asked and declined.
    if (c.articleView) modals.drive(inView({openArticle}));
    modals.drive(inView({c.insertion}));
    modals.drive(addEntry(c.entry));
    if (!c.articleView) {
        modals.drive(inView({openArticle}));
        modals.drive(inView({removeParagraph, removeItem}));
    } else {
        modals.drive(inView({removeParagraph, removeItem}));
    }
    modals.drive(inView({removeArticle}));
    ui::showModal(new frmMakesentakuSub);
    // Every window closed, the regulation opened again: the 項 removed for good.
    modals.drive(inView({openArticle}));
    modals.drive(inView({removeItem, removeParagraph}));
    modals.drive(removeAndClose);
    modals.drive(inView({}));
    modals.drive(inView({removeArticle}));
    gSubSaiHyouji = true;
    ui::showModal(new frmMakesentakuSub);

    const QString paragraph =
        s(c.paragraph) + s("〔条0010・項01〕\rの選択を解除しますか？\r\r号以下のデータがある場合は、それらも一緒に選択解除します。\r選択解除は元に戻せません。もう一度追加すると、号以下はディクショナリで選択されているものが入ります。");
    const QString item = s(c.item) + s("〔条0010・項02・号01〕\rの選択を解除しますか？\r\r"
                                       "①～⑳以下のデータがある場合は、それらも一緒に選択解除します。\r選択解除は元に戻せません。もう一度追加すると、①～⑳以下はディクショナリで選択されているものが入ります。");
    const QString article = s("第１条（目的）〔条0010〕\rの選択を解除しますか？\r\r項以下のデータがある場合は、それらも一緒に選択解除します。\r選択解除は元に戻せません。もう一度追加すると、項以下はディクショナリで選択されているものが入ります。");
    const QString done = s("処理を終了しました。");
    EXPECT_EQ(msgs.texts(), (QStringList{s(c.question), done, paragraph, item, article, item, paragraph, done, article}));
    const QString sub = s("frmMakesentakuSub"), sub2 = s("frmMakesentakuSub2");
    const QStringList first = c.articleView ? QStringList{sub, sub2, s("frmMakesentaku_tsuika"), sub2, sub}
                                            : QStringList{sub, s("frmMakesentaku_tsuika"), sub, sub2, sub};
    EXPECT_EQ(modals.shown(), (first + QStringList{sub, sub2, s("frmMakesentaku_kaijo"), sub2, sub}));
    EXPECT_EQ(rows(s("select count(*) from 作成データ補助項～ where 条Code = '0010' and 項Code = '01'")),
              (QStringList{s("0")}));
    EXPECT_FALSE(ui::handOverPending());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OneSittingTest,
    ::testing::Values(
        SittingCase{"after a paragraph", true, {"第三項の本文", "項を追加"}, "追加する項",
                    "第１条第３項\rの下に項を追加しますか？\r\r号以下のデータがある場合は、それらも一緒に追加します。"},
        // Every 項 after the new first one is numbered one more.
        SittingCase{"after a first paragraph", true, {"第一項の本文", "第１項を追加"}, "追加する項",
                    "第１項を追加しますか？\r\r号以下のデータがある場合は、それらも一緒に追加します。", "第１条第２項",
                    "第１条第３項第１号"},
        // Below the last piece of item 02.
        SittingCase{"after an item", true, {"", "号を追加", 10}, "追加する号",
                    "第１条第２項第２号\rの下に号を追加しますか？\r\r①～⑳以下のデータがある場合は、それらも一緒に追加します。"},
        // Below the last piece of kana sub-item 02, the end of circled sub-item 01.
        SittingCase{"after a circled sub-item", true, {"", "①～⑳を追加", 8}, "追加する丸",
                    "第１条第２項第１号①ロ\rの下に①～⑳を追加しますか？\r\rイ～ネのデータがある場合は、それらも一緒に追加します。"},
        SittingCase{"after an article", false, {"目的", "条を追加"}, "追加する条",
                    "第１条（目的）\rの下に条を追加しますか？\r\r項以下のデータがある場合は、それらも一緒に追加します。"}),
    caseName<SittingCase>);

TEST_F(ArticleViewTest, ArticleRowsShowTheirKindsCodesAndContinuations) {
    frmMakesentakuSub2 view;
    view.load();
    EXPECT_EQ(view.Label10[0]->text(), s("である調"));
    EXPECT_EQ(view.Label10[1]->text(), s("就業規則"));
    EXPECT_EQ(view.Label10[2]->text(), s("総則"));
    EXPECT_EQ(view.Label10[3]->text(), s("目的"));
    ASSERT_EQ(view.builtLines(), 12);
    struct Expect {
        const char* kind;
        QColor colour;
        int points;
        const char* code;
        const char* text;
        int actions;
    };
    const QColor red(255, 192, 192), orange(255, 224, 192), yellow(255, 255, 192), green(192, 255, 192);
    const int normal = view.font().pointSize();
    const Expect e[] = {
        {"項", red, normal, "01", "第一項の本文", 4},
        {"項", red, normal, "02", "第二項の本文", 4},
        {"項", red, normal, "02", "※上記の続き", 4},
        {"号", orange, normal, "01", "一号の本文", 4},
        {"①～⑳", yellow, 7, "01", "丸の本文", 5},
        {"①～⑳", yellow, 7, "01", "※上記の続き（●テンプレート●3）", 5},
        {"イ～ネ", green, 7, "01", "イの本文", 5},
        {"イ～ネ", green, 7, "02", "ロの本文", 5},
        {"イ～ネ", green, 7, "02", "※上記の続き", 5},
        {"号", orange, normal, "02", "二号の本文", 4},
        {"号", orange, normal, "02", "※上記の続き", 4},
        {"項", red, normal, "03", "第三項の本文", 4},
    };
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(view.Label20[i]->text(), s(e[i].kind));
        EXPECT_EQ(back(view.Label20[i]), e[i].colour);
        EXPECT_EQ(view.Label20[i]->font().pointSize(), e[i].points);
        EXPECT_EQ(view.Label50[i]->text(), s(e[i].code));
        EXPECT_EQ(view.Label11[i]->text(), s(e[i].text));
        EXPECT_EQ(view.Label11[i]->width(), 456);
        view.Option1[i]->click();
        EXPECT_EQ(gSentakuGyou, i);
        EXPECT_EQ(view.DataCombo1[i]->count(), e[i].actions);
        EXPECT_EQ(view.DataCombo1[i]->itemText(0), s("動作") + company::kindCode(*view.line(i).kind) + s("-2"));
    }
    // An item line holds its paragraph's code too.
    EXPECT_EQ(view.line(3).kouCode, s("02"));
    EXPECT_EQ(view.line(3).gouCode, s("01"));
    EXPECT_TRUE(view.line(3).maruCode.isEmpty());
    EXPECT_TRUE(view.VScroll1->isHidden());
}

TEST_F(ArticleViewTest, ArticleWithoutRowsShowsThatThereIsNoData) {
    gJoCode = s("0020");
    frmMakesentakuSub2 view;
    view.load();
    EXPECT_EQ(view.Label10[3]->text(), s("適用範囲"));
    EXPECT_FALSE(view.Label4[1]->isHidden());
    EXPECT_FALSE(view.Command1->isEnabled());
    EXPECT_TRUE(view.VScroll1->isHidden());
    EXPECT_EQ(gSentakuGyou, 0);
}

// 18.9 article lines fit: from 19 lines on the scroll bar shows, and its last value shows the
// last line whole.
TEST_F(ArticleViewTest, ScrollBarBringsEveryArticleLineWhollyIntoSight) {
    for (int n : {18, 19, 25}) {
        SCOPED_TRACE(n);
        exec(s("delete from 作成データ補助項～"));
        for (int i = 1; i <= n; ++i)
            addLower({i, "4", i, "01", "0010", i == 1 ? "01" : "02", "", "", "", i <= 2 ? "0" : "2", ""});
        frmMakesentakuSub2 view;
        view.load();
        EXPECT_EQ(view.VScroll1->isHidden(), n <= 18);
        EXPECT_EQ(view.VScroll1->maximum(), n <= 18 ? 0 : n - 18);
        view.VScroll1->setValue(view.VScroll1->maximum());
        const int last = view.elementOf(n - 1);
        ASSERT_GE(last, 0);
        EXPECT_EQ(view.Label11[last]->y(), 18 * (n - 1 - view.VScroll1->maximum()) + 2);
        EXPECT_LE(view.Label11[last]->geometry().bottom(), view.Label11[last]->parentWidget()->height());
    }
}

// Each view answers to its own reload flag only.
TEST_F(ArticleViewTest, ViewLoadedWithoutItsOwnFlagBuildsNoLine) {
    regulationRows();
    gSub2SaiHyouji = false;
    gSubSaiHyouji = true;
    gSentakuGyou = 3;
    frmMakesentakuSub2 view;
    view.load();
    EXPECT_EQ(view.rowCount(), 0);
    EXPECT_EQ(view.builtLines(), 0);
    EXPECT_TRUE(view.Label10[0]->text().isEmpty());
    EXPECT_EQ(gSentakuGyou, 3);

    gSub2SaiHyouji = true;
    gSubSaiHyouji = false;
    frmMakesentakuSub upper;
    upper.load();
    EXPECT_EQ(upper.rowCount(), 0);
    EXPECT_TRUE(upper.Label10->text().isEmpty());
    EXPECT_EQ(gSentakuGyou, 3);
}

TEST_F(ArticleViewTest, MissingHeaderRecordStopsTheLoad) {
    exec(s("delete from 章 where Code = '01'"));
    testing_support::MessageRecorder msgs;
    gSentakuGyou = 6;
    frmMakesentakuSub2 view;
    view.load();
    ASSERT_EQ(msgs.messages().size(), 1u);
    EXPECT_EQ(view.Label10[1]->text(), s("就業規則"));
    EXPECT_TRUE(view.Label10[2]->text().isEmpty());
    EXPECT_EQ(view.rowCount(), 0);
    EXPECT_EQ(gSentakuGyou, 6);
    EXPECT_FALSE(view.Command1->isEnabled());
}

TEST_F(ArticleViewTest, CloseGoesBackToTheRegulationView) {
    regulationRows();
    gSubSaiHyouji = false;
    const QStringList shown = runView<frmMakesentakuSub2>([](frmMakesentakuSub2* v) {
        v->Command2_Click();
        EXPECT_TRUE(gSubSaiHyouji);
        EXPECT_FALSE(gSub2SaiHyouji);
    });
    EXPECT_EQ(shown, (QStringList{s("frmMakesentakuSub2"), s("frmMakesentakuSub")}));
}

// ---- the processing command of the article row view

struct Sub2Case {
    const char* name;
    int line;
    const char* code;
    ui::Answer answer;
    const char* message;
    const char* title;
    ui::Icon icon;
    const char* next;      // "" none
    const char* shubetsu;  // "-" unchanged
    const char* tsuika;    // "-" unchanged
};

void PrintTo(const Sub2Case& c, std::ostream* os) { *os << asTestName(c.name); }

// The article view of article 0010, which its row numbers 第１条.
class Sub2CommandTest : public ArticleViewTest, public ::testing::WithParamInterface<Sub2Case> {
protected:
    void SetUp() override {
        ArticleViewTest::SetUp();
        addUpper({6, "3", 1, "01", "0010", "", "", "", "", "0", ""});
    }
};

// Runs a case on the article view of the article that gJoCode names.
void runSub2Case(const Sub2Case& c) {
    gShubetsu = gTsuikaShubetsu = gKouCode = gGouCode = gMaruCode = gIrohaCode = s("-");
    testing_support::MessageRecorder msgs;
    msgs.answer(c.answer);
    bool unloaded = false;
    frmMakesentakuSub2::Line line;
    const QStringList shown = runView<frmMakesentakuSub2>([&](frmMakesentakuSub2* v) {
        v->Option1[c.line]->click();
        v->DataCombo1[c.line]->setBoundText(s(c.code));
        line = v->line(c.line);
        v->Command1_Click();
        unloaded = v->isUnloaded();
    });
    EXPECT_EQ(gSentakuGyou, c.line);
    expectTheCaseMessage(msgs, c);
    const QStringList expected =
        *c.next ? QStringList{s("frmMakesentakuSub2"), s(c.next)} : QStringList{s("frmMakesentakuSub2")};
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(gShubetsu, s(c.shubetsu));
    EXPECT_EQ(gTsuikaShubetsu, s(c.tsuika));
    const bool handedOver = *c.shubetsu != '-';
    EXPECT_EQ(unloaded, handedOver);
    if (handedOver) {
        EXPECT_EQ(gKouCode, line.kouCode);
        EXPECT_EQ(gGouCode, line.gouCode);
        EXPECT_EQ(gMaruCode, line.maruCode);
        EXPECT_EQ(gIrohaCode, line.irohaCode);
        EXPECT_FALSE(gSub2SaiHyouji);
    } else {
        EXPECT_EQ(gKouCode, s("-"));
    }
}

TEST_P(Sub2CommandTest, ActsAsTheDecisionTableSays) { runSub2Case(GetParam()); }

const char* const kLast = "\rそれらの最後の行の位置で処理してください。";
std::string cat(const char* a, const char* b) { return std::string(a) + b; }
// Test parameters need stable C strings.
const std::string kRef1 = cat("この項には結合データと号以下のデータのいずれか又は両方があります。", kLast);
const std::string kRef2 = cat("この項には結合データがあります。", kLast);
const std::string kRef3 = cat("この下には属する項のデータがあります。", kLast);
const std::string kRef4 = cat("この号には結合データと①～⑳以下のデータのいずれか又は両方があります。", kLast);
const std::string kRef5 = cat("この①～⑳には結合データがあります。", kLast);
const std::string kRef6 = cat("この①～⑳には結合データとイ～ネのデータのいずれか又は両方があります。", kLast);
const std::string kRef7 = cat("この下には属する①～⑳のデータがあります。", kLast);
const std::string kRef8 = cat("このイ～ネには結合データがあります。", kLast);
const std::string kRef9 = cat("この号には結合データがあります。", kLast);
const std::string kRef10 = cat("この下には属する号のデータがあります。", kLast);

INSTANTIATE_TEST_SUITE_P(
    Cases, Sub2CommandTest,
    ::testing::Values(
        Sub2Case{"no action", 0, "", Y, "処理方法を指定してください。", "処理方法の指定", X, "", "-", "-"},
        Sub2Case{"remove paragraph at top", 0, "2", Y,
                 "第１条第１項〔条0010・項01〕\rの選択を解除しますか？\r\r号以下のデータがある場合は、それらも一緒に選択解除します。\r選択解除は元に戻せません。もう一度追加すると、号以下はディクショナリで選択されているものが入ります。",
                 "選択解除の確認", Q, kRemove, "4", "-"},
        Sub2Case{"remove paragraph", 1, "2", Y,
                 "第１条第２項〔条0010・項02〕\rの選択を解除しますか？\r\r号以下のデータがある場合は、それらも一緒に選択解除します。\r選択解除は元に戻せません。もう一度追加すると、号以下はディクショナリで選択されているものが入ります。",
                 "選択解除の確認", Q, kRemove, "4", "-"},
        Sub2Case{"remove paragraph, No", 1, "2", N,
                 "第１条第２項〔条0010・項02〕\rの選択を解除しますか？\r\r号以下のデータがある場合は、それらも一緒に選択解除します。\r選択解除は元に戻せません。もう一度追加すると、号以下はディクショナリで選択されているものが入ります。",
                 "選択解除の確認", Q, "", "-", "-"},
        Sub2Case{"remove paragraph from its piece", 2, "2", Y, "解除する項の「最初の行」の位置で処理してください。",
                 "処理位置の確認", X, "", "-", "-"},
        Sub2Case{"first paragraph", 2, "3", Y, "第１項を追加しますか？\r\r号以下のデータがある場合は、それらも一緒に追加します。",
                 "追加の確認", Q, kInsert, "4", "0"},
        Sub2Case{"paragraph after paragraph", 0, "4", Y,
                 "第１条第１項\rの下に項を追加しますか？\r\r号以下のデータがある場合は、それらも一緒に追加します。",
                 "追加の確認", Q, kInsert, "4", "4"},
        Sub2Case{"paragraph inside a paragraph", 1, "4", Y, kRef1.c_str(), "処理位置の確認", X, "", "-", "-"},
        Sub2Case{"first item on a piece", 1, "5", Y, kRef2.c_str(), "処理位置の確認", X, "", "-", "-"},
        Sub2Case{"first item on the last piece", 2, "5", Y,
                 "第１条第２項\rの下に号を追加しますか？\r\r①～⑳以下のデータがある場合は、それらも一緒に追加します。",
                 "追加の確認", Q, kInsert, "4", "5"},
        Sub2Case{"remove item", 3, "2", Y,
                 "第１条第２項第１号〔条0010・項02・号01〕\rの選択を解除しますか？\r\r①～⑳以下のデータがある場合は、それらも一緒に選択解除します。\r選択解除は元に戻せません。もう一度追加すると、①～⑳以下はディクショナリで選択されているものが入ります。",
                 "選択解除の確認", Q, kRemove, "5", "-"},
        Sub2Case{"paragraph from the middle of a block", 3, "3", Y, kRef3.c_str(), "処理位置の確認", X, "", "-", "-"},
        Sub2Case{"paragraph after the block", 10, "3", Y,
                 "第１条第２項第２号\rの下に項を追加しますか？\r\r号以下のデータがある場合は、それらも一緒に追加します。",
                 "追加の確認", Q, kInsert, "5", "4"},
        Sub2Case{"remove item from its piece", 10, "2", Y, "解除する号の「最初の行」の位置で処理してください。",
                 "処理位置の確認", X, "", "-", "-"},
        Sub2Case{"first circled on an item's piece", 9, "5", Y, kRef9.c_str(), "処理位置の確認", X, "", "-", "-"},
        Sub2Case{"remove circled", 4, "2", Y,
                 "第１条第２項第１号①〔条0010・項02・号01・①～⑳01〕\rの選択を解除しますか？\r\rイ～ネのデータがある場合は、それらも一緒に選択解除します。\r選択解除は元に戻せません。もう一度追加すると、イ～ネはディクショナリで選択されているものが入ります。",
                 "選択解除の確認", Q, kRemove, "6", "-"},
        Sub2Case{"paragraph from circled", 5, "3", Y, kRef3.c_str(), "処理位置の確認", X, "", "-", "-"},
        Sub2Case{"item from circled", 4, "4", Y, kRef10.c_str(), "処理位置の確認", X, "", "-", "-"},
        Sub2Case{"remove kana from its piece", 8, "2", Y, "解除するイ～ネの「最初の行」の位置で処理してください。",
                 "処理位置の確認", X, "", "-", "-"},
        Sub2Case{"kana after a kana piece", 7, "6", Y, kRef8.c_str(), "処理位置の確認", X, "", "-", "-"},
        Sub2Case{"item inside an item", 3, "4", Y, kRef4.c_str(), "処理位置の確認", X, "", "-", "-"},
        Sub2Case{"first circled sub-item", 3, "5", Y,
                 "第１条第２項第１号\rの下に①～⑳を追加しますか？\r\rイ～ネのデータがある場合は、それらも一緒に追加します。",
                 "追加の確認", Q, kInsert, "5", "6"},
        Sub2Case{"remove circled from its piece", 5, "2", Y, "解除する①～⑳の「最初の行」の位置で処理してください。",
                 "処理位置の確認", X, "", "-", "-"},
        Sub2Case{"first kana on a piece", 4, "6", Y, kRef5.c_str(), "処理位置の確認", X, "", "-", "-"},
        Sub2Case{"first kana on the last piece", 5, "6", Y,
                 "第１条第２項第１号①\rの下にイ～ネを追加しますか？", "追加の確認", Q, kInsert, "6", "7"},
        Sub2Case{"circled before its kana", 5, "5", Y, kRef6.c_str(), "処理位置の確認", X, "", "-", "-"},
        Sub2Case{"remove kana", 6, "2", Y, "第１条第２項第１号①イ〔条0010・項02・号01・①～⑳01・イ～ネ01〕\rの選択を解除しますか？\r\r選択解除は元に戻せません。", "選択解除の確認", Q, kRemove, "7", "-"},
        Sub2Case{"remove kana, No", 6, "2", N, "第１条第２項第１号①イ〔条0010・項02・号01・①～⑳01・イ～ネ01〕\rの選択を解除しますか？\r\r選択解除は元に戻せません。", "選択解除の確認", Q, "", "-", "-"},
        Sub2Case{"kana after kana", 6, "6", Y, "第１条第２項第１号①イ\rの下にイ～ネを追加しますか？", "追加の確認", Q, kInsert, "7",
                 "7"},
        Sub2Case{"circled inside a circled", 6, "5", Y, kRef7.c_str(), "処理位置の確認", X, "", "-", "-"},
        Sub2Case{"circled after its kana", 8, "5", Y,
                 "第１条第２項第１号①ロ\rの下に①～⑳を追加しますか？\r\rイ～ネのデータがある場合は、それらも一緒に追加します。",
                 "追加の確認", Q, kInsert, "7", "6"},
        Sub2Case{"paragraph from kana", 7, "3", Y, kRef3.c_str(), "処理位置の確認", X, "", "-", "-"},
        Sub2Case{"item from a kana inside the item", 7, "4", Y, kRef10.c_str(), "処理位置の確認", X, "", "-", "-"},
        Sub2Case{"item after the item's block from kana", 8, "4", Y,
                 "第１条第２項第１号①ロ\rの下に号を追加しますか？\r\r①～⑳以下のデータがある場合は、それらも一緒に追加します。",
                 "追加の確認", Q, kInsert, "7", "5"},
        Sub2Case{"anything at the last line", 11, "4", Y,
                 "第１条第３項\rの下に項を追加しますか？\r\r号以下のデータがある場合は、それらも一緒に追加します。",
                 "追加の確認", Q, kInsert, "4", "4"}),
    caseName<Sub2Case>);

// The only paragraph stays whatever 結合 its second piece holds: as an editor writes it, or
// as an older file holds it (a leading zero, empty, a blank), which sorts before '1' as text.
TEST_F(ArticleViewTest, TheOnlyParagraphIsNeverRemoved) {
    exec(s("delete from 作成データ補助項～ where 項Code <> '02'"));
    exec(s("update 作成データ補助項～ set 順番 = 順番 - 1"));
    for (const char* second : {"2", "02", "", " 2"}) {
        SCOPED_TRACE(second);
        exec(s("update 作成データ補助項～ set 結合 = ? where 種別 = '4' and 結合 <> '1'"), {s(second)});
        for (int line : {0, 1, 3}) {
            testing_support::MessageRecorder msgs;
            gShubetsu = s("-");
            runView<frmMakesentakuSub2>([&](frmMakesentakuSub2* v) {
                v->Option1[line]->click();
                v->DataCombo1[line]->setBoundText(s(v->line(line).kind == company::Kind::Paragraph ? "2" : "3"));
                if (v->line(line).kind != company::Kind::Paragraph) return;
                v->Command1_Click();
                EXPECT_FALSE(v->isUnloaded());
            });
            if (line == 3) continue;
            EXPECT_TRUE(testing_support::onlyMessage(msgs, s("項は最低１つ必要です。\r先に他の項を追加してください。"),
                                                     s("選択解除不可"), X));
            EXPECT_EQ(gShubetsu, s("-"));
        }
    }
}


// ---- an article whose last element is stored in pieces: its last line is a continuation

// Article 0020 ends with an element of `last`'s level in three pieces (結合 1, 2, 3), below
// one head row of each level above it; a whole paragraph 01 comes first (the parent of the
// lower levels, or the paragraph before a last paragraph).
enum class Last { Paragraph, Item, Circled, Kana };

struct LastPiecesCase {
    Last last;
    Sub2Case act;
};

void PrintTo(const LastPiecesCase& c, std::ostream* os) { *os << asTestName(c.act.name); }

class LastPiecesTest : public ArticleViewTest, public ::testing::WithParamInterface<LastPiecesCase> {
protected:
    void articleEndingInPieces(Last last) {
        struct Level {
            const char* shubetsu;
            const char* table;
            const char* column;
            const char* text;  // the head piece's text
        };
        const Level levels[] = {{"4", "項", "項", "分割項の本文"},
                                {"5", "号", "号", "分割号の本文"},
                                {"6", "号の細分丸", "号の細分丸", "分割丸の本文"},
                                {"7", "号の細分イロハ", "号の細分イロハ", "分割イの本文"}};
        const char* const codeColumns[] = {"項Code", "号Code", "号の細分丸Code", "号の細分イロハCode"};
        const int depth = static_cast<int>(last);
        int order = 0;
        auto row = [&](int level, const char* ketsugou) {
            QString codes[4];
            for (int k = 0; k <= level; ++k) codes[k] = s("01");
            if (last == Last::Paragraph && level == 0 && *ketsugou != '0') codes[0] = s("02");
            addLower({++order, s(levels[level].shubetsu), 1, "01", "0020", codes[0], codes[1], codes[2], codes[3],
                      s(ketsugou), ""});
        };
        auto dictionary = [&](int level, const QString& code, const char* ketsugou, const QString& text) {
            QString columns = s("文章形式Code, 規程Code, 章Code, 条Code");
            QVariantList values{s("1"), s("01"), s("01"), s("0020")};
            for (int k = 0; k < level; ++k) {
                columns += s(", ") + s(codeColumns[k]);
                values << (k == 0 && last == Last::Paragraph ? s("02") : s("01"));
            }
            columns += s(", Code, 結合, ") + s(levels[level].column);
            values << code << s(ketsugou) << text;
            QStringList marks;
            for (int k = 0; k < values.size(); ++k) marks << s("?");
            exec(s("insert into %1 (%2) values (%3)").arg(s(levels[level].table), columns, marks.join(s(", "))), values);
        };
        // The whole paragraph 01 and the whole heads above the last level.
        for (int level = 0; level < std::max(depth, 1); ++level) {
            row(level, "0");
            dictionary(level, s("01"), "0", level == 0 ? s("第一項") : s("上の") + s(levels[level].column));
        }
        const QString code = last == Last::Paragraph ? s("02") : s("01");
        for (const char* piece : {"1", "2", "3"}) {
            row(depth, piece);
            dictionary(depth, code, piece, *piece == '1' ? s(levels[depth].text) : s("続き"));
        }
        // A first child, and a sibling at every level down to the last, in the dictionary that
        // the composition does not hold yet, for the insertion dialog to offer.
        if (depth < 3) dictionary(depth + 1, s("01"), "0", s("辞書の下位要素"));
        for (int level = 0; level <= depth; ++level) dictionary(level, s("09"), "0", s("辞書の同位要素"));
    }
};

TEST_P(LastPiecesTest, ActsAsTheDecisionTableSays) {
    articleEndingInPieces(GetParam().last);
    addUpper({7, "3", 2, "01", "0020", "", "", "", "", "0", ""});  // 第２条
    gJoCode = s("0020");
    runSub2Case(GetParam().act);
}

const char* const kAfterPara = "の下に項を追加しますか？\r\r号以下のデータがある場合は、それらも一緒に追加します。";
const char* const kAfterItem = "の下に号を追加しますか？\r\r①～⑳以下のデータがある場合は、それらも一緒に追加します。";
const char* const kAfterCircled = "の下に①～⑳を追加しますか？\r\rイ～ネのデータがある場合は、それらも一緒に追加します。";
const char* const kAfterKana = "の下にイ～ネを追加しますか？";
// The question of an insertion below the last piece of the last element of a level, which it
// names (article 0020 is 第２条), kept for the cases.
const char* below(Last last, const char* question) {
    static const std::map<Last, const char*> named = {{Last::Paragraph, "第２条第１項"},
                                                      {Last::Item, "第２条第１項第１号"},
                                                      {Last::Circled, "第２条第１項第１号①"},
                                                      {Last::Kana, "第２条第１項第１号①イ"}};
    static std::deque<std::string> kept;
    return kept.emplace_back(std::string(named.at(last)) + "\r" + question).c_str();
}
const char* const kAdd = "追加の確認";
const char* const kPlace = "処理位置の確認";

INSTANTIATE_TEST_SUITE_P(
    Cases, LastPiecesTest,
    ::testing::Values(
        // Paragraph 02 in pieces on lines 1 to 3.
        LastPiecesCase{Last::Paragraph, {"paragraph on the head of the last paragraph", 1, "4", Y, kRef1.c_str(), kPlace, X, "", "-", "-"}},
        LastPiecesCase{Last::Paragraph, {"paragraph on a middle piece of the last paragraph", 2, "4", Y, kRef1.c_str(), kPlace, X, "", "-", "-"}},
        LastPiecesCase{Last::Paragraph, {"paragraph on the last piece of the last paragraph", 3, "4", Y, below(Last::Paragraph, kAfterPara), kAdd, Q, kInsert, "4", "4"}},
        LastPiecesCase{Last::Paragraph, {"first item on the head of the last paragraph", 1, "5", Y, kRef2.c_str(), kPlace, X, "", "-", "-"}},
        LastPiecesCase{Last::Paragraph, {"first item on the last piece of the last paragraph", 3, "5", Y, below(Last::Paragraph, kAfterItem), kAdd, Q, kInsert, "4", "5"}},
        LastPiecesCase{Last::Paragraph, {"remove the last paragraph from its last piece", 3, "2", Y,
                                         "解除する項の「最初の行」の位置で処理してください。", kPlace, X, "", "-", "-"}},
        LastPiecesCase{Last::Paragraph, {"remove the last paragraph", 1, "2", Y,
                                         "第２条第１項〔条0020・項02〕\rの選択を解除しますか？\r\r号以下のデータがある場合は、それらも一緒に選択解除します。\r選択解除は元に戻せません。もう一度追加すると、号以下はディクショナリで選択されているものが入ります。",
                                         "選択解除の確認", Q, kRemove, "4", "-"}},
        // Item 01 in pieces on lines 1 to 3.
        LastPiecesCase{Last::Item, {"item on the head of the last item", 1, "4", Y, kRef4.c_str(), kPlace, X, "", "-", "-"}},
        LastPiecesCase{Last::Item, {"item on the last piece of the last item", 3, "4", Y, below(Last::Item, kAfterItem), kAdd, Q, kInsert, "5", "5"}},
        LastPiecesCase{Last::Item, {"paragraph on the head of the last item", 1, "3", Y, kRef3.c_str(), kPlace, X, "", "-", "-"}},
        LastPiecesCase{Last::Item, {"paragraph on the last piece of the last item", 3, "3", Y, below(Last::Item, kAfterPara), kAdd, Q, kInsert, "5", "4"}},
        LastPiecesCase{Last::Item, {"first circled on the head of the last item", 1, "5", Y, kRef9.c_str(), kPlace, X, "", "-", "-"}},
        LastPiecesCase{Last::Item, {"first circled on the last piece of the last item", 3, "5", Y, below(Last::Item, kAfterCircled), kAdd, Q, kInsert, "5", "6"}},
        LastPiecesCase{Last::Item, {"remove the last item from its last piece", 3, "2", Y,
                                    "解除する号の「最初の行」の位置で処理してください。", kPlace, X, "", "-", "-"}},
        LastPiecesCase{Last::Item, {"remove the last item", 1, "2", Y,
                                    "第２条第１項第１号〔条0020・項01・号01〕\rの選択を解除しますか？\r\r①～⑳以下のデータがある場合は、それらも一緒に選択解除します。\r選択解除は元に戻せません。もう一度追加すると、①～⑳以下はディクショナリで選択されているものが入ります。",
                                    "選択解除の確認", Q, kRemove, "5", "-"}},
        // Circled sub-item 01 in pieces on lines 2 to 4.
        LastPiecesCase{Last::Circled, {"circled on the head of the last circled", 2, "5", Y, kRef6.c_str(), kPlace, X, "", "-", "-"}},
        LastPiecesCase{Last::Circled, {"circled on the last piece of the last circled", 4, "5", Y, below(Last::Circled, kAfterCircled), kAdd, Q, kInsert, "6", "6"}},
        LastPiecesCase{Last::Circled, {"first kana on the head of the last circled", 2, "6", Y, kRef5.c_str(), kPlace, X, "", "-", "-"}},
        LastPiecesCase{Last::Circled, {"first kana on the last piece of the last circled", 4, "6", Y, below(Last::Circled, kAfterKana), kAdd, Q, kInsert, "6", "7"}},
        LastPiecesCase{Last::Circled, {"item on a middle piece of the last circled", 3, "4", Y, kRef10.c_str(), kPlace, X, "", "-", "-"}},
        LastPiecesCase{Last::Circled, {"item on the last piece of the last circled", 4, "4", Y, below(Last::Circled, kAfterItem), kAdd, Q, kInsert, "6", "5"}},
        LastPiecesCase{Last::Circled, {"paragraph on the last piece of the last circled", 4, "3", Y, below(Last::Circled, kAfterPara), kAdd, Q, kInsert, "6", "4"}},
        LastPiecesCase{Last::Circled, {"remove the last circled from its last piece", 4, "2", Y,
                                       "解除する①～⑳の「最初の行」の位置で処理してください。", kPlace, X, "", "-", "-"}},
        LastPiecesCase{Last::Circled, {"remove the last circled", 2, "2", Y,
                                       "第２条第１項第１号①〔条0020・項01・号01・①～⑳01〕\rの選択を解除しますか？\r\rイ～ネのデータがある場合は、それらも一緒に選択解除します。\r選択解除は元に戻せません。もう一度追加すると、イ～ネはディクショナリで選択されているものが入ります。",
                                       "選択解除の確認", Q, kRemove, "6", "-"}},
        // Kana sub-item 01 in pieces on lines 3 to 5.
        LastPiecesCase{Last::Kana, {"kana on the head of the last kana", 3, "6", Y, kRef8.c_str(), kPlace, X, "", "-", "-"}},
        LastPiecesCase{Last::Kana, {"kana on the last piece of the last kana", 5, "6", Y, below(Last::Kana, kAfterKana), kAdd, Q, kInsert, "7", "7"}},
        LastPiecesCase{Last::Kana, {"circled on a middle piece of the last kana", 4, "5", Y, kRef7.c_str(), kPlace, X, "", "-", "-"}},
        LastPiecesCase{Last::Kana, {"circled on the last piece of the last kana", 5, "5", Y, below(Last::Kana, kAfterCircled), kAdd, Q, kInsert, "7", "6"}},
        LastPiecesCase{Last::Kana, {"item on the last piece of the last kana", 5, "4", Y, below(Last::Kana, kAfterItem), kAdd, Q, kInsert, "7", "5"}},
        LastPiecesCase{Last::Kana, {"paragraph on the last piece of the last kana", 5, "3", Y, below(Last::Kana, kAfterPara), kAdd, Q, kInsert, "7", "4"}},
        LastPiecesCase{Last::Kana, {"remove the last kana from its last piece", 5, "2", Y,
                                    "解除するイ～ネの「最初の行」の位置で処理してください。", kPlace, X, "", "-", "-"}},
        LastPiecesCase{Last::Kana, {"remove the last kana", 3, "2", Y, "第２条第１項第１号①イ〔条0020・項01・号01・①～⑳01・イ～ネ01〕\rの選択を解除しますか？\r\r選択解除は元に戻せません。", "選択解除の確認", Q,
                                    kRemove, "7", "-"}}),
    [](const ::testing::TestParamInfo<LastPiecesCase>& info) { return asTestName(info.param.act.name); });

// The only paragraph of an article, stored in pieces, is still the only one: neither its
// head nor its last piece removes it.
TEST_F(ArticleViewTest, TheOnlyParagraphInPiecesIsNeverRemoved) {
    exec(s("insert into 項 (文章形式Code, 規程Code, 章Code, 条Code, Code, 項, 結合) values "
           "('1','01','01','0020','01','唯一の項','1'), ('1','01','01','0020','01','続き','2')"));
    addLower({1, "4", 1, "01", "0020", "01", "", "", "", "1", ""});
    addLower({2, "4", 1, "01", "0020", "01", "", "", "", "2", ""});
    gJoCode = s("0020");
    for (int line : {0, 1}) {
        SCOPED_TRACE(line);
        runSub2Case({"only paragraph", line, "2", Y, "項は最低１つ必要です。\r先に他の項を追加してください。", "選択解除不可", X, "",
                     "-", "-"});
    }
}

}  // namespace

// ---- the chain of windows: view, removal dialog, fresh view

namespace {

TEST_F(ArticleViewTest, RemovalsComeBackToAFreshViewWithTheirRowsGone) {
    regulationRows();
    testing_support::MessageRecorder msgs;
    testing_support::ModalRecorder modals;
    int upperAfter = -1, lowerAfter = -1;
    // Regulation view: remove article 0020 (line 6).
    modals.drive([](QDialog* d) {
        auto* v = static_cast<frmMakesentakuSub*>(d);
        v->Option1[6]->click();
        v->DataCombo1[6]->setBoundText(QStringLiteral("2"));
        v->Command1_Click();
        return 0;
    });
    auto removeAndClose = [](QDialog* d) {
        auto* k = static_cast<frmMakesentaku_kaijo*>(d);
        k->Command1_Click();
        EXPECT_FALSE(k->Command1->isEnabled());
        k->Command2_Click();
        return 0;
    };
    modals.drive(removeAndClose);
    // The fresh regulation view: open article 0010's view (paragraphs exist in the dictionary).
    modals.drive([&](QDialog* d) {
        auto* v = static_cast<frmMakesentakuSub*>(d);
        upperAfter = v->rowCount();
        v->Option1[5]->click();
        v->DataCombo1[5]->setBoundText(QStringLiteral("5"));
        v->Command1_Click();
        return 0;
    });
    // Article view: remove the item 01 of paragraph 02 (line 3) with its sub-items.
    modals.drive([](QDialog* d) {
        auto* v = static_cast<frmMakesentakuSub2*>(d);
        v->Option1[3]->click();
        v->DataCombo1[3]->setBoundText(QStringLiteral("2"));
        v->Command1_Click();
        return 0;
    });
    modals.drive(removeAndClose);
    modals.drive([&](QDialog* d) {
        auto* v = static_cast<frmMakesentakuSub2*>(d);
        lowerAfter = v->rowCount();
        v->Command2_Click();
        return 0;
    });
    modals.drive([](QDialog* d) {
        static_cast<frmMakesentakuSub*>(d)->Command2_Click();
        return 0;
    });
    gSubSaiHyouji = true;
    ui::showModal(new frmMakesentakuSub);
    EXPECT_EQ(modals.shown(),
              (QStringList{s("frmMakesentakuSub"), s("frmMakesentaku_kaijo"), s("frmMakesentakuSub"),
                           s("frmMakesentakuSub2"), s("frmMakesentaku_kaijo"), s("frmMakesentakuSub2"),
                           s("frmMakesentakuSub")}));
    EXPECT_EQ(upperAfter, 8);
    EXPECT_EQ(lowerAfter, 6);
    EXPECT_EQ(msgs.texts(),
              (QStringList{s("第２条（適用範囲）〔条0020〕\rの選択を解除しますか？\r\r項以下のデータがある場合は、それらも一緒に選択解除します。\r選択解除は元に戻せません。もう一度追加すると、項以下はディクショナリで選択されているものが入ります。"),
                           s("処理を終了しました。"),
                           s("第１条第２項第１号〔条0010・項02・号01〕\rの選択を解除しますか？\r\r①～⑳以下のデータがある場合は、それらも一緒に選択解除します。\r選択解除は元に戻せません。もう一度追加すると、①～⑳以下はディクショナリで選択されているものが入ります。"),
                           s("処理を終了しました。")}));
    EXPECT_FALSE(ui::handOverPending());
    EXPECT_FALSE(gSubSaiHyouji);
}

// ---- the 選択解除 question over the shipped dictionary

// 就業規則 and 育児・介護休業規程 composed whole, である調, the latter's 第３０条第５項 made to name the
// harassment desk of 就業規則 第２３条第１項 by the reference ◆0136◆ where the template describes
// it in words (as a company may word its own dictionary).
class ShippedViewTest : public testing_support::ProgramFolder {
protected:
    void SetUp() override {
        ProgramFolder::SetUp();
        openCompany();
        ASSERT_NO_FATAL_FAILURE(testing_support::referByReference(
            s("03"), s("0030"), s("05"), s("会社が職場におけるハラスメントに関する相談及び苦情に対応するために設ける相談窓口"),
            s("0136"), {s("01"), s("0023"), s("01")}));
        for (const char* kitei : {"01", "03"})
            ASSERT_EQ(composition::composeWholeRegulation(*gConn, s("1"), s(kitei)).text, QString());
        gBunshoCode = s("1");
        gKiteiCode = s("01");
    }
    // The dictionary text of a 項 of 就業規則 (its first piece), as its line shows it.
    static QString paragraphText(const char* jo, const char* kou) {
        return gConn
            ->scalar(s("select 項 from 項 where 文章形式Code = '1' and 規程Code = '01' and 条Code = ? and Code = ? "
                       "order by 結合"),
                     {s(jo), s(kou)})
            .toString();
    }
};

// What a clerk does in a row view, the line found by its kind and Code; after the actions,
// 閉じる (unless one handed the view over).
std::function<int(QDialog*)> onCodes(std::vector<std::tuple<const char*, const char*, const char*>> steps) {
    std::vector<Step> byCode;
    for (const auto& [kind, code, action] : steps) byCode.push_back({"", action, -1, kind, code});
    return inView(byCode);
}

// In one sitting, a 項 added back and then the one it refers to chosen for 選択解除: before
// anything changes, the question names the kept 項 that point at it (the one just added among
// them) by their numbers and Codes, and why; an article's question names the lines of other
// regulations too; an element nothing names is asked as it always was. Declined, nothing
// changes.
TEST_F(ShippedViewTest, TheDeselectionQuestionNamesWhatPointsAtTheElement) {
    const QByteArray fourth = paragraphText("0024", "04").toUtf8();
    gConn->BeginTrans();
    composition::KaijoTarget t;
    static_cast<company::ElementKey&>(t) = company::ElementKey::fromCodes(s("1"), s("01"), {s("04"), s("0024"), s("04")});
    t.sentakuGyou = gConn->scalar(s("select 順番 from 作成データ補助項～ where 文章形式Code = '1' and 規程Code = '01' and "
                                    "条Code = '0024' and 項Code = '04' and 種別 = '4'"))
                        .toInt() - 1;
    composition::removeElement(*gConn, company::Kind::Paragraph, t);
    gConn->CommitTrans();

    testing_support::MessageRecorder msgs;
    for (ui::Answer a : {Y, ui::Answer::OK, N, N, N}) msgs.answer(a);
    testing_support::ModalRecorder modals;
    modals.drive(onCodes({{"条", "0024", "項以下の設定"}}));
    modals.drive(onCodes({{"項", "03", "項を追加"}}));
    modals.drive(addEntry(fourth.constData()));
    modals.drive(onCodes({{"項", "01", "選択解除"}}));
    modals.drive(onCodes({{"条", "0007", "項以下の設定"}}));
    modals.drive(onCodes({{"項", "03", "選択解除"}}));
    modals.drive(onCodes({{"条", "0023", "選択解除"}}));
    gSubSaiHyouji = true;
    ui::showModal(new frmMakesentakuSub);

    const QString asked = s("\rの選択を解除しますか？\r\r号以下のデータがある場合は、それらも一緒に選択解除します。\r選択解除は元に戻せません。もう一度追加すると、号以下はディクショナリで選択されているものが入ります。");
    const QString pointing = s("\r\r次の箇所は、この項（その下の号などを含みます）を指しています。選択解除しても、これらの箇所は残り、"
                               "指す先がなくなります。\r");
    ASSERT_EQ(msgs.texts().size(), 5);
    EXPECT_EQ(msgs.texts()[2], s("第２４条第１項〔条0024・項01〕") + asked + pointing +
                                   s("第２４条第２項〔条0024・項02〕（「前項」、「顧客等」の定義）\r"
                                     "第２４条第４項〔条0024・項04〕（参照）"));
    EXPECT_EQ(msgs.messages()[2].title, s("選択解除の確認"));
    // The 項 after it holds a reference that prints 前項 (to the 項 before): nothing names it.
    EXPECT_EQ(msgs.texts()[3], s("第７条第３項〔条0007・項03〕") + asked);
    // The article by its number, heading and Codes; the other regulation's line first.
    EXPECT_EQ(msgs.texts()[4],
              s("第２３条（ハラスメントの相談及び対応）〔条0023〕\rの選択を解除しますか？\r\r"
                "項以下のデータがある場合は、それらも一緒に選択解除します。\r選択解除は元に戻せません。もう一度追加すると、項以下はディクショナリで選択されているものが入ります。\r\r"
                "次の箇所は、この条（その下の項などを含みます）を指しています。選択解除しても、これらの箇所は残り、"
                "指す先がなくなります。\r"
                "育児・介護休業規程 第３０条第５項〔条0030・項05〕（参照）\r"
                "第７条第４項〔条0007・項04〕（参照）\r第１１条第４項〔条0011・項04〕（参照）\r"
                "第２４条第２項〔条0024・項02〕（参照）\r第２４条第３項〔条0024・項03〕（参照）"));
    const QString sub = s("frmMakesentakuSub"), sub2 = s("frmMakesentakuSub2");
    EXPECT_EQ(modals.shown(), (QStringList{sub, sub2, s("frmMakesentaku_tsuika"), sub2, sub, sub2, sub}));
    EXPECT_EQ(gConn->scalar(s("select count(*) from 作成データ補助項～ where 文章形式Code = '1' and 規程Code = '01' and "
                              "条Code = '0024' and 種別 = '4'"))
                  .toInt(),
              4);
    EXPECT_FALSE(ui::handOverPending());
}

// ---- the nothing-to-add refusal followed to its end

using testing_support::clickEntry;
using testing_support::clickOption;
using testing_support::shown;

// The main window, then 就業規則 composed whole (である調).
class WayToTheDictionary : public testing_support::ProgramFolder {
protected:
    void SetUp() override {
        ProgramFolder::SetUp();
        main = std::make_unique<app::frmMain01>();
        gMainForm = main.get();
        openCompany();
        ASSERT_EQ(composition::composeWholeRegulation(*gConn, s("1"), s("01")).text, QString());
        main->show();
        main->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
        main->Form_Activate();
    }
    void TearDown() override {
        ProgramFolder::TearDown();
        gMainForm = nullptr;
        main.reset();
    }

    // 作成・改訂 from the main window: である調, 就業規則, 次へ.
    void openTheRegulation(testing_support::ModalRecorder& modals) {
        modals.drive([](QDialog* d) {
            auto* w = shown<composition::frmMakesentaku>(d);
            if (!w) return 0;
            clickOption(w->Option1[0]);
            clickEntry(w->DataList1, s("就業規則"));
            testing_support::clickLikeAPerson(w->Command1);
            return 0;
        });
    }

    std::unique_ptr<app::frmMain01> main;
};

// 項を追加 with every 項 of the article composed says, before any dialog, which windows to close
// for the main window's ディクショナリ管理, that nothing composed is lost and how to come back.
// Followed to its end -- the windows it names closed in its order, ディクショナリ管理 reached
// from the main window and the 項 made where it says, 作成・改訂 opened again as it says -- the
// new 項 is added after the row it names.
TEST_F(WayToTheDictionary, TheNothingToAddRefusalIsFollowedToItsEnd) {
    testing_support::MessageRecorder msgs;
    testing_support::ModalRecorder modals;
    QStringList closed;  // the titles of the windows closed after the refusal, in order
    openTheRegulation(modals);
    modals.drive(onCodes({{"条", "0024", "項以下の設定"}}));
    modals.drive([&](QDialog* d) {
        closed << d->windowTitle();
        return onCodes({{"項", "04", "項を追加"}})(d);
    });
    modals.drive([&](QDialog* d) {
        closed << d->windowTitle();
        return onCodes({})(d);
    });
    testing_support::clickLikeAPerson(main->Command2);
    ASSERT_EQ(msgs.texts().size(), 1);
    const QString refusal = msgs.texts().front();
    EXPECT_EQ(msgs.last().title, s("ストックデータなし"));
    EXPECT_EQ(modals.shown(), (QStringList{s("frmMakesentaku"), s("frmMakesentakuSub"), s("frmMakesentakuSub2"),
                                           s("frmMakesentakuSub")}));
    const QString lists = s("規則・規程「就業規則」、章「服務規律」、条「顧客等の言動への対応」");
    EXPECT_EQ(refusal,
              s("追加する項がありません。ディクショナリにある「就業規則」の条「顧客等の言動への対応」の項は、すべて追加済みです。"
                "新しい項はディクショナリ管理で作ります。\r"
                "［ディクショナリ管理］はメイン画面にあり、この画面を開いている間は押せません。") +
                  ui::closeFirst(closed, s("組み立てた内容")) +
                  s("\rメイン画面の［ディクショナリ管理］で文章形式「である調」を選んで［次へ］を押し、種別「項」を選び、") +
                  lists +
                  s("を選んで［次へ］を押し、［追加］で項を作ってください。\r"
                    "作ったら、ディクショナリ管理で開いた画面をすべて閉じてメイン画面に戻り、［作成・改訂］で文章形式「である調」を選び、"
                    "一覧の「就業規則」を選んで［次へ］を押し、条までの設定の〔条0024〕の行で「項以下の設定」を選んで［処理］を押し、"
                    "項以下の設定の〔条0024・項04〕の行で「項を追加」を選んで［処理］を押し、作った項を追加してください。"));
    EXPECT_EQ(closed, (QStringList{s("項以下の設定"), s("条までの設定")}));
    // Nothing is left open in front of the main window: its buttons are there to press.
    EXPECT_FALSE(ui::handOverPending());
    ASSERT_TRUE(main->Command4->isVisible());
    ASSERT_TRUE(main->Command4->isEnabled());

    // ディクショナリ管理: the style, then the 種別 and the entries the message names, then 追加.
    const QString made = s("会社は、顧客等からの言動に関する相談の記録を適切に保管する。");
    msgs.clear();
    testing_support::throughTheDictionary(
        modals, 0, s("項"), {s("就業規則"), s("服務規律"), s("顧客等の言動への対応")}, [&](dictionary::frmDic03* w) {
            testing_support::clickLikeAPerson(w->cmdAdd);
            testing_support::clickLikeAPerson(w->txtFields[1]);
            w->txtFields[1]->insert(made);  // typed through the input method
            testing_support::clickLikeAPerson(w->cmdUpdate);
        });
    testing_support::clickLikeAPerson(main->Command4);
    EXPECT_TRUE(msgs.empty()) << msgs.texts().join(QLatin1Char('/')).toStdString();

    // Back as the message says: the new 項 after 項04.
    const QByteArray entry = made.toUtf8();
    openTheRegulation(modals);
    modals.drive(onCodes({{"条", "0024", "項以下の設定"}}));
    modals.drive(onCodes({{"項", "04", "項を追加"}}));
    modals.drive(addEntry(entry.constData()));
    modals.drive(onCodes({}));
    modals.drive(onCodes({}));
    testing_support::clickLikeAPerson(main->Command2);
    EXPECT_EQ(msgs.texts().size(), 2u) << msgs.texts().join(QLatin1Char('/')).toStdString();
    EXPECT_EQ(gConn->scalar(s("select 項Code from 作成データ補助項～ where 文章形式Code = '1' and 規程Code = '01' and "
                              "条Code = '0024' and 種別 = '4' order by Cint(順番) desc limit 1"))
                  .toString(),
              s("70"));
    EXPECT_FALSE(ui::handOverPending());
    EXPECT_TRUE(main->taskButtonsVisible());
}

}  // namespace
