#pragma once
// The layout of a company database: every table with its columns in their fixed order.
// Readers and writers address columns by position (column 0 is the row id, column n the
// n-th column after it), so this order is part of the file format. The template build,
// the program and the tests all create tables from here.

#include <QString>
#include <QStringList>

namespace db {
class Connection;
}

namespace company {

// Every table of a company database, in creation order.
QStringList tableNames();

// The declared columns of a table, in order, without the leading ID; empty for an
// unknown table.
QStringList tableColumns(const QString& table);

// What a column holds, as the layout declares it: text, a whole number (順番, 番号) or a
// flag (0 or 1).
enum class ColumnType { Text, Integer, Flag };
// The type of a column of a table; Text for a column (or a table) the layout does not know.
ColumnType columnType(const QString& table, const QString& column);

// Creates every table (and its indexes) on an empty database, in one transaction.
void createSchema(db::Connection& conn);

// Gives a company made by an earlier version the lookup indexes of the layout (in one
// transaction; nothing is written when it has them all).
void ensureIndexes(db::Connection& conn);

// Creates one table of the layout when the database does not hold it yet (work tables
// that older company files may lack). Throws db::DbError for a table of no layout.
void ensureTable(db::Connection& conn, const QString& table);

// True when the database holds the tables that every part of the program relies on.
// Otherwise false, and *why (when given) names what is missing, fit for a message.
bool looksLikeCompanyDatabase(db::Connection& conn, QString* why = nullptr);

}  // namespace company
