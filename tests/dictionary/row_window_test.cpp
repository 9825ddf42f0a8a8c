// The row editor of a user regulation's preamble as the user drives it: the fifteen rows
// with their kind changes, the basic-phrase chooser, updates that are stored, refused or
// fail.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QPlainTextEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include "PreambleFixture.h"
#include "dictionary/PreambleWindows.h"
#include "dictionary/frmDic01.h"
#include "dictionary/frmDic02.h"
#include "dictionary/frmDic02_2.h"
#include "dictionary/frmDic_kihongoku.h"
#include "globals/Globals.h"
#include "platform/db/Connection.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/Modal.h"
#include "support/Checks.h"
#include "support/DictionaryWay.h"

using namespace dictionary;
using testing_support::onlyMessage;

namespace preamble_test {
namespace {

class RowWindow : public PreambleTest {
protected:
    void SetUp() override {
        PreambleTest::SetUp();
        addPiece(s("70"), s("1"), false, s("当社は、"));
        addPiece(s("70"), s("2"), true, s("★0005★"), s("1"));
        addPiece(s("70"), s("3"), false, s("☆0030☆"), s("3"));
        addPhrase(s("70"), s("0005"), s("安全衛生委員会"), s("委員会の名称"), s("2"));
    }
    // kind|text|code|value|status of row r as the window shows it (invisible parts blank).
    static QString row(const frmDic02_2& w, int r) {
        const QString kind = w.Option1[r]->isChecked()   ? s("文章")
                             : w.Option2[r]->isChecked() ? s("語句")
                             : w.Option4[r]->isChecked() ? s("基本語句")
                                                         : s("?");
        auto shown = [](QWidget* x, const QString& t) { return x->isHidden() ? QString() : t; };
        return QStringList{kind,
                           shown(w.Text1[r], w.Text1[r]->toPlainText()),
                           shown(w.Label8[r], w.Label8[r]->text()),
                           shown(w.Label6[r], w.Label6[r]->text()),
                           shown(w.Label5[r], w.Label5[r]->text()),
                           shown(w.Command4[r], s("設定"))}
            .join(QLatin1Char('|'));
    }
    static QStringList firstRows(const frmDic02_2& w, int n) {
        QStringList out;
        for (int r = 0; r < n; ++r) out << row(w, r);
        return out;
    }
    const QString textRow = s("文章|||||");
};

TEST_F(RowWindow, TheFactoryOpensTheEditorOfTheRegulationsKind) {
    std::unique_ptr<QDialog> shipped(makePreambleEditor(s("69")));
    std::unique_ptr<QDialog> user(makePreambleEditor(s("70")));
    EXPECT_TRUE(qobject_cast<frmDic02*>(shipped.get()));
    EXPECT_TRUE(qobject_cast<frmDic02_2*>(user.get()));
}

TEST_F(RowWindow, ShowsEachKindInItsRow) {
    frmDic02_2 w;
    showActive(w);
    EXPECT_EQ(w.Label1[1]->text(), s("社内規程"));
    EXPECT_EQ(firstRows(w, 4), (QStringList{s("文章|当社は、||||"), s("語句||0005|安全衛生委員会|既|設定"),
                                            s("基本語句||0030|日付|既|設定"), textRow}));
    EXPECT_EQ(w.Label5[1]->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    EXPECT_TRUE(w.Check1[0]->isChecked());
    EXPECT_FALSE(w.Check1[1]->isChecked());
    EXPECT_TRUE(w.Check1[14]->isHidden());
    for (int r = 0; r < kPreambleRows; ++r) {
        EXPECT_EQ(w.Label3[r]->text(), QString::number(r + 1));
        EXPECT_TRUE(w.Option1[r]->isEnabled() && w.Option4[r]->isEnabled());
        EXPECT_FALSE(w.Option2[r]->isEnabled() || w.Option3[r]->isEnabled() || w.Option5[r]->isEnabled());
    }
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(w.junbiFlag());
}

TEST_F(RowWindow, TheRowsScrollByWholeRows) {
    frmDic02_2 w;
    showActive(w);
    EXPECT_EQ(w.VScroll1->maximum(), 27) << "45 cells less the 18 shown";
    EXPECT_EQ(w.VScroll1->singleStep(), 3);
    std::vector<int> tops;
    for (int r = 0; r < kPreambleRows; ++r) tops.push_back(w.Frame1[r]->y());
    EXPECT_EQ(tops[1] - tops[0], 48);
    QTest::mouseClick(w.VScroll1, Qt::LeftButton, Qt::NoModifier,
                      QPoint(w.VScroll1->width() / 2, w.VScroll1->height() - 4));
    EXPECT_EQ(w.VScroll1->value(), 3);
    EXPECT_EQ(w.Frame1[1]->y(), tops[0]);
    EXPECT_EQ(w.Text1[1]->y(), w.Frame1[1]->y() + 4);
    w.VScroll1->setValue(w.VScroll1->maximum());
    w.VScroll1->setValue(0);
    for (int r = 0; r < kPreambleRows; ++r) EXPECT_EQ(w.Frame1[r]->y(), tops[r]);
    // A row reached from the keyboard comes into view.
    w.Text1[12]->setFocus();
    EXPECT_GT(w.VScroll1->value(), 0);
    EXPECT_GE(w.Text1[12]->y(), 0);
    EXPECT_LE(w.Text1[12]->y() + w.Text1[12]->height(), w.Picture1->height());
}

// Tab goes through every row, the fifteenth included, before it reaches 更新.
TEST_F(RowWindow, TabFromTheFourteenthRowsBreakReachesTheFifteenthRowBeforeUpdate) {
    frmDic02_2 w;
    showActive(w);
    w.VScroll1->setValue(w.VScroll1->maximum());
    clickLikeAPerson(w.Check1[13]);
    ASSERT_EQ(QApplication::focusWidget(), w.Check1[13]);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), w.Option1[14]);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), w.Text1[14]);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), w.Command2);
}

// The notice below the rows shows whole: its lines fit its height, beside the commands.
TEST_F(RowWindow, TheNoticeBelowTheRowsShowsWhole) {
    frmDic02_2 w;
    showActive(w);
    const QLabel* notice = w.Label30;
    EXPECT_LE(notice->heightForWidth(notice->width()), notice->height());
    EXPECT_LE(notice->geometry().bottom(), w.height());
    EXPECT_LE(notice->geometry().right(), w.Command2->x());
    EXPECT_GE(notice->y(), w.Picture1->geometry().bottom());
}

// In use, emptying a row that holds a piece moves the later pieces up: the refusal says so
// and names the row, though no kind was changed. いいえ leaves the row empty with the focus in
// it, to be put back by hand; はい puts every row back as stored.
TEST_F(RowWindow, InUseEmptyingARowIsRefusedAsSuch) {
    useInComposition(s("70"));
    frmDic02_2 w;
    showActive(w);
    const QStringList stored = pieces(s("70"));
    const QString asked = putBackQuestion(s("使用中のデータがあるため、1行目を空にできません。空にすると後の行の分割が繰り上がり、"
                                            "分割の数や種別が変わります。1行目を元に戻してください。"),
                                          s("すべての行"));
    for (bool refill : {false, true}) {
        SCOPED_TRACE(refill ? "with a text in row 4" : "alone");
        clickLikeAPerson(w.Text1[0]);
        QTest::keyClick(w.Text1[0], Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(w.Text1[0], Qt::Key_Delete);
        if (refill) {
            clickLikeAPerson(w.Text1[3]);
            typeText(w.Text1[3], s("追加"));
        }
        const QStringList typed = firstRows(w, 4);
        messages.clear();
        messages.answer(ui::Answer::No);
        clickLikeAPerson(w.Command2);
        EXPECT_TRUE(onlyMessage(messages, asked, s("編集制限"), ui::Icon::Critical, ui::Buttons::YesNo));
        EXPECT_EQ(messages.last().defaultAnswer, ui::Answer::No);
        EXPECT_EQ(pieces(s("70")), stored);
        EXPECT_EQ(firstRows(w, 4), typed);
        EXPECT_EQ(QApplication::focusWidget(), w.Text1[0]);

        messages.clear();
        messages.answer(ui::Answer::Yes);
        clickLikeAPerson(w.Command2);
        EXPECT_TRUE(onlyMessage(messages, asked, s("編集制限"), ui::Icon::Critical, ui::Buttons::YesNo));
        EXPECT_EQ(pieces(s("70")), stored);
        EXPECT_EQ(firstRows(w, 4), (QStringList{s("文章|当社は、||||"), s("語句||0005|安全衛生委員会|既|設定"),
                                                s("基本語句||0030|日付|既|設定"), textRow}));
    }
}

// A basic-phrase row without its phrase stores nothing: 更新 is refused naming the row by its
// number, and the row stays as the user made it, to have its phrase chosen.
TEST_F(RowWindow, ABasicPhraseRowWithoutItsPhraseRefusesTheUpdate) {
    const struct {
        const char* what;
        int row;
    } cases[] = {{"a text row made a basic phrase", 0}, {"an empty row made a basic phrase", 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        frmDic02_2 w;
        showActive(w);
        messages.answer(ui::Answer::Yes);
        clickLikeAPerson(w.Option4[c.row]);
        ASSERT_EQ(row(w, c.row), s("基本語句||||未|設定"));
        const QStringList before = testing_support::allTables(*gConn);
        messages.clear();
        clickLikeAPerson(w.Command2);
        EXPECT_TRUE(onlyMessage(messages,
                                s("%1行目の基本語句が選ばれていません。［設定］で基本語句を選ぶか、"
                                  "種別を「文章」に戻してください。")
                                    .arg(c.row + 1),
                                s("入力エラー"), ui::Icon::Critical));
        EXPECT_EQ(testing_support::allTables(*gConn), before);
        EXPECT_EQ(row(w, c.row), s("基本語句||||未|設定"));
        EXPECT_FALSE(w.isUnloaded());
        EXPECT_TRUE(w.junbiFlag());
        messages.clear();
    }
}

// A phrase row whose phrase record is missing is stored as its piece, and the message names it.
TEST_F(RowWindow, APhraseRowWithoutItsRecordIsNamedInTheMessage) {
    addPiece(s("70"), s("4"), false, s("★0006★"), s("1"));
    frmDic02_2 w;
    showActive(w);
    EXPECT_EQ(row(w, 3), s("語句||0006||未|設定"));
    messages.answer(ui::Answer::OK);
    messages.answer(ui::Answer::No);
    clickLikeAPerson(w.Command2);
    ASSERT_EQ(messages.messages().size(), 2u);
    EXPECT_EQ(messages.messages()[0].text,
              s("次の行の語句は、語句のデータがない（または二つ以上ある）ため、語句を更新できませんでした。"
                "行の分割は更新しました。\r4行目 ★0006★"));
    EXPECT_EQ(messages.messages()[0].title, s("更新エラー"));
    EXPECT_EQ(messages.messages()[1].text, kUpdateDone);
    EXPECT_EQ(pieces(s("70")).at(3), s("4|0|★0006★|1|1|0|1"));
}

TEST_F(RowWindow, ATextRowBecomesABasicPhraseRowOnlyAfterYes) {
    const QString asked = kKindQuestion + s("\r変更すると、1行目の文章「当社は、」は行から消えます。消えた内容は元に戻せません。");
    frmDic02_2 w;
    showActive(w);
    messages.answer(ui::Answer::No);
    clickLikeAPerson(w.Option4[0]);
    EXPECT_TRUE(onlyMessage(messages, asked, s("変更の確認"), ui::Icon::None, ui::Buttons::YesNo));
    EXPECT_EQ(row(w, 0), s("文章|当社は、||||"));
    EXPECT_EQ(w.gyouShubetsu()[0], RowKind::Text);

    messages.clear();
    clickLikeAPerson(w.Option4[0]);
    EXPECT_TRUE(onlyMessage(messages, asked, s("変更の確認"), ui::Icon::None, ui::Buttons::YesNo));
    EXPECT_EQ(row(w, 0), s("基本語句||||未|設定"));
    EXPECT_EQ(w.Label5[0]->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_EQ(w.gyouShubetsu()[0], RowKind::Basic);
    // Back to text: the box is empty; the line-break marks never move.
    messages.clear();
    clickLikeAPerson(w.Option1[0]);
    EXPECT_EQ(row(w, 0), textRow);
    EXPECT_TRUE(w.Check1[0]->isChecked());
    // A click on the kind the row has asks nothing.
    messages.clear();
    clickLikeAPerson(w.Option1[0]);
    EXPECT_TRUE(messages.empty());
}

// A kind change drops what the row holds: the question says what goes, by the row's number, and
// that it cannot be undone, with いいえ its default, so that Enter keeps the row as it was. A row
// that holds nothing is changed on Enter, as before. Asked in real boxes, answered with Enter.
TEST_F(RowWindow, AKindChangeSaysWhatTheRowLosesAndEnterKeepsIt) {
    const struct {
        const char* change;
        int row;
        bool toText;              // 文章; else 基本語句
        const char* typed;        // typed into the row first
        const char* goes;         // what the question names as lost (nullptr: nothing)
        const char* changed;      // the row after Enter where nothing goes
    } cases[] = {
        {"a text typed, to 基本語句", 3, false, "社員の福利のため", "4行目の文章「社員の福利のため」", nullptr},
        {"a stored text, to 基本語句", 0, false, nullptr, "1行目の文章「当社は、」", nullptr},
        {"a phrase, to 文章", 1, true, nullptr, "2行目の語句「安全衛生委員会」", nullptr},
        {"a basic phrase, to 文章", 2, true, nullptr, "3行目の基本語句「日付」", nullptr},
        {"an empty text row, to 基本語句", 4, false, nullptr, nullptr, "基本語句||||未|設定"},
    };
    ui::setMsgBoxResponder({});
    testing_support::ProgramRuns run;
    throughThePreamble(run, s("70"), [&](frmDic02_2* editor) {
        frmDic02_2& w = *editor;
        for (const auto& c : cases) {
            SCOPED_TRACE(c.change);
            if (c.typed) {
                clickLikeAPerson(w.Text1[c.row]);
                typeText(w.Text1[c.row], s(c.typed));
            }
            const QString before = row(w, c.row);
            QString asked, defaultButton;
            const QPointer<QWidget> below(&w);
            run.answer<QMessageBox>([&](QMessageBox* box) {
                asked = box->text().remove(QLatin1Char('\n'));
                if (box->defaultButton()) defaultButton = box->defaultButton()->text();
                QTest::keyClick(box, Qt::Key_Return);
                QTimer::singleShot(0, below.data(), [below] {
                    if (below && !qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) below->activateWindow();
                });
            });
            clickLikeAPerson(c.toText ? w.Option1[c.row] : w.Option4[c.row]);
            ASSERT_TRUE(run.backIn(&w));
            EXPECT_TRUE(asked.startsWith(kKindQuestion)) << asked.toStdString();
            if (c.goes) {
                EXPECT_TRUE(asked.contains(s(c.goes))) << asked.toStdString();
                EXPECT_TRUE(asked.contains(s("元に戻せません。"))) << asked.toStdString();
                EXPECT_EQ(defaultButton, s("いいえ(&N)"));
                EXPECT_EQ(row(w, c.row), before);
            } else {
                EXPECT_EQ(asked, kKindQuestion);
                EXPECT_EQ(defaultButton, s("はい(&Y)"));
                EXPECT_EQ(row(w, c.row), s(c.changed));
            }
        }
        // What was typed goes only with はい to the question of キャンセル.
        run.answer<QMessageBox>([](QMessageBox* box) { QTest::mouseClick(box->button(QMessageBox::Yes), Qt::LeftButton); });
        clickLikeAPerson(w.Command3);
    });
}

TEST_F(RowWindow, APhraseRowLeavesTheWorkCopyInTheTransactionOfItsChange) {
    const QString asked = kKindQuestion + s("\r変更すると、2行目の語句「安全衛生委員会」は行から消えます。消えた内容は元に戻せません。");
    frmDic02_2 w;
    showActive(w);
    ASSERT_EQ(workRows(s("変数テーブル語句更新後")).size(), 1);
    // The change fails: nothing is deleted and the row stays a phrase row.
    const QStringList before = testing_support::allTables(*gConn);
    {
        testing_support::Injected injected(
            *gConn, testing_support::Fault("delete from \"変数テーブル語句更新後\"").describedAs(s("削除エラー")));
        clickLikeAPerson(w.Option1[1]);
    }
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.messages()[0].text, asked);
    EXPECT_TRUE(testing_support::cancellationShown(messages, {.before = {s("削除エラー")}}, 1));
    EXPECT_EQ(testing_support::allTables(*gConn), before);
    EXPECT_EQ(row(w, 1), s("語句||0005|安全衛生委員会|既|設定"));
    messages.clear();
    messages.answer(ui::Answer::No);
    clickLikeAPerson(w.Option1[1]);
    EXPECT_EQ(row(w, 1), s("語句||0005|安全衛生委員会|既|設定"));
    EXPECT_EQ(workRows(s("変数テーブル語句更新後")).size(), 1);
    messages.clear();
    clickLikeAPerson(w.Option1[1]);
    EXPECT_TRUE(onlyMessage(messages, asked, s("変更の確認"), ui::Icon::None, ui::Buttons::YesNo));
    EXPECT_EQ(row(w, 1), textRow);
    EXPECT_TRUE(workRows(s("変数テーブル語句更新後")).isEmpty());
    EXPECT_EQ(workRows(s("変数テーブル語句更新前")).size(), 1);
    EXPECT_FALSE(gConn->inTransaction());
}

TEST_F(RowWindow, EachKindChangeIsOneUserActionWithAtMostOneTransaction) {
    frmDic02_2 w;
    showActive(w);
    int begun = 0;
    gConn->setFaultHook([&](const QString& sql) {
        if (sql.startsWith(s("BEGIN")) || sql.startsWith(s("SAVEPOINT"))) ++begun;
    });
    struct Click {
        const char* name;
        QRadioButton* button;
        ui::Answer answer;
        int transactions;  // BEGIN and SAVEPOINT statements
        RowKind kind;      // the row's kind after the click
    };
    const Click clicks[] = {
        {"text to basic phrase, No", w.Option4[0], ui::Answer::No, 0, RowKind::Text},
        {"text to basic phrase, Yes: nothing to write", w.Option4[0], ui::Answer::Yes, 0, RowKind::Basic},
        {"phrase to text, No", w.Option1[1], ui::Answer::No, 0, RowKind::Phrase},
        {"phrase to text, Yes: its work record goes", w.Option1[1], ui::Answer::Yes, 1, RowKind::Text},
        {"the kind the row has", w.Option1[1], ui::Answer::Yes, 0, RowKind::Text},
    };
    for (const Click& c : clicks) {
        begun = 0;
        messages.clear();
        messages.answer(c.answer);
        clickLikeAPerson(c.button);
        EXPECT_EQ(begun, c.transactions) << c.name;
        EXPECT_LE(messages.messages().size(), 1u) << c.name;
        const int r = c.button == w.Option4[0] ? 0 : 1;
        EXPECT_EQ(w.gyouShubetsu()[r], c.kind) << c.name;
    }
    gConn->setFaultHook({});
}

TEST_F(RowWindow, AnUpdateInUseIsHeldToTheKindsAsLastStored) {
    testing_support::ProgramRuns run;
    throughThePreamble(run, s("70"), [&](frmDic02_2* editor) {
        frmDic02_2& w = *editor;
        run.answer<frmDic_kihongoku>([](frmDic_kihongoku* c) {
            c->Combo1->setCurrentIndex(0);
            clickLikeAPerson(c->Command1);
        });
        // Row 1 becomes the basic phrase 0001 and is stored.
        clickLikeAPerson(w.Option4[0]);
        clickLikeAPerson(w.Command4[0]);
        ASSERT_TRUE(run.backIn(&w));
        messages.clear();
        messages.answer(ui::Answer::No);
        clickLikeAPerson(w.Command2);
        EXPECT_EQ(pieces(s("70")).first(), s("1|0|☆0001☆|1|1|0|3"));
        // Then the preamble is put into the composition: saving it unchanged is no kind change.
        useInComposition(s("70"));
        messages.clear();
        messages.answer(ui::Answer::No);
        clickLikeAPerson(w.Command2);
        EXPECT_TRUE(onlyMessage(messages, kUpdateDone, s("更新完了"), ui::Icon::None, ui::Buttons::YesNo));
    });
}

TEST_F(RowWindow, TheChooserGivesABasicPhraseRowItsCode) {
    testing_support::ProgramRuns run;
    QStringList seen;
    throughThePreamble(run, s("70"), [&](frmDic02_2* editor) {
        frmDic02_2& w = *editor;
        run.answer<frmDic_kihongoku>([&](frmDic_kihongoku* chooser) {
            auto& c = *chooser;
            EXPECT_EQ(gKihongokuGyou, 4);
            EXPECT_EQ(c.Combo1->currentIndex(), -1);
            // Nothing chosen yet.
            clickLikeAPerson(c.Command1);
            EXPECT_EQ(messages.texts().last(), s("基本語句を選択してください。"));
            EXPECT_EQ(messages.last().title, s("基本語句の選択"));
            c.Combo1->setCurrentIndex(2);
            messages.answer(ui::Answer::Yes);
            clickLikeAPerson(c.Command1);
            EXPECT_EQ(messages.texts().last(), s("更新しました。フォームを閉じますか？"));
            EXPECT_TRUE(c.isUnloaded());
        });
        clickLikeAPerson(w.Option4[3]);  // the empty row 4 becomes a basic phrase
        clickLikeAPerson(w.Command4[3]);
        ASSERT_TRUE(run.backIn(&w));
        seen << row(w, 3);
        run.answer<frmDic_kihongoku>([](frmDic_kihongoku* c) {
            EXPECT_EQ(c->Combo1->currentText(), s("日付"));
            clickLikeAPerson(c->Command2);
        });
        clickLikeAPerson(w.Command4[2]);  // row 3 holds 0030: closed without a choice
        ASSERT_TRUE(run.backIn(&w));
        seen << row(w, 2);
        clickLikeAPerson(w.Command4[1]);  // a phrase row opens nothing
        EXPECT_EQ(gKihongokuGyou, 3);
    });
    EXPECT_EQ(run.shown().mid(3), (QStringList{s("frmDic02_2"), s("frmDic_kihongoku"), s("frmDic_kihongoku")}));
    EXPECT_EQ(seen, (QStringList{s("基本語句||0030|日付|既|設定"), s("基本語句||0030|日付|既|設定")}));
    EXPECT_EQ(rows(s("select Code, 行 from 基本語句更新後")), QStringList{s("0030|4")});
    // Closing the editor clears the hand-over.
    EXPECT_EQ(gKihongokuGyou, 0);
    EXPECT_TRUE(gKihongokuCode.isEmpty());
}

// The chooser returns its choice, code and name, to the row that opened it: the row names its
// phrase, whatever the program-wide hand-over holds when the editor is active again.
TEST_F(RowWindow, TheRowTakesTheChoiceTheChooserReturnsWithItsName) {
    testing_support::ProgramRuns run;
    throughThePreamble(run, s("70"), [&](frmDic02_2* editor) {
        frmDic02_2& w = *editor;
        run.answer<frmDic_kihongoku>([](frmDic_kihongoku* c) {
            c->Combo1->setCurrentIndex(c->Combo1->findText(s("従業員氏名")));
            clickLikeAPerson(c->Command1);  // 更新しました。フォームを閉じますか？ Yes
            EXPECT_TRUE(c->isUnloaded());
            // Whatever else the program-wide variables come to hold.
            gKihongokuGyou = 1;
            gKihongokuCode = s("0001");
            gKihongokuMei = s("ほかの値");
        });
        clickLikeAPerson(w.Option4[3]);
        clickLikeAPerson(w.Command4[3]);
        ASSERT_TRUE(run.backIn(&w));  // the editor is active again
        EXPECT_EQ(row(w, 3), s("基本語句||0010|従業員氏名|既|設定"));
        EXPECT_EQ(row(w, 0), s("文章|当社は、||||"));
        EXPECT_EQ(rows(s("select Code, 行 from 基本語句更新後")), QStringList{s("0010|4")});
        messages.answer(ui::Answer::No);
        clickLikeAPerson(w.Command2);
        EXPECT_EQ(pieces(s("70")).at(3), s("4|0|☆0010☆|1|1|0|3"));
        // Read again, the stored row names its phrase too.
        EXPECT_EQ(row(w, 3), s("基本語句||0010|従業員氏名|既|設定"));
    });
}

// The chooser opens with the focus in its list of basic phrases. For a row without one the
// opened list shows none as chosen, so that Enter picks none and 更新 asks for one; Down, then
// Enter, chooses the first. For a row with its phrase the list stands on that one.
TEST_F(RowWindow, TheBasicPhraseListShowsAChoiceOnlyWhenThereIsOne) {
    const struct {
        const char* what;
        int row;
        const char* code;
        int shown;         // the entry the opened list stands on; -1: none
        const char* kept;  // the phrase 更新 records after Enter; nullptr: refused
    } cases[] = {
        {"a row without a phrase", 4, "", -1, nullptr},
        {"a row with 日付", 3, "0030", 2, "0030"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        messages.clear();
        frmDic_kihongoku w(c.row, s(c.code));
        w.load();
        w.show();
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        ASSERT_TRUE(w.Combo1->hasFocus());
        QAbstractItemView* list = w.Combo1->view();
        QTest::keyClick(w.Combo1, Qt::Key_Space);
        ASSERT_TRUE(list->isVisible());
        EXPECT_EQ(list->currentIndex().row(), c.shown);
        QTest::keyClick(list, Qt::Key_Return);
        if (list->isVisible()) QTest::keyClick(list, Qt::Key_Escape);
        EXPECT_EQ(w.Combo1->currentIndex(), c.shown);
        messages.answer(ui::Answer::No);
        clickLikeAPerson(w.Command1);
        if (c.kept) {
            EXPECT_EQ(messages.texts(), QStringList{s("更新しました。フォームを閉じますか？")});
            ASSERT_TRUE(w.choice());
            EXPECT_EQ(w.choice()->code, s(c.kept));
            continue;
        }
        EXPECT_EQ(messages.texts(), QStringList{s("基本語句を選択してください。")});
        EXPECT_FALSE(w.choice());
        // Down, then Enter: the first phrase.
        QTest::keyClick(w.Combo1, Qt::Key_Space);
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Return);
        EXPECT_EQ(w.Combo1->currentText(), s("事業場名"));
    }
}

TEST_F(RowWindow, AChoiceThatCannotBeRecordedLeavesTheRowAsItWas) {
    frmDic_kihongoku c(3, s("0030"));
    c.load();
    EXPECT_EQ(c.Combo1->currentText(), s("日付"));
    c.Combo1->setCurrentIndex(0);
    EXPECT_TRUE(testing_support::cancelsWith(
        *gConn, messages, testing_support::Fault("insert into \"基本語句更新後\"").describedAs(s("書き込みエラー")),
        [&] { c.Command1_Click(); }, {.before = {s("書き込みエラー")}}));
    EXPECT_FALSE(c.choice());
    EXPECT_FALSE(c.isUnloaded());
}

TEST_F(RowWindow, AnUpdateStoresTheRowsAndShowsThemAsStored) {
    frmDic02_2 w;
    showActive(w);
    // Row 1 becomes plain text again with its text, row 5 gets a text after an empty row.
    w.Text1[4]->setPlainText(s("を置く。"));
    w.Check1[3]->setChecked(true);
    w.Text1[0]->setPlainText(s("当社は、次の"));
    messages.answer(ui::Answer::No);
    clickLikeAPerson(w.Command2);
    EXPECT_TRUE(onlyMessage(messages, kUpdateDone, s("更新完了"), ui::Icon::None, ui::Buttons::YesNo));
    EXPECT_EQ(pieces(s("70")), (QStringList{s("1|0|当社は、次の|0|1|0|0"), s("2|1|★0005★|1|1|0|1"),
                                            s("3|0|☆0030☆|1|1|0|3"), s("4|1|を置く。|0|1|0|0")}));
    EXPECT_EQ(firstRows(w, 5), (QStringList{s("文章|当社は、次の||||"), s("語句||0005|安全衛生委員会|既|設定"),
                                            s("基本語句||0030|日付|既|設定"), s("文章|を置く。||||"), textRow}));
    EXPECT_TRUE(w.Check1[2]->isChecked());
    EXPECT_FALSE(w.Check1[3]->isChecked()) << "row 5 shows nothing; its mark was read with row 4's piece";
    EXPECT_EQ(w.shoki().storedCount, 4);
    EXPECT_TRUE(w.junbiFlag());
    EXPECT_FALSE(w.isUnloaded());
    EXPECT_FALSE(ui::hourglassOn());
    // The kinds as stored are what an update in use is held to.
    useInComposition(s("70"));
    messages.clear();
    messages.answer(ui::Answer::Yes);
    clickLikeAPerson(w.Command2);
    EXPECT_TRUE(onlyMessage(messages, kUpdateDone, s("更新完了"), ui::Icon::None, ui::Buttons::YesNo));
    EXPECT_TRUE(w.isUnloaded());
}

TEST_F(RowWindow, ARefusedUpdateShowsTheRowsAsLastReadWithTheirWorkCopy) {
    useInComposition(s("70"));
    frmDic02_2 w;
    showActive(w);
    clickLikeAPerson(w.Option1[1]);  // the phrase row to text: its work record goes
    ASSERT_TRUE(workRows(s("変数テーブル語句更新後")).isEmpty());
    w.Text1[1]->setPlainText(s("委員会"));
    clickLikeAPerson(w.Option4[3]);
    w.Text1[5]->setPlainText(s("六"));
    w.Check1[4]->setChecked(true);
    // いいえ: every row as the clerk made it, the work copy as the rows show it.
    const QStringList made = firstRows(w, 7);
    const QString asked = putBackQuestion(s("使用中のデータがあるため、種別を変更できません。"), s("すべての行"));
    messages.clear();
    messages.answer(ui::Answer::No);
    clickLikeAPerson(w.Command2);
    EXPECT_TRUE(onlyMessage(messages, asked, s("編集制限"), ui::Icon::Critical, ui::Buttons::YesNo));
    EXPECT_EQ(firstRows(w, 7), made);
    EXPECT_TRUE(w.Check1[4]->isChecked());
    EXPECT_TRUE(workRows(s("変数テーブル語句更新後")).isEmpty());
    // はい: every row as read, rows without a piece empty text rows again.
    messages.clear();
    messages.answer(ui::Answer::Yes);
    clickLikeAPerson(w.Command2);
    EXPECT_TRUE(onlyMessage(messages, asked, s("編集制限"), ui::Icon::Critical, ui::Buttons::YesNo));
    EXPECT_EQ(firstRows(w, 7), (QStringList{s("文章|当社は、||||"), s("語句||0005|安全衛生委員会|既|設定"),
                                            s("基本語句||0030|日付|既|設定"), textRow, textRow, textRow, textRow}));
    EXPECT_FALSE(w.Check1[4]->isChecked());
    EXPECT_EQ(workRows(s("変数テーブル語句更新後")).size(), 1);
    // So the phrase the row shows again survives the next update.
    messages.clear();
    messages.answer(ui::Answer::No);
    clickLikeAPerson(w.Command2);
    EXPECT_TRUE(onlyMessage(messages, kUpdateDone, s("更新完了"), ui::Icon::None, ui::Buttons::YesNo));
    EXPECT_EQ(phrases(s("70")), QStringList{s("0005|安全衛生委員会|70|||||||2|10|委員会の名称|1")});
}

// A failed update (another program holds the company, or a write fails midway) is taken back
// whole; the rows stay as the user made them, with the work copy as it was, and 更新 tried
// again stores what the window shows.
TEST_F(RowWindow, AFailedUpdateKeepsTheRowsAsTheUserMadeThemForTheNextUpdate) {
    const std::pair<const char*, int> failures[] = {{"delete from \"前文\"", 1}, {"insert into \"前文\"", 2}};
    for (const auto& [failing, nth] : failures) {
        SCOPED_TRACE(failing);
        frmDic02_2 w;
        showActive(w);
        clickLikeAPerson(w.Option1[1]);  // the phrase row becomes text: its work record goes
        clickLikeAPerson(w.Text1[1]);
        typeText(w.Text1[1], s("委員会"));
        clickLikeAPerson(w.Text1[3]);
        typeText(w.Text1[3], s("を置く。"));
        messages.clear();
        const QStringList stored = pieces(s("70"));
        const QStringList phrasesBefore = phrases(s("70"));
        const QStringList workBefore = workRows(s("変数テーブル語句更新後"));
        EXPECT_TRUE(workBefore.isEmpty());
        {
            testing_support::Injected injected(
                *gConn, testing_support::Fault(failing, nth).describedAs(s("データベースがロックされています。")));
            clickLikeAPerson(w.Command2);
        }
        EXPECT_TRUE(testing_support::cancellationShown(messages, {.before = {s("データベースがロックされています。")}}));
        EXPECT_EQ(pieces(s("70")), stored);
        EXPECT_EQ(phrases(s("70")), phrasesBefore);
        EXPECT_FALSE(gConn->inTransaction());
        EXPECT_FALSE(ui::hourglassOn());
        const QStringList typed{s("文章|当社は、||||"), s("文章|委員会||||"), s("基本語句||0030|日付|既|設定"),
                                s("文章|を置く。||||")};
        EXPECT_EQ(firstRows(w, 4), typed);
        EXPECT_EQ(workRows(s("変数テーブル語句更新後")), workBefore);
        EXPECT_TRUE(w.Command2->isEnabled());
        EXPECT_TRUE(w.junbiFlag());
        EXPECT_FALSE(w.isUnloaded());

        messages.clear();
        messages.answer(ui::Answer::No);
        clickLikeAPerson(w.Command2);
        EXPECT_TRUE(onlyMessage(messages, kUpdateDone, s("更新完了"), ui::Icon::None, ui::Buttons::YesNo));
        EXPECT_EQ(pieces(s("70")), (QStringList{s("1|0|当社は、|0|1|0|0"), s("2|1|委員会|0|1|0|0"),
                                                s("3|0|☆0030☆|1|1|0|3"), s("4|0|を置く。|0|1|0|0")}));
        EXPECT_TRUE(phrases(s("70")).isEmpty());
        EXPECT_EQ(firstRows(w, 4), typed);
        // Back as it was for the next case.
        w.Unload();
        exec(s("delete from 前文"));
        addPiece(s("70"), s("1"), false, s("当社は、"));
        addPiece(s("70"), s("2"), true, s("★0005★"), s("1"));
        addPiece(s("70"), s("3"), false, s("☆0030☆"), s("3"));
        addPhrase(s("70"), s("0005"), s("安全衛生委員会"), s("委員会の名称"), s("2"));
    }
}

TEST_F(RowWindow, MorePiecesStoredThanRowsRefuseTheUpdate) {
    for (int n = 4; n <= 16; ++n) addPiece(s("70"), QString::number(n), false, s("片") + QString::number(n));
    frmDic02_2 w;
    showActive(w);
    const QStringList stored = pieces(s("70"));
    clickLikeAPerson(w.Command2);
    EXPECT_TRUE(onlyMessage(messages,
                            s("保存されている分割の数がこの画面で扱える数(15)を超えているため、更新できません。"),
                            s("編集制限"), ui::Icon::Critical));
    EXPECT_EQ(pieces(s("70")), stored);
}

TEST_F(RowWindow, EachOpeningStartsAfresh) {
    // A choice handed over to an editor closed by an unusual way never reaches the next one.
    gKihongokuGyou = 3;
    gKihongokuCode = s("0001");
    frmDic02_2 w;
    showActive(w);
    EXPECT_EQ(row(w, 2), s("基本語句||0030|日付|既|設定"));
    EXPECT_EQ(gKihongokuGyou, 0);
    // The close box clears what a choice handed over.
    gKihongokuGyou = 3;
    gKihongokuCode = s("0001");
    w.close();
    EXPECT_TRUE(w.isUnloaded());
    EXPECT_EQ(gKihongokuGyou, 0);
    EXPECT_TRUE(gKihongokuCode.isEmpty());
}

TEST_F(RowWindow, AFailedLoadLeavesNothingToStore) {
    testing_support::Injected injected(*gConn, testing_support::Fault("insert into \"変数テーブル語句更新後\""));
    frmDic02_2 w;
    w.load();
    EXPECT_TRUE(testing_support::cancellationShown(messages, {.before = {s("injected")}}));
    EXPECT_FALSE(w.Command2->isEnabled());
    EXPECT_TRUE(workRows(s("変数テーブル語句更新前")).isEmpty());
}

// A refused 更新 of a preamble in use keeps what was typed until the clerk says otherwise: the
// refusal asks whether to put the rows back as stored, いいえ first. Enter or Escape keep every
// row as typed (also those the refusal is not about), for the next 更新; はい puts them back, and
// the window goes on from the keyboard with nothing left to lose. In both editors, reached as a
// clerk reaches them (前文の編集 in 「規則・規程・協定」の設定).
class PreambleRefusal : public PreambleTest {
protected:
    void SetUp() override {
        PreambleTest::SetUp();
        addPiece(s("70"), s("1"), false, s("当社は、"));
        addPiece(s("70"), s("2"), false, s("この規程を定める。"));
        addPiece(s("01"), s("1"), false, s("☆0001☆は、"), s("0"), true);
        addPiece(s("01"), s("2"), true, s("この規則を定める。"), s("0"), true);
        useInComposition(s("70"));
        useInComposition(s("01"));
        ui::setMsgBoxResponder({});
    }
};

QString textOf(QWidget* box) { return static_cast<QPlainTextEdit*>(box)->toPlainText(); }

TEST_F(PreambleRefusal, ARefusedUpdateAsksBeforeItPutsTheRowsBack) {
    const struct {
        const char* editor;
        const char* code;
        const char* stored;  // the second box as stored
    } editors[] = {{"frmDic02_2", "70", "この規程を定める。"}, {"frmDic02", "01", "この規則を定める。"}};
    for (const auto& e : editors) {
        SCOPED_TRACE(e.editor);
        const QStringList stored = pieces(s(e.code));
        testing_support::ProgramRuns run;
        // The second box edited, and a text put in the fifth: one piece more than the
        // composition holds, refused.
        auto edit = [&run, &e](ui::Form* w, QWidget* second, QWidget* fifth, QPushButton* update) {
            const QString typed = s("この定めを置く。");
            testing_support::typeOver(second, typed);
            testing_support::typeOver(fifth, s("附則は別に定める。"));
            for (Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
                QString asked, defaultButton;
                QMessageBox::Icon icon = QMessageBox::NoIcon;
                testing_support::answerBox(run, [&asked, &defaultButton, &icon, key](QMessageBox* box) {
                    asked = box->text().remove(QLatin1Char('\n'));
                    icon = box->icon();
                    if (box->defaultButton()) defaultButton = box->defaultButton()->text();
                    QTest::keyClick(box, key);
                });
                clickLikeAPerson(update);
                ASSERT_TRUE(run.backIn(w));
                EXPECT_TRUE(asked.startsWith(s("使用中のデータがあるため、分割の数を変更できません。"))) << asked.toStdString();
                EXPECT_TRUE(asked.contains(s("元に戻せません。"))) << asked.toStdString();
                EXPECT_EQ(icon, QMessageBox::Critical);
                EXPECT_EQ(defaultButton, s("いいえ(&N)"));
                EXPECT_EQ(textOf(second), typed);
                EXPECT_EQ(textOf(fifth), s("附則は別に定める。"));
            }
            testing_support::answerBox(run, [](QMessageBox* box) {
                QTest::mouseClick(box->button(QMessageBox::Yes), Qt::LeftButton);
            });
            clickLikeAPerson(update);
            ASSERT_TRUE(run.backIn(w));
            EXPECT_EQ(textOf(second), s(e.stored));
            EXPECT_EQ(textOf(fifth), QString());
            // Nothing is left to lose: Escape where the focus is closes the window, unasked (a
            // box would show with no answer for it).
            QWidget* focused = QApplication::focusWidget();
            ASSERT_TRUE(focused && focused->window() == w);
            const QPointer<QWidget> window(w);
            QTest::keyClick(focused, Qt::Key_Escape);
            EXPECT_TRUE(QTest::qWaitFor([window] { return !window || !window->isVisible(); }));
        };
        testing_support::throughTheRegulations(run, 0, [&](dictionary::frmDic01* list) {
            testing_support::standOnRecord(list, s(e.code));
            if (QString::fromLatin1(e.editor) == s("frmDic02_2"))
                run.answer<frmDic02_2>([&](frmDic02_2* w) { edit(w, w->Text1[1], w->Text1[4], w->Command2); });
            else
                run.answer<frmDic02>([&](frmDic02* w) { edit(w, w->Text1[1], w->Text1[4], w->Command2); });
            clickLikeAPerson(list->Command2);
            ASSERT_TRUE(run.backIn(list));
        });
        EXPECT_EQ(pieces(s(e.code)), stored);
    }
}

}  // namespace
}  // namespace preamble_test
