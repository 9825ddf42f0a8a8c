/*
 * Holds the hook through which an upper layer supplies the article chooser, and builds hints that
 * differ only in the windows they name.
 */
#include "export/ExportWindows.h"

#include "platform/ui/MessageText.h"

namespace exporting {

// Built on the first call, so setting the hook during static initialisation is not too early.
ui::WindowHook& gokusentakuSubWindow() {
    static ui::WindowHook hook;
    return hook;
}

QDialog* makeGokusentakuSub() { return gokusentakuSubWindow().make(); }

QString compositionOutOfReach() {
    return ui::outOfReach(QStringLiteral("作成・改訂"), {kExportTitle}, QStringLiteral("作成したデータ"));
}

QString dictionaryOutOfReach() {
    return ui::outOfReach(QStringLiteral("ディクショナリ管理"), {kExportTitle}, QStringLiteral("作成したデータ"));
}

QString compositionAndDictionaryOutOfReach() {
    return ui::outOfReach({QStringLiteral("作成・改訂"), QStringLiteral("ディクショナリ管理")}, {kExportTitle},
                          QStringLiteral("作成したデータ"));
}

}  // namespace exporting
