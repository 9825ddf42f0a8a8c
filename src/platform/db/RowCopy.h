#pragma once
// Copying rows from one table into another by column name: within a database, from one
// connection into another, or from a database attached read-only to the target connection.
//
//   // The paragraphs of an article of another company, under a new article Code, leaving
//   // alone every row whose key the current company already holds:
//   db::Attached other(conn, otherCompanyFile, QStringLiteral("other"));  // outside the transaction
//   db::inTransaction(conn, [&] {
//       db::RowCopier paragraphs(conn, conn, {.table = QStringLiteral("項"),
//                                             .sourceDatabase = other.name(),
//                                             .skipKey = company::keyColumns(Kind::Paragraph, QStringLiteral("項"))});
//       db::Where w;
//       w.eq(QStringLiteral("規程Code"), QStringLiteral("01")).eq(QStringLiteral("条Code"), QStringLiteral("0010"));
//       paragraphs.copy(w, {{QStringLiteral("条Code"), QStringLiteral("7001")}});
//   });
//
// (company::copyDictionarySubtree does this for every table of an element's subtree.) The rows
// are written by db::writeRows (platform/db/Rows.h), the one insert of a row by name.
//
// A target column (its ID column aside, which numbers the new rows) takes, in this order:
//   1. the value the call gives for it (a new code, a new parent);
//   2. the source's value of the column of the same name (or of the source column it is
//      `renamed` from);
//   3. the `otherwise` value given for it, where the source table has no such column;
//   4. nothing: the column is left out of the insert and takes its declared default. A
//      column of the target that the source lacks gets its default this way -- for the
//      optional 結合種別 of the dictionary tables, which has none, NULL (a piece the row
//      editors show as plain text, 文章, as they show "0").
// A source column the target lacks is dropped (the optional 結合種別 again). Every value is
// bound; table and column names come from the program, never from data.
//
// With skipKey, a row is written only when no row of the target has its values in the key
// columns; the rows written earlier by the same copy count, so duplicates in the source go in
// once. A NULL in a row's key is looked for as `nullKey` says: as NULL (a target NULL matches
// it, as IS compares), or as the empty text (only a target '' matches it, and a target NULL
// matches nothing). A key column that a row does not write is taken as NULL. The key columns
// are compared as texts (they are codes): the target's keys are read once per copy, narrowed
// by the key values that all the rows to be written share, so that a copy takes a time
// linear in its rows, however many siblings they have.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <utility>
#include <vector>

#include "platform/db/Recordset.h"
#include "platform/db/Rows.h"
#include "platform/db/Where.h"

namespace db {

class Connection;

// What is copied from where to where.
struct RowCopy {
    QString table{};                        // the source table
    QString sourceDatabase = QStringLiteral("main");  // or the name of a database attached to
                                                       // the source connection (db::Attached)
    QString targetTable{};                  // empty: the source table's name
    std::vector<std::pair<QString, QString>> renamed{};  // target column <- source column of another name
    std::vector<ColumnValue> otherwise{};   // where the source has no such column
    QStringList skipKey{};                  // target columns; empty: every row is written
    NullKey nullKey = NullKey::MatchesNull; // how a NULL of skipKey is looked for
};

class RowCopier {
public:
    // Reads the target table's columns (a DbError when it has none: no such table).
    RowCopier(Connection& from, Connection& to, RowCopy copy);

    // Copies the source rows that `where` selects, in `orderBy` order (an SQL order term
    // of the program's; rowid order when empty), with `values` in place of the source's.
    // Returns the number of rows written (rows skipped by skipKey not counted).
    int copy(const Where& where, const std::vector<ColumnValue>& values = {}, const QString& orderBy = {}) const;

    // What copy(where, values, orderBy) would write, reading only: its snapshot of the source,
    // and the rows it would write, as it would write them, each with its index in the snapshot.
    struct Plan {
        Recordset source;
        std::vector<int> rows;
        std::vector<CopiedRow> written;
    };
    Plan plan(const Where& where, const std::vector<ColumnValue>& values = {}, const QString& orderBy = {}) const;

    // The two halves of copy, for a caller that must see the rows before they are written:
    // row r of a snapshot of the source table ("select *") as it will be written ...
    CopiedRow row(const Recordset& source, int r, const std::vector<ColumnValue>& values = {}) const;
    // ... and its write (writeRow); false when skipKey found its key already in the target.
    bool write(const CopiedRow& row) const;
    // The same for rows made earlier, in order; returns how many were written.
    int write(const std::vector<CopiedRow>& rows) const;

    const QString& targetTable() const { return m_target; }

private:
    QString sourceName() const;
    // The source rows `where` selects, in `orderBy` order, every column ("select *").
    Recordset snapshot(const Where& where, const QString& orderBy) const;

    Connection& m_from;
    Connection& m_to;
    RowCopy m_copy;
    QString m_target;
    QStringList m_targetColumns;  // without ID
    // The mapping of the last source snapshot's columns: for each target column, the
    // source column index (-1: none).
    mutable QStringList m_sourceColumns;
    mutable std::vector<int> m_sourceIndex;
    mutable QStringList m_lastColumns;  // of the last row made
};

// Attaches a database file to a connection for reading only, under a name, while it lives
// (DETACH at the end). Attach before the transaction begins: the engine attaches and
// detaches only outside one. The file is never written through the connection: a change
// of its tables fails.
class Attached {
public:
    Attached(Connection& conn, const QString& path, const QString& name);
    ~Attached();
    Attached(const Attached&) = delete;
    Attached& operator=(const Attached&) = delete;
    const QString& name() const { return m_name; }

private:
    Connection& m_conn;
    QString m_name;
};

}  // namespace db
