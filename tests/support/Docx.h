#pragma once
// Reads word/document.xml of a saved .docx back into paragraphs and runs, so that tests
// can check what a reader of the file would see.

#include <QString>
#include <QStringList>
#include <vector>

namespace testing_support {

struct DocxRun {
    QString text;          // tabs as "\t", line breaks as "\n"
    QString color;         // RRGGBB as stored, "" when none (black)
    double size = 10.5;    // points
    bool bold = false;
    bool doubleStrike = false;
    bool pageBreak = false;
    QString font;          // w:rFonts eastAsia, "" when the default
};

struct DocxParagraph {
    QString align;          // w:jc value, "" when none (the style's: justified)
    double indent = 0;      // first-line indent in characters; negative: hanging
    double markSize = 10.5;  // the paragraph mark's size in points
    bool keepNext = false;   // kept on the page of the paragraph after it (its own or its style's)
    std::vector<DocxRun> runs;

    QString text() const;
    bool pageBreak() const;  // holds a page break
    // The colour of the run holding the text (the first run when it is all one colour).
    QString colorOf(const QString& piece) const;
};

// Paragraphs of word/document.xml of the package at path; fails the test (and returns
// nothing) when the file or the part cannot be read or parsed.
std::vector<DocxParagraph> readDocx(const QString& path);

// Paragraph texts, one string each.
QStringList docxTexts(const std::vector<DocxParagraph>& ps);

}  // namespace testing_support
