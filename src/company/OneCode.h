#pragma once
// A regulation's record (規程) and the rule of one Code: the two writing styles' records of a
// Code are one regulation, whose dates (施行日) serve both. The same regulation is the same
// 正式名称 as shown (jptext::shownForm: what shows nothing left out, look-alikes alike) and the
// same 文章種別 -- a 規則・規程 and a 協約・協定 are never one. The rule is kept where a record is
// written (storeRegulationRecord), so that 追加, 編集 and 他社データ取込 meet it alike; each door
// asks or refuses first with the words of meetingAtCode and says at its own door how to use the
// free Code it offers.

#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

#include "platform/db/Rows.h"
#include "platform/ui/Refusal.h"

namespace db {
class Connection;
}

namespace company {

// What a regulation's record says of it.
struct RegulationRecord {
    QString name;        // 規程, the display name
    QString formalName;  // 正式名称
    QString kind;        // 文章種別: '1' 規則・規程, '2' 協約・協定
    bool changed = false;  // 変更フラグ
};

// The record of a writing style and Code, the first of several (an older file; severalRecordsMessage
// names them); nothing where the style holds none. The one reader of a single record. Reads only.
std::optional<RegulationRecord> regulationRecord(db::Connection& conn, const QString& style, const QString& code);
// Every record of the writing style and Code, in the order regulationRecord reads them. Reads only.
std::vector<RegulationRecord> regulationRecords(db::Connection& conn, const QString& style, const QString& code);
// Its display name; empty where the style holds none. Reads only.
QString kiteiDisplayName(db::Connection& conn, const QString& style, const QString& code);
// The same as a message quotes it (quotedValue): 「就業規則」; a name that shows nothing, as an
// older file can hold it, by its code points -- （空白や見えない文字（U+3000）だけ） -- never 「」
// around nothing. A message naming it where it stands alone says it as shownValue does. Reads only.
QString quotedKiteiName(db::Connection& conn, const QString& style, const QString& code);

// A 文章種別 as the editor's options and the messages name it: 規則・規程, 協約・協定.
QString documentKindCaption(const QString& kind);
// Whether a record is an agreement's (文章種別 '2', as the export window lists agreements): one
// prints no 付則, only its newest date in its text.
bool isAgreement(const QString& kind);

// Whether two records are one regulation's: the same 正式名称 as shown and the same 文章種別.
bool sameRegulation(const RegulationRecord& a, const RegulationRecord& b);

// The way a record of a writing style comes to be written under its Code.
enum class Arrival {
    Added,     // 追加: a new record
    Recoded,   // 編集 of the Code: a record of another Code comes under this one
    Edited,    // 編集 in place: the record keeps its Code
    Imported,  // 他社データ取込: a new record from another company
};

// A record about to be written in a writing style under a Code, with the values it will hold.
struct ArrivingRegulation {
    QString style;
    QString code;
    RegulationRecord record;
    // Whether its text holds the newest date's slot (holdsDateSlot), where an agreement prints
    // its date: the import reads it in the source; a new record has no text yet; an edit in place
    // is read in the company.
    bool dateSlot = false;
    // An edit in place: the record edited (none: the style's first record of the Code). Only the
    // record the Code prints in its style -- the first of several an older file holds -- is the
    // regulation the other style's record shares.
    std::optional<qint64> id;
};

// What it meets in the company. All empty where nothing is to be said.
struct CodeMeeting {
    // Another regulation comes under the Code (another 正式名称 as shown or another 文章種別):
    // why the Code is refused, naming the characters in which the names differ or the kinds.
    // The door adds how to use `freeCode`.
    QString refusal;
    // The first user Code that no regulation of either style holds and no date: empty where none is.
    QString freeCode;
    // The other style's record of the Code.
    RegulationRecord other;
    // The question before the record is written (title kOneCodeTitle): for 追加 and 取込 of the
    // same regulation, before the two become one, naming the other style's regulation, the Code's
    // dates and what each style prints of them by its kind; for an edit in place that would make
    // the two differ (where they were one before it: two an older file keeps stay two, and so does a
    // record the Code does not print, the second of several; nothing is asked), that the other
    // style's record takes the 正式名称 and the kind too, and its
    // display name where it was the old one (or, for a user Code, the free Code makes it another
    // regulation); for 追加 and 取込 under a Code whose dates no regulation holds (an older file),
    // that they become the new regulation's. A recode of the same regulation asks its own.
    QString question;
};

inline const QString kOneCodeTitle = QStringLiteral("同じCodeの規程の確認");
// The way to the dates of a Code, as the messages of the rule give it.
inline const QString kDatesSettingRoute = QStringLiteral("［データをWordへ送る］の［基本設定・日付設定］→［日付の設定］");

// Reads only.
CodeMeeting meetingAtCode(db::Connection& conn, const ArrivingRegulation& arriving, Arrival way);

// Why two records are not one regulation, as a clause before ので: 正式名称が「A」と「B」で違う
// （「…」と「…」のところ）, 文章種別が違う（…）. The kinds are named by the records' styles where they
// differ (である調は規則・規程、ですます調は協約・協定), else as the two kinds.
QString whyTwoRegulations(const RegulationRecord& a, const QString& styleA, const RegulationRecord& b, const QString& styleB);

// What `from` takes to be the same regulation as `to`, as a message says it: 正式名称を「…」、
// 文章種別を「協約・協定」 -- each value in which the two differ.
QString valuesToTake(const RegulationRecord& from, const RegulationRecord& to);

// Whether the regulation's text in the writing style (its preamble and every element below its
// title, any piece) holds the newest effective date's slot ☆0030☆, where an agreement prints
// its one date. Reads only.
bool holdsDateSlot(db::Connection& conn, const QString& style, const QString& code);
// The same of the regulation as its composition in the writing style holds it: only an element
// composed counts, since one taken out by 選択解除 prints nothing (the whole text where nothing is
// composed). What its document prints, for the checks before 置換 and the Word output. Reads only.
bool composedDateSlot(db::Connection& conn, const QString& style, const QString& code);

// A regulation whose document prints dates, as a message names it (である調「A」), and whether its
// text holds the slot of the newest date (holdsDateSlot).
struct DatesHolder {
    QString named;
    bool dateSlot = false;
};

// Whether the document of a regulation of the kind prints any date of its Code: a 規則・規程 in its
// 付則; a 協約・協定 only where its text holds the slot of the newest date (`dateSlot`, holdsDateSlot).
bool printsDates(const QString& kind, bool dateSlot);
// The same of the record of the style and Code of the kind, its text read only for an agreement.
// Reads only.
bool printsDates(db::Connection& conn, const QString& style, const QString& code, const QString& kind);

// What the documents of `holders` -- regulations of the kind -- print of the dates of the Codes,
// said after `after` (追加後は): a 規則・規程 every date in its 付則 (施行, then 改訂); a 協約・協定 no
// 付則, only its newest date, in its text where the text holds its slot, and nothing where it
// does not; with no date yet, the dates set in 日付の設定. A stored date that reads as no date is
// named apart as what 置換 refuses until it is put right. Reads only.
QString datesPrinted(db::Connection& conn, const QStringList& codes, const QString& kind,
                     const std::vector<DatesHolder>& holders, const QString& after);

// The one store of a regulation record, every door's: `row` holds every column the door writes
// (文章形式Code, Code, 規程, 正式名称 and 文章種別 among them), written as a new record (`id` none)
// or into the record `id`. Where the other writing style holds a record of the Code: a record
// coming under the Code (new, or edited from another Code) that is another regulation
// (sameRegulation) is refused with meetingAtCode's refusal and nothing is written; a record
// edited in place that was that regulation before the edit, and is the one the Code prints in its
// style (the first of several an older file holds), takes the other style's record along --
// its 正式名称 and 文章種別 where they differ, its display name where it was the old one (the
// edited record's display name or 正式名称 before the edit), 変更フラグ set where a name of it
// changes -- as the door's question
// said; one that was another regulation already (two an older file keeps under the Code) leaves
// it alone. A 正式名称 the same as shown as the other style's but not the same (a blank at an end,
// a character that draws nothing) is stored as the other style's. Runs in the caller's transaction.
ui::Refusal storeRegulationRecord(db::Connection& conn, const db::CopiedRow& row, std::optional<qint64> id = {});

// The first user Code (company::firstUserCode to lastUserCode) that no regulation of either
// writing style holds, no effective date, and no reference of another regulation names (a text
// left naming the Code of a record moved away as another regulation); empty where none is left.
// Reads only.
QString freeRegulationCode(db::Connection& conn);
// What a message says where freeRegulationCode finds none: every user Code used, and what to do.
QString noFreeRegulationCode();

// Whether a value can be typed as a message asks for it: one that shows, never 「」 around nothing.
bool typable(const QString& value);

// The way in ディクショナリ管理 to 「規則・規程・協定」の設定 of the style: 「［ディクショナリ管理］で文章形式「…」と
// 種別「…」を選んで［次へ］を押し、」.
QString regulationEditorRoute(const QString& style);
// The way in ディクショナリ管理 to 「規則・規程・協定」の設定 and the regulation of the style and
// Code (`name` quoted as a message quotes it), whose record is edited there: 「［ディクショナリ管理］で
// 文章形式「…」と種別「…」を選んで［次へ］を押し、規程70「…」を選んで［編集］を押し、」; what follows
// says what to type and to press ［更新］.
QString editingRoute(const QString& style, const QString& code, const QString& name);

// Whether a record of the writing style leaving the Code `code` with the values `typed` takes the
// Code's dates along: only where it stays the regulation it leaves -- the same regulation
// (sameRegulation) as its own record there and as the other style's record of the Code, where
// that style holds one. A Code change stored with another 正式名称 or 文章種別 makes a new
// regulation, and so does a record moved away from another regulation that an older file holds
// under the same Code: it moves without the dates. Reads only.
bool takesTheDates(db::Connection& conn, const QString& style, const QString& code, const RegulationRecord& typed);
// Whether the texts of other regulations that name the Code (a name reference, or one into an
// element of it) and print the style's record there -- the style's own texts, and the other
// style's where that style holds no record of the Code -- follow that record leaving the Code
// with the values `typed`: only where it stays the regulation they printed, the same regulation
// (sameRegulation) as its own record there. A record leaving as another regulation leaves them
// naming the Code. Reads only.
bool takesTheReferences(db::Connection& conn, const QString& style, const QString& code, const RegulationRecord& typed);

// Two regulations under one Code, as an older file can hold them (nothing kept one Code one
// regulation across the styles, and earlier builds could write two): the two writing styles'
// records of the Code are not one regulation (sameRegulation: another 正式名称 as shown, or a
// 協約・協定 beside a 規則・規程), yet both print the Code's one list of dates.
struct TwoRegulations {
    RegulationRecord first, second;  // である調's, ですます調's
};
// Those of the Code; nothing where a style holds no record of it or the two are one, or where
// they differ only in that a 正式名称 shows nothing (データ作成 names that as a title printing as
// nothing). Reads only.
std::optional<TwoRegulations> twoRegulationsAt(db::Connection& conn, const QString& code);
// Every Code holding two, in Code order. Reads only.
QStringList codesOfTwoRegulations(db::Connection& conn);
// What a door says of them before anything prints: the two by their names, why they are two and
// which dates both print; the way out -- the record of the style `moved` given the first free Code
// (a user Code: the recode takes no dates, which stay with the other), by the route that `reach`
// begins (the door's words up to ［ディクショナリ管理］: which windows to close first; the records after
// the first of a style holding several deleted first, editingTheOneRecord), or made the same
// regulation where the values to take can be typed (a shipped Code only so). Reads only.
QString twoRegulationsMessage(db::Connection& conn, const QString& code, const QString& moved, const QString& reach);

// Several records of one writing style under one Code, as an older file can hold them: the
// documents print the first record's names (regulationRecord), and the text, the composition and
// the dates of the Code serve them all. What a door says of them before anything prints: each
// record by its names, which one prints, and the way out by the route that `reach` begins -- every
// record after the first deleted in 「規則・規程・協定」の設定, whose deletion of such a record takes
// the record alone (dictionary::codesakujo). Empty where the style holds one record of the Code or
// none. Reads only.
QString severalRecordsMessage(db::Connection& conn, const QString& style, const QString& code, const QString& reach);
// The same records as every message of them says them: named (severalRecordsNamed), then `why` (why
// they cannot stay so: 「…ので、…。」), and the way out -- every record after the first deleted,
// taking the record alone --, its steps after `lead` (the way to 「規則・規程・協定」の設定 of the style,
// regulationEditorRoute, or what to do first in it): 「規程70「…」（正式名称「…」）を選んで［削除］を押し、
// ［はい］を押してください。」. Empty where the style holds one record of the Code or none. Reads only.
QString severalRecordsWayOut(db::Connection& conn, const QString& style, const QString& code, const QString& why,
                             const QString& lead);
// The way after `reach` (what the door says first: which windows to close) to the editing of the
// regulation of the style and Code in 「規則・規程・協定」の設定 (`name` as quoted): 「［ディクショナリ管理］で…
// 規程70「…」を選んで［編集］を押し、」, what to type there the door's. Where the style holds several records of
// the Code (an older file), each after the first deleted first (severalRecordsWayOut), so that what
// is typed -- a Code, above all, changed only on a regulation's one record -- is the regulation's.
// Reads only.
QString editingTheOneRecord(db::Connection& conn, const QString& style, const QString& code, const QString& name,
                            const QString& reach);
// The same records named, as every message of them begins: 「である調のCode 70には、規程の記録が2件あります。」, then
// each on a line of its own by its names, 「　1件目：「通勤手当」（正式名称「通勤手当支給規程」）」. Empty where the style
// holds one record of the Code or none. Reads only.
QString severalRecordsNamed(db::Connection& conn, const QString& style, const QString& code);
// Every writing style and Code holding several records: {style, Code}, in Code order, then style.
// Reads only.
std::vector<std::pair<QString, QString>> codesOfSeveralRecords(db::Connection& conn);

// A door's refusal (titled kOneCodeTitle) of what the regulation of `style` under `code` would
// print: several records of the style under the Code (severalRecordsMessage), else two regulations
// under it (twoRegulationsMessage, the other style's record the one moved). None where the Code
// holds one regulation of one record in each style.
ui::Refusal twoRegulationsRefusal(db::Connection& conn, const QString& style, const QString& code, const QString& reach);

}  // namespace company
