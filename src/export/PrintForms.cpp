#include "export/PrintForms.h"

#include <stdexcept>
#include <vector>

#include "platform/jptext/JpText.h"

namespace exporting {

namespace {

using company::Kind;

QString paragraphLabel(int n, bool hideFirst) {
    if (hideFirst && n == 1) return {};
    const QString digits = QString::number(n);
    return (n < 10 ? jptext::toFullWidthDigits(digits) : digits) + QStringLiteral("  ");
}
QString itemLabel(int n, bool) {
    return (n < 10 ? QStringLiteral(" (") : QStringLiteral("(")) + QString::number(n) + QStringLiteral(")  ");
}
QString circledLabel(int n, bool) { return blanks(4) + symbolOf(Kind::Circled, n) + QStringLiteral("  "); }
QString kanaLabel(int n, bool) { return blanks(6) + symbolOf(Kind::Kana, n) + QStringLiteral("  "); }

const std::vector<PrintForm>& forms() {
    static const std::vector<PrintForm> all = [] {
        const QString mark = QStringLiteral("●");
        std::vector<PrintForm> f;
        f.push_back({.kind = Kind::Preamble, .blanks = 2, .previewOneRowBlanks = 2, .breakBeforeSingle = true,
                     .colour = PieceColour::Own});
        f.push_back({.kind = Kind::Chapter, .counter = "章"});
        f.push_back({.kind = Kind::Article, .counter = "条", .previous = "前条"});
        f.push_back({.kind = Kind::Paragraph, .counter = "項", .previous = "前項", .label = paragraphLabel,
                     .previewMark = mark + blanks(2), .indent = -1, .blanks = 4, .previewOneRowBlanks = 8,
                     .templateSlots = true, .colour = PieceColour::OwnThenBlack});
        f.push_back({.kind = Kind::Item, .counter = "号", .previous = "前号", .label = itemLabel,
                     .previewMark = QStringLiteral("(") + mark + QStringLiteral(")") + blanks(2), .indent = -2,
                     .blanks = 6, .previewOneRowBlanks = 6, .templateSlots = true,
                     .colour = PieceColour::OwnThenBlack});
        f.push_back({.kind = Kind::Circled, .symbol = jptext::maruLabel, .beyond = QStringLiteral("●"),
                     .label = circledLabel, .previewMark = blanks(4) + mark + blanks(2), .indent = -3, .blanks = 8,
                     .previewOneRowBlanks = 8, .colour = PieceColour::FirstPiece});
        f.push_back({.kind = Kind::Kana, .symbol = jptext::irohaLabel, .beyond = QStringLiteral("■"),
                     .label = kanaLabel, .previewMark = blanks(6) + mark + blanks(2), .indent = -4, .blanks = 10,
                     .previewOneRowBlanks = 10, .colour = PieceColour::FirstPiece});
        return f;
    }();
    return all;
}

}  // namespace

const PrintForm& printForm(Kind kind) {
    for (const PrintForm& f : forms())
        if (f.kind == kind) return f;
    throw std::logic_error("a level without a printed form");
}

const PrintForm* writerForm(const QString& shubetsu) {
    const std::optional<Kind> kind = company::kindOf(shubetsu);
    if (!kind || !(*kind == Kind::Preamble || company::contains(Kind::Paragraph, *kind))) return nullptr;
    return &printForm(*kind);
}

QString wideNumber(const QVariant& number) { return jptext::toFullWidthDigits(number.toString()); }

QString symbolOf(Kind kind, const QVariant& number) {
    const PrintForm& f = printForm(kind);
    const QString text = number.isNull() ? QString() : number.toString();
    if (f.symbol)
        for (int n = 1; n <= 20; ++n)
            if (text == QString::number(n)) {
                const QString s = f.symbol(n);
                return s.isEmpty() ? f.beyond : s;
            }
    return f.beyond;
}

QString designation(Kind kind, const QVariant& number) {
    const PrintForm& f = printForm(kind);
    if (f.counter) return QStringLiteral("第") + wideNumber(number) + QString::fromUtf8(f.counter);
    return symbolOf(kind, number);
}

}  // namespace exporting
