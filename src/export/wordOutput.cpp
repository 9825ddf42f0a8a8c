#include "export/exportHooks.h"

#include "export/frmExport.h"

namespace docdata {

// The Word output is not built yet: データをWordへ送る writes nothing.
void sendToWord(frmExport& window) { (void)window; }

}  // namespace docdata
