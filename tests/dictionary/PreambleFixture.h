#pragma once
// Regulations whose preambles the editors work on, built from a few SQL rows: the shipped
// 就業規則 ('01', 規則・規程) and 時間外協定 ('51', 協約・協定), and the user's 社内規程 ('70'),
// in style 1 (である調); style 2 knows '70' too.

#include <QString>
#include <QStringList>

class QWidget;
namespace dictionary {
class frmDic02_2;
}

#include <functional>

#include "support/CompoFixture.h"
#include "support/ProgramRuns.h"

namespace preamble_test {

QString s(const char* t);

// Types the text as keys (QTest::keyClicks takes Latin-1 only).
void typeText(QWidget* w, const QString& text);
using testing_support::clickLikeAPerson;
using testing_support::showActive;

// The preamble editor of the user regulation `kitei` (である調) as a clerk opens it, the windows
// run as the program runs them: ディクショナリ管理, である調, 規則・規程・労使協定, the regulation's row
// in 「規則・規程・協定」の設定, 前文の編集. `edit` drives the editor, its children answered on `run` as
// they show; returns when every window has closed.
void throughThePreamble(testing_support::ProgramRuns& run, const QString& kitei,
                        std::function<void(dictionary::frmDic02_2*)> edit);

// The question of a refused 更新 of a preamble in use: the refusal's own sentence, then whether
// to put `what` back as stored (「すべての行」 in the row editor, 「各欄の文」 in the shipped one).
QString putBackQuestion(const QString& refusal, const QString& what);

inline const QString kKindQuestion = QStringLiteral("処理する種別を変更しますか？");
inline const QString kUpdateDone = QStringLiteral("データ更新が完了しました。\rフォームを閉じますか？");

class PreambleTest : public compo_test::CompoTest {
protected:
    void SetUp() override;

    // A stored piece of a preamble.
    void addPiece(const QString& kitei, const QString& ketsugou, bool kaigyou, const QString& text,
                  const QString& joinKind = QStringLiteral("0"), bool sentaku = false, bool henkou = false,
                  const QString& bunsho = QStringLiteral("1"));
    // A preamble phrase (種別 '10') of a regulation.
    void addPhrase(const QString& kitei, const QString& code, const QString& value, const QString& label,
                   const QString& ketsugou = QString(), bool sentaku = false);
    // The preamble stands in the composition of the regulation in the style.
    void useInComposition(const QString& kitei, const QString& bunsho = QStringLiteral("1"));

    // 結合|改行|前文|変数語句|変更フラグ|選択フラグ|結合種別 of the preamble, in Cint(結合) order.
    QStringList pieces(const QString& kitei, const QString& bunsho = QStringLiteral("1"));
    // Code|設定内容|規程Code|章..イロハ|結合|種別|表示名称|選択フラグ of the regulation's phrases, by Code.
    QStringList phrases(const QString& kitei);
    // The same columns of a work table, by Code then ID.
    QStringList workRows(const QString& table);

    // Runs the procedure with its nth statement failing, for n = 1, 2, ... until it runs
    // through (then its changes stay): each failed run leaves every table as it was and no
    // transaction open. Returns the number of statements of the run that went through.
    int sweep(const std::function<void()>& procedure);


    // Answers and records every message box.
    testing_support::MessageRecorder messages;
};

}  // namespace preamble_test
