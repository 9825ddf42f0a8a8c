// 設定項目の置換 of a long document: every changed line is written back, however many
// statements the write-back takes, and a failure at any statement leaves every table as it
// was with no transaction open.

#include <gtest/gtest.h>

#include <memory>

#include "export/Replacement.h"
#include "globals/Globals.h"
#include "platform/db/Connection.h"
#include "support/Checks.h"
#include "support/CompoFixture.h"

using namespace compo_test;

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

// More lines than two write-back statements hold, each with something to replace.
constexpr int kLines = 1001;

class LongReplacement : public CompoTest {
protected:
    void SetUp() override {
        CompoTest::SetUp();
        exec(s("insert into 規程 (文章形式Code, Code, 規程, 正式名称, 選択フラグ, 文章種別) values ('1', '01', '規則', "
               "'規則', 1, '1')"));
        exec(s("insert into 企業情報 (事業所名) values ('株式会社テスト')"));
        exec(s("insert into 施行日 (文章形式Code, 規程Code, 年月日) values ('1', '01', '2026/4/1')"));
        gConn->BeginTrans();
        for (int n = 1; n <= kLines; ++n)
            exec(s("insert into 作成データ (順番, 種別, 規程Code, 番号, 章Code, 条Code, 項Code, 号Code, 号の細分丸Code, "
                   "号の細分イロハCode, 結合, 改行, テンプレート, 本文, 変数語句, 変数番号, 変更フラグ, 文章形式Code, 正式名称) "
                   "values (?, '4', '01', 1, '01', ?, '01', '', '', '', '', '', '', ?, 1, 0, 0, '1', '')"),
                 {n, QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0')), QStringLiteral("行%1は☆0001☆").arg(n)});
        gConn->CommitTrans();
    }
    void replace() { exporting::runReplacement(*gConn, s("1"), s("01"), {}); }
};

TEST_F(LongReplacement, EveryChangedLineIsWrittenBack) {
    replace();
    const QStringList texts = rows(s("select 本文 from 作成データ order by 順番"));
    ASSERT_EQ(texts.size(), kLines);
    for (int n = 1; n <= kLines; ++n) EXPECT_EQ(texts[n - 1], QStringLiteral("行%1は株式会社テスト").arg(n)) << n;
}

// The statements of one run, counted; then each fails in turn (the one that opens the
// transaction aside: nothing has begun when it fails).
TEST_F(LongReplacement, AFailureAtAnyStatementTakesEverythingBack) {
    auto statements = std::make_shared<QStringList>();
    {
        testing_support::Injected counting(*gConn, testing_support::Fault([statements](const QString& sql) {
                                               *statements << sql;
                                               return false;
                                           }));
        replace();
    }
    exec(s("update 作成データ set 本文 = replace(本文, '株式会社テスト', '☆0001☆')"));
    const int writes = statements->filter(s("UPDATE \"作成データ\"")).size();
    EXPECT_EQ(writes, 3);  // the write-back takes several statements
    for (int n = 1; n <= statements->size(); ++n) {
        const QString sql = statements->at(n - 1);
        if (sql.startsWith(s("BEGIN")) || sql.startsWith(s("SAVEPOINT"))) continue;
        SCOPED_TRACE(QStringLiteral("statement %1: %2").arg(n).arg(sql.left(60)).toStdString());
        auto seen = std::make_shared<int>(0);
        EXPECT_TRUE(testing_support::rollsBackWith(
            *gConn, testing_support::Fault([seen, n](const QString&) { return ++*seen == n; }), [&] { replace(); }));
    }
}

}  // namespace
