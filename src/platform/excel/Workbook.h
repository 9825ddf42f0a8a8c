#pragma once
// The workbook writer that stands in for the spreadsheet application: sheets of text
// cells with the few cell properties the lists use (horizontal alignment, thin borders,
// the text number format) and column widths, saved as one .xlsx file. Rows and columns
// count from 1, as the spreadsheet shows them. This is the only place that knows the
// .xlsx library.

#include <QString>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "platform/SystemError.h"

namespace excel {

// A failure to build or save a workbook; message() is fit for the user (Japanese, with the
// full path of the file a save was for), detail() keeps the library's or the system's own
// words for whoever looks into the failure.
class ExcelError : public platform::SystemError {
public:
    explicit ExcelError(const QString& message, const QString& detail = {});
    QString detail() const { return m_detail; }

private:
    QString m_detail;
};

enum class HAlign { General, Left, Center, Right };

// The largest sheet the file format holds.
inline constexpr int kMaxRows = 1048576;
inline constexpr int kMaxColumns = 16384;

class Worksheet {
public:
    explicit Worksheet(QString name) : m_name(std::move(name)) {}
    const QString& name() const { return m_name; }

    // Cells(row, column) := text. Every value is kept as text, so codes keep their
    // leading zeros whatever the cell's format.
    void setValue(int row, int column, const QString& text);
    QString value(int row, int column) const;

    // Range(from, to).HorizontalAlignment for every cell of the range.
    void setHorizontalAlignment(int row1, int column1, int row2, int column2, HAlign align);
    // Range(from, to).Borders.LineStyle := continuous: thin lines on every outer edge and
    // every inner line of the range.
    void setBorders(int row1, int column1, int row2, int column2);
    // Cells(row, column).NumberFormatLocal := "@" (text).
    void setTextFormat(int row, int column);
    // Columns(letters).ColumnWidth, in the spreadsheet's character units.
    void setColumnWidth(const QString& letters, double width);

    // The column number of a column's letters ("A" = 1, "AA" = 27); throws ExcelError for
    // anything that names no column.
    static int columnNumber(const QString& letters);

    struct Cell {
        QString value;
        bool hasValue = false;
        HAlign align = HAlign::General;
        bool borders = false;
        bool text = false;
    };
    // The cells that hold a value or a property, by (row, column).
    const std::map<std::pair<int, int>, Cell>& cells() const { return m_cells; }
    // Column widths by column number.
    const std::map<int, double>& columnWidths() const { return m_widths; }

private:
    Cell& at(int row, int column);
    template <class F>
    void forRange(int row1, int column1, int row2, int column2, F&& f);

    QString m_name;
    std::map<std::pair<int, int>, Cell> m_cells;
    std::map<int, double> m_widths;
};

class Workbook {
public:
    // Adds a sheet at the end; an empty name takes the spreadsheet's default (Sheet1, ...).
    Worksheet& addSheet(const QString& name = QString());
    const std::vector<std::unique_ptr<Worksheet>>& sheets() const { return m_sheets; }

    // Writes the workbook to path whole, through the files layer (files::writeWhole): path
    // holds either its old content or the whole new workbook, whatever fails or crashes.
    // Throws ExcelError; a failure leaves no work file behind.
    void saveAs(const QString& path) const;

private:
    std::vector<std::unique_ptr<Worksheet>> m_sheets;
};

}  // namespace excel
