#include "composition/compositionWindows.h"

namespace composition {

// The insert dialog is not built yet: the row views' insert actions hand over nothing.
QDialog* makeTsuikaDialog() { return nullptr; }

}  // namespace composition
