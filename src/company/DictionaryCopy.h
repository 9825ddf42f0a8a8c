#pragma once
// Copying an element of the dictionary, with everything below it, from one company
// database into another (or within one), on the row copier (platform/db/RowCopy.h).
//
//   // Article 0010 of chapter 01 of another company's regulation 01 becomes article 7001
//   // of chapter 03 of this company's regulation 01; rows whose key is already here stay
//   // as they are.
//   db::Attached other(conn, otherCompanyFile, QStringLiteral("other"));   // before the transaction
//   company::ElementKey from{.bunshoCode = "1", .kiteiCode = "01", .shoCode = "01", .joCode = "0010"};
//   company::ElementKey to = from;
//   to.shoCode = "03";
//   to.joCode = "7001";
//   const int rows = company::copyDictionarySubtree(conn, conn, Kind::Article, from, to, other.name());
//
// The same from a second open connection: copyDictionarySubtree(otherConn, conn, ...) with
// the source database "main".

#include <QString>

#include "company/Levels.h"

namespace db {
class Connection;
}

namespace company {

// Copies the dictionary subtree of the element of `kind` named by `source` (its rows, every
// piece, and every row below it: ElementKey::dictionarySubtree) from the database
// `sourceDatabase` of `from` into `to`, table by table in tree order. The copies take the
// codes of `target` for the writing style, the regulation, the element itself and its
// ancestors; the codes below the element come with the rows. A row whose key
// (keyColumns) the target already holds is not written, and that row stays as it is. Runs
// in one transaction (a savepoint inside the caller's); returns the rows written.
int copyDictionarySubtree(db::Connection& from, db::Connection& to, Kind kind, const ElementKey& source,
                          const ElementKey& target, const QString& sourceDatabase = QStringLiteral("main"));

}  // namespace company
