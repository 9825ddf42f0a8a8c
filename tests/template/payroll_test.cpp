// The wage clauses priced on the company calendar: the worked figures the template README
// gives come from the calculator, and the clauses hold over every month of the year.

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <algorithm>
#include <tuple>

#include "payroll.h"

namespace {

using namespace payroll;

const Calendar& calendar() {
    static const Calendar c = Calendar::shipped(2027);
    return c;
}

QString readme() {
    QFile f(templateSource("README.md"));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll());
}

// The lines of the first table after a heading of the README.
QStringList tableAfter(const QString& text, const QString& heading) {
    const QStringList lines = text.split('\n');
    const qsizetype at = lines.indexOf(heading);
    QStringList table;
    if (at < 0) return table;
    for (qsizetype i = at + 1; i < lines.size(); ++i) {
        if (lines[i].startsWith('|')) table << lines[i];
        else if (!table.isEmpty() || lines[i].startsWith('#')) break;
    }
    return table;
}

TEST(Payroll, TheCalendarIsTheOneTheRestDaysGive) {
    const Calendar& cal = calendar();
    EXPECT_EQ(cal.scheduledDaysInYear(), 241);
    const std::vector<std::pair<int, int>> days = {{1, 19}, {2, 18}, {3, 22}, {4, 21}, {5, 18}, {6, 22},
                                                   {7, 21}, {8, 20}, {9, 20}, {10, 20}, {11, 20}, {12, 20}};
    int sum = 0;
    for (const auto& [month, n] : days) {
        EXPECT_EQ(cal.scheduledDays(month), n) << month;
        sum += n;
    }
    EXPECT_EQ(sum, 241);
    // Holidays moved off a Sunday, the year end and the summer days the phrases set.
    const std::vector<std::pair<QDate, bool>> rest = {
        {QDate(2027, 3, 22), true},  {QDate(2027, 3, 23), false}, {QDate(2027, 12, 29), true},
        {QDate(2027, 12, 28), false}, {QDate(2027, 8, 13), true},  {QDate(2027, 8, 12), false},
        {QDate(2027, 5, 4), true},   {QDate(2027, 9, 21), false}, {QDate(2027, 1, 11), true}};
    for (const auto& [d, isRest] : rest) EXPECT_EQ(cal.isRestDay(d), isRest) << d.toString(Qt::ISODate).toStdString();
    EXPECT_EQ(cal.hourlyRate(), 1867);
    // The 平均賃金 of a month: its three months before, 3 × 320,000 over their calendar days.
    const struct {
        int month, days;
        long long allowance;
    } stoodDown[] = {{2, 92, 6261}, {3, 90, 6400}, {4, 90, 6400}, {1, 92, 6261}};
    for (const auto& s : stoodDown) {
        EXPECT_EQ(cal.daysOfTheThreeMonthsBefore(s.month), s.days) << s.month;
        EXPECT_EQ(standDownAllowance(cal, s.month), s.allowance) << s.month;
    }
}

// The figures of the rules as the clauses set them, each case on the 2027 calendar.
TEST(Payroll, FiguresOfTheClauses) {
    const Calendar& cal = calendar();
    struct Case {
        const char* what;
        Pay pay;
        long long base;  // in 1/per yen
        long long total;
        long long per = 1;
    };
    const std::vector<Case> cases = {
        // Heavy absence in a month not pro-rated: the month's own share bounds the deduction
        // in a long month; in a short one the hourly reckoning is the smaller.
        {"March, 3 of 22 days worked", monthWithHoursNotWorked(cal, 3, 19 * 8), 40910, 60910},
        {"March, 1 day worked", monthWithHoursNotWorked(cal, 3, 21 * 8), 13637, 33637},
        {"April, 1 day worked", monthWithHoursNotWorked(cal, 4, 20 * 8), 14286, 34286},
        {"February, 1 day worked", monthWithHoursNotWorked(cal, 2, 17 * 8), 46088, 66088},
        {"March, no day worked", monthWithHoursNotWorked(cal, 3, 22 * 8), 0, 0},
        // Pro-rated months: absent until a leave of absence begins.
        {"March, 11 days absent, then 休職", proRatedMonth(cal, 3, 11, 11), 0, 10000},
        {"March, 21 days absent, then 休職", proRatedMonth(cal, 3, 21, 21), 0, 19091},
        {"February, 17 days absent, then 休職", proRatedMonth(cal, 2, 17, 17), 0, 18889},
        {"joining on 16 March", proRatedMonth(cal, 3, cal.scheduledDaysFrom(QDate(2027, 3, 16)), 0), 150000, 160000},
        // Shortened hours: the same in every month.
        {"6 of 8 hours, February", shortenedHours(6), 225000, 245000},
        {"6 of 8 hours, March", shortenedHours(6), 225000, 245000},
        // Sent home after 2 hours: the hours worked (3,734) topped up to 6,261, 60 % of
        // 960,000 over the 92 days of November to January.
        {"February, sent home after 2 hours", monthWithADayStoodDown(cal, 2, 6), 300000 - 11202, 300000 - 11202 + 20000 + 2527},
        {"April, a whole day stood down", monthWithADayStoodDown(cal, 4, 8), 300000 - 14285, 300000 - 14285 + 20000 + 6400},
        // In March the 6 hours stood down take 6 × 300,000/176 = 10,227; the 2 worked are
        // worth 3,409 at that rate and are topped up to 6,400.
        {"March, sent home after 2 hours", monthWithADayStoodDown(cal, 3, 6), 300000 - 10227, 300000 - 10227 + 20000 + 2991},
        // Stood down by the company's fault: the day is paid, and it is worth more than 6,400.
        {"April, a whole day stood down by the company's fault", monthWithADayStoodDownByTheCompanysFault(cal, 4), 300000, 320000},
        // A month in which shortened hours end or begin: each day at its own monthly amount.
        {"March, shortened to 16 March", shortenedUntil(cal, QDate(2027, 3, 16), 6), 300000 * 10 + 225000 * 12, 279091, 22},
        {"February, shortened to 15 February", shortenedUntil(cal, QDate(2027, 2, 15), 6), 300000 * 8 + 225000 * 10, 278334, 18},
        {"April, shortened from 12 April", shortenedFrom(cal, QDate(2027, 4, 12), 6), 300000 * 7 + 225000 * 14, 270000, 21},
        {"June, shortened from 16 June", shortenedFrom(cal, QDate(2027, 6, 16), 6), 300000 * 11 + 225000 * 11, 282500, 22},
        {"March, shortened from its first day", shortenedFrom(cal, QDate(2027, 3, 1), 6), 225000 * 22, 245000, 22},
        {"March, shortened to its last day", shortenedUntil(cal, QDate(2027, 3, 31), 6), 225000 * 22, 245000, 22},
        {"back from childcare leave on 16 March into shortened hours", partlyShortenedMonth(cal, 3, 0, 11, 6), 225000 * 11, 122500, 22},
        // A short-time worker's whole day absent in March: 6 hours at 225,000 over 22 × 6.
        {"March, 6-hour days, one absent", monthWithHoursNotWorked(cal, 3, 6, {}, 6), 225000 - 10227, 245000 - 10227},
        // Late on a full-time day of a month in which shortened hours begin: 2 hours at
        // 300,000 over 22 × 8 (1,704.5), not over the 11 × 8 + 11 × 6 hours the days have.
        {"March, shortened from 16 March, 2 hours late before it", shortenedFromWithTimeMissed(cal, QDate(2027, 3, 16), 6, 2),
         300000 * 11 + 225000 * 11 - 3409 * 22, 279091, 22},
        {"February, shortened from 15 February, 2 hours late before it",
         shortenedFromWithTimeMissed(cal, QDate(2027, 2, 15), 6, 2), 300000 * 9 + 225000 * 9 - 3734 * 18, 278766, 18},
        // Every working day of such a month missed: nothing, the other allowances included.
        {"March, shortened from 16 March, every day absent", shortenedFromWithTimeMissed(cal, QDate(2027, 3, 16), 6, 0, true), 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.pay.base * c.per, c.base * c.pay.per) << c.what;
        EXPECT_EQ(c.pay.total(), c.total) << c.what;
    }
    EXPECT_EQ(monthWithADayStoodDown(cal, 2, 6).besides, 6261 - 2 * 1867);
    // A 正社員 kept on after 定年, as a 嘱託社員 or as a 正社員 on a fixed-term contract: paid once,
    // apart from the month's pay, on the 基本給 of the 定年退職の日 for the 30 years to it at the rate
    // of a retirement at 定年 (not on the continued contract's 200,000, nor for the 35 years to 65).
    for (const bool asReemployed : {true, false}) {
        const Pay p = keptOnAfterTheRetirementAge(cal, asReemployed);
        EXPECT_EQ(p.besides, 9000000) << asReemployed;
        EXPECT_EQ(p.total(), 320000) << asReemployed;
    }
    // The overtime base of an hour on a 6-hour day: 225,000 over 241 × 6 ÷ 12 hours, the
    // same as a full day's, not 225,000 over the full-time 160.67 hours (1,400).
    EXPECT_EQ(overtimeHourlyBase(cal, 6), 1867);
    EXPECT_EQ(overtimeHourlyBase(cal, 8), 1867);
    // A day worked at the end of a childcare leave is priced once: as work during the leave,
    // not also as a day in employment (which would make 174,936).
    EXPECT_EQ(proRatedMonth(cal, 6, cal.scheduledDaysFrom(QDate(2027, 6, 17)), 0).total() + workDuringLeave(cal, 6, 8), 160391);
    // A day worked during a leave: the hourly rate, or the month's own share where higher
    // (rounded up to the yen).
    const std::pair<int, long long> dayDuringLeave[] = {
        {1, 15790}, {2, 16667}, {3, 14936}, {4, 14936}, {5, 16667}, {6, 14936}, {8, 15000}};
    for (const auto& [month, pay] : dayDuringLeave) EXPECT_EQ(workDuringLeave(cal, month, 8), pay) << month;
}

// The worked examples of the editions still come out as the README records them.
TEST(Payroll, TheEditionsExampleComesOutAsRecorded) {
    const Calendar& cal = calendar();
    const QString editions = tableAfter(readme(), "## Editions").join('\n');
    ASSERT_FALSE(editions.isEmpty());
    // The seventh edition capped the hourly reckoning of 21 of March's 22 days at the
    // month's base; the bound by the month's own hours now deducts less.
    Rules seventh;
    seventh.boundByTheMonth = false;
    EXPECT_EQ(monthWithHoursNotWorked(cal, 3, 21 * 8, seventh).base, 0);
    EXPECT_EQ(monthWithHoursNotWorked(cal, 3, 21 * 8).base, 13637);
    Rules thirteenth;
    thirteenth.retirementPayOnlyToARegularWhoLeaves = true;
    Rules onlyASecondPayment;
    onlyASecondPayment.retirementPayWithheldOnlyTwice = true;
    const struct {
        long long figure;
        const char* why;
    } figures[] = {
        {proRatedMonth(cal, 3, 11, 11).total(), "March, 11 days absent"},
        {proRatedMonth(cal, 3, 21, 21).total(), "March, 21 days absent"},
        {proRatedMonth(cal, 2, 17, 17).total(), "February, 17 days absent"},
        {21 * 8 * cal.hourlyRate(), "the hourly reckoning of 21 March days"},
        {kBase, "the cap"},
        {cal.hourlyRate(), "the hourly rate"},
        {monthWithADayStoodDown(cal, 3, 6).besides, "the stand-down allowance of a March day, 2 hours worked"},
        {workDuringLeave(cal, 2, 8), "a February day worked during the leave"},
        {shortenedUntil(cal, QDate(2027, 3, 16), 6).total(), "a March shortened to 16 March"},
        {shortenedUntil(cal, QDate(2027, 2, 15), 6).total(), "a February shortened to 15 February"},
        {shortenedFrom(cal, QDate(2027, 4, 12), 6).total(), "an April shortened from 12 April"},
        {shortenedFrom(cal, QDate(2027, 6, 16), 6).total(), "a June shortened from 16 June"},
        {partlyShortenedMonth(cal, 3, 0, 11, 6).total(), "back from childcare leave into shortened hours"},
        {proRatedMonth(cal, 6, 10, 0).total() + workDuringLeave(cal, 6, 8), "a June childcare leave ending with a day worked"},
        {monthlyBase(6) - monthWithHoursNotWorked(cal, 3, 6, {}, 6).base, "a short-time worker's day absent in March"},
        {standDownAllowance(cal, 2), "60 % of the 平均賃金 of a February"},
        {monthlyBase(6) + kAllowances + overtimeHourlyBase(cal, 6), "a 6-hour month with an hour's work beyond the day"},
        {(partlyShortenedMonth(cal, 3, 11, 11, 6).base - shortenedFromWithTimeMissed(cal, QDate(2027, 3, 16), 6, 2).base) / 22,
         "2 hours late on a full-time day of March"},
        {shortenedFromWithTimeMissed(cal, QDate(2027, 2, 15), 6, 2).total(), "a February shortened from 15 February, 2 hours late"},
        {keptOnAfterTheRetirementAge(cal, false).besides, "the retirement pay of a 正社員 kept on after 定年"},
        {keptOnAfterTheRetirementAge(cal, false, thirteenth).besides,
         "the thirteenth edition's retirement pay of a 正社員 kept on, 嘱託社員 dropped: at 65 on the continued pay"},
        {keptOnAfterTheRetirementAge(cal, false, onlyASecondPayment, 2).besides,
         "a wording that withheld only a second payment, two years at 定年, 嘱託社員 dropped: at 65 on the continued pay"},
    };
    // Read as the thirteenth edition's words say, a 正社員 kept on as a 嘱託社員 was never paid.
    EXPECT_EQ(keptOnAfterTheRetirementAge(cal, true, thirteenth).besides, 0);
    // Two years of service at 定年, under the ３年 retirement pay needs: nothing at 定年, and the later
    // leaving pays nothing either, whatever he is then; a wording that withheld only a second
    // payment paid him at 65 for the years after 定年 where the client has no 嘱託社員.
    for (const bool asReemployed : {true, false})
        EXPECT_EQ(keptOnAfterTheRetirementAge(cal, asReemployed, {}, 2).besides, 0) << asReemployed;
    EXPECT_EQ(keptOnAfterTheRetirementAge(cal, true, onlyASecondPayment, 2).besides, 0);
    EXPECT_EQ(keptOnAfterTheRetirementAge(cal, false, onlyASecondPayment).besides, 9000000);
    for (const auto& f : figures) EXPECT_TRUE(editions.contains(yen(f.figure))) << f.why << ": " << yen(f.figure).toStdString();
    // A short-time worker's bonus over the winter period, April to September: two months of
    // the pay before the reduction in proportion to the hours not shortened, 育児短時間勤務
    // from 16 June shortening its days by 2 hours.
    long long hours = 0, shortened = cal.scheduledDaysFrom(QDate(2027, 6, 16)) * (kHoursADay - kShortHoursADay);
    for (int m = 4; m <= 9; ++m) hours += cal.scheduledDays(m) * kHoursADay;
    for (int m = 7; m <= 9; ++m) shortened += cal.scheduledDays(m) * (kHoursADay - kShortHoursADay);
    EXPECT_EQ(hours, 976);
    EXPECT_EQ(shortened, 144);
    EXPECT_TRUE(editions.contains(yen(2 * kBase * (hours - shortened), hours))) << yen(2 * kBase * (hours - shortened), hours).toStdString();
}

// The README says what the calculator checks: every check by the name it reports.
TEST(Payroll, TheReadmeNamesEveryCheck) {
    const QString text = readme();
    const QString section = text.mid(text.indexOf("## Payroll situations"));
    for (const char* c : allChecks()) EXPECT_TRUE(section.contains(QString::fromUtf8(c))) << c;
}

// The README's table of payroll situations is the calculator's, row for row; on a
// difference the failure prints the table to paste.
TEST(Payroll, TheReadmeTableIsTheCalculators) {
    const QStringList expected = situationsTable(calendar());
    const QStringList shown = tableAfter(readme(), "## Payroll situations");
    EXPECT_EQ(shown, expected) << "The table in README form:\n" << expected.join('\n').toStdString();
    EXPECT_TRUE(expected.join('\n').contains("| 40,910 ("));
    // A row with a deduction names the paragraph that sets the rate of every deduction.
    for (const Situation& s : situations(calendar()))
        if (s.pay.baseDetail.contains(" − "))
            EXPECT_TRUE(s.pay.pricedBy.contains(QRegularExpression("^02 第19条(第\\d項・)*第5項")))
                << s.what.toStdString() << ": " << s.pay.pricedBy.toStdString();
}

TEST(Payroll, EveryMonthAndEveryNumberOfDaysWorkedHolds) {
    EXPECT_EQ(checkEveryMonth(calendar(), Rules{}), QStringList());
}

// The checks see a fault planted in the rules: each check has a fault that trips it.
TEST(Payroll, TheChecksSeeAPlantedFault) {
    using namespace check;
    struct Fault {
        const char* what;
        bool Rules::*rule;
        const char* check;
    };
    const std::vector<Fault> faults = {
        {"no bound by the month", &Rules::boundByTheMonth, kBaseNeverBelowTheShare},
        {"no bound by the month", &Rules::boundByTheMonth, kStoodDownAtLeastTheShare},
        {"a day left out and deducted", &Rules::leftOutDaysAlsoDeducted, kEachDayPricedOnce},
        {"a day left out and deducted", &Rules::leftOutDaysAlsoDeducted, kNeverBelowZero},
        {"pro-rated by the yearly average of the scheduled days", &Rules::proRatedByTheAverageDays, kNeverAboveTheFullMonth},
        {"a month more than half missed paid by the day, any other at the hourly rate",
         &Rules::halfAbsentPaidByTheDay, kNeverLessForMoreDays},
        {"the hours worked of a day stood down at the hourly rate", &Rules::standDownTopsUpTheHourlyRate, kStoodDownAtLeast60},
        {"the 平均賃金 without the other allowances", &Rules::averageWageWithoutTheAllowances, kStoodDownAtLeast60},
        {"work during a leave at the hourly rate alone", &Rules::leaveWorkAtTheHourlyRateOnly, kLeaveWorkAtLeastTheShare},
        {"a short-time worker's hours priced on the unreduced pay", &Rules::shortHoursAtTheUnreducedPay, kNeverBelowZero},
        {"a short-time worker's hours priced on the unreduced pay", &Rules::shortHoursAtTheUnreducedPay, kBaseNeverBelowTheShare},
        {"the hours shortened deducted at the hourly rate", &Rules::shortHoursDeductedAtTheHourlyRate,
         kPartlyShortNeverBelowTheReduced},
        {"the day of the change counted on both sides", &Rules::changeDayCountedTwice, kPartlyShortNeverAboveTheUnreduced},
        {"a month shortened in part priced on its last day", &Rules::shortMonthByItsLastDay, kNeverLessForMoreUnreducedDays},
    };
    for (const Fault& f : faults) {
        Rules rules;
        rules.*f.rule = !(rules.*f.rule);
        const QStringList failed = checkEveryMonth(calendar(), rules);
        EXPECT_TRUE(std::any_of(failed.begin(), failed.end(),
                                [&](const QString& s) { return s.startsWith(QString::fromUtf8(f.check) + ":"); }))
            << f.what << " unseen by " << f.check << ": " << failed.join("; ").toStdString();
    }
    for (const char* c : allChecks())
        EXPECT_TRUE(std::any_of(faults.begin(), faults.end(), [&](const Fault& f) { return QString::fromUtf8(f.check) == c; }))
            << "no fault planted for " << c;

    // A check that looks at every case of its runs but one passes the misreadings above as
    // well, so a fault is also planted in one case at a time: each kind of case a check
    // covers, at the first and the last case of its run it compares, in a month of 19, 18,
    // 22 and 20 scheduled days (the first month, a short and a long one, the last). Only the
    // planted case can trip the check, so the check must look at it.
    using Run = Point::Run;
    enum Change { Less, More };  // the case pays far less than nothing, or two months more
    constexpr int kLast = -1;    // the run's last case
    struct Planted {
        const char* check;
        Run run;
        int hoursADay;
        int inEmployment;  // a pro-rated run: its days in employment (kLast: every day); else 0
        std::vector<int> at;
        Change change;
    };
    const int full = kHoursADay, shortDay = kShortHoursADay;
    std::vector<Planted> planted;
    for (const auto& [run, hoursADay, inEmployment] : std::vector<std::tuple<Run, int, int>>{
             {Run::NotProRated, full, 0}, {Run::NotProRated, shortDay, 0}, {Run::ProRated, full, kLast}, {Run::ProRated, full, 1}}) {
        // A month not pro-rated pays nothing when wholly missed; its first day worked brings
        // the allowances back, so a day's price is compared from the second day worked on.
        const int firstPricedOnce = run == Run::NotProRated ? 2 : 1;
        planted.insert(planted.end(), {{kNeverBelowZero, run, hoursADay, inEmployment, {0, kLast}, Less},
                                       {kNeverAboveTheFullMonth, run, hoursADay, inEmployment, {0, kLast}, More},
                                       {kBaseNeverBelowTheShare, run, hoursADay, inEmployment, {0, kLast}, Less},
                                       {kNeverLessForMoreDays, run, hoursADay, inEmployment, {1, kLast}, Less},
                                       {kEachDayPricedOnce, run, hoursADay, inEmployment, {firstPricedOnce, kLast}, More}});
    }
    planted.insert(planted.end(), {{kStoodDownAtLeast60, Run::StoodDown, full, 0, {1, kLast}, Less},
                                   {kStoodDownAtLeastTheShare, Run::StoodDown, full, 0, {1, kLast}, Less},
                                   {kLeaveWorkAtLeastTheShare, Run::LeaveWork, full, 0, {1, kLast}, Less}});
    for (const Run run : {Run::ShortenedFrom, Run::ShortenedUntil})
        planted.insert(planted.end(), {{kPartlyShortNeverBelowTheReduced, run, shortDay, 0, {1, kLast}, Less},
                                       {kPartlyShortNeverAboveTheUnreduced, run, shortDay, 0, {1, kLast}, More}});
    // More unreduced days paying less: shortened hours beginning on the month's last day or
    // ending on its first leave the most days unreduced.
    planted.insert(planted.end(), {{kNeverLessForMoreUnreducedDays, Run::ShortenedFrom, shortDay, 0, {kLast}, Less},
                                   {kNeverLessForMoreUnreducedDays, Run::ShortenedUntil, shortDay, 0, {1}, Less}});
    for (const Planted& p : planted)
        for (const int month : {1, 2, 3, 12})
            for (const int at : p.at) {
                Rules rules;
                rules.planted = [&](const Point& point, Pay& pay) {
                    const bool here = point.run == p.run && point.month == month && point.hoursADay == p.hoursADay &&
                                      (p.inEmployment == kLast ? point.inEmployment == calendar().scheduledDays(month)
                                                               : point.inEmployment == p.inEmployment) &&
                                      (at == kLast ? point.at == point.last : point.at == at);
                    if (!here) return;
                    if (p.change == Less) pay = Pay{-kBase * pay.per, 0, pay.per, -kBase, {}, {}, {}};
                    else pay.base += 2 * kBase * pay.per;
                };
                const QStringList failed = checkEveryMonth(calendar(), rules);
                EXPECT_TRUE(std::any_of(failed.begin(), failed.end(),
                                        [&](const QString& s) { return s.startsWith(QString::fromUtf8(p.check) + ":"); }))
                    << p.check << " unseen at run " << int(p.run) << ", " << p.hoursADay << "-hour days, in employment "
                    << p.inEmployment << ", month " << month << ", case " << at << ": " << failed.join("; ").toStdString();
            }
    for (const char* c : allChecks())
        EXPECT_TRUE(std::any_of(planted.begin(), planted.end(), [&](const Planted& p) { return QString::fromUtf8(p.check) == c; }))
            << "no case planted for " << c;
}

}  // namespace
