#include "platform/db/RowCopy.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>
#include <algorithm>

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

// The insert of a row with these columns (see writeRow).
QString insertSql(const QString& table, const QStringList& columns, const QStringList& skipKey) {
    QStringList names;
    for (const QString& c : columns) names << quoted(c);
    // The target's own table: the engine looks in the main database before any attached one.
    const QString target = quoted(table);
    QString sql = QStringLiteral("insert into %1 (%2) ").arg(target, names.join(QStringLiteral(", ")));
    if (skipKey.isEmpty()) return sql + QStringLiteral("values (%1)").arg(marks(columns.size()));
    QStringList same;
    for (const QString& k : skipKey) same << quoted(k) + QStringLiteral(" is ?");
    return sql + QStringLiteral("select %1 where not exists (select 1 from %2 where %3)")
                     .arg(marks(columns.size()), target, same.join(QStringLiteral(" and ")));
}

bool writeWith(Connection& to, const QString& sql, const CopiedRow& row, const QStringList& skipKey) {
    if (skipKey.isEmpty()) return to.execute(sql, row.values) > 0;
    QVariantList params = row.values;
    for (const QString& k : skipKey) params << row.value(k);
    return to.execute(sql, params) > 0;
}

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

bool RowCopier::write(const CopiedRow& row) const {
    if (row.columns != m_sqlColumns) {
        m_sqlColumns = row.columns;
        m_sql = insertSql(m_target, row.columns, m_copy.skipKey);
    }
    return writeWith(m_to, m_sql, row, m_copy.skipKey);
}

bool writeRow(Connection& to, const QString& table, const CopiedRow& row, const QStringList& skipKey) {
    return writeWith(to, insertSql(table, row.columns, skipKey), row, skipKey);
}

int writeRows(Connection& to, const QString& table, const std::vector<CopiedRow>& rows, const QStringList& skipKey) {
    QStringList columns;
    QString sql;
    int written = 0;
    for (const CopiedRow& row : rows) {
        if (sql.isEmpty() || row.columns != columns) {
            columns = row.columns;
            sql = insertSql(table, columns, skipKey);
        }
        if (writeWith(to, sql, row, skipKey)) ++written;
    }
    return written;
}

int RowCopier::copy(const Where& where, const std::vector<ColumnValue>& values, const QString& orderBy) const {
    const Recordset source = m_from.query(QStringLiteral("select * from ") + sourceName() +
                                              (where.isEmpty() ? QString() : QStringLiteral(" where ") + where.sql) +
                                              QStringLiteral(" order by ") +
                                              (orderBy.isEmpty() ? QStringLiteral("rowid") : orderBy),
                                          where.params);
    int written = 0;
    for (int r = 0; r < source.RecordCount(); ++r)
        if (write(row(source, r, values))) ++written;
    return written;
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
