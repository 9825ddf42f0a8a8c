#pragma once
// What a change did to each row of a company: every row of every company table read by ID
// before it, then checked after it against what the change should have done to that row
// (kept as it was, changed, or removed).
//
//   const Tables before = readAll(*gConn);
//   codesakujo(*gConn, s("1"), s("70"));
//   expectTables(*gConn, before, [&](const QString& table, const Row& row) -> std::optional<Row> {
//       if (table == s("施行日") && row.value(s("規程Code")) == s("70")) return std::nullopt;
//       return row;
//   });

#include <QMap>
#include <QString>
#include <functional>
#include <optional>

namespace db {
class Connection;
}

namespace testing_support {

// The rows of every table by ID, each row a map of its columns (ID aside); the connection's
// temporary tables too ("temp.name", rows by rowid), so that a table left there is seen.
using Row = QMap<QString, QString>;
using Tables = QMap<QString, QMap<qint64, Row>>;

Tables readAll(db::Connection& conn);

// What the change did to one row: the row as it should be after it, or nullopt when it
// should be gone.
using Expectation = std::function<std::optional<Row>(const QString& table, const Row& before)>;

// The rows a change adds, by table, in the order of their IDs.
using Added = QMap<QString, QList<Row>>;

// Every row of every table is as the expectation says, no table was added, and the rows added
// are those `added` gives, in order.
void expectTables(db::Connection& conn, const Tables& before, const Expectation& expect, const Added& added = {});

}  // namespace testing_support
