#pragma once
// The row helpers: the statements over the rows of one table that procedures write again and
// again, by table and column name, each value bound. A helper that reads or writes the rows of
// one table under a condition goes here, beside db::Where (Where.h); what copies rows from
// table to table is RowCopy.h. A procedure does not spell "select 1 from ... limit 1",
// "delete from", "update ... set" or "insert into" for one table by hand:
//
//   db::Where w;
//   w.eq(company::regulationColumn(), code);         // names from company/Schema.h
//   if (db::exists(conn, table, w)) db::update(conn, table, {{company::chosenColumn(), 0}}, w);
//   db::remove(conn, table, db::rowId(id));
//   db::writeRow(conn, table, {{company::ownCodeColumn(), company::valueColumn()}, {code, value}});
//
// A table or column name goes into a statement through db::quoted (Where.h), the one quoting
// of names, which the helpers and Where's eq and in apply themselves: a caller hands them
// names as the schema spells them. Names come from the program, never from data; values go
// in as parameters.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <utility>
#include <vector>

#include "platform/db/Where.h"

namespace db {

class Connection;

// The row whose ID is `id`.
Where rowId(qint64 id);

// True when the table holds a row under the condition (any row when it is empty).
bool exists(Connection& conn, const QString& table, const Where& where);

// Deletes the rows under the condition (every row of the table when it is empty); returns how
// many went.
int remove(Connection& conn, const QString& table, const Where& where);

// A value that a statement writes into a column.
struct ColumnValue {
    QString column;
    QVariant value;
};

// Gives the rows under the condition (every row when it is empty) the values; returns how
// many rows changed. No value: nothing is run.
int update(Connection& conn, const QString& table, const std::vector<ColumnValue>& values, const Where& where);

// Gives many rows, found by their ids, each a value of its own in the column: {id, value}, a
// few hundred rows per statement.
void updateByIds(Connection& conn, const QString& table, const QString& column,
                 const std::vector<std::pair<qint64, QVariant>>& rows);
// Gives many rows, found by their ids, what a row of the table `source` holds in the columns
// (the same names in both tables), each row its own: {id, the source row's rowid}.
void updateFromRows(Connection& conn, const QString& table, const QStringList& columns, const QString& source,
                    const std::vector<std::pair<qint64, qint64>>& rows);

// A row as it will be written into a table: the columns it names, the others left to their
// declared defaults.
struct CopiedRow {
    QStringList columns;  // in the order they are written
    QVariantList values;

    QVariant value(const QString& column) const;
    // Replaces the column's value, or adds the column.
    void set(const QString& column, const QVariant& value);
};

// How a NULL in the key of a row to be written is looked for in the target (writeRow).
enum class NullKey {
    MatchesNull,  // as NULL: a row whose key holds NULL is skipped where the target holds NULL
    EmptyText,    // as '': such a row is written unless the target holds '' there
};

// Inserts one row into a table of `to`'s main database, the one insert of a row by name. With
// skipKey (columns of the table), only when no row there has the row's values in those
// columns: a NULL in the row's key is looked for as `nullKey` says (as NULL: a target NULL
// matches it, as IS compares; or as the empty text: only a target '' matches it); a key column
// the row does not write is taken as NULL; the keys are compared as texts (they are codes).
// True when it was written.
bool writeRow(Connection& to, const QString& table, const CopiedRow& row, const QStringList& skipKey = {},
              NullKey nullKey = NullKey::MatchesNull);
// The same for several rows, in order: the rows written earlier count for the later ones'
// keys, and the target's keys are read once, narrowed by the key values that all the rows
// share, so that the writing takes a time linear in the rows. Returns how many were written.
int writeRows(Connection& to, const QString& table, const std::vector<CopiedRow>& rows,
              const QStringList& skipKey = {}, NullKey nullKey = NullKey::MatchesNull);
// The rows that writeRows would write, by their index in `rows`, in order; reads only.
std::vector<size_t> rowsToWrite(Connection& to, const QString& table, const std::vector<CopiedRow>& rows,
                                const QStringList& skipKey = {}, NullKey nullKey = NullKey::MatchesNull);
// For each of the rows, the index of the first of them whose key it finds, its keys compared
// as writeRows compares them: its own index when no row before it holds its key (every row's
// own without a key).
std::vector<size_t> firstOfKey(const std::vector<CopiedRow>& rows, const QStringList& key,
                               NullKey nullKey = NullKey::MatchesNull);

}  // namespace db
