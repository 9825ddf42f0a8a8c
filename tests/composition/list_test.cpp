// The regulation list: putting regulations on the company's list (with their title row),
// taking them off, and opening one for composition.

#include <gtest/gtest.h>

#include <QTest>

#include "composition/KiteiList.h"
#include "platform/db/Transaction.h"
#include "composition/frmMakesentaku.h"
#include "composition/frmMakesentakuSub.h"
#include "globals/Globals.h"
#include "platform/ui/Modal.h"
#include "support/Checks.h"
#include "support/CompoFixture.h"

using composition::frmMakesentaku;
using composition::frmMakesentakuSub;

using namespace compo_test;

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

class ListTest : public CompoTest {
protected:
    void SetUp() override {
        CompoTest::SetUp();
        gConn->BeginTrans();
        exec(s("insert into 文章形式 (Code, 文章形式) values ('1', 'である調'), ('2', 'ですます調')"));
        // code, name, changed, formal name, listed, for both styles.
        const char* R[][5] = {{"01", "就業規則", "1", "就業規則（正式）", "0"},
                              {"02", "賃金規程", "0", "賃金規程（正式）", "1"},
                              {"70", "独自規程", "0", "独自規程（正式）", "1"},
                              {"9", "一桁規程", "0", "一桁", "0"}};
        for (const char* b : {"1", "2"})
            for (const auto& r : R)
                exec(s("insert into 規程 (文章形式Code, Code, 規程, 変更フラグ, 正式名称, 選択フラグ, 文章種別) "
                       "values (?,?,?,?,?,?,'1')"),
                     {s(b), s(r[0]), s(b) + s(r[1]), s(r[2]).toInt(), s(r[3]), s(r[4]).toInt()});
        // Composition rows kept by regulations 02 and 70, in both styles.
        for (const char* b : {"1", "2"})
            for (const char* k : {"02", "70"}) {
                addUpper({1, "1", QVariant(), "", "", "", "", "", "", "0", "題"}, s(b), s(k));
                addUpper({2, "3", 1, "00", "0001", "", "", "", "", "0", "条"}, s(b), s(k));
                addLower({1, "4", 1, "00", "0001", "01", "", "", "", "0", ""}, s(b), s(k));
            }
        gConn->CommitTrans();
    }

    QStringList listed(const QString& bunsho) {
        return rows(s("select Code from 規程 where 文章形式Code = ? and 選択フラグ = 1 order by Cint(Code)"), {bunsho});
    }
    QStringList composition(const QString& bunsho, const QString& kitei) {
        return rows(s("select * from 作成データ補助～条 where 文章形式Code = ? and 規程Code = ? order by 順番"),
                    {bunsho, kitei}) +
               rows(s("select * from 作成データ補助項～ where 文章形式Code = ? and 規程Code = ? order by 順番"),
                    {bunsho, kitei});
    }
    // Loads the window and shows it active, as the user meets it.
    static bool openAsShown(frmMakesentaku& w) {
        w.load();
        w.show();
        w.activateWindow();
        return QTest::qWaitForWindowActive(&w);
    }
    QStringList entries(ui::DataList* l) {
        QStringList out;
        for (int i = 0; i < l->count(); ++i) out << l->item(i)->text();
        return out;
    }
};

TEST_F(ListTest, PuttingARegulationOnTheListWritesExactlyItsTitleRow) {
    composition::putOnList(*gConn, s("2"), s("01"));
    EXPECT_EQ(listed(s("2")), (QStringList{s("01"), s("02"), s("70")}));
    EXPECT_EQ(listed(s("1")), (QStringList{s("02"), s("70")}));
    const QStringList title = rows(
        s("select 順番, 種別, 規程Code, 番号, 章Code, 条Code, 項Code, 号Code, 号の細分丸Code, 号の細分イロハCode, 結合, "
          "改行, テンプレート, 本文, 変数語句, 変数番号, 変更フラグ, 文章形式Code, 正式名称, typeof(番号) "
          "from 作成データ補助～条 where 規程Code = '01'"));
    EXPECT_EQ(title, QStringList{s("1|1|01||||||||0|0|0|2就業規則|0|0|1|2|就業規則（正式）|null")});
    EXPECT_TRUE(composition(s("1"), s("01")).isEmpty());
}

TEST_F(ListTest, ARegulationThatKeptItsRowsGetsNoSecondTitleRow) {
    composition::takeOffList(*gConn, s("1"), s("02"));
    const QStringList kept = composition(s("1"), s("02"));
    EXPECT_EQ(kept.size(), 3);
    composition::putOnList(*gConn, s("1"), s("02"));
    EXPECT_EQ(composition(s("1"), s("02")), kept);
    EXPECT_EQ(listed(s("1")), (QStringList{s("02"), s("70")}));
}

TEST_F(ListTest, TakingAUserRegulationOffDeletesItsRowsOfThatStyleOnly) {
    const QStringList other = composition(s("2"), s("70"));
    composition::takeOffList(*gConn, s("1"), s("70"));
    EXPECT_TRUE(composition(s("1"), s("70")).isEmpty());
    EXPECT_EQ(composition(s("2"), s("70")), other);
    EXPECT_EQ(listed(s("1")), QStringList{s("02")});
    EXPECT_EQ(listed(s("2")), (QStringList{s("02"), s("70")}));
    // Back on the list it starts again from a fresh title row.
    composition::putOnList(*gConn, s("1"), s("70"));
    EXPECT_EQ(upperRows(s("1"), s("70")), QStringList{s("1|1||||0")});
}

// What taking a regulation off deletes: the composition of a user regulation, asked for when it
// holds more than its title row (a preamble counts); a shipped regulation keeps its rows.
TEST_F(ListTest, TakingOffDeletesTheCompositionOfAComposedUserRegulationOnly) {
    exec(s("delete from 作成データ補助～条 where 文章形式Code = '2' and 規程Code = '70' and 種別 <> '1'"));
    exec(s("delete from 作成データ補助項～ where 文章形式Code = '2' and 規程Code = '70'"));
    const struct {
        const char* what;
        const char *style, *code;
        bool deletes;
    } cases[] = {{"a user regulation with articles", "1", "70", true},
                 {"a shipped regulation with articles", "1", "02", false},
                 {"a user regulation with its title row alone", "2", "70", false}};
    for (const auto& c : cases)
        EXPECT_EQ(composition::takingOffDeletesComposition(*gConn, s(c.style), s(c.code)), c.deletes) << c.what;
    addUpper({2, "10", QVariant(), "", "", "", "", "", "", "0", "前文"}, s("2"), s("70"));
    EXPECT_TRUE(composition::takingOffDeletesComposition(*gConn, s("2"), s("70"))) << "a preamble";
}

// Taking a user regulation off deletes its composition of that style, and with it frees the phrases
// that composition used (選択フラグ), as 選択解除 frees them -- but a phrase whose element the
// other style's composition still holds stays in use, the flags having no style. A shipped
// regulation keeps its composition, and its phrases stay in use; so do another regulation's.
TEST_F(ListTest, TakingAUserRegulationOffFreesThePhrasesItsCompositionUsed) {
    // である調's 70 holds a preamble too. Phrases: code, regulation, kind, chapter, article, paragraph.
    addUpper({3, "10", QVariant(), "", "", "", "", "", "", "0", "前文"}, s("1"), s("70"));
    const char* P[][6] = {{"0001", "70", "10", "", "", ""}, {"0002", "70", "4", "00", "0001", "01"},
                          {"0003", "02", "4", "00", "0001", "01"}};
    for (const auto& p : P)
        exec(s("insert into 変数テーブル語句 (Code, 設定内容, 規程Code, 種別, 章Code, 条Code, 項Code, 号Code, 号の細分丸Code, "
               "号の細分イロハCode, 結合, 表示名称, 選択フラグ) values (?, '値', ?, ?, ?, ?, ?, '', '', '', '0', '語句', 1)"),
             {s(p[0]), s(p[1]), s(p[2]), s(p[3]), s(p[4]), s(p[5])});
    auto inUse = [&] { return rows(s("select 規程Code || ':' || Code from 変数テーブル語句 where 選択フラグ = 1 order by 規程Code, Code")); };
    const struct {
        const char *style, *code;
        QStringList inUse;  // after taking it off
    } steps[] = {
        {"1", "70", {s("02:0003"), s("70:0002")}},  // ですます調 still holds the paragraph
        {"1", "02", {s("02:0003"), s("70:0002")}},  // a shipped regulation keeps its rows
        {"2", "70", {s("02:0003")}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(std::string(step.style) + ":" + step.code);
        composition::takeOffList(*gConn, s(step.style), s(step.code));
        EXPECT_EQ(inUse(), step.inUse);
    }
}

// The one reading of a style's composition beside its list: 02 and 70 listed and composed in
// both styles; 01 listed in neither, composed in neither.
TEST_F(ListTest, ARegulationIsComposedOnTheListOffItOrNot) {
    using composition::Composed;
    const struct {
        const char* what;
        const char* change;
        const char *style, *code;
        Composed state;
    } cases[] = {
        {"listed and composed", "", "1", "70", Composed::OnTheList},
        {"composed, taken off the list", "update 規程 set 選択フラグ = 0 where 文章形式Code = '1' and Code = '70'", "1", "70",
         Composed::OffTheList},
        {"neither", "", "1", "01", Composed::Not},
        // Listed without a row of its own: nothing composed (an older file).
        {"listed, no composition", "update 規程 set 選択フラグ = 1 where Code = '01'", "1", "01", Composed::Not},
        // The other style's composition is its own.
        {"composed in the other style alone", "delete from 作成データ補助～条 where 文章形式Code = '1' and 規程Code = '02'", "1",
         "02", Composed::Not},
        {"its title row alone", "delete from 作成データ補助～条 where 文章形式Code = '2' and 規程Code = '02' and 種別 <> '1'", "2",
         "02", Composed::OnTheList},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        gConn->BeginTrans();
        if (*c.change) exec(s(c.change));
        EXPECT_EQ(composition::composedState(*gConn, s(c.style), s(c.code)), c.state);
        gConn->RollbackTrans();
    }
}

TEST_F(ListTest, AFailedChangeOfTheListChangesNothing) {
    EXPECT_TRUE(testing_support::rollsBackWith(*gConn, "作成データ補助項～",
                                               [] { composition::takeOffList(*gConn, s("1"), s("70")); }));
    EXPECT_TRUE(testing_support::rollsBackWith(*gConn, "insert", [] { composition::putOnList(*gConn, s("1"), s("01")); }));
}

TEST_F(ListTest, EveryStatementOfAChangeOfTheListFailingInTurnChangesNothing) {
    EXPECT_TRUE(testing_support::faultSweep(*gConn, [] { composition::takeOffList(*gConn, s("1"), s("70")); }));
    EXPECT_TRUE(testing_support::faultSweep(*gConn, [] { composition::putOnList(*gConn, s("1"), s("70")); }));
    EXPECT_TRUE(testing_support::faultSweep(*gConn, [] { composition::putOnList(*gConn, s("1"), s("01")); }));
    EXPECT_EQ(upperRows(s("1"), s("70")), QStringList{s("1|1||||0")});
}

TEST_F(ListTest, WindowShowsTheListedRegulationsOfTheChosenStyle) {
    frmMakesentaku w;
    w.load();
    EXPECT_TRUE(w.Option1[0]->isChecked());
    EXPECT_TRUE(w.Option2[0]->isChecked());
    EXPECT_EQ(w.Command1->text(), s("次へ(&N)"));
    EXPECT_EQ(entries(w.DataList1), (QStringList{s("1賃金規程"), s("1独自規程")}));
    EXPECT_EQ(entries(w.DataList2), (QStringList{s("2賃金規程"), s("2独自規程")}));
    EXPECT_FALSE(w.DataList1->isHidden());
    EXPECT_TRUE(w.DataList2->isHidden());
    w.Option1[1]->click();
    EXPECT_TRUE(w.DataList1->isHidden());
    EXPECT_FALSE(w.DataList2->isHidden());

    w.Option2[1]->click();
    EXPECT_EQ(w.Label1->text(), s("リストに追加する規則・規程・協定を指定してください"));
    EXPECT_EQ(w.Command1->text(), s("更新(&U)"));
    EXPECT_EQ(entries(w.DataList1), (QStringList{s("1就業規則"), s("1一桁規程")}));
    w.Option2[2]->click();
    EXPECT_EQ(w.Label1->text(), s("リストから外す規則・規程・協定を指定してください"));
    EXPECT_EQ(entries(w.DataList2), (QStringList{s("2賃金規程"), s("2独自規程")}));
}

TEST_F(ListTest, WindowPutsOnAndTakesOffWithTheVisibleListOnly) {
    testing_support::MessageRecorder msgs;
    frmMakesentaku w;
    w.load();
    w.Option2[1]->click();
    w.DataList1->setBoundText(s("01"));  // chosen in the hidden list: not used
    w.Option1[1]->click();
    w.DataList2->setBoundText(s("01"));
    w.Command1_Click();
    EXPECT_TRUE(msgs.empty());
    EXPECT_EQ(listed(s("2")), (QStringList{s("01"), s("02"), s("70")}));
    EXPECT_EQ(listed(s("1")), (QStringList{s("02"), s("70")}));
    EXPECT_EQ(entries(w.DataList2), QStringList{s("2一桁規程")});
    EXPECT_EQ(upperRows(s("2"), s("01")), QStringList{s("1|1||||0")});

    w.Option2[2]->click();
    w.DataList2->setBoundText(s("70"));
    w.Command1_Click();
    // Its composition goes with it: asked first, and answered はい.
    ASSERT_EQ(msgs.messages().size(), 1u);
    EXPECT_EQ(msgs.last().title, s("リストから外す確認"));
    EXPECT_EQ(entries(w.DataList2), (QStringList{s("2就業規則"), s("2賃金規程")}));
    EXPECT_TRUE(composition(s("2"), s("70")).isEmpty());
    EXPECT_EQ(composition(s("1"), s("70")).size(), 3);
}

// リストから外す of a user regulation whose composition holds more than its title row asks
// first, since that composition goes with it; いいえ (the default) leaves everything as it was.
// A user regulation with its title row alone and a shipped one, which keeps its rows, go off
// without a question.
TEST_F(ListTest, TakingAComposedUserRegulationOffAsksFirst) {
    // Style 2's regulation 70 holds its title row only.
    exec(s("delete from 作成データ補助～条 where 文章形式Code = '2' and 規程Code = '70' and 種別 <> '1'"));
    exec(s("delete from 作成データ補助項～ where 文章形式Code = '2' and 規程Code = '70'"));
    testing_support::MessageRecorder msgs;
    frmMakesentaku w;
    ASSERT_TRUE(openAsShown(w));
    auto click = [](QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2)); };
    auto choose = [](ui::DataList* l, const QString& name) {
        const QList<QListWidgetItem*> found = l->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << name.toStdString();
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(found.front()).center());
    };
    click(w.Option2[2]);
    choose(w.DataList1, s("1独自規程"));
    const QStringList before = everything();

    msgs.answer(ui::Answer::No);
    QTest::mouseClick(w.Command1, Qt::LeftButton);
    ASSERT_EQ(msgs.messages().size(), 1u);
    const ui::Message asked = msgs.last();
    EXPECT_EQ(asked.text, s("「1独自規程」をリストから外すと、作成・改訂で組み立てたこの規程の内容（前文・章・条など）が"
                            "削除されます。削除した内容は元に戻せません。ディクショナリの規程と条文は残ります。\r\rリストから外しますか？"));
    EXPECT_EQ(asked.title, s("リストから外す確認"));
    EXPECT_EQ(asked.buttons, ui::Buttons::YesNo);
    EXPECT_EQ(asked.defaultAnswer, ui::Answer::No);
    EXPECT_EQ(asked.icon, ui::Icon::Exclamation);
    EXPECT_EQ(everything(), before);
    EXPECT_EQ(entries(w.DataList1), (QStringList{s("1賃金規程"), s("1独自規程")}));

    msgs.clear();
    QTest::mouseClick(w.Command1, Qt::LeftButton);  // はい
    EXPECT_EQ(msgs.texts(), QStringList{asked.text});
    EXPECT_TRUE(composition(s("1"), s("70")).isEmpty());
    EXPECT_EQ(entries(w.DataList1), QStringList{s("1賃金規程")});

    // A shipped regulation keeps its rows; the user regulation of style 2 has nothing composed.
    msgs.clear();
    choose(w.DataList1, s("1賃金規程"));
    QTest::mouseClick(w.Command1, Qt::LeftButton);
    click(w.Option1[1]);
    choose(w.DataList2, s("2独自規程"));
    QTest::mouseClick(w.Command1, Qt::LeftButton);
    EXPECT_TRUE(msgs.empty());
    EXPECT_EQ(listed(s("1")), QStringList{});
    EXPECT_EQ(listed(s("2")), QStringList{s("02")});
    EXPECT_EQ(composition(s("1"), s("02")).size(), 3);
    EXPECT_TRUE(composition(s("2"), s("70")).isEmpty());
    w.Unload();
}

TEST_F(ListTest, EveryActionNeedsARegulation) {
    for (int kind : {0, 1, 2}) {
        testing_support::MessageRecorder msgs;
        frmMakesentaku w;
        w.load();
        w.Option2[kind]->click();
        w.Command1_Click();
        ASSERT_EQ(msgs.messages().size(), 1u);
        EXPECT_EQ(msgs.last().text, s("処理するデータを指定してください。"));
        EXPECT_EQ(msgs.last().title, s("データ指定の確認"));
        EXPECT_EQ(msgs.last().icon, ui::Icon::Critical);
        EXPECT_FALSE(w.isUnloaded());
    }
}

// The regulation list reached with Tab shows none as chosen, as 次へ finds none (and gives the
// focus back to it); a click chooses.
TEST_F(ListTest, TheListShowsAChoiceOnlyWhenThereIsOne) {
    testing_support::MessageRecorder msgs;
    frmMakesentaku w;
    ASSERT_TRUE(openAsShown(w));
    ASSERT_FALSE(w.DataList1->hasFocus());
    const QImage unchosen = testing_support::rowPicture(w.DataList1, 0);
    ASSERT_TRUE(testing_support::tabInto(w.DataList1));
    EXPECT_TRUE(testing_support::showsNoChoice(w.DataList1, unchosen));
    QTest::mouseClick(w.Command1, Qt::LeftButton);
    EXPECT_EQ(msgs.texts(), QStringList{s("処理するデータを指定してください。")});
    EXPECT_TRUE(w.DataList1->hasFocus());
    EXPECT_TRUE(testing_support::showsNoChoice(w.DataList1, unchosen));
    QTest::mouseClick(w.DataList1->viewport(), Qt::LeftButton, {},
                      w.DataList1->visualItemRect(w.DataList1->item(1)).center());
    EXPECT_EQ(w.DataList1->BoundText(), s("70"));
    w.Unload();
}

TEST_F(ListTest, AFailedListChangeShowsTheCancellation) {
    testing_support::MessageRecorder msgs;
    frmMakesentaku w;
    w.load();
    w.Option2[2]->click();
    w.DataList1->setBoundText(s("02"));
    EXPECT_TRUE(testing_support::cancelsWith(*gConn, msgs, "update \"規程\"", [&] { w.Command1_Click(); }));
    // A user regulation: after はい to the question, its composition comes back with the rest.
    msgs.clear();
    w.DataList1->setBoundText(s("70"));
    const QStringList before = testing_support::allTables(*gConn);
    {
        testing_support::Injected fault(*gConn, "update \"規程\"");
        w.Command1_Click();
    }
    ASSERT_FALSE(msgs.empty());
    EXPECT_EQ(msgs.messages().front().title, s("リストから外す確認"));
    EXPECT_TRUE(testing_support::cancellationShown(msgs, {}, 1));
    EXPECT_EQ(testing_support::allTables(*gConn), before);
    EXPECT_FALSE(gConn->inTransaction());
}

// データ作成 replaces the list by the regulation row view; closing that view ends the chain.
TEST_F(ListTest, DataSakuseiOpensTheRowViewInPlaceOfTheList) {
    exec(s("insert into 章 (文章形式Code, 規程Code, Code, 章) values ('1', '02', '00', '')"));
    exec(s("insert into 条 (文章形式Code, 規程Code, 章Code, Code, 条) values ('1', '02', '00', '0001', '（目的）')"));
    testing_support::MessageRecorder msgs;
    testing_support::ModalRecorder modals;
    QString rowsSeen;
    modals.drive([](QDialog* d) {
        auto* w = static_cast<frmMakesentaku*>(d);
        w->DataList1->setBoundText(QStringLiteral("02"));
        w->Command1_Click();
        EXPECT_TRUE(w->isUnloaded());
        return 0;
    });
    modals.drive([&](QDialog* d) {
        auto* v = static_cast<frmMakesentakuSub*>(d);
        rowsSeen = QString::number(v->rowCount()) + QLatin1Char('|') + v->Label11[1]->text();
        v->Command2_Click();
        return 0;
    });
    ui::showModal(new frmMakesentaku);
    EXPECT_EQ(modals.shown(), (QStringList{s("frmMakesentaku"), s("frmMakesentakuSub")}));
    EXPECT_EQ(gBunshoCode, s("1"));
    EXPECT_EQ(gKiteiCode, s("02"));
    EXPECT_FALSE(gSubSaiHyouji);
    EXPECT_FALSE(ui::handOverPending());
    EXPECT_EQ(rowsSeen, s("2|（目的）"));
    EXPECT_TRUE(msgs.empty());
}

}  // namespace
