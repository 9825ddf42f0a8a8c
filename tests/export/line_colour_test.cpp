// The colour of a printed line tells what is left to do: blue while a phrase or a company value
// in it is not set (it holds its own marker, as shipped or cleared in 埋込語句の設定), whatever
// else the line holds; black where every marker it holds came in typed. Every regulation of the
// shipped dictionary is composed whole and printed as ［データをWordへ送る］'s buttons print it,
// in each writing style, and the colour is read from the document written.

#include <gtest/gtest.h>

#include "company/Levels.h"
#include "company/Markers.h"
#include "company/Schema.h"
#include "composition/Compose.h"
#include "export/DocumentData.h"
#include "globals/Globals.h"
#include "phrases/Goku.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Opener.h"
#include "support/Docx.h"
#include "support/Fixtures.h"
#include "support/Printed.h"

namespace {

using testing_support::DocxParagraph;

QString s(const char* t) { return QString::fromUtf8(t); }

const QString kBlue = QStringLiteral("0000FF");
const QString kBlack;  // no colour given

class LineColour : public testing_support::ProgramFolder, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        ProgramFolder::SetUp();
        openCompany();
        ui::setOpenRecorder([](const QString&) {});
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

    QString style;
    QStringList regulations;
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
// the phrase's own marker.
TEST_P(LineColour, ALineIsBlackOnlyWhereEveryMarkerCameInTyped) {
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
        {"the party's short name cleared, in the party line", "51", "0009", "", "（以下「★0009★」と称する。）", kBlue},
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

INSTANTIATE_TEST_SUITE_P(BothStyles, LineColour, ::testing::Values("1", "2"));

}  // namespace
