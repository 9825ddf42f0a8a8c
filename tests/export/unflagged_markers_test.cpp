// A line's markers are read from its text. The flags that note them (変数語句, 変数番号) are
// what the editors wrote; a company file from an older build, another program or hand editing
// may hold them 0 beside a text full of markers. Such a file, every flag 0, goes through
// データ作成, 置換 and Word as the buttons run them: right after データ作成 nothing reads as
// changed, each value set and each reference to a selected target prints, black, and 置換's
// report and Word say nothing.

#include <gtest/gtest.h>

#include "company/Schema.h"
#include "composition/Compose.h"
#include "export/CurrentData.h"
#include "export/DocumentData.h"
#include "export/Replacement.h"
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

class UnflaggedMarkers : public testing_support::ProgramFolder, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        ProgramFolder::SetUp();
        openCompany();
        ui::setOpenRecorder([](const QString&) {});
        style = s(GetParam());
        const db::Recordset rs = gConn->query(s("select Code from 規程 where 文章形式Code = ? order by Code"), {style});
        QStringList regulations;
        for (int r = 0; r < rs.RecordCount(); ++r) regulations << rs.valueAt(r, 0).toString();
        for (const QString& code : regulations)
            ASSERT_EQ(composition::composeWholeRegulation(*gConn, style, code).text, QString()) << code.toStdString();
        // The file of an older build: no flag written, in the dictionary or the composition.
        for (const company::Table& t : company::tables()) {
            if (t.role != company::TableRole::Elements && t.role != company::TableRole::Composition) continue;
            for (const QString& flag : {company::hasPhrasesColumn(), company::hasReferencesColumn()})
                if (t.has(flag)) gConn->execute(s("update %1 set %2 = 0").arg(db::quoted(t.name), db::quoted(flag)));
        }
        // Every regulation built, so that none waits for another it refers to.
        for (const QString& code : regulations) {
            exporting::createDocumentData(*gConn, style, code, false);
            gConn->execute(s("insert into 施行日 (文章形式Code, 規程Code, 年月日) values (?, ?, '2026/4/1')"), {style, code});
        }
        gConn->execute(s("update 企業情報 set 事業所名 = '株式会社見本', 従業員氏名 = '山田太郎', "
                         "管轄の労基署 = '新宿労働基準監督署'"));
        setPhrase("01", "0002", "３か月");
        setPhrase("01", "0007", "午前９時");
        setPhrase("51", "0009", "従業員側");
    }
    void TearDown() override {
        ui::setOpenRecorder({});
        ProgramFolder::TearDown();
    }
    // As 埋込語句の設定 stores it.
    static void setPhrase(const char* regulation, const char* code, const char* value) {
        const db::Recordset at = gConn->query(s("select 章Code, 条Code from 変数テーブル語句 where 規程Code = ? and Code = ?"),
                                              {s(regulation), s(code)});
        ASSERT_EQ(at.RecordCount(), 1) << regulation << " " << code;
        phrases::storePhraseValues(*gConn, s(regulation), at.valueAt(0, 0).toString(), at.valueAt(0, 1).toString(),
                                   {{s(code), s(value)}});
    }

    QString style;
};

TEST_P(UnflaggedMarkers, EachValueAndReferencePrintsBlack) {
    const QString date = exporting::effectiveDateText(s("2026/4/1"));
    const struct {
        const char* what;
        const char* regulation;
        QString printed;
    } rows[] = {
        {"a company value in the preamble", "01", s("株式会社見本と従業員は、この規則を誠実に守り")},
        {"a company value in a paragraph", "01", s("この規則は、株式会社見本（以下「会社」という。）の従業員")},
        {"a reference to a selected article", "01", s("この規則は、第３条に定める従業員に適用")},
        {"a phrase set, in a paragraph", "01", s("採用の日から３か月を試用期間と")},
        {"a phrase set, in an item", "01", s("始業時刻　午前９時")},
        {"a phrase set, in a piece of the preamble", "51", s("会社の本社（以下「事業場」という。）")},
        {"the party line, its short name set", "51", s("山田太郎（以下「従業員側」と称する。）")},
        {"the party's short name in a paragraph", "51", s("努めるものとし、従業員側は、業務の円滑な運営に協力")},
        {"the office before its chief", "51", s("この協定を新宿労働基準監督署長に届け出る")},
        {"the effective date", "51", s("この協定の有効期間は、") + date + s("から１年間")},
    };
    for (const char* regulation : {"01", "51"}) {
        // Built as データ作成 builds it now: 置換 runs.
        const exporting::DataComparison built = exporting::compareDocumentData(*gConn, style, s(regulation));
        EXPECT_TRUE(built.asBuilt) << regulation;
        EXPECT_EQ(exporting::replacementRefusal(built), QString()) << regulation;
        const std::vector<DocxParagraph> printed = testing_support::paragraphsByTheButtons(*gConn, style, s(regulation));
        EXPECT_FALSE(printed.empty()) << regulation;
        for (const auto& row : rows) {
            if (qstrcmp(row.regulation, regulation) != 0) continue;
            SCOPED_TRACE(row.what);
            const auto line = std::find_if(printed.begin(), printed.end(),
                                           [&](const DocxParagraph& p) { return p.text().contains(row.printed); });
            EXPECT_TRUE(testing_support::holds(testing_support::docxTexts(printed), row.printed));
            if (line == printed.end()) continue;
            EXPECT_EQ(line->colorOf(row.printed), QString()) << line->text().toStdString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(BothStyles, UnflaggedMarkers, ::testing::Values("1", "2"));

}  // namespace
