// Every window that opens a child window, run as the program runs it: opened from the window
// that opens it in the program, the child opened the three ways a clerk opens one (a click on
// its button, the button's access key, Enter on the button reached with Tab) and closed again.
// The window steps aside while the child is open; when it comes back, the control the user left
// holds what it held (a text box its text, cursor and selection; a list its entry) and the
// focus stands where it stood.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

#include "company/Levels.h"
#include "company/frmKakusyusettei.h"
#include "company/frmKihon.h"
#include "company/frmSekoubi.h"
#include "composition/Compose.h"
#include "composition/KiteiList.h"
#include "composition/frmMakesentaku.h"
#include "composition/frmMakesentakuSub.h"
#include "composition/frmMakesentakuSub2.h"
#include "composition/frmMakesentaku_kaijo.h"
#include "composition/frmMakesentaku_tsuika.h"
#include "dictionary/frmDic01.h"
#include "dictionary/frmDic02_2.h"
#include "dictionary/frmDic03.h"
#include "dictionary/frmDic03_goku.h"
#include "dictionary/frmDic03_sansho.h"
#include "dictionary/frmDic_kihongoku.h"
#include "dictionary/frmDicsentaku.h"
#include "dictionary/frmDicsentakuSub.h"
#include "export/DocumentData.h"
#include "export/frmExport.h"
#include "globals/Globals.h"
#include "import/frmCopy01.h"
#include "import/frmCopy02.h"
#include "import/frmCopy03.h"
#include "phrases/frmGokusentakuSub.h"
#include "phrases/frmGokusentaku_01.h"
#include "platform/db/Connection.h"
#include "platform/ui/DataBound.h"
#include "support/DictionaryWay.h"
#include "support/Fixtures.h"
#include "support/ProgramRuns.h"

namespace {

using namespace testing_support;
using company::Kind;

QString s(const char* t) { return QString::fromUtf8(t); }

// What a control shows of what the user left in it.
QString stateOf(const QWidget* w) {
    if (!w) return s("nothing");
    const QString name = w->objectName() + s(": ");
    if (const auto* box = qobject_cast<const QLineEdit*>(w))
        return name + s("「%1」 cursor %2, selected from %3 「%4」")
                          .arg(box->text())
                          .arg(box->cursorPosition())
                          .arg(box->selectionStart())
                          .arg(box->selectedText());
    if (const auto* box = qobject_cast<const QPlainTextEdit*>(w)) {
        const QTextCursor c = box->textCursor();
        return name + s("「%1」 cursor %2, anchor %3").arg(box->toPlainText()).arg(c.position()).arg(c.anchor());
    }
    if (const auto* list = qobject_cast<const QComboBox*>(w))
        return name + s("「%1」 entry %2 of %3").arg(list->currentText()).arg(list->currentIndex()).arg(list->count());
    if (const auto* list = qobject_cast<const QListWidget*>(w)) {
        QStringList chosen;
        for (const QListWidgetItem* i : list->selectedItems()) chosen << i->text();
        return name +
               s("entry %1 of %2, chosen 「%3」").arg(list->currentRow()).arg(list->count()).arg(chosen.join(s("、")));
    }
    if (const auto* grid = qobject_cast<const QTableView*>(w)) {
        QStringList chosen;
        for (const int r : highlightedRows(grid)) chosen << QString::number(r);
        return name + s("row %1 of %2, chosen %3")
                          .arg(grid->currentIndex().row())
                          .arg(grid->model()->rowCount())
                          .arg(chosen.join(s(",")));
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(w))
        return name + (button->isChecked() ? s("on") : s("off"));
    return name;
}

enum class Way { Click, AccessKey, Enter };

// How the clerk opens the child with its button.
void openWith(Way way, QPushButton* button) {
    switch (way) {
        case Way::Click:
            clickLikeAPerson(button);
            break;
        case Way::AccessKey:
            pressByAccessKey(button);
            break;
        case Way::Enter:
            ASSERT_TRUE(tabInto(button)) << button->text().toStdString();
            QTest::keyClick(button, Qt::Key_Return);
            break;
    }
}

const char* wayName(Way way) {
    switch (way) {
        case Way::Click:
            return "a click";
        case Way::AccessKey:
            return "the access key";
        case Way::Enter:
            return "Tab, Enter";
    }
    return "";
}

// A window in front and the child it opens: the way to it (answers queued on the run, the first
// window opened; `inFront` drives the window when it shows), what the user leaves in it (the
// control returned), the button of the child and the child's class.
struct Stage {
    const char* window;
    const char* child;
    std::vector<Way> ways;
    std::function<void(ProgramRuns&, std::function<void(QDialog*)> inFront)> reach;
    std::function<QWidget*(QDialog*)> leave;
    std::function<QPushButton*(QDialog*)> button;
    // Queues the child's answer: `seen` as it shows, and closed.
    std::function<void(ProgramRuns&, std::function<void()> seen)> answerChild;
};

template <class Child>
std::function<void(ProgramRuns&, std::function<void()>)> closedAtOnce() {
    return [](ProgramRuns& run, std::function<void()> seen) { run.answer<Child>([seen](Child*) { seen(); }); };
}

// A box the user has clicked into, the cursor put at `to` and the text from `from` selected
// with Shift+Left (none when from == to).
QWidget* selectInBox(QLineEdit* box, int from, int to) {
    clickLikeAPerson(box);
    QTest::keyClick(box, Qt::Key_End);
    box->setCursorPosition(to);
    for (int i = from; i < to; ++i) QTest::keyClick(box, Qt::Key_Left, Qt::ShiftModifier);
    return box;
}

class ChildWindows : public ProgramFolder {
protected:
    void SetUp() override {
        ProgramFolder::SetUp();
        openCompany();
    }

    // ディクショナリ管理's first page, as the main window opens it, である調 chosen.
    static void toTheStylePage(ProgramRuns& run, std::function<void(QDialog*)> inFront) {
        run.answer<dictionary::frmDicsentaku>([inFront](dictionary::frmDicsentaku* w) {
            clickOption(w->Option1[0]);
            inFront(w);
        });
        run.open(new dictionary::frmDicsentaku);
    }

    // 就業規則 (である調) on the company's list, composed whole and its document data built.
    void buildTheRules() {
        composedWhole(s("1"), s("01"));
        exporting::createDocumentData(*gConn, s("1"), s("01"), false);
    }

    // A user regulation 70 whose preamble is a text row and a basic-phrase row.
    void userRegulationWithAPreamble() {
        gConn->execute(
            s("insert into 規程 (文章形式Code, Code, 規程, 変更フラグ, 正式名称, 選択フラグ, 文章種別) values "
              "('1', '70', '社内規程', 0, '社内規程', 0, '1')"));
        gConn->execute(
            s("insert into 前文 (文章形式Code, 規程Code, Code, 結合, 改行, 前文, 変数語句, 変更フラグ, "
              "選択フラグ, 結合種別) values ('1', '70', '01', '1', 0, '当社は、社員の福利のため', 0, 0, 0, '0'), "
              "('1', '70', '01', '2', 0, '☆0001☆', 1, 0, 0, '3')"));
    }

    // データをWordへ送る, as the main window opens it, 就業規則 chosen in its list.
    static void toTheExport(ProgramRuns& run, std::function<void(exporting::frmExport*)> then) {
        run.answer<exporting::frmExport>([then](exporting::frmExport* w) {
            clickEntry(w->DataList1, s("就業規則"));
            then(w);
        });
        run.open(new exporting::frmExport);
    }

    // What a window does to open its child Child with `button`, the child driven by `inFront`.
    template <class Window, class Child>
    static std::function<void(Window*)> opening(ProgramRuns& run, QPushButton* Window::*button,
                                                std::function<void(QDialog*)> inFront) {
        return [&run, button, inFront](Window* w) {
            run.answer<Child>([inFront](Child* c) { inFront(c); });
            clickLikeAPerson(w->*button);
        };
    }

    // The article view of 規則の遵守: 作成・改訂, である調, 就業規則, 次へ; in the regulation view
    // the article's 項以下の設定, 処理.
    static void toTheArticleView(ProgramRuns& run, std::function<void(QDialog*)> inFront) {
        onARegulationLine(run, s("就業規則"), s("規則の遵守"), s("項以下の設定"),
                          [&run, inFront](composition::frmMakesentakuSub* v) {
                              run.answer<composition::frmMakesentakuSub2>(
                                  [inFront](composition::frmMakesentakuSub2* a) { inFront(a); });
                              clickLikeAPerson(v->Command1);
                          });
    }
};

TEST_F(ChildWindows, TheWindowComesBackAsTheUserLeftIt) {
    buildTheRules();
    userRegulationWithAPreamble();
    makeCompany(s("他社"));
    MessageRecorder messages;
    const QStringList article = {s("就業規則"), s("総則"), s("規則の遵守")};
    const QString paragraph = company::level(Kind::Paragraph).name;
    // The 項 editor, its text box being edited: the cursor after 「会社」, or 「及び従業員」 selected
    // backwards.
    auto editParagraph = [](bool select) {
        return [select](QDialog* d) -> QWidget* {
            auto* w = static_cast<dictionary::frmDic03*>(d);
            clickLikeAPerson(w->cmdEdit);
            return selectInBox(w->txtFields[1], select ? 2 : 7, 7);
        };
    };
    const std::vector<Way> all = {Way::Click, Way::AccessKey, Way::Enter};
    // 各種設定, opened from the export window.
    const auto toTheSettings = [](ProgramRuns& run, std::function<void(QDialog*)> inFront) {
        toTheExport(run, opening<exporting::frmExport, company::frmKakusyusettei>(run, &exporting::frmExport::Command7,
                                                                                  inFront));
    };
    const Stage stages[] = {
        {"ディクショナリ管理（文章形式の指定）, である調 chosen", "ディクショナリ管理（種別の指定）", all,
         [](ProgramRuns& run, auto inFront) { toTheStylePage(run, inFront); },
         [](QDialog* d) -> QWidget* { return static_cast<dictionary::frmDicsentaku*>(d)->Option1[0]; },
         [](QDialog* d) { return static_cast<dictionary::frmDicsentaku*>(d)->Command1; },
         closedAtOnce<dictionary::frmDicsentakuSub>()},
        {"ディクショナリ管理（種別の指定）, an article chosen in the third list", "「項」の設定", all,
         [=](ProgramRuns& run, auto inFront) { onTheLevelPage(run, 0, paragraph, article, inFront); },
         [](QDialog* d) -> QWidget* { return static_cast<dictionary::frmDicsentakuSub*>(d)->DataCombo3; },
         [](QDialog* d) { return static_cast<dictionary::frmDicsentakuSub*>(d)->Command1; },
         closedAtOnce<dictionary::frmDic03>()},
        {"「項」の設定, the cursor in the text being edited", "参照先の指定", all,
         [=](ProgramRuns& run, auto inFront) { throughTheDictionary(run, 0, paragraph, article, inFront); },
         editParagraph(false), [](QDialog* d) { return static_cast<dictionary::frmDic03*>(d)->cmdSansho; },
         closedAtOnce<dictionary::frmDic03_sansho>()},
        {"「項」の設定, a word of the text being edited selected", "参照先の指定", all,
         [=](ProgramRuns& run, auto inFront) { throughTheDictionary(run, 0, paragraph, article, inFront); },
         editParagraph(true), [](QDialog* d) { return static_cast<dictionary::frmDic03*>(d)->cmdSansho; },
         closedAtOnce<dictionary::frmDic03_sansho>()},
        {"「項」の設定, the cursor in the text being edited", "語句の挿入", all,
         [=](ProgramRuns& run, auto inFront) { throughTheDictionary(run, 0, paragraph, article, inFront); },
         editParagraph(false), [](QDialog* d) { return static_cast<dictionary::frmDic03*>(d)->cmdGoku; },
         closedAtOnce<dictionary::frmDic03_goku>()},
        {"「規則・規程・協定」の設定, a row chosen in the grid", "「前文」の設定", all,
         [](ProgramRuns& run, auto inFront) { throughTheRegulations(run, 0, inFront); },
         // The last row, the user regulation: Tab goes through the grid's cells to leave it.
         [](QDialog* d) -> QWidget* {
             auto* grid = static_cast<dictionary::frmDic01*>(d)->DataGrid1;
             chooseRow(grid, RowGesture::Click, grid->model()->rowCount() - 1);
             return grid;
         },
         [](QDialog* d) { return static_cast<dictionary::frmDic01*>(d)->Command2; },
         closedAtOnce<dictionary::frmDic02_2>()},
        // 設定 has no access key.
        {"「前文」の設定 of a user regulation, the cursor in a text row",
         "基本語句の設定",
         {Way::Click, Way::Enter},
         [](ProgramRuns& run, auto inFront) {
             throughTheRegulations(run, 0, [&run, inFront](dictionary::frmDic01* w) {
                 chooseRow(w->DataGrid1, RowGesture::Click, w->DataGrid1->model()->rowCount() - 1);
                 ASSERT_EQ(w->txtFields[0]->text(), s("70"));
                 run.answer<dictionary::frmDic02_2>([inFront](dictionary::frmDic02_2* e) { inFront(e); });
                 clickLikeAPerson(w->Command2);
             });
         },
         [](QDialog* d) -> QWidget* {
             QPlainTextEdit* text = static_cast<dictionary::frmDic02_2*>(d)->Text1[0];
             clickLikeAPerson(text);
             QTextCursor c = text->textCursor();
             c.setPosition(3);
             text->setTextCursor(c);
             return text;
         },
         [](QDialog* d) { return static_cast<dictionary::frmDic02_2*>(d)->Command4[1]; },
         closedAtOnce<dictionary::frmDic_kihongoku>()},
        {"項以下の設定, an action chosen for a line", "埋込語句の設定", all,
         [](ProgramRuns& run, auto inFront) { toTheArticleView(run, inFront); },
         // The last line of the view, chosen, its last action picked.
         [](QDialog* d) -> QWidget* {
             auto* v = static_cast<composition::frmMakesentakuSub2*>(d);
             const int line = v->builtLines() - 1;
             v->scrollTo(line);
             const size_t k = size_t(v->elementOf(line));
             clickOption(v->Option1[k]);
             ui::DataCombo* actions = v->DataCombo1[k];
             pick(actions, actions->itemText(actions->count() - 1));
             return actions;
         },
         [](QDialog* d) { return static_cast<composition::frmMakesentakuSub2*>(d)->Command4; },
         closedAtOnce<phrases::frmGokusentaku_01>()},
        {"データエクスポート, a regulation chosen", "語句設定（条の指定）", all,
         [](ProgramRuns& run, auto inFront) { toTheExport(run, inFront); },
         [](QDialog* d) -> QWidget* { return static_cast<exporting::frmExport*>(d)->DataList1; },
         [](QDialog* d) { return static_cast<exporting::frmExport*>(d)->Command6; },
         closedAtOnce<phrases::frmGokusentakuSub>()},
        {"データエクスポート, a regulation chosen", "各種設定", all,
         [](ProgramRuns& run, auto inFront) { toTheExport(run, inFront); },
         [](QDialog* d) -> QWidget* { return static_cast<exporting::frmExport*>(d)->DataList1; },
         [](QDialog* d) { return static_cast<exporting::frmExport*>(d)->Command7; },
         closedAtOnce<company::frmKakusyusettei>()},
        {"語句設定（条の指定）, an article chosen", "埋込語句の設定", all,
         [](ProgramRuns& run, auto inFront) {
             toTheExport(run, opening<exporting::frmExport, phrases::frmGokusentakuSub>(
                                  run, &exporting::frmExport::Command6, inFront));
         },
         [](QDialog* d) -> QWidget* {
             auto* w = static_cast<phrases::frmGokusentakuSub*>(d);
             chooseWithKey(w->DataCombo2, Qt::Key_Home);
             chooseWithKey(w->DataCombo3, Qt::Key_Home);
             return w->DataCombo3;
         },
         [](QDialog* d) { return static_cast<phrases::frmGokusentakuSub*>(d)->Command1; },
         closedAtOnce<phrases::frmGokusentaku_01>()},
        {"各種設定", "基本設定", all, toTheSettings, [](QDialog* d) -> QWidget* { return d->focusWidget(); },
         [](QDialog* d) { return static_cast<company::frmKakusyusettei*>(d)->Command1; },
         closedAtOnce<company::frmKihon>()},
        {"各種設定", "日付の設定", all, toTheSettings, [](QDialog* d) -> QWidget* { return d->focusWidget(); },
         [](QDialog* d) { return static_cast<company::frmKakusyusettei*>(d)->Command4; },
         closedAtOnce<company::frmSekoubi>()},
        {"他社データ取込（会社指定）, a company chosen", "他社データ取込（文章形式の指定）", all,
         [](ProgramRuns& run, auto inFront) {
             run.answer<importing::frmCopy01>([inFront](importing::frmCopy01* w) { inFront(w); });
             run.open(new importing::frmCopy01);
         },
         [](QDialog* d) -> QWidget* {
             auto* w = static_cast<importing::frmCopy01*>(d);
             clickEntry(w->List1, s("他社"));
             return w->List1;
         },
         [](QDialog* d) { return static_cast<importing::frmCopy01*>(d)->Command2; },
         closedAtOnce<importing::frmCopy02>()},
        {"他社データ取込（文章形式の指定）, a style chosen", "他社データ取込（種別の指定）", all,
         [](ProgramRuns& run, auto inFront) {
             run.answer<importing::frmCopy01>([&run, inFront](importing::frmCopy01* w) {
                 clickEntry(w->List1, s("他社"));
                 run.answer<importing::frmCopy02>([inFront](importing::frmCopy02* c) { inFront(c); });
                 clickLikeAPerson(w->Command2);
             });
             run.open(new importing::frmCopy01);
         },
         [](QDialog* d) -> QWidget* {
             auto* w = static_cast<importing::frmCopy02*>(d);
             clickOption(w->Option1[0]);
             return w->Option1[0];
         },
         [](QDialog* d) { return static_cast<importing::frmCopy02*>(d)->Command1; },
         closedAtOnce<importing::frmCopy03>()},
    };
    for (const Stage& stage : stages)
        for (Way way : stage.ways) {
            SCOPED_TRACE(std::string(stage.window) + ": " + stage.child + " opened by " + wayName(way));
            messages.clear();
            ProgramRuns run;
            QString before, after, focusBefore, focusAfter;
            stage.reach(run, [&](QDialog* w) {
                QWidget* left = stage.leave(w);
                // Taken as the child shows: what a click or Tab took from the control before
                // that is the desktop's own doing, not the round trip's.
                stage.answerChild(run, [&] {
                    before = stateOf(left);
                    focusBefore = stateOf(w->focusWidget());
                });
                openWith(way, stage.button(w));
                ASSERT_TRUE(run.backIn(w));
                after = stateOf(left);
                focusAfter = stateOf(QApplication::focusWidget());
            });
            EXPECT_EQ(after, before);
            EXPECT_EQ(focusAfter, focusBefore);
        }
}

// A command that runs once per opening (解除 of 選択解除, 追加 of an insertion), pressed however a
// clerk presses it -- a click, its access key where the window left the focus (解除: on 閉じる;
// 追加: in the list just chosen from), its access key with the focus on the help button, Tab to
// it and Enter -- leaves the focus on the window's way out once its completion is answered with
// Enter, so that Enter goes back to the regulation view. In one sitting: the article taken out,
// then added again.
TEST_F(ChildWindows, ACommandThatRunsOnceHandsTheFocusToTheWayOut) {
    writeUserRegulation(s("1"), s("70"), s("社内規程"));
    composition::putOnList(*gConn, s("1"), s("70"));
    ASSERT_EQ(composition::composeWholeRegulation(*gConn, s("1"), s("70")).text, QString());
    const struct {
        const char* how;
        std::function<void(ui::Form*, QPushButton*)> press;
    } ways[] = {
        {"a click", [](ui::Form*, QPushButton* command) { clickLikeAPerson(command); }},
        {"the access key", [](ui::Form*, QPushButton* command) { pressByAccessKey(command); }},
        {"the access key from the help button",
         [](ui::Form* w, QPushButton* command) {
             QPushButton* help = nullptr;
             for (QPushButton* b : w->findChildren<QPushButton*>())
                 if (b->isVisible() && b->toolTip() == s("ヘルプ")) help = b;
             ASSERT_NE(help, nullptr);
             ASSERT_TRUE(tabInto(help));
             pressByAccessKey(command);
         }},
        {"Tab, Enter",
         [](ui::Form*, QPushButton* command) {
             ASSERT_TRUE(tabInto(command));
             QTest::keyClick(command, Qt::Key_Return);
         }},
    };
    // In the window of the command, once it has run: the focus, and Enter on it.
    struct After {
        QString focused, said;
        bool runsAgain = true;
    };
    auto pressAndLeave = [](ProgramRuns& run, ui::Form* w, QPushButton* command, const auto& way, After& after) {
        answerBox(run, [&after](QMessageBox* box) {
            after.said = box->text();
            QTest::keyClick(box, Qt::Key_Return);
        });
        way.press(w, command);
        ASSERT_TRUE(run.backIn(w));
        after.runsAgain = command->isEnabled();
        after.focused = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : s("nothing");
        run.answer<composition::frmMakesentakuSub>([](composition::frmMakesentakuSub*) {});
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w, Qt::Key_Return);
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.how);
        After removal, insertion;
        {
            SCOPED_TRACE("解除");
            ProgramRuns run;
            onARegulationLine(run, s("社内規程"), s("目的"), s("選択解除"), [&](composition::frmMakesentakuSub* v) {
                answerBox(run, [](QMessageBox* box) { clickLikeAPerson(box->button(QMessageBox::Yes)); });
                run.answer<composition::frmMakesentaku_kaijo>([&](composition::frmMakesentaku_kaijo* k) {
                    pressAndLeave(run, k, k->Command1, way, removal);
                });
                clickLikeAPerson(v->Command1);
            });
            EXPECT_EQ(run.shown().count(s("frmMakesentakuSub")), 2) << run.shown().join(s(" ")).toStdString();
        }
        {
            SCOPED_TRACE("追加");
            ProgramRuns run;
            onARegulationLine(run, s("社内規程"), s("総則"), s("条を追加（章の直下）"), [&](composition::frmMakesentakuSub* v) {
                answerBox(run, [](QMessageBox* box) { clickLikeAPerson(box->button(QMessageBox::Yes)); });
                run.answer<composition::frmMakesentaku_tsuika>([&](composition::frmMakesentaku_tsuika* t) {
                    pick(t->DataCombo1, s("目的"));
                    pressAndLeave(run, t, t->Command1, way, insertion);
                });
                clickLikeAPerson(v->Command1);
            });
            EXPECT_EQ(run.shown().count(s("frmMakesentakuSub")), 2) << run.shown().join(s(" ")).toStdString();
        }
        for (const After* after : {&removal, &insertion}) {
            EXPECT_EQ(after->said, s("処理を終了しました。"));
            EXPECT_FALSE(after->runsAgain);
            EXPECT_EQ(after->focused, s("Command2"));
        }
    }
}

}  // namespace
