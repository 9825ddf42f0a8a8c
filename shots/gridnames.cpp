// Pictures of the messages that send a clerk to a row of 作成・改訂, made by scripts/shots into
// the folder it is given (KISOKU_SHOTS): the template company's regulations composed whole and
// built, elements taken out as 選択解除 takes them, then the export window driven as a person
// drives it; each real message box is pictured the first time it shows.
//   gridnames-NN-...: 就業規則's 第２４条第１項 deselected: 置換 of 就業規則 (the report names
//     each row with its Codes), then Word's question.
//   unselected-NN-...: 就業規則's 第７章（休暇） deselected: 置換 of 賃金規程 says that the
//     article it refers to is not selected there.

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

class GridNamesShots : public ProgramFolder {
protected:
    // Every regulation composed whole, the element of 就業規則 at the codes (below the chapter,
    // whose Code is read, unless it is a chapter) taken out as 選択解除 of its row takes it,
    // every regulation built and dated.
    void compose(Kind kind, QStringList codes) {
        openCompany();
        ui::setOpenRecorder([this](const QString& path) { opened << path; });
        QStringList regulations;
        const db::Recordset rs = gConn->query(s("select Code from 規程 where 文章形式Code = '1' order by Code"));
        for (int r = 0; r < rs.RecordCount(); ++r) regulations << rs.valueAt(r, 0).toString();
        for (const QString& code : regulations)
            ASSERT_EQ(composition::composeWholeRegulation(*gConn, s("1"), code).text, QString());
        if (kind != Kind::Chapter)
            codes.prepend(gConn->scalar(s("select 章Code from 条 where 文章形式Code = '1' and 規程Code = '01' and Code = ?"),
                                        {codes.front()})
                              .toString());
        composition::KaijoTarget t;
        static_cast<company::ElementKey&>(t) = company::ElementKey::fromCodes(s("1"), s("01"), codes).upTo(kind);
        const db::Where w = t.composition(kind, company::Scope::Element);
        const QVariant order = gConn->scalar(
            s("select min(順番) from ") + db::quoted(company::level(kind).compositionTable) + s(" where ") + w.sql, w.params);
        ASSERT_FALSE(order.isNull());
        t.sentakuGyou = order.toInt() - 1;
        composition::removeElement(*gConn, kind, t);
        for (const QString& code : regulations) {
            exporting::createDocumentData(*gConn, s("1"), code, false);
            gConn->execute(s("insert into 施行日 (文章形式Code, 規程Code, 年月日) values ('1', ?, '2026/4/1')"), {code});
        }
    }
    // 置換 of the regulation in the export window, then (with `word`) the Word output, answered
    // No; each box pictured.
    void replace(const char* prefix, const char* regulation, bool word) {
        Road road(prefix);
        Boxes boxes(road);
        road.then("frmExport", [&](QDialog* d) {
            auto* w = static_cast<exporting::frmExport*>(d);
            chooseRegulation(w, s(regulation));
            click(w->Command4);  // 設定項目の置換
            if (word) {
                boxes.answer(QMessageBox::No);
                click(w->Command1);  // データをWordへ送る: it asks
            }
            click(w->Command2);
        });
        ui::showModal(new exporting::frmExport);
        EXPECT_TRUE(road.done());
        for (const QString& b : boxes.seen()) qInfo().noquote() << b;
    }
    void TearDown() override {
        ui::setOpenRecorder({});
        ProgramFolder::TearDown();
    }
    QStringList opened;
};

}  // namespace

TEST_F(GridNamesShots, TheReportNamesEachRowWithItsCodes) {
    ASSERT_NO_FATAL_FAILURE(compose(Kind::Paragraph, {s("0024"), s("01")}));
    replace("gridnames", "就業規則", true);
}

TEST_F(GridNamesShots, AnArticleNotSelectedInABuiltRegulation) {
    ASSERT_NO_FATAL_FAILURE(compose(Kind::Chapter, {s("07")}));
    replace("unselected", "賃金規程", false);
}
