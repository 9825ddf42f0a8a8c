#include "export/References.h"

#include <algorithm>

#include "company/ReferenceWording.h"
#include "export/PrintForms.h"
#include "platform/jptext/JpText.h"

namespace exporting {

namespace {

using company::Kind;
using Outcome = Resolution::Outcome;

// A line the designation needs is missing.
struct Missing {};

// x + 1 = y, as numbers; a missing or non-numeric value never matches.
bool justBefore(const QVariant& x, const QVariant& y) {
    if (x.isNull() || y.isNull()) return false;
    bool okX = false, okY = false;
    const double a = x.toString().toDouble(&okX);
    const double b = y.toString().toDouble(&okY);
    return okX && okY && a + 1 == b;
}

// The levels from the article (or the chapter) down to a kind.
std::vector<Kind> chainTo(Kind kind) {
    std::vector<Kind> out;
    for (Kind k : company::level(kind).ancestors)
        if (k != Kind::Chapter) out.push_back(k);
    out.push_back(kind);
    return out;
}

// Reads the numbers of one reference; every read of a line that is not there ends the
// reference as unresolved.
class Reader {
public:
    Reader(const Referrer& from, const Target& to, const NumberSource& source, Kind targetKind)
        : m_from(from), m_to(to), m_source(source), m_targetKind(targetKind) {}

    // 番号 of the target's element at a level (the target itself or one of its ancestors);
    // the piece named by the reference restricts only the target itself, and never a
    // chapter or an article.
    QVariant target(Kind kind) const {
        const bool piece = kind == m_targetKind && company::level(kind).inPieces;
        // As the document of the referring line's writing style numbers it.
        company::ElementKey key = m_to.key.upTo(kind);
        key.bunshoCode = m_from.key.bunshoCode;
        return read(kind, key, piece ? m_to.ketsugou : QString());
    }
    // 番号 of the referring element's own element at a level: itself at its own level, else
    // the ancestor that holds it.
    QVariant own(Kind kind) const {
        if (kind == m_from.kind) return m_from.number;
        return read(kind, m_from.key.upTo(kind), QString());
    }

    // The part of one level printed in full: 第N条, 第N項, ..., or the label of a sub-item.
    QString full(Kind kind) const { return designation(kind, target(kind)); }
    QString full(const std::vector<Kind>& levels, size_t from) const {
        QString out;
        for (size_t i = from; i < levels.size(); ++i) out += full(levels[i]);
        return out;
    }

private:
    QVariant read(Kind kind, const company::ElementKey& key, const QString& piece) const {
        const std::optional<QVariant> n = m_source.number(kind, key, piece);
        // A line without a number is as good as no line: 第条 is no designation.
        if (!n || n->isNull() || n->toString().trimmed().isEmpty()) throw Missing{};
        return *n;
    }

    const Referrer& m_from;
    const Target& m_to;
    const NumberSource& m_source;
    Kind m_targetKind;
};

// The first level that prints after 同条, 同項 or 同号: the one below the level named. The
// target lies below that level, in the element the reference before it names there; any other
// use of the word leaves the reference unresolved. nullopt when the text says no such word.
std::optional<size_t> afterSameLevel(const Referrer& from, const Target& to, const std::vector<Kind>& levels) {
    const std::optional<Kind> same = company::sameLevelNamed(from.before);
    if (!same) return std::nullopt;
    const std::optional<Kind> previousKind = from.previous ? company::kindOf(from.previous->kind) : std::nullopt;
    if (!previousKind ||
        !company::liesBelowTheSameLevel(*same, *previousKind, from.previous->key, levels.back(), to.key))
        throw Missing{};
    return static_cast<size_t>(std::find(levels.begin(), levels.end(), *same) - levels.begin()) + 1;
}

// The last level, when only a conjunction joins the marker to the reference before it and the
// two targets differ only there: the list goes on at that level. nullopt otherwise.
std::optional<size_t> inAList(const Referrer& from, const Target& to, const std::vector<Kind>& levels) {
    if (!from.previous || from.previous->kind != to.kind || !company::joinsAList(from.before)) return std::nullopt;
    const company::ElementKey& previous = from.previous->key;
    const size_t last = levels.size() - 1;
    const bool sameAbove = last == 0 ? previous.kiteiCode == to.key.kiteiCode
                                     : company::sameElementAt(previous, to.key, levels[last - 1]);
    if (!sameAbove || previous.code(levels[last]) == to.key.code(levels[last])) return std::nullopt;
    return last;
}

}  // namespace

QString maruLabelOf(const QVariant& number) { return symbolOf(Kind::Circled, number); }

QString irohaLabelOf(const QVariant& number) { return symbolOf(Kind::Kana, number); }

bool printableKind(const QString& kind) {
    if (company::namesRegulation(kind)) return true;
    const std::optional<Kind> k = company::kindOf(kind);
    return k && (*k == Kind::Title || company::contains(Kind::Chapter, *k));
}

Resolution resolveReference(const Referrer& from, const Target& to, const NumberSource& source) {
    if (company::namesRegulation(to.kind)) {
        // The name in the referring line's writing style, whatever the list holds.
        const std::optional<QString> name =
            source.dictionaryName ? source.dictionaryName(to.key.kiteiCode, from.key.bunshoCode) : std::nullopt;
        if (!name || jptext::showsNoCharacter(*name)) return {Outcome::Unresolved, {}};
        return {Outcome::Printed, *name};
    }
    if (!printableKind(to.kind)) return {Outcome::Ignored, {}};
    const Kind targetKind = *company::kindOf(to.kind);

    const Reader r(from, to, source, targetKind);
    // The regulation's name as the referring line's writing style gives it.
    auto formalName = [&] { return source.formalName(to.key.kiteiCode, from.key.bunshoCode); };
    try {
        if (targetKind == Kind::Title) {
            if (to.key.kiteiCode != from.key.kiteiCode)
                return {Outcome::Printed, formalName().value_or(QStringLiteral("◆他規則未設定◆"))};
            const std::optional<QString> name = formalName();
            if (!name) throw Missing{};
            return {Outcome::Printed, *name};
        }
        const std::vector<Kind> levels = chainTo(targetKind);
        const std::optional<size_t> sameLevel = afterSameLevel(from, to, levels);
        const std::optional<size_t> listed = sameLevel ? sameLevel : inAList(from, to, levels);
        if (to.key.kiteiCode != from.key.kiteiCode) {
            if (listed) return {Outcome::Printed, r.full(levels, *listed)};
            const QString name = formalName().value_or(QStringLiteral("◆他規則未設定◆"));
            return {Outcome::Printed, name + r.full(levels, 0)};
        }
        if (targetKind == Kind::Chapter) return {Outcome::Printed, r.full(Kind::Chapter)};

        // The labels come first: a missing sub-item fails whichever way the rest goes.
        for (Kind label : {Kind::Circled, Kind::Kana})
            if (company::contains(label, targetKind)) r.target(label);

        // Compare from the article down through the levels above the referring element.
        const std::vector<Kind>& above = company::level(from.kind).ancestors;
        size_t first = 0;
        bool differs = false;
        for (; first < levels.size(); ++first) {
            const Kind level = levels[first];
            if (std::find(above.begin(), above.end(), level) == above.end()) break;
            if (to.key.code(level) != from.key.code(level)) {
                differs = true;
                break;
            }
        }
        // Every level compared is shared: a target above the referring element holds it.
        if (!differs && first == levels.size()) return {Outcome::Unprinted, {}};
        // The reference before it named the levels above.
        if (sameLevel || listed.value_or(0) > first) return {Outcome::Printed, r.full(levels, listed.value_or(0))};

        const Kind head = levels[first];
        QString text;
        if (const char* previous = printForm(head).previous) {
            const QVariant own = r.own(head);
            const QVariant target = r.target(head);
            text = justBefore(target, own) ? QString::fromUtf8(previous) : r.full(head);
        } else {
            text = r.full(head);
        }
        return {Outcome::Printed, text + r.full(levels, first + 1)};
    } catch (const Missing&) {
        // Any level of the target that is not there leaves the reference unresolved.
        return {Outcome::Unresolved, {}};
    }
}

}  // namespace exporting
