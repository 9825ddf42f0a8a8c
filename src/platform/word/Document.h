#pragma once
// The document model that stands in for a word processor driven line by line, and the
// .docx package it saves.
//
// A Document behaves like a fresh document with an insertion point at its end: the caller
// sets the font of the insertion point and the format of the paragraph that holds it,
// then types text, paragraph marks and page breaks, in order. Nothing is ever edited
// behind the insertion point.
//
//   word::Document doc;                     // one empty paragraph; ＭＳ 明朝 10.5 pt, black
//   doc.setAlignment(word::Alignment::Center);
//   doc.setFontSize(14); doc.setBold(true);
//   doc.typeText(u"就業規則"_s);
//   doc.setBold(false); doc.setFontSize(10.5);
//   doc.typeParagraph();                    // the new paragraph is centred as well
//   doc.setAlignment(word::Alignment::Left);
//   doc.setFirstLineIndent(-1);             // a hanging indent of one character
//   doc.setColor(word::kRed);
//   doc.typeText(u"１  ..."_s);
//   doc.save(path);                         // throws word::WordError
//
// Font (the insertion point's; applies to what is typed after it is set):
//   setFontName, setFontSize (points, multiples of 0.5), setBold, setColor (Word's colour
//   values &H00BBGGRR: kBlack, kRed, kBlue), setDoubleStrikeThrough. font() reads it.
// Paragraph (the paragraph that holds the insertion point, whatever it already holds):
//   setAlignment, setFirstLineIndent (in characters; negative N is a hanging indent of N
//   characters: the first line at the margin, the following lines N characters in),
//   setKeepWithNext (the paragraph goes on the page of the paragraph after it, as a
//   heading does; the next paragraph does not take it).
// Typing:
//   typeText appends the text exactly as given (leading and repeated blanks included) in
//   the current font. A tab becomes a tab and a line break ("\n", "\r\n" or "\r") a line
//   break inside the paragraph; other control characters, which a package cannot hold,
//   are dropped.
//   typeParagraph ends the current paragraph (its mark takes the current font, which sets
//   the height of an empty line) and begins a new one with the same alignment and indent
//   that does not keep with the next.
//   insertPageBreak puts a page break at the insertion point; what follows it, in the same
//   paragraph, begins the next page.
// Saving:
//   save writes a complete package (content types, relationships, styles, settings, font
//   table, document; A4 portrait with the margins and line grid of a Japanese default
//   document; ＭＳ 明朝 10.5 pt as the default, with the font's alternative name, character
//   set and pitch so that a machine without it substitutes a fixed-pitch Japanese serif
//   font). Each paragraph format other than the default (alignment, indent, keeping with
//   the next) becomes a paragraph style named for what it does ("左揃え ぶら下げ2字",
//   "中央揃え 次の段落と分離しない"). The file is written under a work name beside the
//   destination and renamed into place when complete; a failure leaves no file at the destination that was not there
//   before and throws WordError.
// Inspection:
//   paragraphs() gives the model as typed; packageParts() the XML parts that save() zips;
//   readPart() reads one part back out of a saved package.

#include <QByteArray>
#include <QString>
#include <vector>

#include "platform/SystemError.h"

namespace word {

// A failure to write or read a package; message() is fit for the user (Japanese), detail()
// keeps the system's or the zip library's own words for whoever looks into the failure.
class WordError : public platform::SystemError {
public:
    explicit WordError(const QString& message, const QString& detail = {});
    QString detail() const { return m_detail; }

private:
    QString m_detail;
};

// Word's colour values (&H00BBGGRR).
inline constexpr int kBlack = 0;
inline constexpr int kRed = 255;
inline constexpr int kBlue = 16711680;

inline const QString kDefaultFontName = QStringLiteral("ＭＳ 明朝");
inline constexpr double kDefaultFontSize = 10.5;

// Word's paragraph alignments; a new document's paragraphs are justified (両端揃え).
enum class Alignment { Left = 0, Center = 1, Right = 2, Justify = 3 };

struct Font {
    QString name = kDefaultFontName;
    double size = kDefaultFontSize;
    bool bold = false;
    int color = kBlack;
    bool doubleStrike = false;
    bool operator==(const Font&) const = default;
};

// A piece of a paragraph in one font: text, or a page break.
struct Run {
    QString text;
    Font font;
    bool pageBreak = false;
};

struct Paragraph {
    Alignment alignment = Alignment::Justify;
    double firstLineIndent = 0;  // characters; negative: hanging indent
    bool keepWithNext = false;   // on the page of the paragraph after it
    std::vector<Run> runs;
    Font mark;  // the format of the paragraph mark (the last paragraph's: the insertion point's font)

    // The paragraph's text, page breaks left out.
    QString text() const;
};

class Document {
public:
    Document();

    void setFontName(const QString& name) { m_font.name = name; }
    void setFontSize(double points) { m_font.size = points; }
    void setBold(bool on) { m_font.bold = on; }
    void setColor(int wordColor) { m_font.color = wordColor; }
    void setDoubleStrikeThrough(bool on) { m_font.doubleStrike = on; }
    const Font& font() const { return m_font; }

    void setAlignment(Alignment a) { current().alignment = a; }
    void setFirstLineIndent(double characters) { current().firstLineIndent = characters; }
    void setKeepWithNext(bool on) { current().keepWithNext = on; }

    void typeText(const QString& text);
    void typeParagraph();
    void insertPageBreak();

    const std::vector<Paragraph>& paragraphs() const { return m_paragraphs; }

    // Writes the package to path (see the header comment); throws WordError.
    void save(const QString& path) const;

private:
    Paragraph& current() { return m_paragraphs.back(); }

    std::vector<Paragraph> m_paragraphs;
    Font m_font;
};

// One part of a package: its name inside the zip and its bytes.
struct PackagePart {
    QString name;
    QByteArray data;
};

// The parts of the package of a document, in the order they are stored.
std::vector<PackagePart> packageParts(const Document& doc);

// Zips the parts into a package at path, under a work name renamed into place; throws
// WordError.
void writePackage(const std::vector<PackagePart>& parts, const QString& path);

// The bytes of one part of a saved package (e.g. "word/document.xml"); throws WordError
// when the file is no package or lacks the part.
QByteArray readPart(const QString& packagePath, const QString& partName);

}  // namespace word
