#include "platform/word/Document.h"

namespace word {

WordError::WordError(const QString& message, const QString& detail)
    : SystemError(message), m_detail(detail) {}

QString Paragraph::text() const {
    QString out;
    for (const Run& r : runs) out += r.text;
    return out;
}

Document::Document() { m_paragraphs.emplace_back(); }

void Document::typeText(const QString& text) {
    if (text.isEmpty()) return;
    std::vector<Run>& runs = current().runs;
    // Text typed in the same font continues the run before it, so that a line typed in
    // several calls stays one run in the package.
    if (!runs.empty() && !runs.back().pageBreak && runs.back().font == m_font)
        runs.back().text += text;
    else
        runs.push_back(Run{text, m_font, false});
}

void Document::typeParagraph() {
    Paragraph& ended = current();
    ended.mark = m_font;
    Paragraph next;
    next.alignment = ended.alignment;
    next.firstLineIndent = ended.firstLineIndent;
    m_paragraphs.push_back(std::move(next));
}

void Document::insertPageBreak() { current().runs.push_back(Run{QString(), m_font, true}); }

void Document::save(const QString& path) const { writePackage(packageParts(*this), path); }

}  // namespace word
