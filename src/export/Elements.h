#pragma once
// How the replacement and the creation-order check key what they read of a regulation: the
// regulation by its code, and an element of it by its level and its codes down to it.

#include <QString>

#include "company/Levels.h"

namespace exporting {

// A regulation named by its code, for the conditions of its rows.
company::ElementKey regulationKey(const QString& code, const QString& style = QString());

// An element of a regulation: its level and its codes down to it (the writing style and
// the regulation are the same for every element a table here holds).
struct Element {
    company::Kind kind;
    company::ElementKey codes;
    bool operator==(const Element&) const = default;
};
size_t qHash(const Element& e, size_t seed = 0) noexcept;

Element elementOf(company::Kind kind, const company::ElementKey& key);

}  // namespace exporting
