// A phrase (★) or reference (◆) marker that no row of its element's gives a value or a target
// prints as it stands, whatever left it so (a row taken by a deletion in the other style, a
// marker pasted from elsewhere): 置換's report names it as it names a reference left
// unresolved, and the question before the Word output names it, each once.

#include <gtest/gtest.h>

#include "WordFixture.h"
#include "export/CurrentData.h"
#include "export/ExportWindows.h"
#include "export/Replacement.h"
#include "export/frmExport.h"
#include "globals/Globals.h"
#include "platform/db/Connection.h"
#include "platform/ui/Opener.h"
#include "support/Checks.h"
#include "support/Docx.h"

namespace word_test {
namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

// A phrase row of regulation 01 held by 項01 of an article (outside any chapter).
void phraseOf(const char* article, const char* code, const char* value) {
    gConn->execute(s("insert into 変数テーブル語句 (Code, 設定内容, 規程Code, 章Code, 条Code, 項Code, 号Code, 号の細分丸Code, "
                     "号の細分イロハCode, 結合, 種別, 表示名称, 選択フラグ) values (?, ?, '01', '00', ?, '01', '', '', '', '', "
                     "'4', '語句', 1)"),
                   {s(code), s(value), s(article)});
}

TEST_F(WordOutputTest, AMarkerWithoutItsRowIsNamedByTheReportAndTheWordQuestion) {
    kitei(s("規程"));
    date(s("2026/4/1"));
    companyInfo();
    // ★0002★ has its row (set), ★0004★ too (not set yet: it prints as its marker, knowingly);
    // ★0001★ and ◆0001◆ have none; ★0003★'s row is 第１条's, not 第２条's.
    phraseOf("0001", "0002", "月額");
    phraseOf("0001", "0004", "★0004★");
    phraseOf("0001", "0003", "二万円");
    ui::setOpenRecorder([](const QString&) {});
    built({s("手当は★0001★とし、★0002★を★0004★に◆0001◆により支払う。"), s("★0003★とする。")});

    const QString listed = s("第１条第１項〔条0001・項01〕の★0001★\r第１条第１項〔条0001・項01〕の◆0001◆\r第２条第１項〔条0002・項01〕の★0003★");
    const exporting::ReplacementReport report = exporting::replacementReport(*gConn, s("1"), s("01"), {});
    EXPECT_EQ(report.text, s("置換処理が完了しましたが、") + exporting::kMarkersWithoutRows + s("\r\r") + listed + s("\r\r") +
                               exporting::kMarkersWithoutRowsAdvice + s("\r\r") + exporting::dictionaryOutOfReach());
    EXPECT_EQ(report.title, s("処理完了（未置換あり）"));
    EXPECT_TRUE(report.toCheck);

    // The Word output asks before it prints them, and names the reference marker once.
    const exporting::WordOutcome asked = exporting::sendToWord(*gConn, regulation());
    EXPECT_EQ(asked.question.text, exporting::kMarkersWithoutRows + s("\r") + listed + s("\r\rこのまま作成しますか？"));
    EXPECT_EQ(asked.question.title, exporting::kCurrentDataTitle);
    EXPECT_TRUE(asked.written.isEmpty());
    ui::setOpenRecorder({});
}

// The same marker in two texts, one whose element has no row for it and one whose element's
// row points at an article that is not there: the question names each once, the first among
// the markers without a row, the second among the references left -- told apart by where they
// stand, not by how a message words them.
TEST_F(WordOutputTest, TheSameMarkerWithAndWithoutItsRowIsNamedOnceEachWhereItStands) {
    kitei(s("規程"));
    date(s("2026/4/1"));
    companyInfo();
    gConn->execute(s("insert into 変数テーブル番号 (Code, 規程Code, 章Code, 条Code, 項Code, 号Code, 号の細分丸Code, "
                     "号の細分イロハCode, 結合, 種別, 変換参照■規程Code, 変換参照■章Code, 変換参照■条Code, 変換参照■項Code, "
                     "変換参照■号Code, 変換参照■号の細分丸Code, 変換参照■号の細分イロハCode, 変換参照■結合, 変換参照■種別) "
                     "values ('0001', '01', '00', '0002', '01', '', '', '', '', '4', '01', '00', '0009', '', '', '', '', '', '3')"));
    ui::setOpenRecorder([](const QString&) {});
    built({s("◆0001◆により支払う。"), s("◆0001◆による。")});
    const QString question = exporting::sendToWord(*gConn, regulation()).question.text;
    for (const char* named : {"第１条第１項〔条0001・項01〕の◆0001◆", "第２条第１項〔条0002・項01〕の◆0001◆"})
        EXPECT_EQ(question.count(s(named)), 1) << named << "\n" << question.toStdString();
    EXPECT_TRUE(question.contains(exporting::kMarkersWithoutRows + s("\r第１条第１項〔条0001・項01〕の◆0001◆\r")))
        << question.toStdString();
    ui::setOpenRecorder({});
}

// A value typed with a whole marker in it (「月額★0009★円」, 「◆0101◆による」) prints as typed: 置換's
// report and the Word output's question name neither as a marker without its row (nor as a
// reference left), while a marker the dictionary's text holds without its row is still named
// at both ends.
TEST_F(WordOutputTest, AMarkerTypedInAValueIsNamedAsNoMarkerWithoutItsRow) {
    kitei(s("規程"));
    date(s("2026/4/1"));
    companyInfo();
    phraseOf("0001", "0002", "月額★0009★円");
    phraseOf("0001", "0003", "◆0101◆による");
    phraseOf("0002", "0005", "年★0010★回");
    QStringList opened;
    ui::setOpenRecorder([&](const QString& p) { opened << p; });
    built({s("手当は★0002★、★0003★。★0001★とする。"), s("賞与は★0005★とする。")});
    const QString bare = s("第１条第１項〔条0001・項01〕の★0001★");

    testing_support::MessageRecorder msgs;
    exporting::frmExport w;
    ASSERT_NO_FATAL_FAILURE(testing_support::showActive(w));
    testing_support::clickEntry(w.DataList1, s("規程"));
    testing_support::clickLikeAPerson(w.Command5);  // データ作成
    msgs.clear();
    testing_support::clickLikeAPerson(w.Command4);  // 置換
    EXPECT_TRUE(testing_support::onlyMessage(msgs,
                                             s("置換処理が完了しましたが、") + exporting::kMarkersWithoutRows + s("\r\r") + bare +
                                                 s("\r\r") + exporting::kMarkersWithoutRowsAdvice + s("\r\r") +
                                                 exporting::dictionaryOutOfReach(),
                                             s("処理完了（未置換あり）"), ui::Icon::Exclamation));
    msgs.clear();
    msgs.answer(ui::Answer::Yes);
    testing_support::clickLikeAPerson(w.Command1);  // Word
    EXPECT_TRUE(testing_support::onlyMessage(msgs,
                                             exporting::kMarkersWithoutRows + s("\r") + bare + s("\r\rこのまま作成しますか？"),
                                             exporting::kCurrentDataTitle, ui::Icon::Exclamation, ui::Buttons::YesNo));
    ASSERT_EQ(opened.size(), 1);
    const std::vector<testing_support::DocxParagraph> ps = testing_support::readDocx(opened.front());
    const QStringList printed = testing_support::docxTexts(ps);
    // Printed as typed; blue only where a marker still stands outside what was typed.
    const struct {
        const char* line;
        const char* colour;
    } lines[] = {{"手当は月額★0009★円、◆0101◆による。★0001★とする。", "0000FF"}, {"賞与は年★0010★回とする。", ""}};
    for (const auto& l : lines) {
        const auto p = std::find_if(ps.begin(), ps.end(), [&](const auto& p) { return p.text().contains(s(l.line)); });
        ASSERT_NE(p, ps.end()) << l.line << " in " << printed.join(s("/")).toStdString();
        EXPECT_EQ(p->colorOf(s(l.line)), s(l.colour)) << l.line;
    }
    ui::setOpenRecorder({});
}

}  // namespace
}  // namespace word_test
