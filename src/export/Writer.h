#pragma once
// The colour of a printed paragraph, for every file the program writes from the document data
// (the Word output, the article preview): a paragraph is typed at once, when it ends, in the one
// colour of all it holds, whichever writer typed it and in however many pieces. Red where it holds
// a line the clerk must act on (a template slot, a warning); else blue where a mark of a phrase, a
// company value or a reference stands in it outside what a clerk typed (a value not set: its own
// marker, as shipped or cleared; a reference left); else black.

#include <QString>
#include <set>
#include <vector>

#include "export/DocumentLines.h"
#include "export/PrintForms.h"
#include "export/Replacement.h"
#include "platform/word/Document.h"

namespace exporting {

// A text of the program's own words (nothing typed), or a value with where it holds what was typed
// and, for a company value of 基本設定, its column (from 1; 0 for any other text).
struct Held {
    Held(const QString& words) : text(words) {}
    Held(const QString& value, TypedSpans spans, int column = 0)
        : text(value), typed(std::move(spans)), companyColumn(column) {}
    QString text;
    TypedSpans typed;
    int companyColumn = 0;
};

// The document as the writers type it, a paragraph at a time: what a paragraph holds waits until it
// ends, and is typed then in its one colour. The font of each piece is kept as it was set; the
// paragraph's format is the document's.
class Writer {
public:
    explicit Writer(word::Document& doc);

    void setFontSize(double points) { m_font.size = points; }
    void setBold(bool on) { m_font.bold = on; }
    void setDoubleStrikeThrough(bool on) { m_font.strike = on; }
    void setAlignment(word::Alignment a) { m_doc.setAlignment(a); }
    void setFirstLineIndent(double characters) { m_doc.setFirstLineIndent(characters); }
    void setKeepWithNext(bool on) { m_doc.setKeepWithNext(on); }
    const std::vector<word::Paragraph>& paragraphs() const { return m_doc.paragraphs(); }
    // The company values (by column) typed so far as they stand, in whatever paragraph.
    const std::set<int>& companyColumnsTyped() const { return m_companyColumns; }

    // Text that holds what was typed where `typed` says (none: nothing typed).
    void type(const QString& text, const TypedSpans* typed = nullptr);
    // A value, its company column noted as printed as it stands (empty or not).
    void type(const Held& held);
    // A line of the document data, with what it holds typed (`typed`, by the line's row).
    void type(const DocumentLine& line, const TypedText& typed);
    // A line the clerk must act on: its paragraph prints red.
    void typeToActOn(const QString& text);
    // The line of a template slot (its number; none for a slot numbered 0), left-aligned: red.
    void typeTemplateSlot(const QString& number);
    void insertPageBreak() { m_waiting.push_back({QString(), m_font, true}); }
    void typeParagraph();
    // Types what the last paragraph holds.
    void finish() { typeWaiting(); }

private:
    struct Font {
        double size;
        bool bold, strike;
    };
    struct Waiting {
        QString text;
        Font font;
        bool pageBreak;
    };
    void setFont(const Font& f, int colour);
    void typeWaiting();

    word::Document& m_doc;
    Font m_font;
    std::vector<Waiting> m_waiting;
    bool m_act = false;
    bool m_marks = false;
    std::set<int> m_companyColumns;
};

// The later pieces of the element whose first piece is lines[first], in the form of its level:
// each runs on in the paragraph, or begins one after the form's blanks where the line breaks
// before it; a piece that is a template slot begins a paragraph of its own with the slot's line,
// whether the line breaks before it or not, at every level, and what runs on after it is typed in
// that paragraph. Returns the index of the last piece; does not end the last paragraph.
size_t typeLaterPieces(Writer& w, const PrintForm& form, const std::vector<DocumentLine>& lines, size_t first,
                       const TypedText& typed);

}  // namespace exporting
