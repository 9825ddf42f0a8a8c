#include "dictionary/PreambleWindows.h"

#include "dictionary/Kitei.h"
#include "dictionary/frmDic02.h"
#include "dictionary/frmDic02_2.h"

namespace dictionary {

QDialog* makePreambleEditor(const QString& kiteiCode) {
    // Codes from "70" are the user's regulations.
    if (kiteiCode.toInt() < kFirstUserKitei) return new frmDic02;
    return new frmDic02_2;
}

}  // namespace dictionary
