#include "platform/db/RowCopy.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QUrl>
#include <algorithm>
#include <functional>
#include <optional>

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

#include <sqlite3.h>

namespace db {

namespace {

QString marks(qsizetype n) {
    QStringList m;
    for (qsizetype i = 0; i < n; ++i) m << QStringLiteral("?");
    return m.join(QLatin1Char(','));
}

// A table or column name as the statement spells it: as it is when the engine reads it so
// (statements then read as the program's others do), otherwise quoted.
QString quoted(const QString& name) {
    bool plain = !name.isEmpty() && !name.front().isDigit();
    bool ascii = true;
    for (const QChar ch : name) {
        if (ch.unicode() >= 0x80) {
            ascii = false;
            continue;
        }
        plain = plain && (ch.isLetterOrNumber() || ch == QLatin1Char('_'));
    }
    if (plain && ascii) {
        const QByteArray latin = name.toLatin1();
        plain = !sqlite3_keyword_check(latin.constData(), int(latin.size()));
    }
    if (plain) return name;
    QString n = name;
    n.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + n + QLatin1Char('"');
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

int writeRows(Connection& to, const QString& table, const std::vector<CopiedRow>& rows, const QStringList& skipKey,
              NullKey nullKey) {
    if (rows.empty()) return 0;
    std::optional<QSet<QString>> present;
    if (!skipKey.isEmpty()) present = presentKeys(to, table, skipKey, nullKey, rows);
    QStringList columns;
    QString sql;
    int written = 0;
    for (const CopiedRow& row : rows) {
        if (present && present->contains(*lookedFor(row, skipKey, nullKey))) continue;
        if (sql.isEmpty() || row.columns != columns) {
            columns = row.columns;
            sql = insertSql(table, columns);
        }
        to.execute(sql, row.values);
        ++written;
        if (present)
            if (const auto k = stored(row, skipKey, nullKey)) present->insert(*k);
    }
    return written;
}

bool writeRow(Connection& to, const QString& table, const CopiedRow& row, const QStringList& skipKey,
              NullKey nullKey) {
    return writeRows(to, table, {row}, skipKey, nullKey) > 0;
}

namespace {

bool isRowId(const QString& column) { return column.compare(QLatin1String("ID"), Qt::CaseInsensitive) == 0; }

const QVariant* valueOf(const std::vector<ColumnValue>& values, const QString& column) {
    for (const ColumnValue& v : values)
        if (v.column == column) return &v.value;
    return nullptr;
}

}  // namespace

QVariant CopiedRow::value(const QString& column) const {
    const qsizetype i = columns.indexOf(column);
    return i < 0 ? QVariant() : values.at(i);
}

void CopiedRow::set(const QString& column, const QVariant& value) {
    const qsizetype i = columns.indexOf(column);
    if (i >= 0) {
        values[i] = value;
    } else {
        columns << column;
        values << value;
    }
}

RowCopier::RowCopier(Connection& from, Connection& to, RowCopy copy)
    : m_from(from), m_to(to), m_copy(std::move(copy)) {
    m_target = m_copy.targetTable.isEmpty() ? m_copy.table : m_copy.targetTable;
    for (const QString& c : m_to.columns(m_target, QStringLiteral("main")))
        if (!isRowId(c)) m_targetColumns << c;
    if (m_targetColumns.isEmpty())
        throw DbError(QStringLiteral("テーブル「%1」がありません。").arg(m_target));
    auto requireTarget = [&](const QString& column) {
        if (!m_targetColumns.contains(column))
            throw DbError(QStringLiteral("テーブル「%1」に列「%2」がありません。").arg(m_target, column));
    };
    for (const auto& [target, source] : m_copy.renamed) requireTarget(target);
    for (const ColumnValue& v : m_copy.otherwise) requireTarget(v.column);
    for (const QString& k : m_copy.skipKey) requireTarget(k);
}

QString RowCopier::sourceName() const {
    if (m_copy.sourceDatabase == QLatin1String("main")) return quoted(m_copy.table);
    return quoted(m_copy.sourceDatabase) + QLatin1Char('.') + quoted(m_copy.table);
}

CopiedRow RowCopier::row(const Recordset& source, int r, const std::vector<ColumnValue>& values) const {
    if (source.fieldNames() != m_sourceColumns) {
        m_sourceColumns = source.fieldNames();
        m_sourceIndex.clear();
        for (const QString& target : m_targetColumns) {
            QString name = target;
            for (const auto& [to, from] : m_copy.renamed)
                if (to == target) name = from;
            m_sourceIndex.push_back(source.fieldIndex(name));
        }
    }
    CopiedRow out;
    out.columns.reserve(m_targetColumns.size());
    out.values.reserve(m_targetColumns.size());
    qsizetype given = 0;
    for (qsizetype i = 0; i < m_targetColumns.size(); ++i) {
        const QString& column = m_targetColumns[i];
        if (const QVariant* value = valueOf(values, column)) {
            ++given;
            out.columns << column;
            out.values << *value;
        } else if (m_sourceIndex[i] >= 0) {
            out.columns << column;
            out.values << source.valueAt(r, m_sourceIndex[i]);
        } else if (const QVariant* fallback = valueOf(m_copy.otherwise, column)) {
            out.columns << column;
            out.values << *fallback;
        }
        // Otherwise the column keeps its declared default.
    }
    if (given != qsizetype(values.size()))
        for (const ColumnValue& v : values)
            if (!m_targetColumns.contains(v.column))
                throw DbError(QStringLiteral("テーブル「%1」に列「%2」がありません。").arg(m_target, v.column));
    // Rows of one copy mostly write the same columns: they share one list, and the writers
    // know it at a glance.
    if (out.columns == m_lastColumns)
        out.columns = m_lastColumns;
    else
        m_lastColumns = out.columns;
    return out;
}

bool RowCopier::write(const CopiedRow& row) const { return write(std::vector<CopiedRow>{row}) > 0; }

int RowCopier::write(const std::vector<CopiedRow>& rows) const {
    return writeRows(m_to, m_target, rows, m_copy.skipKey, m_copy.nullKey);
}

int RowCopier::copy(const Where& where, const std::vector<ColumnValue>& values, const QString& orderBy) const {
    const Recordset source = m_from.query(QStringLiteral("select * from ") + sourceName() +
                                              (where.isEmpty() ? QString() : QStringLiteral(" where ") + where.sql) +
                                              QStringLiteral(" order by ") +
                                              (orderBy.isEmpty() ? QStringLiteral("rowid") : orderBy),
                                          where.params);
    std::vector<CopiedRow> rows;
    rows.reserve(source.RecordCount());
    for (int r = 0; r < source.RecordCount(); ++r) rows.push_back(row(source, r, values));
    return write(rows);
}

Attached::Attached(Connection& conn, const QString& path, const QString& name) : m_conn(conn), m_name(name) {
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!plain.match(name).hasMatch() || name.compare(QLatin1String("main"), Qt::CaseInsensitive) == 0 ||
        name.compare(QLatin1String("temp"), Qt::CaseInsensitive) == 0)
        throw DbError(QStringLiteral("データベースの別名「%1」は使えません。").arg(name));
    if (!QFileInfo(path).isFile())
        throw DbError(QStringLiteral("データベースファイル '%1' が見つかりません。").arg(path), DbError::Kind::Missing,
                      QStringLiteral("データベースファイルがありません。"));
    // Read-only by the engine itself: mode=ro in the file's URI.
    QUrl uri = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
    uri.setQuery(QStringLiteral("mode=ro"));
    conn.execute(QStringLiteral("ATTACH DATABASE ? AS ") + quoted(name), {QString::fromUtf8(uri.toEncoded())});
}

Attached::~Attached() {
    // Never made to fail (a destructor cannot report it); a database that stays attached
    // only until the connection closes harms nothing.
    m_conn.quietly(("DETACH DATABASE " + quoted(m_name)).toUtf8().constData());
}

}  // namespace db
