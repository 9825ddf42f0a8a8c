#include "company/OneCode.h"

#include <functional>
#include <string>

#include "company/Levels.h"
#include "company/Markers.h"
#include "company/Schema.h"
#include "company/Sekoubi.h"
#include "globals/Checks.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/jptext/JpText.h"
#include "platform/ui/MessageText.h"

namespace company {

namespace {

const Level& titleLevel() { return level(Kind::Title); }

// The record's row of a writing style and Code.
db::Where recordOf(const QString& style, const QString& code) {
    ElementKey key;
    key.bunshoCode = style;
    key.kiteiCode = code;
    return key.dictionary(Kind::Title);
}

// How each way says what it does: 追加します, 追加すると, 追加後は, 追加しますか？
struct Verbs {
    QString does, doing, after, asks;
};

Verbs verbsOf(Arrival way) {
    switch (way) {
        case Arrival::Added:
            return {QStringLiteral("追加します"), QStringLiteral("追加すると"), QStringLiteral("追加後は"),
                    QStringLiteral("追加しますか？")};
        case Arrival::Imported:
            return {QStringLiteral("取り込みます"), QStringLiteral("取り込むと"), QStringLiteral("取り込んだ後は"),
                    QStringLiteral("取り込みますか？")};
        case Arrival::Recoded:
            return {QStringLiteral("変更します"), QStringLiteral("変更すると"), QStringLiteral("変更後は"),
                    QStringLiteral("変更しますか？")};
        case Arrival::Edited: break;
    }
    return {QStringLiteral("更新します"), QStringLiteral("更新すると"), QStringLiteral("更新後は"),
            QStringLiteral("更新しますか？")};
}

// A regulation as a message names it by its style: である調「通勤手当支給規程」.
QString styled(const QString& style, const QString& name) { return styleCaption(style) + quotedValue(name); }

bool sameName(const QString& a, const QString& b) { return jptext::shownForm(a) == jptext::shownForm(b); }
// Kinds as they print: one an older file left empty prints as a 規則・規程.
bool sameKind(const QString& a, const QString& b) { return isAgreement(a) == isAgreement(b); }

// The user Codes of regulations, in order: 70 to 99.
QStringList userRegulationCodes() {
    QStringList out;
    const int width = titleLevel().codeWidth;
    for (int n = firstUserCode(Kind::Title).toInt(); n <= lastUserCode(Kind::Title).toInt(); ++n)
        out << QString::number(n).rightJustified(width, QLatin1Char('0'));
    return out;
}

// The characters of a name in which it differs from another, as a message names them: quoted,
// each by its code point too where the two look alike (a width form of the other) or it holds
// what shows nothing; what shows nothing alone by its code points.
QString differingPart(const std::u32string& part, bool alike) {
    const QString text = QString::fromStdU32String(part);
    if (jptext::showsNoCharacter(text)) return nothingShownName(text);
    QString out = QStringLiteral("「%1」").arg(text);
    if (alike || !jptext::codePointsShowingNothing(text).isEmpty()) {
        QStringList codes;
        for (char32_t c : part) codes << jptext::codePoint(c);
        out += QStringLiteral("（%1）").arg(codes.join(QStringLiteral("・")));
    }
    return out;
}

// Where two names differ: the characters of each between what both begin and end with
// (「慶弔見舞金」と「通勤手当支給」のところ), or what one holds more (「細則」のあるなし).
QString whereNamesDiffer(const QString& a, const QString& b) {
    const std::u32string x = a.toStdU32String(), y = b.toStdU32String();
    size_t front = 0;
    while (front < x.size() && front < y.size() && x[front] == y[front]) ++front;
    size_t back = 0;
    while (back < x.size() - front && back < y.size() - front && x[x.size() - 1 - back] == y[y.size() - 1 - back]) ++back;
    const std::u32string dx = x.substr(front, x.size() - front - back), dy = y.substr(front, y.size() - front - back);
    if (dx.empty() || dy.empty()) return differingPart(dx.empty() ? dy : dx, false) + QStringLiteral("のあるなし");
    const bool alike = jptext::toFullWidth(QString::fromStdU32String(dx)) == jptext::toFullWidth(QString::fromStdU32String(dy));
    return differingPart(dx, alike) + QStringLiteral("と") + differingPart(dy, alike) + QStringLiteral("のところ");
}

// The kinds of the two styles' records, である調 first: （である調は規則・規程、ですます調は協約・協定）.
QString kindsOfEach(const QString& style, const QString& kind, const QString& otherKind) {
    QStringList each;
    for (const QString& s : writingStyles())
        each << styleCaption(s) + QStringLiteral("は") + documentKindCaption(s == style ? kind : otherKind);
    return QStringLiteral("（%1）").arg(each.join(QStringLiteral("、")));
}

// Why two records are not one regulation, as a clause before ので or as a sentence: the names
// (with where they differ), then the kinds, each record's kind named as `kinds` says.
QString howTheyDiffer(const RegulationRecord& r, const RegulationRecord& other, const QString& kinds, bool sentence) {
    const bool names = !sameName(r.formalName, other.formalName), differentKinds = !sameKind(r.kind, other.kind);
    const QString differs = sentence ? QStringLiteral("違います") : QStringLiteral("違う");
    QStringList parts;
    if (names)
        parts << QStringLiteral("正式名称が%1と%2で%3（%4）")
                     .arg(quotedValue(r.formalName), quotedValue(other.formalName), differentKinds ? QStringLiteral("違い") : differs,
                          whereNamesDiffer(r.formalName, other.formalName));
    if (differentKinds) parts << (names ? QStringLiteral("文章種別も") : QStringLiteral("文章種別が")) + differs + kinds;
    return parts.join(QStringLiteral("、")) + (sentence ? QStringLiteral("。") : QString());
}
QString howTheyDiffer(const ArrivingRegulation& arriving, const RegulationRecord& other, bool sentence) {
    return howTheyDiffer(arriving.record, other, kindsOfEach(arriving.style, arriving.record.kind, other.kind), sentence);
}

// What the other style's record `other` of a Code becomes where an edit in place of `before` into
// `after` would make the two differ: it takes the 正式名称 and the kind, and its display name
// where it was the old one -- the edited record's old display name, or the old 正式名称, which it
// then takes.
RegulationRecord takenAlong(const RegulationRecord& before, const RegulationRecord& after, const RegulationRecord& other) {
    RegulationRecord out = other;
    out.formalName = after.formalName;
    out.kind = after.kind;
    if (sameName(other.name, before.name))
        out.name = after.name;
    else if (sameName(other.name, before.formalName))
        out.name = after.formalName;
    return out;
}

// What `from` takes to become `to` in an edit in place, as the question says it: 表示名称 first.
QString valuesTakenAlong(const RegulationRecord& from, const RegulationRecord& to) {
    QStringList values;
    if (from.name != to.name) values << QStringLiteral("表示名称を") + quotedValue(to.name);
    if (const QString rest = valuesToTake(from, to); !rest.isEmpty()) values << rest;
    return values.join(QStringLiteral("、"));
}

// The Code's dates and what `holders` print of them after the way.
QString codeDates(db::Connection& conn, const QString& code, const QString& kind, const std::vector<DatesHolder>& holders,
                  const QString& after) {
    const QStringList dates = printedSekoubi(conn, {code});
    const QString said = datesPrinted(conn, {code}, kind, holders, after);
    if (dates.isEmpty()) return QStringLiteral("Code %1の施行日はまだありません。").arg(code) + said;
    return QStringLiteral("Code %1の施行日：%2").arg(code, listedSekoubi(dates)) + ui::CR + said;
}

// The record an edit in place changes, as stored before the edit, where it is the one the Code
// prints in its style: the record `id` where it is the style's first record of the Code (several,
// as an older file can hold them, print the first's names); nothing where it is another, which no
// regulation of the other style shares. Without an id, the style's first record.
std::optional<RegulationRecord> printedRecordEdited(db::Connection& conn, const QString& style, const QString& code,
                                                    std::optional<qint64> id) {
    const db::Where w = recordOf(style, code);
    const QVariant first = conn.scalar(
        QStringLiteral("select ID from %1 where ").arg(db::quoted(titleLevel().table)) + w.sql + QStringLiteral(" Order by ID limit 1"),
        w.params);
    if (!first.isValid() || (id && first.toLongLong() != *id)) return std::nullopt;
    return regulationRecord(conn, style, code);
}

// The record written as the door gives it: a new one, or into the record `id`.
void writeRecord(db::Connection& conn, const db::CopiedRow& row, std::optional<qint64> id) {
    const QString& table = titleLevel().table;
    if (!id) {
        db::writeRow(conn, table, row);
        return;
    }
    std::vector<db::ColumnValue> values;
    for (qsizetype i = 0; i < row.columns.size(); ++i) values.push_back({row.columns[i], row.values[i]});
    db::update(conn, table, values, db::rowId(*id));
}

}  // namespace

std::vector<RegulationRecord> regulationRecords(db::Connection& conn, const QString& style, const QString& code) {
    const Level& title = titleLevel();
    const db::Where w = recordOf(style, code);
    std::vector<RegulationRecord> out;
    conn.forEachRow(QStringLiteral("select %1, %2, %3, %4 from %5 where ")
                            .arg(db::quoted(title.textColumn), db::quoted(title.documentTextColumn),
                                 db::quoted(documentKindColumn()), db::quoted(changedColumn()), db::quoted(title.table)) +
                        w.sql + QStringLiteral(" Order by ID"),
                    w.params, [&](const db::RowView& row) {
                        out.push_back({row.value(0).toString(), row.value(1).toString(), row.value(2).toString(),
                                       row.value(3).toLongLong() != 0});
                    });
    return out;
}

std::optional<RegulationRecord> regulationRecord(db::Connection& conn, const QString& style, const QString& code) {
    std::vector<RegulationRecord> records = regulationRecords(conn, style, code);
    if (records.empty()) return std::nullopt;
    return std::move(records.front());
}

QString kiteiDisplayName(db::Connection& conn, const QString& style, const QString& code) {
    const std::optional<RegulationRecord> r = regulationRecord(conn, style, code);
    return r ? r->name : QString();
}

QString quotedKiteiName(db::Connection& conn, const QString& style, const QString& code) {
    return quotedValue(kiteiDisplayName(conn, style, code));
}

bool isAgreement(const QString& kind) { return kind == QLatin1String("2"); }

QString documentKindCaption(const QString& kind) {
    return isAgreement(kind) ? QStringLiteral("協約・協定") : QStringLiteral("規則・規程");
}

QString whyTwoRegulations(const RegulationRecord& a, const QString& styleA, const RegulationRecord& b, const QString& styleB) {
    const QString kinds = styleA == styleB
                              ? QStringLiteral("（%1と%2）").arg(documentKindCaption(a.kind), documentKindCaption(b.kind))
                              : kindsOfEach(styleA, a.kind, b.kind);
    return howTheyDiffer(a, b, kinds, false);
}

bool sameRegulation(const RegulationRecord& a, const RegulationRecord& b) {
    return sameName(a.formalName, b.formalName) && sameKind(a.kind, b.kind);
}

QString valuesToTake(const RegulationRecord& from, const RegulationRecord& to) {
    QStringList values;
    if (!sameName(from.formalName, to.formalName)) values << QStringLiteral("正式名称を") + quotedValue(to.formalName);
    if (!sameKind(from.kind, to.kind))
        values << QStringLiteral("文章種別を「%1」").arg(documentKindCaption(to.kind));
    return values.join(QStringLiteral("、"));
}

bool printsDates(const QString& kind, bool dateSlot) { return !isAgreement(kind) || dateSlot; }

bool printsDates(db::Connection& conn, const QString& style, const QString& code, const QString& kind) {
    return printsDates(kind, isAgreement(kind) && holdsDateSlot(conn, style, code));
}

namespace {

// Whether a piece of the regulation's text in the style (its preamble and every element below its
// title) holds the newest effective date's slot ☆0030☆, in an element `counts` lets count.
bool dateSlotIn(db::Connection& conn, const QString& style, const QString& code,
                const std::function<bool(Kind, const ElementKey&)>& counts) {
    const QString marker = basicMarker(kEffectiveDateCode);
    const ElementKey regulation = ElementKey::fromCodes(style, code, {});
    for (const TableRows& t : regulation.dictionarySubtree(Kind::Title)) {
        if (t.kind == Kind::Title) continue;
        db::Where w = t.where;
        w.raw(QStringLiteral("instr(%1, ?) > 0").arg(db::quoted(level(t.kind).textColumn)), {marker});
        if (!counts) {
            if (db::exists(conn, t.table, w)) return true;
            continue;
        }
        const db::Recordset rs = conn.query(QStringLiteral("select * from %1 where ").arg(db::quoted(t.table)) + w.sql, w.params);
        for (int r = 0; r < rs.RecordCount(); ++r) {
            ElementKey key = ElementKey::fromRow(rs, r);
            key.bunshoCode = style;
            key.kiteiCode = code;
            if (t.kind != Kind::Preamble) key.setCode(t.kind, rs.valueAt(r, ownCodeColumn()).toString());
            if (counts(t.kind, key.upTo(t.kind))) return true;
        }
    }
    return false;
}

}  // namespace

bool holdsDateSlot(db::Connection& conn, const QString& style, const QString& code) {
    return dateSlotIn(conn, style, code, {});
}

bool composedDateSlot(db::Connection& conn, const QString& style, const QString& code) {
    const ElementKey regulation = ElementKey::fromCodes(style, code, {});
    bool composed = false;
    for (const QString& table : subtreeTables(Kind::Title))
        composed = composed || db::exists(conn, table, regulation.composition(Kind::Title, Scope::Subtree));
    if (!composed) return holdsDateSlot(conn, style, code);
    return dateSlotIn(conn, style, code, [&](Kind kind, const ElementKey& key) {
        return db::exists(conn, level(kind).compositionTable, key.composition(kind, Scope::Element));
    });
}

QString datesPrinted(db::Connection& conn, const QStringList& codes, const QString& kind,
                     const std::vector<DatesHolder>& holders, const QString& after) {
    const QString& setting = kDatesSettingRoute;
    QStringList unreadable;
    for (const QString& code : codes)
        for (const QString& stored : unreadableSekoubi(conn, code))
            if (!unreadable.contains(stored)) unreadable << stored;
    QStringList printing = printedSekoubi(conn, codes);
    printing.removeIf([&](const QString& d) { return unreadable.contains(d); });
    // An agreement prints its date only where its text holds the slot.
    QStringList all, slotted, unslotted;
    for (const DatesHolder& h : holders) {
        all << h.named;
        (h.dateSlot ? slotted : unslotted) << h.named;
    }
    const auto joined = [](const QStringList& named) { return named.join(QStringLiteral("と")); };
    QString out;
    if (!isAgreement(kind)) {
        out = printing.isEmpty() ? setting + QStringLiteral("で入れた日付を、%1の付則に印刷します。").arg(joined(all))
                                 : QStringLiteral("%1、%2の付則に、%3を印刷します。").arg(after, joined(all), sekoubiAsPrinted(printing));
    } else {
        QStringList sentences;
        if (!slotted.isEmpty())
            sentences << (printing.isEmpty()
                              ? setting + QStringLiteral("で入れた日付のうち最新のものを、%1の本文の日付に印刷します").arg(joined(slotted))
                              : QStringLiteral("%1、%2の本文の日付に、最新の%3を印刷します").arg(after, joined(slotted), printing.last()));
        if (!unslotted.isEmpty())
            sentences << QStringLiteral("%1の本文には日付を入れるところ（%2）がないので、日付は印刷しません。本文に%2を入れると、"
                                        "そこに最新の日付を印刷します")
                             .arg(joined(unslotted), basicMarker(kEffectiveDateCode));
        out = sentences.join(QStringLiteral("。")) + QStringLiteral("（協約・協定なので、付則は印刷しません）。");
    }
    if (!unreadable.isEmpty()) {
        QStringList named;
        for (const QString& stored : unreadable)
            named << quotedSekoubi(stored);
        out += QStringLiteral("%1は日付として読めないので印刷できず、直すまで置換は進みません。%2で、正しい日付（例：2009/1/1）に"
                              "直すか、削除してください。")
                   .arg(named.join(QStringLiteral("、")), setting);
    }
    return out;
}

QString noFreeRegulationCode() {
    const QStringList codes = userRegulationCodes();
    return QStringLiteral("%1～%2のCodeは、どれもいずれかの文章形式の規程か施行日に使われているか、条文から参照されていて、空いているCodeがありません。"
                          "使わない規程を削除してから、やり直してください。")
        .arg(codes.front(), codes.back());
}

bool typable(const QString& value) { return !jptext::showsNoCharacter(value); }

QString regulationEditorRoute(const QString& style) {
    return QStringLiteral("［ディクショナリ管理］で文章形式「%1」と種別「%2」を選んで［次へ］を押し、").arg(styleCaption(style), titleLevel().name);
}

QString editingRoute(const QString& style, const QString& code, const QString& name) {
    return regulationEditorRoute(style) + QStringLiteral("規程%1%2を選んで［編集］を押し、").arg(code, name);
}

bool takesTheDates(db::Connection& conn, const QString& style, const QString& code, const RegulationRecord& typed) {
    for (const QString& s : {style, otherStyle(style)})
        if (const std::optional<RegulationRecord> held = regulationRecord(conn, s, code); held && !sameRegulation(typed, *held))
            return false;
    return true;
}

bool takesTheReferences(db::Connection& conn, const QString& style, const QString& code, const RegulationRecord& typed) {
    const std::optional<RegulationRecord> held = regulationRecord(conn, style, code);
    return !held || sameRegulation(typed, *held);
}

std::optional<TwoRegulations> twoRegulationsAt(db::Connection& conn, const QString& code) {
    const QStringList& styles = writingStyles();
    const std::optional<RegulationRecord> first = regulationRecord(conn, styles.front(), code);
    const std::optional<RegulationRecord> second = regulationRecord(conn, styles.back(), code);
    if (!first || !second || sameRegulation(*first, *second)) return std::nullopt;
    // A 正式名称 that shows nothing names no other regulation: データ作成 refuses it as a title that
    // prints as nothing, and the way there is to type it.
    if (sameKind(first->kind, second->kind) && (!typable(first->formalName) || !typable(second->formalName))) return std::nullopt;
    return TwoRegulations{*first, *second};
}

QStringList codesOfTwoRegulations(db::Connection& conn) {
    // Only a Code both styles hold can hold two: read each such Code's records.
    const Level& title = titleLevel();
    QStringList codes;
    conn.forEachRow(QStringLiteral("select %1 from %2 group by %1 having count(distinct %3) > 1 order by %1")
                        .arg(db::quoted(ownCodeColumn()), db::quoted(title.table), db::quoted(styleColumn())),
                    {}, [&](const db::RowView& row) { codes << row.value(0).toString(); });
    QStringList out;
    for (const QString& code : codes)
        if (twoRegulationsAt(conn, code)) out << code;
    return out;
}

QString twoRegulationsMessage(db::Connection& conn, const QString& code, const QString& moved, const QString& reach) {
    const std::optional<TwoRegulations> two = twoRegulationsAt(conn, code);
    if (!two) return {};
    const QStringList& styles = writingStyles();
    const QString kept = otherStyle(moved);
    const RegulationRecord& movedRecord = moved == styles.front() ? two->first : two->second;
    const RegulationRecord& keptRecord = moved == styles.front() ? two->second : two->first;
    const QStringList dates = printedSekoubi(conn, {code});
    // An agreement whose text holds no slot for a date prints none: the dates are the other's.
    QStringList printingNone;
    for (const auto& [style, record] : {std::pair{styles.front(), &two->first}, std::pair{styles.back(), &two->second}})
        if (!printsDates(conn, style, code, record->kind)) printingNone << styled(style, record->name);
    const QString shared =
        printingNone.isEmpty()
            ? (dates.isEmpty() ? kDatesSettingRoute + QStringLiteral("で入れる日付を二つとも印刷します。")
                               : QStringLiteral("二つとも同じ施行日（%1）を印刷します。").arg(listedSekoubi(dates)))
            : QStringLiteral("一方に入れた日付がもう一方の日付にもなります（%1は、本文に日付を入れるところ（%2）がない協約・協定なので、"
                             "今は日付を印刷しません）。")
                  .arg(printingNone.join(QStringLiteral("と")), basicMarker(kEffectiveDateCode));
    QString out = QStringLiteral("Code %1には、%2と%3の二つの規程があります。")
                      .arg(code, styled(styles.front(), two->first.name), styled(styles.back(), two->second.name)) +
                  howTheyDiffer({styles.front(), code, two->first}, two->second, false) +
                  QStringLiteral("ので別の規程ですが、同じCodeの規程は施行日を共にするので、このままでは") + shared + ui::CR;
    const QString route = editingTheOneRecord(conn, moved, code, quotedValue(movedRecord.name), reach);
    // The same regulation: the moved style's record takes the kept one's values, where they can be typed.
    const QString take = typable(keptRecord.formalName) ? valuesToTake(movedRecord, keptRecord) : QString();
    if (!isUserCode(Kind::Title, code)) {
        // The one way there is: where the kept 正式名称 shows nothing, the kept record takes the
        // moved one's values instead, and where neither shows anything, the moved record takes a
        // name typed and the kept kind.
        out += QStringLiteral("標準の規程のCodeは変えられないので、一つの規程にしてください。") + ui::CR;
        if (!take.isEmpty()) return out + route + QStringLiteral("%1にして［更新］を押してください。").arg(take);
        if (typable(movedRecord.formalName))
            return out + editingTheOneRecord(conn, kept, code, quotedValue(keptRecord.name), reach) +
                   QStringLiteral("%1にして［更新］を押してください。").arg(valuesToTake(keptRecord, movedRecord));
        return out + route + QStringLiteral("正式名称を入れ、%1にして［更新］を押してください。").arg(valuesToTake(movedRecord, keptRecord));
    }
    const QString free = freeRegulationCode(conn);
    if (free.isEmpty()) {
        // No way to part them: the way to make them one, where there is one, said first, then its route.
        out += noFreeRegulationCode();
        if (!take.isEmpty())
            out += ui::CR +
                   QStringLiteral("同じ規程にするには、%1の規程%2%3の%4にしてください。")
                       .arg(styleCaption(moved), code, quotedValue(movedRecord.name), take) +
                   ui::CR + route + QStringLiteral("%1にして［更新］を押してください。").arg(take);
        return out;
    }
    // The dates the moved one will print, asked for only where it prints any.
    const QString ownDates =
        printsDates(conn, moved, code, movedRecord.kind)
            ? QStringLiteral("Code %1の施行日は、変えたあと%2で入れてください").arg(free, kDatesSettingRoute)
            : QStringLiteral("変えた規程は、本文に日付を入れるところ（%1）がない協約・協定なので、日付を印刷しません")
                  .arg(basicMarker(kEffectiveDateCode));
    out += QStringLiteral("別々の規程にするには、%1の規程%2%3のCodeを空いているCode %4に変えてください。施行日は変えた規程には"
                          "移らず、Code %2の%5に残ります（%6）。")
               .arg(styleCaption(moved), code, quotedValue(movedRecord.name), free, styled(kept, keptRecord.name), ownDates) +
           ui::CR + route + QStringLiteral("Codeを%1にして［更新］を押してください。").arg(free);
    if (!take.isEmpty())
        out += QStringLiteral("同じ規程にするときは、Codeの代わりに%1にして［更新］を押してください。").arg(take);
    return out;
}

namespace {

// A record as the messages of several records name it: 「通勤手当」（正式名称「通勤手当支給規程」）.
QString recordNamed(const RegulationRecord& r) {
    return quotedValue(r.name) + QStringLiteral("（正式名称%1）").arg(quotedValue(r.formalName));
}

}  // namespace

QString severalRecordsWayOut(db::Connection& conn, const QString& style, const QString& code, const QString& why,
                             const QString& lead) {
    const std::vector<RegulationRecord> records = regulationRecords(conn, style, code);
    if (records.size() < 2) return {};
    QString out = severalRecordsNamed(conn, style, code) + ui::CR + why +
           QStringLiteral("%1を削除してください。削除するのは記録だけで、前文・章以下のデータと施行日は1件目の記録に残ります（名前は、"
                          "そのあと［編集］で直せます）。")
               .arg(records.size() == 2 ? QStringLiteral("2件目の記録") : QStringLiteral("2件目から後の記録")) +
           ui::CR + lead + QStringLiteral("規程%1%2を選んで［削除］を押し、［はい］を押してください。").arg(code, recordNamed(records[1]));
    for (size_t i = 2; i < records.size(); ++i)
        out += QStringLiteral("続けて、規程%1%2も同じように削除してください。").arg(code, recordNamed(records[i]));
    return out;
}

QString severalRecordsNamed(db::Connection& conn, const QString& style, const QString& code) {
    const std::vector<RegulationRecord> records = regulationRecords(conn, style, code);
    if (records.size() < 2) return {};
    QString out = QStringLiteral("%1のCode %2には、規程の記録が%3件あります。").arg(styleCaption(style), code).arg(records.size());
    for (size_t i = 0; i < records.size(); ++i) out += ui::CR + QStringLiteral("　%1件目：%2").arg(i + 1).arg(recordNamed(records[i]));
    return out;
}

QString severalRecordsMessage(db::Connection& conn, const QString& style, const QString& code, const QString& reach) {
    return severalRecordsWayOut(conn, style, code,
                                QStringLiteral("前文・章以下のデータと施行日はCodeごとに一つなので、文書はどれも1件目の記録の名前で印刷します。"),
                                reach + regulationEditorRoute(style));
}

QString editingTheOneRecord(db::Connection& conn, const QString& style, const QString& code, const QString& name,
                            const QString& reach) {
    const QString several = severalRecordsWayOut(
        conn, style, code, QStringLiteral("前文・章以下のデータと施行日はCodeごとに一つなので、先に記録を一つにします。"),
        reach + regulationEditorRoute(style));
    if (several.isEmpty()) return reach + editingRoute(style, code, name);
    return ui::CR + several + QStringLiteral("続けて、") + editingRoute(style, code, name);
}

std::vector<std::pair<QString, QString>> codesOfSeveralRecords(db::Connection& conn) {
    std::vector<std::pair<QString, QString>> out;
    conn.forEachRow(QStringLiteral("select %1, %2 from %3 group by %1, %2 having count(*) > 1 order by %2, %1")
                        .arg(db::quoted(styleColumn()), db::quoted(ownCodeColumn()), db::quoted(titleLevel().table)),
                    {}, [&](const db::RowView& row) { out.emplace_back(row.value(0).toString(), row.value(1).toString()); });
    return out;
}

ui::Refusal twoRegulationsRefusal(db::Connection& conn, const QString& style, const QString& code, const QString& reach) {
    QString text = severalRecordsMessage(conn, style, code, reach);
    if (text.isEmpty()) text = twoRegulationsMessage(conn, code, otherStyle(style), reach);
    if (text.isEmpty()) return {};
    return {text, kOneCodeTitle};
}

QString freeRegulationCode(db::Connection& conn) {
    const Level& title = titleLevel();
    for (const QString& code : userRegulationCodes()) {
        db::Where held;
        held.eq(ownCodeColumn(), code);
        db::Where dated;
        dated.eq(regulationColumn(), code);
        // A text of another regulation naming the Code would name what comes there.
        db::Where named;
        named.eq(referenceTargetColumn(Kind::Title), code).raw(db::quoted(regulationColumn()) + QStringLiteral(" <> ?"), {code});
        if (!db::exists(conn, title.table, held) && !db::exists(conn, effectiveDateTable(), dated) &&
            !db::exists(conn, referenceTable(), named))
            return code;
    }
    return {};
}

CodeMeeting meetingAtCode(db::Connection& conn, const ArrivingRegulation& arriving, Arrival way) {
    const QString other = otherStyle(arriving.style);
    const std::optional<RegulationRecord> there = regulationRecord(conn, other, arriving.code);
    const RegulationRecord& r = arriving.record;
    const Verbs verbs = verbsOf(way);
    const QString asked =
        QStringLiteral("%1の規程%2%3を%4。").arg(styleCaption(arriving.style), arriving.code, quotedValue(r.name), verbs.does) + ui::CR + ui::CR;
    // The arriving record's text: an edit in place's is in the company.
    const DatesHolder arrivingHolder{styled(arriving.style, r.name),
                                     way == Arrival::Edited ? holdsDateSlot(conn, arriving.style, arriving.code) : arriving.dateSlot};
    CodeMeeting out;
    if (!there) {
        // Dates an older file left under a Code no regulation holds become the new regulation's.
        if ((way != Arrival::Added && way != Arrival::Imported) || printedSekoubi(conn, {arriving.code}).isEmpty()) return {};
        if (way == Arrival::Added) out.freeCode = freeRegulationCode(conn);
        out.question = asked +
                       QStringLiteral("Code %1には、どの規程にも使われていない施行日があります。%2、この規程の施行日になります。")
                           .arg(arriving.code, verbs.doing) +
                       ui::CR + codeDates(conn, arriving.code, r.kind, {arrivingHolder}, verbs.after) + ui::CR +
                       QStringLiteral("要らない日付は、そのあと%1で削除してください。").arg(kDatesSettingRoute);
        if (!out.freeCode.isEmpty())
            out.question += QStringLiteral("別の規程にするときは、［いいえ］を押し、Codeを空いているCode %1にして［更新］を押してください。")
                                .arg(out.freeCode);
        out.question += ui::CR + ui::CR + verbs.asks;
        return out;
    }
    out.other = *there;
    const QString holds =
        QStringLiteral("%1には、同じCodeの規程%2%3があります。").arg(styleCaption(other), arriving.code, quotedValue(there->name));
    const bool one = sameRegulation(r, *there);
    const std::vector<DatesHolder> both{arrivingHolder, {styled(other, there->name), holdsDateSlot(conn, other, arriving.code)}};
    if (way == Arrival::Edited) {
        // The record keeps its Code: one regulation in two styles, which stays one. Two an older
        // file keeps under the Code stay two (printing names them, with the way to part them).
        const std::optional<RegulationRecord> edited = printedRecordEdited(conn, arriving.style, arriving.code, arriving.id);
        if (one || !edited || !sameRegulation(*edited, *there)) return out;
        const RegulationRecord& before = *edited;
        // A shipped regulation keeps its Code.
        if (isUserCode(Kind::Title, arriving.code)) out.freeCode = freeRegulationCode(conn);
        // The other style's record takes the names and the kind along (takenAlong), and is named
        // after the update by the name it then has.
        const RegulationRecord after = takenAlong(before, r, *there);
        const std::vector<DatesHolder> updated{arrivingHolder, {styled(other, after.name), both.back().dateSlot}};
        out.question =
            asked +
            QStringLiteral("%1の規程%2%3は、同じCodeの同じ規程です（施行日を共にします）。")
                .arg(styleCaption(other), arriving.code, quotedValue(there->name)) +
            howTheyDiffer(arriving, *there, true) + ui::CR +
            QStringLiteral("%1、%2の規程%3も%4にします。")
                .arg(verbs.doing, styleCaption(other), arriving.code, valuesTakenAlong(*there, after)) +
            ui::CR + codeDates(conn, arriving.code, r.kind, updated, verbs.after);
        if (!out.freeCode.isEmpty())
            out.question += ui::CR + QStringLiteral("別の規程にするときは、［いいえ］を押し、Codeを空いているCode %1にして［更新］を押してください。")
                                         .arg(out.freeCode);
        out.question += ui::CR + ui::CR + verbs.asks;
        return out;
    }
    if (!one) {
        out.freeCode = freeRegulationCode(conn);
        out.refusal = holds + QStringLiteral("同じCodeの規程は、である調とですます調で一つの規程になり、施行日を共にします。") +
                      howTheyDiffer(arriving, *there, false) +
                      QStringLiteral("ので、%1の%2はCode %3にできません。").arg(styleCaption(arriving.style), quotedValue(r.name), arriving.code);
        if (out.freeCode.isEmpty()) out.refusal += ui::CR + noFreeRegulationCode();
        return out;
    }
    // A recode of the same regulation asks its own question (what each Code's dates become).
    if (way == Arrival::Recoded) return out;
    out.question =
        asked + holds +
        QStringLiteral("%1、この二つが同じ規程（Code %2）のである調とですます調になり、施行日を共にします。").arg(verbs.doing, arriving.code) +
        ui::CR + codeDates(conn, arriving.code, r.kind, both, verbs.after) + ui::CR + ui::CR + verbs.asks;
    return out;
}

ui::Refusal storeRegulationRecord(db::Connection& conn, const db::CopiedRow& typed, std::optional<qint64> id) {
    const Level& title = titleLevel();
    const QString style = typed.value(styleColumn()).toString(), code = typed.value(ownCodeColumn()).toString();
    const QString other = otherStyle(style);
    const std::optional<RegulationRecord> there = regulationRecord(conn, other, code);
    // A 正式名称 taken as the other style's (the same as shown: a blank at an end, a character that
    // draws nothing, in either) is stored as it shows: the one regulation has one name, and no
    // title or file name of one style carries what the clerk could not see.
    db::CopiedRow row = typed;
    if (const QString formal = typed.value(title.documentTextColumn).toString(); there && sameName(formal, there->formalName))
        if (const QString shown = jptext::asShown(there->formalName); formal != shown) row.set(title.documentTextColumn, shown);
    const ArrivingRegulation arriving{style, code,
                                      {row.value(title.textColumn).toString(), row.value(title.documentTextColumn).toString(),
                                       row.value(documentKindColumn()).toString()}};
    if (there && !sameRegulation(arriving.record, *there)) {
        const bool inPlace =
            id && conn.scalar(QStringLiteral("select %1 from %2 where ID = ?").arg(db::quoted(ownCodeColumn()), db::quoted(title.table)),
                              {*id})
                          .toString() == code;
        if (!inPlace) return ui::inputError(meetingAtCode(conn, arriving, id ? Arrival::Recoded : Arrival::Added).refusal);
        // One regulation, one name and kind: the other style's record takes them along, and the
        // name it is listed by where that was the old one; a name changed is a change. Two an
        // older file keeps under the Code stay two: the other is left alone.
        const std::optional<RegulationRecord> before = printedRecordEdited(conn, style, code, id);
        if (!before || !sameRegulation(*before, *there)) {
            writeRecord(conn, row, id);
            return {};
        }
        const RegulationRecord after = takenAlong(*before, arriving.record, *there);
        std::vector<db::ColumnValue> taken;
        if (after.name != there->name) taken.push_back({title.textColumn, after.name});
        if (!sameName(after.formalName, there->formalName)) taken.push_back({title.documentTextColumn, after.formalName});
        if (!taken.empty()) taken.push_back({changedColumn(), 1});
        if (!sameKind(after.kind, there->kind)) taken.push_back({documentKindColumn(), after.kind});
        db::update(conn, title.table, taken, recordOf(other, code));
    }
    writeRecord(conn, row, id);
    return {};
}

}  // namespace company
