#pragma once
// The placeholder lists of one regulation, each a workbook of one sheet: where it uses the
// basic phrases of the preamble row editor (基本語句), its embedded phrases with their
// values (埋込語句), its article-number references with the regulation each points into
// (参照条文番号), and its template slots (テンプレート). Each list scans the regulation's
// composition rows into its work table(s) in the company database, writes the sheet from
// them and empties them again.

#include <QString>

namespace db {
class Connection;
}

namespace phrases {

enum class PlaceholderList { Basic, Phrases, References, Templates };

struct ListRun {
    enum Status {
        NoComposition,  // the regulation has no composition rows
        NothingToList,  // the scan found nothing; the work tables are empty again
        Written,        // path holds the workbook
    };
    Status status = NoComposition;
    QString path;
};

// Scans the composition of the regulation (style bunsho, code kitei) and writes the list
// into folder, named after its title. The work tables are emptied before the scan and
// after it. Throws db::DbError or excel::ExcelError; after a failure no work row is left
// where the emptying itself still works.
ListRun writePlaceholderList(db::Connection& conn, PlaceholderList list, const QString& bunsho,
                             const QString& kitei, const QString& folder);

// The command of the regulation list's buttons once the style and the regulation are
// chosen: refuses a regulation without composition rows, shows the hourglass while it
// works, tells when there is nothing to list, otherwise writes the list into a fresh output
// folder and opens it for the user, then reports completion. A failure of the scan, of the
// writing or of the opening is shown instead of the completion message.
void runPlaceholderList(PlaceholderList list, const QString& bunsho, const QString& kitei);

}  // namespace phrases
