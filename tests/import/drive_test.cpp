// The wizard driven once as a person drives it: from the main window's 他社データ取込 through
// the three pages, each shown and modal, with mouse clicks and keys only, to an imported
// chapter and back to the main window.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QInputMethodEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "ImportFixture.h"
#include "app/frmMain01.h"
#include "company/CompanyData.h"
#include "company/OneCode.h"
#include "company/Schema.h"
#include "company/frmDBSakusei.h"
#include "company/frmDBSentaku.h"
#include "company/frmKihon.h"
#include "dictionary/frmDic03.h"
#include "dictionary/frmDicsentaku.h"
#include "dictionary/frmDicsentakuSub.h"
#include "globals/Globals.h"
#include "import/Source.h"
#include "import/frmCopy01.h"
#include "import/frmCopy02.h"
#include "import/frmCopy03.h"
#include "platform/db/Connection.h"
#include "platform/ui/Hourglass.h"
#include "support/Checks.h"

namespace import_test {
namespace {

// Runs each step once the window it names is the active modal window, one after the other,
// while the modal windows run their own event loops. Each look is a timer of its own: a step
// that opens the next window returns only when that window has closed, and a timer does not
// fire again while its own call is still running.
class Script : public QObject {
public:
    struct Step {
        QString window;  // the object name of the window the step acts on
        std::function<void(QWidget*)> act;
    };
    explicit Script(std::vector<Step> steps) : m_steps(std::move(steps)) { again(); }
    bool done() const { return m_next == m_steps.size(); }
    QStringList seen() const { return m_seen; }

private:
    void again() { QTimer::singleShot(20, this, [this] { poll(); }); }
    void poll() {
        if (done()) return;
        again();
        QWidget* w = QApplication::activeModalWidget();
        // The offscreen platform hands no activation back to the window below one that closed,
        // as a window manager does: the person's click on it does.
        if (w && !w->isActiveWindow() && w->objectName() == m_steps[m_next].window) {
            w->activateWindow();
            return;
        }
        if (!w || w->objectName() != m_steps[m_next].window || !w->isActiveWindow()) {
            // A step that never comes: say what stands there and close it, so that the test ends.
            if (++m_waits > 250) {
                ADD_FAILURE() << "waiting for " << m_steps[m_next].window.toStdString() << ", "
                              << (w ? w->objectName().toStdString() : std::string("no window")) << " is there"
                              << (w && !w->isActiveWindow() ? ", not active" : "");
                if (auto* d = qobject_cast<QDialog*>(w)) d->reject();
                m_waits = 0;
            }
            return;
        }
        m_waits = 0;
        m_seen << w->objectName();
        const Step step = m_steps[m_next++];
        step.act(w);  // may open the next window and return only when it has closed
    }
    std::vector<Step> m_steps;
    std::size_t m_next = 0;
    QStringList m_seen;
    int m_waits = 0;
};

void click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }

// Lets the program run until the condition holds or the time is up.
bool waitFor(const std::function<bool()>& condition, int ms = 5000) {
    for (int waited = 0; !condition() && waited < ms; waited += 20) QTest::qWait(20);
    return condition();
}

// Opens a list with a click and picks the entry showing the text with the keys.
void pick(ui::DataCombo* list, const QString& text) {
    click(list);
    ASSERT_TRUE(list->view()->isVisible());
    QTest::keyClick(list->view(), Qt::Key_Home);
    for (int i = 0; i < list->count() && list->view()->currentIndex().data().toString() != text; ++i)
        QTest::keyClick(list->view(), Qt::Key_Down);
    QTest::keyClick(list->view(), Qt::Key_Return);
    ASSERT_EQ(list->currentText(), text);
}

// The access key of a button, typed where the focus is.
void accessKey(Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key, Qt::AltModifier); }

// The element page's choice of the source's chapter 取込2:章 of 親:規程, with clicks and keys.
void chooseTheChapter(importing::frmCopy03* page) {
    QTest::mouseClick(page->Option2[1], Qt::LeftButton, {}, QPoint(8, page->Option2[1]->height() / 2));
    pick(page->DataCombo1, s("親:規程"));
    pick(page->DataCombo2, s("取込2:章"));
}

// The company page's step: 他社 clicked in its list, then 次へ.
void chooseTheSource(QWidget* w) {
    auto* page = static_cast<importing::frmCopy01*>(w);
    const QListWidgetItem* item = page->List1->findItems(s("他社"), Qt::MatchExactly).front();
    QTest::mouseClick(page->List1->viewport(), Qt::LeftButton, {}, page->List1->visualItemRect(item).center());
    click(page->Command2);
}

// The main window shown and active, the company in use chosen while it follows.
class DriveTest : public ImportTest {
protected:
    void showMain(app::frmMain01& main) {
        gMainForm = &main;
        restoreOwn();
        main.show();
        main.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    }
};

TEST_F(DriveTest, APersonImportsAChapterThroughTheThreePagesAndComesBack) {
    importing::closeSource();
    testing_support::MessageRecorder messages;
    app::frmMain01 main;
    gMainForm = &main;
    restoreOwn();  // the company chosen while the main window follows: its buttons come alive
    main.show();
    main.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));

    const Subtree& chapter = userElement(company::Kind::Chapter);
    Script script({
        {s("frmCopy01"),
         [](QWidget* w) {
             auto* page = static_cast<importing::frmCopy01*>(w);
             const QListWidgetItem* item = page->List1->findItems(s("他社"), Qt::MatchExactly).front();
             QTest::mouseClick(page->List1->viewport(), Qt::LeftButton, {},
                               page->List1->visualItemRect(item).center());
             click(page->Command2);  // 次へ: the style page opens over it
         }},
        {s("frmCopy02"),
         [](QWidget* w) {
             auto* page = static_cast<importing::frmCopy02*>(w);
             EXPECT_TRUE(page->Option1[0]->isChecked());
             click(page->Command1);  // 次へ with である調
         }},
        {s("frmCopy03"),
         [&](QWidget* w) {
             auto* page = static_cast<importing::frmCopy03*>(w);
             QTest::mouseClick(page->Option2[1], Qt::LeftButton, {}, QPoint(8, page->Option2[1]->height() / 2));
             pick(page->DataCombo1, s("親:規程"));
             QTest::keyClick(page->DataCombo1, Qt::Key_Return);  // on into the chapter list
             EXPECT_EQ(QApplication::focusWidget(), page->DataCombo2);
             pick(page->DataCombo2, s("取込2:章"));
             EXPECT_EQ(page->Label7[1]->text(), s("70"));
             click(page->Command1);  // データ取込
             click(page->Command2);  // 閉じる
         }},
        {s("frmCopy02"), [](QWidget* w) { click(static_cast<importing::frmCopy02*>(w)->Command2); }},
        {s("frmCopy01"), [](QWidget* w) { click(static_cast<importing::frmCopy01*>(w)->Command3); }},
    });
    click(main.Command5);  // 他社データ取込: returns when the wizard has gone
    EXPECT_TRUE(waitFor([&] { return script.done(); }));
    EXPECT_EQ(script.seen(),
              (QStringList{s("frmCopy01"), s("frmCopy02"), s("frmCopy03"), s("frmCopy02"), s("frmCopy01")}));
    EXPECT_EQ(messages.texts(), (QStringList{s("『他社』を指定します。"), s("データ取込処理が完了しました。")}));
    // The chapter with its subtree is the company's now; the source is closed again.
    const db::Where w = chapter.key.dictionary(company::Kind::Chapter);
    EXPECT_TRUE(own().scalar(s("select 1 from 章 where ") + w.sql, w.params).isValid());
    EXPECT_TRUE(own().scalar(s("select 1 from 号の細分イロハ where 規程Code = '01' and 章Code = '70'")).isValid());
    EXPECT_FALSE(gTashaOpen);
    EXPECT_FALSE(ui::hourglassOn());
    EXPECT_TRUE(waitFor([&] { return !main.Command5->isHidden(); }));
    gMainForm = nullptr;
}

// The company's own paragraph in である調 uses, for phrases of its own, the Codes of the phrase and
// the reference of the chapter's paragraph: the chapter is imported through the pages at the
// first try, with clicks and keys, its rows under Codes of their own that its text follows, and
// the message that closes the import names each.
TEST_F(DriveTest, AChapterWhoseCodesTheCompanysTextUsesComesInAtOnceAndTheMessageNamesEachRowRenumbered) {
    testing_support::MessageRecorder messages;
    app::frmMain01 main;
    showMain(main);
    const Subtree& chapter = userElement(company::Kind::Chapter);
    const QString phrase = chapter.phrases.first(), reference = chapter.references.first();
    insertRow(own(), s("項"), {{"文章形式Code", s("1")}, {"規程Code", s("01")}, {"章Code", s("01")}, {"条Code", s("0001")},
                              {"Code", s("72")}, {"結合", s("0")}, {"項", s("自社の項★%1★◆%2◆").arg(phrase, reference)}});
    insertRow(own(), company::phraseTable(), {{"Code", phrase}, {"設定内容", s("自社の値")}, {"規程Code", s("01")}, {"章Code", s("01")},
                                              {"条Code", s("0001")}, {"項Code", s("72")}, {"種別", s("4")}});
    insertRow(own(), company::referenceTable(), {{"Code", reference}, {"規程Code", s("01")}, {"章Code", s("01")}, {"条Code", s("0001")},
                                                 {"項Code", s("72")}, {"種別", s("4")}, {"変換参照■規程Code", s("01")},
                                                 {"変換参照■章Code", s("01")}, {"変換参照■条Code", s("0001")}, {"変換参照■種別", s("3")}});
    const QStringList ownRows = rowsOf(own(), company::phraseTable()) + rowsOf(own(), company::referenceTable());
    // The Codes after the highest the regulation holds: the chapter's own.
    auto next = [](const QStringList& codes) { return s("%1").arg(codes.last().toInt() + 1, 4, 10, QLatin1Char('0')); };
    const QString newPhrase = next(chapter.phrases), newReference = next(chapter.references);
    importing::closeSource();
    Script script({
        {s("frmCopy01"), chooseTheSource},
        {s("frmCopy02"), [](QWidget*) { accessKey(Qt::Key_N); }},  // 次へ(&N)
        {s("frmCopy03"),
         [&](QWidget* w) {
             auto* page = static_cast<importing::frmCopy03*>(w);
             chooseTheChapter(page);
             accessKey(Qt::Key_I);  // データ取込(&I), which clicks the button a moment later
             EXPECT_TRUE(waitFor([&] { return !messages.texts().filter(s("データ取込処理")).isEmpty(); }));
             click(page->Command2);
         }},
        {s("frmCopy02"), [](QWidget* w) { click(static_cast<importing::frmCopy02*>(w)->Command2); }},
        {s("frmCopy01"), [](QWidget* w) { click(static_cast<importing::frmCopy01*>(w)->Command3); }},
    });
    click(main.Command5);  // 他社データ取込
    EXPECT_TRUE(waitFor([&] { return script.done(); }));
    const QString element = s("である調「親:規程」〔条7000・項70〕「取込2:項 一」");
    EXPECT_EQ(messages.texts().filter(s("データ取込処理")),
              QStringList{s("データ取込処理が完了しました。\r自社に同じCodeで内容の違う語句・参照があるため、次の語句・参照は新しいCodeで"
                            "取り込みました。取り込んだ文の印も新しいCodeになっています。\r"
                            "・埋込語句「名%1」：★%1★ → ★%2★（%5）\r・参照条文番号：◆%3◆ → ◆%4◆（%5）")
                              .arg(phrase, newPhrase, reference, newReference, element)});
    // The company's rows as they were; the chapter's paragraph names its rows by their new Codes.
    for (const QString& row : ownRows)
        EXPECT_TRUE((rowsOf(own(), company::phraseTable()) + rowsOf(own(), company::referenceTable())).contains(row))
            << row.toStdString();
    EXPECT_EQ(own().scalar(s("select group_concat(項, '') from (select 項 from 項 where 規程Code = '01' and 章Code = '70' "
                             "and 条Code = '7000' and Code = '70' order by 結合)"))
                  .toString(),
              s("取込2:項 一取込2:項 二 ★%1★ ◆%2◆").arg(newPhrase, newReference));
    gMainForm = nullptr;
}

// A source whose regulation a user made only in である調, chosen with ですます調: the list that
// opens empty says which style holds it and how to choose it; followed with clicks (閉じる, the
// other style, 次へ), the regulation is listed and imported.
TEST_F(DriveTest, AnEmptyListNamesTheStyleThatHoldsWhatAUserMadeAndAPersonGoesBackToIt) {
    importing::closeSource();
    testing_support::MessageRecorder messages;
    app::frmMain01 main;
    showMain(main);

    QString told;
    Script script({
        {s("frmCopy01"), chooseTheSource},
        {s("frmCopy02"),
         [](QWidget* w) {
             auto* page = static_cast<importing::frmCopy02*>(w);
             QTest::mouseClick(page->Option1[1], Qt::LeftButton, {}, QPoint(8, page->Option1[1]->height() / 2));
             click(page->Command1);  // 次へ with ですます調
         }},
        {s("frmCopy03"),
         [&](QWidget* w) {
             auto* page = static_cast<importing::frmCopy03*>(w);
             messages.clear();
             click(page->DataCombo1);
             if (page->DataCombo1->view()->isVisible()) QTest::keyClick(page->DataCombo1->view(), Qt::Key_Escape);
             EXPECT_EQ(page->DataCombo1->count(), 0);
             if (!messages.empty()) told = messages.last().text;
             click(page->Command2);  // 閉じる: back to the style page
         }},
        {s("frmCopy02"),
         [](QWidget* w) {
             auto* page = static_cast<importing::frmCopy02*>(w);
             QTest::mouseClick(page->Option1[0], Qt::LeftButton, {}, QPoint(8, page->Option1[0]->height() / 2));
             click(page->Command1);  // 次へ with である調
         }},
        {s("frmCopy03"),
         [&](QWidget* w) {
             auto* page = static_cast<importing::frmCopy03*>(w);
             pick(page->DataCombo1, s("規程70:規程"));
             click(page->Command1);  // データ取込
             click(page->Command2);
         }},
        {s("frmCopy02"), [](QWidget* w) { click(static_cast<importing::frmCopy02*>(w)->Command2); }},
        {s("frmCopy01"), [](QWidget* w) { click(static_cast<importing::frmCopy01*>(w)->Command3); }},
    });
    click(main.Command5);
    EXPECT_TRUE(waitFor([&] { return script.done(); }));
    EXPECT_TRUE(told.contains(s("「である調（他社）」には、ユーザーが作成した規則・規程・労使協定があります。"))) << told.toStdString();
    EXPECT_TRUE(told.contains(s("［閉じる］を押して一つ前の画面（文章形式の指定）に戻り、「である調（他社）」を選んで［次へ］")))
        << told.toStdString();
    EXPECT_EQ(messages.texts().filter(s("データ取込処理が完了しました。")).size(), 1);
    EXPECT_TRUE(own().scalar(s("select 1 from 規程 where 文章形式Code = '1' and Code = '70'")).isValid());
    EXPECT_TRUE(own().scalar(s("select 1 from 号の細分イロハ where 規程Code = '70'")).isValid());
    gMainForm = nullptr;
}

// A source whose regulation a user made in both styles, the texts sharing their phrases and
// references: its ですます調 imported through the pages, then, back on the style page, its である調,
// as a person does it in one sitting. Both come in; the rows the first brought serve both. Where
// the company held a row of its own under the preamble phrase's Code, the ですます調's phrase took a
// Code of its own, and the である調's shares it: each message names it.
TEST_F(DriveTest, APersonImportsBothStylesOfARegulationOneAfterTheOther) {
    {
        auto w = writableSource();
        mirrorStyles(*w);
        w->Close();
    }
    importing::closeSource();
    testing_support::MessageRecorder messages;
    app::frmMain01 main;
    showMain(main);

    auto style = [](int option) {
        return [option](QWidget* w) {
            auto* page = static_cast<importing::frmCopy02*>(w);
            QTest::mouseClick(page->Option1[option], Qt::LeftButton, {}, QPoint(8, page->Option1[option]->height() / 2));
            click(page->Command1);  // 次へ
        };
    };
    auto regulation = [](QWidget* w) {
        auto* page = static_cast<importing::frmCopy03*>(w);
        pick(page->DataCombo1, s("規程70:規程"));
        click(page->Command1);  // データ取込
        click(page->Command2);  // 閉じる
    };
    const Subtree& title = userElement(company::Kind::Title);
    const QString phrase = title.phrases.first();
    for (const bool clashing : {false, true}) {
        SCOPED_TRACE(clashing ? "the company holding a row under the phrase's Code" : "as they came");
        if (clashing) {
            restoreOwn();
            insertRow(own(), company::phraseTable(), {{"Code", phrase}, {"規程Code", s("70")}, {"章Code", s("01")},
                                                      {"条Code", s("0001")}, {"項Code", s("72")}, {"種別", s("4")}});
        }
        messages.clear();
        QStringList variablesAfterFirst;
        Script script({
            {s("frmCopy01"), chooseTheSource},
            {s("frmCopy02"), style(1)},
            {s("frmCopy03"), regulation},
            {s("frmCopy02"),
             [&](QWidget* w) {
                 variablesAfterFirst = rowsOf(own(), company::phraseTable()) + rowsOf(own(), company::referenceTable());
                 style(0)(w);
             }},
            {s("frmCopy03"), regulation},
            {s("frmCopy02"), [](QWidget* w) { click(static_cast<importing::frmCopy02*>(w)->Command2); }},
            {s("frmCopy01"), [](QWidget* w) { click(static_cast<importing::frmCopy01*>(w)->Command3); }},
        });
        click(main.Command5);  // 他社データ取込
        EXPECT_TRUE(waitFor([&] { return script.done(); }));
        // The second style comes in after the question of one Code (はい).
        QStringList titles;
        for (const ui::Message& m : messages.messages()) titles << m.title;
        EXPECT_EQ(titles.value(2), company::kOneCodeTitle);
        QStringList done{s("データ取込処理が完了しました。"), s("データ取込処理が完了しました。")};
        if (clashing) {
            // The Code after the highest the import carries.
            const QString fresh = s("%1").arg(title.phrases.last().toInt() + 1, 4, 10, QLatin1Char('0'));
            const QString line = s("\r・埋込語句「名%1」：★%1★ → ★%2★（%3調「規程70:規程」前文「規程70:前文 一」）").arg(phrase, fresh);
            done[0] += s("\r自社に同じCodeで内容の違う語句・参照があるため、次の語句・参照は新しいCodeで取り込みました。取り込んだ文の"
                         "印も新しいCodeになっています。") +
                       line.arg(s("ですます"));
            done[1] += s("\r次の語句・参照は、もう一方の文章形式の同じ文が同じ内容で使っているCodeで取り込み、両方の文章形式で同じ"
                         "語句・参照を使うようにしました。取り込んだ文の印もそのCodeになっています。") +
                       line.arg(s("である"));
        }
        EXPECT_EQ(messages.texts().filter(s("完了")), done);
        EXPECT_EQ(messages.texts().size(), 4);
        for (const char* style : {"1", "2"})
            EXPECT_TRUE(own().scalar(s("select 1 from 号の細分イロハ where 文章形式Code = ? and 規程Code = '70'"), {s(style)}).isValid())
                << style;
        EXPECT_FALSE(variablesAfterFirst.isEmpty());
        EXPECT_EQ(rowsOf(own(), company::phraseTable()) + rowsOf(own(), company::referenceTable()), variablesAfterFirst);
    }
    gMainForm = nullptr;
}

// With nothing a user made in either style, the advice on a new company made from the source is
// followed step by step as it says, with clicks and keys: the import's three windows closed,
// 新規作成 from the main window's menu, ユーザー作成データ, the source and a name, 作成. The new
// company holds the source's dictionary, and its 基本設定 too, which the completion says as the
// advice does, with the same way out, followed to its end: 会社指定 of the new company, 基本設定,
// its 事業所名 typed over, 更新. The source keeps its own.
TEST_F(DriveTest, TheAdviceOnANewCompanyFollowedStepByStepMakesIt) {
    {
        auto w = writableSource();
        w->execute(s("update 規程 set 規程 = '他社の規程' where Code = '01'"));
        w->execute(s("delete from 規程 where Code = '70'"));
        w->execute(s("delete from 企業情報"));
        insertRow(*w, s("企業情報"), {{"事業所名", s("株式会社他社")}, {"使用者氏名", s("他社太郎")}});
        w->execute(s("delete from 代表労働者の選択"));
        insertRow(*w, s("代表労働者の選択"), {{"代表労働者区分", s("2")}});
        w->Close();
    }
    importing::closeSource();
    testing_support::MessageRecorder messages;
    app::frmMain01 main;
    showMain(main);

    QString told;
    Script wizard({
        {s("frmCopy01"), chooseTheSource},
        {s("frmCopy02"), [](QWidget* w) { click(static_cast<importing::frmCopy02*>(w)->Command1); }},
        {s("frmCopy03"),
         [&](QWidget* w) {
             auto* page = static_cast<importing::frmCopy03*>(w);
             messages.clear();
             click(page->DataCombo1);
             if (page->DataCombo1->view()->isVisible()) QTest::keyClick(page->DataCombo1->view(), Qt::Key_Escape);
             if (!messages.empty()) told = messages.last().text;
             click(page->Command2);  // １．this window and the two before it, each with 閉じる
         }},
        {s("frmCopy02"), [](QWidget* w) { click(static_cast<importing::frmCopy02*>(w)->Command2); }},
        {s("frmCopy01"), [](QWidget* w) { click(static_cast<importing::frmCopy01*>(w)->Command3); }},
    });
    click(main.Command5);
    ASSERT_TRUE(waitFor([&] { return wizard.done(); }));
    ASSERT_TRUE(told.contains(s("１．この画面と、その前の他社データ取込の二つの画面を、それぞれ［閉じる］で閉じます。")))
        << told.toStdString();
    EXPECT_EQ(messages.last().icon, ui::Icon::Information);

    messages.clear();
    Script making({
        {s("frmDBSakuseiSub"),
         [](QWidget* w) {
             auto* page = static_cast<company::frmDBSakuseiSub*>(w);
             QTest::mouseClick(page->Option1[1], Qt::LeftButton, {}, QPoint(8, page->Option1[1]->height() / 2));
             click(page->Command2);  // ３．ユーザー作成データ, 次へ
         }},
        {s("frmDBSakusei2"),
         [](QWidget* w) {
             auto* page = static_cast<company::frmDBSakusei2*>(w);
             click(page->Combo1);  // ４．the source, a name, 作成
             QAbstractItemView* view = page->Combo1->view();
             QTest::keyClick(view, Qt::Key_Home);
             for (int r = 0; r < view->model()->rowCount() && view->currentIndex().data().toString() != s("他社"); ++r)
                 QTest::keyClick(view, Qt::Key_Down);
             QTest::keyClick(view, Qt::Key_Return);
             click(page->Text1);
             QInputMethodEvent typed;  // typed through the input method
             typed.setCommitString(s("新しい会社"));
             QApplication::sendEvent(page->Text1, &typed);
             click(page->Command2);
         }},
    });
    // ２．新規作成 from the main window's ［ﾌｧｲﾙ］ menu, as its shortcut chooses it (the person's
    // click brings the main window to the front again).
    main.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    QTest::keyClick(&main, Qt::Key_N, Qt::ControlModifier);
    EXPECT_TRUE(waitFor([&] { return making.done(); }));
    // The completion says what the advice says of the source's 基本設定, and the same way out.
    const QString carried =
        s("新しい会社には「他社」の基本設定（事業所名、所在地、使用者、労働者の代表など）がそのまま入っています。"
          "直さずにWordへ送ると、「他社」の事業所名などが印刷されます。");
    ASSERT_TRUE(told.endsWith(carried)) << told.toStdString();
    EXPECT_EQ(messages.texts(),
              (QStringList{s("作業中の『自社』を閉じて、新規データを作成しますか？"),
                           s("新しいフォルダ『新しい会社』を作成し、その中にデータファイルを作成します。"),
                           s("『新しい会社』を作成しました。\r") + carried + s("次の順に直してください。\r") +
                               s("１．メイン画面の［ﾌｧｲﾙ］メニューの［会社指定］で『新しい会社』を指定します。\r"
                                 "２．メイン画面の［基本設定］を押し、事業所名、所在地、使用者、労働者の代表などを新しい会社の"
                                 "ものに直して［更新］を押します。")}));
    EXPECT_EQ(messages.last().title, s("新規データ作成"));
    auto made = db::Connection::open(companyDbPath(s("新しい会社")));
    EXPECT_EQ(made->scalar(s("select 規程 from 規程 where Code = '01'")).toString(), s("他社の規程"));
    EXPECT_EQ(made->scalar(s("select 事業所名 from 企業情報")).toString(), s("株式会社他社"));
    made->Close();

    // ５．会社指定 of the new company; ６．基本設定, its 事業所名 typed over, 更新.
    messages.clear();
    QString shownName;
    Script correcting({
        {s("frmDBSentaku"),
         [](QWidget* w) {
             auto* page = static_cast<company::frmDBSentaku*>(w);
             const QListWidgetItem* item = page->List1->findItems(s("新しい会社"), Qt::MatchExactly).front();
             QTest::mouseClick(page->List1->viewport(), Qt::LeftButton, {}, page->List1->visualItemRect(item).center());
             click(page->Command2);  // 指定
         }},
        {s("frmKihon"),
         [&](QWidget* w) {
             auto* kihon = static_cast<company::frmKihon*>(w);
             shownName = kihon->Text1[0]->text();
             click(kihon->Text1[0]);
             QTest::keyClick(kihon->Text1[0], Qt::Key_A, Qt::ControlModifier);
             QInputMethodEvent typed;
             typed.setCommitString(s("株式会社新しい会社"));
             QApplication::sendEvent(kihon->Text1[0], &typed);
             click(kihon->Command1);  // 更新
         }},
    });
    main.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    QTest::keyClick(&main, Qt::Key_O, Qt::ControlModifier);
    ASSERT_TRUE(waitFor([&] { return currentCompany().name() == s("新しい会社"); }));
    main.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    click(main.Command1);  // 基本設定
    EXPECT_TRUE(waitFor([&] { return correcting.done(); }));
    EXPECT_EQ(shownName, s("株式会社他社"));
    EXPECT_EQ(gConn->scalar(s("select 事業所名 from 企業情報")).toString(), s("株式会社新しい会社"));
    EXPECT_EQ(gConn->scalar(s("select 使用者氏名 from 企業情報")).toString(), s("他社太郎"));
    auto source = writableSource();
    EXPECT_EQ(source->scalar(s("select 事業所名 from 企業情報")).toString(), s("株式会社他社"));
    source->Close();
    gMainForm = nullptr;
}

// A chapter of the source holding a paragraph whose second piece an earlier build numbered
// '02' is refused, and the refusal's mend is followed as it says: the source opened as the
// company in use, ［ディクショナリ管理］, である調, 種別「項」 with the paragraph's regulation,
// chapter and article, one of its rows ［編集］ and ［更新］ unchanged. Back in the company
// in use, the same import goes through.
TEST_F(DriveTest, TheMendOfAPieceNumberNoEditorWritesFollowedInTheEditorLetsTheImportGoThrough) {
    {
        auto w = writableSource();
        ASSERT_EQ(w->execute(s("update 項 set 結合 = '02' where 規程Code = '01' and 章Code = '70' and 条Code = '7000' "
                               "and Code = '70' and 結合 = '2'")),
                  1);
        w->Close();
    }
    importing::closeSource();
    testing_support::MessageRecorder messages;
    app::frmMain01 main;
    showMain(main);
    auto importTheChapter = [&] {
        Script wizard({
            {s("frmCopy01"), chooseTheSource},
            {s("frmCopy02"), [](QWidget* w) { click(static_cast<importing::frmCopy02*>(w)->Command1); }},
            {s("frmCopy03"),
             [&](QWidget* w) {
                 auto* page = static_cast<importing::frmCopy03*>(w);
                 chooseTheChapter(page);
                 click(page->Command1);  // データ取込
                 click(page->Command2);
             }},
            {s("frmCopy02"), [](QWidget* w) { click(static_cast<importing::frmCopy02*>(w)->Command2); }},
            {s("frmCopy01"), [](QWidget* w) { click(static_cast<importing::frmCopy01*>(w)->Command3); }},
        });
        click(main.Command5);
        EXPECT_TRUE(waitFor([&] { return wizard.done(); }));
    };
    importTheChapter();
    const QStringList refused = messages.texts().filter(s("結合"));
    ASSERT_EQ(refused.size(), 1) << messages.texts().join(QLatin1Char('/')).toStdString();
    EXPECT_EQ(refused.front(),
              s("取り込み元の章Code：70／条Code：7000／項Code：70 の項目「結合」に、結合として使えない値「02」があるため"
                "データ取込を中止します。\rこの要素は2行に分かれているので、結合は1～2を1行に一つずつです。"
                "取り込み元の会社で［ディクショナリ管理］を開き、文章形式「である調」・種別「項」でこの要素の上の各Codeを"
                "選んで［次へ］を押し、「項」の設定でこの要素の行を一つ選んで［編集］を押し、そのまま［更新］を押して"
                "ください。要素の結合が付け直されます。そのあと、やり直してください。"));
    EXPECT_FALSE(own().scalar(s("select 1 from 章 where Code = '70'")).isValid());

    // The source as the company in use, and its ディクショナリ管理.
    importing::closeSource();
    company::openCompany(s("他社"));
    messages.clear();
    Script mend({
        {s("frmDicsentaku"),
         [](QWidget* w) {
             auto* page = static_cast<dictionary::frmDicsentaku*>(w);
             QTest::mouseClick(page->Option1[0], Qt::LeftButton, {}, QPoint(8, page->Option1[0]->height() / 2));
             click(page->Command1);  // 次へ with である調
         }},
        {s("frmDicsentakuSub"),
         [](QWidget* w) {
             auto* page = static_cast<dictionary::frmDicsentakuSub*>(w);
             QTest::mouseClick(page->Option2[3], Qt::LeftButton, {}, QPoint(8, page->Option2[3]->height() / 2));
             EXPECT_EQ(page->Option2[3]->text(), s("項"));
             pick(page->DataCombo1, s("親:規程"));
             pick(page->DataCombo2, s("取込2:章"));
             pick(page->DataCombo3, s("取込2:条"));
             click(page->Command1);  // 次へ: 「項」の設定
         }},
        {s("frmDic03"),
         [](QWidget* w) {
             auto* editor = static_cast<dictionary::frmDic03*>(w);
             EXPECT_EQ(editor->windowTitle(), s("「項」の設定"));
             testing_support::chooseRow(editor->DataGrid1, testing_support::RowGesture::Click, 1);
             click(editor->cmdEdit);
             click(editor->cmdUpdate);
             click(editor->cmdClose);
         }},
        {s("frmDicsentakuSub"), [](QWidget* w) { click(static_cast<dictionary::frmDicsentakuSub*>(w)->Command2); }},
        {s("frmDicsentaku"), [](QWidget* w) { click(static_cast<dictionary::frmDicsentaku*>(w)->Command2); }},
    });
    main.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    click(main.Command4);  // ディクショナリ管理
    EXPECT_TRUE(waitFor([&] { return mend.done(); }));
    EXPECT_TRUE(messages.empty()) << messages.texts().join(QLatin1Char('/')).toStdString();
    const QString pieces = s("select 結合 from 項 where 規程Code = '01' and 章Code = '70' and 条Code = '7000' and "
                             "Code = '70' order by 結合");
    EXPECT_EQ(testing_support::queryLines(*gConn, pieces),
              (QStringList{s("1"), s("2")}));

    // Back in the company in use, the import goes through.
    company::openCompany(s("自社"));
    messages.clear();
    main.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    importTheChapter();
    EXPECT_EQ(messages.texts().filter(s("データ取込処理が完了しました。")).size(), 1)
        << messages.texts().join(QLatin1Char('/')).toStdString();
    EXPECT_EQ(testing_support::queryLines(own(), pieces),
              (QStringList{s("1"), s("2")}));
    gMainForm = nullptr;
}

}  // namespace
}  // namespace import_test
