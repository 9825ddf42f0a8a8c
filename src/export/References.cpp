#include "export/References.h"

#include "platform/jptext/jptext.h"

namespace exporting {

namespace {

using Outcome = Resolution::Outcome;

// A line the designation needs is missing.
struct Missing {};

QString wide(const QVariant& number) { return jptext::toFullWidthDigits(number.toString()); }

// The label of 番号 n among 1 to 20 (compared as the text of the number, so that 7 counts
// and 07 or 7.5 do not), or the fallback.
QString labelOf(const QVariant& number, QString (*label)(int), const QString& fallback) {
    const QString text = number.isNull() ? QString() : number.toString();
    for (int n = 1; n <= 20; ++n)
        if (text == QString::number(n)) return label(n);
    return fallback;
}

// x + 1 = y, as numbers; a missing or non-numeric value never matches.
bool justBefore(const QVariant& x, const QVariant& y) {
    if (x.isNull() || y.isNull()) return false;
    bool okX = false, okY = false;
    const double a = x.toString().toDouble(&okX);
    const double b = y.toString().toDouble(&okY);
    return okX && okY && a + 1 == b;
}

// Reads the numbers of one reference; every read of a line that is not there ends the
// reference as unresolved.
class Reader {
public:
    Reader(const Target& to, const Referrer& from, const NumberSource& source, int targetLevel)
        : m_to(to), m_from(from), m_source(source), m_targetLevel(targetLevel) {}

    // 番号 of the target's element at a level (the target itself or one of its ancestors);
    // the piece named by the reference restricts only the target itself, and never a
    // chapter or an article.
    QVariant target(int level) const {
        LevelCodes codes{};
        for (int l = kChapterLevel; l <= level; ++l) codes[static_cast<size_t>(l - 2)] = codeAt(m_to.codes, l);
        const QString piece = level == m_targetLevel && level >= kParagraphLevel ? m_to.ketsugou : QString();
        return read(m_to.kitei, level, codes, piece);
    }
    // 番号 of the referring element's own element at a level: itself at its own level, else
    // the ancestor that holds it.
    QVariant own(int level) const {
        if (level == m_from.level) return m_from.number;
        LevelCodes codes{};
        for (int l = kChapterLevel; l <= level; ++l) codes[static_cast<size_t>(l - 2)] = codeAt(m_from.codes, l);
        return read(m_from.kitei, level, codes, QString());
    }

private:
    QVariant read(const QString& kitei, int level, const LevelCodes& codes, const QString& piece) const {
        const std::optional<QVariant> n = m_source.number(kitei, level, codes, piece);
        if (!n) throw Missing{};
        return *n;
    }

    const Target& m_to;
    const Referrer& m_from;
    const NumberSource& m_source;
    int m_targetLevel;
};

// The part of one level printed in full: 第N条, 第N項, 第N号, or the label of a sub-item.
QString fullPart(const Reader& r, int level) {
    switch (level) {
        case kChapterLevel: return QStringLiteral("第") + wide(r.target(level)) + QStringLiteral("章");
        case 3: return QStringLiteral("第") + wide(r.target(level)) + QStringLiteral("条");
        case 4: return QStringLiteral("第") + wide(r.target(level)) + QStringLiteral("項");
        case 5: return QStringLiteral("第") + wide(r.target(level)) + QStringLiteral("号");
        case kCircledLevel: return maruLabelOf(r.target(level));
        default: return irohaLabelOf(r.target(level));
    }
}

// The relative form of a level that has one: 前条, 前項, 前号.
QString previousOf(int level) {
    switch (level) {
        case 3: return QStringLiteral("前条");
        case 4: return QStringLiteral("前項");
        default: return QStringLiteral("前号");
    }
}

QString chain(const Reader& r, int from, int to) {
    QString out;
    for (int level = from; level <= to; ++level) out += fullPart(r, level);
    return out;
}

}  // namespace

QString maruLabelOf(const QVariant& number) { return labelOf(number, jptext::maruLabel, QStringLiteral("●")); }

QString irohaLabelOf(const QVariant& number) { return labelOf(number, jptext::irohaLabel, QStringLiteral("■")); }

Resolution resolveReference(const Referrer& from, const Target& to, const NumberSource& source) {
    int targetLevel = 0;
    for (int k = 1; k <= kKanaLevel; ++k)
        if (to.kind == QString::number(k)) targetLevel = k;
    if (targetLevel == 0) return {Outcome::Ignored, {}};

    const Reader r(to, from, source, targetLevel);
    try {
        if (to.kitei != from.kitei) {
            const QString name = source.formalName(to.kitei).value_or(QStringLiteral("◆他規則未設定◆"));
            if (targetLevel == 1) return {Outcome::Printed, name};
            const int first = targetLevel == kChapterLevel ? kChapterLevel : kArticleLevel;
            return {Outcome::Printed, name + chain(r, first, targetLevel)};
        }
        if (targetLevel == 1) {
            const std::optional<QString> name = source.formalName(to.kitei);
            if (!name) throw Missing{};
            return {Outcome::Printed, *name};
        }
        if (targetLevel == kChapterLevel) return {Outcome::Printed, fullPart(r, kChapterLevel)};

        // The labels come first: a missing sub-item fails whichever way the rest goes.
        if (targetLevel >= kCircledLevel) {
            r.target(kCircledLevel);
            if (targetLevel == kKanaLevel) r.target(kKanaLevel);
        }
        // Compare from the article down through the levels above the referring element.
        const int deepest = std::min(targetLevel, from.level - 1);
        int first = 0;
        for (int level = kArticleLevel; level <= deepest && first == 0; ++level)
            if (codeAt(to.codes, level) != codeAt(from.codes, level)) first = level;
        if (first == 0) {
            if (targetLevel <= deepest) return {Outcome::Unprinted, {}};
            first = from.level;
        }
        QString head;
        if (first < kCircledLevel) {
            const QVariant own = r.own(first);
            const QVariant target = r.target(first);
            head = justBefore(target, own) ? previousOf(first) : fullPart(r, first);
        } else {
            head = fullPart(r, first);
        }
        return {Outcome::Printed, head + chain(r, first + 1, targetLevel)};
    } catch (const Missing&) {
        return {Outcome::Unresolved, {}};
    }
}

}  // namespace exporting
