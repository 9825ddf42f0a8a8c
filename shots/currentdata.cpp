// The road of a user who changes a phrase after 設定項目の置換, driven as a person drives the
// export window: データ作成, 置換, the phrase changed, 置換 refused, Word asks, データ作成,
// 置換, Word without a question (current-NN-....png, current.docx); before that, 就業規則
// composed with every chapter while the regulations it refers to are not built yet: 置換
// refused with the lines that hold the references. The message boxes are real and answered
// by a click; a picture of each is taken the first time it shows.

#include "composition/Compose.h"
#include "export/DocumentData.h"
#include "export/frmExport.h"
#include "globals/Globals.h"
#include "platform/ui/Modal.h"
#include "platform/ui/Opener.h"
#include "Road.h"
#include "support/Fixtures.h"

using namespace testing_support;

namespace {

using namespace roads;

class CurrentDataShots : public ProgramFolder {};

}  // namespace

TEST_F(CurrentDataShots, APhraseChangedAfterTheReplacement) {
    openCompany();
    QStringList opened;
    ui::setOpenRecorder([&](const QString& path) { opened << path; });
    // What the user composed in 作成・改訂 beforehand, and the dates entered.
    for (const char* code : {"01", "02", "52"})
        ASSERT_EQ(composition::composeWholeRegulation(*gConn, s("1"), s(code)).text, QString());
    gConn->execute(s("insert into 施行日 (文章形式Code, 規程Code, 年月日) values ('1', '01', '2026/4/1'), "
                     "('1', '52', '2026/4/1')"));

    Road road("current");
    Boxes boxes(road);
    road.then("frmExport", [&](QDialog* d) {
        auto* w = static_cast<exporting::frmExport*>(d);
        // 就業規則 with every chapter, before 賃金規程 and the others are built.
        chooseRegulation(w, s("就業規則"));
        click(w->Command5);  // データ作成
        click(w->Command4);  // 設定項目の置換: 作成順序
        road.shot(w, "creation-order");

        // The agreement 52, with 賃金規程 built beside it.
        exporting::createDocumentData(*gConn, s("1"), s("02"), false);
        click(w->Option4[1]);  // 協約・協定
        pickItem(w->DataList1, s("賃金控除協定"));
        click(w->Command5);  // データ作成
        click(w->Command4);  // 設定項目の置換
        // The workers' short name changed (in 埋込語句の設定) after the replacement.
        gConn->execute(s("update 変数テーブル語句 set 設定内容 = '組合' where 規程Code = '52' and Code = '0009'"));
        click(w->Command4);  // refused: build first
        boxes.answer(QMessageBox::No);
        click(w->Command1);  // Word asks; No
        road.shot(w, "asked");
        click(w->Command5);
        click(w->Command4);
        click(w->Command1);  // no question: the document is written
        road.shot(w, "written");
        click(w->Command2);
    });
    ui::showModal(new exporting::frmExport);
    EXPECT_TRUE(road.done());
    for (const QString& b : boxes.seen()) qInfo().noquote() << b;
    keepDocument(opened, "current.docx");
    ui::setOpenRecorder({});
}
