#include "dictionary/PreambleWindows.h"

#include "dictionary/Kitei.h"
#include "dictionary/frmDic02.h"
#include "dictionary/frmDic02_2.h"

namespace dictionary {

QDialog* makePreambleEditor(const QString& kiteiCode) {
    // A shipped regulation's editor, else the user's.
    if (company::isShippedCode(company::Kind::Title, kiteiCode)) return new frmDic02;
    return new frmDic02_2;
}

}  // namespace dictionary
