#pragma once
// A static snapshot of a query, with its row ids, in the manner of a client-side
// static cursor: fields by position and by name, moves, EOF/BOF, bookmarks, sort,
// and AddNew/Update/Delete written back to the table when the query reads one
// table with its ID column ("select * from T ...").

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <memory>
#include <vector>

namespace db {

class Connection;

class Recordset {
public:
    Recordset() = default;
    Recordset(Connection& conn, const QString& sql, const QVariantList& params = {});

    // --- shape
    int fieldCount() const { return m_columns.size(); }
    const QStringList& fieldNames() const { return m_columns; }
    int fieldIndex(const QString& name) const;  // -1 when absent

    // --- position (0 = first row); EOF when past the last row, BOF when before the first
    int RecordCount() const { return static_cast<int>(m_rows.size()); }
    bool isEOF() const { return m_rows.empty() || m_pos >= RecordCount(); }
    bool isBOF() const { return m_rows.empty() || m_pos < 0; }
    bool isEmpty() const { return m_rows.empty(); }
    void MoveFirst();
    void MoveLast();
    void MoveNext();
    void MovePrevious();
    void Move(int rows);
    int AbsolutePosition() const { return isEOF() || isBOF() || m_deleted ? -1 : m_pos + 1; }  // 1-based
    void setAbsolutePosition(int pos1);
    int currentIndex() const { return m_pos; }
    // The bookmark of a row is its row id (ID column) or, without one, its snapshot index.
    QVariant Bookmark() const;
    void setBookmark(const QVariant& bm);
    // Sorts the snapshot by one or more "column [ASC|DESC]" terms; an empty text restores
    // the query order. Keeps the current row current.
    void Sort(const QString& spec);

    // --- fields of the current row. Index i is the i-th column of the result counted
    // from 0, so with "select *" index 0 is ID and index 1 the first data column.
    QVariant field(int i) const;
    QVariant field(const QString& name) const;
    QString text(int i) const { return field(i).toString(); }          // NULL reads as ""
    QString text(const QString& name) const { return field(name).toString(); }
    bool boolean(int i) const { return field(i).toLongLong() != 0; }
    bool boolean(const QString& name) const { return field(name).toLongLong() != 0; }
    int integer(int i) const { return field(i).toInt(); }
    int integer(const QString& name) const { return field(name).toInt(); }
    // The value of a column in any row, without moving.
    QVariant valueAt(int row, int column) const;
    QVariant valueAt(int row, const QString& name) const;
    qint64 idAt(int row) const;

    // --- editing (needs a single-table query with ID)
    bool editable() const { return !m_table.isEmpty() && m_idCol >= 0; }
    const QString& table() const { return m_table; }
    void setField(int i, const QVariant& v);
    void setField(const QString& name, const QVariant& v);
    void AddNew();
    void Update();        // writes the pending new row or changes; no-op when nothing pending
    void CancelUpdate();  // drops pending changes (and a pending new row)
    // Deletes the current row from the table and the snapshot. As with a client cursor
    // the position stays on the deleted row, which can no longer be read, until a move:
    // MoveNext goes to the row that followed it (EOF when it was the last), MovePrevious
    // to the row before it, Move(0) to the row that followed it.
    void Delete();
    bool editPending() const { return m_editing; }
    bool addPending() const { return m_adding; }

    // Re-runs the query (Requery); the position returns to the first row.
    void Requery();

    // Called after every change of the current row.
    void setMoveHandler(std::function<void()> h) { m_onMove = std::move(h); }

private:
    void moved();
    void requireRow() const;
    int requireColumn(const QString& name) const;

    // The connection the snapshot reads and writes through; a recordset that outlives
    // its connection fails with a DbError instead of touching freed memory.
    Connection& conn() const;
    Connection* m_conn = nullptr;
    std::weak_ptr<Connection> m_connAlive;
    QString m_sql;
    QVariantList m_params;
    QStringList m_columns;
    QString m_table;
    int m_idCol = -1;
    std::vector<QVariantList> m_rows;
    std::vector<QVariantList> m_queryOrder;
    int m_pos = -1;
    bool m_editing = false;
    bool m_adding = false;
    bool m_deleted = false;  // the current row was deleted; m_pos is the row that followed it
    QVariantList m_pending;
    std::vector<bool> m_dirty;
    std::function<void()> m_onMove;
};

}  // namespace db
