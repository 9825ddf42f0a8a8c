#pragma once
// Elements taken out of a company's composition as 選択解除 of their rows takes them out:
// named by their codes, or as the creation-order refusal names them in its way out. And what
// the way out acts on: a paragraph of the dictionary made to refer to another regulation.

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include "company/Levels.h"

namespace testing_support {

// The element of the level at the key out of the composition of gConn, with everything below
// it.
void takeOut(company::Kind kind, const company::ElementKey& key);

// The element of the regulation the creation-order refusal names ("第８章（賃金）",
// "第５６条（賃金）", "第２９条（遅刻、早退及び欠勤）第３項第２号"), found by its numbers in the
// document data the refusal was given for, out of the composition.
void takeOutNamed(const QString& style, const QString& kitei, const QString& name);

// The paragraph of gConn's dictionary (every style) made to name another regulation by the
// reference ◆code◆ where it names it in words, as a company may word its own dictionary:
// `words` in its text become the marker (the pieces' 変数番号 set), and the reference's row
// points at `target`, a regulation or one of its articles or paragraphs ({"02"},
// {"02", "0021", "01"}). Before composing: the composition takes the dictionary's text.
void referByReference(const QString& kitei, const QString& article, const QString& paragraph, const QString& words,
                      const QString& code, const QStringList& target);

}  // namespace testing_support
