/*
 * Shows a cancelled transaction's own description first, then passes every failure on to
 * composition::reportFailure.
 */
#include "phrases/phrasesUi.h"

#include "composition/Transact.h"
#include "platform/ui/MsgBox.h"

namespace phrases {

void reportFailure(const std::exception& e) {
    if (dynamic_cast<const composition::TransactionCancelled*>(&e)) ui::MsgBox(QString::fromUtf8(e.what()));
    composition::reportFailure(e);
}

}  // namespace phrases
