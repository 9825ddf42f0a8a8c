/*
 * Reads and stores the phrase values of an article, fills the work table of a chapter's articles
 * that carry markers, and fetches the texts of a window's header. Listing and counting go through
 * forPhrasesOfStyle, which queries by place and flag and then drops the rows that the writing
 * style's texts do not use. Storing finds its row by the same chosenPhrases condition, but without
 * that style check. Both writers run inside a transaction, so an exception thrown halfway undoes
 * the rows already written.
 */
#include "phrases/Goku.h"

#include <functional>

#include "company/Levels.h"
#include "company/Markers.h"
#include "company/Schema.h"
#include "globals/Checks.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/Rows.h"
#include "platform/db/Transaction.h"

namespace phrases {

namespace {

using company::ElementKey;
using company::Kind;
using company::Scope;
using db::quoted;

// The flag of a phrase in use, of a dictionary row chosen: "選択フラグ = 1".
QString isChosen() { return quoted(company::chosenColumn()) + QStringLiteral(" = 1"); }

QString required(db::Connection& conn, const QString& sql, const QVariantList& params, const QString& what) {
    const QVariant v = conn.scalar(sql, params);
    // Only an invalid result counts as missing; a record whose text is empty passes and yields an
    // empty string.
    if (!v.isValid()) throw db::DbError(what + QStringLiteral("のデータがありません。"));
    return v.toString();
}

// The text of the dictionary record of an element.
QString requiredText(db::Connection& conn, Kind kind, const ElementKey& key) {
    // The level supplies both table and column, so one query serves title, chapter and article. A
    // missing title is reported as 規則・規程のデータがありません。, the others under their level's caption.
    const company::Level& l = company::level(kind);
    const db::Where w = key.dictionary(kind);
    return required(conn, QStringLiteral("select %1 from %2 where ").arg(quoted(l.textColumn), quoted(l.table)) + w.sql, w.params,
                    kind == Kind::Title ? QStringLiteral("規則・規程") : l.caption);
}

// The article of a regulation; its phrases have no writing style.
ElementKey articleKey(const QString& kitei, const QString& sho, const QString& jo, const QString& bunsho = QString()) {
    return ElementKey::fromCodes(bunsho, kitei, {sho, jo});
}

// The phrases of the article's elements that are in the composition (選択フラグ).
db::Where chosenPhrases(const QString& kitei, const QString& sho, const QString& jo) {
    // The key is built without a writing style because phrase rows have none; the style is applied
    // later, row by row, in forPhrasesOfStyle.
    db::Where w = articleKey(kitei, sho, jo).variablesWithin(Kind::Article);
    w.raw(isChosen());
    return w;
}

// The phrase rows under the condition, in the order `order` gives, that a text of the writing
// style uses: `visit` is handed each (every column read, as variableHeldIn reads a row).
void forPhrasesOfStyle(db::Connection& conn, const QString& bunsho, const db::Where& w, const QString& order,
                       const std::function<void(const db::Recordset&, int)>& visit) {
    const QString table = company::phraseTable();
    // The order text is appended straight after the condition, so it must begin with a blank or be
    // empty.
    const db::Recordset rs = conn.query(QStringLiteral("select * from %1 where ").arg(quoted(table)) + w.sql + order, w.params);
    for (int r = 0; r < rs.RecordCount(); ++r)
        if (company::variableHeldIn(conn, table, rs, r, bunsho)) visit(rs, r);
}

}  // namespace

QString shownLabel(const QString& label) { return label.isEmpty() ? label : shownValue(label); }

std::vector<Phrase> articlePhrases(db::Connection& conn, const QString& bunsho, const QString& kitei, const QString& sho,
                                   const QString& jo) {
    std::vector<Phrase> out;
    // Cint makes the codes sort as numbers: compared as text, 10 would come before 9.
    forPhrasesOfStyle(conn, bunsho, chosenPhrases(kitei, sho, jo),
                      QStringLiteral(" order by Cint(%1)").arg(quoted(company::ownCodeColumn())),
                      [&](const db::Recordset& rs, int r) {
                          out.push_back({rs.valueAt(r, company::ownCodeColumn()).toString(),
                                         rs.valueAt(r, company::valueColumn()).toString(),
                                         rs.valueAt(r, company::labelColumn()).toString()});
                      });
    return out;
}

void storePhraseValues(db::Connection& conn, const QString& kitei, const QString& sho, const QString& jo,
                       const std::vector<PhraseValue>& values) {
    db::inTransaction(conn, [&] {
        for (const PhraseValue& v : values) {
            // The first phrase row of the code in the article, as a keyed look-up finds it.
            db::Where w = chosenPhrases(kitei, sho, jo);
            // The flag is tested again at this point, so a phrase whose element has left the
            // composition since the values were read is not found, and the exception below undoes
            // the values stored before it.
            w.eq(company::ownCodeColumn(), v.code);
            const QVariant id = conn.scalar(QStringLiteral("select ID from %1 where ").arg(quoted(company::phraseTable())) +
                                                w.sql + QStringLiteral(" order by ID limit 1"),
                                            w.params);
            if (!id.isValid())
                throw db::DbError(QStringLiteral("埋込語句「%1」のデータがありません。").arg(v.code));
            // Updating by ID changes one row even if several share the code. If the list names a
            // code twice, the later text wins. The test is for empty, not blank: a text of one
            // space is stored as that space.
            db::update(conn, company::phraseTable(),
                       {{company::valueColumn(), v.text.isEmpty() ? company::phraseMarker(v.code) : v.text}},
                       db::rowId(id.toLongLong()));
        }
    });
}

void rebuildArticleTable(db::Connection& conn, const QString& bunsho, const QString& kitei, const QString& sho) {
    db::inTransaction(conn, [&] {
        const QString work = company::phraseArticlesTable();
        company::ensureTable(conn, work);  // a work table: a file may not hold it yet
        // The empty condition removes the rows of every chapter, so the table describes just the
        // chapter last asked for.
        db::remove(conn, work, {});
        const company::Level& article = company::level(Kind::Article);
        db::Where chapter = ElementKey::fromCodes(bunsho, kitei, {sho}).dictionaryWithin(Kind::Article, Kind::Chapter);
        chapter.raw(isChosen());
        db::Recordset articles = conn.query(QStringLiteral("select * from %1 where ").arg(quoted(article.table)) +
                                                chapter.sql +
                                                QStringLiteral(" order by Cint(%1)").arg(quoted(company::ownCodeColumn())),
                                            chapter.params);
        // The columns are copied by name, so the work table must have each column of the article
        // table.
        const QStringList columns = company::tableColumns(article.table);
        for (articles.MoveFirst(); !articles.isEOF(); articles.MoveNext()) {
            // The style is passed here, unlike for phrase rows, so that a marker in the other
            // style's text does not qualify the article.
            const ElementKey key = articleKey(kitei, sho, articles.text(company::ownCodeColumn()), bunsho);
            bool qualifies = false;
            // The search starts below the article: a marker that stands in its heading alone does
            // not qualify it.
            for (Kind k : company::subtreeKinds(Kind::Paragraph)) {
                db::Where w = key.dictionaryWithin(k, Kind::Article);
                // What its texts hold, whatever their flags say.
                w.raw(isChosen()).also(company::columnHoldsAnyOf(company::level(k).textColumn, company::kPhrasesFlagMarks));
                // Once one level has matched, the short circuit skips the remaining queries.
                qualifies = qualifies || db::exists(conn, company::level(k).table, w);
            }
            if (!qualifies) continue;
            db::CopiedRow row;
            for (const QString& c : columns) row.set(c, articles.field(c));
            db::writeRow(conn, work, row);
        }
    });
}

int tantoushaCount(db::Connection& conn, const QString& bunsho, const QString& kitei) {
    db::Where w = ElementKey::fromCodes(QString(), kitei, {}).regulationRows();
    w.raw(quoted(company::labelColumn()) + QStringLiteral(" = '担当者'")).raw(isChosen());
    int n = 0;
    // Rows are counted after the style filter, so the count cannot come from a plain SQL count; no
    // order is needed for it.
    forPhrasesOfStyle(conn, bunsho, w, {}, [&](const db::Recordset&, int) { ++n; });
    return n;
}

QString regulationName(db::Connection& conn, const QString& bunsho, const QString& kitei) {
    return requiredText(conn, Kind::Title, ElementKey::fromCodes(bunsho, kitei, {}));
}

QString chapterTitle(db::Connection& conn, const QString& bunsho, const QString& kitei, const QString& sho) {
    return requiredText(conn, Kind::Chapter, ElementKey::fromCodes(bunsho, kitei, {sho}));
}

QString articleHeading(db::Connection& conn, const QString& bunsho, const QString& kitei, const QString& sho,
                       const QString& jo) {
    // The style goes last and must be given: articleKey leaves it empty by default, which suits
    // phrase rows but not the dictionary, whose texts are kept by style.
    return requiredText(conn, Kind::Article, articleKey(kitei, sho, jo, bunsho));
}

}  // namespace phrases
