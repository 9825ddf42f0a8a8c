#pragma once
// A short payroll calculator for the shipped wage clauses: one monthly-paid worker on the
// company calendar of the shipped rules of employment, priced as the clauses say. It gives
// the worked figures of the template README and checks the clauses over every month of a
// year. Amounts are whole yen, kept in integers so that every rounding is the clause's own.

#include <QDate>
#include <QString>
#include <QStringList>
#include <set>
#include <vector>

namespace payroll {

constexpr long long kBase = 300000;       // 基本給＋役付手当: the pay the hours price
constexpr long long kAllowances = 20000;  // the other allowances, not tied to the hours
constexpr int kHoursADay = 8;
constexpr long long kThreeMonthsWages = 960000;  // the wages of the 平均賃金's three months
constexpr int kThreeMonthsDays = 90;

// The rest days of the rules of employment: Sundays, Saturdays, the national holidays and
// the two periods the text sets (year end, summer), each as month/day from .. to.
struct RestPeriod {
    int fromMonth, fromDay, toMonth, toDay;
};

class Calendar {
public:
    Calendar(int year, std::vector<RestPeriod> periods);
    // The calendar the shipped text sets: the periods are the preset values of its phrases.
    static Calendar shipped(int year);

    int year() const { return m_year; }
    bool isNationalHoliday(const QDate& d) const;
    bool isRestDay(const QDate& d) const;
    int scheduledDays(int month) const;
    int scheduledDaysInYear() const;
    // The scheduled days of a month from a date on (that day included), or before it.
    int scheduledDaysFrom(const QDate& d) const;
    int scheduledDaysBefore(const QDate& d) const;
    // The hourly rate of the wage rules: the pay the hours price over the yearly average
    // of the monthly scheduled hours, rounded down to the yen.
    long long hourlyRate() const;

private:
    int m_year;
    std::vector<RestPeriod> m_periods;
    std::set<QDate> m_holidays;
};

// What a month pays. A pro-rated month keeps its amounts as fractions over the month's
// scheduled days (`per`) and rounds their sum up once; every other amount is whole yen
// (`per` 1). `besides` is the one further payment a situation brings (the stand-down
// allowance, or the wages for work during a leave), named by `besidesName`.
struct Pay {
    long long base = 0;        // 基本給＋役付手当, in 1/per yen
    long long allowances = 0;  // the other allowances, in 1/per yen
    long long per = 1;
    long long besides = 0;
    QString besidesName;
    QString baseDetail;  // how the base came about, for a reader of the table
    QString pricedBy;    // the paragraph that decided the figure
    long long total() const { return (base + allowances + per - 1) / per + besides; }
};

// The rules as the clauses set them. A test plants a fault by switching one.
struct Rules {
    bool boundByTheMonth = true;           // a deduction never above the month's share of its hours
    bool leftOutDaysAlsoDeducted = false;  // a day left out of a pro-rated month deducted as well
    bool standDownTopsUpTheHourlyRate = false;  // a day stood down in part tops up the hours worked at
                                                // the hourly rate, not at the rate the deduction took
    bool leaveWorkAtTheHourlyRateOnly = false;  // work during a leave at the hourly rate even where the
                                                // month's own share of an hour is higher
};

// A month priced in full (nothing deducted: paid leave, special leave, annual leave by the
// day, half day or hour).
Pay fullMonth();
// A month not pro-rated with `hoursNotWorked` unpaid hours (absence, lateness, unpaid
// leave, 代休, hours stood down): the deduction of the smaller reckoning, rounded down;
// nothing at all when every scheduled hour is missed.
Pay monthWithHoursNotWorked(const Calendar& cal, int month, int hoursNotWorked, const Rules& rules = {});
// A pro-rated month (joining, leaving, leave of absence or statutory leave beginning or
// ending): the base on the days in employment less the whole days left out, the other
// allowances on the days in employment, each rounded up to the yen.
Pay proRatedMonth(const Calendar& cal, int month, int daysInEmployment, int daysLeftOut, const Rules& rules = {});
// Shortened hours: the share of the day's hours of the base, the other allowances in full.
Pay shortenedHours(int hoursADay);
// The stand-down allowance owed for one day: 60 % of the 平均賃金 (rounded down to the sen),
// rounded to the yen.
long long standDownAllowance();
// The wages for work during a leave the month does not otherwise pay, in `month`.
long long workDuringLeave(const Calendar& cal, int month, int hours, const Rules& rules = {});
// A day stood down whole or in part in a month not pro-rated: the hours stood down are
// unpaid, and the stand-down allowance tops the hours worked, at the rate the deduction
// took, up to its amount.
Pay monthWithADayStoodDown(const Calendar& cal, int month, int hoursStoodDown, const Rules& rules = {});

// One row of the situations table.
struct Situation {
    QString what;
    int month;
    Pay pay;
};
std::vector<Situation> situations(const Calendar& cal);
// The situations as the README prints them, one line a row, header first.
QStringList situationsTable(const Calendar& cal);

// Every month of the year and every number of days worked, in a month pro-rated and in
// one that is not: the checks that failed, each once with its first case.
QStringList checkEveryMonth(const Calendar& cal, const Rules& rules);

// A file of the template source folder, found from this source's own place.
QString templateSource(const QString& relative);

QString yen(long long amount);
QString yen(long long amount, long long per);

}  // namespace payroll
