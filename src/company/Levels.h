#pragma once
// The regulation model: what each level of a regulation is, written once.
//
// A regulation is a tree: the regulation (its title row) > the preamble and the chapters >
// articles > paragraphs > items > circled sub-items (①～⑳) > kana sub-items (イ～ネ). Below
// the article, and in the preamble, an element may be stored as several rows, its pieces
// (結合). Everything that depends on the level -- its kind code (種別), its dictionary table
// and text column, the column that holds its code in the composition and variable tables,
// the composition table of its rows, its ancestors, whether it is stored in pieces, how its
// numbers run and what the row views show for it -- is read from level(kind) here; no other
// file spells a level's table or columns out again.
//
// An element is named by an ElementKey (every code from the writing style down to the kana
// sub-item). The key yields the SQL conditions, with bound values, that the procedures need:
//
//   const company::ElementKey k = ...;                        // e.g. from a composition row
//   using company::Kind; using company::Scope;
//   k.dictionary(Kind::Item)                    // the item's dictionary rows (every piece)
//   k.dictionarySiblings(Kind::Item)            // the items of its paragraph in the dictionary
//   k.dictionarySubtree(Kind::Item)             // {table, condition} for 号, 号の細分丸, 号の細分イロハ
//   k.composition(Kind::Item, Scope::Element)   // its composition rows (every piece)
//   k.composition(Kind::Item, Scope::Subtree)   // ... and every row below it
//   k.composition(Kind::Item, Scope::Siblings)  // the rows its 番号 run among (種別 included)
//   k.compositionOrder(Kind::Item)              // the rows its 順番 run among (the article)
//   k.variables(Kind::Item, Scope::Subtree)     // 変数テーブル語句/番号 rows of the subtree
//
// and the readers below (dictionaryPieces, dictionaryChildHeads, compositionRows) run the
// queries every insertion, copy and builder needs, in the orders the documents rely on.

#include <QColor>
#include <QString>
#include <QStringList>
#include <compare>
#include <functional>
#include <optional>
#include <vector>

#include "company/Markers.h"
#include "company/Schema.h"
#include "platform/db/Where.h"

namespace db {
class Connection;
class Recordset;
}  // namespace db

namespace company {

// 種別: the kind of a composition or document row. The seven levels of a regulation's
// elements, and two kinds of row that are no element: the regulation's title row and the
// terminator row that closes a regulation's document data.
enum class Kind { Title = 1, Chapter = 2, Article = 3, Paragraph = 4, Item = 5, Circled = 6, Kana = 7, Preamble = 10,
                  Terminator = 11 };

// Which of the two row views lists the level's rows.
enum class RowView { None, Regulation, Article };

// One level. The rows of the table in Levels.cpp name their fields (designated
// initialisers); a field a row does not name keeps the default here.
struct Level {
    Kind kind = Kind::Title;
    QString shubetsu{};            // the kind code: "1", "10", "2" .. "7", "11"
    QString table{};               // dictionary table (規程 for the title row); empty for the terminator
    QString textColumn{};          // the text the row views show (条.条 for an article)
    QString documentTextColumn{};  // the text the document data takes (正式名称 for title and article)
    QString codeColumn{};          // the column holding the level's code in the composition, document
                                   // and variable tables (規程Code for the title); empty for the preamble
    QString fixedCode{};           // the preamble's Code, always "01"; empty elsewhere
    int codeWidth = 2;             // digits of a code: 4 for an article, 2 otherwise
    QString userCodeFrom{};        // the first Code of the elements the user adds ("70", "7000")
    QString compositionTable{};    // 作成データ補助～条 or 作成データ補助項～ (empty for the terminator)
    Kind parent = Kind::Title;     // the level one up (Title for the preamble and the chapters)
    std::vector<Kind> ancestors{};  // the levels between the regulation and this one, outermost first
                                    // (the chain of parents: never named in a row of the table)
    bool numbered = false;         // the rows carry a 番号 among their siblings
    Kind numberedWithin = Kind::Title;  // the element whose rows the 番号 run through (Title: across the
                                        // whole regulation, as the articles are numbered across chapters)
    Kind orderedWithin = Kind::Title;   // the element whose rows the 順番 run through (Title or Article)
    bool parentKeepsOne = false;        // its parent keeps at least one of it: the removal refuses the last
                                        // (an article's only paragraph)
    // What its dictionary table's columns say (company/Schema.h; never named in a row of the table):
    bool inPieces = false;          // stored as several rows (結合 '1', '2', ...) when it has pieces
    bool carriesVariables = false;  // its texts may hold phrase and reference markers (変数語句 column)
    bool hasTemplates = false;      // テンプレート column in the dictionary
    bool hasJoinKind = false;       // optional 結合種別 column in the dictionary
    bool bracketedHeading = false;  // the documents print its heading inside brackets (第N条（目的）):
                                    // its texts (textColumn, documentTextColumn) are stored without
                                    // them (storedHeading)
    RowView rowView = RowView::None;  // the row view that lists it
    QString caption{};              // the kind box of a row view line
    QString name{};                 // the level as the pages that choose a level name it, in their options
                                    // and messages (規則・規程・労使協定, 章, .. イ～ネ; choosableKinds)
    QString listCaption{};          // the caption of its list among those pages' cascading lists
    QColor colour{};                // its back colour
    int captionPointSize = 0;       // 0: the window's type size
    QStringList actionCodes{};      // the actions a row view offers for it (Codes of 作成データ選択肢)
};

// What a condition covers, for an element of a level.
enum class Scope {
    Element,   // the element itself: every piece of it
    Subtree,   // the element with everything below it
    Siblings,  // the rows of the element's level among which its number runs (its parent's
               // children; for an article every article of the regulation)
};

// The rows of a level's table that a condition selects.
struct TableRows {
    Kind kind;
    QString table;
    db::Where where;
};

const Level& level(Kind kind);
// The level of a kind code; nullptr for a code that is no kind.
const Level* levelOf(const QString& shubetsu);
std::optional<Kind> kindOf(const QString& shubetsu);
inline QString kindCode(Kind kind) { return level(kind).shubetsu; }

// The title row's level and the seven levels, in tree order (the preamble before the chapters).
const std::vector<Kind>& treeKinds();
// The seven levels a page offers to choose an element at, a regulation first: the level
// options and the cascading lists of the dictionary's level page, of the reference target
// picker and of the import's element page (list k offers level k).
const std::vector<Kind>& choosableKinds();
// The levels directly below a level, in tree order.
std::vector<Kind> children(Kind kind);
// The level and every level below it, in tree order.
std::vector<Kind> subtreeKinds(Kind kind);
// The kind codes of the levels of a subtree whose texts carry variables (for 変数テーブル語句).
QStringList subtreeVariableKinds(Kind kind);
// The composition tables that hold rows of a subtree (both for the title, a chapter or an
// article; 作成データ補助～条 for the preamble; 作成データ補助項～ below the article).
QStringList subtreeTables(Kind kind);
// True when `outer` is `inner` or one of its ancestors.
bool contains(Kind outer, Kind inner);

// The level whose code stands at position `index` of elementCodeColumns (company/Schema.h;
// 0: chapter).
Kind kindOfCodeColumn(int index);

// What the article row view hands to the insert dialog (gTsuikaShubetsu) for a paragraph
// that becomes the article's first; every other insertion hands the kind code.
inline const QString kFirstParagraphCode = QStringLiteral("0");

// The chapter Code that holds the articles outside any chapter: its chapter row prints
// nothing.
inline const QString kOutsideChapterCode = QStringLiteral("00");

// ---- pieces

// The 結合 of an element stored as one row.
inline const QString kSingleRow = QStringLiteral("0");
// テンプレート of a row that stands for no template.
inline const QString kNoTemplate = QStringLiteral("0");
// 結合 of piece index (0-based) of an element of count pieces: "0" alone, "1".."n" otherwise.
// This is the one rule of a 結合 as an editor writes it: what an editor gives each piece of an
// element, in the one order of pieces (pieceOrderTerms), when it numbers them afresh. Pieces
// hold their 結合 as an editor writes it exactly when numbering them afresh changes nothing
// (freshPieces, piecesAsAnEditorNumbers, numberPiecesAfresh, below).
QString pieceKetsugou(int index, int count);
// The pieces of the elements among some rows of a table, as they are numbered afresh: the
// rows (a condition over the table unaliased), the columns that name one element (quoted
// names, every other column of its key), the order in which its pieces are read, and the 結合 of an
// element of one row (kSingleRow in a dictionary or composition table; the document lines hold
// an empty one).
struct PieceRows {
    QString table;
    db::Where rows;
    QStringList element;
    QStringList order;
    QString single = QStringLiteral("0");
};
// The pieces of a level among the rows of a table that holds them (its dictionary table, a
// composition table), read in the one order of pieces and then by ID.
PieceRows levelPieces(Kind kind, const QString& table, const db::Where& rows);
// A subquery of the rows with their ID (ID), their 結合 (結合), the columns that name their
// element, the 結合 that numbering them afresh gives (fresh: pieceKetsugou by their place in the
// order) and the number of rows of their element (pieces); its values are `params`.
struct FreshPieces {
    QString sql;
    QVariantList params;
};
FreshPieces freshPieces(const PieceRows& pieces);
// Whether every row's 結合 is what numbering afresh gives it (one statement, which reads the
// rows).
bool piecesAsAnEditorNumbers(db::Connection& conn, const PieceRows& pieces);
// Numbers the pieces afresh: every row whose 結合 differs from what pieceKetsugou gives it by
// its place takes that (one statement that finds nothing to change, or two).
void numberPiecesAfresh(db::Connection& conn, const PieceRows& pieces);
// The first row of an element: 結合 "0" (one row) or "1" (the first of several).
bool isHeadPiece(const QString& ketsugou);
// The piece number of a 結合 ("0" and "1" -> head); nullopt when it is no integer.
std::optional<int> pieceNumber(const QString& ketsugou);
// The rows of a level's rows in `table` (a dictionary, composition or document table) that are
// the first piece of their element in the one order of pieces (pieceOrderTerms): one row per
// element whatever 結合 a file holds, where a text comparison ("結合 <= '1'") takes a '02' or
// an empty 結合 for a head too. The statement names the table unaliased.
db::Where headPieces(Kind kind, const QString& table);
// The elements of a level that the user added rather than the template brought: own Code
// from the level's userCodeFrom on ("70", "7000" for an article), compared as text as the
// lists compare it.
db::Where userAdded(Kind kind);
// Whether a code is written as the level stores it: exactly the level's number of digits
// 0 to 9 (two for a regulation, four for an article), without blanks or signs.
bool isCanonicalCode(Kind kind, const QString& code);
// The largest number a code of so many digits holds: 99, 9999.
constexpr int largestCode(int digits) {
    int n = 1;
    for (int d = 0; d < digits; ++d) n *= 10;
    return n - 1;
}

// The first and last Code of the elements a user adds at a level ("70".."99", "7000".."9999"):
// from the level's userCodeFrom to the largest its digits write.
QString firstUserCode(Kind kind);
QString lastUserCode(Kind kind);
// Whether a code, written as the level stores it, is one of them (a user's), or one below them
// (a shipped one): ' 77', '077' and '+77' are neither.
bool isUserCode(Kind kind, const QString& code);
bool isShippedCode(Kind kind, const QString& code);

// 結合種別 of a piece, as the editors write it: '1' for a text that is one phrase marker
// alone (★code★), '3' for one basic phrase alone (☆code☆), '4' for a template slot, '0' for any
// other text.
inline const QString kPhraseJoinKind = QStringLiteral("1");
inline const QString kBasicJoinKind = QStringLiteral("3");
QString joinKindOf(const QString& text, bool templateSlot = false);
// Whether a 結合種別 is one joinKindOf gives ('4' only at a level with template slots); an
// empty one (a file of a build that wrote none) reads as a text's.
bool joinKindWritten(const QString& joinKind, bool templates);
// Whether a piece's text is what its 結合種別 says it holds: one phrase marker alone for '1',
// one basic phrase alone for '3'; any text for any other kind. (The preamble's row editor
// reads the code between the marks of such a piece.)
bool textFitsJoinKind(const QString& joinKind, const QString& text);

// ---- headings

// A heading as stored for a level whose documents print it inside brackets
// (Level::bracketedHeading): without what shows nothing at either end (blanks of any kind, a
// zero-width space: jptext::showsNothing), and then without the brackets typed or pasted
// around the whole of it, full-width （） or ASCII (), in pairs or a lone one at either end, and
// what shows nothing inside those, so that no document prints 「（（目的））」, 「（（目的） ）」 or
// 「（（目的）」, a zero-width space, 「）」. Brackets and blanks inside it stay
// (「賃金（基本給）の計算」, 「（a）と（b）」). A heading of nothing but brackets and what shows
// nothing is empty, which the editors and the import refuse.
QString storedHeading(const QString& typed);
// Every heading of the dictionary that such a level holds otherwise, in each of its columns
// (textColumn, documentTextColumn), stored so: a company made from another's data takes the
// headings as the import and the editors store them. Writes only the rows that change.
void storeHeadings(db::Connection& conn);

// ---- rows: what a row is
//
// The columns of every table, with their types, are in company/Schema.h. What the columns
// mean for a level is read from here:
//
//   company::keyColumns(Kind::Item, QStringLiteral("号"))
//       // {"文章形式Code", "規程Code", "章Code", "条Code", "項Code", "Code", "結合"}
//   company::codeColumnIn(Kind::Item, QStringLiteral("号"))         // "Code" (its own table)
//   company::codeColumnIn(Kind::Item, QStringLiteral("号の細分丸"))  // "号Code"
//   company::referenceTargetColumn(Kind::Article)                  // "変換参照■条Code"
//   for (const company::RegulationCodeColumn& c : company::regulationCodeColumns()) ...

// The columns that identify one row of the level in a table (a row being one piece of an
// element), in the table's column order:
//   its dictionary table   文章形式Code, 規程Code, the code columns of its ancestors, Code and,
//                          for a level stored in pieces, 結合 (the title's 規程 row:
//                          文章形式Code, Code);
//   a composition or       文章形式Code, 規程Code, the code columns down to the level's own, 種別
//   document table         and, for a level stored in pieces, 結合;
//   a variable table       規程Code, Code (変数テーブル語句 and 番号: one row per variable,
//                          whatever the level of the element that holds it).
// Empty for a table that holds no rows of the level (another level's dictionary table).
QStringList keyColumns(Kind kind, const QString& table);

// The column that holds the level's code in a table: Code in the level's own dictionary
// table, otherwise the level's code column (章Code, ...) where the table has it; empty where
// the table holds no code of the level (the preamble outside 前文, a table without the column).
QString codeColumnIn(Kind kind, const QString& table);

// The column of 変数テーブル番号 that holds the code of the reference's target at a level
// (変換参照■規程Code for the regulation, 変換参照■章Code, ... ); empty for the preamble, the
// terminator.
QString referenceTargetColumn(Kind kind);

// The kind (変換参照■種別) of a reference that names a regulation, not an element of it: its
// marker prints the 正式名称 the company's dictionary gives the regulation of 変換参照■規程Code
// (its other target columns empty), whether or not that regulation is on the company's list or
// built. Nothing waits for it and nothing goes with it: it names a regulation the client has in
// any case (the 賃金規程 named from the 就業規則), where a reference to the regulation itself
// (kind '1') goes with it when it is not built (別に定める退職金規程による). No level has this
// kind code, so kindOf() knows it not and a build that does not know it leaves the marker alone.
inline const QString kRegulationNameKind = QStringLiteral("12");
inline bool namesRegulation(const QString& targetKind) { return targetKind == kRegulationNameKind; }

// ---- variables: the rows that the markers of clause texts name
//
// 変数テーブル語句 holds the embedded phrases (★code★), 変数テーブル番号 the references
// (◆code◆). A variable row belongs to a regulation (規程Code); its own code
// (variableCodeColumn) is the code in its marker, and its code columns (章Code ..
// 号の細分イロハCode, ElementKey::fromRow) with its kind (rowKindColumn) name the element whose
// text holds the marker (variableHolder). The marker is that element's wherever it stands among
// the element's pieces, in each writing style: the row's 結合 says only where an editor last
// stored it, in one style.
struct VariableTable {
    QString table;
    QChar mark;  // the mark of its markers (company/Markers.h)
};
// The two variable tables, the phrases first.
const std::vector<VariableTable>& variableTables();
// The marker of a variable of a variable table: ★code★ for 変数テーブル語句 (and its work
// copies), ◆code◆ for 変数テーブル番号.
QString variableMarker(const QString& table, const QString& code);
// The column of a variable row that holds its code.
QString variableCodeColumn();
// The column that holds the kind (種別) of a composition or document row, and of the element
// whose text holds a variable's marker.
QString rowKindColumn();

// A column of the schema that holds a regulation's Code: what a recode of a regulation
// rewrites and what a deletion of a regulation follows.
struct RegulationCodeColumn {
    enum class Role {
        Own,      // the regulation's own row (規程.Code)
        Owner,    // the row belongs to the regulation (規程Code)
        Target,   // the row, of whichever regulation, refers to an element of it (変換参照■規程Code)
    };
    QString table;
    QString column;
    Role role;
};
// Every such column of every table of the schema (work tables included), in table order.
const std::vector<RegulationCodeColumn>& regulationCodeColumns();

// ---- writing styles

// The two writing styles of the dictionary (文章形式 Codes), in the order in which a row of
// either will do.
const QStringList& writingStyles();
// The other writing style: "2" for "1", "1" for any other.
QString otherStyle(const QString& style);
// The option by which the windows that choose a writing style (作成・改訂, ディクショナリ管理)
// offer it: である調 for "1", ですます調 for "2"; empty for any other.
QString styleCaption(const QString& style);
// The name of a writing style (its 文章形式 in the dictionary), as the windows' headers show
// it; a style the dictionary does not hold is a failure.
QString styleName(db::Connection& conn, const QString& style);

// ---- the element key

struct ElementKey {
    QString bunshoCode;  // writing style
    QString kiteiCode;   // regulation
    QString shoCode, joCode, kouCode, gouCode, maruCode, irohaCode;

    // The element's own code at a level (the regulation's for Title, "01" for the preamble).
    QString code(Kind kind) const;
    void setCode(Kind kind, const QString& code);
    // The key of the element's ancestor (or itself) at a level: the codes below it cleared.
    ElementKey upTo(Kind kind) const;

    // The codes of a row of a composition, document or variable table (文章形式Code is left
    // as it is where the table has none).
    static ElementKey fromRow(const db::Recordset& rows, int r);
    // The element a reference row of 変数テーブル番号 points to: its regulation and codes,
    // read from its target columns (referenceTargetColumn).
    static ElementKey referenceTarget(const db::Recordset& rows, int r);
    // A key from the codes below the regulation, in the order of elementCodeColumns (as many
    // as given; the rest empty).
    static ElementKey fromCodes(const QString& bunshoCode, const QString& kiteiCode, const QStringList& codes);
    // The codes below the regulation in the order of elementCodeColumns, down to `kind`
    // (none for the title and the preamble).
    QStringList codes(Kind kind = Kind::Kana) const;

    // Rows of the level's dictionary table: the element (every piece of it).
    db::Where dictionary(Kind kind) const;
    // The element and its siblings under the same parent, in the level's dictionary table.
    db::Where dictionarySiblings(Kind kind) const;
    // The element's subtree in the dictionary: its rows and the rows of everything below it,
    // one condition per dictionary table, the element's own table first (tree order). What a
    // dictionary deletion removes and an import copies.
    std::vector<TableRows> dictionarySubtree(Kind kind) const;
    // Rows of the dictionary table of `table` inside the subtree of the element at `kind`
    // (the items of a paragraph, every kana sub-item of an article, ...).
    db::Where dictionaryWithin(Kind table, Kind kind) const;
    // Rows of a composition table (both have the same columns). A chapter's or an article's
    // subtree lies in both tables (subtreeTables).
    db::Where composition(Kind kind, Scope scope) const;
    // The composition rows whose 順番 run together with the element's.
    db::Where compositionOrder(Kind kind) const;
    // Rows of 変数テーブル語句 / 変数テーブル番号 (no writing style): the element's own kind
    // (Element), the kinds of the subtree that carry variables (Subtree), or its siblings.
    db::Where variables(Kind kind, Scope scope) const;
    // Rows of 変数テーブル語句 / 変数テーブル番号 (no writing style) of the element and of
    // everything below it, whatever kind they name (the variables of an article).
    db::Where variablesWithin(Kind kind) const;
    // Rows of any table that carries the regulation's code, whatever their writing style
    // and kind: 施行日, the variable tables, the document lines of either style.
    db::Where regulationRows() const;

    // Keys compare code by code (style, regulation, then the codes down the tree) and hash,
    // so that they serve as keys of std::map, std::set, std::unordered_map and QHash.
    bool operator==(const ElementKey&) const = default;
    std::strong_ordering operator<=>(const ElementKey& other) const;
};

size_t qHash(const ElementKey& key, size_t seed = 0) noexcept;

// An element of a regulation: its level and its codes down to it (a key as the reader that holds
// it keeps it: with its writing style and regulation, or without where every element it reads
// has the same).
struct Element {
    Kind kind = Kind::Title;
    ElementKey key;
    bool operator==(const Element&) const = default;
};
size_t qHash(const Element& e, size_t seed = 0) noexcept;

// The reference rows whose target lies in another regulation.
db::Where referencesIntoOtherRegulations();

// Whether the element of a level with that Code prints no heading, in the body and in the
// contents: the chapter that holds the articles outside any chapter (kOutsideChapterCode).
bool printsNoHeading(Kind kind, const QString& code);
// The rows of a composition or document table that are such an element's own rows.
db::Where headinglessRows();

// ---- names the messages give

// The Codes by which the row views of 作成・改訂 list an element (their Code column beside the
// level's kind box), from its article (its chapter for a chapter) down to it:
// "〔条0025・項04〕", "〔章07〕". A message that sends the user to select or deselect an element
// gives them beside its printed number (第２４条第３項〔条0024・項04〕), since that number
// follows the document and the row views show the Code. Empty for the title and the preamble.
QString gridCodes(Kind kind, const ElementKey& key);

// ---- readers

// The one order in which every reader takes the pieces of an element (the editors, the
// lists, the insertions, the row views, the documents), which never fails whatever a company
// file holds in 結合 (another program's file, an import of an earlier build): the pieces
// numbered as an editor numbers them ('0', '1'..'n') in their number order, then any other
// 結合 (empty, NULL, letters, blanks, signs, leading zeros) by length and then as text. The SQL terms of that order for the 結合 column named `column`
// (quoted, and qualified as the statement needs), a row's ID after them where two rows agree.
QStringList pieceOrderTerms(const QString& column);
// The same joined for an "Order by" of a level's table (結合 quoted, unqualified).
QString pieceOrderTerm();
// Every dictionary piece of the element, in that order and then by ID (one row for an element
// that is not stored in pieces). An editor numbering them afresh ('1'..'n', '0' alone) keeps
// the order.
db::Recordset dictionaryPieces(db::Connection& conn, Kind kind, const ElementKey& key);
// An element as the lists of ディクショナリ管理 show it, for a message: its text in 「」, the
// beginning of a long one.
QString shownInLists(db::Connection& conn, Kind kind, const ElementKey& key);
// The same in a sentence that names the element in words of its own: each marker of its text
// as 「…」, never raw (「…を超えて…の定めによる。」).
QString quotedWithoutMarkers(db::Connection& conn, Kind kind, const ElementKey& key);
// The entries a message says to choose in those lists, each after its list's caption, for the
// levels given of the element at the key: 規則・規程「就業規則」、章「服務規律」.
QString chosenInLists(db::Connection& conn, const std::vector<Kind>& kinds, const ElementKey& key);
// Every element of a level in a regulation's dictionary (`regulation`: its writing style and
// Code), in Code order, with its words as the document data take them from the dictionary:
// every piece joined in the order above, markers not replaced. Each key holds the codes down
// to the level.
std::vector<std::pair<ElementKey, QString>> dictionaryTexts(db::Connection& conn, Kind kind, const ElementKey& regulation);
// How dictionaryChildHeads orders its rows: by their Codes as numbers (Cint, which fails on a
// Code that is no number), or as text, which never fails and is the same order for the Codes
// an editor gives (every Code of a level has the level's width): another company's file, which
// the import reads, may hold any Code.
enum class CodeOrder { AsNumbers, AsText };
// The dictionary children at level `child` of the element that `parent` names, one row each,
// in Code order: for a level stored in pieces, each element's first piece in the order of
// pieceOrderTerms (so that an element is listed once whatever its 結合). `extra` narrows the
// rows so chosen (選択フラグ = 1, ...; it may name the level's table, which stands for them).
// The regulations (child Title) are the children of the writing style: every regulation of
// parent.bunshoCode.
db::Recordset dictionaryChildHeads(db::Connection& conn, Kind child, const ElementKey& parent,
                                   const db::Where& extra = {}, CodeOrder order = CodeOrder::AsNumbers);
// The rows of a composition (or document) table under a condition, in Cint(順番) order.
db::Recordset compositionRows(db::Connection& conn, const QString& table, const db::Where& where);
// Whether a variable's marker stands in the text of the element that it names, in a writing
// style: any piece of the element of level `kind` at `owner` (its regulation and codes)
// holds the whole marker. An element that does not exist holds nothing.
bool markerStandsIn(db::Connection& conn, Kind kind, const ElementKey& owner, const QString& marker);

// The element whose text holds the marker of a variable row (変数テーブル語句, 変数テーブル番号):
// its kind and its codes down to that kind, the writing style left empty (the rows have none);
// nullopt for a kind that is no level. Whatever reads a row beside the lines or pieces that
// print it takes the row by this element, as ElementKey::variables(kind, Scope::Element)
// selects an element's rows, never by the 結合 the row records: that is the piece where an
// editor last stored the marker, in one writing style, while the other style's pieces (or a
// file an earlier build wrote) may hold it in another, so a phrase or a reference prints
// wherever its marker stands among the pieces of its element, in each style.
struct VariableHolder {
    Kind kind = Kind::Paragraph;
    ElementKey key;
};
std::optional<VariableHolder> variableHolder(const db::Recordset& rows, int r);
// The same element in a writing style, under the row's own regulation: where that style's text
// of it is.
std::optional<VariableHolder> variableHolderIn(const db::Recordset& rows, int r, const QString& style);

// Whether a text of the writing style holds the marker of row r of a variable table (`table`,
// read into `rows` with every column): the text of the element that holds it
// (variableHolder), in that style, under the row's own regulation, any of its pieces. Phrase
// and reference rows carry no style, so a row one style's text holds stays while that text
// holds it, whatever the other style does with its own.
bool variableHeldIn(db::Connection& conn, const QString& table, const db::Recordset& rows, int r, const QString& style);

}  // namespace company

template <>
struct std::hash<company::ElementKey> {
    size_t operator()(const company::ElementKey& key) const noexcept { return company::qHash(key); }
};
