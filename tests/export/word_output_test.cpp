/*
 * Checks the Word output in two layers: the paragraphs that a request and the stored rows give,
 * and the command that refuses, names, saves and opens the document. The layout tests put rows in
 * the database, call `write` with a WordRequest and compare what comes back by text, colour, size,
 * indent and alignment. The tables behind gConn are shared by the cases of a test, so a loop whose
 * cases need other rows deletes or updates them first. The command tests look at sendToWord's
 * outcome, the recorded opener and the company's folder. The last test goes from a composed
 * regulation through data creation and replacement to a saved file.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <functional>
#include <map>

#include "WordFixture.h"
#include "composition/Compose.h"
#include "export/DocumentData.h"
#include "export/Replacement.h"
#include "globals/Globals.h"
#include "platform/db/Connection.h"
#include "platform/jptext/JpText.h"
#include "platform/ui/Failure.h"
#include "platform/ui/Opener.h"

using exporting::CoverChoice;
using exporting::WordKind;
using exporting::WordRequest;
using testing_support::DocxParagraph;
using testing_support::docxTexts;

namespace word_test {
namespace {

// Run colours are compared as six hex digits without a number sign; a run with no colour of its
// own gives an empty string, which the tests take as black. Blue is expected where a line still
// holds a marker to fill in, red for template placeholders and the warnings about a lone child.
const QString kBlue = QStringLiteral("0000FF");
const QString kRed = QStringLiteral("FF0000");

// Finds the first paragraph that contains the piece, not one that equals it, so a contents line or
// heading with the same words is found before a later body line. With no match the result is -1;
// it has to be ruled out before it is used as an index, because the vector's operator[] checks no
// bounds.
int indexOf(const std::vector<DocxParagraph>& ps, const QString& piece) {
    for (size_t i = 0; i < ps.size(); ++i)
        if (ps[i].text().contains(piece)) return static_cast<int>(i);
    return -1;
}

// A count of -1 takes the rest of the document. QStringList::mid clips at the end, so a document
// that is too short gives a shorter list and a readable mismatch instead of a read past the end.
QStringList from(const std::vector<DocxParagraph>& ps, int first, int count = -1) {
    return docxTexts(ps).mid(first, count);
}

// The one colour of a paragraph's runs (none: black); "mixed" where they differ.
QString colourOf(const DocxParagraph& p) {
    // Comparing each run with the first is enough to find a difference. With no runs the loop body
    // is not entered, so front() is not called on an empty list here, and the return line tests
    // for that case again.
    for (const auto& r : p.runs)
        if (r.color != p.runs.front().color) return QStringLiteral("mixed");
    return p.runs.empty() ? QString() : p.runs.front().color;
}

// Rows of a regulation's first article, codes filled in.
L title(const QString& text = QStringLiteral("就　業　規　則")) { return L{QStringLiteral("1"), 0, {}, {}, {}, {}, {}, {}, {}, {}, text}; }
// The chapter's code is given apart from its number because code "00" holds what stands outside
// any chapter. The text is a QVariant so that a test can store a null title, which is a different
// input from an empty string.
L chapter(int n, const QString& sho, const QVariant& text) {
    return L{QStringLiteral("2"), n, sho, {}, {}, {}, {}, {}, {}, {}, text};
}
// The article's code is its number padded to four digits, so article 12 gets "0012". The chapter
// defaults to "01"; a test passes "00" for an article that belongs to no chapter.
L article(int n, const QVariant& text, const QString& sho = QStringLiteral("01")) {
    return L{QStringLiteral("3"), n, sho, QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0')), {}, {}, {}, {}, {}, {}, text};
}
// Rows with the same n get the same two-digit code and so are pieces of one paragraph. `ketsugou`
// numbers those pieces from 1, `kaigyou` "1" makes a piece start a new line, and `tmpl` is the
// number of a template slot. For example, kou(1, a, "1") followed by kou(1, b, "2") prints as one
// paragraph, the label and then a and b.
L kou(int n, const QVariant& text, const QString& ketsugou = {}, const QString& kaigyou = {}, const QString& tmpl = {}) {
    return L{QStringLiteral("4"), n, QStringLiteral("01"), QStringLiteral("0001"), QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')),
             {}, {}, ketsugou, kaigyou, tmpl, text};
}

class WordOutput : public WordOutputTest {
protected:
    // What the layout tests start from: one regulation, one date (2025/4/1, printed as 令和07年4月1日),
    // the company, and party "1", which signs as the union. Lines are left to each test. Since one
    // regulation and one party are stored, tests can change them with an update that has no where
    // clause.
    void SetUp() override {
        WordOutputTest::SetUp();
        kitei(QStringLiteral("就業規則"));
        date(QStringLiteral("2025/4/1"));
        companyInfo();
        party(QStringLiteral("1"));
    }
    // The paragraphs of a regulation without cover and contents whose body is the lines.
    std::vector<DocxParagraph> body(std::initializer_list<L> ls, bool hideFirst = false) {
        // Nothing is cleared here, so a test that calls this more than once calls clearLines() in
        // between; otherwise the rows of the earlier call would still be stored. The returned
        // paragraphs include what the writer adds after the lines, such as the blank lines and the
        // 付則, so tests compare a slice or look a line up.
        lines(ls);
        WordRequest r = regulation();
        r.hideFirstParagraphNumber = hideFirst;
        return write(r);
    }
};

// --- cover and contents -------------------------------------------------------------

TEST_F(WordOutput, CoverTitleSizeAndSpacingFollowTheTitleLength) {
    // `extraMarks` is how many more blank paragraphs stand between the title and the company's
    // name than the twelve positions counted below; it grows as the title's type gets smaller.
    struct Case {
        int characters;
        double size;
        int extraMarks;
    };
    // The cases stand at both ends of each band of lengths, so a limit moved by one character
    // fails: 5 characters print at 72 points and 6 at 36, 10 at 36 and 11 at 24, 15 at 24 and 16
    // at 18, 20 at 18 and 21 at 12, 30 at 12 and 31 at 10.5.
    const Case cases[] = {{1, 72, 0},  {5, 72, 0},  {6, 36, 2},  {10, 36, 2}, {11, 24, 3},   {15, 24, 3},
                          {16, 18, 3}, {20, 18, 3}, {21, 12, 4}, {30, 12, 4}, {31, 10.5, 4}, {40, 10.5, 4}};
    lines({title()});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.characters);
        const QString name(c.characters, QChar(0x898F));  // 規
        exec(QStringLiteral("update 規程 set 正式名称 = ?"), {name});
        const auto ps = write(regulation(CoverChoice::CoverOnly));
        for (int i = 0; i < 10; ++i) EXPECT_EQ(ps[i].text(), QString()) << i;
        ASSERT_EQ(ps[10].text(), name);
        EXPECT_EQ(ps[10].align, QStringLiteral("center"));
        EXPECT_EQ(ps[10].runs[0].size, c.size);
        // The title is paragraph 10, after ten blank ones. With one character the company's name
        // is paragraph 10 + 0 + 12 = 22; with six it is 24, and with twenty-one or more 26. The
        // paragraphs in between must be blank.
        const int company = 10 + c.extraMarks + 12;
        for (int i = 11; i < company; ++i) EXPECT_EQ(ps[i].text(), QString()) << i;
        EXPECT_EQ(ps[company].text(), QStringLiteral("株式会社テスト"));
        EXPECT_EQ(ps[company].runs[0].size, 12);
        EXPECT_TRUE(ps[company + 1].pageBreak());
        EXPECT_EQ(ps[company + 1].text(), QStringLiteral("就　業　規　則"));  // the body begins on the next page
    }
}

TEST_F(WordOutput, CoverAndContentsChoices) {
    // `firstText` is the first text on any page, with blank paragraphs passed over, and
    // `pageBreaks` counts the paragraphs that begin a new page. Together they tell the four
    // choices apart: Both and CoverOnly start with the same name but differ in breaks, 2 against
    // 1.
    struct Case {
        CoverChoice choice;
        const char16_t* firstText;
        int pageBreaks;
    };
    const Case cases[] = {
        {CoverChoice::Both, u"就業規則", 2},
        {CoverChoice::CoverOnly, u"就業規則", 1},
        {CoverChoice::ContentsOnly, u"目　次", 1},
        {CoverChoice::Neither, u"就　業　規　則", 0},  // the body's title row
    };
    lines({title(), article(1, QStringLiteral("目的")), kou(1, QStringLiteral("本文"))});
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.choice));
        const auto ps = write(regulation(c.choice));
        QString first;
        int breaks = 0;
        for (const DocxParagraph& p : ps) {
            // Blank paragraphs leave `first` empty, so the search goes on; a cover begins with ten
            // of them. Adding the flag to `breaks` counts it as 0 or 1.
            if (first.isEmpty()) first = p.text();
            breaks += p.pageBreak();
        }
        EXPECT_EQ(first, QString::fromUtf16(c.firstText));
        EXPECT_EQ(breaks, c.pageBreaks);
    }
}

TEST_F(WordOutput, ContentsListTheFormalNameChaptersAndArticles) {
    // The chapter with code "00" has a title here, yet its line must not appear in the contents:
    // article 12 follows article 1 directly. The chapter and article numbers are stored as
    // integers and print in full width, 12 as １２.
    lines({title(), chapter(1, QStringLiteral("01"), QStringLiteral("総則")), article(1, QStringLiteral("目的")),
           kou(1, QStringLiteral("本文")), chapter(0, QStringLiteral("00"), QStringLiteral("章なし")),
           article(12, QStringLiteral("雑則"), QStringLiteral("00"))});
    // Seven paragraphs make up the contents: heading, blank, formal name, blank, one chapter and
    // two articles. Paragraph 7 carries the page break and is already the body's title row, so the
    // contents end without a blank line of their own.
    const auto ps = write(regulation(CoverChoice::ContentsOnly));
    EXPECT_EQ(from(ps, 0, 7), (QStringList{QStringLiteral("目　次"), QString(), QStringLiteral("就業規則"), QString(),
                                           QStringLiteral("第１章  総則"), QStringLiteral("　第１条（目的）"),
                                           QStringLiteral("　第１２条（雑則）")}));
    EXPECT_EQ(ps[0].align, QStringLiteral("center"));
    EXPECT_EQ(ps[0].runs[0].size, 18);
    EXPECT_EQ(ps[2].align, QStringLiteral("left"));
    EXPECT_EQ(ps[2].runs[0].size, 12);
    EXPECT_EQ(ps[4].runs[0].size, 10.5);
    EXPECT_TRUE(ps[7].pageBreak());
    EXPECT_EQ(ps[7].text(), QStringLiteral("就　業　規　則"));
}

// A chapter's line keeps with the line after it, so that no contents page ends with one: an
// article's line, or the next chapter's line where the chapter lists no article. The last line
// of the contents keeps with nothing (the body begins on a page of its own).
TEST_F(WordOutput, AChaptersContentsLineKeepsWithTheLineAfterIt) {
    // The rows give each situation once: chapter 1 has an article, chapter 2 has none and is
    // followed by chapter 3, and chapter 4 is the last line. Chapter "00" lies between them and
    // prints no line, so article 12 follows article 3 and must not be kept with anything.
    lines({title(), chapter(1, QStringLiteral("01"), QStringLiteral("総則")), article(1, QStringLiteral("目的")),
           kou(1, QStringLiteral("本文")), chapter(2, QStringLiteral("02"), QStringLiteral("空")),
           chapter(3, QStringLiteral("03"), QStringLiteral("服務")), article(2, QStringLiteral("遵守"), QStringLiteral("03")),
           article(3, QStringLiteral("禁止"), QStringLiteral("03")), chapter(0, QStringLiteral("00"), QStringLiteral("章なし")),
           article(12, QStringLiteral("雑則"), QStringLiteral("00")), chapter(4, QStringLiteral("04"), QStringLiteral("末"))});
    const auto ps = write(regulation(CoverChoice::ContentsOnly));
    QStringList shown;
    for (const DocxParagraph& p : ps) {
        // The first page break begins the body, whose headings have rules of their own. Writing
        // the keep flag into the text lets one list comparison check the order, the wording and
        // the flag, and shows all three when it fails.
        if (p.pageBreak()) break;
        shown << (p.keepNext ? QStringLiteral("keeps: ") : QString()) + p.text();
    }
    EXPECT_EQ(shown, (QStringList{QStringLiteral("目　次"), QString(), QStringLiteral("就業規則"), QString(),
                                  QStringLiteral("keeps: 第１章  総則"), QStringLiteral("　第１条（目的）"),
                                  QStringLiteral("keeps: 第２章  空"), QStringLiteral("keeps: 第３章  服務"),
                                  QStringLiteral("　第２条（遵守）"), QStringLiteral("　第３条（禁止）"),
                                  QStringLiteral("　第１２条（雑則）"), QStringLiteral("第４章  末")}));
}

// --- body ---------------------------------------------------------------------------

TEST_F(WordOutput, BodyHeadingsAndTheSupplementaryProvision) {
    // The null title matters because other rows without text print a red template placeholder.
    // Chapter "00" is the exception: it prints neither a heading nor a placeholder, and article 12
    // simply comes next after a blank line.
    const auto ps = body({title(), chapter(1, QStringLiteral("01"), QStringLiteral("総則")),
                          article(1, QStringLiteral("目的")), kou(1, QStringLiteral("この規則は、…定める。")),
                          chapter(0, QStringLiteral("00"), QVariant()),  // no title: still nothing
                          article(12, QStringLiteral("☆0001☆の義務"), QStringLiteral("00"))});
    // The blank lines are part of what is checked: one after the title, one on each side of the
    // chapter heading's text, one before an article that follows a paragraph, two before the 付則
    // and one after it. Dates print with the year padded to two digits but not the month or the
    // day, as in 令和07年4月1日.
    EXPECT_EQ(docxTexts(ps),
              (QStringList{QStringLiteral("就　業　規　則"), QString(), QStringLiteral("第１章  総則"), QString(),
                           QStringLiteral("第１条（目的）"), QStringLiteral("１  この規則は、…定める。"), QString(),
                           QStringLiteral("第１２条（☆0001☆の義務）"), QString(), QString(),
                           QStringLiteral("付則　この規則は令和07年4月1日から施行する。"), QString()}));
    EXPECT_EQ(ps[0].align, QStringLiteral("center"));
    EXPECT_TRUE(ps[0].runs[0].bold);
    EXPECT_EQ(ps[0].runs[0].size, 14);
    EXPECT_EQ(ps[2].align, QStringLiteral("center"));
    EXPECT_TRUE(ps[2].runs[0].bold);
    EXPECT_EQ(ps[2].runs[0].size, 10.5);
    EXPECT_EQ(ps[4].align, QStringLiteral("left"));
    EXPECT_FALSE(ps[4].runs[0].bold);
    EXPECT_EQ(ps[4].runs[0].color, QString());
    EXPECT_EQ(ps[7].runs[0].color, kBlue);  // a heading that still holds a marker
    EXPECT_EQ(ps[10].runs[0].color, QString());
}

// Every level's label and blank prefix, the first-paragraph option and the indent.
TEST_F(WordOutput, LevelLabelsPrefixesAndIndents) {
    // `bangou` is the number that makes the label, while `kouCode` only identifies the paragraph;
    // several cases set them apart on purpose. `kaigyou` "1" asks for the level's blank prefix in
    // place of its label, and `indent` is the value expected for the level, from -1 for kind 4 to
    // -4 for kind 7.
    struct Case {
        const char* kind;
        int bangou;
        const char* kouCode;
        const char* kaigyou;
        bool hideFirst;
        const char16_t* text;
        double indent;
    };
    // Kind 4 prints one digit in full width and two digits in half width, so both take the same
    // room. Kind 5 puts a space before a one-digit bracket for the same reason. Kind 6 has circled
    // numbers for 1 to 20 and prints ● for 0 and 21; kind 7 counts in イロハ order, where the
    // twentieth is ネ, and prints ■ for -1.
    const Case cases[] = {
        {"4", 3, "03", "", false, u"３  本文", -1},
        {"4", 12, "12", "", false, u"12  本文", -1},
        {"4", 1, "01", "", false, u"１  本文", -1},
        {"4", 1, "01", "", true, u"    本文", -1},
        {"4", 3, "01", "", true, u"３  本文", -1},
        {"4", 12, "01", "", true, u"12  本文", -1},  // the option tests the number, not the code
        {"4", 1, "75", "", true, u"    本文", -1},
        {"4", 3, "03", "1", false, u"    本文", -1},
        {"5", 3, "01", "", false, u" (3)  本文", -2},
        {"5", 12, "01", "", false, u"(12)  本文", -2},
        {"5", 1, "01", "", true, u" (1)  本文", -2},  // the option leaves items alone
        {"5", 3, "01", "1", false, u"      本文", -2},
        {"6", 3, "01", "", false, u"    ③  本文", -3},
        {"6", 20, "01", "", false, u"    ⑳  本文", -3},
        {"6", 0, "01", "", false, u"    ●  本文", -3},
        {"6", 21, "01", "", false, u"    ●  本文", -3},
        {"6", 3, "01", "1", false, u"        本文", -3},
        {"7", 1, "01", "", false, u"      イ  本文", -4},
        {"7", 20, "01", "", false, u"      ネ  本文", -4},
        {"7", -1, "01", "", false, u"      ■  本文", -4},
        {"7", 2, "01", "1", false, u"          本文", -4},
        {"10", 0, "", "", false, u"  本文", 0},
    };
    // Width of the prefix by kind, counted in Shift_JIS bytes, where a full-width character is 2
    // and a half-width one 1; the index is the kind, so kinds 4 to 7 give 4, 6, 8 and 10, and kind
    // 10 gives 2. For example, "３  " is 2 + 2 = 4 and "12  " is 1 + 1 + 2 = 4. chopped(2) below
    // takes off the two characters of 本文 and leaves the prefix.
    const int blankWidth[] = {0, 0, 0, 0, 4, 6, 8, 10, 0, 0, 2};
    for (const Case& c : cases) {
        const QString kind = QString::fromLatin1(c.kind);
        SCOPED_TRACE(QString::fromUtf16(c.text).toStdString() + " kind " + c.kind);
        clearLines();
        const auto ps = body({L{kind, c.bangou, QStringLiteral("01"), QStringLiteral("0001"), QString::fromLatin1(c.kouCode),
                                QStringLiteral("01"), QStringLiteral("01"), {}, QString::fromLatin1(c.kaigyou), {},
                                QStringLiteral("本文")}},
                             c.hideFirst);
        // The line is looked up by its text because it is not at a fixed place: the text of a
        // preamble comes after an empty paragraph, while a kind 4 line can be the first of the
        // document.
        const int i = indexOf(ps, QStringLiteral("本文"));
        ASSERT_GE(i, 0);
        EXPECT_EQ(ps[i].text(), QString::fromUtf16(c.text));
        EXPECT_EQ(ps[i].indent, c.indent);
        EXPECT_EQ(ps[i].align, QStringLiteral("left"));
        // Labelled and unlabelled lines of a level keep their text in one column.
        EXPECT_EQ(jptext::sjisLength(ps[i].text().chopped(2)), blankWidth[kind.toInt()]);
    }
}

// A preamble without the line break has one empty paragraph before its text, as the test of the
// preamble's colours shows; with the break there are two. Both the builder and the writer add
// theirs, so dropping either one changes this count.
TEST_F(WordOutput, PreambleWithLineBreakBeginsAfterAnEmptyParagraph) {
    const auto ps = body({L{QStringLiteral("10"), 0, {}, {}, {}, {}, {}, {}, QStringLiteral("1"), {}, QStringLiteral("前文")}});
    // The builder's mark, the writer's mark, then the text.
    EXPECT_EQ(from(ps, 0, 3), (QStringList{QString(), QString(), QStringLiteral("  前文")}));
}

// A paragraph prints in one colour, whichever of its pieces holds a mark.
TEST_F(WordOutput, ParagraphPiecesJoinOrBreakAndEachParagraphPrintsInOneColour) {
    // Pieces 1 and 2 share a paragraph, so the marker in piece 2 turns the text of piece 1 blue as
    // well. Piece 3 belongs to the same numbered paragraph but starts a new line, with the
    // four-column blank prefix in place of a label, and stays black: colour goes by printed
    // paragraph, not by stored element.
    const auto ps = body({kou(1, QStringLiteral("第一の文"), QStringLiteral("1")),
                          kou(1, QStringLiteral("続き★0001★"), QStringLiteral("2")),
                          kou(1, QStringLiteral("改行後の文"), QStringLiteral("3"), QStringLiteral("1")),
                          kou(2, QStringLiteral("次の項"))});
    EXPECT_EQ(from(ps, 0, 3), (QStringList{QStringLiteral("１  第一の文続き★0001★"), QStringLiteral("    改行後の文"),
                                           QStringLiteral("２  次の項")}));
    EXPECT_EQ(colourOf(ps[0]), kBlue);
    EXPECT_EQ(colourOf(ps[1]), QString());
    EXPECT_EQ(ps[1].indent, -1);
}

// A slot numbered 0 is none: the piece prints its text, and a line without text the
// placeholder without a number.
TEST_F(WordOutput, ASlotNumberedZeroIsNone) {
    // Zero is given as the slot in three places: on a later piece, on a first piece with the line
    // break, and on a row without text. The first two print their own text behind the blank
    // prefix; only the third prints a placeholder, and without a digit, because 0 names no
    // template.
    const auto ps = body({kou(1, QStringLiteral("第一"), QStringLiteral("1")),
                          kou(1, QStringLiteral("改行後の文"), QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("0")),
                          kou(2, QStringLiteral("次の項"), {}, QStringLiteral("1"), QStringLiteral("0")),
                          kou(3, QString(), {}, {}, QStringLiteral("0"))});
    EXPECT_EQ(from(ps, 0, 4), (QStringList{QStringLiteral("１  第一"), QStringLiteral("    改行後の文"),
                                           QStringLiteral("    次の項"),
                                           QStringLiteral("          ★テンプレートを挿入してください★")}));
}

// A paragraph holding a template slot is red whole, the pieces that run on after the slot too.
TEST_F(WordOutput, TemplatePiecesAndTemplateRowsAreRedPlaceholderLines) {
    // The text of a slot row is deliberately 書かれない: it must not reach the document, since the
    // slot's line replaces it. The number printed is the slot's, 1 or 4, not the paragraph's.
    // Piece 3 has no line break, so it joins the red line of slot 1.
    const auto ps = body({kou(1, QStringLiteral("第一"), QStringLiteral("1")),
                          kou(1, QStringLiteral("書かれない"), QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("1")),
                          kou(1, QStringLiteral("後"), QStringLiteral("3")),
                          L{QStringLiteral("5"), 1, QStringLiteral("01"), QStringLiteral("0001"), QStringLiteral("01"),
                            QStringLiteral("01"), {}, {}, QStringLiteral("1"), QStringLiteral("4"), QStringLiteral("書かれない")},
                          article(2, QString(), QStringLiteral("01")),
                          kou(1, QVariant())});
    ASSERT_EQ(from(ps, 0, 3), (QStringList{QStringLiteral("１  第一"),
                                           QStringLiteral("          ★テンプレート1を挿入してください★後"),
                                           QStringLiteral("          ★テンプレート4を挿入してください★")}));
    EXPECT_EQ(colourOf(ps[0]), QString());
    EXPECT_EQ(colourOf(ps[1]), kRed);
    EXPECT_EQ(colourOf(ps[2]), kRed);
    // Rows without text, whatever their kind: the template line with their number.
    const int art = indexOf(ps, QStringLiteral("★テンプレートを挿入"));
    // The text looked for has no digit after テンプレート, so the placeholders of slots 1 and 4 above do
    // not match it. The search is used instead of an index because other lines can stand between
    // those and the article without text.
    ASSERT_GE(art, 0);
    EXPECT_EQ(from(ps, art, 2), (QStringList{QStringLiteral("          ★テンプレートを挿入してください★"),
                                             QStringLiteral("          ★テンプレートを挿入してください★")}));
    EXPECT_EQ(ps[art].align, QStringLiteral("left"));
    EXPECT_EQ(ps[art].runs[0].color, kRed);
}

// A later piece that is a template slot prints the slot's red line on a line of its own at every
// level, whether the line breaks before it or not (an older file or an import may hold a slot that
// runs on): never a blank line, nor nothing; the pieces after it run on in its red paragraph.
TEST_F(WordOutput, ALaterPieceThatIsATemplateSlotPrintsItsRedLineAtEveryLevel) {
    // The same line is expected for the four kinds: its ten leading spaces do not follow the
    // level's own prefix, so one constant serves the whole loop.
    const QString slot = QStringLiteral("          ★テンプレート3を挿入してください★");
    for (const char* kind : {"4", "5", "6", "7"})
        for (const char* breaks : {"1", ""}) {
            SCOPED_TRACE(std::string(kind) + (*breaks ? " breaking" : " running on"));
            const int level = QString::fromLatin1(kind).toInt();
            // The codes are filled in as deep as the kind needs: kind 4 stops at the paragraph,
            // kind 5 adds the item's code, and kinds 6 and 7 add the next one too. The three
            // pieces get the same codes and number, so they count as one element and differ only
            // in `ketsugou`.
            auto piece = [&](const char* ketsugou, const char* kaigyou, const char* tmpl, const char* text) {
                const QString one = QStringLiteral("01");
                return L{QString::fromLatin1(kind), 1, one, QStringLiteral("0001"), one, level >= 5 ? one : QString(),
                         level >= 6 ? one : QString(), QString::fromLatin1(ketsugou), QString::fromLatin1(kaigyou),
                         QString::fromLatin1(tmpl), QString::fromUtf8(text)};
            };
            clearLines();
            const auto ps = body({piece("1", "", "", "前の文"), piece("2", breaks, "3", ""), piece("3", "", "", "後の文")});
            const int first = indexOf(ps, QStringLiteral("前の文"));
            ASSERT_GE(first, 0);
            // endsWith is used for the first piece because its label differs by kind, for example
            // "１  " for kind 4 and " (1)  " for kind 5. It has to end there: the slot must not run
            // on in this paragraph, even in the case without a line break.
            EXPECT_TRUE(ps[size_t(first)].text().endsWith(QStringLiteral("前の文"))) << ps[size_t(first)].text().toStdString();
            EXPECT_EQ(colourOf(ps[size_t(first)]), QString());
            // Stops the test when the slot printed no paragraph at all, before the next line reads
            // it by index.
            ASSERT_LT(size_t(first) + 1, ps.size());
            EXPECT_EQ(ps[size_t(first) + 1].text(), slot + QStringLiteral("後の文"));
            EXPECT_EQ(colourOf(ps[size_t(first) + 1]), kRed);
        }
}

// The pieces of a sub-item that print as one paragraph are one colour: blue where any of them holds
// a mark, the first or a later one, black where none does; a piece that begins a paragraph of its
// own is coloured by what that paragraph holds.
TEST_F(WordOutput, SubItemPiecesOfAParagraphShareOneColourBlueWhereAnyHoldsAMark) {
    // The last code is made from n, so rows with the same n are pieces of one sub-item and the
    // next n begins another. The test uses three sub-items under one parent, so no warning about a
    // lone one comes between the lines compared.
    auto maru = [](int n, const QString& text, const QString& ketsugou, const QString& kaigyou = {}) {
        return L{QStringLiteral("6"), n, QStringLiteral("01"), QStringLiteral("0001"), QStringLiteral("01"),
                 QStringLiteral("01"), QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')), ketsugou, kaigyou, {}, text};
    };
    // The marker is in the later piece of ① and in the first piece of ②, so a colour taken from
    // the first piece alone would fail at ①, and one taken from the last piece alone would fail at
    // ②. The 次行 piece of ① prints on its own line and is black, although its element holds a
    // marker.
    const auto ps = body({maru(1, QStringLiteral("前"), QStringLiteral("1")), maru(1, QStringLiteral("◆0001◆"), QStringLiteral("2")),
                          maru(1, QStringLiteral("次行"), QStringLiteral("3"), QStringLiteral("1")),
                          maru(2, QStringLiteral("☆0001☆"), QStringLiteral("1")), maru(2, QStringLiteral("後"), QStringLiteral("2")),
                          maru(3, QStringLiteral("始め"), QStringLiteral("1")), maru(3, QStringLiteral("終わり"), QStringLiteral("2"))});
    EXPECT_EQ(from(ps, 0, 4), (QStringList{QStringLiteral("    ①  前◆0001◆"), QStringLiteral("        次行"),
                                           QStringLiteral("    ②  ☆0001☆後"), QStringLiteral("    ③  始め終わり")}));
    const QString colours[] = {kBlue, QString(), kBlue, QString()};
    for (int p = 0; p < 4; ++p) EXPECT_EQ(colourOf(ps[p]), colours[p]) << ps[p].text().toStdString();
}

TEST_F(WordOutput, PreamblePiecesOfAParagraphShareItsColour) {
    // Preamble rows have number 0 and no codes, so `ketsugou` is what tells their pieces apart.
    auto zen = [](const QString& text, const QString& ketsugou, const QString& kaigyou = {}) {
        return L{QStringLiteral("10"), 0, {}, {}, {}, {}, {}, ketsugou, kaigyou, {}, text};
    };
    const auto ps = body({zen(QStringLiteral("☆0001☆は"), QStringLiteral("1")), zen(QStringLiteral("定める。"), QStringLiteral("2")),
                          zen(QStringLiteral("次の段落"), QStringLiteral("3"), QStringLiteral("1"))});
    EXPECT_EQ(from(ps, 0, 3), (QStringList{QString(), QStringLiteral("  ☆0001☆は定める。"), QStringLiteral("  次の段落")}));
    EXPECT_EQ(colourOf(ps[1]), kBlue);
    EXPECT_EQ(colourOf(ps[2]), QString());
    EXPECT_EQ(ps[1].indent, 0);
}

TEST_F(WordOutput, PiecesEndAtAGapAndHaveNoCap) {
    // Pieces 1 and 3: only piece 1 is typed; piece 3 met on its own types nothing.
    auto ps = body({kou(1, QStringLiteral("一"), QStringLiteral("1")), kou(1, QStringLiteral("三"), QStringLiteral("3"))});
    // The two blanks after the first line are those that stand before the 付則, so the missing piece
    // leaves no trace, not even an empty paragraph. The search below goes through the whole
    // document in case the text was printed elsewhere.
    EXPECT_EQ(from(ps, 0, 3), (QStringList{QStringLiteral("１  一"), QString(), QString()}));
    EXPECT_EQ(indexOf(ps, QStringLiteral("三")), -1);

    // Seventeen pieces: all of them, in one paragraph.
    clearLines();
    QString all = QStringLiteral("１  ");
    std::vector<L> many;
    // Going past nine matters: were the piece numbers put in order as text, "10" would come before
    // "2". The expected text grows in the same loop, so it reads 片1片2 and so on up to 片17 behind a
    // single label.
    for (int k = 1; k <= 17; ++k) {
        many.push_back(kou(1, QStringLiteral("片%1").arg(k), QString::number(k)));
        all += QStringLiteral("片%1").arg(k);
    }
    // `lines` is called with a braced list, which cannot be made from a vector at run time, so the
    // elements are written out. A change to the number of pieces has to be made both here and in
    // the loop above.
    lines({many[0], many[1], many[2], many[3], many[4], many[5], many[6], many[7], many[8], many[9], many[10], many[11],
           many[12], many[13], many[14], many[15], many[16]});
    ps = write(regulation());
    EXPECT_EQ(ps[0].text(), all);
    EXPECT_EQ(ps[1].text(), QString());
}

TEST_F(WordOutput, ANumberThatIsNoIntegerFailsTheRun) {
    // The first row is good, so the failure comes from the second row's null number and not from
    // an empty or unusable regulation. A null has to fail like any other value that is no integer;
    // it must not pass as 0.
    lines({kou(1, QStringLiteral("正")), L{QStringLiteral("4"), QVariant(), QStringLiteral("01"), QStringLiteral("0001"),
                                          QStringLiteral("02"), {}, {}, {}, {}, {}, QStringLiteral("番号なし")}});
    word::Document doc;
    // Only OutputError is caught, so an error of another type leaves the test body and GoogleTest
    // reports it as a failure. FAIL() returns from the test rather than throwing, so the handler
    // below does not take it for the expected error.
    try {
        exporting::writeWordDocument(*gConn, regulation(), doc);
        FAIL() << "no failure";
    } catch (const exporting::OutputError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("番号"))) << e.message().toStdString();
    }
}

// A parent with exactly one child of a level gets a red warning after that child's last
// piece; with two children none.
// A first piece that is a template slot: the red line, then the element's other pieces as
// they would follow any first piece (those that run on in its paragraph red with it).
TEST_F(WordOutput, PiecesAfterAFirstPieceThatIsATemplateSlotFollowIt) {
    // Piece 2 runs on in the slot's paragraph and turns red with it. Piece 3 starts a line of its
    // own and is coloured by its own marker, blue, so red ends with the paragraph and does not
    // spread over the element. Paragraph 2 then gets its normal label.
    const auto ps = body({kou(1, QString(), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("2")),
                          kou(1, QStringLiteral("その後の文"), QStringLiteral("2")),
                          kou(1, QStringLiteral("次行★0001★"), QStringLiteral("3"), QStringLiteral("1")),
                          kou(2, QStringLiteral("次の項"))});
    ASSERT_EQ(from(ps, 0, 4), (QStringList{QStringLiteral("          ★テンプレート2を挿入してください★その後の文"),
                                           QStringLiteral("    次行★0001★"), QStringLiteral("２  次の項"), QString()}));
    EXPECT_EQ(colourOf(ps[0]), kRed);
    EXPECT_EQ(colourOf(ps[1]), kBlue);
}

// A chapter's or an article's number that is no integer is refused as a paragraph's is,
// in the contents as in the body, instead of printing 第abc条 or 第条.
TEST_F(WordOutput, AHeadingNumberThatIsNoIntegerFailsTheRunLikeAParagraphNumber) {
    // `shown` is the bracketed value expected in the message, and nullptr means that the document
    // must be written without an error.
    struct Case {
        L line;
        CoverChoice cover;
        const char* shown;
    };
    // The first case is the control with a good number. A null number is shown as 「」, with nothing
    // between the brackets. The refusals are asked for both with the contents and without them,
    // because headings are printed in both places and each has to read the number.
    const Case cases[] = {
        {article(1, QStringLiteral("目的")), CoverChoice::Neither, nullptr},
        {L{QStringLiteral("3"), QStringLiteral("abc"), QStringLiteral("01"), QStringLiteral("0001"), {}, {}, {}, {}, {}, {},
           QStringLiteral("目的")},
         CoverChoice::Neither, "「abc」"},
        {L{QStringLiteral("3"), QVariant(), QStringLiteral("01"), QStringLiteral("0001"), {}, {}, {}, {}, {}, {},
           QStringLiteral("目的")},
         CoverChoice::ContentsOnly, "「」"},
        {L{QStringLiteral("2"), QStringLiteral("一"), QStringLiteral("01"), {}, {}, {}, {}, {}, {}, {}, QStringLiteral("総則")},
         CoverChoice::Neither, "「一」"},
        {L{QStringLiteral("2"), QStringLiteral("x"), QStringLiteral("01"), {}, {}, {}, {}, {}, {}, {}, QStringLiteral("総則")},
         CoverChoice::ContentsOnly, "「x」"},
        {L{QStringLiteral("2"), QStringLiteral("x"), QStringLiteral("00"), {}, {}, {}, {}, {}, {}, {}, QString()},
         CoverChoice::Both, nullptr},  // outside any chapter: never printed
    };
    for (const Case& c : cases) {
        clearLines();
        lines({title(), c.line, kou(1, QStringLiteral("本文"))});
        word::Document doc;
        try {
            exporting::writeWordDocument(*gConn, regulation(c.cover), doc);
            // Reached only when nothing was thrown, so it fails for a case that expected a
            // message. The handler checks the reverse: an error in a case with no message expected
            // stops the test before the null pointer is made into a string.
            EXPECT_EQ(c.shown, nullptr);
        } catch (const exporting::OutputError& e) {
            ASSERT_NE(c.shown, nullptr) << e.message().toStdString();
            // The title is row 1, so the heading under test is row 2 in each case. The row number
            // in the message counts the stored lines, not the printed paragraphs.
            EXPECT_EQ(e.message(), QStringLiteral("作成データの2行目の番号%1を整数として読めません。").arg(QString::fromUtf8(c.shown)));
        }
    }
}

TEST_F(WordOutput, SingleSiblingWarnings) {
    // The parameters k, g and m are the codes of the paragraph, the item and the sub-item. A row
    // carries the codes of the elements above it, and it is by these that children are counted for
    // their parent.
    auto row = [](const char* kind, int n, const char* k, const char* g, const char* m, const char* text,
                  const char* ketsugou = "") {
        return L{QString::fromLatin1(kind), n, QStringLiteral("01"), QStringLiteral("0001"), QString::fromLatin1(k),
                 QString::fromLatin1(g), QString::fromLatin1(m), QString::fromLatin1(ketsugou), {}, {}, QString::fromUtf8(text)};
    };
    const QString itemWarning = QStringLiteral("          ◆◆◆「号」が１つだけです（本行は必ず削除してください）◆◆ ");
    const QString maruWarning = QStringLiteral("          ◆◆◆「①」が１つだけです（本行は必ず削除してください）◆◆ ");
    const QString irohaWarning = QStringLiteral("          ◆◆◆「イ」が１つだけです（本行は必ず削除してください）◆◆ ");
    // Paragraph 1 has one item stored in two rows: the warning must still come, because elements
    // are counted and not rows, and it comes after the second piece. Paragraph 2 has two items and
    // gets none. Its item 2 has one sub-item, which has one イ, so each of those two gets a warning
    // of its own level directly after its line.
    const auto ps = body({row("4", 1, "01", "", "", "項一"), row("5", 1, "01", "01", "", "号一の前", "1"),
                          row("5", 1, "01", "01", "", "後", "2"), row("4", 2, "02", "", "", "項二"),
                          row("5", 1, "02", "01", "", "号一"), row("5", 2, "02", "02", "", "号二"),
                          row("6", 1, "02", "02", "01", "丸一"), row("7", 1, "02", "02", "01", "イ一")});
    EXPECT_EQ(from(ps, 0, 11),
              (QStringList{QStringLiteral("１  項一"), QStringLiteral(" (1)  号一の前後"), itemWarning,
                           QStringLiteral("２  項二"), QStringLiteral(" (1)  号一"), QStringLiteral(" (2)  号二"),
                           QStringLiteral("    ①  丸一"), maruWarning, QStringLiteral("      イ  イ一"), irohaWarning, QString()}));
    EXPECT_EQ(ps[2].runs[0].color, kRed);
    EXPECT_EQ(ps[2].indent, -2);  // the item's paragraph format carries on
}

TEST_F(WordOutput, SupplementaryProvisionFromTheEffectiveAndRevisionDates) {
    // `bunsho` is the style of the data and of the request: "1" gives the ending 施行する, "2" 施行します.
    // `expected` lists the 付則 line and then the revision lines, without the blank lines around
    // them. `later` stays null where the regulation has a single paragraph.
    struct Case {
        const char* bunsho;
        const char16_t* seishiki;
        std::vector<const char*> dates;
        QStringList expected;
        const char16_t* text = u"本文";  // of the regulation's first paragraph
        const char16_t* later = nullptr;  // a second paragraph, where there is one
    };
    // The earliest date is the one of effect and later ones are revisions, whatever the order or
    // form they were stored in: 2025/4/1, 2019/4/30 and 令和6年10月1日 print as 平成31年4月30日, then
    // 令和06年10月1日 and 令和07年4月1日. 2019/4/30 and 2019/5/1 lie on the two sides of the change of era.
    // The name's ending picks 規則 or 規程 only where the text says neither.
    const Case cases[] = {
        {"1", u"就業規則", {"2025/4/1"}, {QStringLiteral("付則　この規則は令和07年4月1日から施行する。")}},
        {"1",
         u"就業規則",
         {"2025/4/1", "2019/4/30", "令和6年10月1日"},
         {QStringLiteral("付則　この規則は平成31年4月30日から施行する。"), QStringLiteral("　　　令和06年10月1日改訂"),
          QStringLiteral("　　　令和07年4月1日改訂")}},
        {"2", u"就業規則", {"2019/5/1"}, {QStringLiteral("付則　この規則は令和01年5月1日から施行します。")}},
        {"1", u"賃金規程", {"2025/4/1"}, {QStringLiteral("付則　この規程は令和07年4月1日から施行する。")}},
        {"1", u"規程集の規則", {"2025/4/1"}, {QStringLiteral("付則　この規則は令和07年4月1日から施行する。")}},
        // A file written before such dates were refused may hold one twice, in any form: it
        // prints once.
        {"1",
         u"就業規則",
         {"2025/4/1", "2027/4/1", "令和9年4月1日"},
         {QStringLiteral("付則　この規則は令和07年4月1日から施行する。"), QStringLiteral("　　　令和09年4月1日改訂")}},
        {"2", u"就業規則", {"2025/4/1", "2025/04/01"}, {QStringLiteral("付則　この規則は令和07年4月1日から施行します。")}},
        // The 付則 calls the regulation what its own text calls it, whatever its name ends in.
        {"1", u"就業規程", {"2025/4/1"}, {QStringLiteral("付則　この規則は令和07年4月1日から施行する。")},
         u"この規則は、従業員の就業に関する事項を定める。この規則に定めのない事項は、法令による。"},
        {"2", u"給与規則", {"2025/4/1"}, {QStringLiteral("付則　この規程は令和07年4月1日から施行します。")},
         u"会社は、この規程により賃金を支払います。"},
        // A text that says both calls it by the first that stands in it, in a line or later.
        {"1", u"就業規程", {"2025/4/1"}, {QStringLiteral("付則　この規則は令和07年4月1日から施行する。")},
         u"この規則に定めのない事項は、この規程の細則による。"},
        {"1", u"就業規程", {"2025/4/1"}, {QStringLiteral("付則　この規則は令和07年4月1日から施行する。")},
         u"この規則は、従業員の就業に関する事項を定める。", u"この規程に定めのない事項は、法令による。"},
        {"2", u"給与規則", {"2025/4/1"}, {QStringLiteral("付則　この規程は令和07年4月1日から施行します。")},
         u"会社は、この規程により賃金を支払います。", u"この規則に定めのない事項は、法令によります。"},
    };
    // The regulation is stored anew for each case, with its own name and style, so the old row and
    // its dates go first. A date left over from an earlier case would print as one more revision
    // line.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected.first().toStdString());
        exec(QStringLiteral("delete from 施行日"));
        exec(QStringLiteral("delete from 規程"));
        clearLines();
        const QString bunsho = QString::fromLatin1(c.bunsho);
        kitei(QString::fromUtf16(c.seishiki), bunsho);
        for (const char* d : c.dates) date(QString::fromUtf8(d));  // stored for style '1' whatever the data's
        if (c.later)
            lines({title(), kou(1, QString::fromUtf16(c.text)), kou(2, QString::fromUtf16(c.later))}, bunsho);
        else
            lines({title(), kou(1, QString::fromUtf16(c.text))}, bunsho);
        WordRequest r = regulation();
        r.bunshoCode = bunsho;
        const auto ps = write(r);
        const int i = indexOf(ps, QStringLiteral("付則"));
        ASSERT_GE(i, 0);
        // The slice starts two lines before the 付則 and ends one after the last expected line,
        // hence size + 3. One expected line gives four entries: blank, blank, 付則, blank. A date
        // printed twice would stand where the last blank is expected and fail the comparison.
        EXPECT_EQ(from(ps, i - 2, c.expected.size() + 3),
                  QStringList{QString()} << QString() << c.expected << QString());
    }
}

// A stored date that is no date fails the run with the date message, not with the words of
// the database engine.
TEST_F(WordOutput, AStoredDateThatIsNoDateIsNamed) {
    lines({title(), kou(1, QStringLiteral("本文"))});
    // Three kinds of bad value: text that is no date at all, a day that its month does not have,
    // and a day before 1868, which is refused although the calendar has it. A good date is stored
    // next to each, so one bad row among good ones is enough to stop the run.
    for (const char* stored : {"abc", "2026/2/30", "1867/12/31"}) {
        exec(QStringLiteral("delete from 施行日"));
        date(QStringLiteral("2025/4/1"));
        date(QString::fromUtf8(stored));
        word::Document doc;
        try {
            exporting::writeWordDocument(*gConn, regulation(), doc);
            // ADD_FAILURE lets the loop go on, so the remaining values are still tried when one of
            // them is accepted. The error expected here is a DbError, unlike the OutputError that
            // a bad number gives.
            ADD_FAILURE() << stored;
        } catch (const db::DbError& e) {
            EXPECT_EQ(e.message(), QStringLiteral("施行日の日付が正しくありません。･･･") + QString::fromUtf8(stored));
        }
    }
}

// --- agreement ----------------------------------------------------------------------

TEST_F(WordOutput, AgreementSignatureBlockByWorkersParty) {
    // `b` is the margin of twenty full-width spaces before each signature line. The next constant,
    // `date`, is the line of text left blank for the day, and inside this test it hides the
    // fixture's date() method. The era is asked for at run time, so the expected text follows the
    // era in which the test runs.
    const QString b(20, QChar(0x3000));
    const QString date = jptext::currentEraName() + QStringLiteral("　　　　年　　　　月　　　　日");
    const QStringList employer{date, QString(), QString(), b + QStringLiteral("株式会社テスト"),
                               b + QStringLiteral("代表取締役　山田太郎　印"), QString(), QString()};
    struct Case {
        const char* kubun;
        QStringList workers;
    };
    // Party "1" signs under the union's name, "2" and "3" under the company's name with a
    // representative each. A value that is none of these does not fail the run: the employer's
    // block is printed and a single blank line takes the place of the workers' signature.
    const Case cases[] = {
        {"1", {b + QStringLiteral("テスト労働組合"), b + QStringLiteral("執行委員長　鈴木一郎　印")}},
        {"2", {b + QStringLiteral("株式会社テスト"), b + QStringLiteral("労働代表者　鈴木一郎　印")}},
        {"3", {b + QStringLiteral("株式会社テスト"), b + QStringLiteral("労働代表者　佐藤花子　印")}},
        {"9", {QString()}},
    };
    lines({title(QStringLiteral("時間外労働・休日労働に関する協定書")), kou(1, QStringLiteral("本文"))});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kubun);
        exec(QStringLiteral("update 代表労働者の選択 set 代表労働者区分 = ?"), {QString::fromLatin1(c.kubun)});
        WordRequest r = agreement();
        r.cover = CoverChoice::Both;  // agreements have neither cover nor contents
        const auto ps = write(r);
        EXPECT_EQ(ps[0].text(), QStringLiteral("時間外労働・休日労働に関する協定書"));
        const int i = indexOf(ps, date);
        ASSERT_GE(i, 0);
        // With no count given, the slice runs to the end of the document, so it also checks that
        // nothing follows the workers' signature.
        EXPECT_EQ(from(ps, i), QStringList(employer) << c.workers);
        EXPECT_EQ(indexOf(ps, QStringLiteral("付則")), -1);
        for (int k = i; k < static_cast<int>(ps.size()); ++k)
            for (const auto& run : ps[k].runs) EXPECT_EQ(run.color, QString()) << k;
    }
}

TEST_F(WordOutput, AgreementShowsUnsetFieldsAsBlueMarkersAndWarnsWithTwoDiamonds) {
    // The two fields hold markers, as they do when nothing was filled in. Party "2" is then chosen
    // because its signature uses 従業員氏名, the second of them, so that both the employer's line and
    // the workers' line show a marker.
    exec(QStringLiteral("update 企業情報 set 使用者氏名 = '☆0007☆', 従業員氏名 = '☆0010☆'"));
    exec(QStringLiteral("update 代表労働者の選択 set 代表労働者区分 = '2'"));
    lines({title(QStringLiteral("協定書")), kou(1, QStringLiteral("本文")),
           L{QStringLiteral("5"), 1, QStringLiteral("01"), QStringLiteral("0001"), QStringLiteral("01"), QStringLiteral("01"),
             {}, {}, {}, {}, QStringLiteral("一つだけの号")}});
    const auto ps = write(agreement());
    const QString b(20, QChar(0x3000));
    const int employer = indexOf(ps, QStringLiteral("代表取締役"));
    ASSERT_GE(employer, 0);
    EXPECT_EQ(ps[employer].text(), b + QStringLiteral("代表取締役　☆0007☆　印"));
    // One run means that the whole line turns blue, the job title and the seal mark included, not
    // only the marker in it. The line of the company's name above keeps its own colour.
    EXPECT_EQ(ps[employer].runs.size(), 1u);
    EXPECT_EQ(ps[employer].runs[0].color, kBlue);
    EXPECT_EQ(ps[employer - 1].runs[0].color, QString());  // 事業所名 is set
    EXPECT_EQ(ps.back().text(), b + QStringLiteral("労働代表者　☆0010☆　印"));
    EXPECT_EQ(ps.back().runs[0].color, kBlue);
    // The lone item is warned about as in a regulation, but with two diamonds in front instead of
    // three. The search that follows makes sure that the form with three appears nowhere in an
    // agreement.
    EXPECT_GE(indexOf(ps, QStringLiteral("          ◆◆「号」が１つだけです（本行は必ず削除してください）◆◆ ")), 0);
    EXPECT_EQ(indexOf(ps, QStringLiteral("◆◆◆")), -1);
}

// --- notification and opinion letter -----------------------------------------------

class Notification : public WordOutputTest {
protected:
    // Stores the workers' party but no company, since most tests below choose the company's fields
    // themselves with companyInfo and pairs of field number and value. No regulation, lines or
    // date are stored: the notification is written without them.
    void SetUp() override {
        WordOutputTest::SetUp();
        party(QStringLiteral("1"));
    }
    QString blankDateLine() const { return jptext::currentEraName() + QStringLiteral("　　　　年　　　　月　　　　日"); }
};

TEST_F(Notification, BothPagesWithEveryFieldFilledIn) {
    companyInfo();
    const auto ps = write(notification(true));
    const QString e;
    const QString cont(8, QChar(0x3000));
    QStringList expected{QStringLiteral("就業規則（変更）届"), e, blankDateLine(), e, QStringLiteral("中央労働基準監督署長　殿"), e, e,
                         QStringLiteral("　今回、別添のとおり当社の就業規則を作成・変更しましたので、"),
                         QStringLiteral("　意見書を添えて届け出します。"), e, e, e, e,
                         QStringLiteral("労働保険番号　　13101234567"), e, QStringLiteral("　　事業場名　　株式会社テスト"), e,
                         QStringLiteral("　　　所在地　　100-0001"), cont + QStringLiteral("東京都千代田区１－１"),
                         cont + QStringLiteral("テストビル３階"), e, QStringLiteral("　　　ＴＥＬ　　03-0000-0000"), e,
                         QStringLiteral("代表者職氏名　　代表取締役　山田太郎　印"), e, QStringLiteral("　　　　業種　　製造業"), e,
                         QStringLiteral("　　労働者数　　２５人"), QStringLiteral("意見書"), e, blankDateLine(), e,
                         QStringLiteral("株式会社テスト"), QStringLiteral("代表取締役　山田太郎　殿"), e, e,
                         QStringLiteral("　") + jptext::currentEraName() +
                             QStringLiteral("　　　年　　　月　　　日付をもって意見を求められた就業規則について、下記のとおり意見を提出します。"),
                         e, QStringLiteral("記")};
    // Between 記 and the signature stand sixteen blank paragraphs; the test of the signatures
    // counts back over them from the end, so a change here has to be made there too.
    for (int i = 0; i < 16; ++i) expected << e;
    expected << QStringLiteral("テスト労働組合　執行委員長　鈴木一郎　印");
    EXPECT_EQ(docxTexts(ps), expected);

    // The places are taken from the expected list, whose entries are compared whole: the sentence
    // on the first page that merely contains 意見書 does not match. The letter's heading carries the
    // page break itself, so no blank paragraph separates the two pages.
    const int letter = expected.indexOf(QStringLiteral("意見書"));
    EXPECT_TRUE(ps[letter].pageBreak());
    for (int i : {0, letter}) {
        EXPECT_EQ(ps[i].align, QStringLiteral("center"));
        EXPECT_EQ(ps[i].runs.back().size, 20);
    }
    // These are the two lines for the date, paragraph 2 of each page counted from its heading, and
    // the signature at the very end.
    for (int i : {2, letter + 2, static_cast<int>(ps.size()) - 1}) EXPECT_EQ(ps[i].align, QStringLiteral("right")) << i;
    EXPECT_EQ(ps[4].align, QStringLiteral("left"));
    EXPECT_EQ(ps[4].runs[0].size, 12);
    EXPECT_EQ(ps[expected.indexOf(QStringLiteral("記"))].align, QStringLiteral("center"));
    for (const DocxParagraph& p : ps)
        for (const auto& r : p.runs) EXPECT_EQ(r.color, QString()) << p.text().toStdString();
}

// The office prints once, whether the user typed its short name or its whole name.
TEST_F(Notification, TheOfficePrintsOnceWhateverFormWasTyped) {
    struct Case {
        const char* typed;
        const char* printed;
        bool blue;
    };
    // An ending already typed, with or without 長, is not added again, and a full-width space after
    // it does not hinder that. Only the whole word 労働基準監督署 counts: 新宿署 is kept as typed and gets
    // the full ending behind it. A marker gets the ending too, and turns the line blue.
    const Case cases[] = {
        {"新宿", "新宿労働基準監督署長　殿", false},
        {"新宿労働基準監督署", "新宿労働基準監督署長　殿", false},
        {"新宿労働基準監督署長", "新宿労働基準監督署長　殿", false},
        {"新宿労働基準監督署　", "新宿労働基準監督署長　殿", false},
        {"新宿署", "新宿署労働基準監督署長　殿", false},
        {"☆0016☆", "☆0016☆労働基準監督署長　殿", true},
    };
    for (const Case& c : cases) {
        // companyInfo stores a new row, so the row of the previous case is removed first. Field 16
        // is the office; fields not named in the call keep the fixture's values.
        exec(QStringLiteral("delete from 企業情報"));
        companyInfo({{16, QString::fromUtf8(c.typed)}});
        const auto ps = write(notification(true));
        ASSERT_GT(ps.size(), 4u);
        EXPECT_EQ(ps[4].text(), QString::fromUtf8(c.printed)) << c.typed;
        EXPECT_EQ(ps[4].runs[0].color, c.blue ? kBlue : QString()) << c.typed;
    }
}

// The number of workers prints in full width, half-width katakana included.
TEST_F(Notification, TheNumberOfWorkersPrintsInFullWidth) {
    struct Case {
        const char* typed;
        const char* printed;
    };
    // The conversion covers digits, the space and katakana. In ﾊﾟｰﾄ the letter and its mark are
    // two half-width characters that become the single パ, so widening character by character would
    // not give this result. Text already in full width stays as it is, and 人 is added in each
    // case.
    const Case cases[] = {
        {"25", "２５人"},
        {"約 30ｱ", "約　３０ア人"},
        {"ﾊﾟｰﾄ含め40", "パート含め４０人"},
        {"３０", "３０人"},
    };
    for (const Case& c : cases) {
        exec(QStringLiteral("delete from 企業情報"));
        companyInfo({{14, QString::fromUtf8(c.typed)}});
        const auto ps = write(notification(true));
        const int line = indexOf(ps, QStringLiteral("労働者数"));
        ASSERT_GE(line, 0) << c.typed;
        EXPECT_EQ(ps[line].text(), QStringLiteral("　　労働者数　　") + QString::fromUtf8(c.printed)) << c.typed;
    }
}

TEST_F(Notification, StrikesOutTheWordsThatDoNotApply) {
    companyInfo();
    struct Case {
        bool sakusei;
        QStringList titleStruck, sentenceStruck;
    };
    // The separator goes with the struck word: for a new regulation ・変更 is struck and 作成 is left,
    // for a change 作成・ is struck and 変更 is left. The title has only （変更） to strike, so for a
    // change nothing in it is struck.
    const Case cases[] = {
        {true, {QStringLiteral("（変更）")}, {QStringLiteral("・変更")}},
        {false, {}, {QStringLiteral("作成・")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sakusei);
        const auto ps = write(notification(c.sakusei));
        // Gathers the struck runs one by one, so the words must be exactly one run with nothing
        // else in it. The paragraph's full text is compared separately and stays the same in both
        // cases, since striking out removes no words.
        auto struck = [](const DocxParagraph& p) {
            QStringList s;
            for (const auto& r : p.runs)
                if (r.doubleStrike) s << r.text;
            return s;
        };
        EXPECT_EQ(ps[0].text(), QStringLiteral("就業規則（変更）届"));
        EXPECT_EQ(struck(ps[0]), c.titleStruck);
        const int s = indexOf(ps, QStringLiteral("今回"));
        EXPECT_EQ(ps[s].text(), QStringLiteral("　今回、別添のとおり当社の就業規則を作成・変更しましたので、"));
        EXPECT_EQ(struck(ps[s]), c.sentenceStruck);
    }
}

TEST_F(Notification, OptionalAndUnsetFields) {
    // Fields 2, 4 and 15 are emptied, and fields 14 and 7 hold markers: the first group may be
    // left out of the document, while the second must show that something is still to be filled
    // in.
    companyInfo({{2, QString()}, {4, QString()}, {15, QString()}, {14, QStringLiteral("☆0014☆")},
                 {7, QStringLiteral("☆0007☆")}});
    const auto ps = write(notification(false));
    const int body = indexOf(ps, QStringLiteral("意見書を添えて"));
    // An optional field takes its surroundings with it. The line of the insurance number goes
    // together with the blank line after it, so four blanks lead straight to the workplace.
    // Without a postal code the street moves up beside the label 所在地, and without a building there
    // is no empty line in its place.
    EXPECT_EQ(from(ps, body, 12),
              (QStringList{QStringLiteral("　意見書を添えて届け出します。"), QString(), QString(), QString(), QString(),
                           QStringLiteral("　　事業場名　　株式会社テスト"), QString(),
                           QStringLiteral("　　　所在地　　東京都千代田区１－１"), QString(),
                           QStringLiteral("　　　ＴＥＬ　　03-0000-0000"), QString(),
                           QStringLiteral("代表者職氏名　　代表取締役　☆0007☆　印")}));
    // Typed digits are widened, as 25 becomes ２５, but the digits inside a marker are not: changed
    // to full width it would no longer be the same marker.
    const int workers = indexOf(ps, QStringLiteral("労働者数"));
    EXPECT_EQ(ps[workers].text(), QStringLiteral("　　労働者数　　☆0014☆人"));  // the marker as the clerk sees it
    EXPECT_EQ(ps[workers].runs[0].color, kBlue);
    EXPECT_EQ(ps[body + 11].runs[0].color, kBlue);
    EXPECT_EQ(ps[body + 7].runs[0].color, QString());
    // The search finds the first 殿, which is the office on the first page. The letter's addressee
    // is looked up by the marker together with 殿, because the line of the representative on the
    // first page holds the same marker but ends in 印.
    const int addressee = indexOf(ps, QStringLiteral("殿"));
    EXPECT_EQ(ps[addressee].runs[0].color, QString());  // 労基署 set
    const int letterAddressee = indexOf(ps, QStringLiteral("　☆0007☆　殿"));
    ASSERT_GE(letterAddressee, 0);
    EXPECT_EQ(ps[letterAddressee].runs[0].color, kBlue);
}

TEST_F(Notification, OpinionLetterSignedByTheWorkersParty) {
    companyInfo();
    struct Case {
        const char* kubun;
        const char16_t* signature;
    };
    const Case cases[] = {
        {"1", u"テスト労働組合　執行委員長　鈴木一郎　印"},
        {"2", u"労働代表者　執行委員長　鈴木一郎　印"},
        {"3", u"労働代表者　パート代表　佐藤花子　印"},
        {"9", u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kubun);
        exec(QStringLiteral("update 代表労働者の選択 set 代表労働者区分 = ?"), {QString::fromLatin1(c.kubun)});
        const auto ps = write(notification(true));
        EXPECT_EQ(ps.back().text(), QString::fromUtf16(c.signature));
        // Counted from the end: the signature is one paragraph, then sixteen blanks, then 記, which
        // makes 18. For the unknown party "9" the signature's paragraph is still there but empty,
        // so the same count holds.
        EXPECT_EQ(ps[ps.size() - 18].text(), QStringLiteral("記"));
    }
}

// --- the command ----------------------------------------------------------------------

class SendToWord : public WordOutputTest {
protected:
    // The recorder collects the paths that are handed over for opening, so a test can check both
    // that a document was opened and that none was.
    void SetUp() override {
        WordOutputTest::SetUp();
        ui::setOpenRecorder([this](const QString& p) { opened << p; });
        folder = QDir(home()).filePath(QStringLiteral("出力テスト"));
    }
    void TearDown() override {
        // The recorder holds a pointer to this fixture, so it has to be taken away before the
        // fixture is destroyed; a later opening would otherwise write to a list that no longer
        // exists.
        ui::setOpenRecorder({});
        WordOutputTest::TearDown();
    }
    // Hidden entries are listed too, so a temporary file left behind by the saving would show up
    // in the comparison.
    QStringList entries() const { return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden); }
    QStringList opened;
    QString folder;  // the company's folder in the home folder (there is no documents folder)
    testing_support::MessageRecorder messages;
};

TEST_F(SendToWord, RefusesWhatCannotBeWritten) {
    // `setup` stores what the case has, on tables emptied before it. A null `text` stands for the
    // constant kPartyMayNotSign, which the comparison puts in its place.
    struct Case {
        const char* name;
        WordRequest req;
        std::function<void()> setup;
        const char16_t* text;
        const char16_t* title;
    };
    auto req = [](WordKind kind, const char* bunsho, const char* kitei) {
        WordRequest r;
        r.kind = kind;
        r.bunshoCode = QString::fromLatin1(bunsho);
        r.kiteiCode = QString::fromLatin1(kitei);
        return r;
    };
    auto nothing = [] {};
    // The three helpers build on each other: `data` stores the lines, `dated` adds a date,
    // `company` adds the company. A case picks the one that stops just short of what it wants to
    // be refused for.
    auto data = [this] { lines({title(), kou(1, QStringLiteral("本文"))}); };
    auto dated = [this, data] {
        data();
        date(QStringLiteral("2025/4/1"));
    };
    auto company = [this, dated] {
        dated();
        companyInfo();
    };
    // Where several things are missing, the cases also fix which is named first: the style and the
    // regulation before the data, the data before the dates, the dates before the company. In the
    // case of the other style the lines are stored for style 1 and asked for in style 2. The texts
    // say 規程Code 01 because no regulation is stored from which a name could be taken.
    const Case cases[] = {
        {"no style", req(WordKind::Regulation, "", "01"), nothing, u"文章形式を指定してください。", u"文章形式の指定"},
        {"no regulation", req(WordKind::Agreement, "2", ""), nothing, u"処理するデータを指定してください。", u"データ指定の確認"},
        {"no data", req(WordKind::Regulation, "1", "01"), nothing,
         u"である調の「規程Code 01」には、文書のデータがありません。\rこの画面で「規程Code 01」を選んだまま、［データ作成］、［設定項目の置換］の順に"
         u"押してから［データをWordへ送る］を押してください。",
         u"データの確認"},
        {"data of the other style", req(WordKind::Regulation, "2", "01"), dated,
         u"ですます調の「規程Code 01」には、文書のデータがありません。\rこの画面で「規程Code 01」を選んだまま、［データ作成］、［設定項目の置換］の順に"
         u"押してから［データをWordへ送る］を押してください。",
         u"データの確認"},
        {"no dates", req(WordKind::Regulation, "1", "01"), data,
         u"日付のデータがありません。\r［基本設定・日付設定］の［日付の設定］で日付を入力してください。", u"データの確認"},
        {"no company", req(WordKind::Regulation, "1", "01"), dated, u"基本設定のデータがありません。", u"データの確認"},
        {"agreement without party", req(WordKind::Agreement, "1", "01"), company, u"基本設定のデータがありません。", u"データの確認"},
        {"notification without company", req(WordKind::Notification, "", ""), [this] { party(QStringLiteral("1")); },
         u"基本設定のデータがありません。", u"データの確認"},
        {"notification without party", req(WordKind::Notification, "", ""), [this] { companyInfo(); },
         u"基本設定のデータがありません。", u"データの確認"},
        // The party changed to the part-timers' representative after the replacement: the
        // agreement would be signed by a party that may not sign it.
        {"agreement signed by the part-timers' representative", req(WordKind::Agreement, "1", "01"),
         [this, company] {
             // Everything else an agreement needs is stored first, so the party is the only reason
             // left for the refusal.
             company();
             party(QStringLiteral("3"));
             kitei(QStringLiteral("時間外労働・休日労働に関する協定書"), QStringLiteral("1"), QStringLiteral("01"),
                   QStringLiteral("2"));
         },
         nullptr, u"代表労働者の確認"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The tables are emptied before each setup, so that nothing stored for one case can
        // satisfy a check in the next and hide its refusal.
        for (const char* t : {"作成データ", "施行日", "企業情報", "代表労働者の選択", "規程"})
            exec(QStringLiteral("delete from ") + QString::fromUtf8(t));
        c.setup();
        messages.clear();
        const exporting::WordOutcome done = exporting::sendToWord(*gConn, c.req);
        // The window shows it: the procedure opens none.
        EXPECT_TRUE(messages.empty()) << messages.texts().join(QLatin1Char('|')).toStdString();
        // The outcome carries the refusal and nothing besides: no question to ask, no path
        // written, and nothing handed over for opening.
        EXPECT_EQ(done.refusal.text, c.text ? QString::fromUtf16(c.text) : exporting::kPartyMayNotSign);
        EXPECT_EQ(done.refusal.title, QString::fromUtf16(c.title));
        EXPECT_EQ(done.refusal.icon, ui::Icon::Critical);
        EXPECT_FALSE(done.question);
        EXPECT_TRUE(done.written.isEmpty());
        EXPECT_TRUE(opened.isEmpty());
    }
}

// Each document goes into the company's folder under its own name, beside the earlier ones.
TEST_F(SendToWord, WritesANewFileNamedAfterTheDocumentAndOpensIt) {
    kitei(QStringLiteral("就業規則"));
    built({QStringLiteral("本文")});
    date(QStringLiteral("2025/4/1"));
    companyInfo();
    WordRequest r = regulation();
    // Both calls use the same request and unchanged data, so only the file already in the folder
    // can make the second name differ. The earlier file is kept, and the new one gets " (2)"
    // before its suffix.
    const QString first = exporting::sendToWord(*gConn, r).written;
    const QString second = exporting::sendToWord(*gConn, r).written;
    EXPECT_TRUE(messages.empty());
    ASSERT_EQ(opened, (QStringList{first, second}));
    EXPECT_EQ(first, QDir(folder).filePath(QStringLiteral("就業規則.docx")));
    EXPECT_EQ(second, QDir(folder).filePath(QStringLiteral("就業規則 (2).docx")));
    for (const QString& p : opened) EXPECT_EQ(testing_support::readDocx(p).at(0).text(), QStringLiteral("就業規則"));

    // The party is stored only now, so the two calls above also show that a regulation needs none,
    // while the notification does.
    party(QStringLiteral("1"));
    const QString notice = exporting::sendToWord(*gConn, notification(false)).written;
    EXPECT_EQ(notice, QDir(folder).filePath(QStringLiteral("就業規則（変更）届.docx")));
    // The list is in the order of QDir's sort by name, in which the space of " (2)" comes before
    // the full stop of the suffix. It holds the three documents and no file left over from writing
    // them.
    EXPECT_EQ(entries(), (QStringList{QStringLiteral("就業規則 (2).docx"), QStringLiteral("就業規則.docx"),
                                      QStringLiteral("就業規則（変更）届.docx")}));
}

// A formal name that shows nothing -- blanks, or what draws nothing at all -- names no file: the
// file takes the regulation's display name, as it takes it for an empty one.
TEST_F(SendToWord, AFormalNameThatShowsNothingLeavesTheFileToTheDisplayName) {
    kitei(QStringLiteral("就業規則"));
    // Trimming white space would not be enough: U+200B, U+2800 and U+3164 are not white space in
    // Unicode, although they show nothing. The last case mixes one of them with an ordinary space,
    // so both have to be taken off together.
    for (const char16_t* formal : {u"", u"\u3000", u"\u200B", u"\u2800", u"\u3164 "}) {
        SCOPED_TRACE(QString::fromUtf16(formal).toStdString());
        exec(QStringLiteral("update 規程 set 正式名称 = ?"), {QString::fromUtf16(formal)});
        EXPECT_EQ(exporting::wordFileName(*gConn, regulation()), QStringLiteral("就業規則"));
    }
}

// What a formal name holds that draws nothing (a zero-width space pasted inside, a filler or a
// blank symbol at an end) names no file: the file is named as the title shows.
TEST_F(SendToWord, WhatAFormalNameHoldsThatDrawsNothingIsNoPartOfTheFileName) {
    kitei(QStringLiteral("就業規則"));
    // The characters stand inside the name, at its end, and at both ends at once, and the three
    // names must come out the same. Removing them only at the ends would fail the first case.
    for (const char16_t* formal : {u"出張\u200B規程", u"出張規程\u3164", u"\u2800出張規程\u2060"}) {
        SCOPED_TRACE(QString::fromUtf16(formal).toStdString());
        exec(QStringLiteral("update 規程 set 正式名称 = ?"), {QString::fromUtf16(formal)});
        EXPECT_EQ(exporting::wordFileName(*gConn, regulation()), QStringLiteral("出張規程"));
    }
}

// A formal name too long for a file name: the file's name is cut, the title stays whole.
TEST_F(SendToWord, ALongFormalNameGivesAShorterFileNameAndTheWholeTitle) {
    // The name has 121 characters of three bytes each in UTF-8, 363 bytes in all, which is more
    // than the 255 bytes that common file systems allow for one name.
    const QString name = QString(120, QChar(0x898F)) + QStringLiteral("程");
    kitei(name);
    built({QStringLiteral("本文")});
    date(QStringLiteral("2025/4/1"));
    companyInfo();
    const QString written = exporting::sendToWord(*gConn, regulation(CoverChoice::Both)).written;
    EXPECT_TRUE(messages.empty()) << messages.texts().join(QLatin1Char(' ')).toStdString();
    ASSERT_EQ(opened, QStringList{written});
    const QString file = QFileInfo(written).completeBaseName();
    // The name may only be cut at its end, and the limit is checked on the encoded bytes, not on
    // the characters, since one character here takes three bytes. With the cover and the contents
    // asked for, the uncut title must still be found in the document.
    EXPECT_TRUE(name.startsWith(file));
    EXPECT_LE(QFile::encodeName(file).size(), ui::kMaxFileNameBytes);
    EXPECT_EQ(QFileInfo(written).suffix(), QStringLiteral("docx"));
    EXPECT_GE(indexOf(testing_support::readDocx(written), name), 0);
}

TEST_F(SendToWord, AFailureShowsItsDescriptionAndOpensNothing) {
    kitei(QStringLiteral("就業規則"));
    lines({title(), L{QStringLiteral("4"), QStringLiteral("x"), QStringLiteral("01"), QStringLiteral("0001"),
                      QStringLiteral("01"), {}, {}, {}, {}, {}, QStringLiteral("番号が数でない")}});
    date(QStringLiteral("2025/4/1"));
    companyInfo();
    // Damaged lines are not what データ作成 writes: the question comes first, and Yes meets the
    // failure.
    EXPECT_EQ(exporting::sendToWord(*gConn, regulation()).question.title, exporting::kCurrentDataTitle);
    EXPECT_FALSE(ui::guarded([&] { exporting::sendToWord(*gConn, regulation(), exporting::IfNotCurrent::Print); }));
    EXPECT_TRUE(opened.isEmpty());
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.last().icon, ui::Icon::Critical);
    EXPECT_EQ(messages.last().title, ui::kFailureTitle);
    EXPECT_TRUE(messages.last().text.contains(QStringLiteral("「x」"))) << messages.last().text.toStdString();
    // The folder does not exist even after the failure, so the lines are read and the document is
    // built before anything is made on the disk.
    EXPECT_FALSE(QFileInfo::exists(folder));
}

TEST_F(SendToWord, NoFolderForTheDocumentIsAFailureThatNamesIt) {
    kitei(QStringLiteral("就業規則"));
    built({QStringLiteral("本文")});
    date(QStringLiteral("2025/4/1"));
    companyInfo();
    // A folder cannot be created where a file of the same name stands, so this makes the step fail
    // without depending on access rights, which would not stop a privileged user.
    QFile blocker(folder);  // a file where the company's folder would go
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_FALSE(ui::guarded([&] { exporting::sendToWord(*gConn, regulation()); }));
    EXPECT_TRUE(opened.isEmpty());
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_TRUE(messages.last().text.startsWith(QStringLiteral("文書を保存するフォルダを作成できません。\n")));
    EXPECT_TRUE(messages.last().text.contains(QDir::toNativeSeparators(folder))) << messages.last().text.toStdString();
}

// The shipped 就業規則, composed whole, built and replaced, with its cover and contents and a
// revision: every chapter heading, article heading and the 付則 heading keeps with the
// paragraph after it, as does the blank line between a chapter heading and its first article,
// so that a word processor never ends a page with a heading; no other line does, so that the
// pages still fill.
class ShippedRegulation : public testing_support::ProgramFolder {
protected:
    void SetUp() override {
        ProgramFolder::SetUp();
        openCompany();
    }
};

TEST_F(ShippedRegulation, HeadingsKeepWithWhatTheyHead) {
    const QString style = QStringLiteral("1"), code = QStringLiteral("01");
    // The steps have to run in this order, each reading what the one before it wrote: composing,
    // making the document data, then the replacement on that data. An empty text from the first
    // means that it succeeded; without it the rest would work on nothing, hence the ASSERT.
    ASSERT_EQ(composition::composeWholeRegulation(*gConn, style, code).text, QString());
    exporting::createDocumentData(*gConn, style, code, true);
    // The earlier date becomes the 付則 line and the later one a revision line. Both kinds of line
    // are needed, because the test fails at the end if one of the kinds listed below does not
    // occur.
    for (const char* day : {"2026/4/1", "2027/4/1"})
        gConn->execute(QStringLiteral("insert into 施行日 (文章形式Code, 規程Code, 年月日) values (?, ?, ?)"),
                       {style, code, QString::fromLatin1(day)});
    exporting::runReplacement(*gConn, style, code);
    WordRequest req;
    req.kind = WordKind::Regulation;
    req.bunshoCode = style;
    req.kiteiCode = code;
    req.cover = CoverChoice::Both;
    word::Document doc;
    exporting::writeWordDocument(*gConn, req, doc);
    const QString path = QDir(root()).filePath(QStringLiteral("shipped.docx"));
    doc.save(path);
    const std::vector<DocxParagraph> ps = testing_support::readDocx(path);

    // A line of the document: the page it is on (0 the cover, 1 the contents, 2 the body) and
    // the line before it.
    struct Line {
        // Holds a reference and a pointer into the list of paragraphs, which is const and outlives
        // the loop, so they stay valid. `before` is null for the first paragraph.
        const DocxParagraph& p;
        int page;
        const DocxParagraph* before;
    };
    // Both patterns are tied to the start of the line. An article's line in the contents begins
    // with a full-width space and so is no heading, and the bracket after 条 keeps out a body line
    // that merely begins by naming another article.
    const QRegularExpression chapterHeading(QStringLiteral("^第[０-９]+章"));
    const QRegularExpression articleHeading(QStringLiteral("^第[０-９]+条（"));
    auto isChapter = [&](const DocxParagraph& p) { return chapterHeading.match(p.text()).hasMatch(); };
    // The kinds of line, the first that fits naming a line's kind, and whether it keeps with
    // the next.
    const struct {
        // The order decides. The two kinds for the cover and the contents come first, so the later
        // ones see body lines only; the blank after a chapter heading comes before the other
        // blanks. The last kind accepts whatever is left, so no line goes unchecked. A new kind
        // belongs above the more general one it is taken from.
        const char* name;
        std::function<bool(const Line&)> is;
        bool keeps;
    } kinds[] = {
        {"a chapter's line in the contents", [&](const Line& l) { return l.page == 1 && isChapter(l.p); }, true},
        {"another line of the cover or the contents", [](const Line& l) { return l.page < 2; }, false},
        {"the title",
         [](const Line& l) {
             // The title is known by its size of 14 points rather than by its text; the other
             // headings of the body print at 10.5.
             return std::any_of(l.p.runs.begin(), l.p.runs.end(), [](const auto& r) { return r.size == 14; });
         },
         false},
        {"a chapter heading", [&](const Line& l) { return isChapter(l.p); }, true},
        {"an article heading", [&](const Line& l) { return articleHeading.match(l.p.text()).hasMatch(); }, true},
        {"the 付則 heading", [](const Line& l) { return l.p.text().startsWith(QStringLiteral("付則")); }, true},
        {"the blank line after a chapter heading",
         [&](const Line& l) { return l.p.text().isEmpty() && l.before && isChapter(*l.before); }, true},
        {"another blank line", [](const Line& l) { return l.p.text().isEmpty(); }, false},
        {"a revision line", [](const Line& l) { return l.p.text().endsWith(QStringLiteral("改訂")); }, false},
        {"a line of an article", [](const Line&) { return true; }, false},
    };
    std::map<std::string, int> seen;
    int page = 0;
    for (size_t i = 0; i < ps.size(); ++i) {
        // The break is found on the paragraph that begins the new page, so the page is counted up
        // before that paragraph is sorted into a kind. With cover and contents the body is
        // therefore page 2.
        if (ps[i].pageBreak()) ++page;
        const Line line{ps[i], page, i ? &ps[i - 1] : nullptr};
        for (const auto& k : kinds) {
            if (!k.is(line)) continue;
            ++seen[k.name];
            EXPECT_EQ(ps[i].keepNext, k.keeps) << k.name << ", line " << i << ": " << ps[i].text().toStdString();
            break;
        }
    }
    // A kind that was not met would leave its rule untested while the loop still passed, for
    // example if a heading's pattern stopped matching and its lines fell through to a later kind.
    // Looking up a name that was not counted gives 0, which fails here.
    for (const auto& k : kinds) EXPECT_GT(seen[k.name], 0) << k.name;
    // Lower limits rather than exact counts: they show that the whole regulation went through and
    // not just a few lines, and still allow its text to gain or lose some articles.
    EXPECT_GE(seen["a chapter heading"], 5);
    EXPECT_GE(seen["an article heading"], 50);
}

}  // namespace
}  // namespace word_test
