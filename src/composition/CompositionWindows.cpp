/*
 * Builds the windows of the composition chain and keeps the table that links each row view to its
 * reload flag, factory, title and the view behind it. Titles, the closing order and the return to
 * a view are all looked up there, while windows of upper layers come through hooks.
 */
#include "composition/CompositionWindows.h"

#include <algorithm>
#include <iterator>

#include "composition/frmMakesentaku.h"
#include "composition/frmMakesentakuSub.h"
#include "composition/frmMakesentakuSub2.h"
#include "composition/frmMakesentaku_kaijo.h"
#include "composition/frmMakesentaku_tsuika.h"
#include "globals/Globals.h"
#include "platform/ui/Modal.h"

namespace composition {

QDialog* makeMakesentaku() { return new frmMakesentaku; }
QDialog* makeMakesentakuSub() { return new frmMakesentakuSub; }
QDialog* makeMakesentakuSub2() { return new frmMakesentakuSub2; }
QDialog* makeKaijoDialog() { return new frmMakesentaku_kaijo; }
QDialog* makeTsuikaDialog() { return new frmMakesentaku_tsuika; }

namespace {
// The row views: what each lists, the flag that makes it read its rows, and its window.
struct RowViewWindow {
    company::RowView view;
    bool* reload;
    QDialog* (*make)();
    const char* title;
    company::RowView back;  // the view its 閉じる shows again (None: the main window)
};
// Following back from any entry must end at None, since rowViewsToClose walks these links until it
// gets there. Titles are UTF-8 bytes, decoded where they are used.
const RowViewWindow kRowViews[] = {
    {company::RowView::Regulation, &gSubSaiHyouji, makeMakesentakuSub, "条までの設定", company::RowView::None},
    {company::RowView::Article, &gSub2SaiHyouji, makeMakesentakuSub2, "項以下の設定", company::RowView::Regulation},
};
}  // namespace

QString rowViewTitle(company::RowView view) {
    for (const RowViewWindow& w : kRowViews)
        if (w.view == view) return QString::fromUtf8(w.title);
    return {};
}

// For Article the result is "項以下の設定" then "条までの設定"; for Regulation just the latter; for None an
// empty list. A view absent from the table ends the walk.
QStringList rowViewsToClose(company::RowView view) {
    QStringList out;
    for (company::RowView v = view; v != company::RowView::None;) {
        const auto w = std::find_if(std::begin(kRowViews), std::end(kRowViews), [&](const RowViewWindow& r) { return r.view == v; });
        if (w == std::end(kRowViews)) break;
        out << QString::fromUtf8(w->title);
        v = w->back;
    }
    return out;
}

// The flag is raised before the hand-over, so the new window finds it set. A view absent from the
// table does nothing.
void showRowViewAgain(company::RowView view) {
    for (const RowViewWindow& w : kRowViews)
        if (w.view == view) {
            *w.reload = true;
            ui::handOver(w.make);
        }
}

ui::WindowHook& gokusentaku01Window() {
    // A function-local static is built on first use and shared by every caller, so the hook that a
    // layer sets is the one makeGokusentaku01 calls.
    static ui::WindowHook hook;
    return hook;
}
QDialog* makeGokusentaku01() { return gokusentaku01Window().make(); }

ui::Hook<void(PlaceholderList, const QString&, const QString&)>& placeholderListCommand() {
    static ui::Hook<void(PlaceholderList, const QString&, const QString&)> hook;
    return hook;
}

}  // namespace composition
