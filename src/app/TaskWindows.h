#pragma once
// The windows that the main window opens from its task buttons and its File menu. Each
// factory builds a fresh window (or returns nullptr while that window does not exist
// yet; the main window then does nothing).

#include <functional>

class QDialog;

namespace app {

QDialog* makeKihon();           // 基本設定 (task button 1)
QDialog* makeMakesentaku();     // 作成・改訂 (task button 2)
QDialog* makeExport();          // データをWordへ送る (task button 3)
QDialog* makeDicsentaku();      // ディクショナリ管理 (task button 4)
QDialog* makeCopy01();          // 他社データ取込 (task button 5)
QDialog* makeDBSakuseiSub();    // File 0 新規作成
QDialog* makeDBSentaku();       // File 1 会社指定
QDialog* makeBackup();          // File 3 ﾊﾞｯｸｱｯﾌﾟ
QDialog* makeSaiteki();         // File 4 最適化
QDialog* makeDBSakujyo();       // File 6 会社削除

// The windows by role, as the main window asks for them.
enum class TaskWindow { Kihon, Makesentaku, Export, Dicsentaku, Copy01, DBSakuseiSub, DBSentaku, Backup, Saiteki, DBSakujyo };
QDialog* makeTaskWindow(TaskWindow which);

// Sets the window hooks through which lower layers open windows of upper layers
// (platform/ui/WindowHook.h): each upper layer's registration function is called here. Main
// calls it at start-up, the tests' main too.
void registerWindows();

// Tests: the override builds the windows instead of the factories above; an empty
// function restores them.
void setTaskWindowOverride(std::function<QDialog*(TaskWindow)> override);

}  // namespace app
