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
const QString kHourly = "02 第19条第1項";
const QString kWholeMonthAbsent = "02 第19条第3項";
const QString kUnpaidTime = "02 第19条第4項";
const QString kBound = "02 第19条第5項";
const QString kProRated = "02 第20条第2項";
const QString kLeftOut = "02 第20条第3項";
const QString kAnnualLeave = "02 第21条第1項";
const QString kSpecialLeave = "02 第21条第3項";
const QString kStandDown = "02 第21条第5項";
const QString kStandDownInPart = "02 第21条第6項";
const QString kShortHours = "03 第31条第6項";
const QString kWorkDuringLeave = "03 第31条第8項";

struct Deduction {
    long long amount;
    bool bounded;
};

// The smaller of the hourly reckoning and the month's own share of the hours, rounded
// down; without the bound, the hourly reckoning capped at the month's base.
Deduction deductionFor(const Calendar& cal, int month, int hours, const Rules& rules) {
    const long long hourly = hours * cal.hourlyRate();
    if (!rules.boundByTheMonth) return {std::min(hourly, kBase), false};
    const long long share = floorDiv(kBase * hours, cal.scheduledDays(month) * kHoursADay);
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

long long Calendar::hourlyRate() const {
    // (365 − rest days) × hours a day ÷ 12 is the monthly average; the base over it.
    return floorDiv(kBase * 12, scheduledDaysInYear() * kHoursADay);
}

QString yen(long long amount) { return QLocale(QLocale::English).toString(amount); }

QString yen(long long amount, long long per) {
    if (amount % per == 0) return yen(amount / per);
    // A fraction of a yen is shown to the sen; only the month's sum is rounded.
    return QLocale(QLocale::English).toString(double(amount) / double(per), 'f', 2);
}

Pay fullMonth() { return Pay{kBase, kAllowances, 1, 0, {}, {}, {}}; }

Pay monthWithHoursNotWorked(const Calendar& cal, int month, int hoursNotWorked, const Rules& rules) {
    if (hoursNotWorked >= cal.scheduledDays(month) * kHoursADay) return Pay{0, 0, 1, 0, {}, {}, kWholeMonthAbsent};
    const Deduction d = deductionFor(cal, month, hoursNotWorked, rules);
    Pay p = fullMonth();
    p.base -= d.amount;
    p.baseDetail = d.amount ? yen(kBase) + " − " + yen(d.amount) : QString();
    p.pricedBy = d.bounded ? kBound : kHourly;
    return p;
}

Pay proRatedMonth(const Calendar& cal, int month, int daysInEmployment, int daysLeftOut, const Rules& rules) {
    const int days = cal.scheduledDays(month);
    Pay p;
    p.per = days;
    p.base = kBase * (daysInEmployment - daysLeftOut);
    if (rules.leftOutDaysAlsoDeducted) p.base -= deductionFor(cal, month, daysLeftOut * kHoursADay, rules).amount * days;
    p.allowances = kAllowances * daysInEmployment;
    p.baseDetail = QString("%1 × %2/%3").arg(yen(kBase)).arg(daysInEmployment - daysLeftOut).arg(days);
    p.pricedBy = daysLeftOut ? kLeftOut : kProRated;
    return p;
}

Pay shortenedHours(int hoursADay) {
    Pay p = fullMonth();
    p.base = ceilDiv(kBase * hoursADay, kHoursADay);
    p.baseDetail = QString("%1 × %2/%3").arg(yen(kBase)).arg(hoursADay).arg(kHoursADay);
    p.pricedBy = kShortHours;
    return p;
}

long long standDownAllowance() {
    // The 平均賃金 in sen, its fraction of a sen dropped; 60 % of it to the nearest yen.
    const long long averageSen = floorDiv(kThreeMonthsWages * 100, kThreeMonthsDays);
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
    p.besides = std::max(0LL, standDownAllowance() - kept);
    p.besidesName = "休業手当";
    p.pricedBy = hoursStoodDown < kHoursADay ? kStandDownInPart : kStandDown;
    return p;
}

std::vector<Situation> situations(const Calendar& cal) {
    const int y = cal.year();
    auto from = [&](int m, int d) { return cal.scheduledDaysFrom(QDate(y, m, d)); };
    auto before = [&](int m, int d) { return cal.scheduledDaysBefore(QDate(y, m, d)); };
    auto with = [](Pay p, const QString& pricedBy) {
        p.pricedBy = pricedBy;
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
    return {
        {"Joining on 16 March", 3, proRatedMonth(cal, 3, from(3, 16), 0)},
        {"Leaving on 15 April (the last day)", 4, proRatedMonth(cal, 4, before(4, 16), 0)},
        {"休職 beginning on 16 March, absent every working day before it", 3, proRatedMonth(cal, 3, before(3, 16), before(3, 16))},
        {"休職 ending: back at work on 15 February", 2, proRatedMonth(cal, 2, from(2, 15), 0)},
        {"産前産後休業 beginning on 14 June (unpaid, the preset choice)", 6, proRatedMonth(cal, 6, before(6, 14), 0)},
        {"育児休業 the whole month, 2 days worked during it", 6, plusWork(wholeMonthOnLeave, 6, 2 * kHoursADay)},
        {"出生時育児休業 from 5 to 16 April, 1 day worked during it", 4,
         plusWork(proRatedMonth(cal, 4, before(4, 5) + from(4, 17), 0), 4, kHoursADay)},
        {"出生時育児休業 from 8 to 19 February, 1 day worked during it", 2,
         plusWork(proRatedMonth(cal, 2, before(2, 8) + from(2, 20), 0), 2, kHoursADay)},
        {"Shortened hours, 6 of 8 a day", 2, shortenedHours(6)},
        {"Shortened hours, 6 of 8 a day", 3, shortenedHours(6)},
        {"Shortened hours, 6 of 8 a day", 4, shortenedHours(6)},
        {"A whole day stood down", 4, monthWithADayStoodDown(cal, 4, kHoursADay)},
        {"A day stood down in part: sent home after 2 hours", 2, monthWithADayStoodDown(cal, 2, 6)},
        {"A day stood down in part: sent home after 2 hours", 3, monthWithADayStoodDown(cal, 3, 6)},
        {"年休 by the day, 2 days", 4, with(fullMonth(), kAnnualLeave)},
        {"年休 by the half day", 4, with(fullMonth(), kAnnualLeave)},
        {"年休 by the hour, 3 hours", 4, with(fullMonth(), kAnnualLeave)},
        {"代休 for a day's holiday work (unpaid)", 3, with(monthWithHoursNotWorked(cal, 3, kHoursADay), kUnpaidTime)},
        {"特別休暇, 2 days (paid, the preset choice)", 4, with(fullMonth(), kSpecialLeave)},
        {"遅刻 of 2 hours and 早退 of 1 hour", 3, monthWithHoursNotWorked(cal, 3, 3)},
        {"遅刻 of 2 hours and 早退 of 1 hour", 2, monthWithHoursNotWorked(cal, 2, 3)},
        {"Heavy absence in a long month: 3 days worked", 3, monthWithHoursNotWorked(cal, 3, (cal.scheduledDays(3) - 3) * kHoursADay)},
        {"Heavy absence in a short month: 1 day worked", 2, monthWithHoursNotWorked(cal, 2, (cal.scheduledDays(2) - 1) * kHoursADay)},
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

QStringList checkEveryMonth(const Calendar& cal, const Rules& rules) {
    std::vector<std::pair<QString, QString>> failed;
    auto fail = [&](const char* check, const QString& where) {
        for (const auto& f : failed)
            if (f.first == check) return;
        failed.push_back({QString::fromUtf8(check), where});
    };
    // One month's pays by days worked, 0 to the scheduled days; `dayPrice` is the most one
    // day may be worth; `from` the first number of days worked the day price holds after
    // (a month wholly missed pays nothing at all, allowances included).
    auto checkRun = [&](const std::vector<Pay>& pays, int days, long long dayPrice, int from, const QString& where) {
        for (int d = 0; d < int(pays.size()); ++d) {
            const Pay& p = pays[d];
            const QString at = QString("%1, %2 days worked").arg(where).arg(d);
            if (p.total() < 0 || p.base < 0) fail("never below 0", at);
            if (p.total() > kBase + kAllowances) fail("never above the full month", at);
            if (p.base * days < kBase * d * p.per) fail("base pay never below the share of the hours worked", at);
            if (d > 0 && p.total() < pays[d - 1].total()) fail("never less for more days worked", at);
            if (d > from && p.base - pays[d - 1].base > dayPrice * p.per) fail("each day priced once", at);
        }
    };
    for (int m = 1; m <= 12; ++m) {
        const int days = cal.scheduledDays(m);
        std::vector<Pay> notProRated;
        for (int d = 0; d <= days; ++d) notProRated.push_back(monthWithHoursNotWorked(cal, m, (days - d) * kHoursADay, rules));
        checkRun(notProRated, days, std::max(kHoursADay * cal.hourlyRate(), ceilDiv(kBase, days)), 1,
                 QString("%1, not pro-rated").arg(monthName(m)));
        for (int inEmployment = 0; inEmployment <= days; ++inEmployment) {
            std::vector<Pay> proRated;
            for (int d = 0; d <= inEmployment; ++d) proRated.push_back(proRatedMonth(cal, m, inEmployment, inEmployment - d, rules));
            checkRun(proRated, days, ceilDiv(kBase, days), 0,
                     QString("%1, pro-rated, %2 days in employment").arg(monthName(m)).arg(inEmployment));
        }
        // A day stood down, whole or in part: what the day pays (its share of the month, less
        // the hours stood down, plus the allowance), in 1/days yen.
        for (int stoodDown = 1; stoodDown <= kHoursADay; ++stoodDown) {
            const Pay p = monthWithADayStoodDown(cal, m, stoodDown, rules);
            const long long day = kBase - (kBase - p.base) * days + p.besides * days;
            const QString at = QString("%1, %2 of %3 hours stood down").arg(monthName(m)).arg(stoodDown).arg(kHoursADay);
            if (day < standDownAllowance() * days) fail("a day stood down never below 60 % of the average wage", at);
            if (day * kHoursADay < kBase * (kHoursADay - stoodDown)) fail("a day stood down never below the share of the hours worked", at);
        }
        // Work during a leave the month does not otherwise pay: never below the month's share.
        for (int hours = 1; hours <= kHoursADay; ++hours)
            if (workDuringLeave(cal, m, hours, rules) * days * kHoursADay < kBase * hours)
                fail("work during a leave never below the share of its hours",
                     QString("%1, %2 hours worked during the leave").arg(monthName(m)).arg(hours));
    }
    QStringList out;
    for (const auto& [check, where] : failed) out << check + ": " + where;
    return out;
}

}  // namespace payroll
