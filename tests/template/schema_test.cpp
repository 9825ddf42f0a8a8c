// The layout of a company database: column order is part of the file format, since
// readers address columns by position.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "company/Schema.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

namespace {

class SchemaTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here leaves SetUp at once, and the test body is then not run, so conn is
        // not used while still null.
        ASSERT_TRUE(dir.isValid());
        conn = db::Connection::create(dir.filePath("c.db"));
        company::createSchema(*conn);
    }
    // name and declared type of every column, ID included, by PRAGMA table_info
    QStringList info(const QString& table) {
        // The quotes let a name with characters such as ～ or ■ stand as an identifier. A table
        // that does not exist gives no rows rather than an error, so info() returns an empty list
        // for it.
        db::Recordset rs = conn->query(QString("PRAGMA table_info(\"%1\")").arg(table));
        QStringList out;
        for (int r = 0; r < rs.RecordCount(); ++r)
            out << rs.valueAt(r, "name").toString() + " " + rs.valueAt(r, "type").toString();
        return out;
    }
    // Declared before conn so that it is destroyed after it: the fixture lets go of the connection
    // before the directory and its database file are removed.
    QTemporaryDir dir;
    std::shared_ptr<db::Connection> conn;
};

TEST_F(SchemaTest, KeyTablesHaveTheirColumnsInOrder) {
    // The lists are compared element by element, so two columns changing places fails just as a
    // missing column or another type does.
    const std::vector<std::pair<QString, QStringList>> expected = {
        {"規程",
         {"ID INTEGER", "文章形式Code TEXT", "Code TEXT", "規程 TEXT", "変更フラグ INTEGER", "正式名称 TEXT",
          "選択フラグ INTEGER", "文章種別 TEXT"}},
        {"前文",
         {"ID INTEGER", "文章形式Code TEXT", "規程Code TEXT", "Code TEXT", "結合 TEXT", "改行 INTEGER", "前文 TEXT",
          "変数語句 INTEGER", "変更フラグ INTEGER", "選択フラグ INTEGER", "結合種別 TEXT"}},
        {"条",
         {"ID INTEGER", "文章形式Code TEXT", "規程Code TEXT", "章Code TEXT", "Code TEXT", "条 TEXT",
          "変更フラグ INTEGER", "正式名称 TEXT", "選択フラグ INTEGER"}},
        {"項",
         {"ID INTEGER", "文章形式Code TEXT", "規程Code TEXT", "章Code TEXT", "条Code TEXT", "Code TEXT", "項 TEXT",
          "結合 TEXT", "改行 INTEGER", "テンプレート TEXT", "変数語句 INTEGER", "変数番号 INTEGER",
          "変更フラグ INTEGER", "選択フラグ INTEGER", "結合種別 TEXT"}},
        {"号の細分イロハ",
         {"ID INTEGER", "文章形式Code TEXT", "規程Code TEXT", "章Code TEXT", "条Code TEXT", "項Code TEXT",
          "号Code TEXT", "号の細分丸Code TEXT", "Code TEXT", "号の細分イロハ TEXT", "結合 TEXT", "改行 INTEGER",
          "テンプレート TEXT", "変数語句 INTEGER", "変数番号 INTEGER", "変更フラグ INTEGER", "選択フラグ INTEGER"}},
        {"変数テーブル語句",
         {"ID INTEGER", "Code TEXT", "設定内容 TEXT", "規程Code TEXT", "章Code TEXT", "条Code TEXT", "項Code TEXT",
          "号Code TEXT", "号の細分丸Code TEXT", "号の細分イロハCode TEXT", "結合 TEXT", "種別 TEXT", "表示名称 TEXT",
          "選択フラグ INTEGER"}},
        {"作成データ補助～条",
         {"ID INTEGER", "順番 INTEGER", "種別 TEXT", "規程Code TEXT", "番号 INTEGER", "章Code TEXT", "条Code TEXT",
          "項Code TEXT", "号Code TEXT", "号の細分丸Code TEXT", "号の細分イロハCode TEXT", "結合 TEXT", "改行 INTEGER",
          "テンプレート TEXT", "本文 TEXT", "変数語句 INTEGER", "変数番号 INTEGER", "変更フラグ INTEGER",
          "文章形式Code TEXT", "正式名称 TEXT"}},
        {"企業情報",
         {"ID INTEGER", "事業所名 TEXT", "郵便番号 TEXT", "所在地1 TEXT", "所在地2 TEXT", "tel TEXT",
          "使用者職名 TEXT", "使用者氏名 TEXT", "労働組合名 TEXT", "従業員職名 TEXT", "従業員氏名 TEXT",
          "パート職名 TEXT", "パート氏名 TEXT", "業種 TEXT", "労働者数 TEXT", "労働保険番号 TEXT", "管轄の労基署 TEXT"}},
    };
    for (const auto& [table, cols] : expected) EXPECT_EQ(info(table), cols) << table.toStdString();
}

TEST_F(SchemaTest, SharedLayoutsAgree) {
    // The document tables keep 改行 as the text "1" or empty; otherwise all four share one layout.
    QStringList doc = info("作成データ");
    // Fatal, because the next lines index entry 12 and would run past the end of a shorter list.
    ASSERT_EQ(doc.size(), 20);
    EXPECT_EQ(doc[12], "改行 TEXT");
    // With the one differing entry replaced, the whole list can be compared with the 補助 table,
    // which also checks the order of the other 19 columns.
    doc[12] = "改行 INTEGER";
    EXPECT_EQ(doc, info("作成データ補助～条"));
    EXPECT_EQ(info("作成データ補助項～"), info("作成データ補助～条"));
    // Read afresh instead of using doc, whose 改行 entry no longer matches the document tables.
    EXPECT_EQ(info("作成データ置換前"), info("作成データ"));
    EXPECT_EQ(info("変数テーブル語句更新前"), info("変数テーブル語句"));
    EXPECT_EQ(info("変数テーブル語句更新後"), info("変数テーブル語句"));
    EXPECT_EQ(info("変数テーブル番号更新前"), info("変数テーブル番号"));
    EXPECT_EQ(info("変数テーブル番号更新後"), info("変数テーブル番号"));
    EXPECT_EQ(info("語句設定■条"), info("条"));
    EXPECT_EQ(info("変数テーブル番号").size(), 20);
    EXPECT_EQ(info("変数テーブル番号").last(), "変換参照■種別 TEXT");
    EXPECT_TRUE(conn->hasColumn("号の細分丸", "結合種別"));
    EXPECT_FALSE(conn->hasColumn("号の細分イロハ", "結合種別"));
    for (const QString& t : company::tableNames()) {
        EXPECT_EQ(info(t).first(), "ID INTEGER") << t.toStdString();
        // tableColumns leaves out the ID, so it is dropped from the list read back before the
        // counts are compared.
        EXPECT_EQ(QStringList(info(t).mid(1)).size(), company::tableColumns(t).size()) << t.toStdString();
    }
}

// The type the layout gives every column is the type the table is made with: text, a
// whole number, or a flag (an integer that defaults to 0).
TEST_F(SchemaTest, EveryColumnHasTheTypeItIsMadeWith) {
    for (const QString& t : company::tableNames()) {
        db::Recordset rs = conn->query(QString("PRAGMA table_info(\"%1\")").arg(t));
        // Row 0 is the ID column, which is not among the columns the layout describes, so the loop
        // starts after it.
        for (int r = 1; r < rs.RecordCount(); ++r) {
            const QString column = rs.valueAt(r, "name").toString();
            const QString declared = rs.valueAt(r, "type").toString();
            // A flag and a whole number are both declared INTEGER; only the default tells them
            // apart. A column without a default reads back as null, whose string is empty and not
            // "0".
            const bool flag = rs.valueAt(r, "dflt_value").toString() == "0";
            const company::ColumnType expected = declared == "TEXT" ? company::ColumnType::Text
                                                 : flag             ? company::ColumnType::Flag
                                                                    : company::ColumnType::Integer;
            EXPECT_EQ(company::columnType(t, column), expected) << t.toStdString() << "." << column.toStdString();
        }
    }
    struct Case {
        const char *table, *column;
        company::ColumnType type;
    };
    // Fixed answers beside the derived ones above. 改行 is Text in 作成データ but Flag in 作成データ補助項～, so a
    // type has to be looked up by table and column together, not by column name alone.
    for (const Case& c : {Case{"作成データ", "番号", company::ColumnType::Integer},
                          Case{"作成データ", "改行", company::ColumnType::Text},
                          Case{"作成データ補助項～", "改行", company::ColumnType::Flag},
                          Case{"作成データ", "変更フラグ", company::ColumnType::Flag},
                          Case{"作成データ", "本文", company::ColumnType::Text}})
        EXPECT_EQ(company::columnType(c.table, c.column), c.type) << c.table << "." << c.column;
    // An unknown column of a known table and an unknown table both throw, rather than yielding
    // some default type.
    EXPECT_THROW(company::columnType("作成データ", "無い列"), std::logic_error);
    EXPECT_THROW(company::columnType("無い表", "番号"), std::logic_error);
}

TEST_F(SchemaTest, FlagsDefaultToFalseAndIdsCount) {
    // The ID and both flags are left out of the insert, so the values read back below come from
    // the table definition.
    conn->execute("INSERT INTO 章 (文章形式Code, 規程Code, Code, 章) VALUES (?, ?, ?, ?)", {"1", "01", "01", "総則"});
    conn->execute("INSERT INTO 章 (文章形式Code, 規程Code, Code, 章) VALUES (?, ?, ?, ?)", {"1", "01", "02", "人事"});
    db::Recordset rs = conn->query("select * from 章 order by ID");
    ASSERT_EQ(rs.RecordCount(), 2);
    EXPECT_EQ(rs.valueAt(0, "ID").toInt(), 1);
    EXPECT_EQ(rs.valueAt(1, "ID").toInt(), 2);
    EXPECT_EQ(rs.valueAt(0, "変更フラグ").toInt(), 0);
    EXPECT_EQ(rs.valueAt(0, "選択フラグ").toInt(), 0);
}

TEST_F(SchemaTest, AForeignDatabaseIsRefusedWithTheMissingTables) {
    QString why;
    // The untouched schema is accepted first, so the refusals below come from what was changed.
    EXPECT_TRUE(company::looksLikeCompanyDatabase(*conn, &why));

    auto other = db::Connection::create(dir.filePath("other.db"));
    other->execute("CREATE TABLE 住所録 (ID INTEGER PRIMARY KEY, 名前 TEXT)");
    EXPECT_FALSE(company::looksLikeCompanyDatabase(*other, &why));
    EXPECT_TRUE(why.contains("「規程」")) << why.toStdString();

    // A table of the same name with other columns is not ours; a dictionary table without
    // the optional 結合種別 is.
    auto renamed = db::Connection::create(dir.filePath("renamed.db"));
    company::createSchema(*renamed);
    // The new 規程 keeps its name but has only four of its eight columns, so a check by table name
    // alone would accept it.
    renamed->execute("DROP TABLE 規程");
    renamed->execute("CREATE TABLE 規程 (ID INTEGER PRIMARY KEY, Code TEXT, 文章形式Code TEXT, 規程 TEXT)");
    renamed->execute("ALTER TABLE 項 DROP COLUMN 結合種別");
    EXPECT_FALSE(company::looksLikeCompanyDatabase(*renamed, &why));
    // The reason speaks of the table's columns (の列), which sets this case apart from a table that
    // is absent.
    EXPECT_TRUE(why.contains("「規程」の列")) << why.toStdString();
    EXPECT_FALSE(why.contains("「項」")) << why.toStdString();

    conn->execute("DROP TABLE 作成データ");
    // The text left from the previous database names 規程; clearing it keeps that from deciding the
    // last check, which expects only the dropped table to be reported.
    why.clear();
    EXPECT_FALSE(company::looksLikeCompanyDatabase(*conn, &why));
    EXPECT_TRUE(why.contains("「作成データ」")) << why.toStdString();
    EXPECT_FALSE(why.contains("「規程」"));
}

}  // namespace
