// Pictures of the preamble editors for a person to look at, made by scripts/shots into the
// folder it is given (KISOKU_SHOTS).

#include <QApplication>

#include "Road.h"

#include "dictionary/frmDic02.h"
#include "dictionary/frmDic02_2.h"
#include "dictionary/frmDic_kihongoku.h"
#include "globals/Globals.h"
#include "support/CompoFixture.h"

using dictionary::frmDic02;
using dictionary::frmDic02_2;
using dictionary::frmDic_kihongoku;

namespace {

QString u(const char* t) { return QString::fromUtf8(t); }

class PreambleShots : public compo_test::CompoTest {
protected:
    void SetUp() override {
        CompoTest::SetUp();
        exec(u("insert into 文章形式 (Code, 文章形式) values ('1', 'である調')"));
        exec(
            u("insert into 規程 (文章形式Code, Code, 規程, 正式名称, 選択フラグ, 文章種別) values "
              "('1', '51', '時間外・休日労働協定', '時間外労働及び休日労働に関する協定', 1, '2'), "
              "('1', '70', '安全衛生管理規程', '安全衛生管理規程', 1, '1')"));
        gBunshoCode = u("1");
    }
    // The phrase ★0005★ of 70, its second piece, and 70 the regulation the editor opens.
    void theCommitteeOf70() {
        exec(
            u("insert into 変数テーブル語句 (Code, 設定内容, 規程Code, 結合, 種別, 表示名称, 選択フラグ) values "
              "('0005', '安全衛生委員会', '70', '2', '10', '委員会の名称', 0)"));
        gKiteiCode = u("70");
        gBunshoShubetsu = u("1");
    }
    void piece(const char* kitei, int n, bool kaigyou, const char* text, const char* kind = "0") {
        exec(u("insert into 前文 (文章形式Code, 規程Code, Code, 結合, 改行, 前文, 変数語句, 変更フラグ, 選択フラグ, "
               "結合種別) "
               "values ('1', ?, '01', ?, ?, ?, 0, 1, 1, ?)"),
             {u(kitei), QString::number(n), kaigyou ? 1 : 0, u(text), u(kind)});
    }
};

using testing_support::shoot;

TEST_F(PreambleShots, Windows) {
    testing_support::MessageRecorder msgs;
    piece("51", 1, false, "☆0001☆（以下「会社」という。）と");
    piece("51", 2, true,
          "☆0001☆の労働者の過半数で組織する労働組合（これがない場合にあっては、労働者の過半数を代表する者）である");
    piece("51", 3, true, "☆0010☆（以下「労働者代表」と称する。）");
    piece("51", 4, false,
          "とは、労働基準法第36条第１項の規定に基づき、時間外労働及び休日労働に関し、次のとおり協定する。");
    gKiteiCode = u("51");
    gBunshoShubetsu = u("2");
    {
        frmDic02 w;
        shoot(w, u("frmDic02"));
    }

    piece("70", 1, false, "☆0001☆は、従業員の安全と健康を確保するため、");
    piece("70", 2, false, "★0005★", "1");
    piece("70", 3, false, "を設け、職場における労働災害の防止に努める。", "0");
    piece("70", 4, true, "この規程は、", "0");
    piece("70", 5, false, "☆0030☆", "3");
    piece("70", 6, false, "から施行する。", "0");
    theCommitteeOf70();
    {
        frmDic02_2 w;
        shoot(w, u("frmDic02_2"));
    }
    {
        // Row 4 turned into a basic phrase that has none yet (未), then the rows at their end.
        frmDic02_2 w;
        w.load();
        w.show();
        w.activate();
        w.Option4[3]->click();
        shoot(w, u("frmDic02_2_basic"), false);
        // 更新 refused: the row stays as made, its 設定 with the focus.
        w.Command2->click();
        shoot(w, u("frmDic02_2_unchosen"), false);
        w.VScroll1->setValue(w.VScroll1->maximum());
        shoot(w, u("frmDic02_2_scrolled"), false);
    }
    {
        frmDic_kihongoku w(5, u("0030"));
        shoot(w, u("frmDic_kihongoku"));
    }
}

// The question before a row's kind changes, as a person meets it: row 1's text and row 2's
// phrase would go (いいえ its default), row 7, empty, loses nothing. Pictures kind-change-NN-msg.png.
TEST_F(PreambleShots, AKindChangeNamesWhatTheRowLoses) {
    piece("70", 1, false, "当社は、従業員の安全と健康を確保するため、");
    piece("70", 2, false, "★0005★", "1");
    theCommitteeOf70();
    roads::Road road("kind-change");
    roads::Boxes boxes(road);
    for (int i = 0; i < 3; ++i) boxes.answer(QMessageBox::No);
    frmDic02_2 w;
    testing_support::showActive(w);
    for (QRadioButton* o : {w.Option4[0], w.Option1[1], w.Option4[6]}) roads::click(o);
    for (const QString& box : boxes.seen()) qInfo().noquote() << box;
}

// A refused 更新 of a preamble in use, as a person meets it: row 1 emptied, the refusal asks
// whether to put the rows back (いいえ its default), and いいえ leaves the rows as typed with the
// focus in row 1. Pictures refused-NN-msg.png and refused-kept.png.
TEST_F(PreambleShots, ARefusedUpdateAsksBeforeItPutsTheRowsBack) {
    piece("70", 1, false, "当社は、従業員の安全と健康を確保するため、");
    piece("70", 2, false, "★0005★", "1");
    theCommitteeOf70();
    addUpper({1, u("1"), QVariant(), "", "", "", "", "", "", u("0"), u("")}, u("1"), u("70"));
    addUpper({2, u("10"), QVariant(), "", "", "", "", "", "", u("0"), u("")}, u("1"), u("70"));
    roads::Road road("refused");
    roads::Boxes boxes(road);
    boxes.answer(QMessageBox::No);
    frmDic02_2 w;
    testing_support::showActive(w);
    w.Text1[0]->setPlainText(QString());
    roads::click(w.Command2);
    road.shot(&w, "kept");
    for (const QString& box : boxes.seen()) qInfo().noquote() << box;
}

}  // namespace
