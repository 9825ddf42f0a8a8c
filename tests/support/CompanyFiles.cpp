#include "support/CompanyFiles.h"

#include <QCryptographicHash>
#include <QFile>
#include <QDir>

#include "company/Schema.h"
#include "globals/Globals.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

namespace testing_support {

Digest digest(const QString& dbPath) {
    auto c = db::Connection::open(dbPath);
    Digest out;
    for (const QString& t : company::tableNames()) {
        if (!c->hasTable(t)) continue;
        QCryptographicHash h(QCryptographicHash::Sha1);
        db::Recordset rs = c->query(QStringLiteral("SELECT * FROM \"%1\" ORDER BY ID").arg(t));
        for (; !rs.isEOF(); rs.MoveNext())
            for (int i = 0; i < rs.fieldCount(); ++i) h.addData((rs.text(i) + QChar(0x1F)).toUtf8());
        out.tables[t] = h.result();
    }
    c->Close();
    return out;
}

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

void damageTable(const QString& dbPath, const QString& table) {
    qint64 page = 0, size = 0;
    {
        auto c = db::Connection::open(dbPath);
        page = c->scalar(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = ?"), {table}).toLongLong();
        size = c->scalar(QStringLiteral("PRAGMA page_size")).toLongLong();
        c->Close();
    }
    QFile f(dbPath);
    if (page < 2 || !f.open(QIODevice::ReadWrite)) return;
    // The page's type byte: no b-tree page has type 0x6B.
    f.seek((page - 1) * size);
    f.write(QByteArray(1, char(0x6B)));
}

namespace {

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
        {"damaged page",
         [](const QString& p) {
             copyTemplate(p);
             damageTable(p, QStringLiteral("条"));
         }},
        {"cut off",
         [](const QString& p) {
             copyTemplate(p);
             QFile f(p);
             f.resize(f.size() / 2);
         }},
    };
}

}  // namespace testing_support
