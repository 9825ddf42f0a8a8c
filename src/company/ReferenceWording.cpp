/*
 * Finds complete markers in a clause text and judges the words between two of them, working on
 * text and keys alone. The level that sameLevelNamed reads serves as `same` in
 * liesBelowTheSameLevel, which compares the two elements through sameElementAt. joinsAList tests
 * the separate case of a bare conjunction.
 */
#include "company/ReferenceWording.h"

#include <array>

namespace company {

std::vector<qsizetype> markerPositions(const QString& text, QChar mark) {
    std::vector<qsizetype> out;
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        if (text.at(i) != mark) {
            ++i;
            continue;
        }
        const qsizetype close = i + kMarkerCodeLength + 1;
        bool whole = close < n && text.at(close) == mark;
        for (qsizetype k = i + 1; whole && k < close; ++k) whole = text.at(k) != mark;
        if (whole) {
            out.push_back(i);
            // Resumes past the closing mark, so that it cannot also open the next marker.
            i = close + 1;
        } else {
            // Moves one character only: a mark that cut this candidate short may itself open a
            // whole marker.
            ++i;
        }
    }
    return out;
}

std::optional<Kind> sameLevelNamed(QStringView before) {
    for (Kind k : subtreeKinds(Kind::Article))
        if (before.endsWith(QStringLiteral("同") + level(k).name)) return k;
    return std::nullopt;
}

bool liesBelowTheSameLevel(Kind same, Kind previousKind, const ElementKey& previous, Kind kind, const ElementKey& target) {
    return contains(same, previousKind) && contains(same, kind) && kind != same && sameElementAt(target, previous, same);
}

bool joinsAList(QStringView between) {
    static const std::array<QString, 6> conjunctions = {QStringLiteral("又は"), QStringLiteral("若しくは"),
                                                        QStringLiteral("及び"), QStringLiteral("並びに"),
                                                        QStringLiteral("、"), QStringLiteral("から")};
    // Exact equality, so an empty text or a conjunction with a space beside it joins nothing.
    for (const QString& c : conjunctions)
        if (between == c) return true;
    return false;
}

bool sameElementAt(const ElementKey& a, const ElementKey& b, Kind level) {
    // Codes alone would not do, since two regulations can number their elements alike.
    return a.kiteiCode == b.kiteiCode && a.codes(level) == b.codes(level);
}

}  // namespace company
