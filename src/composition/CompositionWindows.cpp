#include "composition/CompositionWindows.h"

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
};
const RowViewWindow kRowViews[] = {
    {company::RowView::Regulation, &gSubSaiHyouji, makeMakesentakuSub},
    {company::RowView::Article, &gSub2SaiHyouji, makeMakesentakuSub2},
};
}  // namespace

void showRowViewAgain(company::RowView view) {
    for (const RowViewWindow& w : kRowViews)
        if (w.view == view) {
            *w.reload = true;
            ui::handOver(w.make);
        }
}

ui::WindowHook& gokusentaku01Window() {
    static ui::WindowHook hook;
    return hook;
}
QDialog* makeGokusentaku01() { return gokusentaku01Window().make(); }

ui::Hook<void(PlaceholderList, const QString&, const QString&)>& placeholderListCommand() {
    static ui::Hook<void(PlaceholderList, const QString&, const QString&)> hook;
    return hook;
}

}  // namespace composition
