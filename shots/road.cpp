// The roads of a user's own dictionary data, driven as a person drives the program: from the
// main window through ディクショナリ管理 to 作成・改訂 and データをWordへ送る. Each window is
// shown and clicked; a picture is taken at each step into KISOKU_SHOTS.
//
// The first road, a user's article (road-NN-....png, road.docx): a level, 次へ, an article and
// its paragraph with a phrase and a reference; the article inserted into 就業規則; the
// phrase's value, データ作成, 置換, Word.
//
// The second road, a user regulation's preamble (road2-NN-....png, road-preamble.docx): the
// regulation added at the level 規則・規程, its preamble written with text rows and a basic
// phrase row; the regulation on the list with its preamble; データ作成, 置換, Word.
//
// The third road, a new user's from a new company to the documents of two, is newuser.cpp;
// what the roads share is Road.h.

#include <QLineEdit>
#include <QPlainTextEdit>

#include "app/frmMain01.h"
#include "company/CascadingLists.h"
#include "company/Markers.h"
#include "composition/frmMakesentaku.h"
#include "composition/frmMakesentakuSub.h"
#include "composition/frmMakesentaku_tsuika.h"
#include "dictionary/frmDic01.h"
#include "dictionary/frmDic02_2.h"
#include "dictionary/frmDic03.h"
#include "dictionary/frmDic03_goku.h"
#include "dictionary/frmDic03_sansho.h"
#include "dictionary/frmDic_kihongoku.h"
#include "dictionary/frmDicsentaku.h"
#include "dictionary/frmDicsentakuSub.h"
#include "export/frmExport.h"
#include "globals/Globals.h"
#include "phrases/frmGokusentakuSub.h"
#include "phrases/frmGokusentaku_01.h"
#include "platform/db/Connection.h"
#include "platform/ui/DataBound.h"
#include "platform/ui/Modal.h"
#include "platform/ui/Opener.h"
#include "support/Docx.h"
#include "Road.h"
#include "support/Fixtures.h"

using namespace testing_support;

namespace {

using namespace roads;

class RoadShots : public ProgramFolder {};

}  // namespace

TEST_F(RoadShots, AUserArticleFromTheDictionaryToWord) {
    MessageRecorder msgs;
    app::frmMain01 main;
    openCompany();  // as 会社指定 does: the main window's task buttons come alive
    QStringList opened;
    ui::setOpenRecorder([&](const QString& path) { opened << path; });
    // The effective date the document's 付則 prints (entered beforehand).
    gConn->execute(s("insert into 施行日 (文章形式Code, 規程Code, 年月日) values ('1', '01', '2026/4/1')"));

    main.show();
    main.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    Road road;
    road.shot(&main, "main");

    // ---- ディクショナリ管理: the article 7000 in chapter 01, then its paragraph.
    road.then("frmDicsentaku", [&](QDialog* d) {
        auto* w = static_cast<dictionary::frmDicsentaku*>(d);
        road.shot(w, "style-page");
        click(w->Command1);
        click(w->Command2);
    });
    road.then("frmDicsentakuSub", [&](QDialog* d) {
        auto* w = static_cast<dictionary::frmDicsentakuSub*>(d);
        click(w->Option2[2]);  // 条
        pick(w->DataCombo1, s("就業規則"));
        pickCode(w->DataCombo2, s("01"));
        road.shot(w, "level-page-articles");
        click(w->Command1);
        // Back from the article editor: the paragraphs of the new article.
        click(w->Option2[3]);  // 項
        pickCode(w->DataCombo3, s("7000"));
        road.shot(w, "level-page-paragraphs");
        click(w->Command1);
        click(w->Command2);
    });
    road.then("frmDic03", [&](QDialog* d) {
        auto* w = static_cast<dictionary::frmDic03*>(d);
        click(w->cmdAdd);
        w->txtFields[1]->insert(s("届出の期限"));  // typed through the input method
        click(w->txtFields[2]);
        w->txtFields[2]->insert(s("届出の期限"));
        click(w->cmdUpdate);
        click(w->cmdLast);
        road.shot(w, "article-added");
        click(w->cmdClose);
    });
    road.then("frmDic03", [&](QDialog* d) {
        auto* w = static_cast<dictionary::frmDic03*>(d);
        click(w->cmdAdd);
        click(w->txtFields[1]);
        w->txtFields[1]->insert(s("従業員は、"));
        click(w->cmdGoku);
        w->txtFields[1]->insert(s("日以内に、"));
        click(w->cmdSansho);
        w->txtFields[1]->insert(s("の定めによる届出をしなければならない。"));
        road.shot(w, "paragraph-typed");
        click(w->cmdUpdate);
        click(w->cmdLast);
        road.shot(w, "paragraph-added");
        click(w->cmdClose);
    });
    road.then("frmDic03_goku", [&](QDialog* d) {
        auto* w = static_cast<dictionary::frmDic03_goku*>(d);
        w->Text1->insert(s("届出の日数（数字のみ、単位：日）"));
        road.shot(w, "phrase-label");
        click(w->Command1);
    });
    road.then("frmDic03_sansho", [&](QDialog* d) {
        auto* w = static_cast<dictionary::frmDic03_sansho*>(d);
        click(w->Option2[3]);  // 条
        pick(w->lists().row(1).list, s("就業規則"));
        pickCode(w->lists().row(2).list, s("01"));
        pickCode(w->lists().row(3).list, s("0001"));
        road.shot(w, "reference-target");
        click(w->Command1);
    });
    click(main.Command4);
    EXPECT_TRUE(road.done());
    road.shot(&main, "main-again");

    // ---- 作成・改訂: 就業規則 on the list and its chapter 01, the new article with it.
    auto lineOf = [](composition::frmMakesentakuSub* v, const QString& code) {
        for (int line = 0; line < v->rowCount(); ++line)
            if (v->shownCode(line) == code) return line;
        return -1;
    };
    road.then("frmMakesentaku", [&](QDialog* d) {
        auto* w = static_cast<composition::frmMakesentaku*>(d);
        click(w->Option2[1]);  // リストに追加
        pickItem(w->DataList1, s("就業規則"));
        click(w->Command1);
        click(w->Option2[0]);  // データ作成
        pickItem(w->DataList1, s("就業規則"));
        road.shot(w, "regulation-list");
        click(w->Command1);
    });
    road.then("frmMakesentakuSub", [&](QDialog* d) {
        auto* v = static_cast<composition::frmMakesentakuSub*>(d);
        act(v, 0, "4");  // a chapter below the title
    });
    road.then("frmMakesentaku_tsuika", [&](QDialog* d) {
        auto* w = static_cast<composition::frmMakesentaku_tsuika*>(d);
        pickCode(w->DataCombo1, s("01"));
        click(w->Command1);
        click(w->Command2);
    });
    // The new article is chosen in the dictionary, so it comes in with its chapter: there is
    // nothing left to add after the chapter's last article.
    road.then("frmMakesentakuSub", [&](QDialog* d) {
        auto* v = static_cast<composition::frmMakesentakuSub*>(d);
        v->scrollTo(lineOf(v, s("7000")));
        road.shot(v, "composition");
        click(v->Command2);
    });
    click(main.Command2);
    EXPECT_TRUE(road.done());

    // ---- データをWordへ送る: the phrase's value, データ作成, 置換, Word.
    sendToWord(road, s("就業規則"), [](exporting::frmExport* w) { click(w->Command6); });  // 埋込語句の設定
    road.then("frmGokusentakuSub", [&](QDialog* d) {
        auto* w = static_cast<phrases::frmGokusentakuSub*>(d);
        pickCode(w->DataCombo2, s("01"));
        pickCode(w->DataCombo3, s("7000"));
        click(w->Command1);
        click(w->Command2);
    });
    road.then("frmGokusentaku_01", [&](QDialog* d) {
        auto* w = static_cast<phrases::frmGokusentaku_01*>(d);
        click(w->Text1[0]);
        QTest::keyClick(w->Text1[0], Qt::Key_A, Qt::ControlModifier);  // the marker a new phrase shows
        w->Text1[0]->insert(s("１４"));
        road.shot(w, "phrase-value");
        click(w->Command2);
        click(w->Command3);
    });
    click(main.Command3);
    EXPECT_TRUE(road.done());

    // What the program said on the way, and the document it wrote.
    qInfo().noquote() << "messages:" << msgs.texts().join(s(" / "));
    keepDocument(opened, "road.docx");
}

// The road of a user regulation's preamble: ディクショナリ管理 (the regulation 70 added at
// the level 規則・規程, 前文の編集 with text rows and a basic phrase row), 作成・改訂 (the
// regulation on the list, its preamble below the title row) and データをWordへ送る (the
// basic phrase replaced by the company's name). Pictures road2-NN-....png, the document
// road-preamble.docx.
TEST_F(RoadShots, AUserRegulationsPreambleFromTheDictionaryToWord) {
    MessageRecorder msgs;
    app::frmMain01 main;
    openCompany();
    QStringList opened;
    ui::setOpenRecorder([&](const QString& path) { opened << path; });
    // Entered beforehand: the company's name (基本設定) and the new regulation's effective date.
    gConn->execute(s("update 企業情報 set \"%1\" = ?").arg(company::companyInfoColumnNames()[0]),
                   {s("株式会社テスト工業")});
    gConn->execute(s("insert into 施行日 (文章形式Code, 規程Code, 年月日) values ('1', '70', '2026/4/1')"));

    main.show();
    main.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    Road road("road2");
    road.shot(&main, "main");

    // ---- ディクショナリ管理: the regulation 70, then its preamble.
    road.then("frmDicsentaku", [&](QDialog* d) {
        auto* w = static_cast<dictionary::frmDicsentaku*>(d);
        click(w->Command1);
        click(w->Command2);
    });
    road.then("frmDicsentakuSub", [&](QDialog* d) {
        auto* w = static_cast<dictionary::frmDicsentakuSub*>(d);
        click(w->Option2[0]);  // 規則・規程・労使協定
        road.shot(w, "level-page-regulations");
        click(w->Command1);
        click(w->Command2);
    });
    road.then("frmDic01", [&](QDialog* d) {
        auto* w = static_cast<dictionary::frmDic01*>(d);
        road.shot(w, "regulations");
        click(w->cmdAdd);
        w->txtFields[0]->insert(s("70"));
        click(w->txtFields[1]);
        w->txtFields[1]->insert(s("安全衛生管理規程"));
        click(w->txtFields[2]);  // the display name comes in as the formal name
        QTest::keyClick(w->txtFields[2], Qt::Key_A, Qt::ControlModifier);
        w->txtFields[2]->insert(s("安全衛生管理に関する規程"));
        click(w->Option1[0]);  // 規則・規程
        road.shot(w, "regulation-typed");
        click(w->cmdUpdate);
        click(w->cmdLast);
        EXPECT_EQ(w->txtFields[0]->text(), s("70"));
        road.shot(w, "regulation-added");
        click(w->Command2);  // 前文の編集
        road.shot(w, "back-from-preamble");  // the records read anew, the first current
        click(w->cmdClose);
    });
    road.then("frmDic02_2", [&](QDialog* d) {
        auto* w = static_cast<dictionary::frmDic02_2*>(d);
        auto write = [&](int r, const char* text) {
            click(w->Text1[r]);
            w->Text1[r]->insertPlainText(s(text));
        };
        write(0, "この規程は、");
        click(w->Option4[1]);  // 基本語句: 処理する種別を変更しますか？ Yes
        click(w->Command4[1]);
        write(2, "における安全衛生管理について、必要な事項を定める。");
        write(3, "従業員は、この規程を守らなければならない。");
        click(w->Check1[2]);  // row 4 begins a new line
        // A 語句 row is not the user's to make here: its button stays disabled.
        EXPECT_FALSE(w->Option2[4]->isEnabled());
        road.shot(w, "preamble-rows");
        click(w->Command2);  // データ更新が完了しました。フォームを閉じますか？ Yes
    });
    road.then("frmDic_kihongoku", [&](QDialog* d) {
        auto* w = static_cast<dictionary::frmDic_kihongoku*>(d);
        pick(w->Combo1, s("事業場名"));
        road.shot(w, "basic-phrase");
        click(w->Command1);  // 更新しました。フォームを閉じますか？ Yes
    });
    click(main.Command4);
    EXPECT_TRUE(road.done());

    // ---- 作成・改訂: the regulation on the list, its preamble below the title row.
    road.then("frmMakesentaku", [&](QDialog* d) {
        auto* w = static_cast<composition::frmMakesentaku*>(d);
        click(w->Option2[1]);  // リストに追加
        pickItem(w->DataList1, s("安全衛生管理規程"));
        road.shot(w, "regulation-to-list");
        click(w->Command1);
        click(w->Option2[0]);  // データ作成
        pickItem(w->DataList1, s("安全衛生管理規程"));
        road.shot(w, "regulation-list");
        click(w->Command1);
    });
    road.then("frmMakesentakuSub", [&](QDialog* d) {
        auto* v = static_cast<composition::frmMakesentakuSub*>(d);
        road.shot(v, "title-only");
        act(v, 0, "3");  // the preamble below the title
    });
    road.then("frmMakesentaku_tsuika", [&](QDialog* d) {
        auto* w = static_cast<composition::frmMakesentaku_tsuika*>(d);
        pickAt(w->DataCombo1, [] { return 0; });
        road.shot(w, "insert-preamble");
        click(w->Command1);
        click(w->Command2);
    });
    road.then("frmMakesentakuSub", [&](QDialog* d) {
        auto* v = static_cast<composition::frmMakesentakuSub*>(d);
        road.shot(v, "composition");
        click(v->Command2);
    });
    click(main.Command2);
    EXPECT_TRUE(road.done());

    // ---- データをWordへ送る: データ作成, 置換, Word.
    sendToWord(road, s("安全衛生管理規程"));
    click(main.Command3);
    EXPECT_TRUE(road.done());

    qInfo().noquote() << "messages:" << msgs.texts().join(s(" / "));
    ASSERT_EQ(opened.size(), 1);
    keepDocument(opened, "road-preamble.docx");
    QStringList texts;
    for (const QString& t : docxTexts(readDocx(opened.front()))) texts << t.trimmed();
    qInfo().noquote() << "document:" << texts.join(s(" | "));
    // The preamble's two paragraphs, the basic phrase as the company's name.
    const qsizetype first = texts.indexOf(s("この規程は、株式会社テスト工業における安全衛生管理について、必要な事項を定める。"));
    EXPECT_GE(first, 0) << texts.join('\n').toStdString();
    EXPECT_EQ(texts.value(first + 1), s("従業員は、この規程を守らなければならない。"));
}
