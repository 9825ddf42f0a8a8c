// The way out of the creation-order refusal, followed in the windows as a clerk follows it:
// the shipped 就業規則, made to name the regulations it delegates pay and childcare leave to by
// references as a company may word it (the template names them in words and refers to the
// 退職金規程 alone), refers to regulations that are not built; the refusal names what to
// deselect instead (with what refers within the regulation to what goes), the clerk deselects
// each in 作成・改訂, and データ作成, 置換 and the Word output then make a document without a
// reference left as its marker and without a chapter heading that stands alone.

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QTest>

#include "composition/Compose.h"
#include "composition/frmMakesentaku.h"
#include "composition/frmMakesentakuSub.h"
#include "composition/frmMakesentakuSub2.h"
#include "composition/frmMakesentaku_kaijo.h"
#include "export/DocumentData.h"
#include "export/frmExport.h"
#include "globals/Globals.h"
#include "platform/ui/Modal.h"
#include "platform/ui/Opener.h"
#include "support/Checks.h"
#include "support/Docx.h"
#include "support/Fixtures.h"
#include "Deselections.h"

namespace {

using composition::frmMakesentaku;
using composition::frmMakesentaku_kaijo;
using composition::frmMakesentakuSub;
using composition::frmMakesentakuSub2;
using composition::RowViewForm;
using export_test::act;
using export_test::choose;
using export_test::lineOf;
using export_test::showActive;
using exporting::frmExport;

QString s(const char* t) { return QString::fromUtf8(t); }

const QString kStyle = QStringLiteral("1");

// A run of the way out: the regulations built besides 01, what of 01 is deselected before it
// is built (in that order), what the refusal then names, how many chapter headings the
// document prints (in the contents and in the body) and a text it no longer prints.
struct Run {
    const char* name;
    std::vector<const char*> built;
    QStringList thinned;
    QStringList named;
    int chapterHeadings;
    QString gone;
};

void PrintTo(const Run& run, std::ostream* os) { *os << run.name; }

// The paragraphs of 01 made to name 賃金規程 and 育児・介護休業等に関する規程 by a reference.
const testing_support::ByReference kByReference[] = {
    {"01", "0029", "03", "賃金規程", "0113", {"02"}},
    {"01", "0035", "03", "賃金規程", "0117", {"02"}},
    {"01", "0038", "07", "育児・介護休業等に関する規程", "0163", {"03"}},
    {"01", "0042", "02", "賃金規程", "0122", {"02"}},
    {"01", "0043", "03", "育児・介護休業等に関する規程", "0123", {"03"}},
    {"01", "0046", "03", "賃金規程", "0170", {"02", "0021", "01"}},
    {"01", "0053", "02", "育児・介護休業等に関する規程", "0128", {"03"}},
    {"01", "0056", "01", "賃金規程", "0129", {"02"}},
};

class WayOut : public testing_support::ProgramFolder, public testing::WithParamInterface<Run> {
protected:
    void SetUp() override {
        ProgramFolder::SetUp();
        openCompany();
        for (const auto& r : kByReference) ASSERT_NO_FATAL_FAILURE(testing_support::referByReference(r));
        for (const char* code : GetParam().built) {
            ASSERT_EQ(composition::composeWholeRegulation(*gConn, kStyle, s(code)).text, QString());
            exporting::createDocumentData(*gConn, kStyle, s(code), false);
        }
        ASSERT_EQ(composition::composeWholeRegulation(*gConn, kStyle, s("01")).text, QString());
        for (const QString& name : GetParam().thinned) ASSERT_NO_FATAL_FAILURE(deselect(name));
        exporting::createDocumentData(*gConn, kStyle, s("01"), false);
        gConn->execute(s("insert into 施行日 (文章形式Code, 規程Code, 年月日) values ('1', '01', '2026/4/1')"));
        ui::setOpenRecorder([this](const QString& p) { opened << p; });
    }
    void TearDown() override {
        ui::setOpenRecorder({});
        ProgramFolder::TearDown();
    }

    // Deselects an element named by the refusal in 作成・改訂, as a clerk does.
    void deselect(const QString& name) { export_test::deselectInTheWindows(messages, s("就業規則"), name); }

    testing_support::MessageRecorder messages;
    QStringList opened;
};

const Run kRuns[] = {
    // The 項 beside others that refer; the two articles of 第８章, each of whose only 項
    // refers, go with their chapter.
    {"pay and retirement pay not built",
     {"03", "51"},
     {},
     {s("第２９条（遅刻、早退及び欠勤）第３項〔条0029・項03〕"), s("第３５条（代休）第３項〔条0035・項03〕"),
      s("第４２条（割増賃金）第２項〔条0042・項02〕"), s("第４６条（年次有給休暇の取得）第３項〔条0046・項03〕"),
      s("第８章（賃金）〔章08〕")},
     2 * 15,
     s("賃金及び退職金")},
    // Chapter 6 thinned to the 項 that refer to regulations not built (第４１条, which names the
    // 36協定 in words, taken whole): the chapter goes, and with it the 項 of 第４０条 that
    // refers to it, and the 項 after it, worded against it (「前項の規定にかかわらず、…」): the
    // whole article.
    {"a chapter referred to within the regulation goes",
     {"04"},
     {s("第４４条（勤務間インターバル）"), s("第４３条（妊産婦等の時間外労働等の制限）第２項"),
      s("第４３条（妊産婦等の時間外労働等の制限）第１項"), s("第４２条（割増賃金）第１項"),
      s("第４１条（時間外労働及び休日労働）")},
     // The numbers follow the document; the Codes stay (第４４条 is 条0046 once 第４０条 and
     // 第４１条 are gone).
     {s("第２９条（遅刻、早退及び欠勤）第３項〔条0029・項03〕"), s("第３５条（代休）第３項〔条0035・項03〕"),
      s("第３８条（テレワーク）第７項〔条0038・項07〕"), s("第４０条（適用除外）〔条0040〕"),
      s("第６章（時間外労働及び休日労働）〔章06〕"), s("第４４条（年次有給休暇の取得）第３項〔条0046・項03〕"),
      s("第５１条（育児休業及び介護休業等）第２項〔条0053・項02〕"), s("第５４条（賃金）〔条0056〕")},
     2 * 15,
     s("監督若しくは管理の地位にある者")},
    // The retirement regulation not built: its article goes, and the chapter's title speaks
    // of pay alone.
    {"retirement pay not built",
     {"02", "03", "51"},
     {},
     {s("第５７条（退職金）〔条0057〕")},
     2 * 16,
     s("賃金及び退職金")},
};

TEST_P(WayOut, TheDeselectionsTheRefusalNamesMakeAWholeDocument) {
    auto w = std::make_unique<frmExport>();
    w->load();
    showActive(w.get());
    auto click = [&](QPushButton* button) {
        messages.clear();
        choose(w->DataList1, s("就業規則"));
        QTest::mouseClick(button, Qt::LeftButton);
    };
    click(w->Command4);  // 設定項目の置換
    ASSERT_EQ(messages.messages().size(), 1u);
    ASSERT_EQ(messages.last().title, s("作成順序"));
    const QString refusal = messages.last().text;
    const QString wayOut = s("「項以下の設定」で選択解除します。\r");
    ASSERT_TRUE(refusal.contains(wayOut)) << refusal.toStdString();
    const QStringList named = refusal.mid(refusal.indexOf(wayOut) + wayOut.size()).split(s("\r"));
    EXPECT_EQ(named, GetParam().named) << refusal.toStdString();

    // Followed from the last, so that the numbers of the 項 still named stay as they were.
    w->hide();
    for (auto it = named.crbegin(); it != named.crend(); ++it) ASSERT_NO_FATAL_FAILURE(deselect(*it));
    showActive(w.get());

    click(w->Command5);  // データ作成
    EXPECT_EQ(messages.texts(), QStringList{s("データ作成が完了しました。")});
    click(w->Command4);
    EXPECT_EQ(messages.texts(), QStringList{s("置換処理が完了しました。")});
    click(w->Command1);  // データをWordへ送る
    EXPECT_TRUE(messages.empty()) << messages.texts().join(s("|")).toStdString();
    ASSERT_EQ(opened.size(), 1);
    const QStringList printed = testing_support::docxTexts(testing_support::readDocx(opened[0]));
    EXPECT_FALSE(printed.join(s("|")).contains(s("◆")));
    EXPECT_FALSE(printed.join(s("|")).contains(GetParam().gone));
    // No article opens with a 項 worded against the one before it, no 項 with such a 号.
    static const QRegularExpression firstParagraph(s("^１\\s.*前(各|[０-９]+)?項")),
        firstItem(s("^\\s*\\(1\\)\\s.*前(各|[０-９]+)?号"));
    for (const QString& line : printed)
        EXPECT_FALSE(line.contains(firstParagraph) || line.contains(firstItem)) << line.toStdString();
    // Every chapter heading, in the contents and in the body, has an article under it.
    static const QRegularExpression chapter(s("^第[０-９]+章")), article(s("^　?第[０-９]+条"));
    int chapters = 0;
    for (qsizetype i = 0; i < printed.size(); ++i) {
        if (!printed[i].contains(chapter)) continue;
        ++chapters;
        qsizetype next = i + 1;
        while (next < printed.size() && printed[next].trimmed().isEmpty()) ++next;
        EXPECT_TRUE(next < printed.size() && printed[next].contains(article)) << printed[i].toStdString();
    }
    EXPECT_EQ(chapters, GetParam().chapterHeadings);
    w->Unload();
}

INSTANTIATE_TEST_SUITE_P(Runs, WayOut, testing::ValuesIn(kRuns),
                         [](const testing::TestParamInfo<Run>& info) { return "run" + std::to_string(info.index); });

}  // namespace
