/*
 * Answers, from cached reads, which number an element's line carries, which name a regulation
 * prints and in which style its data stand. line and placeAmong both go through linesOf, which
 * settles the style and then loads the regulation into a hash keyed by element and piece. Names
 * take a separate path: formalName checks the company's list, then hands over to dictionaryName.
 * Results, misses included, are kept for the object's life, so later changes to data already read
 * go unnoticed. takeLines can fill the same caches from lines a caller has already read.
 */
#include "export/DocumentNumbers.h"

#include "company/OneCode.h"
#include "export/DocumentLines.h"
#include "platform/db/Recordset.h"
#include "platform/db/Rows.h"
#include "platform/jptext/JpText.h"

namespace exporting {

using company::ElementKey;
using company::Kind;
using db::quoted;

// nullopt means that no line was found: unknown kind, no document data, or an element not held. A
// line found without a usable number still gives an engaged optional around the stored value, so
// callers must check that value too.
std::optional<QVariant> DocumentNumbers::line(const QString& shubetsu, const ElementKey& key, const QString& ketsugou) {
    const std::optional<Kind> kind = company::kindOf(shubetsu);
    if (!kind) return std::nullopt;
    const Lines* lines = linesOf(key.kiteiCode, key.bunshoCode);
    if (!lines) return std::nullopt;
    const auto it = lines->constFind(LineOf{elementOf(*kind, key), ketsugou});
    if (it == lines->constEnd()) return std::nullopt;
    return *it;
}

int DocumentNumbers::placeAmong(Kind kind, const ElementKey& key) {
    const Kind within = company::level(kind).numberedWithin;
    const Element self = elementOf(kind, key);
    const ElementKey scope = self.key.upTo(within);
    int before = 0;
    const Lines* lines = linesOf(key.kiteiCode, key.bunshoCode);
    if (!lines) return 1;
    for (auto it = lines->constBegin(); it != lines->constEnd(); ++it) {
        const Element& e = it.key().element;
        // The empty piece picks one entry per element, so an element stored in three pieces, which
        // has four entries, counts once. With two siblings of lower codes, before ends at 2 and
        // the result is 3.
        if (it.key().piece.isEmpty() && e.kind == kind && e.key.upTo(within) == scope &&
            e.key.code(kind) < self.key.code(kind))
            ++before;
    }
    return before + 1;
}

std::optional<QString> DocumentNumbers::formalName(const QString& kitei, const QString& style) {
    auto it = m_listed.find(kitei);
    if (it == m_listed.end()) {
        const company::Level& title = company::level(Kind::Title);
        // The condition names no style, which is why the answer can be cached by regulation alone.
        it = m_listed.insert(kitei, db::exists(m_conn, title.table,
                                               db::Where().eq(company::ownCodeColumn(), kitei).eq(company::chosenColumn(), 1)));
    }
    if (!*it) return std::nullopt;
    return dictionaryName(kitei, style);
}

std::optional<QString> DocumentNumbers::dictionaryName(const QString& kitei, const QString& style) {
    // The style belongs to the key because it decides which record is tried first, and the two
    // records may carry different names.
    const std::pair<QString, QString> asked{kitei, style};
    auto it = m_dictionaryNames.find(asked);
    if (it == m_dictionaryNames.end()) {
        // The style's own record first, then the other style's.
        std::optional<QString> name;
        for (const QString& s : {style, company::otherStyle(style)})
            if (const std::optional<company::RegulationRecord> r = company::regulationRecord(m_conn, s, kitei);
                r && !jptext::showsNoCharacter(r->formalName)) {
                name = r->formalName;
                break;
            }
        it = m_dictionaryNames.insert(asked, name);
    }
    return *it;
}

std::optional<QString> DocumentNumbers::style(const QString& kitei) {
    auto it = m_styles.find(kitei);
    if (it == m_styles.end()) {
        // A regulation's document data are in one writing style at a time (a build in one
        // style takes the other's away), but for a file of another making: their first line
        // tells it, read alone, so that asking it (as the creation-order check does of the
        // regulation it builds) does not read the number of every line of a long document.
        const db::Recordset rs = m_conn.query(
            QStringLiteral("select %1 from %2 where %3 = ? Order by %4, ID limit 1")
                .arg(quoted(company::styleColumn()), quoted(company::documentTable()),
                     quoted(company::level(Kind::Title).codeColumn), quoted(company::orderColumn())),
            {kitei});
        std::optional<QString> style;
        if (!rs.isEmpty()) style = rs.valueAt(0, 0).toString();
        it = m_styles.insert(kitei, style);
    }
    return *it;
}

std::optional<QString> DocumentNumbers::style(const QString& kitei, const QString& asked) {
    if (asked.isEmpty()) return style(kitei);
    const InStyle in{kitei, asked};
    auto it = m_built.find(in);
    if (it == m_built.end())
        it = m_built.insert(in, db::exists(m_conn, company::documentTable(),
                                           regulationKey(kitei, asked).composition(Kind::Title, company::Scope::Subtree)));
    // If style A is asked for and only B is built, the cached answer for A is false and B is
    // returned.
    return *it ? std::optional<QString>(asked) : style(kitei);
}

NumberSource DocumentNumbers::source() {
    // The callbacks capture this, so the returned source must not outlive the object; they share
    // its caches.
    return {[this](Kind kind, const ElementKey& key, const QString& ketsugou) {
                return line(company::kindCode(kind), key, ketsugou);
            },
            [this](const QString& kitei, const QString& style) { return formalName(kitei, style); },
            [this](const QString& kitei, const QString& style) { return dictionaryName(kitei, style); }};
}

const DocumentNumbers::Lines* DocumentNumbers::linesOf(const QString& kitei, const QString& asked) {
    // Compares the style as asked, not as settled, so a repeated request skips the style lookup as
    // well.
    if (m_lastLines && m_lastAsked.first == kitei && m_lastAsked.second == asked) return m_lastLines;
    const std::optional<QString> style = this->style(kitei, asked);
    if (!style) return nullptr;
    // Keyed by the settled style, so two asked styles that lead to the same data share one entry.
    const InStyle in{kitei, *style};
    auto it = m_lines.find(in);
    if (it == m_lines.end()) {
        Lines lines;
        forEachLine(m_conn, company::documentTable(), regulationKey(kitei, *style).composition(Kind::Title, company::Scope::Subtree),
                    LinePart::Place, [&](const DocumentLine& l) { take(lines, l); });
        it = m_lines.insert(in, std::move(lines));
    }
    m_lastAsked = {kitei, asked};
    // Points into m_lines, where an insertion may move entries, so it is taken after the insert.
    // line and placeAmong finish with theirs before another regulation can be loaded.
    m_lastLines = &*it;
    return m_lastLines;
}

void DocumentNumbers::takeLines(const QString& kitei, const std::vector<DocumentLine>& lines) {
    // Each style's lines apart; the lines come in document order, those of one style mostly
    // together.
    QHash<QString, Lines> byStyle;
    QString style;
    Lines* into = nullptr;
    for (const DocumentLine& l : lines) {
        if (!into || l.key.bunshoCode != style) {
            style = l.key.bunshoCode;
            // The lookup may insert and move the other entries, so the pointer is taken again
            // whenever the style changes.
            into = &byStyle[style];
        }
        take(*into, l);
    }
    // The inserts below may move or replace the entry this points to.
    m_lastLines = nullptr;
    for (const QString& s : company::writingStyles()) {
        // Styles without lines are recorded as false, so asking for them later needs no query.
        m_built.insert({kitei, s}, byStyle.contains(s));
        if (byStyle.contains(s)) m_lines.insert({kitei, s}, std::move(byStyle[s]));
    }
    // The first line's style is what style() would read itself; an answer already held is kept.
    if (!lines.empty() && !m_styles.contains(kitei)) m_styles.insert(kitei, lines.front().key.bunshoCode);
}

void DocumentNumbers::take(QHash<LineOf, QVariant>& lines, const DocumentLine& l) {
    const std::optional<Kind> kind = l.kind();
    if (!kind) return;
    // The first line of an element (or of a piece) is the one that counts.
    const Element element = elementOf(*kind, l.key);
    // A line of one row has an empty 結合, so both passes make the same key and the second adds
    // nothing. An element in pieces 1 and 2 gets the keys empty, "1" and "2", the empty one
    // holding the number of piece 1.
    for (const QString& piece : {QString(), l.ketsugou}) {
        const LineOf k{element, piece};
        if (!lines.contains(k)) lines.insert(k, l.number);
    }
}

}  // namespace exporting
