#pragma once
// Composing a whole regulation from its dictionary through the insert actions of the row
// views, as a user would: every element in Code order, each inserted directly after the
// last row of the element before it (or of its parent), by the insertion that the row view
// offers at that row. Used to prepare whole compositions (benchmarks, document tests).

#include <QString>

#include "composition/Tuika.h"
#include "platform/db/Connection.h"

namespace composition {

// Puts the regulation on the company's list and inserts its preamble and every chapter,
// article, paragraph, item and sub-item of the dictionary that the composition does not
// hold yet. A chapter brings the articles that the dictionary marks chosen (選択フラグ), with
// their chosen parts; whatever that leaves out comes by its own insertion. Each insertion is
// its own transaction. A refused one stops the composition and its refusal is returned (what
// was inserted before it stays); a failed one, or an element with no place to go, stops it
// with a failure (db::RolledBack, db::DbError). Empty when every element is in place.
[[nodiscard]] InsertOutcome composeWholeRegulation(db::Connection& conn, const QString& bunshoCode,
                                                   const QString& kiteiCode);

// Inserts one element of the dictionary (of the kind given, named by its key) at its place in
// Code order: after the last row of the sibling before it that the composition holds, or
// after its parent's own rows when there is none, by the insertion the row view offers at
// that row.
InsertOutcome insertInPlace(db::Connection& conn, const company::ElementKey& element, company::Kind kind);

}  // namespace composition
