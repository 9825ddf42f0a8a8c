/*
 * Finds the variable codes a regulation already uses and hands out unused ones. Codes count as
 * used when they have a row in the variable table or appear after the table's mark in a text. The
 * combined list feeds FreeCodes, which keeps one flag per code of its range and updates it with
 * each code given out.
 */
#include "company/VariableCodes.h"

#include <algorithm>
#include <stdexcept>

#include "company/Markers.h"
#include "company/Schema.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/Where.h"

namespace company {

namespace {

// The number of a Code of `width` digits; -1 for any other.
int codeNumber(const QString& code, int width) {
    if (code.size() != width) return -1;
    int n = 0;
    for (QChar c : code) {
        // Only ASCII digits pass; a full-width digit makes the whole code -1.
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return -1;
        n = n * 10 + (c.unicode() - '0');
    }
    return n;
}

const VariableTable& variableTable(const QString& table) {
    for (const VariableTable& t : variableTables())
        if (t.table == table) return t;
    throw std::invalid_argument("no variable table: " + table.toStdString());
}

}  // namespace

QHash<QString, QList<TextHolder>> markersInTexts(db::Connection& conn, const VariableTable& table, const QString& kitei) {
    QHash<QString, QList<TextHolder>> out;
    for (Kind kind : treeKinds()) {
        const Level& l = level(kind);
        if (!l.carriesVariables) continue;
        db::Where texts;
        // The query only narrows to rows containing the mark; markerCodes then extracts the codes
        // from the text.
        texts.eq(level(Kind::Title).codeColumn, kitei).also(columnHoldsAnyOf(l.textColumn, QString(table.mark)));
        const db::Recordset rs =
            conn.query(QStringLiteral("select * from %1 where ").arg(db::quoted(l.table)) + texts.sql, texts.params);
        for (int r = 0; r < rs.RecordCount(); ++r) {
            ElementKey key = ElementKey::fromRow(rs, r);
            const QString style = key.bunshoCode;
            // The style moves from the key to the holder, so the same element has an equal key in
            // both styles.
            key.bunshoCode.clear();
            if (kind != Kind::Preamble) key.setCode(kind, rs.valueAt(r, ownCodeColumn()).toString());
            const TextHolder holder{{kind, key.upTo(kind)}, style};
            for (const QString& code : markerCodes(rs.valueAt(r, l.textColumn).toString(), table.mark))
                out[code].push_back(holder);
        }
    }
    return out;
}

QStringList heldVariableCodes(db::Connection& conn, const QString& table, const QString& kitei) {
    db::Where w;
    w.eq(regulationColumn(), kitei);
    QStringList out;
    const db::Recordset rows =
        conn.query(QStringLiteral("select %1 from %2 where ").arg(db::quoted(variableCodeColumn()), db::quoted(table)) + w.sql,
                   w.params);
    for (int r = 0; r < rows.RecordCount(); ++r) out << rows.valueAt(r, 0).toString();
    // A code may be listed twice, as row and as marker; FreeCodes merely sets the same flag again.
    return out + markersInTexts(conn, variableTable(table), kitei).keys();
}

FreeCodes::FreeCodes(const QStringList& held, Range range)
    : m_range(range), m_held(size_t(std::max(0, range.last - range.first + 1))), m_after(range.first),
      m_lowest(range.first) {
    for (const QString& code : held) {
        const int n = codeNumber(code, range.width);
        // Malformed codes arrive as -1 and are skipped with those outside the range, which would
        // index past m_held.
        if (n < range.first || n > range.last) continue;
        m_held[size_t(n - range.first)] = true;
        m_after = std::max(m_after, n + 1);
    }
}

FreeCodes FreeCodes::userCodesOf(Kind kind, const QStringList& held) {
    return FreeCodes(held, {firstUserCode(kind).toInt(), lastUserCode(kind).toInt(), level(kind).codeWidth});
}

QString FreeCodes::next() {
    // Codes above the highest held one go first, then gaps from the bottom. With range 1 to 5,
    // width 2 and 02 and 04 held, the results are 05, 01, 03, then an empty string. The reference
    // makes the increments persist in the chosen member.
    int& at = m_after <= m_range.last ? m_after : m_lowest;
    while (at <= m_range.last && m_held[size_t(at - m_range.first)]) ++at;
    if (at > m_range.last) return {};
    m_held[size_t(at - m_range.first)] = true;
    return QStringLiteral("%1").arg(at++, m_range.width, 10, QLatin1Char('0'));
}

}  // namespace company
