#pragma once
// The hand-over between the windows of the composition: what the user chose in a row view --
// the row acted on (its codes, its kind, its line) and, for an insertion, what goes in -- as
// the program-wide variables carry it to the next window (gShubetsu, gTsuikaShubetsu, the
// code variables, gSentakuGyou). A window reads it once, when it opens (fromGlobals), and
// writes it back once, when it hands on (toGlobals); in between it is typed: a level, not a
// kind code, and no pseudo-kind for an article's new first paragraph.

#include <QString>
#include <optional>

#include "company/Levels.h"
#include "composition/Kaijo.h"

namespace composition {

// What an insertion puts in: the level of the new element, and for a paragraph whether it
// becomes its article's first (the one insertion whose place the row acted on cannot tell:
// from a paragraph row a paragraph goes either after that paragraph or to the top).
struct Insertion {
    company::Kind kind = company::Kind::Chapter;
    bool articleTop = false;
    bool operator==(const Insertion&) const = default;
};

// The kind code the program-wide variable holds for an insertion, and back (nullopt for a
// code that names no insertion).
QString insertionCode(const Insertion& insertion);
std::optional<Insertion> insertionOf(const QString& code);

struct Selection {
    company::ElementKey key;            // the regulation and the codes of the row acted on
    std::optional<company::Kind> row;   // the kind of the row acted on
    std::optional<Insertion> insert;    // what an insertion puts in
    int line = 0;                       // the row's line in its view (its 順番 is line + 1)

    static Selection fromGlobals();
    // A kind or an insertion that is not set leaves its variable as it is.
    void toGlobals() const;

    // Takes, from a line of a row view, the codes of the levels that view lists.
    void takeCodesOf(company::RowView view, const company::ElementKey& line);
    // What the insertion and removal procedures act on.
    KaijoTarget target() const;
};

}  // namespace composition
