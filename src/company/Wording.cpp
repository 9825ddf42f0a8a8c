/*
 * Reads from a text the words by which it names the 項 or 号 before it or introduces those below it,
 * by pattern alone and without looking at the elements themselves.
 */
#include "company/Wording.h"

#include <QRegularExpression>

namespace company {

std::vector<WordedAgainst> wordingsAgainstThoseBefore(const QString& text) {
    static const QRegularExpression wording(QStringLiteral("前(各|[0-9０-９]+|[一二三四五六七八九])?(項|号)"));
    static const QString kanji = QStringLiteral("一二三四五六七八九");
    std::vector<WordedAgainst> out;
    for (auto m = wording.globalMatch(text); m.hasNext();) {
        const QRegularExpressionMatch w = m.next();
        WordedAgainst a;
        a.words = w.captured(0);
        a.level = w.captured(2) == QStringLiteral("項") ? Kind::Paragraph : Kind::Item;
        const QString count = w.captured(1);
        a.every = count == QStringLiteral("各");
        // Without a number the count stays 1. 前二項 gives index 1 in the kanji list, so 2;
        // full-width digits become ASCII before toInt, so 前１２項 gives 12.
        if (!count.isEmpty() && !a.every)
            a.count = kanji.contains(count) ? int(kanji.indexOf(count)) + 1
                                            : count.normalized(QString::NormalizationForm_KC).toInt();
        out.push_back(a);
    }
    return out;
}

QString introduction(const QString& text) {
    static const QRegularExpression introducing(QStringLiteral("次の各号|次に掲げる"));
    return introducing.match(text).captured(0);
}

}  // namespace company
