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
// 選択解除 question reads (which names what would read wrong after one step: directReferrals);
// each built by the one builder, treeOf.
// Elements of other regulations may stand beside the tree (Beside), numbered on from its last
// (the definitions of a regulation whose terms this one takes, a text elsewhere that names into
// it): they stand in nothing of the tree, and go only where they are given as going.
//
//   const company::Tree t = company::treeOf(inDocumentOrder);   // each element's words
//   std::vector<company::Referral> r = references;              // ◆ within the regulation
//   for (company::Referral& w : company::wordingReferrals(t.elements)) r.push_back(w);
//   for (const company::TermUse& u : company::termUses(t.elements)) r.push_back(u.referral());
//   const std::vector<bool> gone = company::wayOut(t.elements, r, holding);

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>
#include <vector>

#include "company/Definitions.h"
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

// A regulation's tree: its elements, and the index of each by its level and key as the tree holds
// it (with or without the writing style and the regulation, as its reader keys them).
class Tree {
public:
    std::vector<TreeElement> elements;
    // The element at index i, by its level and key; the index of one, -1 where the tree lacks it
    // (the elements looked up by their keys once one is asked for: a tree only walked never is).
    Element at(int i) const { return {elements[size_t(i)].kind, elements[size_t(i)].key}; }
    int indexOf(const Element& e) const;

private:
    mutable QHash<Element, int> m_index;
    mutable bool m_indexed = false;
};

// The one builder of a tree: the elements given in document order (each after the element it
// stands in, its key down to its level), each under the element of the level above whose key is
// its own up to that level (none for a chapter and the preamble, nor where the tree lacks that
// element); the parents given are not read.
Tree treeOf(std::vector<TreeElement> inDocumentOrder);

// What stands beside a regulation's tree where the one rule reads it: the trees of the
// regulations whose terms it takes, and texts of other regulations that name into it. They are
// numbered on from the tree's last element, group after group, so that a referral names an
// element of the tree or one beside it by one number. Every number is checked where it is turned
// into an element or a place within its group: one that is none throws std::out_of_range (a
// wrong number fails where it is read, never reads or writes past the end).
class Beside {
public:
    // Nothing beside a tree of `tree` elements yet.
    explicit Beside(size_t tree = 0) : m_tree(int(tree)) {}
    // A group of elements added beside: the number of its first, and how many it holds.
    struct Group {
        int first = 0;
        int size = 0;
    };
    // Adds a group (its elements' parents counted within it, -1 for none), numbered after what
    // stands beside already; their parents become numbers of the one numbering.
    Group add(const std::vector<TreeElement>& group);
    // The number of the element at `i` of a group, and where in its group the element numbered
    // `at` stands.
    int number(const Group& g, int i) const;
    int within(const Group& g, int at) const;
    // Whether `at` numbers an element of a group.
    bool in(const Group& g, int at) const { return at >= g.first && at < g.first + g.size && holds(at); }
    // The same elements beside a tree of another size, and the number there of the element
    // numbered `at` here.
    Beside besideTreeOf(size_t tree) const;
    int numberIn(const Beside& other, int at) const;
    // Whether `at` numbers an element beside the tree.
    bool holds(int at) const { return at >= m_tree && at < end(); }
    // The element numbered `at` beside the tree.
    const TreeElement& operator[](int at) const;
    // The size of the tree, and one past the last number beside it.
    int treeSize() const { return m_tree; }
    int end() const { return m_tree + int(m_elements.size()); }

private:
    int m_tree = 0;
    std::vector<TreeElement> m_elements;
};

// The element numbered `at`: of the tree, or beside it (checked).
const TreeElement& elementAt(const std::vector<TreeElement>& tree, const Beside& beside, int at);

// A regulation's dictionary in a writing style (`regulation`: its style and Code) as such a tree
// (its keys with the style and the regulation):
// its preamble and chapters down to its kana sub-items, each with its words as the document
// data take them (dictionaryTexts), siblings in the order of the dictionary's lists (their
// Codes as numbers). An element whose parent the dictionary lacks stands under one made for it
// without words, where its codes say.
Tree dictionaryTree(db::Connection& conn, const ElementKey& regulation);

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
// terms are that one's (takingClauses), or that they are those of a regulation that takes that
// one's in turn: the elements of the other that define it for the whole of their regulation,
// numbered beside the tree, the element of the tree that takes it, and the taking elements of the
// regulations between (numbered beside, in order; none where it is taken directly). Each of those
// elements is a definition of the term too: a use goes when every definition of its own that
// reaches it goes and either the taking element, one of those between, or every definition there
// goes.
struct TakenTerm {
    QString term;
    std::vector<int> definers;
    int clause = -1;
    std::vector<int> through = {};
};
// The terms the elements of a regulation's tree (`giver`, added beside another's as `group`)
// define for the whole of it (neither 以下この章において nor 以下この条において), as another
// regulation that takes its terms by its element `clause` reads them: each term once, in the
// order first defined, with its definers by their numbers beside.
std::vector<TakenTerm> termsGiven(const std::vector<TreeElement>& giver, const Beside& beside, const Beside::Group& group,
                                  int clause);

// A use of a defined term (company/Definitions.h, a 号 of a definitions list read as one where
// the element it stands in introduces the list; its words standing, in either width, other than
// inside a longer name of a regulation, usesTerm, the company's by `names`) in a 項, 号 or what stands below
// them, or in the preamble, that does not define the term itself: the elements whose definitions reach it (in
// the whole regulation, or in their chapter or article for 以下この章において, 以下この条において;
// a preamble's definitions reach the whole regulation; the preamble, before every article, is
// reached by none said of what follows, 以下「X」という; and those of a regulation whose terms the
// tree's takes, `taken`, with the element that takes them), and it goes when every one of them
// goes. A use inside the defining element goes with it anyway.
struct TermUse {
    int user = -1;
    QString term;
    std::vector<int> definers;
    Referral referral() const { return {user, definers, true}; }
};
// Each such use, in document order, one per element and term; where the term is taken from
// another regulation, one for each way its definitions may all go (the taking element goes, one
// of the taking elements between goes, or every definition there goes; the taking elements that
// take it from the same definitions through the same elements are one way, lost where all of them
// go; with two such ways, each of them or what it takes), the one by the taking elements first.
std::vector<TermUse> termUses(const std::vector<TreeElement>& tree, const std::vector<TakenTerm>& taken = {},
                              const std::vector<NamedRegulation>& names = {});

// The elements that go for those in `holding` to go: they, what refers to what goes (as the
// referrals say), until nothing left refers to what goes; with them an article whose every
// 項 goes (an article keeps one) and a chapter whose every article goes (one that prints a
// heading); and everything that stands in what goes. gone[i] for tree[i], and beyond it for the
// elements beside the tree that referrals name (which go where `holding` holds them; what
// stands beside the tree never goes for what refers to it).
std::vector<bool> wayOut(const std::vector<TreeElement>& tree, const std::vector<Referral>& referrals,
                         const std::vector<int>& holding);
std::vector<bool> wayOut(const std::vector<TreeElement>& tree, const Beside& beside, const std::vector<Referral>& referrals,
                         const std::vector<int>& holding);

// The first step of the way out: the referrals that take their element as soon as the elements
// in `holding` go with everything that stands in them -- what names them directly, before what
// goes with them is followed and before an article or chapter goes with its last child. Their
// indices in `referrals`, in order; one whose element goes with them anyway is none of them.
// A referral may come from beside the tree (an element elsewhere that names into it, such as
// another regulation's reference), and may name elements beside it, which `holding` may hold.
std::vector<int> directReferrals(const std::vector<TreeElement>& tree, const std::vector<Referral>& referrals,
                                 const std::vector<int>& holding);
std::vector<int> directReferrals(const std::vector<TreeElement>& tree, const Beside& beside,
                                 const std::vector<Referral>& referrals, const std::vector<int>& holding);

// Whether tree[i] goes and the element it stands in does not: what a list of deselections names.
bool namedAmongGone(const std::vector<TreeElement>& tree, const std::vector<bool>& gone, int i);

// The level at which the element numbered `i`, gone, is brought back: that of the outermost
// element that holds it and goes too (a chapter that prints no heading, kept by its articles,
// holds nothing that goes); of the tree or beside it. `gone` as wayOut gives it, or what is not
// selected. And that outermost element's number.
Kind lostAt(const std::vector<TreeElement>& tree, const std::vector<bool>& gone, int i);
int outermostGone(const std::vector<TreeElement>& tree, const Beside& beside, const std::vector<bool>& gone, int i);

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
    Tree tree;
    std::vector<bool> selected;
};
std::optional<TermSource> termSource(db::Connection& conn, const ElementKey& regulation);

// The names of the company's regulations in a writing style, as a text may name them in words
// (their names on the list and their 正式名称): the style's, then the other style's, so that a
// name both give to different Codes is read as the style's.
std::vector<NamedRegulation> regulationNames(db::Connection& conn, const QString& style);

// The elements of a regulation's tree (`regulation`: its style and Code) that say that its terms
// are another regulation's (termsTakenFrom), each with that regulation's Code, in the order of
// the tree (a text naming several, each in its order): the one a marker names by its reference
// row (a reference to its name, kRegulationNameKind, or to one of its elements) where that row's
// holder is the element (variableHolder), or the one whose 正式名称 or name on the company's list
// stands whole there (regulationNames).
// Never the regulation itself. The one reading of who takes whose terms, whichever way it is
// asked (the terms a kept text takes; the regulations that take a definition's terms).
struct TakingClause {
    int at = -1;
    QString from;
};
std::vector<TakingClause> takingClauses(db::Connection& conn, const ElementKey& regulation,
                                        const std::vector<TreeElement>& tree);

// A regulation whose terms another takes, as its reader gives it by Code: its tree, and the
// taking clauses of that tree, by which it takes the terms of others in turn. No tree for one
// kept outside the program here: it gives nothing.
struct Giver {
    const std::vector<TreeElement>* tree = nullptr;
    std::vector<TakingClause> clauses;
};
// The terms a regulation (`taker`, its Code) takes by its taking clauses (termsGiven of each, in
// their order), and those each regulation it takes them from takes in turn, through the clause
// that takes them there, and so on (each regulation by the first way that reaches it from a
// clause, never the taker's own terms back); the tree of each regulation met added beside once,
// as `giver` gives it; and the group beside of each regulation added, by its Code.
struct TermsTaken {
    std::vector<TakenTerm> terms;
    QHash<QString, Beside::Group> groups;
};
TermsTaken termsTaken(const QString& taker, const std::vector<TakingClause>& clauses, Beside& beside,
                      const std::function<Giver(const QString& code)>& giver);

}  // namespace company
