// The refusal of an element that prints nothing after its number (an article whose heading is
// empty, a chapter without its name, a 項 or a 前文 of nothing), followed to its end as a clerk
// follows it: the windows it names closed, ディクショナリ管理 reached from the main window, the
// text typed where it says, データ作成 done again; the document then prints the element with it.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include "Deselections.h"
#include "app/frmMain01.h"
#include "company/OneCode.h"
#include "company/frmKakusyusettei.h"
#include "company/frmKihon.h"
#include "composition/frmMakesentakuSub.h"
#include "composition/frmMakesentaku_kaijo.h"
#include "dictionary/frmDic01.h"
#include "dictionary/frmDic02.h"
#include "dictionary/frmDic03.h"
#include "company/Markers.h"
#include "export/DocumentData.h"
#include "export/ExportWindows.h"
#include "export/WordOutput.h"
#include "export/frmExport.h"
#include "globals/Checks.h"
#include "globals/Globals.h"
#include "phrases/frmGokusentakuSub.h"
#include "phrases/frmGokusentaku_01.h"
#include "support/Checks.h"
#include "support/DictionaryWay.h"
#include "support/Docx.h"
#include "platform/ui/Failure.h"
#include "platform/ui/MessageText.h"
#include "support/Fixtures.h"

namespace {

using testing_support::clickLikeAPerson;
using testing_support::shown;
using testing_support::typeOver;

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

    // 「規則・規程・協定」の設定 of である調, reached from the main window: the row of the Code,
    // ［編集］, the field (1: 表示名称, 2: 正式名称) typed over with each text in turn, each followed
    // by ［更新］ (what it said added to `refusals`, but after the last); the windows closed.
    void retypeInTheRegulations(testing_support::ModalRecorder& modals, const QString& code, size_t field,
                                const QStringList& texts, testing_support::MessageRecorder* msgs = nullptr,
                                QStringList* refusals = nullptr) {
        testing_support::throughTheRegulations(modals, 0, [&](dictionary::frmDic01* w) {
            for (int row = 0; row < w->DataGrid1->model()->rowCount() && w->txtFields[0]->text() != code; ++row)
                testing_support::chooseRow(w->DataGrid1, testing_support::RowGesture::Click, row);
            clickLikeAPerson(w->cmdEdit);
            for (qsizetype i = 0; i < texts.size(); ++i) {
                typeOver(w->txtFields[field], texts[i]);
                clickLikeAPerson(w->cmdUpdate);
                if (i + 1 == texts.size() || !msgs || !refusals) continue;
                *refusals << msgs->texts();
                msgs->clear();
            }
        });
        clickLikeAPerson(main->Command4);
    }

    // 基本設定 typed as a refusal of the export window `w` says: ［基本設定・日付設定］, 「各種設定」's
    // ［基本設定の編集］, each value typed over its box (by index), ［更新］ answered はい, 「各種設定」
    // closed.
    static void typeCompanyValues(testing_support::ModalRecorder& modals, exporting::frmExport* w,
                                  const std::vector<std::pair<size_t, QString>>& values) {
        export_test::inTheCompanySettings(modals, w, [values](company::frmKihon* kihon) {
            for (const auto& [box, value] : values) typeOver(kihon->Text1[box], value);
            clickLikeAPerson(kihon->Command1);  // はい
        });
    }

    // 埋込語句の設定 from the export window `w`: the chapter and the article picked in 語句設定（条の
    // 指定）, ［次へ］, `act` given the settings window and the box of the phrase `code`, then
    // 「語句設定（条の指定）」 closed.
    static void inThePhraseSettings(testing_support::ModalRecorder& modals, exporting::frmExport* w, const QString& chapter,
                                    const QString& article, const QString& code,
                                    const std::function<void(phrases::frmGokusentaku_01*, QLineEdit*)>& act) {
        modals.drive([=, &modals](QDialog* d) {
            auto* chooser = shown<phrases::frmGokusentakuSub>(d);
            if (!chooser) return 0;
            testing_support::pick(chooser->DataCombo2, chapter);
            testing_support::pick(chooser->DataCombo3, article);
            modals.drive([=](QDialog* d) {
                auto* settings = shown<phrases::frmGokusentaku_01>(d);
                if (!settings) return 0;
                for (size_t i = 0; i < settings->Label3.size(); ++i)
                    if (settings->Label3[i]->text() == code) {
                        act(settings, settings->Text1[i]);
                        return 0;
                    }
                ADD_FAILURE() << "no box of " << code.toStdString();
                return 0;
            });
            clickLikeAPerson(chooser->Command1);
            clickLikeAPerson(chooser->Command2);
            return 0;
        });
        clickLikeAPerson(w->Command6);
    }

    // 就業規則届 from the main window's ［データをWordへ送る］, as a clerk follows its refusal:
    // ［データをWordへ送る］ pressed (what it said kept), 事業所名 and 使用者氏名 typed in 基本設定 as
    // the refusal says, pressed again; the paragraphs of the notification written then (none where
    // nothing was written).
    struct Notified {
        QStringList refusals, printed;
    };
    Notified notifiedAfterTypingTheNames(testing_support::MessageRecorder& msgs, testing_support::ModalRecorder& modals) {
        Notified out;
        modals.drive([&](QDialog* d) {
            auto* w = shown<exporting::frmExport>(d);
            if (!w) return 0;
            testing_support::clickOption(w->Option4[2]);
            clickLikeAPerson(w->Command1);
            out.refusals = msgs.texts();
            typeCompanyValues(modals, w, {{0, s("山田商事株式会社")}, {6, s("山田太郎")}});
            opened.clear();
            clickLikeAPerson(w->Command1);
            if (opened.size() == 1) out.printed = testing_support::docxTexts(testing_support::readDocx(opened.front()));
            clickLikeAPerson(w->Command2);
            return 0;
        });
        clickLikeAPerson(main->Command3);
        return out;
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

// The first capture of a pattern in a text; empty where it does not match.
QString captured(const QString& text, const QString& pattern, int n = 1) {
    return QRegularExpression(pattern).match(text).captured(n);
}

// One step of the refusal's way through ディクショナリ管理, followed as it says: the writing
// style the message names, the 種別 and the entries of its lists, the row of the Code (and of the
// 結合 of a piece) on that level's page, or the regulation's row, ［前文の編集］ and the field
// of the piece; ［編集］, the text typed over what the field held, ［更新］; every window it
// opened closed.
void followStep(testing_support::ModalRecorder& modals, QPushButton* dictionary, const QString& message,
                const QString& step, const QString& typed) {
    const int style = captured(message, s("文章形式「([^」]+)」")) == s("ですます調") ? 1 : 0;
    const QString level = captured(step, s("種別「([^」]+)」"));
    if (level == company::level(company::Kind::Title).name) {
        const QString regulation = captured(step, s("の設定で規則・規程「([^」]+)」を選び"));
        const QString piece = captured(step, s("［前文の編集］を押して(\\d+)番目の"));
        const bool title = step.contains(s("［編集］を押して正式名称を入力"));
        testing_support::throughTheRegulations(modals, style, [&](dictionary::frmDic01* w) {
            for (int row = 0; row < w->DataGrid1->model()->rowCount() && w->txtFields[1]->text() != regulation; ++row)
                testing_support::chooseRow(w->DataGrid1, testing_support::RowGesture::Click, row);
            EXPECT_EQ(w->txtFields[1]->text(), regulation);
            if (!title) {
                clickLikeAPerson(w->Command2);
                return;
            }
            clickLikeAPerson(w->cmdEdit);
            typeOver(w->txtFields[2], typed);
            clickLikeAPerson(w->cmdUpdate);
        });
        if (title) {
            clickLikeAPerson(dictionary);
            return;
        }
        modals.drive([=](QDialog* d) {
            auto* w = shown<dictionary::frmDic02>(d);
            if (!w) return 0;
            typeOver(w->Text1[size_t(piece.isEmpty() ? 0 : piece.toInt() - 1)], typed);
            clickLikeAPerson(w->Command2);  // stored; the question whether to close it answered Yes
            return 0;
        });
        clickLikeAPerson(dictionary);
        return;
    }
    QStringList entries;
    const QString lists = captured(step, s("種別「[^」]+」を選び、(.*?)を選んで［次へ］"));
    for (auto it = QRegularExpression(s("「([^」]*)」")).globalMatch(lists); it.hasNext();) entries << it.next().captured(1);
    const QString code = captured(step, s("Code (\\d+)"));
    const QString piece = captured(step, s("Code \\d+（結合(\\d+)）の行"));
    const int field = step.contains(s("正式名称を入力")) ? 2 : 1;
    testing_support::throughTheDictionary(modals, style, level, entries, [&](dictionary::frmDic03* w) {
        auto isTheRow = [&] {
            return w->txtFields[0]->text() == code && (piece.isEmpty() || w->txtFields[4]->text() == piece);
        };
        for (int row = 0; row < w->DataGrid1->model()->rowCount() && !isTheRow(); ++row)
            testing_support::chooseRow(w->DataGrid1, testing_support::RowGesture::Click, row);
        EXPECT_TRUE(isTheRow()) << step.toStdString();
        clickLikeAPerson(w->cmdEdit);
        typeOver(w->txtFields[field], typed);
        clickLikeAPerson(w->cmdUpdate);
    });
    clickLikeAPerson(dictionary);
}

// An older or hand-edited file may hold other texts that print nothing after an element's
// number: a 前文 of nothing, a 項 of its number alone, 第２章 of blanks, several articles without
// their heading. データ作成 names them all at once, in document order, each with where it is
// typed; followed one after the other as a clerk follows them in one sitting, データ作成 builds,
// 置換 runs and the document prints each text typed.
TEST_F(EmptyHeading, EveryEmptyTextIsNamedAtOnceAndFollowedToItsEnd) {
    gConn->execute(s("update 前文 set 前文 = '' where 文章形式Code = '1' and 規程Code = '01'"));
    gConn->execute(s("update 条 set 正式名称 = ? where 文章形式Code = '1' and 規程Code = '01' and Code = '0003'"),
                   {s("\u3000\u200B")});
    gConn->execute(s("update 項 set 項 = '' where 文章形式Code = '1' and 規程Code = '01' and 条Code = '0002' and Code = '02'"));
    gConn->execute(s("update 章 set 章 = ? where 文章形式Code = '1' and 規程Code = '01' and Code = '02'"), {s(" \u3000")});
    testing_support::MessageRecorder msgs;
    testing_support::ModalRecorder modals;
    const QStringList before = testing_support::allTables(*gConn);
    inTheExportWindow(modals, [](exporting::frmExport* w) { clickLikeAPerson(w->Command5); });
    // The refusal alone: it is no failure, and nothing is taken back.
    ASSERT_EQ(msgs.texts().size(), 1) << msgs.texts().join(QLatin1Char('/')).toStdString();
    const QString message = msgs.messages().front().text;
    EXPECT_EQ(testing_support::allTables(*gConn), before);
    EXPECT_FALSE(ui::handOverPending());
    ASSERT_TRUE(main->Command4->isVisible());
    ASSERT_TRUE(main->Command4->isEnabled());
    const struct {
        QString holder;  // the element
        QString named;   // ... and what is empty
        QString typed;   // where it is typed
        QString text;    // what the clerk types there
        QString printed;
    } steps[] = {
        {s("前文"), s("前文の文章（前文）"),
         s("種別「規則・規程・労使協定」を選んで［次へ］を押し、「規則・規程・協定」の設定で規則・規程「就業規則」を選び、"
           "［前文の編集］を押して前文を入力し、［更新］"),
         s("会社と従業員は、この規則を守る。"), s("会社と従業員は、この規則を守る。")},
        {s("第１条〔条0001〕"), s("第１条〔条0001〕の見出し（正式名称）"),
         s("種別「条」を選び、規則・規程「就業規則」、章「総則」を選んで［次へ］を押し、「条」の設定でCode 0001の行を選んで"
           "［編集］を押し、正式名称を入力して［更新］"),
         s("この規則の目的"), s("第１条（この規則の目的）")},
        {s("第２条第２項〔条0002・項02〕"), s("第２条第２項〔条0002・項02〕の文章（項）"),
         s("種別「項」を選び、規則・規程「就業規則」、章「総則」、条「適用範囲」を選んで［次へ］を押し、「項」の設定でCode 02の行を"
           "選んで［編集］を押し、項を入力して［更新］"),
         s("この規則は、嘱託社員にも適用する。"), s("２  この規則は、嘱託社員にも適用する。")},
        {s("第３条〔条0003〕"), s("第３条〔条0003〕の見出し（正式名称）：空白や見えない文字（U+3000・U+200B）だけ"),
         s("種別「条」を選び、規則・規程「就業規則」、章「総則」を選んで［次へ］を押し、「条」の設定でCode 0003の行を選んで"
           "［編集］を押し、正式名称を入力して［更新］"),
         s("用語"), s("第３条（用語）")},
        {s("第２章〔章02〕"), s("第２章〔章02〕の章名（章）：空白や見えない文字（U+0020・U+3000）だけ"),
         s("種別「章」を選び、規則・規程「就業規則」を選んで［次へ］を押し、「章」の設定でCode 02の行を選んで［編集］を押し、"
           "章を入力して［更新］"),
         s("採用"), s("第２章  採用")},
    };
    QStringList named, said;
    for (const auto& step : steps) {
        named << step.named;
        said << step.holder + s("：") + step.typed + s("します。");
    }
    EXPECT_EQ(message,
              s("次の箇所が空なので、データを作成できません。\r") + named.join(s("\r")) +
                  s("\r［ディクショナリ管理］はメイン画面にあり、この画面を開いている間は押せません。"
                    "先に「データエクスポート」を［閉じる］で閉じて、メイン画面に戻ってください。"
                    "閉じても、作成したデータは失われません。\r"
                    "それから、メイン画面の［ディクショナリ管理］で文章形式「である調」を選んで［次へ］を押し、次の順に入力して"
                    "ください。一つ入力したら、開いた設定の画面を［閉じる］で閉じて、種別を選ぶ画面に戻ります。") +
                  ui::numberedSteps(said) +
                  s("\rそのあと、ディクショナリ管理で開いた画面をすべて閉じてメイン画面に戻り、［データをWordへ送る］で"
                    "「就業規則」を選んで、もう一度［データ作成］を押してください。"));

    // Each numbered step followed as it says, in one sitting; then データ作成 again.
    const QStringList numbered = message.split(s("\r")).filter(QRegularExpression(s("^[０-９]+．")));
    ASSERT_EQ(numbered.size(), std::size(steps));
    for (size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(numbered[qsizetype(i)].toStdString());
        followStep(modals, main->Command4, message, numbered[qsizetype(i)], steps[i].text);
    }
    const QString all = builtReplacedAndPrinted(msgs, modals).join(QLatin1Char('\n'));
    for (const auto& step : steps)
        EXPECT_TRUE(all.contains(step.printed)) << step.printed.toStdString() << "\n" << all.left(2000).toStdString();
    EXPECT_FALSE(ui::handOverPending());
    EXPECT_TRUE(main->taskButtonsVisible());
}

// Texts an older or hand-edited file may hold that the editors refuse, each alone in a
// composition built as the template's: blanks and characters that show nothing alone, and a
// piece of an element stored in pieces that holds nothing -- the first (whose line would print
// a template's placeholder without the element's number) or a later one, also before a
// template slot. データ作成 refuses each, naming the element (and the row of its piece) and
// where it is typed, and writes nothing; followed, the document prints the text typed.
TEST_F(EmptyHeading, TextsThatShowNothingAndEmptyPiecesAreRefusedNamingWhereTheyAreTyped) {
    const char* title =
        "種別「規則・規程・労使協定」を選んで［次へ］を押し、「規則・規程・協定」の設定で規則・規程「就業規則」を選び、"
        "［編集］を押して正式名称を入力し、［更新］";
    const char* titleUpdate = "update 規程 set 正式名称 = ? where 文章形式Code = '1' and Code = '01'";
    const char* titleNamed = "規則・規程「就業規則」の題名（正式名称）";
    const struct {
        const char* what;
        const char* update;   // of the dictionary, its one value bound
        QVariant value;
        const char* named;    // the element and what is empty
        const char* typed;    // where it is typed
        const char* text;     // typed there, as a clerk would
        const char* holds = nullptr;  // the code points of what shows nothing; none: empty
    } cases[] = {
        {"an empty title", titleUpdate, s(""), titleNamed, title, "就業規則"},
        {"a title of NULL", titleUpdate, QVariant(), titleNamed, title, "就業規則"},
        {"a title of a full-width blank", titleUpdate, s("\u3000"), titleNamed, title, "就業規則", "U+3000"},
        {"a title of a zero-width space", titleUpdate, s("\u200B"), titleNamed, title, "就業規則", "U+200B"},
        {"a title of a Hangul filler", titleUpdate, s("\u3164"), titleNamed, title, "就業規則", "U+3164"},
        {"a title of the braille blank", titleUpdate, s("\u2800"), titleNamed, title, "就業規則", "U+2800"},
        {"a title of a soft hyphen", titleUpdate, s("\u00AD"), titleNamed, title, "就業規則", "U+00AD"},
        {"a title of a lone mark", titleUpdate, s("\u0301"), titleNamed, title, "就業規則", "U+0301"},
        {"a title of a 外字", titleUpdate, s("\uE000"), titleNamed, title, "就業規則", "U+E000"},
        {"a chapter's name of a zero-width space",
         "update 章 set 章 = ? where 文章形式Code = '1' and 規程Code = '01' and Code = '02'", s("\u200B"),
         "第２章〔章02〕の章名（章）",
         "種別「章」を選び、規則・規程「就業規則」を選んで［次へ］を押し、「章」の設定でCode 02の行を選んで［編集］を押し、"
         "章を入力して［更新］",
         "採用", "U+200B"},
        {"a chapter's name of blanks", "update 章 set 章 = ? where 文章形式Code = '1' and 規程Code = '01' and Code = '02'",
         s(" \u3000"), "第２章〔章02〕の章名（章）",
         "種別「章」を選び、規則・規程「就業規則」を選んで［次へ］を押し、「章」の設定でCode 02の行を選んで［編集］を押し、"
         "章を入力して［更新］",
         "採用", "U+0020・U+3000"},
        {"a preamble of what shows nothing", "update 前文 set 前文 = ? where 文章形式Code = '1' and 規程Code = '01'",
         s("\u200B\uFEFF\u3164"), "前文の文章（前文）",
         "種別「規則・規程・労使協定」を選んで［次へ］を押し、「規則・規程・協定」の設定で規則・規程「就業規則」を選び、"
         "［前文の編集］を押して前文を入力し、［更新］",
         "会社と従業員は、この規則を守る。", "U+200B・U+FEFF・U+3164"},
        {"a paragraph of a filler",
         "update 項 set 項 = ? where 文章形式Code = '1' and 規程Code = '01' and 条Code = '0002' and Code = '02'", s("\u2800"),
         "第２条第２項〔条0002・項02〕の文章（項）",
         "種別「項」を選び、規則・規程「就業規則」、章「総則」、条「適用範囲」を選んで［次へ］を押し、「項」の設定でCode 02の行を"
         "選んで［編集］を押し、項を入力して［更新］",
         "この規則は、嘱託社員にも適用する。", "U+2800"},
        {"an empty first piece",
         "update 項 set 項 = ? where 文章形式Code = '1' and 規程Code = '01' and 条Code = '0008' and Code = '01' and 結合 = '1'",
         s(""), "第８条第１項〔条0008・項01〕の文章（項）の結合1の行",
         "種別「項」を選び、規則・規程「就業規則」、章「採用」、条「選考時の提出書類」を選んで［次へ］を押し、「項」の設定で"
         "Code 01（結合1）の行を選んで［編集］を押し、項を入力して［更新］",
         "就職を希望する者は、履歴書を会社に提出しなければならない。"},
        {"a later piece of blanks",
         "update 項 set 項 = ? where 文章形式Code = '1' and 規程Code = '01' and 条Code = '0008' and Code = '01' and 結合 = '2'",
         s("\u3000\u3000"), "第８条第１項〔条0008・項01〕の文章（項）の結合2の行",
         "種別「項」を選び、規則・規程「就業規則」、章「採用」、条「選考時の提出書類」を選んで［次へ］を押し、「項」の設定で"
         "Code 01（結合2）の行を選んで［編集］を押し、項を入力して［更新］",
         "ただし、会社が認めた場合には、その一部を省略できる。", "U+3000"},
        {"an empty first piece before a template slot",
         "update 項 set 項 = ? where 文章形式Code = '1' and 規程Code = '01' and 条Code = '0030' and Code = '03' and 結合 = '1'",
         s(""), "第３０条第３項〔条0030・項03〕の文章（項）の結合1の行",
         "種別「項」を選び、規則・規程「就業規則」、章「労働時間、休憩及び休日」、条「労働時間及び休憩時間」を選んで［次へ］を押し、"
         "「項」の設定でCode 03（結合1）の行を選んで［編集］を押し、項を入力して［更新］",
         "交替制により勤務する従業員の始業及び終業の時刻は、次のとおりとする。"},
    };
    // 第１条 as the template has it: only the texts of the table are empty.
    gConn->execute(s("update 条 set 正式名称 = '目的' where 文章形式Code = '1' and 規程Code = '01' and Code = '0001'"));
    testing_support::MessageRecorder msgs;
    testing_support::ModalRecorder modals;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        gConn->execute(s(c.update), {c.value});
        msgs.clear();
        const QStringList before = testing_support::allTables(*gConn);
        inTheExportWindow(modals, [](exporting::frmExport* w) { clickLikeAPerson(w->Command5); });
        ASSERT_EQ(msgs.texts().size(), 1) << msgs.texts().join(QLatin1Char('/')).toStdString();
        const QString message = msgs.messages().front().text;
        const QString holds = c.holds ? s("空白や見えない文字（%1）だけ").arg(s(c.holds)) : s("空");
        EXPECT_EQ(message, s(c.named) + s("が") + holds + s("なので、データを作成できません。"
                                          "［ディクショナリ管理］はメイン画面にあり、この画面を開いている間は押せません。"
                                          "先に「データエクスポート」を［閉じる］で閉じて、メイン画面に戻ってください。"
                                          "閉じても、作成したデータは失われません。"
                                          "それから、メイン画面の［ディクショナリ管理］で文章形式「である調」を選んで［次へ］を押し、") +
                               s(c.typed) +
                               s("してください。そのあと、ディクショナリ管理で開いた画面をすべて閉じてメイン画面に戻り、"
                                 "［データをWordへ送る］で「就業規則」を選んで、もう一度［データ作成］を押してください。"));
        EXPECT_EQ(testing_support::allTables(*gConn), before);
        // Followed as it says: the text typed where it names, then データ作成, 置換 and Word.
        followStep(modals, main->Command4, message, message, s(c.text));
        const QStringList printed = builtReplacedAndPrinted(msgs, modals);
        const QString all = printed.join(QLatin1Char('\n'));
        EXPECT_TRUE(all.contains(s(c.text))) << all.left(1500).toStdString();
        // A title prints on the cover, as the first line of the contents and above the body.
        if (s(c.update) == s(titleUpdate)) EXPECT_GE(printed.count(s(c.text)), 3) << all.left(1500).toStdString();
        EXPECT_FALSE(all.contains(s("★テンプレートを挿入してください★\r"))) << all.left(1500).toStdString();
    }
}

// Company values an older file holds that show nothing -- 「この規則は、　（以下「会社」という。）」
// on every page that names the company -- are refused by データ作成 naming each with what it
// holds; followed as the refusal says, in the export window itself (［基本設定・日付設定］, 「各種
// 設定」's ［基本設定の編集］, the values typed, ［更新］, 「各種設定」 closed), データ作成, 置換
// and Word print the company's name.
TEST_F(EmptyHeading, ACompanyValueThatShowsNothingIsRefusedAndFollowedToItsEnd) {
    gConn->execute(s("update 条 set 正式名称 = '目的' where 文章形式Code = '1' and 規程Code = '01' and Code = '0001'"));
    gConn->execute(s("update 企業情報 set 事業所名 = ?, 使用者氏名 = ?"), {s("\u3000"), s("\u200B\u0301")});
    testing_support::MessageRecorder msgs;
    testing_support::ModalRecorder modals;
    const QStringList before = testing_support::allTables(*gConn);
    QString refusal;
    inTheExportWindow(modals, [&](exporting::frmExport* w) {
        clickLikeAPerson(w->Command5);
        ASSERT_FALSE(msgs.empty());
        refusal = msgs.messages().front().text;
        EXPECT_EQ(testing_support::allTables(*gConn), before);
        // As the refusal says.
        ASSERT_TRUE(refusal.contains(s("この画面で［基本設定・日付設定］を押し、「各種設定」の［基本設定の編集］を押して")));
        typeCompanyValues(modals, w, {{0, s("山田商事株式会社")}, {6, s("山田太郎")}});
        msgs.clear();
        opened.clear();
        clickLikeAPerson(w->Command5);
        clickLikeAPerson(w->Command4);
        clickLikeAPerson(w->Command1);
    });
    EXPECT_EQ(refusal, s("次の箇所が空なので、データを作成できません。\r"
                         "基本設定の事業所名：空白や見えない文字（U+3000）だけ\r基本設定の使用者氏名：空白や見えない文字（U+200B・U+0301）だけ\r"
                         "この画面で［基本設定・日付設定］を押し、「各種設定」の［基本設定の編集］を押して、事業所名、使用者氏名を入力し"
                         "（入力しない項目は空にします）、［更新］を押して、「各種設定」を［閉じる］で閉じます。"
                         "それから、もう一度［データ作成］を押してください。"));
    EXPECT_EQ(msgs.texts(), (QStringList{s("データ作成が完了しました。"), s("置換処理が完了しました。")}));
    ASSERT_EQ(opened.size(), 1u);
    const QString all = testing_support::docxTexts(testing_support::readDocx(opened.front())).join(QLatin1Char('\n'));
    EXPECT_TRUE(all.contains(s("この規則は、山田商事株式会社（以下「会社」という。）"))) << all.left(1500).toStdString();
    EXPECT_FALSE(all.contains(s("\u3000（以下「会社」という。）"))) << all.left(1500).toStdString();
    EXPECT_EQ(modals.shown(), (QStringList{s("frmExport"), s("frmKakusyusettei"), s("frmKihon")}));
}

// Where the title and the company's name are typed: typed as blanks first, each editor refuses
// the value and keeps the entry open; the clerk types the name over it, stores it, and
// データ作成, 置換 and Word print it -- the title on the cover, in the contents and above the
// body, the company's name on the cover and in the text.
TEST_F(EmptyHeading, ATitleOrACompanyNameTypedAfterItsRefusalPrints) {
    gConn->execute(s("update 条 set 正式名称 = '目的' where 文章形式Code = '1' and 規程Code = '01' and Code = '0001'"));
    testing_support::MessageRecorder msgs;
    testing_support::ModalRecorder modals;
    QStringList refusals;
    // 「規則・規程・協定」の設定: 就業規則, 編集, the title typed, 更新.
    retypeInTheRegulations(modals, s("01"), 2, {s("\u3000\u200B"), s("株式会社山田の就業規則")}, &msgs, &refusals);
    // ですます調's 就業規則 is the same regulation: the title's 更新 asked, はい, it takes the name too.
    EXPECT_EQ(msgs.texts().size(), 1);
    EXPECT_EQ(msgs.last().title, company::kOneCodeTitle);
    msgs.clear();
    // 基本設定: the company's name typed, Enter, then typed again and stored.
    modals.drive([&](QDialog* d) {
        auto* w = shown<company::frmKihon>(d);
        if (!w) return 0;
        typeOver(w->Text1[0], s("\u3164"));
        QTest::keyClick(w->Text1[0], Qt::Key_Return);
        refusals << msgs.texts();
        msgs.clear();
        typeOver(w->Text1[0], s("山田商事株式会社"));
        clickLikeAPerson(w->Command1);  // はい
        return 0;
    });
    clickLikeAPerson(main->Command1);
    EXPECT_EQ(refusals, (QStringList{s("未入力は許されません。空白や見えない文字（U+3000・U+200B）だけでは、入力していないのと同じです。"
                                       " ･･･正式名称"),
                                     s("空白や見えない文字（U+3164）だけの値は入力できません。入力しないときは、項目を空にしてください。"
                                       " ･･･事業所名")}));
    const QStringList printed = builtReplacedAndPrinted(msgs, modals);
    const QString all = printed.join(QLatin1Char('\n'));
    EXPECT_GE(printed.count(s("株式会社山田の就業規則")), 3) << all.left(1500).toStdString();
    EXPECT_TRUE(printed.contains(s("山田商事株式会社"))) << all.left(1500).toStdString();  // the cover
    EXPECT_TRUE(all.contains(s("この規則は、山田商事株式会社（以下「会社」という。）"))) << all.left(1500).toStdString();
}

// The company values of 基本設定 as an older file may hold them, each of what shows nothing alone
// (blanks, what draws nothing, a lone mark, a 外字): データ作成 names every one of the sixteen.
TEST_F(EmptyHeading, EachOfTheSixteenCompanyValuesThatShowsNothingIsNamed) {
    const QString nothing[] = {s("\u3000"), s("\u200B"), s(" "), s("\u3164"), s("\u2800"), s("\u00AD"), s("\u0301"),
                               s("\uE000"), s("\u3000\u3000"), s("\u2060"), s("\u115F"), s("\u200D"), s("\u3000\u200B"),
                               s("\u180E"), s("\uFFA0"), s("\u202F")};
    const auto& names = company::companyInfoColumnNames();
    QStringList named, fields;
    for (size_t i = 0; i < names.size(); ++i) {
        gConn->execute(s("update 企業情報 set \"%1\" = ?").arg(names[i]), {nothing[i]});
        named << s("基本設定の%1：%2だけ").arg(names[i], nothingShownName(nothing[i]));
        fields << names[i];
    }
    gConn->execute(s("update 条 set 正式名称 = '目的' where 文章形式Code = '1' and 規程Code = '01' and Code = '0001'"));
    testing_support::MessageRecorder msgs;
    testing_support::ModalRecorder modals;
    const QStringList before = testing_support::allTables(*gConn);
    inTheExportWindow(modals, [](exporting::frmExport* w) { clickLikeAPerson(w->Command5); });
    EXPECT_EQ(msgs.texts(),
              QStringList{s("次の箇所が空なので、データを作成できません。\r") + named.join(s("\r")) +
                          s("\rこの画面で［基本設定・日付設定］を押し、「各種設定」の［基本設定の編集］を押して、") +
                          fields.join(s("、")) +
                          s("を入力し（入力しない項目は空にします）、［更新］を押して、「各種設定」を［閉じる］で閉じます。"
                            "それから、もう一度［データ作成］を押してください。")});
    EXPECT_EQ(testing_support::allTables(*gConn), before);
}

// What the built regulation prints that shows nothing, of every kind an older file may hold at
// once -- a company value, a phrase's value, an article's heading, the title of the regulation
// its text names -- is named by one refusal, each with where it is typed: first what is typed
// in the export window itself, then what is typed in ディクショナリ管理. A refusal is no failure:
// no 取消 follows it, and nothing is written. Followed in one sitting, データ作成 builds and the
// document prints what was typed.
TEST_F(EmptyHeading, EveryKindThatShowsNothingIsNamedAtOnceAndFollowedToItsEnd) {
    gConn->execute(s("update 企業情報 set 事業所名 = ?"), {s("\u3000")});
    gConn->execute(s("update 変数テーブル語句 set 設定内容 = ? where 規程Code = '01' and Code = '0011'"), {s("\u3000")});
    gConn->execute(s("update 規程 set 正式名称 = ? where 文章形式Code = '1' and Code = '02'"), {s("\u200B")});
    testing_support::MessageRecorder msgs;
    testing_support::ModalRecorder modals;
    const QStringList before = testing_support::allTables(*gConn);
    QString refusal;
    inTheExportWindow(modals, [&](exporting::frmExport* w) {
        clickLikeAPerson(w->Command5);
        ASSERT_EQ(msgs.texts().size(), 1) << msgs.texts().join(s("/")).toStdString();
        refusal = msgs.messages().front().text;
        EXPECT_EQ(msgs.messages().front().title, s("データの確認"));
        EXPECT_EQ(testing_support::allTables(*gConn), before);
        // What is typed in this window, as the refusal says: 基本設定, then the phrase.
        typeCompanyValues(modals, w, {{0, s("山田商事株式会社")}});
        inThePhraseSettings(modals, w, s("労働時間、休憩及び休日"), s("休日"), s("0011"),
                            [](phrases::frmGokusentaku_01* settings, QLineEdit* box) {
                                typeOver(box, s("８月14日から８月16日まで"));
                                clickLikeAPerson(settings->Command2);  // 更新, and はい closes it
                            });
    });
    const QString dictionaryAt =
        s("［ディクショナリ管理］はメイン画面にあり、この画面を開いている間は押せません。"
          "先に「データエクスポート」を［閉じる］で閉じて、メイン画面に戻ってください。閉じても、作成したデータは失われません。\r"
          "それから、メイン画面の［ディクショナリ管理］で文章形式「である調」を選んで［次へ］を押し、次の順に入力してください。"
          "一つ入力したら、開いた設定の画面を［閉じる］で閉じて、種別を選ぶ画面に戻ります。");
    const QString headingStep =
        s("第１条〔条0001〕：種別「条」を選び、規則・規程「就業規則」、章「総則」を選んで［次へ］を押し、「条」の設定でCode 0001の行を"
          "選んで［編集］を押し、正式名称を入力して［更新］します。");
    const QString titleStep =
        s("規則・規程「賃金規程」：種別「規則・規程・労使協定」を選んで［次へ］を押し、「規則・規程・協定」の設定で"
          "規則・規程「賃金規程」を選び、［編集］を押して正式名称を入力し、［更新］します。");
    EXPECT_EQ(refusal,
              s("次の箇所が空なので、データを作成できません。\r"
                "基本設定の事業所名：空白や見えない文字（U+3000）だけ\r"
                "第３２条第１項第５号〔条0032・項01・号05〕の埋込語句「夏季休日」〔語句0011〕：空白や見えない文字（U+3000）だけ\r"
                "第１条〔条0001〕の見出し（正式名称）\r"
                "規則・規程「賃金規程」の題名（正式名称）：空白や見えない文字（U+200B）だけ\r"
                "この画面で、次の順に入力してください。\r"
                "１．基本設定：［基本設定・日付設定］を押し、「各種設定」の［基本設定の編集］を押して、事業所名を入力し"
                "（入力しない項目は空にします）、［更新］を押して、「各種設定」を［閉じる］で閉じます。\r"
                "２．第３２条〔条0032〕：［埋込語句の設定］を押し、章「労働時間、休憩及び休日」、条「休日」を"
                "選んで［次へ］を押し、Code 0011の欄を入力し（入力しないときは空にします）、［更新］を押して［はい］で閉じ、"
                "「語句設定（条の指定）」を［閉じる］で閉じます。\r") +
                  dictionaryAt + s("\r１．") + headingStep + s("\r２．") + titleStep +
                  s("\rそのあと、ディクショナリ管理で開いた画面をすべて閉じてメイン画面に戻り、［データをWordへ送る］で"
                    "「就業規則」を選んで、もう一度［データ作成］を押してください。"));
    // ディクショナリ管理, as the refusal says: the heading, then 賃金規程's title.
    followStep(modals, main->Command4, refusal, headingStep, s("この規則の目的"));
    retypeInTheRegulations(modals, s("02"), 2, {s("賃金規程")});
    const QString all = builtReplacedAndPrinted(msgs, modals).join(QLatin1Char('\n'));
    for (const char* printed : {"この規則は、山田商事株式会社（以下「会社」という。）", "夏季休日（８月14日から８月16日まで）",
                                "第１条（この規則の目的）", "賃金規程の定めるところによる。"})
        EXPECT_TRUE(all.contains(s(printed))) << printed << "\n" << all.left(1500).toStdString();
    EXPECT_FALSE(all.contains(QChar(0x200B)));
    EXPECT_FALSE(ui::handOverPending());
    EXPECT_TRUE(main->taskButtonsVisible());
}

// A regulation whose 表示名称 an older file holds as blanks: データ作成 names it by its code
// points and sends the clerk to its row by its Code; typed there, データ作成 builds.
TEST_F(EmptyHeading, ARegulationsDisplayNameThatShowsNothingIsNamedByItsCodePoints) {
    gConn->execute(s("update 条 set 正式名称 = '目的' where 文章形式Code = '1' and 規程Code = '01' and Code = '0001'"));
    gConn->execute(s("update 規程 set 規程 = ? where 文章形式Code = '1' and Code = '01'"), {s("\u3000")});
    testing_support::MessageRecorder msgs;
    testing_support::ModalRecorder modals;
    inTheExportWindow(modals, [](exporting::frmExport* w) { clickLikeAPerson(w->Command5); }, s("\u3000"));
    EXPECT_EQ(msgs.texts(),
              QStringList{s("規則・規程（空白や見えない文字（U+3000）だけ）の表示名称が空白や見えない文字（U+3000）だけなので、"
                            "データを作成できません。"
                            "［ディクショナリ管理］はメイン画面にあり、この画面を開いている間は押せません。"
                            "先に「データエクスポート」を［閉じる］で閉じて、メイン画面に戻ってください。"
                            "閉じても、作成したデータは失われません。"
                            "それから、メイン画面の［ディクショナリ管理］で文章形式「である調」を選んで［次へ］を押し、"
                            "種別「規則・規程・労使協定」を選んで［次へ］を押し、「規則・規程・協定」の設定でCode 01の行を選び、"
                            "［編集］を押して表示名称を入力し、［更新］してください。"
                            "そのあと、ディクショナリ管理で開いた画面をすべて閉じてメイン画面に戻り、［データをWordへ送る］で"
                            "表示名称を入力したCode 01の規則・規程を選んで、もう一度［データ作成］を押してください。")});
    retypeInTheRegulations(modals, s("01"), 1, {s("就業規則")});
    msgs.clear();
    inTheExportWindow(modals, [](exporting::frmExport* w) { clickLikeAPerson(w->Command5); });
    EXPECT_EQ(msgs.texts(), QStringList{s("データ作成が完了しました。")});
}

// A value that shows nothing that came in after データ作成 and 置換 (an import brings a phrase's value
// and a company value as they stand, for データ作成 to name) stops 置換 and the Word output as the
// refusal データ作成 gives, never as a failure: nothing written, no document. The Word output with
// its cover, which prints the company's name, names both at once, not the name first. Typed as it
// says, the buttons print it.
TEST_F(EmptyHeading, AValueThatShowsNothingAfterDataCreationStopsReplacementAndWordAsARefusal) {
    gConn->execute(s("update 条 set 正式名称 = '目的' where 文章形式Code = '1' and 規程Code = '01' and Code = '0001'"));
    testing_support::MessageRecorder msgs;
    testing_support::ModalRecorder modals;
    ASSERT_FALSE(builtReplacedAndPrinted(msgs, modals).isEmpty());
    gConn->execute(s("update 企業情報 set 事業所名 = ?"), {s("\u200B")});
    gConn->execute(s("update 変数テーブル語句 set 設定内容 = ? where 規程Code = '01' and Code = '0011'"), {s("\u3000")});
    const QStringList before = testing_support::allTables(*gConn);
    msgs.clear();
    opened.clear();
    inTheExportWindow(modals, [&](exporting::frmExport* w) {
        clickLikeAPerson(w->Command4);  // 置換
        clickLikeAPerson(w->Command1);  // Word, with its cover, which prints the company's name
        ASSERT_EQ(msgs.messages().size(), 2u) << msgs.texts().join(s("/")).toStdString();
        for (const ui::Message& m : msgs.messages()) {
            EXPECT_EQ(m.title, s("データの確認"));
            EXPECT_EQ(m.icon, ui::Icon::Critical);
            EXPECT_TRUE(m.text.startsWith(s("次の箇所が空なので、データを作成できません。\r"
                                            "基本設定の事業所名：空白や見えない文字（U+200B）だけ\r"
                                            "第３２条第１項第５号〔条0032・項01・号05〕の埋込語句「夏季休日」〔語句0011〕："
                                            "空白や見えない文字（U+3000）だけ\r")))
                << m.text.toStdString();
        }
        EXPECT_EQ(testing_support::allTables(*gConn), before);
        EXPECT_TRUE(opened.isEmpty());
        typeCompanyValues(modals, w, {{0, s("山田商事株式会社")}});
        inThePhraseSettings(modals, w, s("労働時間、休憩及び休日"), s("休日"), s("0011"),
                            [](phrases::frmGokusentaku_01* settings, QLineEdit* box) {
                                typeOver(box, s("８月14日から８月16日まで"));
                                clickLikeAPerson(settings->Command2);  // 更新, and はい closes it
                            });
    });
    const QString all = builtReplacedAndPrinted(msgs, modals).join(QLatin1Char('\n'));
    for (const char* printed : {"この規則は、山田商事株式会社（以下「会社」という。）", "夏季休日（８月14日から８月16日まで）"})
        EXPECT_TRUE(all.contains(s(printed))) << printed;
}

// The notification and the opinion letter print the company's values: one an older file holds
// as blanks is named before they are written, with where it is typed from the export window;
// typed there, they print it.
TEST_F(EmptyHeading, TheNotificationNamesACompanyValueThatShowsNothingAndPrintsItOnceTyped) {
    gConn->execute(s("update 企業情報 set 事業所名 = ?, 使用者氏名 = ?"), {s("\u3000"), s("\u200B")});
    testing_support::MessageRecorder msgs;
    testing_support::ModalRecorder modals;
    const Notified notified = notifiedAfterTypingTheNames(msgs, modals);
    EXPECT_EQ(notified.refusals,
              QStringList{s("次の箇所が空なので、就業規則届と意見書を作成できません。\r"
                            "基本設定の事業所名：空白や見えない文字（U+3000）だけ\r"
                            "基本設定の使用者氏名：空白や見えない文字（U+200B）だけ\r"
                            "この画面で［基本設定・日付設定］を押し、「各種設定」の［基本設定の編集］を押して、事業所名、使用者氏名を"
                            "入力し（入力しない項目は空にします）、［更新］を押して、「各種設定」を［閉じる］で閉じます。"
                            "それから、もう一度［データをWordへ送る］を押してください。")});
    const QString all = notified.printed.join(QLatin1Char('\n'));
    EXPECT_TRUE(all.contains(s("事業場名　　山田商事株式会社"))) << all.toStdString();
    EXPECT_TRUE(all.contains(s("山田太郎"))) << all.toStdString();
    EXPECT_FALSE(all.contains(QChar(0x200B)));
}

// Where a phrase's value and a regulation's 表示名称 are typed, as where its title and the
// company's values are: typed as blanks (the input method's space, a zero-width space), each
// editor refuses the value and keeps the entry open; typed again, it is stored and printed or
// listed.
TEST_F(EmptyHeading, APhraseValueOrADisplayNameTypedAsBlanksIsRefusedAndTypedAgainShows) {
    gConn->execute(s("update 条 set 正式名称 = '目的' where 文章形式Code = '1' and 規程Code = '01' and Code = '0001'"));
    testing_support::MessageRecorder msgs;
    testing_support::ModalRecorder modals;
    QStringList refusals;
    const QString blanks[] = {s("\u3000"), s("\u200B")};
    // 埋込語句の設定 from the export window: 夏季休日 of 第３２条.
    inTheExportWindow(modals, [&](exporting::frmExport* w) {
        inThePhraseSettings(modals, w, s("労働時間、休憩及び休日"), s("休日"), s("0011"),
                            [&](phrases::frmGokusentaku_01* settings, QLineEdit* box) {
                                for (const QString& blank : blanks) {
                                    typeOver(box, blank);
                                    clickLikeAPerson(settings->Command2);
                                    refusals << msgs.texts();
                                    msgs.clear();
                                    if (settings->isUnloaded()) {
                                        ADD_FAILURE() << "stored and closed";
                                        return;
                                    }
                                }
                                typeOver(box, s("８月14日から８月16日まで"));
                                clickLikeAPerson(settings->Command2);  // 更新, and はい closes it
                                EXPECT_EQ(msgs.texts(), QStringList{s("データ更新が完了しました。\rフォームを閉じますか？")});
                                msgs.clear();
                            });
    });
    // 「規則・規程・協定」の設定: 就業規則, 編集, the 表示名称 typed, 更新.
    retypeInTheRegulations(modals, s("01"), 1, {blanks[0], blanks[1], s("就業規則（本則）")}, &msgs, &refusals);
    EXPECT_EQ(refusals,
              (QStringList{s("空白や見えない文字（U+3000）だけの値は入力できません。入力しないときは、項目を空にしてください。"
                             " ･･･設定内容"),
                           s("空白や見えない文字（U+200B）だけの値は入力できません。入力しないときは、項目を空にしてください。"
                             " ･･･設定内容"),
                           s("未入力は許されません。空白や見えない文字（U+3000）だけでは、入力していないのと同じです。"
                             " ･･･表示名称"),
                           s("未入力は許されません。空白や見えない文字（U+200B）だけでは、入力していないのと同じです。"
                             " ･･･表示名称")}));
    EXPECT_EQ(gConn->scalar(s("select 規程 from 規程 where 文章形式Code = '1' and Code = '01'")), QVariant(s("就業規則（本則）")));
    msgs.clear();
    opened.clear();
    inTheExportWindow(
        modals,
        [](exporting::frmExport* w) {
            clickLikeAPerson(w->Command5);
            clickLikeAPerson(w->Command4);
            clickLikeAPerson(w->Command1);
        },
        s("就業規則（本則）"));
    EXPECT_EQ(msgs.texts(), (QStringList{s("データ作成が完了しました。"), s("置換処理が完了しました。")}));
    ASSERT_EQ(opened.size(), 1u);
    const QString all = testing_support::docxTexts(testing_support::readDocx(opened.front())).join(QLatin1Char('\n'));
    EXPECT_TRUE(all.contains(s("夏季休日（８月14日から８月16日まで）"))) << all.left(1500).toStdString();
}

// A company value an older file holds empty or NULL prints as nothing where a form prints it as
// it stands -- the notification and the opinion letter, a regulation's cover, an agreement's
// signature lines -- and as its marker where the body's text holds it (就業規則's ☆0001☆, 36協定's
// ☆0016☆): it is refused as one of blanks is; where the form prints it only when it holds
// something (郵便番号, 所在地2, 労働保険番号, stored empty when unset) or prints it only for another
// workers' party, it passes. A value of blanks is refused whatever the form prints.
TEST_F(EmptyHeading, AnEmptyCompanyValueIsRefusedWhereAFormPrintsItAsItStands) {
    gConn->execute(s("update 条 set 正式名称 = '目的' where 文章形式Code = '1' and 規程Code = '01' and Code = '0001'"));
    const auto& names = company::companyInfoColumnNames();
    const QString filled = s("update 企業情報 set 事業所名 = '山田商事', 郵便番号 = '', 所在地1 = '新宿区', 所在地2 = '', "
                             "tel = '03', 使用者職名 = '社長', 使用者氏名 = '山田', 労働組合名 = '組合', 従業員職名 = '係長', "
                             "従業員氏名 = '鈴木', パート職名 = '主任', パート氏名 = '佐藤', 業種 = '卸売', 労働者数 = '10', "
                             "労働保険番号 = '', 管轄の労基署 = '新宿'");
    // The columns (from 1) each form refuses empty, by the workers' party: 1 労働組合, 2 従業員代表,
    // 3 パート代表.
    using exporting::CoverChoice;
    using exporting::WordKind;
    const struct {
        const char* form;
        exporting::WordRequest req;
        const char* party;
        QList<int> refused;
    } forms[] = {
        {"the notification and the opinion letter", {WordKind::Notification, {}, {}}, "1", {1, 3, 5, 6, 7, 8, 9, 10, 13, 14, 16}},
        {"the notification and the opinion letter", {WordKind::Notification, {}, {}}, "2", {1, 3, 5, 6, 7, 9, 10, 13, 14, 16}},
        {"the notification and the opinion letter", {WordKind::Notification, {}, {}}, "3", {1, 3, 5, 6, 7, 11, 12, 13, 14, 16}},
        {"就業規則 with its cover", {WordKind::Regulation, s("1"), s("01"), CoverChoice::Both}, "2", {1}},
        {"就業規則's cover alone", {WordKind::Regulation, s("1"), s("01"), CoverChoice::CoverOnly}, "2", {1}},
        {"就業規則 with its contents alone", {WordKind::Regulation, s("1"), s("01"), CoverChoice::ContentsOnly}, "2", {1}},
        {"the signature lines of 時間外労働及び休日労働に関する協定", {WordKind::Agreement, s("1"), s("51")}, "1", {1, 6, 7, 8, 9, 10, 16}},
        {"the signature lines of 時間外労働及び休日労働に関する協定", {WordKind::Agreement, s("1"), s("51")}, "2", {1, 6, 7, 10, 16}},
    };
    for (const auto& f : forms) {
        gConn->execute(s("update 代表労働者の選択 set 代表労働者区分 = ?"), {s(f.party)});
        for (int column = 1; column <= int(names.size()); ++column) {
            // Empty and NULL by turns.
            const QVariant empty = column % 2 ? QVariant() : QVariant(s(""));
            SCOPED_TRACE(std::string(f.form) + ", party " + f.party + ", " + names[size_t(column - 1)].toStdString() +
                         (empty.isNull() ? " NULL" : " empty"));
            gConn->execute(filled);
            gConn->execute(s("update 企業情報 set \"%1\" = ?").arg(names[size_t(column - 1)]), {empty});
            const QString refusal = exporting::checkWordRequest(*gConn, f.req).text;
            if (f.refused.contains(column))
                EXPECT_TRUE(refusal.contains(s("\r基本設定の%1\r").arg(names[size_t(column - 1)]))) << refusal.toStdString();
            else
                EXPECT_EQ(refusal, QString());
        }
    }
}

// 就業規則届 with an older file's 事業所名 empty and 使用者氏名 NULL: refused naming both; typed in
// 基本設定 as the refusal says, the notification prints them, and neither 所在地2 nor 労働保険番号,
// empty by design, prints a line of nothing. The Word output of 就業規則 refuses the empty name its
// cover would print; typed, and the document built again as 基本設定 then says, the cover prints it.
TEST_F(EmptyHeading, AnEmptyCompanyNameIsRefusedAndTheFormsPrintItOnceTyped) {
    gConn->execute(s("update 条 set 正式名称 = '目的' where 文章形式Code = '1' and 規程Code = '01' and Code = '0001'"));
    gConn->execute(s("update 企業情報 set 事業所名 = '', 使用者氏名 = NULL, 所在地2 = '', 労働保険番号 = ''"));
    testing_support::MessageRecorder msgs;
    testing_support::ModalRecorder modals;
    const Notified notified = notifiedAfterTypingTheNames(msgs, modals);
    const QStringList& notification = notified.printed;
    EXPECT_EQ(notified.refusals, QStringList{s("次の箇所が空なので、就業規則届と意見書を作成できません。\r"
                                      "基本設定の事業所名\r基本設定の使用者氏名\r"
                                      "この画面で［基本設定・日付設定］を押し、「各種設定」の［基本設定の編集］を押して、事業所名、使用者氏名を"
                                      "入力し（入力しない項目は空にします）、［更新］を押して、「各種設定」を［閉じる］で閉じます。"
                                      "それから、もう一度［データをWordへ送る］を押してください。")});
    const QString all = notification.join(QLatin1Char('\n'));
    EXPECT_TRUE(notification.contains(s("　　事業場名　　山田商事株式会社"))) << all.toStdString();
    EXPECT_TRUE(all.contains(s("山田太郎"))) << all.toStdString();
    EXPECT_FALSE(all.contains(s("労働保険番号"))) << all.toStdString();
    EXPECT_FALSE(notification.contains(s("　　　　　　　　"))) << all.toStdString();

    // The cover of 就業規則, built and replaced with the name empty.
    gConn->execute(s("update 企業情報 set 事業所名 = NULL"));
    QString refusal;
    inTheExportWindow(modals, [&](exporting::frmExport* w) {
        clickLikeAPerson(w->Command5);
        clickLikeAPerson(w->Command4);
        msgs.clear();
        opened.clear();
        clickLikeAPerson(w->Command1);
        refusal = msgs.texts().join(s("/"));
        EXPECT_TRUE(opened.isEmpty());
        typeCompanyValues(modals, w, {{0, s("山田商事株式会社")}});
    });
    EXPECT_EQ(refusal, s("次の箇所が空なので、表紙と本文を作成できません。\r基本設定の事業所名\r"
                         "この画面で［基本設定・日付設定］を押し、「各種設定」の［基本設定の編集］を押して、事業所名を入力し"
                         "（入力しない項目は空にします）、［更新］を押して、「各種設定」を［閉じる］で閉じます。"
                         "それから、もう一度［データをWordへ送る］を押してください。"));
    const QStringList printed = builtReplacedAndPrinted(msgs, modals);
    EXPECT_TRUE(printed.contains(s("山田商事株式会社"))) << printed.join(s("\n")).left(800).toStdString();
}

// A preamble's phrase whose value shows nothing, as an older file holds it (its 選択フラグ off, as
// such a file's preamble phrases hold it), is named by データ作成 as any phrase's value is, with
// the way to its words: the preamble taken out in 作成・改訂, the marker in its text rewritten in
// its editor, the preamble put back. Followed once as it says, the agreement prints the words.
TEST_F(EmptyHeading, APreamblePhraseThatShowsNothingIsNamedAndFollowedToItsEnd) {
    gConn->execute(s("update 変数テーブル語句 set 設定内容 = ?, 選択フラグ = 0 where 規程Code = '51' and 種別 = '10' and "
                     "Code = '0025'"),
                   {s("\u3000")});
    const QString agreement = s("時間外・休日労働協定");
    testing_support::MessageRecorder msgs;
    testing_support::ModalRecorder modals;
    // データをWordへ送る: 協約・協定, である調, the agreement; `act`, then 閉じる.
    auto inTheAgreement = [&](const std::function<void(exporting::frmExport*)>& act) {
        modals.drive([&, act](QDialog* d) {
            auto* w = shown<exporting::frmExport>(d);
            if (!w) return 0;
            testing_support::clickOption(w->Option4[1]);
            testing_support::clickOption(w->Option2[0]);
            testing_support::clickEntry(w->DataList1, agreement);
            act(w);
            clickLikeAPerson(w->Command2);
            return 0;
        });
        clickLikeAPerson(main->Command3);
    };
    QString refusal;
    inTheAgreement([&](exporting::frmExport* w) {
        clickLikeAPerson(w->Command5);
        refusal = msgs.texts().join(s("/"));
    });
    EXPECT_EQ(refusal,
              s("前文の埋込語句「協定をする事業場の名称（例：本社。企業情報の管轄の労基署が管轄する事業場）」〔語句0025〕が"
                "空白や見えない文字（U+3000）だけなので、データを作成できません。") +
                  exporting::compositionAndDictionaryOutOfReach() +
                  s("\r前文の埋込語句には、前文の文を書き換えて語句を入れます。使われている前文は書き換えられないので、先にメイン画面の"
                    "［作成・改訂］で文章形式「である調」を選び、一覧の「時間外・休日労働協定」を選んで［次へ］を押し、条までの設定の前文の最初の行で"
                    "「選択解除」を選んで［処理］を押し、［はい］、［解除］の順に押して、作成・改訂の画面を閉じます。\r"
                    "それから、メイン画面の［ディクショナリ管理］で文章形式「である調」を選んで［次へ］を押し、種別「規則・規程・労使協定」を"
                    "選んで［次へ］を押し、「規則・規程・協定」の設定で規則・規程「時間外・休日労働協定」を選び、［前文の編集］を押して、"
                    "★0025★を入れる語句に書き換え、［更新］してください。\rそのあと、ディクショナリ管理で開いた画面をすべて閉じてメイン画面に"
                    "戻り、［作成・改訂］で文章形式「である調」を選び、一覧の「時間外・休日労働協定」を選んで［次へ］を押し、条までの設定の一番上の行で"
                    "「前文を追加」を選んで［処理］を押し、［はい］を押して、「追加」の画面で前文を選んで［追加］を押してから［閉じる］で"
                    "閉じ、作成・改訂の画面を閉じてから、［データをWordへ送る］で「時間外・休日労働協定」を選んで、もう一度［データ作成］を"
                    "押してください。"));
    msgs.clear();

    // 作成・改訂: the preamble taken out.
    export_test::toTheRegulationView(modals, agreement);
    modals.drive([](QDialog* d) {
        auto* v = static_cast<composition::frmMakesentakuSub*>(d);
        export_test::showActive(v);
        export_test::act(v, export_test::lineOf(v, s("前文"), {}, 1), s("選択解除"));
        return 0;
    });
    modals.drive([](QDialog* d) {
        auto* k = shown<composition::frmMakesentaku_kaijo>(d);
        if (!k) return 0;
        clickLikeAPerson(k->Command1);  // 解除
        QTest::keyClick(k, Qt::Key_Escape);
        return 0;
    });
    modals.drive(export_test::closeRowView);
    clickLikeAPerson(main->Command2);
    // ディクショナリ管理: the marker rewritten in the preamble's editor.
    testing_support::throughTheRegulations(modals, 0, [&](dictionary::frmDic01* w) {
        testing_support::standOnRecord(w, s("51"));
        modals.drive([](QDialog* d) {
            auto* p = shown<dictionary::frmDic02>(d);
            if (!p) return 0;
            for (QPlainTextEdit* box : p->Text1)
                if (box->toPlainText().contains(s("★0025★")))
                    typeOver(box, box->toPlainText().replace(s("★0025★"), s("本社")));
            clickLikeAPerson(p->Command2);  // はい closes it
            return 0;
        });
        clickLikeAPerson(w->Command2);
    });
    clickLikeAPerson(main->Command4);
    // 作成・改訂: the preamble put back.
    export_test::toTheRegulationView(modals, agreement);
    modals.drive([](QDialog* d) {
        auto* v = static_cast<composition::frmMakesentakuSub*>(d);
        export_test::showActive(v);
        export_test::act(v, 0, s("前文を追加"));
        QTest::mouseClick(v->Command2, Qt::LeftButton);
        return 0;
    });
    export_test::insertTheEntry(modals, QString());
    clickLikeAPerson(main->Command2);
    msgs.clear();
    opened.clear();
    inTheAgreement([](exporting::frmExport* w) {
        clickLikeAPerson(w->Command5);
        clickLikeAPerson(w->Command4);
        clickLikeAPerson(w->Command1);
    });
    EXPECT_EQ(msgs.texts(), (QStringList{s("データ作成が完了しました。"), s("置換処理が完了しました。")}));
    ASSERT_EQ(opened.size(), 1u) << modals.shown().join(s(",")).toStdString();
    const QString all = testing_support::docxTexts(testing_support::readDocx(opened.front())).join(QLatin1Char('\n'));
    EXPECT_TRUE(all.contains(s("会社の本社（以下「事業場」という。）"))) << all.left(600).toStdString();
}

// A phrase whose marker stands in the document is filled by 置換 whatever its 選択フラグ (an older
// file holds it off for some): its value is checked all the same.
TEST_F(EmptyHeading, APhraseIsCheckedWhateverItsChosenFlag) {
    gConn->execute(s("update 条 set 正式名称 = '目的' where 文章形式Code = '1' and 規程Code = '01' and Code = '0001'"));
    gConn->execute(s("update 変数テーブル語句 set 設定内容 = ?, 選択フラグ = 0 where 規程Code = '01' and Code = '0011'"), {s("\u2800")});
    const QString refusal = exporting::createDocumentData(*gConn, s("1"), s("01"), false).text;
    EXPECT_TRUE(refusal.contains(s("〔語句0011〕：空白や見えない文字（U+2800）だけ"))) << refusal.toStdString();
}

}  // namespace
