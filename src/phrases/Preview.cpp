#include "phrases/Preview.h"

#include <vector>

#include "company/Levels.h"
#include "company/Markers.h"
#include "export/DocumentLines.h"
#include "export/PrintForms.h"
#include "globals/Globals.h"
#include "platform/db/Connection.h"
#include "platform/ui/Failure.h"
#include "platform/ui/Opener.h"
#include "platform/ui/Refusal.h"
#include "platform/word/Document.h"

namespace phrases {

namespace {

using company::Kind;
using exporting::DocumentLine;
using exporting::PrintForm;

// The preview's colour of a line or piece: blue while it holds an embedded-phrase marker.
int colourOf(const QString& text) { return text.contains(company::kPhraseMark) ? word::kBlue : word::kBlack; }

// The form of the four levels the preview's writers type (paragraph to kana sub-item).
const PrintForm* writerOf(const DocumentLine& line) {
    const std::optional<Kind> kind = line.kind();
    return kind && company::contains(Kind::Paragraph, *kind) ? &exporting::printForm(*kind) : nullptr;
}

// The red line of a template slot; the line after it takes its colour from its own text.
void templateLine(const QString& number, word::Document& doc) {
    doc.setAlignment(word::Alignment::Left);
    doc.setColor(word::kRed);
    doc.typeText(exporting::blanks(10) + QStringLiteral("★テンプレート") + number + QStringLiteral("を挿入してください★"));
    doc.setColor(word::kBlack);
}

// The later pieces of the element whose first piece is lines[first], each in its own
// colour; returns the index of the last piece.
size_t laterPieces(const PrintForm& f, const std::vector<DocumentLine>& lines, size_t first, word::Document& doc) {
    const size_t end = exporting::elementEnd(lines, first);
    for (size_t i = first + 1; i < end; ++i) {
        const DocumentLine& piece = lines[i];
        doc.setColor(colourOf(piece.text));
        if (piece.lineBreak) {
            doc.typeParagraph();
            if (f.templateSlots && !piece.templateNumber.isEmpty())
                templateLine(piece.templateNumber, doc);
            else
                doc.typeText(exporting::blanks(f.blanks) + piece.text);
        } else {
            doc.typeText(piece.text);
        }
    }
    return end - 1;
}

// Types the element whose first line is lines[i]; returns the index of its last line.
size_t writeElement(const PrintForm& f, const std::vector<DocumentLine>& lines, size_t i, word::Document& doc) {
    doc.setAlignment(word::Alignment::Left);
    doc.setFirstLineIndent(f.indent);
    const DocumentLine& line = lines[i];
    if (line.ketsugou.isEmpty()) {
        doc.typeText((line.lineBreak ? exporting::blanks(f.previewOneRowBlanks) : f.previewMark) + line.text);
        return i;
    }
    // A later piece met on its own has been typed with its first piece.
    if (!line.isFirstPiece()) return i;
    doc.typeText(f.previewMark + line.text);
    return laterPieces(f, lines, i, doc);
}

}  // namespace

bool writeArticlePreview(db::Connection& conn, const QString& bunsho, const QString& kitei, const QString& sho,
                         const QString& jo, word::Document& doc) {
    const company::ElementKey article = company::ElementKey::fromCodes(bunsho, kitei, {sho, jo});
    const std::vector<DocumentLine> lines = exporting::readLines(
        conn, company::documentTable(), article.composition(Kind::Article, company::Scope::Subtree),
        exporting::LinePart::Place | exporting::LinePart::Words | exporting::LinePart::Layout);
    if (lines.empty()) return false;
    doc.setFontName(QStringLiteral("ＭＳ 明朝"));
    doc.setColor(word::kBlack);
    for (size_t i = 0; i < lines.size(); ++i) {
        const DocumentLine& line = lines[i];
        doc.setColor(colourOf(line.text));
        if (!line.text.isEmpty()) {
            if (line.is(Kind::Article)) {
                doc.setAlignment(word::Alignment::Left);
                doc.typeText(QStringLiteral("第●条（") + line.text + QStringLiteral("）"));
            } else if (const PrintForm* f = writerOf(line)) {
                i = writeElement(*f, lines, i, doc);
            }
        } else {
            templateLine(line.templateNumber, doc);
            // A first piece that is a template slot: the element's other pieces follow it.
            if (line.isFirstPiece())
                if (const PrintForm* f = writerOf(line)) i = laterPieces(*f, lines, i, doc);
        }
        doc.typeParagraph();
    }
    return true;
}

void previewArticle(const QString& bunsho, const QString& kitei, const QString& sho, const QString& jo) {
    ui::guarded([&] {
        db::Connection& c = companyConnection();
        word::Document doc;
        if (!writeArticlePreview(c, bunsho, kitei, sho, jo, doc)) {
            ui::refuse({QStringLiteral("まだ「データ作成」を実行していないため表示できません。"),
                        QStringLiteral("データ未作成")});
            return;
        }
        const QString title = doc.paragraphs().front().text();
        ui::writeAndOpen(currentCompany().name(), ui::safeFileName(title) + QStringLiteral(".docx"),
                         [&](const QString& p) { doc.save(p); });
    });
}

}  // namespace phrases
