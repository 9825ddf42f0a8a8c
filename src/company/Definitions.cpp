#include "company/Definitions.h"

#include <QRegularExpression>
#include <algorithm>

namespace company {

std::vector<Definition> definitionsIn(const QString& text) {
    static const QRegularExpression hereafter(
        QStringLiteral("以下(この条において)?(?:単に)?「([^」]+)」と(?:いう|総称する|称する)"));
    static const QRegularExpression meaning(QStringLiteral("「([^」]+)」(?:及び「([^」]+)」)?とは"));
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
    return out;
}

bool defines(const QString& text, const QString& term) {
    const std::vector<Definition> all = definitionsIn(text);
    return std::any_of(all.begin(), all.end(), [&](const Definition& d) { return d.term == term; });
}

}  // namespace company
