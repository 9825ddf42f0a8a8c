#pragma once
// The wording by which a paragraph or item of a regulation names the ones before it, read from
// its text: 前項 and 前号 the one before, 前２項 (前二項) the two before, 前各項 and 前各号 every
// one before. The creation order's way out and the template build's check of defined terms
// follow the same reading.

#include <QString>
#include <algorithm>
#include <vector>

#include "company/Levels.h"

namespace company {

struct WordedAgainst {
    Kind level = Kind::Paragraph;  // Paragraph (…項) or Item (…号): the level counted
    QString words;                 // as the text has them: 前項, 前２項, 前各号
    int count = 1;                 // how many before it are named (when not every)
    bool every = false;            // 前各項, 前各号: every one before, and it still reads right while one is left
    // How many of `before` siblings the wording names.
    int named(int before) const { return every ? before : std::min(count, before); }
};

// Each such wording of the text, in order.
std::vector<WordedAgainst> wordedAgainst(const QString& text);

}  // namespace company
