// The colour of a printed paragraph tells what is left to do: red for a line the clerk must act
// on, blue while a phrase or a company value in it is not set (it holds its own marker, as shipped
// or cleared in 埋込語句の設定 or 基本設定), whatever else the paragraph holds and in however many
// pieces it prints; black where every marker it holds came in typed. Every regulation of the
// shipped dictionary is composed whole and printed as ［データをWordへ送る］'s buttons print it,
// and articles of it are looked at as ［Wordで確認］ of 埋込語句の設定 shows them, in each writing
// style, and the colour is read from the document written.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <set>

#include "WordFixture.h"
#include "company/Kihon.h"
#include "company/Levels.h"
#include "company/Markers.h"
#include "company/Schema.h"
#include "composition/Compose.h"
#include "export/DocumentData.h"
#include "export/Settings.h"
#include "globals/Globals.h"
#include "phrases/Goku.h"
#include "phrases/Preview.h"
#include "platform/db/Recordset.h"
#include "platform/db/Rows.h"
#include "export/frmExport.h"
#include "phrases/frmGokusentakuSub.h"
#include "phrases/frmGokusentaku_01.h"
#include "platform/ui/Opener.h"
#include "platform/word/Document.h"
#include "support/Docx.h"
#include "support/Fixtures.h"
#include "support/Printed.h"
#include "support/ProgramRuns.h"

namespace {

using testing_support::DocxParagraph;

QString s(const char* t) { return QString::fromUtf8(t); }

const QString kBlue = QStringLiteral("0000FF");
const QString kRed = QStringLiteral("FF0000");
const QString kBlack;  // no colour given

// A value typed that holds a marker of each mark, beginning with one.
const QString kTypedWithMarkers = QStringLiteral("☆0002☆と★0001★と◆0001◆の例");

// A value typed as its own marker followed by words: the office as an office is typed, before
// the 労働基準監督署長 the documents print after it.
QString ownMarkerTyped(const QString& marker, int column = 0) {
    return marker + (column == exporting::kOfficeColumn ? QStringLiteral("労働基準監督署") : QStringLiteral("の例"));
}

// An article a clerk looks at with ［Wordで確認］: the regulation as the export window lists it under
// its 種別 (0 規則・規程, 1 協約・協定), the chapter and the article as 語句設定（条の指定） lists them.
struct Previewed {
    int kind;
    const char* regulation;
    const char* chapter;
    const char* article;
};
const Previewed kPreviewed[] = {
    {0, "就業規則", "服務規律", "遅刻、早退及び欠勤"},                    // a paragraph of two pieces, a phrase, a reference
    {0, "就業規則", "労働時間、休憩及び休日", "労働時間及び休憩時間"},  // phrases, a template slot after a piece, a reference
    {1, "時間外・休日労働協定", "章なし", "協定の趣旨"},                // the party's short name
    {1, "時間外・休日労働協定", "章なし", "延長することができる時間"},  // the effective date beside a reference, phrases
};

// The boxes of 基本設定, column 1 to 16, filled by `value` (an empty box: the field not set).
std::array<QString, company::kKihonFields> companyBoxes(const std::function<QString(int column)>& value) {
    std::array<QString, company::kKihonFields> boxes;
    for (int c = 1; c <= company::kKihonFields; ++c) boxes[size_t(c - 1)] = value(c);
    return boxes;
}

// The colour a paragraph's state gives it, read from what it prints: red for a template slot or a
// warning, blue where a mark stands outside what the state typed, black else.
QString colourOfState(const QString& printed, const QStringList& typed) {
    if (printed.contains(s("を挿入してください★")) || printed.contains(s("が１つだけです（本行は必ず削除してください）")))
        return kRed;
    QString rest = printed;
    for (const QString& t : typed) rest.remove(t);
    for (QChar mark : {company::kPhraseMark, company::kBasicMark, company::kReferenceMark})
        if (rest.contains(mark)) return kBlue;
    return kBlack;
}

class LineColour : public testing_support::ProgramFolder, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        ProgramFolder::SetUp();
        openCompany();
        ui::setOpenRecorder([this](const QString& path) { opened << path; });
        style = s(GetParam());
        db::Recordset rs = gConn->query(s("select Code from 規程 where 文章形式Code = ? order by Code"), {style});
        for (int r = 0; r < rs.RecordCount(); ++r) regulations << rs.valueAt(r, 0).toString();
        ASSERT_GE(regulations.size(), 5);
        // Every regulation built first, so that none waits for another it refers to.
        for (const QString& code : regulations) {
            ASSERT_EQ(composition::composeWholeRegulation(*gConn, style, code).text, QString()) << code.toStdString();
            exporting::createDocumentData(*gConn, style, code, false);
            gConn->execute(s("insert into 施行日 (文章形式Code, 規程Code, 年月日) values (?, ?, '2026/4/1')"), {style, code});
        }
    }
    void TearDown() override {
        ui::setOpenRecorder({});
        ProgramFolder::TearDown();
    }

    // The markers of the regulation's phrases that are not set and that a text of the style holds.
    QStringList phrasesNotSet(const QString& code) const {
        const db::Recordset rs = gConn->query(s("select * from ") + db::quoted(company::phraseTable()) +
                                              s(" where 規程Code = ? order by Code"),
                                          {code});
        QStringList out;
        for (int r = 0; r < rs.RecordCount(); ++r) {
            const QString marker = company::phraseMarker(rs.valueAt(r, company::variableCodeColumn()).toString());
            if (rs.valueAt(r, company::valueColumn()).toString() == marker &&
                company::variableHeldIn(*gConn, company::phraseTable(), rs, r, style) && !out.contains(marker))
                out << marker;
        }
        return out;
    }

    // The markers of the company values that are not set and print as their markers.
    static QStringList companyValuesNotSet() {
        const db::Recordset rs = gConn->query(s("select * from ") + db::quoted(company::companyInfoTable()));
        QStringList out;
        for (int c = 1; c <= company::kCompanyInfoColumns; ++c)
            if (rs.valueAt(0, c).toString() == company::companyInfoMarker(c)) out << company::companyInfoMarker(c);
        return out;
    }

    // The previews of kPreviewed as a clerk opens them: ［データをWordへ送る］'s window, the 種別, the
    // style and the regulation clicked in its list, ［埋込語句の設定］; in 語句設定（条の指定） the
    // chapter and the article picked and ［次へ］, then ［Wordで確認］ and キャンセル in 埋込語句の設定;
    // each window closed. The documents written, by their article.
    std::vector<std::pair<QString, std::vector<DocxParagraph>>> previewsInTheWindows() {
        const int styleOption = style == s("1") ? 0 : 1;
        testing_support::ProgramRuns run;
        opened.clear();
        run.answer<exporting::frmExport>([&](exporting::frmExport* w) {
            for (const Previewed& p : kPreviewed) {
                testing_support::clickOption(w->Option4[p.kind]);
                testing_support::clickOption(w->Option2[styleOption]);
                testing_support::clickEntry(styleOption == 0 ? w->DataList1 : w->DataList2, s(p.regulation));
                run.answer<phrases::frmGokusentakuSub>([&](phrases::frmGokusentakuSub* chooser) {
                    testing_support::pick(chooser->DataCombo2, s(p.chapter));
                    testing_support::pick(chooser->DataCombo3, s(p.article));
                    run.answer<phrases::frmGokusentaku_01>([](phrases::frmGokusentaku_01* settings) {
                        testing_support::clickLikeAPerson(settings->Command4);  // Wordで確認
                        testing_support::clickLikeAPerson(settings->Command3);  // キャンセル
                    });
                    testing_support::clickLikeAPerson(chooser->Command1);  // 次へ
                    EXPECT_TRUE(run.backIn(chooser));
                    testing_support::clickLikeAPerson(chooser->Command2);  // 閉じる
                });
                testing_support::clickLikeAPerson(w->Command6);  // 埋込語句の設定
                EXPECT_TRUE(run.backIn(w));
            }
            testing_support::clickLikeAPerson(w->Command2);  // 閉じる
        });
        run.open(new exporting::frmExport);
        std::vector<std::pair<QString, std::vector<DocxParagraph>>> out;
        EXPECT_EQ(opened.size(), std::size(kPreviewed));
        for (size_t i = 0; i < std::size(kPreviewed) && i < size_t(opened.size()); ++i)
            out.emplace_back(s(kPreviewed[i].article), testing_support::readDocx(opened[qsizetype(i)]));
        return out;
    }

    QString style;
    QStringList regulations;
    QStringList opened;
};

// Every line of every shipped regulation that holds a phrase or a company value not set prints
// blue, whatever else it holds (a reference, a value set, the party line of an agreement).
TEST_P(LineColour, EveryLineHoldingAValueNotSetPrintsBlue) {
    const QStringList company = companyValuesNotSet();
    ASSERT_FALSE(company.isEmpty());
    int lines = 0;
    for (const QString& code : regulations) {
        const QStringList phrases = phrasesNotSet(code);
        const std::vector<DocxParagraph> printed = testing_support::paragraphsByTheButtons(*gConn, style, code);
        ASSERT_FALSE(printed.empty()) << code.toStdString();
        for (const QString& marker : phrases + company) {
            int holding = 0;
            for (const DocxParagraph& p : printed) {
                if (!p.text().contains(marker)) continue;
                ++holding;
                EXPECT_EQ(p.colorOf(marker), kBlue) << code.toStdString() << " " << marker.toStdString() << ": " << p.text().toStdString();
            }
            if (phrases.contains(marker)) EXPECT_GT(holding, 0) << code.toStdString() << " prints no " << marker.toStdString();
            lines += holding;
        }
    }
    EXPECT_GE(lines, 40);
}

// A line holding a phrase not set or cleared beside a reference, a value set or both prints
// blue; a line whose only markers came in typed (another phrase's marker, a marker at the end of
// the value) prints black. The values are stored as 埋込語句の設定 stores them: an empty one as
// the phrase's own marker; 基本設定 is filled, so that no company value not set colours a line.
TEST_P(LineColour, ALineIsBlackOnlyWhereEveryMarkerCameInTyped) {
    company::storeKihon(*gConn, companyBoxes(word_test::companyField), -1);
    const struct {
        const char* what;
        const char* regulation;
        const char* phrase;  // stored with `value`; none: as shipped
        const char* value;
        const char* printed;  // what the line prints of it
        QString colour;
    } rows[] = {
        {"not set, beside a reference", "02", "", "", "（月額★0011★円を限度とする。）", kBlue},
        {"cleared, beside a reference", "01", "0012", "", "１週間の起算日は★0012★と", kBlue},
        {"cleared, beside a value set", "01", "0031", "", "勤続１年以上の正社員以外の従業員", kBlue},
        {"cleared, beside values set and references", "01", "0040", "", "転換した日から★0040★を経過した日", kBlue},
        {"typed holding another phrase's marker", "01", "0031", "★0030★の翌日", "毎年★0030★の翌日を転換の日", kBlack},
        {"typed ending in a marker", "01", "0012", "日曜日又は★0011★", "起算日は日曜日又は★0011★と", kBlack},
        {"set, beside a reference", "01", "0012", "月曜日", "１週間の起算日は月曜日と", kBlack},
        {"the party's short name cleared, in the party line", "51", "0009", "", "鈴木一郎（以下「★0009★」と称する。）", kBlue},
        // The party's name, shorter than its marker, before the short name typed.
        {"the party's short name typed beginning with a marker, in the party line", "51", "0009", "★0025★の側",
         "鈴木一郎（以下「★0025★の側」と称する。）", kBlack},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        if (*row.phrase) {
            const db::Recordset at = gConn->query(
                s("select 章Code, 条Code from 変数テーブル語句 where 規程Code = ? and Code = ?"),
                {s(row.regulation), s(row.phrase)});
            ASSERT_EQ(at.RecordCount(), 1);
            phrases::storePhraseValues(*gConn, s(row.regulation), at.valueAt(0, 0).toString(), at.valueAt(0, 1).toString(),
                                       {{s(row.phrase), s(row.value)}});
        }
        const std::vector<DocxParagraph> printed = testing_support::paragraphsByTheButtons(*gConn, style, s(row.regulation));
        const auto line = std::find_if(printed.begin(), printed.end(),
                                       [&](const DocxParagraph& p) { return p.text().contains(s(row.printed)); });
        ASSERT_NE(line, printed.end()) << row.printed;
        EXPECT_EQ(line->colorOf(s(row.printed)), row.colour) << line->text().toStdString();
    }
}

// Every paragraph of every file the program writes for the company (each regulation with its cover
// and contents, each agreement with its signature lines, the notification with the opinion letter
// for each workers' party, the preview of articles right after データ作成 and after 置換), read
// from the file written, in each state of its values: its runs are one colour, the one its state
// gives.
TEST_P(LineColour, EveryParagraphOfEveryFilePrintsInTheColourOfItsState) {
    enum class Values { AsShipped, Set, Cleared, Typed, OwnTyped, EvenCleared, OddCleared };
    const struct {
        const char* what;
        Values phrases, company;
        const char* party;  // 代表労働者区分 of the agreements
    } states[] = {
        {"as shipped", Values::AsShipped, Values::AsShipped, "2"},  // the party as the template gives it
        {"every value set", Values::Set, Values::Set, "1"},
        {"every phrase cleared", Values::Cleared, Values::Set, "2"},
        {"every company value cleared", Values::Set, Values::Cleared, "1"},
        {"typed values holding markers", Values::Typed, Values::Typed, "2"},
        {"every value typed as its own marker and words", Values::OwnTyped, Values::OwnTyped, "1"},
        {"every other value cleared", Values::EvenCleared, Values::OddCleared, "1"},
        {"the others cleared", Values::OddCleared, Values::EvenCleared, "2"},
    };
    // The phrase rows as shipped; a value set is the one shipped where there is one.
    const db::Recordset shipped = gConn->query(s("select ID, Code, 設定内容 from 変数テーブル語句 order by ID"));
    auto phraseValue = [&](Values v, int r) {
        const QString marker = company::phraseMarker(shipped.valueAt(r, 1).toString());
        const QString value = shipped.valueAt(r, 2).toString();
        const QString set = value == marker ? s("設定値") : value;
        switch (v) {
        case Values::AsShipped: return value;
        case Values::Set: return set;
        case Values::Cleared: return marker;
        case Values::Typed: return kTypedWithMarkers;
        case Values::OwnTyped: return ownMarkerTyped(marker);
        case Values::EvenCleared: return r % 2 == 0 ? marker : set;
        case Values::OddCleared: return r % 2 == 1 ? marker : set;
        }
        return value;
    };
    // An empty box stores the field's marker (or nothing, for the fields without one).
    auto companyValue = [](Values v, int column) {
        const QString set = word_test::companyField(column);
        switch (v) {
        case Values::Set: return set;
        case Values::Typed: return column == 14 ? set : kTypedWithMarkers;
        case Values::OwnTyped: return column == 14 ? set : ownMarkerTyped(company::companyInfoMarker(column), column);
        case Values::EvenCleared: return column % 2 == 0 ? QString() : set;
        case Values::OddCleared: return column % 2 == 1 ? QString() : set;
        default: return QString();
        }
    };
    int paragraphs = 0, blue = 0;
    for (const auto& state : states) {
        SCOPED_TRACE(state.what);
        std::vector<std::pair<qint64, QVariant>> values;
        for (int r = 0; r < shipped.RecordCount(); ++r)
            values.emplace_back(shipped.valueAt(r, 0).toLongLong(), phraseValue(state.phrases, r));
        db::updateByIds(*gConn, company::phraseTable(), company::valueColumn(), values);
        if (state.company != Values::AsShipped)
            company::storeKihon(*gConn, companyBoxes([&](int c) { return companyValue(state.company, c); }),
                                company::partyOption(s(state.party)));
        // What the state typed, as it prints.
        QStringList typed;
        if (state.phrases == Values::Typed) typed << kTypedWithMarkers;
        if (state.phrases == Values::OwnTyped)
            for (int r = 0; r < shipped.RecordCount(); ++r)
                typed << ownMarkerTyped(company::phraseMarker(shipped.valueAt(r, 1).toString()));
        if (state.company == Values::OwnTyped)
            for (int c = 1; c <= company::kCompanyInfoColumns; ++c)
                typed << ownMarkerTyped(company::companyInfoMarker(c), c);
        // Each paragraph whose runs are not all the colour of its state, named with the file.
        QStringList wrong;
        auto check = [&](const QString& file, const std::vector<DocxParagraph>& printed) {
            EXPECT_FALSE(printed.empty()) << file.toStdString();
            for (const DocxParagraph& p : printed) {
                const QString colour = colourOfState(p.text(), typed);
                ++paragraphs;
                if (colour == kBlue) ++blue;
                QStringList runs;
                for (const auto& run : p.runs) runs << (run.color.isEmpty() ? s("black") : run.color);
                if (std::any_of(p.runs.begin(), p.runs.end(), [&](const auto& run) { return run.color != colour; }))
                    wrong << file + s("：「") + p.text() + s("」 ") + (colour.isEmpty() ? s("black") : colour) +
                                 s(" expected, runs ") + runs.join(QLatin1Char('/'));
            }
        };
        // The previews right after データ作成, before 置換 has put anything in, and after it.
        for (const QString& code : {s("01"), s("51")}) exporting::createDocumentData(*gConn, style, code, false);
        for (const auto& [article, printed] : previewsInTheWindows()) check(s("データ作成後の確認 ") + article, printed);
        for (const QString& code : regulations)
            check(code, testing_support::paragraphsByTheButtons(*gConn, style, code, {}, exporting::CoverChoice::Both));
        for (const auto& [article, printed] : previewsInTheWindows()) check(s("置換後の確認 ") + article, printed);
        for (const char* party : {"1", "2", "3"}) {
            company::storeKihon(*gConn, company::readKigyou(*gConn).fields, company::partyOption(s(party)));
            exporting::WordRequest notification;
            notification.kind = exporting::WordKind::Notification;
            const exporting::WordOutcome done = exporting::sendToWord(*gConn, notification);
            ASSERT_FALSE(done.refusal) << done.refusal.text.toStdString();
            check(s("就業規則届 ") + s(party), testing_support::readDocx(done.written));
        }
        EXPECT_TRUE(wrong.isEmpty()) << wrong.size() << " paragraphs:\n"
                                     << wrong.mid(0, 12).join(QLatin1Char('\n')).toStdString();
    }
    EXPECT_GT(paragraphs, 1000);
    EXPECT_GT(blue, 0);
}

// The preview shows the document data in whatever state they stand: where they cannot be compared
// with what データ作成 and 置換 write now (a stored effective date reads as no date, an agreement's
// workers' party is not chosen, データ作成 would refuse the regulation's 表示名称 now), nothing
// counts as typed, and a value typed with a marker in it prints blue; it prints black again once
// the data can be compared.
TEST_P(LineColour, APreviewWhoseDataCannotBeComparedCountsNothingTyped) {
    const struct {
        const char* what;
        const char* regulation;
        const char* chapter;
        const char* article;
        const char* phrase;   // typed as kTypedWithMarkers
        const char* breaks;   // the statement that leaves the data beyond comparison, and the one that mends it
        const char* mends;    // (each given the style where it asks for a value)
    } rows[] = {
        // 置換 prints the date in the agreement (☆0030☆).
        {"an effective date that reads as no date", "51", "00", "0001", "0009",
         "insert into 施行日 (文章形式Code, 規程Code, 年月日) values (?, '51', '2026/2/30')",
         "delete from 施行日 where 文章形式Code = ? and 年月日 = '2026/2/30'"},
        {"the workers' party not chosen", "51", "00", "0001", "0009", "delete from 代表労働者の選択",
         "insert into 代表労働者の選択 (代表労働者区分) values ('2')"},
        {"a 表示名称 that shows nothing", "01", "04", "0029", "0005",
         "update 規程 set 規程 = '　' where 文章形式Code = ? and Code = '01'",
         "update 規程 set 規程 = '就業規則' where 文章形式Code = ? and Code = '01'"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        phrases::storePhraseValues(*gConn, s(row.regulation), s(row.chapter), s(row.article),
                                   {{s(row.phrase), kTypedWithMarkers}});
        ASSERT_FALSE(testing_support::paragraphsByTheButtons(*gConn, style, s(row.regulation)).empty());
        // The colours of the runs of the preview's paragraph that holds the value typed.
        auto colours = [&] {
            word::Document doc;
            EXPECT_TRUE(phrases::writeArticlePreview(*gConn, style, s(row.regulation), s(row.chapter), s(row.article), doc));
            std::set<int> out;
            for (const word::Paragraph& p : doc.paragraphs())
                if (p.text().contains(kTypedWithMarkers))
                    for (const word::Run& r : p.runs) out.insert(r.font.color);
            return out;
        };
        EXPECT_EQ(colours(), std::set<int>{word::kBlack});
        auto run = [&](const char* sql) { gConn->execute(s(sql), s(sql).contains(u'?') ? QVariantList{style} : QVariantList{}); };
        run(row.breaks);
        EXPECT_EQ(colours(), std::set<int>{word::kBlue});
        run(row.mends);
        EXPECT_EQ(colours(), std::set<int>{word::kBlack});
    }
}

INSTANTIATE_TEST_SUITE_P(BothStyles, LineColour, ::testing::Values("1", "2"));

}  // namespace
