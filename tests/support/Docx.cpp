/*
 * Turns the parts of a saved .docx into plain paragraph and run records that tests can compare.
 * readDocx reads the styles first, then walks document.xml and gives each paragraph to
 * readParagraph, which starts from the named style and lays the paragraph's own format over it.
 * The readers share one forward-only QXmlStreamReader, so each must leave it at the end of the
 * element it was given; a reader that stops early or goes too far shifts everything after it.
 */
#include "support/Docx.h"

#include <gtest/gtest.h>

#include <QHash>
#include <QXmlStreamReader>

#include "platform/word/Document.h"

namespace testing_support {

QString DocxParagraph::text() const {
    QString out;
    for (const DocxRun& r : runs) out += r.text;
    return out;
}

bool DocxParagraph::pageBreak() const {
    for (const DocxRun& r : runs)
        if (r.pageBreak) return true;
    return false;
}

// Looks within single runs, so a piece that is split over two runs is not found. "<absent>" keeps
// that case apart from "", which means a run without a colour.
QString DocxParagraph::colorOf(const QString& piece) const {
    for (const DocxRun& r : runs)
        if (r.text.contains(piece)) return r.color;
    return QStringLiteral("<absent>");
}

namespace {

QString val(const QXmlStreamReader& x, const char* name = "w:val") {
    return x.attributes().value(QLatin1String(name)).toString();
}

// Reads the children of w:rPr into a run's font fields.
void readRunProperties(QXmlStreamReader& x, DocxRun& r) {
    // Consumes w:rPr up to its end tag, so callers must not skip the element again.
    while (x.readNextStartElement()) {
        const auto n = x.qualifiedName();
        // w:sz counts half points: a value of 21 gives 10.5.
        if (n == QLatin1String("w:sz")) r.size = val(x).toDouble() / 2;
        else if (n == QLatin1String("w:b")) r.bold = val(x) != QLatin1String("0");
        else if (n == QLatin1String("w:dstrike")) r.doubleStrike = val(x) != QLatin1String("0");
        else if (n == QLatin1String("w:color")) r.color = val(x);
        else if (n == QLatin1String("w:rFonts")) r.font = val(x, "w:eastAsia");
        x.skipCurrentElement();
    }
}

// Indent, alignment and keeping with the next paragraph of a paragraph's or a style's w:pPr
// child.
bool readFormat(QXmlStreamReader& x, DocxParagraph& p) {
    // Only looks at the current element and does not move past it; the caller skips it. The result
    // tells whether the element was one of the three known here.
    const auto m = x.qualifiedName();
    if (m == QLatin1String("w:keepNext")) {
        p.keepNext = val(x) != QLatin1String("0") && val(x) != QLatin1String("false");
    } else if (m == QLatin1String("w:jc")) {
        p.align = val(x);
    } else if (m == QLatin1String("w:ind")) {
        const QString hanging = val(x, "w:hangingChars");
        const QString first = val(x, "w:firstLineChars");
        // The values are hundredths of a character: hangingChars 200 gives -2, firstLineChars 100
        // gives 1. A hanging indent wins when both are present.
        if (!hanging.isEmpty()) p.indent = -hanging.toDouble() / 100;
        else if (!first.isEmpty()) p.indent = first.toDouble() / 100;
    } else {
        return false;
    }
    return true;
}

using Styles = QHash<QString, DocxParagraph>;

// The paragraph styles of styles.xml with their indent and alignment.
Styles readStyles(const QByteArray& xml) {
    Styles styles;
    QXmlStreamReader x(xml);
    while (!x.atEnd()) {
        x.readNext();
        if (!x.isStartElement() || x.qualifiedName() != QLatin1String("w:style")) continue;
        const QString id = val(x, "w:styleId");
        // Starts from the defaults of DocxParagraph, so a style that sets nothing still gets an
        // entry and the lookup by id succeeds.
        DocxParagraph format;
        while (x.readNextStartElement()) {
            if (x.qualifiedName() == QLatin1String("w:pPr")) {
                while (x.readNextStartElement()) {
                    readFormat(x, format);
                    x.skipCurrentElement();
                }
            } else {
                // Skips the other children whole, which keeps the inner loop on the direct
                // children of w:style.
                x.skipCurrentElement();
            }
        }
        styles.insert(id, format);
    }
    return styles;
}

void readParagraph(QXmlStreamReader& x, DocxParagraph& p, const Styles& styles) {
    while (x.readNextStartElement()) {
        const auto n = x.qualifiedName();
        if (n == QLatin1String("w:pPr")) {
            while (x.readNextStartElement()) {
                const auto m = x.qualifiedName();
                if (m == QLatin1String("w:pStyle")) {
                    // An unknown style id fails the test, but reading goes on with the default
                    // format.
                    EXPECT_TRUE(styles.contains(val(x))) << val(x).toStdString();
                    const DocxParagraph style = styles.value(val(x));
                    // The style's values replace all three fields, so they must be in place before
                    // the paragraph's own settings are read. That holds because w:pStyle stands
                    // first in w:pPr.
                    p.align = style.align;
                    p.indent = style.indent;
                    p.keepNext = style.keepNext;
                } else if (m == QLatin1String("w:rPr")) {
                    DocxRun mark;
                    readRunProperties(x, mark);
                    p.markSize = mark.size;
                    // readRunProperties has already reached the end of w:rPr; the skip below would
                    // swallow the rest of w:pPr.
                    continue;
                } else {
                    readFormat(x, p);
                }
                x.skipCurrentElement();
            }
        } else if (n == QLatin1String("w:r")) {
            DocxRun r;
            while (x.readNextStartElement()) {
                const auto m = x.qualifiedName();
                if (m == QLatin1String("w:rPr")) {
                    readRunProperties(x, r);
                    continue;
                }
                if (m == QLatin1String("w:t")) {
                    // Without this attribute a word processor may drop spaces at the ends of the
                    // text, although the parser here would still show them.
                    EXPECT_EQ(val(x, "xml:space"), QStringLiteral("preserve"));
                    r.text += x.readElementText();
                    continue;
                }
                if (m == QLatin1String("w:tab")) r.text += QLatin1Char('\t');
                else if (m == QLatin1String("w:br")) {
                    // A page break sets a flag and adds no text; any other break becomes a line
                    // feed.
                    if (val(x, "w:type") == QLatin1String("page")) r.pageBreak = true;
                    else r.text += QLatin1Char('\n');
                }
                x.skipCurrentElement();
            }
            p.runs.push_back(r);
        } else {
            // Runs nested in other elements, such as a hyperlink, are skipped with them and do not
            // count in the text.
            x.skipCurrentElement();
        }
    }
}

}  // namespace

std::vector<DocxParagraph> readDocx(const QString& path) {
    std::vector<DocxParagraph> out;
    QByteArray xml;
    Styles styles;
    try {
        xml = word::readPart(path, QStringLiteral("word/document.xml"));
        styles = readStyles(word::readPart(path, QStringLiteral("word/styles.xml")));
    } catch (const word::WordError& e) {
        ADD_FAILURE() << e.message().toStdString();
        return out;
    }
    QXmlStreamReader x(xml);
    while (!x.atEnd()) {
        x.readNext();
        // Tokens are read at every depth, so paragraphs inside table cells are collected too, in
        // document order.
        if (x.isStartElement() && x.qualifiedName() == QLatin1String("w:p")) {
            DocxParagraph p;
            readParagraph(x, p, styles);
            out.push_back(p);
        }
    }
    // A parse error also ends the loop; the paragraphs read up to there are still returned.
    if (x.hasError()) ADD_FAILURE() << "document.xml: " << x.errorString().toStdString();
    return out;
}

QStringList docxTexts(const std::vector<DocxParagraph>& ps) {
    QStringList out;
    for (const DocxParagraph& p : ps) out << p.text();
    return out;
}

}  // namespace testing_support
