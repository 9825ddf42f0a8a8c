/*
 * Collects text cells, their few properties and column widths in memory, and turns them into an
 * .xlsx file only when the workbook is saved. The setters check positions and widths as they are
 * called, while sheet names and text lengths are first judged by the library during the save.
 * saveAs hands the files layer a writer that builds the library's workbook under a work name,
 * sheet by sheet, with one Formats shared by the sheets. Failures from the library or the files
 * layer come out as ExcelError, worded around the destination path.
 */
#include "platform/excel/Workbook.h"

#include <xlsxwriter.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <tuple>

#include "platform/files/Errors.h"
#include "platform/files/ReplaceFile.h"
#include "platform/xml/XmlText.h"

namespace excel {

ExcelError::ExcelError(const QString& message, const QString& detail)
    : SystemError(message), m_detail(detail) {}

namespace {

// Runs before a cell is created, so m_cells holds only positions inside the sheet. The casts in
// writeSheet rely on this: column 16384 becomes 16383, which still fits the library's 16-bit
// column type.
void checkCell(int row, int column) {
    if (row < 1 || row > kMaxRows || column < 1 || column > kMaxColumns)
        throw ExcelError(QStringLiteral("シートのセル(%1, %2)はありません。").arg(row).arg(column));
}

// The library's causes in the user's words (its own texts are English).
QString describe(lxw_error e) {
    // Gives the cause alone; the callers put the sheet, cell or file it concerns in front. A cause
    // without words of its own keeps its number.
    switch (e) {
        case LXW_ERROR_MAX_STRING_LENGTH_EXCEEDED: return QStringLiteral("文字数がセルの上限(32767文字)を越えています。");
        case LXW_ERROR_SHEETNAME_LENGTH_EXCEEDED: return QStringLiteral("シート名は31文字までです。");
        case LXW_ERROR_INVALID_SHEETNAME_CHARACTER: return QStringLiteral("シート名に [ ] : * ? / \\ は使えません。");
        case LXW_ERROR_SHEETNAME_START_END_APOSTROPHE: return QStringLiteral("シート名の最初と最後に ' は使えません。");
        case LXW_ERROR_SHEETNAME_ALREADY_USED: return QStringLiteral("同じ名前のシートがあります。");
        case LXW_ERROR_MEMORY_MALLOC_FAILED: return QStringLiteral("メモリが足りません。");
        case LXW_ERROR_CREATING_XLSX_FILE:
        case LXW_ERROR_CREATING_TMPFILE:
        case LXW_ERROR_READING_TMPFILE: return QStringLiteral("ファイルを作成できません。");
        default: return QStringLiteral("ブックの作成に失敗しました。(コード %1)").arg(static_cast<int>(e));
    }
}

// The library's own words for a cause, kept as the detail of a failure.
QString libraryWords(lxw_error e) { return QString::fromUtf8(lxw_strerror(e)); }
QString systemWords(int err) { return QString::fromLocal8Bit(std::strerror(err)); }

// The file could not be written: in the files layer's words when the system said why (err),
// else in the library's cause; its own words and the system's stay in the detail.
ExcelError writeFailure(const QString& path, lxw_error e, int err) {
    using namespace files::detail;
    // The three-argument describe is the files layer's, found through its Action argument; the
    // one-argument one is the function above. With ENOSPC the user reads of a full disk instead of
    // the library's general cause.
    if (err != 0) return ExcelError(describe(Action::Write, path, err), libraryWords(e) + QStringLiteral(": ") + systemWords(err));
    return ExcelError(QStringLiteral("『%1』に書き込めません。").arg(QDir::toNativeSeparators(path)) + describe(e),
                      libraryWords(e));
}

QByteArray utf8(const QString& s) { return s.toUtf8(); }

// The cell formats of one workbook, one per combination of the properties in use.
class Formats {
public:
    // Borrows the workbook: the formats belong to it and are freed by workbook_close, so this
    // object must not be used after the close.
    explicit Formats(lxw_workbook* wb) : m_wb(wb) {}
    lxw_format* of(const Worksheet::Cell& c) {
        // A plain cell needs no format. writeSheet also reads the null as "no property to write".
        if (c.align == HAlign::General && !c.borders && !c.text) return nullptr;
        const auto key = std::make_tuple(static_cast<int>(c.align), c.borders, c.text);
        // Cells with equal properties share one format: a thousand left-aligned, bordered cells
        // all find the key (1, true, false) and add a single format to the workbook.
        auto it = m_made.find(key);
        if (it != m_made.end()) return it->second;
        lxw_format* f = workbook_add_format(m_wb);
        if (!f) throw ExcelError(QStringLiteral("書式を作成できませんでした。"));
        switch (c.align) {
            case HAlign::General: break;
            case HAlign::Left: format_set_align(f, LXW_ALIGN_LEFT); break;
            case HAlign::Center: format_set_align(f, LXW_ALIGN_CENTER); break;
            case HAlign::Right: format_set_align(f, LXW_ALIGN_RIGHT); break;
        }
        // Sets all four sides of the cell. Neighbouring bordered cells therefore give a range its
        // inner lines as well as its outer edge.
        if (c.borders) format_set_border(f, LXW_BORDER_THIN);
        if (c.text) format_set_num_format(f, "@");
        m_made.emplace(key, f);
        return f;
    }

private:
    lxw_workbook* m_wb;
    std::map<std::tuple<int, bool, bool>, lxw_format*> m_made;
};

void writeSheet(lxw_workbook* wb, Formats& formats, const Worksheet& sheet) {
    const QByteArray name = utf8(sheet.name());
    if (!sheet.name().isEmpty()) {
        // Checked ahead of adding the sheet because workbook_add_worksheet only returns null on
        // failure, without a cause to show the user. An empty name skips the check and is passed
        // as null, which asks for the default name.
        const lxw_error e = workbook_validate_sheet_name(wb, name.constData());
        if (e != LXW_NO_ERROR)
            throw ExcelError(QStringLiteral("シート名「%1」は使えません。(%2)").arg(sheet.name(), describe(e)), libraryWords(e));
    }
    lxw_worksheet* ws = workbook_add_worksheet(wb, sheet.name().isEmpty() ? nullptr : name.constData());
    if (!ws) throw ExcelError(QStringLiteral("シートを追加できませんでした。"));
    for (const auto& [column, width] : sheet.columnWidths()) {
        // The library counts from 0, the sheet from 1. The same column is given as first and last,
        // so each width applies to one column.
        const lxw_col_t c = static_cast<lxw_col_t>(column - 1);
        const lxw_error e = worksheet_set_column(ws, c, c, width, nullptr);
        if (e != LXW_NO_ERROR)
            throw ExcelError(QStringLiteral("列の幅を設定できませんでした。(%1)").arg(describe(e)), libraryWords(e));
    }
    for (const auto& [at, cell] : sheet.cells()) {
        const lxw_row_t r = static_cast<lxw_row_t>(at.first - 1);
        const lxw_col_t c = static_cast<lxw_col_t>(at.second - 1);
        lxw_format* f = formats.of(cell);
        lxw_error e = LXW_NO_ERROR;
        // An empty text is not written as a string: with a format the cell becomes a formatted
        // blank, without one nothing is written and e stays LXW_NO_ERROR.
        if (cell.hasValue && !cell.value.isEmpty())
            e = worksheet_write_string(ws, r, c, utf8(xml::cleaned(cell.value)).constData(), f);
        else if (f)
            e = worksheet_write_blank(ws, r, c, f);
        if (e != LXW_NO_ERROR)
            throw ExcelError(QStringLiteral("セル(%1, %2)に書き込めませんでした。\n%3")
                                 .arg(at.first)
                                 .arg(at.second)
                                 .arg(describe(e)),
                             libraryWords(e));
    }
}

}  // namespace

// --- Worksheet

Worksheet::Cell& Worksheet::at(int row, int column) {
    checkCell(row, column);
    return m_cells[{row, column}];
}

// Applies f to every cell of the rectangle, creating those that are missing, so a border on empty
// cells survives to the save. Both corners are checked before anything changes, and may be any two
// opposite ones: (3, 2) to (1, 4) covers rows 1 to 3 and columns 2 to 4, nine cells.
template <class F>
void Worksheet::forRange(int row1, int column1, int row2, int column2, F&& f) {
    checkCell(row1, column1);
    checkCell(row2, column2);
    if (row2 < row1) std::swap(row1, row2);
    if (column2 < column1) std::swap(column1, column2);
    for (int r = row1; r <= row2; ++r)
        for (int c = column1; c <= column2; ++c) f(m_cells[{r, c}]);
}

void Worksheet::setValue(int row, int column, const QString& text) {
    Cell& c = at(row, column);
    c.value = text;
    c.hasValue = true;
}

// Uses find, so reading never creates a cell. A cell never set and one set to an empty text both
// give an empty string.
QString Worksheet::value(int row, int column) const {
    auto it = m_cells.find({row, column});
    return it == m_cells.end() ? QString() : it->second.value;
}

void Worksheet::setHorizontalAlignment(int row1, int column1, int row2, int column2, HAlign align) {
    forRange(row1, column1, row2, column2, [align](Cell& c) { c.align = align; });
}

void Worksheet::setBorders(int row1, int column1, int row2, int column2) {
    forRange(row1, column1, row2, column2, [](Cell& c) { c.borders = true; });
}

void Worksheet::setTextFormat(int row, int column) { at(row, column).text = true; }

void Worksheet::setColumnWidth(const QString& letters, double width) {
    // Written as a negated range so that NaN, for which every comparison is false, is refused too.
    if (!(width >= 0 && width <= 255))
        throw ExcelError(QStringLiteral("列の幅(%1)は設定できません。").arg(width));
    m_widths[columnNumber(letters)] = width;
}

// Reads the letters as digits 1 to 26 in base 26, in either case: "AB" is 1 * 26 + 2 = 28, and
// "XFD" goes 24, 630, 16384, the last column. The test on n inside the loop stops long input
// before the product can overflow. Empty input leaves n at 0 and is refused at the end.
int Worksheet::columnNumber(const QString& letters) {
    int n = 0;
    for (QChar ch : letters) {
        const QChar u = ch.toUpper();
        if (u < QLatin1Char('A') || u > QLatin1Char('Z') || n > kMaxColumns) {
            n = 0;
            break;
        }
        n = n * 26 + (u.unicode() - 'A' + 1);
    }
    if (n < 1 || n > kMaxColumns) throw ExcelError(QStringLiteral("列「%1」はありません。").arg(letters));
    return n;
}

// --- Workbook

Worksheet& Workbook::addSheet(const QString& name) {
    // Each sheet is allocated on its own, so the reference returned stays valid when later sheets
    // make the vector grow.
    m_sheets.push_back(std::make_unique<Worksheet>(name));
    return *m_sheets.back();
}

void Workbook::saveAs(const QString& path) const {
    // Every failure names the file the user asked for, never the work file beside it.
    const QFileInfo dest(path);
    const QString full = dest.absoluteFilePath();
    const QString folder = dest.absolutePath();
    // A missing folder is told here, before any work file is attempted, and the detail names the
    // folder itself.
    if (!QFileInfo(folder).isDir())
        throw ExcelError(files::detail::describe(files::detail::Action::Write, full, ENOENT),
                         systemWords(ENOENT) + QStringLiteral(": ") + QDir::toNativeSeparators(folder));

    // The library writes the whole file under the work name that the files layer gives;
    // only a complete workbook is put in place of the destination.
    auto write = [&](const QString& work) {
        lxw_workbook* wb = workbook_new(QFile::encodeName(work).constData());
        if (!wb) throw writeFailure(full, LXW_ERROR_MEMORY_MALLOC_FAILED, 0);
        try {
            Formats formats(wb);
            // Formats ends with the try block, before either path closes the workbook.
            for (const auto& sheet : m_sheets) writeSheet(wb, formats, *sheet);
            if (m_sheets.empty() && !workbook_add_worksheet(wb, nullptr))
                throw ExcelError(QStringLiteral("シートを追加できませんでした。"));
        } catch (const ExcelError& e) {
            // The close is what frees the library's workbook, so it is needed on failure too. Its
            // result is ignored, since the failure already caught is the one to report.
            workbook_close(wb);
            throw ExcelError(QStringLiteral("『%1』を作成できません。\n").arg(QDir::toNativeSeparators(full)) + e.message(),
                             e.detail());
        } catch (...) {
            workbook_close(wb);
            throw;
        }
        // The system's cause of a file the library could not create or write (errno is
        // what its failed call left).
        errno = 0;
        const lxw_error e = workbook_close(wb);
        // Taken at once, before another call can change errno.
        const int err = errno;
        // For lack of memory errno is dropped: the files layer has no words for ENOMEM and would
        // show only a number.
        if (e != LXW_NO_ERROR) throw writeFailure(full, e, e == LXW_ERROR_MEMORY_MALLOC_FAILED ? 0 : err);
    };
    try {
        // An ExcelError thrown by write is no FileError, so it passes the handler below with its
        // detail intact.
        files::writeWhole(full, write);
    } catch (const files::FileError& e) {
        // The files layer's words name the file they failed on; when that is another (the
        // work file), the user's file comes first.
        const QString shown = QDir::toNativeSeparators(full);
        // Looks for the path in the brackets the files layer puts around names, to avoid naming
        // the same file twice.
        if (e.message().contains(QStringLiteral("『%1』").arg(shown))) throw ExcelError(e.message());
        throw ExcelError(QStringLiteral("『%1』を保存できません。\n").arg(shown) + e.message());
    }
}

}  // namespace excel
