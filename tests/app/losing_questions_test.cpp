// Every question whose はい deletes or replaces what the clerk made, reached as a clerk reaches
// it (the windows opened as the program opens them, the buttons pressed by their keys) and
// answered with Enter or Escape on the box: either is いいえ, nothing goes, and the question says
// what cannot be undone.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QMessageBox>
#include <QPointer>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <functional>
#include <vector>

#include "company/CompanyData.h"
#include "company/frmBackup.h"
#include "company/frmDBSakujyo.h"
#include "company/frmKakusyusettei.h"
#include "company/frmKihon.h"
#include "company/frmSekoubi.h"
#include "composition/Compose.h"
#include "composition/KiteiList.h"
#include "composition/frmMakesentaku.h"
#include "composition/frmMakesentakuSub.h"
#include "composition/frmMakesentaku_kaijo.h"
#include "dictionary/frmDic01.h"
#include "dictionary/frmDic02.h"
#include "dictionary/frmDic02_2.h"
#include "dictionary/frmDic03.h"
#include "export/DocumentData.h"
#include "export/frmExport.h"
#include "globals/Globals.h"
#include "phrases/frmGokusentaku_01.h"
#include "platform/db/Connection.h"
#include "platform/ui/DataBound.h"
#include "support/Checks.h"
#include "support/DictionaryWay.h"
#include "support/Fixtures.h"
#include "support/ProgramRuns.h"

namespace {

using namespace testing_support;

QString s(const char* t) { return QString::fromUtf8(t); }

const QString kInUse = s("テスト会社");
const QString kOther = s("別会社");

// A question as its box showed it, the lines it was broken into joined again.
struct Asked {
    QString text;
    QString title;
};

// The next box answered with a key (Enter unless told), as a clerk who reads it and presses the
// key answers it (answerBox), the question recorded.
void enterOn(ProgramRuns& run, std::vector<Asked>& asked, Qt::Key key = Qt::Key_Return) {
    answerBox(run, [&asked, key](QMessageBox* box) {
        asked.push_back({box->text().remove(QLatin1Char('\n')), box->windowTitle()});
        QTest::keyClick(box, key);
    });
}

// A window opened as the main window opens it, driven by `inIt`.
template <class Window>
void opened(ProgramRuns& run, std::function<void(Window*)> inIt) {
    run.answer<Window>(std::move(inIt));
    run.open(new Window);
}

// A company of the two in the list chosen with the keys, the first or the last.
void chooseCompany(QComboBox* companies, const QString& name) {
    for (Qt::Key key : {Qt::Key_Home, Qt::Key_End})
        if (companies->currentText() != name) chooseWithKey(companies, key);
    ASSERT_EQ(companies->currentText(), name);
}

// データをWordへ送る as the main window opens it, the style and the regulation chosen,
// driven by `then`.
void toTheExport(ProgramRuns& run, int style, const QString& name, std::function<void(exporting::frmExport*)> then) {
    opened<exporting::frmExport>(run, [style, name, then](exporting::frmExport* w) {
        clickOption(w->Option2[size_t(style)]);
        clickEntry(style == 0 ? w->DataList1 : w->DataList2, name);
        then(w);
    });
}

// In the window in front: what brings its question (a key, a click), the question then answered
// with Enter, and every box its answer brings after it; back in the window after.
using Ask = std::function<void(QWidget* window, const std::function<void()>& press)>;

// A question: the way to it, asked in the window it comes in; what it says cannot be undone.
struct Row {
    const char* id;
    const char* what;
    const char* title;
    const char* undone;
    std::function<void(ProgramRuns&, const Ask&)> reach;
    int boxes;  // the boxes answered with Enter: the question, and what いいえ brings after it
};

void PrintTo(const Row& row, std::ostream* os) { *os << row.what; }

class LosingFixture : public ProgramFolder {
protected:
    void SetUp() override {
        ProgramFolder::SetUp();
        openCompany(kInUse);
        // 社内規程 (70) in both styles, on the lists, composed whole, its である調 built;
        // 別規程 (71) of である調 in the dictionary alone.
        for (const char* style : {"1", "2"}) writeUserRegulation(s(style), s("70"), s("社内規程"));
        writeUserRegulation(s("1"), s("71"), s("別規程"));
        for (const char* style : {"1", "2"}) {
            composition::putOnList(*gConn, s(style), s("70"));
            ASSERT_EQ(composition::composeWholeRegulation(*gConn, s(style), s("70")).text, QString());
        }
        exporting::createDocumentData(*gConn, s("1"), s("70"), false);
        gConn->execute(s("insert into 施行日 (文章形式Code, 規程Code, 年月日) values ('1', '70', '2024/4/1')"));
        // Another company, and the last backup of each where the window backs it up.
        makeCompany(kOther);
        files = {companyDbPath(kOther)};
        for (const QString& c : {kInUse, kOther}) {
            const QString wrote = company::backupCompany(c, company::backupDestination(c, false, {}));
            files.push_back(QDir(wrote).filePath(c + s(".db")));
        }
    }

    // The files a question could delete or replace: the other company's, and each last backup.
    std::vector<QString> files;
};

class LosingQuestions : public LosingFixture, public ::testing::WithParamInterface<Row> {};

// ﾊﾞｯｸｱｯﾌﾟ of the company named, to where the window backs it up (OK has no access key).
std::function<void(ProgramRuns&, const Ask&)> backingUp(const QString& name) {
    return [name](ProgramRuns& run, const Ask& ask) {
        opened<company::frmBackup>(run, [&](company::frmBackup* w) {
            chooseCompany(w->Combo1, name);
            ask(w, [w] { clickLikeAPerson(w->cmdOK); });
        });
    };
}

// 作成・改訂 of 社内規程 in である調, 次へ: the regulation view, the line of 第１条（目的） taken with
// 選択解除, driven by `then` (which leaves it).
void deselectingTheArticle(ProgramRuns& run, std::function<void(composition::frmMakesentakuSub*)> then) {
    onARegulationLine(run, s("社内規程"), s("目的"), s("選択解除"), std::move(then));
}

const Row kRows[] = {
    {"CompanyDeletion", "会社削除", "会社削除の確認", "削除したデータは元に戻せません。",
     [](ProgramRuns& run, const Ask& ask) {
         opened<company::frmDBSakujyo>(run, [&](company::frmDBSakujyo* w) {
             clickEntry(w->List1, kOther);
             ask(w, [w] { pressByAccessKey(w->Command2); });
         });
     },
     1},
    {"BackupOverAnotherCompanysLast", "バックアップ of another company over its last backup", "バックアップの確認",
     "前回のバックアップは元に戻せません。", backingUp(kOther), 1},
    {"DateDeletion", "削除 of a date in 日付の設定", "削除の確認", "削除したデータは元に戻せません。",
     [](ProgramRuns& run, const Ask& ask) {
         toTheExport(run, 0, s("社内規程"), [&](exporting::frmExport* w) {
             run.answer<company::frmKakusyusettei>([&](company::frmKakusyusettei* settings) {
                 run.answer<company::frmSekoubi>([&](company::frmSekoubi* dates) {
                     chooseRow(dates->DataGrid1, RowGesture::Click, 0);
                     ask(dates, [dates] { pressByAccessKey(dates->cmdDelete); });
                 });
                 pressByAccessKey(settings->Command4);
                 ASSERT_TRUE(run.backIn(settings));
             });
             pressByAccessKey(w->Command7);
             ASSERT_TRUE(run.backIn(w));
         });
     },
     1},
    {"ArticleDeletion", "削除 of an article in 「条」の設定", "削除の確認", "削除したデータは元に戻せません。",
     [](ProgramRuns& run, const Ask& ask) {
         throughTheDictionary(run, 0, s("条"), {s("別規程"), s("総則")}, [&](dictionary::frmDic03* w) {
             ASSERT_EQ(w->txtFields[0]->text(), s("7001"));
             ask(w, [w] { pressByAccessKey(w->cmdDelete); });
         });
     },
     1},
    {"RegulationDeletion", "削除 of a regulation in 「規則・規程・協定」の設定", "削除の確認",
     "削除したデータは元に戻せません。",
     [](ProgramRuns& run, const Ask& ask) {
         throughTheRegulations(run, 0, [&](dictionary::frmDic01* w) {
             clickLikeAPerson(w->cmdLast);
             ASSERT_EQ(w->txtFields[0]->text(), s("71"));
             ask(w, [w] { pressByAccessKey(w->cmdDelete); });
         });
     },
     1},
    {"TakingOffTheList", "リストから外す in 作成・改訂", "リストから外す確認", "削除した内容は元に戻せません。",
     [](ProgramRuns& run, const Ask& ask) {
         opened<composition::frmMakesentaku>(run, [&](composition::frmMakesentaku* w) {
             clickOption(w->Option2[2]);
             clickEntry(w->DataList1, s("社内規程"));
             ask(w, [w] { pressByAccessKey(w->Command1); });
         });
     },
     1},
    // いいえ brings 「処理を実行しません。」.
    {"BuildingOverTheOtherStyle", "データ作成 in ですます調 of what である調 has built", "置換の確認",
     "である調の作成データは元に戻せません。",
     [](ProgramRuns& run, const Ask& ask) {
         toTheExport(run, 1, s("社内規程"),
                     [&](exporting::frmExport* w) { ask(w, [w] { pressByAccessKey(w->Command5); }); });
     },
     2},
    {"BackupOverTheCompanyInUsesLast", "バックアップ of the company in use over its last backup", "バックアップの確認",
     "前回のバックアップは元に戻せません。", backingUp(kInUse), 1},
    {"Deselection", "選択解除 of an article with its 項 in the regulation view of 作成・改訂", "選択解除の確認",
     "選択解除は元に戻せません。もう一度追加すると、項以下はディクショナリで選択されているものが入ります。",
     [](ProgramRuns& run, const Ask& ask) {
         deselectingTheArticle(run, [&](composition::frmMakesentakuSub* v) {
             ask(v, [v] { clickLikeAPerson(v->Command1); });
             clickLikeAPerson(v->Command2);
         });
     },
     1},
};

TEST_P(LosingQuestions, EnterAndEscapeKeepEverythingAndTheQuestionSaysWhatCannotBeUndone) {
    const Row& row = GetParam();
    auto bytesOf = [](const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QStringList before = allTables(*gConn);
    std::vector<QByteArray> kept;
    for (const QString& f : files) kept.push_back(bytesOf(f));
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
        SCOPED_TRACE(key == Qt::Key_Return ? "Enter" : "Escape");
        std::vector<Asked> asked;
        {
            ProgramRuns run;
            row.reach(run, [&](QWidget* window, const std::function<void()>& press) {
                for (int i = 0; i < row.boxes; ++i) enterOn(run, asked, key);
                press();
                ASSERT_TRUE(run.backIn(window));
            });
        }
        ASSERT_EQ(asked.size(), size_t(row.boxes));
        EXPECT_EQ(asked.front().title, s(row.title));
        EXPECT_TRUE(asked.front().text.contains(s(row.undone))) << asked.front().text.toStdString();
        ASSERT_NE(gConn, nullptr) << "the company in use was closed";
        EXPECT_EQ(allTables(*gConn), before);
        for (size_t i = 0; i < files.size(); ++i) EXPECT_TRUE(bytesOf(files[i]) == kept[i]) << files[i].toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(EveryQuestion, LosingQuestions, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& info) { return std::string(info.param.id); });

// はい to the 選択解除 question opens 解除, which names what it will take out, by its number and
// heading and what lies below it, and what cannot be undone; its default is 閉じる: Enter there
// takes nothing out and goes back to the regulation view.
TEST_F(LosingQuestions, EnterInTheRemovalWindowTakesNothingOut) {
    const QStringList before = allTables(*gConn);
    QString named, focused;
    {
        ProgramRuns run;
        deselectingTheArticle(run, [&run, &named, &focused](composition::frmMakesentakuSub* v) {
            run.answer<QMessageBox>([](QMessageBox* box) { QTest::mouseClick(box->button(QMessageBox::Yes), Qt::LeftButton); });
            run.answer<composition::frmMakesentaku_kaijo>([&named, &focused](composition::frmMakesentaku_kaijo* k) {
                named = k->Label1->text().remove(QLatin1Char('\n'));
                if (QApplication::focusWidget()) focused = QApplication::focusWidget()->objectName();
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            });
            run.answer<composition::frmMakesentakuSub>([](composition::frmMakesentakuSub*) {});
            clickLikeAPerson(v->Command1);
        });
    }
    EXPECT_EQ(allTables(*gConn), before);
    EXPECT_EQ(focused, s("Command2"));
    for (const char* part : {"社内規程", "第１条（目的）", "その項以下のすべて", "選択解除は元に戻せません。もう一度追加すると、項以下はディクショナリで選択されているものが入ります。"})
        EXPECT_TRUE(named.contains(s(part))) << part << " in " << named.toStdString();
    EXPECT_FALSE(named.contains(s("7001"))) << named.toStdString();
}


// Every table's rows as allTables gives them, each without its ID and in order of what it holds:
// a composition made again holds the same under new IDs.
QStringList rowsWithoutIds(db::Connection& conn) {
    QStringList out, table;
    auto flush = [&] {
        table.sort();
        out += table;
        table.clear();
    };
    for (const QString& row : allTables(conn)) {
        if (row.startsWith(QStringLiteral("## "))) {
            flush();
            out << row;
        } else {
            table << row.section(QLatin1Char('|'), 1);
        }
    }
    flush();
    return out;
}

// 解除 pressed however a clerk presses it (a click, its access key, Tab and Enter) takes the same
// out; the window then says what it took out, no longer what it will, and the way on: the focus
// on 閉じる, whose Enter goes back to the regulation view, where the article is no longer listed.
TEST_F(LosingQuestions, TheRemovalWindowSaysWhatItTookOutAndTheWayBack) {
    const struct {
        const char* how;
        std::function<void(composition::frmMakesentaku_kaijo*)> press;
    } routes[] = {
        {"click", [](composition::frmMakesentaku_kaijo* k) { clickLikeAPerson(k->Command1); }},
        {"access key", [](composition::frmMakesentaku_kaijo* k) { pressByAccessKey(k->Command1); }},
        {"Tab, Enter",
         [](composition::frmMakesentaku_kaijo* k) {
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
             ASSERT_EQ(QApplication::focusWidget(), k->Command1);
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
         }},
    };
    const QStringList before = rowsWithoutIds(*gConn);
    QStringList after;
    for (const auto& route : routes) {
        SCOPED_TRACE(route.how);
        if (!after.isEmpty()) {
            ASSERT_EQ(composition::composeWholeRegulation(*gConn, s("1"), s("70")).text, QString());
            ASSERT_EQ(rowsWithoutIds(*gConn), before);
        }
        QString named, focused, listedAfter;
        bool removable = true;
        {
            ProgramRuns run;
            deselectingTheArticle(run, [&](composition::frmMakesentakuSub* v) {
                run.answer<QMessageBox>([](QMessageBox* box) { QTest::mouseClick(box->button(QMessageBox::Yes), Qt::LeftButton); });
                run.answer<composition::frmMakesentaku_kaijo>([&](composition::frmMakesentaku_kaijo* k) {
                    std::vector<Asked> done;
                    enterOn(run, done);
                    route.press(k);
                    ASSERT_TRUE(run.backIn(k));
                    ASSERT_EQ(done.size(), 1u);
                    EXPECT_EQ(done.front().text, s("処理を終了しました。"));
                    named = k->Label1->text().remove(QLatin1Char('\n'));
                    removable = k->Command1->isEnabled();
                    if (QApplication::focusWidget()) focused = QApplication::focusWidget()->objectName();
                    run.answer<composition::frmMakesentakuSub>([&listedAfter](composition::frmMakesentakuSub* view) {
                        for (int line = 0; line < view->builtLines(); ++line) listedAfter += view->shownText(line) + s("／");
                    });
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                });
                clickLikeAPerson(v->Command1);
            });
            EXPECT_EQ(run.shown().count(s("frmMakesentakuSub")), 2) << run.shown().join(s(" ")).toStdString();
        }
        EXPECT_FALSE(removable);
        EXPECT_EQ(focused, s("Command2"));
        for (const char* part : {"「社内規程」（である調）から、次を選択解除しました。", "第１条（目的）と、その項以下のすべて",
                                 "［閉じる］を押すと、「条までの設定」の画面に戻ります。"})
            EXPECT_TRUE(named.contains(s(part))) << part << " in " << named.toStdString();
        for (const char* gone : {"選択解除します", "［解除］"})
            EXPECT_FALSE(named.contains(s(gone))) << gone << " in " << named.toStdString();
        EXPECT_FALSE(listedAfter.contains(s("目的"))) << listedAfter.toStdString();
        if (after.isEmpty())
            after = rowsWithoutIds(*gConn);
        else
            EXPECT_EQ(rowsWithoutIds(*gConn), after);
    }
    EXPECT_NE(after, before);
}

// A window closed with what was typed in it not stored. Every way of closing it (Escape, the
// close box, its キャンセル) asks first, いいえ the default: Enter or Escape on the question keeps
// the window open with the typing in place, and the question says what cannot be undone; はい
// to the question of its キャンセル closes it, nothing stored. A record editor in the middle of an
// entry: Escape does nothing there, its close box asks the same.
struct Typing {
    const char* id;
    bool entry;  // a record editor's entry: only the close box closes the window
    // Reaches the window and hands it to `act` with the field to type into and its キャンセル.
    std::function<void(ProgramRuns&, const std::function<void(QWidget*, QWidget*, QPushButton*)>&)> reach;
};

void PrintTo(const Typing& row, std::ostream* os) { *os << row.id; }

class ClosingWithTypingNotStored : public LosingFixture, public ::testing::WithParamInterface<Typing> {};

QString fieldText(const QWidget* field) {
    if (const auto* line = qobject_cast<const QLineEdit*>(field)) return line->text();
    if (const auto* box = qobject_cast<const QPlainTextEdit*>(field)) return box->toPlainText();
    return {};
}

// The preamble editor of the regulation, as 前文の編集 opens it in 「規則・規程・協定」の設定.
template <class Editor>
void preambleOf(ProgramRuns& run, const QString& code, const std::function<void(Editor*)>& edit) {
    throughTheRegulations(run, 0, [&run, code, edit](dictionary::frmDic01* w) {
        standOnRecord(w, code);
        run.answer<Editor>(edit);
        pressByAccessKey(w->Command2);
        ASSERT_TRUE(run.backIn(w));
    });
}

const Typing kTyping[] = {
    {"Kihon", false,
     [](ProgramRuns& run, const auto& act) {
         opened<company::frmKihon>(run, [&](company::frmKihon* w) { act(w, w->Text1[0], w->Command2); });
     }},
    {"UserPreamble", false,
     [](ProgramRuns& run, const auto& act) {
         preambleOf<dictionary::frmDic02_2>(run, s("70"),
                                            [&](dictionary::frmDic02_2* w) { act(w, w->Text1[0], w->Command3); });
     }},
    {"ShippedPreamble", false,
     [](ProgramRuns& run, const auto& act) {
         preambleOf<dictionary::frmDic02>(run, s("01"), [&](dictionary::frmDic02* w) { act(w, w->Text1[0], w->Command3); });
     }},
    {"PhraseValues", false,
     [](ProgramRuns& run, const auto& act) {
         gConn->execute(s("update 変数テーブル語句 set 選択フラグ = 1 where 規程Code = '01' and 章Code = '02' and 条Code = '0009'"));
         gBunshoCode = s("1");
         gKiteiCode = s("01");
         gShoCode = s("02");
         gJoCode = s("0009");
         opened<phrases::frmGokusentaku_01>(run, [&](phrases::frmGokusentaku_01* w) { act(w, w->Text1[0], w->Command3); });
     }},
    {"ArticleBeingEdited", true,
     [](ProgramRuns& run, const auto& act) {
         throughTheDictionary(run, 0, s("条"), {s("別規程"), s("総則")}, [&](dictionary::frmDic03* w) {
             pressByAccessKey(w->cmdEdit);
             ASSERT_TRUE(QTest::qWaitFor([w] { return w->editing(); }));
             act(w, w->txtFields[1], nullptr);
         });
     }},
};

TEST_P(ClosingWithTypingNotStored, AsksFirstAndEnterOrEscapeKeepsTheTyping) {
    const Typing& row = GetParam();
    const QString typed = s("まだ保存していない入力");
    {
        ProgramRuns run;
        row.reach(run, [&](QWidget* window, QWidget* field, QPushButton* cancel) {
            const QStringList stored = allTables(*gConn);
            typeOver(field, typed);
            const struct {
                const char* how;
                std::function<void()> press;
                bool asks;
            } ways[] = {
                {"Escape", [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); }, !row.entry},
                {"the close box", [window] { window->close(); }, true},
                {"キャンセル", [cancel] { if (cancel) pressByAccessKey(cancel); }, cancel != nullptr},
            };
            for (const auto& way : ways)
                for (Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
                    SCOPED_TRACE(std::string(way.how) + (key == Qt::Key_Return ? ", Enter" : ", Escape"));
                    std::vector<Asked> asked;
                    if (way.asks) enterOn(run, asked, key);
                    way.press();
                    ASSERT_TRUE(run.backIn(window));
                    EXPECT_EQ(fieldText(field), typed);
                    if (!way.asks) {
                        EXPECT_TRUE(asked.empty());
                        continue;
                    }
                    ASSERT_EQ(asked.size(), 1u);
                    EXPECT_EQ(asked.front().title, s("閉じる確認"));
                    EXPECT_TRUE(asked.front().text.contains(QRegularExpression(s("閉じると、.*入力した内容は元に戻せません。"))) ||
                                asked.front().text.contains(QRegularExpression(s("閉じると、(編集|追加)中の内容は元に戻せません。"))))
                        << asked.front().text.toStdString();
                }
            EXPECT_EQ(allTables(*gConn), stored);
            // はい: the window closes as it was asked to, nothing stored.
            run.answer<QMessageBox>([](QMessageBox* box) { QTest::mouseClick(box->button(QMessageBox::Yes), Qt::LeftButton); });
            if (cancel)
                pressByAccessKey(cancel);
            else
                window->close();
            EXPECT_TRUE(QTest::qWaitFor([window] { return !window->isVisible(); }));
            EXPECT_EQ(allTables(*gConn), stored);
        });
    }
}

INSTANTIATE_TEST_SUITE_P(EveryEditor, ClosingWithTypingNotStored, ::testing::ValuesIn(kTyping),
                         [](const ::testing::TestParamInfo<Typing>& info) { return std::string(info.param.id); });

}  // namespace
