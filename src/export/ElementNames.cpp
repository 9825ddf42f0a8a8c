#include "export/ElementNames.h"

#include "company/OneCode.h"
#include "export/PrintForms.h"
#include "export/Replacement.h"
#include "platform/db/Recordset.h"
#include "platform/jptext/JpText.h"

namespace exporting {

using company::ElementKey;
using company::Kind;
using db::quoted;

namespace {

bool blank(const QVariant& n) { return n.isNull() || n.toString().trimmed().isEmpty(); }

// The levels whose designations name an element: from the article down to it (a chapter
// names itself).
std::vector<Kind> levelsDownTo(Kind kind) {
    std::vector<Kind> out;
    for (Kind a : company::level(kind).ancestors)
        if (a != Kind::Chapter && a != Kind::Title) out.push_back(a);
    out.push_back(kind);
    return out;
}

// The start of a text a message quotes, about `n` characters, ending where no bracket pair is
// left open: a pair open at the n-th character is taken whole where it closes within n more,
// else left out with what follows it (「…毎月末日（以下「賃金締切日」という。）…」, never
// 「…（以下「賃金締…」). With an ellipsis where the text goes on.
QString quotedStart(const QString& text, int n) {
    if (text.size() <= n) return text;
    static const QString opens = QStringLiteral("「『（(［〔【"), closes = QStringLiteral("」』）)］〕】");
    std::vector<qsizetype> open;  // where each pair still open begins
    auto read = [&](qsizetype i) {
        if (opens.contains(text[i])) open.push_back(i);
        else if (closes.contains(text[i]) && !open.empty()) open.pop_back();
    };
    for (qsizetype i = 0; i < n; ++i) read(i);
    qsizetype end = n;
    if (!open.empty()) {
        const qsizetype outermost = open.front();
        for (qsizetype i = n; !open.empty() && i < text.size() && i < 2 * n; ++i) {
            read(i);
            end = i + 1;
        }
        if (!open.empty()) end = outermost > 0 ? outermost : n;
    }
    return end < text.size() ? text.left(end) + QStringLiteral("…") : text;
}

}  // namespace

QString ElementNames::printed(Kind kind, const ElementKey& key, const QVariant& own, const QString& heading) {
    if (kind == Kind::Title) return regulation(key.kiteiCode);
    // A chapter is named with its heading wherever it is named: the heading its document's
    // style gives it, never the other style's (a chapter whose name is empty is named so).
    const QString named =
        kind == Kind::Chapter && jptext::showsNoCharacter(heading) ? dictionaryText(kind, key, m_style, false) : heading;
    return company::numberedName(
        kind,
        [&](Kind level) {
            return level == kind ? own
                                 : m_numbers.line(company::kindCode(level), key.upTo(level), QString()).value_or(QVariant());
        },
        named);
}

QString ElementNames::holder(Kind kind, const ElementKey& key, const QVariant& own, const QString& heading) {
    return printed(kind, key, own, heading) + company::gridCodes(kind, key);
}

QString ElementNames::target(const Target& t, const QString& fromKitei) {
    if (!printableKind(t.kind))
        return t.kind.isEmpty() ? QStringLiteral("種別のない参照先")
                                : QStringLiteral("種別「%1」の参照先（参照できない種別）").arg(t.kind);
    const std::optional<Kind> kind = company::kindOf(t.kind);
    if (!kind || *kind == Kind::Title || *kind == Kind::Preamble || *kind == Kind::Terminator)
        return regulation(t.key.kiteiCode);
    const QString name = named(t, t.key.kiteiCode != fromKitei);
    if (t.key.kiteiCode == fromKitei) return name;
    // 賃金規程 第１２条, but 賃金規程「賞与」の条.
    const QString gap = name.startsWith(QStringLiteral("「")) ? QString() : QStringLiteral(" ");
    return regulation(t.key.kiteiCode) + gap + name;
}

QString ElementNames::lost(Kind kind, const ElementKey& key, const QString& fromKitei) {
    const QString style = key.bunshoCode.isEmpty() ? m_style : key.bunshoCode;
    const QString elsewhere = key.kiteiCode == fromKitei ? QString() : regulation(key.kiteiCode) + QStringLiteral(" ");
    if (kind == Kind::Preamble) return elsewhere + company::level(kind).caption + kNotSelected;
    if (kind == Kind::Chapter || kind == Kind::Article) {
        const QVariant place = compositionPlace(kind, key);
        return elsewhere + company::numberedName(kind, [&](Kind) { return place; }, dictionaryText(kind, key, style)) +
               kNotSelected + company::gridCodes(kind, key);
    }
    // What holds it is composed: its article and the levels down to the one that went.
    QString held;
    for (Kind level : levelsDownTo(kind))
        if (level != kind) held += designation(level, compositionNumber(level, key.upTo(level), style).value_or(QVariant()));
    return elsewhere + held + QStringLiteral("の") + company::level(kind).caption + QStringLiteral("「") +
           startOf(kind, key.upTo(kind), style) + QStringLiteral("」") + kNotSelected + company::gridCodes(kind, key);
}

int ElementNames::compositionPlace(Kind kind, const ElementKey& key) {
    const company::Level& l = company::level(kind);
    db::Where w = key.upTo(l.numberedWithin).composition(l.numberedWithin, company::Scope::Subtree);
    w.eq(company::kindColumn(), company::kindCode(kind)).raw(quoted(l.codeColumn) + QStringLiteral(" < ?"), {key.code(kind)});
    return m_conn
               .scalar(QStringLiteral("select count(distinct %1) from %2 where ").arg(quoted(l.codeColumn), quoted(l.compositionTable)) +
                           w.sql,
                       w.params)
               .toInt() +
           1;
}

QString ElementNames::inItsRegulation(const Target& t) {
    const std::optional<Kind> kind = company::kindOf(t.kind);
    // A reference to the regulation itself prints its name.
    if (!kind || !company::contains(Kind::Chapter, *kind)) return regulation(t.key.kiteiCode);
    return named(t, true);
}

QString ElementNames::named(const Target& t, bool elsewhere) {
    const std::optional<Kind> kind = company::kindOf(t.kind);
    const QString style = m_numbers.style(t.key.kiteiCode).value_or(m_style);
    const Kind shown = *kind == Kind::Chapter ? Kind::Chapter : Kind::Article;
    QString name = element(shown, t.key.upTo(shown), style);
    QString codes = company::gridCodes(shown, t.key);
    if (name.isEmpty()) {
        // Nothing names it but its Code.
        name = company::counterOf(shown) + QStringLiteral("Code ") + t.key.code(shown);
        codes.clear();
    }
    if (const std::optional<Below> below = missingBelow(t)) {
        name += below->name;
        codes = company::gridCodes(below->kind, t.key);
    } else if (m_numbers.style(t.key.kiteiCode) && !m_numbers.line(company::kindCode(shown), t.key.upTo(shown), {})) {
        // An article of a built regulation whose chapter is gone too is found under the
        // chapter, which is selected first.
        const QString chapter = shown == Kind::Article && !chapterHeld(t.key)
                                    ? element(Kind::Chapter, t.key.upTo(Kind::Chapter), style)
                                    : QString();
        if (!chapter.isEmpty() && !codes.isEmpty()) {
            name = chapter + QStringLiteral("の") + name;
            codes = company::gridCodes(Kind::Chapter, t.key).chopped(1) + QStringLiteral("・") + codes.mid(1);
        }
        if (elsewhere && articleNotSelected(t)) name += kNotSelected;
    }
    return name + codes;
}

std::optional<Kind> ElementNames::notSelected(const Target& t) {
    if (const std::optional<Below> below = missingBelow(t)) return below->kind;
    return articleNotSelected(t);
}

bool ElementNames::namesNotSelected(const QString& entry) { return entry.contains(kNotSelected); }

bool ElementNames::chapterHeld(const ElementKey& article) {
    return company::printsNoHeading(Kind::Chapter, article.code(Kind::Chapter)) ||
           m_numbers.line(company::kindCode(Kind::Chapter), article.upTo(Kind::Chapter), {});
}

std::optional<Kind> ElementNames::articleNotSelected(const Target& t) {
    const std::optional<Kind> kind = company::kindOf(t.kind);
    const std::optional<QString> style = m_numbers.style(t.key.kiteiCode);
    if (!kind || !style || !company::contains(Kind::Chapter, *kind)) return std::nullopt;
    const Kind shown = *kind == Kind::Chapter ? Kind::Chapter : Kind::Article;
    const ElementKey key = t.key.upTo(shown);
    if (m_numbers.line(company::kindCode(shown), key, {}) || compositionNumber(shown, key, *style)) return std::nullopt;
    return shown == Kind::Article && !chapterHeld(key) ? Kind::Chapter : shown;
}

std::optional<ElementNames::Below> ElementNames::missingBelow(const Target& t) {
    const std::optional<Kind> kind = company::kindOf(t.kind);
    if (!kind || !company::contains(Kind::Paragraph, *kind)) return std::nullopt;
    const std::optional<QVariant> article = m_numbers.line(company::kindCode(Kind::Article), t.key.upTo(Kind::Article), {});
    if (!article || blank(*article)) return std::nullopt;
    // The levels from the 項 down that the document data hold, then the first they do not.
    QString present;
    for (Kind level : levelsDownTo(*kind)) {
        if (level == Kind::Article) continue;
        const std::optional<QVariant> n = m_numbers.line(company::kindCode(level), t.key.upTo(level), {});
        if (n) {
            if (!blank(*n)) present += designation(level, *n);
            continue;
        }
        // The user finds it in the list of what 追加 offers: by its text.
        const QString text = startOf(level, t.key.upTo(level), m_numbers.style(t.key.kiteiCode).value_or(m_style));
        return Below{present + QStringLiteral("の") + company::level(level).caption + QStringLiteral("「") + text +
                         QStringLiteral("」") + kNotSelected,
                     level};
    }
    return std::nullopt;
}

QString ElementNames::startOf(Kind kind, const ElementKey& key, const QString& style) {
    if (const auto known = m_starts.constFind(key); known != m_starts.constEnd()) return *known;
    constexpr int kShown = 20;
    const QString text = quotedStart(printedAsIfThere(m_conn, style, kind, key, m_numbers.placeAmong(kind, key),
                                                      dictionaryText(kind, key, style)),
                                     kShown);
    return *m_starts.insert(key, text);
}

QString ElementNames::regulation(const QString& kitei) {
    auto it = m_regulations.find(kitei);
    if (it != m_regulations.end()) return *it;
    // The name the document prints of it; else its display name, the style's record first, as
    // every reader of a record reads it; else its Code.
    QString name = m_numbers.dictionaryName(kitei, m_style).value_or(QString());
    const QStringList styles = m_style.isEmpty() ? company::writingStyles() : QStringList{m_style, company::otherStyle(m_style)};
    for (const QString& style : styles) {
        if (!jptext::showsNoCharacter(name)) break;
        if (const std::optional<company::RegulationRecord> r = company::regulationRecord(m_conn, style, kitei)) name = r->name;
    }
    if (jptext::showsNoCharacter(name)) name = QStringLiteral("規程Code ") + kitei;
    return *m_regulations.insert(kitei, name);
}

QString ElementNames::element(Kind kind, const ElementKey& key, const QString& style) {
    std::optional<QVariant> n = m_numbers.line(company::kindCode(kind), key, QString());
    if (!n || blank(*n)) n = compositionNumber(kind, key, style);
    const bool numbered = n && !blank(*n);
    // An article by its number, a chapter by its number and heading; either by its heading
    // where it has no number.
    const QString heading = kind == Kind::Chapter || !numbered ? dictionaryText(kind, key, style) : QString();
    return company::numberedName(kind, [&](Kind) { return numbered ? *n : QVariant(); }, heading);
}

std::optional<QVariant> ElementNames::compositionNumber(Kind kind, const ElementKey& key, const QString& style) {
    if (style.isEmpty()) return std::nullopt;
    db::Where w = key.variablesWithin(kind);
    const QString number = quoted(company::numberColumn());
    w.eq(company::styleColumn(), style)
        .eq(company::rowKindColumn(), company::kindCode(kind))
        .raw(number + QStringLiteral(" is not null"));
    const QVariant n = m_conn.scalar(
        QStringLiteral("select %1 from %2 where ").arg(number, quoted(company::level(kind).compositionTable)) + w.sql +
            QStringLiteral(" Order by ID limit 1"),
        w.params);
    if (!n.isValid()) return std::nullopt;
    return n;
}

QString ElementNames::dictionaryText(Kind kind, const ElementKey& key, const QString& own, bool otherStyle) {
    const company::Level& l = company::level(kind);
    // The heading of the style the user reads first.
    QStringList styles = company::writingStyles();
    if (styles.removeAll(own) > 0) styles.prepend(own);
    if (!otherStyle && !own.isEmpty()) styles = QStringList{own};
    for (const QString& style : styles) {
        ElementKey k = key;
        k.bunshoCode = style;
        const db::Where w = k.dictionary(kind);
        const QVariant text =
            m_conn.scalar(QStringLiteral("select %1 from %2 where ").arg(quoted(l.documentTextColumn), quoted(l.table)) + w.sql +
                              QStringLiteral(" Order by ID limit 1"),
                          w.params);
        if (!jptext::showsNoCharacter(text.toString())) return text.toString();
    }
    return {};
}

}  // namespace exporting
