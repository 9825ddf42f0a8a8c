#pragma once
// The import of an element of another company's dictionary into the company in use: the
// levels an import chooses among, as the element page and the messages name them.

#include <QString>
#include <vector>

#include "company/Levels.h"

namespace importing {

// A level that can be imported, with its name in the page and in the messages
// (規則・規程・労使協定, 章, 条, 項, 号, ①～⑳, イ～ネ).
struct ImportLevel {
    company::Kind kind;
    QString name;
};

// The seven levels, a regulation first: level k of the element page is importLevels()[k - 1].
const std::vector<ImportLevel>& importLevels();
// The level of a kind (the title row for a regulation); a logic error for the preamble.
const ImportLevel& importLevel(company::Kind kind);

}  // namespace importing
