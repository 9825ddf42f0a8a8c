// A failed comparison prints a text as the text, in this binary as in every other.

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

TEST(Printers, ATextAndAListOfTextsPrintAsTheirTexts) {
    EXPECT_EQ(::testing::PrintToString(QStringLiteral("就業規則")), "\"就業規則\"");
    EXPECT_EQ(::testing::PrintToString(QStringList{QStringLiteral("章"), QStringLiteral("条")}), "{ \"章\", \"条\" }");
}
