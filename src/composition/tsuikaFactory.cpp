/*
 * Creates the insert dialog without a parent widget, leaving its lifetime to the caller.
 */
#include "composition/compositionWindows.h"
#include "composition/frmMakesentaku_tsuika.h"

namespace composition {

QDialog* makeTsuikaDialog() { return new frmMakesentaku_tsuika; }

}  // namespace composition
