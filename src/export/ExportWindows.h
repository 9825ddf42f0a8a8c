#pragma once
// The window that the export window's 埋込語句の設定 opens, which lives with the phrase
// settings (an upper layer): the phrases layer sets the hook (platform/ui/WindowHook.h).

#include <QString>

#include "platform/ui/WindowHook.h"

class QDialog;

namespace exporting {

// The phrase settings' article chooser for the regulation in gBunshoCode and gKiteiCode;
// makeGokusentakuSub gives nullptr while the hook is unset (the button then opens nothing).
ui::WindowHook& gokusentakuSubWindow();
QDialog* makeGokusentakuSub();

// The title the export window shows.
inline const QString kExportTitle = QStringLiteral("データエクスポート");
// What a message of the export window adds when it sends the user to ［作成・改訂］, which is
// on the main window: that it cannot be pressed while the export window is open, which window
// to close first, and that closing it loses nothing (ui::closeFirst).
QString compositionOutOfReach();
// The same for ［ディクショナリ管理］.
QString dictionaryOutOfReach();
// The same for both, where a message offers a way through each.
QString compositionAndDictionaryOutOfReach();

}  // namespace exporting
