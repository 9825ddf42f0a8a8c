#pragma once
// The layout of a company database: every table with its columns in their fixed order and
// their types. Readers and writers take a table's columns from here (by name; the order is
// the file format, column 0 being the row id), never spell them out again. The template
// build, the program and the tests all create tables from here.
//
//   const company::Table& t = company::table(QStringLiteral("作成データ"));
//   for (const company::Column& c : t.columns)
//       if (c.type == company::ColumnType::Flag) ...          // 変数語句, 変数番号, 変更フラグ
//   company::columnType(QStringLiteral("作成データ補助～条"), QStringLiteral("改行"))  // Flag
//   company::tableColumns(QStringLiteral("章"))  // {"文章形式Code", "規程Code", "Code", "章", ...}
//
// What a row of a level is (its key columns, the column of a level's code in a table, the
// reference-target columns, the columns that carry a regulation Code) is in the regulation
// model, company/Levels.h.

#include <QString>
#include <QStringList>
#include <vector>

namespace db {
class Connection;
}

namespace company {

// How a column is stored: codes and texts as TEXT, 順番 and 番号 as INTEGER, the Yes/No
// flags as INTEGER 0/1 (default 0).
enum class ColumnType { Text, Integer, Flag };

struct Column {
    QString name;
    ColumnType type;
};

struct Table {
    QString name;
    std::vector<Column> columns;  // in order, without the leading ID
    bool required;                // needed by the program wherever a company is opened (work
                                  // tables that older company files may lack are not)

    bool has(const QString& column) const;
    // The column's type; throws std::logic_error for a column the table does not have.
    ColumnType typeOf(const QString& column) const;
};

// Every table of a company database, in creation order.
const std::vector<Table>& tables();
// The table of that name; throws std::logic_error for a table of no layout.
const Table& table(const QString& name);
// The type of a column of a table (std::logic_error for an unknown table or column).
ColumnType columnType(const QString& table, const QString& column);

// The names of every table, in creation order.
QStringList tableNames();

// The declared columns of a table, in order, without the leading ID; empty for an
// unknown table.
QStringList tableColumns(const QString& table);

// Creates every table (and its indexes) on an empty database, in one transaction.
void createSchema(db::Connection& conn);

// Gives a company made by an earlier version the lookup indexes of the layout (in one
// transaction; nothing is written when it has them all).
void ensureIndexes(db::Connection& conn);

// Creates one table of the layout when the database does not hold it yet (work tables
// that older company files may lack). Throws db::DbError for a table of no layout.
void ensureTable(db::Connection& conn, const QString& table);

// True when the database holds the tables that every part of the program relies on, and
// no trigger (the program makes none). Otherwise false, and *why (when given) names what
// is missing or foreign, fit for a message.
bool looksLikeCompanyDatabase(db::Connection& conn, QString* why = nullptr);

}  // namespace company
