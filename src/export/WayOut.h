#pragma once
// What to deselect so that what is left of a regulation reads right, named as the row views of
// 作成・改訂 find it: the elements given go, and with them, by the one rule of company/WayOut.h,
// what refers to them, is worded against them or uses a term they define, until nothing left
// names what goes; and what already names an element that is not selected (a reference to
// it, wording against it, a term defined only in it) goes too. The name of a regulation
// (company::kRegulationNameKind) names no element: nothing goes for it. The creation-order refusal
// names it for the references to regulations not built, 置換's report for what it lists.

#include <QSet>
#include <QString>
#include <QStringList>

#include "export/ElementNames.h"
#include "export/Elements.h"
#include "platform/db/Connection.h"

namespace exporting {

// The elements of the regulation's document data that go for `holding` to go, read in the
// words as the dictionary holds them: each named once, in document order, without what goes
// with an element named before it, with the heading of its article or chapter (the row views
// show headings, not numbers): "第２９条（遅刻、早退及び欠勤）第３項", "第５６条（賃金）",
// "第８章（賃金）". With `sayWhole`, an article or chapter that goes whole says so
// ("第２４条（顧客等の言動への対応）全体"). A list longer than a message names (20) begins with
// as many as it names that can go alone, what refers to them among them, so that following the
// first part leaves nothing naming what went, each named as the whole list names it (an article
// or chapter that goes whole once, whole); the rest follow. Nothing when no article of the
// regulation would be left.
QStringList deselections(db::Connection& conn, const QString& code, const QSet<Element>& holding, ElementNames& names,
                         bool sayWhole = false);

// What 置換's report advises to deselect instead of selecting again: everything that must go
// for what it lists (the references left as markers, the kept texts worded against what is not
// selected, the terms whose definition is not selected) to read right, in the form above,
// articles and chapters that go whole said so; over the document data as read
// (documentElements) and named by `names`.
struct DocumentElements;
QStringList deselectionsForReport(db::Connection& conn, const QString& code, const DocumentElements& d,
                                  ElementNames& names);

// What a name of deselectionsForReport adds for an article or a chapter that goes whole.
inline const QString kGoesWhole = QStringLiteral("全体");

// Where the elements a list of deselections names are deselected in 作成・改訂, as the messages
// that give such a list say it before it: chapters and articles in 条までの設定, 項 and 号 in their
// article's 項以下の設定, and the preamble, where the list names it, in 条までの設定.
QString whereDeselected(const QStringList& deselect);

}  // namespace exporting
