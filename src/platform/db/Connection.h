#pragma once
// The one layer that talks to SQLite. Every value goes in as a bound parameter.

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/SystemError.h"
#include "platform/files/FolderTree.h"

struct sqlite3;
struct sqlite3_stmt;

namespace db {

class Recordset;

// A database failure; what() and message() carry a description fit for the user.
class DbError : public platform::SystemError {
public:
    // What kind of failure it was, for callers that tell a file that is not a database
    // from one that is only busy.
    enum class Kind { Other, Missing, NotADatabase, Corrupt, Busy, Io, Interrupted };

    explicit DbError(const QString& message, Kind kind = Kind::Other, const QString& reason = {},
                     const QString& detail = {});
    Kind kind() const { return m_kind; }
    // The cause alone, in Japanese, without the file's name (may be empty).
    QString reason() const { return m_reason; }
    // The engine's own words and the statement that failed, for whoever looks into the
    // failure (the message may say it in other words); empty when the engine said nothing.
    QString detail() const { return m_detail; }

private:
    Kind m_kind;
    QString m_reason;
    QString m_detail;
};

// A value that the engine holds as text (or as bytes read as text) but that is no valid
// UTF-8: another program may store any bytes, and read as text they would become U+FFFD
// without a word.
struct InvalidText {
    QStringList columns;  // the query's columns
    QVariantList row;     // the row that holds it, read as every read reads it
    int column = -1;      // the value's index in the row
};

// A file not closed properly: beside it stands a file of the engine's (a journal or a
// write-ahead log) that opening it would read into it or write beside it. Kind Interrupted.
class NotClosedProperly : public DbError {
public:
    // The full path of the journal or the log beside the file.
    const QString& leftover() const { return m_leftover; }

protected:
    NotClosedProperly(const QString& message, const QString& reason, const QString& leftover);

private:
    QString m_leftover;
};

// A file opened for reading only that a write broken off (the program or the computer
// stopped while writing) left unsettled: its journal holds the pages to put back, or its
// write-ahead log holds writes not yet in the file. Reading it would need a write beside it;
// opening it for reading and writing once settles it.
class InterruptedWrite : public NotClosedProperly {
public:
    InterruptedWrite(const QString& path, const QString& leftover);
};

// A write-ahead log beside a file whose header says that it keeps a journal: no log of that
// file's (the engine deletes a file's log before it turns the file back to a journal), but
// another file's, left there when this one was copied in its place. Nothing settles it but
// moving it away, which leaves the file as it was committed.
class StrayLog : public NotClosedProperly {
public:
    StrayLog(const QString& path, const QString& log);
};

// The files the engine keeps beside a database file while its last write is not settled, by
// the endings it gives the file's name: the journal of a write that was broken off (the
// program deletes its journal at the end of every write), and the log of a file another
// program left in write-ahead-log mode, which holds writes already committed. Either belongs
// to that one file, and the engine opens either when it opens the file.
const QStringList& besideTheFile();
// The first entry beside the database file path (besideTheFile) that is no regular file of its
// own: a named pipe, which the engine would wait on for ever, a link of any kind, which the
// engine never follows there, or a folder, either of which would make every change fail to
// open its journal (files::oddInPlaceOfAFile). None when there is none. Nothing is opened.
files::Uncopiable oddBesideTheFile(const QString& path);
// What the messages say of such an entry: what it is, its full path, and what to do.
QString besideTheFileRemedy(const files::Uncopiable& found);

// How a connection opens its file: for reading and writing, or for reading only (the
// engine refuses every change, and nothing is written to the file or beside it; the file
// keeps its journal mode).
enum class Access { ReadWrite, ReadOnly };

class PreparedStatements;

// One row of a query as the engine steps to it (Connection::forEachRow): valid only while
// the visit it is handed to lasts.
class RowView {
public:
    int size() const;
    bool isNull(int i) const;
    // The value as the engine gives it as text, the bytes as stored (empty for NULL): for a
    // reader that only compares values and keeps none.
    QByteArrayView bytes(int i) const;
    // The value as every read reads it (as a Recordset holds it).
    QVariant value(int i) const;

private:
    explicit RowView(sqlite3_stmt* s) : m_s(s) {}
    sqlite3_stmt* m_s;
    friend class Connection;
};

class Connection : public std::enable_shared_from_this<Connection> {
public:
    // Opens an existing database file, for reading and writing unless access says
    // otherwise. Never creates a file: a missing file (kind Missing; kind Io naming what is
    // in the way when a folder above it is missing, shut or a file) or one that is not an
    // SQLite database throws DbError. A file that another program left in write-ahead-log
    // mode is read as it is. For reading only, a file whose log still holds writes, or
    // beside which a broken-off write left its journal, cannot be read without writing
    // beside it and throws InterruptedWrite. A write-ahead log beside a file whose header
    // does not say write-ahead-log mode is another file's: refused with StrayLog before the
    // engine opens the file, which stays as it is, the log too.
    static std::shared_ptr<Connection> open(const QString& path, Access access = Access::ReadWrite);

    // Creates a new empty database file (only for the template build and tests).
    static std::shared_ptr<Connection> create(const QString& path);

    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    void Close();
    bool isOpen() const { return m_db != nullptr; }
    // True when the engine could open the file for reading only (the file or its folder
    // is write-protected); every change would fail.
    bool isReadOnly() const;
    const QString& path() const { return m_path; }

    // Runs one statement; returns the number of rows it changed.
    int execute(const QString& sql, const QVariantList& params = {});
    // Runs several statements without parameters (DDL scripts).
    void executeScript(const QString& sql);
    // A static snapshot of a query (see Recordset).
    Recordset query(const QString& sql, const QVariantList& params = {});
    // The first value of the query's rows, in their order, that is no valid text (see
    // InvalidText), in a row that `counts` accepts (any row when not given); nullopt when
    // every text is valid. Reads only.
    std::optional<InvalidText> firstInvalidText(const QString& sql, const QVariantList& params = {},
                                                const std::function<bool(const InvalidText&)>& counts = {});
    // The rows of a query handed to `visit` one by one as the engine steps to them, for a
    // reader that keeps only a little of each and needs no snapshot.
    void forEachRow(const QString& sql, const QVariantList& params, const std::function<void(const RowView&)>& visit);
    // First column of the first row, or an invalid QVariant when there is no row.
    QVariant scalar(const QString& sql, const QVariantList& params = {});
    qint64 lastInsertId() const;

    // The problems PRAGMA quick_check finds (empty when none). A database too damaged to
    // run it throws DbError of kind Corrupt.
    QStringList quickCheck();

    bool hasTable(const QString& table);
    // In declared order, ID included; of the table in `database` ("main", or an attached
    // database's name) when given, otherwise of the first table of that name the engine finds.
    QStringList columns(const QString& table, const QString& database = QString());
    bool hasColumn(const QString& table, const QString& column);

    // The transaction primitives. They nest: the outermost BeginTrans begins a transaction,
    // each BeginTrans inside it opens a savepoint; CommitTrans and RollbackTrans end the
    // innermost level (a savepoint's commit keeps its changes for the level outside it,
    // which still decides). Procedures do not call these: they run their changes through
    // db::inTransaction (platform/db/Transaction.h), which rolls a level back on failure.
    void BeginTrans();
    void CommitTrans();
    // Ends the innermost level, undoing what it changed; quiet when nothing is open.
    void RollbackTrans();
    bool inTransaction() const { return m_depth > 0; }
    // 0 outside a transaction, 1 in a transaction, 2 and more inside savepoints of it.
    int transactionDepth() const { return m_depth; }

    // Tests: called with the SQL text before each statement runs; throwing from it
    // makes that statement fail as a database failure would.
    void setFaultHook(std::function<void(const QString& sql)> hook) { m_faultHook = std::move(hook); }
    // Tests: the same for every connection of the process, also those a procedure opens
    // and closes by itself (called before the connection's own hook).
    static void setProcessFaultHook(std::function<void(const QString& sql)> hook);

    sqlite3* handle() const { return m_db; }

private:
    Connection() = default;
    void init(Access access);
    void check(int rc, const QString& what) const;
    void beforeStatement(const QString& sql) const;
    void quietly(const char* sql) const;
    void requireTransactionAlive() const;

    std::unique_ptr<PreparedStatements> m_prepared;  // kept for their next use
    sqlite3* m_db = nullptr;
    QString m_path;
    int m_depth = 0;  // open transaction levels (see BeginTrans)
    std::function<void(const QString&)> m_faultHook;
    friend class Recordset;
    friend class Attached;
    friend void runQuery(Connection& c, const QString& sql, const QVariantList& params, QStringList& cols,
                         std::vector<QVariantList>& rows);
};

}  // namespace db
