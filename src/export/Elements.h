#pragma once
// How the replacement and the creation-order check key what they read of a regulation: the
// regulation by its code, and an element of it by its level and its codes down to it.

#include <QString>

#include "company/Levels.h"

namespace exporting {

// A regulation named by its code, for the conditions of its rows.
company::ElementKey regulationKey(const QString& code, const QString& style = QString());

// An element of a regulation: its level and its codes down to it, without the writing style and
// the regulation (the same for every element a table here holds).
using company::Element;
Element elementOf(company::Kind kind, const company::ElementKey& key);

}  // namespace exporting
