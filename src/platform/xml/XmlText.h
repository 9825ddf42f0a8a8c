#pragma once
// The characters an XML document can hold. The .docx and the .xlsx writers both pass every
// text through here, so that a value holding a character XML forbids (a control character
// other than tab and line breaks, U+FFFE, U+FFFF, half a surrogate pair) never makes a file
// that a reader refuses.

#include <QString>
#include <QStringView>

namespace xml {

// True for a UTF-16 code unit that may stand in XML 1.0 text. Surrogates pass here: whether
// they form a pair is decided by cleaned().
constexpr bool allowed(char16_t c) {
    return c >= 0x20 ? c < 0xFFFE : (c == u'\t' || c == u'\n' || c == u'\r');
}

// The text without the characters XML cannot hold; half a surrogate pair becomes "?".
QString cleaned(QStringView text);

}  // namespace xml
