#include "phrases/Preview.h"

#include "company/Levels.h"
#include "company/Markers.h"
#include "globals/Globals.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Failure.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Opener.h"
#include "platform/word/Document.h"

namespace phrases {

namespace {

QString blanks(int n) { return QString(n, QLatin1Char(' ')); }

// The writers of the four lower levels: one body, these constants.
struct Writer {
    const char* name;    // kou, gou, maru, iroha
    company::Kind kind;
    int indent;          // first-line indent in characters (negative: hanging)
    QString mark;        // before the first piece
    QString oneRowPrefix;  // a one-row element that begins a new line (改行) shows no mark
    QString laterPrefix;   // a later piece that begins a new line
    bool templates;        // a later piece that is a template slot prints the slot's line, as in the document
};

const std::vector<Writer>& writers() {
    static const std::vector<Writer> w = {
        {"kou", company::Kind::Paragraph, -1, QStringLiteral("●") + blanks(2), blanks(8), blanks(4), true},
        {"gou", company::Kind::Item, -2, QStringLiteral("(●)") + blanks(2), blanks(6), blanks(6), true},
        {"maru", company::Kind::Circled, -3, blanks(4) + QStringLiteral("●") + blanks(2), blanks(8), blanks(8), false},
        {"iroha", company::Kind::Kana, -4, blanks(6) + QStringLiteral("●") + blanks(2), blanks(10), blanks(10), false},
    };
    return w;
}

const Writer* writerOf(const QString& shubetsu) {
    for (const Writer& w : writers())
        if (company::kindCode(w.kind) == shubetsu) return &w;
    return nullptr;
}

int colourOf(const QString& text) { return text.contains(company::kPhraseMark) ? word::kBlue : word::kBlack; }

QString honbun(const db::Recordset& rs) { return rs.text(QStringLiteral("本文")); }
QString ketsugou(const db::Recordset& rs) { return rs.text(QStringLiteral("結合")); }
bool kaigyou(const db::Recordset& rs) { return rs.text(QStringLiteral("改行")) == QStringLiteral("1"); }

// The red line of a template slot; the line after it takes its colour from its own text.
void templateLine(const QString& number, word::Document& doc) {
    doc.setAlignment(word::Alignment::Left);
    doc.setColor(word::kRed);
    doc.typeText(blanks(10) + QStringLiteral("★テンプレート") + number + QStringLiteral("を挿入してください★"));
    doc.setColor(word::kBlack);
}

// The later pieces of the element whose first piece is the current row (結合 2, 3, ... in
// turn, however many there are); leaves the recordset on the last piece joined.
void joinPieces(const Writer& w, db::Recordset& rs, word::Document& doc) {
    rs.MoveNext();
    for (int k = 2; !rs.isEOF() && ketsugou(rs).toInt() == k; ++k) {
        doc.setColor(colourOf(honbun(rs)));
        if (kaigyou(rs)) {
            doc.typeParagraph();
            if (w.templates && !rs.text(QStringLiteral("テンプレート")).isEmpty())
                templateLine(rs.text(QStringLiteral("テンプレート")), doc);
            else
                doc.typeText(w.laterPrefix + honbun(rs));
        } else {
            doc.typeText(honbun(rs));
        }
        rs.MoveNext();
    }
    rs.MovePrevious();
}

// Types the element on the current row and leaves the recordset on the last row it used.
void writeElement(const Writer& w, db::Recordset& rs, word::Document& doc) {
    doc.setAlignment(word::Alignment::Left);
    doc.setFirstLineIndent(w.indent);
    const QString piece = ketsugou(rs);
    if (piece.isEmpty()) {
        doc.typeText((kaigyou(rs) ? w.oneRowPrefix : w.mark) + honbun(rs));
        return;
    }
    // A later piece met on its own has been typed with its first piece.
    if (piece != QStringLiteral("1")) return;
    doc.typeText(w.mark + honbun(rs));
    joinPieces(w, rs, doc);
}

}  // namespace

bool writeArticlePreview(db::Connection& conn, const QString& bunsho, const QString& kitei, const QString& sho,
                         const QString& jo, word::Document& doc) {
    db::Recordset rs = conn.query(
        QStringLiteral("select * from 作成データ where 文章形式Code = ? and 規程Code = ? and 章Code = ? and "
                       "条Code = ? order by Cint(順番)"),
        {bunsho, kitei, sho, jo});
    if (rs.isEmpty()) return false;
    doc.setFontName(QStringLiteral("ＭＳ 明朝"));
    doc.setColor(word::kBlack);
    for (rs.MoveFirst(); !rs.isEOF(); rs.MoveNext()) {
        const QString text = honbun(rs);
        doc.setColor(colourOf(text));
        if (!text.isEmpty()) {
            const QString kind = rs.text(QStringLiteral("種別"));
            if (kind == company::kindCode(company::Kind::Article)) {
                doc.setAlignment(word::Alignment::Left);
                doc.typeText(QStringLiteral("第●条（") + text + QStringLiteral("）"));
            } else if (const Writer* w = writerOf(kind)) {
                writeElement(*w, rs, doc);
            }
        } else {
            templateLine(rs.text(QStringLiteral("テンプレート")), doc);
            // A first piece that is a template slot: the element's other pieces follow it.
            if (ketsugou(rs) == QStringLiteral("1"))
                if (const Writer* w = writerOf(rs.text(QStringLiteral("種別")))) joinPieces(*w, rs, doc);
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
            ui::MsgBox(QStringLiteral("まだ「データ作成」を実行していないため表示できません。"), ui::Buttons::OK,
                       ui::Icon::Critical, QStringLiteral("データ未作成"));
            return;
        }
        const QString title = doc.paragraphs().front().text();
        ui::writeAndOpen(ui::safeFileName(title) + QStringLiteral(".docx"), [&](const QString& p) { doc.save(p); });
    });
}

}  // namespace phrases
