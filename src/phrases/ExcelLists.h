#pragma once
// The placeholder lists of one regulation, each a workbook of one sheet: where it uses the
// basic phrases of the preamble row editor (基本語句), its embedded phrases with their
// values (埋込語句), its article-number references with the regulation each points into
// (参照条文番号), and its template slots (テンプレート). Each list scans the regulation's
// composition rows into its work table(s) in the company database, writes the sheet from
// them and empties them again.

#include <QString>

#include "composition/CompositionWindows.h"
#include "platform/excel/Workbook.h"

namespace db {
class Connection;
}

namespace phrases {

// The lists the regulation list's buttons offer.
using PlaceholderList = composition::PlaceholderList;

struct ListRun {
    enum Status {
        NoComposition,  // the regulation has no composition rows
        NothingToList,  // the scan found nothing
        Made,           // book holds the list, to be saved as fileName
    };
    Status status = NoComposition;
    excel::Workbook book;
    QString fileName;  // the sheet's title, made fit for a file name
};

// Scans the composition of the regulation (style bunsho, code kitei) and makes the list.
// The work tables are emptied before the scan and again after it, in one transaction: a
// failure anywhere leaves them as they were. Throws db::DbError or excel::ExcelError.
ListRun makePlaceholderList(db::Connection& conn, PlaceholderList list, const QString& bunsho, const QString& kitei);

// The command of the regulation list's buttons once the style and the regulation are
// chosen: refuses a regulation without composition rows, shows the hourglass while it
// works, tells when there is nothing to list, otherwise writes the list into a fresh output
// folder and opens it for the user, then reports completion. A failure of the scan, of the
// writing or of the opening is shown instead of the completion message.
void runPlaceholderList(PlaceholderList list, const QString& bunsho, const QString& kitei);

}  // namespace phrases
