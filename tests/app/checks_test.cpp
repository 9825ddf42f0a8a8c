// The shared input checks: which names and field texts are refused, with which message.

#include <gtest/gtest.h>

#include <QLineEdit>

#include "globals/Checks.h"
#include "platform/ui/Twips.h"
#include "support/Checks.h"
#include "support/Fixtures.h"

using testing_support::MessageRecorder;
using testing_support::onlyMessage;

namespace {

const QString kForbiddenMessage = QStringLiteral("ファイル名には次の文字は使えません。\r\n\\ / : , ; * ? \" < > |");
const QString kLabel = QStringLiteral("･･･事業所名");

QString repeated(const QString& s, int n) { return s.repeated(n); }

}  // namespace

TEST(NamaeCheck, RefusesEmptyAndEveryForbiddenCharacterAnywhere) {
    QStringList names = {QString(), QString(QChar(0))};
    for (QChar c : QStringLiteral("\\/:,;*?\"<>|")) {
        names << QString(c) + QStringLiteral("山田") << QStringLiteral("山") + c + QStringLiteral("田")
              << QStringLiteral("山田") + c;
    }
    for (const QString& name : names) {
        MessageRecorder rec;
        EXPECT_TRUE(namae_check(name)) << name.toStdString();
        EXPECT_TRUE(onlyMessage(rec, kForbiddenMessage, QStringLiteral("名前の変更"), ui::Icon::Critical, ui::Buttons::OK))
            << name.toStdString();
    }
    // The second line lists the eleven characters, each but the last followed by a blank.
    EXPECT_EQ(kForbiddenMessage.section(QStringLiteral("\r\n"), 1).size(), 21);
}

TEST(NamaeCheck, RefusesDotNamesBlankNamesAndControlCharactersWithItsOwnMessage) {
    const QStringList names = {QStringLiteral("."),     QStringLiteral(".."),        QStringLiteral("..."),
                               QStringLiteral(" "),     QStringLiteral("　　"),      QStringLiteral(" . "),
                               QStringLiteral("a\tb"),  QStringLiteral("会社\x01"), QStringLiteral("\x7f"),
                               QStringLiteral("a\nb"),  QStringLiteral("a") + QChar(0) + QStringLiteral("b")};
    for (const QString& name : names) {
        MessageRecorder rec;
        EXPECT_TRUE(namae_check(name)) << name.toStdString();
        ASSERT_EQ(rec.messages().size(), 1u);
        EXPECT_NE(rec.last().text, kForbiddenMessage) << name.toStdString();
        EXPECT_FALSE(rec.last().text.isEmpty());
        EXPECT_EQ(rec.last().title, QStringLiteral("名前の変更"));
        EXPECT_EQ(rec.last().icon, ui::Icon::Critical);
    }
}

// Names that show as a blank line in the company lists, or that show reversed, are
// refused as blank names and control characters are.
TEST(NamaeCheck, RefusesInvisibleNamesAndDirectionControls) {
    auto u = [](std::initializer_list<char32_t> cps) {
        QString s;
        // Built by hand: decoding UTF-32 would drop a leading U+FEFF as a byte order mark.
        for (char32_t c : cps) {
            if (QChar::requiresSurrogates(c))
                s += QChar(QChar::highSurrogate(c)), s += QChar(QChar::lowSurrogate(c));
            else
                s += QChar(char16_t(c));
        }
        return s;
    };
    const QStringList names = {
        u({0x200B}), u({0xFEFF}), u({0x2060}), u({0x00AD}), u({0x200E}), u({0x200B, 0x200B, 0xFEFF}),
        u({0x200B, ' ', 0x3000}), u({'.', 0x2060, '.'}), u({0x00A0}), u({0x2003, 0x200B}),
        u({0xE0041, 0xE0042}),  // invisible tag characters outside the basic plane
        // Direction controls anywhere, also among visible characters.
        u({0x202E}) + QStringLiteral("社会田山"), QStringLiteral("山田") + u({0x202E}) + QStringLiteral("事商"),
        QStringLiteral("山田") + u({0x202A}), QStringLiteral("山田") + u({0x2067}) + QStringLiteral("商事"),
        QStringLiteral("山田") + u({0x200F}), QStringLiteral("山田") + u({0x061C})};
    for (const QString& name : names) {
        MessageRecorder rec;
        EXPECT_TRUE(namae_check(name)) << name.toStdString();
        ASSERT_EQ(rec.messages().size(), 1u) << name.toStdString();
        EXPECT_NE(rec.last().text, kForbiddenMessage) << name.toStdString();
        EXPECT_EQ(rec.last().title, QStringLiteral("名前の変更"));
        EXPECT_EQ(rec.last().icon, ui::Icon::Critical);
    }
}

// Names that show as blank although no character of them is a blank or a format
// character, and marks with nothing to sit on, are refused by the name check's own
// messages; the same marks after a character that shows pass.
TEST(NamaeCheck, RefusesNamesThatLookBlankAndMarksWithoutACharacterToSitOn) {
    const QString blank = QStringLiteral("この名前はフォルダ名に使えません。\r\n"
                                         "「.」や空白だけの名前と、制御文字や見えない文字を含む名前は指定できません。");
    const QString lone = QStringLiteral("この名前はフォルダ名に使えません。\r\n"
                                        "濁点やアクセントなどの結合文字は、文字のすぐ後ろにしか置けません。");
    const struct {
        const char16_t* name;
        const QString& message;
    } refused[] = {
        // Hangul fillers, alone, doubled and among blanks and dots.
        {u"\u115F", blank}, {u"\u1160", blank}, {u"\u3164", blank}, {u"\uFFA0", blank},
        {u"\u3164\u3164", blank}, {u" \uFFA0\u3000", blank}, {u".\u115F\u1160.", blank},
        // Symbols drawn blank.
        {u"\u2800", blank}, {u"\u303F", blank}, {u"\u2800\u303F\u2800", blank},
        // Variation selectors and invisible marks alone.
        {u"\uFE0F", blank}, {u"\U000E0100", blank}, {u"\u034F", blank}, {u"\u3164\uFE0F", blank},
        // Combining marks with no character before them, or only a blank or an invisible one.
        {u"\u0301", lone}, {u"\u3099", lone}, {u"\u20DD", lone}, {u"\u0301\u0301", lone},
        {u"\u3099山田", lone}, {u"\uFE0F山田", lone}, {u"山田 \u0301", lone}, {u"山田\u3000\u3099", lone},
        {u"山田\u3164\u3099", lone}, {u"\u2800\u0301", lone},
    };
    for (const auto& k : refused) {
        const QString name = QStringView(k.name).toString();
        MessageRecorder rec;
        EXPECT_TRUE(namae_check(name)) << name.toStdString();
        EXPECT_TRUE(onlyMessage(rec, k.message, QStringLiteral("名前の変更"), ui::Icon::Critical, ui::Buttons::OK))
            << name.toStdString();
    }
    // Marks after a character that shows. (Fillers, variation selectors and blank symbols at
    // either end are refused as characters that show nothing: see below.)
    for (QStringView name : {u"カ\u3099ス", u"Cafe\u0301", u"a\u0301\u0323", u".\u0301", u"\u1100\u1161"}) {
        MessageRecorder rec;
        EXPECT_FALSE(namae_check(name.toString())) << name.toString().toStdString();
        EXPECT_TRUE(rec.empty());
    }
}

// A surrogate without its partner would name the folder with a "?": refused, saying so.
TEST(NamaeCheck, RefusesSurrogatesWithoutTheirPartner) {
    const QChar high(0xD842), low(0xDFB7);
    const QString message = QStringLiteral("この名前はフォルダ名に使えません。\r\n"
                                           "読み取れない文字（対になっていないサロゲート）が含まれています。"
                                           "その文字を消して入力し直してください。");
    for (const QString& name : {QStringLiteral("山田") + high, QString(low) + QStringLiteral("商事"),
                                QStringLiteral("山") + low + high + QStringLiteral("田")}) {
        MessageRecorder rec;
        EXPECT_TRUE(namae_check(name));
        EXPECT_TRUE(onlyMessage(rec, message, QStringLiteral("名前の変更"), ui::Icon::Critical, ui::Buttons::OK));
    }
    MessageRecorder rec;
    EXPECT_FALSE(namae_check(QStringLiteral("山田") + high + low));
    EXPECT_TRUE(rec.empty());
}

// A character that breaks the line or shows nothing is named in the words of the field
// check, with what to do: a name box is one line, so a tab or a line break in it shows
// nothing either, and the box is cleared and the name typed again. A name of blanks alone
// keeps the blank-name message.
TEST(NamaeCheck, NamesTheControlOrInvisibleCharacterItMetAndSaysToRetype) {
    const QString header = QStringLiteral("この名前はフォルダ名に使えません。\r\n");
    auto met = [&](const char* what) {
        return header + QString::fromUtf8(what) +
               QStringLiteral("が含まれています。項目を一度空にしてから入力し直してください。");
    };
    const QString control = met("制御文字（タブや改行など）");
    const QString blank = header + QStringLiteral("「.」や空白だけの名前と、制御文字や見えない文字を含む名前は指定できません。");
    const struct {
        const char16_t* name;
        QString message;
    } cases[] = {
        {u"山田\t商事", control},
        {u"山田商事\n", control},
        {u"\u0001会社", control},
        {u"山田\u007F", control},
        {u"山田\u0085商事", control},
        {u"\uFEFF山田商事", met("見えない文字（バイト順マーク U+FEFF）")},
        {u"山田\uFEFF商事", met("見えない文字（バイト順マーク U+FEFF）")},
        {u"山田\u2028商事", met("見えない文字（行区切り U+2028）")},
        {u"山田商事\u2029", met("見えない文字（段落区切り U+2029）")},
        // The zero-width marks that turn the order in which a name shows.
        {u"山田\u200E", met("見えない文字（方向制御 U+200E）")},
        {u"\u200F山田", met("見えない文字（方向制御 U+200F）")},
        {u"山田\u202E事商", met("見えない文字（方向制御 U+202E）")},
        {u"山田\u2067商事", met("見えない文字（方向制御 U+2067）")},
        {u"山田\u061C", met("見えない文字（方向制御 U+061C）")},
        // Every other invisible format character, anywhere among visible characters: a name
        // that shows the same as another with it is not that name on disk.
        {u"山田\u200B商事", met("見えない文字（書式制御 U+200B）")},
        {u"山田商事\u200C", met("見えない文字（書式制御 U+200C）")},
        {u"\u200D山田商事", met("見えない文字（書式制御 U+200D）")},
        {u"山田\u2060商事", met("見えない文字（書式制御 U+2060）")},
        {u"山田\u2064", met("見えない文字（書式制御 U+2064）")},
        {u"ｶﾞ\u00AD社", met("見えない文字（書式制御 U+00AD）")},
        {u"山田\u180E商事", met("見えない文字（書式制御 U+180E）")},
        {u"山田\u206F商事", met("見えない文字（書式制御 U+206F）")},
        {u"山田\uFFF9商事", met("見えない文字（書式制御 U+FFF9）")},
        {u"山田\U0001D173商事", met("見えない文字（書式制御 U+1D173）")},
        {u"山田商事\U000E0001\U000E0041", met("見えない文字（書式制御 U+E0001）")},
        // The direction controls among them keep their own name.
        {u"山田\u202A商事", met("見えない文字（方向制御 U+202A）")},
        {u"山田\u2069", met("見えない文字（方向制御 U+2069）")},
        // The first one met is named.
        {u"山田\uFEFF\u202A", met("見えない文字（バイト順マーク U+FEFF）")},
        {u"山田\u2028\t", met("見えない文字（行区切り U+2028）")},
        {u"山田\u200B\u202E商事", met("見えない文字（書式制御 U+200B）")},
        {u"山田\u200F\u200B商事", met("見えない文字（方向制御 U+200F）")},
        // What no editor takes in any text is named before a format character, wherever it is.
        {u"山田\u200B\t", met("制御文字（タブや改行など）")},
        {u"山田\u200B商事\uFEFF", met("見えない文字（バイト順マーク U+FEFF）")},
        // Before the marks that have nothing to sit on, and in a name that shows nothing.
        {u"山田\u200B\u0301", met("見えない文字（書式制御 U+200B）")},
        {u"\u200B", met("見えない文字（書式制御 U+200B）")},
        {u"\u3000\u2060 ", met("見えない文字（書式制御 U+2060）")},
        // A name of blanks alone keeps the blank-name message.
        {u"\u3000 \u3164", blank},
    };
    for (const auto& k : cases) {
        const QString name = QStringView(k.name).toString();
        MessageRecorder rec;
        EXPECT_TRUE(namae_check(name)) << name.toStdString();
        EXPECT_TRUE(onlyMessage(rec, k.message, QStringLiteral("名前の変更"), ui::Icon::Critical, ui::Buttons::OK))
            << name.toStdString() << " -> " << (rec.empty() ? std::string() : rec.last().text.toStdString());
    }
}

// A character that shows nothing is refused as a format character is, between visible ones
// and at the start or the end alike: the name looks like the name without it, or with a plain
// blank, which is another folder. The blanks a user types (half and full width) stay, as do
// the marks and letters that show.
TEST(NamaeCheck, RefusesEveryCharacterThatShowsNothingButTheBlanksUsersType) {
    auto met = [](const char* what) {
        return QStringLiteral("この名前はフォルダ名に使えません。\r\n%1が含まれています。"
                              "項目を一度空にしてから入力し直してください。")
            .arg(QString::fromUtf8(what));
    };
    const struct {
        const char16_t* name;
        const char* named;  // nullptr: accepted
    } cases[] = {
        {u"山\u034F田", "見えない文字（U+034F）"},
        {u"山田\u115F商事", "見えない文字（U+115F）"},
        {u"山田\u1160商事", "見えない文字（U+1160）"},
        {u"山田\u3164商事", "見えない文字（U+3164）"},
        {u"ﾔﾏﾀﾞ\uFFA0ｼｮｳｼﾞ", "見えない文字（U+FFA0）"},
        {u"葛\uFE00飾", "見えない文字（U+FE00）"},
        {u"山田\uFE0F商事", "見えない文字（U+FE0F）"},
        {u"葛\U000E0100飾", "見えない文字（U+E0100）"},
        {u"葛\U000E01EF飾", "見えない文字（U+E01EF）"},
        {u"山田\u2800商事", "見えない文字（U+2800）"},
        {u"山田\u303F商事", "見えない文字（U+303F）"},
        {u"北\u00A0商店", "見えない文字（U+00A0）"},
        {u"北\u2003商店", "見えない文字（U+2003）"},
        // Beside a blank, and the first one met.
        {u"山田 \u3164 商事", "見えない文字（U+3164）"},
        {u"山\u034F田\u3164商事", "見えない文字（U+034F）"},
        // At the start or the end, beside a blank, whatever kind.
        {u"\u3164山田商事", "見えない文字（U+3164）"},
        {u"山田\u3164", "見えない文字（U+3164）"},
        {u"\u115F\u1161", "見えない文字（U+115F）"},
        {u"ﾔﾏﾀﾞ\uFFA0", "見えない文字（U+FFA0）"},
        {u"\u2800山田", "見えない文字（U+2800）"},
        {u"山田\u303F", "見えない文字（U+303F）"},
        {u"\u00A0北商店", "見えない文字（U+00A0）"},
        {u"北商店\u2003", "見えない文字（U+2003）"},
        {u"山田\uFE0E", "見えない文字（U+FE0E）"},
        {u"葛飾\U000E0100", "見えない文字（U+E0100）"},
        // The object replacement character, which the windows draw as nothing; the symbol and
        // the filler drawn blank by design, though no property says so; anywhere.
        {u"\uFFFC山田商事", "見えない文字（U+FFFC）"},
        {u"山田商事\uFFFC", "見えない文字（U+FFFC）"},
        {u"山田\U0001D159商事", "見えない文字（U+1D159）"},
        {u"\U0001D159山田商事", "見えない文字（U+1D159）"},
        {u"山田商事\U0001D159", "見えない文字（U+1D159）"},
        {u"山田\U00016FE4商事", "見えない文字（U+16FE4）"},
        {u"山田商事\U00016FE4", "見えない文字（U+16FE4）"},
        {u" \u3164山田", "見えない文字（U+3164）"},
        {u"山田商事\u3000\u3164", "見えない文字（U+3164）"},
        // Blanks typed between words or at either end, and what shows.
        {u"株式会社 山田", nullptr},
        {u"山田商事　本社", nullptr},
        {u" 山田商事", nullptr},
        {u"山田商事\u3000", nullptr},
        {u"佐々木ハウジング", nullptr},
        {u"カ\u3099ス会社", nullptr},
        {u"Cafe\u0301 山田", nullptr},
        {u"\u1100\u1161", nullptr},
    };
    for (const auto& k : cases) {
        const QString name = QStringView(k.name).toString();
        MessageRecorder rec;
        EXPECT_EQ(namae_check(name), k.named != nullptr) << name.toStdString();
        if (!k.named) {
            EXPECT_TRUE(rec.empty()) << name.toStdString();
            continue;
        }
        EXPECT_TRUE(onlyMessage(rec, met(k.named), QStringLiteral("名前の変更"), ui::Icon::Critical, ui::Buttons::OK))
            << name.toStdString() << " -> " << (rec.empty() ? std::string() : rec.last().text.toStdString());
    }
}

// What stands for no character a reader can tell apart is no character a user types: a
// noncharacter (from the first to the last of each range), a code point no character is
// assigned to, a private-use character (a 外字), the replacement character U+FFFD. Each shows as
// a box, a sign or nothing, as the font has it, so that two names differing in it alone would be
// listed alike: refused wherever it stands, naming it; the characters beside them pass.
TEST(NamaeCheck, RefusesWhatStandsForNoCharacterNamingIt) {
    auto met = [](const char* what) {
        return QStringLiteral("この名前はフォルダ名に使えません。\r\n読み取れない文字（%1）が含まれています。"
                              "項目を一度空にしてから入力し直してください。")
            .arg(QString::fromUtf8(what));
    };
    const struct {
        const char16_t* name;
        const char* named;  // nullptr: accepted
    } cases[] = {
        {u"山田\uFFFE商事", "非文字 U+FFFE"},
        {u"\uFFFF山田商事", "非文字 U+FFFF"},
        {u"山田商事\uFDD0", "非文字 U+FDD0"},
        {u"山田\uFDEF商事", "非文字 U+FDEF"},
        {u"山田\uFDE0商事", "非文字 U+FDE0"},
        {u"山田\U0001FFFE商事", "非文字 U+1FFFE"},
        {u"山田\U0010FFFF", "非文字 U+10FFFF"},
        {u"テ\uE000スト社", "外字・私用領域 U+E000"},
        {u"テ\uF8FFスト社", "外字・私用領域 U+F8FF"},
        {u"\U000F0000山田", "外字・私用領域 U+F0000"},
        {u"山田\U0010FFFD", "外字・私用領域 U+10FFFD"},
        {u"テ\uFFFDスト社", "置換文字 U+FFFD"},
        {u"\u0378山田", "未割り当ての符号位置 U+0378"},
        {u"山田\U0001FFFD商事", "未割り当ての符号位置 U+1FFFD"},
        {u"山田\U000E0080商事", "未割り当ての符号位置 U+E0080"},  // where what shows nothing will be
        // The first one met, whatever kind.
        {u"山田\uFDD0\uFFFE", "非文字 U+FDD0"},
        {u"山\uE000田\uFFFD", "外字・私用領域 U+E000"},
        {u"山\uFFFD田\uFDD0", "置換文字 U+FFFD"},
        // Beside them.
        {u"山田\uFDCF商事", nullptr},
        {u"山田\uFDF0商事", nullptr},
        {u"山田\uF900商事", nullptr},
        {u"山田\u0377商事", nullptr},
        {u"\U00020BB7野家", nullptr},
    };
    for (const auto& k : cases) {
        const QString name = QStringView(k.name).toString();
        MessageRecorder rec;
        EXPECT_EQ(namae_check(name), k.named != nullptr) << name.toStdString();
        if (!k.named) {
            EXPECT_TRUE(rec.empty()) << name.toStdString() << " -> " << rec.last().text.toStdString();
            continue;
        }
        EXPECT_TRUE(onlyMessage(rec, met(k.named), QStringLiteral("名前の変更"), ui::Icon::Critical, ui::Buttons::OK))
            << name.toStdString() << " -> " << (rec.empty() ? std::string() : rec.last().text.toStdString());
    }
}

TEST(NamaeCheck, AcceptsBlanksFullWidthDotsAndFullWidthFormsSilently) {
    const QStringList names = {QStringLiteral("株式会社 山田"), QStringLiteral("山田商事　本社"),
                               QStringLiteral("Ａ．Ｂ"),        QStringLiteral("yamada.co"),
                               QStringLiteral(".hidden"),       QStringLiteral("山田／鈴木：商事"),
                               QStringLiteral("＊？＂＜＞｜"),   QStringLiteral("．"),
                               QStringLiteral("ﾔﾏﾀﾞ")};
    for (const QString& name : names) {
        MessageRecorder rec;
        EXPECT_FALSE(namae_check(name)) << name.toStdString();
        EXPECT_TRUE(rec.empty()) << name.toStdString();
    }
}

namespace {

struct FieldCase {
    QString text;
    int maximum;
    bool emptyAllowed;
    bool valid1;       // koumoku_check
    bool valid2;       // koumoku_check of a field that may stay empty
    QString message1;  // empty: no message
    QString message2;
};

}  // namespace

TEST(KoumokuCheck, VerdictsAndMessages) {
    const QString dq = QStringLiteral("項目中に \" を含むことはできません。 ") + kLabel;
    const QString ap = QStringLiteral("項目中に ' を含むことはできません。 ") + kLabel;
    const QString empty = QStringLiteral("未入力は許されません。 ") + kLabel;
    const QString breaks = QStringLiteral("項目中に 制御文字（タブや改行など） を含むことはできません。 ") + kLabel;
    // An invisible character is named with what it is, and cleared with the whole text.
    auto invisible = [](const char* what) {
        return QStringLiteral("項目中に 見えない文字（%1） を含むことはできません。項目を一度空にしてから入力し直して"
                              "ください。 ")
                   .arg(QString::fromUtf8(what)) +
               kLabel;
    };
    const QString bom = invisible("バイト順マーク U+FEFF"), lineSeparator = invisible("行区切り U+2028");
    const QString paragraphSeparator = invisible("段落区切り U+2029");
    const QString broken = QStringLiteral("項目中に 読み取れない文字（対になっていないサロゲート） を含むことはできません。"
                                          "その文字を消して入力し直してください。 ") +
                           kLabel;
    const QChar high(0xD842), low(0xDFB7);  // 𠮷 as its two halves
    auto tooLong = [](int n, int max) {
        return QStringLiteral("項目の長さ(%1)が制限(%2)を越えています。 ").arg(n).arg(max) + kLabel;
    };
    const std::vector<FieldCase> cases = {
        {QString(), 30, false, false, true, empty, QString()},
        {QString(), 30, true, true, true, QString(), QString()},
        {QStringLiteral("山田\"商事"), 30, false, false, false, dq, dq},
        {QStringLiteral("山田'商事"), 30, true, false, false, ap, ap},
        // Both quotes and too long: only the double quote is named.
        {QStringLiteral("'\"") + repeated(QStringLiteral("あ"), 40), 30, false, false, false, dq, dq},
        // An apostrophe and too long: the apostrophe is named.
        {QStringLiteral("'") + repeated(QStringLiteral("あ"), 40), 30, false, false, false, ap, ap},
        // A one-line field holds no tab, no line break and no other control character; a
        // quote is named first, and a control character before the length.
        {QStringLiteral("山田\t商事"), 30, false, false, false, breaks, breaks},
        {QStringLiteral("山田商事\n"), 30, true, false, false, breaks, breaks},
        {QStringLiteral("山田\r\n商事"), 30, false, false, false, breaks, breaks},
        {QStringLiteral("山田\u2028商事"), 30, false, false, false, lineSeparator, lineSeparator},
        {QStringLiteral("山田\u2029"), 30, false, false, false, paragraphSeparator, paragraphSeparator},
        {QStringLiteral("山田\x7f商事"), 30, false, false, false, breaks, breaks},
        {QStringLiteral("山田\x01商事"), 30, false, false, false, breaks, breaks},
        {QStringLiteral("山田\u0085商事"), 30, false, false, false, breaks, breaks},
        // The byte order mark shows nothing, at the start or anywhere else.
        {QStringLiteral("\uFEFF山田商事"), 30, false, false, false, bom, bom},
        {QStringLiteral("山田\uFEFF商事"), 30, true, false, false, bom, bom},
        // The first of them in the text is named.
        {QStringLiteral("山田\uFEFF\t商事"), 30, false, false, false, bom, bom},
        {QStringLiteral("山田\t\u2028商事"), 30, false, false, false, breaks, breaks},
        // A surrogate without its partner is no character (it would be stored as "?").
        {QStringLiteral("山田") + high + QStringLiteral("商事"), 30, false, false, false, broken, broken},
        {QStringLiteral("山田") + low, 30, false, false, false, broken, broken},
        {QString(high), 30, true, false, false, broken, broken},
        {QString(low) + QString(high), 30, false, false, false, broken, broken},
        {QStringLiteral("山田") + high + low, 30, false, true, true, QString(), QString()},
        {QStringLiteral("\"\t"), 30, false, false, false, dq, dq},
        {QStringLiteral("\t") + repeated(QStringLiteral("あ"), 40), 30, false, false, false, breaks, breaks},
        {QStringLiteral("山田　商事 (株)"), 30, false, true, true, QString(), QString()},
        // Byte limits: full-width characters count 2, ASCII and half-width katakana 1.
        {repeated(QStringLiteral("あ"), 15), 30, false, true, true, QString(), QString()},
        {repeated(QStringLiteral("あ"), 16), 30, false, false, false, tooLong(32, 30), tooLong(32, 30)},
        {repeated(QStringLiteral("a"), 30), 30, false, true, true, QString(), QString()},
        {repeated(QStringLiteral("a"), 31), 30, false, false, false, tooLong(31, 30), tooLong(31, 30)},
        {repeated(QStringLiteral("ｱ"), 30), 30, false, true, true, QString(), QString()},
        {repeated(QStringLiteral("ｱ"), 29) + QStringLiteral("あ"), 30, false, false, false, tooLong(31, 30),
         tooLong(31, 30)},
        {QStringLiteral("１２３４５"), 10, false, true, true, QString(), QString()},
        {QStringLiteral("①～"), 3, false, false, false, tooLong(4, 3), tooLong(4, 3)},
        // Every field checked prints its value: one that shows nothing is refused by its code points,
        // as an empty one is where the field may not stay empty, and with the field to leave empty
        // where it may.
        {QStringLiteral("\u3000"), 30, false, false, false,
         QStringLiteral("未入力は許されません。空白や見えない文字（U+3000）だけでは、入力していないのと同じです。 ") + kLabel,
         QStringLiteral("空白や見えない文字（U+3000）だけの値は入力できません。入力しないときは、項目を空にしてください。 ") + kLabel},
        {QStringLiteral(" \u200B\u2800\u3164"), 30, true, false, false,
         QStringLiteral("空白や見えない文字（U+0020・U+200B・U+2800・U+3164）だけの値は入力できません。入力しないときは、"
                        "項目を空にしてください。 ") + kLabel,
         QStringLiteral("空白や見えない文字（U+0020・U+200B・U+2800・U+3164）だけの値は入力できません。入力しないときは、"
                        "項目を空にしてください。 ") + kLabel},
        // Only the ASCII quote characters are refused.
        {QStringLiteral("＂山田＇"), 30, false, true, true, QString(), QString()},
    };
    for (const FieldCase& c : cases) {
        {
            MessageRecorder rec;
            EXPECT_EQ(koumoku_check(c.text, c.maximum, c.emptyAllowed, kLabel), c.valid1) << c.text.toStdString();
            if (c.message1.isEmpty()) {
                EXPECT_TRUE(rec.empty()) << c.text.toStdString();
            } else {
                EXPECT_TRUE(onlyMessage(rec, c.message1, QStringLiteral("入力のエラー"), ui::Icon::Critical,
                                        ui::Buttons::OK))
                    << c.text.toStdString();
            }
        }
        {
            MessageRecorder rec;
            EXPECT_EQ(koumoku_check(c.text, c.maximum, true, kLabel), c.valid2) << c.text.toStdString();
            if (c.message2.isEmpty()) {
                EXPECT_TRUE(rec.empty()) << c.text.toStdString();
            } else {
                EXPECT_TRUE(onlyMessage(rec, c.message2, QStringLiteral("入力のエラー"), ui::Icon::Critical))
                    << c.text.toStdString();
            }
        }
    }
}

// A value as a message names it: quoted where it shows, else said in （） -- empty, or what shows
// nothing by its code points -- never 「」 around nothing; alone in a label or a list, the same
// without the quotes.
TEST(ShownValue, AValueIsQuotedWhereItShowsAndSaidWhereItShowsNothing) {
    const struct {
        const char16_t* value;
        const char16_t* quoted;
        const char16_t* shown;
    } cases[] = {
        {u"", u"（空）", u"（空）"},
        {u"就業規則", u"「就業規則」", u"就業規則"},
        {u"　", u"（空白や見えない文字（U+3000）だけ）", u"（空白や見えない文字（U+3000）だけ）"},
        {u" ​　", u"（空白や見えない文字（U+0020・U+200B・U+3000）だけ）",
         u"（空白や見えない文字（U+0020・U+200B・U+3000）だけ）"},
        {u"́", u"（空白や見えない文字（U+0301）だけ）", u"（空白や見えない文字（U+0301）だけ）"},
        {u"　就業規則", u"「　就業規則」", u"　就業規則"},
    };
    for (const auto& c : cases) {
        const QString value = QString::fromUtf16(c.value);
        EXPECT_EQ(quotedValue(value), QString::fromUtf16(c.quoted)) << value.toStdString();
        EXPECT_EQ(shownValue(value), QString::fromUtf16(c.shown)) << value.toStdString();
    }
}

TEST(Zensentaku, SelectsTheWholeText) {
    QLineEdit box(QStringLiteral("就業規則 第1条"));
    box.setCursorPosition(3);
    zensentaku(&box);
    EXPECT_EQ(box.selectionStart(), 0);
    EXPECT_EQ(box.selectedText(), box.text());
}

TEST(FormHaichi, OneThirdOfTheFreeScreen) {
    EXPECT_EQ(ui::haichiPosition(QSize(19200, 10800), QSize(6000, 4500)), QPoint(4400, 2100));
    // A window larger than the screen gets a negative position.
    EXPECT_EQ(ui::haichiPosition(QSize(9000, 6000), QSize(12000, 9000)), QPoint(-1000, -1000));
}
