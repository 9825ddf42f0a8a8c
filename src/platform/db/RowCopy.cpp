/*
 * Builds rows for a target table out of a source snapshot and given values, and attaches other
 * database files to read from. plan() reads the source with snapshot(), maps each row with row()
 * and lets rowsToWrite() choose those to insert; copy() then writes that plan. row() and write()
 * offer the same steps singly. row() keeps its column mapping in mutable members, so even const
 * calls on one RowCopier must not run at the same time in several threads.
 */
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
#include "platform/db/Rows.h"
#include "platform/db/SchemaText.h"

#include <sqlite3.h>

namespace db {

namespace {

bool isRowId(const QString& column) { return sameName(column, QStringLiteral("ID")); }

// Returns a pointer into the caller's list, so that a value given as NULL differs from a column
// not given at all (nullptr). If a column is listed twice, the first entry counts.
const QVariant* valueOf(const std::vector<ColumnValue>& values, const QString& column) {
    for (const ColumnValue& v : values)
        if (sameName(v.column, column)) return &v.value;
    return nullptr;
}

}  // namespace

RowCopier::RowCopier(Connection& from, Connection& to, RowCopy copy)
    : m_from(from), m_to(to), m_copy(std::move(copy)) {
    m_target = m_copy.targetTable.isEmpty() ? m_copy.table : m_copy.targetTable;
    for (const QString& c : m_to.columns(m_target, QStringLiteral("main")))
        if (!isRowId(c)) m_targetColumns << c;
    if (m_targetColumns.isEmpty())
        throw DbError(QStringLiteral("テーブル「%1」がありません。").arg(m_target));
    // A wrong target name fails here, before any row is read. ID fails too, since m_targetColumns
    // leaves it out. Source names in `renamed` are not checked: one that the source lacks counts
    // as a missing column in row().
    auto requireTarget = [&](const QString& column) {
        if (columnIndex(m_targetColumns, column) < 0)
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
    // The mapping is worked out again only when the column names change, so once for all rows of a
    // snapshot.
    if (source.fieldNames() != m_sourceColumns) {
        m_sourceColumns = source.fieldNames();
        m_sourceIndex.clear();
        for (const QString& target : m_targetColumns) {
            QString name = target;
            // A rename replaces the lookup by the column's own name. With A renamed from B, a
            // source that has A but no B gives -1, and A falls to `otherwise` or its default.
            for (const auto& [to, from] : m_copy.renamed)
                if (sameName(to, target)) name = from;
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
    // The names are searched only when the counts differ. An unknown column, or ID, then throws; a
    // column given twice also gets here but passes.
    if (given != qsizetype(values.size()))
        for (const ColumnValue& v : values)
            if (columnIndex(m_targetColumns, v.column) < 0)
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

// The order also decides results: where two source rows share a skipKey value, the earlier one is
// written.
Recordset RowCopier::snapshot(const Where& where, const QString& orderBy) const {
    return m_from.query(QStringLiteral("select * from ") + sourceName() +
                            (where.isEmpty() ? QString() : QStringLiteral(" where ") + where.sql) +
                            QStringLiteral(" order by ") + (orderBy.isEmpty() ? QStringLiteral("rowid") : orderBy),
                        where.params);
}

// The source is read completely before the first insert, so a copy within one table never meets
// its own new rows.
int RowCopier::copy(const Where& where, const std::vector<ColumnValue>& values, const QString& orderBy) const {
    // The plan has left out every row that skipKey skips.
    return writeRows(m_to, m_target, plan(where, values, orderBy).written);
}

RowCopier::Plan RowCopier::plan(const Where& where, const std::vector<ColumnValue>& values,
                                const QString& orderBy) const {
    Plan out{snapshot(where, orderBy), {}, {}};
    std::vector<CopiedRow> rows;
    rows.reserve(out.source.RecordCount());
    for (int r = 0; r < out.source.RecordCount(); ++r) rows.push_back(row(out.source, r, values));
    // rows and written run in parallel: with three source rows of which the second is skipped,
    // rows is 0, 2, and written[1] was made from source row 2.
    for (size_t i : rowsToWrite(m_to, m_target, rows, m_copy.skipKey, m_copy.nullKey)) {
        out.rows.push_back(int(i));
        out.written.push_back(std::move(rows[i]));
    }
    return out;
}

Attached::Attached(Connection& conn, const QString& path, const QString& name) : m_conn(conn), m_name(name) {
    // The name becomes a schema name in SQL, so only plain identifiers pass; main and temp are
    // SQLite's own schemas.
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
    // SQLite reads this text as a URI only when URI names are enabled for the connection. If the
    // statement throws, the destructor does not run, so nothing is detached that was never
    // attached.
    conn.execute(QStringLiteral("ATTACH DATABASE ? AS ") + quoted(name), {QString::fromUtf8(uri.toEncoded())});
}

// m_conn is a plain reference, so the connection must outlive this object.
Attached::~Attached() {
    // Never made to fail (a destructor cannot report it); a database that stays attached
    // only until the connection closes harms nothing.
    m_conn.quietly(("DETACH DATABASE " + quoted(m_name)).toUtf8().constData());
}

}  // namespace db
