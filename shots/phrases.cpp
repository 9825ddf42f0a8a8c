// Pictures of the phrase windows for a person to look at, and the preview of an article,
// made by scripts/shots into the folder it is given (KISOKU_SHOTS).

#include <QApplication>
#include <QDir>
#include <QAbstractItemView>
#include <QPainter>
#include <QPixmap>
#include <QTest>

#include "PhrasesFixture.h"
#include "company/CascadingLists.h"
#include "globals/Globals.h"
#include "phrases/Preview.h"
#include "phrases/frmGokusentakuSub.h"
#include "phrases/frmGokusentaku_01.h"
#include "platform/word/Document.h"

using phrases::frmGokusentakuSub;
using phrases::frmGokusentaku_01;

namespace phrases_test {
namespace {

class PhraseShots : public PhrasesTest {};
using testing_support::shoot;

TEST_F(PhraseShots, Windows) {
    testing_support::MessageRecorder msgs;
    dictionary();
    variables();
    gBunshoCode = s("1");
    gKiteiCode = s("01");
    gShoCode = s("01");
    gJoCode = s("0010");
    gGokuSubFlag = true;
    { frmGokusentaku_01 w; shoot(w, s("frmGokusentaku_01")); }
    gJoCode = s("0020");
    exec(s("update 変数テーブル語句 set 選択フラグ = 0 where 条Code = '0020'"));
    { frmGokusentaku_01 w; shoot(w, s("frmGokusentaku_01_none")); }
    gJoCode = s("0010");
    {
        exec(s("insert into 規程 (文章形式Code, Code, 規程, 選択フラグ) values ('1', '34', '育児・介護休業規程', 1)"));
        addPhrase(s("0001"), s("★0001★"), s("01"), s("0010"), s("担当者"), true, s("34"));
        gKiteiCode = s("34");
        frmGokusentakuSub w;
        shoot(w, s("frmGokusentakuSub_34"));
        gKiteiCode = s("01");
    }
    {
        exec(s("insert into 項 (文章形式Code, 規程Code, 章Code, 条Code, Code, 選択フラグ, 変数語句) values "
               "('1', '01', '01', '0010', '01', 1, 1)"));
        frmGokusentakuSub w;
        w.load();
        using company::CascadingLists;
        w.lists().gotFocus(CascadingLists::rowOfKind(company::Kind::Chapter));
        w.DataCombo2->setBoundText(s("01"));
        w.lists().gotFocus(CascadingLists::rowOfKind(company::Kind::Article));
        w.DataCombo3->setBoundText(s("0010"));
        shoot(w, s("frmGokusentakuSub"), false);
    }
    for (int k = 20; k <= 40; ++k)
        addPhrase(QStringLiteral("%1").arg(k * 5, 4, 10, QLatin1Char('0')), s("★%1★").arg(k * 5, 4, 10, QLatin1Char('0')),
                  s("01"), s("0010"), s("項目") + QString::number(k));
    {
        frmGokusentaku_01 w;
        w.load();
        w.Text1[0]->setFocus();
        shoot(w, s("frmGokusentaku_01_many_top"), false);
        w.Text1.back()->setFocus();
        shoot(w, s("frmGokusentaku_01_many_end"), false);
    }
}

// The article 目的 in both styles: each style's text holds a 月額 phrase of its own, and both
// hold 担当者 and 期日; each style's window offers what its texts use.
TEST_F(PhraseShots, WindowInEachStyle) {
    testing_support::MessageRecorder msgs;
    dictionary();
    variables();
    exec(s("insert into 章 (文章形式Code, 規程Code, Code, 章, 選択フラグ) values ('2', '01', '01', '総則', 1)"));
    exec(s("insert into 条 (文章形式Code, 規程Code, 章Code, Code, 条, 選択フラグ) values ('2', '01', '01', '0010', '目的', 1)"));
    addPhrase(s("0031"), s("30,000"), s("01"), s("0010"), s("月額"));
    exec(s("insert into 変数テーブル語句 (Code, 設定内容, 規程Code, 章Code, 条Code, 項Code, 結合, 種別, 表示名称, 選択フラグ) "
           "values ('0032', '★0032★', '01', '01', '0010', '01', '', '4', '月額', 1)"));
    exec(s("insert into 項 (文章形式Code, 規程Code, 章Code, 条Code, Code, 結合, 項, 選択フラグ, 変数語句) values "
           "('2', '01', '01', '0010', '01', '0', '★0012★が担当します。★0013★までに、月額★0032★円', 1, 1)"));
    gKiteiCode = s("01");
    gShoCode = s("01");
    gJoCode = s("0010");
    gGokuSubFlag = true;
    for (const char* style : {"1", "2"}) {
        gBunshoCode = s(style);
        frmGokusentaku_01 w;
        shoot(w, s("frmGokusentaku_01_style%1").arg(s(style)));
    }
}

// The article chooser as a person opens it: the chapter list, which holds the focus when the
// window opens, opened by a click; the picture holds the window and the opened list.
TEST_F(PhraseShots, ChooserWithItsChapterListOpened) {
    testing_support::MessageRecorder msgs;
    dictionary();
    variables();
    gBunshoCode = s("1");
    gKiteiCode = s("01");
    frmGokusentakuSub w;
    w.load();
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    QTest::mouseClick(w.DataCombo2, Qt::LeftButton);
    QApplication::processEvents();
    QWidget* popup = w.DataCombo2->view()->window();
    ASSERT_TRUE(popup->isVisible());
    QPixmap picture = w.grab();
    {
        QPainter painter(&picture);
        painter.drawPixmap(popup->mapToGlobal(QPoint(0, 0)) - w.mapToGlobal(QPoint(0, 0)), popup->grab());
    }
    const QString dir = qEnvironmentVariable("KISOKU_SHOTS", s("/tmp/shots"));
    QDir().mkpath(dir);
    picture.save(QDir(dir).filePath(s("frmGokusentakuSub-chapters-opened.png")));
    w.DataCombo2->hidePopup();
}

// The labels of the agreement on overtime work, wider than the designed label column.
TEST_F(PhraseShots, LongLabels) {
    testing_support::MessageRecorder msgs;
    dictionary();
    variables();
    addPhrase(s("0021"), s("15"), s("01"), s("0010"), s("延長することができる時間・１日（数字のみ、単位：時間）"));
    addPhrase(s("0022"), s("45"), s("01"), s("0010"), s("延長することができる時間・１か月（数字のみ、単位：時間、45以下）"));
    addPhrase(s("0023"), s("360"), s("01"), s("0010"), s("延長することができる時間・１年（数字のみ、単位：時間、360以下）"));
    addPhrase(s("0024"), s("4月1日"), s("01"), s("0010"), s("１年の起算日"));
    gBunshoCode = s("1");
    gKiteiCode = s("01");
    gShoCode = s("01");
    gJoCode = s("0010");
    gGokuSubFlag = true;
    frmGokusentaku_01 w;
    shoot(w, s("frmGokusentaku_01_long_labels"));
}

// The preview of an article with every kind of line, saved as preview.docx beside the
// pictures (the script renders it when it can).
TEST_F(PhraseShots, ArticlePreview) {
    int order = 0;
    auto line = [&](const char* kind, const char* piece, const char* kaigyou, const char* tmpl, const char* text) {
        exec(s("insert into 作成データ (順番, 種別, 規程Code, 章Code, 条Code, 結合, 改行, テンプレート, 本文, 文章形式Code) "
               "values (?, ?, '01', '01', '0010', ?, ?, ?, ?, '1')"),
             {++order, s(kind), s(piece), s(kaigyou), s(tmpl), s(text)});
    };
    line("3", "", "", "", "服務規律");
    line("4", "", "", "", "従業員は、この規則を守り、★0012★の指示に従って誠実に職務を行わなければならない。");
    line("4", "1", "1", "", "従業員は、次の事項を守らなければならない。");
    line("4", "2", "1", "", "ただし、☆0001☆が認めた場合はこの限りでない。");
    line("5", "", "", "", "勤務中は職務に専念すること。");
    line("5", "", "", "", "会社の物品を★0013★までに返却すること。");
    line("6", "", "", "", "業務用の物品");
    line("7", "", "", "", "◆0001◆に定める書類");
    line("4", "", "", "3", "");
    line("4", "", "", "", "第◆0002◆条の規定は、この条に準用する。");
    word::Document doc;
    ASSERT_TRUE(phrases::writeArticlePreview(*gConn, s("1"), s("01"), s("01"), s("0010"), doc));
    const QString dir = qEnvironmentVariable("KISOKU_SHOTS", QStringLiteral("/tmp/shots"));
    QDir().mkpath(dir);
    doc.save(QDir(dir).filePath(s("preview.docx")));
}

}  // namespace
}  // namespace phrases_test
