#pragma once
// The window that the export window's 埋込語句の設定 opens, which lives with the phrase
// settings (an upper layer): the phrases layer sets the hook (platform/ui/WindowHook.h).

#include "platform/ui/WindowHook.h"

class QDialog;

namespace exporting {

// The phrase settings' article chooser for the regulation in gBunshoCode and gKiteiCode;
// makeGokusentakuSub gives nullptr while the hook is unset (the button then opens nothing).
ui::WindowHook& gokusentakuSubWindow();
QDialog* makeGokusentakuSub();

}  // namespace exporting
