#pragma once
// Japanese text services: CP932 byte lengths, width folding, era dates, dates as the
// user types them, the labels of circled and kana sub-items, and how a text shows on
// screen.

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

namespace jptext {

// Length in CP932 bytes: ASCII and half-width katakana count 1, other characters 2,
// a character CP932 cannot hold counts 1 (it would become "?").
int sjisLength(const QString& text);

// Digits only: "０１２" <-> "012". Other characters are left as they are.
QString toHalfWidthDigits(const QString& text);
QString toFullWidthDigits(const QString& text);
// Whole ASCII range (letters, digits, signs, blank) and the half-width katakana to full
// width (ｶﾞ as ガ); back, the ASCII range only.
QString toFullWidth(const QString& text);
QString toHalfWidth(const QString& text);

// Parses a date as a user types it: y/m/d with "/", "-" or ".", y年m月d日, four-digit
// Gregorian years, and era forms (令和8年4月1日, 令和元年5月1日, R8/4/1, H31.4.30).
// Full-width digits are accepted. Returns nullopt for anything that is not a real date.
std::optional<QDate> parseDate(const QString& text);

// The era that contains the date: "明治", "大正", "昭和", "平成", "令和"; empty before 明治.
QString eraName(const QDate& date);
// The year within that era (1 for the first year); 0 before 明治.
int eraYear(const QDate& date);
// "令和08年4月1日": era name, two-digit era year, month and day without padding.
QString eraDate(const QDate& date);
// The era name of today (for blank date lines filled in by hand).
QString currentEraName();

// ①..⑳ for 1..20; empty outside that range.
QString maruLabel(int n);
// イ, ロ, ハ, ... for 1..20 (イロハ order); empty outside that range.
QString irohaLabel(int n);

// True for a character that puts nothing visible on the screen: blanks (White_Space),
// controls, the default-ignorable code points (format characters, variation selectors,
// the Hangul fillers, tags, ...) and what is blank or empty by design, which no Unicode
// property marks (U+2800 BRAILLE PATTERN BLANK, U+303F IDEOGRAPHIC HALF FILL SPACE, U+1D159
// MUSICAL SYMBOL NULL NOTEHEAD; U+FFFC OBJECT REPLACEMENT CHARACTER, which the windows draw as
// nothing, and U+16FE4 KHITAN SMALL SCRIPT FILLER).
bool showsNothing(char32_t c);
// What a character is when it stands for no character a reader can tell apart: a noncharacter
// (U+FDD0..U+FDEF, and the last two code points of every plane), a code point no character is
// assigned to, a private-use character (a 外字: whatever this computer's fonts draw for it, if
// anything), or U+FFFD, which stands for a character lost in a conversion. Each shows as a box,
// a sign or nothing, as the font has it: two different ones look alike.
enum class Unreadable { None, Noncharacter, Unassigned, PrivateUse, Replacement };
Unreadable unreadable(char32_t c);
// True for a combining mark (categories Mn, Mc, Me): it is drawn on the character before
// it and shows nothing sensible without one.
bool isCombiningMark(char32_t c);
// The characters for which showsNothing is true, as ranges of code points (first, last) in
// order, U+0000 left out: the same set for a reader that asks it of many texts at once (a
// pattern of the database engine).
const std::vector<std::pair<char32_t, char32_t>>& showsNothingRanges();
// True for a character that shows nothing a reader can read where no visible character stands
// before it: one that shows nothing (showsNothing), a combining mark (drawn on the character
// before it: alone, a stray sign or nothing), and one that stands for no character
// (unreadable: a 外字, an unassigned code point, a noncharacter, U+FFFD).
bool showsNothingAlone(char32_t c);
// The characters for which showsNothingAlone is true, as ranges as showsNothingRanges gives them.
const std::vector<std::pair<char32_t, char32_t>>& showsNothingAloneRanges();
// True for a text of no character but those (the empty text too): as a value it shows nothing,
// a title, a name or a heading of it is no title at all.
bool showsNoCharacter(const QString& text);
// A character as a message names it by its code point: "U+3000".
QString codePoint(char32_t c);
// The code points of the characters of the text that show nothing alone, each once, in the
// order they first stand: "U+3000", "U+200B"; for a message that names what a value that
// looks empty holds, so that one character is told from another.
QStringList codePointsShowingNothing(const QString& text);

// True for a character that continues a name written before or after it, so that a name read
// in a text stands whole only where none stands beside it: a kanji (々 and 〆 with them), a
// katakana (ー with them, either width), a letter or a figure of any script, and the middle dot
// that joins the words of one name (・, ･). Hiragana, punctuation, brackets, blanks, marks drawn
// on the character before and signs end a name.
bool continuesAName(char32_t c);

// The text as it shows, in the characters typed: what draws nothing and takes no room (a
// format character, a zero-width space, a variation selector) left out wherever it stands, and
// what shows nothing at either end (blanks, fillers, blank symbols, a mark before the first
// character it could be drawn on); the blanks inside stay as they are. For a name made of a text
// (a file's, a title's as the documents print it), which carries nothing a reader cannot see.
QString asShown(const QString& text);

// The text as a reader sees it: what draws nothing and takes no room left out, blanks at
// either end left out, each run of blanks inside (spaces, Hangul fillers, blank symbols)
// as one blank, a compatibility character drawn as the characters it stands for (a Kangxi
// radical as its ideograph, ㈱ as (株); not a width form, a circled digit or the like, which
// look otherwise), a radical or a stroke as the ideograph Unicode's data of look-alikes give
// for it (⻑ as 長, ㇐ as 一), and the rest in composed form (NFC); two texts that look alike
// give the same form.
QString shownForm(const QString& text);

}  // namespace jptext
