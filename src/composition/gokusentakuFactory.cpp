#include "composition/compositionWindows.h"

namespace composition {

// The embedded-phrase editor of an article is not built yet: 埋込語句の設定 opens nothing.
QDialog* makeGokusentaku01() { return nullptr; }

}  // namespace composition
