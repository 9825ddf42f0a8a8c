#include "phrases/PhrasesWindows.h"

#include "composition/CompositionWindows.h"
#include "export/ExportWindows.h"
#include "phrases/ExcelLists.h"
#include "phrases/frmGokusentakuSub.h"
#include "phrases/frmGokusentaku_01.h"

namespace phrases {

void registerWindows() {
    // The article row view's 埋込語句の設定 opens the phrase settings of its article.
    composition::gokusentaku01Window().set([] { return new frmGokusentaku_01; });
    // The export window's 埋込語句の設定 opens the article chooser of its regulation.
    exporting::gokusentakuSubWindow().set([] { return new frmGokusentakuSub; });
    // The regulation list's Excel buttons write and open the placeholder lists.
    composition::placeholderListCommand().set(runPlaceholderList);
}

}  // namespace phrases
