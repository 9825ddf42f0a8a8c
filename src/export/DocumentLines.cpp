/*
 * Converts rows of the line tables to DocumentLine objects and back, and finds where an element
 * stored in pieces ends. Reading starts from a bit mask of parts: lineColumns turns it into a
 * column list, LineQuery selects those columns after the row id, and its fill takes the values
 * back by position. readLines and forEachLine are thin loops over that query. Writing does not use
 * the mask: writeLine goes by column name over the table's layout. elementEnd touches no database
 * and relies on lines being in the order the readers give.
 */
#include "export/DocumentLines.h"

#include "company/Schema.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/Rows.h"

namespace exporting {

std::optional<company::Kind> DocumentLine::kind() const { return company::kindOf(shubetsu); }

namespace {

// The levels below the regulation whose codes a line holds, in the order of their columns.
std::vector<company::Kind> codeKinds() {
    std::vector<company::Kind> out;
    // Title is left out because its code is read under LinePart::Regulation; a level without a
    // code column has nothing to select.
    for (company::Kind k : company::treeKinds())
        if (k != company::Kind::Title && !company::level(k).codeColumn.isEmpty()) out.push_back(k);
    return out;
}

}  // namespace

QStringList lineColumns(int parts) {
    using namespace company;
    // The order is a contract with LineQuery::fill: a column added or moved here must be added or
    // moved there too. For Place | Layout the list is order, kind, number, piece, the level codes,
    // then line break and template.
    QStringList columns;
    if (parts & LinePart::Place) {
        columns << orderColumn() << kindColumn() << numberColumn() << pieceColumn();
        for (Kind k : codeKinds()) columns << level(k).codeColumn;
    }
    if (parts & LinePart::Regulation) columns << styleColumn() << level(Kind::Title).codeColumn;
    if (parts & LinePart::Words) columns << lineTextColumn();
    if (parts & LinePart::Flags) columns << hasPhrasesColumn() << hasReferencesColumn();
    if (parts & LinePart::Layout) columns << lineBreakColumn() << templateColumn();
    return columns;
}

namespace {

// One query of the parts asked for, and how each row becomes a line.
class LineQuery {
public:
    LineQuery(db::Connection& conn, const QString& table, const db::Where& where, int parts) : m_parts(parts) {
        using namespace company;
        const QStringList columns = QStringList{company::idColumn()} + lineColumns(parts);
        // Kept for fill, so the level list is not rebuilt for each row.
        if (parts & LinePart::Place) m_codeKinds = codeKinds();
        QStringList quoted;
        for (const QString& c : columns) quoted << db::quoted(c);
        const bool composition = table == upperTable() || table == lowerTable();
        // The multi-string arg call replaces its placeholders in one pass, so a percent sign
        // inside where.sql is not taken for one. The row id comes last to settle ties left by the
        // earlier terms.
        m_rows = conn.query(QStringLiteral("select %1 from %2%3 Order by %4, %5ID")
                                .arg(quoted.join(QStringLiteral(", ")), db::quoted(table),
                                     where.isEmpty() ? QString() : QStringLiteral(" where ") + where.sql,
                                     db::quoted(orderColumn()),
                                     composition ? company::pieceOrderTerm() + QStringLiteral(", ") : QString()),
                            where.params);
    }

    int count() const { return m_rows.RecordCount(); }

    // Row r into l, field by field in the order of the columns.
    void fill(int r, DocumentLine& l) const {
        int c = 0;
        // Each call moves one column on, so dropping a read shifts every field after it. With
        // Words alone, the id is column 0 and the text column 1.
        auto next = [&] { return m_rows.valueAt(r, c++); };
        l.id = next().toLongLong();
        if (m_parts & LinePart::Place) {
            l.order = next().toInt();
            l.shubetsu = next().toString();
            l.number = next();
            l.ketsugou = next().toString();
            for (company::Kind k : m_codeKinds) l.key.setCode(k, next().toString());
        }
        if (m_parts & LinePart::Regulation) {
            l.key.bunshoCode = next().toString();
            l.key.kiteiCode = next().toString();
        }
        if (m_parts & LinePart::Words) l.text = next().toString();
        if (m_parts & LinePart::Flags) {
            l.phrases = next().toLongLong() != 0;
            l.references = next().toLongLong() != 0;
        }
        if (m_parts & LinePart::Layout) {
            // 改行 is a flag in the composition and the text "1" in the document tables.
            l.lineBreak = next().toString() == QLatin1String("1");
            // A slot numbered "0" is none, as an empty number is: the line prints its text.
            l.templateNumber = next().toString();
            if (l.templateNumber == QLatin1String("0")) l.templateNumber.clear();
        }
    }

private:
    int m_parts;
    std::vector<company::Kind> m_codeKinds;
    db::Recordset m_rows;
};

}  // namespace

void forEachLine(db::Connection& conn, const QString& table, const db::Where& where, int parts,
                 const std::function<void(const DocumentLine&)>& visit) {
    const LineQuery q(conn, table, where, parts);
    // One object serves all rows. The parts are the same for each row, so the fields read are
    // overwritten every time; visit must copy what it wants to keep.
    DocumentLine l;
    for (int r = 0; r < q.count(); ++r) {
        q.fill(r, l);
        visit(l);
    }
}

std::vector<DocumentLine> readLines(db::Connection& conn, const QString& table, const db::Where& where, int parts) {
    const LineQuery q(conn, table, where, parts);
    std::vector<DocumentLine> lines(q.count());
    for (int r = 0; r < q.count(); ++r) q.fill(r, lines[r]);
    return lines;
}

void writeLine(db::Connection& conn, const QString& table, const DocumentLine& line) {
    writeLine(conn, table, line, table);
}

// The layout comes from `table`, the row goes to `into`. The line should hold all parts: one that
// was not read is written as its default, such as empty text or 0. The line's id is not carried
// over.
void writeLine(db::Connection& conn, const QString& table, const DocumentLine& line, const QString& into) {
    using namespace company;
    auto flag = [](bool on) { return QVariant(on ? 1 : 0); };
    db::CopiedRow row;
    for (const QString& c : tableColumns(table)) {
        const ColumnType type = columnType(table, c);
        QVariant v;
        if (c == orderColumn()) {
            v = line.order;
        } else if (c == kindColumn()) {
            v = line.shubetsu;
        } else if (c == numberColumn()) {
            v = line.number;
        } else if (c == styleColumn()) {
            v = line.key.bunshoCode;
        } else if (c == pieceColumn()) {
            v = line.ketsugou;
        } else if (c == lineBreakColumn()) {
            // The column type picks the stored form, 1 or 0 for a flag, "1" or empty for text;
            // fill understands both because it compares the value's text with "1".
            v = type == ColumnType::Flag ? flag(line.lineBreak) : QVariant(line.lineBreak ? QStringLiteral("1") : QString());
        } else if (c == templateColumn()) {
            v = line.templateNumber;
        } else if (c == lineTextColumn()) {
            v = line.text;
        } else if (c == hasPhrasesColumn()) {
            v = flag(line.phrases);
        } else if (c == hasReferencesColumn()) {
            v = flag(line.references);
        } else {
            // Records that a level claimed the column, so an empty code is still written as that
            // code and does not fall to the default by type.
            bool code = false;
            for (Kind k : treeKinds())
                if (level(k).codeColumn == c) {
                    v = line.key.code(k);
                    code = true;
                }
            if (!code) v = type == ColumnType::Text ? QVariant(QString()) : type == ColumnType::Flag ? flag(false) : QVariant();
        }
        row.set(c, v);
    }
    db::writeRow(conn, into, row);
}

size_t elementEnd(const std::vector<DocumentLine>& lines, size_t first) {
    size_t end = first + 1;
    if (first >= lines.size() || !lines[first].isFirstPiece()) return end;
    // k is the piece number expected next. For pieces 1, 2, 3, 1 from index 0, the lines at 1 and
    // 2 match, the one at 3 is not piece 4, and the end is 3. For 1, 2, 4 the end is 2.
    for (int k = 2; end < lines.size(); ++k, ++end) {
        const std::optional<int> n = company::pieceNumber(lines[end].ketsugou);
        if (!n || *n != k) break;
    }
    return end;
}

}  // namespace exporting
