#pragma once
// Japanese text services: CP932 byte lengths, width folding, era dates, dates as the
// user types them, and the labels of circled and kana sub-items.

#include <QDate>
#include <QString>
#include <optional>

namespace jptext {

// Length in CP932 bytes: ASCII and half-width katakana count 1, other characters 2,
// a character CP932 cannot hold counts 1 (it would become "?").
int sjisLength(const QString& text);

// Digits only: "０１２" <-> "012". Other characters are left as they are.
QString toHalfWidthDigits(const QString& text);
QString toFullWidthDigits(const QString& text);
// Whole ASCII range (letters, digits, signs, blank) to full width and back.
QString toFullWidth(const QString& text);
QString toHalfWidth(const QString& text);

// Parses a date as a user types it: y/m/d with "/", "-" or ".", y年m月d日, four-digit
// Gregorian years, and era forms (令和8年4月1日, 令和元年5月1日, R8/4/1, H31.4.30).
// Full-width digits are accepted. Returns nullopt for anything that is not a real date.
std::optional<QDate> parseDate(const QString& text);

// The era that contains the date: "明治", "大正", "昭和", "平成", "令和"; empty before 明治.
QString eraName(const QDate& date);
// The year within that era (1 for the first year); 0 before 明治.
int eraYear(const QDate& date);
// "令和08年4月1日": era name, two-digit era year, month and day without padding.
QString eraDate(const QDate& date);
// The era name of today (for blank date lines filled in by hand).
QString currentEraName();

// ①..⑳ for 1..20; empty outside that range.
QString maruLabel(int n);
// イ, ロ, ハ, ... for 1..20 (イロハ order); empty outside that range.
QString irohaLabel(int n);

}  // namespace jptext
