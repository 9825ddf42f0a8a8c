/*
 * Converts a selection between its typed form and the codes in the program-wide variables.
 * fromGlobals and toGlobals must cover the same codes, or one is lost between windows.
 */
#include "composition/Selection.h"

#include "globals/Globals.h"

namespace composition {

using company::Kind;

QString insertionCode(const Insertion& insertion) {
    // articleTop outranks kind: {Chapter, true} also gives kFirstParagraphCode, which insertionOf
    // reads back as {Paragraph, true}.
    return insertion.articleTop ? company::kFirstParagraphCode : company::kindCode(insertion.kind);
}

std::optional<Insertion> insertionOf(const QString& code) {
    if (code == company::kFirstParagraphCode) return Insertion{Kind::Paragraph, true};
    const std::optional<Kind> kind = company::kindOf(code);
    if (!kind) return std::nullopt;
    return Insertion{*kind, false};
}

Selection Selection::fromGlobals() {
    Selection s;
    s.key.bunshoCode = gBunshoCode;
    s.key.kiteiCode = gKiteiCode;
    s.key.shoCode = gShoCode;
    s.key.joCode = gJoCode;
    s.key.kouCode = gKouCode;
    s.key.gouCode = gGouCode;
    s.key.maruCode = gMaruCode;
    s.key.irohaCode = gIrohaCode;
    s.row = company::kindOf(gShubetsu);
    s.insert = insertionOf(gTsuikaShubetsu);
    s.line = gSentakuGyou;
    return s;
}

void Selection::toGlobals() const {
    gBunshoCode = key.bunshoCode;
    gKiteiCode = key.kiteiCode;
    gShoCode = key.shoCode;
    gJoCode = key.joCode;
    gKouCode = key.kouCode;
    gGouCode = key.gouCode;
    gMaruCode = key.maruCode;
    gIrohaCode = key.irohaCode;
    // An unset kind or insertion does not clear its variable, so a later fromGlobals can still
    // read an earlier selection's code.
    if (row) gShubetsu = company::kindCode(*row);
    if (insert) gTsuikaShubetsu = insertionCode(*insert);
    gSentakuGyou = line;
}

void Selection::takeCodesOf(company::RowView view, const company::ElementKey& from) {
    for (Kind k : company::treeKinds()) {
        const company::Level& l = company::level(k);
        // Codes of levels outside the view stay in key; a listed level's code is overwritten even
        // by an empty one.
        if (l.rowView == view && k != Kind::Title && !l.codeColumn.isEmpty()) key.setCode(k, from.code(k));
    }
}

KaijoTarget Selection::target() const {
    KaijoTarget t;
    // Assigns only the ElementKey base of t, so the line is set separately.
    static_cast<company::ElementKey&>(t) = key;
    t.sentakuGyou = line;
    return t;
}

}  // namespace composition
