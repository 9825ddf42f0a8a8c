#include "platform/db/Rows.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <functional>
#include <optional>

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/SchemaText.h"

#include <sqlite3.h>

namespace db {

Where rowId(qint64 id) {
    Where w;
    w.eq(QStringLiteral("ID"), id);
    return w;
}

namespace {

QString whereClause(const Where& where) { return where.isEmpty() ? QString() : QStringLiteral(" where ") + where.sql; }

}  // namespace

bool exists(Connection& conn, const QString& table, const Where& where) {
    return conn.scalar(QStringLiteral("select 1 from ") + quoted(table) + whereClause(where) + QStringLiteral(" limit 1"),
                       where.params)
        .isValid();
}

int remove(Connection& conn, const QString& table, const Where& where) {
    return conn.execute(QStringLiteral("delete from ") + quoted(table) + whereClause(where), where.params);
}

int update(Connection& conn, const QString& table, const std::vector<ColumnValue>& values, const Where& where) {
    if (values.empty()) return 0;
    QStringList sets;
    QVariantList params;
    for (const ColumnValue& v : values) {
        sets << quoted(v.column) + QStringLiteral(" = ?");
        params << v.value;
    }
    return conn.execute(QStringLiteral("update ") + quoted(table) + QStringLiteral(" set ") +
                            sets.join(QStringLiteral(", ")) + whereClause(where),
                        params + where.params);
}

namespace {

QString marks(qsizetype n) {
    QStringList m;
    for (qsizetype i = 0; i < n; ++i) m << QStringLiteral("?");
    return m.join(QLatin1Char(','));
}

// The insert of a row with these columns.
QString insertSql(const QString& table, const QStringList& columns) {
    QStringList names;
    for (const QString& c : columns) names << quoted(c);
    // The target's own table: the engine looks in the main database before any attached one.
    return QStringLiteral("insert into %1 (%2) values (%3)")
        .arg(quoted(table), names.join(QStringLiteral(", ")), marks(columns.size()));
}

// A key value as the key test compares it: the text a code column holds of it (numbers as
// the engine writes them into a text column); none for a NULL.
std::optional<QString> keyText(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return std::nullopt;
    switch (v.typeId()) {
        case QMetaType::Bool: return QString::number(v.toBool() ? 1 : 0);
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Long:
        case QMetaType::Short: return QString::number(v.toLongLong());
        case QMetaType::Double:
        case QMetaType::Float: {
            char text[64];
            sqlite3_snprintf(sizeof text, text, "%!.15g", v.toDouble());
            return QString::fromLatin1(text);
        }
        default: return v.toString();
    }
}

// One key as the test compares it, a part per column: "T<length>:<text>", or "N" for a NULL
// that matches NULL. `looked`: the key of a row to be written, whose NULL is looked for as
// nullKey says; otherwise the key of a row in the target, where nothing matches a NULL looked
// for as the empty text (none then).
std::optional<QString> keyOf(const QStringList& key, const std::function<QVariant(int)>& value, NullKey nullKey,
                             bool looked) {
    QString out;
    for (int i = 0; i < key.size(); ++i) {
        std::optional<QString> text = keyText(value(i));
        if (!text) {
            if (nullKey == NullKey::MatchesNull) {
                out += QLatin1Char('N');
                continue;
            }
            if (!looked) return std::nullopt;
            text = QString();
        }
        out += QLatin1Char('T') + QString::number(text->size()) + QLatin1Char(':') + *text;
    }
    return out;
}

// The key a row to be written looks for ...
std::optional<QString> lookedFor(const CopiedRow& row, const QStringList& key, NullKey nullKey) {
    return keyOf(key, [&](int i) { return row.value(key[i]); }, nullKey, true);
}

// ... and the key it holds once written, which later rows may find.
std::optional<QString> stored(const CopiedRow& row, const QStringList& key, NullKey nullKey) {
    return keyOf(key, [&](int i) { return row.value(key[i]); }, nullKey, false);
}

// The keys that the target holds among those the rows look for: read in one query, narrowed
// by every key column in which all the rows look for the same value (a row matches only where
// those match too).
QSet<QString> presentKeys(Connection& to, const QString& table, const QStringList& key, NullKey nullKey,
                          const std::vector<CopiedRow>& rows) {
    QStringList names;
    for (const QString& k : key) names << quoted(k);
    Where shared;
    for (const QString& k : key) {
        const QVariant first = rows.front().value(k);
        const std::optional<QString> text = keyText(first);
        const bool same = std::all_of(rows.begin(), rows.end(), [&](const CopiedRow& r) {
            const std::optional<QString> t = keyText(r.value(k));
            return nullKey == NullKey::MatchesNull ? t == text : t.value_or(QString()) == text.value_or(QString());
        });
        if (!same) continue;
        if (nullKey == NullKey::MatchesNull)
            shared.raw(quoted(k) + QStringLiteral(" is ?"), {first});
        else
            shared.raw(quoted(k) + QStringLiteral(" = ?"), {text ? first : QVariant(QString())});
    }
    const Recordset present =
        to.query(QStringLiteral("select %1 from %2").arg(names.join(QStringLiteral(", ")), quoted(table)) +
                     (shared.isEmpty() ? QString() : QStringLiteral(" where ") + shared.sql),
                 shared.params);
    QSet<QString> out;
    out.reserve(present.RecordCount());
    for (int r = 0; r < present.RecordCount(); ++r)
        if (const auto k = keyOf(key, [&](int i) { return present.valueAt(r, i); }, nullKey, false)) out.insert(*k);
    return out;
}

}  // namespace

std::vector<size_t> rowsToWrite(Connection& to, const QString& table, const std::vector<CopiedRow>& rows,
                                const QStringList& skipKey, NullKey nullKey) {
    std::vector<size_t> out;
    if (rows.empty()) return out;
    if (skipKey.isEmpty()) {
        for (size_t i = 0; i < rows.size(); ++i) out.push_back(i);
        return out;
    }
    QSet<QString> present = presentKeys(to, table, skipKey, nullKey, rows);
    for (size_t i = 0; i < rows.size(); ++i) {
        if (present.contains(*lookedFor(rows[i], skipKey, nullKey))) continue;
        out.push_back(i);
        if (const auto k = stored(rows[i], skipKey, nullKey)) present.insert(*k);
    }
    return out;
}

std::vector<size_t> firstOfKey(const std::vector<CopiedRow>& rows, const QStringList& key, NullKey nullKey) {
    std::vector<size_t> out(rows.size());
    QHash<QString, size_t> held;  // each key held, by the row that holds it first
    for (size_t i = 0; i < rows.size(); ++i) {
        out[i] = i;
        if (key.isEmpty()) continue;
        if (const auto at = held.constFind(*lookedFor(rows[i], key, nullKey)); at != held.cend())
            out[i] = *at;
        else if (const auto k = stored(rows[i], key, nullKey))
            held.insert(*k, i);
    }
    return out;
}

int writeRows(Connection& to, const QString& table, const std::vector<CopiedRow>& rows, const QStringList& skipKey,
              NullKey nullKey) {
    QStringList columns;
    QString sql;
    int written = 0;
    for (size_t i : rowsToWrite(to, table, rows, skipKey, nullKey)) {
        const CopiedRow& row = rows[i];
        if (sql.isEmpty() || row.columns != columns) {
            columns = row.columns;
            sql = insertSql(table, columns);
        }
        to.execute(sql, row.values);
        ++written;
    }
    return written;
}

bool writeRow(Connection& to, const QString& table, const CopiedRow& row, const QStringList& skipKey,
              NullKey nullKey) {
    return writeRows(to, table, {row}, skipKey, nullKey) > 0;
}

namespace {

// The update of updateByIds and updateFromRows: each row, by its id, takes `sets`, which reads
// the row's own value as v.value (and, through `from`, what that value finds), a few hundred
// rows per statement.
template <typename Value>
void updateEach(Connection& conn, const QString& table, const QString& sets, const QString& from,
                const std::vector<std::pair<qint64, Value>>& rows) {
    constexpr size_t kChunk = 400;
    for (size_t at = 0; at < rows.size(); at += kChunk) {
        const size_t to = std::min(rows.size(), at + kChunk);
        QStringList values;
        QVariantList params;
        for (size_t i = at; i < to; ++i) {
            values << QStringLiteral("(?, ?)");
            params << rows[i].first << QVariant::fromValue(rows[i].second);
        }
        conn.execute(QStringLiteral("UPDATE %1 SET %2 FROM (SELECT column1 AS id, column2 AS value FROM (VALUES %3)) "
                                    "AS v %4 WHERE %1.ID = v.id")
                         .arg(quoted(table), sets, values.join(QStringLiteral(", ")), from),
                     params);
    }
}

}  // namespace

void updateByIds(Connection& conn, const QString& table, const QString& column,
                 const std::vector<std::pair<qint64, QVariant>>& rows) {
    updateEach(conn, table, quoted(column) + QStringLiteral(" = v.value"), {}, rows);
}

void updateFromRows(Connection& conn, const QString& table, const QStringList& columns, const QString& source,
                    const std::vector<std::pair<qint64, qint64>>& rows) {
    QStringList sets;
    for (const QString& c : columns) sets << QStringLiteral("%1 = s.%1").arg(quoted(c));
    updateEach(conn, table, sets.join(QStringLiteral(", ")),
               QStringLiteral("JOIN %1 s ON s.rowid = v.value").arg(quoted(source)), rows);
}

QVariant CopiedRow::value(const QString& column) const {
    const int i = columnIndex(columns, column);
    return i < 0 ? QVariant() : values.at(i);
}

void CopiedRow::set(const QString& column, const QVariant& value) {
    const int i = columnIndex(columns, column);
    if (i >= 0) {
        values[i] = value;
    } else {
        columns << column;
        values << value;
    }
}

}  // namespace db
