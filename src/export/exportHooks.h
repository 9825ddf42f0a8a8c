#pragma once
// The window that the export window's 埋込語句の設定 opens, which lives with the phrase
// settings.

class QDialog;

namespace exporting {

// The phrase settings' article chooser for the regulation in gBunshoCode and gKiteiCode;
// nullptr while it does not exist (the button then opens nothing).
QDialog* makeGokusentakuSub();

}  // namespace exporting
