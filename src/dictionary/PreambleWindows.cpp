#include "dictionary/PreambleWindows.h"

#include "dictionary/frmDic02.h"

namespace dictionary {

QDialog* makePreambleEditor(const QString& kiteiCode) {
    // Codes from "70" are the user's regulations, whose row editor is still to come.
    if (kiteiCode.toInt() < 70) return new frmDic02;
    return nullptr;
}

}  // namespace dictionary
