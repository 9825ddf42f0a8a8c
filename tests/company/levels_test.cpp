// The regulation model: every level agrees with the tables of a company database, and the
// conditions of an element, its subtree and its siblings select exactly the rows they
// should, in the dictionary, in the composition rows and in the variable tables -- never a
// row of the other writing style or of another regulation.

#include <gtest/gtest.h>

#include <QHash>
#include <QTemporaryDir>
#include <algorithm>
#include <map>
#include <set>
#include <unordered_set>

#include "company/Levels.h"
#include "company/Schema.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "support/Checks.h"

using company::ElementKey;
using company::Kind;
using company::Scope;

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

QStringList sorted(QStringList l) {
    l.sort();
    return l;
}

QStringList words(const char* spaced) {
    return s(spaced).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

ElementKey key(const char* style, const char* reg, const char* sho = "", const char* jo = "", const char* kou = "",
               const char* gou = "", const char* maru = "", const char* iroha = "") {
    ElementKey k;
    k.bunshoCode = s(style);
    k.kiteiCode = s(reg);
    k.shoCode = s(sho);
    k.joCode = s(jo);
    k.kouCode = s(kou);
    k.gouCode = s(gou);
    k.maruCode = s(maru);
    k.irohaCode = s(iroha);
    return k;
}

TEST(Levels, EveryLevelAgreesWithTheCompanyTables) {
    const QStringList upper = company::tableColumns(s("作成データ補助～条"));
    for (Kind kind : company::treeKinds()) {
        const company::Level& l = company::level(kind);
        SCOPED_TRACE(l.table.toStdString());
        EXPECT_EQ(company::kindOf(l.shubetsu), kind);
        EXPECT_EQ(company::levelOf(l.shubetsu), &l);
        const QStringList dict = company::tableColumns(l.table);
        ASSERT_FALSE(dict.isEmpty());
        EXPECT_TRUE(dict.contains(l.textColumn));
        EXPECT_TRUE(dict.contains(l.documentTextColumn));
        EXPECT_EQ(dict.contains(s("結合")), l.inPieces);
        EXPECT_EQ(dict.contains(s("テンプレート")), l.hasTemplates);
        EXPECT_EQ(dict.contains(s("結合種別")), l.hasJoinKind);
        EXPECT_EQ(dict.contains(s("変数語句")), l.carriesVariables);
        for (Kind a : l.ancestors) EXPECT_TRUE(dict.contains(company::level(a).codeColumn));
        EXPECT_FALSE(company::tableColumns(l.compositionTable).isEmpty());
        if (!l.codeColumn.isEmpty()) {
            EXPECT_TRUE(upper.contains(l.codeColumn));
            EXPECT_TRUE(company::tableColumns(s("変数テーブル語句")).contains(l.codeColumn));
        }
        if (kind != Kind::Title) EXPECT_TRUE(company::contains(l.parent, kind));
    }
    EXPECT_EQ(company::levelOf(s("11"))->kind, Kind::Terminator);
    EXPECT_EQ(company::levelOf(s("8")), nullptr);
    EXPECT_EQ(company::elementCodeColumns(), words("章Code 条Code 項Code 号Code 号の細分丸Code 号の細分イロハCode"));
}

TEST(Levels, TreeAndPieceRules) {
    EXPECT_EQ(company::children(Kind::Title), (std::vector<Kind>{Kind::Preamble, Kind::Chapter}));
    EXPECT_EQ(company::children(Kind::Circled), std::vector<Kind>{Kind::Kana});
    EXPECT_TRUE(company::children(Kind::Preamble).empty());
    EXPECT_EQ(company::subtreeVariableKinds(Kind::Chapter), words("4 5 6 7"));
    EXPECT_EQ(company::subtreeVariableKinds(Kind::Item), words("5 6 7"));
    EXPECT_EQ(company::subtreeVariableKinds(Kind::Preamble), words("10"));
    EXPECT_EQ(company::subtreeTables(Kind::Chapter), words("作成データ補助～条 作成データ補助項～"));
    EXPECT_EQ(company::subtreeTables(Kind::Preamble), words("作成データ補助～条"));
    EXPECT_EQ(company::subtreeTables(Kind::Item), words("作成データ補助項～"));

    struct Piece {
        int index, count;
        const char* ketsugou;
        bool head;
    } pieces[] = {{0, 1, "0", true}, {0, 3, "1", true}, {1, 3, "2", false}, {9, 12, "10", false}};
    for (const Piece& p : pieces) {
        EXPECT_EQ(company::pieceKetsugou(p.index, p.count), s(p.ketsugou));
        EXPECT_EQ(company::isHeadPiece(s(p.ketsugou)), p.head);
    }
    EXPECT_EQ(company::pieceNumber(s(" 12")), 12);
    EXPECT_EQ(company::pieceNumber(s("x")), std::nullopt);

    const ElementKey k = key("1", "01", "01", "0010", "02", "01", "03", "04");
    EXPECT_EQ(k.code(Kind::Preamble), s("01"));
    EXPECT_EQ(k.code(Kind::Title), s("01"));
    EXPECT_EQ(k.code(Kind::Circled), s("03"));
    const ElementKey item = k.upTo(Kind::Item);
    EXPECT_EQ(item.gouCode, s("01"));
    EXPECT_TRUE(item.maruCode.isEmpty());
    EXPECT_TRUE(item.irohaCode.isEmpty());
    EXPECT_TRUE(k.upTo(Kind::Title).shoCode.isEmpty());
}

// A dictionary condition covers one table; the subtree spans several, so asking one table for
// it must not compile.
template <class Key>
concept OneTableSubtree = requires(const Key& k) { k.dictionary(Kind::Item, Scope::Subtree); };
static_assert(!OneTableSubtree<ElementKey>);

struct RowCase {
    Kind kind;
    const char* table;
    const char* key;   // keyColumns, space separated
    const char* code;  // codeColumnIn
};

// The Codes a user gives run from the level's first user Code to the largest its digits write;
// below them are the shipped ones; a Code not written as the level stores it is neither.
TEST(Levels, UserCodesRunFromTheLevelsFirstToItsLargestAndShippedOnesStandBelow) {
    EXPECT_EQ(company::firstUserCode(Kind::Title), QStringLiteral("70"));
    EXPECT_EQ(company::lastUserCode(Kind::Title), QStringLiteral("99"));
    EXPECT_EQ(company::lastUserCode(Kind::Article), QStringLiteral("9999"));
    const struct {
        Kind kind;
        const char* code;
        bool user, shipped;
    } cases[] = {
        {Kind::Title, "01", false, true},    {Kind::Title, "69", false, true},     {Kind::Title, "70", true, false},
        {Kind::Title, "99", true, false},    {Kind::Title, "7", false, false},     {Kind::Title, "070", false, false},
        {Kind::Title, " 70", false, false},  {Kind::Title, "+7", false, false},    {Kind::Article, "6999", false, true},
        {Kind::Article, "7000", true, false}, {Kind::Article, "9999", true, false}, {Kind::Article, "70", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(company::isUserCode(c.kind, QString::fromUtf8(c.code)), c.user);
        EXPECT_EQ(company::isShippedCode(c.kind, QString::fromUtf8(c.code)), c.shipped);
    }
}

TEST(Levels, GridCodesNameEachLevelFromTheArticleAsTheRowViewsListIt) {
    const ElementKey k = ElementKey::fromCodes("1", "01", {"07", "0025", "04", "03", "02", "01"});
    const struct {
        Kind kind;
        const char* codes;
    } rows[] = {
        {Kind::Title, ""},
        {Kind::Preamble, ""},
        {Kind::Chapter, "〔章07〕"},
        {Kind::Article, "〔条0025〕"},
        {Kind::Paragraph, "〔条0025・項04〕"},
        {Kind::Item, "〔条0025・項04・号03〕"},
        {Kind::Circled, "〔条0025・項04・号03・①～⑳02〕"},
        {Kind::Kana, "〔条0025・項04・号03・①～⑳02・イ～ネ01〕"},
    };
    for (const auto& r : rows) EXPECT_EQ(company::gridCodes(r.kind, k.upTo(r.kind)), s(r.codes)) << int(r.kind);
}

TEST(Rows, KeyColumnsAndCodeColumnsPerLevelAndTable) {
    const RowCase cases[] = {
        // Its own dictionary table.
        {Kind::Title, "規程", "文章形式Code Code", "Code"},
        {Kind::Preamble, "前文", "文章形式Code 規程Code Code 結合", "Code"},
        {Kind::Chapter, "章", "文章形式Code 規程Code Code", "Code"},
        {Kind::Article, "条", "文章形式Code 規程Code 章Code Code", "Code"},
        {Kind::Paragraph, "項", "文章形式Code 規程Code 章Code 条Code Code 結合", "Code"},
        {Kind::Item, "号", "文章形式Code 規程Code 章Code 条Code 項Code Code 結合", "Code"},
        {Kind::Circled, "号の細分丸", "文章形式Code 規程Code 章Code 条Code 項Code 号Code Code 結合", "Code"},
        {Kind::Kana, "号の細分イロハ", "文章形式Code 規程Code 章Code 条Code 項Code 号Code 号の細分丸Code Code 結合", "Code"},
        // Another level's dictionary table: no rows of the level, but the code of an ancestor.
        {Kind::Chapter, "号", "", "章Code"},
        {Kind::Title, "条", "", "規程Code"},
        {Kind::Item, "項", "", ""},
        {Kind::Preamble, "章", "", ""},
        // Composition tables: the rows of the levels stored there.
        {Kind::Title, "作成データ補助～条", "種別 規程Code 文章形式Code", "規程Code"},
        {Kind::Preamble, "作成データ補助～条", "種別 規程Code 結合 文章形式Code", ""},
        {Kind::Article, "作成データ補助～条", "種別 規程Code 章Code 条Code 文章形式Code", "条Code"},
        {Kind::Article, "作成データ補助項～", "", "条Code"},
        {Kind::Item, "作成データ補助項～", "種別 規程Code 章Code 条Code 項Code 号Code 結合 文章形式Code", "号Code"},
        {Kind::Item, "作成データ補助～条", "", "号Code"},
        // Document tables hold every level.
        {Kind::Kana, "作成データ",
         "種別 規程Code 章Code 条Code 項Code 号Code 号の細分丸Code 号の細分イロハCode 結合 文章形式Code", "号の細分イロハCode"},
        {Kind::Chapter, "作成データ置換前", "種別 規程Code 章Code 文章形式Code", "章Code"},
        // Variables: one row per Code of a regulation, whatever the level holding it.
        {Kind::Paragraph, "変数テーブル語句", "Code 規程Code", "項Code"},
        {Kind::Kana, "変数テーブル番号", "Code 規程Code", "号の細分イロハCode"},
        {Kind::Item, "変数テーブル語句更新後", "Code 規程Code", "号Code"},
        // Tables of no level.
        {Kind::Title, "施行日", "", "規程Code"},
        {Kind::Chapter, "企業情報", "", ""},
        {Kind::Article, "bangou_excel", "", "条Code"},
    };
    for (const RowCase& c : cases) {
        SCOPED_TRACE(std::string(c.table) + " / " + company::level(c.kind).shubetsu.toStdString());
        EXPECT_EQ(company::keyColumns(c.kind, s(c.table)), words(c.key));
        EXPECT_EQ(company::codeColumnIn(c.kind, s(c.table)), s(c.code));
        // Every key and code column is a column of the table.
        for (const QString& k : company::keyColumns(c.kind, s(c.table)) + QStringList{company::codeColumnIn(c.kind, s(c.table))})
            if (!k.isEmpty()) EXPECT_TRUE(company::table(s(c.table)).has(k)) << k.toStdString();
    }
    EXPECT_THROW(company::keyColumns(Kind::Item, s("号x")), std::logic_error);
    EXPECT_THROW(company::codeColumnIn(Kind::Item, s("号x")), std::logic_error);
}

TEST(Rows, ReferenceTargetsAndRegulationCodesAreReadFromTheSchema) {
    EXPECT_EQ(company::referenceTargetColumns(),
              words("変換参照■規程Code 変換参照■章Code 変換参照■条Code 変換参照■項Code 変換参照■号Code 変換参照■号の細分丸Code "
                    "変換参照■号の細分イロハCode 変換参照■結合 変換参照■種別"));
    EXPECT_EQ(company::referenceTargetColumn(Kind::Title), s("変換参照■規程Code"));
    EXPECT_EQ(company::referenceTargetColumn(Kind::Circled), s("変換参照■号の細分丸Code"));
    EXPECT_TRUE(company::referenceTargetColumn(Kind::Preamble).isEmpty());
    // The reference table ends with the target columns.
    const QStringList references = company::tableColumns(company::referenceTable());
    EXPECT_EQ(references.mid(references.size() - 9), company::referenceTargetColumns());

    using Role = company::RegulationCodeColumn::Role;
    std::map<QString, QStringList> byRole;
    for (const company::RegulationCodeColumn& c : company::regulationCodeColumns()) {
        EXPECT_TRUE(company::table(c.table).has(c.column)) << c.table.toStdString();
        byRole[QString::number(int(c.role))] << c.table + QLatin1Char('.') + c.column;
    }
    EXPECT_EQ(byRole[QString::number(int(Role::Own))], QStringList{s("規程.Code")});
    EXPECT_EQ(byRole[QString::number(int(Role::Target))],
              words("変数テーブル番号.変換参照■規程Code 変数テーブル番号更新前.変換参照■規程Code "
                    "変数テーブル番号更新後.変換参照■規程Code bangou_excel.変換参照■規程Code"));
    // Every table with a 規程Code column belongs to a regulation, and no other.
    QStringList owners;
    for (const company::Table& t : company::tables())
        if (t.has(s("規程Code"))) owners << t.name + s(".規程Code");
    EXPECT_EQ(byRole[QString::number(int(Role::Owner))], owners);
    EXPECT_TRUE(owners.contains(s("作成データ.規程Code")));
    EXPECT_TRUE(owners.contains(s("施行日.規程Code")));
    EXPECT_TRUE(owners.contains(s("変数テーブル語句.規程Code")));
    EXPECT_FALSE(owners.contains(s("規程.規程Code")));
}

TEST(Rows, VariableTablesAndTheColumnsReadByNameAreTheSchemas) {
    ASSERT_EQ(company::variableTables().size(), 2u);
    EXPECT_EQ(company::variableTables()[0].table, s("変数テーブル語句"));
    EXPECT_EQ(company::variableTables()[0].mark, company::kPhraseMark);
    EXPECT_EQ(company::variableTables()[1].table, company::referenceTable());
    EXPECT_EQ(company::variableTables()[1].mark, company::kReferenceMark);
    for (const company::VariableTable& v : company::variableTables()) {
        const company::Table& t = company::table(v.table);
        EXPECT_TRUE(t.has(company::variableCodeColumn()));
        EXPECT_TRUE(t.has(company::rowKindColumn()));
        // One row per variable of a regulation, whatever its element.
        EXPECT_EQ(company::keyColumns(Kind::Paragraph, v.table), (QStringList{s("Code"), s("規程Code")}));
        EXPECT_EQ(company::keyColumns(Kind::Preamble, v.table), company::keyColumns(Kind::Kana, v.table));
    }
    // Only a phrase says whether it is in use.
    EXPECT_TRUE(company::table(company::phraseTable()).has(company::chosenColumn()));
    EXPECT_FALSE(company::table(company::referenceTable()).has(company::chosenColumn()));
    EXPECT_TRUE(company::table(s("作成データ補助～条")).has(company::rowKindColumn()));
    // Every dictionary table says whether its element is chosen; the optional kind of a piece
    // closes the tables of exactly the levels that have it.
    for (Kind k : company::treeKinds()) {
        const company::Level& l = company::level(k);
        const QStringList columns = company::tableColumns(l.table);
        EXPECT_TRUE(columns.contains(company::chosenColumn())) << l.table.toStdString();
        EXPECT_EQ(columns.last() == company::joinKindColumn(), l.hasJoinKind) << l.table.toStdString();
        EXPECT_EQ(columns.count(company::joinKindColumn()), l.hasJoinKind ? 1 : 0) << l.table.toStdString();
    }
}

TEST(Rows, TheSchemaTypesEveryColumn) {
    struct TypeCase {
        const char* table;
        const char* column;
        company::ColumnType type;
    } cases[] = {
        {"作成データ補助～条", "順番", company::ColumnType::Integer},
        {"作成データ補助～条", "番号", company::ColumnType::Integer},
        {"作成データ補助～条", "改行", company::ColumnType::Flag},
        {"作成データ", "改行", company::ColumnType::Text},  // the document keeps "1" or ""
        {"作成データ", "変数語句", company::ColumnType::Flag},
        {"作成データ", "変更フラグ", company::ColumnType::Flag},
        {"作成データ", "章Code", company::ColumnType::Text},
        {"項", "選択フラグ", company::ColumnType::Flag},
        {"項", "結合", company::ColumnType::Text},
        {"項", "結合種別", company::ColumnType::Text},
        {"規程", "文章種別", company::ColumnType::Text},
        {"変数テーブル番号", "変換参照■種別", company::ColumnType::Text},
    };
    for (const TypeCase& c : cases) {
        SCOPED_TRACE(std::string(c.table) + "." + c.column);
        EXPECT_EQ(company::columnType(s(c.table), s(c.column)), c.type);
    }
    EXPECT_THROW(company::columnType(s("項"), s("号")), std::logic_error);
    EXPECT_THROW(company::table(s("none")), std::logic_error);
    EXPECT_EQ(company::tableNames().size(), company::tables().size());
}

TEST(Rows, KeysCompareCodeByCodeAndHash) {
    const ElementKey a = key("1", "01", "01", "0010");
    const ElementKey b = key("1", "01", "01", "0020");
    const ElementKey c = key("1", "02");
    const ElementKey d = key("2", "01");
    EXPECT_EQ(a, key("1", "01", "01", "0010"));
    EXPECT_NE(a, b);
    EXPECT_LT(a, b);
    EXPECT_LT(b, c);  // the regulation decides before the chapter
    EXPECT_LT(c, d);  // the style before the regulation
    EXPECT_LT(key("1", "01", "01"), a);  // an ancestor before its descendants
    EXPECT_NE(key("1", "01", "", "0010"), key("1", "01", "0010"));  // a code is compared at its own level

    const std::set<ElementKey> ordered{d, b, a, c, a};
    EXPECT_EQ(std::vector<ElementKey>(ordered.begin(), ordered.end()), (std::vector<ElementKey>{a, b, c, d}));
    const std::unordered_set<ElementKey> hashed{a, b, c, d, key("1", "01", "01", "0010")};
    EXPECT_EQ(hashed.size(), 4u);
    EXPECT_TRUE(hashed.contains(key("1", "02")));
    QHash<ElementKey, int> qt;
    qt[a] = 1;
    qt[key("1", "01", "01", "0010")] += 1;
    EXPECT_EQ(qt.value(a), 2);
    EXPECT_EQ(qt.size(), 1);
    EXPECT_EQ(qHash(a), qHash(key("1", "01", "01", "0010")));
}

// A company file with labelled rows: regulation 01 in style 1 is the subject; the same codes
// in style 2 and in regulation 02 must never be selected.
class LevelConditions : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        m_conn = db::Connection::create(m_dir.filePath(QStringLiteral("levels.db")));
        company::createSchema(*m_conn);
        m_conn->BeginTrans();
        for (const char* style : {"1", "2"})
            for (const char* reg : {"01", "02"}) fill(s(style), s(reg));
        m_conn->CommitTrans();
    }

    // Label of a row: its style and regulation unless they are 1 and 01, then its own name.
    static QString label(const QString& style, const QString& reg, const char* name) {
        const QString prefix = style == s("1") && reg == s("01") ? QString() : style + QLatin1Char('/') + reg + QLatin1Char(':');
        return prefix + s(name);
    }

    void fill(const QString& st, const QString& rg) {
        struct Up {
            const char* kind;
            const char *sho, *jo, *piece, *name;
        } up[] = {{"1", "", "", "0", "T"},          {"10", "", "", "1", "Pre1"},     {"10", "", "", "2", "Pre2"},
                  {"2", "01", "", "0", "C01"},      {"3", "01", "0010", "0", "A10"}, {"3", "01", "0020", "0", "A20"},
                  {"2", "02", "", "0", "C02"},      {"3", "02", "0030", "0", "A30"}};
        int j = 0;
        for (const Up& u : up)
            m_conn->execute(s("insert into 作成データ補助～条 (順番, 種別, 規程Code, 章Code, 条Code, 項Code, 号Code, "
                              "号の細分丸Code, 号の細分イロハCode, 結合, 本文, 文章形式Code) values (?,?,?,?,?,'','','','',?,?,?)"),
                            {++j, s(u.kind), rg, s(u.sho), s(u.jo), s(u.piece), label(st, rg, u.name), st});
        struct Low {
            const char* kind;
            const char *jo, *kou, *gou, *maru, *iroha, *piece, *name;
        } low[] = {
            {"4", "0010", "01", "", "", "", "0", "K01"},         {"4", "0010", "02", "", "", "", "1", "K02a"},
            {"4", "0010", "02", "", "", "", "2", "K02b"},        {"5", "0010", "02", "01", "", "", "0", "G01"},
            {"6", "0010", "02", "01", "01", "", "1", "M01a"},    {"6", "0010", "02", "01", "01", "", "2", "M01b"},
            {"7", "0010", "02", "01", "01", "01", "0", "I01"},   {"5", "0010", "02", "02", "", "", "0", "G02"},
            {"4", "0010", "03", "", "", "", "0", "K03"},         {"4", "0020", "01", "", "", "", "0", "K01@20"},
            {"5", "0020", "01", "01", "", "", "0", "G01@20"},
        };
        j = 0;
        for (const Low& l : low)
            m_conn->execute(s("insert into 作成データ補助項～ (順番, 種別, 規程Code, 章Code, 条Code, 項Code, 号Code, "
                              "号の細分丸Code, 号の細分イロハCode, 結合, 本文, 文章形式Code) values (?,?,?,'01',?,?,?,?,?,?,?,?)"),
                            {++j, s(l.kind), rg, s(l.jo), s(l.kou), s(l.gou), s(l.maru), s(l.iroha), s(l.piece),
                             label(st, rg, l.name), st});
        // The dictionary: the same elements, one row per piece.
        auto dict = [&](const char* sql, const QVariantList& v) { m_conn->execute(s(sql), v); };
        dict("insert into 規程 (文章形式Code, Code, 規程) values (?,?,?)", {st, rg, label(st, rg, "T")});
        for (const char* p : {"1", "2"})
            dict("insert into 前文 (文章形式Code, 規程Code, Code, 結合, 前文) values (?,?,'01',?,?)",
                 {st, rg, s(p), label(st, rg, p[0] == '1' ? "Pre1" : "Pre2")});
        for (const char* c : {"01", "02"})
            dict("insert into 章 (文章形式Code, 規程Code, Code, 章) values (?,?,?,?)", {st, rg, s(c), label(st, rg, c[1] == '1' ? "C01" : "C02")});
        for (auto [c, a, n] : {std::tuple{"01", "0010", "A10"}, {"01", "0020", "A20"}, {"02", "0030", "A30"}})
            dict("insert into 条 (文章形式Code, 規程Code, 章Code, Code, 条) values (?,?,?,?,?)", {st, rg, s(c), s(a), label(st, rg, n)});
        // Paragraph 02 of article 0010 in three pieces: '10' orders after '2'.
        for (auto [a, k, p, n] : {std::tuple{"0010", "01", "0", "K01"}, {"0010", "02", "1", "K02a"}, {"0010", "02", "10", "K02c"},
                                  {"0010", "02", "2", "K02b"}, {"0010", "03", "0", "K03"}, {"0020", "01", "0", "K01@20"}})
            dict("insert into 項 (文章形式Code, 規程Code, 章Code, 条Code, Code, 結合, 項) values (?,?,'01',?,?,?,?)",
                 {st, rg, s(a), s(k), s(p), label(st, rg, n)});
        for (auto [a, k, g, n] : {std::tuple{"0010", "02", "01", "G01"}, {"0010", "02", "02", "G02"}, {"0020", "01", "01", "G01@20"}})
            dict("insert into 号 (文章形式Code, 規程Code, 章Code, 条Code, 項Code, Code, 結合, 号) values (?,?,'01',?,?,?,'0',?)",
                 {st, rg, s(a), s(k), s(g), label(st, rg, n)});
        dict("insert into 号の細分イロハ (文章形式Code, 規程Code, 章Code, 条Code, 項Code, 号Code, 号の細分丸Code, Code, 結合, "
             "号の細分イロハ) values (?,?,'01','0010','02','01','01','01','0',?)",
             {st, rg, label(st, rg, "I01")});
        // Phrases belong to a regulation, not to a style.
        if (st != s("1")) return;
        struct Ph {
            const char *code, *kind, *sho, *jo, *kou, *gou;
        } ph[] = {{"P10", "10", "", "", "", ""},       {"PK01", "4", "01", "0010", "01", ""},
                  {"PK02", "4", "01", "0010", "02", ""}, {"PG01", "5", "01", "0010", "02", "01"},
                  {"PK20", "4", "01", "0020", "01", ""}, {"PK30", "4", "02", "0030", "01", ""}};
        for (const Ph& p : ph)
            dict("insert into 変数テーブル語句 (Code, 規程Code, 章Code, 条Code, 項Code, 号Code, 号の細分丸Code, "
                 "号の細分イロハCode, 種別) values (?,?,?,?,?,?,'','',?)",
                 {rg == s("01") ? s(p.code) : rg + s(p.code), rg, s(p.sho), s(p.jo), s(p.kou), s(p.gou), s(p.kind)});
    }

    QStringList select(const QString& table, const QString& column, const db::Where& w) {
        db::Recordset rs = m_conn->query(QStringLiteral("select %1 from %2 where ").arg(column, table) + w.sql, w.params);
        QStringList out;
        for (int r = 0; r < rs.RecordCount(); ++r) out << rs.valueAt(r, 0).toString();
        return sorted(out);
    }
    QStringList composed(const db::Where& w) {
        return sorted(select(s("作成データ補助～条"), s("本文"), w) + select(s("作成データ補助項～"), s("本文"), w));
    }

    QTemporaryDir m_dir;
    std::shared_ptr<db::Connection> m_conn;
};

struct CompositionCase {
    const char* name;
    Kind kind;
    ElementKey key;
    Scope scope;
    const char* rows;  // labels, space separated
};

TEST_F(LevelConditions, CompositionConditionsSelectTheElementItsSubtreeAndItsSiblings) {
    const ElementKey k10 = key("1", "01", "01", "0010", "02", "01", "01", "01");
    const CompositionCase cases[] = {
        {"title element", Kind::Title, k10, Scope::Element, "T"},
        {"preamble", Kind::Preamble, k10, Scope::Element, "Pre1 Pre2"},
        {"preamble subtree", Kind::Preamble, k10, Scope::Subtree, "Pre1 Pre2"},
        {"chapter", Kind::Chapter, k10, Scope::Element, "C01"},
        {"chapter subtree", Kind::Chapter, k10, Scope::Subtree,
         "A10 A20 C01 G01 G01@20 G02 I01 K01 K01@20 K02a K02b K03 M01a M01b"},
        {"chapters", Kind::Chapter, k10, Scope::Siblings, "C01 C02"},
        {"article subtree", Kind::Article, k10, Scope::Subtree, "A10 G01 G02 I01 K01 K02a K02b K03 M01a M01b"},
        {"articles run across chapters", Kind::Article, k10, Scope::Siblings, "A10 A20 A30"},
        {"paragraph in pieces", Kind::Paragraph, k10, Scope::Element, "K02a K02b"},
        {"paragraph subtree", Kind::Paragraph, k10, Scope::Subtree, "G01 G02 I01 K02a K02b M01a M01b"},
        {"paragraphs of the article", Kind::Paragraph, k10, Scope::Siblings, "K01 K02a K02b K03"},
        {"item subtree", Kind::Item, k10, Scope::Subtree, "G01 I01 M01a M01b"},
        {"items of the paragraph", Kind::Item, k10, Scope::Siblings, "G01 G02"},
        {"circled in pieces", Kind::Circled, k10, Scope::Element, "M01a M01b"},
        {"kana", Kind::Kana, k10, Scope::Subtree, "I01"},
        {"kana siblings", Kind::Kana, k10, Scope::Siblings, "I01"},
        {"other article's paragraph", Kind::Paragraph, key("1", "01", "01", "0020", "01"), Scope::Subtree,
         "G01@20 K01@20"},
        {"other style", Kind::Chapter, key("2", "01", "02"), Scope::Subtree, "2/01:A30 2/01:C02"},
    };
    for (const CompositionCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(composed(c.key.composition(c.kind, c.scope)), sorted(words(c.rows)));
    }
    // 順番 run through the regulation's upper rows and through an article's lower rows.
    EXPECT_EQ(select(s("作成データ補助～条"), s("本文"), k10.compositionOrder(Kind::Chapter)),
              sorted(words("A10 A20 A30 C01 C02 Pre1 Pre2 T")));
    EXPECT_EQ(select(s("作成データ補助項～"), s("本文"), k10.compositionOrder(Kind::Kana)),
              sorted(words("G01 G02 I01 K01 K02a K02b K03 M01a M01b")));
}

struct DictionaryCase {
    const char* name;
    Kind table;
    Kind within;  // the element whose subtree scopes the rows
    ElementKey key;
    const char* rows;
};

TEST_F(LevelConditions, DictionaryConditionsSelectPiecesChildrenAndSubtrees) {
    const ElementKey k10 = key("1", "01", "01", "0010", "02", "01", "01", "01");
    const DictionaryCase cases[] = {
        {"title", Kind::Title, Kind::Title, k10, "T"},
        {"preamble pieces", Kind::Preamble, Kind::Preamble, k10, "Pre1 Pre2"},
        {"chapter", Kind::Chapter, Kind::Chapter, k10, "C01"},
        {"chapters of the regulation", Kind::Chapter, Kind::Title, k10, "C01 C02"},
        {"article", Kind::Article, Kind::Article, k10, "A10"},
        {"articles of the chapter", Kind::Article, Kind::Chapter, k10, "A10 A20"},
        {"paragraph pieces", Kind::Paragraph, Kind::Paragraph, k10, "K02a K02b K02c"},
        {"paragraphs of the article", Kind::Paragraph, Kind::Article, k10, "K01 K02a K02b K02c K03"},
        {"items of the chapter", Kind::Item, Kind::Chapter, k10, "G01 G01@20 G02"},
        {"kana of the article", Kind::Kana, Kind::Article, k10, "I01"},
        {"kana of another paragraph", Kind::Kana, Kind::Paragraph, key("1", "01", "01", "0010", "01"), ""},
        {"other regulation", Kind::Item, Kind::Item, key("1", "02", "01", "0010", "02", "02"), "1/02:G02"},
    };
    for (const DictionaryCase& c : cases) {
        SCOPED_TRACE(c.name);
        const company::Level& l = company::level(c.table);
        EXPECT_EQ(select(l.table, l.textColumn, c.key.dictionaryWithin(c.table, c.within)), sorted(words(c.rows)));
    }
    // The subtree: the element's rows in every dictionary table below it.
    struct SubtreeCase {
        const char* name;
        Kind kind;
        ElementKey key;
        const char* tables;
        const char* rows;
    } subtrees[] = {
        {"paragraph", Kind::Paragraph, k10, "項 号 号の細分丸 号の細分イロハ", "K02a K02b K02c G01 G02 I01"},
        {"article", Kind::Article, k10, "条 項 号 号の細分丸 号の細分イロハ", "A10 K01 K02a K02b K02c K03 G01 G02 I01"},
        {"chapter", Kind::Chapter, k10, "章 条 項 号 号の細分丸 号の細分イロハ",
         "C01 A10 A20 K01 K02a K02b K02c K03 K01@20 G01 G02 G01@20 I01"},
        {"preamble", Kind::Preamble, k10, "前文", "Pre1 Pre2"},
        {"kana", Kind::Kana, k10, "号の細分イロハ", "I01"},
        {"regulation", Kind::Title, key("2", "02"), "規程 前文 章 条 項 号 号の細分丸 号の細分イロハ",
         "2/02:T 2/02:Pre1 2/02:Pre2 2/02:C01 2/02:C02 2/02:A10 2/02:A20 2/02:A30 2/02:K01 2/02:K02a 2/02:K02b "
         "2/02:K02c 2/02:K03 2/02:K01@20 2/02:G01 2/02:G02 2/02:G01@20 2/02:I01"},
    };
    for (const SubtreeCase& c : subtrees) {
        SCOPED_TRACE(c.name);
        QStringList tables, rows;
        for (const company::TableRows& t : c.key.dictionarySubtree(c.kind)) {
            tables << t.table;
            EXPECT_EQ(company::level(t.kind).table, t.table);
            rows << select(t.table, company::level(t.kind).textColumn, t.where);
        }
        EXPECT_EQ(tables, words(c.tables));
        EXPECT_EQ(sorted(rows), sorted(words(c.rows)));
    }
    EXPECT_EQ(select(s("項"), s("項"), k10.dictionarySiblings(Kind::Paragraph)),
              sorted(words("K01 K02a K02b K02c K03")));
    EXPECT_EQ(select(s("号"), s("号"), k10.dictionarySiblings(Kind::Item)), sorted(words("G01 G02")));
}

TEST_F(LevelConditions, ReadersKeepTheOrdersTheDocumentsRelyOn) {
    const ElementKey k10 = key("1", "01", "01", "0010", "02");
    auto texts = [](const db::Recordset& rs, const QString& column) {
        QStringList out;
        for (int r = 0; r < rs.RecordCount(); ++r) out << rs.valueAt(r, column).toString();
        return out;
    };
    // Pieces by the integer value of 結合.
    EXPECT_EQ(texts(company::dictionaryPieces(*m_conn, Kind::Paragraph, k10), s("項")), words("K02a K02b K02c"));
    EXPECT_EQ(texts(company::dictionaryPieces(*m_conn, Kind::Article, k10), s("条")), words("A10"));
    // Children: head rows only, by Code.
    EXPECT_EQ(texts(company::dictionaryChildHeads(*m_conn, Kind::Paragraph, k10), s("項")), words("K01 K02a K03"));
    EXPECT_EQ(texts(company::dictionaryChildHeads(*m_conn, Kind::Chapter, k10), s("章")), words("C01 C02"));
    db::Where onlyThird;
    onlyThird.eq(s("Code"), s("03"));
    EXPECT_EQ(texts(company::dictionaryChildHeads(*m_conn, Kind::Paragraph, k10, onlyThird), s("項")), words("K03"));
    // Composition rows by 順番.
    EXPECT_EQ(texts(company::compositionRows(*m_conn, s("作成データ補助項～"), k10.composition(Kind::Paragraph, Scope::Subtree)),
                    s("本文")),
              words("K02a K02b G01 M01a M01b I01 G02"));
    // A key read back from a composition row.
    const ElementKey kana = key("1", "01", "01", "0010", "02", "01", "01", "01");
    db::Recordset rs = company::compositionRows(*m_conn, s("作成データ補助項～"), kana.composition(Kind::Kana, Scope::Element));
    ASSERT_EQ(rs.RecordCount(), 1);
    const ElementKey back = ElementKey::fromRow(rs, 0);
    EXPECT_EQ(back.bunshoCode, s("1"));
    EXPECT_EQ(back.kiteiCode, s("01"));
    EXPECT_EQ(back.code(Kind::Kana), s("01"));
    EXPECT_EQ(back.joCode, s("0010"));
    // The regulations are the children of the writing style, whatever regulation the key names.
    EXPECT_EQ(texts(company::dictionaryChildHeads(*m_conn, Kind::Title, k10), s("規程")), words("T 1/02:T"));
    EXPECT_EQ(texts(company::dictionaryChildHeads(*m_conn, Kind::Title, key("2", "")), s("規程")),
              words("2/01:T 2/02:T"));
}

// The pieces of an element whose 結合 no editor writes (a file written by another program, an
// import of an earlier build) are read in one order that never fails: the 結合 an editor
// writes ('0', '1'..'n') in their number order, then the others (NULL, empty, letters, a
// blank or a leading zero) by length and as text, then as stored. Among its parent's children such an element is listed once, by the
// first of its pieces in that order. Numbered afresh, each piece takes what an editor writes
// at its place in that order, and the order stays; one that already holds it is not written.
TEST_F(LevelConditions, PiecesWhoseNumbersDoNotReadAreReadInOneOrderThatNeverFails) {
    const struct {
        const char* what;
        std::vector<std::pair<QVariant, const char*>> pieces;  // 結合 and text, as stored
        const char* order;
        bool written = false;  // as an editor writes them: numbering afresh changes nothing
    } cases[] = {
        {"a letter after the head", {{s("1"), "頭"}, {s("x"), "x片"}}, "頭 x片"},
        {"NULL after the head", {{s("1"), "頭"}, {QVariant(), "空片"}}, "頭 空片"},
        {"empty after the head", {{s("1"), "頭"}, {s(""), "空片"}}, "頭 空片"},
        {"a later 0", {{s("1"), "頭"}, {s("0"), "零片"}}, "零片 頭"},
        {"letters only", {{s("b"), "b片"}, {s("a"), "a片"}}, "a片 b片"},
        {"NULL before a 2", {{QVariant(), "空片"}, {s("2"), "二片"}}, "二片 空片"},
        {"a blank before the number", {{s(" 2"), "空白片"}, {s("1"), "頭"}}, "頭 空白片"},
        {"twice the same", {{s("1"), "甲"}, {s("1"), "乙"}}, "甲 乙"},
        {"numbers as numbers", {{s("10"), "十"}, {s("2"), "二"}, {s("1"), "一"}}, "一 二 十"},
        {"as an editor writes them", {{s("3"), "三"}, {s("2"), "二"}, {s("1"), "一"}}, "一 二 三", true},
        {"a gap", {{s("3"), "三"}, {s("1"), "一"}}, "一 三"},
        {"one row numbered 1", {{s("1"), "一"}}, "一"},
        {"one row as an editor writes it", {{s("0"), "一"}}, "一", true},
        {"a leading zero", {{s("1"), "一"}, {s("02"), "二"}}, "一 二"},
        {"a 0 beside a 1", {{s("1"), "一"}, {s("0"), "零片"}, {s("2"), "二"}}, "零片 一 二"},
        {"a number past what a whole number holds", {{s("1"), "一"}, {s("99999999999999999999"), "大"}}, "一 大"},
        {"two as an editor writes one", {{s("0"), "甲"}, {s("0"), "乙"}}, "甲 乙"},
    };
    const ElementKey article = key("1", "01", "02", "0030");
    ElementKey paragraph = article;
    paragraph.kouCode = s("01");
    auto texts = [](const db::Recordset& rs, const QString& column) {
        QStringList out;
        for (int r = 0; r < rs.RecordCount(); ++r) out << rs.valueAt(r, column).toString();
        return out;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        m_conn->execute(s("delete from 項 where 条Code = '0030'"));
        for (const auto& [piece, text] : c.pieces)
            m_conn->execute(s("insert into 項 (文章形式Code, 規程Code, 章Code, 条Code, Code, 結合, 項) "
                              "values ('1', '01', '02', '0030', '01', ?, ?)"),
                            {piece, s(text)});
        m_conn->execute(s("insert into 項 (文章形式Code, 規程Code, 章Code, 条Code, Code, 結合, 項) "
                          "values ('1', '01', '02', '0030', '02', '0', '次')"));
        const QStringList order = words(c.order);
        db::Recordset pieces;
        ASSERT_NO_THROW(pieces = company::dictionaryPieces(*m_conn, Kind::Paragraph, paragraph));
        EXPECT_EQ(texts(pieces, s("項")), order);
        // The words the documents and the checks read of the element: its pieces joined in
        // that order.
        const auto dictionary = company::dictionaryTexts(*m_conn, Kind::Paragraph, key("1", "01"));
        const auto words = std::find_if(dictionary.begin(), dictionary.end(),
                                        [&](const auto& e) { return e.first == paragraph; });
        ASSERT_NE(words, dictionary.end());
        EXPECT_EQ(words->second, order.join(QString()));
        db::Recordset heads;
        ASSERT_NO_THROW(heads = company::dictionaryChildHeads(*m_conn, Kind::Paragraph, article));
        EXPECT_EQ(texts(heads, s("項")), (QStringList{order.front(), s("次")}));
        const db::Where heads2 = company::headPieces(Kind::Paragraph, s("項"));
        EXPECT_EQ(texts(m_conn->query(s("select * from 項 where 条Code = '0030' and ") + heads2.sql +
                                          s(" order by Code"),
                                      heads2.params),
                        s("項")),
                  (QStringList{order.front(), s("次")}));

        const company::PieceRows rows =
            company::levelPieces(Kind::Paragraph, s("項"), article.dictionaryWithin(Kind::Paragraph, Kind::Article));
        const bool written = c.written;
        EXPECT_EQ(company::piecesAsAnEditorNumbers(*m_conn, rows), written);
        int statements = 0;
        EXPECT_TRUE(testing_support::faultSweep(
            *m_conn, [&] { db::inTransaction(*m_conn, [&] { company::numberPiecesAfresh(*m_conn, rows); }); },
            &statements));
        EXPECT_EQ(statements, written ? 3 : 4);  // BEGIN, the check, [the numbering,] COMMIT
        pieces = company::dictionaryPieces(*m_conn, Kind::Paragraph, paragraph);
        EXPECT_EQ(texts(pieces, s("項")), order);
        QStringList fresh;
        for (int i = 0; i < order.size(); ++i) fresh << company::pieceKetsugou(i, int(order.size()));
        EXPECT_EQ(texts(pieces, s("結合")), fresh);
        EXPECT_EQ(m_conn->scalar(s("select 結合 from 項 where 条Code = '0030' and Code = '02'")).toString(), s("0"));
        EXPECT_TRUE(company::piecesAsAnEditorNumbers(*m_conn, rows));
    }
}

// The merged lines record an element of one line with an empty 結合, so a line without one
// (NULL) must not pass for it; and a NULL code names another element than an empty one.
TEST_F(LevelConditions, PiecesWithoutAValueAreToldFromEmptyOnes) {
    const struct {
        const char* what;
        std::vector<std::pair<QVariant, QVariant>> lines;  // 項Code, 結合
        bool written;
    } cases[] = {
        {"two pieces numbered", {{s("01"), s("1")}, {s("01"), s("2")}}, true},
        {"one line", {{s("01"), s("")}}, true},
        {"a line without 結合", {{s("01"), QVariant()}}, false},
        {"a NULL and an empty code, each alone", {{QVariant(), s("")}, {s(""), s("")}}, true},
        {"two lines as one line", {{s("01"), s("")}, {s("01"), s("")}}, false},
    };
    db::Where lines;
    lines.eq(company::regulationColumn(), s("99"));
    const company::PieceRows rows{company::mergedTable(), lines,
                                  {db::quoted(company::kindColumn()), db::quoted(company::paragraphCodeColumn())},
                                  {db::quoted(company::orderColumn())}, QString()};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        m_conn->execute(s("delete from 作成データ置換前"));
        int order = 0;
        for (const auto& [code, piece] : c.lines)
            m_conn->execute(s("insert into 作成データ置換前 (順番, 種別, 規程Code, 項Code, 結合) values (?, '4', '99', ?, ?)"),
                            {++order, code, piece});
        EXPECT_EQ(company::piecesAsAnEditorNumbers(*m_conn, rows), c.written);
    }
}

// A message names an element as the lists show it; a name that shows nothing is said so, its
// invisible characters by their codes, never 「」 around nothing the clerk could look for.
TEST_F(LevelConditions, AnElementIsNamedAsTheListsShowItAndANameThatShowsNothingIsSaidSo) {
    const struct {
        QVariant name;
        const char* named;
    } cases[] = {
        {s("C01"), "規則・規程「T」、章「C01」"},
        {s("\u3000C01"), "規則・規程「T」、章「\u3000C01」"},
        {s(""), "規則・規程「T」、章（空）"},
        {QVariant(), "規則・規程「T」、章（空）"},
        {s("\u200B"), "規則・規程「T」、章（空白や見えない文字（U+200B）だけ）"},
        {s("\u3000\u0301"), "規則・規程「T」、章（空白や見えない文字（U+3000・U+0301）だけ）"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(s(c.named).toStdString());
        m_conn->execute(s("update 章 set 章 = ? where 文章形式Code = '1' and 規程Code = '01' and Code = '01'"), {c.name});
        EXPECT_EQ(company::chosenInLists(*m_conn, {Kind::Title, Kind::Chapter}, key("1", "01", "01")), s(c.named));
    }
}

TEST_F(LevelConditions, UserAddedElementsStartAtTheLevelsFirstUserCodeComparedAsText) {
    m_conn->execute(s("insert into 規程 (文章形式Code, Code, 規程) values ('1', '69', 'R69'), ('1', '70', 'R70'), "
                      "('1', '99', 'R99'), ('1', '7', 'R7')"));
    m_conn->execute(s("insert into 条 (文章形式Code, 規程Code, 章Code, Code, 条) values ('1', '01', '01', '6999', "
                      "'A6999'), ('1', '01', '01', '7000', 'A7000'), ('1', '01', '01', '9999', 'A9999')"));
    auto texts = [](const db::Recordset& rs, const QString& column) {
        QStringList out;
        for (int r = 0; r < rs.RecordCount(); ++r) out << rs.valueAt(r, column).toString();
        return out;
    };
    // '7' sorts after '69' and before '70' as text: the lists leave it out.
    EXPECT_EQ(texts(company::dictionaryChildHeads(*m_conn, Kind::Title, key("1", ""), company::userAdded(Kind::Title)),
                    s("規程")),
              words("R70 R99"));
    EXPECT_EQ(texts(company::dictionaryChildHeads(*m_conn, Kind::Article, key("1", "01", "01"),
                                                  company::userAdded(Kind::Article)),
                    s("条")),
              words("A7000 A9999"));
    EXPECT_TRUE(company::dictionaryChildHeads(*m_conn, Kind::Paragraph, key("1", "01", "01", "0010"),
                                              company::userAdded(Kind::Paragraph))
                    .isEmpty());
}

TEST_F(LevelConditions, VariableConditionsHaveNoStyleAndCoverTheSubtreeKinds) {
    auto phrases = [&](const db::Where& w) { return select(s("変数テーブル語句"), s("Code"), w); };
    const ElementKey k = key("2", "01", "01", "0010", "02", "01");  // the style does not matter
    EXPECT_EQ(phrases(k.variables(Kind::Preamble, Scope::Subtree)), words("P10"));
    EXPECT_EQ(phrases(k.variables(Kind::Chapter, Scope::Subtree)), sorted(words("PK01 PK02 PG01 PK20")));
    EXPECT_EQ(phrases(k.variables(Kind::Article, Scope::Subtree)), sorted(words("PK01 PK02 PG01")));
    EXPECT_EQ(phrases(k.variables(Kind::Paragraph, Scope::Subtree)), sorted(words("PK02 PG01")));
    EXPECT_EQ(phrases(k.variables(Kind::Paragraph, Scope::Element)), words("PK02"));
    EXPECT_EQ(phrases(k.variables(Kind::Paragraph, Scope::Siblings)), sorted(words("PK01 PK02")));
    EXPECT_EQ(phrases(k.variables(Kind::Title, Scope::Subtree)), sorted(words("P10 PK01 PK02 PG01 PK20 PK30")));
    // Whatever kind a row names: a row without one still belongs to its article.
    m_conn->execute(s("insert into 変数テーブル語句 (Code, 規程Code, 章Code, 条Code, 項Code, 種別) "
                      "values ('PX', '01', '01', '0010', '09', '')"));
    EXPECT_EQ(phrases(k.variablesWithin(Kind::Article)), sorted(words("PK01 PK02 PG01 PX")));
    EXPECT_EQ(phrases(k.variablesWithin(Kind::Paragraph)), sorted(words("PK02 PG01")));
    EXPECT_EQ(phrases(k.variablesWithin(Kind::Chapter)), sorted(words("PK01 PK02 PG01 PK20 PX")));
}

// Whether a text of a writing style holds a variable row's marker: the whole marker of the row's
// table, in any piece of the element the row names, under the row's own regulation, in that
// style's text -- never the other style's, a sibling's, another regulation's, a marker of the
// other table or one cut short; nothing for an element that is not there or a kind that
// carries no variables. Each row asks both styles.
TEST_F(LevelConditions, AVariableIsHeldWhereItsWholeMarkerStandsInItsElementInTheStyle) {
    struct Text {
        const char *table, *style, *reg, *where, *text;  // `where` picks the rows of the element
    };
    const char* k02 = "条Code = '0010' and Code = '02'";
    const struct {
        const char* what;
        const char* table;  // the row's variable table
        const char* code;
        const char* kind;
        std::vector<const char*> codes;  // 章Code down to the element's own
        std::vector<Text> texts;
        bool in1, in2;
    } cases[] = {
        {"in style 1's second piece", "変数テーブル語句", "0001", "4", {"01", "0010", "02"},
         {{"項", "1", "01", "条Code = '0010' and Code = '02' and 結合 = '2'", "前★0001★後"}}, true, false},
        {"in style 2's third piece alone", "変数テーブル語句", "0001", "4", {"01", "0010", "02"},
         {{"項", "2", "01", "条Code = '0010' and Code = '02' and 結合 = '10'", "★0001★"}}, false, true},
        {"in a sibling's text", "変数テーブル語句", "0001", "4", {"01", "0010", "02"},
         {{"項", "1", "01", "条Code = '0010' and Code = '03'", "★0001★"}}, false, false},
        {"in another regulation's element of the same codes", "変数テーブル語句", "0001", "4", {"01", "0010", "02"},
         {{"項", "1", "02", k02, "★0001★"}}, false, false},
        {"a reference's ◆ marker", "変数テーブル番号", "0001", "4", {"01", "0010", "02"},
         {{"項", "1", "01", k02, "◆0001◆"}, {"項", "2", "01", k02, "★0001★"}}, true, false},
        {"cut short, or longer", "変数テーブル語句", "0001", "4", {"01", "0010", "02"},
         {{"項", "1", "01", k02, "★0001"}, {"項", "2", "01", k02, "★00011★"}}, false, false},
        {"the preamble", "変数テーブル語句", "0002", "10", {},
         {{"前文", "2", "01", "結合 = '2'", "★0002★"}}, false, true},
        {"a kana sub-item, the lowest", "変数テーブル語句", "0003", "7", {"01", "0010", "02", "01", "01", "01"},
         {{"号の細分イロハ", "1", "01", "Code = '01'", "★0003★"}}, true, false},
        {"an element not there", "変数テーブル語句", "0001", "4", {"01", "0010", "09"},
         {{"項", "1", "01", k02, "★0001★"}}, false, false},
        {"a kind that carries no variables (an article's heading)", "変数テーブル語句", "0001", "3", {"01", "0010"},
         {{"条", "1", "01", "Code = '0010'", "★0001★"}}, false, false},
        {"no level's kind", "変数テーブル語句", "0001", "99", {"01", "0010", "02"},
         {{"項", "1", "01", k02, "★0001★"}}, false, false},
    };
    const QStringList codeColumns = company::elementCodeColumns();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        m_conn->BeginTrans();
        for (const Text& x : c.texts) {
            const company::Level* l = nullptr;
            for (Kind k : company::treeKinds())
                if (company::level(k).table == s(x.table)) l = &company::level(k);
            ASSERT_TRUE(l);
            m_conn->execute(s("update \"%1\" set \"%2\" = ? where 文章形式Code = ? and 規程Code = ? and ").arg(l->table, l->textColumn) +
                                s(x.where),
                            {s(x.text), s(x.style), s(x.reg)});
        }
        QStringList columns{s("Code"), s("規程Code"), s("種別"), s("結合")};
        QVariantList values{s(c.code), s("01"), s(c.kind), s("1")};
        for (int i = 0; i < codeColumns.size(); ++i) {
            columns << codeColumns[i];
            values << (size_t(i) < c.codes.size() ? s(c.codes[size_t(i)]) : QString());
        }
        m_conn->execute(s("insert into %1 (%2) values (?%3)")
                            .arg(s(c.table), columns.join(s(", ")), s(", ?").repeated(columns.size() - 1)),
                        values);
        const db::Recordset rows = m_conn->query(s("select * from %1 where ID = last_insert_rowid()").arg(s(c.table)));
        ASSERT_EQ(rows.RecordCount(), 1);
        EXPECT_EQ(company::variableHeldIn(*m_conn, s(c.table), rows, 0, s("1")), c.in1);
        EXPECT_EQ(company::variableHeldIn(*m_conn, s(c.table), rows, 0, s("2")), c.in2);
        m_conn->RollbackTrans();
    }
}

// A regulation's rows in any style and kind; a reference row's target read from its own
// columns, and the references that point into another regulation.
TEST_F(LevelConditions, RegulationRowsAndReferenceTargets) {
    auto phrases = [&](const db::Where& w) { return select(s("変数テーブル語句"), s("Code"), w); };
    EXPECT_EQ(phrases(key("2", "01").regulationRows()), sorted(words("P10 PK01 PK02 PG01 PK20 PK30")));
    EXPECT_EQ(phrases(key("1", "02").regulationRows()), sorted(words("02P10 02PK01 02PK02 02PG01 02PK20 02PK30")));

    struct Target {
        const char *code, *kitei, *sho, *jo, *kou, *gou, *maru, *iroha;
    };
    const Target targets[] = {{"0101", "01", "01", "0010", "02", "01", "01", "01"},
                              {"0102", "02", "02", "0030", "", "", "", ""},
                              {"0103", "01", "", "", "", "", "", ""}};
    for (const Target& t : targets)
        m_conn->execute(s("insert into 変数テーブル番号 (Code, 規程Code, 章Code, 条Code, 変換参照■規程Code, 変換参照■章Code, "
                          "変換参照■条Code, 変換参照■項Code, 変換参照■号Code, 変換参照■号の細分丸Code, "
                          "変換参照■号の細分イロハCode, 変換参照■結合, 変換参照■種別) values (?,'01','09','0090',?,?,?,?,?,?,?,'2','7')"),
                        {s(t.code), s(t.kitei), s(t.sho), s(t.jo), s(t.kou), s(t.gou), s(t.maru), s(t.iroha)});
    db::Recordset rs = m_conn->query(s("select * from 変数テーブル番号 order by ID"));
    ASSERT_EQ(rs.RecordCount(), 3);
    for (int r = 0; r < 3; ++r) {
        const Target& t = targets[r];
        const ElementKey k = ElementKey::referenceTarget(rs, r);
        EXPECT_EQ(k.codes(), (QStringList{s(t.sho), s(t.jo), s(t.kou), s(t.gou), s(t.maru), s(t.iroha)})) << t.code;
        EXPECT_EQ(k.kiteiCode, s(t.kitei));
        EXPECT_EQ(k.bunshoCode, QString());
        EXPECT_EQ(ElementKey::fromRow(rs, r).codes(Kind::Article), (QStringList{s("09"), s("0090")}));
    }
    EXPECT_EQ(select(s("変数テーブル番号"), s("Code"), company::referencesIntoOtherRegulations()), words("0102"));
}

}  // namespace

// A heading as stored for a level whose documents print it in brackets: blanks of every kind
// and what takes no room around it go first, at either end and around the brackets, so that no
// document prints 「（（目的） ）」; then the brackets typed around the whole of it, full-width or ASCII, paired
// or alone at either end, however many; brackets and blanks inside stay. A heading of nothing
// but brackets and blanks is empty, as the editors refuse it.
TEST(StoredHeading, TrimsBlanksThenStripsTheBracketsAroundTheWhole) {
    const struct {
        const char16_t* typed;
        const char16_t* stored;
    } cases[] = {
        // Each kind of blank at each end, outside the brackets.
        {u"（目的） ", u"目的"},
        {u" （目的）", u"目的"},
        {u"（目的）\u3000", u"目的"},
        {u"\u3000（目的）", u"目的"},
        {u"（目的）\u00A0", u"目的"},
        {u"\u2003（目的）", u"目的"},
        {u" \u3000（目的）\u3000 ", u"目的"},
        // What takes no room, at either end, outside the brackets and inside them; a character
        // of two units too. Inside the heading it stays.
        {u"（目的）\u200B", u"目的"},
        {u"\u2060（目的）", u"目的"},
        {u"（\u200B目的）\uFEFF", u"目的"},
        {u"（目的）\U000E0020", u"目的"},
        {u"目\u200B的", u"目\u200B的"},
        {u"(目的) ", u"目的"},
        {u"\u3000(目的", u"目的"},
        {u"目的） ", u"目的"},
        // Between brackets around the whole, and without brackets.
        {u"（ （目的） ）", u"目的"},
        {u"（\u3000目的\u3000）", u"目的"},
        {u"目的 ", u"目的"},
        {u"\u3000目的", u"目的"},
        // What the editors stored before: brackets around the whole, alone at an end, nested.
        {u"（目的）", u"目的"},
        {u"(目的)", u"目的"},
        {u"（目的)", u"目的"},
        {u"（目的", u"目的"},
        {u"目的）", u"目的"},
        {u"（（目的））", u"目的"},
        // Inside, brackets and blanks stay.
        {u"（賃金（基本給）の計算）", u"賃金（基本給）の計算"},
        {u"賃金（基本給）の計算", u"賃金（基本給）の計算"},
        {u"（a）（b）", u"（a）（b）"},
        {u" （a）（b） ", u"（a）（b）"},
        {u"（服務 規律）", u"服務 規律"},
        {u"目的", u"目的"},
        // Nothing but brackets and blanks: empty.
        {u"（）", u""},
        {u"()", u""},
        {u"（（））", u""},
        {u"（ ）", u""},
        {u" （） ", u""},
        {u"（\u200B）\u200B", u""},
        {u"\u3000", u""},
        {u"", u""},
    };
    for (const auto& c : cases) {
        const QString typed = QStringView(c.typed).toString();
        EXPECT_EQ(company::storedHeading(typed), QStringView(c.stored).toString()) << typed.toStdString();
    }
}
