#include "composition/compositionWindows.h"
#include "export/exportHooks.h"
#include "phrases/frmGokusentakuSub.h"
#include "phrases/frmGokusentaku_01.h"

// The article row view's 埋込語句の設定 opens the phrase settings of its article.
namespace composition {

QDialog* makeGokusentaku01() { return new frmGokusentaku_01; }

}  // namespace composition

// The export window's 埋込語句の設定 opens the article chooser of its regulation.
namespace exporting {

QDialog* makeGokusentakuSub() { return new frmGokusentakuSub; }

}  // namespace exporting
