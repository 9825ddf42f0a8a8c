// The Code a new phrase or reference takes: none that a text of its regulation holds as a marker,
// row or no row, in either writing style, at any level whose texts hold markers. A text holding a
// marker without a row prints it as it stands, named by 置換's report; were a new row given its
// Code, the text would print the new value (its own element's, in the other style) without a
// word. So for 語句の挿入 and 参照の挿入 in a level editor, and for the Code a recode gives a row
// that meets another of its Code.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "DictFixture.h"
#include "PreambleFixture.h"
#include "company/CascadingLists.h"
#include "composition/Compose.h"
#include "dictionary/Entries.h"
#include "dictionary/frmDic01.h"
#include "dictionary/frmDic03.h"
#include "dictionary/frmDic03_goku.h"
#include "dictionary/frmDic03_sansho.h"
#include "globals/Globals.h"
#include "platform/db/Connection.h"
#include "platform/ui/Opener.h"
#include "support/DictionaryWay.h"
#include "support/Printed.h"
#include "support/ProgramRuns.h"

namespace dict_test {
namespace {

using company::Kind;
using preamble_test::typeText;
using testing_support::clickLikeAPerson;
using testing_support::holds;
using testing_support::standOnRecord;

QString s(const char* t) { return QString::fromUtf8(t); }

// 手当規程 in a style under a Code, chapter 01 総則: 7000 目的 (項01) and 7001 手当, whose 項01 holds
// ★0001★ (the regulation's own value) and ◆0001◆ (7000), and 項02 in である調.
class NewCodes : public DictTest {
protected:
    void SetUp() override {
        DictTest::SetUp();
        gConn->execute(s("insert into 企業情報 default values"));
        ui::setOpenRecorder([](const QString&) {});
    }
    void TearDown() override {
        ui::setOpenRecorder({});
        DictTest::TearDown();
    }
    void regulation(const char* style, const char* code, const char* value) {
        const bool dearu = s(style) == s("1");
        kitei(s(style), s(code), s("手当規程"));
        chapter(s(style), s(code), s("01"), s("総則"));
        article(s(style), s(code), s("01"), s("7000"), s("目的"));
        article(s(style), s(code), s("01"), s("7001"), s("手当"));
        paragraph(style, code, "7000", "01", dearu ? "この規程は、手当について定める。" : "この規程は、手当について定めます。");
        paragraph(style, code, "7001", "01",
                  dearu ? "手当は★0001★とし、◆0001◆により支払う。" : "手当は★0001★とし、◆0001◆により支払います。");
        if (dearu) paragraph(style, code, "7001", "02", "手当は、毎月支払う。");
        if (scalar(s("select count(*) from 変数テーブル語句 where 規程Code = ?"), {s(code)}).toInt()) return;
        insert(s("変数テーブル語句"), {{"Code", "0001"}, {"設定内容", s(value)}, {"規程Code", code}, {"章Code", "01"},
                                      {"条Code", "7001"}, {"項Code", "01"}, {"種別", "4"}, {"表示名称", s("手当の額")}});
        insert(s("変数テーブル番号"), {{"Code", "0001"}, {"規程Code", code}, {"章Code", "01"}, {"条Code", "7001"},
                                      {"項Code", "01"}, {"種別", "4"}, {"変換参照■規程Code", code},
                                      {"変換参照■章Code", "01"}, {"変換参照■条Code", "7000"}, {"変換参照■種別", "3"}});
        insert(s("施行日"), {{"文章形式Code", style}, {"規程Code", code}, {"年月日", "2025/4/1"}});
    }
    // An element's one piece, flagged as the editor flags a text that holds markers.
    void flagged(Kind kind, const char* style, const char* code, const QStringList& codes, const QString& text) {
        piece(kind, s(style), s(code), codes, text);
        const company::Level& l = company::level(kind);
        gConn->execute(s("update %1 set 変数語句 = instr(%2, '★') > 0, 変数番号 = instr(%2, '◆') > 0").arg(l.table, l.textColumn));
    }
    void paragraph(const char* style, const char* code, const char* article, const char* own, const char* text) {
        flagged(Kind::Paragraph, style, code, {s("01"), s(article), s(own)}, s(text));
    }
    // Both styles composed whole, as 作成・改訂 leaves them.
    void composeBoth(const char* code) {
        for (const char* style : {"1", "2"})
            if (scalar(s("select count(*) from 規程 where 文章形式Code = ? and Code = ?"), {s(style), s(code)}).toInt())
                ASSERT_FALSE(composition::composeWholeRegulation(*gConn, s(style), s(code)));
    }
};

// である調's 7001 項02 edited in 「項」の設定 as a clerk opens it: 編集, 「手当は、」 typed over its text,
// 語句の挿入 (a label typed, 決定) or 参照の挿入 (7000 picked, 決定), 「に支払う。」 typed after the
// marker, 更新. Another text holds the marker of the next Code with no row: the same 項 in
// ですます調, another 項 in である調, a 号 in ですます調. The new marker takes the Code after it; the
// phrase given a value, the text without a row prints its marker as it stands and 置換 names it,
// never the new value or the reference's article.
TEST_F(NewCodes, AnInsertedMarkerTakesNoCodeThatAnotherTextHoldsWithoutARow) {
    const struct {
        const char* where;
        const char* style;  // of the text that holds the marker without a row
        Kind kind;
        QStringList codes;
        const char* text;   // %1: the marker; it prints as it stands
        const char* named;  // how 置換 names it, before the marker
    } places[] = {
        {"the same 項 in ですます調", "2", Kind::Paragraph, {s("01"), s("7001"), s("02")}, "手当は、%1に支払います。",
         "第２条第２項〔条7001・項02〕の"},
        {"another 項 in である調", "1", Kind::Paragraph, {s("01"), s("7000"), s("02")}, "定めのない事項は、%1による。",
         "第１条第２項〔条7000・項02〕の"},
        {"a 号 in ですます調", "2", Kind::Item, {s("01"), s("7001"), s("01"), s("01")}, "%1の手当",
         "第２条第１項第１号〔条7001・項01・号01〕の"},
    };
    for (const bool phrase : {true, false})
        for (const auto& c : places) {
            SCOPED_TRACE(std::string(phrase ? "a phrase; " : "a reference; ") + c.where);
            gConn->BeginTrans();
            regulation("1", "71", "月額２万円");
            regulation("2", "71", "月額２万円");
            const QChar mark = phrase ? QChar(u'★') : QChar(u'◆');
            const QString marker = mark + s("0002") + mark;
            flagged(c.kind, c.style, "71", c.codes, s(c.text).arg(marker));

            testing_support::MessageRecorder msgs;
            testing_support::ProgramRuns run;
            testing_support::throughTheDictionary(run, 0, company::level(Kind::Paragraph).name,
                                                  {s("手当規程"), s("総則"), s("手当")}, [&](dictionary::frmDic03* w) {
                clickLikeAPerson(w->cmdLast);
                ASSERT_EQ(w->txtFields[0]->text(), s("02"));
                clickLikeAPerson(w->cmdEdit);
                testing_support::typeOver(w->txtFields[1], s("手当は、"));
                if (phrase) {
                    run.answer<dictionary::frmDic03_goku>([](dictionary::frmDic03_goku* ask) {
                        typeText(ask->Text1, s("支払日"));
                        clickLikeAPerson(ask->Command1);
                    });
                    clickLikeAPerson(w->cmdGoku);
                } else {
                    run.answer<dictionary::frmDic03_sansho>([](dictionary::frmDic03_sansho* pick) {
                        const QStringList entries{s("手当規程"), s("総則"), s("目的")};
                        for (int k = 1; k <= entries.size(); ++k)
                            testing_support::pick(pick->lists().row(k).list, entries[k - 1]);
                        clickLikeAPerson(pick->Command1);
                    });
                    clickLikeAPerson(w->cmdSansho);
                }
                ASSERT_TRUE(run.backIn(w));
                typeText(w->txtFields[1], s("に支払う。"));
                clickLikeAPerson(w->cmdUpdate);
            });
            EXPECT_TRUE(msgs.empty()) << msgs.texts().join(s("/")).toStdString();
            const QString fresh = mark + s("0003") + mark;
            EXPECT_EQ(rows(s("select 項 from 項 where 文章形式Code = '1' and 条Code = '7001' and Code = '02'")),
                      QStringList{s("手当は、%1に支払う。").arg(fresh)});
            // The new phrase given its value (whatever its Code, the row the editor made).
            gConn->execute(s("update 変数テーブル語句 set 設定内容 = '月末' where 規程Code = '71' and 条Code = '7001' "
                             "and 項Code = '02'"));
            composeBoth("71");
            const QStringList printed =
                testing_support::printedWithMarkersWithoutRows(*gConn, s(c.style), s("71"), {s(c.named) + marker});
            EXPECT_TRUE(holds(printed, s(c.text).arg(marker)));
            if (s(c.style) == s("1"))
                EXPECT_TRUE(holds(printed, phrase ? s("手当は、月末に支払う。") : s("手当は、前条に支払う。")));
            gConn->RollbackTrans();
        }
}

// A marker typed by hand into the text being edited (★0002★, which has no row) is no Code of a
// phrase inserted beside it: the insertion takes ★0003★, and 更新 refuses the typed one, which
// would otherwise print the inserted value; taken out with the keys, the text is stored with the
// inserted phrase and its row.
TEST_F(NewCodes, AMarkerTypedInTheTextIsNoCodeOfAnInsertion) {
    regulation("1", "71", "月額２万円");
    testing_support::MessageRecorder msgs;
    testing_support::ProgramRuns run;
    testing_support::throughTheDictionary(run, 0, company::level(Kind::Paragraph).name,
                                          {s("手当規程"), s("総則"), s("手当")}, [&](dictionary::frmDic03* w) {
        QLineEdit* text = w->txtFields[1];
        clickLikeAPerson(w->cmdLast);
        clickLikeAPerson(w->cmdEdit);
        testing_support::typeOver(text, s("手当は★0002★、"));
        run.answer<dictionary::frmDic03_goku>([](dictionary::frmDic03_goku* ask) {
            typeText(ask->Text1, s("支払日"));
            clickLikeAPerson(ask->Command1);
        });
        QTest::keyClick(w, Qt::Key_G, Qt::AltModifier);
        ASSERT_TRUE(run.backIn(w));
        EXPECT_EQ(text->text(), s("手当は★0002★、★0003★"));
        clickLikeAPerson(w->cmdUpdate);
        EXPECT_EQ(msgs.texts(), QStringList{s("「★0002★」はこの規程の語句にありません。「語句の挿入」で入れてください。")});
        msgs.clear();
        // The typed marker taken out: Home, past 手当は, Shift+→ over it, Delete.
        clickLikeAPerson(text);
        QTest::keyClick(text, Qt::Key_Home);
        for (int i = 0; i < 3; ++i) QTest::keyClick(text, Qt::Key_Right);
        for (int i = 0; i < 6; ++i) QTest::keyClick(text, Qt::Key_Right, Qt::ShiftModifier);
        QTest::keyClick(text, Qt::Key_Delete);
        clickLikeAPerson(w->cmdUpdate);
    });
    EXPECT_TRUE(msgs.empty()) << msgs.texts().join(s("/")).toStdString();
    EXPECT_EQ(rows(s("select 項 from 項 where 文章形式Code = '1' and 条Code = '7001' and Code = '02'")),
              QStringList{s("手当は、★0003★")});
    EXPECT_EQ(rows(s("select Code, 設定内容, 表示名称 from 変数テーブル語句 where 項Code = '02'")),
              QStringList{s("0003|★0003★|支払日")});
}

// The next Code of a phrase or reference: after the highest that a row, a marker in a text of
// either style (at any level whose texts hold them) or the editor's unstored insertions hold;
// once 9999 is held, the lowest free; none where every Code is held. The marker without a row
// stands in a sub-item of ですます調.
TEST_F(NewCodes, TheNextCodeIsAfterTheHighestHeldThenTheLowestFree) {
    const QString phrases = company::phraseTable(), references = company::referenceTable();
    const struct {
        const char* what;
        const QString& table;
        const char* rowless;  // the Code of the marker without a row; none for ""
        Kind kind;            // the level of the text that holds it
        const char* rows;     // a row of the table added, or up to it ("..9998")
        QStringList taken;
        const char* next;
    } cases[] = {
        {"rows alone", phrases, "", Kind::Item, "", {}, "0002"},
        {"a marker without a row in a 号", phrases, "0005", Kind::Item, "", {}, "0006"},
        {"a marker without a row in a 号の細分丸, above the editor's", phrases, "0005", Kind::Circled, "", {s("0003")}, "0006"},
        {"a reference marker without a row in a 号の細分イロハ", references, "0004", Kind::Kana, "", {}, "0005"},
        {"9999 held by a row: the lowest free, past a marker without a row", phrases, "0002", Kind::Item, "9999", {}, "0003"},
        {"every Code held, the last by a marker without a row", phrases, "9999", Kind::Item, "..9998", {}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        gConn->BeginTrans();
        regulation("1", "71", "月額２万円");
        regulation("2", "71", "月額２万円");
        if (*c.rowless) {
            const QChar mark = c.table == phrases ? QChar(u'★') : QChar(u'◆');
            QStringList codes{s("01"), s("7001"), s("01")};
            for (Kind k : {Kind::Item, Kind::Circled, Kind::Kana}) {
                codes << s("01");
                flagged(k, "2", "71", codes, (k == c.kind ? mark + s(c.rowless) + mark : QString()) + s("の手当"));
                if (k == c.kind) break;
            }
        }
        if (s(c.rows).startsWith(s("..")))
            gConn->execute(s("with recursive n(i) as (select 2 union all select i + 1 from n where i < ?) "
                             "insert into %1 (Code, 規程Code, 種別) select printf('%04d', i), '71', '4' from n")
                               .arg(c.table),
                           {s(c.rows).mid(2).toInt()});
        else if (*c.rows)
            insert(c.table, {{"Code", c.rows}, {"規程Code", "71"}, {"種別", "4"}});
        EXPECT_EQ(dictionary::nextVariableCode(*gConn, c.table, s("71"), c.taken), s(c.next));
        gConn->RollbackTrans();
    }
}

// である調's 71 given Code 73 in 「規則・規程・協定」の設定 (編集, the Code typed, 更新, はい to the
// question), where ですます調 holds 73, the same 手当規程 with its own ★0001★ and ◆0001◆: 71's rows
// meet 73's under their Codes and take Codes of their own, which である調's text follows. A marker
// of the next Code without a row, in ですます調's text of the same 項 or in である調's own, is no
// Code of theirs: that text prints it as it stands, named by 置換, never 71's value.
TEST_F(NewCodes, ARecodedRowThatMeetsAnotherTakesNoCodeATextHoldsWithoutARow) {
    const struct {
        const char* style;  // of the text that holds ★0002★ without a row
        const char* printed;
    } cases[] = {
        {"2", "手当は月額３万円とし、前条により★0002★支払います。"},
        {"1", "手当は月額２万円とし、前条により★0002★支払う。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style);
        gConn->BeginTrans();
        regulation("1", "71", "月額２万円");
        regulation("2", "73", "月額３万円");
        gConn->execute(s("update 項 set 項 = replace(項, 'により', 'により★0002★') where 文章形式Code = ? and 条Code = '7001' "
                         "and Code = '01'"),
                       {s(c.style)});
        testing_support::MessageRecorder msgs;
        testing_support::ProgramRuns run;
        testing_support::throughTheRegulations(run, 0, [&](dictionary::frmDic01* w) {
            ASSERT_NO_FATAL_FAILURE(standOnRecord(w, s("71")));
            clickLikeAPerson(w->cmdEdit);
            QTest::keyClick(w->txtFields[0], Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(w->txtFields[0], s("73"));
            clickLikeAPerson(w->cmdUpdate);  // はい
        });
        ASSERT_EQ(msgs.messages().size(), 1u) << msgs.texts().join(s("/")).toStdString();
        EXPECT_EQ(msgs.last().title, s("Code変更の確認"));
        EXPECT_EQ(rows(s("select 項 from 項 where 文章形式Code = '1' and 規程Code = '73' and 条Code = '7001' and Code = '01'")),
                  QStringList{s(*c.style == '1' ? "手当は★0003★とし、◆0002◆により★0002★支払う。"
                                                : "手当は★0003★とし、◆0002◆により支払う。")});
        composeBoth("73");
        EXPECT_TRUE(holds(testing_support::printedWithMarkersWithoutRows(*gConn, s(c.style), s("73"),
                                                                         {s("第２条第１項〔条7001・項01〕の★0002★")}),
                          s(c.printed)));
        gConn->RollbackTrans();
    }
}

}  // namespace
}  // namespace dict_test
