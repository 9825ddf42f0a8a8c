// The documents of the template: every regulation composed whole, built and replaced in
// both styles, prints every reference.

#include <gtest/gtest.h>

#include "company/Markers.h"
#include "composition/Compose.h"
#include "composition/Kaijo.h"
#include "export/DocumentData.h"
#include "export/Replacement.h"
#include "globals/Globals.h"
#include "platform/db/Recordset.h"
#include "support/Fixtures.h"

namespace {

class TemplateDocuments : public testing_support::ProgramFolder, public ::testing::WithParamInterface<QString> {
protected:
    void SetUp() override {
        ProgramFolder::SetUp();
        openCompany();
    }

    // Composes and builds every regulation of the template in the style, then replaces the
    // settings of each; returns the codes of the references reported as unresolved.
    QStringList buildAll(const QString& style) {
        QStringList regulations;
        db::Recordset rs = gConn->query(QStringLiteral("select Code from 規程 where 文章形式Code = ? order by Code"), {style});
        for (int r = 0; r < rs.RecordCount(); ++r) regulations << rs.valueAt(r, 0).toString();
        EXPECT_GE(regulations.size(), 5);
        for (const QString& code : regulations) {
            EXPECT_EQ(composition::composeWholeRegulation(*gConn, style, code).text, QString());
            exporting::createDocumentData(*gConn, style, code, true);
            gConn->execute(QStringLiteral("insert into 施行日 (文章形式Code, 規程Code, 年月日) values (?, ?, '2026/4/1')"),
                           {style, code});
        }
        QStringList unresolved;
        for (const QString& code : regulations) {
            EXPECT_EQ(exporting::missingReferenceTargets(*gConn, code), QString()) << code.toStdString();
            exporting::runReplacement(*gConn, style, code, [&](const QString& ref) { unresolved << code + ref; });
        }
        return unresolved;
    }
};

TEST_P(TemplateDocuments, EveryReferencePrintsUntilItsTargetIsRemoved) {
    const QString style = GetParam();
    EXPECT_EQ(buildAll(style), QStringList());
    db::Recordset rs = gConn->query(QStringLiteral("select 規程Code, 順番, 本文 from 作成データ where 文章形式Code = ? "
                                                   "order by 規程Code, 順番"),
                                    {style});
    QStringList left;
    for (int r = 0; r < rs.RecordCount(); ++r)
        if (rs.valueAt(r, 2).toString().contains(company::kReferenceMark))
            left << rs.valueAt(r, 0).toString() + QLatin1Char(':') + rs.valueAt(r, 2).toString();
    EXPECT_EQ(left, QStringList());
    EXPECT_GT(rs.RecordCount(), 500);
    // Every article prints its heading: the dictionary's 正式名称.
    EXPECT_EQ(gConn->scalar(QStringLiteral("select count(*) from 作成データ d where d.文章形式Code = ? and d.種別 = '3'"),
                            {style})
                  .toInt(),
              gConn->scalar(QStringLiteral("select count(*) from 作成データ d join 条 j on j.文章形式Code = d.文章形式Code "
                                           "and j.規程Code = d.規程Code and j.章Code = d.章Code and j.Code = d.条Code "
                                           "where d.文章形式Code = ? and d.種別 = '3' and d.本文 = j.正式名称 "
                                           "and d.本文 <> ''"),
                            {style})
                  .toInt());

    // Removing the article a reference points at leaves the reference unresolved: it reports
    // and keeps its marker instead of printing a wrong number.
    const QString kitei = QStringLiteral("01");
    // A reference of the regulation to an article of its own, held outside that article.
    db::Recordset ref = gConn->query(
        QStringLiteral("select Code, 条Code, 変換参照■章Code, 変換参照■条Code from 変数テーブル番号 where 規程Code = ? "
                       "and 変換参照■規程Code = 規程Code and 変換参照■種別 = '3' and 条Code <> 変換参照■条Code "
                       "order by Code"),
        {kitei});
    ASSERT_FALSE(ref.isEmpty());
    const QString code = ref.valueAt(0, 0).toString();
    const QVariant order = gConn->scalar(
        QStringLiteral("select 順番 from 作成データ補助～条 where 文章形式Code = ? and 規程Code = ? and 種別 = '3' "
                       "and 条Code = ?"),
        {style, kitei, ref.valueAt(0, 3)});
    ASSERT_TRUE(order.isValid());
    composition::KaijoTarget target;
    target.bunshoCode = style;
    target.kiteiCode = kitei;
    target.shoCode = ref.valueAt(0, 2).toString();
    target.joCode = ref.valueAt(0, 3).toString();
    target.sentakuGyou = order.toInt() - 1;
    Kaijo03(*gConn, target);

    exporting::createDocumentData(*gConn, style, kitei, false);
    QStringList unresolved;
    exporting::runReplacement(*gConn, style, kitei, [&](const QString& c) { unresolved << c; });
    EXPECT_TRUE(unresolved.contains(code)) << unresolved.join(QLatin1Char(' ')).toStdString();
    const QVariant kept = gConn->scalar(
        QStringLiteral("select count(*) from 作成データ where 文章形式Code = ? and 規程Code = ? and 本文 like ?"),
        {style, kitei, QStringLiteral("%") + company::refMarker(code) + QStringLiteral("%")});
    EXPECT_GE(kept.toInt(), 1);
}

INSTANTIATE_TEST_SUITE_P(Styles, TemplateDocuments, ::testing::Values(QStringLiteral("1"), QStringLiteral("2")),
                         [](const auto& info) { return info.param == QLatin1String("1") ? "dearu" : "desumasu"; });

}  // namespace
