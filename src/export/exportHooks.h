#pragma once
// The window that the export window's 埋込語句の設定 opens, which lives with the phrase
// settings.

class QDialog;

namespace exporting {

// The phrase settings' article chooser for the regulation in gBunshoCode and gKiteiCode;
// the phrase layer builds it.
QDialog* makeGokusentakuSub();

}  // namespace exporting
