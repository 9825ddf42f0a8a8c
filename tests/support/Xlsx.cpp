/*
 * Reads a spreadsheet file straight from its zip archive and XML parts, with libzip and
 * QXmlStreamReader, so that tests can look at cells, formats and widths. The XlsxFile constructor
 * does all the reading, in an order that matters: cells point into the shared strings by index,
 * and the sheet files are found through the workbook's relationships. Afterwards the archive is
 * closed and the lookups work from memory, with sheets counted from 1 and an empty result for a
 * number out of range. Problems are gathered in m_error, and m_ok is set when there were none.
 * readZipEntry and zipEntries open the archive anew on each call.
 */
#include "support/Xlsx.h"

#include <zip.h>

#include <QFile>
#include <QXmlStreamReader>
#include <algorithm>

namespace testing_support {

namespace {

// Owns the zip handle for one scope. z stays null when the file cannot be opened, so users test it
// first. It must not be copied, as both copies would discard the same handle.
struct Archive {
    zip_t* z = nullptr;
    explicit Archive(const QString& path) {
        int err = 0;
        z = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &err);
    }
    ~Archive() {
        // Discarding closes the archive without writing anything back.
        if (z) zip_discard(z);
    }
};

// Gives nullopt when the entry is absent, cannot be opened or yields fewer bytes than its recorded
// size; an entry of size zero gives an empty array instead.
std::optional<QByteArray> entryOf(zip_t* z, const QString& entry) {
    zip_stat_t st;
    const QByteArray name = entry.toUtf8();
    if (zip_stat(z, name.constData(), 0, &st) != 0) return std::nullopt;
    zip_file_t* f = zip_fopen(z, name.constData(), 0);
    if (!f) return std::nullopt;
    QByteArray out(static_cast<qsizetype>(st.size), '\0');
    const zip_int64_t n = zip_fread(f, out.data(), st.size);
    zip_fclose(f);
    if (n < 0 || static_cast<zip_uint64_t>(n) != st.size) return std::nullopt;
    return out;
}

// Built-in number formats are used by id without being written out in the styles part. An id
// without a case here comes back as a recognisable text, 14 as "#14".
QString builtinFormat(int id) {
    switch (id) {
        case 0: return QStringLiteral("General");
        case 1: return QStringLiteral("0");
        case 2: return QStringLiteral("0.00");
        case 49: return QStringLiteral("@");
        default: return QStringLiteral("#%1").arg(id);
    }
}

// Text of a <si> or <is> element: every <t> inside it.
QString readStringItem(QXmlStreamReader& x) {
    QString text;
    // The name of the element the reader stands on is kept as the end mark, so one loop serves
    // both kinds. Text split into runs is joined: runs "ab" and "c" give "abc".
    const QString end = x.name().toString();
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement() && x.name() == QLatin1String("t")) text += x.readElementText();
        if (x.isEndElement() && x.name() == end) break;
    }
    return text;
}

}  // namespace

// An archive that cannot be opened and an entry that is not there both give nullopt.
std::optional<QByteArray> readZipEntry(const QString& zipPath, const QString& entry) {
    Archive a(zipPath);
    if (!a.z) return std::nullopt;
    return entryOf(a.z, entry);
}

QStringList zipEntries(const QString& zipPath) {
    Archive a(zipPath);
    QStringList out;
    if (!a.z) return out;
    const zip_int64_t n = zip_get_num_entries(a.z, 0);
    for (zip_int64_t i = 0; i < n; ++i) out << QString::fromUtf8(zip_get_name(a.z, static_cast<zip_uint64_t>(i), 0));
    return out;
}

// Returns row and column, both from 1. The letters are digits of base 26 without a zero: in "AB12"
// A makes 1, then B makes 1 * 26 + 2 = 28, so the result is {12, 28}. Row first makes a map keyed
// by it run row by row.
std::pair<int, int> cellRef(const QString& ref) {
    int col = 0, i = 0;
    while (i < ref.size() && ref[i].isLetter()) col = col * 26 + (ref[i++].toUpper().unicode() - 'A' + 1);
    return {ref.mid(i).toInt(), col};
}

XlsxFile::XlsxFile(const QString& path) {
    Archive a(path);
    if (!a.z) {
        m_error = QStringLiteral("not a zip file: ") + path;
        return;
    }
    // A required part that is absent is noted and read as empty, so its loop ends at once and the
    // constructor goes on to collect further errors.
    auto need = [&](const QString& name) -> QByteArray {
        auto e = entryOf(a.z, name);
        if (!e) m_error += QStringLiteral("missing entry ") + name + QLatin1Char('\n');
        return e.value_or(QByteArray());
    };

    // Shared strings (optional).
    std::vector<QString> shared;
    if (auto sst = entryOf(a.z, QStringLiteral("xl/sharedStrings.xml"))) {
        QXmlStreamReader x(*sst);
        while (!x.atEnd()) {
            x.readNext();
            // Kept in file order, since a cell of type "s" holds an index into this list.
            if (x.isStartElement() && x.name() == QLatin1String("si")) shared.push_back(readStringItem(x));
        }
    }

    // Styles: number formats, borders and the cell formats that combine them.
    {
        // One pass is enough because the format puts number formats and borders ahead of the cell
        // formats that refer to them.
        std::map<int, QString> numFmts;
        std::vector<std::pair<bool, bool>> borders;  // (all four, any)
        QXmlStreamReader x(need(QStringLiteral("xl/styles.xml")));
        // cellStyleXfs has xf elements as well; counting those would shift the indexes that cells
        // use for their style.
        bool inXfs = false;
        while (!x.atEnd()) {
            x.readNext();
            if (x.isStartElement() && x.name() == QLatin1String("numFmt")) {
                numFmts[x.attributes().value(QLatin1String("numFmtId")).toInt()] =
                    x.attributes().value(QLatin1String("formatCode")).toString();
            } else if (x.isStartElement() && x.name() == QLatin1String("border")) {
                // Counts outer sides with a thin line. Four sides give (true, true), two give
                // (false, true); a side in another line style counts as none.
                int sides = 0;
                while (!x.atEnd()) {
                    x.readNext();
                    if (x.isEndElement() && x.name() == QLatin1String("border")) break;
                    if (x.isStartElement() &&
                        (x.name() == QLatin1String("left") || x.name() == QLatin1String("right") ||
                         x.name() == QLatin1String("top") || x.name() == QLatin1String("bottom")) &&
                        x.attributes().value(QLatin1String("style")) == QLatin1String("thin"))
                        ++sides;
                }
                borders.emplace_back(sides == 4, sides > 0);
            } else if (x.isStartElement() && x.name() == QLatin1String("cellXfs")) {
                inXfs = true;
            } else if (x.isEndElement() && x.name() == QLatin1String("cellXfs")) {
                inXfs = false;
            } else if (inXfs && x.isStartElement() && x.name() == QLatin1String("xf")) {
                Style s;
                const int fmt = x.attributes().value(QLatin1String("numFmtId")).toInt();
                // A format defined in the file goes before the built-in one of the same id.
                s.numFmt = numFmts.count(fmt) ? numFmts[fmt] : builtinFormat(fmt);
                const int b = x.attributes().value(QLatin1String("borderId")).toInt();
                // A border index out of range leaves the two flags as Style sets them.
                if (b >= 0 && b < static_cast<int>(borders.size())) std::tie(s.allBorders, s.anyBorder) = borders[b];
                while (!x.atEnd()) {
                    x.readNext();
                    if (x.isEndElement() && x.name() == QLatin1String("xf")) break;
                    if (x.isStartElement() && x.name() == QLatin1String("alignment"))
                        s.hAlign = x.attributes().value(QLatin1String("horizontal")).toString();
                }
                m_styles.push_back(s);
            }
        }
    }

    // Sheets in workbook order, through the workbook's relationships.
    std::map<QString, QString> targets;
    {
        QXmlStreamReader x(need(QStringLiteral("xl/_rels/workbook.xml.rels")));
        while (!x.atEnd()) {
            x.readNext();
            if (x.isStartElement() && x.name() == QLatin1String("Relationship"))
                targets[x.attributes().value(QLatin1String("Id")).toString()] =
                    x.attributes().value(QLatin1String("Target")).toString();
        }
    }
    QStringList sheetFiles;
    {
        QXmlStreamReader x(need(QStringLiteral("xl/workbook.xml")));
        while (!x.atEnd()) {
            x.readNext();
            if (x.isStartElement() && x.name() == QLatin1String("sheet")) {
                m_sheetNames << x.attributes().value(QLatin1String("name")).toString();
                QString rid;
                // The relationship id carries a namespace prefix, so it is found by its local
                // name; sheetId has a different local name and does not match.
                for (const auto& at : x.attributes())
                    if (at.name() == QLatin1String("id")) rid = at.value().toString();
                // Targets are taken as relative to xl: "worksheets/sheet1.xml" becomes
                // "xl/worksheets/sheet1.xml". An unknown id leaves just "xl/", which then ends up
                // in m_error as an absent entry.
                sheetFiles << QStringLiteral("xl/") + targets[rid];
            }
        }
    }
    // Each listed file gets a Sheet even if it cannot be read, so the sheet numbers stay in step
    // with m_sheetNames.
    for (const QString& file : sheetFiles) {
        Sheet sheet;
        QXmlStreamReader x(need(file));
        while (!x.atEnd()) {
            x.readNext();
            if (x.isStartElement() && x.name() == QLatin1String("col")) {
                const int from = x.attributes().value(QLatin1String("min")).toInt();
                const int to = x.attributes().value(QLatin1String("max")).toInt();
                // One col element covers a range: min 2 and max 4 give columns 2, 3 and 4 the same
                // width.
                for (int c = from; c <= to; ++c) sheet.widths[c] = x.attributes().value(QLatin1String("width")).toDouble();
            } else if (x.isStartElement() && x.name() == QLatin1String("c")) {
                RawCell cell;
                // The attributes are read before the inner loop moves the reader on. A cell
                // without a style attribute gets 0, the first cell format.
                const auto at = cellRef(x.attributes().value(QLatin1String("r")).toString());
                cell.style = x.attributes().value(QLatin1String("s")).toInt();
                const QString type = x.attributes().value(QLatin1String("t")).toString();
                while (!x.atEnd()) {
                    x.readNext();
                    if (x.isEndElement() && x.name() == QLatin1String("c")) break;
                    if (x.isStartElement() && x.name() == QLatin1String("v")) {
                        const QString v = x.readElementText();
                        // For type "s" the content is an index into the shared strings, and one
                        // out of range gives an empty value. For other types the text is kept as
                        // the file has it, numbers included.
                        if (type == QLatin1String("s")) {
                            const int k = v.toInt();
                            cell.value = k >= 0 && k < static_cast<int>(shared.size()) ? shared[k] : QString();
                        } else {
                            cell.value = v;
                        }
                    } else if (x.isStartElement() && x.name() == QLatin1String("is")) {
                        cell.value = readStringItem(x);
                    }
                }
                sheet.cells[at] = cell;
            }
        }
        // Cells read before the XML error are kept, but the file no longer counts as ok.
        if (x.hasError()) m_error += file + QStringLiteral(": ") + x.errorString() + QLatin1Char('\n');
        m_sheets.push_back(std::move(sheet));
    }
    m_ok = m_error.isEmpty();
}

// A cell that the file does not hold has present unset and the format "General"; a sheet number
// out of range returns before even that is filled in.
XlsxCell XlsxFile::cell(const QString& ref, int sheet) const {
    XlsxCell out;
    if (sheet < 1 || sheet > sheetCount()) return out;
    const auto& cells = m_sheets[sheet - 1].cells;
    auto it = cells.find(cellRef(ref));
    out.numFmt = QStringLiteral("General");
    if (it == cells.end()) return out;
    out.present = true;
    out.value = it->second.value;
    if (it->second.style >= 0 && it->second.style < static_cast<int>(m_styles.size())) {
        const Style& s = m_styles[it->second.style];
        out.numFmt = s.numFmt;
        out.hAlign = s.hAlign;
        out.allBorders = s.allBorders;
        out.anyBorder = s.anyBorder;
    }
    return out;
}

namespace {
// The reverse of the letters in cellRef. One is subtracted at each step because no letter stands
// for zero: 28 gives remainder 1, B, and leaves 1, which gives A, so "AB"; 26 gives Z and leaves
// 0.
QString letters(int column) {
    QString s;
    while (column > 0) {
        const int r = (column - 1) % 26;
        s.prepend(QChar('A' + r));
        column = (column - 1) / 26;
    }
    return s;
}
}  // namespace

QStringList XlsxFile::refs(int sheet) const {
    QStringList out;
    if (sheet < 1 || sheet > sheetCount()) return out;
    for (const auto& [at, c] : m_sheets[sheet - 1].cells) out << letters(at.second) + QString::number(at.first);
    return out;
}

// Cells with a format but no value are left out here, while refs lists them.
QStringList XlsxFile::values(int sheet) const {
    QStringList out;
    if (sheet < 1 || sheet > sheetCount()) return out;
    for (const auto& [at, c] : m_sheets[sheet - 1].cells)
        if (!c.value.isEmpty()) out << letters(at.second) + QString::number(at.first) + QLatin1Char('=') + c.value;
    return out;
}

std::optional<double> XlsxFile::columnWidth(const QString& col, int sheet) const {
    if (sheet < 1 || sheet > sheetCount()) return std::nullopt;
    const auto& w = m_sheets[sheet - 1].widths;
    // cellRef expects a whole reference, so a row is added to the letters: "C" becomes "C1" and
    // gives column 3.
    auto it = w.find(cellRef(col + QStringLiteral("1")).second);
    // A width is known only for columns that a col element covers.
    if (it == w.end()) return std::nullopt;
    // The file stores the width with the cell padding of the default font (5 pixels at 7
    // pixels a character); the spreadsheet shows the width without it.
    const int pixels = qRound(it->second * 7);
    // A stored width of 10 is 70 pixels and gives 65 / 7, about 9.29. Up to 12 pixels the width is
    // scaled instead, so a stored 1 gives 7 / 12, about 0.58, where subtracting the padding would
    // bring narrow columns to zero or below. Both ways give 1 at 12 pixels.
    return pixels <= 12 ? it->second * 7 / 12 : (pixels - 5) / 7.0;
}

// The cells are sorted by row first, so the last one has the highest row. A cell with a format but
// no value counts too; without cells the answer is 0.
int XlsxFile::lastRow(int sheet) const {
    if (sheet < 1 || sheet > sheetCount() || m_sheets[sheet - 1].cells.empty()) return 0;
    return m_sheets[sheet - 1].cells.rbegin()->first.first;
}

}  // namespace testing_support
