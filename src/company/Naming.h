#pragma once
// Who names an element of a composition: the kept elements of the compositions of its writing
// style whose texts, as the dictionary holds them, would point at nothing once it goes with
// everything in it -- by the way out's rules (company/WayOut.h), one step of them over the kept
// composition of its regulation:
//   by a reference: a ◆ marker standing in the element's text whose row of 変数テーブル番号
//     points at it or inside it (from any regulation composed in the style); the name of a
//     regulation (kRegulationNameKind) points at no element and names none;
//   by wording: 前項, 前２項, 前号 … of a later 項 or 号 (or of what stands below one), the
//     siblings counted as the composition keeps them (前各項 only where nothing else is left
//     before it), and 次の各号 of a 項 whose last kept 号 it is;
//   by a term it defines (以下「顧客等」という, 「深夜業」とは, この規則において従業員とは, a 号
//     of a definitions list: company/Definitions.h) that a kept 項 or 号 of its regulation, or
//     its preamble, uses without defining it again, where no definition that reaches the use is
//     left; or that a kept 項 or 号 of another regulation composed in the style uses, where a
//     kept text of that one says its terms are this regulation's (takingClauses), none of its
//     own definitions reaches the use, and no other regulation whose terms it takes defines the
//     term;
//   as the text by which its regulation takes another's terms (takingClauses), where that one is
//     composed in the style: the definition of every term it takes, for each kept use that no
//     definition of the regulation's own reaches.
// Deselecting the element leaves those texts pointing at nothing; the 選択解除 question names
// them so that the user chooses knowingly. A reference printing 前項 is no wording: the text
// is read with its markers, never as a reference would print it.

#include <QString>
#include <QStringList>
#include <vector>

#include "company/Levels.h"
#include "platform/db/Connection.h"

namespace company {

struct Naming {
    Kind kind = Kind::Paragraph;
    ElementKey key;   // the naming element: its writing style, regulation and codes
    QStringList why;  // 参照, 「前項」, 「次の各号」, 「顧客等」の定義: each once, references first
    // As the composition numbers it, with the Codes its row view shows:
    // "第２４条第２項〔条0024・項02〕"; another regulation's after that regulation's name as the
    // list of 作成・改訂 shows it ("賃金規程 第５条〔条0005〕").
    QString name;
};

// The kept elements that name the element of that level at `key` (its writing style,
// regulation and codes) or something inside it, each once: those of the other regulations
// first, by Code, then its own regulation's, each in document order (a long list of the
// regulation's own uses does not hide another regulation's). What goes with the element names
// nothing. Reads only.
std::vector<Naming> namedBy(db::Connection& conn, Kind kind, const ElementKey& key);

// How a question about the line of an element of a composition (its writing style, regulation
// and codes) names it, as the other messages do (numberedName): by the numbers the composition
// gives it from its article (or chapter) down, with `heading` (the chapter's or the article's
// its line shows); a chapter that prints no heading by its heading alone. Without the Codes.
QString compositionName(db::Connection& conn, Kind kind, const ElementKey& key, const QString& heading = {});

}  // namespace company
