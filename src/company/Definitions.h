#pragma once
// The terms a text defines (以下「３６協定」という, 「深夜業」とは, この規則において従業員とは,
// 配偶者（…。以下同じ。）, a 号 of a definitions list ...): one reading for every check that
// follows a defined term to its definition, in the program and in the template build alike.
//
// A use of a term is found as text, wherever its words stand in a kept text (深夜 inside 深夜業,
// 子 inside 当該子): a term is named rather than missed.

#include <QString>
#include <QStringView>
#include <QStringList>
#include <vector>

namespace company {

// How far a definition reaches: the whole regulation, or the chapter or the article it stands in
// (以下この章において, 以下この条において).
enum class Reach { Regulation, Chapter, Article };

struct Definition {
    QString term;
    Reach reach = Reach::Regulation;
    // Said of what follows it (以下「X」という, X（…以下同じ。）): the preamble, before every
    // article, is not reached by it.
    bool hereafter = false;
};

// The terms a text defines, in text order of each form: 以下「X」という (以下単に「X」という, と
// 総称する, と称する, と略称する; 以下この章において, 以下この条において for the chapter or the
// article only); 「X」とは (「X」及び「Y」とは); Xとは without brackets after この規則において (この規程,
// この協定, この協約); X（…。以下同じ。）, the words just before the bracket (以下この章において同じ,
// 以下この条において同じ for the chapter or the article only). With `listed`, the text is a 号 of a
// definitions list (introducesDefinitions of the element it stands in), and the term it names at
// its start before a blank (「正社員　期間の定めのない…」) is defined too.
std::vector<Definition> definitionsIn(const QString& text, bool listed = false);

// The parentheses ending 以下同じ in a text (from their opening bracket) whose term the words
// before them do not tell: definitionsIn reads none of them, so the template build refuses them.
QStringList unreadDefinitions(const QString& text);

// Whether a text says that each element below it defines the term it names before a blank (a
// definitions list): 次の各号に掲げる用語の意義は, or a term defined with とは as those of
// 次の各号 (この規則において従業員とは、…次の各号のいずれかに該当するものをいう). Any other list
// (懲戒は、次の区分により行う: けん責　…) defines nothing.
bool introducesDefinitions(const QString& text);

// Whether the text defines the term itself, in either width (`listed` as for definitionsIn).
bool defines(const QString& text, const QString& term, bool listed = false);

// A regulation as a text may name it in words: its Code and a name (its 正式名称, or its name on
// the company's list).
struct NamedRegulation {
    QString code;
    QString name;
};

// A name stands whole in a text where no character that continues a name
// (jptext::continuesAName: a kanji, a katakana, a letter or a figure, 々, ー or ・) stands right
// before it (a mark drawn on a character read with it) but a word that says which of the
// company's regulations (当社, 弊社, 現行), and none stands right after it but a word that joins
// names (及び, 並びに, 又は, 若しくは), a word that is no part of a name (上, 中, 内, 所定, 等), a part
// of the regulation (附則, 付則, 別表, 本則, 各条) or a citation of an article (第３条): hiragana,
// punctuation, brackets, blanks and markers end a name. 就業規則 stands whole in 別に定める就業規則の,
// 「就業規則」の, 就業規則 の, 就業規則及び賃金規程, 就業規則上の, 当社就業規則の and 就業規則第３条,
// not in パートタイム従業員就業規則, パート就業規則 or 旧就業規則. The one rule by which a regulation is
// read as named in words; a name is looked for as typed in either width, blanks and characters
// that show nothing inside it left out (ＳＮＳ利用規程 in SNS利用規程, 就業規則 in 就業　規則).
bool standsWhole(QStringView text, qsizetype at, qsizetype length);

// Where the names of regulations stand in a text, as the words from `begin` up to `end`: each of
// `regulations`' names that stands whole there (where one of them holds another, the longer;
// names joined by ・ each stand whole, 就業規則・賃金規程, where each side is a name or a word
// ending in 規則 or 規程), and each word of characters that continue a name ending in 規則 or 規程
// (a regulation the company's list may not hold: パートタイム従業員就業規則), each ending as
// standsWhole reads a name's end.
struct NameSpan {
    qsizetype begin = 0;
    qsizetype end = 0;
};
std::vector<NameSpan> regulationNamesIn(QStringView text, const std::vector<NamedRegulation>& regulations);

// A text as a term or a name is looked for in it: the ASCII range and the half-width katakana in
// full width, what shows nothing left out. A term typed in the other width is the same term
// (36協定 is ３６協定), and so is a name.
QString foldedForm(const QString& text);

// Whether a text uses a term: its words stand there, in either width, other than inside a longer
// name of a regulation (`names`: regulationNamesIn of the text). A regulation's name is no use of
// a term it contains: パートタイム従業員就業規則 is no use of 従業員.
bool usesTerm(QStringView text, const QString& term, const std::vector<NameSpan>& names);

// Whether a text defines a term as the same term of another regulation: it defines the term,
// and the term (in either width) stands right after a reference or a name ending in 規則 or 規程 (a citation of an
// article between) and the words that make it that one's: に定める, に規定する, にいう, 上の, の …
// (この規程において従業員とは、就業規則第３条に定める従業員をいう). この規則 and この規程 are its own.
bool definesAsAnother(const QString& text, const QString& term);

// Whether a text speaks of terms: of 用語, 言葉 or 文言, of a 語 (a word of its own: この規程で用いる
// 語, not 言語), or of the 意義, 意味 or 定義 of words (有意義 and 無意味 speak of none); or defines
// a term as the same term of another regulation (definesAsAnother).
bool speaksOfTerms(QStringView text);

// Where a text says that the terms of its regulation mean what another regulation defines, the
// regulations it names there. Read by what a sentence (up to a 。 that no bracket holds) says,
// never by a list of its words or of its endings: a sentence that names a regulation takes its
// terms where it speaks of terms (speaksOfTerms), of something that stands in its own regulation
// (この規程における…, この規程で用いる…, この規程において…, この規程上の…, この規程の…は, この規程で
// 定める…は: its words, names, kinds of worker, whatever the word; its own regulation called この規程,
// 本規程, この規則 …, by この and the end of its name, この規定 in 従業員届出規定, or by its name,
// 届出規程における…, where `own` is its Code), or of a word (「…」と呼ぶ者, …とは, …をいう), whatever its ending
// (…の定めるところによる, …に従う, …にならう, …と同じとする; ですます調 alike); and where it says
// nothing of what it hands over (就業規則の定めるところによる。), where the program cannot tell. Only
// a sentence that plainly hands over a matter takes none: it says what it says of something (a
// subject or an object), and none of that is its own words (賃金の支払は、賃金規程の定めるところ
// による; この規程に定めのない事項については、就業規則の定めによる, whatever the words for what it
// does not provide; この規程は、就業規則の規定に基づき定める; …の定めるところにより支払う, a procedure;
// what a parenthesis holds is an aside). A use named
// too many costs a glance, a take missed changes a kept text without a word. One that names no
// regulation, speaks of terms and says it is as the sentence before (同様, 同じ) takes what that
// one names (…就業規則の定めによる。用語の意義についても、同様とする). The sentence is read whole:
// every regulation named anywhere in it, whatever stands beside the name (a law, a regulation kept
// outside, その他の規程, brackets, quotes, blanks around 及び, ・ between names), in text order, each
// once -- by a reference marker (its code: which regulation a marker names is its reference row's
// target's, a name reference, company::kRegulationNameKind, or a reference to an element of that
// regulation, printed 就業規則第３条), or by the words of one of `regulations`' names standing whole
// (its Code; a citation of an article after it left out, as in 別に定める就業規則第３条), never its
// own (`own`). Nothing when the text names none.
struct TermsTakenFrom {
    QString marker;      // the code of the marker that names it, or
    QString regulation;  // the Code of the regulation its words name
    bool operator==(const TermsTakenFrom&) const = default;
};
std::vector<TermsTakenFrom> termsTakenFrom(const QString& text, const std::vector<NamedRegulation>& regulations = {},
                                           const QString& own = {});

}  // namespace company
