// The one reader and writer of the tables of lines, the piece walker, and the print forms of
// the levels.

#include <gtest/gtest.h>

#include "export/DocumentLines.h"
#include "export/PrintForms.h"
#include "globals/Globals.h"
#include "platform/db/Connection.h"
#include "support/CompoFixture.h"

using company::Kind;
using exporting::DocumentLine;

using namespace compo_test;

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

// A line with every field set, kana sub-item codes included.
DocumentLine sample(int order, const char* kind, const char* piece, bool lineBreak, const char* text) {
    DocumentLine l;
    l.order = order;
    l.shubetsu = s(kind);
    l.number = 3;
    l.key = company::ElementKey::fromCodes(s("2"), s("05"), {s("01"), s("0007"), s("02"), s("03"), s("04"), s("05")});
    l.ketsugou = s(piece);
    l.lineBreak = lineBreak;
    l.templateNumber = s("");
    l.text = s(text);
    l.phrases = true;
    l.references = false;
    return l;
}

QString shown(const DocumentLine& l) {
    return QStringList{QString::number(l.order), l.shubetsu, l.number.toString(), l.key.bunshoCode, l.key.kiteiCode,
                       l.key.codes().join(QLatin1Char('/')), l.ketsugou, l.lineBreak ? s("改") : s("-"), l.templateNumber,
                       l.text, l.phrases ? s("語") : s("-"), l.references ? s("番") : s("-")}
        .join(QLatin1Char('|'));
}

class DocumentLines : public CompoTest {};

// Every table of lines takes a line and gives it back whole, 改行 as a flag in the
// composition and as the text "1" in the document tables; the columns a line does not hold
// are empty or 0.
TEST_F(DocumentLines, EveryTableOfLinesGivesBackWhatWasWritten) {
    struct Case {
        const char* table;
        const char* storedBreak;
    };
    for (const Case c : {Case{"作成データ", "1"}, Case{"作成データ置換前", "1"}, Case{"作成データ補助～条", "1"},
                         Case{"作成データ補助項～", "1"}}) {
        const QString table = s(c.table);
        DocumentLine l = sample(1, "7", "1", true, "イの本文");
        exporting::writeLine(*gConn, table, l);
        l.order = 2;
        l.lineBreak = false;
        l.ketsugou = s("2");
        exporting::writeLine(*gConn, table, l);
        const std::vector<DocumentLine> read = exporting::readLines(*gConn, table, {});
        ASSERT_EQ(read.size(), 2u) << c.table;
        EXPECT_EQ(shown(read[0]), s("1|7|3|2|05|01/0007/02/03/04/05|1|改||イの本文|語|-")) << c.table;
        EXPECT_EQ(shown(read[1]), s("2|7|3|2|05|01/0007/02/03/04/05|2|-||イの本文|語|-")) << c.table;
        EXPECT_GT(read[0].id, 0);
        EXPECT_EQ(rows(QStringLiteral("select 改行, 変更フラグ, 正式名称 from \"%1\" order by ID").arg(table)),
                  (QStringList{s(c.storedBreak) + s("|0|"), (table.startsWith(s("作成データ補助")) ? s("0") : QString()) +
                                                                s("|0|")}))
            << c.table;
    }
}

// The lines come in 順番 order; in the composition, where the pieces of an element may share
// one, by the number of the piece (10 after 2).
TEST_F(DocumentLines, LinesComeInTheirOrderAndPiecesByTheirNumber) {
    for (auto [order, piece] : {std::pair{2, "10"}, {1, "0"}, {2, "2"}, {2, "1"}, {3, "0"}})
        exporting::writeLine(*gConn, company::lowerTable(), sample(order, "4", piece, false, piece));
    for (int order : {3, 1, 2}) exporting::writeLine(*gConn, company::documentTable(), sample(order, "4", "", false, ""));
    QStringList pieces, orders;
    for (const DocumentLine& l : exporting::readLines(*gConn, company::lowerTable(), {})) pieces << l.ketsugou;
    for (const DocumentLine& l : exporting::readLines(*gConn, company::documentTable(), {}))
        orders << QString::number(l.order);
    EXPECT_EQ(pieces, (QStringList{s("0"), s("1"), s("2"), s("10"), s("0")}));
    EXPECT_EQ(orders, (QStringList{s("1"), s("2"), s("3")}));
}

// A reader that asks for one part gets that part and nothing else.
TEST_F(DocumentLines, AReaderGetsThePartsItAsksFor) {
    exporting::writeLine(*gConn, company::documentTable(), sample(1, "4", "1", true, "本文"));
    struct Case {
        int parts;
        const char* expected;
    };
    const Case cases[] = {
        {exporting::LinePart::Place, "1|4|3|||01/0007/02/03/04/05|1|-|||-|-"},
        {exporting::LinePart::Regulation, "0|||2|05|/////||-|||-|-"},
        {exporting::LinePart::Words, "0|||||/////||-||本文|-|-"},
        {exporting::LinePart::Flags, "0|||||/////||-|||語|-"},
        {exporting::LinePart::Layout, "0|||||/////||改|||-|-"},
        {exporting::LinePart::Place | exporting::LinePart::Words, "1|4|3|||01/0007/02/03/04/05|1|-||本文|-|-"},
        {exporting::LinePart::Whole, "1|4|3|2|05|01/0007/02/03/04/05|1|改||本文|語|-"},
    };
    for (const Case& c : cases) {
        std::vector<DocumentLine> read = exporting::readLines(*gConn, company::documentTable(), {}, c.parts);
        ASSERT_EQ(read.size(), 1u);
        EXPECT_EQ(shown(read[0]), s(c.expected)) << c.parts;
    }
}

// The piece walker: after a first piece, the pieces 2, 3, ... that follow it in turn.
TEST(PieceWalker, AnElementEndsAtAGapAnotherElementOrTheEnd) {
    struct Case {
        std::vector<const char*> pieces;
        size_t first, end;
    };
    const Case cases[] = {
        {{"1", "2", "3", ""}, 0, 3},      {{"1", "2", "3"}, 0, 3},         {{"1", "3", "2"}, 0, 1},
        {{"1", "1", "2"}, 0, 1},          {{"1", "2", "1", "2"}, 2, 4},    {{"", "2", "3"}, 0, 1},
        {{"2", "3"}, 0, 1},               {{"1", " 2", "3"}, 0, 3},        {{"1", "2x"}, 0, 1},
        {{"1"}, 0, 1},                    {{"0", "1"}, 0, 1},
    };
    for (const Case& c : cases) {
        std::vector<DocumentLine> lines;
        QStringList shownPieces;
        for (const char* p : c.pieces) {
            lines.push_back(DocumentLine{});
            lines.back().ketsugou = s(p);
            shownPieces << s(p);
        }
        EXPECT_EQ(exporting::elementEnd(lines, c.first), c.end) << shownPieces.join(QLatin1Char(',')).toStdString();
    }
    EXPECT_EQ(exporting::elementEnd({}, 0), 1u);
}

// The print forms: one designation per level, and the labels the documents and the preview
// put before an element's text.
TEST(PrintForms, DesignationsAndLabelsOfEachLevel) {
    struct Case {
        Kind kind;
        QVariant number;
        const char* designation;
        const char* label;  // the Word output's, for the number; null where the level has none
    };
    const Case cases[] = {
        {Kind::Chapter, 3, "第３章", nullptr},       {Kind::Article, 12, "第１２条", nullptr},
        {Kind::Paragraph, 3, "第３項", "３  "},     {Kind::Paragraph, 12, "第１２項", "12  "},
        {Kind::Item, 3, "第３号", " (3)  "},       {Kind::Item, 12, "第１２号", "(12)  "},
        {Kind::Circled, 3, "③", "    ③  "},       {Kind::Circled, 21, "●", "    ●  "},
        {Kind::Kana, 3, "ハ", "      ハ  "},        {Kind::Kana, 0, "■", "      ■  "},
        {Kind::Circled, s("07"), "●", nullptr},     {Kind::Kana, QVariant(), "■", nullptr},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(exporting::designation(c.kind, c.number), s(c.designation)) << c.designation;
        const exporting::PrintForm& f = exporting::printForm(c.kind);
        if (c.label) EXPECT_EQ(f.label(c.number.toInt(), false), s(c.label)) << c.designation;
    }
    EXPECT_EQ(exporting::printForm(Kind::Paragraph).label(1, true), QString());  // the first paragraph's number hidden
    EXPECT_EQ(exporting::printForm(Kind::Item).label(1, true), s(" (1)  "));
    for (auto [kind, mark] : {std::pair{Kind::Paragraph, "●  "}, {Kind::Item, "(●)  "}, {Kind::Circled, "    ●  "},
                              {Kind::Kana, "      ●  "}})
        EXPECT_EQ(exporting::printForm(kind).previewMark, s(mark));
    // The element writers: the preamble and the levels below the article.
    for (auto [code, writes] : {std::pair{"10", true}, {"4", true}, {"7", true}, {"1", false}, {"2", false}, {"3", false},
                                {"11", false}, {"x", false}})
        EXPECT_EQ(exporting::writerForm(s(code)) != nullptr, writes) << code;
}

}  // namespace
