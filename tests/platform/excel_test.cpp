// The workbook writer: what a saved .xlsx holds when read back (values, formats, widths,
// sheets), refusals of impossible cells, and the replacement of a file under its name.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <algorithm>

#include "platform/excel/Workbook.h"
#include "platform/files/ReplaceFile.h"
#include "platform/xml/XmlText.h"
#include "support/Xlsx.h"

using excel::HAlign;
using testing_support::XlsxFile;

namespace {

// Builds workbooks in memory, saves them into a temporary folder and reads them back with
// XlsxFile, so the checks judge the file on disk and not the objects that made it. Cell positions
// and column letters are refused as soon as they are set; sheet names and text lengths only when
// saveAs runs. The disk tests plant a hook with files::setStepHook that sees the steps of a save
// and can throw at one of them. The hook stays until it is replaced, so it has to be cleared
// before a save that should succeed. Listing the folder afterwards shows whether a work file was
// left.
class ExcelTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so no test saves to a path built
    // from a folder that could not be made.
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString path(const QString& name) const { return dir.filePath(name); }
    // Hidden and system entries are asked for so that a leftover work file with a dot name is
    // seen. Subfolders are not listed: a test that puts a folder at the destination can still
    // expect an empty list.
    QStringList folder() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System); }
    QTemporaryDir dir;
};

TEST_F(ExcelTest, SavedSheetHoldsTextValuesFormatsAndWidths) {
    excel::Workbook wb;
    excel::Worksheet& s = wb.addSheet(QStringLiteral("一覧"));
    s.setValue(1, 1, QStringLiteral("【テンプレート】就業規則"));
    s.setValue(3, 1, QStringLiteral("Code"));
    s.setValue(3, 2, QStringLiteral("条の名称"));
    // Ranges are given as first row, first column, last row, last column: this one is A3 to B3.
    s.setHorizontalAlignment(3, 1, 3, 2, HAlign::Center);
    s.setColumnWidth(QStringLiteral("A"), 6);
    s.setColumnWidth(QStringLiteral("B"), 40);
    // A3 to B4, so the header and the data row get borders and the title in A1 stays outside.
    s.setBorders(3, 1, 4, 2);
    // The text format is set while the cell is still empty, and setValue must not reset it: the
    // checks below want both "@" and the value with its leading zeros.
    s.setTextFormat(4, 1);
    s.setTextFormat(4, 2);
    s.setValue(4, 1, QStringLiteral("01"));       // a code: stays text with its zero
    s.setValue(4, 2, QStringLiteral("0012"));
    wb.saveAs(path(QStringLiteral("一覧.xlsx")));

    XlsxFile x(path(QStringLiteral("一覧.xlsx")));
    ASSERT_TRUE(x.ok()) << x.error().toStdString();
    EXPECT_EQ(x.sheetNames(), QStringList{QStringLiteral("一覧")});
    // The list is compared whole and in order, row by row, so a stray extra cell with a value
    // would fail here too.
    EXPECT_EQ(x.values(), (QStringList{QStringLiteral("A1=【テンプレート】就業規則"), QStringLiteral("A3=Code"),
                                       QStringLiteral("B3=条の名称"), QStringLiteral("A4=01"), QStringLiteral("B4=0012")}));
    // Title: no format at all.
    EXPECT_EQ(x.cell(QStringLiteral("A1")).numFmt, QStringLiteral("General"));
    EXPECT_FALSE(x.cell(QStringLiteral("A1")).anyBorder);
    EXPECT_TRUE(x.cell(QStringLiteral("A1")).hAlign.isEmpty());
    // Header: centred, bordered, not text-formatted.
    for (const char* ref : {"A3", "B3"}) {
        const auto c = x.cell(QString::fromLatin1(ref));
        EXPECT_EQ(c.hAlign, QStringLiteral("center")) << ref;
        EXPECT_TRUE(c.allBorders) << ref;
        EXPECT_EQ(c.numFmt, QStringLiteral("General")) << ref;
    }
    // Data: bordered text cells, general alignment.
    for (const char* ref : {"A4", "B4"}) {
        const auto c = x.cell(QString::fromLatin1(ref));
        EXPECT_EQ(c.numFmt, QStringLiteral("@")) << ref;
        EXPECT_TRUE(c.allBorders) << ref;
        EXPECT_TRUE(c.hAlign.isEmpty()) << ref;
    }
    EXPECT_DOUBLE_EQ(*x.columnWidth(QStringLiteral("A")), 6);
    EXPECT_DOUBLE_EQ(*x.columnWidth(QStringLiteral("B")), 40);
    // A column whose width was never set must carry no width at all, not a default one written
    // out.
    EXPECT_FALSE(x.columnWidth(QStringLiteral("C")).has_value());
}

TEST_F(ExcelTest, BordersOfARangeReachCellsWithoutValues) {
    excel::Workbook wb;
    excel::Worksheet& s = wb.addSheet();
    // Rows 3 to 5 by columns 1 to 3 make 9 cells, of which only B4 gets a value; the other 8 must
    // exist in the file for their borders to show.
    s.setBorders(3, 1, 5, 3);
    s.setValue(4, 2, QStringLiteral("x"));
    wb.saveAs(path(QStringLiteral("b.xlsx")));
    XlsxFile x(path(QStringLiteral("b.xlsx")));
    ASSERT_TRUE(x.ok());
    // A sheet added without a name is called Sheet1.
    EXPECT_EQ(x.sheetNames(), QStringList{QStringLiteral("Sheet1")});
    EXPECT_EQ(x.refs().size(), 9);
    for (const QString& r : x.refs()) EXPECT_TRUE(x.cell(r).allBorders) << r.toStdString();
    // A2 lies just above the range and D3 just right of it: neighbours must not be created to
    // carry a shared edge.
    EXPECT_FALSE(x.cell(QStringLiteral("A2")).present);
    EXPECT_FALSE(x.cell(QStringLiteral("D3")).present);
    EXPECT_EQ(x.lastRow(), 5);
}

TEST_F(ExcelTest, ImpossibleCellsAndNamesAreRefused) {
    excel::Workbook wb;
    excel::Worksheet& s = wb.addSheet();
    EXPECT_THROW(s.setValue(0, 1, QStringLiteral("x")), excel::ExcelError);
    EXPECT_THROW(s.setValue(1, 0, QStringLiteral("x")), excel::ExcelError);
    EXPECT_THROW(s.setValue(excel::kMaxRows + 1, 1, QStringLiteral("x")), excel::ExcelError);
    // The start of the range is valid and only its last column is too far, so both ends have to be
    // checked.
    EXPECT_THROW(s.setBorders(1, 1, 1, excel::kMaxColumns + 1), excel::ExcelError);
    EXPECT_THROW(s.setColumnWidth(QStringLiteral(""), 6), excel::ExcelError);
    EXPECT_THROW(s.setColumnWidth(QStringLiteral("A1"), 6), excel::ExcelError);
    EXPECT_THROW(s.setColumnWidth(QStringLiteral("A"), -1), excel::ExcelError);
    // Letters count as digits in base 26 with A as 1: AA is 1 × 26 + 1 = 27.
    EXPECT_EQ(excel::Worksheet::columnNumber(QStringLiteral("AA")), 27);
    // Lower case is accepted. X, F and D are 24, 6 and 4: 24 × 676 + 6 × 26 + 4 = 16384, the last
    // column; XFE is one past it.
    EXPECT_EQ(excel::Worksheet::columnNumber(QStringLiteral("xfd")), excel::kMaxColumns);
    EXPECT_THROW(excel::Worksheet::columnNumber(QStringLiteral("XFE")), excel::ExcelError);

    // addSheet takes the bad name without complaint and the refusal comes from saveAs, which must
    // then leave neither a workbook nor a work file.
    excel::Workbook bad;
    bad.addSheet(QStringLiteral("a/b"));
    EXPECT_THROW(bad.saveAs(path(QStringLiteral("bad.xlsx"))), excel::ExcelError);
    EXPECT_TRUE(folder().isEmpty()) << folder().join(QLatin1Char(' ')).toStdString();
}

TEST_F(ExcelTest, SavingReplacesTheFileWholeAndLeavesNoWorkFile) {
    const QString p = path(QStringLiteral("list.xlsx"));
    {
        // The inner block closes the file at its end, so the old bytes are written out before the
        // workbook is saved over them.
        QFile old(p);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old content");
    }
    excel::Workbook wb;
    wb.addSheet().setValue(1, 1, QStringLiteral("new"));
    wb.saveAs(p);
    EXPECT_EQ(folder(), QStringList{QStringLiteral("list.xlsx")});
    XlsxFile x(p);
    ASSERT_TRUE(x.ok());
    EXPECT_EQ(x.values(), QStringList{QStringLiteral("A1=new")});

    // A failed save leaves the old file as it was.
    excel::Workbook bad;
    bad.addSheet(QStringLiteral("[x]"));
    EXPECT_THROW(bad.saveAs(p), excel::ExcelError);
    EXPECT_EQ(folder(), QStringList{QStringLiteral("list.xlsx")});
    EXPECT_EQ(XlsxFile(p).values(), QStringList{QStringLiteral("A1=new")});

    // A missing folder fails without creating anything.
    EXPECT_THROW(wb.saveAs(path(QStringLiteral("none/list.xlsx"))), excel::ExcelError);
}

// A failure at any step of the disk (writing the work file, syncing it, the rename, the
// folder's sync) fails the save with ExcelError, leaves no work file, and the destination
// holds the old file or the whole new workbook, never part of one.
TEST_F(ExcelTest, AFailureAtAnyStepOfTheDiskNeverLeavesAHalfWrittenFile) {
    const QString p = path(QStringLiteral("list.xlsx"));
    // Puts a complete old workbook at the destination through the ordinary save. It serves both to
    // record the steps and to reset the file before each round, and needs a hook that does not
    // throw.
    auto writeOld = [&] {
        excel::Workbook old;
        old.addSheet().setValue(1, 1, QStringLiteral("old"));
        old.saveAs(p);
    };
    // The same workbook is saved in each round, so a save that failed must leave it fit to be
    // saved again.
    excel::Workbook wb;
    wb.addSheet().setValue(1, 1, QStringLiteral("new"));

    QStringList steps;
    // This hook only takes down the step names, in order; their number decides how many rounds the
    // loop below runs.
    files::setStepHook([&](const char* step, const QString&) { steps << QString::fromLatin1(step); });
    writeOld();
    files::setStepHook({});
    // Without a "rename" in the list, indexOf would give -1, which is below every k, and each
    // round would wrongly expect the new content.
    ASSERT_TRUE(steps.contains(QStringLiteral("rename"))) << steps.join(QLatin1Char(' ')).toStdString();

    for (qsizetype k = 0; k < steps.size(); ++k) {
        SCOPED_TRACE(QStringLiteral("failing at step %1 (%2)").arg(k).arg(steps[k]).toStdString());
        writeOld();
        qsizetype seen = 0;
        files::setStepHook([&](const char* step, const QString&) {
            // Counts from 0 and throws at step k alone. The steps after it go through, so cleaning
            // up after the failure is not disturbed. The FileError must reach the caller as an
            // ExcelError.
            if (seen++ == k) throw files::FileError(QStringLiteral("injected at ") + QString::fromLatin1(step));
        });
        EXPECT_THROW(wb.saveAs(p), excel::ExcelError);
        // Cleared before the next round: writeOld has to succeed, and the hook refers to seen,
        // which ends with this round.
        files::setStepHook({});
        EXPECT_EQ(folder(), QStringList{QStringLiteral("list.xlsx")});
        XlsxFile x(p);
        ASSERT_TRUE(x.ok());
        // The new content is expected only when the failure comes after the rename. With the
        // rename at index 2, a failure at k = 2 still leaves the old file, while one at k = 3
        // finds the new one in place.
        const bool replaced = steps.indexOf(QStringLiteral("rename")) < k;
        EXPECT_EQ(x.values(), QStringList{replaced ? QStringLiteral("A1=new") : QStringLiteral("A1=old")});
    }
}

TEST_F(ExcelTest, ADestinationThatIsAFolderFailsAndLeavesNoWorkFile) {
    QDir(dir.path()).mkdir(QStringLiteral("list.xlsx"));
    excel::Workbook wb;
    wb.addSheet().setValue(1, 1, QStringLiteral("x"));
    EXPECT_THROW(wb.saveAs(path(QStringLiteral("list.xlsx"))), excel::ExcelError);
    // The folder named list.xlsx is still there but folder() lists files only, so an empty list
    // means that no work file remains.
    EXPECT_TRUE(folder().isEmpty()) << folder().join(QLatin1Char(' ')).toStdString();
}

// The user reads why a save failed in Japanese, with the full path of the file; the library's
// or the system's own words stay in the detail.
TEST_F(ExcelTest, ASaveThatFailsSaysSoInJapaneseWithTheFullPathOfTheFile) {
    QDir(dir.path()).mkdir(QStringLiteral("フォルダ.xlsx"));
    // A name longer than a name may be (255 bytes).
    const QString longName = QString(252, QLatin1Char('x')) + QStringLiteral(".xlsx");
    // longName is 252 + 5 = 257 bytes, two more than a name may have. The sheet name stays null in
    // the cases that must fail because of the path.
    const struct {
        const char* what;
        QString file;
        QString sheet;
        QString reason;  // after 『path』
        bool detailed;   // the library's or the system's words kept
    } cases[] = {
        {"a folder that does not exist", QStringLiteral("無い/一覧.xlsx"), QString(),
         QStringLiteral("に書き込めません。見つかりません。"), true},
        {"a name too long", longName, QString(), QStringLiteral("に書き込めません。名前が長すぎます。"), false},
        {"a folder in the file's place", QStringLiteral("フォルダ.xlsx"), QString(),
         QStringLiteral("を置き換えられません。フォルダです。"), false},
        {"a sheet name the library refuses", QStringLiteral("一覧.xlsx"), QStringLiteral("一/二"),
         QStringLiteral("を作成できません。\nシート名「一/二」は使えません。(シート名に [ ] : * ? / \\ は使えません。)"), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        excel::Workbook wb;
        wb.addSheet(c.sheet).setValue(1, 1, QStringLiteral("値"));
        const QString shown = QDir::toNativeSeparators(path(c.file));
        try {
            wb.saveAs(path(c.file));
            // Records the failure without leaving the test, so the remaining cases still run.
            ADD_FAILURE() << "saved";
        } catch (const excel::ExcelError& e) {
            EXPECT_EQ(e.message(), QStringLiteral("『%1』").arg(shown) + c.reason);
            // Without the path it names, the message holds no word of English.
            QString rest = e.message();
            // The path has Latin letters of its own, at least those of ".xlsx", so it is taken out
            // before the search for English.
            rest.remove(shown);
            EXPECT_FALSE(std::any_of(rest.begin(), rest.end(), [](QChar ch) {
                return (ch >= QLatin1Char('a') && ch <= QLatin1Char('z')) || (ch >= QLatin1Char('A') && ch <= QLatin1Char('Z'));
            })) << e.message().toStdString();
            // Compares both ways: a detail that is missing where one is due fails, and so does one
            // where none is expected.
            EXPECT_EQ(!e.detail().isEmpty(), c.detailed) << e.detail().toStdString();
        }
    }
    EXPECT_EQ(folder(), QStringList{}) << folder().join(QLatin1Char(' ')).toStdString();

    // The disk's refusal of another file (the work file) comes after the user's file.
    files::setStepHook([](const char* step, const QString&) {
        // The step name is wrapped in QByteArray to compare its characters; two bare char pointers
        // would be compared as addresses.
        if (QByteArray(step) == "write") throw files::FileError(QStringLiteral("『作業ファイル』に書き込めません。"));
    });
    excel::Workbook wb;
    wb.addSheet().setValue(1, 1, QStringLiteral("値"));
    try {
        wb.saveAs(path(QStringLiteral("一覧.xlsx")));
        ADD_FAILURE() << "saved";
    } catch (const excel::ExcelError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("『%1』を保存できません。\n『作業ファイル』に書き込めません。")
                                   .arg(QDir::toNativeSeparators(path(QStringLiteral("一覧.xlsx")))));
    }
    // The fixture has no TearDown that clears the hook, so a test that sets one has to clear it
    // itself, or later saves in the same run would fail at "write".
    files::setStepHook({});
}

// A value that holds characters XML forbids still makes a workbook every reader opens: the
// characters are left out, as in the Word documents (one filter serves both writers).
TEST_F(ExcelTest, CharactersXmlForbidsAreLeftOutOfTheValues) {
    struct Case {
        QString value;
        QString kept;
    };
    // Forbidden characters vanish, but half of a surrogate pair standing alone becomes "?". A
    // complete pair, as in 𠀋, stays, and so do tabs, line feeds and the characters that XML has to
    // escape.
    const Case cases[] = {
        {QStringLiteral("a") + QChar(0xFFFE) + QStringLiteral("b"), QStringLiteral("ab")},
        {QStringLiteral("a") + QChar(0xFFFF) + QStringLiteral("b"), QStringLiteral("ab")},
        {QStringLiteral("a") + QChar(0x01) + QChar(0x1F) + QStringLiteral("b"), QStringLiteral("ab")},
        {QStringLiteral("a") + QChar(0xD800) + QStringLiteral("b"), QStringLiteral("a?b")},
        {QStringLiteral("a") + QChar(0xDC00), QStringLiteral("a?")},
        {QStringLiteral("𠀋\t改\n行"), QStringLiteral("𠀋\t改\n行")},
        {QStringLiteral("＜&>\"'"), QStringLiteral("＜&>\"'")},
    };
    excel::Workbook wb;
    excel::Worksheet& s = wb.addSheet(QStringLiteral("一覧"));
    int row = 0;
    // The first case goes to A1, the next to A2 and so on; the reading loop below counts the same
    // way.
    for (const Case& c : cases) s.setValue(++row, 1, c.value);
    const QString p = path(QStringLiteral("一覧.xlsx"));
    wb.saveAs(p);

    for (const char* part : {"xl/sharedStrings.xml", "xl/worksheets/sheet1.xml"}) {
        const std::optional<QByteArray> xmlPart = testing_support::readZipEntry(p, QString::fromLatin1(part));
        ASSERT_TRUE(xmlPart) << part;
        // The parts are parsed by a plain XML reader before XlsxFile is asked. atEnd is also true
        // after an error, so the loop ends on broken XML and hasError tells the two apart.
        QXmlStreamReader r(*xmlPart);
        while (!r.atEnd()) r.readNext();
        EXPECT_FALSE(r.hasError()) << part << ": " << r.errorString().toStdString();
    }
    XlsxFile x(p);
    ASSERT_TRUE(x.ok()) << x.error().toStdString();
    row = 0;
    for (const Case& c : cases) {
        ++row;
        EXPECT_EQ(x.cell(QStringLiteral("A%1").arg(row)).value, c.kept) << row;
        // The filter alone must give what came back from the file, which ties the saved cells to
        // the shared filter.
        EXPECT_EQ(xml::cleaned(c.value), c.kept) << row;
    }
}

}  // namespace

// What cannot go into a workbook is said in the user's words after the file it was for, the
// cause on a line of its own; nothing is left behind.
TEST_F(ExcelTest, RefusalsOfTheLibraryAreSaidInJapanese) {
    const QString cellCause = QStringLiteral("文字数がセルの上限(32767文字)を越えています。");
    // The lengths are one past each limit: 32768 characters in a cell and 32 in a sheet name. The
    // message has to repeat the refused sheet name or give the cell as row, column.
    const struct {
        QString sheet;
        int row, column;
        QString value;
        QString message;
    } cases[] = {
        {QStringLiteral("一覧"), 4, 3, QString(32768, QLatin1Char('a')),
         QStringLiteral("セル(4, 3)に書き込めませんでした。\n") + cellCause},
        {QStringLiteral("一覧"), 1, 2, QString(32768, QChar(0x3042)),
         QStringLiteral("セル(1, 2)に書き込めませんでした。\n") + cellCause},
        {QStringLiteral("a[b]"), 1, 1, QStringLiteral("x"),
         QStringLiteral("シート名「a[b]」は使えません。(シート名に [ ] : * ? / \\ は使えません。)")},
        {QString(32, QChar(0x8868)), 1, 1, QStringLiteral("x"),
         QStringLiteral("シート名「%1」は使えません。(シート名は31文字までです。)").arg(QString(32, QChar(0x8868)))},
        {QStringLiteral("'一覧'"), 1, 1, QStringLiteral("x"),
         QStringLiteral("シート名「'一覧'」は使えません。(シート名の最初と最後に ' は使えません。)")},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.message.toStdString());
        excel::Workbook wb;
        // Stands outside the try: neither call may throw for these values, since the refusal is
        // expected from saveAs, where the file's path is known and can head the message.
        wb.addSheet(k.sheet).setValue(k.row, k.column, k.value);
        try {
            wb.saveAs(path(QStringLiteral("list.xlsx")));
            ADD_FAILURE() << "saved";
        } catch (const excel::ExcelError& e) {
            EXPECT_EQ(e.message(),
                      QStringLiteral("『%1』を作成できません。\n").arg(QDir::toNativeSeparators(path(QStringLiteral("list.xlsx")))) +
                          k.message);
            // The Japanese message does not replace the underlying cause, which must still be
            // found in the detail.
            EXPECT_FALSE(e.detail().isEmpty());
        }
        EXPECT_TRUE(folder().isEmpty()) << folder().join(QLatin1Char(' ')).toStdString();
    }
    // At the limit, the cell is written whole.
    excel::Workbook wb;
    // Exactly 32767 characters, one fewer than the refused case; reading the cell back shows that
    // nothing was cut off.
    wb.addSheet(QStringLiteral("一覧")).setValue(1, 1, QString(32767, QLatin1Char('a')));
    EXPECT_NO_THROW(wb.saveAs(path(QStringLiteral("list.xlsx"))));
    XlsxFile x(path(QStringLiteral("list.xlsx")));
    EXPECT_EQ(x.cell(QStringLiteral("A1")).value, QString(32767, QLatin1Char('a')));
}
