// The row helpers: one quoting of names, and exists, remove, update and the insert of a row
// over a condition, and the update of rows by their ids, every value bound -- a value that
// reads like SQL stays a value, a name that needs quoting is quoted wherever it goes.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/RowCopy.h"
#include "platform/db/Rows.h"
#include "platform/db/SchemaText.h"
#include "support/Checks.h"

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

// A value that would end the statement if it were spliced into it.
const QString kHostile = s("x'); drop table 表; --");

class RowsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        conn = db::Connection::create(dir.filePath(QStringLiteral("rows.db")));
        conn->executeScript(s("CREATE TABLE 表 (ID INTEGER PRIMARY KEY AUTOINCREMENT, 区分 TEXT, 値 TEXT, \"select\" TEXT,"
                              " 既定 TEXT DEFAULT 'd');"
                              "INSERT INTO 表 (区分, 値) VALUES ('A', 'a1');"
                              "INSERT INTO 表 (区分, 値) VALUES ('A', 'a2');"
                              "INSERT INTO 表 (区分, 値) VALUES ('B', 'b1');"));
    }
    QStringList rows() {
        return testing_support::queryLines(*conn, s("select 区分, 値, \"select\", 既定 from 表 order by ID"));
    }
    static db::Where area(const QString& a) {
        db::Where w;
        w.eq(s("区分"), a);
        return w;
    }

    QTemporaryDir dir;
    std::shared_ptr<db::Connection> conn;
};

TEST(Quoted, EveryNameIsQuotedAndAQuoteInItIsDoubled) {
    const struct {
        const char* name;
        const char* spelled;
    } cases[] = {
        {"作成データ補助～条", "\"作成データ補助～条\""},
        {"変換参照■号の細分イロハCode", "\"変換参照■号の細分イロハCode\""},
        {"kihongoku01_excel", "\"kihongoku01_excel\""},
        {"Code", "\"Code\""},
        {"select", "\"select\""},            // a keyword
        {"ix_前文(文章形式Code, 規程Code)", "\"ix_前文(文章形式Code, 規程Code)\""},
        {"1st", "\"1st\""},                  // begins with a digit
        {"a\"b", "\"a\"\"b\""},              // a quote is doubled
        {"", "\"\""},
    };
    for (const auto& c : cases) EXPECT_EQ(db::quoted(s(c.name)), s(c.spelled)) << c.name;
}

// A table and columns whose names the engine reads only in quotes (a space, a quote mark) go
// through every helper and every condition by name alone.
TEST(RowsByName, NamesThatNeedQuotingWorkInEveryHelperAndCondition) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    auto conn = db::Connection::create(dir.filePath(QStringLiteral("names.db")));
    conn->executeScript(s("CREATE TABLE \"表 \"\"一\"\"\" (ID INTEGER PRIMARY KEY AUTOINCREMENT, \"区 分\" TEXT, \"値\"\"\" TEXT);"
                          "CREATE TABLE \"写し \"\"二\"\"\" (ID INTEGER PRIMARY KEY AUTOINCREMENT, \"区 分\" TEXT, \"値\"\"\" TEXT);"));
    const QString table = s("表 \"一\""), copies = s("写し \"二\""), area = s("区 分"), value = s("値\"");
    auto lines = [&](const QString& sql) { return testing_support::queryLines(*conn, sql + s(" order by ID")); };
    const QString rows = s("select \"区 分\", \"値\"\"\" from \"表 \"\"一\"\"\"");
    const QString copied = s("select \"区 分\", \"値\"\"\" from \"写し \"\"二\"\"\"");
    auto eq = [&](const QString& a) {
        db::Where w;
        w.eq(area, a);
        return w;
    };
    auto in = [&](const QVariantList& as) {
        db::Where w;
        w.in(area, as);
        return w;
    };

    EXPECT_TRUE(db::writeRow(*conn, table, {{area, value}, {s("A"), s("a1")}}));
    EXPECT_EQ(db::writeRows(*conn, table,
                            {{{area, value}, {s("A"), s("a1")}}, {{area, value}, {s("B"), s("b1")}},
                             {{value, area}, {s("c1"), s("C")}}},
                            {area, value}),
              2);
    EXPECT_EQ(lines(rows), (QStringList{s("A|a1"), s("B|b1"), s("C|c1")}));

    EXPECT_TRUE(db::exists(*conn, table, eq(s("B"))));
    EXPECT_FALSE(db::exists(*conn, table, eq(s("Z"))));
    EXPECT_TRUE(db::exists(*conn, table, in({s("Z"), s("C")})));
    EXPECT_FALSE(db::exists(*conn, table, in({})));

    EXPECT_EQ(db::update(*conn, table, {{value, s("x")}}, in({s("A"), s("B")})), 2);
    EXPECT_EQ(lines(rows), (QStringList{s("A|x"), s("B|x"), s("C|c1")}));

    db::RowCopier copier(*conn, *conn, {.table = table, .targetTable = copies, .skipKey = {area, value}});
    EXPECT_EQ(copier.copy(eq(s("A")).also(in({s("A"), s("C")})), {{value, s("y")}}), 1);
    EXPECT_EQ(copier.copy(in({s("A"), s("C")}), {{value, s("y")}}), 1);  // A|y is there already
    EXPECT_EQ(lines(copied), (QStringList{s("A|y"), s("C|y")}));

    db::updateByIds(*conn, table, value, {{1, s("z")}});
    db::updateFromRows(*conn, copies, {area, value}, table, {{2, 1}});  // C|y takes A|z
    EXPECT_EQ(lines(rows), (QStringList{s("A|z"), s("B|x"), s("C|c1")}));
    EXPECT_EQ(lines(copied), (QStringList{s("A|y"), s("A|z")}));
    db::updateFromRows(*conn, copies, {area, value}, table, {{2, 3}});
    db::updateByIds(*conn, table, value, {{1, s("x")}});

    EXPECT_EQ(db::remove(*conn, table, eq(s("B"))), 1);
    EXPECT_EQ(db::remove(*conn, copies, in({s("C")})), 1);
    EXPECT_EQ(lines(rows), (QStringList{s("A|x"), s("C|c1")}));
    EXPECT_EQ(lines(copied), (QStringList{s("A|y")}));

    // A quoted name the table lacks is no text in quotes: the statement fails.
    db::Where missing;
    missing.eq(s("区分"), s("区分"));
    EXPECT_THROW(db::exists(*conn, table, missing), db::DbError);
    EXPECT_THROW(db::remove(*conn, table, missing), db::DbError);
    EXPECT_EQ(lines(rows), (QStringList{s("A|x"), s("C|c1")}));
}

TEST_F(RowsTest, ExistsLooksUnderTheConditionOrAtAnyRow) {
    EXPECT_TRUE(db::exists(*conn, s("表"), area(s("A"))));
    EXPECT_FALSE(db::exists(*conn, s("表"), area(kHostile)));
    EXPECT_TRUE(db::exists(*conn, s("表"), {}));
    db::remove(*conn, s("表"), {});
    EXPECT_FALSE(db::exists(*conn, s("表"), {}));
}

TEST_F(RowsTest, UpdateAndRemoveTouchOnlyTheRowsOfTheConditionWithTheValuesBound) {
    EXPECT_EQ(db::update(*conn, s("表"), {{s("値"), kHostile}, {s("select"), s("s")}}, area(s("A"))), 2);
    EXPECT_EQ(db::update(*conn, s("表"), {}, area(s("B"))), 0);
    EXPECT_EQ(rows(), (QStringList{s("A|") + kHostile + s("|s|d"), s("A|") + kHostile + s("|s|d"), s("B|b1|NULL|d")}));
    EXPECT_EQ(db::remove(*conn, s("表"), db::rowId(1)), 1);
    EXPECT_EQ(db::remove(*conn, s("表"), area(kHostile)), 0);
    EXPECT_EQ(rows(), (QStringList{s("A|") + kHostile + s("|s|d"), s("B|b1|NULL|d")}));
    EXPECT_EQ(db::remove(*conn, s("表"), {}), 2);
    EXPECT_TRUE(rows().isEmpty());
}

// Rows found by their ids take each a value of their own, or what a row of another table holds
// (by its rowid), however many rows there are; the other rows and columns stay.
TEST_F(RowsTest, RowsFoundByTheirIdsTakeEachTheirOwnValue) {
    conn->execute(s("CREATE TABLE 元 (区分 TEXT, 値 TEXT)"));
    constexpr int kRows = 2000;  // each kind of change more rows than one statement takes
    const QString numbers = s("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < ?) ");
    conn->execute(numbers + s("INSERT INTO 表 (区分, 値) SELECT 'C', i FROM n"), {kRows});
    conn->execute(numbers + s("INSERT INTO 元 SELECT 'D', ? || i FROM n"), {kRows, kHostile});
    std::vector<std::pair<qint64, QVariant>> values;
    std::vector<std::pair<qint64, qint64>> sources;
    for (qint64 id = 4; id <= kRows + 3; ++id) {
        if (id % 3 == 0) values.emplace_back(id, kHostile + QString::number(id));
        if (id % 3 == 1) sources.emplace_back(id, kRows + 4 - id);  // 元's rows backwards
    }
    db::updateByIds(*conn, s("表"), s("値"), values);
    db::updateFromRows(*conn, s("表"), {s("区分"), s("値")}, s("元"), sources);
    QStringList expected{s("A|a1|NULL|d"), s("A|a2|NULL|d"), s("B|b1|NULL|d")};
    for (qint64 id = 4; id <= kRows + 3; ++id) {
        const QString value = id % 3 == 0   ? kHostile + QString::number(id)
                              : id % 3 == 1 ? kHostile + QString::number(kRows + 3 - id)
                                            : QString::number(id - 4);
        expected << (id % 3 == 1 ? s("D|") : s("C|")) + value + s("|NULL|d");
    }
    EXPECT_EQ(rows(), expected);
}

TEST_F(RowsTest, ARowIsInsertedByNameAndTheOthersTakeTheirDefaults) {
    EXPECT_TRUE(db::writeRow(*conn, s("表"), {{s("select"), s("区分")}, {kHostile, s("C")}}));
    EXPECT_EQ(rows().last(), s("C|NULL|") + kHostile + s("|d"));
    // With a key: only when no row has it.
    EXPECT_FALSE(db::writeRow(*conn, s("表"), {{s("区分"), s("値")}, {s("B"), s("b1")}}, {s("区分"), s("値")}));
    EXPECT_EQ(rows().size(), 4);
}

// Each row of a batch finds the first row before it that holds its key, compared as the
// writing compares keys: as texts (codes), part by part, a NULL as the rule for NULLs says, a
// key column the row does not write as NULL. The rows that stand first of their key are the
// rows writeRows would write into an empty table.
TEST_F(RowsTest, EachRowFindsTheFirstRowOfItsKeyAsTheWritingDoes) {
    const QString area = s("区分"), value = s("値");
    const QStringList key{area, value};
    auto row = [&](const QVariant& a, const QVariant& v) { return db::CopiedRow{key, {a, v}}; };
    const QVariant null;
    using enum db::NullKey;
    const struct {
        const char* name;
        QStringList key;
        db::NullKey nullKey;
        std::vector<db::CopiedRow> rows;
        std::vector<size_t> first;
    } cases[] = {
        {"keys apart", key, MatchesNull, {row(s("A"), s("1")), row(s("A"), s("2")), row(s("B"), s("1"))}, {0, 1, 2}},
        {"keys again, each finding the first that held it",
         key,
         MatchesNull,
         {row(s("A"), s("1")), row(s("B"), s("1")), row(s("A"), s("1")), row(s("B"), s("1")), row(s("A"), s("1"))},
         {0, 1, 0, 1, 0}},
        {"compared as the texts a code column holds",
         key,
         MatchesNull,
         {row(s("A"), s("1")), row(s("A"), 1), row(s("A"), s("01")), row(s("A"), 1.0), row(s("A"), true),
          row(s("A"), s("1.0"))},
         {0, 0, 2, 3, 0, 3}},
        {"part by part", key, MatchesNull, {row(s("AB"), s("C")), row(s("A"), s("BC")), row(s("AB"), s("C"))}, {0, 1, 0}},
        {"a NULL matches a NULL, not the empty text",
         key,
         MatchesNull,
         {row(s("A"), null), row(s("A"), s("")), row(s("A"), null), row(s("A"), s(""))},
         {0, 1, 0, 1}},
        {"a NULL looked for as the empty text; nothing finds a NULL",
         key,
         EmptyText,
         {row(s("A"), null), row(s("A"), null), row(s("A"), s("")), row(s("A"), null), row(s("A"), s(""))},
         {0, 1, 2, 2, 2}},
        {"a column not written is NULL; columns in any order",
         key,
         MatchesNull,
         {db::CopiedRow{{area}, {s("A")}}, row(s("A"), null), db::CopiedRow{{value, area}, {s("1"), s("B")}},
          row(s("B"), s("1"))},
         {0, 0, 2, 2}},
        {"no key: every row its own", {}, MatchesNull, {row(s("A"), s("1")), row(s("A"), s("1"))}, {0, 1}},
    };
    conn->executeScript(s("CREATE TABLE 空 (ID INTEGER PRIMARY KEY AUTOINCREMENT, 区分 TEXT, 値 TEXT);"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<size_t> first = db::firstOfKey(c.rows, c.key, c.nullKey);
        EXPECT_EQ(first, c.first);
        std::vector<size_t> own;
        for (size_t i = 0; i < first.size(); ++i)
            if (first[i] == i) own.push_back(i);
        EXPECT_EQ(db::rowsToWrite(*conn, s("空"), c.rows, c.key, c.nullKey), own);
    }
}

// A name finds a column as the engine finds it: ASCII letters in any case, every other
// character as it is (the full-width "ＣＯＤＥ" and "ｃｏｄｅ" are two columns to the engine). Every
// reader of a result or of a table's columns finds the same column, or none.
TEST(ColumnNames, EveryReaderFindsAColumnAsTheEngineDoes) {
    QTemporaryDir dir;
    auto conn = db::Connection::create(dir.filePath(QStringLiteral("names.db")));
    conn->executeScript(s("CREATE TABLE 表 (id INTEGER PRIMARY KEY AUTOINCREMENT, code TEXT, \"ＣＯＤＥ\" TEXT, "
                          "\"ｃｏｄｅ\" TEXT, 値 TEXT);"
                          "INSERT INTO 表 (code, \"ＣＯＤＥ\", \"ｃｏｄｅ\", 値) VALUES ('c1', 'F1', 'f1', 'v1');"));
    const struct {
        const char* asked;
        int column;  // in "select *"; -1: none
    } cases[] = {
        {"code", 1}, {"CODE", 1}, {"Code", 1}, {"ＣＯＤＥ", 2}, {"ｃｏｄｅ", 3},
        {"Ｃｏｄｅ", -1}, {"ID", 0}, {"iD", 0}, {"値", 4}, {"コード", -1},
    };
    const db::Recordset rs = conn->query(s("select * from 表"));
    const QStringList values{s("1"), s("c1"), s("F1"), s("f1"), s("v1")};
    const db::CopiedRow copied = db::RowCopier(*conn, *conn, {.table = s("表")}).row(rs, 0);
    for (const auto& k : cases) {
        const QString asked = s(k.asked);
        SCOPED_TRACE(k.asked);
        EXPECT_EQ(db::columnIndex(conn->columns(s("表")), asked), k.column);
        EXPECT_EQ(rs.fieldIndex(asked), k.column);
        EXPECT_EQ(conn->hasColumn(s("表"), asked), k.column >= 0);
        // A row as it will be written has no ID.
        EXPECT_EQ(copied.value(asked).toString(), k.column > 0 ? values[k.column] : QString());
    }
    // A key spelt otherwise finds the row that holds it.
    db::CopiedRow again = copied;
    again.set(s("CODE"), s("c2"));
    EXPECT_EQ(again.columns, copied.columns);
    EXPECT_FALSE(db::writeRow(*conn, s("表"), copied, {s("CODE")}));
    EXPECT_TRUE(db::writeRow(*conn, s("表"), again, {s("Code")}));
    EXPECT_EQ(testing_support::queryLines(*conn, s("select code from 表 order by id")), (QStringList{s("c1"), s("c2")}));
}

}  // namespace
