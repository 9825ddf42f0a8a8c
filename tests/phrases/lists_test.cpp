// The four placeholder lists: the sheets they write for a fixture regulation (values,
// formats, widths, borders), their scan rules, the work tables around a run, and the
// command's messages, opening and failures.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QApplication>
#include <QPushButton>
#include <QTest>

#include "PhrasesFixture.h"
#include "composition/frmMakesentaku.h"
#include "globals/Globals.h"
#include "phrases/ExcelLists.h"
#include "platform/db/Connection.h"
#include "platform/files/ReplaceFile.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/Opener.h"
#include "support/Checks.h"
#include "support/Xlsx.h"

using composition::frmMakesentaku;

using phrases::ListRun;
using phrases::PlaceholderList;
using testing_support::XlsxFile;

namespace phrases_test {
namespace {

class ListsTest : public PhrasesTest {
protected:
    void SetUp() override {
        PhrasesTest::SetUp();
        ASSERT_TRUE(out.isValid());
        dictionary();
        composition();
        variables();
        ui::setOpenRecorder([this](const QString& p) { opened << p; });
    }
    void TearDown() override {
        ui::setOpenRecorder({});
        PhrasesTest::TearDown();
    }
    // The list made and, when there is one, saved into out.
    struct Written {
        ListRun::Status status;
        QString path;
    };
    Written write(PlaceholderList list, const QString& bunsho = s("1"), const QString& kitei = s("01")) {
        ListRun run = phrases::makePlaceholderList(*gConn, list, bunsho, kitei);
        if (run.status != ListRun::Made) return {run.status, QString()};
        const QString path = out.filePath(run.fileName);
        run.book.saveAs(path);
        return {run.status, path};
    }
    QTemporaryDir out;
    QStringList opened;
};

struct SheetCase {
    const char* name;
    PlaceholderList list;
    const char* file;
    std::vector<const char*> values;  // "A1=..." of every cell with a value
    std::vector<double> widths;
    int lastRow;
    int firstTextRow;  // data rows from here on are text-formatted
};

const SheetCase kSheets[] = {
    {"Templates",
     PlaceholderList::Templates,
     "【テンプレート】就業規則.xlsx",
     {"A1=【テンプレート】就業規則", "A3=Code", "B3=条Code", "C3=条の名称", "A4=3", "B4=0010", "C4=目的", "A5=01",
      "B5=0020", "C5=服務", "A6=2", "B6=0040"},
     {6, 6, 40},
     6,
     4},
    {"BasicPhrases",
     PlaceholderList::Basic,
     "【基本語句】就業規則.xlsx",
     {"A1=【基本語句】就業規則", "A3=区分", "B3=条Code", "C3=条の名称", "A4=事業場名", "C4=前文", "A5=日付",
      "C5=前文", "A6=従業員氏名", "C6=前文", "A7=従業員氏名", "B7=0010", "C7=目的", "A8=事業場名", "B8=0020",
      "C8=服務"},
     {20, 6, 40},
     8,
     7},
    {"EmbeddedPhrases",
     PlaceholderList::Phrases,
     "【埋込語句】就業規則.xlsx",
     {"A1=【埋込語句】就業規則", "A3=Code", "B3=表示名称", "C3=設定内容", "D3=条Code", "E3=条の名称", "A4=0012",
      "B4=担当者", "C4=総務部長", "D4=0010", "E4=目的", "A5=0013", "B5=期日", "C5=★0013★", "D5=0010", "E5=目的",
      "A6=0012", "B6=担当者", "C6=総務部長", "D6=0010", "E6=目的", "A7=0013", "B7=期日", "C7=★0013★", "D7=0010",
      "E7=目的", "A8=0015", "C8=月末", "D8=0020", "E8=服務"},
     {6, 40, 40, 6, 40},
     8,
     4},
    {"References",
     PlaceholderList::References,
     "【参照条文番号】就業規則.xlsx",
     {"A1=【参照条文番号】就業規則", "A3=Code", "B3=参照先", "C3=条Code", "D3=条の名称", "A4=0001", "B4=賃金規程",
      "C4=0010", "D4=目的", "A5=0002", "B5=就業規則", "C5=0020", "D5=服務", "A6=0003", "C6=0040"},
     {6, 40, 6, 40},
     6,
     4},
};

class SheetTest : public ListsTest, public ::testing::WithParamInterface<SheetCase> {};

TEST_P(SheetTest, FixtureRegulationGivesItsSheet) {
    const SheetCase& c = GetParam();
    const Written run = write(c.list);
    ASSERT_EQ(run.status, ListRun::Made);
    EXPECT_EQ(QFileInfo(run.path).fileName(), s(c.file));
    XlsxFile x(run.path);
    ASSERT_TRUE(x.ok()) << x.error().toStdString();
    QStringList want;
    for (const char* v : c.values) want << s(v);
    EXPECT_EQ(x.values(), want);
    const int k = static_cast<int>(c.widths.size());
    for (int col = 0; col < k; ++col) {
        const QString letter(QChar('A' + col));
        EXPECT_DOUBLE_EQ(x.columnWidth(letter).value_or(-1), c.widths[col]) << letter.toStdString();
        const auto header = x.cell(letter + s("3"));
        EXPECT_EQ(header.hAlign, s("center"));
        EXPECT_EQ(header.numFmt, s("General"));
    }
    EXPECT_FALSE(x.columnWidth(QString(QChar('A' + k))).has_value());
    // Borders exactly over rows 3 to n + 3 and columns A to k; rows 1 and 2 have none.
    EXPECT_EQ(x.lastRow(), c.lastRow);
    for (const QString& ref : x.refs()) {
        const auto [row, col] = testing_support::cellRef(ref);
        SCOPED_TRACE(ref.toStdString());
        EXPECT_LE(col, k);
        EXPECT_EQ(x.cell(ref).allBorders, row >= 3);
        EXPECT_EQ(x.cell(ref).numFmt, row >= c.firstTextRow ? s("@") : s("General"));
        if (row > 3) EXPECT_TRUE(x.cell(ref).hAlign.isEmpty());
    }
    for (int row = 3; row <= c.lastRow; ++row)
        for (int col = 0; col < k; ++col)
            EXPECT_TRUE(x.cell(QString(QChar('A' + col)) + QString::number(row)).present) << row << ' ' << col;
    EXPECT_FALSE(x.cell(s("A2")).present);
    EXPECT_TRUE(workRows().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Lists, SheetTest, ::testing::ValuesIn(kSheets),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ListsTest, WorkTablesAreEmptiedBeforeTheScanAndExistAfterIt) {
    // Rows left behind by a run that was cut off, in an older file without the tables.
    for (const char* t : {"kihongoku_excel", "kihongoku01_excel", "kihongoku02_excel", "goku_excel", "bangou_excel"})
        exec(s("drop table \"%1\"").arg(s(t)));
    exec(s("create table kihongoku_excel (ID INTEGER PRIMARY KEY AUTOINCREMENT, Code TEXT, 規程Code TEXT, 章Code TEXT, "
           "条Code TEXT)"));
    exec(s("insert into kihongoku_excel (Code, 規程Code, 章Code, 条Code) values ('99', '05', '01', '0999')"));
    const Written run = write(PlaceholderList::Templates);
    ASSERT_EQ(run.status, ListRun::Made);
    EXPECT_FALSE(XlsxFile(run.path).values().join(QLatin1Char(' ')).contains(s("0999")));
    for (PlaceholderList l : {PlaceholderList::Basic, PlaceholderList::Phrases, PlaceholderList::References})
        EXPECT_EQ(write(l).status, ListRun::Made);
    for (const char* t : {"kihongoku_excel", "kihongoku01_excel", "kihongoku02_excel", "goku_excel", "bangou_excel"})
        EXPECT_TRUE(gConn->hasTable(s(t))) << t;
    EXPECT_TRUE(workRows().isEmpty());
}

TEST_F(ListsTest, ScanRulesDecideWhatIsListed) {
    // Only the title row: nothing for any list.
    exec(s("delete from 作成データ補助項～"));
    exec(s("delete from 作成データ補助～条 where 種別 <> '1'"));
    for (PlaceholderList l : {PlaceholderList::Basic, PlaceholderList::Phrases, PlaceholderList::References,
                              PlaceholderList::Templates})
        EXPECT_EQ(write(l).status, ListRun::NothingToList);
    EXPECT_TRUE(QDir(out.path()).isEmpty());

    // No composition rows at all (the other style).
    EXPECT_EQ(write(PlaceholderList::Templates, s("2")).status, ListRun::NoComposition);

    // Preamble hits only: the preamble group alone, borders to row P + 3.
    exec(s("delete from 作成データ補助～条"));
    addUpper({1, s("10"), QVariant(), "", "", "", "", "", "", s("0"), s("☆0030☆☆0030☆☆0016☆")});
    XlsxFile pre(write(PlaceholderList::Basic).path);
    EXPECT_EQ(pre.values().mid(4), (QStringList{s("A4=日付"), s("C4=前文")}));
    EXPECT_EQ(pre.lastRow(), 4);
    // A preamble row is neither scanned by the other lists nor an article.
    EXPECT_EQ(write(PlaceholderList::Phrases).status, ListRun::NothingToList);

    // Article hits only: the article group starts at row 4; markers in the article row
    // itself are not looked at, those of a lower row are whatever its flags say; rows keep
    // composition order (順番 then 結合), every piece counting on its own.
    exec(s("delete from 作成データ補助～条"));
    addUpper({1, s("3"), 1, s("01"), s("0020"), "", "", "", "", s("0"), s("☆0001☆")});
    addUpper({2, s("3"), 2, s("01"), s("0010"), "", "", "", "", s("0"), QString()});
    compo_test::Row tail{2, s("4"), 1, s("01"), s("0020"), s("03"), "", "", "", s("2"), s("☆0030☆"), s("5")};
    tail.hensuGoku = true;
    addLower(tail);
    compo_test::Row head{2, s("4"), 1, s("01"), s("0020"), s("03"), "", "", "", s("1"), s("☆0010☆"), s("5")};
    head.hensuGoku = true;
    addLower(head);
    compo_test::Row unflagged{1, s("4"), 1, s("01"), s("0010"), s("01"), "", "", "", s("0"), s("☆0001☆")};
    addLower(unflagged);
    XlsxFile basic(write(PlaceholderList::Basic).path);
    EXPECT_EQ(basic.values().mid(4), (QStringList{s("A4=従業員氏名"), s("B4=0020"), s("C4=服務"), s("A5=日付"),
                                                  s("B5=0020"), s("C5=服務"), s("A6=事業場名"), s("B6=0010"),
                                                  s("C6=目的")}));
    XlsxFile tmpl(write(PlaceholderList::Templates).path);
    EXPECT_EQ(tmpl.values().mid(4),
              (QStringList{s("A4=5"), s("B4=0020"), s("C4=服務"), s("A5=5"), s("B5=0020"), s("C5=服務")}));
}

// A lower row is listed by the markers its text holds: the lists of a file whose flags say
// nothing of them (an older build, another program, hand editing) are those of the same file
// flagged as the editors flag it.
TEST_F(ListsTest, ALowerRowIsListedByTheMarkersOfItsTextWhateverItsFlags) {
    const PlaceholderList lists[] = {PlaceholderList::Basic, PlaceholderList::Phrases, PlaceholderList::References};
    std::vector<QStringList> flagged;
    for (PlaceholderList l : lists) flagged.push_back(XlsxFile(write(l).path).values());
    exec(s("update 作成データ補助項～ set 変数語句 = 0, 変数番号 = 0"));
    for (size_t i = 0; i < std::size(lists); ++i) {
        const Written unflagged = write(lists[i]);
        ASSERT_EQ(unflagged.status, ListRun::Made) << i;
        EXPECT_EQ(XlsxFile(unflagged.path).values(), flagged[i]) << i;
    }
}

TEST_F(ListsTest, AVariableIsListedOncePerLowerRowThatUsesIt) {
    // ★0012★ in two pieces of one element: two rows; twice in one text: one row. The item of
    // 0010 holds ★0012★ and ★0013★ unflagged: listed in code order.
    compo_test::Row twice{5, s("4"), 3, s("01"), s("0010"), s("03"), "", "", "", s("0"), s("★0012★と★0012★")};
    twice.hensuGoku = true;
    addLower(twice);
    XlsxFile x(write(PlaceholderList::Phrases).path);
    QStringList codes;
    for (int row = 4; row <= x.lastRow(); ++row) codes << x.cell(s("A%1").arg(row)).value;
    EXPECT_EQ(codes, (QStringList{s("0012"), s("0013"), s("0012"), s("0013"), s("0012"), s("0015")}));
}

TEST_F(ListsTest, MissingRegulationRecordLeavesTheTitleEmpty) {
    exec(s("delete from 規程 where 文章形式Code = '1' and Code = '01'"));
    const Written run = write(PlaceholderList::References);
    EXPECT_EQ(QFileInfo(run.path).fileName(), s("【参照条文番号】.xlsx"));
    XlsxFile x(run.path);
    EXPECT_FALSE(x.cell(s("A1")).present);
    EXPECT_EQ(x.cell(s("B5")).value, QString());  // the reference into the listed regulation
    EXPECT_EQ(x.cell(s("B4")).value, s("賃金規程"));
}

// A reference to the name of a regulation (変換参照■種別 12) prints only its name: the list says
// so beside the regulation, which a reference to the regulation itself does not, by the name
// it prints (the 正式名称, renamed or not).
TEST_F(ListsTest, TheNameOfARegulationIsListedAsItsName) {
    exec(s("update 変数テーブル番号 set 変換参照■種別 = '1' where 規程Code = '01' and Code = '0001'"));
    exec(s("update 変数テーブル番号 set 変換参照■種別 = '12' where 規程Code = '01' and Code = '0002'"));
    XlsxFile x(write(PlaceholderList::References).path);
    EXPECT_EQ(x.cell(s("B4")).value, s("賃金規程"));
    EXPECT_EQ(x.cell(s("B5")).value, s("就業規則の名称"));
    exec(s("update 規程 set 正式名称 = '従業員就業規則' where 文章形式Code = '1' and Code = '01'"));
    EXPECT_EQ(XlsxFile(write(PlaceholderList::References).path).cell(s("B5")).value, s("従業員就業規則の名称"));
}

// A regulation whose names show nothing, as an older file can hold them, is listed by their code
// points -- in the sheet's title, and where a reference names it -- never as a blank cell.
TEST_F(ListsTest, ARegulationWhoseNameShowsNothingIsListedByItsCodePoints) {
    exec(s("update 変数テーブル番号 set 変換参照■種別 = '12' where 規程Code = '01' and Code = '0002'"));
    for (const QString& code : {s("U+3000"), s("U+200B")}) {
        SCOPED_TRACE(code.toStdString());
        const QString name(QChar(code.mid(2).toUShort(nullptr, 16)));
        const QString named = s("（空白や見えない文字（%1）だけ）").arg(code);
        exec(s("update 規程 set 規程 = ?, 正式名称 = ? where 文章形式Code = '1' and Code in ('01', '02')"), {name, name});
        const XlsxFile x(write(PlaceholderList::References).path);
        EXPECT_EQ(x.cell(s("A1")).value, s("【参照条文番号】") + named);
        EXPECT_EQ(x.cell(s("B4")).value, named);                 // a reference into 02
        EXPECT_EQ(x.cell(s("B5")).value, named + s("の名称"));  // to the listed regulation's name
    }
}

// What a list prints of a phrase and its article shows something: a label, a value or an article's
// heading that an older file or an import holds as blanks or invisible characters is listed by its
// code points, an empty value as （空）; an empty label, which older files hold for a phrase without
// one, stays an empty cell.
TEST_F(ListsTest, AValueLabelOrHeadingThatShowsNothingIsListedByItsCodePoints) {
    exec(s("update 変数テーブル語句 set 表示名称 = ?, 設定内容 = ? where 規程Code = '01' and Code = '0012'"),
         {s("\u3164"), s("\u200B")});
    exec(s("update 変数テーブル語句 set 設定内容 = '' where 規程Code = '01' and Code = '0015'"));
    exec(s("update 条 set 条 = ? where 規程Code = '01' and Code = '0020'"), {s("\u3000")});
    const XlsxFile x(write(PlaceholderList::Phrases).path);
    const struct {
        const char* cell;
        const char* listed;
    } cells[] = {
        {"B4", "（空白や見えない文字（U+3164）だけ）"}, {"C4", "（空白や見えない文字（U+200B）だけ）"},
        {"E4", "目的"},                                  {"B8", ""},
        {"C8", "（空）"},                                {"E8", "（空白や見えない文字（U+3000）だけ）"},
    };
    for (const auto& c : cells) EXPECT_EQ(x.cell(s(c.cell)).value, s(c.listed)) << c.cell;
    // The other lists name the article alike.
    EXPECT_EQ(XlsxFile(write(PlaceholderList::Templates).path).cell(s("C5")).value,
              s("（空白や見えない文字（U+3000）だけ）"));
}

// --- the command

class CommandTest : public ListsTest {
protected:
    testing_support::MessageRecorder messages;
};

TEST_F(CommandTest, WrittenListIsOpenedThenCompletionIsReported) {
    phrases::runPlaceholderList(PlaceholderList::Phrases, s("1"), s("01"));
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(opened[0].endsWith(s("/【埋込語句】就業規則.xlsx")));
    EXPECT_TRUE(XlsxFile(opened[0]).ok());
    EXPECT_TRUE(testing_support::onlyMessage(messages, s("処理が完了しました。"), s("処理完了"), ui::Icon::Information));
    // Each run gets a list of its own.
    phrases::runPlaceholderList(PlaceholderList::Phrases, s("1"), s("01"));
    ASSERT_EQ(opened.size(), 2);
    EXPECT_NE(opened[0], opened[1]);
    EXPECT_FALSE(ui::hourglassOn());
}

// A list that the desktop cannot open is told with its full path in a warning titled by
// what it is: where the desktop has no opener, at once and instead of the completion; where
// it has no application for the list, when it says so, after the completion that was said
// when the list was written.
TEST_F(CommandTest, AListTheDesktopCannotOpenIsToldWithItsPath) {
    const struct {
        const char* name;
        bool hasOpener;
        QStringList titles;
    } cases[] = {
        {"no application for the list", true, {s("処理完了"), s("一覧を開けません")}},
        {"no opener", false, {s("一覧を開けません")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        {
            const testing_support::DesktopWithoutApplications desktop(c.hasOpener);
            phrases::runPlaceholderList(PlaceholderList::Phrases, s("1"), s("01"));
        }
        QStringList titles;
        for (const ui::Message& m : messages.messages()) titles << m.title;
        EXPECT_EQ(titles, c.titles);
        ASSERT_FALSE(messages.empty());
        EXPECT_EQ(messages.last().icon, ui::Icon::Exclamation);
        const QStringList lines = messages.last().text.split(QLatin1Char('\n'));
        ASSERT_EQ(lines.size(), 3);
        EXPECT_EQ(lines[0], s("作成した一覧を開けませんでした。"));
        EXPECT_EQ(lines[1], s("一覧は次の場所に保存してあります。"));
        EXPECT_TRUE(lines[2].endsWith(s("/【埋込語句】就業規則.xlsx"))) << lines[2].toStdString();
        EXPECT_TRUE(XlsxFile(lines[2]).ok());
        EXPECT_FALSE(ui::hourglassOn());
        QDir(QFileInfo(lines[2]).absolutePath()).removeRecursively();
    }
}

TEST_F(CommandTest, RefusalsAndEmptyListsOpenNothing) {
    struct Case {
        PlaceholderList list;
        const char* bunsho;
        const char* text;
        const char* title;
        ui::Icon icon;
    };
    exec(s("delete from 作成データ補助項～"));
    const Case cases[] = {
        {PlaceholderList::Templates, "2",
         "「就業規則」には、作成・改訂で組み立てた内容がないので、一覧にするものがありません。次の順に組み立ててから、"
         "もう一度［テンプレート］を押してください。\r"
         "１．この画面の処理区分「リストから外す」を選び、「就業規則」を選んで［更新］を押します。\r"
         "２．処理区分「リストに追加」を選び、「就業規則」を選んで［更新］を押します。\r"
         "３．処理区分「データ作成」を選び、「就業規則」を選んで［次へ］を押します。\r"
         "４．条までの設定の一番上の行で、「前文を追加」か「章を追加」を選びます。\r"
         "５．［処理］を押して追加します。章を追加すると、その章の条も一緒に入ります。\r"
         "６．条までの設定を［閉じる］で閉じ、メイン画面の［作成・改訂］で「就業規則」を選んで、もう一度［テンプレート］を押します。",
         "データの確認", ui::Icon::Critical},
        {PlaceholderList::Templates, "1", "テンプレートはありません。", "テンプレートの確認", ui::Icon::Information},
        {PlaceholderList::Phrases, "1", "埋込語句はありません。", "埋込語句の確認", ui::Icon::Information},
        {PlaceholderList::References, "1", "参照条文番号はありません。", "参照条文番号の確認", ui::Icon::Information},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        messages.clear();
        phrases::runPlaceholderList(c.list, s(c.bunsho), s("01"));
        EXPECT_TRUE(testing_support::onlyMessage(messages, s(c.text), s(c.title), c.icon));
        EXPECT_FALSE(ui::hourglassOn());
    }
    // The basic-phrase list still finds the preamble.
    messages.clear();
    exec(s("delete from 作成データ補助～条 where 種別 = '10'"));
    phrases::runPlaceholderList(PlaceholderList::Basic, s("1"), s("01"));
    EXPECT_EQ(messages.texts(), QStringList{s("基本語句はありません。")});
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(workRows().isEmpty());
}

TEST_F(CommandTest, FailuresAreShownInsteadOfCompletion) {
    // A database failure during the scan.
    gConn->setFaultHook([](const QString& sql) {
        if (sql.contains(QStringLiteral("変数テーブル番号"))) throw db::DbError(QStringLiteral("読み取りエラー"));
    });
    phrases::runPlaceholderList(PlaceholderList::References, s("1"), s("01"));
    gConn->setFaultHook({});
    EXPECT_EQ(messages.texts(), QStringList{s("読み取りエラー")});
    EXPECT_EQ(messages.last().icon, ui::Icon::Critical);
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(workRows().isEmpty());
    EXPECT_FALSE(ui::hourglassOn());

    // The workbook cannot be written (the disk refuses it).
    messages.clear();
    files::setStepHook([](const char* step, const QString&) {
        if (QByteArray(step) == "write") throw files::FileError(QStringLiteral("書き込めません"));
    });
    phrases::runPlaceholderList(PlaceholderList::Templates, s("1"), s("01"));
    files::setStepHook({});
    ASSERT_EQ(messages.messages().size(), 1u);
    // The file it was for, then the disk's refusal.
    EXPECT_TRUE(messages.last().text.startsWith(s("『"))) << messages.last().text.toStdString();
    EXPECT_TRUE(messages.last().text.endsWith(s("』を保存できません。\n書き込めません"))) << messages.last().text.toStdString();
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(workRows().isEmpty());
    EXPECT_FALSE(ui::hourglassOn());
}

// A regulation whose name is longer than a file name may be: the list's file name is cut,
// the sheet's title keeps the whole name.
TEST_F(CommandTest, ALongNameGivesAShorterFileNameAndTheWholeTitle) {
    const QString name(100, QChar(0x3042));
    exec(s("update 規程 set 規程 = ? where 文章形式Code = '1' and Code = '01'"), {name});
    phrases::runPlaceholderList(PlaceholderList::Templates, s("1"), s("01"));
    EXPECT_EQ(messages.texts(), QStringList{s("処理が完了しました。")});
    ASSERT_EQ(opened.size(), 1);
    const QString file = QFileInfo(opened[0]).completeBaseName();
    EXPECT_TRUE((s("【テンプレート】") + name).startsWith(file)) << file.toStdString();
    EXPECT_LE(QFile::encodeName(file).size(), ui::kMaxFileNameBytes);
    const XlsxFile x(opened[0]);
    ASSERT_TRUE(x.ok()) << x.error().toStdString();
    EXPECT_EQ(x.cell(s("A1")).value, s("【テンプレート】") + name);
}

// --- the regulation list's buttons

TEST_F(CommandTest, ButtonsListTheRegulationChosenInTheVisibleList) {
    frmMakesentaku w;
    w.load();
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    // Nothing chosen: refused, focus on the list of the chosen style.
    w.Option1[1]->click();
    w.Command7->click();
    EXPECT_EQ(gBunshoCode, s("2"));
    EXPECT_EQ(gKiteiCode, QString());
    EXPECT_EQ(messages.texts(), QStringList{s("処理するデータを指定してください。")});
    EXPECT_EQ(messages.last().title, s("データ指定の確認"));
    EXPECT_EQ(QApplication::focusWidget(), w.DataList2);
    EXPECT_TRUE(opened.isEmpty());

    // Whatever the 処理区分: here a regulation that is not on the company's list.
    messages.clear();
    exec(s("update 規程 set 選択フラグ = 0 where 文章形式Code = '1' and Code = '01'"));
    w.Option1[0]->click();
    w.Option2[1]->click();
    w.DataList1->setBoundText(s("01"));
    struct Button {
        QPushButton* button;
        const char* file;
    };
    for (const Button& b : {Button{w.Command4, "【基本語句】就業規則.xlsx"}, Button{w.Command5, "【埋込語句】就業規則.xlsx"},
                            Button{w.Command6, "【参照条文番号】就業規則.xlsx"},
                            Button{w.Command7, "【テンプレート】就業規則.xlsx"}}) {
        opened.clear();
        b.button->click();
        ASSERT_EQ(opened.size(), 1) << b.file;
        EXPECT_EQ(QFileInfo(opened[0]).fileName(), s(b.file));
    }
    EXPECT_EQ(gBunshoCode, s("1"));
    EXPECT_EQ(gKiteiCode, s("01"));
    EXPECT_EQ(messages.texts().count(s("処理が完了しました。")), 4);
}

// A list goes into the company's folder of the documents folder, beside the earlier one of
// the same name, and the window's status bar names the one just written.
TEST_F(CommandTest, AListIsWrittenBesideTheEarlierOnesAndNamedInTheStatusBar) {
    QDir(home()).mkpath(s("Documents"));
    const QString folder = QDir(home()).filePath(s("Documents/") + currentCompany().name());
    frmMakesentaku w;
    w.load();
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.DataList1->setBoundText(s("01"));
    ui::OutputStatusBar* bar = w.findChild<ui::OutputStatusBar*>();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->text(), QString());
    EXPECT_GE(bar->geometry().top(), w.Command2->geometry().bottom());
    EXPECT_EQ(bar->geometry().bottom(), w.height() - 1);
    for (const char* name : {"【埋込語句】就業規則.xlsx", "【埋込語句】就業規則 (2).xlsx"}) {
        opened.clear();
        QTest::mouseClick(w.Command5, Qt::LeftButton);
        ASSERT_EQ(opened.size(), 1);
        EXPECT_EQ(opened[0], QDir(folder).filePath(s(name)));
        EXPECT_EQ(bar->text(), s("保存先：") + opened[0]);
    }
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

}  // namespace
}  // namespace phrases_test
