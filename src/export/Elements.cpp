/*
 * Makes regulation keys, and element keys that hold only within one regulation.
 */
#include "export/Elements.h"

namespace exporting {

using company::ElementKey;
using company::Kind;

ElementKey regulationKey(const QString& code, const QString& style) { return ElementKey::fromCodes(style, code, {}); }

Element elementOf(Kind kind, const ElementKey& key) {
    ElementKey codes = key.upTo(kind);
    // Only the copy is cleared; the same codes in two regulations then give equal elements.
    codes.bunshoCode.clear();
    codes.kiteiCode.clear();
    return {kind, codes};
}

}  // namespace exporting
