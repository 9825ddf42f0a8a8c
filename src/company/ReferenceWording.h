#pragma once
// The wording of a clause text that a reference marker's designation follows: what stands
// between the marker and the reference before it in the same text. The replacement prints by
// it and the template build checks the dictionary by it, so both read it here.
//
// - 同条, 同項, 同号 directly before a marker: the level of the reference cited just before,
//   whose element the marker's target lies in; the marker prints only the levels below it
//   (同項第３号).
// - Only a conjunction between two markers (又は, 若しくは, 及び, 並びに, 、, から): the
//   second continues the list the first began; where their targets differ only at their own
//   last level it prints that level alone (前項第１号又は第２号).

#include <QStringView>
#include <optional>
#include <vector>

#include "company/Levels.h"

namespace company {

// Where each whole marker of one mark begins in a text, in order (company::markerCodes reads
// the codes at these places; a marker is kMarkerCodeLength + 2 characters long).
std::vector<qsizetype> markerPositions(const QString& text, QChar mark);

// The level that 同条, 同項 or 同号 at the end of the text names; nullopt when the text does
// not end with one.
std::optional<Kind> sameLevelNamed(QStringView before);

// Whether a marker after 同条, 同項 or 同号 (the level `same`) can print the levels below it:
// its target (of level `kind`, at `target`) lies below that level, in the element the reference
// before it (of level `previousKind`, at `previous`) names there. A target at that level
// itself (同項 before the 項 the reference before it names) has nothing below it to print.
bool liesBelowTheSameLevel(Kind same, Kind previousKind, const ElementKey& previous, Kind kind, const ElementKey& target);

// True when the text between two markers is one conjunction and nothing else.
bool joinsAList(QStringView between);

// True when two keys name the same element at a level: the same regulation and the same
// codes from the chapter down to that level.
bool sameElementAt(const ElementKey& a, const ElementKey& b, Kind level);

}  // namespace company
