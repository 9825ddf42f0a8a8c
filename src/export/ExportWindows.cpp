#include "export/ExportWindows.h"

#include "platform/ui/MessageText.h"

namespace exporting {

ui::WindowHook& gokusentakuSubWindow() {
    static ui::WindowHook hook;
    return hook;
}

QDialog* makeGokusentakuSub() { return gokusentakuSubWindow().make(); }

QString compositionOutOfReach() {
    return QStringLiteral("［作成・改訂］はメイン画面にあり、この画面を開いている間は押せません。") +
           ui::closeFirst({kExportTitle}, QStringLiteral("作成したデータ"));
}

}  // namespace exporting
