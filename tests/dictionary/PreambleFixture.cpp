/*
 * Fills a small company with regulations and preamble rows, opens the preamble editor on one of
 * them through the program's own windows, and reads the stored rows back as text lines for exact
 * comparison. SetUp comes first: it stores the styles and regulations the other rows refer to and
 * points the program's globals at one of them. The add helpers then write pieces and phrases, the
 * readers return them in a fixed order, and the sweep runs a procedure against the same
 * connection, gConn.
 */
#include "PreambleFixture.h"

#include <QLineEdit>
#include <QTest>

#include "dictionary/frmDic01.h"
#include "dictionary/frmDic02_2.h"
#include "globals/Globals.h"
#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DataBound.h"
#include "support/Checks.h"
#include "support/DictionaryWay.h"

namespace preamble_test {

QString s(const char* t) { return QString::fromUtf8(t); }

// Sends each QChar as its own press and release under Key_unknown, so the widget gets the
// character from the event's text and not from a key code.
void typeText(QWidget* w, const QString& text) {
    for (const QChar c : text) QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

QString putBackQuestion(const QString& refusal, const QString& what) {
    return refusal + s("\r\r") + what + s("を保存されている内容に戻しますか？\r戻すと、この画面で入力した内容は元に戻せません。"
                                         "入力した内容を直して更新するときは［いいえ］を押してください。");
}

void throughThePreamble(testing_support::ProgramRuns& run, const QString& kitei,
                        std::function<void(dictionary::frmDic02_2*)> edit) {
    testing_support::throughTheRegulations(run, 0, [&run, kitei, edit](dictionary::frmDic01* w) {
        // The field is tested before each click, so a record already showing needs none; if no row
        // matches, the assertion below leaves the lambda and the editor is never opened.
        for (int r = 0; r < w->DataGrid1->model()->rowCount() && w->txtFields[0]->text() != kitei; ++r)
            testing_support::chooseRow(w->DataGrid1, testing_support::RowGesture::Click, r);
        ASSERT_EQ(w->txtFields[0]->text(), kitei);
        // Registered before the click that opens the editor, so that the answer is ready when the
        // window shows.
        run.answer<dictionary::frmDic02_2>(edit);
        clickLikeAPerson(w->Command2);
    });
}

namespace {
// Shared by the insert and both readers: addPhrase's thirteen values follow this order, so a
// column moved here must move there too.
const char* const kPhraseColumns =
    "Code, 設定内容, 規程Code, 章Code, 条Code, 項Code, 号Code, 号の細分丸Code, 号の細分イロハCode, 結合, 種別, "
    "表示名称, "
    "選択フラグ";
}

void PreambleTest::SetUp() {
    CompoTest::SetUp();
    exec(s("insert into 文章形式 (Code, 文章形式) values ('1', 'である調'), ('2', 'ですます調')"));
    exec(
        s("insert into 規程 (文章形式Code, Code, 規程, 変更フラグ, 正式名称, 選択フラグ, 文章種別) values "
          "('1', '01', '就業規則', 0, '就業規則', 1, '1'), "
          "('1', '51', '時間外協定', 0, '時間外労働及び休日労働に関する協定', 1, '2'), "
          "('1', '70', '社内規程', 0, '社内規程', 1, '1'), ('2', '70', '社内規程', 0, '社内規程', 1, '1')"));
    // Globals outlive a test, so each one starts from style 1 and regulation 70 with the
    // gKihongoku values emptied.
    gBunshoCode = s("1");
    gKiteiCode = s("70");
    gBunshoShubetsu = s("1");
    gKihongokuGyou = 0;
    gKihongokuCode.clear();
    gKihongokuMei.clear();
}

void PreambleTest::addPiece(const QString& kitei, const QString& ketsugou, bool kaigyou, const QString& text,
                            const QString& joinKind, bool sentaku, bool henkou, const QString& bunsho) {
    // Either star, ★ or ☆, sets 変数語句: "★0005★" stores 1, "当社は、" stores 0.
    const bool markers = text.contains(QChar(0x2605)) || text.contains(QChar(0x2606));
    exec(s("insert into 前文 (文章形式Code, 規程Code, Code, 結合, 改行, 前文, 変数語句, 変更フラグ, 選択フラグ, "
           "結合種別) "
           "values (?, ?, '01', ?, ?, ?, ?, ?, ?, ?)"),
         {bunsho, kitei, ketsugou, kaigyou ? 1 : 0, text, markers ? 1 : 0, henkou ? 1 : 0, sentaku ? 1 : 0, joinKind});
}

void PreambleTest::addPhrase(const QString& kitei, const QString& code, const QString& value, const QString& label,
                             const QString& ketsugou, bool sentaku) {
    exec(s("insert into 変数テーブル語句 (%1) values (?, ?, ?, '', '', '', '', '', '', ?, '10', ?, ?)")
             .arg(s(kPhraseColumns)),
         {code, value, kitei, ketsugou, label, sentaku ? 1 : 0});
}

void PreambleTest::useInComposition(const QString& kitei, const QString& bunsho) {
    addUpper({1, s("1"), QVariant(), "", "", "", "", "", "", s("0"), s("")}, bunsho, kitei);
    addUpper({2, s("10"), QVariant(), "", "", "", "", "", "", s("0"), s("")}, bunsho, kitei);
}

// Cint sorts 結合 as a number, so piece 10 follows 9 and not 1.
QStringList PreambleTest::pieces(const QString& kitei, const QString& bunsho) {
    return rows(
        s("select 結合, 改行, 前文, 変数語句, 変更フラグ, 選択フラグ, 結合種別 from 前文 where 文章形式Code = ? and "
          "規程Code = ? and Code = '01' Order by Cint(結合)"),
        {bunsho, kitei});
}

QStringList PreambleTest::phrases(const QString& kitei) {
    return rows(s("select %1 from 変数テーブル語句 where 規程Code = ? Order by Code, ID").arg(s(kPhraseColumns)),
                {kitei});
}

// A table name cannot be a bound parameter, so it goes into the SQL text as given.
QStringList PreambleTest::workRows(const QString& table) {
    return rows(s("select %1 from %2 Order by Code, ID").arg(s(kPhraseColumns), table));
}

// A failed sweep is recorded without stopping the test, and the count is still returned.
int PreambleTest::sweep(const std::function<void()>& procedure) {
    int statements = 0;
    EXPECT_TRUE(testing_support::faultSweep(*gConn, procedure, &statements));
    return statements;
}

}  // namespace preamble_test
