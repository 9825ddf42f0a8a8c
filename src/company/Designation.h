#pragma once
// How the documents designate an element by its number at its level: 第N章, 第N条, 第N項, 第N号
// (the number in full-width digits before the level's counter word), a circled or kana sub-item
// by its symbol (③, ハ). The Word output, the references, the names the messages give and the
// 選択解除 question print an element's number alike.

#include <QString>
#include <QVariant>
#include <functional>

#include "company/Levels.h"

namespace company {

// The counter word of a level designated by number (章, 条, 項, 号); empty for the others.
QString counterOf(Kind kind);
// A number in full-width digits, as the designations print it (第１２条).
QString wideNumber(const QVariant& number);
// The symbol of a sub-item numbered `number` (compared as the text of the number, so that 7
// counts and 07 or 7.5 do not): ①..⑳, イ..ネ; ● and ■ beyond 1 to 20 or for no value; empty
// for a level without symbols.
QString symbolOf(Kind kind, const QVariant& number);
// The designation of an element numbered `number` at its level: 第N章, 第N条, 第N項, 第N号,
// or the symbol of a sub-item (empty for a level the documents do not number).
QString designation(Kind kind, const QVariant& number);

// How every message names an element by its numbers, whatever it says of it (nothing for the
// regulation itself, named by its name): the preamble as 前文; a chapter by its designation and its heading (第２章（総則）); an element of an article
// by the designations from its article down to it (第４条第１項第２号), the article's heading
// after its number where one is given (第３条（定義）); a chapter or an article without a number
// by its heading (「総則」の章: one not selected). `numberAt` gives the number of each of those
// levels (none: not numbered); `heading` is the chapter's or the article's. Never a marker: a
// text is not quoted.
QString numberedName(Kind kind, const std::function<QVariant(Kind)>& numberAt, const QString& heading = {});

}  // namespace company
