#include "export/ExportWindows.h"

namespace exporting {

ui::WindowHook& gokusentakuSubWindow() {
    static ui::WindowHook hook;
    return hook;
}

QDialog* makeGokusentakuSub() { return gokusentakuSubWindow().make(); }

}  // namespace exporting
