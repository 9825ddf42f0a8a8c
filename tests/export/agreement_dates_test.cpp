// An agreement prints only its newest date, in its text where the text holds the date's slot
// (☆0030☆), and no 付則: 置換 and the Word output ask for a date only where its document prints one.

#include <gtest/gtest.h>

#include "Deselections.h"
#include "company/Levels.h"
#include "composition/Compose.h"
#include "export/Replacement.h"
#include "globals/Globals.h"
#include "platform/db/Connection.h"
#include "support/Printed.h"

namespace export_test {
namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

class AgreementDates : public testing_support::ProgramFolder, public testing::WithParamInterface<QString> {};

// The template's 賃金控除協定 (52) holds the slot in its article 有効期間 alone, and no date is set.
// Composed whole, 置換 and the Word output refuse it for the date it prints; the article taken out
// as 選択解除 takes it, its document prints no date, and the buttons print it without asking for one.
TEST_P(AgreementDates, AnAgreementIsAskedForADateOnlyWhereItsDocumentPrintsOne) {
    const QString style = GetParam();
    openCompany();
    gConn->execute(s("delete from 施行日 where 規程Code = '52'"));
    gConn->execute(s("insert into 代表労働者の選択 (代表労働者区分) select '2' where not exists (select 1 from 代表労働者の選択)"));
    ASSERT_EQ(composition::composeWholeRegulation(*gConn, style, s("52")).text, QString());
    EXPECT_EQ(exporting::datesRefusal(*gConn, style, s("52")).text, exporting::kNoEffectiveDates);
    ASSERT_TRUE(takeOut(company::Kind::Article, company::ElementKey::fromCodes(style, s("52"), {s("00"), s("0006")})));
    const QStringList printed = testing_support::printedByTheButtons(*gConn, style, s("52"));
    EXPECT_TRUE(testing_support::holds(printed, s("賃金の一部控除に関する協定"))) << printed.join(s("/")).toStdString();
    EXPECT_FALSE(testing_support::holds(printed, s("有効期間")));
}

INSTANTIATE_TEST_SUITE_P(Styles, AgreementDates, testing::Values(QStringLiteral("1"), QStringLiteral("2")),
                         [](const testing::TestParamInfo<QString>& info) { return info.param == QStringLiteral("1") ? "Plain" : "Polite"; });

}  // namespace
}  // namespace export_test
