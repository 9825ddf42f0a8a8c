#pragma once
// Article-number references: a marker ◆code◆ in a paragraph, item or sub-item line prints as
// the designation of the element its reference row (変数テーブル番号) points to. One rule
// composes every designation:
// - another regulation: its formal name (◆他規則未設定◆ when it is not on the company's
//   list), then the target in full: 第N章, or 第N条 and every level down to the target;
// - the name of a regulation (company::kRegulationNameKind): the 正式名称 the company's
//   dictionary gives it, on the list or not, built or not;
// - the same regulation: the regulation's formal name for the regulation itself, 第N章 for a
//   chapter; below that the levels the referring element shares with the target are left
//   out. The codes are compared level by level from the article down through the levels
//   above the referring element (as far as the target goes); the designation begins at the
//   first level that differs, or, when none does, at the referring element's own level. That
//   first level prints 前条, 前項 or 前号 when the target's number there is one less than the
//   referring element's own, else 第N条, 第N項 or 第N号; a circled or kana level prints its
//   label. The lower levels follow in full. A target that holds the referring element is not
//   printed: its marker stays.
// The text before the marker may say that the levels above come from the reference before it
// (company/ReferenceWording.h):
// - after 同条, 同項 or 同号 only the levels below that level print (同項第３号), in full; the
//   target must lie below that level, in the element the reference before it names there,
//   else the reference is unresolved;
// - after only a conjunction, a target that differs from the one before only at its own last
//   level prints that level alone, in full (前項第１号又は第２号, 賃金規程第４条及び第５条),
//   where the rule above would print more.
// Numbers print in full-width digits; circled sub-items as ①..⑳ (● beyond), kana sub-items
// as イ..ネ (■ beyond).

#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

#include "company/Levels.h"

namespace exporting {

// Where a reference row points.
struct Target {
    QString kind;             // '1' to '7'; anything else is left alone
    company::ElementKey key;  // its regulation and codes down to its level
    QString ketsugou;         // the piece of the target element; empty for the whole element
};

// The line whose text holds the marker, and what the text says before the marker.
struct Referrer {
    company::Kind kind = company::Kind::Paragraph;  // paragraph to kana sub-item
    company::ElementKey key;                        // its regulation and codes
    QVariant number;                                // its own 番号
    // The text between the reference before the marker (or the start of the text) and the
    // marker, and that reference's target: none for the first marker of a text or after a
    // marker that is no reference of the line.
    QString before;
    std::optional<Target> previous;
};

// Where the engine reads numbers and names. number() is the 番号 of the first document line
// of an element of the key's regulation, at the key's codes down to the kind, as the document
// of the key's writing style (the referring line's) numbers it where the regulation's document
// data are in that style, else as those of the other style do; nullopt when the document data
// hold none. A non-empty ketsugou asks for that piece. A line whose 番号 has no value counts
// as missing: the reference is unresolved.
// dictionaryName() is the 正式名称 the company's dictionary gives a regulation in a writing
// style, whatever the list holds: nullopt (or blank) when the dictionary has none; the name of
// a regulation is unresolved without it. formalName() is the same name of a regulation on the
// company's list, nullopt when it is not on the list: a reference to a regulation itself prints
// what its name prints, in the referring line's writing style.
struct NumberSource {
    std::function<std::optional<QVariant>(company::Kind kind, const company::ElementKey& key, const QString& ketsugou)>
        number;
    std::function<std::optional<QString>(const QString& kitei, const QString& style)> formalName;
    std::function<std::optional<QString>(const QString& kitei, const QString& style)> dictionaryName = {};
};

struct Resolution {
    enum class Outcome {
        Printed,     // text is the designation
        Unprinted,   // the target holds the referring element: the marker stays, silently
        Ignored,     // a target kind the references do not know: the marker stays, silently
        Unresolved,  // a line the designation needs is missing: report it, the marker stays
    };
    Outcome outcome;
    QString text;
};

Resolution resolveReference(const Referrer& from, const Target& to, const NumberSource& source);

// Whether a target kind is one a reference prints: the regulation, a chapter or what stands
// below it, or a regulation's name. Any other (none, one no level has, the preamble's) leaves
// its marker (Resolution::Outcome::Ignored), and waits for nothing.
bool printableKind(const QString& kind);

// The labels of a circled and a kana sub-item for their 番号: ①..⑳ and イ..ネ for 1 to 20,
// ● and ■ for any other value (no value included).
QString maruLabelOf(const QVariant& number);
QString irohaLabelOf(const QVariant& number);

}  // namespace exporting
