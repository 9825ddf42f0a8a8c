/*
 * Turns the contents of a database into nested maps of text and compares two such snapshots row by
 * row. The caller takes one snapshot with readAll before a change; expectTables takes the second
 * itself, so it has to run after the change on the same connection, or the temporary tables would
 * not be the same ones. Rows are matched by the number in their first column, and what should have
 * become of each old row comes from the caller's function. Differences are reported through gtest.
 */
#include "support/RowChanges.h"

#include <gtest/gtest.h>

#include <QStringList>

#include "company/Schema.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

namespace testing_support {

namespace {

// A Row is a sorted map, so the text does not depend on the order of the columns in the select:
// b=2 put in before a=1 still gives "a=1|b=2".
std::string text(const Row& row) {
    QStringList cells;
    for (auto c = row.begin(); c != row.end(); ++c) cells << c.key() + QLatin1Char('=') + c.value();
    return cells.join(QLatin1Char('|')).toStdString();
}

}  // namespace

Tables readAll(db::Connection& conn) {
    Tables out;
    // A company table's rows by ID; a temporary table's (which need not have one) by rowid,
    // every column.
    auto read = [&](const QString& name, const QString& sql, int firstColumn) {
        const db::Recordset rs = conn.query(sql);
        // Taking the entry here puts a table without rows in the snapshot too; otherwise its first
        // row later would look like an added table.
        QMap<qint64, Row>& rows = out[name];
        for (int r = 0; r < rs.RecordCount(); ++r) {
            Row row;
            // Values are compared as text, so a null and an empty string come out the same.
            for (int c = firstColumn; c < rs.fieldCount(); ++c) row[rs.fieldNames()[c]] = rs.valueAt(r, c).toString();
            rows[rs.valueAt(r, 0).toLongLong()] = row;
        }
    };
    for (const QString& table : company::tableNames())
        read(table, QStringLiteral("select * from \"%1\" order by ID").arg(table), 1);
    const db::Recordset temporary =
        conn.query(QStringLiteral("select name from temp.sqlite_master where type = 'table' order by name"));
    for (int t = 0; t < temporary.RecordCount(); ++t) {
        const QString table = temporary.valueAt(t, 0).toString();
        read(QStringLiteral("temp.") + table,
             QStringLiteral("select rowid, * from temp.\"%1\" order by rowid").arg(table), 1);
    }
    return out;
}

void expectTables(db::Connection& conn, const Tables& before, const Expectation& expect, const Added& added) {
    const Tables after = readAll(conn);
    for (auto t = after.begin(); t != after.end(); ++t)
        EXPECT_TRUE(before.contains(t.key())) << t.key().toStdString() << " was added";
    for (auto t = before.begin(); t != before.end(); ++t) {
        QStringList now, want;
        // A table gone since the snapshot gives an empty map here, so its old rows are reported as
        // gone below.
        const QMap<qint64, Row> rows = after.value(t.key());
        // The map runs by ascending ID, which is why the rows in `added` must be given in that
        // order.
        for (auto r = rows.begin(); r != rows.end(); ++r)
            if (!t.value().contains(r.key())) now << QString::fromStdString(text(r.value()));
        for (const Row& row : added.value(t.key())) want << QString::fromStdString(text(row));
        EXPECT_EQ(now, want) << t.key().toStdString() << ": the rows added";
    }
    for (auto t = before.begin(); t != before.end(); ++t) {
        for (auto r = t.value().begin(); r != t.value().end(); ++r) {
            const std::optional<Row> want = expect(t.key(), r.value());
            const bool present = after.value(t.key()).contains(r.key());
            if (!want) {
                EXPECT_FALSE(present) << t.key().toStdString() << " ID " << r.key() << " should be gone";
                continue;
            }
            // This returns from the function at the first lost row, so the tables after it are not
            // checked.
            ASSERT_TRUE(present) << t.key().toStdString() << " ID " << r.key() << " is gone";
            EXPECT_EQ(text(after[t.key()][r.key()]), text(*want)) << t.key().toStdString() << " ID " << r.key();
        }
        // With 10 rows before, 2 added and 3 expected gone, 9 must be left. The expectation is
        // asked a second time for each row here, so it must answer the same both times and not
        // count its calls.
        EXPECT_EQ(after.value(t.key()).size(), before.value(t.key()).size() + added.value(t.key()).size() -
                                                    [&] {
                                                        int gone = 0;
                                                        for (const Row& row : t.value())
                                                            if (!expect(t.key(), row)) ++gone;
                                                        return gone;
                                                    }())
            << t.key().toStdString();
    }
}

}  // namespace testing_support
