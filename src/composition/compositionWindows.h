#pragma once
// Factories of the windows of the composition chain. Windows that replace one another hand
// these to the navigator (ui::handOver); each builds a fresh window.

class QDialog;

namespace composition {

QDialog* makeMakesentaku();       // the regulation list
QDialog* makeMakesentakuSub();    // the regulation row view
QDialog* makeMakesentakuSub2();   // the article row view
QDialog* makeKaijoDialog();       // the removal dialog
// The insert dialog; nullptr while it does not exist (the hand-over then shows nothing).
QDialog* makeTsuikaDialog();
// The embedded-phrase editor of one article (gBunshoCode, gKiteiCode, gShoCode, gJoCode).
QDialog* makeGokusentaku01();

}  // namespace composition
