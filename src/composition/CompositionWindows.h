#pragma once
// Factories of the windows of the composition chain. Windows that replace one another hand
// these to the navigator (ui::handOver); each builds a fresh window. Windows of upper layers
// are reached through hooks (platform/ui/WindowHook.h) that those layers set.

#include "company/Levels.h"
#include "platform/ui/WindowHook.h"

#include <QString>
#include <QStringList>

class QDialog;

namespace composition {

QDialog* makeMakesentaku();       // the regulation list
QDialog* makeMakesentakuSub();    // the regulation row view
QDialog* makeMakesentakuSub2();   // the article row view
QDialog* makeKaijoDialog();       // the removal dialog
QDialog* makeTsuikaDialog();      // the insert dialog

// The title a row view shows ("条までの設定", "項以下の設定").
QString rowViewTitle(company::RowView view);
// The row views a user closes, in order, to come back from one to the main window: the view
// itself, and the regulation view that the article view's 閉じる shows again.
QStringList rowViewsToClose(company::RowView view);
// The action of an article's line in the regulation view that shows the article view.
inline constexpr char kArticleViewAction[] = "5";

// Hands the row view that lists the levels of `view` to the navigator, to be shown once the
// calling window has closed: it reads its rows anew (its reload flag set) and shows the row
// that RowViewForm::showOnReturn named. Every way back to a row view goes through here.
void showRowViewAgain(company::RowView view);

// The embedded-phrase editor of one article (gBunshoCode, gKiteiCode, gShoCode, gJoCode): a
// window of the phrases layer, which sets the hook; makeGokusentaku01 gives nullptr while
// the hook is unset.
ui::WindowHook& gokusentaku01Window();
QDialog* makeGokusentaku01();

// The four placeholder lists of the regulation list's Excel buttons, and their command (the
// phrases layer sets it): writes the list of a regulation and opens it.
enum class PlaceholderList { Basic, Phrases, References, Templates };
ui::Hook<void(PlaceholderList, const QString& bunsho, const QString& kitei)>& placeholderListCommand();

}  // namespace composition
