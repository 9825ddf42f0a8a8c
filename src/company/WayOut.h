#pragma once
// What must go with the elements of a regulation that go: the one rule by which the way out of
// the creation-order refusal, the advice of 設定項目の置換's report and the template build's
// check of defined terms decide what is deselected together, so that what is left prints no
// reference to what went, reads no 前項 against it and uses no term defined only in it; and by
// which 置換's report and the Word output's question name what already reads wrong (the first
// step, directReferrals, from what is not selected).
//
// It works on a plain tree of a regulation's elements (its chapters down to its kana
// sub-items, in document order, each with its text as the dictionary holds it), whatever
// holds them: the document data of a company, the template's source, or the composition the
// 選択解除 question reads (which names what would read wrong after one step: directReferrals).
// Elements of another regulation may stand beside the tree, numbered on from its last (the
// definitions of a regulation whose terms this one takes): they stand in nothing, and go only
// where they are given as going.
//
//   std::vector<company::TreeElement> tree = ...;               // document order
//   std::vector<company::Referral> r = references;              // ◆ within the regulation
//   for (company::Referral& w : company::wordingReferrals(tree)) r.push_back(w);
//   for (const company::TermUse& u : company::termUses(tree)) r.push_back(u.referral());
//   const std::vector<bool> gone = company::wayOut(tree, r, holding);

#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <vector>

#include "company/Levels.h"
#include "platform/db/Connection.h"

namespace company {

// One element of the tree: a chapter, an article, a paragraph ... a kana sub-item, and the
// preamble where the tree holds it. The tree is in document order: an element after the one it
// stands in, its siblings in their order.
struct TreeElement {
    Kind kind = Kind::Paragraph;
    ElementKey key;   // its codes down to its level
    QString text;     // its words as the dictionary holds them (every piece; markers not replaced)
    int parent = -1;  // the index of the element it stands in; -1 for a chapter and the preamble
};

// A regulation's dictionary in a writing style (`regulation`: its style and Code) as such a tree:
// its preamble and chapters down to its kana sub-items, each with its words as the document
// data take them (dictionaryTexts), siblings in the order of the dictionary's lists (their
// Codes as numbers). An element whose parent the dictionary lacks stands under one made for it
// without words, where its codes say.
std::vector<TreeElement> dictionaryTree(db::Connection& conn, const ElementKey& regulation);

// An element that names others: it goes when one of them goes, or, with `every`, when every
// one of them goes (an element that names nothing never goes for it).
struct Referral {
    int from = -1;
    std::vector<int> to;
    bool every = false;
    QString words = {};  // by wording: the words of its text that name them (前項, 前各号, 次の各号)
};

// What each 項 and 号 (and what stands below them) is worded against among the 項 or 号
// before it (company/Wording.h): 前項, 前２項, 前号 go with one of those named, 前各項 and
// 前各号 with every one before it (they read right while one is left); and what introduces
// the elements below it (次の各号, 次に掲げる) goes with the last of them. Wording against
// the one before a first 項 (号) names nothing here: it reads wrong already.
std::vector<Referral> wordingReferrals(const std::vector<TreeElement>& tree);

// A term a regulation takes from another that defines it, where one of its texts says that its
// terms are that one's (termsTakenFrom, company/Definitions.h): the elements of the other that
// define it for the whole of their regulation, numbered beside the tree.
struct TakenTerm {
    QString term;
    std::vector<int> definers;
};
// The terms the elements of a regulation's tree define for the whole of it (neither 以下この章
// において nor 以下この条において), as another regulation that takes its terms reads them: each
// term once, in the order first defined, with its definers numbered from `from` on (their
// indices in `tree` + from).
std::vector<TakenTerm> termsGiven(const std::vector<TreeElement>& tree, int from);

// A use of a defined term (company/Definitions.h, a 号 of a definitions list read as one where
// the element it stands in introduces the list) in a 項, 号 or what stands below them that
// does not define the term itself: the elements whose definitions reach it (in the whole
// regulation, or in their chapter or article for 以下この章において, 以下この条において; a
// preamble's definitions reach the whole regulation; and those of a regulation whose terms the
// tree's takes, `taken`), and it goes when every one of them goes. A use inside the defining
// element goes with it anyway.
struct TermUse {
    int user = -1;
    QString term;
    std::vector<int> definers;
    Referral referral() const { return {user, definers, true}; }
};
// Each such use, one per element and term, in document order.
std::vector<TermUse> termUses(const std::vector<TreeElement>& tree, const std::vector<TakenTerm>& taken = {});

// The elements that go for those in `holding` to go: they, what refers to what goes (as the
// referrals say), until nothing left refers to what goes; with them an article whose every
// 項 goes (an article keeps one) and a chapter whose every article goes (one that prints a
// heading); and everything that stands in what goes. gone[i] for tree[i], and beyond it for the
// elements beside the tree that referrals name (which go where `holding` holds them; what
// stands beside the tree never goes for what refers to it).
std::vector<bool> wayOut(const std::vector<TreeElement>& tree, const std::vector<Referral>& referrals,
                         const std::vector<int>& holding);

// The first step of the way out: the referrals that take their element as soon as the elements
// in `holding` go with everything that stands in them -- what names them directly, before what
// goes with them is followed and before an article or chapter goes with its last child. Their
// indices in `referrals`, in order; one whose element goes with them anyway is none of them.
// A referral may come from outside the tree (from >= tree.size(): an element elsewhere that
// names into it, such as another regulation's reference), and may name elements beside it,
// which `holding` may hold.
std::vector<int> directReferrals(const std::vector<TreeElement>& tree, const std::vector<Referral>& referrals,
                                 const std::vector<int>& holding);

// Whether tree[i] goes and the element it stands in does not: what a list of deselections names.
bool namedAmongGone(const std::vector<TreeElement>& tree, const std::vector<bool>& gone, int i);

// The level at which tree[i], gone, is brought back: that of the outermost element that holds
// it and goes too (a chapter that prints no heading, kept by its articles, holds nothing that
// goes). `gone` as wayOut gives it, or what is not selected.
Kind lostAt(const std::vector<TreeElement>& tree, const std::vector<bool>& gone, int i);

// The rows of a regulation's composition in a writing style (`regulation`: its style and Code)
// that are elements (neither its title row nor its terminator), each with its level, its codes
// down to it (style and regulation set) and its 番号, in the order of compositionRows over the
// tables of subtreeTables: every piece of an element is a row.
struct ComposedRow {
    Kind kind;
    ElementKey key;
    QVariant number;
};
std::vector<ComposedRow> composedRows(db::Connection& conn, const ElementKey& regulation);

// A regulation whose terms another takes, as that one reads it in a writing style
// (`regulation`: its style and Code): its dictionary tree (dictionaryTree) and, of each element,
// whether its composition selects it. Nothing where the regulation is not composed in the style:
// a regulation kept outside the program is not known to define or lose anything.
struct TermSource {
    std::vector<TreeElement> tree;
    std::vector<bool> selected;
};
std::optional<TermSource> termSource(db::Connection& conn, const ElementKey& regulation);

// The regulations whose terms a regulation takes: for each element of its tree that says so
// (termsTakenFrom) and is kept (`kept`, one flag per element; every one when empty), the
// regulation its marker names by its reference row (a name reference, kRegulationNameKind),
// where that is another; each once, in the order of the tree. `regulation` is the regulation's
// style and Code.
QStringList regulationsTakenFrom(db::Connection& conn, const ElementKey& regulation,
                                 const std::vector<TreeElement>& tree, const std::vector<bool>& kept = {});

}  // namespace company
