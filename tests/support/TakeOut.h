#pragma once
// Elements taken out of a company's composition as 選択解除 of their rows takes them out:
// named by their codes, or as the creation-order refusal names them in its way out.

#include <gtest/gtest.h>

#include <QString>

#include "company/Levels.h"

namespace testing_support {

// The element of the level at the key out of the composition of gConn, with everything below
// it.
void takeOut(company::Kind kind, const company::ElementKey& key);

// The element of the regulation the creation-order refusal names ("第８章（賃金）",
// "第５６条（賃金）", "第２９条（遅刻、早退及び欠勤）第３項第２号"), found by its numbers in the
// document data the refusal was given for, out of the composition.
void takeOutNamed(const QString& style, const QString& kitei, const QString& name);

}  // namespace testing_support
