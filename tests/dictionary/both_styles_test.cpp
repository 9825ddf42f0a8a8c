// A regulation kept in both writing styles, whose element shares its phrase, its reference into
// another regulation and that regulation's name between the styles (the rows carry no style):
// deleted or recoded in one style in ディクショナリ管理, it leaves the other style's document
// whole, and so does a recode of the regulation it refers to. Both documents are built,
// replaced and written, and the written words are read.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <functional>

#include "DictFixture.h"
#include "app/frmMain01.h"
#include "composition/Compose.h"
#include "composition/KiteiList.h"
#include "composition/frmMakesentaku.h"
#include "dictionary/frmDic01.h"
#include "dictionary/frmDic02_2.h"
#include "export/CreationOrder.h"
#include "export/CurrentData.h"
#include "export/DocumentData.h"
#include "export/Replacement.h"
#include "export/WordOutput.h"
#include "export/frmExport.h"
#include "globals/Globals.h"
#include "platform/db/Connection.h"
#include "platform/ui/Opener.h"
#include "support/Checks.h"
#include "support/DictionaryWay.h"
#include "support/Docx.h"
#include "support/Printed.h"

namespace dict_test {
namespace {

using company::Kind;
using testing_support::holds;
using testing_support::MessageRecorder;
using testing_support::standOnRecord;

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
    return testing_support::printedByTheButtons(*gConn, style, code, [&] {
        EXPECT_EQ(gConn->scalar(s("select 本文 from 作成データ where 文章形式Code = ? and 規程Code = ? and ") + where +
                                    s(" Order by 順番"),
                                {style, code})
                      .toString(),
                  line);
    });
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
                // The question of what the other style keeps, はい.
                ASSERT_EQ(msgs.messages().size(), 1u) << msgs.texts().join(s("/")).toStdString();
                EXPECT_EQ(msgs.last().title, s("Code変更の確認"));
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
        // 72 one regulation in both styles, as it prints: one 正式名称, each style listing it by its
        // own display name.
        gConn->execute(s("update 規程 set 正式名称 = '賃金規程' where Code = '72'"));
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
        {"2", "71", paragraph1, s("手当は月額２万円とし、賃金規程第２条の定めにより賃金規程の支払日に支払います。")},
        {"2", "71", paragraph2, s("基本給は、賃金規程第３条の定めによります。")},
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


// データ作成 of ですます調's 71 over である調's takes である調's 71 off its list as リストから外す
// does, what である調 composed of it with it; 72 stays as it was. Each statement failing in turn
// leaves every table as it was.
TEST_F(BothStyles, BuildingOverTheOtherStyleTakesItsRegulationOffTheListWhole) {
    int statements = 0;
    EXPECT_TRUE(testing_support::faultSweep(
        *gConn, [] { exporting::createDocumentData(*gConn, s("2"), s("71"), true); }, &statements));
    const QString composed = s("select count(*) from 作成データ補助～条 where 文章形式Code = '1' and 規程Code = ?");
    EXPECT_EQ(scalar(composed, {s("71")}).toInt(), 0);
    EXPECT_GT(scalar(composed, {s("72")}).toInt(), 0);
    EXPECT_EQ(rows(s("select Code, 選択フラグ from 規程 where 文章形式Code = '1' order by Code")),
              (QStringList{s("71|0"), s("72|1")}));
}

// ---------------------------------------------------------------------------------------
// One Code in the windows, as a clerk goes through them from the main window

// The company of BothStyles on the main window, shown and active as a clerk finds it.
class BothStylesOnTheMainWindow : public BothStyles {
protected:
    void SetUp() override {
        // Made before the company opens, as the program starts: the task buttons follow it.
        main = std::make_unique<app::frmMain01>();
        gMainForm = main.get();
        ASSERT_NO_FATAL_FAILURE(BothStyles::SetUp());
        testing_support::showActive(static_cast<QWidget*>(main.get()));
        main->Form_Activate();
    }
    void TearDown() override {
        BothStyles::TearDown();
        gMainForm = nullptr;
        main.reset();
    }
    std::unique_ptr<app::frmMain01> main;
};

// ［データをWordへ送る］: 規則・規程, the style (0 である調, 1 ですます調), the regulation as its list
// shows it, データ作成 (its questions answered as `msgs` is told), 閉じる.
void buildInTheExportWindow(testing_support::ModalRecorder& modals, QPushButton* opener, int style, const QString& name) {
    modals.drive([style, name](QDialog* d) {
        auto* w = testing_support::shown<exporting::frmExport>(d);
        if (!w) return 0;
        testing_support::clickOption(w->Option4[0]);
        testing_support::clickOption(w->Option2[size_t(style)]);
        testing_support::clickEntry(style == 0 ? w->DataList1 : w->DataList2, name);
        testing_support::clickLikeAPerson(w->Command5);
        testing_support::clickLikeAPerson(w->Command2);
        return 0;
    });
    testing_support::clickLikeAPerson(opener);
}

// For a client who keeps only the ですます調 version of its 手当規程: データ作成 in ですます調
// takes である調's 71 off its list as リストから外す takes it, its question saying that what
// である調 composed goes; ディクショナリ管理 then deletes である調's 71, its question saying what
// ですます調 keeps.
TEST_F(BothStylesOnTheMainWindow, ARegulationTheOtherStylesBuildTookOffTheListIsDeleted) {
    MessageRecorder msgs;
    testing_support::ModalRecorder modals;
    buildInTheExportWindow(modals, main->Command3, 1, s("手当規程"));
    EXPECT_EQ(msgs.texts(),
              (QStringList{s("である調の同Codeの規則・規程がデータ作成済です。\rそのデータを未選択の状態に戻し、ですます調のデータと"
                             "置き換えますか？\r\r※である調はリストから外します！\rである調の作成データは元に戻せません。\r"
                             "である調の「手当規程」をリストから外すと、作成・改訂で組み立てたこの規程の内容（前文・章・条など）が"
                             "削除されます。削除した内容は元に戻せません。ディクショナリの規程と条文は残ります。"),
                           s("データ作成が完了しました。")}));
    EXPECT_EQ(scalar(s("select count(*) from 作成データ補助～条 where 文章形式Code = '1' and 規程Code = '71'")).toInt(), 0);

    msgs.clear();
    testing_support::throughTheRegulations(modals, 0, [&](dictionary::frmDic01* w) {
        ASSERT_NO_FATAL_FAILURE(standOnRecord(w, s("71")));
        testing_support::clickLikeAPerson(w->cmdDelete);  // はい
    });
    testing_support::clickLikeAPerson(main->Command4);
    EXPECT_EQ(msgs.texts(), QStringList{s(" 71 手当規程 を削除しますか？\r前文および章以下のデータがある場合は、それらも一緒に削除"
                                           "します。\rですます調の規程71「手当規程」は削除しません。その前文・章以下のデータ、語句と参照、"
                                           "施行日（令和07年4月1日）はそのまま残ります。\r削除したデータは元に戻せません。")});
    EXPECT_EQ(scalar(s("select count(*) from 規程 where 文章形式Code = '1' and Code = '71'")).toInt(), 0);
    // ですます調's 71 prints as it did.
    EXPECT_TRUE(holds(printed(s("2"), s("71"), s("条Code = '7001' and 種別 = '4'"), kPrinted[1]), kPrinted[1]));
}

// である調's 71, on its list and composed, is refused deletion; the refusal's way, followed as it
// reads (the windows closed, 作成・改訂 → its style → its 処理区分 → the regulation → 更新, then
// ディクショナリ管理 again), deletes it, and ですます調's 71 prints as it did.
TEST_F(BothStylesOnTheMainWindow, TheWayOutOfARefusedDeletionIsFollowedToItsEnd) {
    MessageRecorder msgs;
    testing_support::ModalRecorder modals;
    auto deleteInTheDictionary = [&] {
        testing_support::throughTheRegulations(modals, 0, [&](dictionary::frmDic01* w) {
            ASSERT_NO_FATAL_FAILURE(standOnRecord(w, s("71")));
            testing_support::clickLikeAPerson(w->cmdDelete);
        });
        testing_support::clickLikeAPerson(main->Command4);
    };
    deleteInTheDictionary();
    ASSERT_EQ(msgs.messages().size(), 1u);
    const QString refusal = msgs.last().text;
    EXPECT_TRUE(refusal.startsWith(s("作成データとして使用中なので削除できません。"))) << refusal.toStdString();
    const QRegularExpressionMatch way = QRegularExpression(
        s("［作成・改訂］で文章形式「(.+?)」と処理区分「(.+?)」を選び、「(.+?)」を選んで［更新］を押してから、もう一度"
          "［ディクショナリ管理］で削除してください。")).match(refusal);
    ASSERT_TRUE(way.hasMatch()) << refusal.toStdString();

    msgs.clear();
    modals.drive([&](QDialog* d) {
        auto* w = testing_support::shown<composition::frmMakesentaku>(d);
        if (!w) return 0;
        auto byCaption = [](const std::vector<QRadioButton*>& options, const QString& caption) -> QRadioButton* {
            for (QRadioButton* o : options)
                if (o->text() == caption) return o;
            return nullptr;
        };
        QRadioButton* style = byCaption(w->Option1, way.captured(1));
        QRadioButton* action = byCaption(w->Option2, way.captured(2));
        EXPECT_TRUE(style && action) << refusal.toStdString();
        if (!style || !action) return 0;
        testing_support::clickOption(style);
        testing_support::clickOption(action);
        testing_support::clickEntry(style == w->Option1[0] ? w->DataList1 : w->DataList2, way.captured(3));
        testing_support::clickLikeAPerson(w->Command1);  // はい to what goes with it
        testing_support::clickLikeAPerson(w->Command2);
        return 0;
    });
    testing_support::clickLikeAPerson(main->Command2);
    ASSERT_EQ(msgs.messages().size(), 1u);
    EXPECT_EQ(msgs.last().title, s("リストから外す確認"));

    msgs.clear();
    deleteInTheDictionary();  // はい
    ASSERT_EQ(msgs.messages().size(), 1u);
    EXPECT_TRUE(msgs.last().text.startsWith(s(" 71 手当規程 を削除しますか？"))) << msgs.last().text.toStdString();
    EXPECT_EQ(scalar(s("select count(*) from 規程 where 文章形式Code = '1' and Code = '71'")).toInt(), 0);
    EXPECT_EQ(scalar(s("select count(*) from 作成データ補助～条 where 文章形式Code = '1' and 規程Code = '71'")).toInt(), 0);
    EXPECT_TRUE(holds(printed(s("2"), s("71"), s("条Code = '7001' and 種別 = '4'"), kPrinted[1]), kPrinted[1]));
}

// である調 holds 71「七一規程」 dated 2020/4/1 and 2024/10/1; 01 in both styles names it in its
// 第67条 by 参照の挿入 → 規則・規程・労使協定の名称. Each is composed in its styles.
class OneCodeOnTheMainWindow : public DictTest {
protected:
    void SetUp() override {
        main = std::make_unique<app::frmMain01>();
        gMainForm = main.get();
        ASSERT_NO_FATAL_FAILURE(DictTest::SetUp());
        gConn->execute(s("insert into 企業情報 default values"));
        const QString none = company::kOutsideChapterCode;
        regulation("1", "71", "七一規程", "7001", "手当", "手当は、月額で支払う。");
        regulation("1", "01", "就業規則", "0067", "細則", "細目は、◆0001◆の定めるところによる。");
        regulation("2", "01", "就業規則", "0067", "細則", "細目は、◆0001◆の定めるところによります。");
        gConn->execute(s("update 項 set 変数番号 = instr(項, '◆') > 0"));
        insert(s("変数テーブル番号"), {{"Code", "0001"}, {"規程Code", "01"}, {"章Code", none}, {"条Code", "0067"},
                                      {"項Code", "01"}, {"種別", "4"}, {"変換参照■規程Code", "71"},
                                      {"変換参照■種別", company::kRegulationNameKind}});
        for (const char* date : {"2020/4/1", "2024/10/1"})
            insert(s("施行日"), {{"文章形式Code", "1"}, {"規程Code", "71"}, {"年月日", date}});
        insert(s("施行日"), {{"文章形式Code", "1"}, {"規程Code", "01"}, {"年月日", "2025/4/1"}});
        for (const char* style : {"1", "2"}) ASSERT_FALSE(composition::composeWholeRegulation(*gConn, s(style), s("01")));
        ASSERT_FALSE(composition::composeWholeRegulation(*gConn, s("1"), s("71")));
        ui::setOpenRecorder([](const QString&) {});
        testing_support::showActive(static_cast<QWidget*>(main.get()));
        main->Form_Activate();
    }
    void TearDown() override {
        ui::setOpenRecorder({});
        DictTest::TearDown();
        gMainForm = nullptr;
        main.reset();
    }
    // A regulation of the style with one article outside chapters and its 項01.
    void regulation(const char* style, const char* code, const char* name, const char* article, const char* heading,
                    const char* text) {
        const QString none = company::kOutsideChapterCode;
        kitei(s(style), s(code), s(name));
        chapter(s(style), s(code), none, QString());
        this->article(s(style), s(code), none, s(article), s(heading));
        piece(Kind::Paragraph, s(style), s(code), {none, s(article), s("01")}, s(text));
    }
    // ディクショナリ管理 → である調 → 規則・規程・労使協定 → the Code → 編集, the new Code typed into
    // the Code field (and a 正式名称 into its field where one is given), 更新 (answered as `msgs` is
    // told; ｷｬﾝｾﾙ where the entry stays open), then each window closed.
    void recode(const char* code, const char* newCode, const char* formal = nullptr) {
        testing_support::ModalRecorder modals;
        testing_support::throughTheRegulations(modals, 0, [&](dictionary::frmDic01* w) {
            ASSERT_NO_FATAL_FAILURE(standOnRecord(w, s(code)));
            testing_support::clickLikeAPerson(w->cmdEdit);
            EXPECT_EQ(QApplication::focusWidget(), w->txtFields[0]);
            QTest::keyClick(w->txtFields[0], Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(w->txtFields[0], s(newCode));
            if (formal) {
                testing_support::clickLikeAPerson(w->txtFields[2]);
                w->txtFields[2]->selectAll();
                w->txtFields[2]->insert(s(formal));
            }
            testing_support::clickLikeAPerson(w->cmdUpdate);
            recodeEnded = w->cmdAdd->isVisible();
            // The entry left open: the window closed as the program closes it, without a question.
            if (!recodeEnded) w->Unload();
        });
        testing_support::clickLikeAPerson(main->Command4);
    }
    std::unique_ptr<app::frmMain01> main;
    bool recodeEnded = false;
};

// The issue a clerk meets: ですます調 holds another regulation, 77「七七規程」 dated 2019/1/1, and
// である調's 71「七一規程」 is given Code 77: refused, one Code being one regulation, naming where
// the names differ and the two ways on. Following the way to the same regulation (its 正式名称
// typed as ですます調's), the record leaves 七一規程 and joins 七七規程: the question names the name
// typed, that 71's dates stay under 71, that 01's texts go on naming 七一規程 (no regulation
// left under 71: 置換 names them) and what each style's 付則 will print; いいえ leaves everything
// as it was, the entry still open; はい joins the record to ですます調's 77, and each style's 77
// prints 77's dates and none of 71's, while 01 never prints 七七規程 for the regulation it named.
TEST_F(OneCodeOnTheMainWindow, ARecodeOntoACodeTheOtherStyleHoldsJoinsTheDatesAfterAsking) {
    regulation("2", "77", "七七規程", "7001", "旅費", "旅費は、実費を支払います。");
    insert(s("施行日"), {{"文章形式Code", "2"}, {"規程Code", "77"}, {"年月日", "2019/1/1"}});
    ASSERT_FALSE(composition::composeWholeRegulation(*gConn, s("2"), s("77")));
    const QStringList before = snapshot();
    {
        MessageRecorder msgs;
        recode("71", "77");
        ASSERT_EQ(msgs.messages().size(), 1u) << msgs.texts().join(s("/")).toStdString();
        EXPECT_EQ(msgs.last().buttons, ui::Buttons::OK);
        for (const QString& line : {s("正式名称が「七一規程」と「七七規程」で違う（「一」と「七」のところ）ので"),
                                    s("別の規程のまま変更するには、Codeを空いているCode 70にしてください。"),
                                    s("ですます調の規程77と同じ規程にするには、正式名称を「七七規程」にしてください。")})
            EXPECT_TRUE(msgs.last().text.contains(line)) << msgs.last().text.toStdString() << "\n" << line.toStdString();
        EXPECT_FALSE(recodeEnded);
        EXPECT_EQ(snapshot(), before);
    }
    // The lines a clerk reads there (the whole text is the procedure's test's).
    const QStringList named{s("Code 71「七一規程」を、別の規程「七一規程」（正式名称「七七規程」）としてCode 77に変更します。"),
                            s("Code 71の施行日（令和02年4月1日、令和06年10月1日）は移しません。"),
                            s("ですます調には規程77「七七規程」があります。"),
                            s("Code 77の施行日：平成31年1月1日\r"),
                            s("変更後は、である調「七一規程」とですます調「七七規程」の付則に、平成31年1月1日（施行）を印刷します。"),
                            s("次の条文は、規程71「七一規程」を参照しています。別の規程になる規程77「七一規程」には移らず、引き続き規程71を参照します。"
                              "Code 71の規程はなくなるので、置換で、参照先がディクショナリにないと名前が出ます。\r"
                              "文章形式「である調」 就業規則 〔条0067・項01〕「細目は、…の定めるところによる。」\r"
                              "文章形式「ですます調」 就業規則 〔条0067・項01〕「細目は、…の定めるところによります。」\r\r")};

    MessageRecorder msgs;
    msgs.answer(ui::Answer::No);
    recode("71", "77", "七七規程");
    ASSERT_EQ(msgs.messages().size(), 1u) << msgs.texts().join(s("/")).toStdString();
    const QString question = msgs.last().text;
    for (const QString& line : named) EXPECT_TRUE(question.contains(line)) << line.toStdString() << "\n" << question.toStdString();
    EXPECT_EQ(msgs.last().title, s("Code変更の確認"));
    EXPECT_EQ(msgs.last().buttons, ui::Buttons::YesNo);
    EXPECT_FALSE(recodeEnded);  // the entry stays open
    EXPECT_EQ(snapshot(), before);

    msgs.clear();
    recode("71", "77", "七七規程");  // はい
    EXPECT_EQ(msgs.texts(), QStringList{question});
    EXPECT_TRUE(recodeEnded);
    EXPECT_EQ(rows(s("select 文章形式Code, Code from 規程 where Code in ('71', '77') order by 文章形式Code")),
              (QStringList{s("1|77"), s("2|77")}));
    EXPECT_EQ(rows(s("select 規程Code, 年月日 from 施行日 where 規程Code in ('71', '77') order by CDate(年月日)")),
              (QStringList{s("77|2019/1/1"), s("71|2020/4/1"), s("71|2024/10/1")}));
    const QStringList supplementary{s("付則　この規程は平成31年1月1日から施行")};
    const struct {
        const char* style;
        const char* line;
    } documents[] = {{"1", "手当は、月額で支払う。"}, {"2", "旅費は、実費を支払います。"}};
    for (const auto& d : documents) {
        SCOPED_TRACE(d.style);
        const QStringList texts = printed(s(d.style), s("77"), s("種別 = '4'"), s(d.line));
        for (const QString& line : supplementary) EXPECT_TRUE(holds(texts, line));
        EXPECT_FALSE(holds(texts, s("改訂")));
    }
    // 01 goes on naming 71, which no regulation holds: 置換 names it in each style.
    for (const char* style : {"1", "2"}) {
        SCOPED_TRACE(style);
        ASSERT_FALSE(exporting::createDocumentData(*gConn, s(style), s("01"), false));
        const std::vector<exporting::UnresolvedReference> unresolved = exporting::runReplacement(*gConn, s(style), s("01"));
        ASSERT_EQ(unresolved.size(), 1u);
        EXPECT_TRUE(unresolved.front().text().endsWith(s("（参照先：規程Code 71（ディクショナリにありません））")))
            << unresolved.front().text().toStdString();
    }
}

// 71 held by である調 alone is given Code 77 with no question; every text that named it, in
// either style, names it still, and its dates are 77's.
TEST_F(OneCodeOnTheMainWindow, ARecodeOfARegulationOneStyleHoldsTakesItsNameAndDatesAlong) {
    MessageRecorder msgs;
    recode("71", "77");
    EXPECT_TRUE(msgs.empty()) << msgs.texts().join(s("/")).toStdString();
    EXPECT_TRUE(recodeEnded);
    EXPECT_EQ(rows(s("select 文章形式Code, Code from 規程 where Code in ('71', '77')")), QStringList{s("1|77")});
    EXPECT_EQ(rows(s("select 規程Code, 年月日 from 施行日 where 規程Code in ('71', '77') order by ID")),
              (QStringList{s("77|2020/4/1"), s("77|2024/10/1")}));
    for (const auto& [style, line] : {std::pair{"1", "細目は、七一規程の定めるところによる。"},
                                      std::pair{"2", "細目は、七一規程の定めるところによります。"}})
        EXPECT_TRUE(holds(printed(s(style), s("01"), s("条Code = '0067' and 種別 = '4'"), s(line)), s(line)));
}

}  // namespace
}  // namespace dict_test
