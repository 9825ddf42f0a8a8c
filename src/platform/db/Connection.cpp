#include "platform/db/Connection.h"

#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStringDecoder>
#include <QUrl>
#include <cmath>
#include <cstring>

#include "platform/db/Recordset.h"
#include "platform/db/SchemaText.h"
#include "platform/files/FolderTree.h"
#include "platform/jptext/JpText.h"

namespace db {

// The statements a connection prepared, by their text, kept for their next use: those that
// build and compare a regulation's document data are long, and preparing them anew each time
// costs as much as a good part of what they then do. A statement in use is out of the store
// (one run again while it is stepping, inside its own visit, is prepared anew), and goes back
// reset, its values cleared, holding no lock; one whose last step failed is not kept.
class PreparedStatements {
public:
    ~PreparedStatements() { clear(); }
    sqlite3_stmt* take(const QString& sql) {
        const auto found = m_kept.constFind(sql);
        if (found == m_kept.constEnd()) return nullptr;
        sqlite3_stmt* s = found->statement;
        m_kept.erase(found);
        return s;
    }
    void giveBack(const QString& sql, sqlite3_stmt* s) {
        if (sqlite3_reset(s) != SQLITE_OK || m_kept.contains(sql)) {
            sqlite3_finalize(s);
            return;
        }
        sqlite3_clear_bindings(s);
        // What one task runs again and again fits; the statement used longest ago makes room.
        if (m_kept.size() >= kKept) {
            auto oldest = m_kept.begin();
            for (auto it = m_kept.begin(); it != m_kept.end(); ++it)
                if (it->used < oldest->used) oldest = it;
            sqlite3_finalize(oldest->statement);
            m_kept.erase(oldest);
        }
        m_kept.insert(sql, {s, ++m_uses});
    }
    void clear() {
        for (const Kept& k : std::as_const(m_kept)) sqlite3_finalize(k.statement);
        m_kept.clear();
    }

private:
    static constexpr qsizetype kKept = 64;
    struct Kept {
        sqlite3_stmt* statement;
        quint64 used;  // when it was last given back
    };
    QHash<QString, Kept> m_kept;
    quint64 m_uses = 0;
};


DbError::DbError(const QString& message, Kind kind, const QString& reason, const QString& detail)
    : SystemError(message), m_kind(kind), m_reason(reason), m_detail(detail) {}

NotClosedProperly::NotClosedProperly(const QString& message, const QString& reason, const QString& leftover)
    : DbError(message, Kind::Interrupted, reason), m_leftover(leftover) {}

InterruptedWrite::InterruptedWrite(const QString& path, const QString& leftover)
    : NotClosedProperly(QStringLiteral("データベース '%1' を開けません。\n書き込みが途中で止まった跡『%2』が残っています。")
                            .arg(path, QDir::toNativeSeparators(leftover)),
                        QStringLiteral("書き込みが途中で止まった跡が残っています。"), leftover) {}

StrayLog::StrayLog(const QString& path, const QString& log)
    : NotClosedProperly(
          QStringLiteral("データベース '%1' は正しく閉じられていません。\n"
                         "このファイルのものではない書き込みの記録『%2』が横に残っています。"
                         "これを別のフォルダへ移してから、やり直してください。")
              .arg(path, QDir::toNativeSeparators(log)),
          QStringLiteral("このファイルのものではない書き込みの記録「%1」が横に残っています。"
                         "これを別のフォルダへ移してから、やり直してください。")
              .arg(QFileInfo(log).fileName()),
          log) {}

namespace {

std::function<void(const QString&)>& processFaultHook() {
    static std::function<void(const QString&)> hook;
    return hook;
}

DbError::Kind kindOf(int rc) {
    switch (rc & 0xff) {
        case SQLITE_NOTADB: return DbError::Kind::NotADatabase;
        case SQLITE_CORRUPT: return DbError::Kind::Corrupt;
        case SQLITE_BUSY:
        case SQLITE_LOCKED: return DbError::Kind::Busy;
        case SQLITE_IOERR:
        case SQLITE_FULL:
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
        case SQLITE_READONLY: return DbError::Kind::Io;
        default: return DbError::Kind::Other;
    }
}

// The engine describes its failures in English; the user reads these instead.
QString reasonOf(int rc) {
    switch (rc & 0xff) {
        case SQLITE_NOTADB: return QStringLiteral("データベースの形式ではありません。");
        case SQLITE_CORRUPT: return QStringLiteral("データベースが壊れています。");
        case SQLITE_BUSY:
        case SQLITE_LOCKED: return QStringLiteral("他の処理が使用中です。");
        case SQLITE_CANTOPEN: return QStringLiteral("ファイルを開けません。");
        case SQLITE_PERM:
        case SQLITE_AUTH: return QStringLiteral("アクセスが許可されていません。");
        case SQLITE_READONLY: return QStringLiteral("書き込みが禁止されています。");
        case SQLITE_IOERR: return QStringLiteral("ディスクの読み書きに失敗しました。");
        case SQLITE_FULL: return QStringLiteral("ディスクの空きが足りません。");
        case SQLITE_NOMEM: return QStringLiteral("メモリが足りません。");
        case SQLITE_ERROR: return QStringLiteral("データベースの表や項目がこの処理に合いません。");
        case SQLITE_CONSTRAINT: return QStringLiteral("データの制約に違反しています。");
        case SQLITE_MISMATCH: return QStringLiteral("データの型が一致しません。");
        case SQLITE_TOOBIG: return QStringLiteral("データが大きすぎます。");
        case SQLITE_INTERRUPT:
        case SQLITE_ABORT: return QStringLiteral("処理が中断されました。");
        case SQLITE_SCHEMA: return QStringLiteral("処理中にデータベースの構成が変わりました。");
        default: return QStringLiteral("データベースのエラーです。(コード %1)").arg(rc);
    }
}

// What the program's own SQL functions (Cint, CDate) say when a value does not fit: already
// the user's words, and more telling than the engine's code.
const char* const kCintOverflow = "オーバーフローしました。(Cint)";
const char* const kCintMismatch = "型が一致しません。(Cint)";
const char* const kCDateMismatch = "型が一致しません。(CDate)";

QString ownFunctionReason(const QString& engineText) {
    for (const char* own : {kCintOverflow, kCintMismatch, kCDateMismatch})
        if (engineText == QString::fromUtf8(own)) return engineText;
    return {};
}

// A failure of the engine as the user reads it: always in Japanese; the engine's English and
// the statement stay in the detail, for whoever looks into the failure.
DbError engineFailure(int code, const QString& engineText, const QString& what) {
    const QString detail = QStringLiteral("%1 (%2)").arg(engineText, what);
    QString reason = ownFunctionReason(engineText);
    if (reason.isEmpty()) reason = reasonOf(code);
    return DbError(QStringLiteral("データベースの処理に失敗しました。\n") + reason, kindOf(code), reason, detail);
}

// The connection reads URI names (file:...?mode=ro), so that a database can be attached for
// reading only; a file whose own name begins with "file:" is given by its absolute path.
QByteArray engineName(const QString& path) {
    if (path.startsWith(QLatin1String("file:"), Qt::CaseInsensitive)) return QFileInfo(path).absoluteFilePath().toUtf8();
    return path.toUtf8();
}

// Whether the file was left in write-ahead-log mode by the program that wrote it last (the
// read and write versions of its header are 2).
bool leftInWalMode(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QByteArray header = f.read(20);
    return header.size() == 20 && header.startsWith("SQLite format 3") && (header[18] == 2 || header[19] == 2);
}

// A write-ahead log beside a file whose header does not say write-ahead-log mode (a file that
// keeps a journal, or no database file at all) belongs to no write of that file: the engine
// deletes a file's log before it turns the file back to a journal, so the log is another
// file's, left there when this one was copied in its place. The engine would still read it
// into the file, for use, or read it and write its index beside the file, for reading only
// (it looks for a log beside every file it opens, whatever the header says). It is refused
// before the engine opens the file; moving it away leaves the file as it was committed.
void refuseForeignLog(const QString& path) {
    const QFileInfo log(path + QStringLiteral("-wal"));
    if ((!log.exists() && !log.isSymLink()) || leftInWalMode(path)) return;
    throw StrayLog(path, log.absoluteFilePath());
}

// The engine's name of a file opened for reading only. A file in write-ahead-log mode would
// make the engine put a log and an index beside it, and the mode cannot be changed without
// writing: with no log beside it, everything committed is in the file itself, which is then
// read as a file that does not change. A log that holds writes cannot be read without
// writing beside the file: it is refused, naming the log.
QByteArray readOnlyName(const QString& path) {
    if (!leftInWalMode(path)) return engineName(path);
    const QString log = path + QStringLiteral("-wal");
    if (QFileInfo(log).size() > 0) throw InterruptedWrite(path, QFileInfo(log).absoluteFilePath());
    QUrl uri = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
    uri.setQuery(QStringLiteral("mode=ro&immutable=1"));
    return uri.toEncoded();
}

// A text of the engine as it is stored. QString::fromUtf8 takes a byte order mark at the
// start for the mark of the encoding and drops it: the text read back would not be the one
// written.
QString storedText(const unsigned char* bytes, int size) {
    const char* p = reinterpret_cast<const char*>(bytes);
    if (size < 3 || std::memcmp(p, "\xEF\xBB\xBF", 3) != 0) return QString::fromUtf8(p, size);
    QStringDecoder exact(QStringDecoder::Utf8,
                         QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    return exact.decode(QByteArrayView(p, size));
}

// Whether bytes are UTF-8 as the standard has it: no stray or missing continuation byte, no
// longer form than needed, no surrogate, nothing beyond U+10FFFF. (Qt's decoder lets a lone
// continuation byte at the start pass without an error, so the bytes are read here.)
bool isUtf8(const unsigned char* p, int size) {
    for (int i = 0; i < size;) {
        const unsigned char c = p[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        int extra = 0;
        char32_t code = 0, least = 0;
        if ((c & 0xE0) == 0xC0) {
            extra = 1;
            code = c & 0x1F;
            least = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            code = c & 0x0F;
            least = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            code = c & 0x07;
            least = 0x10000;
        } else {
            return false;
        }
        if (size - i <= extra) return false;
        for (int k = 1; k <= extra; ++k) {
            if ((p[i + k] & 0xC0) != 0x80) return false;
            code = (code << 6) | (p[i + k] & 0x3F);
        }
        if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        i += extra + 1;
    }
    return true;
}

QString textArg(sqlite3_value* v) { return storedText(sqlite3_value_text(v), sqlite3_value_bytes(v)); }

// Cint(x): the whole number of a code or count; rounds halves to even as the integer
// conversion of the original engine does. NULL stays NULL; anything else is an error.
void sqlCint(sqlite3_context* ctx, int, sqlite3_value** argv) {
    sqlite3_value* v = argv[0];
    switch (sqlite3_value_type(v)) {
        case SQLITE_NULL:
            sqlite3_result_null(ctx);
            return;
        case SQLITE_INTEGER:
            sqlite3_result_int64(ctx, sqlite3_value_int64(v));
            return;
        case SQLITE_FLOAT: {
            const double d = sqlite3_value_double(v);
            if (!std::isfinite(d) || std::fabs(d) > 2147483647.0) {
                sqlite3_result_error(ctx, kCintOverflow, -1);
                return;
            }
            sqlite3_result_int64(ctx, static_cast<sqlite3_int64>(std::nearbyint(d)));
            return;
        }
        default: {
            bool ok = false;
            const QString t = jptext::toHalfWidth(textArg(v)).trimmed();  // ＋－．and full-width digits too
            double d = t.toDouble(&ok);
            if (!ok || !std::isfinite(d) || std::fabs(d) > 2147483647.0) {
                sqlite3_result_error(ctx, kCintMismatch, -1);
                return;
            }
            sqlite3_result_int64(ctx, static_cast<sqlite3_int64>(std::nearbyint(d)));
        }
    }
}

// IsDate(x): 1 where CDate(x) gives a date, else 0 (NULL too): lets a query order by CDate
// where some stored text is no date.
void sqlIsDate(sqlite3_context* ctx, int, sqlite3_value** argv) {
    sqlite3_value* v = argv[0];
    sqlite3_result_int(ctx, sqlite3_value_type(v) != SQLITE_NULL && jptext::parseDate(textArg(v)) ? 1 : 0);
}

// CDate(x): the date a user typed, as ISO text so that it orders as a date.
void sqlCDate(sqlite3_context* ctx, int, sqlite3_value** argv) {
    sqlite3_value* v = argv[0];
    if (sqlite3_value_type(v) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    auto d = jptext::parseDate(textArg(v));
    if (!d) {
        sqlite3_result_error(ctx, kCDateMismatch, -1);
        return;
    }
    const QByteArray iso = d->toString(Qt::ISODate).toUtf8();
    sqlite3_result_text(ctx, iso.constData(), iso.size(), SQLITE_TRANSIENT);
}

}  // namespace

const QStringList& besideTheFile() {
    static const QStringList endings = {QStringLiteral("-journal"), QStringLiteral("-wal")};
    return endings;
}

files::Uncopiable oddBesideTheFile(const QString& path) {
    for (const QString& beside : besideTheFile())
        if (const files::Uncopiable found = files::oddInPlaceOfAFile(path + beside)) return found;
    return {};
}

QString besideTheFileRemedy(const files::Uncopiable& found) {
    return QStringLiteral("『%1』は%2。これを別のフォルダへ移してから、やり直してください。")
        .arg(QDir::toNativeSeparators(QFileInfo(found.path).absoluteFilePath()), found.sentenceEnd());
}

std::shared_ptr<Connection> Connection::open(const QString& path, Access access) {
    QFileInfo fi(path);
    if (!fi.exists()) {
        // A folder above it that is missing, shut or a file is what the user has to mend.
        const QString trouble = files::folderTrouble(fi.absolutePath());
        if (!trouble.isEmpty())
            throw DbError(QStringLiteral("データベース '%1' を開けません。\n%2").arg(path, trouble), DbError::Kind::Io,
                          trouble);
    }
    if (!fi.exists() || !fi.isFile())
        throw DbError(QStringLiteral("データベースファイル '%1' が見つかりません。").arg(path), DbError::Kind::Missing,
                      fi.exists() ? QStringLiteral("ファイルではありません。")
                                  : QStringLiteral("データベースファイルがありません。"));
    // The files the engine opens beside the file: a named pipe among them would keep it
    // waiting for a writer for ever, and a link would fail every change.
    if (const files::Uncopiable found = oddBesideTheFile(path)) {
        const QString remedy = besideTheFileRemedy(found);
        throw DbError(QStringLiteral("データベース '%1' を開けません。\n").arg(path) + remedy, DbError::Kind::Io, remedy);
    }
    refuseForeignLog(path);
    std::shared_ptr<Connection> c(new Connection);
    c->m_path = path;
    const bool readOnly = access == Access::ReadOnly;
    const QByteArray name = readOnly ? readOnlyName(path) : engineName(path);
    int rc = sqlite3_open_v2(name.constData(), &c->m_db,
                             (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        if (c->m_db) sqlite3_close(c->m_db);
        c->m_db = nullptr;
        throw DbError(QStringLiteral("データベース '%1' を開けません。(%2)").arg(path, reasonOf(rc)), kindOf(rc),
                      reasonOf(rc));
    }
    try {
        c->init(access);
    } catch (const DbError& e) {
        // A journal left by a broken-off write that a reader cannot put back.
        const bool unsettled = readOnly && sqlite3_extended_errcode(c->m_db) == SQLITE_READONLY_ROLLBACK;
        sqlite3_close(c->m_db);
        c->m_db = nullptr;
        if (unsettled) throw InterruptedWrite(path, fi.absoluteFilePath() + QStringLiteral("-journal"));
        const QString text = e.kind() == DbError::Kind::NotADatabase
                                 ? QStringLiteral("'%1' はデータベースファイルではありません。(%2)")
                                 : QStringLiteral("データベース '%1' を開けません。(%2)");
        throw DbError(text.arg(path, e.reason()), e.kind(), e.reason());
    }
    return c;
}

std::shared_ptr<Connection> Connection::create(const QString& path) {
    if (QFileInfo::exists(path)) throw DbError(QStringLiteral("'%1' は既に存在します。").arg(path));
    std::shared_ptr<Connection> c(new Connection);
    c->m_path = path;
    int rc = sqlite3_open_v2(engineName(path).constData(), &c->m_db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI, nullptr);
    if (rc != SQLITE_OK) {
        if (c->m_db) sqlite3_close(c->m_db);
        c->m_db = nullptr;
        throw DbError(QStringLiteral("データベース '%1' を作成できません。").arg(path));
    }
    c->init(Access::ReadWrite);
    return c;
}

void Connection::init(Access access) {
    m_prepared = std::make_unique<PreparedStatements>();
    // Reading the schema is what tells a database from any other file.
    check(sqlite3_exec(m_db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr), QStringLiteral("open"));
    // A file opened for reading only keeps the journal mode it has: changing it is a write.
    if (access == Access::ReadWrite)
        check(sqlite3_exec(m_db, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr), QStringLiteral("pragma"));
    check(sqlite3_exec(m_db, "PRAGMA foreign_keys=OFF", nullptr, nullptr, nullptr), QStringLiteral("pragma"));
    // Names go into statements in double quotes (db::quoted): a name that the table lacks
    // must fail as one, not be read as a text in quotes that every row equals.
    check(sqlite3_db_config(m_db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr), QStringLiteral("config"));
    // A regulation's document data are built, compared and replaced in one transaction: a
    // cache that holds them keeps their pages off the disk until the commit (and a level that
    // is taken back never writes them), and the comparison's own table stays in memory.
    check(sqlite3_exec(m_db, "PRAGMA cache_size=-65536", nullptr, nullptr, nullptr), QStringLiteral("pragma"));
    check(sqlite3_exec(m_db, "PRAGMA temp_store=MEMORY", nullptr, nullptr, nullptr), QStringLiteral("pragma"));
    sqlite3_busy_timeout(m_db, 2000);
    sqlite3_create_function(m_db, "Cint", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, sqlCint, nullptr, nullptr);
    sqlite3_create_function(m_db, "CDate", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, sqlCDate, nullptr,
                            nullptr);
    sqlite3_create_function(m_db, "IsDate", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, sqlIsDate, nullptr,
                            nullptr);
}

Connection::~Connection() { Close(); }

bool Connection::isReadOnly() const { return m_db && sqlite3_db_readonly(m_db, "main") == 1; }

void Connection::Close() {
    if (!m_db) return;
    if (m_depth > 0) {
        quietly("ROLLBACK");
        m_depth = 0;
    }
    m_prepared.reset();
    sqlite3_close_v2(m_db);
    m_db = nullptr;
}

void Connection::check(int rc, const QString& what) const {
    if (rc == SQLITE_OK || rc == SQLITE_DONE || rc == SQLITE_ROW) return;
    const QString msg = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QString::fromUtf8(sqlite3_errstr(rc));
    const int code = m_db ? sqlite3_extended_errcode(m_db) : rc;
    // The engine says only that it cannot open a file: one put beside the database since it was
    // opened, that it cannot take as its journal, is named with what to do.
    if ((code & 0xff) == SQLITE_CANTOPEN && !m_path.isEmpty())
        if (const files::Uncopiable found = oddBesideTheFile(m_path)) {
            const QString remedy = besideTheFileRemedy(found);
            throw DbError(QStringLiteral("データベースの処理に失敗しました。\n") + remedy, DbError::Kind::Io, remedy,
                          QStringLiteral("%1 (%2)").arg(msg, what));
        }
    throw engineFailure(code, msg, what);
}

void Connection::setProcessFaultHook(std::function<void(const QString& sql)> hook) {
    processFaultHook() = std::move(hook);
}

void Connection::beforeStatement(const QString& sql) const {
    if (processFaultHook()) processFaultHook()(sql);
    if (m_faultHook) m_faultHook(sql);
}

// The engine ends a transaction by itself after some failures (a full disk, an I/O error):
// a change made after that would be written at once, outside the transaction that its
// caller believes open, and survive that transaction's rollback.
void Connection::requireTransactionAlive() const {
    if (m_depth > 0 && sqlite3_get_autocommit(m_db))
        throw DbError(QStringLiteral("データベースの処理に失敗しました。\nトランザクションが中断されました。"),
                      DbError::Kind::Other, QStringLiteral("トランザクションが中断されました。"));
}

namespace {
// A statement while it is used: back to the connection's store afterwards, or finalized.
struct Stmt {
    sqlite3_stmt* s = nullptr;
    PreparedStatements* store = nullptr;
    QString sql;
    ~Stmt() {
        if (!s) return;
        if (store)
            store->giveBack(sql, s);
        else
            sqlite3_finalize(s);
    }
};

// Every placeholder gets exactly one value: a missing value would silently write NULL
// and a surplus one would be dropped.
void bindAll(sqlite3_stmt* s, const QVariantList& params, const QString& sql) {
    if (sqlite3_bind_parameter_count(s) != params.size())
        throw DbError(QStringLiteral("パラメータの数が一致しません。(%1 個の値, %2 個の '?') (%3)")
                          .arg(params.size())
                          .arg(sqlite3_bind_parameter_count(s))
                          .arg(sql));
    for (int i = 0; i < params.size(); ++i) {
        const QVariant& v = params[i];
        int idx = i + 1;
        if (!v.isValid() || v.isNull()) {
            sqlite3_bind_null(s, idx);
            continue;
        }
        switch (v.typeId()) {
            case QMetaType::Bool:
                sqlite3_bind_int(s, idx, v.toBool() ? 1 : 0);
                break;
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::LongLong:
            case QMetaType::ULongLong:
            case QMetaType::Long:
            case QMetaType::Short:
                sqlite3_bind_int64(s, idx, v.toLongLong());
                break;
            case QMetaType::Double:
            case QMetaType::Float:
                sqlite3_bind_double(s, idx, v.toDouble());
                break;
            default: {
                const QByteArray b = v.toString().toUtf8();
                sqlite3_bind_text(s, idx, b.constData(), b.size(), SQLITE_TRANSIENT);
            }
        }
    }
}

// Prepares exactly one statement: text after it would otherwise be ignored without a
// word, and the caller would take a half-run script for a success.
void prepareOne(sqlite3* db, PreparedStatements* store, const QString& sql, Stmt& st) {
    if (store)
        if (sqlite3_stmt* kept = store->take(sql)) {
            st.s = kept;
            st.store = store;
            st.sql = sql;
            return;
        }
    const QByteArray q = sql.toUtf8();
    const char* tail = nullptr;
    if (sqlite3_prepare_v2(db, q.constData(), q.size(), &st.s, &tail) != SQLITE_OK)
        throw engineFailure(sqlite3_extended_errcode(db), QString::fromUtf8(sqlite3_errmsg(db)), sql);
    if (tail && !QByteArray(tail).trimmed().isEmpty()) {
        // A trailing ";" or comment prepares to nothing; anything else is a second statement.
        sqlite3_stmt* next = nullptr;
        const char* rest = nullptr;
        const int rc = sqlite3_prepare_v2(db, tail, -1, &next, &rest);
        const bool more = rc != SQLITE_OK || next != nullptr;
        sqlite3_finalize(next);
        if (more) throw DbError(QStringLiteral("一度に実行できる SQL 文は一つだけです。(%1)").arg(sql));
    }
    if (!st.s) throw DbError(QStringLiteral("SQL 文がありません。(%1)").arg(sql));
    st.store = store;
    st.sql = sql;
}

// A statement ready to step: prepared (or taken from the store) with its values bound.
void prepareBound(sqlite3* db, PreparedStatements* store, const QString& sql, const QVariantList& params, Stmt& st) {
    prepareOne(db, store, sql, st);
    bindAll(st.s, params, sql);
}

QVariant columnValue(sqlite3_stmt* s, int i) {
    switch (sqlite3_column_type(s, i)) {
        case SQLITE_NULL: return QVariant();
        case SQLITE_INTEGER: return QVariant(static_cast<qlonglong>(sqlite3_column_int64(s, i)));
        case SQLITE_FLOAT: return QVariant(sqlite3_column_double(s, i));
        default: return QVariant(storedText(sqlite3_column_text(s, i), sqlite3_column_bytes(s, i)));
    }
}

// Whether the value, which reads as text, holds bytes that are no UTF-8.
bool isInvalidText(sqlite3_stmt* s, int i) {
    const int type = sqlite3_column_type(s, i);
    if (type != SQLITE_TEXT && type != SQLITE_BLOB) return false;
    const unsigned char* bytes = sqlite3_column_text(s, i);
    return !isUtf8(bytes, sqlite3_column_bytes(s, i));
}
}  // namespace

int Connection::execute(const QString& sql, const QVariantList& params) {
    if (!m_db) throw DbError(QStringLiteral("データベースが開かれていません。"));
    beforeStatement(sql);
    requireTransactionAlive();
    Stmt st;
    prepareBound(m_db, m_prepared.get(), sql, params, st);
    int rc;
    while ((rc = sqlite3_step(st.s)) == SQLITE_ROW) {
    }
    check(rc, sql);
    return sqlite3_changes(m_db);
}

void Connection::executeScript(const QString& sql) {
    if (!m_db) throw DbError(QStringLiteral("データベースが開かれていません。"));
    beforeStatement(sql);
    requireTransactionAlive();
    check(sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, nullptr), QStringLiteral("script"));
}

// Runs a query and hands back column names and all rows (used by Recordset).
void runQuery(Connection& c, const QString& sql, const QVariantList& params, QStringList& cols,
              std::vector<QVariantList>& rows);

void runQuery(Connection& c, const QString& sql, const QVariantList& params, QStringList& cols,
              std::vector<QVariantList>& rows) {
    sqlite3* h = c.handle();
    if (!h) throw DbError(QStringLiteral("データベースが開かれていません。"));
    // Every read, also a Requery or the read-back of an added row, can be made to fail.
    c.beforeStatement(sql);
    Stmt st;
    prepareBound(h, c.m_prepared.get(), sql, params, st);
    // The columns are named after the first step: a statement kept from before a change of the
    // schema (a column added) is prepared again by that step, and may then have others.
    int rc = sqlite3_step(st.s);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) c.check(rc, sql);
    const int n = sqlite3_column_count(st.s);
    cols.clear();
    for (int i = 0; i < n; ++i) cols << QString::fromUtf8(sqlite3_column_name(st.s, i));
    rows.clear();
    for (; rc == SQLITE_ROW; rc = sqlite3_step(st.s)) {
        QVariantList r;
        r.reserve(n);
        for (int i = 0; i < n; ++i) r << columnValue(st.s, i);
        rows.push_back(std::move(r));
    }
    if (rc != SQLITE_DONE) c.check(rc, sql);
}

std::optional<InvalidText> Connection::firstInvalidText(const QString& sql, const QVariantList& params,
                                                        const std::function<bool(const InvalidText&)>& counts) {
    if (!m_db) throw DbError(QStringLiteral("データベースが開かれていません。"));
    beforeStatement(sql);
    Stmt st;
    prepareBound(m_db, m_prepared.get(), sql, params, st);
    int rc;
    while ((rc = sqlite3_step(st.s)) == SQLITE_ROW) {
        // Counted once stepping: a kept statement is prepared again by its step after a
        // change of the schema.
        const int n = sqlite3_column_count(st.s);
        int bad = -1;
        for (int i = 0; i < n && bad < 0; ++i)
            if (isInvalidText(st.s, i)) bad = i;
        if (bad < 0) continue;
        InvalidText out;
        out.column = bad;
        for (int i = 0; i < n; ++i) {
            out.columns << QString::fromUtf8(sqlite3_column_name(st.s, i));
            out.row << columnValue(st.s, i);
        }
        if (counts && !counts(out)) continue;
        return out;
    }
    check(rc, sql);
    return std::nullopt;
}

int RowView::size() const { return sqlite3_column_count(m_s); }

bool RowView::isNull(int i) const { return sqlite3_column_type(m_s, i) == SQLITE_NULL; }

QByteArrayView RowView::bytes(int i) const {
    const unsigned char* p = sqlite3_column_text(m_s, i);
    return p ? QByteArrayView(reinterpret_cast<const char*>(p), sqlite3_column_bytes(m_s, i)) : QByteArrayView();
}

QVariant RowView::value(int i) const { return columnValue(m_s, i); }

void Connection::forEachRow(const QString& sql, const QVariantList& params,
                            const std::function<void(const RowView&)>& visit) {
    if (!m_db) throw DbError(QStringLiteral("データベースが開かれていません。"));
    beforeStatement(sql);
    Stmt st;
    prepareBound(m_db, m_prepared.get(), sql, params, st);
    const RowView row(st.s);
    int rc;
    while ((rc = sqlite3_step(st.s)) == SQLITE_ROW) visit(row);
    check(rc, sql);
}

Recordset Connection::query(const QString& sql, const QVariantList& params) {
    return Recordset(*this, sql, params);
}

QVariant Connection::scalar(const QString& sql, const QVariantList& params) {
    QStringList cols;
    std::vector<QVariantList> rows;
    runQuery(*this, sql, params, cols, rows);
    if (rows.empty() || rows.front().isEmpty()) return QVariant();
    return rows.front().front();
}

qint64 Connection::lastInsertId() const { return m_db ? sqlite3_last_insert_rowid(m_db) : 0; }

QStringList Connection::quickCheck() {
    QStringList cols;
    std::vector<QVariantList> rows;
    try {
        runQuery(*this, QStringLiteral("PRAGMA quick_check"), {}, cols, rows);
    } catch (const DbError& e) {
        // A check that cannot even run has found the worst.
        if (e.kind() == DbError::Kind::Corrupt || e.kind() == DbError::Kind::NotADatabase)
            throw DbError(e.message(), DbError::Kind::Corrupt, reasonOf(SQLITE_CORRUPT));
        throw;
    }
    QStringList problems;
    for (const auto& r : rows) {
        const QString line = r.value(0).toString();
        if (line != QLatin1String("ok")) problems << line;
    }
    return problems;
}

bool Connection::hasTable(const QString& table) {
    QStringList cols;
    std::vector<QVariantList> rows;
    // The engine takes the ASCII letters of a name in any case, as NOCASE compares them.
    runQuery(*this, QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' AND name=? COLLATE NOCASE"),
             {table}, cols, rows);
    return !rows.empty();
}

QStringList Connection::columns(const QString& table, const QString& database) {
    QStringList cols;
    std::vector<QVariantList> rows;
    if (database.isEmpty())
        runQuery(*this, QStringLiteral("SELECT name FROM pragma_table_info(?) ORDER BY cid"), {table}, cols, rows);
    else
        runQuery(*this, QStringLiteral("SELECT name FROM pragma_table_info(?, ?) ORDER BY cid"), {table, database}, cols,
                 rows);
    QStringList out;
    for (const auto& r : rows) out << r.front().toString();
    return out;
}

bool Connection::hasColumn(const QString& table, const QString& column) {
    return columnIndex(columns(table), column) >= 0;
}

namespace {
// The savepoint of a nesting level (2: the first savepoint inside the transaction).
QString savepointName(int level) { return QStringLiteral("level_%1").arg(level); }
}  // namespace

void Connection::quietly(const char* sql) const {
    if (m_db) sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr);
}

void Connection::BeginTrans() {
    if (!m_db) throw DbError(QStringLiteral("データベースが開かれていません。"));
    execute(m_depth == 0 ? QStringLiteral("BEGIN") : QStringLiteral("SAVEPOINT ") + savepointName(m_depth + 1));
    ++m_depth;
}

void Connection::CommitTrans() {
    if (m_depth == 0) throw DbError(QStringLiteral("トランザクションが開始されていません。"));
    execute(m_depth == 1 ? QStringLiteral("COMMIT") : QStringLiteral("RELEASE ") + savepointName(m_depth));
    --m_depth;
}

void Connection::RollbackTrans() {
    if (m_depth == 0) return;
    // Never made to fail: a rollback is what a failure relies on. Where the engine has
    // already ended the transaction itself these do nothing.
    if (m_depth == 1) {
        quietly("ROLLBACK");
    } else {
        const QByteArray name = savepointName(m_depth).toUtf8();
        quietly(("ROLLBACK TO " + name).constData());
        quietly(("RELEASE " + name).constData());
    }
    --m_depth;
}

}  // namespace db
