#include "platform/jptext/JpText.h"

#include <QRegularExpression>
#include <QStringList>

#include <unicode/calendar.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <unicode/uchar.h>
#include <unicode/uscript.h>
#include <unicode/ucnv.h>
#include <unicode/uspoof.h>
#include <unicode/uset.h>

#include <array>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

namespace jptext {

namespace {

// ---------------------------------------------------------------- CP932

struct ConverterCloser {
    void operator()(UConverter* c) const { ucnv_close(c); }
};
using ConverterPtr = std::unique_ptr<UConverter, ConverterCloser>;

// One converter per thread: ICU converters keep state and are not shareable.
UConverter* cp932Converter()
{
    thread_local ConverterPtr converter = [] {
        UErrorCode status = U_ZERO_ERROR;
        // Microsoft's variant of Shift-JIS (NEC and IBM extensions, 0x5C as backslash).
        ConverterPtr c(ucnv_open("ibm-943_P15A-2003", &status));
        if (U_FAILURE(status))
            return ConverterPtr();
        // A character the code page cannot hold becomes one "?" (ICU's own
        // substitute for this table would be the two bytes FC FC).
        ucnv_setSubstChars(c.get(), "?", 1, &status);
        // Take the table's fallbacks: the JIS-style code points that input methods on
        // this platform produce (〜 U+301C, − U+2212, ‖ U+2016, ¢, £, ¬) land on the
        // CP932 full-width characters a Windows input method would have produced.
        ucnv_setFallback(c.get(), true);
        return U_SUCCESS(status) ? std::move(c) : ConverterPtr();
    }();
    return converter.get();
}

// ---------------------------------------------------------------- eras

struct Era {
    const char16_t* name;
    const char16_t* letter;  // the initial used in short forms such as R8/4/1
    QDate start;             // first day of the era
};

// The five modern eras. 明治 counts its first year from 1 January 1868 (the change
// of era applied to the whole year); the later eras begin on their accession days.
const std::array<Era, 5>& modernEras()
{
    static const std::array<Era, 5> eras = {{
        {u"明治", u"M", QDate(1868, 1, 1)},
        {u"大正", u"T", QDate(1912, 7, 30)},
        {u"昭和", u"S", QDate(1926, 12, 25)},
        {u"平成", u"H", QDate(1989, 1, 8)},
        {u"令和", u"R", QDate(2019, 5, 1)},
    }};
    return eras;
}

struct CalendarSet {
    std::unique_ptr<icu::Calendar> calendar;
    std::unique_ptr<icu::SimpleDateFormat> eraFormat;  // "GGGG": the era's full name
    int32_t meijiEra = -1;                              // ICU's index of 明治
};

CalendarSet& japaneseCalendar()
{
    thread_local CalendarSet set = [] {
        CalendarSet s;
        UErrorCode status = U_ZERO_ERROR;
        const icu::Locale locale("ja_JP@calendar=japanese");
        // Dates have no time of day here: compute in GMT so no zone shift can move the day.
        s.calendar.reset(icu::Calendar::createInstance(icu::TimeZone::getGMT()->clone(), locale, status));
        if (U_FAILURE(status)) {
            s.calendar.reset();
            return s;
        }
        s.eraFormat = std::make_unique<icu::SimpleDateFormat>(icu::UnicodeString(u"GGGG"), locale, status);
        if (U_FAILURE(status)) {
            s.calendar.reset();
            s.eraFormat.reset();
            return s;
        }
        s.eraFormat->setCalendar(*s.calendar);
        s.eraFormat->setTimeZone(*icu::TimeZone::getGMT());
        // 1900 lies well inside 明治 in every version of the era table.
        s.calendar->clear();
        s.calendar->set(UCAL_EXTENDED_YEAR, 1900);  // UCAL_YEAR would count within an era
        s.calendar->set(UCAL_MONTH, UCAL_JANUARY);
        s.calendar->set(UCAL_DATE, 1);
        s.meijiEra = s.calendar->get(UCAL_ERA, status);
        if (U_FAILURE(status))
            s.calendar.reset();
        return s;
    }();
    return set;
}

struct EraOfDate {
    QString name;
    int year = 0;
};

EraOfDate eraOf(const QDate& date)
{
    EraOfDate result;
    const auto& eras = modernEras();
    if (!date.isValid() || date < eras.front().start)
        return result;

    CalendarSet& set = japaneseCalendar();
    if (set.calendar) {
        UErrorCode status = U_ZERO_ERROR;
        set.calendar->clear();
        set.calendar->set(UCAL_EXTENDED_YEAR, date.year());
        set.calendar->set(UCAL_MONTH, date.month() - 1);
        set.calendar->set(UCAL_DATE, date.day());
        const int32_t era = set.calendar->get(UCAL_ERA, status);
        const int32_t year = set.calendar->get(UCAL_YEAR, status);
        const UDate when = set.calendar->getTime(status);
        if (U_SUCCESS(status)) {
            if (era < set.meijiEra) {
                // ICU starts 明治 on its proclamation day in September 1868; the months
                // before it still belong to 明治元年.
                result.name = QString::fromUtf16(eras.front().name);
                result.year = date.year() - eras.front().start.year() + 1;
                return result;
            }
            icu::UnicodeString name;
            set.eraFormat->format(when, name);
            result.name = QString::fromUtf16(name.getBuffer(), name.length());
            result.year = year;
            return result;
        }
    }

    // Without ICU's calendar data the fixed table gives the same answer.
    for (auto it = eras.rbegin(); it != eras.rend(); ++it) {
        if (date >= it->start) {
            result.name = QString::fromUtf16(it->name);
            result.year = date.year() - it->start.year() + 1;
            break;
        }
    }
    return result;
}

// ---------------------------------------------------------------- parsing

// A number of one or two digits that the patterns below have already checked.
int number(const QString& digits) { return digits.toInt(); }

std::optional<QDate> realDate(int year, int month, int day)
{
    const QDate date(year, month, day);
    if (!date.isValid())
        return std::nullopt;
    return date;
}

}  // namespace

int sjisLength(const QString& text)
{
    if (text.isEmpty())
        return 0;
    if (UConverter* converter = cp932Converter()) {
        ucnv_resetFromUnicode(converter);
        UErrorCode status = U_ZERO_ERROR;
        const int32_t bytes = ucnv_fromUChars(converter, nullptr, 0,
                                              reinterpret_cast<const UChar*>(text.utf16()),
                                              static_cast<int32_t>(text.size()), &status);
        if (status == U_BUFFER_OVERFLOW_ERROR || U_SUCCESS(status))
            return bytes;
    }
    // No converter: count by ranges (ASCII and half-width katakana one byte each).
    int bytes = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && QChar::isLowSurrogate(text.at(i + 1).unicode())) {
            ++i;
            bytes += 1;  // outside the code page: one "?"
        } else if (c < 0x80 || (c >= 0xFF61 && c <= 0xFF9F)) {
            bytes += 1;
        } else {
            bytes += 2;
        }
    }
    return bytes;
}

namespace {
// Every digit of the run starting at `from` becomes the same digit of the run at `to`.
QString shiftDigits(const QString& text, char16_t from, char16_t to)
{
    QString result = text;
    for (QChar& c : result) {
        if (c.unicode() >= from && c.unicode() <= from + 9) c = QChar(char16_t(c.unicode() - from + to));
    }
    return result;
}
}  // namespace

QString toHalfWidthDigits(const QString& text) { return shiftDigits(text, u'０', u'0'); }

QString toFullWidthDigits(const QString& text) { return shiftDigits(text, u'0', u'０'); }

namespace {
// The full-width forms of the half-width katakana block U+FF61 to U+FF9F, in its order: the
// punctuation, the letters, the prolonged sound mark and the two sound marks (as spacing
// marks ゛ ゜, which is what they are when they join no letter).
constexpr char16_t kHalfWidthKanaFirst = 0xFF61;
constexpr char16_t kVoicedMark = 0xFF9E, kSemiVoicedMark = 0xFF9F;
const char16_t kFullWidthKana[] =
    u"。「」、・ヲァィゥェォャュョッーアイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホマミムメモヤユヨラリルレロワン゛゜";

bool isHalfWidthKana(char16_t u) { return u >= kHalfWidthKanaFirst && u <= kSemiVoicedMark; }

// The letter with its sound mark as one full-width letter (カ + ﾞ = ガ, ハ + ﾟ = パ, ウ + ﾞ = ヴ);
// nothing when the pair makes no letter of the common character set.
std::optional<QChar> withSoundMark(QChar letter, char16_t mark)
{
    const QString joined = (QString(letter) + QChar(mark == kVoicedMark ? 0x3099 : 0x309A))
                               .normalized(QString::NormalizationForm_C);
    if (joined.size() != 1 || joined.at(0).unicode() > u'ヴ') return std::nullopt;
    return joined.at(0);
}
}  // namespace

QString toFullWidth(const QString& text)
{
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text.at(i).unicode();
        if (u == u' ') {
            result += QChar(u'\u3000');
        } else if (u >= 0x21 && u <= 0x7E) {
            result += QChar(char16_t(u - 0x21 + 0xFF01));
        } else if (isHalfWidthKana(u)) {
            const QChar letter(kFullWidthKana[u - kHalfWidthKanaFirst]);
            const char16_t next = i + 1 < text.size() ? text.at(i + 1).unicode() : 0;
            std::optional<QChar> joined;
            if (u < kVoicedMark && (next == kVoicedMark || next == kSemiVoicedMark)) joined = withSoundMark(letter, next);
            result += joined.value_or(letter);
            if (joined) ++i;
        } else {
            result += text.at(i);
        }
    }
    return result;
}

QString toHalfWidth(const QString& text)
{
    QString result = text;
    for (QChar& c : result) {
        const char16_t u = c.unicode();
        if (u == 0x3000)
            c = QChar(u' ');
        else if (u >= 0xFF01 && u <= 0xFF5E)
            c = QChar(char16_t(u - 0xFF01 + 0x21));
    }
    return result;
}

std::optional<QDate> parseDate(const QString& text)
{
    // Input methods with conversion on give full-width digits, letters and signs.
    const QString s = toHalfWidth(text).trimmed();
    if (s.isEmpty())
        return std::nullopt;

    // Gregorian: 2026/4/1, 2026-04-01, 2026.4.1, 2026年4月1日 (four-digit years only).
    static const QRegularExpression gregorian(
        QStringLiteral(R"(^(\d{4})(?:([/.\-])(\d{1,2})\2(\d{1,2})|年(\d{1,2})月(\d{1,2})日)$)"));
    if (const auto m = gregorian.match(s); m.hasMatch()) {
        const bool kanji = m.capturedLength(2) == 0;
        return realDate(number(m.captured(1)), number(m.captured(kanji ? 5 : 3)),
                        number(m.captured(kanji ? 6 : 4)));
    }

    // Era: 令和8年4月1日, 令和元年5月1日, R8/4/1, H31.4.30, 平成31/4/30.
    QStringList names;
    QStringList letters;
    for (const Era& era : modernEras()) {
        names << QString::fromUtf16(era.name);
        letters << QString::fromUtf16(era.letter);
    }
    static const QRegularExpression japanese(
        QStringLiteral(R"(^(明治|大正|昭和|平成|令和|[MTSHRmtshr])(\d{1,2}|元)(?:([/.\-])(\d{1,2})\3(\d{1,2})|年(\d{1,2})月(\d{1,2})日)$)"));
    const auto m = japanese.match(s);
    if (!m.hasMatch())
        return std::nullopt;

    const QString prefix = m.captured(1);
    qsizetype index = names.indexOf(prefix);
    if (index < 0)
        index = letters.indexOf(prefix.toUpper());
    if (index < 0)
        return std::nullopt;
    const Era& era = modernEras()[static_cast<size_t>(index)];

    const int eraYearValue = m.captured(2) == QStringLiteral("元") ? 1 : number(m.captured(2));
    if (eraYearValue < 1)
        return std::nullopt;
    const bool kanji = m.capturedLength(3) == 0;
    const auto date = realDate(era.start.year() + eraYearValue - 1, number(m.captured(kanji ? 6 : 4)),
                               number(m.captured(kanji ? 7 : 5)));
    if (!date)
        return std::nullopt;

    // The date must lie inside the era it names: 平成31年5月1日 is already 令和.
    const EraOfDate actual = eraOf(*date);
    if (actual.name != names.at(index) || actual.year != eraYearValue)
        return std::nullopt;
    return date;
}

QString eraName(const QDate& date) { return eraOf(date).name; }

int eraYear(const QDate& date) { return eraOf(date).year; }

QString eraDate(const QDate& date)
{
    const EraOfDate era = eraOf(date);
    if (era.name.isEmpty())
        return {};
    return era.name + QStringLiteral("%1年%2月%3日").arg(era.year, 2, 10, QLatin1Char('0')).arg(date.month()).arg(date.day());
}

QString currentEraName() { return eraName(QDate::currentDate()); }

QString maruLabel(int n)
{
    if (n < 1 || n > 20)
        return {};
    return QString(QChar(char16_t(0x245F + n)));
}

QString irohaLabel(int n)
{
    static const char16_t kana[] = u"イロハニホヘトチリヌルヲワカヨタレソツネ";
    if (n < 1 || n > 20)
        return {};
    return QString(QChar(kana[n - 1]));
}

// ---------------------------------------------------------------- how a text shows

namespace {

// The blank symbols: drawn as a blank by design, yet no Unicode property says so (the braille
// blank, the ideographic half fill space, the musical null notehead).
bool isBlankSymbol(char32_t c) { return c == 0x2800 || c == 0x303F || c == 0x1D159; }

// What draws nothing and takes no room, though no Unicode property says so: the object
// replacement character (the windows' text layout takes it for an object and draws nothing),
// and the Khitan filler, a mark that fills a place in a block of that script and draws nothing.
bool isEmptyByDesign(char32_t c) { return c == 0xFFFC || c == 0x16FE4; }

// A character that draws nothing but takes room like a blank: the blanks, the blank
// symbols, and the letters that are default-ignorable (the Hangul fillers).
bool isSpacingBlank(char32_t c)
{
    const UChar32 u = static_cast<UChar32>(c);
    return u_hasBinaryProperty(u, UCHAR_WHITE_SPACE) || isBlankSymbol(c) ||
           (u_hasBinaryProperty(u, UCHAR_DEFAULT_IGNORABLE_CODE_POINT) && u_charType(u) == U_OTHER_LETTER);
}

}  // namespace

bool showsNothing(char32_t c)
{
    const UChar32 u = static_cast<UChar32>(c);
    return isSpacingBlank(c) || isEmptyByDesign(c) || u_hasBinaryProperty(u, UCHAR_DEFAULT_IGNORABLE_CODE_POINT) ||
           u_charType(u) == U_CONTROL_CHAR || u_charType(u) == U_FORMAT_CHAR;
}

Unreadable unreadable(char32_t c)
{
    if ((c >= 0xFDD0 && c <= 0xFDEF) || (c & 0xFFFE) == 0xFFFE)
        return Unreadable::Noncharacter;
    if (c == 0xFFFD)
        return Unreadable::Replacement;
    switch (u_charType(static_cast<UChar32>(c))) {
    case U_UNASSIGNED:
        return Unreadable::Unassigned;
    case U_PRIVATE_USE_CHAR:
        return Unreadable::PrivateUse;
    default:
        return Unreadable::None;
    }
}

bool continuesAName(char32_t c)
{
    const UChar32 u = static_cast<UChar32>(c);
    if (u == 0x30FB || u == 0xFF65)  // ・ and ･ join the words of one name
        return true;
    const bool letterOrFigure = u_hasBinaryProperty(u, UCHAR_ALPHABETIC) || (U_GET_GC_MASK(u) & U_GC_N_MASK) != 0;
    if (!letterOrFigure)
        return false;
    // Hiragana is the script of the words between names (の, に関する); ー, of both kana, is of
    // neither by the script property, and continues a katakana word.
    UErrorCode status = U_ZERO_ERROR;
    return uscript_getScript(u, &status) != USCRIPT_HIRAGANA;
}

bool isCombiningMark(char32_t c)
{
    switch (u_charType(static_cast<UChar32>(c))) {
    case U_NON_SPACING_MARK:
    case U_COMBINING_SPACING_MARK:
    case U_ENCLOSING_MARK:
        return true;
    default:
        return false;
    }
}

namespace {

// The code points of a set pattern of ICU, as ranges (first, last) in order, U+0000 left out.
std::vector<std::pair<char32_t, char32_t>> rangesOf(const std::u16string& pattern)
{
    UErrorCode status = U_ZERO_ERROR;
    USet* set = uset_openPattern(reinterpret_cast<const UChar*>(pattern.c_str()), -1, &status);
    std::vector<std::pair<char32_t, char32_t>> out;
    if (U_FAILURE(status)) {
        uset_close(set);
        return out;
    }
    for (int32_t i = 0; i < uset_getItemCount(set); ++i) {
        UChar32 first = 0, last = 0;
        if (uset_getItem(set, i, &first, &last, nullptr, 0, &status) != 0) continue;  // a string, none here
        if (first == 0) first = 1;
        if (first <= last) out.emplace_back(char32_t(first), char32_t(last));
    }
    uset_close(set);
    return out;
}

// The properties showsNothing asks, and the characters no property marks, in a set pattern.
constexpr std::u16string_view kNothing =
    u"[:White_Space:][:Default_Ignorable_Code_Point:][:Cc:][:Cf:][\\u2800\\u303F\\U0001D159\\uFFFC\\U00016FE4]";

}  // namespace

const std::vector<std::pair<char32_t, char32_t>>& showsNothingRanges()
{
    static const std::vector<std::pair<char32_t, char32_t>> ranges = rangesOf(u"[" + std::u16string(kNothing) + u"]");
    return ranges;
}

bool showsNothingAlone(char32_t c)
{
    return showsNothing(c) || isCombiningMark(c) || unreadable(c) != Unreadable::None;
}

const std::vector<std::pair<char32_t, char32_t>>& showsNothingAloneRanges()
{
    // What shows nothing, the marks, and what stands for no character: private use,
    // unassigned code points and noncharacters (Cn), U+FFFD.
    static const std::vector<std::pair<char32_t, char32_t>> ranges =
        rangesOf(u"[" + std::u16string(kNothing) + u"[:Mn:][:Mc:][:Me:][:Co:][:Cn:][\\uFFFD]]");
    return ranges;
}

bool showsNoCharacter(const QString& text)
{
    for (char32_t c : text.toUcs4())
        if (!showsNothingAlone(c))
            return false;
    return true;
}

QString codePoint(char32_t c) { return QStringLiteral("U+%1").arg(uint(c), 4, 16, QLatin1Char('0')).toUpper(); }

QStringList codePointsShowingNothing(const QString& text)
{
    QStringList out;
    for (char32_t c : text.toUcs4()) {
        if (!showsNothingAlone(c))
            continue;
        const QString code = codePoint(c);
        if (!out.contains(code))
            out << code;
    }
    return out;
}

namespace {

// A character whose compatibility decomposition is of the plain kind (<compat>): drawn as what
// it decomposes to, or nearly so (⼀ and 一, ㈱ and (株), ﬁ and fi). The width forms, the circled,
// squared and small forms and the like have a tag of their own and look otherwise.
bool drawnAsItsDecomposition(char32_t c)
{
    return u_getIntPropertyValue(static_cast<UChar32>(c), UCHAR_DECOMPOSITION_TYPE) == U_DT_COMPAT;
}

// A radical or a stroke of the blocks that hold them apart from the ideographs (CJK Radicals
// Supplement, Kangxi Radicals, CJK Strokes): most are drawn as an ideograph, or as part of one,
// and no decomposition says which.
bool isRadicalOrStroke(char32_t c)
{
    return (c >= 0x2E80 && c <= 0x2EFF) || (c >= 0x2F00 && c <= 0x2FDF) || (c >= 0x31C0 && c <= 0x31EF);
}

bool isIdeograph(char32_t c) { return u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_UNIFIED_IDEOGRAPH); }

// What Unicode's data of characters that look alike (the skeleton of ICU's spoof checker) make of
// one character: a single code point, or 0 where they make it several.
char32_t skeletonOf(const USpoofChecker* checker, char32_t c)
{
    UChar in[2], out[8];
    int32_t n = 0;
    U16_APPEND_UNSAFE(in, n, static_cast<UChar32>(c));
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length = uspoof_getSkeleton(checker, 0, in, n, out, 8, &status);
    if (U_FAILURE(status) || length == 0) return 0;
    UChar32 first = 0;
    int32_t at = 0;
    U16_NEXT(out, at, length, first);
    return at == length ? char32_t(first) : 0;
}

// The ideograph each radical or stroke is drawn as (⻑ as 長, ㇐ as 一), as the data of characters
// that look alike give it: the ideograph they give it, or where they give a sign (ー for ㇐), the
// first ideograph (by code point, of the basic block and extension A) they give that sign for.
// None where they give neither.
const std::map<char32_t, char32_t>& radicalIdeographs()
{
    static const std::map<char32_t, char32_t> table = [] {
        std::map<char32_t, char32_t> out;
        UErrorCode status = U_ZERO_ERROR;
        USpoofChecker* checker = uspoof_open(&status);
        if (U_FAILURE(status)) return out;
        std::map<char32_t, std::set<char32_t>> bySign;  // a sign, and the radicals drawn as it
        for (const auto& [first, last] : {std::pair<char32_t, char32_t>{0x2E80, 0x2EFF}, {0x2F00, 0x2FDF}, {0x31C0, 0x31EF}})
            for (char32_t c = first; c <= last; ++c) {
                const char32_t drawn = skeletonOf(checker, c);
                if (drawn == 0 || drawn == c) continue;
                if (isIdeograph(drawn))
                    out.emplace(c, drawn);
                else
                    bySign[drawn].insert(c);
            }
        for (const auto& [first, last] : {std::pair<char32_t, char32_t>{0x4E00, 0x9FFF}, {0x3400, 0x4DBF}})
            for (char32_t c = first; c <= last && !bySign.empty(); ++c) {
                const auto sign = bySign.find(skeletonOf(checker, c));
                if (sign == bySign.end()) continue;
                for (char32_t radical : sign->second) out.emplace(radical, c);
                bySign.erase(sign);
            }
        uspoof_close(checker);
        return out;
    }();
    return table;
}

// The ideograph a radical or stroke is drawn as; 0 for any other character, or one drawn as none.
char32_t drawnAsIdeograph(char32_t c)
{
    if (!isRadicalOrStroke(c)) return 0;
    const auto drawn = radicalIdeographs().find(c);
    return drawn == radicalIdeographs().end() ? 0 : drawn->second;
}

// The code point at i and the units it takes: a surrogate pair, or a single unit (a lone
// surrogate stays as it is).
struct CodePoint {
    char32_t c;
    qsizetype n;
};
CodePoint codePointAt(const QString& text, qsizetype i)
{
    if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
        return {QChar::surrogateToUcs4(text[i], text[i + 1]), 2};
    return {text[i].unicode(), 1};
}

// The text with each such character in the form it decomposes to, and each radical or stroke
// as the ideograph it is drawn as.
QString compatibilityDrawn(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        const auto [c, n] = codePointAt(text, i);
        const QString one = text.mid(i, n);
        if (drawnAsItsDecomposition(c)) {
            out += one.normalized(QString::NormalizationForm_KC);
        } else if (const char32_t ideograph = drawnAsIdeograph(c)) {
            out += QString::fromUcs4(&ideograph, 1);
        } else {
            out += one;
        }
        i += n;
    }
    return out;
}

}  // namespace

QString asShown(const QString& text)
{
    QString shown;
    shown.reserve(text.size());
    qsizetype end = 0;  // past the last character that shows
    for (qsizetype i = 0; i < text.size();) {
        const auto [c, n] = codePointAt(text, i);
        // A mark with no character before it to be drawn on shows as a stray sign, or nothing.
        if (!showsNothing(c) && (end > 0 || !isCombiningMark(c))) {
            shown += QStringView(text).mid(i, n);
            end = shown.size();
        } else if (isSpacingBlank(c) && end > 0) {
            shown += QStringView(text).mid(i, n);
        }
        i += n;
    }
    shown.truncate(end);
    return shown;
}

QString shownForm(const QString& whole)
{
    const QString text = compatibilityDrawn(whole);
    QString shown;
    shown.reserve(text.size());
    bool gap = false;  // blanks seen since the last character that shows
    for (qsizetype i = 0; i < text.size();) {
        const auto [c, n] = codePointAt(text, i);
        if (isSpacingBlank(c)) {
            gap = true;
        } else if (!showsNothing(c)) {
            if (gap && !shown.isEmpty())
                shown += QLatin1Char(' ');
            gap = false;
            shown += QStringView(text).mid(i, n);
        }
        i += n;
    }
    return shown.normalized(QString::NormalizationForm_C);
}

}  // namespace jptext
