// The advice of 設定項目の置換's report, followed: after a deselection that leaves references
// unresolved, kept texts worded against what went or terms without their definition, the
// report names at once everything to deselect instead of selecting again. Deselected as named,
// built again, 置換 reports nothing.

#include <gtest/gtest.h>

#include <QTest>

#include "Deselections.h"
#include "export/DocumentData.h"
#include "export/Replacement.h"
#include "export/WayOut.h"
#include "export/Wording.h"
#include "export/frmExport.h"
#include "globals/Globals.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "support/Checks.h"

namespace {

using company::ElementKey;
using company::Kind;

QString s(const char* t) { return QString::fromUtf8(t); }

const QString kStyle = QStringLiteral("1");
// The line of the report after which it lists what to deselect.
const QString kListedAfter = QStringLiteral("選択解除します。");

// What the report of 置換 of a regulation lists: the references left, the kept texts worded
// against what is not selected, the terms without their definition.
QStringList reported(const QString& kitei) {
    QStringList out;
    for (const exporting::UnresolvedReference& r : exporting::runReplacement(*gConn, kStyle, kitei)) out << r.text();
    return out + exporting::wordedAgainstWhatIsGone(*gConn, kStyle, kitei) +
           exporting::termsWhoseDefinitionIsGone(*gConn, kStyle, kitei);
}

// An element of the composition by its codes from the article down (the chapter read from
// the dictionary).
ElementKey keyOf(const QString& kitei, const QString& jo, const QString& kou, const QString& gou = {}) {
    const QString chapter =
        gConn->scalar(s("select 章Code from 条 where 文章形式Code = ? and 規程Code = ? and Code = ?"), {kStyle, kitei, jo})
            .toString();
    return ElementKey::fromCodes(kStyle, kitei, {chapter, jo, kou, gou});
}

class ReportAdvice : public export_test::ShippedRegulations {
protected:
    void SetUp() override {
        ShippedRegulations::SetUp();
        compose(kStyle);
    }

    // The element deselected, the regulation built: what 置換 reports and advises, followed as
    // the report lists it (its first 20), the regulation built and 置換 again, until it reports
    // nothing. Returns how many rounds that took (0: nothing was reported), or -1 when the advice
    // says that no article would be left.
    int follow(Kind kind, const ElementKey& key) {
        int rounds = 0;
        db::takenBack(*gConn, [&] {
            const QString kitei = key.kiteiCode;
            ASSERT_TRUE(export_test::takeOut(kind, key));
            exporting::createDocumentData(*gConn, kStyle, kitei, false);
            for (QStringList listed = reported(kitei); !listed.isEmpty(); listed = reported(kitei)) {
                ASSERT_LT(++rounds, 10);
                const QStringList advice = exporting::deselectionsForReport(*gConn, kStyle, kitei);
                if (advice.isEmpty()) {
                    rounds = -1;
                    return;
                }
                SCOPED_TRACE((listed.join(s("\n")) + s("\n-- deselected:\n") + advice.join(s("\n"))).toStdString());
                ASSERT_TRUE(export_test::takeOutNamed(kStyle, kitei, advice.mid(0, exporting::kLinesNamedAtMost)));
                exporting::createDocumentData(*gConn, kStyle, kitei, false);
                // Each round leaves nothing naming what it took.
                if (advice.size() <= exporting::kLinesNamedAtMost) EXPECT_EQ(reported(kitei), QStringList());
            }
        });
        return rounds;
    }
};

// Shipped cases a clerk meets: each named once, in the order of the document, and followed
// once it ends clean.
TEST_F(ReportAdvice, FollowedOnceItEndsClean) {
    const struct {
        const char* what;
        Kind kind;
        const char *kitei, *jo, *kou, *gou;
        int rounds;  // how many rounds of what the report lists
    } cases[] = {
        // 前項 of the old 第２項, ◆0204◆ of the old 第４項, the old 第３項 worded against the
        // second, 「顧客等」 of each: the article goes whole.
        {"顧客等 deselected", Kind::Paragraph, "01", "0024", "01", "", 1},
        {"the first of 前２項 deselected", Kind::Paragraph, "01", "0007", "01", "", 1},
        {"a first paragraph others follow deselected", Kind::Paragraph, "01", "0040", "01", "", 1},
        {"短時間・有期雇用従業員 deselected", Kind::Paragraph, "01", "0003", "02", "", 1},
        // The third way of payment, which 第３項 and 第４項 name by reference.
        {"an item later paragraphs name deselected", Kind::Item, "02", "0016", "02", "03", 1},
        {"one item of a paragraph that introduces them deselected", Kind::Item, "01", "0045", "04", "01", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(follow(c.kind, keyOf(s(c.kitei), s(c.jo), s(c.kou), s(c.gou)).upTo(c.kind)), c.rounds);
    }
}

// A sample of hand deselections over 01 and 02: every seventh 項 and 号 that the removal
// allows, one at a time. Each round whose list the report names whole ends clean; a longer
// one (「会社」 of 第１条 deselected: every text that uses it) is followed in rounds.
TEST_F(ReportAdvice, FollowedOnceItEndsCleanForASampleOfDeselections) {
    int reports = 0, nothingLeft = 0, tried = 0;
    for (const char* kitei : {"01", "02"}) {
        const db::Recordset rs = gConn->query(
            s("select 種別, 章Code, 条Code, 項Code, 号Code, (select count(*) from 作成データ補助項～ k where "
              "k.文章形式Code = p.文章形式Code and k.規程Code = p.規程Code and k.条Code = p.条Code and k.種別 = '4' "
              "and k.結合 in ('', '0', '1')) from 作成データ補助項～ p where 文章形式Code = ? and 規程Code = ? and "
              "種別 in ('4', '5') and 結合 in ('', '0', '1') order by 順番"),
            {kStyle, s(kitei)});
        for (int r = 0; r < rs.RecordCount(); r += 7) {
            const Kind kind = rs.valueAt(r, 0).toString() == s("4") ? Kind::Paragraph : Kind::Item;
            if (kind == Kind::Paragraph && rs.valueAt(r, 5).toInt() < 2) continue;  // an article's last 項 stays
            ++tried;
            const ElementKey key = ElementKey::fromCodes(kStyle, s(kitei),
                                                         {rs.valueAt(r, 1).toString(), rs.valueAt(r, 2).toString(),
                                                          rs.valueAt(r, 3).toString(), rs.valueAt(r, 4).toString()})
                                       .upTo(kind);
            SCOPED_TRACE((s(kitei) + s(" ") + key.codes(kind).join(s("/"))).toStdString());
            const int n = follow(kind, key);
            reports += n != 0;
            nothingLeft += n < 0;
        }
    }
    EXPECT_GT(tried, 60);
    EXPECT_GT(reports, 10);
    EXPECT_EQ(nothingLeft, 0);
}

// The same in the export window, as a clerk does it: 01 第２４条第１項 deselected; データ作成 and
// 置換 clicked; what the report lists after 「選択解除します。」 deselected; データ作成 and 置換
// clicked again: done.
TEST_F(ReportAdvice, FollowedInTheExportWindow) {
    testing_support::MessageRecorder messages;
    ASSERT_TRUE(export_test::takeOut(Kind::Paragraph, keyOf(s("01"), s("0024"), s("01")).upTo(Kind::Paragraph)));
    exporting::frmExport w;
    w.load();
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.DataList1->setBoundText(s("01"));
    auto click = [&](QPushButton* b) {
        messages.clear();
        QTest::mouseClick(b, Qt::LeftButton);
        return messages.messages().size() == 1 ? messages.last().text : messages.texts().join(s("|"));
    };
    EXPECT_EQ(click(w.Command5), s("データ作成が完了しました。"));
    const QString report = click(w.Command4);  // 設定項目の置換
    EXPECT_TRUE(report.contains(s("「全体」とある章・条は"))) << report.toStdString();
    const QStringList named = export_test::listedAfter(report, kListedAfter);
    EXPECT_EQ(named, QStringList{s("第２４条（顧客等の言動への対応）〔条0024〕全体")}) << report.toStdString();
    ASSERT_TRUE(export_test::takeOutNamed(kStyle, s("01"), named));
    EXPECT_EQ(click(w.Command5), s("データ作成が完了しました。"));
    EXPECT_EQ(click(w.Command4), s("置換処理が完了しました。"));
    w.Unload();
}

}  // namespace
