#pragma once
// The rows of a regulation in the variable tables (変数テーブル語句, 変数テーブル番号), and its
// reference rows as the replacement and the creation-order check read them.

#include <QString>
#include <optional>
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
    // The element whose text holds the marker, whichever of its pieces (company::variableHolder).
    std::optional<company::VariableHolder> holder;
    Target target;
};

// The reference rows of a regulation; with otherOnly, those into another regulation.
std::vector<ReferenceRow> referenceRows(db::Connection& conn, const QString& code, bool otherOnly);

}  // namespace exporting
