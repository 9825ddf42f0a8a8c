// The wage clauses priced on the company calendar: the worked figures the template README
// gives come from the calculator, and the clauses hold over every month of the year.

#include <gtest/gtest.h>

#include <QFile>
#include <algorithm>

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
    EXPECT_EQ(standDownAllowance(), 6400);
}

// The figures of the rules as the clauses set them, each case on the 2027 calendar.
TEST(Payroll, FiguresOfTheClauses) {
    const Calendar& cal = calendar();
    struct Case {
        const char* what;
        Pay pay;
        long long base;
        long long total;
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
        // Sent home after 2 hours: the hours worked (3,734) topped up to 6,400.
        {"February, sent home after 2 hours", monthWithADayStoodDown(cal, 2, 6), 300000 - 11202, 300000 - 11202 + 20000 + 2666},
        {"April, a whole day stood down", monthWithADayStoodDown(cal, 4, 8), 300000 - 14285, 300000 - 14285 + 20000 + 6400},
        // In March the 6 hours stood down take 6 × 300,000/176 = 10,227; the 2 worked are
        // worth 3,409 at that rate and are topped up to 6,400.
        {"March, sent home after 2 hours", monthWithADayStoodDown(cal, 3, 6), 300000 - 10227, 300000 - 10227 + 20000 + 2991},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.pay.base, c.base * c.pay.per) << c.what;
        EXPECT_EQ(c.pay.total(), c.total) << c.what;
    }
    EXPECT_EQ(monthWithADayStoodDown(cal, 2, 6).besides, 6400 - 2 * 1867);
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
    };
    for (const auto& f : figures) EXPECT_TRUE(editions.contains(yen(f.figure))) << f.why << ": " << yen(f.figure).toStdString();
}

// The README's table of payroll situations is the calculator's, row for row; on a
// difference the failure prints the table to paste.
TEST(Payroll, TheReadmeTableIsTheCalculators) {
    const QStringList expected = situationsTable(calendar());
    const QStringList shown = tableAfter(readme(), "## Payroll situations");
    EXPECT_EQ(shown, expected) << "The table in README form:\n" << expected.join('\n').toStdString();
    EXPECT_TRUE(expected.join('\n').contains("| 40,910 ("));
}

TEST(Payroll, EveryMonthAndEveryNumberOfDaysWorkedHolds) {
    EXPECT_EQ(checkEveryMonth(calendar(), Rules{}), QStringList());
}

// The checks see a fault planted in the rules.
TEST(Payroll, TheChecksSeeAPlantedFault) {
    struct Fault {
        const char* what;
        Rules rules;
        const char* check;
    };
    Rules unbounded;
    unbounded.boundByTheMonth = false;
    Rules twice;
    twice.leftOutDaysAlsoDeducted = true;
    Rules hourlyTopUp;
    hourlyTopUp.standDownTopsUpTheHourlyRate = true;
    Rules hourlyLeaveWork;
    hourlyLeaveWork.leaveWorkAtTheHourlyRateOnly = true;
    const std::vector<Fault> faults = {
        {"no bound by the month", unbounded, "base pay never below the share of the hours worked"},
        {"a day left out and deducted", twice, "each day priced once"},
        {"a day left out and deducted", twice, "never below 0"},
        {"the hours worked of a day stood down at the hourly rate", hourlyTopUp, "a day stood down never below 60 %"},
        {"work during a leave at the hourly rate alone", hourlyLeaveWork, "work during a leave never below the share"},
    };
    for (const Fault& f : faults) {
        const QStringList failed = checkEveryMonth(calendar(), f.rules);
        EXPECT_TRUE(std::any_of(failed.begin(), failed.end(),
                                [&](const QString& s) { return s.startsWith(QString::fromUtf8(f.check)); }))
            << f.what << ": " << failed.join("; ").toStdString();
    }
}

}  // namespace
