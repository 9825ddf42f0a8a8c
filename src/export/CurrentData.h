#pragma once
// Whether a regulation's document data (作成データ) are what the buttons would write now.
// データ作成, and 設定項目の置換 after it, run on the database inside a level that is taken
// back, and the lines they write are compared with the stored ones, column by column: the
// one test behind the refusal of a second 置換 and the question before the Word output.
// It never guesses from the markers a line still holds, since unset phrases, blank company
// fields and unresolved references keep theirs after a replacement.

#include <QString>
#include <QStringList>

#include "export/Replacement.h"
#include "export/Wording.h"
#include "platform/db/Connection.h"

namespace exporting {

// How stored document data differ from both forms (what データ作成 writes now, and what
// 置換 makes of that).
enum class DataChange {
    Unchanged,         // nothing changed since: they are one of the two forms (asBuilt or asReplaced says which)
    Composition,       // the lines themselves (the elements composed) changed since データ作成
    AfterReplacement,  // replaced, and a phrase, the company settings, a date, the dictionary or a regulation
                       // referred to changed since (settingsChanged, referredChanged say which)
    Dictionary,        // not replaced, and the dictionary's text changed since データ作成
};

struct DataComparison {
    // What データ作成 would refuse now (what the document would print as nothing, as an import or
    // an older file brings it after the data were built), by データ作成's refusal: no comparison,
    // the rest unset; the buttons after データ作成 refuse with it.
    QString refused;
    // False where データ作成 or 置換 failed (IfNoComparison::IsSaid): no comparison, the rest unset.
    bool compared = true;
    bool asBuilt = false;     // the stored lines are what データ作成 writes now
    bool asReplaced = false;  // ... what データ作成 and then 置換 write now
    // Whether 置換 changes anything in what データ作成 writes now.
    bool replacementChanges = false;
    DataChange change = DataChange::Unchanged;
    // Where the stored text differs from what would print now (AfterReplacement: from the
    // replaced form; Dictionary: from the built form), in document order: 第２条第１項.
    QStringList changedLines;
    // AfterReplacement: whether a line differs in more than what another regulation prints
    // (a phrase, the company settings, a date or the dictionary changed), and the names of the
    // regulations referred to whose numbers or name print otherwise now, each once.
    bool settingsChanged = false;
    QStringList referredChanged;
    // Where the stored lines that read as 置換 writes them now hold what it put in as typed: a line
    // it changes, stored as it writes it, and a line it puts a value in but leaves as it stands (the
    // office typed 「☆0016☆労働基準監督署」 before 労働基準監督署長), stored as built.
    TypedText typed;
};

// Compares the regulation's document data in the style with what データ作成 and 置換 would
// write now; nothing stays written. With buildOnly, a comparison that finds the stored
// lines as built stops there (asReplaced and replacementChanges stay false): 置換 needs no
// more. What データ作成 would refuse now is no failure: it is given as `refused`. A failure of
// either procedure (a date that reads as no date, an agreement's workers' party not chosen, a
// line the dictionary lacks) travels on as itself (Fails), or is said as no comparison (IsSaid:
// `compared` false), with nothing written.
enum class IfNoComparison { Fails, IsSaid };
DataComparison compareDocumentData(db::Connection& conn, const QString& style, const QString& code,
                                   bool buildOnly = false, IfNoComparison ifNone = IfNoComparison::Fails);

// What the regulation's stored lines in the style hold typed (DataComparison::typed), for a reader
// that shows them whatever state they stand in (the article preview). Where the comparison cannot
// be made -- データ作成 or 置換 fails now, or データ作成 would refuse what the document would print as
// nothing -- nothing counts as typed: every mark reads as a value still to be filled, and prints
// blue.
TypedText typedInStoredLines(db::Connection& conn, const QString& style, const QString& code);

// The refusal of 設定項目の置換 for data that are not as データ作成 writes them now: which
// it is, and that データ作成 comes first (where データ作成 would refuse now, its refusal). Empty
// when the comparison lets it run.
QString replacementRefusal(const DataComparison& c);

// The question before a regulation or agreement whose replaced document data still hold
// reference markers is written (default No); the first few are named after it.
extern const QString kUnresolvedQuestion;
inline const QString kUnresolvedTitle = QStringLiteral("未置換の確認");
// The title of the question when the data are not what the buttons would write now.
inline const QString kCurrentDataTitle = QStringLiteral("作成データの確認");

// The question before the Word output prints document data that are not what データ作成 and
// 置換 would write now, or that still hold unresolved references (`remaining`: where each
// stands, as remainingReferences names them): why, what is listed, and whether to go on.
// `waitsFor`, when 置換 would be refused for the order in which regulations are built, is
// that refusal (creationOrderMessage): the question says it in place of sending the user to
// a 置換 that refuses. `kept` (keptWording), the kept texts worded against a 項 or 号 that is
// not selected and the terms kept texts use whose definition is not selected, are named too,
// and so are `bare`, the markers that no row gives a value or a target (markersWithoutRows;
// `remaining` then names no marker of them).
// Empty when there is nothing to ask.
struct WordQuestion {
    QString text;
    QString title;
    explicit operator bool() const { return !text.isEmpty(); }
};
WordQuestion wordQuestion(const DataComparison& c, const QStringList& remaining, const QString& waitsFor = {},
                          const KeptWording& kept = {}, const QStringList& bare = {});

}  // namespace exporting
