#include "dictionary/PreambleWindows.h"

namespace dictionary {

QDialog* makePreambleEditor(const QString& /*kiteiCode*/) { return nullptr; }

}  // namespace dictionary
