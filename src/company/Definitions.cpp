#include "company/Definitions.h"

#include <QRegularExpression>
#include <algorithm>
#include <optional>

#include "company/Markers.h"

namespace company {

namespace {

// What ends the words of a term written without brackets: a blank, punctuation, a bracket or a
// marker.
const QString kStops = QStringLiteral("、。，．「」『』（）()［］〔〕★☆◆");
const QString kBareTerm = QStringLiteral("[^\\s%1]+").arg(kStops);

// How far the words after 以下 reach: この章において, この条において, or the whole regulation.
Reach reachOf(const QString& within) {
    if (within == QStringLiteral("章")) return Reach::Chapter;
    if (within == QStringLiteral("条")) return Reach::Article;
    return Reach::Regulation;
}

// A parenthesis that ends 以下同じ (以下この章において同じ, 以下この条において同じ for the chapter or
// the article only): it defines the words just before its opening bracket.
struct SameHereafter {
    qsizetype open = -1;  // -1: no bracket opens it
    qsizetype close = 0;
    Reach reach = Reach::Regulation;
};

std::vector<SameHereafter> sameHereafter(const QString& text) {
    static const QRegularExpression same(QStringLiteral("以下(?:この([章条])において)?同じ。?）"));
    std::vector<SameHereafter> out;
    for (auto m = same.globalMatch(text); m.hasNext();) {
        const QRegularExpressionMatch d = m.next();
        SameHereafter p{-1, d.capturedEnd() - 1, reachOf(d.captured(1))};
        // The bracket it closes: a pair inside it is its own.
        for (qsizetype i = d.capturedStart() - 1, depth = 0; i >= 0 && p.open < 0; --i) {
            if (text[i] == u'）') ++depth;
            else if (text[i] == u'（' && depth-- == 0) p.open = i;
        }
        out.push_back(p);
    }
    return out;
}

// The term a parenthesis ending 以下同じ defines: the words before its bracket, back to the start
// of the text, a 、, 。 or 」, or a particle that ends the words before a noun (臨時的に限度時間,
// 会社は賃金, 基本給を, 会社が). の joins the words of one term (正社員以外の従業員), and kanji,
// katakana and figures are a term's; any other hiragana (会社の定める手当), a blank, bracket or
// marker leaves where the term starts untold, and the parenthesis is read as defining nothing.
std::optional<QString> termBefore(const QString& text, qsizetype open) {
    auto inTerm = [](QChar c) {
        const bool hiragana = c.unicode() >= 0x3041 && c.unicode() <= 0x309F;
        return !c.isSpace() && !kStops.contains(c) && (!hiragana || c == u'の');
    };
    if (open < 0) return std::nullopt;
    qsizetype start = open;
    while (start > 0 && inTerm(text[start - 1])) --start;
    const QString term = text.mid(start, open - start);
    if (term.isEmpty() || term.startsWith(u'の')) return std::nullopt;
    if (start > 0 && !QStringLiteral("、。」にをはが").contains(text[start - 1])) return std::nullopt;
    return term;
}

// Whether a character continues a name written before or after it.
bool continuesAName(char32_t c) {
    if (c == U'・' || c == U'･') return true;
    return QChar::isLetterOrNumber(c) && QChar::script(c) != QChar::Script_Hiragana;
}

}  // namespace

std::vector<Definition> definitionsIn(const QString& text, bool listed) {
    static const QRegularExpression hereafter(
        QStringLiteral("以下(?:この([章条])において)?(?:単に)?「([^」]+)」と(?:いう|総称する|称する|略称する)"));
    static const QRegularExpression meaning(QStringLiteral("「([^」]+)」(?:及び「([^」]+)」)?とは"));
    static const QRegularExpression bare(QStringLiteral("この(?:規則|規程|協定|協約)において、?(%1?)とは、").arg(kBareTerm));
    static const QRegularExpression item(QStringLiteral("^(%1)\u3000").arg(kBareTerm));
    std::vector<Definition> out;
    for (auto m = hereafter.globalMatch(text); m.hasNext();) {
        const QRegularExpressionMatch d = m.next();
        out.push_back({d.captured(2), reachOf(d.captured(1)), true});
    }
    for (auto m = meaning.globalMatch(text); m.hasNext();) {
        const QRegularExpressionMatch d = m.next();
        for (int g : {1, 2})
            if (!d.captured(g).isEmpty()) out.push_back({d.captured(g)});
    }
    for (auto m = bare.globalMatch(text); m.hasNext();) out.push_back({m.next().captured(1)});
    for (const SameHereafter& p : sameHereafter(text))
        if (const std::optional<QString> term = termBefore(text, p.open)) out.push_back({*term, p.reach, true});
    if (listed)
        if (const QRegularExpressionMatch d = item.match(text); d.hasMatch()) out.push_back({d.captured(1)});
    return out;
}

QStringList unreadDefinitions(const QString& text) {
    QStringList out;
    for (const SameHereafter& p : sameHereafter(text))
        if (!termBefore(text, p.open)) {
            const qsizetype from = std::max<qsizetype>(p.open, 0);
            out << text.mid(from, p.close + 1 - from);
        }
    return out;
}

bool introducesDefinitions(const QString& text) {
    static const QRegularExpression list(
        QStringLiteral("次の各号に掲げる用語の意義|(?:」|この(?:規則|規程|協定|協約)において、?%1)とは、[^。]*次の各号")
            .arg(kBareTerm));
    return text.contains(list);
}

bool defines(const QString& text, const QString& term, bool listed) {
    const std::vector<Definition> all = definitionsIn(text, listed);
    return std::any_of(all.begin(), all.end(), [&](const Definition& d) { return d.term == term; });
}

bool standsWhole(QStringView text, qsizetype at, qsizetype length) {
    auto before = [&] {
        if (at <= 0) return char32_t(0);
        const QChar last = text[at - 1];
        if (last.isLowSurrogate() && at >= 2 && text[at - 2].isHighSurrogate())
            return QChar::surrogateToUcs4(text[at - 2], last);
        return char32_t(last.unicode());
    };
    auto after = [&] {
        const qsizetype end = at + length;
        if (end >= text.size()) return char32_t(0);
        const QChar first = text[end];
        if (first.isHighSurrogate() && end + 1 < text.size() && text[end + 1].isLowSurrogate())
            return QChar::surrogateToUcs4(first, text[end + 1]);
        return char32_t(first.unicode());
    };
    const char32_t b = before(), a = after();
    return !(b && continuesAName(b)) && !(a && continuesAName(a));
}

std::vector<TermsTakenFrom> termsTakenFrom(const QString& text, const std::vector<NamedRegulation>& regulations) {
    // What ends the sentence: the wording after the names, then the sentence's end.
    static const QRegularExpression wording(
        QStringLiteral("(?:において(?:使用する|用いる)用語の例によ|の例によ|[のに]定めるところによ|[にで]定め(?:る|ます)(?=。|$))"));
    static const QRegularExpression citation(QStringLiteral("(?:第[0-9０-９一二三四五六七八九十百]+[条項号](?:の[0-9０-９]+)?)+$"));
    static const QRegularExpression marker(QStringLiteral("%1([^%1]{%2})%1$").arg(QString(kReferenceMark)).arg(kMarkerCodeLength));
    // What joins the names of several regulations: 就業規則及び賃金規程, 就業規則、賃金規程並びに退職金規程.
    static const QRegularExpression joined(QStringLiteral("(?:及び|並びに|又は|若しくは|、)$"));
    std::vector<TermsTakenFrom> out;
    if (!text.contains(QStringLiteral("用語"))) return out;
    for (const QString& sentence : text.split(QChar(u'。'))) {
        const qsizetype terms = sentence.indexOf(QStringLiteral("用語"));
        for (auto m = wording.globalMatch(sentence); terms >= 0 && m.hasNext();) {
            const QRegularExpressionMatch w = m.next();
            // The words before it, after the words on 用語: the names that end them, the last
            // first, each after what joins it to the next.
            if (terms + 2 >= w.capturedStart()) continue;
            QString words = sentence.mid(terms + 2, w.capturedStart() - terms - 2);
            std::vector<TermsTakenFrom> named;
            for (bool more = true; more;) {
                more = false;
                words.remove(citation);
                if (const QRegularExpressionMatch mk = marker.match(words); mk.hasMatch()) {
                    named.push_back({mk.captured(1), {}});
                    words.chop(mk.capturedLength());
                } else {
                    // The longest name that ends the words standing whole.
                    const NamedRegulation* name = nullptr;
                    for (const NamedRegulation& r : regulations)
                        if (!r.name.trimmed().isEmpty() && words.endsWith(r.name) &&
                            standsWhole(words, words.size() - r.name.size(), r.name.size()) &&
                            (!name || r.name.size() > name->name.size()))
                            name = &r;
                    if (!name) break;
                    named.push_back({{}, name->code});
                    words.chop(name->name.size());
                }
                if (const QRegularExpressionMatch j = joined.match(words); j.hasMatch()) {
                    words.chop(j.capturedLength());
                    more = true;
                }
            }
            out.insert(out.end(), named.rbegin(), named.rend());
        }
    }
    return out;
}

}  // namespace company
