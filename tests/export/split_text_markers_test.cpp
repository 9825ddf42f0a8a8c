// A phrase or a reference prints in each writing style wherever its marker stands among the
// rows (結合 1, 2 ...) its element's text is stored in. The rows of 変数テーブル語句 and
// 変数テーブル番号 have no writing style: the 結合 they record is the row where an editor last
// stored the marker, in one style, and the other style's text may hold it in another row. A
// user regulation whose 項 is stored in two rows in both styles, the markers in different rows
// in each, is built, replaced and written in both styles, with the variable rows recording
// each 結合 an editor or an older file may leave; the shipped 第１２条 of the 就業規則 is given
// one more row in one style; and a clerk moves the markers in one style's editor of the 項,
// then builds, replaces and writes both styles in the export window.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "composition/Compose.h"
#include "dictionary/Entries.h"
#include "dictionary/frmDic03.h"
#include "export/CurrentData.h"
#include "export/DocumentData.h"
#include "export/Replacement.h"
#include "export/WordOutput.h"
#include "export/frmExport.h"
#include "globals/Globals.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DataBound.h"
#include "platform/ui/Opener.h"
#include "support/Checks.h"
#include "support/Docx.h"
#include "support/Fixtures.h"

namespace {

using company::ElementKey;
using company::Kind;
using testing_support::showActive;

QString s(const char* t) { return QString::fromUtf8(t); }

// The user regulation: 第１条（届出） of one 項 stored in two rows, which holds the phrase ★0001★
// and the reference ◆0001◆ to 第２条（期限）; in である調 the phrase stands in the first row and
// the reference in the second, in ですます調 the other way round.
const QString kRegulation = QStringLiteral("70");
struct StyleText {
    const char* style;
    const char* firstRow;   // 結合 1
    const char* secondRow;  // 結合 2
    const char* printed;  // the 項 as the document prints it
};
const StyleText kStyles[] = {
    {"1", "届出は、★0001★以内に", "◆0001◆の定めにより行う。", "届出は、１４日以内に第２条の定めにより行う。"},
    {"2", "届出は、◆0001◆の定めにより", "★0001★以内に行います。", "届出は、第２条の定めにより１４日以内に行います。"},
};

class SplitTextMarkers : public testing_support::ProgramFolder {
protected:
    void SetUp() override {
        ProgramFolder::SetUp();
        openCompany();
        ui::setOpenRecorder([this](const QString& p) { opened << p; });
    }
    void TearDown() override {
        ui::setOpenRecorder({});
        ProgramFolder::TearDown();
    }
    void exec(const char* sql, const QVariantList& params = {}) { gConn->execute(s(sql), params); }

    // The user regulation in both styles (the 項 of 第１条 in the two rows given), composed in
    // both, dated; its phrase set, its variable rows recording the 結合 given.
    void userRegulation(const StyleText (&styles)[2] = kStyles, const char* phraseRow = "1",
                        const char* referenceRow = "2") {
        for (const StyleText& t : styles) {
            const QString style = s(t.style);
            exec("insert into 規程 (文章形式Code, Code, 規程, 変更フラグ, 正式名称, 選択フラグ, 文章種別) "
                 "values (?, '70', '届出規程', 0, '届出規程', 0, '1')",
                 {style});
            exec("insert into 章 (文章形式Code, 規程Code, Code, 章, 変更フラグ, 選択フラグ) values (?, '70', '70', '総則', 0, 1)",
                 {style});
            for (const auto& [code, heading] : {std::pair{"7000", "届出"}, std::pair{"7001", "期限"}})
                exec("insert into 条 (文章形式Code, 規程Code, 章Code, Code, 条, 変更フラグ, 正式名称, 選択フラグ) "
                     "values (?, '70', '70', ?, ?, 0, ?, 1)",
                     {style, s(code), s(heading), s(heading)});
            const char* paragraph =
                "insert into 項 (文章形式Code, 規程Code, 章Code, 条Code, Code, 項, 結合, 改行, テンプレート, 変数語句, "
                "変数番号, 変更フラグ, 選択フラグ, 結合種別) values (?, '70', '70', ?, '70', ?, ?, ?, '0', ?, ?, 0, 1, '0')";
            exec(paragraph, {style, s("7000"), s(t.firstRow), s("1"), 1, s(t.firstRow).contains(u'★'),
                             s(t.firstRow).contains(u'◆')});
            exec(paragraph, {style, s("7000"), s(t.secondRow), s("2"), 0, s(t.secondRow).contains(u'★'),
                             s(t.secondRow).contains(u'◆')});
            exec(paragraph, {style, s("7001"), s("期限は、別に定める。"), s("0"), 0, 0, 0});
        }
        exec("insert into 変数テーブル語句 (Code, 設定内容, 規程Code, 章Code, 条Code, 項Code, 号Code, 号の細分丸Code, "
             "号の細分イロハCode, 結合, 種別, 表示名称, 選択フラグ) values ('0001', '１４日', '70', '70', '7000', '70', '', "
             "'', '', ?, '4', '届出の期限', 0)",
             {s(phraseRow)});
        exec("insert into 変数テーブル番号 (Code, 規程Code, 章Code, 条Code, 項Code, 号Code, 号の細分丸Code, "
             "号の細分イロハCode, 結合, 種別, 変換参照■規程Code, 変換参照■章Code, 変換参照■条Code, 変換参照■項Code, "
             "変換参照■号Code, 変換参照■号の細分丸Code, 変換参照■号の細分イロハCode, 変換参照■結合, 変換参照■種別) "
             "values ('0001', '70', '70', '7000', '70', '', '', '', ?, '4', '70', '70', '7001', '', '', '', '', '', '3')",
             {s(referenceRow)});
        for (const StyleText& t : styles)
            ASSERT_EQ(composition::composeWholeRegulation(*gConn, s(t.style), kRegulation).text, QString());
        exec("insert into 施行日 (文章形式Code, 規程Code, 年月日) values ('1', '70', '2026/4/1')");
    }

    // データ作成 and 置換 of the user regulation in the style (nothing left unresolved), then the
    // Word output, which asks nothing: the texts of the document written.
    QStringList printed(const QString& style) {
        exporting::createDocumentData(*gConn, style, kRegulation, false);
        QStringList unresolved;
        exporting::runReplacement(*gConn, style, kRegulation, [&](const QString& code) { unresolved << code; });
        EXPECT_TRUE(unresolved.isEmpty()) << unresolved.join(s(",")).toStdString();
        exporting::WordRequest request;
        request.bunshoCode = style;
        request.kiteiCode = kRegulation;
        opened.clear();
        const exporting::WordOutcome done = exporting::sendToWord(*gConn, request);
        EXPECT_FALSE(done.refusal) << done.refusal.text.toStdString();
        EXPECT_FALSE(done.question) << done.question.text.toStdString();
        if (opened.size() != 1) {
            ADD_FAILURE() << "no document written";
            return {};
        }
        return testing_support::docxTexts(testing_support::readDocx(opened.front()));
    }

    QStringList opened;
};

// Whether a paragraph of the document reads as the text, and none holds a phrase or reference
// marker.
::testing::AssertionResult prints(const QStringList& texts, const QString& text) {
    for (const QString& t : texts)
        if (t.contains(u'★') || t.contains(u'◆')) return ::testing::AssertionFailure() << "a marker printed: " << t.toStdString();
    for (const QString& t : texts)
        if (t.contains(text)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << text.toStdString() << " not in " << texts.join(s("|")).toStdString();
}

// Every 結合 the rows may record (as the editor of either style left it, as an element of one
// row records it, or as no editor writes it): both styles print the phrase and the reference.
TEST_F(SplitTextMarkers, EachStylePrintsItsElementsMarkersWhicheverRowHoldsThem) {
    ASSERT_NO_FATAL_FAILURE(userRegulation());
    const struct {
        const char* what;
        const char* phraseRow;
        const char* referenceRow;
    } cases[] = {
        {"as である調's editor stored them", "1", "2"},
        {"as ですます調's editor stored them", "2", "1"},
        {"as an element of one row", "", ""},
        {"a 結合 no editor writes", "02", "二"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        exec("update 変数テーブル語句 set 結合 = ? where 規程Code = '70'", {s(c.phraseRow)});
        exec("update 変数テーブル番号 set 結合 = ? where 規程Code = '70'", {s(c.referenceRow)});
        for (const StyleText& t : kStyles) {
            SCOPED_TRACE(t.style);
            EXPECT_TRUE(prints(printed(s(t.style)), s(t.printed)));
        }
    }
}

// The shipped 第１２条（試用期間）: in ですます調 its 第１項 is given a second row, into which the
// phrase moves, and its 第２項 a row after the one that holds the reference; then a word of the
// same 項 is mended in である調, whose editor records the markers as an element of one row
// records them. Both styles print the period and 前項.
TEST_F(SplitTextMarkers, TheShippedTrialPeriodWithARowAddedInOneStyle) {
    auto paragraph = [](const char* style, const char* code) {
        return ElementKey::fromCodes(s(style), s("01"), {s("02"), s("0012"), s(code)});
    };
    auto firstRow = [](const ElementKey& key) {
        return company::dictionaryPieces(*gConn, Kind::Paragraph, key).idAt(0);
    };
    auto store = [](const ElementKey& key, std::optional<qint64> row, const QString& text) {
        dictionary::PieceValues v;
        v.text = text;
        v.templateNo = company::kNoTemplate;
        const ui::Refusal r = dictionary::pieceRefusal(*gConn, Kind::Paragraph, key, row, v, {});
        ASSERT_FALSE(r) << r.text.toStdString();
        db::inTransaction(*gConn, [&] { dictionary::storePiece(*gConn, Kind::Paragraph, key, row, v, {}); });
    };
    auto mend = [&](const ElementKey& key, const char* from, const char* to) {
        const qint64 id = firstRow(key);
        const QString text = gConn->scalar(s("select 項 from 項 where ID = ?"), {id}).toString();
        ASSERT_TRUE(text.contains(s(from))) << text.toStdString();
        store(key, id, QString(text).replace(s(from), s(to)));
    };
    ASSERT_NO_FATAL_FAILURE(mend(paragraph("2", "01"), "★0002★を試用期間とします。", ""));
    ASSERT_NO_FATAL_FAILURE(store(paragraph("2", "01"), std::nullopt, s("★0002★を試用期間とします。")));
    ASSERT_NO_FATAL_FAILURE(
        store(paragraph("2", "02"), std::nullopt, s("この場合には、会社は、あらかじめ本人に通知します。")));
    ASSERT_NO_FATAL_FAILURE(mend(paragraph("1", "01"), "新たに採用した者", "新しく採用した者"));
    ASSERT_NO_FATAL_FAILURE(mend(paragraph("1", "02"), "特別な技能又は経験", "特別な技能や経験"));
    gConn->execute(s("insert into 施行日 (文章形式Code, 規程Code, 年月日) values ('1', '01', '2026/4/1')"));

    const struct {
        const char* style;
        QStringList lines;  // of 第１２条 as printed
    } styles[] = {
        {"1",
         {s("新しく採用した者については、採用の日から３か月を試用期間とする。"),
          s("前項の規定にかかわらず、会社は、特別な技能や経験を有する者については、")}},
        {"2",
         {s("新たに採用した者については、採用の日から３か月を試用期間とします。"),
          s("前項の規定にかかわらず、会社は、特別な技能又は経験を有する者については、"),
          s("試用期間を短縮し、又は設けないことがあります。この場合には、会社は、あらかじめ本人に通知します。")}},
    };
    for (const auto& st : styles) {
        SCOPED_TRACE(st.style);
        const QString style = s(st.style);
        ASSERT_EQ(composition::composeWholeRegulation(*gConn, style, s("01")).text, QString());
        exporting::createDocumentData(*gConn, style, s("01"), false);
        QStringList unresolved;
        exporting::runReplacement(*gConn, style, s("01"), [&](const QString& code) { unresolved << code; });
        EXPECT_FALSE(unresolved.contains(s("0104"))) << unresolved.join(s(",")).toStdString();
        // The articles the 就業規則 refers to in other regulations are not built: the Word
        // output asks of those, never of 第１２条.
        exporting::WordRequest request;
        request.bunshoCode = style;
        request.kiteiCode = s("01");
        exporting::WordOutcome done = exporting::sendToWord(*gConn, request);
        EXPECT_FALSE(done.question.text.contains(s("第１２条"))) << done.question.text.toStdString();
        opened.clear();
        done = exporting::sendToWord(*gConn, request, exporting::IfNotCurrent::Print);
        ASSERT_EQ(opened.size(), 1u);
        const QString document = testing_support::docxTexts(testing_support::readDocx(opened.front())).join(QString());
        for (const QString& line : st.lines) EXPECT_TRUE(document.contains(line)) << line.toStdString();
        EXPECT_FALSE(document.contains(s("★0002★")));
        EXPECT_FALSE(document.contains(s("★0003★")));
        EXPECT_FALSE(document.contains(s("◆0104◆")));
    }
}

// The sitting as a clerk has it. The 項 of 第１条 is 「届出は、」 and a second row that holds
// the phrase and the reference, in both styles. In である調's editor of the 項 the clerk takes
// them out of the second row and types them into the first; the export window then builds,
// replaces and writes the ですます調 document, whose second row holds them still. The clerk
// then stores the ですます調's second row again as it is, and the export window writes the
// である調 document.
const StyleText kBothInTheSecond[] = {
    {"1", "届出は、", "★0001★以内に◆0001◆の定めにより行う。", "届出は、１４日以内に第２条の定めにより行う。"},
    {"2", "届出は、", "★0001★以内に◆0001◆の定めにより行います。", "届出は、１４日以内に第２条の定めにより行います。"},
};

// A click on a radio button's round mark (it takes clicks on its mark and caption only).
void clickOption(QRadioButton* option) {
    QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(8, option->height() / 2));
    ASSERT_TRUE(option->isChecked());
}

TEST_F(SplitTextMarkers, MovedInOneStylesEditorBothStylesPrintFromTheExportWindow) {
    ASSERT_NO_FATAL_FAILURE(userRegulation(kBothInTheSecond, "2", "2"));
    testing_support::MessageRecorder messages;

    // In the editor of the 項 of 第１条 in the style, 編集 on a row of the grid (counted from 0),
    // its whole text typed anew, 更新.
    auto edit = [&](const char* style, const std::vector<std::pair<int, const char*>>& rows) {
        dictionary::frmDic03 w(Kind::Paragraph, ElementKey::fromCodes(s(style), kRegulation, {s("70"), s("7000")}));
        w.load();
        ASSERT_NO_FATAL_FAILURE(showActive(&w));
        messages.clear();
        for (const auto& [row, text] : rows) {
            testing_support::chooseRow(w.DataGrid1, testing_support::RowGesture::Click, row);
            ASSERT_EQ(w.txtFields[4]->text(), QString::number(row + 1));  // its 結合
            testing_support::clickLikeAPerson(w.cmdEdit);
            QLineEdit* field = w.txtFields[1];
            testing_support::clickLikeAPerson(field);
            ASSERT_EQ(QApplication::focusWidget(), field);
            QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
            for (const QChar c : s(text)) QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(c), Qt::NoModifier);
            ASSERT_EQ(field->text(), s(text));
            testing_support::clickLikeAPerson(w.cmdUpdate);
            ASSERT_TRUE(messages.empty()) << messages.texts().join(s("|")).toStdString();
        }
    };
    // The variable rows' 結合: the row the editors last stored the markers in.
    auto recorded = [] {
        return QStringList{
            gConn->scalar(s("select 結合 from 変数テーブル語句 where 規程Code = '70'")).toString(),
            gConn->scalar(s("select 結合 from 変数テーブル番号 where 規程Code = '70'")).toString()};
    };
    // In the export window: the style, the regulation in its list, データ作成 (replacing the
    // other style's data where it asks), 置換, Word; what the document prints.
    auto print = [&](int style) -> QStringList {
        exporting::frmExport w;
        w.load();
        showActive(&w);
        clickOption(w.Option2[size_t(style)]);
        ui::DataList* list = style == 0 ? w.DataList1 : w.DataList2;
        const QList<QListWidgetItem*> found = list->findItems(s("届出規程"), Qt::MatchExactly);
        if (found.size() != 1) {
            ADD_FAILURE() << "届出規程 not listed";
            return {};
        }
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found.front()).center());
        messages.clear();
        QTest::mouseClick(w.Command5, Qt::LeftButton);
        EXPECT_EQ(messages.texts().last(), s("データ作成が完了しました。"));
        messages.clear();
        QTest::mouseClick(w.Command4, Qt::LeftButton);
        EXPECT_EQ(messages.texts(), QStringList{s("置換処理が完了しました。")});
        messages.clear();
        opened.clear();
        QTest::mouseClick(w.Command1, Qt::LeftButton);
        EXPECT_TRUE(messages.empty()) << messages.texts().join(s("|")).toStdString();
        if (opened.size() != 1) {
            ADD_FAILURE() << "no document written";
            return {};
        }
        return testing_support::docxTexts(testing_support::readDocx(opened.front()));
    };

    ASSERT_NO_FATAL_FAILURE(edit("1", {{1, "行う。"}, {0, "届出は、★0001★以内に◆0001◆の定めにより"}}));
    EXPECT_EQ(recorded(), (QStringList{s("1"), s("1")}));
    EXPECT_TRUE(prints(print(1), s(kBothInTheSecond[1].printed)));

    ASSERT_NO_FATAL_FAILURE(edit("2", {{1, kBothInTheSecond[1].secondRow}}));
    EXPECT_EQ(recorded(), (QStringList{s("2"), s("2")}));
    EXPECT_TRUE(prints(print(0), s(kBothInTheSecond[0].printed)));
}

}  // namespace
