#include "import/Import.h"

#include <stdexcept>

namespace importing {

using company::Kind;

const std::vector<ImportLevel>& importLevels() {
    static const std::vector<ImportLevel> all = {
        {Kind::Title, QStringLiteral("規則・規程・労使協定")},
        {Kind::Chapter, QStringLiteral("章")},
        {Kind::Article, QStringLiteral("条")},
        {Kind::Paragraph, QStringLiteral("項")},
        {Kind::Item, QStringLiteral("号")},
        {Kind::Circled, QStringLiteral("①～⑳")},
        {Kind::Kana, QStringLiteral("イ～ネ")},
    };
    return all;
}

const ImportLevel& importLevel(Kind kind) {
    for (const ImportLevel& l : importLevels())
        if (l.kind == kind) return l;
    throw std::logic_error("no import of this level");
}

}  // namespace importing
