#include "platform/jptext/JpText.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QString>

namespace {

struct LengthCase {
    const char16_t* text;
    int bytes;
};

TEST(JpTextSjisLength, CountsCp932Bytes)
{
    const LengthCase cases[] = {
        {u"", 0},
        {u"abc 123", 7},
        {u"就業規則", 8},
        {u"ｱｲｳ", 3},             // half-width katakana: one byte each
        {u"ﾊﾞｯｸｱｯﾌﾟ", 8},        // voiced marks are characters of their own
        {u"ＡＢＣ１２３", 12},    // full-width letters and digits
        {u"①Ⅱ㈱", 6},           // the NEC specials CP932 holds
        {u"髙﨑", 4},             // IBM extensions
        {u"𠀋", 1},               // outside CP932: one "?" for the whole character
        {u"😀", 1},
        {u"a就ｱ😀Ａ", 7},
        {u"〜−", 4},             // JIS-style wave dash and minus land on CP932's full-width ones
    };
    for (const auto& c : cases)
        EXPECT_EQ(jptext::sjisLength(QString::fromUtf16(c.text)), c.bytes) << QString::fromUtf16(c.text).toStdString();
}

TEST(JpTextSjisLength, FieldLimitEdge)
{
    EXPECT_EQ(jptext::sjisLength(QString(15, QChar(u'あ'))), 30);
    EXPECT_EQ(jptext::sjisLength(QString(16, QChar(u'あ'))), 32);
    EXPECT_EQ(jptext::sjisLength(QString(125, QChar(u'漢')) + QStringLiteral("a")), 251);
}

TEST(JpTextSjisLength, LoneSurrogateCountsOne)
{
    QString text;
    text.append(QChar(char16_t(0xD840)));
    text.append(QStringLiteral("a"));
    EXPECT_EQ(jptext::sjisLength(text), 2);
}

TEST(JpTextWidth, DigitsOnly)
{
    EXPECT_EQ(jptext::toHalfWidthDigits(QStringLiteral("第１２条Ａ－")), QStringLiteral("第12条Ａ－"));
    EXPECT_EQ(jptext::toFullWidthDigits(QStringLiteral("第12条A-")), QStringLiteral("第１２条A-"));
    EXPECT_EQ(jptext::toFullWidthDigits(QStringLiteral("0123456789")), QStringLiteral("０１２３４５６７８９"));
    EXPECT_EQ(jptext::toHalfWidthDigits(QStringLiteral("０１２３４５６７８９")), QStringLiteral("0123456789"));
}

TEST(JpTextWidth, WholeAsciiRange)
{
    QString ascii;
    for (char16_t c = 0x20; c <= 0x7E; ++c)
        ascii.append(QChar(c));
    const QString full = jptext::toFullWidth(ascii);
    EXPECT_EQ(full.at(0), QChar(u'\u3000'));
    EXPECT_EQ(full.at(1), QChar(u'！'));
    EXPECT_EQ(full.back(), QChar(u'～'));
    EXPECT_EQ(jptext::sjisLength(full), 2 * full.size());
    EXPECT_EQ(jptext::toHalfWidth(full), ascii);
    // Japanese text passes through both ways; half-width katakana stays half-width on the
    // way back.
    EXPECT_EQ(jptext::toFullWidth(QStringLiteral("就")), QStringLiteral("就"));
    EXPECT_EQ(jptext::toHalfWidth(QStringLiteral("ｱ就")), QStringLiteral("ｱ就"));
}

// Full width means full width for half-width katakana too: each becomes its full-width
// letter, a letter and its sound mark become one letter where such a letter exists, and a
// sound mark that joins nothing becomes the full-width mark.
TEST(JpTextWidth, HalfWidthKatakanaBecomesFullWidth)
{
    struct Case {
        const char16_t* text;
        const char16_t* full;
    };
    const Case cases[] = {
        {u"約 30ｱ", u"約　３０ア"},
        {u"ｱｲｳｴｵﾝｦｰ", u"アイウエオンヲー"},
        {u"ｧｨｩｪｫｬｭｮｯ", u"ァィゥェォャュョッ"},
        {u"｡｢｣､･", u"。「」、・"},
        {u"ｶﾞｷﾞｸﾞｹﾞｺﾞｻﾞｼﾞｽﾞｾﾞｿﾞﾀﾞﾁﾞﾂﾞﾃﾞﾄﾞ", u"ガギグゲゴザジズゼゾダヂヅデド"},
        {u"ﾊﾞﾋﾞﾌﾞﾍﾞﾎﾞﾊﾟﾋﾟﾌﾟﾍﾟﾎﾟｳﾞ", u"バビブベボパピプペポヴ"},
        {u"ﾊﾞｯｸｱｯﾌﾟ", u"バックアップ"},
        {u"ｱﾞﾏﾟﾞﾟ", u"ア゛マ゜゛゜"},          // nothing to join with
        {u"ｶﾞ1ﾟｶ", u"ガ１゜カ"},
        {u"ﾟｶ", u"゜カ"},                     // a mark at the start
        {u"ガ漢ｶ", u"ガ漢カ"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(jptext::toFullWidth(QString::fromUtf16(c.text)), QString::fromUtf16(c.full))
            << QString::fromUtf16(c.text).toStdString();
    // Every half-width katakana character has its full-width form.
    for (char16_t u = 0xFF61; u <= 0xFF9F; ++u) {
        const QString full = jptext::toFullWidth(QString(QChar(u)));
        EXPECT_EQ(full.size(), 1) << int(u);
        EXPECT_EQ(jptext::sjisLength(full), 2) << int(u);
    }
}

struct EraCase {
    QDate date;
    const char16_t* text;
};

TEST(JpTextEra, DatesAcrossEachBoundary)
{
    const EraCase cases[] = {
        {QDate(1868, 1, 1), u"明治01年1月1日"},
        {QDate(1868, 9, 8), u"明治01年9月8日"},
        {QDate(1873, 1, 1), u"明治06年1月1日"},
        {QDate(1912, 7, 29), u"明治45年7月29日"},
        {QDate(1912, 7, 30), u"大正01年7月30日"},
        {QDate(1926, 12, 24), u"大正15年12月24日"},
        {QDate(1926, 12, 25), u"昭和01年12月25日"},
        {QDate(1989, 1, 7), u"昭和64年1月7日"},
        {QDate(1989, 1, 8), u"平成01年1月8日"},
        {QDate(1990, 3, 5), u"平成02年3月5日"},
        {QDate(2019, 4, 30), u"平成31年4月30日"},
        {QDate(2019, 5, 1), u"令和01年5月1日"},
        {QDate(2026, 4, 1), u"令和08年4月1日"},
        {QDate(2030, 12, 31), u"令和12年12月31日"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(jptext::eraDate(c.date), QString::fromUtf16(c.text)) << c.date.toString(Qt::ISODate).toStdString();

    EXPECT_EQ(jptext::eraName(QDate(1989, 1, 7)), QStringLiteral("昭和"));
    EXPECT_EQ(jptext::eraYear(QDate(1989, 1, 7)), 64);
    EXPECT_EQ(jptext::eraName(QDate(2019, 5, 1)), QStringLiteral("令和"));
    EXPECT_EQ(jptext::eraYear(QDate(2019, 5, 1)), 1);
}

TEST(JpTextEra, BeforeMeijiHasNoEra)
{
    EXPECT_EQ(jptext::eraName(QDate(1867, 12, 31)), QString());
    EXPECT_EQ(jptext::eraYear(QDate(1867, 12, 31)), 0);
    EXPECT_EQ(jptext::eraDate(QDate(1867, 12, 31)), QString());
    EXPECT_EQ(jptext::eraDate(QDate()), QString());
}

TEST(JpTextEra, CurrentEraIsTodays)
{
    EXPECT_EQ(jptext::currentEraName(), jptext::eraName(QDate::currentDate()));
    EXPECT_FALSE(jptext::currentEraName().isEmpty());
}

struct ParseCase {
    const char16_t* text;
    QDate expected;  // invalid: refused
};

TEST(JpTextParseDate, AcceptedAndRefusedForms)
{
    const ParseCase cases[] = {
        // Gregorian
        {u"2026/4/1", QDate(2026, 4, 1)},
        {u"2026/04/01", QDate(2026, 4, 1)},
        {u"2026-4-1", QDate(2026, 4, 1)},
        {u"2026.4.1", QDate(2026, 4, 1)},
        {u"2026年4月1日", QDate(2026, 4, 1)},
        {u"２０２６／４／１", QDate(2026, 4, 1)},
        {u"２０２６年４月１日", QDate(2026, 4, 1)},
        {u"2024/2/29", QDate(2024, 2, 29)},
        {u" 2026/4/1 ", QDate(2026, 4, 1)},
        // Era
        {u"令和8年4月1日", QDate(2026, 4, 1)},
        {u"令和08年4月1日", QDate(2026, 4, 1)},
        {u"令和元年5月1日", QDate(2019, 5, 1)},
        {u"令和１年５月１日", QDate(2019, 5, 1)},
        {u"R8/4/1", QDate(2026, 4, 1)},
        {u"r8/4/1", QDate(2026, 4, 1)},
        {u"Ｒ８／４／１", QDate(2026, 4, 1)},
        {u"H31.4.30", QDate(2019, 4, 30)},
        {u"S64.1.7", QDate(1989, 1, 7)},
        {u"H1.1.8", QDate(1989, 1, 8)},
        {u"平成31年4月30日", QDate(2019, 4, 30)},
        {u"昭和64年1月7日", QDate(1989, 1, 7)},
        {u"大正15年12月24日", QDate(1926, 12, 24)},
        {u"昭和元年12月25日", QDate(1926, 12, 25)},
        {u"T1-7-30", QDate(1912, 7, 30)},
        {u"明治45年7月29日", QDate(1912, 7, 29)},
        {u"M1/1/1", QDate(1868, 1, 1)},
        // Refused
        {u"", QDate()},
        {u"   ", QDate()},
        {u"2009/2/30", QDate()},
        {u"2023/2/29", QDate()},
        {u"2026/13/1", QDate()},
        {u"2026/0/1", QDate()},
        {u"26/4/1", QDate()},
        {u"026/4/1", QDate()},
        {u"2026/4/1x", QDate()},
        {u"2026/4/1 10:00", QDate()},
        {u"2026/4-1", QDate()},
        {u"2026/4", QDate()},
        {u"2026年4月1", QDate()},
        {u"平成32年1月1日", QDate()},
        {u"平成31年5月1日", QDate()},
        {u"H31/5/1", QDate()},
        {u"昭和64年1月8日", QDate()},
        {u"令和元年4月30日", QDate()},
        {u"令和0年5月1日", QDate()},
        {u"大正15年12月25日", QDate()},
        {u"明治46年1月1日", QDate()},
        {u"X8/4/1", QDate()},
        {u"令和8年2月30日", QDate()},
        {u"令和八年四月一日", QDate()},
        {u"abc", QDate()},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        const auto parsed = jptext::parseDate(text);
        if (c.expected.isValid()) {
            ASSERT_TRUE(parsed.has_value()) << text.toStdString();
            EXPECT_EQ(*parsed, c.expected) << text.toStdString();
        } else {
            EXPECT_FALSE(parsed.has_value()) << text.toStdString();
        }
    }
}

TEST(JpTextParseDate, EraDateReadsBack)
{
    for (const QDate& d : {QDate(1912, 7, 30), QDate(1989, 1, 7), QDate(2019, 4, 30), QDate(2019, 5, 1), QDate(2026, 4, 1)}) {
        const auto parsed = jptext::parseDate(jptext::eraDate(d));
        ASSERT_TRUE(parsed.has_value()) << jptext::eraDate(d).toStdString();
        EXPECT_EQ(*parsed, d);
    }
}

TEST(JpTextLabels, CircledAndKana)
{
    EXPECT_EQ(jptext::maruLabel(1), QStringLiteral("①"));
    EXPECT_EQ(jptext::maruLabel(10), QStringLiteral("⑩"));
    EXPECT_EQ(jptext::maruLabel(20), QStringLiteral("⑳"));
    EXPECT_EQ(jptext::maruLabel(0), QString());
    EXPECT_EQ(jptext::maruLabel(21), QString());

    const QString kana = QStringLiteral("イロハニホヘトチリヌルヲワカヨタレソツネ");
    for (int n = 1; n <= 20; ++n)
        EXPECT_EQ(jptext::irohaLabel(n), kana.mid(n - 1, 1)) << n;
    EXPECT_EQ(jptext::irohaLabel(0), QString());
    EXPECT_EQ(jptext::irohaLabel(21), QString());
    // Every label is one full-width character, two bytes wide.
    for (int n = 1; n <= 20; ++n) {
        EXPECT_EQ(jptext::sjisLength(jptext::maruLabel(n)), 2);
        EXPECT_EQ(jptext::sjisLength(jptext::irohaLabel(n)), 2);
    }
}

}  // namespace

namespace {

struct ShowCase {
    char32_t c;
    bool nothing;  // showsNothing
    bool mark;     // isCombiningMark
};

// Not fromUtf16, which would take a leading U+FEFF for a byte order mark.
QString fromUnits(const char16_t* text) { return QStringView(text).toString(); }

}  // namespace

TEST(JpTextShown, WhichCharactersShowNothingAndWhichAreMarks)
{
    const ShowCase cases[] = {
        // Blanks, controls and format characters.
        {U' ', true, false}, {0x3000, true, false}, {0x00A0, true, false}, {0x2003, true, false},
        {U'\t', true, false}, {0x0000, true, false}, {0x200B, true, false}, {0xFEFF, true, false},
        {0x2060, true, false}, {0x00AD, true, false}, {0xE0041, true, false}, {0x180E, true, false},
        // The Hangul fillers are letters that draw nothing.
        {0x115F, true, false}, {0x1160, true, false}, {0x3164, true, false}, {0xFFA0, true, false},
        // Symbols drawn blank.
        {0x2800, true, false}, {0x303F, true, false}, {0x1D159, true, false},
        // The object replacement character stands for an object and draws nothing itself.
        {0xFFFC, true, false},
        // A filler that sits on the character before it and draws nothing.
        {0x16FE4, true, true},
        // Variation selectors draw nothing and sit on the character before them.
        {0xFE0F, true, true}, {0xFE00, true, true}, {0xE0100, true, true}, {0x034F, true, true},
        // Marks that draw.
        {0x0301, false, true}, {0x3099, false, true}, {0x309A, false, true}, {0x20DD, false, true},
        {0x0903, false, true},
        // Characters that show, also the symbols that picture a blank.
        {U'a', false, false}, {U'.', false, false}, {0x3042, false, false}, {0x309B, false, false},
        {0xFF61, false, false}, {0x2422, false, false}, {0x2423, false, false}, {0x2801, false, false},
        {0x1F600, false, false}, {0x20B9F, false, false}, {0xFFFD, false, false},
    };
    for (const ShowCase& k : cases) {
        EXPECT_EQ(jptext::showsNothing(k.c), k.nothing) << std::hex << uint32_t(k.c);
        EXPECT_EQ(jptext::isCombiningMark(k.c), k.mark) << std::hex << uint32_t(k.c);
    }
}

// The ranges a database pattern asks are the characters showsNothing names, every one of them
// and no other (U+0000 aside, which no text of the engine holds).
TEST(JpTextShown, TheRangesOfWhatShowsNothingAreThoseCharacters)
{
    const auto& ranges = jptext::showsNothingRanges();
    ASSERT_FALSE(ranges.empty());
    size_t at = 0;
    for (char32_t c = 1; c <= 0x10FFFF; ++c) {
        while (at < ranges.size() && ranges[at].second < c) ++at;
        const bool inRanges = at < ranges.size() && ranges[at].first <= c;
        if (inRanges != jptext::showsNothing(c)) {
            ADD_FAILURE() << std::hex << uint32_t(c) << (inRanges ? " in the ranges" : " not in the ranges");
            return;
        }
    }
}

// A text shows nothing when every character of it shows nothing alone: blanks, what draws
// nothing, a combining mark with nothing to sit on, a 外字 or another character that stands for
// none -- also above U+FFFF, where a character is two units of the text.
TEST(JpTextShown, ATextOfCharactersThatShowNothingAloneShowsNothing)
{
    const struct {
        const char16_t* text;
        bool nothing;
        QStringList named;  // the code points of what shows nothing alone
    } cases[] = {
        {u"", true, {}},
        {u"\u3000", true, {QStringLiteral("U+3000")}},
        {u" \u3000\u200B\u3000", true, {QStringLiteral("U+0020"), QStringLiteral("U+3000"), QStringLiteral("U+200B")}},
        {u"\u3164", true, {QStringLiteral("U+3164")}},
        {u"\u2800", true, {QStringLiteral("U+2800")}},
        {u"\u00AD", true, {QStringLiteral("U+00AD")}},
        {u"\u0301", true, {QStringLiteral("U+0301")}},
        {u"\u3000\u3099", true, {QStringLiteral("U+3000"), QStringLiteral("U+3099")}},
        {u"\uE000", true, {QStringLiteral("U+E000")}},
        {u"\uFFFD", true, {QStringLiteral("U+FFFD")}},
        {u"\U000F0000", true, {QStringLiteral("U+F0000")}},
        {u"\U000E0020\U000E0041", true, {QStringLiteral("U+E0020"), QStringLiteral("U+E0041")}},
        {u"\U0001D159", true, {QStringLiteral("U+1D159")}},
        // Something shows: a character above U+FFFF among blanks, a mark on its letter.
        {u"\u3000\U00020BB7\u3000", false, {QStringLiteral("U+3000")}},
        {u"\U0001F600", false, {}},
        {u"a\u0301", false, {QStringLiteral("U+0301")}},
        {u"\u5C31\u696D\u200B\u898F\u5247", false, {QStringLiteral("U+200B")}},
    };
    for (const auto& c : cases) {
        const QString text = fromUnits(c.text);
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(jptext::showsNoCharacter(text), c.nothing);
        EXPECT_EQ(jptext::codePointsShowingNothing(text), c.named);
    }
}

// The ranges of what shows nothing alone are those characters, every one and no other.
TEST(JpTextShown, TheRangesOfWhatShowsNothingAloneAreThoseCharacters)
{
    const auto& ranges = jptext::showsNothingAloneRanges();
    ASSERT_FALSE(ranges.empty());
    size_t at = 0;
    for (char32_t c = 1; c <= 0x10FFFF; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF) continue;  // no character of a text
        while (at < ranges.size() && ranges[at].second < c) ++at;
        const bool inRanges = at < ranges.size() && ranges[at].first <= c;
        if (inRanges != jptext::showsNothingAlone(c)) {
            ADD_FAILURE() << std::hex << uint32_t(c) << (inRanges ? " in the ranges" : " not in the ranges");
            return;
        }
    }
}

TEST(JpTextShown, ShownFormLeavesOutWhatShowsNothingAndComposes)
{
    const struct {
        const char16_t* text;
        const char16_t* shown;
    } cases[] = {
        {u"山田商事", u"山田商事"},
        {u"山田\u200B商事", u"山田商事"},
        {u"\uFEFF山田商事\u2060", u"山田商事"},
        {u"\u3000 山田商事\u3000\u00A0", u"山田商事"},  // blanks at the ends
        {u"山田 商事", u"山田 商事"},                      // a blank inside is a gap
        {u"山田\u3000\u3000商事", u"山田 商事"},
        {u"山田\u3164商事", u"山田 商事"},
        {u"山田\u2800\u200B\u303F商事", u"山田 商事"},
        {u"\u3164\u2800\u303F", u""},
        {u"山田\uFFFC商事\U0001D159", u"山田商事"},
        {u"山田\U0001D159商事", u"山田 商事"},
        {u"カ\u3099ス", u"ガス"},            // decomposed voiced sound mark
        {u"Cafe\u0301", u"Café"},
        {u"葛\U000E0100飾", u"葛飾"},        // an ideographic variation selector
        {u"ｶﾞｽ", u"ｶﾞｽ"},                  // half-width forms stay what they are
        // A compatibility character is drawn as what it stands for: a Kangxi radical as its
        // ideograph, the parenthesised 株 as its parts, a ligature as its letters.
        {u"テスト\u2F00", u"テスト一"},
        {u"\u3231山田", u"(株)山田"},
        {u"\uFB01le", u"file"},
        // A radical or a stroke without a decomposition, as the ideograph it is drawn as.
        {u"\u2ED1野", u"\u9577野"},
        {u"\u31D0番", u"\u4E00番"},
        // Forms that look otherwise keep their own: full width, circled, squared, superscript.
        {u"ＡＢＣ\u2460\u337F\u00B2", u"ＡＢＣ\u2460\u337F\u00B2"},
        {u"\U00020B9F", u"\U00020B9F"},
    };
    for (const auto& k : cases)
        EXPECT_EQ(jptext::shownForm(fromUnits(k.text)), fromUnits(k.shown)) << fromUnits(k.text).toStdString();
    // A lone surrogate is kept as it is, not replaced.
    const QString lone = QString(QChar(char16_t(0xD840))) + QStringLiteral("a");
    EXPECT_EQ(jptext::shownForm(lone), lone);
}

// The text as it shows, in the characters typed, for a name made of it: what draws nothing left
// out wherever it stands, what shows nothing at either end (blanks, fillers, a mark before the first
// character it could be drawn on), the blanks inside kept as they are, nothing composed.
TEST(JpTextShown, AsShownLeavesOutWhatShowsNothingButTheBlanksInside)
{
    const struct {
        const char16_t* text;
        const char16_t* shown;
    } cases[] = {
        {u"", u""},
        {u"就業規則", u"就業規則"},
        {u"就業規則​", u"就業規則"},
        {u"就️業規則", u"就業規則"},
        {u"﻿就業⁠規則", u"就業規則"},
        {u"　 就業規則　 ", u"就業規則"},
        {u"就業　 規則", u"就業　 規則"},  // the blanks inside as typed
        {u"就業ㅤ規則", u"就業ㅤ規則"},
        {u"ㅤ⠀〿", u""},
        {u"́就業規則", u"就業規則"},            // a mark with nothing to be drawn on
        {u"　​゙就業規則", u"就業規則"},
        {u"就́業規則", u"就́業規則"},      // one drawn on the character before it
        {u"Café", u"Café"},                // not composed
        {u"́", u""},
    };
    for (const auto& k : cases)
        EXPECT_EQ(jptext::asShown(fromUnits(k.text)), fromUnits(k.shown)) << fromUnits(k.text).toStdString();
}

// What continues a name written before or after it: a kanji (with 々 and 〆), a katakana (with
// ー, in either width), a letter or a figure of any script and width, and the middle dot that
// joins the words of one name; hiragana, punctuation, brackets, blanks, markers and signs end it.
TEST(JpTextNames, WhatContinuesAName)
{
    const struct {
        char32_t c;
        bool continues;
    } cases[] = {
        {U'就', true},  {0x3005, true}, {0x3006, true},  {0x3007, true},  {0x20B9F, true}, {U'パ', true},
        {U'ト', true},  {U'ー', true},  {0xFF8A, true},  {0xFF70, true},  {0xFF9E, true},  {U'・', true},
        {0xFF65, true}, {U'A', true},   {U'ｚ', true},   {U'Ω', true},    {U'3', true},    {U'３', true},
        {U'②', true},   {U'あ', false}, {U'の', false},  {U'ゝ', false},  {U'ゞ', false},  {U'、', false},
        {U'。', false}, {U'「', false}, {U'」', false},  {U'（', false},  {U'）', false},  {U' ', false},
        {0x3000, false}, {U'◆', false}, {U'★', false},  {U'-', false},   {U'＝', false},  {U'〜', false},
        {0x309B, false}, {0x3099, false},
    };
    for (const auto& k : cases) EXPECT_EQ(jptext::continuesAName(k.c), k.continues) << std::hex << uint32_t(k.c);
}
