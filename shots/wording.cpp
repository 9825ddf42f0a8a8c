// Pictures of what a clerk meets after deselecting a paragraph or item that others are worded
// against or refer to, made by scripts/shots into the folder it is given (KISOKU_SHOTS): the
// template company's regulations composed whole and built, the elements taken out as 選択解除
// takes them, then the export window driven as a person drives it. The message boxes are real
// and answered by a click; a picture of each is taken the first time it shows.
//   wording-NN-...: 就業規則's 第４０条第１項 and 賃金規程's 第１６条第２項第２号 deselected:
//     置換 of 就業規則 (the report, Word's question, answered Yes), then 賃金規程 データ作成,
//     置換 and Word (wording.docx).
//   referred-NN-...: 賃金規程's 第２１条第１項 deselected: 置換 of 就業規則 names it.
//   terms-NN-...: 就業規則's 第２４条第１項 (which defines 「顧客等」) deselected: 置換 of 就業規則
//     (the report with the term, the wording and the reference left, and what to deselect
//     instead), then Word's question, answered No.
//   article-NN-...: 就業規則's 第３条 (定義) deselected whole: 置換 of 就業規則 (the report, whose
//     advice brings the article back with 条を追加 in 条までの設定).
//   heading-NN-...: 就業規則's 第１条 stored with an empty heading, as an earlier build could:
//     データ作成 of 就業規則 refuses it, saying where the heading is typed.

#include "Road.h"
#include "company/Levels.h"
#include "composition/Compose.h"
#include "composition/Kaijo.h"
#include "export/DocumentData.h"
#include "export/frmExport.h"
#include "globals/Globals.h"
#include "platform/db/Recordset.h"
#include "platform/db/Where.h"
#include "platform/ui/Modal.h"
#include "platform/ui/Opener.h"
#include "support/Fixtures.h"

using namespace testing_support;

namespace {

using namespace roads;
using company::Kind;

// An element of a regulation of style 1 out of the composition, as 選択解除 of its row takes it
// out (with everything below it).
void takeOut(Kind kind, const char* kitei, const char* jo, const char* kou, const char* gou = "") {
    const QString style = s("1");
    const QString chapter =
        gConn->scalar(s("select 章Code from 条 where 文章形式Code = ? and 規程Code = ? and Code = ?"), {style, s(kitei), s(jo)})
            .toString();
    composition::KaijoTarget t;
    static_cast<company::ElementKey&>(t) =
        company::ElementKey::fromCodes(style, s(kitei), {chapter, s(jo), s(kou), s(gou)}).upTo(kind);
    const db::Where w = t.composition(kind, company::Scope::Element);
    const QVariant order = gConn->scalar(
        s("select min(順番) from ") + db::quoted(company::level(kind).compositionTable) + s(" where ") + w.sql, w.params);
    ASSERT_FALSE(order.isNull()) << jo;
    t.sentakuGyou = order.toInt() - 1;
    composition::removeElement(*gConn, kind, t);
}

class WordingShots : public ProgramFolder {
protected:
    // Every regulation composed whole, what `deselect` does, every regulation built and dated.
    void compose(const std::function<void()>& deselect) {
        openCompany();
        ui::setOpenRecorder([this](const QString& path) { opened << path; });
        const db::Recordset rs = gConn->query(s("select Code from 規程 where 文章形式Code = '1' order by Code"));
        for (int r = 0; r < rs.RecordCount(); ++r) codes << rs.valueAt(r, 0).toString();
        for (const QString& code : codes)
            ASSERT_EQ(composition::composeWholeRegulation(*gConn, s("1"), code).text, QString());
        ASSERT_NO_FATAL_FAILURE(deselect());
        for (const QString& code : codes) {
            exporting::createDocumentData(*gConn, s("1"), code, false);
            gConn->execute(s("insert into 施行日 (文章形式Code, 規程Code, 年月日) values ('1', ?, '2026/4/1')"), {code});
        }
    }
    void TearDown() override {
        ui::setOpenRecorder({});
        ProgramFolder::TearDown();
    }
    QStringList codes, opened;
};

}  // namespace

TEST_F(WordingShots, KeptWordedAgainstOneDeselected) {
    ASSERT_NO_FATAL_FAILURE(compose([] {
        takeOut(Kind::Paragraph, "01", "0040", "01");
        takeOut(Kind::Item, "02", "0016", "02", "02");
    }));
    Road road("wording");
    Boxes boxes(road);
    road.then("frmExport", [&](QDialog* d) {
        auto* w = static_cast<exporting::frmExport*>(d);
        chooseRegulation(w, s("就業規則"));
        click(w->Command5);  // データ作成
        click(w->Command4);  // 設定項目の置換: the report
        boxes.answer(QMessageBox::No);
        click(w->Command1);  // Word asks; No
        pickItem(w->DataList1, s("賃金規程"));
        click(w->Command5);
        click(w->Command4);
        click(w->Command1);  // Word asks; Yes: the document is written
        road.shot(w, "written");
        click(w->Command2);
    });
    ui::showModal(new exporting::frmExport);
    EXPECT_TRUE(road.done());
    for (const QString& b : boxes.seen()) qInfo().noquote() << b;
    keepDocument(opened, "wording.docx");
}

TEST_F(WordingShots, ReferredToDeselectedInAnotherRegulation) {
    ASSERT_NO_FATAL_FAILURE(compose([] { takeOut(Kind::Paragraph, "02", "0021", "01"); }));
    Road road("referred");
    Boxes boxes(road);
    road.then("frmExport", [&](QDialog* d) {
        auto* w = static_cast<exporting::frmExport*>(d);
        chooseRegulation(w, s("就業規則"));
        click(w->Command5);
        click(w->Command4);
        click(w->Command2);
    });
    ui::showModal(new exporting::frmExport);
    EXPECT_TRUE(road.done());
    for (const QString& b : boxes.seen()) qInfo().noquote() << b;
}

TEST_F(WordingShots, TermWhoseDefinitionIsDeselected) {
    ASSERT_NO_FATAL_FAILURE(compose([] { takeOut(Kind::Paragraph, "01", "0024", "01"); }));
    Road road("terms");
    Boxes boxes(road);
    road.then("frmExport", [&](QDialog* d) {
        auto* w = static_cast<exporting::frmExport*>(d);
        chooseRegulation(w, s("就業規則"));
        click(w->Command4);  // 設定項目の置換: the report
        boxes.answer(QMessageBox::No);
        click(w->Command1);  // Word asks; No
        click(w->Command2);
    });
    ui::showModal(new exporting::frmExport);
    EXPECT_TRUE(road.done());
    for (const QString& b : boxes.seen()) qInfo().noquote() << b;
}

TEST_F(WordingShots, ArticleThatDefinesTermsDeselected) {
    ASSERT_NO_FATAL_FAILURE(compose([] { takeOut(Kind::Article, "01", "0003", ""); }));
    Road road("article");
    Boxes boxes(road);
    road.then("frmExport", [&](QDialog* d) {
        auto* w = static_cast<exporting::frmExport*>(d);
        chooseRegulation(w, s("就業規則"));
        click(w->Command4);  // 設定項目の置換: the report
        click(w->Command2);
    });
    ui::showModal(new exporting::frmExport);
    EXPECT_TRUE(road.done());
    for (const QString& b : boxes.seen()) qInfo().noquote() << b;
}

TEST_F(WordingShots, AnEmptyArticleHeading) {
    ASSERT_NO_FATAL_FAILURE(compose([] {}));
    gConn->execute(s("update 条 set 正式名称 = '' where 文章形式Code = '1' and 規程Code = '01' and Code = '0001'"));
    Road road("heading");
    Boxes boxes(road);
    road.then("frmExport", [&](QDialog* d) {
        auto* w = static_cast<exporting::frmExport*>(d);
        chooseRegulation(w, s("就業規則"));
        click(w->Command5);  // データ作成: refused
        click(w->Command2);
    });
    ui::showModal(new exporting::frmExport);
    EXPECT_TRUE(road.done());
    for (const QString& b : boxes.seen()) qInfo().noquote() << b;
}
