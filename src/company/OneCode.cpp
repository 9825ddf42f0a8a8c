#include "company/OneCode.h"

#include <string>

#include "company/Levels.h"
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
// (with where they differ), then the kinds.
QString howTheyDiffer(const ArrivingRegulation& arriving, const RegulationRecord& other, bool sentence) {
    const RegulationRecord& r = arriving.record;
    const bool names = !sameName(r.formalName, other.formalName), kinds = r.kind != other.kind;
    const QString differs = sentence ? QStringLiteral("違います") : QStringLiteral("違う");
    QStringList parts;
    if (names)
        parts << QStringLiteral("正式名称が%1と%2で%3（%4）")
                     .arg(quotedValue(r.formalName), quotedValue(other.formalName), kinds ? QStringLiteral("違い") : differs,
                          whereNamesDiffer(r.formalName, other.formalName));
    if (kinds)
        parts << (names ? QStringLiteral("文章種別も") : QStringLiteral("文章種別が")) + differs +
                     kindsOfEach(arriving.style, r.kind, other.kind);
    return parts.join(QStringLiteral("、")) + (sentence ? QStringLiteral("。") : QString());
}

// The Code's dates and what `holders` print of them after the way.
QString codeDates(db::Connection& conn, const QString& code, const QString& kind, const QString& holders, const QString& after) {
    const QStringList dates = printedSekoubi(conn, {code});
    const QString said = datesPrinted(conn, {code}, kind, holders, after);
    if (dates.isEmpty()) return QStringLiteral("Code %1の施行日はまだありません。").arg(code) + said;
    return QStringLiteral("Code %1の施行日：%2").arg(code, listedSekoubi(dates)) + ui::CR + said;
}

}  // namespace

std::optional<RegulationRecord> regulationRecord(db::Connection& conn, const QString& style, const QString& code) {
    const Level& title = titleLevel();
    const db::Where w = recordOf(style, code);
    const db::Recordset rs = conn.query(QStringLiteral("select %1, %2, %3 from %4 where ")
                                                .arg(db::quoted(title.textColumn), db::quoted(title.documentTextColumn),
                                                     db::quoted(documentKindColumn()), db::quoted(title.table)) +
                                            w.sql + QStringLiteral(" Order by ID"),
                                        w.params);
    if (rs.isEmpty()) return std::nullopt;
    return RegulationRecord{rs.valueAt(0, 0).toString(), rs.valueAt(0, 1).toString(), rs.valueAt(0, 2).toString()};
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

bool sameRegulation(const RegulationRecord& a, const RegulationRecord& b) {
    return sameName(a.formalName, b.formalName) && a.kind == b.kind;
}

QString valuesToTake(const RegulationRecord& from, const RegulationRecord& to) {
    QStringList values;
    if (!sameName(from.formalName, to.formalName)) values << QStringLiteral("正式名称を") + quotedValue(to.formalName);
    if (from.kind != to.kind)
        values << QStringLiteral("文章種別を「%1」").arg(documentKindCaption(to.kind));
    return values.join(QStringLiteral("、"));
}

QString datesPrinted(db::Connection& conn, const QStringList& codes, const QString& kind, const QString& holders,
                     const QString& after) {
    const QString setting = QStringLiteral("［データをWordへ送る］の［基本設定・日付設定］→［日付の設定］");
    QStringList unreadable;
    for (const QString& code : codes)
        for (const QString& stored : unreadableSekoubi(conn, code))
            if (!unreadable.contains(stored)) unreadable << stored;
    QStringList printing = printedSekoubi(conn, codes);
    printing.removeIf([&](const QString& d) { return unreadable.contains(d); });
    const bool agreement = isAgreement(kind);
    const QString noSupplementary = QStringLiteral("（協約・協定なので、付則は印刷しません）。");
    QString out;
    if (printing.isEmpty())
        out = setting + (agreement ? QStringLiteral("で入れた日付のうち最新のものを、%1の本文の日付に印刷します").arg(holders) + noSupplementary
                                   : QStringLiteral("で入れた日付を、%1の付則に印刷します。").arg(holders));
    else if (agreement)
        out = QStringLiteral("%1、%2の本文の日付に、最新の%3を印刷します").arg(after, holders, printing.last()) + noSupplementary;
    else
        out = QStringLiteral("%1、%2の付則に、%3を印刷します。").arg(after, holders, sekoubiAsPrinted(printing));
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

QString freeRegulationCode(db::Connection& conn) {
    const Level& title = titleLevel();
    for (const QString& code : userRegulationCodes()) {
        db::Where held;
        held.eq(ownCodeColumn(), code);
        db::Where dated;
        dated.eq(regulationColumn(), code);
        if (!db::exists(conn, title.table, held) && !db::exists(conn, effectiveDateTable(), dated)) return code;
    }
    return {};
}

CodeMeeting meetingAtCode(db::Connection& conn, const ArrivingRegulation& arriving, Arrival way) {
    const QString other = otherStyle(arriving.style);
    const std::optional<RegulationRecord> there = regulationRecord(conn, other, arriving.code);
    if (!there) return {};
    const RegulationRecord& r = arriving.record;
    CodeMeeting out;
    out.other = *there;
    const QString holds =
        QStringLiteral("%1には、同じCodeの規程%2%3があります。").arg(styleCaption(other), arriving.code, quotedValue(there->name));
    const bool one = sameRegulation(r, *there);
    const Verbs verbs = verbsOf(way);
    const QString both = styled(arriving.style, r.name) + QStringLiteral("と") + styled(other, there->name);
    if (way == Arrival::Edited) {
        // The record keeps its Code: one regulation in two styles, which stays one.
        if (one) return out;
        // A shipped regulation keeps its Code.
        if (isUserCode(Kind::Title, arriving.code)) out.freeCode = freeRegulationCode(conn);
        out.question =
            QStringLiteral("%1の規程%2%3を%4。").arg(styleCaption(arriving.style), arriving.code, quotedValue(r.name), verbs.does) + ui::CR +
            ui::CR +
            QStringLiteral("%1の規程%2%3は、同じCodeの同じ規程です（施行日を共にします）。")
                .arg(styleCaption(other), arriving.code, quotedValue(there->name)) +
            howTheyDiffer(arriving, *there, true) + ui::CR +
            QStringLiteral("%1、%2の規程%3も%4にします。").arg(verbs.doing, styleCaption(other), arriving.code, valuesToTake(*there, r)) +
            ui::CR + codeDates(conn, arriving.code, r.kind, both, verbs.after);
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
        if (out.freeCode.isEmpty()) {
            const QStringList codes = userRegulationCodes();
            out.refusal += ui::CR + QStringLiteral("%1～%2のCodeは、どれもいずれかの文章形式の規程か施行日に使われていて、空いているCodeが"
                                                   "ありません。使わない規程を削除してから、やり直してください。")
                                        .arg(codes.front(), codes.back());
        }
        return out;
    }
    // A recode of the same regulation asks its own question (what each Code's dates become).
    if (way == Arrival::Recoded) return out;
    out.question =
        QStringLiteral("%1の規程%2%3を%4。").arg(styleCaption(arriving.style), arriving.code, quotedValue(r.name), verbs.does) + ui::CR +
        ui::CR + holds +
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
    // draws nothing) is stored as that style's: the one regulation has one name, and no title or
    // file name of one style carries what the clerk could not see.
    db::CopiedRow row = typed;
    if (const QString formal = typed.value(title.documentTextColumn).toString();
        there && formal != there->formalName && sameName(formal, there->formalName))
        row.set(title.documentTextColumn, there->formalName);
    const ArrivingRegulation arriving{style, code,
                                      {row.value(title.textColumn).toString(), row.value(title.documentTextColumn).toString(),
                                       row.value(documentKindColumn()).toString()}};
    if (there && !sameRegulation(arriving.record, *there)) {
        const bool inPlace =
            id && conn.scalar(QStringLiteral("select %1 from %2 where ID = ?").arg(db::quoted(ownCodeColumn()), db::quoted(title.table)),
                              {*id})
                          .toString() == code;
        if (!inPlace) return ui::inputError(meetingAtCode(conn, arriving, id ? Arrival::Recoded : Arrival::Added).refusal);
        // One regulation, one name and kind: the other style's record takes them along.
        std::vector<db::ColumnValue> taken;
        if (!sameName(arriving.record.formalName, there->formalName)) {
            taken.push_back({title.documentTextColumn, arriving.record.formalName});
            taken.push_back({changedColumn(), 1});
        }
        if (arriving.record.kind != there->kind) taken.push_back({documentKindColumn(), arriving.record.kind});
        db::update(conn, title.table, taken, recordOf(other, code));
    }
    if (!id) {
        db::writeRow(conn, title.table, row);
        return {};
    }
    std::vector<db::ColumnValue> values;
    for (qsizetype i = 0; i < row.columns.size(); ++i) values.push_back({row.columns[i], row.values[i]});
    db::update(conn, title.table, values, db::rowId(*id));
    return {};
}

}  // namespace company
