/*
 * Keeps a query's whole result in memory and writes changes back one row at a time. Requery fills
 * m_rows, which moves, sorting and field reads work on, and m_queryOrder, a second copy that lets
 * Sort return to the original order, so a stored change must reach both. Edits gather in
 * m_pending, with a flag per column in m_dirty, until Update sends them, and moving off an edited
 * row calls Update first. Writing needs a single table in the SQL and an ID column in the result,
 * because statements find their row by ID.
 */
#include "platform/db/Recordset.h"

#include <QRegularExpression>
#include <algorithm>

#include "platform/db/Connection.h"
#include "platform/db/Rows.h"
#include "platform/db/SchemaText.h"

namespace db {

void runQuery(Connection& c, const QString& sql, const QVariantList& params, QStringList& cols,
              std::vector<QVariantList>& rows);

namespace {
// "select * from T [where ...]" names one table whose rows can be written back.
QString singleTableOf(const QString& sql) {
    static const QRegularExpression re(QStringLiteral(R"(^\s*select\s+\*\s+from\s+(\S+?)(\s|$))"),
                                       QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(sql);
    if (!m.hasMatch()) return {};
    QString t = m.captured(1);
    if (t.contains(QLatin1Char(',')) || t.contains(QLatin1Char('('))) return {};
    if (t.startsWith(QLatin1Char('[')) && t.endsWith(QLatin1Char(']'))) t = t.mid(1, t.size() - 2);
    if (t.startsWith(QLatin1Char('"')) && t.endsWith(QLatin1Char('"'))) t = t.mid(1, t.size() - 2);
    // The word is looked for in the whole statement, not just after the table name, and finding it
    // makes the recordset read-only.
    static const QRegularExpression join(QStringLiteral(R"(\bjoin\b)"), QRegularExpression::CaseInsensitiveOption);
    if (join.match(sql).hasMatch()) return {};
    return t;
}

// A total order for sorting: NULL first, then numbers by value, then texts. Values of
// different kinds never compare as equal, so that the sort order is well defined.
int compareValues(const QVariant& a, const QVariant& b) {
    auto rank = [](const QVariant& v) {
        if (!v.isValid() || v.isNull()) return 0;
        switch (v.typeId()) {
            case QMetaType::LongLong:
            case QMetaType::Int:
            case QMetaType::Double:
            case QMetaType::Bool:
                return 1;
            default:
                return 2;
        }
    };
    const int ra = rank(a), rb = rank(b);
    if (ra != rb) return ra < rb ? -1 : 1;
    if (ra == 0) return 0;
    if (ra == 1) {
        // Doubles are used only when one side is a double. Two integers are compared as 64-bit
        // values, because large neighbours such as 9007199254740992 and 9007199254740993 would
        // become equal as doubles.
        if (a.typeId() == QMetaType::Double || b.typeId() == QMetaType::Double) {
            const double x = a.toDouble(), y = b.toDouble();
            return x < y ? -1 : x > y ? 1 : 0;
        }
        const qlonglong x = a.toLongLong(), y = b.toLongLong();
        return x < y ? -1 : x > y ? 1 : 0;
    }
    const int c = QString::compare(a.toString(), b.toString());
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

}  // namespace

// The connection must be owned by a shared_ptr: otherwise weak_from_this() gives an expired
// pointer and conn() throws in this first Requery. No move handler is set yet, so the first load
// notifies nobody.
Recordset::Recordset(Connection& conn, const QString& sql, const QVariantList& params)
    : m_conn(&conn), m_connAlive(conn.weak_from_this()), m_sql(sql), m_params(params) {
    Requery();
}

Connection& Recordset::conn() const {
    if (!m_conn || m_connAlive.expired()) throw DbError(QStringLiteral("データベースが開かれていません。"));
    return *m_conn;
}

// Unlike the moves, this drops a pending edit or new row instead of writing it. A
// default-constructed recordset has no connection and stays empty. With an empty result m_pos is 0
// and both isEOF() and isBOF() are true.
void Recordset::Requery() {
    if (!m_conn) return;
    // Read into fresh lists first: a query that fails halfway leaves the snapshot whole.
    QStringList columns;
    std::vector<QVariantList> rows;
    runQuery(conn(), m_sql, m_params, columns, rows);
    m_columns = std::move(columns);
    m_rows = std::move(rows);
    m_queryOrder = m_rows;
    m_idCol = columnIndex(m_columns, QStringLiteral("ID"));
    m_table = singleTableOf(m_sql);
    m_editing = m_adding = false;
    m_pos = 0;
    moved();
}

int Recordset::fieldIndex(const QString& name) const { return columnIndex(m_columns, name); }

int Recordset::requireColumn(const QString& name) const {
    int i = fieldIndex(name);
    if (i < 0) throw DbError(QStringLiteral("項目 '%1' が見つかりません。").arg(name));
    return i;
}

// m_deleted needs its own test because m_pos may then be a valid index, that of the row after the
// deleted one.
void Recordset::requireRow() const {
    if (m_adding) return;
    if (isEOF() || isBOF() || m_deleted)
        throw DbError(QStringLiteral("BOF と EOF のいずれかが True になっているか、または現在のレコードが削除されています。"));
}

// Callers set m_pos before they come here, so that the handler can already read the new row.
void Recordset::moved() {
    m_deleted = false;
    if (m_onMove) m_onMove();
}

void Recordset::MoveFirst() {
    // Update must run before m_pos changes, as it takes the row to write from m_pos. If it throws,
    // the position stays and the edit is still pending.
    Update();
    m_pos = 0;
    moved();
}
void Recordset::MoveLast() {
    Update();
    m_pos = m_rows.empty() ? 0 : RecordCount() - 1;
    moved();
}
void Recordset::MoveNext() {
    // No Update is needed here: Delete drops pending changes, setField refuses a deleted row, and
    // AddNew clears m_deleted.
    if (m_deleted) {  // the row that followed the deleted one is already at m_pos
        moved();
        return;
    }
    if (isEOF()) throw DbError(QStringLiteral("EOF を越えて移動することはできません。"));
    Update();
    ++m_pos;
    moved();
}
void Recordset::MovePrevious() {
    if (m_deleted) {
        --m_pos;
        moved();
        return;
    }
    if (isBOF()) throw DbError(QStringLiteral("BOF を越えて移動することはできません。"));
    Update();
    --m_pos;
    moved();
}
// Steps beyond either end stop at BOF (-1) or EOF (RecordCount()) instead of throwing. Example:
// rows A, B, C with B deleted leave m_pos at 1, on C. Move(1) starts from 0 and lands on 1, which
// is C; Move(-1) starts from 1 and lands on 0, which is A.
void Recordset::Move(int rows) {
    Update();
    // From a deleted row, one row forward is the row that followed it (m_pos itself).
    const int from = m_deleted && rows > 0 ? m_pos - 1 : m_pos;
    m_pos = std::clamp(from + rows, -1, RecordCount());
    moved();
}

void Recordset::setAbsolutePosition(int pos1) {
    // The range is checked before Update, so a pending new row does not count yet.
    if (pos1 < 1 || pos1 > RecordCount()) throw DbError(QStringLiteral("位置が範囲外です。"));
    Update();
    m_pos = pos1 - 1;
    moved();
}

QVariant Recordset::Bookmark() const {
    requireRow();
    if (m_idCol >= 0) return m_rows[m_pos][m_idCol];
    // Without an ID the bookmark names a place, not a row: after Sort the same number can stand
    // for another row.
    return m_pos;
}

void Recordset::setBookmark(const QVariant& bm) {
    Update();
    if (m_idCol >= 0) {
        for (int i = 0; i < RecordCount(); ++i)
            if (m_rows[i][m_idCol] == bm) {
                m_pos = i;
                moved();
                return;
            }
        throw DbError(QStringLiteral("ブックマークが無効です。"));
    }
    int i = bm.toInt();
    if (i < 0 || i >= RecordCount()) throw DbError(QStringLiteral("ブックマークが無効です。"));
    m_pos = i;
    moved();
}

void Recordset::Sort(const QString& spec) {
    Update();
    // Only the branch that restores the query order uses this. It must be taken before m_rows is
    // rebuilt, while m_pos still points at the row.
    QVariant current = (!isEOF() && !isBOF() && m_idCol >= 0) ? m_rows[m_pos][m_idCol] : QVariant();
    if (spec.trimmed().isEmpty()) {
        // Back to the query order, keeping rows added or deleted since.
        std::vector<QVariantList> out;
        // Rows are matched by all their values. With A, B, C in m_queryOrder and C, A in m_rows,
        // the result is A, C; rows that m_queryOrder lacks follow at the end.
        for (const auto& r : m_queryOrder) {
            auto it = std::find(m_rows.begin(), m_rows.end(), r);
            if (it != m_rows.end()) out.push_back(r);
        }
        for (const auto& r : m_rows)
            if (std::find(out.begin(), out.end(), r) == out.end()) out.push_back(r);
        m_rows = std::move(out);
    } else {
        struct Key {
            int col;
            bool desc;
        };
        std::vector<Key> keys;
        // "[Name] desc, Code" gives two keys, Name descending and then Code ascending. A second
        // word other than DESC means ascending. An unknown column throws here, before m_rows is
        // touched.
        for (const QString& term : spec.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            QStringList parts = term.trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts);
            if (parts.isEmpty()) continue;
            bool desc = parts.size() > 1 && parts[1].compare(QLatin1String("DESC"), Qt::CaseInsensitive) == 0;
            QString name = parts[0];
            if ((name.startsWith(QLatin1Char('[')) && name.endsWith(QLatin1Char(']'))) ||
                (name.startsWith(QLatin1Char('"')) && name.endsWith(QLatin1Char('"'))))
                name = name.mid(1, name.size() - 2);
            keys.push_back({requireColumn(name), desc});
        }
        // Sort positions rather than rows, so that the current row is followed also
        // without an ID column.
        std::vector<int> order(m_rows.size());
        for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
        // Rows equal in all keys keep their present order, so an earlier Sort still shows among
        // them. DESC turns the whole order round: NULL, 2, 10, "a" becomes "a", 10, 2, NULL.
        std::stable_sort(order.begin(), order.end(), [&](int x, int y) {
            for (const Key& k : keys) {
                const int c = compareValues(m_rows[x][k.col], m_rows[y][k.col]);
                if (c != 0) return k.desc ? c > 0 : c < 0;
            }
            return false;
        });
        const bool onRow = !isEOF() && !isBOF() && !m_deleted;
        std::vector<QVariantList> sorted;
        sorted.reserve(order.size());
        int newPos = 0;
        for (size_t i = 0; i < order.size(); ++i) {
            // order[i] is the old index of the row now placed at i. With m_pos 2 and an order of
            // 2, 0, 1, the current row moves to position 0. At BOF, at EOF or on a deleted row,
            // newPos stays 0, the first row.
            if (onRow && order[i] == m_pos) newPos = static_cast<int>(i);
            sorted.push_back(std::move(m_rows[order[i]]));
        }
        m_rows = std::move(sorted);
        m_pos = newPos;
        moved();
        return;
    }
    if (current.isValid()) {
        for (int i = 0; i < RecordCount(); ++i)
            if (m_rows[i][m_idCol] == current) m_pos = i;
    } else {
        m_pos = 0;
    }
    moved();
}

QVariant Recordset::field(int i) const {
    if (i < 0 || i >= m_columns.size()) throw DbError(QStringLiteral("項目番号 %1 は範囲外です。").arg(i));
    // A new row is read from m_pending alone, and its unset columns read as NULL until Update
    // fetches the stored defaults. In an edited row only the columns that were set come from
    // m_pending.
    if (m_editing || m_adding) {
        if (m_dirty[i] || m_adding) return m_pending[i];
    }
    requireRow();
    return m_rows[m_pos][i];
}

QVariant Recordset::field(const QString& name) const { return field(requireColumn(name)); }

// Reads the snapshot only: a pending change of that row does not show here.
QVariant Recordset::valueAt(int row, int column) const {
    if (row < 0 || row >= RecordCount() || column < 0 || column >= m_columns.size())
        throw DbError(QStringLiteral("位置が範囲外です。"));
    return m_rows[row][column];
}

QVariant Recordset::valueAt(int row, const QString& name) const { return valueAt(row, requireColumn(name)); }

qint64 Recordset::idAt(int row) const {
    if (m_idCol < 0) throw DbError(QStringLiteral("ID 列がありません。"));
    return valueAt(row, m_idCol).toLongLong();
}

// The first change to a row starts the edit by copying the row into m_pending. A column counts as
// changed once it is set, even to the value it already had.
void Recordset::setField(int i, const QVariant& v) {
    if (!editable()) throw DbError(QStringLiteral("このレコードセットは更新できません。"));
    if (i < 0 || i >= m_columns.size()) throw DbError(QStringLiteral("項目番号 %1 は範囲外です。").arg(i));
    if (i == m_idCol) throw DbError(QStringLiteral("ID は変更できません。"));
    if (!m_adding && !m_editing) {
        requireRow();
        m_editing = true;
        m_pending = m_rows[m_pos];
        m_dirty.assign(m_columns.size(), false);
    }
    m_pending[i] = v;
    m_dirty[i] = true;
}

void Recordset::setField(const QString& name, const QVariant& v) { setField(requireColumn(name), v); }

void Recordset::AddNew() {
    if (!editable()) throw DbError(QStringLiteral("このレコードセットは更新できません。"));
    // An earlier pending change is stored first. m_pos is not set for the new row, which gets a
    // position only when Update has stored it.
    Update();
    m_adding = true;
    m_editing = false;
    m_deleted = false;
    m_pending = QVariantList();
    for (int i = 0; i < m_columns.size(); ++i) m_pending << QVariant();
    m_dirty.assign(m_columns.size(), false);
}

void Recordset::Update() {
    if (!m_adding && !m_editing) return;
    QStringList cols;
    QVariantList vals;
    for (int i = 0; i < m_columns.size(); ++i) {
        // Only columns that were set are sent. In an insert the others take their defaults; in an
        // update, changes that others made to them in the table are not overwritten.
        if (i == m_idCol || !m_dirty[i]) continue;
        cols << quoted(m_columns[i]);
        vals << m_pending[i];
    }
    if (m_adding) {
        QString sql;
        // SQL allows no empty column list, so a new row with nothing set needs this form.
        if (cols.isEmpty())
            sql = QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quoted(m_table));
        else {
            QStringList marks;
            for (int i = 0; i < cols.size(); ++i) marks << QStringLiteral("?");
            // The arguments go into one arg() call, which fills all places at once; in chained
            // calls a "%2" inside a column name would be taken for a placeholder.
            sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(quoted(m_table), cols.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
        }
        // If this throws, m_adding and m_pending are still set, so the caller can correct a value
        // and try again or call CancelUpdate.
        conn().execute(sql, vals);
        const qint64 newId = conn().lastInsertId();
        // The row is stored: a failure below must not store it a second time.
        m_adding = false;
        // Read the stored row back so that defaults show as the table holds them.
        QStringList c2;
        std::vector<QVariantList> r2;
        // Columns are listed by name, in snapshot order, so that the values fit m_columns even if
        // the table has gained a column since. The query's own condition is not applied: the new
        // row joins the snapshot whether or not it would be selected.
        runQuery(conn(),
                 QStringLiteral("SELECT %1 FROM %2 WHERE ID = ?")
                     .arg([&] {
                         QStringList q;
                         for (const auto& c : m_columns) q << quoted(c);
                         return q.join(QLatin1Char(','));
                     }(),
                          quoted(m_table)),
                 {newId}, c2, r2);
        if (!r2.empty()) {
            m_rows.push_back(r2.front());
            m_queryOrder.push_back(r2.front());
            m_pos = RecordCount() - 1;
            m_deleted = false;
        }
    } else {
        if (!cols.isEmpty()) {
            QStringList sets;
            for (const auto& c : cols) sets << c + QStringLiteral("=?");
            // The ID goes last because its placeholder follows those of the SET list.
            vals << m_rows[m_pos][m_idCol];
            const int changed = conn().execute(QStringLiteral("UPDATE %1 SET %2 WHERE ID = ?")
                                                   .arg(quoted(m_table), sets.join(QLatin1Char(','))),
                                               vals);
            // A row deleted since the snapshot was taken is not written "successfully".
            if (changed == 0)
                throw DbError(QStringLiteral("更新する行が見つかりません。他の処理で削除された可能性があります。"));
            // The old values are kept because m_queryOrder is searched by whole row, and after the
            // change the two lists would no longer match.
            auto old = m_rows[m_pos];
            for (int i = 0; i < m_columns.size(); ++i)
                if (m_dirty[i]) m_rows[m_pos][i] = m_pending[i];
            for (auto& r : m_queryOrder)
                if (r == old) r = m_rows[m_pos];
        }
        // Reached only after success. A failed write leaves the edit pending, so the next move
        // tries it again until it succeeds or CancelUpdate drops it.
        m_editing = false;
    }
}

void Recordset::CancelUpdate() {
    m_adding = false;
    m_editing = false;
    m_pending.clear();
}

void Recordset::Delete() {
    if (!editable()) throw DbError(QStringLiteral("このレコードセットは更新できません。"));
    if (m_adding) {
        CancelUpdate();
        return;
    }
    requireRow();
    // The changes must go with the row: a later Update would otherwise write them to the row that
    // takes its place at m_pos.
    m_editing = false;
    const QVariant id = m_rows[m_pos][m_idCol];
    // The table comes first, so that a failed delete leaves both lists as they were.
    conn().execute(QStringLiteral("DELETE FROM %1 WHERE ID = ?").arg(quoted(m_table)), {id});
    auto old = m_rows[m_pos];
    // The following rows move up by one, so m_pos now indexes the next row, or equals
    // RecordCount() when the last row was deleted.
    m_rows.erase(m_rows.begin() + m_pos);
    m_queryOrder.erase(std::remove(m_queryOrder.begin(), m_queryOrder.end(), old), m_queryOrder.end());
    m_deleted = true;  // see Delete() in the header
}

}  // namespace db
