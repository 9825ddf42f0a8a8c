#include "export/Writer.h"

#include <algorithm>

#include "company/Markers.h"

namespace exporting {

namespace {

// Whether a text holds a mark of a phrase, a company field or a reference outside what a clerk
// typed there (`typed`: where 置換 put a value in, a company value set; none: nothing typed): such
// a mark asks for a value still to be filled. A value typed with a mark in it prints as typed.
bool holdsMarks(const QString& text, const TypedSpans* typed) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != company::kPhraseMark && c != company::kReferenceMark && c != company::kBasicMark) continue;
        if (!typed || std::none_of(typed->begin(), typed->end(), [i](const auto& span) {
                return i >= span.first && i < span.first + span.second;
            }))
            return true;
    }
    return false;
}

}  // namespace

Writer::Writer(word::Document& doc) : m_doc(doc), m_font{doc.font().size, doc.font().bold, doc.font().doubleStrike} {}

void Writer::type(const QString& text, const TypedSpans* typed) {
    if (text.isEmpty()) return;
    m_marks = m_marks || holdsMarks(text, typed);
    m_waiting.push_back({text, m_font, false});
}

void Writer::type(const Held& held) {
    if (held.companyColumn > 0) m_companyColumns.insert(held.companyColumn);
    type(held.text, &held.typed);
}

void Writer::type(const DocumentLine& line, const TypedText& typed) {
    const auto spans = typed.constFind(line.id);
    type(line.text, spans == typed.cend() ? nullptr : &*spans);
}

void Writer::typeToActOn(const QString& text) {
    m_act = true;
    type(text);
}

void Writer::typeTemplateSlot(const QString& number) {
    setAlignment(word::Alignment::Left);
    typeToActOn(blanks(10) + QStringLiteral("★テンプレート") + number + QStringLiteral("を挿入してください★"));
}

void Writer::typeParagraph() {
    typeWaiting();
    m_doc.typeParagraph();
}

void Writer::setFont(const Font& f, int colour) {
    m_doc.setFontSize(f.size);
    m_doc.setBold(f.bold);
    m_doc.setDoubleStrikeThrough(f.strike);
    m_doc.setColor(colour);
}

void Writer::typeWaiting() {
    const int colour = m_act ? word::kRed : m_marks ? word::kBlue : word::kBlack;
    for (const Waiting& w : m_waiting) {
        setFont(w.font, colour);
        if (w.pageBreak)
            m_doc.insertPageBreak();
        else
            m_doc.typeText(w.text);
    }
    m_waiting.clear();
    setFont(m_font, colour);  // the paragraph mark's
    m_act = m_marks = false;
}

size_t typeLaterPieces(Writer& w, const PrintForm& form, const std::vector<DocumentLine>& lines, size_t first,
                       const TypedText& typed) {
    const size_t end = elementEnd(lines, first);
    for (size_t i = first + 1; i < end; ++i) {
        const DocumentLine& piece = lines[i];
        const bool slot = !piece.templateNumber.isEmpty();
        if (piece.lineBreak || slot) {
            w.typeParagraph();
            if (slot) {
                w.typeTemplateSlot(piece.templateNumber);
                continue;
            }
            w.type(blanks(form.blanks));
        }
        w.type(piece, typed);
    }
    return end - 1;
}

}  // namespace exporting
