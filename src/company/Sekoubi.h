#pragma once
// Effective dates (施行日) of a regulation: they belong to the regulation code and serve both
// writing styles; they are stored as typed and ordered as dates.

#include <QString>
#include <QStringList>
#include <optional>

#include "platform/ui/Refusal.h"

namespace db {
class Connection;
class Recordset;
}  // namespace db

namespace company {

// The dates of a regulation, ordered by date; a stored text that is no date first.
db::Recordset openSekoubi(db::Connection& conn, const QString& kiteiCode);

// The check of the date box: an empty text or a message for the user ("" when the date is
// valid).
QString sekoubiCheckMessage(const QString& text);

// The stored dates of the regulation that the date box would refuse (sekoubiCheckMessage: empty,
// NULL read as empty, no date, a day no era prints), as stored, in the order they were entered.
// A file written before the date box checked, or by another program, may hold them; nothing
// prints them. Reads only.
QStringList unreadableSekoubi(db::Connection& conn, const QString& kiteiCode);

// Why the date may not be stored for the regulation: the check of the date box, or a date
// that another of its rows already holds (row: the row being edited; none when adding) --
// whatever form either was typed in and whichever writing style entered it, since one list of
// dates serves both. The refusal names the date as the documents print it. Reads only.
ui::Refusal sekoubiRefusal(db::Connection& conn, const QString& kiteiCode, const QString& dateText,
                           std::optional<qint64> row);

// Stores the pending row of rs (a new row when adding) with the date as typed. Adding also
// writes the writing style and regulation code. A date sekoubiRefusal refuses is returned
// unwritten. The caller runs it in its transaction; throws db::DbError when the row cannot
// be written.
ui::Refusal storeSekoubi(db::Connection& conn, db::Recordset& rs, bool adding, const QString& bunshoCode,
                         const QString& kiteiCode, const QString& dateText);

// The dates of the Codes as the 付則 of a regulation holding them all would print them
// (令和02年4月1日), in date order, a day held more than once printed once; after them any stored
// text that is no date, as it is. Reads only.
QStringList printedSekoubi(db::Connection& conn, const QStringList& kiteiCodes);
// A stored date as a message names it: as stored, on one line (ui::unbroken), a row stored empty
// as 「（空欄の行）」 and one of what shows nothing by its code points, never a gap between two
// commas or 「」 around nothing.
QString shownSekoubi(const QString& stored);
// The same quoted where it shows: 「2009/1/1」, else as shownSekoubi names it, no brackets.
QString quotedSekoubi(const QString& stored);
// Such dates as a message lists them: 令和02年4月1日、令和06年10月1日.
QString listedSekoubi(const QStringList& printed);
// The same with each date's part in the 付則: 平成31年1月1日（施行）、令和02年4月1日（改訂）.
QString sekoubiAsPrinted(QStringList printed);

// Carries the dates of the Code `from` to the Code `to` at a recode of a regulation: each joins
// the dates `to` holds, where `to` does not hold its day already (whatever form either was
// typed in). Where a regulation of either writing style still holds `from` (`keepFrom`), `to`
// takes copies and `from` keeps its own; else they leave `from`. Runs in the caller's
// transaction.
void carrySekoubi(db::Connection& conn, const QString& from, const QString& to, bool keepFrom);

}  // namespace company
