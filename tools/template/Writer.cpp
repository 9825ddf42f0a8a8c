#include "template/Writer.h"

#include <QVariant>
#include <algorithm>
#include <set>

#include "company/Markers.h"
#include "company/Schema.h"
#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"
#include "template/Error.h"

namespace template_source {

namespace {

using company::Level;
using company::level;
using Row = std::map<QString, QVariant>;

const QString kStyleColumn = QStringLiteral("文章形式Code");

// Inserts one row with a value for every column of the table (what the row holds beyond
// them is left out: the preamble has no テンプレート or 変数番号). Unset text is written as
// "", never as NULL.
void insertRow(db::Connection& conn, const QString& table, const Row& row) {
    QStringList cols, marks;
    QVariantList vals;
    for (const QString& c : company::tableColumns(table)) {
        const auto it = row.find(c);
        if (it == row.end())
            throw TemplateError(QString(), 0, QStringLiteral("no value for %1.%2 (the writer is out of step with the schema)")
                                                  .arg(table, c));
        QVariant v = it->second;
        if (v.typeId() == QMetaType::QString && v.toString().isEmpty()) v = QString::fromUtf8("", 0);
        cols << QLatin1Char('"') + c + QLatin1Char('"');
        marks << QStringLiteral("?");
        vals << v;
    }
    conn.execute(QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3)")
                     .arg(table, cols.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
                 vals);
}

// 結合種別 of a piece, as the editors write it: one ★ marker, one ☆ marker, a template slot,
// or text.
QString joinKind(const Piece& p) { return company::joinKindOf(p.text, !p.tmpl.isEmpty()); }

// 選択フラグ of a dictionary row is the choice that decides whether the element comes with
// its parent when the parent is inserted. The template ships every article and every part
// of an article chosen, so that a chapter brings its articles and an article its
// paragraphs, items and sub-items; the title rows, the preambles and the chapters, which
// nothing inserts along with a parent, start unchosen (for a title: not on the company's
// list).
bool chosenWithItsParent(Kind kind) { return company::contains(Kind::Article, kind); }

// The codes that name an element in its dictionary table: the writing style, the
// regulation, the codes of its ancestors and its own Code.
Row dictionaryKey(const Regulation& r, Kind kind, const ElementKey& key, const QString& code) {
    Row row{{kStyleColumn, r.style}, {level(Kind::Title).codeColumn, r.code}, {QStringLiteral("Code"), code}};
    for (Kind a : level(kind).ancestors) row[level(a).codeColumn] = key.code(a);
    return row;
}

// Every piece of the preamble or of a paragraph, item or sub-item, then the elements below it.
void writeNode(db::Connection& conn, const Regulation& r, ElementKey key, const Node& n) {
    const Level& l = level(n.kind);
    const int count = static_cast<int>(n.pieces.size());
    for (int i = 0; i < count; ++i) {
        const Piece& p = n.pieces[i];
        Row row = dictionaryKey(r, n.kind, key, n.code);
        row[l.textColumn] = p.text;
        row[QStringLiteral("結合")] = company::pieceKetsugou(i, count);
        row[QStringLiteral("改行")] = int(p.newParagraph);
        row[QStringLiteral("テンプレート")] = p.tmpl.isEmpty() ? company::kNoTemplate : p.tmpl;
        row[QStringLiteral("変数語句")] = int(company::holdsAnyOf(p.text, company::kPhrasesFlagMarks));
        row[QStringLiteral("変数番号")] = int(company::holdsAnyOf(p.text, company::kReferencesFlagMarks));
        row[QStringLiteral("変更フラグ")] = 0;
        row[QStringLiteral("選択フラグ")] = int(chosenWithItsParent(n.kind));
        if (l.hasJoinKind) row[QStringLiteral("結合種別")] = joinKind(p);
        insertRow(conn, l.table, row);
    }
    key.setCode(n.kind, n.code);
    for (const Node& c : n.children) writeNode(conn, r, key, c);
}

void writeRegulation(db::Connection& conn, const Regulation& r) {
    if (r.hasPreamble) writeNode(conn, r, ElementKey{}, r.preamble);
    for (const Chapter& ch : r.chapters) {
        const Level& chapter = level(Kind::Chapter);
        Row row = dictionaryKey(r, Kind::Chapter, ElementKey{}, ch.code);
        row[chapter.textColumn] = ch.title;
        row[QStringLiteral("変更フラグ")] = 0;
        row[QStringLiteral("選択フラグ")] = int(chosenWithItsParent(Kind::Chapter));
        insertRow(conn, chapter.table, row);
        ElementKey key;
        key.setCode(Kind::Chapter, ch.code);
        for (const Article& a : ch.articles) {
            const Level& article = level(Kind::Article);
            Row row = dictionaryKey(r, Kind::Article, key, a.code);
            // The printed heading is the heading itself: the template has no other form.
            row[article.textColumn] = a.heading;
            row[article.documentTextColumn] = a.heading;
            row[QStringLiteral("変更フラグ")] = 0;
            row[QStringLiteral("選択フラグ")] = int(chosenWithItsParent(Kind::Article));
            insertRow(conn, article.table, row);
            ElementKey inArticle = key;
            inArticle.setCode(Kind::Article, a.code);
            for (const Node& p : a.paragraphs) writeNode(conn, r, inArticle, p);
        }
    }
}

// The owner columns of a variable: the element's codes down to its level, its piece and kind.
void ownerColumns(Row& row, const QString& regulation, const Location& o) {
    row[level(Kind::Title).codeColumn] = regulation;
    const QStringList columns = company::elementCodeColumns();
    const QStringList codes = o.key.codes();
    for (int i = 0; i < columns.size(); ++i) row[columns[i]] = codes.value(i);
    row[QStringLiteral("結合")] = o.piece;
    row[QStringLiteral("種別")] = company::kindCode(o.kind);
}

// Phrase and reference variables belong to a regulation code, not to a style; the styles
// agree on them (the checks), so the declarations of the first style stand for both.
void writeVariables(db::Connection& conn, const Regulation& r) {
    std::vector<const PhraseDecl*> phrases;
    for (const PhraseDecl& p : r.phrases) phrases.push_back(&p);
    std::sort(phrases.begin(), phrases.end(), [](auto* a, auto* b) { return a->code < b->code; });
    for (const PhraseDecl* p : phrases) {
        Row row{{QStringLiteral("Code"), p->code},
                {QStringLiteral("設定内容"), p->value},
                {QStringLiteral("表示名称"), p->name},
                {QStringLiteral("選択フラグ"), 0}};
        ownerColumns(row, r.code, p->owner);
        insertRow(conn, QStringLiteral("変数テーブル語句"), row);
    }
    std::vector<const RefDecl*> refs;
    for (const RefDecl& x : r.refs) refs.push_back(&x);
    std::sort(refs.begin(), refs.end(), [](auto* a, auto* b) { return a->code < b->code; });
    const QString target = QStringLiteral("変換参照■");
    for (const RefDecl* x : refs) {
        Row row{{QStringLiteral("Code"), x->code}};
        ownerColumns(row, r.code, x->owner);
        for (Kind k : targetKinds()) row[target + level(k).codeColumn] = x->target.key.code(k);
        // A reference names a whole element, never one of its pieces.
        row[target + QStringLiteral("結合")] = QString();
        row[target + QStringLiteral("種別")] =
            x->target.name ? company::kRegulationNameKind : company::kindCode(x->target.kind);
        insertRow(conn, QStringLiteral("変数テーブル番号"), row);
    }
}

}  // namespace

void writeSource(db::Connection& conn, const Source& source) {
    db::inTransaction(conn, [&] {
        for (const QString& table : rowTables()) {
            const RowTable& t = source.tables.at(table);
            for (const QStringList& fields : t.rows) {
                Row row;
                for (int i = 0; i < t.columns.size(); ++i) row[t.columns[i]] = fields[i];
                insertRow(conn, table, row);
            }
        }
        std::vector<const Regulation*> regs;
        for (const Regulation& r : source.regs) regs.push_back(&r);
        std::sort(regs.begin(), regs.end(), [](const Regulation* a, const Regulation* b) {
            return a->style != b->style ? a->style < b->style : a->code < b->code;
        });
        for (const Regulation* r : regs) {
            const Level& title = level(Kind::Title);
            insertRow(conn, title.table,
                      {{kStyleColumn, r->style},
                       {QStringLiteral("Code"), r->code},
                       {title.textColumn, r->name},
                       {QStringLiteral("変更フラグ"), 0},
                       {title.documentTextColumn, r->formal},
                       {QStringLiteral("選択フラグ"), int(chosenWithItsParent(Kind::Title))},
                       {QStringLiteral("文章種別"), r->shubetsu}});
        }
        for (const Regulation* r : regs) writeRegulation(conn, *r);
        std::set<QString> done;
        for (const Regulation* r : regs)
            if (done.insert(r->code).second) writeVariables(conn, *r);
    });
}

}  // namespace template_source
