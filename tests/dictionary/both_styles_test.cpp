// A regulation kept in both writing styles, whose element shares its phrase, its reference into
// another regulation and that regulation's name between the styles (the rows carry no style):
// deleted or recoded in one style in ディクショナリ管理, it leaves the other style's document
// whole, and so does a recode of the regulation it refers to. Both documents are built,
// replaced and written, and the written words are read.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>

#include "DictFixture.h"
#include "composition/Compose.h"
#include "composition/KiteiList.h"
#include "dictionary/frmDic01.h"
#include "dictionary/frmDic02_2.h"
#include "export/CreationOrder.h"
#include "export/CurrentData.h"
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
};

// データ作成, 置換 and Word for the regulation in the style, as the buttons run them: what the
// written document says, after what 置換 asked first, told and wrote (its line of the element, the first
// line of the document data that `where` picks) and what Word asked on the way.
QStringList printed(const QString& style, const QString& code, const QString& where, const QString& line) {
    SCOPED_TRACE((style + s(" ") + code).toStdString());
    exporting::createDocumentData(*gConn, style, code, false);
    // 置換 first asks whether what the regulation refers to is built.
    const exporting::CreationOrder order = exporting::creationOrder(*gConn, code);
    EXPECT_TRUE(order.markers.isEmpty()) << exporting::creationOrderMessage(order).toStdString();
    const exporting::ReplacementReport report =
        exporting::replacementReport(*gConn, style, code, exporting::runReplacement(*gConn, style, code));
    EXPECT_EQ(report.text, s("置換処理が完了しました。"));
    EXPECT_EQ(gConn->scalar(s("select 本文 from 作成データ where 文章形式Code = ? and 規程Code = ? and ") + where +
                                s(" Order by 順番"),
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
            EXPECT_TRUE(holds(printed(st, moved ? s("77") : s("71"), s("条Code = '7001' and 種別 = '4'"), kPrinted[style - 1]),
                              kPrinted[style - 1]))
                << "style " << style;
        }
        gConn->RollbackTrans();
    }
}

// Both styles' document data of 72 built, numbering its articles apart: ですます調's 72 has 7001
// before 7002, so that its 7002 is 第２条 where である調's is 第１条. 72's 7004, in both styles,
// refers to 7002 (72's ◆0001◆); ですます調's 71 has a 項02 that refers to 7003, which ですます調's 72
// alone holds (71's ◆0003◆). 72 is built in である調 first.
class NumbersOfEachStyle : public BothStyles {
protected:
    void SetUp() override {
        BothStyles::SetUp();
        const QString none = company::kOutsideChapterCode;
        article(s("2"), s("72"), none, s("7001"), s("総則"));
        piece(Kind::Paragraph, s("2"), s("72"), {none, s("7001"), s("01")}, s("この規程は、賃金について定めます。"));
        for (const char* style : {"1", "2"}) {
            article(s(style), s("72"), none, s("7004"), s("休日の支払日"));
            piece(Kind::Paragraph, s(style), s("72"), {none, s("7004"), s("01")},
                  s("◆0001◆の支払日が休日に当たるときは、その前日に支払") + s(*style == '1' ? "う。" : "います。"));
        }
        piece(Kind::Paragraph, s("2"), s("71"), {none, s("7001"), s("02")}, s("基本給は、◆0003◆の定めによります。"));
        gConn->execute(s("update 項 set 変数番号 = instr(項, '◆') > 0"));
        const struct {
            const char *code, *kitei, *article, *paragraph, *targetArticle;
        } references[] = {{"0001", "72", "7004", "01", "7002"}, {"0003", "71", "7001", "02", "7003"}};
        for (const auto& r : references)
            insert(s("変数テーブル番号"), {{"Code", r.code}, {"規程Code", r.kitei}, {"章Code", none}, {"条Code", r.article},
                                          {"項Code", r.paragraph}, {"種別", "4"}, {"変換参照■規程Code", "72"},
                                          {"変換参照■章Code", none}, {"変換参照■条Code", r.targetArticle},
                                          {"変換参照■種別", "3"}});
        for (const char* style : {"1", "2"}) {
            ASSERT_FALSE(composition::composeWholeRegulation(*gConn, s(style), s("72")));
            exporting::createDocumentData(*gConn, s(style), s("72"), false);
        }
        ASSERT_FALSE(composition::composeWholeRegulation(*gConn, s("2"), s("71")));
    }
};

// Each style's line prints the numbers of its own style's document of the regulation referred
// to, or of its own regulation; a target only the other style's document holds is there for
// that style's lines.
TEST_F(NumbersOfEachStyle, ALinePrintsTheNumbersOfItsOwnStylesDocument) {
    const QString paragraph1 = s("条Code = '7001' and 項Code = '01' and 種別 = '4'");
    const QString paragraph2 = s("条Code = '7001' and 項Code = '02' and 種別 = '4'");
    const QString holiday = s("条Code = '7004' and 種別 = '4'");
    const struct {
        const char *style, *code;
        const QString& where;
        QString line;
    } cases[] = {
        {"1", "71", paragraph1, kPrinted[0]},
        {"2", "71", paragraph1, s("手当は月額２万円とし、給与規程第２条の定めにより給与規程の支払日に支払います。")},
        {"2", "71", paragraph2, s("基本給は、給与規程第３条の定めによります。")},
        {"1", "72", holiday, s("前条の支払日が休日に当たるときは、その前日に支払う。")},
        {"2", "72", holiday, s("第２条の支払日が休日に当たるときは、その前日に支払います。")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        EXPECT_TRUE(holds(printed(s(c.style), s(c.code), c.where, c.line), c.line));
    }
}

// The preamble of a user regulation in both styles, sharing its phrase ★0005★ (the row has no
// style), not alike: である調 「当社は、」「★0005★」「の審議を経て、この規程を定める。」, ですます調
// 「この規程は、」「当社の」「★0005★」「の審議を経て定めます。」. The row records the piece of である調.
class PreambleInBothStyles : public DictTest {
protected:
    void SetUp() override {
        DictTest::SetUp();
        gConn->execute(s("insert into 企業情報 default values"));
        const struct {
            const char* style;
            std::vector<const char*> pieces;
        } preambles[] = {
            {"1", {"当社は、", "★0005★", "の審議を経て、この規程を定める。"}},
            {"2", {"この規程は、", "当社の", "★0005★", "の審議を経て定めます。"}},
        };
        for (const auto& p : preambles) {
            kitei(s(p.style), s("70"), s("安全衛生規程"));
            for (size_t i = 0; i < p.pieces.size(); ++i) {
                const bool phrase = s(p.pieces[i]).startsWith(s("★"));
                insert(s("前文"), {{"文章形式Code", s(p.style)}, {"規程Code", "70"}, {"Code", "01"},
                                   {"結合", QString::number(i + 1)}, {"改行", 0}, {"前文", s(p.pieces[i])},
                                   {"変数語句", phrase ? 1 : 0}, {"結合種別", phrase ? "1" : "0"}});
            }
        }
        insert(s("変数テーブル語句"), {{"Code", "0005"}, {"設定内容", s("安全衛生委員会")}, {"規程Code", "70"},
                                      {"結合", "2"}, {"種別", "10"}, {"表示名称", s("委員会の名称")}});
        insert(s("施行日"), {{"文章形式Code", "1"}, {"規程Code", "70"}, {"年月日", "2025/4/1"}});
        ui::setOpenRecorder([](const QString&) {});
    }
    void TearDown() override {
        ui::setOpenRecorder({});
        DictTest::TearDown();
    }

    // ディクショナリ管理 → the style → 規則・規程・労使協定 → 70 → 前文の編集: the row editor, where
    // `edit` works, then 更新 (閉じますか？ はい).
    void editPreamble(const QString& style, const std::function<void(dictionary::frmDic02_2&)>& edit) {
        testing_support::MessageRecorder msgs;
        testing_support::ModalRecorder modals;
        modals.drive([&](QDialog* d) {
            auto* w = testing_support::expectWindow<dictionary::frmDic02_2>(d);
            if (!w) return int(QDialog::Rejected);
            testing_support::showActive(w);
            edit(*w);
            testing_support::clickLikeAPerson(w->Command2);
            return int(QDialog::Accepted);
        });
        gBunshoCode = style;
        dictionary::frmDic01 records;
        testing_support::showActive(records);
        testing_support::clickLikeAPerson(records.cmdFirst);
        ASSERT_EQ(records.txtFields[0]->text(), s("70"));
        testing_support::clickLikeAPerson(records.Command2);
        EXPECT_EQ(modals.shown(), QStringList{s("frmDic02_2")});
        EXPECT_EQ(msgs.texts().last(), s("データ更新が完了しました。\rフォームを閉じますか？")) << msgs.texts().join(s("/")).toStdString();
    }
};

// In one sitting, per style edited: with the other style's preamble composed and printed, the
// marker is moved to another piece (the text rows before it emptied), then dropped (its row
// made a 文章 row); after each, the other style's printed document is still what the buttons
// would write, and prints the phrase built again. Then the other style, taken off the list,
// drops it too: no text holds the marker any more, and its row goes.
TEST_F(PreambleInBothStyles, AMarkerMovedOrDroppedInOneStyleLeavesTheOtherStylesPhrase) {
    const struct {
        const char *edited, *printed;
        std::vector<int> before;  // the edited style's text rows before its marker
        const char* piece;        // the printed style's piece of the marker
        const char* document;     // what the printed style's document says
        int otherRow;             // the printed style's 語句 row
    } cases[] = {
        {"1", "2", {0}, "3", "この規程は、当社の安全衛生委員会の審議を経て定めます。", 2},
        {"2", "1", {0, 1}, "2", "当社は、安全衛生委員会の審議を経て、この規程を定める。", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.edited);
        gConn->BeginTrans();
        const QString edited = s(c.edited), other = s(c.printed);
        ASSERT_FALSE(composition::composeWholeRegulation(*gConn, other, s("70")));
        const QString where = s("種別 = '10' and 結合 = '%1'").arg(s(c.piece));
        auto printsThePhrase = [&] {
            EXPECT_TRUE(holds(printed(other, s("70"), where, s("安全衛生委員会")), s(c.document)));
        };
        // What 置換 and Word ask of the document printed before the edit.
        auto stillCurrent = [&] {
            const exporting::DataComparison now = exporting::compareDocumentData(*gConn, other, s("70"));
            EXPECT_TRUE(now.asReplaced) << now.changedLines.join(s("/")).toStdString();
        };
        printsThePhrase();
        editPreamble(edited, [&](dictionary::frmDic02_2& w) {
            for (int r : c.before) {
                testing_support::clickLikeAPerson(w.Text1[r]);
                QTest::keyClick(w.Text1[r], Qt::Key_A, Qt::ControlModifier);
                QTest::keyClick(w.Text1[r], Qt::Key_Delete);
            }
        });
        stillCurrent();
        printsThePhrase();
        editPreamble(edited, [&](dictionary::frmDic02_2& w) {
            ASSERT_EQ(w.Label8[0]->text(), s("0005"));  // the marker now stands first
            testing_support::clickOption(w.Option1[0]);  // 処理する種別を変更しますか？ はい
        });
        stillCurrent();
        printsThePhrase();
        composition::takeOffList(*gConn, other, s("70"));
        editPreamble(other, [&](dictionary::frmDic02_2& w) {
            ASSERT_EQ(w.Label8[c.otherRow]->text(), s("0005"));
            testing_support::clickOption(w.Option1[c.otherRow]);
        });
        EXPECT_EQ(scalar(s("select count(*) from 変数テーブル語句")).toInt(), 0);
        gConn->RollbackTrans();
    }
}

}  // namespace
}  // namespace dict_test
