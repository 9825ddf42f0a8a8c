#include "company/OneCode.h"

#include <QStringList>
#include <optional>
#include <utility>

#include "company/Levels.h"
#include "company/Schema.h"
#include "company/Sekoubi.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/Rows.h"
#include "platform/ui/MessageText.h"

namespace company {

namespace {

// How each way says what it does: 追加します, 追加すると, 追加後は, 追加しますか？
struct Verbs {
    QString does, doing, after, asks;
};

Verbs verbsOf(Arrival way) {
    if (way == Arrival::Added)
        return {QStringLiteral("追加します"), QStringLiteral("追加すると"), QStringLiteral("追加後は"),
                QStringLiteral("追加しますか？")};
    return {QStringLiteral("取り込みます"), QStringLiteral("取り込むと"), QStringLiteral("取り込んだ後は"),
            QStringLiteral("取り込みますか？")};
}

// A regulation as a message names it by its style: である調「通勤手当支給規程」.
QString styled(const QString& style, const QString& name) { return styleCaption(style) + QStringLiteral("「%1」").arg(name); }

}  // namespace

std::optional<std::pair<QString, QString>> regulationRecord(db::Connection& conn, const QString& style, const QString& code) {
    const Level& title = level(Kind::Title);
    ElementKey key;
    key.bunshoCode = style;
    key.kiteiCode = code;
    const db::Where w = key.dictionary(Kind::Title);
    const db::Recordset rs = conn.query(QStringLiteral("select %1, %2 from %3 where ")
                                                .arg(db::quoted(title.textColumn), db::quoted(title.documentTextColumn),
                                                     db::quoted(title.table)) +
                                            w.sql,
                                        w.params);
    if (rs.isEmpty()) return std::nullopt;
    return std::pair{rs.valueAt(0, 0).toString(), rs.valueAt(0, 1).toString()};
}

namespace {

// The user Codes of regulations, in order: 70 to 99.
QStringList userRegulationCodes() {
    const Level& title = level(Kind::Title);
    int last = 1;
    for (int i = 0; i < title.codeWidth; ++i) last *= 10;
    QStringList out;
    for (int n = title.userCodeFrom.toInt(); n < last; ++n)
        out << QString::number(n).rightJustified(title.codeWidth, QLatin1Char('0'));
    return out;
}

}  // namespace

QString freeRegulationCode(db::Connection& conn) {
    const Level& title = level(Kind::Title);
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
    const auto there = regulationRecord(conn, other, arriving.code);
    if (!there) return {};
    const auto& [otherName, otherFormal] = *there;
    const QString holds = QStringLiteral("%1には、同じCodeの規程%2「%3」があります。").arg(styleCaption(other), arriving.code, otherName);
    CodeMeeting out;
    if (arriving.formalName != otherFormal) {
        out.freeCode = freeRegulationCode(conn);
        out.otherFormalName = otherFormal;
        out.refusal = holds +
                      QStringLiteral("同じCodeの規程は、である調とですます調で一つの規程になり、施行日を共にします。正式名称が"
                                     "「%1」と「%2」で違うので、%3の「%4」はCode %5にできません。")
                          .arg(arriving.formalName, otherFormal, styleCaption(arriving.style), arriving.name, arriving.code);
        if (out.freeCode.isEmpty())
            out.refusal += ui::CR + QStringLiteral("%1～%2のCodeは、").arg(userRegulationCodes().front(), userRegulationCodes().back()) + QStringLiteral("どれもいずれかの文章形式の規程か施行日に使われていて、空いているCodeが"
                                                   "ありません。使わない規程を削除してから、やり直してください。");
        return out;
    }
    const Verbs verbs = verbsOf(way);
    const QStringList dates = printedSekoubi(conn, {arriving.code});
    const QString both =
        styled(arriving.style, arriving.name) + QStringLiteral("と") + styled(other, otherName) + QStringLiteral("の付則");
    QString question =
        QStringLiteral("%1の規程%2「%3」を%4。").arg(styleCaption(arriving.style), arriving.code, arriving.name, verbs.does) +
        ui::CR + ui::CR + holds +
        QStringLiteral("%1、この二つが同じ規程（Code %2）のである調とですます調になり、施行日を共にします。").arg(verbs.doing, arriving.code) +
        ui::CR;
    if (dates.isEmpty())
        question += QStringLiteral("Code %1の施行日はまだありません。［データをWordへ送る］の［基本設定・日付設定］→［日付の設定］で"
                                   "入れた日付を、%2に印刷します。")
                        .arg(arriving.code, both);
    else
        question += QStringLiteral("Code %1の施行日：%2").arg(arriving.code, listedSekoubi(dates)) + ui::CR +
                    QStringLiteral("%1、%2に、%3を印刷します。").arg(verbs.after, both, sekoubiAsPrinted(dates));
    out.question = question + ui::CR + ui::CR + verbs.asks;
    return out;
}

}  // namespace company
