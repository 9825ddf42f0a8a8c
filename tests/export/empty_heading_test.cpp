// The refusal of an element that prints nothing after its number (an article whose heading is
// empty, a chapter without its name, a 項 or a 前文 of nothing), followed to its end as a clerk
// follows it: the windows it names closed, ディクショナリ管理 reached from the main window, the
// text typed where it says, データ作成 done again; the document then prints the element with it.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "Deselections.h"
#include "app/frmMain01.h"
#include "dictionary/frmDic01.h"
#include "dictionary/frmDic02.h"
#include "dictionary/frmDic03.h"
#include "export/frmExport.h"
#include "globals/Globals.h"
#include "support/Checks.h"
#include "support/DictionaryWay.h"
#include "support/Docx.h"
#include "platform/ui/Failure.h"
#include "support/Fixtures.h"

namespace {

using testing_support::clickLikeAPerson;
using testing_support::shown;

QString s(const char* t) { return QString::fromUtf8(t); }

// Clicks into a field and types the text there, key by key.
void typeInto(QWidget* field, const QString& text) {
    clickLikeAPerson(field);
    EXPECT_EQ(QApplication::focusWidget(), field);
    for (const QChar c : text) QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// The main window over the template company, every regulation of である調 composed and built;
// then 就業規則 第１条's heading emptied as an earlier build could store it.
class EmptyHeading : public export_test::ShippedRegulationsOnTheMainWindow {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(ShippedRegulationsOnTheMainWindow::SetUp());
        gConn->execute(s("update 条 set 正式名称 = '' where 文章形式Code = '1' and 規程Code = '01' and Code = '0001'"));
    }

    // データ作成, 置換 and the Word output clicked in the export window, each ending well: the
    // paragraphs of the document written.
    QStringList builtReplacedAndPrinted(testing_support::MessageRecorder& msgs, testing_support::ModalRecorder& modals) {
        msgs.clear();
        opened.clear();
        inTheExportWindow(modals, [](exporting::frmExport* w) {
            clickLikeAPerson(w->Command5);
            clickLikeAPerson(w->Command4);
            clickLikeAPerson(w->Command1);
        });
        EXPECT_EQ(msgs.texts(), (QStringList{s("データ作成が完了しました。"), s("置換処理が完了しました。")}));
        if (opened.size() != 1) {
            ADD_FAILURE() << opened.size() << " documents written";
            return {};
        }
        return testing_support::docxTexts(testing_support::readDocx(opened.front()));
    }
};

TEST_F(EmptyHeading, TheRefusalIsFollowedToItsEnd) {
    testing_support::MessageRecorder msgs;
    testing_support::ModalRecorder modals;
    const QStringList before = testing_support::allTables(*gConn);
    inTheExportWindow(modals, [](exporting::frmExport* w) { clickLikeAPerson(w->Command5); });
    ASSERT_FALSE(msgs.empty());
    EXPECT_EQ(msgs.messages().front().text,
              s("第１条〔条0001〕の見出し（正式名称）が空なので、データを作成できません。"
                "［ディクショナリ管理］はメイン画面にあり、この画面を開いている間は押せません。"
                "先に「データエクスポート」を［閉じる］で閉じて、メイン画面に戻ってください。閉じても、作成したデータは失われません。"
                "それから、メイン画面の［ディクショナリ管理］で文章形式「である調」を選んで［次へ］を押し、種別「条」を選び、"
                "規則・規程「就業規則」、章「総則」を選んで［次へ］を押し、「条」の設定でCode 0001の行を選んで［編集］を押し、"
                "正式名称を入力して［更新］してください。"
                "そのあと、ディクショナリ管理で開いた画面をすべて閉じてメイン画面に戻り、［データをWordへ送る］で「就業規則」を"
                "選んで、もう一度［データ作成］を押してください。"));
    EXPECT_EQ(testing_support::allTables(*gConn), before);
    // Nothing is left open in front of the main window: its buttons are there to press.
    EXPECT_FALSE(ui::handOverPending());
    ASSERT_TRUE(main->Command4->isVisible());
    ASSERT_TRUE(main->Command4->isEnabled());

    // ディクショナリ管理 as the message says: the style, 種別「条」 and the entries it names, the
    // row of Code 0001, 編集, the heading typed, 更新; every window it opened closed.
    const QString heading = s("この規則の目的");
    msgs.clear();
    testing_support::throughTheDictionary(modals, 0, s("条"), {s("就業規則"), s("総則")}, [&](dictionary::frmDic03* w) {
        EXPECT_EQ(w->windowTitle(), s("「条」の設定"));
        // The row the form shows as Code 0001, clicked.
        for (int row = 0; row < w->DataGrid1->model()->rowCount() && w->txtFields[0]->text() != s("0001"); ++row)
            testing_support::chooseRow(w->DataGrid1, testing_support::RowGesture::Click, row);
        EXPECT_EQ(w->txtFields[0]->text(), s("0001"));
        clickLikeAPerson(w->cmdEdit);
        QLineEdit* field = w->txtFields[2];
        clickLikeAPerson(field);
        EXPECT_EQ(QApplication::focusWidget(), field);
        for (const QChar c : heading) QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(c), Qt::NoModifier);
        clickLikeAPerson(w->cmdUpdate);
    });
    clickLikeAPerson(main->Command4);
    EXPECT_TRUE(msgs.empty()) << msgs.texts().join(QLatin1Char('/')).toStdString();
    EXPECT_EQ(gConn->scalar(s("select 正式名称 from 条 where 文章形式Code = '1' and 規程Code = '01' and Code = '0001'")),
              QVariant(heading));

    // Back as the message says: データ作成, 置換 and the Word output; the document prints the
    // article with its heading.
    const QStringList printed = builtReplacedAndPrinted(msgs, modals);
    EXPECT_TRUE(printed.contains(s("第１条（この規則の目的）"))) << printed.mid(0, 40).join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(modals.shown(), (QStringList{s("frmExport"), s("frmDicsentaku"), s("frmDicsentakuSub"), s("frmDic03"),
                                           s("frmExport")}));
    EXPECT_FALSE(ui::handOverPending());
    EXPECT_TRUE(main->taskButtonsVisible());
}

// The heading stored as builds before one stored a heading typed in brackets: データ作成, 置換
// and the Word output, clicked as a clerk clicks them, each end well, and the article prints
// its heading in one pair of brackets, once.
TEST_F(EmptyHeading, AHeadingStoredInItsBracketsIsBuiltReplacedAndPrintedOnce) {
    gConn->execute(s("update 条 set 正式名称 = '（目的）' where 文章形式Code = '1' and 規程Code = '01' and Code = '0001'"));
    testing_support::MessageRecorder msgs;
    testing_support::ModalRecorder modals;
    const QStringList printed = builtReplacedAndPrinted(msgs, modals);
    EXPECT_EQ(printed.count(s("第１条（目的）")), 1) << printed.mid(0, 40).join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(printed.join(QLatin1Char('\n')).contains(s("（（目的）")));
}

// An older file may hold other texts empty that print after an element's number: a 前文 of
// nothing, a 項 of its number alone, 第２章 without its name. With the article's empty heading
// each is refused in turn, in document order, naming the element and where it is typed;
// followed one after the other as a clerk follows them in one sitting, データ作成 builds, 置換
// runs and the document prints each text typed.
TEST_F(EmptyHeading, EveryEmptyTextIsRefusedInTurnAndFollowedToItsEnd) {
    gConn->execute(s("update 前文 set 前文 = '' where 文章形式Code = '1' and 規程Code = '01'"));
    gConn->execute(s("update 項 set 項 = '' where 文章形式Code = '1' and 規程Code = '01' and 条Code = '0002' and Code = '02'"));
    gConn->execute(s("update 章 set 章 = '' where 文章形式Code = '1' and 規程Code = '01' and Code = '02'"));
    testing_support::MessageRecorder msgs;
    testing_support::ModalRecorder modals;
    // An element's row of the level's page of ディクショナリ管理, edited: the Code's row chosen,
    // 編集, the text typed into the field, 更新.
    auto onItsPage = [&](const char* level, const QStringList& entries, const char* code, int field, const QString& typed) {
        return [=, &modals] {
            testing_support::throughTheDictionary(modals, 0, s(level), entries, [=](dictionary::frmDic03* w) {
                for (int row = 0; row < w->DataGrid1->model()->rowCount() && w->txtFields[0]->text() != s(code); ++row)
                    testing_support::chooseRow(w->DataGrid1, testing_support::RowGesture::Click, row);
                EXPECT_EQ(w->txtFields[0]->text(), s(code));
                clickLikeAPerson(w->cmdEdit);
                typeInto(w->txtFields[field], typed);
                clickLikeAPerson(w->cmdUpdate);
            });
        };
    };
    // The preamble, on its regulation's page: 就業規則's row, 前文の編集, the text typed, 更新.
    auto onTheRegulationsPage = [&](const QString& typed) {
        return [=, &modals] {
            testing_support::throughTheRegulations(modals, 0, [](dictionary::frmDic01* w) {
                for (int row = 0; row < w->DataGrid1->model()->rowCount() && w->txtFields[0]->text() != s("01"); ++row)
                    testing_support::chooseRow(w->DataGrid1, testing_support::RowGesture::Click, row);
                EXPECT_EQ(w->txtFields[0]->text(), s("01"));
                clickLikeAPerson(w->Command2);
            });
            modals.drive([=](QDialog* d) {
                auto* w = shown<dictionary::frmDic02>(d);
                if (!w) return 0;
                typeInto(w->Text1[0], typed);
                clickLikeAPerson(w->Command2);  // stored; the question whether to close it answered Yes
                return 0;
            });
        };
    };
    const QString preamble = s("会社と従業員は、この規則を守る。");
    const QString heading = s("この規則の目的");
    const QString paragraph = s("この規則は、嘱託社員にも適用する。");
    const QString chapter = s("採用");
    const struct {
        QString named;  // the element and what is empty
        QString typed;  // where it is typed
        std::function<void()> follow;
    } steps[] = {
        {s("前文の文章（前文）"),
         s("種別「規則・規程・労使協定」を選んで［次へ］を押し、「規則・規程・協定」の設定で規則・規程「就業規則」を選び、"
           "［前文の編集］を押して前文を入力し、［更新］"),
         onTheRegulationsPage(preamble)},
        {s("第１条〔条0001〕の見出し（正式名称）"),
         s("種別「条」を選び、規則・規程「就業規則」、章「総則」を選んで［次へ］を押し、「条」の設定でCode 0001の行を選んで"
           "［編集］を押し、正式名称を入力して［更新］"),
         onItsPage("条", {s("就業規則"), s("総則")}, "0001", 2, heading)},
        {s("第２条第２項〔条0002・項02〕の文章（項）"),
         s("種別「項」を選び、規則・規程「就業規則」、章「総則」、条「適用範囲」を選んで［次へ］を押し、「項」の設定でCode 02の行を"
           "選んで［編集］を押し、項を入力して［更新］"),
         onItsPage("項", {s("就業規則"), s("総則"), s("適用範囲")}, "02", 1, paragraph)},
        {s("第２章〔章02〕の章名（章）"),
         s("種別「章」を選び、規則・規程「就業規則」を選んで［次へ］を押し、「章」の設定でCode 02の行を選んで［編集］を押し、"
           "章を入力して［更新］"),
         onItsPage("章", {s("就業規則")}, "02", 1, chapter)},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.named.toStdString());
        msgs.clear();
        const QStringList before = testing_support::allTables(*gConn);
        inTheExportWindow(modals, [](exporting::frmExport* w) { clickLikeAPerson(w->Command5); });
        // The refusal, then the cancellation of what データ作成 had begun.
        ASSERT_EQ(msgs.texts().size(), 2) << msgs.texts().join(QLatin1Char('/')).toStdString();
        EXPECT_EQ(msgs.messages().front().text,
                  step.named + s("が空なので、データを作成できません。"
                                             "［ディクショナリ管理］はメイン画面にあり、この画面を開いている間は押せません。"
                                             "先に「データエクスポート」を［閉じる］で閉じて、メイン画面に戻ってください。"
                                             "閉じても、作成したデータは失われません。"
                                             "それから、メイン画面の［ディクショナリ管理］で文章形式「である調」を選んで［次へ］を押し、") +
                              step.typed +
                              s("してください。そのあと、ディクショナリ管理で開いた画面をすべて閉じてメイン画面に戻り、"
                                "［データをWordへ送る］で「就業規則」を選んで、もう一度［データ作成］を押してください。"));
        EXPECT_EQ(msgs.texts().last(), ui::kTorikeshiText);
        EXPECT_EQ(testing_support::allTables(*gConn), before);
        EXPECT_FALSE(ui::handOverPending());
        ASSERT_TRUE(main->Command4->isVisible());
        ASSERT_TRUE(main->Command4->isEnabled());
        step.follow();
        clickLikeAPerson(main->Command4);
    }

    const QString all = builtReplacedAndPrinted(msgs, modals).join(QLatin1Char('\n'));
    for (const QString& text : {preamble, s("第１条（") + heading + s("）"), s("２  ") + paragraph, s("第２章  ") + chapter})
        EXPECT_TRUE(all.contains(text)) << text.toStdString() << "\n" << all.left(2000).toStdString();
    EXPECT_FALSE(ui::handOverPending());
    EXPECT_TRUE(main->taskButtonsVisible());
}

}  // namespace
