#include "export/DocumentLines.h"

#include "company/Schema.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

namespace exporting {

std::optional<company::Kind> DocumentLine::kind() const { return company::kindOf(shubetsu); }

namespace {

// One query of the parts asked for, and how each row becomes a line.
class LineQuery {
public:
    LineQuery(db::Connection& conn, const QString& table, const db::Where& where, int parts) : m_parts(parts) {
        QStringList columns{QStringLiteral("ID")};
        if (parts & LinePart::Place) {
            columns << QStringLiteral("順番") << QStringLiteral("種別") << QStringLiteral("番号") << QStringLiteral("結合");
            for (company::Kind k : company::treeKinds())
                if (k != company::Kind::Title && !company::level(k).codeColumn.isEmpty()) {
                    m_codeKinds.push_back(k);
                    columns << company::level(k).codeColumn;
                }
        }
        if (parts & LinePart::Regulation)
            columns << QStringLiteral("文章形式Code") << company::level(company::Kind::Title).codeColumn;
        if (parts & LinePart::Words) columns << QStringLiteral("本文");
        if (parts & LinePart::Flags) columns << QStringLiteral("変数語句") << QStringLiteral("変数番号");
        if (parts & LinePart::Layout) columns << QStringLiteral("改行") << QStringLiteral("テンプレート");
        QStringList quoted;
        for (const QString& c : columns) quoted << QLatin1Char('"') + c + QLatin1Char('"');
        const bool composition = table == company::upperTable() || table == company::lowerTable();
        m_rows = conn.query(QStringLiteral("select %1 from \"%2\"%3 Order by 順番, %4ID")
                                .arg(quoted.join(QStringLiteral(", ")), table,
                                     where.isEmpty() ? QString() : QStringLiteral(" where ") + where.sql,
                                     composition ? QStringLiteral("Cint(結合), ") : QString()),
                            where.params);
    }

    int count() const { return m_rows.RecordCount(); }

    // Row r into l, field by field in the order of the columns.
    void fill(int r, DocumentLine& l) const {
        int c = 0;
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
            l.templateNumber = next().toString();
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
    using company::ColumnType;
    auto flag = [](bool on) { return QVariant(on ? 1 : 0); };
    QStringList names, marks;
    QVariantList values;
    for (const QString& c : company::tableColumns(table)) {
        const ColumnType type = company::columnType(table, c);
        QVariant v;
        if (c == QStringLiteral("順番")) {
            v = line.order;
        } else if (c == QStringLiteral("種別")) {
            v = line.shubetsu;
        } else if (c == QStringLiteral("番号")) {
            v = line.number;
        } else if (c == QStringLiteral("文章形式Code")) {
            v = line.key.bunshoCode;
        } else if (c == QStringLiteral("結合")) {
            v = line.ketsugou;
        } else if (c == QStringLiteral("改行")) {
            v = type == ColumnType::Flag ? flag(line.lineBreak) : QVariant(line.lineBreak ? QStringLiteral("1") : QString());
        } else if (c == QStringLiteral("テンプレート")) {
            v = line.templateNumber;
        } else if (c == QStringLiteral("本文")) {
            v = line.text;
        } else if (c == QStringLiteral("変数語句")) {
            v = flag(line.phrases);
        } else if (c == QStringLiteral("変数番号")) {
            v = flag(line.references);
        } else {
            bool code = false;
            for (company::Kind k : company::treeKinds())
                if (company::level(k).codeColumn == c) {
                    v = line.key.code(k);
                    code = true;
                }
            if (!code) v = type == ColumnType::Text ? QVariant(QString()) : type == ColumnType::Flag ? flag(false) : QVariant();
        }
        names << QLatin1Char('"') + c + QLatin1Char('"');
        marks << QStringLiteral("?");
        values << v;
    }
    conn.execute(QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3)")
                     .arg(table, names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                 values);
}

size_t elementEnd(const std::vector<DocumentLine>& lines, size_t first) {
    size_t end = first + 1;
    if (first >= lines.size() || !lines[first].isFirstPiece()) return end;
    for (int k = 2; end < lines.size(); ++k, ++end) {
        const std::optional<int> n = company::pieceNumber(lines[end].ketsugou);
        if (!n || *n != k) break;
    }
    return end;
}

}  // namespace exporting
