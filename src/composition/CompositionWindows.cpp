#include "composition/CompositionWindows.h"

#include "composition/frmMakesentaku.h"
#include "composition/frmMakesentakuSub.h"
#include "composition/frmMakesentakuSub2.h"
#include "composition/frmMakesentaku_kaijo.h"
#include "composition/frmMakesentaku_tsuika.h"

namespace composition {

QDialog* makeMakesentaku() { return new frmMakesentaku; }
QDialog* makeMakesentakuSub() { return new frmMakesentakuSub; }
QDialog* makeMakesentakuSub2() { return new frmMakesentakuSub2; }
QDialog* makeKaijoDialog() { return new frmMakesentaku_kaijo; }
QDialog* makeTsuikaDialog() { return new frmMakesentaku_tsuika; }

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
