#include "composition/compositionWindows.h"
#include "phrases/frmGokusentaku_01.h"

// The article row view's 埋込語句の設定 opens the phrase settings of its article.
namespace composition {

QDialog* makeGokusentaku01() { return new frmGokusentaku_01; }

}  // namespace composition
