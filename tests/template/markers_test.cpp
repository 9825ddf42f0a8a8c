/*
 * Pins down the text form of the markers: four ASCII digits between two copies of one mark, ★ for
 * phrases, ☆ for basic phrases, ◆ for references. The builders are checked first, then the readers
 * that extract codes, look for one code, or report the first mark that breaks the form. The tests
 * share no state, so they can run in any order.
 */
#include <gtest/gtest.h>

#include "company/Markers.h"

using namespace company;

TEST(Markers, Forms) {
    EXPECT_EQ(phraseMarker("0001"), "★0001★");
    EXPECT_EQ(basicMarker("0030"), "☆0030☆");
    EXPECT_EQ(refMarker("0012"), "◆0012◆");
    EXPECT_EQ(companyInfoMarker(1), "☆0001☆");
    EXPECT_EQ(companyInfoMarker(16), "☆0016☆");
    // Unset items 2, 4 and 15 are blank, while item 3 shows its own marker.
    EXPECT_EQ(companyInfoUnsetValue(2), "");
    EXPECT_EQ(companyInfoUnsetValue(4), "");
    EXPECT_EQ(companyInfoUnsetValue(15), "");
    EXPECT_EQ(companyInfoUnsetValue(3), "☆0003☆");
    // Only the item's own marker means unset: for item 7, ☆0006☆ counts as a value.
    EXPECT_TRUE(companyInfoIsUnset(7, "☆0007☆"));
    EXPECT_FALSE(companyInfoIsUnset(7, "☆0006☆"));
    // Parties 1 to 3 map to 8, 10 and 12, in steps of two; "4" gives an empty text.
    EXPECT_EQ(partyToken("1"), "☆0008☆");
    EXPECT_EQ(partyToken("2"), "☆0010☆");
    EXPECT_EQ(partyToken("3"), "☆0012☆");
    EXPECT_EQ(partyToken("4"), "");
}

// Codes come back in text order with repeats kept, for the requested mark only. In ★★0001★ the
// stray first mark is skipped and 0001 is still found.
TEST(Markers, CodesOfWholeMarkersOnly) {
    const struct {
        const char* text;
        QChar mark;
        QStringList codes;
    } cases[] = {
        {"始業は★0003★、終業は★0004★とする。", kPhraseMark, {"0003", "0004"}},
        {"★0001★★0002★", kPhraseMark, {"0001", "0002"}},
        {"★0001★と★0001★", kPhraseMark, {"0001", "0001"}},
        {"★001★", kPhraseMark, {}},
        {"★★0001★", kPhraseMark, {"0001"}},
        {"★0001", kPhraseMark, {}},
        {"☆0001☆と★0002★と◆0003◆", kBasicMark, {"0001"}},
        {"☆0001☆と★0002★と◆0003◆", kReferenceMark, {"0003"}},
        {"◆◆◆「号」が１つだけです◆◆ ", kReferenceMark, {}},
        {"", kPhraseMark, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(markerCodes(c.text, c.mark), c.codes) << c.text;
}

// A text uses a code only through its whole marker, never through the bare digits.
TEST(Markers, UsesWholeMarker) {
    EXPECT_TRUE(usesMarker("第◆0012◆の規定", kReferenceMark, "0012"));
    EXPECT_FALSE(usesMarker("第0012条", kReferenceMark, "0012"));
    // Five digits that begin or end with 0012 must not match it.
    EXPECT_FALSE(usesMarker("◆00120◆", kReferenceMark, "0012"));
    EXPECT_FALSE(usesMarker("★0012★", kReferenceMark, "0012"));
    EXPECT_FALSE(usesMarker("◆10012◆", kReferenceMark, "0012"));
    // An empty code matches nothing, even where a whole marker stands.
    EXPECT_FALSE(usesMarker("◆0012◆", kReferenceMark, ""));
}

// The values sit at the edges: 0001 to 0016 and the lone 0030 pass, their neighbours fail.
TEST(Markers, BasicPhraseCodes) {
    for (const char* c : {"0001", "0010", "0016", "0030"}) EXPECT_TRUE(isBasicPhraseCode(c)) << c;
    for (const char* c : {"0000", "0017", "0029", "0031", "001", "00a1", ""}) EXPECT_FALSE(isBasicPhraseCode(c)) << c;
}

// Every mark a text holds stands in a whole marker of four digits; the first that does not is
// named with what follows it.
TEST(Markers, MalformedMarkersAreNamed) {
    // The named fault runs to the next mark, as in ★00★ from ★00★01★; without one it stops early,
    // as in ★0001を. Unlike markerCodes, this check rejects ★★0001★.
    const struct {
        const char* text;
        const char* fault;  // empty: every mark stands in a whole marker
    } cases[] = {
        {"始業は★0003★、終業は★0004★とする。", ""},
        {"☆0001☆の★0002★は◆0003◆による", ""},
        {"★0001★★0002★", ""},
        {"印のない文", ""},
        {"", ""},
        {"★", "★"},
        {"会社の☆", "☆"},
        {"◆は", "◆は"},
        {"★0001を着用する", "★0001を"},
        {"章名★0001", "★0001"},
        {"★00021★", "★00021★"},
        {"★00★01★", "★00★"},
        {"★001★", "★001★"},
        {"★０００１★", "★０００１★"},
        {"★00a1★", "★00a1★"},
        {"★0001☆", "★0001☆"},
        {"★★0001★", "★★"},
        {"★0001★と◆0002", "◆0002"},
        {"正しい★0001★の後の☆", "☆"},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(malformedMarker(text), QString::fromUtf8(c.fault)) << c.text;
        // The message is empty exactly when there is no fault.
        EXPECT_EQ(malformedMarkerMessage(text).isEmpty(), QString::fromUtf8(c.fault).isEmpty()) << c.text;
    }
    EXPECT_EQ(malformedMarkerMessage(QStringLiteral("★0001を着用")),
              QStringLiteral("「★0001を」は語句や参照の印になっていません。★・☆・◆は「★0001★」のように、"
                             "同じ印で数字4桁をはさんだ形でだけ使えます。印を直すか、消してください。"));
}
