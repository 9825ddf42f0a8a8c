#pragma once
// The markers that clause texts carry: ★CODE★ an embedded phrase (変数テーブル語句),
// ☆CODE☆ a basic phrase (企業情報 columns 1 to 16, and 0030 the latest effective date),
// ◆CODE◆ an article-number reference (変数テーブル番号). A code has four characters.
// Whether a text uses a code is always decided on the whole marker, never on the digits.
// Whether an element of the dictionary holds a marker in any of its pieces is
// company::markerStandsIn (Levels.h, which knows the elements and builds on this file).

#include <QChar>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <array>

#include "platform/db/Where.h"

namespace company {

inline constexpr QChar kPhraseMark{0x2605};     // ★
inline constexpr QChar kBasicMark{0x2606};      // ☆
inline constexpr QChar kReferenceMark{0x25C6};  // ◆
inline constexpr int kMarkerCodeLength = 4;

QString phraseMarker(const QString& code);  // "★" + code + "★"
QString basicMarker(const QString& code);   // "☆" + code + "☆"
QString refMarker(const QString& code);     // "◆" + code + "◆"

// The codes of the whole markers of one mark in a text, in order of appearance
// (repeats kept). A marker is the mark, four characters that are not the mark, and the
// mark again; a stray mark is no marker.
QStringList markerCodes(const QString& text, QChar mark);

// True when the text holds the whole marker mark + code + mark.
bool usesMarker(const QString& text, QChar mark, const QString& code);

// The text with every marker of one mark whose code `codes` maps taking the code it maps to,
// each copy of it, in one reading of the text (a marker is found as usesMarker finds it; the
// mark that closes one may open the next). Unchanged when none stands in it.
QString renamedMarkers(const QString& text, QChar mark, const QHash<QString, QString>& codes);

// What a typed text may hold of the marks: each ★, ☆ and ◆ stands in a whole marker of four
// digits (0 to 9) between two of the same mark. A stray mark, a marker without its closing
// mark, a code of other than four digits or a marker inside a marker is stored as typed, so
// that the documents would print it raw and the element would count as holding a phrase that
// has no row; the editors refuse it.
// The first mark of the text that stands in no whole marker, with what follows it up to the
// next mark of its kind (or the length of a marker); empty when every mark stands in one.
QString malformedMarker(const QString& text);
// The message that refuses such a text, naming the fault; empty for a text without one.
QString malformedMarkerMessage(const QString& text);

// The marks each flag of a stored text notes, as the editors write the flags: 変数語句 a ★ or
// ☆, 変数番号 a ◆. The flags stay stored data the editors show; what a text holds is read from
// the text itself, since a file of an older build, another program or hand editing may hold a
// flag 0 beside a marker.
inline const QString kPhrasesFlagMarks = QString(kPhraseMark) + kBasicMark;
inline const QString kReferencesFlagMarks = QString(kReferenceMark);
// Whether the text holds any of the marks.
bool holdsAnyOf(const QString& text, QStringView marks);
// The same as a condition on a text column of the rows read.
db::Where columnHoldsAnyOf(const QString& column, QStringView marks);

// --- 企業情報: column n (1 to 16) is the value of the basic phrase ☆000n☆; a column that
// holds its own marker is unset. Columns 2, 4 and 15 are stored empty when unset.
inline constexpr int kCompanyInfoColumns = 16;
// The column names of 企業情報, column 1 first: the table's layout and the editor's labels.
const std::array<QString, kCompanyInfoColumns>& companyInfoColumnNames();
// The four-digit code of column n ("0001" to "0016").
QString companyInfoCode(int column);
// The marker of column n ("☆0001☆" ...).
QString companyInfoMarker(int column);
// True for the columns that are stored empty instead of their marker when unset (2, 4, 15).
bool companyInfoStoredEmpty(int column);
// What an unset column n holds: its marker, or "" for columns 2, 4 and 15.
QString companyInfoUnsetValue(int column);
// True when a stored value of column n counts as unset (its own marker, or empty).
bool companyInfoIsUnset(int column, const QString& value);

// The basic phrase of the latest effective date of a regulation (施行日).
inline const QString kEffectiveDateCode = QStringLiteral("0030");
// The basic-phrase codes that clause texts may hold: 0001 to 0016 and 0030.
bool isBasicPhraseCode(const QString& code);

// The workers' party of an agreement (代表労働者の選択.代表労働者区分) and the basic
// phrase that names it: '1' union (☆0008☆), '2' employees' representative (☆0010☆),
// '3' part-timers' representative (☆0012☆). Empty for any other value.
QString partyToken(const QString& kubun);
// The embedded phrase that holds an agreement's short name for the workers' party.
inline const QString kPartyShortNameCode = QStringLiteral("0009");

}  // namespace company
