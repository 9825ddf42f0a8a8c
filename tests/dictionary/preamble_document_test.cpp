// A user regulation's preamble from the row editor to the printed document: written with
// all three kinds of row through the windows, stored, inserted into the composition, built,
// replaced and sent to the word processor.

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QTest>

#include "PreambleFixture.h"
#include "company/Markers.h"
#include "composition/KiteiList.h"
#include "composition/Tuika.h"
#include "dictionary/frmDic01.h"
#include "dictionary/frmDic02_2.h"
#include "dictionary/frmDic_kihongoku.h"
#include "export/DocumentData.h"
#include "export/Replacement.h"
#include "export/WordOutput.h"
#include "globals/Globals.h"
#include "platform/db/Connection.h"
#include "platform/ui/Modal.h"
#include "platform/ui/Opener.h"
#include "support/DictionaryWay.h"
#include "support/Docx.h"
#include "support/Fixtures.h"

using namespace dictionary;

namespace preamble_test {
namespace {

class PreambleDocument : public PreambleTest {
protected:
    void SetUp() override {
        PreambleTest::SetUp();
        ui::setOpenRecorder([this](const QString& p) { opened << p; });
    }
    void TearDown() override {
        ui::setOpenRecorder({});
        for (const QString& p : opened) QDir(QFileInfo(p).absolutePath()).removeRecursively();
        PreambleTest::TearDown();
    }

    QStringList opened;
};

// Picks the basic phrase of the list entry in the chooser and closes it with 更新 and Yes.
std::function<void(frmDic_kihongoku*)> choose(const char* entry) {
    return [entry](frmDic_kihongoku* c) {
        c->Combo1->setCurrentIndex(c->Combo1->findText(s(entry)));
        clickLikeAPerson(c->Command1);
    };
}
TEST_F(PreambleDocument, AUserRegulationPrintsItsPreambleWithItsPhraseAndTheCompanysFacts) {
    // The user's regulation '70', its preamble holding one phrase (as an import leaves it),
    // the company's facts, the workers' party and the regulation's effective date.
    addPiece(s("70"), s("0"), false, s("★0005★"), s("1"));
    addPhrase(s("70"), s("0005"), s("安全衛生委員会"), s("委員会の名称"));
    QStringList columns, values;
    for (int n = 1; n <= company::kCompanyInfoColumns; ++n) {
        columns << s("\"%1\"").arg(company::companyInfoColumnNames()[n - 1]);
        values << (n == 1 ? s("'株式会社テスト工業'") : s("'値%1'").arg(n));
    }
    exec(s("insert into 企業情報 (%1) values (%2)").arg(columns.join(','), values.join(',')));
    exec(s("insert into 代表労働者の選択 (代表労働者区分) values ('2')"));
    exec(s("insert into 施行日 (文章形式Code, 規程Code, 年月日) values ('1', '70', '2026/4/1')"));

    // The regulation record editor of style 1: the last record, 前文の編集.
    gBunshoCode = s("1");
    gKiteiCode.clear();
    gBunshoShubetsu.clear();
    testing_support::ProgramRuns run;
    testing_support::throughTheRegulations(run, 0, [&](frmDic01* editor) {
        frmDic01& w = *editor;
        clickLikeAPerson(w.cmdLast);
        EXPECT_EQ(w.txtFields[0]->text(), s("70"));
        run.answer<frmDic02_2>([&](frmDic02_2* preamble) {
            frmDic02_2& w = *preamble;
            EXPECT_EQ(w.Label6[0]->text(), s("安全衛生委員会"));
            auto write = [&](int r, const char* text) {
                clickLikeAPerson(w.Text1[r]);
                typeText(w.Text1[r], s(text));
            };
            write(1, "の審議を経て、");
            clickLikeAPerson(w.Option4[2]);  // 処理する種別を変更しますか？ Yes
            run.answer<frmDic_kihongoku>(choose("事業場名"));
            clickLikeAPerson(w.Command4[2]);
            ASSERT_TRUE(run.backIn(&w));
            write(3, "における安全衛生管理について定める。");
            write(4, "この規程は、");
            clickLikeAPerson(w.Check1[3]);  // row 5 begins a new line
            clickLikeAPerson(w.Option4[5]);
            run.answer<frmDic_kihongoku>(choose("日付"));
            clickLikeAPerson(w.Command4[5]);
            ASSERT_TRUE(run.backIn(&w));
            write(6, "から施行する。");
            clickLikeAPerson(w.Command2);  // データ更新が完了しました。フォームを閉じますか？ Yes
        });
        clickLikeAPerson(w.Command2);
    });
    EXPECT_EQ(run.shown().mid(2),
              (QStringList{s("frmDic01"), s("frmDic02_2"), s("frmDic_kihongoku"), s("frmDic_kihongoku")}));
    EXPECT_EQ(pieces(s("70")),
              (QStringList{s("1|0|★0005★|1|1|0|1"), s("2|0|の審議を経て、|0|1|0|0"), s("3|0|☆0001☆|1|1|0|3"),
                           s("4|0|における安全衛生管理について定める。|0|1|0|0"), s("5|1|この規程は、|0|1|0|0"),
                           s("6|0|☆0030☆|1|1|0|3"), s("7|0|から施行する。|0|1|0|0")}));
    EXPECT_EQ(phrases(s("70")), QStringList{s("0005|安全衛生委員会|70|||||||1|10|委員会の名称|0")});

    // The regulation on the company's list, its preamble inserted below the title row, the
    // document data built and replaced, and the document written.
    composition::putOnList(*gConn, s("1"), s("70"));
    composition::InsertTarget title;
    title.bunshoCode = s("1");
    title.kiteiCode = s("70");
    EXPECT_FALSE(Tuika0110(*gConn, title, s("01")));
    EXPECT_EQ(rows(s("select 選択フラグ from 変数テーブル語句 where Code = '0005'")), QStringList{s("1")});
    exporting::createDocumentData(*gConn, s("1"), s("70"), true);
    exporting::runReplacement(*gConn, s("1"), s("70"), [](const QString& ref) { ADD_FAILURE() << ref.toStdString(); });
    exporting::WordRequest request;
    request.bunshoCode = s("1");
    request.kiteiCode = s("70");
    request.cover = exporting::CoverChoice::Neither;
    EXPECT_FALSE(exporting::sendToWord(*gConn, request).refusal);
    ASSERT_EQ(opened.size(), 1);
    QStringList texts;
    for (const QString& t : testing_support::docxTexts(testing_support::readDocx(opened.first()))) texts << t.trimmed();
    // The preamble's two paragraphs, the second begun by the row that breaks.
    const qsizetype first =
        texts.indexOf(s("安全衛生委員会の審議を経て、株式会社テスト工業における安全衛生管理について定める。"));
    EXPECT_GE(first, 0) << texts.join('\n').toStdString();
    EXPECT_EQ(texts.value(first + 1), s("この規程は、令和08年4月1日から施行する。"));
}

}  // namespace
}  // namespace preamble_test
