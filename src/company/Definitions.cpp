#include "company/Definitions.h"

#include <QRegularExpression>
#include <algorithm>
#include <iterator>
#include <optional>
#include <tuple>

#include "company/Markers.h"
#include "company/ReferenceWording.h"
#include "platform/jptext/JpText.h"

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

bool isHiragana(QChar c) { return c.unicode() >= 0x3041 && c.unicode() <= 0x309F; }

// The term a parenthesis ending 以下同じ defines: the words before its bracket, back to the start
// of the text, a 、, 。 or 」, or a particle that ends the words before a noun (臨時的に限度時間,
// 会社は賃金, 基本給を, 会社が). の joins the words of one term (正社員以外の従業員), and kanji,
// katakana and figures are a term's; any other hiragana (会社の定める手当), a blank, bracket or
// marker leaves where the term starts untold, and the parenthesis is read as defining nothing.
std::optional<QString> termBefore(const QString& text, qsizetype open) {
    auto inTerm = [](QChar c) { return !c.isSpace() && !kStops.contains(c) && (!isHiragana(c) || c == u'の'); };
    if (open < 0) return std::nullopt;
    qsizetype start = open;
    while (start > 0 && inTerm(text[start - 1])) --start;
    const QString term = text.mid(start, open - start);
    if (term.isEmpty() || term.startsWith(u'の')) return std::nullopt;
    if (start > 0 && !QStringLiteral("、。」にをはが").contains(text[start - 1])) return std::nullopt;
    return term;
}

// The character that ends right before `end` in a text, and where it starts; none at the start.
std::pair<char32_t, qsizetype> characterBefore(QStringView text, qsizetype end) {
    if (end <= 0) return {0, 0};
    const QChar last = text[end - 1];
    if (last.isLowSurrogate() && end >= 2 && text[end - 2].isHighSurrogate())
        return {QChar::surrogateToUcs4(text[end - 2], last), end - 2};
    return {last.unicode(), end - 1};
}

char32_t characterAt(QStringView text, qsizetype at) {
    const QChar first = text[at];
    if (first.isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate())
        return QChar::surrogateToUcs4(first, text[at + 1]);
    return first.unicode();
}

// Whether what stands right before `end` continues a name: a mark drawn on a character is read
// with that character.
bool continuesBefore(QStringView text, qsizetype end) {
    for (auto [c, start] = characterBefore(text, end); c; std::tie(c, start) = characterBefore(text, start))
        if (!jptext::isCombiningMark(c)) return jptext::continuesAName(c);
    return false;
}

// Whether what stands at `at` continues a name that ends there: a mark drawn on its last character
// makes it another.
bool continuesAfter(QStringView text, qsizetype at) {
    if (at >= text.size()) return false;
    const char32_t c = characterAt(text, at);
    return jptext::isCombiningMark(c) || jptext::continuesAName(c);
}

// Whether what stands right before `at` lets a name begin there: nothing that continues a name,
// or a word that says which of the company's regulations and is no part of its name (当社就業規則,
// 弊社就業規則, 現行就業規則), itself where a name may begin.
bool beginsAName(QStringView text, qsizetype at) {
    if (!continuesBefore(text, at)) return true;
    const QStringView before = text.first(at);
    for (const char16_t* word : {u"当社", u"弊社", u"現行"})
        if (before.endsWith(QStringView(word)) && !continuesBefore(text, at - QStringView(word).size())) return true;
    return false;
}

// Whether what stands at `at` ends a name before it: what does not continue a name, a word that
// joins names (及び, 並びに, 又は, 若しくは) or is no part of a name (就業規則上の, 就業規則中,
// 就業規則内で, 就業規則所定の, 就業規則等), a part of the regulation (就業規則附則, 賃金規程別表,
// 就業規則本則, 就業規則各条) or a citation of an article (第３条, 第２条第１項, 第４条の２).
bool endsAName(QStringView text, qsizetype at) {
    if (!continuesAfter(text, at)) return true;
    const QStringView rest = text.mid(at);
    for (const char16_t* word : {u"及び", u"並びに", u"又は", u"若しくは", u"上", u"中", u"内", u"所定", u"等", u"附則",
                                 u"付則", u"別表", u"本則", u"各条"})
        if (rest.startsWith(QStringView(word))) return true;
    static const QString figures = QStringLiteral("0123456789０１２３４５６７８９一二三四五六七八九十百");
    if (!rest.startsWith(u'第')) return false;
    qsizetype i = 1;
    while (i < rest.size() && figures.contains(rest[i])) ++i;
    return i > 1 && i < rest.size() && QStringLiteral("条項号").contains(rest[i]);
}

// A text as a name is looked for in it: what shows nothing (blanks, zero-width characters) left
// out, the ASCII range and the half-width katakana in full width (ｶﾞ as ガ), so that a name typed
// in the other width or with a blank inside is the name. Each character with the span of the
// text it stands for; none where the text is compared as it is.
struct Compared {
    QString text;
    std::vector<qsizetype> begin, end;
    qsizetype from(qsizetype i) const { return begin.empty() ? i : begin[size_t(i)]; }
    qsizetype to(qsizetype i) const { return end.empty() ? i + 1 : end[size_t(i)]; }
};

bool halfWidthKana(char16_t u) { return u >= 0xFF61 && u <= 0xFF9F; }

// Whether the character at `i` shows nothing. The signs and letters of ASCII, the kana, the
// ideographs and the full-width forms, of which the texts are made, all show something: they are
// not asked of every character's properties.
bool showsNothingAt(QStringView text, qsizetype i) {
    const char16_t u = text[i].unicode();
    if ((u > 0x20 && u < 0x7F) || (u >= 0x3041 && u <= 0x30FF) || (u >= 0x4E00 && u <= 0x9FFF) || (u >= 0xFF01 && u <= 0xFF5E))
        return false;
    return jptext::showsNothing(characterAt(text, i));
}

// Where the first character of a text stands that is compared as another (or left out); the size
// of the text where none is.
qsizetype firstCompared(QStringView text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        if (u < 0x80 || halfWidthKana(u) || showsNothingAt(text, i)) return i;
    }
    return text.size();
}

// The text as it is compared; with `spans`, each character with the span it stands for.
Compared compared(QStringView text, bool spans = true) {
    qsizetype i = firstCompared(text);
    if (i == text.size()) return {text.toString(), {}, {}};
    Compared out{text.first(i).toString(), {}, {}};
    if (spans)
        for (qsizetype k = 0; k < i; ++k) {
            out.begin.push_back(k);
            out.end.push_back(k + 1);
        }
    auto put = [&](const auto& s, qsizetype from, qsizetype to) {
        const qsizetype before = out.text.size();
        out.text += s;
        if (!spans) return;
        out.begin.insert(out.begin.end(), size_t(out.text.size() - before), from);
        out.end.insert(out.end.end(), size_t(out.text.size() - before), to);
    };
    while (i < text.size()) {
        const char16_t u = text[i].unicode();
        qsizetype n = QChar::requiresSurrogates(characterAt(text, i)) ? 2 : 1;
        if (halfWidthKana(u) && i + 1 < text.size() && (text[i + 1] == QChar(0xFF9E) || text[i + 1] == QChar(0xFF9F))) n = 2;
        if (showsNothingAt(text, i)) {
            // Left out.
        } else if (u > 0x20 && u < 0x7F) {
            put(QChar(char16_t(u + 0xFEE0)), i, i + 1);  // the ASCII sign or letter in full width
        } else if (halfWidthKana(u)) {
            put(jptext::toFullWidth(text.mid(i, n).toString()), i, i + n);
        } else {
            put(text.mid(i, n).toString(), i, i + n);
        }
        i += n;
    }
    return out;
}

// The names of regulations as they are looked for in a text (compared), each once, with the
// regulation it names: where two regulations give the same name, the first given.
struct LookedFor {
    QString name;
    const NamedRegulation* regulation;
};
std::vector<LookedFor> lookedFor(const std::vector<NamedRegulation>& regulations) {
    std::vector<LookedFor> out;
    for (const NamedRegulation& r : regulations) {
        QString name = foldedForm(r.name);
        if (name.isEmpty() || std::any_of(out.begin(), out.end(), [&](const LookedFor& l) { return l.name == name; })) continue;
        out.push_back({std::move(name), &r});
    }
    return out;
}

// Whether a character is the ・ that joins names, in either width (･).
bool joinsNames(QChar c) { return c == u'・' || c == QChar(0xFF65); }

// Whether a word of a regulation, one the company's list may not hold (パートタイム従業員就業規則),
// ends right before `end`: the text there ends in 規則 or 規程. And whether one begins at `begin`:
// characters that continue a name (・ ends them) run from there to 規則 or 規程 where a name ends
// or another ・ stands.
bool regulationWordEndsAt(QStringView text, qsizetype end) {
    const QStringView before = text.first(end);
    return before.endsWith(u"規則") || before.endsWith(u"規程");
}
bool regulationWordBeginsAt(QStringView text, qsizetype begin) {
    for (qsizetype end = begin; end < text.size() && !joinsNames(text[end]) && continuesAfter(text, end);) {
        end += QChar::requiresSurrogates(characterAt(text, end)) ? 2 : 1;
        if (regulationWordEndsAt(text, end) && ((end < text.size() && joinsNames(text[end])) || endsAName(text, end))) return true;
    }
    return false;
}

// Each of the names standing whole in a text, one at each place: where one holds another, the
// longer. Names joined by ・ (or ･) each stand whole (就業規則・賃金規程): a ・ ends a name where
// another name begins right after it, and begins one where another ends right before it.
struct NameAt {
    qsizetype begin;
    qsizetype end;
    const NamedRegulation* regulation;
};
std::vector<NameAt> namesStandingWhole(QStringView text, const std::vector<LookedFor>& names) {
    // Wherever the words of a name stand, whole or not.
    std::vector<NameAt> all;
    const Compared within = compared(text);
    for (const LookedFor& n : names)
        for (qsizetype at = within.text.indexOf(n.name); at >= 0; at = within.text.indexOf(n.name, at + 1))
            all.push_back({within.from(at), within.to(at + n.name.size() - 1), n.regulation});
    auto nameEndsAt = [&](qsizetype end) {
        return regulationWordEndsAt(text, end) || std::any_of(all.begin(), all.end(), [&](const NameAt& n) { return n.end == end; });
    };
    auto nameBeginsAt = [&](qsizetype begin) {
        return regulationWordBeginsAt(text, begin) ||
               std::any_of(all.begin(), all.end(), [&](const NameAt& n) { return n.begin == begin; });
    };
    std::vector<NameAt> found;
    for (const NameAt& n : all) {
        const bool begins = beginsAName(text, n.begin) || (n.begin > 0 && joinsNames(text[n.begin - 1]) && nameEndsAt(n.begin - 1));
        const bool ends =
            endsAName(text, n.end) || (n.end < text.size() && joinsNames(text[n.end]) && nameBeginsAt(n.end + 1));
        if (begins && ends) found.push_back(n);
    }
    std::vector<NameAt> out;
    for (size_t i = 0; i < found.size(); ++i) {
        const NameAt& n = found[i];
        bool held = false;
        for (size_t j = 0; j < found.size() && !held; ++j) {
            const NameAt& o = found[j];
            const bool holds = o.begin <= n.begin && n.end <= o.end;
            held = holds && (o.end - o.begin > n.end - n.begin || (o.begin == n.begin && o.end == n.end && j < i));
        }
        if (!held) out.push_back(n);
    }
    return out;
}

// The sentences of a text, as the span of each: up to each 。 that no bracket holds (就業規則（嘱託
// 社員については、別に定める。）の定めるところによる is one).
struct Span {
    qsizetype begin = 0;
    qsizetype end = 0;
};
std::vector<Span> sentencesOf(QStringView text) {
    static const QString opens = QStringLiteral("（(「『［〔【"), closes = QStringLiteral("）)」』］〕】");
    std::vector<Span> out;
    qsizetype from = 0;
    int depth = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (opens.contains(text[i])) ++depth;
        else if (closes.contains(text[i])) depth = std::max(depth - 1, 0);
        else if (text[i] == u'。' && depth == 0) {
            out.push_back({from, i});
            from = i + 1;
        }
    }
    out.push_back({from, text.size()});
    return out;
}

// Whether a sentence says it is as the one before: 同様, or 同じ other than in 以下同じ and
// …において同じ (which close a definition in brackets).
bool asBefore(QStringView sentence) {
    static const QRegularExpression same(QStringLiteral("同様|(?<!において)(?<!以下)同じ"));
    return same.match(sentence).hasMatch();
}

// A sentence without what its parentheses hold: an aside (以下「３６協定」という, …を除く) says
// nothing of what the sentence hands over.
QString withoutAsides(QStringView sentence) {
    QString out;
    int depth = 0;
    for (const QChar c : sentence) {
        if (c == u'（' || c == u'(') ++depth;
        else if (c == u'）' || c == u')') depth = std::max(depth - 1, 0);
        else if (depth == 0) out += c;
    }
    return out;
}

// Where the words end by which a sentence calls its own regulation: この規程, 本規程, 当規程 (この規則,
// この協定, この協約 alike); この, 本 or 当 and the end of its own name (この規定, 本規定, この届出規定 in
// 従業員届出規定); its own name standing whole (届出規程). `own`: its names as looked for.
std::vector<qsizetype> selfReferenceEnds(QStringView sentence, const std::vector<LookedFor>& own) {
    static const QRegularExpression kind(
        QStringLiteral("(?:この|(?<![\\p{Han}\\p{Katakana}ー々])[本当])(?:規則|規程|協定|協約)"));
    std::vector<qsizetype> out;
    for (auto m = kind.globalMatch(sentence); m.hasNext();) out.push_back(m.next().capturedEnd());
    if (own.empty()) return out;
    for (const NameAt& n : namesStandingWhole(sentence, own)) out.push_back(n.end);
    const Compared within = compared(sentence);
    for (qsizetype at = 0; at < within.text.size(); ++at) {
        const QStringView from = QStringView(within.text).mid(at);
        const qsizetype word = from.startsWith(u"この") ? 2 : (from.startsWith(u'本') || from.startsWith(u'当')) ? 1 : 0;
        if (!word || (word == 1 && continuesBefore(sentence, within.from(at)))) continue;
        // The longest end of a name that stands right after it.
        qsizetype longest = 0;
        for (const LookedFor& n : own)
            for (qsizetype k = n.name.size(); k >= 2 && k > longest; --k)
                if (from.mid(word).startsWith(QStringView(n.name).last(k))) longest = k;
        if (longest && endsAName(sentence, within.to(at + word + longest - 1))) out.push_back(within.to(at + word + longest - 1));
    }
    return out;
}

// Whether words say what a regulation does not provide: この規程に定めのない事項, この規程に定めがない
// とき, この規程で定めていない事項, この規程に定めるもののほか, この規程で定めるもの以外.
bool whatItDoesNotProvide(QStringView words) {
    for (const char16_t* w : {u"ない", u"無い", u"ほか", u"以外"})
        if (words.contains(QStringView(w))) return true;
    return false;
}

// Whether a sentence speaks of something that stands in its own regulation (selfReferenceEnds),
// whatever it calls it: この規程における…, この規程において…, この規程で…, この規程中の…, この規程上の…,
// この規程には… (この規程及び賃金規程における… alike), and what it says of as この規程の… or as
// provided there, この規程に定める… (この規程の呼び方は, この規程で定める従業員の区分は, この規程に
// 規定する呼称は) -- but for what it does not provide (この規程に定めのない事項, この規程に定めるもの
// のほか), the frame of a rule (この規程の適用については) and its provisions (この規程の規定は). この規程は
// is the regulation itself, and この規程に (違反した者, 基づき, 従い) the regulation as what an act is
// done to. Where the words may be a matter (この規程で定める手当の額は), the program cannot tell, and
// they are its own.
bool speaksOfItsOwn(const QString& sentence, const std::vector<LookedFor>& own) {
    static const QRegularExpression joined(
        QStringLiteral("(?:(?:及び|並びに|又は|若しくは|[・･])[^、。]*?)?(における|において|には|で|中|内|上|に|の)"));
    // The words from there to what the sentence says of them (the は of 又は and 若しくは joins).
    static const QRegularExpression saidOf(QStringLiteral("^([^、。]*?)(?:(?<!又)(?<!しく)と?は|、|$)"));
    for (const qsizetype end : selfReferenceEnds(sentence, own)) {
        const QRegularExpressionMatch o =
            joined.match(sentence, end, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption);
        if (!o.hasMatch()) continue;
        const QRegularExpressionMatch said = saidOf.match(QStringView(sentence).mid(o.capturedEnd()));
        const QStringView words = said.capturedView(1);
        if (whatItDoesNotProvide(words)) continue;
        const QStringView by = o.capturedView(1);
        if (by == u"の" || by == u"に") {
            // What the sentence says of, not the frame of a rule; of に, only what is provided there.
            if (words.isEmpty() || words.contains(u'に') || !said.capturedView(0).endsWith(u'は')) continue;
            const bool provided = words.startsWith(u"定め") || words.startsWith(u"規定");
            if (by == u"の" ? provided : !provided) continue;
        }
        return true;
    }
    return false;
}

// Whether a sentence names a word: a word in quotes it says something of (「パート」と呼ぶ者,
// 「正社員」という, 「正社員」は), a word before とは (パートとは), or what it says a word means (…をいう).
bool namesAWord(QStringView sentence) {
    if (sentence.contains(u"」と") || sentence.contains(u"」は")) return true;
    for (qsizetype at = sentence.indexOf(u"とは"); at > 0; at = sentence.indexOf(u"とは", at + 1))
        if (!isHiragana(sentence[at - 1])) return true;
    QStringView said = sentence;
    while (said.endsWith(u'。')) said.chop(1);
    return said.endsWith(u"をいう") || said.endsWith(u"をいいます");
}

// Whether a sentence says what it says of something: it has a subject or an object (賃金の支払は,
// 服務については, 会社は, 研修が, 割増賃金を). は and が where they stand as particles, after what is
// no hiragana (事項は, 会社が; not the は of 又は, which joins) or は before a 、 (ついては、, 場合には、);
// を always.
bool saysItOfSomething(QStringView sentence) {
    for (qsizetype i = 0; i < sentence.size(); ++i) {
        const QChar c = sentence[i];
        if (c == u'を') return true;
        if (c != u'は' && c != u'が') continue;
        if (i > 0 && !isHiragana(sentence[i - 1]) && !(c == u'は' && sentence[i - 1] == u'又')) return true;
        if (c == u'は' && i + 1 < sentence.size() && sentence[i + 1] == u'、') return true;
    }
    return false;
}

// Whether a sentence that names a regulation takes its terms: where it speaks of terms, of
// something that stands in its own regulation, or of a word, whatever the word and whatever its
// ending; and where it says nothing of what it hands over, so that the program cannot tell. Only
// a sentence that plainly hands over a matter -- it says what it says of something, and none of
// that is its own words (賃金の支払は、賃金規程の定めるところによる; この規程に定めのない事項については;
// …の定めるところにより支払う, a procedure) -- does not. No list of words or of endings decides it.
bool takesTerms(QStringView sentence, const std::vector<LookedFor>& own) {
    if (speaksOfTerms(sentence)) return true;
    const QString said = withoutAsides(sentence);
    return speaksOfItsOwn(said, own) || namesAWord(said) || !saysItOfSomething(said);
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
    const QString form = foldedForm(term);
    return std::any_of(all.begin(), all.end(), [&](const Definition& d) { return foldedForm(d.term) == form; });
}

bool definesAsAnother(const QString& text, const QString& term) {
    if (term.isEmpty() || !defines(text, term)) return false;
    // The term right after a reference or a word ending in 規則 or 規程 other than この規則, and a
    // citation of its article, by the words that say it is that one's (に定める, に規定する, にいう,
    // 上の, の ...).
    static const QRegularExpression named(
        QStringLiteral("(?:%1[0-9]{%2}%1|(?<!この)(?<!本)(?:規[則程]|協[定約]))(?:第[0-9０-９一二三四五六七八九十百]+[条項号](?:の[0-9０-９]+)?)*"
                       "(?:に定める|に規定する|に定義する|で定める|で規定する|で定義する|において定める|において規定する|にいう|上の|所定の|の)「?")
            .arg(kReferenceMark)
            .arg(kMarkerCodeLength));
    for (auto m = named.globalMatch(text); m.hasNext();)
        if (foldedForm(text.mid(m.next().capturedEnd())).startsWith(foldedForm(term))) return true;
    return false;
}

bool speaksOfTerms(QStringView text) {
    for (const char16_t* words : {u"用語", u"定義", u"言葉", u"文言"})
        if (text.contains(QStringView(words))) return true;
    // 意義 and 意味, but for 有意義, 無意味 ...
    for (const char16_t* meaning : {u"意義", u"意味"})
        for (qsizetype at = text.indexOf(meaning); at >= 0; at = text.indexOf(meaning, at + 2))
            if (at == 0 || (text[at - 1] != u'有' && text[at - 1] != u'無')) return true;
    // 語 as a word of its own (この規程で用いる語は), not inside another (言語, 語学).
    for (qsizetype at = text.indexOf(u'語'); at >= 0; at = text.indexOf(u'語', at + 1))
        if (!continuesBefore(text, at) && !continuesAfter(text, at + 1)) return true;
    // A term defined as the same term of another regulation (従業員とは、就業規則に定める従業員をいう).
    if ((text.contains(kReferenceMark) || text.contains(u"規則") || text.contains(u"規程")) &&
        (text.contains(u"とは") || text.contains(u"いう"))) {
        const QString whole = text.toString();
        for (const Definition& d : definitionsIn(whole))
            if (definesAsAnother(whole, d.term)) return true;
    }
    return false;
}

bool standsWhole(QStringView text, qsizetype at, qsizetype length) {
    return beginsAName(text, at) && endsAName(text, at + length);
}

QString foldedForm(const QString& text) { return firstCompared(text) == text.size() ? text : compared(text, false).text; }

std::vector<NameSpan> regulationNamesIn(QStringView text, const std::vector<NamedRegulation>& regulations) {
    std::vector<NameSpan> out;
    for (const NameAt& n : namesStandingWhole(text, lookedFor(regulations))) out.push_back({n.begin, n.end});
    // A word that ends in 規則 or 規程: back over what continues a name.
    for (const QString& ending : {QStringLiteral("規則"), QStringLiteral("規程")})
        for (qsizetype at = text.indexOf(ending); at >= 0; at = text.indexOf(ending, at + 1)) {
            const qsizetype end = at + ending.size();
            if (!endsAName(text, end)) continue;
            qsizetype begin = at;
            while (continuesBefore(text, begin)) begin = characterBefore(text, begin).second;
            out.push_back({begin, end});
        }
    return out;
}

bool usesTerm(QStringView text, const QString& term, const std::vector<NameSpan>& names) {
    const QString wanted = foldedForm(term);
    if (wanted.isEmpty()) return false;
    const Compared within = compared(text);
    for (qsizetype at = within.text.indexOf(wanted); at >= 0; at = within.text.indexOf(wanted, at + 1)) {
        const qsizetype begin = within.from(at), end = within.to(at + wanted.size() - 1);
        const bool inAName = std::any_of(names.begin(), names.end(), [&](const NameSpan& n) {
            return n.begin <= begin && end <= n.end && n.end - n.begin > end - begin;
        });
        if (!inAName) return true;
    }
    return false;
}

std::vector<TermsTakenFrom> termsTakenFrom(const QString& text, const std::vector<NamedRegulation>& regulations, const QString& own) {
    std::vector<TermsTakenFrom> out;
    const std::vector<LookedFor> names = lookedFor(regulations);
    // Its own regulation's names, by which it may call itself: never one whose terms it takes.
    std::vector<LookedFor> itself;
    if (!own.isEmpty())
        std::copy_if(names.begin(), names.end(), std::back_inserter(itself), [&](const LookedFor& n) { return n.regulation->code == own; });
    // Nothing to read in a text that holds neither a marker nor the words of a name.
    if (!text.contains(kReferenceMark)) {
        const QString form = foldedForm(text);
        if (std::none_of(names.begin(), names.end(), [&](const LookedFor& n) { return form.contains(n.name); })) return out;
    }
    // Every regulation a sentence names, by a marker or by its name, in text order.
    auto namedIn = [&](const QString& sentence) {
        std::vector<std::pair<qsizetype, TermsTakenFrom>> named;
        for (qsizetype at : markerPositions(sentence, kReferenceMark))
            named.push_back({at, {sentence.mid(at + 1, kMarkerCodeLength), {}}});
        for (const NameAt& n : namesStandingWhole(sentence, names))
            if (own.isEmpty() || n.regulation->code != own) named.push_back({n.begin, {{}, n.regulation->code}});
        std::stable_sort(named.begin(), named.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        return named;
    };
    QString before;
    for (const Span& span : sentencesOf(text)) {
        const QString sentence = text.mid(span.begin, span.end - span.begin);
        // One that names none, speaks of terms and says it is as the one before (用語について
        // も、同様とする) takes what that one names.
        const bool takes = takesTerms(sentence, itself), asTheOneBefore = speaksOfTerms(sentence) && asBefore(sentence);
        if (takes || asTheOneBefore) {
            std::vector<std::pair<qsizetype, TermsTakenFrom>> named = namedIn(sentence);
            if (named.empty() && asTheOneBefore) named = namedIn(before);
            else if (!takes) named.clear();
            for (const auto& [at, t] : named)
                if (std::find(out.begin(), out.end(), t) == out.end()) out.push_back(t);
        }
        before = sentence;
    }
    return out;
}

}  // namespace company
