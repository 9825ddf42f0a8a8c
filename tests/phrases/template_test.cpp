// The phrase settings and the lists on the template's 就業規則 composed whole: values set
// through the window reach the phrase table and, after 設定項目の置換, the document text;
// the four lists hold what the template says.

#include <gtest/gtest.h>

#include <QDir>

#include "composition/Compose.h"
#include "export/DocumentData.h"
#include "export/Replacement.h"
#include "globals/Globals.h"
#include "phrases/ExcelLists.h"
#include "phrases/frmGokusentaku_01.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "support/Fixtures.h"
#include "support/Xlsx.h"

using phrases::frmGokusentaku_01;

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

// The code of the template 就業規則's article with the heading, in the plain style: the
// tests follow the article wherever the dictionary numbers it.
QString articleCode(db::Connection& c, const char* heading) {
    return c.scalar(s("select Code from 条 where 文章形式Code = '1' and 規程Code = '01' and 正式名称 = ?"), {s(heading)})
        .toString();
}

class TemplateRegulation : public testing_support::ProgramFolder {
protected:
    void SetUp() override {
        ProgramFolder::SetUp();
        openCompany();
        ASSERT_EQ(composition::composeWholeRegulation(*gConn, s("1"), s("01")).text, QString());
        gBunshoCode = s("1");
        gKiteiCode = s("01");
        gShoCode = s("05");
        gJoCode = articleCode(*gConn, "労働時間及び休憩時間");
        ASSERT_FALSE(gJoCode.isEmpty());
        gGokuSubFlag = false;
    }
    // The document lines of the article that hold the text.
    QStringList articleLines(const QString& containing) {
        db::Recordset rs = gConn->query(
            s("select 本文 from 作成データ where 文章形式Code = '1' and 規程Code = '01' and 条Code = ? order by 順番"),
            {gJoCode});
        QStringList out;
        for (int r = 0; r < rs.RecordCount(); ++r)
            if (rs.valueAt(r, 0).toString().contains(containing)) out << rs.valueAt(r, 0).toString();
        return out;
    }
    testing_support::MessageRecorder messages;
};

TEST_F(TemplateRegulation, ValuesSetInTheWindowReachTheDocumentText) {
    exporting::createDocumentData(*gConn, s("1"), s("01"), true);
    gConn->execute(s("insert into 施行日 (文章形式Code, 規程Code, 年月日) values ('1', '01', '2026/4/1')"));
    {
        frmGokusentaku_01 w;
        w.load();
        QStringList codes;
        for (int i = 0; i < w.shownRows(); ++i) codes << w.Label3[i]->text();
        ASSERT_EQ(codes, (QStringList{s("0006"), s("0007"), s("0008"), s("0009")}));
        EXPECT_EQ(w.Text1[1]->text(), s("★0007★"));
        w.Text1[0]->clear();  // unset again
        w.Text1[1]->setText(s("午前９時"));
        w.Text1[2]->setText(s("午後６時"));
        w.Command2->click();
        EXPECT_TRUE(w.isUnloaded());
    }
    db::Recordset stored = gConn->query(
        s("select Code, 設定内容 from 変数テーブル語句 where 規程Code = '01' and Code in ('0006', '0007', '0008', '0009') "
          "order by Code"));
    QStringList values;
    for (int r = 0; r < stored.RecordCount(); ++r) values << stored.valueAt(r, 0).toString() + "=" + stored.valueAt(r, 1).toString();
    EXPECT_EQ(values, (QStringList{s("0006=★0006★"), s("0007=午前９時"), s("0008=午後６時"), s("0009=正午から午後１時まで")}));

    exporting::runReplacement(*gConn, s("1"), s("01"), [](const QString&) {});
    EXPECT_EQ(articleLines(s("始業時刻")), QStringList{s("始業時刻　午前９時")});
    EXPECT_EQ(articleLines(s("終業時刻")), QStringList{s("終業時刻　午後６時")});
    EXPECT_EQ(articleLines(s("休憩時間　")), QStringList{s("休憩時間　正午から午後１時まで")});
    // An unset phrase stays as its marker.
    EXPECT_EQ(articleLines(s("１日については")).size(), 1);
    EXPECT_TRUE(articleLines(s("１日については")).front().contains(s("★0006★")));
}

TEST_F(TemplateRegulation, TheFourListsHoldWhatTheTemplateSays) {
    struct Case {
        phrases::PlaceholderList list;
        QStringList row;  // one data row expected among the others
    };
    const QString hours = articleCode(*gConn, "労働時間及び休憩時間");
    // 01's one reference into another regulation: the 退職金規程, which a company may not have.
    const QString retirementPay = articleCode(*gConn, "退職金");
    const Case cases[] = {
        {phrases::PlaceholderList::Basic, {s("事業場名"), QString(), s("前文")}},
        {phrases::PlaceholderList::Phrases, {s("0007"), s("始業時刻"), s("★0007★"), hours, s("労働時間及び休憩時間")}},
        {phrases::PlaceholderList::References, {s("0152"), s("退職金規程"), retirementPay}},
        {phrases::PlaceholderList::Templates, {s("1"), hours, s("労働時間及び休憩時間")}},
    };
    const QString folder = qEnvironmentVariable("KISOKU_LISTS");  // set to keep the lists for a look
    QTemporaryDir tmp;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row.join(QLatin1Char('|')).toStdString());
        phrases::ListRun run = phrases::makePlaceholderList(*gConn, c.list, s("1"), s("01"));
        ASSERT_EQ(run.status, phrases::ListRun::Made);
        const QString path = QDir(folder.isEmpty() ? tmp.path() : folder).filePath(run.fileName);
        run.book.saveAs(path);
        testing_support::XlsxFile x(path);
        ASSERT_TRUE(x.ok());
        bool found = false;
        for (int row = 4; row <= x.lastRow() && !found; ++row) {
            QStringList cells;
            for (int col = 0; col < c.row.size(); ++col) cells << x.cell(QString(QChar('A' + col)) + QString::number(row)).value;
            found = cells == c.row;
        }
        EXPECT_TRUE(found);
    }
}

}  // namespace
