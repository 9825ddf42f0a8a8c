#pragma once
// What the export window hands on to work that lives elsewhere: the Word output of its
// データをWordへ送る button, and the phrase settings window of 埋込語句の設定.

class QDialog;
class frmExport;

namespace docdata {

// データをWordへ送る: writes the chosen regulation, agreement or notification as a document
// (the Word output reads the window's choices). Reports its own refusals and failures.
void sendToWord(frmExport& window);

// The phrase settings' article chooser for the regulation in gBunshoCode and gKiteiCode;
// nullptr while it does not exist (the button then opens nothing).
QDialog* makeGokusentakuSub();

}  // namespace docdata
