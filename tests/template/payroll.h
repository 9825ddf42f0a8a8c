#pragma once
// A short payroll calculator for the shipped wage clauses: one monthly-paid worker on the
// company calendar of the shipped rules of employment, priced as the clauses say. It gives
// the worked figures of the template README and checks the clauses over every month of a
// year. Amounts are whole yen, kept in integers so that every rounding is the clause's own.

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <set>
#include <vector>

namespace payroll {

constexpr long long kBase = 300000;       // 基本給＋役付手当: the pay the hours price
constexpr long long kAllowances = 20000;  // the other allowances, not tied to the hours
constexpr int kHoursADay = 8;
constexpr int kShortHoursADay = 6;  // the shortened day of the childcare and family-care rules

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
    // The calendar days of the three months before `month` (the pay periods close at the
    // month's end), over which the 平均賃金 is reckoned.
    int daysOfTheThreeMonthsBefore(int month) const;
    // The hourly rate of the wage rules: the monthly pay the hours price over the yearly
    // average of the monthly scheduled hours of a day of `hoursADay`, rounded down to the yen.
    long long hourlyRate(long long monthly = kBase, int hoursADay = kHoursADay) const;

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
    bool besidesApart = false;  // paid apart from the month's pay (the retirement pay)
    long long total() const { return (base + allowances + per - 1) / per + (besidesApart ? 0 : besides); }
};

// A case the checks price: the run it belongs to and where in it. `at` counts the days
// worked (a month not pro-rated or pro-rated), the hours stood down, the hours worked during
// a leave, or the day of the month on which shortened hours begin or end; `last` is the
// run's last `at`.
struct Point {
    enum class Run { NotProRated, ProRated, StoodDown, LeaveWork, ShortenedFrom, ShortenedUntil };
    Run run;
    int month;
    int hoursADay;     // the worker's day: 8, or 6 on shortened hours
    int inEmployment;  // a pro-rated month's days in employment; 0 for the other runs
    int at;
    int last;
};

struct Pay;

// The rules as the clauses set them. A test plants a fault by switching one; each names a
// misreading a payroll clerk could make.
struct Rules {
    bool boundByTheMonth = true;           // a deduction never above the month's share of its hours
    bool leftOutDaysAlsoDeducted = false;  // a day left out of a pro-rated month deducted as well
    bool standDownTopsUpTheHourlyRate = false;  // a day stood down in part tops up the hours worked at
                                                // the hourly rate, not at the rate the deduction took
    bool leaveWorkAtTheHourlyRateOnly = false;  // work during a leave at the hourly rate even where the
                                                // month's own share of an hour is higher
    bool proRatedByTheAverageDays = false;      // a pro-rated month divided by the yearly average of the
                                                // monthly scheduled days, not by its own
    bool halfAbsentPaidByTheDay = false;        // a month more than half missed paid for the days worked,
                                                // any other deducted at the hourly rate alone
    bool averageWageWithoutTheAllowances = false;  // the 平均賃金 reckoned on 基本給＋役付手当 alone
    bool shortHoursAtTheUnreducedPay = false;   // a short-time worker's hours missed priced on the pay
                                                // before the reduction over the shortened hours
    bool shortHoursDeductedAtTheHourlyRate = false;  // a month shortened in part: the hours shortened
                                                     // deducted from the full month at the hourly rate
    bool changeDayCountedTwice = false;  // a month shortened in part: the day the change takes effect
                                         // counted on both sides of it
    bool shortMonthByItsLastDay = false;  // a month shortened in part priced on the hours of its last day
    bool retirementPayOnlyToARegularWhoLeaves = false;  // a 正社員 kept on after 定年 paid only when he
                                                        // leaves as a 正社員: never as a 嘱託社員, and
                                                        // otherwise at 65 on the continued contract's pay
    bool retirementPayWithheldOnlyTwice = false;  // a 正社員 kept on after 定年 paid at a later leaving
                                                  // where nothing was paid at 定年 (前項の退職金を重ねて
                                                  // 支給しない): at 65 on the continued contract's pay
    // A fault planted in one priced case of the checks: it may change the pay of any case it
    // is given before the checks see it.
    std::function<void(const Point&, Pay&)> planted;
};

// The monthly 基本給＋役付手当 of a day of `hoursADay`: the full pay in the hours' share,
// rounded up to the yen (the reduced amount of shortened hours).
long long monthlyBase(int hoursADay);
// A month priced in full (nothing deducted: paid leave, special leave, annual leave by the
// day, half day or hour).
Pay fullMonth();
// A month not pro-rated with `hoursNotWorked` unpaid hours (absence, lateness, unpaid
// leave, 代休, hours stood down) of a worker whose day is `hoursADay`: the deduction of the
// smaller reckoning on that worker's own pay and hours, rounded down; nothing at all when
// every scheduled hour is missed.
Pay monthWithHoursNotWorked(const Calendar& cal, int month, int hoursNotWorked, const Rules& rules = {},
                            int hoursADay = kHoursADay);
// A pro-rated month (joining, leaving, leave of absence or statutory leave beginning or
// ending): the base on the days in employment less the whole days left out, the other
// allowances on the days in employment, each rounded up to the yen.
Pay proRatedMonth(const Calendar& cal, int month, int daysInEmployment, int daysLeftOut, const Rules& rules = {});
// Shortened hours: the share of the day's hours of the base, the other allowances in full.
Pay shortenedHours(int hoursADay);
// The hourly base of the overtime pay for work on a day of `hoursADay`: the monthly pay the
// hours price on such days over the yearly average of the monthly scheduled hours of such a
// day, rounded to the nearest yen (1,867 on 6-hour days as on 8-hour ones).
long long overtimeHourlyBase(const Calendar& cal, int hoursADay);
// A month in which shortened hours begin or end: of its days in employment, the unreduced
// ones at the full month's base and the shortened ones at the reduced base, each over the
// month's scheduled days; the other allowances on the days in employment; the sum rounded
// up once.
Pay partlyShortenedMonth(const Calendar& cal, int month, int unreducedDays, int shortenedDays, int hoursADay,
                         const Rules& rules = {});
// The month of `day` for a worker whose shortened hours begin on it, or end with it.
Pay shortenedFrom(const Calendar& cal, const QDate& day, int hoursADay, const Rules& rules = {});
Pay shortenedUntil(const Calendar& cal, const QDate& day, int hoursADay, const Rules& rules = {});
// The month of `day` for a worker whose shortened hours begin on it, with `hoursMissed` hours
// missed on a day before it, deducted at the rate of a full day: the month's scheduled days
// × the full day are the period's hours. A month whose every scheduled day is missed pays
// nothing at all, as any period wholly missed.
Pay shortenedFromWithTimeMissed(const Calendar& cal, const QDate& day, int hoursADay, int hoursMissed,
                                bool everyDayMissed = false);
// The stand-down allowance owed for one day of `month`: 60 % of the 平均賃金, the full pay
// of the three months before over their calendar days (rounded down to the sen), rounded
// to the yen.
long long standDownAllowance(const Calendar& cal, int month, const Rules& rules = {});
// The wages for work during a leave the month does not otherwise pay, in `month`.
long long workDuringLeave(const Calendar& cal, int month, int hours, const Rules& rules = {});
// A day stood down whole or in part in a month not pro-rated: the hours stood down are
// unpaid, and the stand-down allowance tops the hours worked, at the rate the deduction
// took, up to its amount.
Pay monthWithADayStoodDown(const Calendar& cal, int month, int hoursStoodDown, const Rules& rules = {});
// A whole day stood down where the civil code keeps the wage (the company's fault): the
// day paid in full, the allowance only for what the day's wage falls short of it.
Pay monthWithADayStoodDownByTheCompanysFault(const Calendar& cal, int month);

// Retirement pay: 基本給 × the 支給率 of the company's table (a template slot of the retirement pay
// rules; here 1.0 a year of service where the rate for the company's reasons applies, 定年 among
// them, and 0.6 where the rate for the worker's own does), rounded up to 100 yen.
constexpr long long kBasicPayAtTheRetirementAge = 300000;  // 基本給 of the 正社員 on the day of 定年
constexpr long long kBasicPayKeptOn = 200000;             // 基本給 of the contract after 定年
// A 正社員 hired on 1 April `yearsOfService` years before the calendar's year, reaching 定年 (60) in
// its March (定年退職の日 31 March, the preset end of the month), kept on from 1 April (as a 嘱託社員
// where the client keeps that kind, else a 正社員 on a fixed-term contract) and leaving at 65 when
// the last contract ends: the March of 定年 and, paid apart from it, the retirement pay (none for a
// service under the preset ３年 of 04 第3条第1項).
Pay keptOnAfterTheRetirementAge(const Calendar& cal, bool asReemployed, const Rules& rules = {}, int yearsOfService = 30);

// One row of the situations table.
struct Situation {
    QString what;
    int month;
    Pay pay;
};
std::vector<Situation> situations(const Calendar& cal);
// The situations as the README prints them, one line a row, header first.
QStringList situationsTable(const Calendar& cal);

// The checks `checkEveryMonth` makes, by the name it reports them under.
namespace check {
inline constexpr const char* kNeverBelowZero = "never below 0";
inline constexpr const char* kNeverAboveTheFullMonth = "never above the full month";
inline constexpr const char* kBaseNeverBelowTheShare = "base pay never below the share of the hours worked";
inline constexpr const char* kNeverLessForMoreDays = "never less for more days worked";
inline constexpr const char* kEachDayPricedOnce = "each day priced once";
inline constexpr const char* kStoodDownAtLeast60 = "a day stood down never below 60 % of the average wage";
inline constexpr const char* kStoodDownAtLeastTheShare = "a day stood down never below the share of the hours worked";
inline constexpr const char* kLeaveWorkAtLeastTheShare = "work during a leave never below the share of its hours";
inline constexpr const char* kPartlyShortNeverBelowTheReduced = "a month shortened in part never below the reduced month";
inline constexpr const char* kPartlyShortNeverAboveTheUnreduced = "a month shortened in part never above the unreduced month";
inline constexpr const char* kNeverLessForMoreUnreducedDays = "never less for more unreduced days";
}  // namespace check
std::vector<const char*> allChecks();

// Every month of the year and every number of days worked, full-time and on shortened
// hours, in a month pro-rated and in one that is not, and every day of the year on which
// shortened hours begin or end: the checks that failed, each once with its first case.
QStringList checkEveryMonth(const Calendar& cal, const Rules& rules);

// A file of the template source folder, found from this source's own place.
QString templateSource(const QString& relative);

QString yen(long long amount);
QString yen(long long amount, long long per);

}  // namespace payroll
