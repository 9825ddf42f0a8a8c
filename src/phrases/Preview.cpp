#include "phrases/Preview.h"

#include <vector>

#include "company/Levels.h"
#include "company/Markers.h"
#include "export/CurrentData.h"
#include "export/DocumentLines.h"
#include "export/PrintForms.h"
#include "export/Writer.h"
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
using exporting::TypedText;
using exporting::Writer;

// The form of the four levels the preview's writers type (paragraph to kana sub-item).
const PrintForm* writerOf(const DocumentLine& line) {
    const std::optional<Kind> kind = line.kind();
    return kind && company::contains(Kind::Paragraph, *kind) ? &exporting::printForm(*kind) : nullptr;
}

// Types the element whose first line is lines[i]; returns the index of its last line.
size_t writeElement(const PrintForm& f, const std::vector<DocumentLine>& lines, size_t i, Writer& w,
                    const TypedText& typed) {
    w.setAlignment(word::Alignment::Left);
    w.setFirstLineIndent(f.indent);
    const DocumentLine& line = lines[i];
    if (line.ketsugou.isEmpty()) {
        w.type(line.lineBreak ? exporting::blanks(f.previewOneRowBlanks) : f.previewMark);
        w.type(line, typed);
        return i;
    }
    // A later piece met on its own has been typed with its first piece.
    if (!line.isFirstPiece()) return i;
    w.type(f.previewMark);
    w.type(line, typed);
    return exporting::typeLaterPieces(w, f, lines, i, typed);
}

}  // namespace

bool writeArticlePreview(db::Connection& conn, const QString& bunsho, const QString& kitei, const QString& sho,
                         const QString& jo, word::Document& doc) {
    const company::ElementKey article = company::ElementKey::fromCodes(bunsho, kitei, {sho, jo});
    const std::vector<DocumentLine> lines = exporting::readLines(
        conn, company::documentTable(), article.composition(Kind::Article, company::Scope::Subtree),
        exporting::LinePart::Place | exporting::LinePart::Words | exporting::LinePart::Layout);
    if (lines.empty()) return false;
    // What the lines hold typed, where the regulation's data can be compared with what データ作成
    // and 置換 write now; else nothing counts as typed, and every mark prints blue.
    const TypedText typed = exporting::typedInStoredLines(conn, bunsho, kitei);
    doc.setFontName(QStringLiteral("ＭＳ 明朝"));
    Writer w(doc);
    for (size_t i = 0; i < lines.size(); ++i) {
        const DocumentLine& line = lines[i];
        if (!line.text.isEmpty()) {
            if (line.is(Kind::Article)) {
                w.setAlignment(word::Alignment::Left);
                w.type(QStringLiteral("第●条（"));
                w.type(line, typed);
                w.type(QStringLiteral("）"));
            } else if (const PrintForm* f = writerOf(line)) {
                i = writeElement(*f, lines, i, w, typed);
            }
        } else {
            w.typeTemplateSlot(line.templateNumber);
            // A first piece that is a template slot: the element's other pieces follow it.
            if (line.isFirstPiece())
                if (const PrintForm* f = writerOf(line)) i = exporting::typeLaterPieces(w, *f, lines, i, typed);
        }
        w.typeParagraph();
    }
    w.finish();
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
