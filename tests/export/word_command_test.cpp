// データをWordへ送る in the export window: the window's choices reach the document, a
// refusal focuses the list of the chosen style, and each press writes a new file.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include "WordFixture.h"
#include "export/frmExport.h"
#include "globals/Globals.h"
#include "platform/files/ReplaceFile.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/Opener.h"

using exporting::frmExport;

namespace word_test {
namespace {

class WordCommand : public WordOutputTest {
protected:
    void SetUp() override {
        WordOutputTest::SetUp();
        ui::setOpenRecorder([this](const QString& p) { opened << p; });
        for (const char* style : {"1", "2"}) {
            const QString b = QString::fromLatin1(style);
            kitei(QStringLiteral("就業規則"), b, QStringLiteral("01"));
            kitei(QStringLiteral("時間外労働及び休日労働に関する協定"), b, QStringLiteral("51"), QStringLiteral("2"));
        }
        date(QStringLiteral("2025/4/1"), QStringLiteral("01"));
        date(QStringLiteral("2025/4/1"), QStringLiteral("51"));
        companyInfo();
        party(QStringLiteral("2"));
        // Each style's document data as the buttons write them.
        for (const char* style : {"1", "2"}) {
            built({QStringLiteral("本文")}, QString::fromLatin1(style), QStringLiteral("01"));
            built({}, QString::fromLatin1(style), QStringLiteral("51"));
        }
        w = std::make_unique<frmExport>();
        w->load();
    }
    void TearDown() override {
        w.reset();
        ui::setOpenRecorder({});
        for (const QString& p : opened) QDir(QFileInfo(p).absolutePath()).removeRecursively();
        WordOutputTest::TearDown();
    }
    void choose(std::vector<QRadioButton*>& options, int k) { options[k]->setChecked(true); }
    std::vector<testing_support::DocxParagraph> lastDocument() {
        return opened.isEmpty() ? std::vector<testing_support::DocxParagraph>{} : testing_support::readDocx(opened.last());
    }

    testing_support::MessageRecorder messages;
    std::unique_ptr<frmExport> w;
    QStringList opened;
};

// Refused for want of a regulation, the list of the chosen style takes the focus; refused for
// anything else, the focus stays where it was.
TEST_F(WordCommand, RefusesWithoutARegulationAndFocusesTheListOfTheStyle) {
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    const struct {
        const char* name;
        int kind;
        int style;
        const char* regulation;  // chosen in the style's list; nullptr: none
        const char* text;
        QWidget* focus;
    } cases[] = {
        {"である調, none chosen", 0, 0, nullptr, "処理するデータを指定してください。", w->DataList1},
        {"ですます調, none chosen", 0, 1, nullptr, "処理するデータを指定してください。", w->DataList2},
        {"a regulation without document data", 0, 0, "01",
         "である調の「就業規則」には、文書のデータがありません。\r"
         "この画面で「就業規則」を選んだまま、［データ作成］、［設定項目の置換］の順に押してから［データをWordへ送る］を"
         "押してください。\r"
         "ですます調の文書のデータはあります。ですます調で作るときは、文章形式「ですます調」で「就業規則」を選び直してください。",
         w->Command2},
        {"the notification without the workers' party", 2, 0, nullptr, "基本設定のデータがありません。", w->Command2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.regulation) clearLines();
        if (c.kind == 2) exec(QStringLiteral("delete from 代表労働者の選択"));
        choose(w->Option4, c.kind);
        w->Option4_Click(c.kind);
        choose(w->Option2, c.style);
        w->Option2_Click(c.style);
        (c.style == 0 ? w->DataList1 : w->DataList2)->setBoundText(c.regulation ? QString::fromLatin1(c.regulation) : QString());
        w->Command2->setFocus();
        messages.clear();
        w->Command1_Click();
        ASSERT_EQ(messages.messages().size(), 1u);
        EXPECT_EQ(messages.last().text, QString::fromUtf8(c.text));
        EXPECT_EQ(QApplication::focusWidget(), c.focus);
        if (c.kind == 0) EXPECT_EQ(gBunshoCode, QString::number(c.style + 1));
        if (c.kind == 0) EXPECT_EQ(gKiteiCode, c.regulation ? QString::fromLatin1(c.regulation) : QString());
    }
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(WordCommand, TheWindowsChoicesShapeTheDocument) {
    choose(w->Option2, 1);
    w->Option2_Click(1);
    w->DataList2->setBoundText(QStringLiteral("01"));
    choose(w->Option3, 3);  // neither cover nor contents
    choose(w->Option1, 1);  // no number on the first paragraph
    w->Command1_Click();
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(gBunshoCode, QStringLiteral("2"));
    EXPECT_EQ(gKiteiCode, QStringLiteral("01"));
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(QFileInfo(opened[0]).fileName(), QStringLiteral("就業規則.docx"));
    auto ps = lastDocument();
    ASSERT_GE(ps.size(), 4u);
    EXPECT_EQ(ps[0].text(), QStringLiteral("就業規則"));
    EXPECT_EQ(ps[2].text(), QStringLiteral("第１条（本則）"));
    EXPECT_EQ(ps[3].text(), QStringLiteral("    本文"));
    EXPECT_TRUE(docxTexts(ps).contains(QStringLiteral("付則　この規則は令和07年4月1日から施行します。")));

    // An agreement: its signatures by the workers' party; a second press, a second file.
    choose(w->Option4, 1);
    w->Option4_Click(1);
    w->DataList2->setBoundText(QStringLiteral("51"));
    w->Command1_Click();
    w->Command1_Click();
    ASSERT_EQ(opened.size(), 3);
    EXPECT_NE(opened[1], opened[2]);
    ps = lastDocument();
    ASSERT_FALSE(ps.empty());
    EXPECT_EQ(ps.front().text(), QStringLiteral("時間外労働及び休日労働に関する協定"));
    EXPECT_EQ(ps.back().text(), QString(20, QChar(0x3000)) + QStringLiteral("労働代表者　鈴木一郎　印"));

    // The notification: 変更 chosen, no regulation needed.
    choose(w->Option4, 2);
    w->Option4_Click(2);
    choose(w->Option5, 1);
    w->Command1_Click();
    ASSERT_EQ(opened.size(), 4);
    EXPECT_EQ(QFileInfo(opened[3]).fileName(), QStringLiteral("就業規則（変更）届.docx"));
    ps = lastDocument();
    ASSERT_FALSE(ps.empty());
    for (const auto& r : ps[0].runs) EXPECT_FALSE(r.doubleStrike) << r.text.toStdString();
    EXPECT_TRUE(messages.empty());
}

// The document goes into the company's folder of the documents folder; the status bar of
// the window names it, also when the desktop cannot open it (then the message names it too).
TEST_F(WordCommand, TheStatusBarNamesTheDocumentWhetherOrNotTheDesktopOpensIt) {
    QDir(home()).mkpath(QStringLiteral("Documents"));
    const QString folder = QDir(home()).filePath(QStringLiteral("Documents/出力テスト"));
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    EXPECT_EQ(w->StatusBar1->text(), QString());
    EXPECT_GE(w->StatusBar1->geometry().top(), w->Command2->geometry().bottom());
    EXPECT_EQ(w->StatusBar1->geometry().bottom(), w->height() - 1);
    w->DataList1->setBoundText(QStringLiteral("01"));
    QTest::mouseClick(w->Command1, Qt::LeftButton);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0], QDir(folder).filePath(QStringLiteral("就業規則.docx")));
    EXPECT_EQ(w->StatusBar1->text(), QStringLiteral("保存先：") + opened[0]);
    EXPECT_TRUE(messages.empty());

    // A desktop whose opener finds no application for the document.
    {
        const testing_support::DesktopWithoutApplications desktop;
        QTest::mouseClick(w->Command1, Qt::LeftButton);
    }
    const QString second = QDir(folder).filePath(QStringLiteral("就業規則 (2).docx"));
    EXPECT_TRUE(QFileInfo(second).isFile());
    EXPECT_EQ(w->StatusBar1->text(), QStringLiteral("保存先：") + second);
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("作成した文書を開けませんでした。\n"
                                                           "文書は次の場所に保存してあります。\n") +
                                            second});
}

// The pointer is the hourglass while the document is written, from the first step on the disk
// to the last, and the arrow again after, also when the disk refuses the document.
TEST_F(WordCommand, TheHourglassShowsWhileTheDocumentIsWritten) {
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    w->DataList1->setBoundText(QStringLiteral("01"));
    const struct {
        const char* name;
        const char* failing;  // the step on the disk that fails; nullptr: none
        int written;
        size_t told;
    } cases[] = {
        {"written", nullptr, 1, 0},
        {"the disk refuses it", "write", 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        opened.clear();
        messages.clear();
        QStringList steps, idle;
        files::setStepHook([&](const char* step, const QString&) {
            steps << QString::fromLatin1(step);
            if (!ui::hourglassOn()) idle << QString::fromLatin1(step);
            if (c.failing && qstrcmp(step, c.failing) == 0) throw files::FileError(QStringLiteral("書き込めません"));
        });
        QTest::mouseClick(w->Command1, Qt::LeftButton);
        files::setStepHook({});
        EXPECT_FALSE(steps.isEmpty());
        EXPECT_EQ(idle, QStringList()) << steps.join(QLatin1Char(' ')).toStdString();
        EXPECT_FALSE(ui::hourglassOn());
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_EQ(opened.size(), c.written);
        EXPECT_EQ(messages.messages().size(), c.told) << messages.texts().join(QLatin1Char('|')).toStdString();
    }
}

// A failure after the question (lines that are not what データ作成 writes; Yes goes on) is
// reported as a failure of the Word output and opens nothing: a number that is no number, a
// stored 施行日 that is no date.
TEST_F(WordCommand, AFailureIsReportedAndOpensNothing) {
    const struct {
        const char* code;
        const char* number;  // of the line
        const char* date;
        const char* said;    // in the failure's message, or the refusal's
        bool refused;        // a stored date that is no date is refused before anything is read
    } cases[] = {
        {"02", "x", "2025/4/1", "「x」", false},
        {"03", "1", "abc", "日付として読めないものがあります：「abc」", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.said);
        messages.clear();
        const QString code = QString::fromUtf8(c.code);
        kitei(QStringLiteral("壊れた規程") + code, QStringLiteral("1"), code);
        lines({L{QStringLiteral("4"), QString::fromUtf8(c.number), QStringLiteral("01"), QStringLiteral("0001"),
                 QStringLiteral("01"), {}, {}, {}, {}, {}, QStringLiteral("本文")}},
              QStringLiteral("1"), code);
        date(QString::fromUtf8(c.date), code);
        w->Option4_Click(0);
        w->DataList1->setBoundText(code);
        w->Command1_Click();
        ASSERT_EQ(messages.messages().size(), c.refused ? 1u : 2u);
        if (!c.refused) EXPECT_EQ(messages.messages().front().title, exporting::kCurrentDataTitle);
        EXPECT_EQ(messages.last().icon, ui::Icon::Critical);
        EXPECT_EQ(messages.last().title, c.refused ? QStringLiteral("データの確認") : exporting::kWordFailureTitle);
        EXPECT_TRUE(messages.last().text.contains(QString::fromUtf8(c.said))) << messages.last().text.toStdString();
        EXPECT_TRUE(opened.isEmpty());
    }
}

}  // namespace
}  // namespace word_test
