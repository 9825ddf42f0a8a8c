#pragma once
// Looking into company database files from tests: their rows as one hash per table, the
// engine's integrity check, and files that lie where a company database is expected but
// are not a sound one.

#include <QByteArray>
#include <QString>
#include <functional>
#include <ostream>
#include <map>
#include <vector>

namespace testing_support {

// Every table's rows, in order, as one hash per table.
struct Digest {
    std::map<QString, QByteArray> tables;
    bool operator==(const Digest&) const = default;
};
// A failed comparison names the tables and their hashes briefly.
void PrintTo(const Digest& d, std::ostream* os);

Digest digest(const QString& dbPath);

// PRAGMA integrity_check: "ok" for a sound file.
QString integrity(const QString& dbPath);

struct BrokenFile {
    const char* kind;
    // Puts the broken file at dbPath (its folder exists); copies are made from the template.
    std::function<void(const QString& dbPath)> make;
    // The first line of its refusal, %1 standing for the company's name.
    const char* refusal = "『%1』は会社データのデータベースではありません。";
    QString refusalOf(const QString& name) const { return QString::fromUtf8(refusal).arg(name); }
};

// Every kind of file that is not a sound company database: none at all, a folder, an
// empty file, text, another program's database, missing tables, reordered columns, a
// trigger (also one whose row spells its type otherwise), a constraint that replaces the
// rows in its way, a code column declared INTEGER, document data without row ids, a log
// beside a file that keeps a journal (logBesideJournalFile; refused as a file not closed
// properly), a damaged page and a cut-off file.
std::vector<BrokenFile> brokenCompanyFiles();

// A script that rebuilds a table of the template, its rows kept, from its own statement as
// `edit` changes it (a file another program reworked); ...With puts `added` before the
// statement's closing parenthesis.
QString rebuiltTemplateTable(const QString& table, const std::function<QString(QString)>& edit);
QString rebuiltTemplateTableWith(const QString& table, const QString& added);

// A script that rebuilds a table of the template with one column declared as `type` (the
// row id "ID" too), or with no row ids (WITHOUT ROWID, its ID the primary key).
QString rebuiltTemplateColumn(const QString& table, const QString& column, const QString& type);
QString rebuiltTemplateWithoutRowid(const QString& table);

// A script that makes a trigger as usual (規程の変更, which empties 企業情報) and then gives
// its schema row another type, as a file edited with writable_schema has it.
QString triggerWithType(const QString& type);

// While it lives, the engine makes each object of a schema from its statement alone and no
// longer holds the row's type and names against it, as engines before that check did: a
// row of another type whose statement makes a trigger then opens, and makes the trigger.
class SchemaReadByStatements {
public:
    SchemaReadByStatements();
    ~SchemaReadByStatements();
    SchemaReadByStatements(const SchemaReadByStatements&) = delete;
    SchemaReadByStatements& operator=(const SchemaReadByStatements&) = delete;
};

// What a crash leaves of a database while a write of it is under way: the file at `to`, and
// beside it its journal (Journal: a transaction in journal mode DELETE that deletes every
// article and writes more than the cache holds, so that pages of it are already in the file)
// or its log (Log: write-ahead-log mode, a committed change of every article's formal name
// still only in the log), copied from a connection to a copy of `from` while it is open.
// `to` may be `from`.
enum class Unsettled { Journal, Log };
void copyWhileWriting(const QString& from, const QString& to, Unsettled kind);

// The template at dbPath, in rollback mode (its header says that it keeps a journal), with
// beside it the write-ahead log of another file (a copy of the template whose articles'
// formal names were changed in write-ahead-log mode): what a file copied back over a company
// leaves when that company was last written by a program that kept a log.
void logBesideJournalFile(const QString& dbPath);

// Damages one page of the table's tree (the file stays readable up to that table).
void damageTable(const QString& dbPath, const QString& table);

}  // namespace testing_support
