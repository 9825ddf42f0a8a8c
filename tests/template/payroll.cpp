#include "payroll.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <algorithm>

namespace payroll {

namespace {

long long floorDiv(long long a, long long b) { return a / b; }
long long ceilDiv(long long a, long long b) { return (a + b - 1) / b; }

QDate nthMonday(int year, int month, int n) {
    QDate d(year, month, 1);
    while (d.dayOfWeek() != Qt::Monday) d = d.addDays(1);
    return d.addDays(7 * (n - 1));
}

// The national holidays as the holiday act sets them for the years since 2020: fixed days,
// the Mondays, the equinoxes (the usual formula, good to 2099), a holiday on a Sunday moved
// to the next day that is none, and a day between two holidays.
std::set<QDate> nationalHolidays(int year) {
    std::set<QDate> h;
    for (const auto& [m, d] : std::vector<std::pair<int, int>>{
             {1, 1}, {2, 11}, {2, 23}, {4, 29}, {5, 3}, {5, 4}, {5, 5}, {8, 11}, {11, 3}, {11, 23}})
        h.insert(QDate(year, m, d));
    h.insert(nthMonday(year, 1, 2));
    h.insert(nthMonday(year, 7, 3));
    h.insert(nthMonday(year, 9, 3));
    h.insert(nthMonday(year, 10, 2));
    const int y = year - 1980;
    h.insert(QDate(year, 3, int(20.8431 + 0.242194 * y) - y / 4));
    h.insert(QDate(year, 9, int(23.2488 + 0.242194 * y) - y / 4));
    std::set<QDate> all = h;
    for (const QDate& d : h) {
        const QDate between = d.addDays(2);
        if (h.count(between) && !h.count(d.addDays(1))) all.insert(d.addDays(1));
    }
    for (const QDate& d : h)
        if (d.dayOfWeek() == Qt::Sunday) {
            QDate next = d.addDays(1);
            while (all.count(next)) next = next.addDays(1);
            all.insert(next);
        }
    return all;
}

// The periods of the rules of employment's article on rest days: the preset values of the
// phrases that article holds, written as 「M月D日からM月D日まで」.
std::vector<RestPeriod> shippedRestPeriods() {
    QFile f(templateSource("1/01.txt"));
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QStringList lines = QString::fromUtf8(f.readAll()).normalized(QString::NormalizationForm_KC).split('\n');
    static const QRegularExpression article(R"(^条 (\d{4}) 休日$)");
    static const QRegularExpression marker("★(\\d{4})★");
    static const QRegularExpression range(R"(^語句 (\d{4}) \S+ = (\d+)月(\d+)日から(\d+)月(\d+)日まで$)");
    QStringList codes;
    bool inArticle = false;
    for (const QString& l : lines) {
        if (l.startsWith("条 ")) inArticle = article.match(l).hasMatch();
        if (inArticle)
            for (auto it = marker.globalMatch(l); it.hasNext();) codes << it.next().captured(1);
    }
    std::vector<RestPeriod> periods;
    for (const QString& l : lines) {
        const auto m = range.match(l);
        if (m.hasMatch() && codes.contains(m.captured(1)))
            periods.push_back({m.captured(2).toInt(), m.captured(3).toInt(), m.captured(4).toInt(), m.captured(5).toInt()});
    }
    return periods;
}

const char* monthName(int month) {
    static const char* names[] = {"January", "February", "March",     "April",   "May",      "June",
                                  "July",    "August",   "September", "October", "November", "December"};
    return names[month - 1];
}

// The paragraphs that price a month, as the wage rules and the childcare rules number them.
const QString kWholeMonthAbsent = "02 第19条第3項";
const QString kDeduction = "02 第19条第5項";
const QString kUnpaidDeduction = "02 第19条第4項・第5項";
const QString kShortDeduction = "02 第19条第5項・第6項";
const QString kProRated = "02 第20条第2項";
const QString kLeftOut = "02 第20条第3項";
const QString kPartlyShort = "02 第20条第4項";
const QString kPartlyShortDeduction = "02 第19条第5項, 第20条第4項";
const QString kOvertimeBase = "02 第13条第4項";
const QString kAnnualLeave = "02 第21条第1項";
const QString kSpecialLeave = "02 第21条第3項";
const QString kStandDown = "02 第19条第5項, 第21条第5項";
const QString kStandDownInPart = "02 第19条第5項, 第21条第6項";
const QString kStandDownByFault = "02 第21条第7項";
const QString kShortHours = "03 第31条第6項";
const QString kWorkDuringLeave = "03 第31条第8項";
const QString kRetirementPay = "04 第3条第2項, 第4条第1項";

struct Deduction {
    long long amount;
    bool bounded;
};

// The smaller of the hourly reckoning and the month's own share of the hours, rounded
// down, both on the pay and hours of a day of `hoursADay`; without the bound, the hourly
// reckoning capped at the month's base.
Deduction deductionFor(const Calendar& cal, int month, int hours, const Rules& rules, int hoursADay = kHoursADay) {
    const long long monthly = rules.shortHoursAtTheUnreducedPay ? kBase : monthlyBase(hoursADay);
    const long long hourly = hours * cal.hourlyRate(monthly, hoursADay);
    if (!rules.boundByTheMonth) return {std::min(hourly, monthly), false};
    const long long share = floorDiv(monthly * hours, cal.scheduledDays(month) * hoursADay);
    return hourly <= share ? Deduction{hourly, false} : Deduction{share, true};
}

}  // namespace

QString templateSource(const QString& relative) {
    return QFileInfo(QString::fromUtf8(__FILE__)).dir().filePath("../../data/template/" + relative);
}

Calendar::Calendar(int year, std::vector<RestPeriod> periods)
    : m_year(year), m_periods(std::move(periods)), m_holidays(nationalHolidays(year)) {}

Calendar Calendar::shipped(int year) { return Calendar(year, shippedRestPeriods()); }

bool Calendar::isNationalHoliday(const QDate& d) const { return m_holidays.count(d) > 0; }

bool Calendar::isRestDay(const QDate& d) const {
    if (d.dayOfWeek() == Qt::Saturday || d.dayOfWeek() == Qt::Sunday || isNationalHoliday(d)) return true;
    const int md = d.month() * 100 + d.day();
    for (const RestPeriod& p : m_periods) {
        const int from = p.fromMonth * 100 + p.fromDay, to = p.toMonth * 100 + p.toDay;
        if (from <= to ? (md >= from && md <= to) : (md >= from || md <= to)) return true;
    }
    return false;
}

int Calendar::scheduledDays(int month) const {
    const QDate first(m_year, month, 1);
    return scheduledDaysFrom(first);
}

int Calendar::scheduledDaysFrom(const QDate& d) const {
    int n = 0;
    for (QDate x = d; x.month() == d.month(); x = x.addDays(1)) n += isRestDay(x) ? 0 : 1;
    return n;
}

int Calendar::scheduledDaysBefore(const QDate& d) const {
    return scheduledDays(d.month()) - scheduledDaysFrom(d);
}

int Calendar::scheduledDaysInYear() const {
    int n = 0;
    for (int m = 1; m <= 12; ++m) n += scheduledDays(m);
    return n;
}

int Calendar::daysOfTheThreeMonthsBefore(int month) const {
    const QDate first(m_year, month, 1);
    return int(first.addMonths(-3).daysTo(first));
}

long long Calendar::hourlyRate(long long monthly, int hoursADay) const {
    // (365 − rest days) × hours a day ÷ 12 is the monthly average; the pay over it.
    return floorDiv(monthly * 12, scheduledDaysInYear() * hoursADay);
}

QString yen(long long amount) { return QLocale(QLocale::English).toString(amount); }

QString yen(long long amount, long long per) {
    if (amount % per == 0) return yen(amount / per);
    // A fraction of a yen is shown to the sen; only the month's sum is rounded.
    return QLocale(QLocale::English).toString(double(amount) / double(per), 'f', 2);
}

long long monthlyBase(int hoursADay) { return ceilDiv(kBase * hoursADay, kHoursADay); }

Pay fullMonth() { return Pay{kBase, kAllowances, 1, 0, {}, {}, {}}; }

Pay monthWithHoursNotWorked(const Calendar& cal, int month, int hoursNotWorked, const Rules& rules, int hoursADay) {
    const int scheduled = cal.scheduledDays(month) * hoursADay;
    if (hoursNotWorked >= scheduled) return Pay{0, 0, 1, 0, {}, {}, kWholeMonthAbsent};
    Pay p = fullMonth();
    p.base = monthlyBase(hoursADay);
    p.pricedBy = hoursADay == kHoursADay ? kDeduction : kShortDeduction;
    if (rules.halfAbsentPaidByTheDay && 2 * hoursNotWorked > scheduled) {
        p.per = scheduled;
        p.base *= scheduled - hoursNotWorked;
        p.allowances *= scheduled;
        return p;
    }
    const long long amount = rules.halfAbsentPaidByTheDay ? hoursNotWorked * cal.hourlyRate(p.base, hoursADay)
                                                          : deductionFor(cal, month, hoursNotWorked, rules, hoursADay).amount;
    p.baseDetail = amount ? yen(p.base) + " − " + yen(amount) : QString();
    p.base -= amount;
    return p;
}

long long overtimeHourlyBase(const Calendar& cal, int hoursADay) {
    // Rounded to the nearest yen, half a yen up.
    const long long hours = cal.scheduledDaysInYear() * hoursADay;
    return (monthlyBase(hoursADay) * 12 * 2 + hours) / (2 * hours);
}

Pay proRatedMonth(const Calendar& cal, int month, int daysInEmployment, int daysLeftOut, const Rules& rules) {
    const int days = cal.scheduledDays(month);
    // The yearly average of the monthly scheduled days is the year's days over 12.
    const long long per = rules.proRatedByTheAverageDays ? cal.scheduledDaysInYear() : days;
    const long long times = rules.proRatedByTheAverageDays ? 12 : 1;
    Pay p;
    p.per = per;
    p.base = kBase * times * (daysInEmployment - daysLeftOut);
    if (rules.leftOutDaysAlsoDeducted) p.base -= deductionFor(cal, month, daysLeftOut * kHoursADay, rules).amount * per;
    p.allowances = kAllowances * times * daysInEmployment;
    p.baseDetail = QString("%1 × %2/%3").arg(yen(kBase)).arg(daysInEmployment - daysLeftOut).arg(days);
    p.pricedBy = daysLeftOut ? kLeftOut : kProRated;
    return p;
}

Pay shortenedHours(int hoursADay) {
    Pay p = fullMonth();
    p.base = monthlyBase(hoursADay);
    p.baseDetail = QString("%1 × %2/%3").arg(yen(kBase)).arg(hoursADay).arg(kHoursADay);
    p.pricedBy = kShortHours;
    return p;
}

Pay partlyShortenedMonth(const Calendar& cal, int month, int unreducedDays, int shortenedDays, int hoursADay,
                         const Rules& rules) {
    const int days = cal.scheduledDays(month);
    const long long reduced = monthlyBase(hoursADay);
    Pay p;
    p.per = days;
    p.base = kBase * unreducedDays + reduced * shortenedDays;
    if (rules.shortHoursDeductedAtTheHourlyRate)
        p.base = kBase * (unreducedDays + shortenedDays) -
                 shortenedDays * (kHoursADay - hoursADay) * cal.hourlyRate() * days;
    p.allowances = kAllowances * (unreducedDays + shortenedDays);
    QStringList parts;
    if (unreducedDays) parts << QString("%1 × %2/%3").arg(yen(kBase)).arg(unreducedDays).arg(days);
    if (shortenedDays) parts << QString("%1 × %2/%3").arg(yen(reduced)).arg(shortenedDays).arg(days);
    p.baseDetail = parts.join(" + ");
    p.pricedBy = kPartlyShort;
    return p;
}

Pay shortenedFrom(const Calendar& cal, const QDate& day, int hoursADay, const Rules& rules) {
    if (rules.shortMonthByItsLastDay) return shortenedHours(hoursADay);
    const int changeDay = rules.changeDayCountedTwice && !cal.isRestDay(day) ? 1 : 0;
    return partlyShortenedMonth(cal, day.month(), cal.scheduledDaysBefore(day) + changeDay, cal.scheduledDaysFrom(day),
                                hoursADay, rules);
}

Pay shortenedUntil(const Calendar& cal, const QDate& day, int hoursADay, const Rules& rules) {
    const QDate next = day.addDays(1);
    const bool endsInTheMonth = next.month() == day.month();
    if (rules.shortMonthByItsLastDay) {
        if (!endsInTheMonth) return shortenedHours(hoursADay);
        Pay p = fullMonth();
        p.pricedBy = kPartlyShort;
        return p;
    }
    const int worked = cal.isRestDay(day) ? 0 : 1;
    const int changeDay = rules.changeDayCountedTwice ? worked : 0;
    return partlyShortenedMonth(cal, day.month(), (endsInTheMonth ? cal.scheduledDaysFrom(next) : 0) + changeDay,
                                cal.scheduledDaysBefore(day) + worked, hoursADay, rules);
}

Pay shortenedFromWithTimeMissed(const Calendar& cal, const QDate& day, int hoursADay, int hoursMissed,
                                bool everyDayMissed) {
    if (everyDayMissed) return Pay{0, 0, 1, 0, {}, {}, kWholeMonthAbsent};
    Pay p = shortenedFrom(cal, day, hoursADay);
    // The hours of a full day missed, at the rate of a full day over the month's own hours.
    const long long amount = deductionFor(cal, day.month(), hoursMissed, {}, kHoursADay).amount;
    p.base -= amount * p.per;
    p.baseDetail += " − " + yen(amount);
    p.pricedBy = kPartlyShortDeduction;
    return p;
}

long long standDownAllowance(const Calendar& cal, int month, const Rules& rules) {
    // The 平均賃金 in sen, its fraction of a sen dropped; 60 % of it to the nearest yen.
    const long long wages = 3 * (kBase + (rules.averageWageWithoutTheAllowances ? 0 : kAllowances));
    const long long averageSen = floorDiv(wages * 100, cal.daysOfTheThreeMonthsBefore(month));
    return (averageSen * 60 + 5000) / 10000;
}

long long workDuringLeave(const Calendar& cal, int month, int hours, const Rules& rules) {
    const long long hourly = hours * cal.hourlyRate();
    if (rules.leaveWorkAtTheHourlyRateOnly) return hourly;
    // The month's own share of the hours where it is higher, rounded up: no hour worked is
    // paid below its share of the month.
    return std::max(hourly, ceilDiv(kBase * hours, cal.scheduledDays(month) * kHoursADay));
}

Pay monthWithADayStoodDown(const Calendar& cal, int month, int hoursStoodDown, const Rules& rules) {
    Pay p = monthWithHoursNotWorked(cal, month, hoursStoodDown, rules);
    // The hours worked that day are priced at the rate that deducted the hours stood down
    // (rounded down, as a deduction is), so what the day keeps is at least that; the
    // allowance makes up the rest.
    const int worked = kHoursADay - hoursStoodDown;
    const long long kept = rules.standDownTopsUpTheHourlyRate ? worked * cal.hourlyRate()
                                                              : deductionFor(cal, month, worked, rules).amount;
    p.besides = std::max(0LL, standDownAllowance(cal, month, rules) - kept);
    p.besidesName = "休業手当";
    p.pricedBy = hoursStoodDown < kHoursADay ? kStandDownInPart : kStandDown;
    return p;
}

Pay monthWithADayStoodDownByTheCompanysFault(const Calendar& cal, int month) {
    Pay p = fullMonth();
    // The day's wage is what the day would have cost had it been missed.
    p.besides = std::max(0LL, standDownAllowance(cal, month) - deductionFor(cal, month, kHoursADay, {}).amount);
    p.besidesName = "休業手当";
    p.pricedBy = kStandDownByFault;
    return p;
}

Pay keptOnAfterTheRetirementAge(const Calendar& cal, bool asReemployed, const Rules& rules, int yearsOfService) {
    const QDate hired(cal.year() - yearsOfService, 4, 1);
    const QDate retiring(cal.year(), 3, 31);       // 定年退職の日
    const QDate leaving = retiring.addYears(5);  // the last contract ends at 65
    // Whole years of service from the day hired to the day left, a part of a year dropped.
    auto years = [&](const QDate& last) {
        int n = 0;
        while (hired.addYears(n + 1) <= last.addDays(1)) ++n;
        return n;
    };
    const long long companysReasons = 10, ownReasons = 6;  // 支給率 a year of service, in tenths
    auto retirementPay = [](long long basic, int years, long long rate) { return ceilDiv(basic * years * rate, 1000) * 100; };
    Pay p = fullMonth();
    p.base = kBasicPayAtTheRetirementAge;
    p.baseDetail = "基本給 alone, the retirement pay's base";
    p.pricedBy = kRetirementPay;
    p.besidesApart = true;
    const int serviceNeeded = 3;  // 04 第3条第1項, preset
    auto atSixtyFive = [&] {
        // At 65 as a 正社員 whose contract ended, not a retirement at 定年: the rate of his own reasons.
        p.besides = retirementPay(kBasicPayKeptOn, years(leaving), ownReasons);
        p.besidesName = QString("退職金 at 65: %1 × %2 years × 0.6").arg(yen(kBasicPayKeptOn)).arg(years(leaving));
    };
    if (!rules.retirementPayOnlyToARegularWhoLeaves) {
        if (years(retiring) >= serviceNeeded) {
            p.besides = retirementPay(kBasicPayAtTheRetirementAge, years(retiring), companysReasons);
            p.besidesName =
                QString("退職金, paid apart: %1 × %2 years × 1.0").arg(yen(kBasicPayAtTheRetirementAge)).arg(years(retiring));
        } else if (rules.retirementPayWithheldOnlyTwice && !asReemployed) {
            atSixtyFive();
        }
    } else if (!asReemployed) {
        atSixtyFive();
    }
    return p;
}

std::vector<Situation> situations(const Calendar& cal) {
    const int y = cal.year();
    auto date = [&](int m, int d) { return QDate(y, m, d); };
    auto from = [&](int m, int d) { return cal.scheduledDaysFrom(date(m, d)); };
    auto before = [&](int m, int d) { return cal.scheduledDaysBefore(date(m, d)); };
    auto with = [](Pay p, const QString& pricedBy) {
        p.pricedBy = pricedBy;
        return p;
    };
    auto overtime = [&](Pay p, int hoursADay) {
        // An hour beyond the shortened day, within the legal hours: the hourly base at the
        // preset rate of 100 %.
        p.besides = overtimeHourlyBase(cal, hoursADay);
        p.besidesName = "an hour beyond the day";
        p.pricedBy = kOvertimeBase;
        return p;
    };
    auto plusWork = [&](Pay p, int month, int hours) {
        p.besides = workDuringLeave(cal, month, hours);
        p.besidesName = "work during the leave";
        p.pricedBy = kWorkDuringLeave;
        return p;
    };
    Pay wholeMonthOnLeave;
    wholeMonthOnLeave.baseDetail = "not paid during the leave";
    const int shortDay = kShortHoursADay;
    return {
        {"Joining on 16 March", 3, proRatedMonth(cal, 3, from(3, 16), 0)},
        {"Leaving on 15 April (the last day)", 4, proRatedMonth(cal, 4, before(4, 16), 0)},
        {"休職 beginning on 16 March, absent every working day before it", 3, proRatedMonth(cal, 3, before(3, 16), before(3, 16))},
        {"休職 ending: back at work on 15 February", 2, proRatedMonth(cal, 2, from(2, 15), 0)},
        {"産前産後休業 beginning on 14 June (unpaid, the preset choice)", 6, proRatedMonth(cal, 6, before(6, 14), 0)},
        {"育児休業 the whole month, 2 days worked during it", 6, plusWork(wholeMonthOnLeave, 6, 2 * kHoursADay)},
        {"育児休業 ending on 16 June, 10 June worked during it", 6, with(plusWork(proRatedMonth(cal, 6, from(6, 17), 0), 6, kHoursADay), kProRated)},
        {"出生時育児休業 from 5 to 16 April, 1 day worked during it", 4,
         plusWork(proRatedMonth(cal, 4, before(4, 5) + from(4, 17), 0), 4, kHoursADay)},
        {"出生時育児休業 from 8 to 19 February, 1 day worked during it", 2,
         plusWork(proRatedMonth(cal, 2, before(2, 8) + from(2, 20), 0), 2, kHoursADay)},
        {"Shortened hours, 6 of 8 a day", 2, shortenedHours(shortDay)},
        {"Shortened hours, 6 of 8 a day", 3, shortenedHours(shortDay)},
        {"Shortened hours, 6 of 8 a day", 4, shortenedHours(shortDay)},
        {"Shortened hours, 6 of 8 a day, a whole day absent", 3, monthWithHoursNotWorked(cal, 3, shortDay, {}, shortDay)},
        {"Shortened hours ending on 16 March", 3, shortenedUntil(cal, date(3, 16), shortDay)},
        {"Shortened hours ending on 15 February", 2, shortenedUntil(cal, date(2, 15), shortDay)},
        {"介護短時間勤務 from 12 April", 4, shortenedFrom(cal, date(4, 12), shortDay)},
        {"育児短時間勤務 from 16 June", 6, shortenedFrom(cal, date(6, 16), shortDay)},
        {"Back from 育児休業 on 16 March straight into shortened hours", 3, partlyShortenedMonth(cal, 3, 0, from(3, 16), shortDay)},
        {"Shortened hours, 6 of 8 a day, an hour's work beyond them", 3, overtime(shortenedHours(shortDay), shortDay)},
        {"育児短時間勤務 from 16 March, 2 hours late on 2 March", 3, shortenedFromWithTimeMissed(cal, date(3, 16), shortDay, 2)},
        {"育児短時間勤務 from 16 March, absent every working day", 3, shortenedFromWithTimeMissed(cal, date(3, 16), shortDay, 0, true)},
        {"A whole day stood down for operational reasons", 4, monthWithADayStoodDown(cal, 4, kHoursADay)},
        {"A whole day stood down by the company's fault (民法第536条第2項)", 4, monthWithADayStoodDownByTheCompanysFault(cal, 4)},
        {"A day stood down in part for operational reasons: sent home after 2 hours", 2, monthWithADayStoodDown(cal, 2, 6)},
        {"A day stood down in part for operational reasons: sent home after 2 hours", 3, monthWithADayStoodDown(cal, 3, 6)},
        {"年休 by the day, 2 days", 4, with(fullMonth(), kAnnualLeave)},
        {"年休 by the half day", 4, with(fullMonth(), kAnnualLeave)},
        {"年休 by the hour, 3 hours", 4, with(fullMonth(), kAnnualLeave)},
        {"代休 for a day's holiday work (unpaid)", 3, with(monthWithHoursNotWorked(cal, 3, kHoursADay), kUnpaidDeduction)},
        {"特別休暇, 2 days (paid, the preset choice)", 4, with(fullMonth(), kSpecialLeave)},
        {"遅刻 of 2 hours and 早退 of 1 hour", 3, monthWithHoursNotWorked(cal, 3, 3)},
        {"遅刻 of 2 hours and 早退 of 1 hour", 2, monthWithHoursNotWorked(cal, 2, 3)},
        {"Heavy absence in a long month: 3 days worked", 3, monthWithHoursNotWorked(cal, 3, (cal.scheduledDays(3) - 3) * kHoursADay)},
        {"Heavy absence in a short month: 1 day worked", 2, monthWithHoursNotWorked(cal, 2, (cal.scheduledDays(2) - 1) * kHoursADay)},
        // Whichever kinds of worker the client keeps, the 正社員 kept on after 定年 is paid once.
        {"A 正社員 kept on at 定年 (60, retiring day 31 March), leaving at 65; every kind kept: a 嘱託社員 from 1 April", 3,
         keptOnAfterTheRetirementAge(cal, true)},
        {"The same; 契約社員 dropped: a 嘱託社員 from 1 April", 3, keptOnAfterTheRetirementAge(cal, true)},
        {"The same; パートタイム従業員 dropped: a 嘱託社員 from 1 April", 3, keptOnAfterTheRetirementAge(cal, true)},
        {"The same; 無期転換社員 dropped: a 嘱託社員 from 1 April", 3, keptOnAfterTheRetirementAge(cal, true)},
        {"The same; 嘱託社員 dropped: a 正社員 on a fixed-term contract from 1 April", 3, keptOnAfterTheRetirementAge(cal, false)},
        {"The same; 正社員 alone: a 正社員 on a fixed-term contract from 1 April", 3, keptOnAfterTheRetirementAge(cal, false)},
    };
}

QStringList situationsTable(const Calendar& cal) {
    QStringList t = {"| situation | month (所定労働日) | priced by | 基本給＋役付手当 | other allowances | paid besides | the month's pay |",
                     "|---|---|---|---|---|---|---|"};
    for (const Situation& s : situations(cal)) {
        const Pay& p = s.pay;
        const QString base = p.baseDetail.isEmpty() ? yen(p.base, p.per) : QString("%1 (%2)").arg(yen(p.base, p.per), p.baseDetail);
        const QString besides = p.besides ? QString("%1 (%2)").arg(yen(p.besides), p.besidesName) : "—";
        t << QString("| %1 | %2 (%3) | %4 | %5 | %6 | %7 | %8 |")
                 .arg(s.what, monthName(s.month))
                 .arg(cal.scheduledDays(s.month))
                 .arg(p.pricedBy, base, yen(p.allowances, p.per), besides, yen(p.total()));
    }
    return t;
}

std::vector<const char*> allChecks() {
    using namespace check;
    return {kNeverBelowZero,          kNeverAboveTheFullMonth,   kBaseNeverBelowTheShare,
            kNeverLessForMoreDays,    kEachDayPricedOnce,        kStoodDownAtLeast60,
            kStoodDownAtLeastTheShare, kLeaveWorkAtLeastTheShare, kPartlyShortNeverBelowTheReduced,
            kPartlyShortNeverAboveTheUnreduced, kNeverLessForMoreUnreducedDays};
}

QStringList checkEveryMonth(const Calendar& cal, const Rules& rules) {
    using namespace check;
    std::vector<std::pair<QString, QString>> failed;
    auto fail = [&](const char* check, const QString& where) {
        for (const auto& f : failed)
            if (f.first == check) return;
        failed.push_back({QString::fromUtf8(check), where});
    };
    // The bounds are the clauses' own figures, reckoned here and not taken from the pricing
    // above, so that a fault planted there cannot move them too.
    const long long fullPay = kBase + kAllowances;
    using Run = Point::Run;
    auto plant = [&](Pay p, const Point& at) {
        if (rules.planted) rules.planted(at, p);
        return p;
    };
    const long long reducedBase = ceilDiv(kBase * kShortHoursADay, kHoursADay);  // 03 第31条第6項
    // One month's pays by days worked, 0 to the scheduled days, of a worker whose full month
    // pays `monthly` besides the other allowances; `dayPrice` is the most one day may be
    // worth; `from` the first number of days worked the day price holds after (a month
    // wholly missed pays nothing at all, allowances included).
    auto checkRun = [&](const std::vector<Pay>& pays, int days, long long monthly, long long dayPrice, int from,
                        const QString& where) {
        for (int d = 0; d < int(pays.size()); ++d) {
            const Pay& p = pays[d];
            const QString at = QString("%1, %2 days worked").arg(where).arg(d);
            if (p.total() < 0 || p.base < 0) fail(kNeverBelowZero, at);
            if (p.total() > monthly + kAllowances) fail(kNeverAboveTheFullMonth, at);
            if (p.base * days < monthly * d * p.per) fail(kBaseNeverBelowTheShare, at);
            if (d == 0) continue;
            const Pay& less = pays[d - 1];
            if (p.total() < less.total()) fail(kNeverLessForMoreDays, at);
            if (d > from && p.base * less.per - less.base * p.per > dayPrice * p.per * less.per) fail(kEachDayPricedOnce, at);
        }
    };
    for (int m = 1; m <= 12; ++m) {
        const int days = cal.scheduledDays(m);
        for (const int hoursADay : {kHoursADay, kShortHoursADay}) {
            const long long monthly = hoursADay == kHoursADay ? kBase : reducedBase;
            std::vector<Pay> notProRated;
            for (int d = 0; d <= days; ++d)
                notProRated.push_back(plant(monthWithHoursNotWorked(cal, m, (days - d) * hoursADay, rules, hoursADay),
                                            {Run::NotProRated, m, hoursADay, 0, d, days}));
            checkRun(notProRated, days, monthly,
                     std::max(hoursADay * cal.hourlyRate(monthly, hoursADay), ceilDiv(monthly, days)), 1,
                     QString("%1, not pro-rated, %2-hour days").arg(monthName(m)).arg(hoursADay));
        }
        for (int inEmployment = 0; inEmployment <= days; ++inEmployment) {
            std::vector<Pay> proRated;
            for (int d = 0; d <= inEmployment; ++d)
                proRated.push_back(plant(proRatedMonth(cal, m, inEmployment, inEmployment - d, rules),
                                         {Run::ProRated, m, kHoursADay, inEmployment, d, inEmployment}));
            checkRun(proRated, days, kBase, ceilDiv(kBase, days), 0,
                     QString("%1, pro-rated, %2 days in employment").arg(monthName(m)).arg(inEmployment));
        }
        // A day stood down, whole or in part: what the day pays (its share of the month, less
        // the hours stood down, plus the allowance), in 1/days yen, against 60 % of the
        // 平均賃金: the full pay of the three months before over their calendar days, in sen
        // without its fraction, 60 % of it to the nearest yen.
        const long long averageSen = 3 * fullPay * 100 / cal.daysOfTheThreeMonthsBefore(m);
        const long long leastAllowance = (averageSen * 60 + 5000) / 10000;
        for (int stoodDown = 1; stoodDown <= kHoursADay; ++stoodDown) {
            const Pay p = plant(monthWithADayStoodDown(cal, m, stoodDown, rules),
                                {Run::StoodDown, m, kHoursADay, 0, stoodDown, kHoursADay});
            const long long day = kBase - (kBase - p.base) * days + p.besides * days;
            const QString at = QString("%1, %2 of %3 hours stood down").arg(monthName(m)).arg(stoodDown).arg(kHoursADay);
            if (day < leastAllowance * days) fail(kStoodDownAtLeast60, at);
            if (day * kHoursADay < kBase * (kHoursADay - stoodDown)) fail(kStoodDownAtLeastTheShare, at);
        }
        // Work during a leave the month does not otherwise pay: never below the month's share.
        for (int hours = 1; hours <= kHoursADay; ++hours) {
            Pay work;
            work.besides = workDuringLeave(cal, m, hours, rules);
            if (plant(work, {Run::LeaveWork, m, kHoursADay, 0, hours, kHoursADay}).besides * days * kHoursADay < kBase * hours)
                fail(kLeaveWorkAtLeastTheShare, QString("%1, %2 hours worked during the leave").arg(monthName(m)).arg(hours));
        }
        // Shortened hours beginning or ending on each day of the month: the month lies
        // between the reduced and the unreduced month, and more unreduced days never pay less.
        std::vector<std::pair<int, long long>> byUnreducedDays;
        for (QDate day(cal.year(), m, 1); day.month() == m; day = day.addDays(1)) {
            const int through = cal.scheduledDaysBefore(day) + (cal.isRestDay(day) ? 0 : 1);
            const struct {
                Pay pay;
                int unreduced;
                const char* how;
            } cases[] = {{plant(shortenedFrom(cal, day, kShortHoursADay, rules),
                                {Run::ShortenedFrom, m, kShortHoursADay, 0, day.day(), day.daysInMonth()}),
                          cal.scheduledDaysBefore(day), "beginning on"},
                         {plant(shortenedUntil(cal, day, kShortHoursADay, rules),
                                {Run::ShortenedUntil, m, kShortHoursADay, 0, day.day(), day.daysInMonth()}),
                          days - through, "ending on"}};
            for (const auto& c : cases) {
                const QString at = QString("shortened hours %1 %2").arg(c.how, day.toString(Qt::ISODate));
                if (c.pay.total() < reducedBase + kAllowances) fail(kPartlyShortNeverBelowTheReduced, at);
                if (c.pay.total() > fullPay) fail(kPartlyShortNeverAboveTheUnreduced, at);
                byUnreducedDays.push_back({c.unreduced, c.pay.total()});
            }
        }
        std::sort(byUnreducedDays.begin(), byUnreducedDays.end());
        long long mostForFewer = 0, mostSoFar = 0;
        for (std::size_t i = 0; i < byUnreducedDays.size(); ++i) {
            const auto& [unreduced, total] = byUnreducedDays[i];
            if (i > 0 && byUnreducedDays[i - 1].first < unreduced) mostForFewer = mostSoFar;
            if (total < mostForFewer)
                fail(kNeverLessForMoreUnreducedDays, QString("%1, %2 unreduced days").arg(monthName(m)).arg(unreduced));
            mostSoFar = std::max(mostSoFar, total);
        }
    }
    QStringList out;
    for (const auto& [check, where] : failed) out << check + ": " + where;
    return out;
}

}  // namespace payroll
