// What the dictionary editors take of what a user types, driven with real keys and clicks: a
// mark that stands in no whole marker is refused in every editor of a text with one message,
// a field check that cannot reach the database says so, the reference dialog says what a
// marker prints, a marker goes in where the cursor is however its button is pressed, the
// phrase dialog opens over the editor that asks for it, and the level editor stands on the
// row it has just added.

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <algorithm>
#include <tuple>

#include "PreambleFixture.h"
#include "company/CascadingLists.h"
#include "dictionary/frmDic01.h"
#include "dictionary/frmDic02.h"
#include "dictionary/frmDic02_2.h"
#include "dictionary/frmDic03.h"
#include "dictionary/frmDic03_goku.h"
#include "dictionary/frmDic03_sansho.h"
#include "composition/Compose.h"
#include "export/CreationOrder.h"
#include "export/DocumentData.h"
#include "export/Replacement.h"
#include "globals/Globals.h"
#include "platform/db/Connection.h"
#include "platform/ui/DataBound.h"
#include "platform/ui/Modal.h"
#include "platform/ui/MsgBox.h"
#include "support/Checks.h"
#include "support/DictionaryWay.h"
#include "support/ProgramRuns.h"

using company::ElementKey;
using company::Kind;
using namespace dictionary;

namespace preamble_test {
namespace {

// The one message that refuses a mark standing in no whole marker, naming the fault.
QString malformed(const char* fault) {
    return s("「%1」は語句や参照の印になっていません。★・☆・◆は「★0001★」のように、"
             "同じ印で数字4桁をはさんだ形でだけ使えます。印を直すか、消してください。")
        .arg(s(fault));
}

class EditorInput : public PreambleTest {
protected:
    void SetUp() override {
        PreambleTest::SetUp();
        addPiece(s("01"), s("0"), false, s("当社は、"));
        exec(s("insert into 章 (文章形式Code, 規程Code, Code, 章) values ('1', '70', '01', '総則')"));
        exec(s("insert into 条 (文章形式Code, 規程Code, 章Code, Code, 条, 正式名称) values "
               "('1', '70', '01', '7000', '目的', '目的')"));
    }
    ElementKey articleKey() const { return ElementKey::fromCodes(s("1"), s("70"), {s("01"), s("7000")}); }
    // Types into a field the way a user does: a click into it, the keys.
    static void typeInto(QWidget* field, const QString& text) {
        clickLikeAPerson(field);
        ASSERT_EQ(QApplication::focusWidget(), field);
        typeText(field, text);
    }
    // Pastes the text into the line edit that has the focus (Ctrl+V), as text from elsewhere
    // arrives.
    static void paste(QLineEdit* field, const QString& text) {
        QApplication::clipboard()->setText(text);
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        ASSERT_TRUE(field->text().endsWith(text));
    }
    ::testing::AssertionResult refusedWith(const QString& message) {
        return testing_support::onlyMessage(messages, message, s("入力エラー"), ui::Icon::Critical);
    }
};

TEST_F(EditorInput, EveryEditorOfATextRefusesAMalformedMarkerWithTheOneMessage) {
    const QStringList before = testing_support::allTables(*gConn);
    {
        SCOPED_TRACE("a chapter's heading");
        frmDic03 w(Kind::Chapter, ElementKey::fromCodes(s("1"), s("70"), {}));
        showActive(w);
        clickLikeAPerson(w.cmdAdd);
        typeInto(w.txtFields[1], s("章名★0001"));
        clickLikeAPerson(w.cmdUpdate);
        EXPECT_TRUE(refusedWith(malformed("★0001")));
        EXPECT_EQ(w.mode(), ui::RecordMode::Adding);
        messages.clear();
    }
    {
        SCOPED_TRACE("a paragraph's text");
        frmDic03 w(Kind::Paragraph, articleKey());
        showActive(w);
        clickLikeAPerson(w.cmdAdd);
        typeInto(w.txtFields[1], s("制服★0001を着用する。"));
        clickLikeAPerson(w.cmdUpdate);
        EXPECT_TRUE(refusedWith(malformed("★0001を")));
        EXPECT_EQ(w.mode(), ui::RecordMode::Adding);
        messages.clear();
    }
    {
        SCOPED_TRACE("a regulation record's name, on leaving the field");
        frmDic01 w;
        showActive(w);
        clickLikeAPerson(w.cmdAdd);
        typeText(w.txtFields[0], s("76"));
        typeInto(w.txtFields[1], s("規程◆"));
        clickLikeAPerson(w.txtFields[2]);
        EXPECT_TRUE(refusedWith(malformed("◆")));
        EXPECT_EQ(QApplication::focusWidget(), w.txtFields[1]);
        messages.clear();
    }
    {
        SCOPED_TRACE("a piece of a shipped regulation's preamble");
        gKiteiCode = s("01");
        frmDic02 w;
        showActive(w);
        typeInto(w.Text1[0], s("★00021★"));
        clickLikeAPerson(w.Command2);
        EXPECT_TRUE(refusedWith(malformed("★00021★")));
        EXPECT_EQ(QApplication::focusWidget(), w.Text1[0]);
        messages.clear();
    }
    {
        SCOPED_TRACE("a text row of a user regulation's preamble");
        gKiteiCode = s("70");
        frmDic02_2 w;
        showActive(w);
        typeInto(w.Text1[0], s("★00★01★"));
        clickLikeAPerson(w.Command2);
        EXPECT_TRUE(refusedWith(malformed("★00★")));
        EXPECT_EQ(QApplication::focusWidget(), w.Text1[0]);
        messages.clear();
    }
    EXPECT_EQ(testing_support::allTables(*gConn), before);
}

// A control character or a broken character pasted into a regulation's name is refused as
// the user leaves the field, with a message that says what it refuses.
TEST_F(EditorInput, TheRecordEditorRefusesControlAndBrokenCharactersOnLeavingTheField) {
    const struct {
        QString pasted;
        QString message;
    } cases[] = {
        {s("規程\x01"), s("項目中に 制御文字（タブや改行など） を含むことはできません。 ･･･表示名称")},
        {s("規程\x7f"), s("項目中に 制御文字（タブや改行など） を含むことはできません。 ･･･表示名称")},
        {s("規程") + QChar(0xD842),
         s("項目中に 読み取れない文字（対になっていないサロゲート） を含むことはできません。"
           "その文字を消して入力し直してください。 ･･･表示名称")},
    };
    frmDic01 w;
    showActive(w);
    clickLikeAPerson(w.cmdAdd);
    typeText(w.txtFields[0], s("76"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        clickLikeAPerson(w.txtFields[1]);
        w.txtFields[1]->clear();
        paste(w.txtFields[1], c.pasted);
        clickLikeAPerson(w.txtFields[2]);
        EXPECT_TRUE(testing_support::onlyMessage(messages, c.message, s("入力のエラー"), ui::Icon::Critical));
        EXPECT_EQ(QApplication::focusWidget(), w.txtFields[1]);
        messages.clear();
    }
}

// The Code check of a new entry reads the database; when that fails, the focus stays and the
// user is told why.
TEST_F(EditorInput, ACodeCheckThatCannotReadTheDatabaseSaysSo) {
    frmDic03 w(Kind::Paragraph, articleKey());
    showActive(w);
    clickLikeAPerson(w.cmdAdd);
    ASSERT_EQ(QApplication::focusWidget(), w.txtFields[0]);
    {
        testing_support::Injected fault(*gConn, testing_support::Fault("from \"項\"").describedAs(s("disk I/O error")));
        clickLikeAPerson(w.txtFields[1]);
    }
    EXPECT_EQ(QApplication::focusWidget(), w.txtFields[0]);
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_FALSE(messages.last().text.isEmpty());
}

// The reference dialog says, for the kind chosen, the whole of what the marker prints and what
// the user must know of it, its lines broken as a message box breaks them (never inside a word)
// and every line in sight. A regulation is chosen two ways: itself, which goes with it where it
// is not built, or its name alone, which prints anyway.
TEST_F(EditorInput, TheReferenceDialogSaysWhatTheMarkerPrints) {
    ElementKey owner = articleKey();
    owner.setCode(Kind::Paragraph, s("70"));
    frmDic03_sansho pick(Kind::Paragraph, owner);
    showActive(pick);
    auto* prints = pick.findChild<QLabel*>(s("lblPrints"));
    ASSERT_TRUE(prints);
    const char* element = "「第」「条」も印が印刷されます。印の前後に入力しないでください"
                          "（「第◆0001◆条」→「第第１２条条」）。別の規則・規程の中なら、前にその正式名称が付きます。";
    const struct {
        int option;
        const char* caption;
        const char* form;
        const char* note;
    } cases[] = {
        {0, "規則・規程・労使協定", "その規則・規程の正式名称（例「賃金規程」）",
         "その規則・規程を作成しないときは、この条文も選択解除します。「別に定める◆0001◆による」のように、"
         "その規則・規程がなければ意味のない文に使います。"},
        {1, "規則・規程・労使協定の名称", "その規則・規程の正式名称（例「賃金規程」）",
         "その規則・規程を作成しないときも印刷され、この条文は残ります。賃金規程のように、"
         "会社がどの場合にも持つ規則・規程の名前に使います。"},
        {2, "章", "「第N章」", element},
        {4, "項", "「第N条第M項」（同じ条の中なら「第M項」、すぐ前の項なら「前項」）", element},
        {3, "条", "「第N条」（すぐ前の条なら「前条」）", element},
        {7, "イ～ネ", "「第N条第M項第K号①イ」（同じ①の中なら「イ」）", element},
    };
    ASSERT_EQ(pick.Option2.size(), 8u);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form);
        // On its round mark: the button takes clicks on its mark and caption only.
        QRadioButton* option = pick.Option2[c.option];
        EXPECT_EQ(option->text(), s(c.caption));
        QTest::mouseClick(pick.windowHandle(), Qt::LeftButton, Qt::NoModifier,
                          option->mapTo(&pick, QPoint(8, option->height() / 2)));
        ASSERT_TRUE(option->isChecked());
        EXPECT_TRUE(prints->isVisible());
        const QString said = s("◆の印は次の形で印刷されます：\n%1\n%2").arg(s(c.form), s(c.note));
        // The label breaks no line itself: its lines are those of the message boxes' breaking
        // at the width it gives its text, each in sight.
        EXPECT_FALSE(prints->wordWrap());
        const QFontMetrics fm = prints->fontMetrics();
        const int textWidth = prints->contentsRect().width() - 2 * prints->margin() - std::max(0, prints->indent());
        const QStringList lines = prints->text().split(QLatin1Char('\n'));
        EXPECT_EQ(lines, ui::messageLines(said, textWidth, [&](const QString& t) { return fm.horizontalAdvance(t); }));
        EXPECT_GT(lines.size(), 3);
        for (const QString& line : lines) EXPECT_LE(fm.horizontalAdvance(line), textWidth) << line.toStdString();
        EXPECT_LE(lines.size() * fm.lineSpacing(), prints->contentsRect().height());
        EXPECT_FALSE(prints->text().contains(s("くだ\nさい")));
    }
    // Every option in sight within its frame, above the lists.
    for (QRadioButton* option : pick.Option2)
        EXPECT_TRUE(pick.Frame2->contentsRect().contains(option->geometry())) << option->text().toStdString();
    EXPECT_LT(pick.Frame2->geometry().bottom(), pick.lists().row(1).list->geometry().top());
}

// 参照先の指定 answered as a clerk names a regulation by its name: the option of the name, the
// regulation picked in the first list (the only one shown), 決定.
void nameTheAgreement(frmDic03_sansho* pick, QStringList* shownLists = nullptr) {
    testing_support::clickOption(pick->Option2[1]);
    if (shownLists)
        for (int k = 1; k <= 7; ++k)
            if (pick->lists().row(k).list->isVisible()) *shownLists << QString::number(k);
    testing_support::pick(pick->lists().row(1).list, s("時間外協定"));
    clickLikeAPerson(pick->Command1);
}

// A user's clause names another regulation by its name, as a clerk drafts one: the editor opened
// from the level page, 追加, the text typed, the cursor put back, 参照の挿入 by its access key, the
// option of the name, the regulation chosen, 決定, and the marker stands where the cursor was;
// 更新 stores the reference as the name of that regulation alone, with no element of it. Built
// with that regulation neither on the list nor built, the clause waits for nothing and prints
// its name.
TEST_F(EditorInput, AUserClauseNamesARegulationByItsName) {
    testing_support::ProgramRuns run;
    QStringList shownLists;
    QString written;
    const QString paragraph = company::level(Kind::Paragraph).name;
    testing_support::throughTheDictionary(run, 0, paragraph, {s("社内規程"), s("総則"), s("目的")}, [&](frmDic03* w) {
        clickLikeAPerson(w->cmdAdd);
        typeInto(w->txtFields[1], s("時間外労働は、の範囲内で命ずる。"));
        w->txtFields[1]->setCursorPosition(7);
        run.answer<frmDic03_sansho>([&](frmDic03_sansho* pick) { nameTheAgreement(pick, &shownLists); });
        QTest::keyClick(w, Qt::Key_R, Qt::AltModifier);
        ASSERT_TRUE(run.backIn(w));
        written = w->txtFields[1]->text();
        clickLikeAPerson(w->cmdUpdate);
    });
    EXPECT_EQ(run.shown(),
              (QStringList{s("frmDicsentaku"), s("frmDicsentakuSub"), s("frmDic03"), s("frmDic03_sansho")}));
    EXPECT_EQ(shownLists, QStringList{s("1")});
    EXPECT_EQ(written, s("時間外労働は、◆0001◆の範囲内で命ずる。"));
    EXPECT_TRUE(messages.empty()) << messages.texts().join(QLatin1Char('/')).toStdString();
    EXPECT_EQ(rows(s("select 規程Code || '|' || 条Code || '|' || 項Code || '|' || 種別 || '|' || 変換参照■規程Code || '|' || "
                     "変換参照■章Code || 変換参照■条Code || 変換参照■項Code || '|' || 変換参照■種別 from 変数テーブル番号 "
                     "where Code = '0001'")),
              QStringList{s("70|7000|70|4|51||12")});
    // Composed and built with the agreement named neither on the list nor built.
    exec(s("update 規程 set 選択フラグ = 0 where Code = '51'"));
    ASSERT_EQ(composition::composeWholeRegulation(*gConn, s("1"), s("70")).text, QString());
    exporting::createDocumentData(*gConn, s("1"), s("70"), false);
    exec(s("insert into 施行日 (文章形式Code, 規程Code, 年月日) values ('1', '70', '2026/4/1')"));
    EXPECT_EQ(exporting::creationOrder(*gConn, s("70")).markers, QString());
    EXPECT_TRUE(exporting::runReplacement(*gConn, s("1"), s("70")).empty());
    EXPECT_EQ(rows(s("select 本文 from 作成データ where 規程Code = '70' and 種別 = '4' and 条Code = '7000'")),
              QStringList{s("時間外労働は、時間外労働及び休日労働に関する協定の範囲内で命ずる。")});
}

// In every editor of a level whose texts hold markers, opened from the level page, a marker from
// 語句の挿入 or 参照の挿入 goes in where the cursor is and nothing of the text is lost, the text
// the user selected included: the same whether the button is clicked, pressed by its access key
// or reached with Tab and pressed with Enter (Tab leaves the text and its selection, as
// everywhere on the desktop, and the selected text could not be seen to go). 更新 stores the
// text so written.
TEST_F(EditorInput, AMarkerGoesInWhereTheCursorIsHoweverItsButtonIsPressed) {
    const QString text = s("時間外労働は、その範囲内で命ずる。");
    exec(s("insert into 項 (文章形式Code, 規程Code, 章Code, 条Code, Code, 結合, 項) values "
           "('1', '70', '01', '7000', '70', '0', ?)"),
         {text});
    exec(s("insert into 号 (文章形式Code, 規程Code, 章Code, 条Code, 項Code, Code, 結合, 号) values "
           "('1', '70', '01', '7000', '70', '70', '0', ?)"),
         {text});
    exec(s("insert into 号の細分丸 (文章形式Code, 規程Code, 章Code, 条Code, 項Code, 号Code, Code, 結合, 号の細分丸) "
           "values ('1', '70', '01', '7000', '70', '70', '70', '0', ?)"),
         {text});
    exec(s("insert into 号の細分イロハ (文章形式Code, 規程Code, 章Code, 条Code, 項Code, 号Code, 号の細分丸Code, Code, 結合, "
           "号の細分イロハ) values ('1', '70', '01', '7000', '70', '70', '70', '70', '0', ?)"),
         {text});
    enum class Way { Click, AccessKey, Enter };
    const struct {
        const char* way;
        Way how;
    } ways[] = {{"a click", Way::Click}, {"its access key", Way::AccessKey}, {"Tab, Enter", Way::Enter}};
    // What the user leaves in the text: the cursor at `at`, the text from there to `to` selected
    // with Shift and the arrow keys (backwards where `to` is after `at`).
    const struct {
        const char* left;
        int at, to;
    } places[] = {{"the cursor at the end", 17, 17},
                  {"the cursor inside", 7, 7},
                  {"「その」 selected backwards", 7, 9},
                  {"「その」 selected forwards", 9, 7}};
    const struct {
        const char* button;
        QPushButton* frmDic03::*press;
        QChar mark;
    } buttons[] = {{"語句の挿入", &frmDic03::cmdGoku, QChar(u'★')}, {"参照の挿入", &frmDic03::cmdSansho, QChar(u'◆')}};
    QStringList entries = {s("社内規程"), s("総則"), s("目的")};
    for (Kind kind : {Kind::Paragraph, Kind::Item, Kind::Circled, Kind::Kana}) {
        SCOPED_TRACE(company::level(kind).name.toStdString());
        testing_support::ProgramRuns run;
        testing_support::throughTheDictionary(run, 0, company::level(kind).name, entries, [&](frmDic03* w) {
            QLineEdit* field = w->txtFields[1];
            for (const auto& button : buttons)
                for (const auto& way : ways)
                    for (const auto& place : places) {
                        SCOPED_TRACE(std::string(button.button) + " by " + way.way + ", " + place.left);
                        clickLikeAPerson(w->cmdEdit);
                        ASSERT_EQ(field->text(), text);
                        clickLikeAPerson(field);
                        QTest::keyClick(field, Qt::Key_End);
                        field->setCursorPosition(place.to);
                        for (int i = place.at; i < place.to; ++i)
                            QTest::keyClick(field, Qt::Key_Left, Qt::ShiftModifier);
                        for (int i = place.to; i < place.at; ++i)
                            QTest::keyClick(field, Qt::Key_Right, Qt::ShiftModifier);
                        ASSERT_EQ(field->selectedText(), text.mid(std::min(place.at, place.to), std::abs(place.to - place.at)));
                        if (button.mark == QChar(u'★'))
                            run.answer<frmDic03_goku>([](frmDic03_goku* ask) {
                                typeText(ask->Text1, s("日数"));
                                clickLikeAPerson(ask->Command1);
                            });
                        else
                            run.answer<frmDic03_sansho>([](frmDic03_sansho* pick) { nameTheAgreement(pick); });
                        QPushButton* pressed = w->*button.press;
                        switch (way.how) {
                            case Way::Click: clickLikeAPerson(pressed); break;
                            case Way::AccessKey:
                                QTest::keyClick(w, button.mark == QChar(u'★') ? Qt::Key_G : Qt::Key_R, Qt::AltModifier);
                                break;
                            case Way::Enter:
                                ASSERT_TRUE(testing_support::tabInto(pressed));
                                QTest::keyClick(pressed, Qt::Key_Return);
                                break;
                        }
                        ASSERT_TRUE(run.backIn(w));
                        const QString written = field->text();
                        const QString marker = written.mid(place.at, written.size() - text.size());
                        EXPECT_EQ(written.left(place.at), text.left(place.at)) << written.toStdString();
                        EXPECT_EQ(written.mid(place.at + marker.size()), text.mid(place.at)) << written.toStdString();
                        EXPECT_TRUE(marker.size() == 6 && marker.front() == button.mark && marker.back() == button.mark)
                            << written.toStdString();
                        EXPECT_EQ(field->cursorPosition(), place.at + marker.size());
                        EXPECT_EQ(field->selectedText(), QString());
                        // The marker typed goes after the question of ｷｬﾝｾﾙ.
                        clickLikeAPerson(w->cmdCancel);
                        EXPECT_EQ(messages.last().title, s("キャンセルの確認"));
                        messages.forgetLast();
                    }
            // The last text written once more, and stored.
            clickLikeAPerson(w->cmdEdit);
            clickLikeAPerson(field);
            QTest::keyClick(field, Qt::Key_End);
            run.answer<frmDic03_sansho>([](frmDic03_sansho* pick) { nameTheAgreement(pick); });
            QTest::keyClick(w, Qt::Key_R, Qt::AltModifier);
            ASSERT_TRUE(run.backIn(w));
            clickLikeAPerson(w->cmdUpdate);
        });
        EXPECT_TRUE(messages.empty()) << messages.texts().join(QLatin1Char('/')).toStdString();
        const company::Level& L = company::level(kind);
        EXPECT_EQ(rows(s("select %1 from %2 where 規程Code = '70' and Code = '70'").arg(L.textColumn, L.table)),
                  QStringList{text + s("◆0001◆")});
        EXPECT_EQ(rows(s("select count(*) from 変数テーブル番号 where 規程Code = '70'")), QStringList{s("1")});
        // The next level's editor is reached under this element.
        entries << text;
        exec(s("delete from 変数テーブル番号"));
        exec(s("update %1 set %2 = ? where 規程Code = '70'").arg(L.table, L.textColumn), {text});
    }
}

// 語句の挿入 asks over the editor, which stays where it stood.
TEST_F(EditorInput, ThePhraseDialogOpensOverTheEditorThatStaysInSight) {
    testing_support::ProgramRuns run;
    QPoint editorAt, editorWhileAsked;
    QRect editorFrame, asked;
    bool editorShown = false;
    const QString paragraph = company::level(Kind::Paragraph).name;
    testing_support::throughTheDictionary(run, 0, paragraph, {s("社内規程"), s("総則"), s("目的")}, [&](frmDic03* editor) {
        editor->move(120, 90);
        QTest::qWait(10);
        editorAt = editor->pos();
        editorFrame = editor->frameGeometry();
        clickLikeAPerson(editor->cmdAdd);
        clickLikeAPerson(editor->txtFields[1]);
        run.answer<frmDic03_goku>([&](frmDic03_goku* d) {
            editorWhileAsked = editor->pos();
            editorShown = editor->isVisible();
            asked = d->frameGeometry();
        });
        clickLikeAPerson(editor->cmdGoku);
        EXPECT_TRUE(run.backIn(editor));
    });
    ASSERT_EQ(run.shown(), (QStringList{s("frmDicsentaku"), s("frmDicsentakuSub"), s("frmDic03"), s("frmDic03_goku")}));
    EXPECT_TRUE(editorShown);
    EXPECT_EQ(editorWhileAsked, editorAt);
    EXPECT_TRUE(editorFrame.contains(asked)) << asked.x() << "," << asked.y();
    EXPECT_LE((asked.center() - editorFrame.center()).manhattanLength(), 2);
}

// The boxes 変数語句 and 変数番号 follow the text stored: a phrase (or a basic phrase) alone
// ticks 変数語句 only, a reference alone 変数番号 only. The first piece of a new entry runs on
// (改行 False) even when 改行 was ticked: there is no piece before it to break from.
TEST_F(EditorInput, TheFlagBoxesFollowTheTextAndANewEntrysFirstPieceRunsOn) {
    exec(s("insert into 条 (文章形式Code, 規程Code, 章Code, Code, 条, 正式名称) values "
           "('1', '70', '01', '7001', '服務', '服務')"));
    enum Insert { Nothing, Phrase, Reference };
    const struct {
        const char* what;
        const char* typed;
        Insert insert;
        bool tickBreak;
        const char* stored;  // Code|結合|改行|項|変数語句|変数番号
        bool goku, bangou;
    } cases[] = {
        {"a phrase alone", "日数", Phrase, true, "70|0|0|日数★0001★|1|0", true, false},
        {"a reference alone", "による", Reference, true, "71|0|0|による◆0001◆|0|1", false, true},
        {"a basic phrase alone", "☆0001☆の", Nothing, false, "72|0|0|☆0001☆の|1|0", true, false},
        {"plain text", "文", Nothing, true, "73|0|0|文|0|0", false, false},
    };
    testing_support::ProgramRuns run;
    const QString paragraph = company::level(Kind::Paragraph).name;
    testing_support::throughTheDictionary(run, 0, paragraph, {s("社内規程"), s("総則"), s("目的")}, [&](frmDic03* editor) {
        frmDic03& w = *editor;
        for (const auto& c : cases) {
            SCOPED_TRACE(c.what);
            clickLikeAPerson(w.cmdAdd);
            typeInto(w.txtFields[1], s(c.typed));
            if (c.insert == Phrase) {
                run.answer<frmDic03_goku>([](frmDic03_goku* ask) {
                    typeText(ask->Text1, s("日数"));
                    clickLikeAPerson(ask->Command1);
                });
                clickLikeAPerson(w.cmdGoku);
            } else if (c.insert == Reference) {
                run.answer<frmDic03_sansho>([](frmDic03_sansho* pick) {
                    // The article 服務, as the lists name it.
                    const QStringList entries{s("社内規程"), s("総則"), s("服務")};
                    for (int k = 1; k <= entries.size(); ++k)
                        testing_support::pick(pick->lists().row(k).list, entries[k - 1]);
                    clickLikeAPerson(pick->Command1);
                });
                clickLikeAPerson(w.cmdSansho);
            }
            ASSERT_TRUE(run.backIn(&w));
            if (c.tickBreak) {
                clickLikeAPerson(w.chkKaigyou);
                ASSERT_TRUE(w.chkKaigyou->isChecked());
            }
            clickLikeAPerson(w.cmdUpdate);
            EXPECT_TRUE(messages.empty()) << messages.texts().join(QLatin1Char('/')).toStdString();
            const QString code = s(c.stored).section(QLatin1Char('|'), 0, 0);
            EXPECT_EQ(rows(s("select Code, 結合, 改行, 項, 変数語句, 変数番号 from 項 where 規程Code = '70' and Code = ?"), {code}),
                      QStringList{s(c.stored)});
            clickLikeAPerson(w.cmdLast);
            EXPECT_EQ(w.txtFields[0]->text(), code);
            EXPECT_EQ(w.chkGoku->isChecked(), c.goku);
            EXPECT_EQ(w.chkBangou->isChecked(), c.bangou);
            EXPECT_FALSE(w.chkKaigyou->isChecked());
            messages.clear();
        }
    });
}

// After 追加 and 更新 the editor stands on the row just stored, a new entry or a new piece of
// an entry, wherever it stood when 追加 began.
TEST_F(EditorInput, AfterAddingTheEditorStandsOnTheStoredRow) {
    exec(s("insert into 項 (文章形式Code, 規程Code, 章Code, 条Code, Code, 結合, 項, 選択フラグ) values "
           "('1', '70', '01', '7000', '70', '0', '一', 1), ('1', '70', '01', '7000', '71', '1', '二の一', 1), "
           "('1', '70', '01', '7000', '71', '2', '二の二', 1)"));
    const struct {
        const char* what;
        QPushButton* frmDic03::*from;  // where the editor stands when 追加 begins
        const char* typedCode;          // none: the Code offered
        const char* text;
        const char* stands;             // Code|結合 shown after 更新
        const char* status;
    } cases[] = {
        {"a new entry, from the first row", &frmDic03::cmdFirst, nullptr, "三", "72|0", "Record: 4"},
        {"a new piece of an entry, from the last row", &frmDic03::cmdLast, "70", "一の二", "70|2", "Record: 2"},
    };
    frmDic03 w(Kind::Paragraph, articleKey());
    showActive(w);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        clickLikeAPerson(w.*c.from);
        clickLikeAPerson(w.cmdAdd);
        if (c.typedCode) {
            ASSERT_EQ(QApplication::focusWidget(), w.txtFields[0]);
            QTest::keyClick(w.txtFields[0], Qt::Key_A, Qt::ControlModifier);
            typeText(w.txtFields[0], s(c.typedCode));
        }
        typeInto(w.txtFields[1], s(c.text));
        clickLikeAPerson(w.cmdUpdate);
        ASSERT_TRUE(messages.empty()) << messages.texts().join(QLatin1Char('/')).toStdString();
        EXPECT_EQ(w.txtFields[0]->text() + s("|") + w.txtFields[4]->text(), s(c.stands));
        EXPECT_EQ(w.txtFields[1]->text(), s(c.text));
        EXPECT_EQ(w.lblStatus->text(), s(c.status));
    }
}

// An article's heading and formal name, typed or pasted in the brackets the documents put
// around them, are stored without them and without the blanks outside them, whichever
// brackets and however many; brackets inside stay; a heading of nothing but brackets (and
// blanks) is an empty one. The field says so; a chapter's title, printed without brackets,
// keeps what is typed.
TEST_F(EditorInput, AHeadingTypedInBracketsIsStoredWithoutThem) {
    const struct {
        const char* typed;
        bool pasted;
        const char* stored;  // empty: refused as an empty heading
    } cases[] = {
        {"（目的）", true, "目的"},
        {"(目的)", false, "目的"},
        {"（目的)", true, "目的"},
        {"（目的", false, "目的"},
        {"目的）", true, "目的"},
        {"（（目的））", true, "目的"},
        {"（賃金（基本給）の計算）", true, "賃金（基本給）の計算"},
        {"賃金（基本給）の計算", true, "賃金（基本給）の計算"},
        {"（a）（b）", false, "（a）（b）"},
        {"目的", false, "目的"},
        {"（）", true, ""},
        {"()", false, ""},
        // Blanks outside the brackets go first, typed or pasted, at either end.
        {"（目的） ", false, "目的"},
        {"　（目的）", true, "目的"},
        {" (目的)　", true, "目的"},
        {"（ ）", false, ""},
    };
    const QString article = s("select 条 || '|' || 正式名称 from 条 where 規程Code = '70' and Code = '7000'");
    frmDic03 w(Kind::Article, ElementKey::fromCodes(s("1"), s("70"), {s("01")}));
    showActive(w);
    const auto* hint = w.findChild<QLabel*>(s("lblBrackets"));
    EXPECT_TRUE(hint && hint->isVisible());
    if (hint) {
        EXPECT_EQ(hint->text(), s("括弧は付けずに入力してください（文書では自動で付きます）"));
        EXPECT_LE(hint->sizeHint().width(), hint->width());
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const QString stored = s(c.stored);
        for (int field : {1, 2}) {
            SCOPED_TRACE(field == 1 ? "条" : "正式名称");
            const QString before = gConn->scalar(article).toString();
            clickLikeAPerson(w.cmdEdit);
            ASSERT_EQ(w.mode(), ui::RecordMode::Editing);
            // The other field as stored, this one as typed.
            clickLikeAPerson(w.txtFields[field]);
            QTest::keyClick(w.txtFields[field], Qt::Key_A, Qt::ControlModifier);
            if (c.pasted)
                paste(w.txtFields[field], s(c.typed));
            else
                typeText(w.txtFields[field], s(c.typed));
            clickLikeAPerson(w.cmdUpdate);
            if (stored.isEmpty()) {
                EXPECT_TRUE(testing_support::onlyMessage(
                    messages, s("未入力は許されません。 ･･･") + (field == 1 ? s("条") : s("正式名称")), s("入力のエラー"),
                    ui::Icon::Critical));
                EXPECT_EQ(w.mode(), ui::RecordMode::Editing);
                EXPECT_EQ(gConn->scalar(article).toString(), before);
                messages.clear();
                clickLikeAPerson(w.cmdCancel);
                EXPECT_EQ(messages.texts().size(), 1);
                EXPECT_EQ(messages.last().title, s("キャンセルの確認"));
                messages.clear();
                continue;
            }
            ASSERT_TRUE(messages.empty()) << messages.texts().join(QLatin1Char('/')).toStdString();
            EXPECT_EQ(w.txtFields[field]->text(), stored);
            const QStringList both = before.split(QLatin1Char('|'));
            EXPECT_EQ(gConn->scalar(article).toString(), field == 1 ? stored + s("|") + both.value(1)
                                                                    : both.value(0) + s("|") + stored);
        }
    }
    // A chapter's title prints without brackets: what is typed stays.
    frmDic03 chapters(Kind::Chapter, ElementKey::fromCodes(s("1"), s("70"), {}));
    showActive(chapters);
    hint = chapters.findChild<QLabel*>(s("lblBrackets"));
    EXPECT_TRUE(hint && !hint->isVisible());
    clickLikeAPerson(chapters.cmdEdit);
    clickLikeAPerson(chapters.txtFields[1]);
    QTest::keyClick(chapters.txtFields[1], Qt::Key_A, Qt::ControlModifier);
    paste(chapters.txtFields[1], s("（総則）"));
    clickLikeAPerson(chapters.cmdUpdate);
    EXPECT_TRUE(messages.empty()) << messages.texts().join(QLatin1Char('/')).toStdString();
    EXPECT_EQ(gConn->scalar(s("select 章 from 章 where 規程Code = '70' and Code = '01'")).toString(), s("（総則）"));
}

// An element whose 結合 no editor writes (a file written by another program) is listed with
// its pieces, not refused with a failure: its piece can be edited, a store numbers the pieces
// afresh, and deleting it numbers the pieces left as the editors do.
TEST_F(EditorInput, AnElementWhosePieceNumbersDoNotReadIsListedAndMended) {
    const struct {
        const char* what;
        QVariant ketsugou;  // of the second of two pieces, after a head piece '1'
    } cases[] = {
        {"a letter", s("a")},
        {"empty", s("")},
        {"twenty nines", s("99999999999999999999")},
        {"a blank before", s(" 2")},
        {"a sign", s("-1")},
        {"NULL", QVariant()},
        {"the one row's 0", s("0")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        exec(s("delete from 項"));
        gConn->execute(s("insert into 項 (文章形式Code, 規程Code, 章Code, 条Code, Code, 結合, 項, 改行, 選択フラグ) values "
                         "('1', '70', '01', '7000', '70', '1', '頭', 0, 1), ('1', '70', '01', '7000', '70', ?, '続き', 1, 1)"),
                       {c.ketsugou});
        frmDic03 w(Kind::Paragraph, articleKey());
        showActive(w);
        ASSERT_TRUE(messages.empty()) << messages.texts().join(QLatin1Char('/')).toStdString();
        ASSERT_EQ(w.rs1.RecordCount(), 2);
        EXPECT_TRUE(w.cmdAdd->isEnabled() && w.cmdEdit->isEnabled() && w.cmdDelete->isEnabled());
        clickLikeAPerson(w.cmdFirst);
        if (w.txtFields[1]->text() != s("続き")) clickLikeAPerson(w.cmdNext);
        ASSERT_EQ(w.txtFields[1]->text(), s("続き"));
        EXPECT_EQ(w.txtFields[4]->text(), c.ketsugou.toString());

        clickLikeAPerson(w.cmdEdit);
        clickLikeAPerson(w.txtFields[1]);
        QTest::keyClick(w.txtFields[1], Qt::Key_End);
        typeText(w.txtFields[1], s("を直す"));
        clickLikeAPerson(w.cmdUpdate);
        ASSERT_TRUE(messages.empty()) << messages.texts().join(QLatin1Char('/')).toStdString();
        // The store numbers the pieces afresh, in the order the editor lists them (a 0 before
        // the 1).
        const bool zero = c.ketsugou == QVariant(s("0"));
        EXPECT_EQ(testing_support::queryLines(*gConn, s("select 結合 || '|' || 項 from 項 order by ID")),
                  (QStringList{zero ? s("2|頭") : s("1|頭"), zero ? s("1|続きを直す") : s("2|続きを直す")}));
        EXPECT_EQ(w.txtFields[4]->text(), zero ? s("1") : s("2"));

        clickLikeAPerson(w.cmdDelete);
        ASSERT_EQ(messages.texts().size(), 1);
        EXPECT_EQ(messages.last().title, s("削除の確認"));
        messages.clear();
        EXPECT_EQ(testing_support::queryLines(*gConn, s("select 結合 || '|' || 改行 || '|' || 項 from 項")),
                  QStringList{s("0|0|頭")});
        EXPECT_EQ(w.rs1.RecordCount(), 1);
    }
}

// The same element composed as an earlier insertion copied it (its composition rows holding
// the 結合 the dictionary held): a store numbers the pieces afresh in the dictionary and in the
// composition alike, each composition row taking its own piece's text.
TEST_F(EditorInput, AStoreNumbersThePiecesOfAnElementInUseAfreshInTheCompositionToo) {
    exec(s("delete from 項"));
    gConn->execute(s("insert into 項 (文章形式Code, 規程Code, 章Code, 条Code, Code, 結合, 項, 改行, 選択フラグ) values "
                     "('1', '70', '01', '7000', '70', '1', '頭', 1, 1), ('1', '70', '01', '7000', '70', NULL, '続き', 1, 1)"));
    for (const auto& [order, piece, text] : {std::tuple{1, QVariant(), "続き"}, {2, QVariant(s("1")), "頭"}})
        gConn->execute(s("insert into 作成データ補助項～ (順番, 種別, 規程Code, 番号, 章Code, 条Code, 項Code, 号Code, "
                         "号の細分丸Code, 号の細分イロハCode, 結合, 改行, テンプレート, 本文, 変数語句, 変数番号, "
                         "変更フラグ, 文章形式Code) values (?, '4', '70', 1, '01', '7000', '70', '', '', '', ?, 1, '0', ?, "
                         "0, 0, 0, '1')"),
                       {order, piece, s(text)});
    frmDic03 w(Kind::Paragraph, articleKey());
    showActive(w);
    clickLikeAPerson(w.cmdFirst);
    ASSERT_EQ(w.txtFields[1]->text(), s("頭"));
    clickLikeAPerson(w.cmdEdit);
    clickLikeAPerson(w.txtFields[1]);
    QTest::keyClick(w.txtFields[1], Qt::Key_End);
    typeText(w.txtFields[1], s("を直す"));
    clickLikeAPerson(w.cmdUpdate);
    ASSERT_TRUE(messages.empty()) << messages.texts().join(QLatin1Char('/')).toStdString();
    EXPECT_EQ(testing_support::queryLines(*gConn, s("select 結合 || '|' || 項 from 項 order by ID")),
              (QStringList{s("1|頭を直す"), s("2|続き")}));
    EXPECT_EQ(testing_support::queryLines(*gConn, s("select 結合 || '|' || 本文 from 作成データ補助項～ order by 順番")),
              (QStringList{s("1|頭を直す"), s("2|続き")}));
}

}  // namespace
}  // namespace preamble_test
