#pragma once
// The wording by which a paragraph or item of a regulation names the ones before it, read from
// its text: 前項 and 前号 the one before, 前２項 (前二項) the two before, 前各項 and 前各号 every
// one before; and the words by which it introduces those below it (次の各号, 次に掲げる). The
// way out (company/WayOut.h), the report of 設定項目の置換 and the template build's check of
// defined terms follow the same reading.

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

// Each wording of the text against the 項 or 号 before it, in order.
std::vector<WordedAgainst> wordingsAgainstThoseBefore(const QString& text);

// The words by which a text introduces the elements below it (次の各号, 次に掲げる); empty
// when it introduces none.
QString introduction(const QString& text);

}  // namespace company
