/*
 * Reads SQLite company files for comparison and makes spoiled ones for tests. digest and integrity
 * open a file, read it and close it again. The spoiled files start mostly from the template:
 * copyTemplate or withTemplate puts a copy in place, and a script from the rebuilt... functions or
 * triggerWithType, or a direct write to the bytes, then changes it. copyWhileWriting catches a
 * database in the middle of a write, and logBesideJournalFile borrows the log from such a copy.
 * brokenCompanyFiles gathers these as a list of makers that do nothing until called.
 */
#include "support/CompanyFiles.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <sqlite3.h>

#include "company/Schema.h"
#include "globals/Globals.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/Where.h"

namespace testing_support {

Digest digest(const QString& dbPath) {
    auto c = db::Connection::open(dbPath);
    Digest out;
    for (const QString& t : company::tableNames()) {
        // A missing table gets no entry, so a file without it differs from one where the table is
        // there but empty.
        if (!c->hasTable(t)) continue;
        QCryptographicHash h(QCryptographicHash::Sha1);
        // The order by ID makes the hash independent of how the query would otherwise return the
        // rows.
        db::Recordset rs = c->query(QStringLiteral("SELECT * FROM \"%1\" ORDER BY ID").arg(t));
        // The separator after each cell keeps neighbouring cells apart: without it "ab", "c" and
        // "a", "bc" would feed the same bytes to the hash.
        for (; !rs.isEOF(); rs.MoveNext())
            for (int i = 0; i < rs.fieldCount(); ++i) h.addData((rs.text(i) + QChar(0x1F)).toUtf8());
        out.tables[t] = h.result();
    }
    c->Close();
    return out;
}

// GoogleTest finds this function by its name and the namespace of Digest. Eight hex digits, the
// first four bytes of a hash, are enough to tell tables apart in a message.
void PrintTo(const Digest& d, std::ostream* os) {
    for (const auto& [table, hash] : d.tables)
        *os << table.toStdString() << ':' << hash.toHex().left(8).toStdString() << ' ';
}

QString integrity(const QString& dbPath) {
    auto c = db::Connection::open(dbPath);
    const QString r = c->scalar(QStringLiteral("PRAGMA integrity_check")).toString();
    c->Close();
    return r;
}

// Works on a scratch copy, so from is not read again after the first copy and to may name the same
// file. The ASSERT macros return from the function at the first failure, which is why it returns
// void.
void copyWhileWriting(const QString& from, const QString& to, Unsettled kind) {
    QTemporaryDir scratchDir;
    const QString scratch = scratchDir.filePath(QStringLiteral("scratch.db"));
    const QString beside = kind == Unsettled::Journal ? QStringLiteral("-journal") : QStringLiteral("-wal");
    ASSERT_TRUE(QFile::copy(from, scratch));
    auto c = db::Connection::open(scratch);
    if (kind == Unsettled::Journal) {
        // With room for only two pages the engine must write changed pages to the file before the
        // commit, after saving their old content in the journal.
        c->execute(QStringLiteral("PRAGMA cache_size = 2"));
        c->BeginTrans();
        c->execute(QStringLiteral("DELETE FROM 条"));
        // Each row holds 1000 characters, the hex form of 500 zero bytes, so 300 rows make about
        // 300,000, far beyond the cache.
        c->execute(
            QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
                           "INSERT INTO 条 (条) SELECT hex(zeroblob(500)) FROM n"));
    } else {
        c->execute(QStringLiteral("PRAGMA journal_mode = WAL"));
        // Without this the engine could move the log's pages into the file by itself, and the
        // change would no longer be only in the log.
        c->execute(QStringLiteral("PRAGMA wal_autocheckpoint = 0"));
        // Runs outside an explicit transaction, so it is committed as soon as it ends.
        c->execute(QStringLiteral("UPDATE 条 SET 正式名称 = '改' || 正式名称"));
    }
    // Must happen while the connection is open: a rollback removes the journal, and closing the
    // last connection folds the log into the file and deletes it. Old files are removed first
    // because QFile::copy does not overwrite.
    for (const QString& suffix : {QString(), beside}) {
        QFile::remove(to + suffix);
        ASSERT_TRUE(QFile::copy(scratch + suffix, to + suffix)) << suffix.toStdString();
    }
    c->RollbackTrans();
    c->Close();
    ASSERT_GT(QFileInfo(to + beside).size(), 0);
    QFile file(to), original(scratch);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly) && original.open(QIODevice::ReadOnly));
    const QByteArray written = file.readAll();
    // The scratch file has been rolled back by now and serves as the committed state to compare
    // with. Byte 18 of an SQLite header is the write version: 1 for a rollback journal, 2 for a
    // write-ahead log.
    if (kind == Unsettled::Journal)
        // Pages of the write reached the file: without its journal it is not what was committed.
        EXPECT_NE(written, original.readAll());
    else
        EXPECT_EQ(written.at(18), 2);  // left in write-ahead-log mode
}

void damageTable(const QString& dbPath, const QString& table) {
    // The connection is closed at the end of the block, before the file is changed behind the
    // engine's back.
    qint64 page = 0, size = 0;
    {
        auto c = db::Connection::open(dbPath);
        page = c->scalar(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = ?"), {table}).toLongLong();
        size = c->scalar(QStringLiteral("PRAGMA page_size")).toLongLong();
        c->Close();
    }
    QFile f(dbPath);
    // Page numbers start at 1, so root page 5 with 4096-byte pages lies at 16384. An unknown table
    // gives 0, and page 1 holds the file header and the schema, so nothing is written for either.
    if (page < 2 || !f.open(QIODevice::ReadWrite)) return;
    // The page's type byte: no b-tree page has type 0x6B.
    f.seek((page - 1) * size);
    f.write(QByteArray(1, char(0x6B)));
}

// Only builds the script. The template is opened read-only, and the caller runs the result on a
// copy.
QString rebuiltTemplateTable(const QString& table, const std::function<QString(QString)>& edit) {
    auto t = db::Connection::open(templateDbPath(), db::Access::ReadOnly);
    QString sql = t->scalar(QStringLiteral("select sql from sqlite_master where type = 'table' and name = ?"), {table})
                      .toString();
    // The columns are named in the INSERT, so the rows still land in the right ones if edit
    // changes their order.
    const QString columns = t->columns(table).join(QStringLiteral(", "));
    t->Close();
    // The edit sees the statement with its original name. Everything before the first parenthesis
    // is replaced afterwards, so that parenthesis must still open the column list.
    sql = edit(sql);
    // The new name in place of the table's, however the schema spells it.
    sql.replace(0, sql.indexOf(QLatin1Char('(')), QStringLiteral("CREATE TABLE 再構築 "));
    // The rows are copied before the old table is dropped, and the name is free only after the
    // drop. The arguments fill the literal alone, so a percent sign in sql stays as it is.
    return sql + QStringLiteral(
                     "; INSERT INTO 再構築 (%2) SELECT %2 FROM %1; DROP TABLE %1; ALTER TABLE 再構築 RENAME TO %1;")
                     .arg(table, columns);
}

QString rebuiltTemplateTableWith(const QString& table, const QString& added) {
    // The added text follows the last declaration directly, so it has to begin with its own comma.
    return rebuiltTemplateTable(table,
                                [&](QString sql) { return sql.insert(sql.lastIndexOf(QLatin1Char(')')), added); });
}

QString rebuiltTemplateColumn(const QString& table, const QString& column, const QString& type) {
    return rebuiltTemplateTable(table, [&](QString sql) {
        // The row id is declared unquoted, every other column in quotes; a declaration runs to
        // the next comma or the closing parenthesis.
        const QString name = column == QLatin1String("ID") ? column : db::quoted(column);
        // The lookbehind accepts the name only at the start of a declaration. All of the
        // declaration is replaced: "Code" TEXT becomes "Code" INTEGER, and for ID the type must
        // bring PRIMARY KEY along if it is to stay.
        return sql.replace(QRegularExpression(QStringLiteral("(?<=\\(|, )") + QRegularExpression::escape(name) +
                                              QStringLiteral(" [^,)]*")),
                           name + QLatin1Char(' ') + type);
    });
}

QString rebuiltTemplateWithoutRowid(const QString& table) {
    return rebuiltTemplateTable(table, [](QString sql) {
        // SQLite refuses AUTOINCREMENT on a table WITHOUT ROWID, so the word has to go before the
        // clause is added.
        return sql.replace(QStringLiteral(" AUTOINCREMENT"), QString()) + QStringLiteral(" WITHOUT ROWID");
    });
}

// The trigger must exist before its row in sqlite_master can be changed, and that update is
// allowed only while writable_schema is on. The type is put between single quotes as it stands, so
// it must contain none.
QString triggerWithType(const QString& type) {
    return QStringLiteral(
               "CREATE TRIGGER 規程の変更 AFTER UPDATE ON 規程 BEGIN DELETE FROM 企業情報; END;"
               "PRAGMA writable_schema = ON;"
               "UPDATE sqlite_master SET type = '%1' WHERE name = '規程の変更';"
               "PRAGMA writable_schema = OFF;")
        .arg(type);
}

SchemaReadByStatements::SchemaReadByStatements() {
    // The switch holds for the whole process, not for one connection. The destructor turns the
    // check on without regard to its former state, so the first of two overlapping objects to go
    // ends it for both.
    sqlite3_test_control(SQLITE_TESTCTRL_EXTRA_SCHEMA_CHECKS, 0);
}

SchemaReadByStatements::~SchemaReadByStatements() { sqlite3_test_control(SQLITE_TESTCTRL_EXTRA_SCHEMA_CHECKS, 1); }

namespace {

// QFile::copy does not overwrite, so dbPath must not exist yet.
void copyTemplate(const QString& dbPath) { QFile::copy(templateDbPath(), dbPath); }

void withTemplate(const QString& dbPath, const QString& script) {
    copyTemplate(dbPath);
    auto c = db::Connection::open(dbPath);
    c->executeScript(script);
    c->Close();
}

void write(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(bytes);
}

}  // namespace

void logBesideJournalFile(const QString& dbPath) {
    QTemporaryDir scratch;
    const QString other = scratch.filePath(QStringLiteral("other.db"));
    // The scratch database is needed only for its log. The file at dbPath comes from the template
    // itself, and so the two do not belong together.
    copyWhileWriting(templateDbPath(), other, Unsettled::Log);
    copyTemplate(dbPath);
    QFile::copy(other + QStringLiteral("-wal"), dbPath + QStringLiteral("-wal"));
}

std::vector<BrokenFile> brokenCompanyFiles() {
    return {
        {"no file", [](const QString&) {}},
        {"a folder", [](const QString& p) { QDir().mkpath(p); }},
        {"empty", [](const QString& p) { write(p, {}); }},
        {"text", [](const QString& p) { write(p, "これはデータベースではありません。\n"); }},
        {"another program's database",
         [](const QString& p) {
             auto c = db::Connection::create(p);
             c->execute(QStringLiteral("CREATE TABLE notes (id INTEGER PRIMARY KEY, body TEXT)"));
             c->Close();
         }},
        {"missing table", [](const QString& p) { withTemplate(p, QStringLiteral("DROP TABLE 条;")); }},
        {"reordered columns",
         [](const QString& p) {
             withTemplate(p, QStringLiteral("DROP TABLE 施行日;"
                                            "CREATE TABLE 施行日 (ID INTEGER PRIMARY KEY AUTOINCREMENT, 規程Code TEXT,"
                                            " 文章形式Code TEXT, 年月日 TEXT);"));
         }},
        {"a trigger",
         [](const QString& p) {
             withTemplate(p, QStringLiteral("CREATE TRIGGER 規程の変更 AFTER UPDATE ON 規程 BEGIN DELETE FROM 企業情報; END;"));
         }},
        {"a trigger typed TRIGGER",
         [](const QString& p) { withTemplate(p, triggerWithType(QStringLiteral("TRIGGER"))); }},
        {"a constraint that replaces the rows in its way",
         [](const QString& p) {
             // With such a constraint, inserting a row whose three codes already exist deletes the
             // old row instead of failing.
             withTemplate(p, rebuiltTemplateTableWith(
                                 QStringLiteral("条"),
                                 QStringLiteral(", UNIQUE (文章形式Code, 規程Code, Code) ON CONFLICT REPLACE")));
         }},
        {"a code column declared INTEGER",
         [](const QString& p) {
             // INTEGER affinity turns text that looks like a number into one, so a code such as
             // "0021" would be stored as 21 and lose its zeros.
             withTemplate(p, rebuiltTemplateColumn(QStringLiteral("変数テーブル語句"), QStringLiteral("Code"),
                                                   QStringLiteral("INTEGER")));
         }},
        {"document data without row ids",
         [](const QString& p) { withTemplate(p, rebuiltTemplateWithoutRowid(QStringLiteral("作成データ"))); }},
        {"a log beside a file that keeps a journal", [](const QString& p) { logBesideJournalFile(p); },
         "『%1』は正しく閉じられていません。"},
        {"damaged page",
         [](const QString& p) {
             copyTemplate(p);
             damageTable(p, QStringLiteral("条"));
         }},
        {"cut off",
         [](const QString& p) {
             copyTemplate(p);
             QFile f(p);
             // The header at the start survives, so the file still looks like a database, but
             // pages from the second half are gone.
             f.resize(f.size() / 2);
         }},
    };
}

}  // namespace testing_support
