/*
 * Keeps one table of how the levels of a regulation are printed, and looks rows up in it.
 * printForm takes a kind and throws where no row has it; writerForm starts from the stored text
 * and answers nullptr for what it does not cover. A numbered level's row carries a function that
 * makes its label, spacing included.
 */
#include "export/PrintForms.h"

#include <stdexcept>
#include <vector>

#include "platform/jptext/JpText.h"

namespace exporting {

namespace {

using company::Kind;

// 3 gives 「３  」 and 12 gives 「12  」: one full-width digit fills the width of two half-width ones.
QString paragraphLabel(int n, bool hideFirst) {
    if (hideFirst && n == 1) return {};
    const QString digits = QString::number(n);
    return (n < 10 ? jptext::toFullWidthDigits(digits) : digits) + QStringLiteral("  ");
}
// The leading blank stands in for a tens digit: 「 (3)  」 and 「(12)  」 are both six characters.
QString itemLabel(int n, bool) {
    return (n < 10 ? QStringLiteral(" (") : QStringLiteral("(")) + QString::number(n) + QStringLiteral(")  ");
}
QString circledLabel(int n, bool) { return blanks(4) + symbolOf(Kind::Circled, n) + QStringLiteral("  "); }
QString kanaLabel(int n, bool) { return blanks(6) + symbolOf(Kind::Kana, n) + QStringLiteral("  "); }

// Built once and never changed afterwards, so the references and pointers handed out below stay
// valid.
const std::vector<PrintForm>& forms() {
    static const std::vector<PrintForm> all = [] {
        const QString mark = QStringLiteral("●");
        std::vector<PrintForm> f;
        f.push_back({.kind = Kind::Preamble, .blanks = 2, .previewOneRowBlanks = 2, .breakBeforeSingle = true});
        f.push_back({.kind = Kind::Chapter});
        f.push_back({.kind = Kind::Article, .previous = "前条"});
        // From here down, each level lowers indent by one and adds two to blanks.
        f.push_back({.kind = Kind::Paragraph, .previous = "前項", .label = paragraphLabel,
                     .previewMark = mark + blanks(2), .indent = -1, .blanks = 4, .previewOneRowBlanks = 8});
        f.push_back({.kind = Kind::Item, .previous = "前号", .label = itemLabel,
                     .previewMark = QStringLiteral("(") + mark + QStringLiteral(")") + blanks(2), .indent = -2,
                     .blanks = 6, .previewOneRowBlanks = 6});
        f.push_back({.kind = Kind::Circled, .label = circledLabel, .previewMark = blanks(4) + mark + blanks(2),
                     .indent = -3, .blanks = 8, .previewOneRowBlanks = 8});
        f.push_back({.kind = Kind::Kana, .label = kanaLabel, .previewMark = blanks(6) + mark + blanks(2),
                     .indent = -4, .blanks = 10, .previewOneRowBlanks = 10});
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

// Callers must check for nullptr: unrecognised text gives it, and so do chapters and articles.
const PrintForm* writerForm(const QString& shubetsu) {
    const std::optional<Kind> kind = company::kindOf(shubetsu);
    if (!kind || !(*kind == Kind::Preamble || company::contains(Kind::Paragraph, *kind))) return nullptr;
    return &printForm(*kind);
}

}  // namespace exporting
