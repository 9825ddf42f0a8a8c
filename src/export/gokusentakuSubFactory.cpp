#include "export/exportHooks.h"

namespace exporting {

// The phrase settings window is not built yet: 埋込語句の設定 opens nothing.
QDialog* makeGokusentakuSub() { return nullptr; }

}  // namespace exporting
