// A text's markers given new codes in one reading (company::renamedMarkers), as the import and a
// recode of a regulation carry them.

#include <gtest/gtest.h>

#include <QHash>

#include "company/Markers.h"

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

// Every copy of a whole marker of the mark whose code is mapped takes the code it maps to, in one
// reading (a code mapped to one that is mapped again is not renamed twice; the mark that closes one
// marker may open the next); markers of other marks, codes not mapped, stray marks and a marker
// cut short stay as they are.
TEST(RenamedMarkers, EachWholeMarkerOfTheMarkTakesItsNewCodeOnce) {
    const QHash<QString, QString> codes = {{s("0001"), s("0002")}, {s("0002"), s("0003")}};
    const struct {
        const char* text;
        const char* renamed;
    } cases[] = {
        {"◆0001◆の規定", "◆0002◆の規定"},
        {"◆0001◆及び◆0001◆", "◆0002◆及び◆0002◆"},
        {"◆0001◆又は◆0002◆", "◆0002◆又は◆0003◆"},
        {"◆0001◆0002◆", "◆0002◆0003◆"},
        {"◆0004◆の規定", "◆0004◆の規定"},
        {"★0001★と☆0001☆", "★0001★と☆0001☆"},
        {"◆01◆0001◆", "◆01◆0002◆"},
        {"第３条◆000", "第３条◆000"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(company::renamedMarkers(s(c.text), company::kReferenceMark, codes), s(c.renamed)) << c.text;
    EXPECT_EQ(company::renamedMarkers(s("◆0001◆"), company::kReferenceMark, {}), s("◆0001◆"));
    EXPECT_EQ(company::renamedMarkers(s("★0001★と◆0001◆"), company::kPhraseMark, codes), s("★0002★と◆0001◆"));
}

}  // namespace
