/*
 * Builds small company databases for composition tests and checks what an insertion does to them.
 * SetUp opens a company with an empty schema and resets the globals, then the tests add rows
 * through addRow and read them back as text lines through rows. expectRefused compares two results
 * of everything to show that a refused insertion left the data alone. All statements go through
 * gConn, so nothing here works before SetUp has opened the company.
 */
#include "support/CompoFixture.h"

#include <QDir>

#include "company/Levels.h"
#include "globals/Globals.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "support/Checks.h"

namespace compo_test {

// The base class comes first because the company is created inside the folder it prepares. The
// globals outlive a single test, so each one is set again here; a code left by an earlier test
// would otherwise reach the next one.
void CompoTest::SetUp() {
    ProgramFolder::SetUp();
    openEmptyCompany(QStringLiteral("構成テスト"));
    gBunshoCode = QStringLiteral("1");
    gKiteiCode = QStringLiteral("01");
    gShoCode.clear();
    gJoCode.clear();
    gKouCode.clear();
    gGouCode.clear();
    gMaruCode.clear();
    gIrohaCode.clear();
    gShubetsu.clear();
    gTsuikaShubetsu.clear();
    gSentakuGyou = 0;
    gSubSaiHyouji = false;
    gSub2SaiHyouji = false;
}

void CompoTest::exec(const QString& sql, const QVariantList& params) { gConn->execute(sql, params); }

void CompoTest::addRow(bool upper, const QString& bunsho, const QString& kitei, const Row& r) {
    const QString table = upper ? QStringLiteral("作成データ補助～条") : QStringLiteral("作成データ補助項～");
    // The sixteen parameters follow the order of the placeholders, not of the function's
    // arguments: bunsho comes last, for 文章形式Code. 改行 and 変更フラグ are fixed at 0 and 正式名称 is empty.
    exec(QStringLiteral("insert into ") + table +
             QStringLiteral(" (順番, 種別, 規程Code, 番号, 章Code, 条Code, 項Code, 号Code, 号の細分丸Code, "
                            "号の細分イロハCode, 結合, 改行, テンプレート, 本文, 変数語句, 変数番号, 変更フラグ, "
                            "文章形式Code, 正式名称) values (?,?,?,?,?,?,?,?,?,?,?,0,?,?,?,?,0,?,'')"),
         {r.junban, r.shubetsu, kitei, r.bangou, r.sho, r.jo, r.kou, r.gou, r.maru, r.iroha, r.ketsugou, r.template_,
          r.honbun, r.hensuGoku ? 1 : 0, r.hensuBangou ? 1 : 0, bunsho});
}

QStringList CompoTest::rows(const QString& sql, const QVariantList& params) { return tableRows(*gConn, sql, params); }

QStringList tableRows(db::Connection& conn, const QString& sql, const QVariantList& params) {
    return testing_support::queryLines(conn, sql, params, QString());
}

QStringList CompoTest::everything() {
    // The dictionary tables of every level in tree order, the phrases, then both composition
    // tables (the order the pinned removal digests were taken in).
    QStringList tables;
    for (company::Kind k : company::treeKinds()) tables << company::level(k).table;
    tables << QStringLiteral("変数テーブル語句") << company::upperTable() << company::lowerTable();
    QStringList out;
    for (const QString& table : tables) {
        // The heading keeps the tables apart, so the same line in two tables does not compare as
        // equal content.
        out << QStringLiteral("## ") + table;
        out += rows(QStringLiteral("select * from \"%1\" order by ID").arg(table));
    }
    return out;
}

void CompoTest::expectRefused(const std::function<composition::InsertOutcome()>& insert, const QString& text,
                              const QString& title) {
    // Taken before the hook is set, so that the snapshot's own reads are not among the recorded
    // statements.
    const QStringList before = everything();
    QStringList statements;
    gConn->setFaultHook([&](const QString& sql) { statements << sql; });
    const composition::InsertOutcome out = insert();
    // The hook refers to the local list, so it has to be gone before this function returns.
    gConn->setFaultHook({});
    EXPECT_EQ(out.text, text);
    EXPECT_EQ(out.title, title);
    for (const QString& sql : statements)
        EXPECT_TRUE(sql.startsWith(QStringLiteral("select"))) << sql.toStdString();
    EXPECT_EQ(everything(), before);
}

QStringList CompoTest::upperRows(const QString& bunsho, const QString& kitei) {
    return rows(QStringLiteral("select 順番, 種別, 番号, 章Code, 条Code, 結合 from 作成データ補助～条 "
                               "where 文章形式Code = ? and 規程Code = ? order by 順番"),
                {bunsho, kitei});
}

QStringList CompoTest::lowerRows(const QString& jo, const QString& sho, const QString& bunsho, const QString& kitei) {
    return rows(QStringLiteral("select 順番, 種別, 番号, 項Code, 号Code, 号の細分丸Code, 号の細分イロハCode, 結合 "
                               "from 作成データ補助項～ where 文章形式Code = ? and 規程Code = ? and 章Code = ? and "
                               "条Code = ? order by 順番"),
                {bunsho, kitei, sho, jo});
}

}  // namespace compo_test
