#pragma once
// Reads a saved .xlsx back for the tests: the entries of the zip container, the sheets'
// cells with their values and formats, and the column widths.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <map>
#include <optional>
#include <vector>

namespace testing_support {

// The bytes of one entry of a zip file; nullopt when the file or the entry is missing.
std::optional<QByteArray> readZipEntry(const QString& zipPath, const QString& entry);
// The names of the entries of a zip file (empty when it cannot be read).
QStringList zipEntries(const QString& zipPath);

struct XlsxCell {
    QString value;       // shared or inline string, or the raw value
    bool present = false;  // the sheet has a <c> element for the cell
    QString numFmt;      // the number format code ("@" for text, "General" when none)
    QString hAlign;      // "center", "left", ... or empty
    bool allBorders = false;  // thin lines on all four sides
    bool anyBorder = false;
};

class XlsxFile {
public:
    explicit XlsxFile(const QString& path);
    bool ok() const { return m_ok; }
    QString error() const { return m_error; }

    QStringList sheetNames() const { return m_sheetNames; }
    int sheetCount() const { return static_cast<int>(m_sheets.size()); }
    // A cell by its reference ("A1") in sheet n (1-based).
    XlsxCell cell(const QString& ref, int sheet = 1) const;
    // The value of every present cell, row by row: "A1=..." lines in row and column order.
    QStringList values(int sheet = 1) const;
    // The references of the present cells.
    QStringList refs(int sheet = 1) const;
    // Column width by column letter, in character units as the spreadsheet shows it;
    // nullopt when not set.
    std::optional<double> columnWidth(const QString& letters, int sheet = 1) const;
    // The highest row that holds a cell.
    int lastRow(int sheet = 1) const;

private:
    struct Style {
        QString numFmt;
        QString hAlign;
        bool allBorders = false;
        bool anyBorder = false;
    };
    struct RawCell {
        QString value;
        int style = 0;
    };
    struct Sheet {
        std::map<std::pair<int, int>, RawCell> cells;  // (row, column)
        std::map<int, double> widths;
    };
    bool m_ok = false;
    QString m_error;
    QStringList m_sheetNames;
    std::vector<Sheet> m_sheets;
    std::vector<Style> m_styles;
};

// "B3" -> (3, 2).
std::pair<int, int> cellRef(const QString& ref);

}  // namespace testing_support
