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
};

// Every kind of file that is not a sound company database: none at all, a folder, an
// empty file, text, another program's database, missing tables, reordered columns, a
// trigger, a damaged page and a cut-off file.
std::vector<BrokenFile> brokenCompanyFiles();

// Damages one page of the table's tree (the file stays readable up to that table).
void damageTable(const QString& dbPath, const QString& table);

}  // namespace testing_support
