// The element page of the import wizard: its layout by level, its seven lists filled from the
// source company as they are entered (only the source's own additions at the level chosen),
// and the choice that データ取込 checks before it writes the element's path.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "ImportFixture.h"
#include "globals/Globals.h"
#include "import/frmCopy03.h"
#include "platform/db/Rows.h"
#include "platform/ui/Hourglass.h"
#include "support/Checks.h"

using importing::frmCopy03;

namespace import_test {
namespace {

using company::ElementKey;
using company::Kind;
using testing_support::MessageRecorder;

class ElementPageTest : public ImportTest {
protected:
    void SetUp() override {
        ImportTest::SetUp();
        gBunshoCode = s("1");
        for (QString* v : {&gKiteiCodeCombo, &gKiteiCode, &gShoCode, &gJoCode, &gKouCode, &gGouCode, &gMaruCode,
                           &gIrohaCode})
            v->clear();
    }
    static bool openAsShown(frmCopy03& w) {
        w.load();
        w.show();
        w.activateWindow();
        return QTest::qWaitForWindowActive(&w);
    }
    static QStringList entries(ui::DataCombo* c) {
        QStringList out;
        for (int i = 0; i < c->count(); ++i) out << c->itemText(i);
        return out;
    }
    static QStringList shownRows(const frmCopy03& w) {
        QStringList out;
        for (int k = 1; k <= frmCopy03::kLevels; ++k)
            if (!w.list(k)->isHidden()) {
                EXPECT_FALSE(w.caption(k)->isHidden());
                EXPECT_FALSE(w.Label7[k - 1]->isHidden());
                out << w.caption(k)->text();
            } else {
                EXPECT_TRUE(w.caption(k)->isHidden());
                EXPECT_TRUE(w.Label7[k - 1]->isHidden());
            }
        return out;
    }
    // Clicks the level option of index i where a person clicks it: on its button.
    static void chooseLevel(frmCopy03& w, int i) {
        QTest::mouseClick(w.Option2[i], Qt::LeftButton, {}, QPoint(8, w.Option2[i]->height() / 2));
    }
    // Enters list k and chooses the entry of the code.
    static void pick(frmCopy03& w, int k, const QString& code) {
        w.Command1->setFocus();
        w.list(k)->setFocus();
        w.list(k)->setBoundText(code);
        ASSERT_EQ(w.list(k)->BoundText(), code);
    }
    MessageRecorder messages;
};

TEST_F(ElementPageTest, OpensAtTheRegulationLevelWithTheSourcesStyleName) {
    gShubetsu = s("5");
    frmCopy03 w;
    ASSERT_TRUE(openAsShown(w));
    EXPECT_EQ(w.windowTitle(), s("他社データ取込（種別の指定）"));
    EXPECT_EQ(w.Label1[1]->text(), s("文章形式:"));
    EXPECT_EQ(w.Label10->text(), s("である調（他社）"));
    EXPECT_EQ(w.Frame2->title(), s("種別"));
    EXPECT_TRUE(w.Option2[0]->isChecked());
    EXPECT_EQ(shownRows(w), QStringList{s("規則・規程:")});
    EXPECT_EQ(w.Label8->text(), QString());
    EXPECT_EQ(w.Label11->text(), s("規則・規程・労使協定を指定してください"));
    EXPECT_EQ(gShubetsu, s("1"));
    EXPECT_EQ(w.DataCombo1->count(), 0);
    EXPECT_EQ(QApplication::focusWidget(), w.Command1);
    EXPECT_EQ(w.Command1->text(), s("データ取込(&I)"));
    EXPECT_EQ(w.Command2->text(), s("閉じる(&C)"));
    EXPECT_TRUE(messages.empty());
}

TEST_F(ElementPageTest, EachLevelShowsItsRowsAndItsInstruction) {
    const struct {
        const char* option;
        const char* heading;
        const char* instruction;
    } levels[] = {
        {"規則・規程・労使協定", "", "規則・規程・労使協定を指定してください"},
        {"章", "Code", "「規則・規程・労使協定」と「章」を指定してください"},
        {"条", "Code", "「規則・規程・労使協定」～「条」を指定してください"},
        {"項", "Code", "「規則・規程・労使協定」～「項」を指定してください"},
        {"号", "Code", "「規則・規程・労使協定」～「号」を指定してください"},
        {"①～⑳", "Code", "「規則・規程・労使協定」～「①～⑳」を指定してください"},
        {"イ～ネ", "Code", "「規則・規程・労使協定」～「イ～ネ」を指定してください"},
    };
    const QStringList captions{s("規則・規程:"), s("章:"), s("条:"), s("項:"), s("号:"), s("①～⑳:"), s("イ～ネ:")};
    frmCopy03 w;
    ASSERT_TRUE(openAsShown(w));
    // Deepest first, then back up: each level is reached from a deeper and a shallower one.
    for (int i : {6, 5, 4, 3, 2, 1, 0, 3}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(w.Option2[i]->text(), s(levels[i].option));
        chooseLevel(w, i);
        EXPECT_EQ(gShubetsu, QString::number(i + 1));
        EXPECT_EQ(w.chosenLevel(), i + 1);
        EXPECT_EQ(shownRows(w), captions.mid(0, i + 1));
        EXPECT_EQ(w.Label8->text(), s(levels[i].heading));
        EXPECT_EQ(w.Label11->text(), s(levels[i].instruction));
    }
    EXPECT_TRUE(messages.empty());
}

TEST_F(ElementPageTest, AFailedOpeningStillLaysOutTheRegulationLevel) {
    gBunshoCode = s("9");  // no such style in the source
    gShubetsu = s("6");
    frmCopy03 w;
    w.load();
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.last().icon, ui::Icon::Critical);
    EXPECT_EQ(messages.last().title, ui::kFailureTitle);
    EXPECT_EQ(gShubetsu, s("1"));
    EXPECT_EQ(w.chosenLevel(), 1);
    EXPECT_TRUE(w.Option2[0]->isChecked());
    EXPECT_EQ(w.Label11->text(), s("規則・規程・労使協定を指定してください"));
    EXPECT_TRUE(w.DataCombo2->isHidden());
    EXPECT_FALSE(ui::hourglassOn());
}

TEST_F(ElementPageTest, TheListAtTheChosenLevelOffersOnlyTheSourcesOwnAdditions) {
    frmCopy03 w;
    ASSERT_TRUE(openAsShown(w));
    // At the regulation level only regulation 70; at any deeper level every regulation.
    w.DataCombo1->setFocus();
    EXPECT_EQ(entries(w.DataCombo1), QStringList{s("規程70:規程")});
    chooseLevel(w, 2);
    // A list keeps the rows it was filled with until it is entered again.
    EXPECT_EQ(entries(w.DataCombo1), QStringList{s("規程70:規程")});
    pick(w, 1, s("01"));
    EXPECT_EQ(entries(w.DataCombo1), (QStringList{s("親:規程"), s("規程70:規程")}));
    EXPECT_EQ(w.Label7[0]->text(), s("01"));
    EXPECT_EQ(gKiteiCodeCombo, QString());
    // Above the chosen level every chapter, at it only the articles from 7000.
    pick(w, 2, s("01"));
    EXPECT_EQ(gKiteiCodeCombo, s("01"));
    EXPECT_EQ(entries(w.DataCombo2), (QStringList{s("親:章"), s("取込2:章")}));
    pick(w, 3, s("7010"));
    EXPECT_EQ(gShoCode, s("01"));
    EXPECT_EQ(entries(w.DataCombo3), QStringList{s("取込3:条")});
    // Deeper: a paragraph of two pieces is offered once, by its first piece.
    chooseLevel(w, 3);
    pick(w, 3, s("0001"));
    EXPECT_EQ(entries(w.DataCombo3), (QStringList{s("親:条"), s("取込3:条")}));
    pick(w, 4, s("71"));
    EXPECT_EQ(gJoCode, s("0001"));
    EXPECT_EQ(entries(w.DataCombo4), QStringList{s("取込4:項 一")});
    chooseLevel(w, 6);
    pick(w, 4, s("01"));
    pick(w, 5, s("01"));
    EXPECT_EQ(entries(w.DataCombo5), (QStringList{s("親:号"), s("取込5:号 一")}));
    pick(w, 6, s("01"));
    EXPECT_EQ(entries(w.DataCombo6), (QStringList{s("親:号の細分丸"), s("取込6:号の細分丸 一")}));
    pick(w, 7, s("71"));
    EXPECT_EQ(gMaruCode, s("01"));
    EXPECT_EQ(entries(w.DataCombo7), QStringList{s("取込7:号の細分イロハ 一")});
    EXPECT_EQ(w.Label7[6]->text(), s("71"));
    EXPECT_TRUE(messages.empty()) << messages.texts().join(s("\n")).toStdString();
}

// A list offers what lies under the choices the lists above it show, whatever another
// window left in the program-wide path variables meanwhile; entering it still keeps the
// choice above it there.
TEST_F(ElementPageTest, AListOffersWhatLiesUnderTheChoicesAboveIt) {
    frmCopy03 w;
    ASSERT_TRUE(openAsShown(w));
    chooseLevel(w, 2);
    pick(w, 1, s("01"));
    pick(w, 2, s("01"));
    gKiteiCodeCombo = s("70");
    gShoCode = s("70");
    pick(w, 3, s("7010"));
    EXPECT_EQ(entries(w.DataCombo3), QStringList{s("取込3:条")});
    EXPECT_EQ(gShoCode, s("01"));
    EXPECT_EQ(gKiteiCodeCombo, s("70"));
    EXPECT_TRUE(messages.empty());
}

TEST_F(ElementPageTest, EnteringAListNamesTheFirstListAboveWithoutAChoice) {
    frmCopy03 w;
    ASSERT_TRUE(openAsShown(w));
    chooseLevel(w, 6);
    w.DataCombo3->setFocus();
    EXPECT_TRUE(testing_support::onlyMessage(messages, s("「規則・規程・労使協定」を指定してください"), s("未指定"),
                                             ui::Icon::Critical));
    EXPECT_EQ(QApplication::focusWidget(), w.DataCombo1);
    EXPECT_EQ(w.DataCombo1->count(), 2);  // loaded as it got the focus
    EXPECT_EQ(w.DataCombo3->count(), 0);
    w.DataCombo1->setBoundText(s("01"));
    messages.clear();
    w.DataCombo3->setFocus();
    EXPECT_TRUE(testing_support::onlyMessage(messages, s("「章」を指定してください"), s("未指定"), ui::Icon::Critical));
    EXPECT_EQ(QApplication::focusWidget(), w.DataCombo2);
    EXPECT_EQ(w.DataCombo2->count(), 2);
    for (int k = 2; k <= 5; ++k) pick(w, k, s(k == 3 ? "0001" : "01"));
    messages.clear();
    w.Command1->setFocus();
    w.DataCombo7->setFocus();
    EXPECT_TRUE(testing_support::onlyMessage(messages, s("「号の細分丸」を指定してください"), s("未指定"),
                                             ui::Icon::Critical));
    EXPECT_EQ(QApplication::focusWidget(), w.DataCombo6);
}

TEST_F(ElementPageTest, AChoiceShowsItsCodeAndClearsTheListsBelow) {
    frmCopy03 w;
    ASSERT_TRUE(openAsShown(w));
    chooseLevel(w, 4);
    for (int k = 1; k <= 4; ++k) pick(w, k, s(k == 3 ? "0001" : "01"));
    EXPECT_EQ(w.Label7[3]->text(), s("01"));
    // Another choice in list 2 empties lists 3 and 4 and their codes.
    w.DataCombo2->setCurrentIndex(1);
    EXPECT_EQ(w.Label7[1]->text(), s("70"));
    for (int k : {3, 4}) {
        EXPECT_TRUE(w.list(k)->BoundText().isEmpty());
        EXPECT_TRUE(w.Label7[k - 1]->text().isEmpty());
    }
    // Entering list 1 again reloads it and clears every choice.
    pick(w, 2, s("01"));
    pick(w, 3, s("0001"));
    w.Command1->setFocus();
    w.DataCombo1->setFocus();
    for (int k = 1; k <= 4; ++k) {
        EXPECT_TRUE(w.list(k)->BoundText().isEmpty()) << k;
        EXPECT_TRUE(w.Label7[k - 1]->text().isEmpty()) << k;
    }
    EXPECT_TRUE(messages.empty());
}

TEST_F(ElementPageTest, EnterMovesIntoTheNextShownListOnly) {
    frmCopy03 w;
    ASSERT_TRUE(openAsShown(w));
    chooseLevel(w, 1);
    pick(w, 1, s("01"));
    QTest::keyClick(w.DataCombo1, Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), w.DataCombo2);
    EXPECT_EQ(entries(w.DataCombo2), QStringList{s("取込2:章")});
    EXPECT_EQ(gKiteiCodeCombo, s("01"));
    w.DataCombo2->setBoundText(s("70"));
    QTest::keyClick(w.DataCombo2, Qt::Key_Return);  // the last shown list: the focus stays
    EXPECT_EQ(QApplication::focusWidget(), w.DataCombo2);
    EXPECT_EQ(w.DataCombo2->BoundText(), s("70"));
    EXPECT_TRUE(messages.empty());
}

TEST_F(ElementPageTest, ImportRefusesAMissingChoiceAndWritesThePathOfTheLevel) {
    frmCopy03 w;
    ASSERT_TRUE(openAsShown(w));
    w.Command1_Click();
    EXPECT_TRUE(testing_support::onlyMessage(messages, s("「規則・規程・労使協定」を指定してください"), s("未指定"),
                                             ui::Icon::Critical));
    EXPECT_EQ(QApplication::focusWidget(), w.DataCombo1);
    EXPECT_EQ(w.DataCombo1->count(), 1);

    // The message of each list as the import names it (list 6 as 「①～⑳」).
    const char* names[] = {"規則・規程・労使協定", "章", "条", "項", "号", "①～⑳", "イ～ネ"};
    chooseLevel(w, 6);
    for (int k = 1; k <= 7; ++k) {
        SCOPED_TRACE(k);
        messages.clear();
        w.Command1_Click();
        EXPECT_TRUE(testing_support::onlyMessage(messages, s("「") + s(names[k - 1]) + s("」を指定してください"),
                                                 s("未指定"), ui::Icon::Critical));
        EXPECT_EQ(QApplication::focusWidget(), w.list(k));
        pick(w, k, k == 3 ? s("0001") : k == 7 ? s("71") : s("01"));
    }
    // Choices in hidden lists are left alone: a chapter import writes the first two codes.
    for (QString* v : {&gJoCode, &gKouCode, &gGouCode, &gMaruCode, &gIrohaCode}) *v = s("前");
    messages.clear();
    chooseLevel(w, 1);
    w.DataCombo2->setBoundText(s("70"));
    w.Command1_Click();
    EXPECT_EQ(gKiteiCode, s("01"));
    EXPECT_EQ(gShoCode, s("70"));
    for (QString* v : {&gJoCode, &gKouCode, &gGouCode, &gMaruCode, &gIrohaCode}) EXPECT_EQ(*v, s("前"));
}

// A source whose list at the level chosen holds nothing the import can bring (only the
// standard regulations; a chapter without an article of the source's own) says why as that
// list opens empty, and again when データ取込 is pressed, as an information: only what a user
// made is imported, the standard elements are in every company, and every step of making a
// company from the source's data, which brings the rest. Nothing is written; with clicks on
// the shown page.
TEST_F(ElementPageTest, AListWithNothingToBringSaysWhyAndWhatToDoInstead) {
    const QString instead = s("\r") + newCompanySteps();
    const struct {
        const char* plant;  // run on the source
        int option;         // the level chosen
        const char* above;  // the codes chosen in the lists above it
        const char* why;
    } cases[] = {
        {"delete from 規程 where Code = '70'", 0, "",
         "「他社」の「である調（他社）」には、取り込める規則・規程・労使協定がありません。\r他社データ取込で取り込める"
         "のは、ユーザーが作成した規則・規程・労使協定（Code\u00A070以上）だけです。標準の規則・規程・労使協定は、どの会社"
         "にもはじめから入っています。"},
        {"delete from 条 where Code = '7010'", 2, "01 01",
         "「他社」の「である調（他社）」の選んだ章には、取り込める条がありません。\r他社データ取込で取り込めるのは、"
         "ユーザーが作成した条（Code\u00A07000以上）だけです。標準の条は、どの会社にもはじめから入っています。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.plant);
        restoreSource();
        {
            auto w = writableSource();
            w->execute(s(c.plant));
            w->Close();
        }
        reopenSource();
        const QStringList before = testing_support::allTables(own());
        frmCopy03 w;
        ASSERT_TRUE(openAsShown(w));
        chooseLevel(w, c.option);
        const QStringList above = s(c.above).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        for (int k = 1; k <= above.size(); ++k) pick(w, k, above[k - 1]);
        messages.clear();
        const int k = c.option + 1;
        QTest::mouseClick(w.list(k), Qt::LeftButton);
        if (w.list(k)->view()->isVisible()) QTest::keyClick(w.list(k)->view(), Qt::Key_Escape);
        EXPECT_EQ(w.list(k)->count(), 0);
        EXPECT_TRUE(
            testing_support::onlyMessage(messages, s(c.why) + instead, s("取込データなし"), ui::Icon::Information))
            << messages.texts().join(s(" / ")).toStdString();
        messages.clear();
        QTest::mouseClick(w.Command1, Qt::LeftButton);
        EXPECT_TRUE(
            testing_support::onlyMessage(messages, s(c.why) + instead, s("取込データなし"), ui::Icon::Information))
            << messages.texts().join(s(" / ")).toStdString();
        EXPECT_EQ(testing_support::allTables(own()), before);
    }
}

TEST_F(ElementPageTest, TheFirstListOpensFilledOnTheFirstClick) {
    frmCopy03 w;
    ASSERT_TRUE(openAsShown(w));
    chooseLevel(w, 1);
    QTest::mouseClick(w.DataCombo1, Qt::LeftButton);
    ASSERT_TRUE(w.DataCombo1->view()->isVisible());
    EXPECT_EQ(w.DataCombo1->view()->model()->rowCount(), 2);
    QTest::keyClick(w.DataCombo1->view(), Qt::Key_End);
    QTest::keyClick(w.DataCombo1->view(), Qt::Key_Return);
    EXPECT_EQ(w.DataCombo1->BoundText(), s("70"));
    EXPECT_EQ(w.Label7[0]->text(), s("70"));
    // Tab goes on into the chapter list, which fills for the regulation chosen.
    QTest::keyClick(w.DataCombo1, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), w.DataCombo2);
    EXPECT_EQ(entries(w.DataCombo2), QStringList{s("規程70:章")});
    EXPECT_TRUE(messages.empty());
}

// A source holding, beside the elements a person would import, one under a code that no
// editor gives, at each level the page lists. Entering the list that holds it shows every
// entry; the element chosen (or one under it, where the list at the level imported does not
// offer it) is refused by データ取込 naming the element and the code, nothing written; in the
// same sitting a sound sibling is then imported. All with clicks and keys on the shown page.
TEST_F(ElementPageTest, AListHoldingACodeNoEditorGivesOffersEveryEntryAndTheImportNamesTheCode) {
    const struct {
        const char* what;
        QVariant two, four;  // for a level of two digits, for an article
    } bads[] = {
        {"letters", s("a1"), s("ab01")},
        {"empty", s(""), s("")},
        {"twenty digits", s("98765432109876543210"), s("98765432109876543210")},
    };
    const std::vector<Kind>& kinds = company::choosableKinds();
    const ElementKey parents = ElementKey::fromCodes(s("1"), s("01"), {s("01"), s("0001"), s("01"), s("01"), s("01")});
    // The entry of an element as the lists show it: its first piece (the parents are of one).
    auto entry = [](Kind kind, const QString& tag) {
        const company::Level& l = company::level(kind);
        return tag + s(":") + l.table + (l.carriesVariables && tag != s("親") ? s(" 一") : QString());
    };
    auto shown = [](const QString& code) { return code.isEmpty() ? s("（空）") : code; };
    // Opens list k with a click and chooses the entry with the keys; false when it is not offered.
    auto choose = [](ui::DataCombo* list, const QString& text) {
        QTest::mouseClick(list, Qt::LeftButton);
        QAbstractItemView* view = list->view();
        const int at = list->findText(text, Qt::MatchExactly);
        if (at < 0) {
            if (view->isVisible()) QTest::keyClick(view, Qt::Key_Escape);
            return false;
        }
        if (!view->isVisible()) return false;
        QTest::keyClick(view, Qt::Key_Home);
        for (int r = 0; r < at; ++r) QTest::keyClick(view, Qt::Key_Down);
        QTest::keyClick(view, Qt::Key_Return);
        return list->currentIndex() == at;
    };
    for (int k = 1; k <= frmCopy03::kLevels; ++k) {
        const Kind kind = kinds[k - 1];
        const company::Level& level = company::level(kind);
        for (const auto& bad : bads) {
            const QVariant code = level.codeWidth == 4 ? bad.four : bad.two;
            // The list of the level imported offers only what the source added (from the
            // level's first user code on): an element it leaves out is reached by its child.
            const bool offered = !code.isNull() && code.toString() >= level.userCodeFrom;
            const int imported = offered ? k : k + 1;
            if (imported > frmCopy03::kLevels) continue;
            SCOPED_TRACE(level.name.toStdString() + ", " + bad.what);
            restoreOwn();
            restoreSource();
            ElementKey planted = kind == Kind::Title ? parents.upTo(Kind::Title) : parents.upTo(level.parent);
            planted.setCode(kind, code.toString());
            {
                auto w = writableSource();
                plantElement(*w, kind, planted, code);
                w->Close();
            }
            reopenSource();
            const Kind importedKind = kinds[imported - 1];
            const company::Level& importedLevel = company::level(importedKind);
            const QString column = company::codeColumnIn(kind, importedLevel.table);
            const QString expected =
                s("取り込み元の") + importedLevel.name + s("Code：") +
                (imported == k ? shown(code.toString()) : importedLevel.userCodeFrom) + s(" の項目「") + column +
                s("」に、") + level.name + s("のCodeとして使えない値") +
                (code.toString().isEmpty() ? s("（空）") : s("「") + code.toString() + s("」")) +
                s("があるためデータ取込を中止します。\r") + level.name + s("のCodeは半角数字") +
                QString::number(level.codeWidth) + s("桁です。取り込み元の会社のデータを直してから、やり直してください。");
            const QStringList before = testing_support::allTables(own());

            frmCopy03 w;
            ASSERT_TRUE(openAsShown(w));
            chooseLevel(w, imported - 1);
            messages.clear();
            bool reached = true;
            for (int j = 1; j <= imported && reached; ++j) {
                const Kind at = kinds[j - 1];
                if (j == k) {
                    // The list holding the code offers its sound entries with it.
                    QTest::mouseClick(w.list(j), Qt::LeftButton);
                    const QStringList offers = entries(w.list(j));
                    if (w.list(j)->view()->isVisible()) QTest::keyClick(w.list(j)->view(), Qt::Key_Escape);
                    const QString sibling = kind == Kind::Title ? s("規程70:規程") : entry(kind, s("取込") + company::kindCode(kind));
                    EXPECT_TRUE(offers.contains(sibling)) << offers.join(s(" / ")).toStdString();
                    if (k < imported) EXPECT_TRUE(offers.contains(entry(kind, s("親")))) << offers.join(s(" / ")).toStdString();
                }
                reached = choose(w.list(j), entry(at, j < k ? s("親") : s("不正")));
                EXPECT_TRUE(reached) << "list " << j << ": " << entries(w.list(j)).join(s(" / ")).toStdString();
            }
            EXPECT_TRUE(messages.empty()) << messages.texts().join(s(" / ")).toStdString();
            if (!reached) continue;
            QTest::mouseClick(w.Command1, Qt::LeftButton);
            EXPECT_TRUE(testing_support::onlyMessage(messages, expected, s("処理不可"), ui::Icon::Critical));
            EXPECT_EQ(testing_support::allTables(own()), before);

            // The sound element beside it, chosen next on the same page, is imported.
            messages.clear();
            for (int j = 1; j <= imported; ++j) {
                const Kind at = kinds[j - 1];
                const QString text = j < imported ? entry(at, s("親"))
                                     : at == Kind::Title ? s("規程70:規程")
                                                         : entry(at, s("取込") + company::kindCode(at));
                EXPECT_TRUE(choose(w.list(j), text)) << "list " << j << ": " << entries(w.list(j)).join(s(" / ")).toStdString();
            }
            QTest::mouseClick(w.Command1, Qt::LeftButton);
            EXPECT_EQ(messages.texts(), QStringList{s("データ取込処理が完了しました。")});
            EXPECT_TRUE(db::exists(own(), importedLevel.table, userElement(importedKind).key.dictionary(importedKind)));
        }
    }
}

}  // namespace
}  // namespace import_test
