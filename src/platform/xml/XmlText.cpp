/*
 * Copies text one UTF-16 unit at a time, pairing surrogates itself because allowed() lets them
 * through.
 */
#include "platform/xml/XmlText.h"

namespace xml {

QString cleaned(QStringView text) {
    QString out;
    out.reserve(text.size());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate()) {
            if (i + 1 < n && text[i + 1].isLowSurrogate()) {
                out += c;
                // The increment consumes the low half, so the next turn doesn't take it for a lone
                // one.
                out += text[++i];
            } else {
                out += QLatin1Char('?');
            }
        } else if (c.isLowSurrogate()) {
            out += QLatin1Char('?');
        } else if (allowed(c.unicode())) {
            // Anything else is dropped without a mark: a, U+0001, b gives "ab".
            out += c;
        }
    }
    return out;
}

}  // namespace xml
