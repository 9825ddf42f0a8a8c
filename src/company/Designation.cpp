#include "company/Designation.h"

#include "platform/jptext/JpText.h"

namespace company {

namespace {

// How each level that the documents number is designated.
struct Designated {
    Kind kind;
    const char* counter = nullptr;       // 章, 条, 項, 号: 第N章 ...; null: by its symbol
    QString (*symbol)(int n) = nullptr;  // ①..⑳, イ..ネ for 1 to 20 (empty beyond)
    const char* beyond = "";             // the symbol of any other number
};

const Designated& designated(Kind kind) {
    static const Designated none{Kind::Title};
    static const Designated levels[] = {
        {Kind::Chapter, "章"},
        {Kind::Article, "条"},
        {Kind::Paragraph, "項"},
        {Kind::Item, "号"},
        {Kind::Circled, nullptr, jptext::maruLabel, "●"},
        {Kind::Kana, nullptr, jptext::irohaLabel, "■"},
    };
    for (const Designated& d : levels)
        if (d.kind == kind) return d;
    return none;
}

}  // namespace

QString counterOf(Kind kind) { return QString::fromUtf8(designated(kind).counter); }

QString wideNumber(const QVariant& number) { return jptext::toFullWidthDigits(number.toString()); }

QString symbolOf(Kind kind, const QVariant& number) {
    const Designated& d = designated(kind);
    const QString text = number.isNull() ? QString() : number.toString();
    if (d.symbol)
        for (int n = 1; n <= 20; ++n)
            if (text == QString::number(n)) {
                const QString s = d.symbol(n);
                return s.isEmpty() ? QString::fromUtf8(d.beyond) : s;
            }
    return QString::fromUtf8(d.beyond);
}

QString designation(Kind kind, const QVariant& number) {
    const Designated& d = designated(kind);
    if (d.counter) return QStringLiteral("第") + wideNumber(number) + QString::fromUtf8(d.counter);
    return symbolOf(kind, number);
}

QString numberedName(Kind kind, const std::function<QVariant(Kind)>& numberAt, const QString& heading) {
    if (kind == Kind::Title) return {};
    if (kind == Kind::Preamble) return level(kind).caption;
    // The chapter names itself; anything else is named from its article down.
    std::vector<Kind> levels;
    if (kind != Kind::Chapter)
        for (Kind a : level(kind).ancestors)
            if (a != Kind::Title && a != Kind::Chapter) levels.push_back(a);
    levels.push_back(kind);
    QString out;
    for (size_t i = 0; i < levels.size(); ++i) {
        const QVariant n = numberAt(levels[i]);
        const bool numbered = !n.isNull() && !n.toString().trimmed().isEmpty();
        if (numbered) out += designation(levels[i], n);
        // A heading that shows nothing names nothing: never 第２章（） around what cannot be seen.
        if (i > 0 || jptext::showsNoCharacter(heading)) continue;
        out += numbered ? QStringLiteral("（%1）").arg(heading)
                        : QStringLiteral("「%1」の%2").arg(heading, counterOf(levels[i]));
    }
    return out;
}

}  // namespace company
