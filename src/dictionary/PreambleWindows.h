#pragma once
// The preamble editors that the regulation record editor opens for its current regulation.
// The caller sets gBunshoCode, gKiteiCode and gBunshoShubetsu first; the editor changes none
// of them.

#include <QString>

class QDialog;

namespace dictionary {

// The editor of the preamble of the regulation `kiteiCode`: the editor of a shipped
// regulation's pieces below "70", the row editor of a user regulation from "70".
QDialog* makePreambleEditor(const QString& kiteiCode);

}  // namespace dictionary
