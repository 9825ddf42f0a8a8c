#pragma once
// The rows of a regulation in the variable tables (変数テーブル語句, 変数テーブル番号), and its
// reference rows as the replacement and the creation-order check read them.

#include <QString>
#include <vector>

#include "company/Levels.h"
#include "export/References.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

namespace exporting {

// The rows of a variable table of the regulation (with `also`, those of them it selects), in
// the order they were written.
db::Recordset variableRows(db::Connection& conn, const QString& table, const QString& code, const db::Where& also = {});

// A reference row of 変数テーブル番号.
struct ReferenceRow {
    QString code;
    QString kind;               // the kind of the element that holds the marker
    company::ElementKey owner;  // its location
    QString ketsugou;           // its piece
    Target target;
};

// The reference rows of a regulation; with otherOnly, those into another regulation.
std::vector<ReferenceRow> referenceRows(db::Connection& conn, const QString& code, bool otherOnly);

}  // namespace exporting
