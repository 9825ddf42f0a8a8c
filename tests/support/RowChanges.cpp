#include "support/RowChanges.h"

#include <gtest/gtest.h>

#include <QStringList>

#include "company/Schema.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

namespace testing_support {

namespace {

std::string text(const Row& row) {
    QStringList cells;
    for (auto c = row.begin(); c != row.end(); ++c) cells << c.key() + QLatin1Char('=') + c.value();
    return cells.join(QLatin1Char('|')).toStdString();
}

}  // namespace

Tables readAll(db::Connection& conn) {
    Tables out;
    for (const QString& table : company::tableNames()) {
        const db::Recordset rs = conn.query(QStringLiteral("select * from \"%1\" order by ID").arg(table));
        for (int r = 0; r < rs.RecordCount(); ++r) {
            Row row;
            for (int c = 1; c < rs.fieldCount(); ++c) row[rs.fieldNames()[c]] = rs.valueAt(r, c).toString();
            out[table][rs.idAt(r)] = row;
        }
    }
    return out;
}

void expectTables(db::Connection& conn, const Tables& before, const Expectation& expect) {
    const Tables after = readAll(conn);
    for (auto t = before.begin(); t != before.end(); ++t) {
        for (auto r = t.value().begin(); r != t.value().end(); ++r) {
            const std::optional<Row> want = expect(t.key(), r.value());
            const bool present = after.value(t.key()).contains(r.key());
            if (!want) {
                EXPECT_FALSE(present) << t.key().toStdString() << " ID " << r.key() << " should be gone";
                continue;
            }
            ASSERT_TRUE(present) << t.key().toStdString() << " ID " << r.key() << " is gone";
            EXPECT_EQ(text(after[t.key()][r.key()]), text(*want)) << t.key().toStdString() << " ID " << r.key();
        }
        EXPECT_EQ(after.value(t.key()).size(), before.value(t.key()).size() -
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
