#include "company/Definitions.h"

#include <QRegularExpression>
#include <algorithm>

namespace company {

namespace {

// The words that name a term without brackets: no blank, punctuation, bracket or marker.
const QString kBareTerm = QStringLiteral("[^\\s、。，．「」『』（）()［］〔〕★☆◆]+");

}  // namespace

std::vector<Definition> definitionsIn(const QString& text, bool listed) {
    static const QRegularExpression hereafter(
        QStringLiteral("以下(この条において)?(?:単に)?「([^」]+)」と(?:いう|総称する|称する)"));
    static const QRegularExpression meaning(QStringLiteral("「([^」]+)」(?:及び「([^」]+)」)?とは"));
    static const QRegularExpression bare(QStringLiteral("この(?:規則|規程|協定|協約)において、?(%1?)とは、").arg(kBareTerm));
    static const QRegularExpression item(QStringLiteral("^(%1)\u3000").arg(kBareTerm));
    std::vector<Definition> out;
    for (auto m = hereafter.globalMatch(text); m.hasNext();) {
        const QRegularExpressionMatch d = m.next();
        out.push_back({d.captured(2), !d.captured(1).isEmpty()});
    }
    for (auto m = meaning.globalMatch(text); m.hasNext();) {
        const QRegularExpressionMatch d = m.next();
        for (int g : {1, 2})
            if (!d.captured(g).isEmpty()) out.push_back({d.captured(g), false});
    }
    for (auto m = bare.globalMatch(text); m.hasNext();) out.push_back({m.next().captured(1), false});
    if (listed)
        if (const QRegularExpressionMatch d = item.match(text); d.hasMatch()) out.push_back({d.captured(1), false});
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

}  // namespace company
