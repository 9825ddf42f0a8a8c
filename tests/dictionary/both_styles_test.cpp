// A regulation kept in both writing styles, whose element shares its phrase, its reference into
// another regulation and that regulation's name between the styles (the rows carry no style):
// deleted or recoded in one style in ディクショナリ管理, it leaves the other style's document
// whole, and so does a recode of the regulation it refers to. Both documents are built,
// replaced and written, and the written words are read.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>

#include "DictFixture.h"
#include "composition/Compose.h"
#include "composition/KiteiList.h"
#include "dictionary/frmDic01.h"
#include "export/DocumentData.h"
#include "export/Replacement.h"
#include "export/WordOutput.h"
#include "globals/Globals.h"
#include "platform/db/Connection.h"
#include "platform/ui/Opener.h"
#include "support/Checks.h"
#include "support/Docx.h"

namespace dict_test {
namespace {

using company::Kind;
using testing_support::MessageRecorder;

QString s(const char* t) { return QString::fromUtf8(t); }

// What each style's 71 prints of its element, the phrase, the reference into 72 and 72's name
// put in: the styles name 72 apart.
const QString kPrinted[] = {
    s("手当は月額２万円とし、賃金規程第１条の定めにより賃金規程の支払日に支払う。"),
    s("手当は月額２万円とし、給与規程第１条の定めにより給与規程の支払日に支払います。"),
};

// 71 (手当規程) and 72 in both styles, not alike: style 1's 72 (賃金規程) has the one article 7002,
// style 2's (給与規程) 7003 after it; style 1's 71 the one article 7001, style 2's 7000 before it.
// 71's 7001 項01 holds ★0001★, ◆0001◆ (72's article 7002) and ◆0002◆ (72's name) in both
// styles. Both regulations are composed and built in both styles.
class BothStyles : public DictTest {
protected:
    void SetUp() override {
        DictTest::SetUp();
        gConn->execute(s("insert into 企業情報 default values"));
        const QString none = company::kOutsideChapterCode;
        const struct {
            const char *style, *kitei, *name, *article, *heading, *text;
        } entries[] = {
            {"1", "72", "賃金規程", "7002", "支払日", "賃金は、毎月２５日に支払う。"},
            {"2", "72", "給与規程", "7002", "支払日", "賃金は、毎月２５日に支払います。"},
            {"2", "72", "給与規程", "7003", "基本給", "基本給は、月給とします。"},
            {"1", "71", "手当規程", "7001", "手当", "手当は★0001★とし、◆0001◆の定めにより◆0002◆の支払日に支払う。"},
            {"2", "71", "手当規程", "7000", "目的", "この規程は、手当について定めます。"},
            {"2", "71", "手当規程", "7001", "手当", "手当は★0001★とし、◆0001◆の定めにより◆0002◆の支払日に支払います。"},
        };
        for (const auto& e : entries) {
            if (!scalar(s("select count(*) from 規程 where 文章形式Code = ? and Code = ?"), {s(e.style), s(e.kitei)}).toInt()) {
                kitei(s(e.style), s(e.kitei), s(e.name));
                chapter(s(e.style), s(e.kitei), none, QString());
            }
            article(s(e.style), s(e.kitei), none, s(e.article), s(e.heading));
            piece(Kind::Paragraph, s(e.style), s(e.kitei), {none, s(e.article), s("01")}, s(e.text));
        }
        // As the editor flags a text that holds markers.
        gConn->execute(s("update 項 set 変数語句 = instr(項, '★') > 0, 変数番号 = instr(項, '◆') > 0"));
        insert(s("変数テーブル語句"), {{"Code", "0001"}, {"設定内容", s("月額２万円")}, {"規程Code", "71"}, {"章Code", none},
                                      {"条Code", "7001"}, {"項Code", "01"}, {"種別", "4"}, {"表示名称", s("手当の額")}});
        insert(s("変数テーブル番号"), {{"Code", "0001"}, {"規程Code", "71"}, {"章Code", none}, {"条Code", "7001"},
                                      {"項Code", "01"}, {"種別", "4"}, {"変換参照■規程Code", "72"},
                                      {"変換参照■章Code", none}, {"変換参照■条Code", "7002"}, {"変換参照■種別", "3"}});
        insert(s("変数テーブル番号"), {{"Code", "0002"}, {"規程Code", "71"}, {"章Code", none}, {"条Code", "7001"},
                                      {"項Code", "01"}, {"種別", "4"}, {"変換参照■規程Code", "72"},
                                      {"変換参照■種別", company::kRegulationNameKind}});
        for (const char* kitei : {"71", "72"})
            insert(s("施行日"), {{"文章形式Code", "1"}, {"規程Code", kitei}, {"年月日", "2025/4/1"}});
        for (const char* style : {"1", "2"})
            for (const char* kitei : {"72", "71"}) {
                ASSERT_FALSE(composition::composeWholeRegulation(*gConn, s(style), s(kitei)));
                exporting::createDocumentData(*gConn, s(style), s(kitei), false);
            }
        ui::setOpenRecorder([](const QString&) {});
    }
    void TearDown() override {
        ui::setOpenRecorder({});
        DictTest::TearDown();
    }

    // ディクショナリ管理's regulation records of the style, on the record of the Code.
    void onRecord(dictionary::frmDic01& w, const char* style, const char* code) {
        gBunshoCode = s(style);
        testing_support::showActive(w);
        testing_support::clickLikeAPerson(w.cmdFirst);
        for (int i = 0; i < 4 && w.txtFields[0]->text() != s(code); ++i) testing_support::clickLikeAPerson(w.cmdNext);
        ASSERT_EQ(w.txtFields[0]->text(), s(code));
    }

    // データ作成, 置換 and Word for the regulation in the style, as the buttons run them: what the
    // written document says, after what 置換 told and wrote (its line of the element) and what
    // Word asked on the way.
    QStringList printed(const QString& style, const QString& code, const QString& line) {
        SCOPED_TRACE((style + s(" ") + code).toStdString());
        exporting::createDocumentData(*gConn, style, code, false);
        const exporting::ReplacementReport report =
            exporting::replacementReport(*gConn, style, code, exporting::runReplacement(*gConn, style, code));
        EXPECT_EQ(report.text, s("置換処理が完了しました。"));
        EXPECT_EQ(scalar(s("select 本文 from 作成データ where 文章形式Code = ? and 規程Code = ? and 条Code = '7001' "
                           "and 種別 = '4'"),
                         {style, code})
                      .toString(),
                  line);
        exporting::WordRequest request;
        request.bunshoCode = style;
        request.kiteiCode = code;
        request.cover = exporting::CoverChoice::Neither;
        const exporting::WordOutcome done = exporting::sendToWord(*gConn, request);
        EXPECT_FALSE(done.refusal) << done.refusal.text.toStdString();
        EXPECT_FALSE(done.question) << done.question.text.toStdString();
        if (done.written.isEmpty()) return {};
        return testing_support::docxTexts(testing_support::readDocx(done.written));
    }
};

// Whether a paragraph of the document holds the line.
::testing::AssertionResult holds(const QStringList& texts, const QString& line) {
    for (const QString& t : texts)
        if (t.contains(line)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << line.toStdString() << " not in " << texts.join(s("|")).toStdString();
}

// In each style in turn: 71 deleted, 71 recoded to 77, 72 recoded to 78. The other style's 71
// prints as before, and so does the style's own 71 (77) where it stays.
TEST_F(BothStyles, ADeletionOrRecodeInOneStyleLeavesTheOtherStyleWhole) {
    enum class Act { Delete, Recode };
    const struct {
        const char* what;
        const char* style;
        Act act;
        const char *code, *newCode;
    } cases[] = {
        {"71 deleted in である調", "1", Act::Delete, "71", ""},
        {"71 deleted in ですます調", "2", Act::Delete, "71", ""},
        {"71 recoded in である調", "1", Act::Recode, "71", "77"},
        {"71 recoded in ですます調", "2", Act::Recode, "71", "77"},
        {"72 recoded in である調", "1", Act::Recode, "72", "78"},
        {"72 recoded in ですます調", "2", Act::Recode, "72", "78"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        gConn->BeginTrans();
        {
            MessageRecorder msgs;
            dictionary::frmDic01 w;
            // 作成・改訂 first takes 71 off the style's list: a regulation in use is not deleted.
            if (c.act == Act::Delete) composition::takeOffList(*gConn, s(c.style), s(c.code));
            onRecord(w, c.style, c.code);
            if (c.act == Act::Delete) {
                testing_support::clickLikeAPerson(w.cmdDelete);  // はい
                EXPECT_EQ(msgs.messages().size(), 1u) << msgs.texts().join(s("/")).toStdString();
            } else {
                testing_support::clickLikeAPerson(w.cmdEdit);
                w.txtFields[0]->setText(s(c.newCode));
                testing_support::clickLikeAPerson(w.cmdUpdate);
                EXPECT_TRUE(msgs.empty()) << msgs.texts().join(s("/")).toStdString();
            }
        }
        for (int style = 1; style <= 2; ++style) {
            const QString st = QString::number(style);
            if (c.act == Act::Delete && st == s(c.style)) continue;
            const bool moved = c.act == Act::Recode && st == s(c.style) && s(c.code) == s("71");
            EXPECT_TRUE(holds(printed(st, moved ? s("77") : s("71"), kPrinted[style - 1]), kPrinted[style - 1]))
                << "style " << style;
        }
        gConn->RollbackTrans();
    }
}

}  // namespace
}  // namespace dict_test
