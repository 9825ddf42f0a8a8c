// The Codes left for what arrives where the company holds its Code: a phrase or reference row
// (0001～9999) and an element of a level (its user Codes, 7000～9999 for an article, 70～99 for
// the others). After the highest held, then the lowest free, never one held, nothing once all are.

#include <gtest/gtest.h>

#include "company/Levels.h"
#include "company/VariableCodes.h"

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

QStringList words(const char* spaced) { return s(spaced).split(QLatin1Char(' '), Qt::SkipEmptyParts); }

// Every Code of the range from `first` to `last` (of `width` digits) but those given.
QStringList allBut(int first, int last, int width, const QStringList& left) {
    QStringList out;
    for (int n = first; n <= last; ++n) {
        const QString code = QStringLiteral("%1").arg(n, width, 10, QLatin1Char('0'));
        if (!left.contains(code)) out << code;
    }
    return out;
}

QStringList taken(company::FreeCodes free, int count) {
    QStringList out;
    for (int i = 0; i < count; ++i) out << free.next();
    return out;
}

TEST(FreeCodes, TakesAfterTheHighestHeldThenTheLowestFreeAndNothingOnceAllAreHeld) {
    using company::FreeCodes;
    using company::Kind;
    const struct {
        const char* what;
        FreeCodes free;
        QStringList expected;  // the next Codes, in turn ("" once none is left)
    } cases[] = {
        {"a regulation with no row", FreeCodes({}), words("0001 0002")},
        {"after the highest, gaps below left", FreeCodes(words("0003 0041 0007")), words("0042 0043")},
        {"at the top, the lowest free", FreeCodes(words("0001 0002 0004 9999")), words("0003 0005 0006")},
        {"the last left, then none", FreeCodes(allBut(1, 9999, 4, words("0500"))), {s("0500"), QString(), QString()}},
        {"what is no Code of four digits holds nothing",
         FreeCodes(words("41 00041 +041 -041 0x41 ４１４１ 0000 10000") + QStringList{s(" 041"), s("0041 ")}),
         words("0001 0002")},
        {"an article's user Codes", FreeCodes::userCodesOf(Kind::Article, words("0001 0150 7000")), words("7001 7002")},
        {"an article: shipped Codes hold none of them", FreeCodes::userCodesOf(Kind::Article, words("0001 6999")),
         words("7000 7001")},
        {"an article at 9999", FreeCodes::userCodesOf(Kind::Article, words("7000 7002 9999")), words("7001 7003")},
        {"a chapter's two digits", FreeCodes::userCodesOf(Kind::Chapter, words("01 10 70 071 7000")), words("71 72")},
        {"a paragraph with none left",
         FreeCodes::userCodesOf(Kind::Paragraph, allBut(70, 99, 2, {})), {QString(), QString()}},
    };
    for (Kind kind : {Kind::Item, Kind::Circled, Kind::Kana})
        EXPECT_EQ(taken(FreeCodes::userCodesOf(kind, words("70 99")), 3), words("71 72 73"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(taken(c.free, int(c.expected.size())), c.expected);
    }
}

// However many are given, none twice, every one of the range once.
TEST(FreeCodes, GivesEveryCodeOfTheRangeOnceWhateverIsHeld) {
    company::FreeCodes free = company::FreeCodes::userCodesOf(company::Kind::Article, words("8000 7000"));
    QStringList given;
    for (QString code = free.next(); !code.isEmpty(); code = free.next()) given << code;
    EXPECT_EQ(given.size(), 3000 - 2);
    EXPECT_EQ(given.first(), s("8001"));
    EXPECT_EQ(given.last(), s("7999"));
    given << s("8000") << s("7000");
    given.sort();
    given.removeDuplicates();
    EXPECT_EQ(given, allBut(7000, 9999, 4, {}));
}

}  // namespace
