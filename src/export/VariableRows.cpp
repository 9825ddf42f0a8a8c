/*
 * Reads a regulation's rows from a variable table in ID order; the reader of references runs the
 * same query on the reference table and turns each row into a ReferenceRow.
 */
#include "export/VariableRows.h"

#include "export/Elements.h"

namespace exporting {

using company::ElementKey;
using db::quoted;

db::Recordset variableRows(db::Connection& conn, const QString& table, const QString& code, const db::Where& also) {
    db::Where w = regulationKey(code).regulationRows();
    // Joined before the query is built, so that w.sql and w.params, both read below, describe the
    // same condition.
    w.also(also);
    return conn.query(QStringLiteral("select * from %1 where ").arg(quoted(table)) + w.sql + QStringLiteral(" Order by ID"),
                      w.params);
}

std::vector<ReferenceRow> referenceRows(db::Connection& conn, const QString& code, bool otherOnly) {
    // The choice of otherOnly is made in the query; the loop below drops nothing, so the result
    // has one entry per row.
    const db::Recordset rs = variableRows(conn, company::referenceTable(), code,
                                          otherOnly ? company::referencesIntoOtherRegulations() : db::Where());
    const QString piece = company::pieceColumn(), kind = company::kindColumn();
    std::vector<ReferenceRow> out;
    out.reserve(rs.RecordCount());
    for (int r = 0; r < rs.RecordCount(); ++r) {
        ReferenceRow ref;
        ref.code = rs.valueAt(r, company::variableCodeColumn()).toString();
        ref.holder = company::variableHolder(rs, r);
        ref.target.key = ElementKey::referenceTarget(rs, r);
        // The target's piece and kind stand in columns named by the prefix plus the ordinary
        // column name.
        ref.target.ketsugou = rs.valueAt(r, company::referenceTargetPrefix() + piece).toString();
        ref.target.kind = rs.valueAt(r, company::referenceTargetPrefix() + kind).toString();
        out.push_back(std::move(ref));
    }
    return out;
}

}  // namespace exporting
