// The article preview: the lines of one article of the document data as the saved .docx
// shows them (marks, prefixes, indents, colours), and the command around it.

#include <gtest/gtest.h>

#include <QDir>
#include <QTest>

#include <QFileInfo>

#include "PhrasesFixture.h"
#include "globals/Globals.h"
#include "phrases/Preview.h"
#include "phrases/frmGokusentaku_01.h"
#include "platform/db/Connection.h"
#include "platform/ui/Opener.h"
#include "platform/word/Document.h"
#include "support/Checks.h"
#include "support/Docx.h"

using phrases::frmGokusentaku_01;

using testing_support::DocxParagraph;

namespace phrases_test {
namespace {

const QString kBlue = QStringLiteral("0000FF"), kRed = QStringLiteral("FF0000");

class PreviewTest : public PhrasesTest {
protected:
    void SetUp() override {
        PhrasesTest::SetUp();
        ASSERT_TRUE(out.isValid());
        ui::setOpenRecorder([this](const QString& p) { opened << p; });
        line("3", "", "", "", "目的");
    }
    void TearDown() override {
        ui::setOpenRecorder({});
        PhrasesTest::TearDown();
    }
    // One line of the document data of article 01/0010 (style 1, regulation 01).
    void line(const char* kind, const char* piece, const char* kaigyou, const char* tmpl, const QString& text,
              const char* jo = "0010", const char* bunsho = "1") {
        exec(s("insert into 作成データ (順番, 種別, 規程Code, 章Code, 条Code, 結合, 改行, テンプレート, 本文, "
               "文章形式Code) values (?, ?, '01', '01', ?, ?, ?, ?, ?, ?)"),
             {++m_order, s(kind), s(jo), s(piece), s(kaigyou), s(tmpl), text, s(bunsho)});
    }
    void line(const char* kind, const char* piece, const char* kaigyou, const char* tmpl, const char* text) {
        line(kind, piece, kaigyou, tmpl, s(text));
    }
    // One composed article with its phrases, as the phrase settings window opens on it.
    void settingsWindowArticle() {
        dictionary();
        variables();
        line("4", "", "", "", "本文");
        gBunshoCode = s("1");
        gKiteiCode = s("01");
        gShoCode = s("01");
        gJoCode = s("0010");
        gGokuSubFlag = true;
    }
    // The preview saved and read back.
    std::vector<DocxParagraph> preview() {
        word::Document doc;
        EXPECT_TRUE(phrases::writeArticlePreview(*gConn, s("1"), s("01"), s("01"), s("0010"), doc));
        const QString path = out.filePath(s("preview.docx"));
        doc.save(path);
        return testing_support::readDocx(path);
    }
    // The texts of the preview's paragraphs after its heading.
    static QStringList belowTheHeading(const std::vector<DocxParagraph>& ps) {
        QStringList texts;
        for (size_t i = 1; i < ps.size(); ++i) texts << ps[i].text();
        return texts;
    }
    QTemporaryDir out;
    QStringList opened;
    int m_order = 0;
};

TEST_F(PreviewTest, HeadingAndAOneRowParagraph) {
    line("4", "", "", "", "この規則は目的を定める。");
    const auto ps = preview();
    ASSERT_EQ(ps.size(), 3u);
    EXPECT_EQ(ps[0].text(), s("第●条（目的）"));
    EXPECT_EQ(ps[0].align, s("left"));
    EXPECT_EQ(ps[0].indent, 0);
    EXPECT_EQ(ps[1].text(), s("●  この規則は目的を定める。"));
    EXPECT_EQ(ps[1].align, s("left"));
    EXPECT_EQ(ps[1].indent, -1);
    for (const auto& p : ps)
        for (const auto& r : p.runs) {
            EXPECT_EQ(r.color, QString());  // black
            EXPECT_EQ(r.font, QString());   // the document's ＭＳ 明朝
        }
    EXPECT_EQ(ps[2].text(), QString());  // every line ends with a paragraph mark
}

TEST_F(PreviewTest, EachLevelHasItsMarkIndentAndPrefixes) {
    struct Case {
        const char* kind;
        const char* mark;
        int indent;
        const char* oneRow;  // a one-row element beginning a new line
        const char* later;   // a later piece beginning a new line
    };
    const Case cases[] = {
        {"4", "●  ", -1, "        ", "    "},
        {"5", "(●)  ", -2, "      ", "      "},
        {"6", "    ●  ", -3, "        ", "        "},
        {"7", "      ●  ", -4, "          ", "          "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        exec(s("delete from 作成データ where 種別 <> '3'"));
        line(c.kind, "", "", "", "一行");
        line(c.kind, "", "1", "", "改行の一行");
        line(c.kind, "1", "1", "", "一");
        line(c.kind, "2", "1", "", "二");
        line(c.kind, "3", "", "", "三");
        const auto ps = preview();
        const QStringList texts = belowTheHeading(ps);
        EXPECT_EQ(texts, (QStringList{s(c.mark) + s("一行"), s(c.oneRow) + s("改行の一行"), s(c.mark) + s("一"),
                                      s(c.later) + s("二三"), QString()}));
        for (size_t i = 1; i + 1 < ps.size(); ++i) EXPECT_EQ(ps[i].indent, c.indent) << i;
    }
}

// A paragraph prints in the one colour of all it holds, in however many pieces: blue where a
// phrase, a company value or a reference still holds its marker (nothing here came in typed: these
// data were not built from the company's dictionary, so nothing compares them), red for a template
// slot, black else.
TEST_F(PreviewTest, EachParagraphPrintsInOneColourAndTemplateSlotsAreRed) {
    line("4", "1", "1", "", "★0012★が");
    line("4", "2", "", "", "定める。");
    line("4", "3", "1", "", "期日は★0013★");
    line("4", "", "", "4", "");
    line("5", "", "", "", "☆0001☆及び◆0001◆");
    line("5", "1", "1", "", "前の号に");
    line("5", "2", "", "", "よる。");
    const auto ps = preview();
    ASSERT_EQ(ps.size(), 7u);
    EXPECT_EQ(ps[1].text(), s("●  ★0012★が定める。"));
    EXPECT_EQ(ps[2].text(), s("    期日は★0013★"));
    EXPECT_EQ(ps[3].text(), s("          ★テンプレート4を挿入してください★"));
    EXPECT_EQ(ps[3].indent, -1);  // a slot keeps the indent of the line before it
    EXPECT_EQ(ps[4].text(), s("(●)  ☆0001☆及び◆0001◆"));
    EXPECT_EQ(ps[5].text(), s("(●)  前の号による。"));
    const QString colours[] = {QString(), kBlue, kBlue, kRed, kBlue, QString()};
    for (size_t i = 0; i < std::size(colours); ++i)
        for (const auto& r : ps[i].runs) EXPECT_EQ(r.color, colours[i]) << ps[i].text().toStdString();
}

// Template slots print as the Word output prints them: a later piece that is a slot, at every
// level, is the red line, whether the line breaks before it or not; the pieces after a first
// piece that is a slot follow it in its red paragraph.
TEST_F(PreviewTest, TemplateSlotsInPiecesPrintAsInTheDocument) {
    struct Case {
        const char* kind;
        const char* mark;
        const char* later;
    };
    const Case cases[] = {
        {"4", "●  ", "    "},
        {"5", "(●)  ", "      "},
        {"6", "    ●  ", "        "},
        {"7", "      ●  ", "          "},
    };
    const QString slot = s("          ★テンプレート3を挿入してください★");
    for (const Case& c : cases)
        for (const char* breaks : {"1", ""}) {
            SCOPED_TRACE(std::string(c.kind) + (*breaks ? " breaking" : " running on"));
            exec(s("delete from 作成データ where 種別 <> '3'"));
            line(c.kind, "1", "1", "", "表のとおり");
            line(c.kind, "2", breaks, "3", "");
            line(c.kind, "3", "", "", "とする。");
            line(c.kind, "1", "1", "3", "");
            line(c.kind, "2", "", "", "その後の文");
            line(c.kind, "3", "1", "", "次行");
            const auto ps = preview();
            const QStringList texts = belowTheHeading(ps);
            EXPECT_EQ(texts, (QStringList{s(c.mark) + s("表のとおり"), slot + s("とする。"), slot + s("その後の文"),
                                          s(c.later) + s("次行"), QString()}));
            // The paragraph that holds the slot is red whole, as the document prints it.
            for (size_t p : {2, 3})
                for (const auto& run : ps[p].runs) EXPECT_EQ(run.color, kRed) << p << " " << run.text.toStdString();
        }
}

// A slot numbered 0 is none: the piece prints its text.
TEST_F(PreviewTest, ASlotNumberedZeroIsNone) {
    line("4", "1", "1", "", "表のとおり");
    line("4", "2", "1", "0", "改行後の文");
    line("4", "", "1", "0", "次の項");
    const auto ps = preview();
    const QStringList texts = belowTheHeading(ps);
    EXPECT_EQ(texts, (QStringList{s("●  表のとおり"), s("    改行後の文"), s("        次の項"), QString()}));
}

TEST_F(PreviewTest, EveryPieceOfALongElementIsJoined) {
    // Eleven pieces, and a first piece that is the article's last line.
    for (int k = 1; k <= 11; ++k) line("4", qPrintable(QString::number(k)), "", "", qPrintable(QString::number(k)));
    line("5", "1", "1", "", "最後");
    const auto ps = preview();
    ASSERT_EQ(ps.size(), 4u);
    EXPECT_EQ(ps[1].text(), s("●  1234567891011"));
    EXPECT_EQ(ps[2].text(), s("(●)  最後"));
    EXPECT_EQ(ps[3].text(), QString());
}

TEST_F(PreviewTest, TheCommandOpensANewDocumentOrSaysThatNothingWasBuilt) {
    testing_support::MessageRecorder messages;
    line("4", "", "", "", "本文");
    phrases::previewArticle(s("1"), s("01"), s("01"), s("0010"));
    phrases::previewArticle(s("1"), s("01"), s("01"), s("0010"));
    ASSERT_EQ(opened.size(), 2);
    EXPECT_NE(opened[0], opened[1]);
    EXPECT_EQ(QFileInfo(opened[0]).fileName(), s("第●条（目的）.docx"));
    EXPECT_TRUE(messages.empty());

    // Built in the other style only, or not at all.
    for (const char* bunsho : {"2", "1"}) {
        messages.clear();
        phrases::previewArticle(s(bunsho), s("01"), s("01"), bunsho == s("2") ? s("0010") : s("0099"));
        EXPECT_TRUE(testing_support::onlyMessage(messages, s("まだ「データ作成」を実行していないため表示できません。"),
                                                 s("データ未作成"), ui::Icon::Critical));
    }
    EXPECT_EQ(opened.size(), 2);

    // A failure is shown and opens nothing.
    messages.clear();
    gConn->setFaultHook([](const QString& sql) {
        if (sql.contains(s("作成データ"))) throw db::DbError(s("読み取りエラー"));
    });
    phrases::previewArticle(s("1"), s("01"), s("01"), s("0010"));
    gConn->setFaultHook({});
    EXPECT_EQ(messages.texts(), QStringList{s("読み取りエラー")});
    EXPECT_EQ(opened.size(), 2);
}

// Data that cannot be compared with what データ作成 writes now -- here the composition holds an
// article the dictionary lacks, which データ作成 cannot build -- still preview as they stand,
// nothing counted as typed: the command shows the article and no failure.
TEST_F(PreviewTest, DataThatCannotBeBuiltAgainStillPreview) {
    testing_support::MessageRecorder messages;
    dictionary();
    composition();
    line("4", "", "", "", "☆0001☆が担当する。");
    phrases::previewArticle(s("1"), s("01"), s("01"), s("0010"));
    EXPECT_TRUE(messages.empty()) << messages.texts().join(s("|")).toStdString();
    ASSERT_EQ(opened.size(), 1);
    const auto ps = testing_support::readDocx(opened[0]);
    ASSERT_GE(ps.size(), 2u);
    EXPECT_EQ(ps[1].text(), s("●  ☆0001☆が担当する。"));
    for (const auto& r : ps[1].runs) EXPECT_EQ(r.color, kBlue);
}

TEST_F(PreviewTest, TheSettingsWindowPreviewsItsArticle) {
    testing_support::MessageRecorder messages;
    settingsWindowArticle();
    frmGokusentaku_01 w;
    w.load();
    ASSERT_FALSE(w.Command4->isHidden());
    w.Text1[0]->setText(s("未保存の値"));
    w.Command4->click();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_FALSE(testing_support::docxTexts(testing_support::readDocx(opened[0])).join(QString()).contains(s("未保存")));
    EXPECT_TRUE(messages.empty());
}

// The preview goes into the company's folder (here in the home folder: there is no documents
// folder), and the window's status bar names it.
TEST_F(PreviewTest, ThePreviewIsNamedInTheWindowsStatusBar) {
    testing_support::MessageRecorder messages;
    settingsWindowArticle();
    frmGokusentaku_01 w;
    w.load();
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    EXPECT_EQ(w.StatusBar1->text(), QString());
    EXPECT_GE(w.StatusBar1->geometry().top(), w.Command4->geometry().bottom());
    EXPECT_EQ(w.StatusBar1->geometry().bottom(), w.height() - 1);
    QTest::mouseClick(w.Command4, Qt::LeftButton);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0], QDir(home()).filePath(currentCompany().name() + s("/第●条（目的）.docx")));
    EXPECT_EQ(w.StatusBar1->text(), s("保存先：") + opened[0]);
    EXPECT_TRUE(messages.empty());
}

}  // namespace
}  // namespace phrases_test
