#pragma once
// A program folder with two companies for the import: the company in use 自社 (gConn) and
// the source 他社, both made from the schema with a few rows, the source opened for reading
// as the wizard opens it (gConnTasha, named in gTashaMei). Both hold regulation 01 with one
// element of each level down to a circled sub-item (the parents the imports need); the
// source holds, for each level, an element the source company added (Code 70, 7000 for an
// article) with one element of every level below it, each stored in two pieces where the
// level has pieces, and the phrase and reference rows its texts use.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

#include "company/Levels.h"
#include "support/Fixtures.h"

namespace db {
class Connection;
}

namespace import_test {

inline QString s(const char* t) { return QString::fromUtf8(t); }

using Values = std::initializer_list<std::pair<const char*, QVariant>>;

// The steps the import's page gives for a new company made from 他社's data, as the last
// lines of its answer to a list holding nothing to bring (without the line end before them).
QString newCompanySteps();

// Inserts one row, columns by name.
void insertRow(db::Connection& c, const QString& table, Values values);

// Every column but ID of the rows of a table that the condition selects, in rowid order,
// one "a|b|c" string a row.
QStringList rowsOf(db::Connection& c, const QString& table, const QString& where = QString(),
                   const QVariantList& params = {});

// The rows (as rowsOf gives them) with one column of the table set to a value.
QStringList withColumn(QStringList rows, const QString& table, const QString& column, const QString& value);

// Every Code of four digits of each variable table held in `own` under the regulation of the
// element of `kind` that `key` names, but those of the rows its import from `source` carries: a
// carried row that meets another row of own's can take no Code of its own (a row of the Code
// and the regulation alone, one statement a table).
void leaveNoCode(db::Connection& own, db::Connection& source, company::Kind kind, const company::ElementKey& key);

// Every dictionary row of である調 written again as ですます調, in one transaction: the same texts,
// so that the two styles' texts share their phrase and reference markers.
void mirrorStyles(db::Connection& c);

// What an imported element brought: the element, its pieces and everything below it, and
// the variables its texts use.
struct Subtree {
    company::Kind kind;
    company::ElementKey key;  // codes down to the element
    QStringList phrases;      // the codes of the phrase rows its texts use (in source order)
    QStringList references;   // the same for the reference rows
    QStringList unused;       // phrase and reference codes whose marker no text holds
};

class ImportTest : public testing_support::ProgramFolder {
protected:
    void SetUp() override;
    void TearDown() override;

    // The source opened for writing, for a test that changes it before importing (reopened
    // for reading by reopenSource).
    std::shared_ptr<db::Connection> writableSource();
    void reopenSource();
    // Puts the source file back as SetUp made it and opens it again.
    void restoreSource();
    // The same for the company in use.
    void restoreOwn();
    QString sourcePath() const;

    // Writes the element of `kind` that `key` names and one element of every level below it
    // into c, with the variables its texts use; `tag` begins every text.
    static Subtree writeSubtree(db::Connection& c, company::Kind kind, const company::ElementKey& key,
                                const QString& tag);
    // The same, the element's code stored as `code` (NULL too) in every table that holds it,
    // in one transaction: a code no editor would give.
    static void plantElement(db::Connection& c, company::Kind kind, company::ElementKey key, const QVariant& code);
    // The parents an import needs: regulation 01 with chapter 01, article 0001, paragraph 01,
    // item 01 and circled sub-item 01, all of style 1.
    static void writeParents(db::Connection& c);

    // The element of each level that the source added (level 1 to 7), with its subtree.
    const Subtree& userElement(company::Kind kind) const;

    db::Connection& own();
    db::Connection& source();

    std::vector<Subtree> m_user;  // by level
    QByteArray m_sourceBytes;     // the source file as SetUp made it
    QByteArray m_ownBytes;        // the company's file as SetUp made it
};

}  // namespace import_test
