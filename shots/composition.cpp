// Pictures of the composition windows for a person to look at, made by scripts/shots into
// the folder it is given (KISOKU_SHOTS).

#include "Road.h"
#include "composition/Compose.h"
#include "composition/Kaijo.h"
#include "composition/KiteiList.h"
#include "composition/frmMakesentakuSub.h"
#include "composition/frmMakesentakuSub2.h"
#include "composition/frmMakesentaku_kaijo.h"
#include "composition/frmMakesentaku_tsuika.h"
#include "globals/Globals.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Modal.h"
#include "support/Fixtures.h"

using composition::frmMakesentakuSub;
using composition::frmMakesentaku_tsuika;

using namespace testing_support;

namespace {
class CompositionShots : public ProgramFolder {};
}  // namespace

// The insert dialog with an entry chosen: a chapter, an article (a four-digit Code) and a
// paragraph of the template company's 就業規則.
TEST_F(CompositionShots, InsertDialog) {
    MessageRecorder msgs;
    openCompany();
    gBunshoCode = QStringLiteral("1");
    gKiteiCode = QStringLiteral("01");
    struct Shot {
        const char *name, *row, *insert, *sho, *jo;
    };
    const Shot shots[] = {
        {"frmMakesentaku_tsuika-chapter", "1", "2", "", ""},
        {"frmMakesentaku_tsuika-article", "2", "3", "01", ""},
        {"frmMakesentaku_tsuika-paragraph", "4", "4", "01", "0002"},
    };
    for (const Shot& s : shots) {
        gShubetsu = QString::fromLatin1(s.row);
        gTsuikaShubetsu = QString::fromLatin1(s.insert);
        gShoCode = QString::fromLatin1(s.sho);
        gJoCode = QString::fromLatin1(s.jo);
        gKouCode = QStringLiteral("01");
        gSentakuGyou = 0;
        frmMakesentaku_tsuika w;
        w.load();
        const int last = w.DataCombo1->count() - 1;
        if (last >= 0) w.DataCombo1->setBoundText(w.DataCombo1->itemData(last).toString());
        shoot(w, QString::fromLatin1(s.name), false);
    }
}

// The regulation row view as it comes back from an insertion: the whole 就業規則 of the
// template composed, one of its later articles taken out and put back through the view and
// the insert dialog; the view shows the row acted on, selected, and the article below it.
TEST_F(CompositionShots, RowViewAfterAnInsertion) {
    MessageRecorder msgs;
    openCompany();
    gBunshoCode = QStringLiteral("1");
    gKiteiCode = QStringLiteral("01");
    ASSERT_EQ(composition::composeWholeRegulation(*gConn, gBunshoCode, gKiteiCode).text, QString());
    // An article from line 40 on that follows an article of its own chapter.
    const db::Recordset found = gConn->query(
        QStringLiteral("select a.順番, a.章Code, a.条Code from 作成データ補助～条 a join 作成データ補助～条 b on "
                       "b.文章形式Code = a.文章形式Code and b.規程Code = a.規程Code and b.順番 = a.順番 - 1 where "
                       "a.文章形式Code = '1' and a.規程Code = '01' and a.種別 = '3' and b.種別 = '3' and "
                       "b.章Code = a.章Code and a.順番 > 40 Order by a.順番 limit 1"));
    ASSERT_FALSE(found.isEmpty());
    const int line = found.valueAt(0, 0).toInt() - 1;
    composition::KaijoTarget t;
    t.bunshoCode = gBunshoCode;
    t.kiteiCode = gKiteiCode;
    t.shoCode = found.valueAt(0, 1).toString();
    t.joCode = found.valueAt(0, 2).toString();
    t.sentakuGyou = line;
    Kaijo03(*gConn, t);

    ModalRecorder modals;
    modals.drive([&](QDialog* w) {
        auto* v = static_cast<frmMakesentakuSub*>(w);
        v->scrollTo(line - 1);
        const int k = v->elementOf(line - 1);
        v->Option1[k]->click();
        v->DataCombo1[k]->setBoundText(QStringLiteral("4"));
        v->Command1_Click();
        return 0;
    });
    modals.drive([&](QDialog* w) {
        auto* d = static_cast<frmMakesentaku_tsuika*>(w);
        d->DataCombo1->setBoundText(t.joCode);
        d->Command1->click();
        d->Command2->click();
        return 0;
    });
    modals.drive([&](QDialog* w) {
        auto* v = static_cast<frmMakesentakuSub*>(w);
        shoot(*v, QStringLiteral("frmMakesentakuSub-after-insertion"), false);
        v->Command2_Click();
        return 0;
    });
    gSubSaiHyouji = true;
    ui::showModal(new frmMakesentakuSub);
}

// The row views' messages as a clerk meets them in one sitting, on the template's 就業規則
// composed whole: 章を追加 on the title row above the preamble; in 第３３条, the last 項
// taken out beforehand and put back with 項を追加, then 選択解除 of its first 項 (the question,
// declined); 選択解除 of 第３８条 テレワーク and of 第１章 in the regulation view (the questions,
// declined, the second naming twenty places and how many more); and 前文を追加 on 賃金規程, whose dictionary has no preamble. Pictures rowview-NN-....png.
TEST_F(CompositionShots, RowViewMessagesInOneSitting) {
    openCompany();
    const QString style = QStringLiteral("1");
    ASSERT_EQ(composition::composeWholeRegulation(*gConn, style, QStringLiteral("01")).text, QString());
    composition::putOnList(*gConn, style, QStringLiteral("02"));
    auto lineOf = [](const char* table, const QString& where) {
        const db::Recordset r = gConn->query(QStringLiteral("select 順番 from %1 where 文章形式Code = '1' and 規程Code = '01' and ")
                                                 .arg(QString::fromUtf8(table)) +
                                             where + QStringLiteral(" Order by Cint(順番)"));
        return r.isEmpty() ? -1 : r.valueAt(0, 0).toInt() - 1;
    };
    const int article33 = lineOf("作成データ補助～条", QStringLiteral("種別 = '3' and 条Code = '0033'"));
    const int article38 = lineOf("作成データ補助～条", QStringLiteral("種別 = '3' and 条Code = '0038'"));
    const int chapter1 = lineOf("作成データ補助～条", QStringLiteral("種別 = '2' and 章Code = '01'"));
    composition::KaijoTarget last;
    last.bunshoCode = style;
    last.kiteiCode = QStringLiteral("01");
    last.shoCode = gConn->query(QStringLiteral("select 章Code from 作成データ補助～条 where 規程Code = '01' and 条Code = '0033'"))
                       .valueAt(0, 0)
                       .toString();
    last.joCode = QStringLiteral("0033");
    last.kouCode = QStringLiteral("03");
    last.sentakuGyou = lineOf("作成データ補助項～", QStringLiteral("条Code = '0033' and 項Code = '03'"));
    Kaijo04(*gConn, last);
    // The article's last line, now that of its 項 02.
    const int lastLine =
        gConn->scalar(QStringLiteral("select count(*) from 作成データ補助項～ where 規程Code = '01' and 条Code = '0033'")).toInt() -
        1;

    roads::Road road("rowview");
    roads::Boxes boxes(road);
    boxes.answer(QMessageBox::Ok);  // 章は前文の上に追加できません
    boxes.answer(QMessageBox::Yes);  // 項を追加
    boxes.answer(QMessageBox::Ok);
    boxes.answer(QMessageBox::No);  // 選択解除 of the 項
    boxes.answer(QMessageBox::No);  // 選択解除 of 第３８条
    boxes.answer(QMessageBox::No);  // 選択解除 of 第１章
    road.then("frmMakesentakuSub", [&](QDialog* d) {
        auto* v = static_cast<composition::RowViewForm*>(d);
        roads::act(v, 0, "4");
        roads::act(v, article33, "5");
    });
    road.then("frmMakesentakuSub2", [&](QDialog* d) { roads::act(static_cast<composition::RowViewForm*>(d), lastLine, "4"); });
    road.then("frmMakesentaku_tsuika", [&](QDialog* d) {
        auto* w = static_cast<frmMakesentaku_tsuika*>(d);
        roads::pickCode(w->DataCombo1, QStringLiteral("03"));
        roads::click(w->Command1);
        roads::click(w->Command2);
    });
    road.then("frmMakesentakuSub2", [&](QDialog* d) {
        auto* v = static_cast<composition::RowViewForm*>(d);
        roads::act(v, 0, "2");
        road.shot(v, "article-view");
        roads::click(v->Command2);
    });
    road.then("frmMakesentakuSub", [&](QDialog* d) {
        auto* v = static_cast<composition::RowViewForm*>(d);
        roads::act(v, article38, "2");
        roads::act(v, chapter1, "2");
        roads::click(v->Command2);
    });
    gBunshoCode = style;
    gKiteiCode = QStringLiteral("01");
    gSubSaiHyouji = true;
    ui::showModal(new frmMakesentakuSub);

    road.then("frmMakesentakuSub", [&](QDialog* d) {
        auto* v = static_cast<composition::RowViewForm*>(d);
        roads::act(v, 0, "3");
        roads::click(v->Command2);
    });
    gKiteiCode = QStringLiteral("02");
    gSubSaiHyouji = true;
    ui::showModal(new frmMakesentakuSub);
    EXPECT_TRUE(road.done());
    for (const QString& box : boxes.seen()) qInfo().noquote() << box;
}

// 項を追加 on an article of the template's 就業規則 composed whole, every 項 of which is in the
// composition already: the refusal says there is none to add and where a new one is made.
// Picture nothing-NN-msg.png.
TEST_F(CompositionShots, NothingLeftToAdd) {
    openCompany();
    gBunshoCode = QStringLiteral("1");
    gKiteiCode = QStringLiteral("01");
    ASSERT_EQ(composition::composeWholeRegulation(*gConn, gBunshoCode, gKiteiCode).text, QString());
    gShoCode = gConn->query(QStringLiteral("select 章Code from 条 where 文章形式Code = '1' and 規程Code = '01' and Code = '0033'"))
                   .valueAt(0, 0)
                   .toString();
    gJoCode = QStringLiteral("0033");
    // The article's last 項 line.
    const int line = gConn->scalar(QStringLiteral("select max(Cint(順番)) from 作成データ補助項～ where 文章形式Code = '1' and "
                                                  "規程Code = '01' and 条Code = '0033' and 種別 = '4'"))
                         .toInt() -
                     1;
    roads::Road road("nothing");
    roads::Boxes boxes(road);
    road.then("frmMakesentakuSub2", [&](QDialog* d) {
        auto* v = static_cast<composition::RowViewForm*>(d);
        roads::act(v, line, "4");
        roads::click(v->Command2);
    });
    // Closing the article view goes back to the regulation view.
    road.then("frmMakesentakuSub", [](QDialog* d) { roads::click(static_cast<composition::RowViewForm*>(d)->Command2); });
    gSub2SaiHyouji = true;
    ui::showModal(new composition::frmMakesentakuSub2);
    EXPECT_TRUE(road.done());
    for (const QString& box : boxes.seen()) qInfo().noquote() << box;
}

// 選択解除 of 第３８条 in the regulation view of the template's 就業規則 composed whole: the
// question (いいえ its default) answered はい, then 解除, which names what it takes out and opens on
// 閉じる, closed with 閉じる; in the article view of 第３３条, 選択解除 of its first 項 the same way,
// taken out with 解除 (what the window says then) before 閉じる. Pictures removal-NN-....png.
TEST_F(CompositionShots, TheRemovalWindowNamesWhatItTakesOut) {
    openCompany();
    const QString style = QStringLiteral("1");
    ASSERT_EQ(composition::composeWholeRegulation(*gConn, style, QStringLiteral("01")).text, QString());
    const int article38 =
        gConn->scalar(QStringLiteral("select 順番 from 作成データ補助～条 where 文章形式Code = '1' and 規程Code = '01' and "
                                     "種別 = '3' and 条Code = '0038'"))
            .toInt() -
        1;
    roads::Road road("removal");
    roads::Boxes boxes(road);
    boxes.answer(QMessageBox::Yes);  // 選択解除 of 第３８条
    auto shotAndClose = [&road](QDialog* d) {
        road.shot(d, "frmMakesentaku_kaijo");
        roads::click(static_cast<composition::frmMakesentaku_kaijo*>(d)->Command2);
    };
    road.then("frmMakesentakuSub", [&](QDialog* d) { roads::act(static_cast<composition::RowViewForm*>(d), article38, "2"); });
    road.then("frmMakesentaku_kaijo", shotAndClose);
    road.then("frmMakesentakuSub", [](QDialog* d) { roads::click(static_cast<composition::RowViewForm*>(d)->Command2); });
    gBunshoCode = style;
    gKiteiCode = QStringLiteral("01");
    gSubSaiHyouji = true;
    ui::showModal(new frmMakesentakuSub);

    gShoCode = gConn->query(QStringLiteral("select 章Code from 条 where 文章形式Code = '1' and 規程Code = '01' and Code = '0033'"))
                   .valueAt(0, 0)
                   .toString();
    gJoCode = QStringLiteral("0033");
    boxes.answer(QMessageBox::Yes);  // 選択解除 of 第３３条第１項
    boxes.answer(QMessageBox::Ok);   // 処理を終了しました。
    road.then("frmMakesentakuSub2", [](QDialog* d) { roads::act(static_cast<composition::RowViewForm*>(d), 0, "2"); });
    road.then("frmMakesentaku_kaijo", [&road](QDialog* d) {
        auto* k = static_cast<composition::frmMakesentaku_kaijo*>(d);
        road.shot(d, "frmMakesentaku_kaijo");
        roads::click(k->Command1);
        road.shot(d, "frmMakesentaku_kaijo-done");
        roads::click(k->Command2);
    });
    road.then("frmMakesentakuSub2", [](QDialog* d) { roads::click(static_cast<composition::RowViewForm*>(d)->Command2); });
    road.then("frmMakesentakuSub", [](QDialog* d) { roads::click(static_cast<composition::RowViewForm*>(d)->Command2); });
    gSub2SaiHyouji = true;
    ui::showModal(new composition::frmMakesentakuSub2);
    EXPECT_TRUE(road.done());
    for (const QString& box : boxes.seen()) qInfo().noquote() << box;
}
