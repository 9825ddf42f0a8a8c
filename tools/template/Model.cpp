/*
 * Gives the element kinds their words in the source and turns a location into the text shown in
 * error messages. describe takes its words for the levels below the paragraph from directiveWord,
 * as the element keys in Checks.cpp do, so both name a kind alike.
 */
#include "template/Model.h"

namespace template_source {

QString directiveWord(Kind kind) {
    switch (kind) {
        case Kind::Title: return QStringLiteral("規程");
        case Kind::Preamble: return QStringLiteral("前文");
        case Kind::Chapter: return QStringLiteral("章");
        case Kind::Article: return QStringLiteral("条");
        case Kind::Paragraph: return QStringLiteral("項");
        case Kind::Item: return QStringLiteral("号");
        case Kind::Circled: return QStringLiteral("丸");
        case Kind::Kana: return QStringLiteral("イロハ");
        case Kind::Terminator: break;
    }
    // Reached for Terminator, which has no word of its own here.
    return company::kindCode(kind);
}

const std::vector<Kind>& targetKinds() {
    // Built on the first call and then shared by reference, in the order of treeKinds.
    static const std::vector<Kind> kinds = [] {
        std::vector<Kind> k;
        for (Kind kind : company::treeKinds())
            if (kind != Kind::Preamble) k.push_back(kind);
        return k;
    }();
    return kinds;
}

const QStringList& rowTables() {
    static const QStringList tables = {kStyleTable, kActionTable, kCompanyTable, kPartyTable};
    return tables;
}

QString Location::describe() const {
    if (kind == Kind::Preamble)
        return directiveWord(Kind::Preamble) + (piece.isEmpty() ? QString() : QStringLiteral(" piece ") + piece);
    QString s = QStringLiteral("条 %1 項 %2").arg(key.joCode, key.kouCode);
    // Levels with an empty code are skipped: article 5, paragraph 2 and item 3 give "条 5 項 2 号 3".
    for (Kind k : {Kind::Item, Kind::Circled, Kind::Kana})
        if (!key.code(k).isEmpty()) s += QLatin1Char(' ') + directiveWord(k) + QLatin1Char(' ') + key.code(k);
    if (!piece.isEmpty()) s += QStringLiteral(" piece ") + piece;
    return s;
}

}  // namespace template_source
