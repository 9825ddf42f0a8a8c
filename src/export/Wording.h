#pragma once
// What a deselection leaves reading wrong in the kept texts of a regulation, read in the words
// as the dictionary holds them (never in what a reference printed): a 項 or 号 worded against
// the 項 or 号 before it (前項, 前２項, 前二項, 前各項, 前号, 前各号 ...) or introducing those
// below it (次の各号, 次に掲げる) when what it names is not selected, and a term whose
// definition is not selected (in the regulation, or in another whose terms it takes and that is
// composed here). 設定項目の置換 and the Word output name them; the way out (export/WayOut.h)
// takes them with what they name. What reads wrong is the first step of the one rule of what
// goes with what is deselected (company/WayOut.h) over the regulation's dictionary, from what
// of it is not selected.

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <vector>

#include "company/Levels.h"
#include "company/WayOut.h"
#include "export/Elements.h"
#include "platform/db/Connection.h"

namespace exporting {

// The elements of a regulation's document data (the preamble, the chapters and what stands in
// them), in document order, with what names each: the key, number and text of its first line;
// and its words as the dictionary holds them, every piece (markers not replaced). Beside them
// the regulation's dictionary in the style as the one rule reads it (company::dictionaryTree),
// the element of each, and those of it the document data do not hold: what is not selected.
// And beside that (company::Beside), the dictionaries of the regulations whose terms a text of it
// says the regulation takes (company::takingClauses), or those take in turn, where they are
// composed in the style (company::termSource): the terms each gives with the text that takes them,
// and which of their elements are not selected. And the names of the company's regulations, whose
// words in a text use no term (company::regulationNames).
struct Shown {
    company::ElementKey key;
    QVariant number;
    QString text;
};
struct DocumentElements {
    std::vector<Element> order;
    QHash<Element, Shown> shown;
    QHash<Element, QString> words;
    company::Tree dictionary;
    std::vector<int> notSelected;             // indices in `dictionary`
    company::Beside beside;
    std::vector<company::TakenTerm> taken;     // definers numbered beside `dictionary`
    std::vector<int> besideNotSelected;       // numbers beside `dictionary`
    std::vector<company::NamedRegulation> names;
};
DocumentElements documentElements(db::Connection& conn, const QString& code);
// The regulation's dictionary in the style read into `d` beside the elements it holds
// (d.order): the tree, what of it `d` does not hold, and the words of what it holds.
void readDictionary(db::Connection& conn, const QString& style, const QString& code, DocumentElements& d);

// The element one level up (the regulation's title row above a chapter).
Element parentOf(const Element& e);
// The document data's element of an element of the dictionary's tree.
inline Element documentElement(const company::TreeElement& t) { return elementOf(t.kind, t.key); }

// A kept 項 or 号 (or what stands below one) whose words point at what is not selected:
// worded against a 項 or 号 the dictionary has before it that the document does not hold
// (前各項: against every one of them); or introducing the elements below it when the
// dictionary has them and the document holds none. Wording against what the dictionary does
// not have before it is none: it reads wrong as the dictionary holds it, whatever is selected.
struct WordedAgainstGone {
    Element element;
    QString words;          // 前項, 前２項, 次の各号
    company::Kind against;  // the level of what is not selected
    bool introduces = false;
};

// A definition that is not selected, and where it is brought back: the outermost element that
// holds it and is not selected either (company::outermostGone: a 項, 号 … of an article that is
// selected, an article, a chapter where the article's chapter went too, or the preamble).
struct LostDefiner {
    company::Kind kind;
    company::ElementKey key;  // its regulation and codes
    company::Kind lostAt;
    company::ElementKey lostKey;  // the element that went, where it is brought back
};

// A term that kept 項 or 号 (or what stands below them), or the preamble, use while every
// definition of it that reaches them is not selected (the text that takes another regulation's
// terms being one of the definitions of each term it takes): the term, where it is used (in
// document order) and the definitions to bring back, the one named first (the first in document
// order that reaches its first use: the regulation's own before another's, the text that takes
// the terms before the other regulation's), then any other that another use needs.
struct UndefinedTerm {
    QString term;
    std::vector<Element> users;
    std::vector<LostDefiner> definers;
};

// Both, each wording in document order, each term once in the order of its first use.
struct ReadsWrong {
    std::vector<WordedAgainstGone> worded;
    std::vector<UndefinedTerm> terms;
};
ReadsWrong readsWrong(const DocumentElements& d);

// Where a definition went that kept texts need: the level at which it went, and the
// regulation it stands in where that is another (its name as the list of 作成・改訂 shows it;
// empty for the regulation's own).
struct LostDefinition {
    company::Kind kind;
    QString regulation;
    bool operator==(const LostDefinition&) const = default;
};

// What 置換's report and the Word output's question name of the kept texts, from one reading of
// the document data (`d`, named by `names`):
// - worded: one entry per wording, "第４０条第１項の「前項」（指している項が選択されていません）";
// - terms: one entry per term, with at most three of its uses: "第５条第１項、第１２条第２項ほか
//   １０箇所の「短時間・有期雇用従業員」（定義：第３条の項「この規則において「短時間・有期雇用
//   従業員」…」（選択されていません）〔条0003・項02〕）", a definition in another regulation after
//   its name, named by what went as the composition of its regulation stands, whether or not
//   that regulation was built again (ElementNames::lost); every definition to bring back, joined
//   by 、 (the text that takes another regulation's terms and that one's definition, where both
//   went), so that selected again they leave the term defined; and where each went (`lost`,
//   each once);
// - deselect: with `routes`, what 置換's report advises to deselect (deselectionsForReport) where
//   a term is named;
// - with `routes`, the way in ディクショナリ管理 to each kept text that uses such a term, each
//   piece that holds one once, in document order: "第１１条第１項〔条0011・項01〕：種別「項」、
//   規則・規程「就業規則」、章「総則」、条「…」、Code 01の行" (with （結合2） before の行 for a
//   piece of several).
struct KeptWording {
    QStringList worded;
    QStringList terms;
    std::vector<LostDefinition> lost;
    QStringList routes;
    QString style;  // the caption of the writing style the routes choose (である調)
    std::optional<QStringList> deselect;
    bool isEmpty() const { return worded.isEmpty() && terms.isEmpty(); }
};
class ElementNames;
KeptWording keptWording(db::Connection& conn, const QString& code, const DocumentElements& d, ElementNames& names,
                        bool routes = false);
// The same, read afresh, with the routes and what to deselect: what the Word output's question
// names and advises.
KeptWording keptWording(db::Connection& conn, const QString& style, const QString& code);

}  // namespace exporting
