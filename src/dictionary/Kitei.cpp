#include "dictionary/Kitei.h"

#include <QStringList>
#include <algorithm>

#include "company/Markers.h"
#include "company/OneCode.h"
#include "company/Schema.h"
#include "company/Sekoubi.h"
#include "company/VariableCodes.h"
#include "composition/KiteiList.h"
#include "dictionary/Entries.h"
#include "globals/Checks.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/RowCopy.h"
#include "platform/db/Rows.h"
#include "platform/db/Transaction.h"
#include "platform/ui/MessageText.h"

namespace dictionary {

namespace {

using company::Kind;
using company::RegulationCodeColumn;

const QString& kiteiTable() { return company::level(Kind::Title).table; }

// A user Code, a shipped one: a Code is compared and written as the text it is (' 77', '077',
// '+77' are neither).
bool isUserCode(const QString& code) { return company::isUserCode(Kind::Title, code); }
bool isShippedCode(const QString& code) { return company::isShippedCode(Kind::Title, code); }

bool recordExists(db::Connection& conn, const QString& style, const QString& code) {
    return company::regulationRecord(conn, style, code).has_value();
}

// Whether a record of the style and Code stays where one is deleted: several records under one
// Code (an older file), whose text, dates and variables serve the one that stays.
bool anotherRecordStays(db::Connection& conn, const QString& style, const QString& code) {
    return company::regulationRecords(conn, style, code).size() > 1;
}

// The refusals of a Code out of the user's and of a shipped one changed.
ui::Refusal outOfUserCodes() { return ui::inputError(userCodeRangeMessage(Kind::Title)); }
ui::Refusal shippedCodeChanged() {
    const QString last = QString::number(company::firstUserCode(Kind::Title).toInt() - 1);
    return ui::inputError(QStringLiteral("%1～%2は変更できません。･･･Code")
                              .arg(QString(company::level(Kind::Title).codeWidth - 1, QLatin1Char('0')) + QLatin1Char('1'), last));
}

// The refusal of a Code the style already holds: the regulation there, and the first free Code to
// take instead (that regulation stays where it is).
ui::Refusal codeHeld(db::Connection& conn, const QString& style, const QString& code, bool adding) {
    QString text = QStringLiteral("Codeが重複しています。") + ui::CR +
                   QStringLiteral("%1には、Code %2の規程%3があります。")
                       .arg(company::styleCaption(style), code, company::quotedKiteiName(conn, style, code));
    const QString free = company::freeRegulationCode(conn);
    if (free.isEmpty())
        text += company::noFreeRegulationCode();
    else if (adding)
        text += QStringLiteral("追加する規程は、空いているCode %1にしてください（Code %2の規程を動かす必要はありません）。").arg(free, code);
    else
        text += QStringLiteral("Codeを変えるときは、空いているCode %1にしてください。").arg(free);
    return ui::inputError(text);
}

// The refusal of a Code changed on one of several records of the style under the Code (an older
// file): the text, the composition and the dates are the Code's, no one record's, so the Code of
// the one record left once the others are deleted is changed with them; the way there, from the
// editing in the editor.
ui::Refusal oneOfSeveralRecordsRecoded(db::Connection& conn, const QString& style, const QString& code) {
    const QString text = company::severalRecordsWayOut(
        conn, style, code, QStringLiteral("前文・章以下のデータと施行日はCodeごとに一つなので、記録の一つだけのCodeは変えられません。"),
        QStringLiteral("［ｷｬﾝｾﾙ］で編集をやめ、"));
    if (text.isEmpty()) return {};
    return ui::inputError(text + QStringLiteral("そのあと、残った記録のCodeを変えてください。"));
}

// How the rows of a table that carries a regulation Code belong to it.
enum class Belonging {
    Variables,  // phrase or reference variables: no style, by their marker in their owner's text
    Style,      // dictionary, composition and document rows: per writing style
    Code,       // effective dates: the regulation's Code in every style (company/Sekoubi.h)
};

Belonging belongingOf(const company::Table& t) {
    switch (t.role) {
        case company::TableRole::Variables:
        case company::TableRole::VariableWork: return Belonging::Variables;
        case company::TableRole::Elements:
        case company::TableRole::Composition:
        case company::TableRole::DocumentData: return Belonging::Style;
        default: return Belonging::Code;
    }
}

// The rows of a table that carry the regulation's Code in a column, in the style where the
// table's rows belong to a style.
db::Where rowsOfCode(const RegulationCodeColumn& c, Belonging belonging, const QString& style, const QString& code) {
    db::Where w;
    if (belonging == Belonging::Style) w.eq(company::styleColumn(), style);
    w.eq(c.column, code);
    return w;
}

// The columns of the tables a change of a regulation follows, in table order: the tables the
// program keeps (the work tables of the windows are filled afresh each time they are used).
std::vector<std::pair<RegulationCodeColumn, Belonging>> codeColumns() {
    std::vector<std::pair<RegulationCodeColumn, Belonging>> out;
    for (const RegulationCodeColumn& c : company::regulationCodeColumns()) {
        if (c.role == RegulationCodeColumn::Role::Own) continue;
        const company::Table& t = company::table(c.table);
        if (!t.required()) continue;
        out.emplace_back(c, belongingOf(t));
    }
    return out;
}

// A variable row of a table: its ID, marker, and the element that holds its marker (nullopt for
// a row of no level's kind).
struct VariableRow {
    qint64 id = 0;
    QString code;
    QString marker;
    QString regulation;  // the row's own (規程Code)
    std::optional<company::VariableHolder> owner;
};

// Row r of rows of a variable table.
VariableRow variableRowAt(const db::Recordset& rs, int r, const QString& table) {
    VariableRow v;
    v.id = rs.idAt(r);
    v.code = rs.valueAt(r, company::variableCodeColumn()).toString();
    v.marker = company::variableMarker(table, v.code);
    v.regulation = rs.valueAt(r, company::regulationColumn()).toString();
    v.owner = company::variableHolder(rs, r);
    return v;
}

// The rows of a variable table whose column holds the Code, every column, in ID order.
db::Recordset variableRecords(db::Connection& conn, const QString& table, const QString& column, const QString& code) {
    return conn.query(
        QStringLiteral("select * from %1 where %2 = ? Order by ID").arg(db::quoted(table), db::quoted(column)), {code});
}

// The element at the key in a writing style and regulation.
company::ElementKey inStyle(company::ElementKey key, const QString& style, const QString& kitei) {
    key.bunshoCode = style;
    key.kiteiCode = kitei;
    return key;
}

// The references of other regulations that point into the regulation of the Code, or name it:
// every row of the reference table targeting it (`rows`), and those whose target counts (an
// element of it, or its name: a target of no level's kind, the preamble or the terminator prints
// nothing of it), by index.
struct ReferencesInto {
    db::Recordset rows;
    std::vector<int> counting;
};
ReferencesInto referencesInto(db::Connection& conn, const QString& code) {
    const QString targetKind = company::referenceTargetPrefix() + company::kindColumn();
    const QString& table = company::referenceTable();
    ReferencesInto out{variableRecords(conn, table, company::referenceTargetColumn(Kind::Title), code), {}};
    for (int r = 0; r < out.rows.RecordCount(); ++r) {
        if (variableRowAt(out.rows, r, table).regulation == code) continue;
        const QString target = out.rows.valueAt(r, targetKind).toString();
        const std::optional<Kind> t = company::kindOf(target);
        if (!company::namesRegulation(target) && (!t || *t == Kind::Preamble || *t == Kind::Terminator)) continue;
        out.counting.push_back(r);
    }
    return out;
}

// The texts of a writing style that point into the regulation of the Code, or name it, from
// another regulation: the holders of such references whose marker stands in the style's text.
std::vector<NamingText> textsPointingInto(db::Connection& conn, const QString& code, const QString& style) {
    const ReferencesInto refs = referencesInto(conn, code);
    std::vector<NamingText> out;
    for (int r : refs.counting)
        if (company::variableHeldIn(conn, company::referenceTable(), refs.rows, r, style)) {
            const std::optional<company::VariableHolder> text = company::variableHolderIn(refs.rows, r, style);
            out.push_back({text->kind, text->key});
        }
    return out;
}

// The rows of a table with a Code of its own in a column (the regulation the row belongs to,
// the one a reference points into).
db::Where ofCode(const QString& column, const QString& code) {
    db::Where w;
    w.eq(column, code);
    return w;
}

// Carries the phrases or references of a variable table (rows of no style) that the recode of
// the regulation `oldCode` in the style touches: the old regulation's own whose marker stands
// in the style's text of the element that holds it, and those of other regulations that point
// into it or name it -- held in the style's text while the other style keeps a regulation of
// the old Code, held in either style's text where none keeps it (a text naming a regulation
// follows it where it goes) -- only where the record leaves as the regulation they printed
// (`referencesFollow`: company::takesTheReferences), else they stay naming the old Code. Each
// takes the new Code where it held the old one. A row the other style's text holds too, while
// it keeps using the old Code, is left to that style and copied; a copy that stays in the same
// regulation (another regulation's reference), or a row that would meet one of the new Code
// under its code (the other style's regulation of that Code), takes a code of its own and the
// style's text its marker.
void recodeVariables(db::Connection& conn, const QString& table, const QString& style, const QString& oldCode,
                     const QString& newCode, bool referencesFollow) {
    const QString other = company::otherStyle(style);
    const bool oldStays = recordExists(conn, other, oldCode);
    QStringList columns, terms;
    QVariantList params;
    for (const RegulationCodeColumn& c : company::regulationCodeColumns())
        if (c.table == table && c.role != RegulationCodeColumn::Role::Own) {
            columns << c.column;
            terms << db::quoted(c.column) + QStringLiteral(" = ?");
            params << oldCode;
        }
    const db::Recordset rs = conn.query(QStringLiteral("select * from %1 where (%2) Order by ID")
                                            .arg(db::quoted(table), terms.join(QStringLiteral(" or "))),
                                        params);
    // What each row becomes, found before anything is written: the texts of either style as
    // they stand.
    struct Move {
        VariableRow v;
        std::vector<db::ColumnValue> values;
        bool copy = false;
    };
    std::vector<Move> moves;
    // A code given afresh under the new Code is none the old one holds, by a row or by a marker
    // of its texts: the style's texts come along with their markers, row or none.
    const QStringList oldCodes = company::heldVariableCodes(conn, table, oldCode);
    for (int r = 0; r < rs.RecordCount(); ++r) {
        VariableRow v = variableRowAt(rs, r, table);
        if (v.regulation != oldCode && !referencesFollow) continue;
        const bool here = company::variableHeldIn(conn, table, rs, r, style);
        const bool there = company::variableHeldIn(conn, table, rs, r, other);
        // The other style's text goes on using the old Code where its regulation stays.
        const bool otherKeeps = v.regulation == oldCode || oldStays;
        if (!here && (otherKeeps || !there)) continue;
        Move m{std::move(v), {}, otherKeeps && there};
        for (const QString& c : columns)
            if (rs.valueAt(r, c).toString() == oldCode) m.values.push_back({c, newCode});
        moves.push_back(std::move(m));
    }
    for (Move& m : moves) {
        const QString regulation = m.v.regulation == oldCode ? newCode : m.v.regulation;
        db::Where same = ofCode(company::regulationColumn(), regulation);
        same.eq(company::variableCodeColumn(), m.v.code);
        const bool taken = regulation == m.v.regulation ? m.copy : db::exists(conn, table, same);
        if (taken) {
            // Under the new Code, none of the old one's: a marker renamed in its text meets none
            // of those still to come, nor one its text holds without a row.
            const QString code = nextVariableCode(conn, table, regulation, regulation == newCode ? oldCodes : QStringList());
            if (code.isEmpty())
                throw db::DbError(QStringLiteral("規程Code %1 の%2の番号（4桁）に空きがありません。")
                                      .arg(regulation, table == company::phraseTable() ? QStringLiteral("語句")
                                                                                       : QStringLiteral("参照")));
            renameMarker(conn, m.v.owner->kind, inStyle(m.v.owner->key, style, m.v.regulation), table, m.v.code, code);
            m.values.push_back({company::variableCodeColumn(), code});
        }
        if (m.copy)
            db::RowCopier(conn, conn, {.table = table}).copy(db::rowId(m.v.id), m.values);
        else
            db::update(conn, table, m.values, db::rowId(m.v.id));
    }
}

// How the regulation of the Code is named in a message: its display name in the style, in
// 「」 after the style's caption (である調「七一規程」).
QString styledName(db::Connection& conn, const QString& style, const QString& code) {
    return company::styleCaption(style) + company::quotedKiteiName(conn, style, code);
}

// The texts a question names at most, before it says how many more there are.
constexpr int kNamedAtMost = 20;

// ---------------------------------------------------------------------------------------
// The parts of the recode question

// What a recode of the style's regulation from `oldCode` to the values `now` meets: what the other
// style holds under each Code, the dates of each, and whether the record stays the regulation it
// leaves.
struct Recode {
    QString style, other, oldCode, newCode;
    KiteiValues now;
    bool oldStays = false;  // the other style keeps a regulation of the old Code
    bool newHeld = false;   // the other style holds a regulation of the new Code, which the record joins
    QStringList oldDates, newDates;
    bool withDates = false;  // the old Code's dates come along (company::takesTheDates)
    // The record typed is another regulation than its own record: named by the name typed, and the
    // texts that named it stay naming the old Code (company::takesTheReferences).
    bool newRegulation = false;
    // The regulations that print the new Code's dates after it, with whether each text holds the slot.
    std::vector<company::DatesHolder> holders;
};

Recode recodeOf(db::Connection& conn, const QString& style, const QString& oldCode, const KiteiValues& now) {
    Recode r;
    r.style = style;
    r.other = company::otherStyle(style);
    r.oldCode = oldCode;
    r.newCode = now.code;
    r.now = now;
    r.oldStays = recordExists(conn, r.other, oldCode);
    r.newHeld = recordExists(conn, r.other, r.newCode);
    r.oldDates = company::printedSekoubi(conn, {oldCode});
    r.newDates = company::printedSekoubi(conn, {r.newCode});
    r.withDates = company::takesTheDates(conn, style, oldCode, now.record());
    r.newRegulation = !company::takesTheReferences(conn, style, oldCode, now.record());
    r.holders.push_back({company::styleCaption(style) + quotedValue(now.name), company::holdsDateSlot(conn, style, oldCode)});
    if (r.newHeld) r.holders.push_back({styledName(conn, r.other, r.newCode), company::holdsDateSlot(conn, r.other, r.newCode)});
    return r;
}

// The record the recode leaves as another regulation: its own record, or the other style's of the
// old Code.
company::RegulationRecord leftRecord(db::Connection& conn, const Recode& r) {
    return company::regulationRecord(conn, r.newRegulation ? r.style : r.other, r.oldCode).value_or(company::RegulationRecord{});
}

// Why the record moves as another regulation than the one it leaves, and that the old Code's
// dates stay there.
QString whyAnotherRegulation(db::Connection& conn, const Recode& r) {
    const QString left = r.newRegulation ? r.style : r.other;
    const company::RegulationRecord against = leftRecord(conn, r);
    QString out = company::whyTwoRegulations(r.now.record(), r.style, against, left) + QStringLiteral("ので、") +
                  (r.newRegulation ? QStringLiteral("Code %1の規程とは別の規程になります。").arg(r.oldCode)
                                   : QStringLiteral("%1の規程%2%3とは別の規程です。")
                                         .arg(company::styleCaption(r.other), r.oldCode, quotedValue(against.name)));
    if (r.oldDates.isEmpty()) return out;
    out += QStringLiteral("Code %1の施行日（%2）は移しません。").arg(r.oldCode, company::listedSekoubi(r.oldDates));
    if (!r.oldStays)
        out += QStringLiteral("Code %1を使う規程はなくなりますが、施行日はCode %1に残ります（Code %1に規程を追加すると、"
                              "その規程の施行日になります）。")
                   .arg(r.oldCode);
    return out;
}

// The texts of other regulations that named the regulation the record leaves as a new one: they go
// on naming the old Code, and what they print then; the way to take them along where there is one
// (the same regulation moved, then renamed).
QString textsLeftNaming(db::Connection& conn, const Recode& r) {
    if (!r.newRegulation) return {};
    std::vector<NamingText> staying = textsPointingInto(conn, r.oldCode, r.style);
    if (!r.oldStays) {
        std::vector<NamingText> more = textsPointingInto(conn, r.oldCode, r.other);
        staying.insert(staying.end(), more.begin(), more.end());
    }
    const QStringList naming = namedTexts(conn, std::move(staying), Quoting::WithoutMarkers);
    if (naming.isEmpty()) return {};
    // The move of the record as the regulation it is, refused where the new Code holds another.
    const std::optional<company::RegulationRecord> joined = company::regulationRecord(conn, r.other, r.newCode);
    const bool moveOpen = !joined || company::sameRegulation(leftRecord(conn, r), *joined);
    return QStringLiteral("次の条文は、規程%1%2を参照しています。別の規程になる規程%3%4には移らず、引き続き規程%1を参照")
               .arg(r.oldCode, company::quotedKiteiName(conn, r.style, r.oldCode), r.newCode, quotedValue(r.now.name)) +
           (r.oldStays ? QStringLiteral("し、%1の規程%2%3の名前を印刷します。")
                             .arg(company::styleCaption(r.other), r.oldCode, company::quotedKiteiName(conn, r.other, r.oldCode))
                       : QStringLiteral("します。Code %1の規程はなくなるので、置換で、参照先がディクショナリにないと名前が出ます。")
                             .arg(r.oldCode)) +
           ui::CR + ui::listedAtMost(naming, kNamedAtMost) +
           (moveOpen ? ui::CR + QStringLiteral("これらも規程%1の名前を印刷するときは、［いいえ］を押し、正式名称と文章種別を元のままにして"
                                               "Codeだけを変えて［更新］し（施行日も移ります）、そのあと名前を変えてください。")
                                    .arg(r.newCode)
                     : QString());
}

// The other style's regulation of the new Code, which the record joins; where no regulation of the
// old Code stays, the other style's texts that named it, which follow into the joined one.
QString joining(db::Connection& conn, const Recode& r) {
    const QString there = company::styleCaption(r.other), joined = company::quotedKiteiName(conn, r.other, r.newCode);
    QString out = QStringLiteral("%1には規程%2%3があります。変更すると、この二つが同じ規程（Code %2）の%4と%1になります。")
                      .arg(there, r.newCode, joined, company::styleCaption(r.style));
    if (r.oldStays || r.newRegulation) return out;
    const QStringList following = namedTexts(conn, textsPointingInto(conn, r.oldCode, r.other), Quoting::WithoutMarkers);
    if (following.isEmpty()) return out;
    return out + ui::CR +
           QStringLiteral("次の%1の条文は、規程%2を参照しています。変更すると、これらも規程%3（%1では%4）を参照します。")
               .arg(there, r.oldCode, r.newCode, joined) +
           ui::CR + ui::listedAtMost(following, kNamedAtMost);
}

// What the other style's regulation of the old Code keeps, and its texts that go on naming it.
QString keptByTheOtherStyle(db::Connection& conn, const Recode& r) {
    const QString there = company::styleCaption(r.other);
    QString out = QStringLiteral("%1の規程%2%3は、Code %2のまま残ります。その前文・章以下のデータ、語句と参照%4はそのままです。")
                      .arg(there, r.oldCode, company::quotedKiteiName(conn, r.other, r.oldCode),
                           r.oldDates.isEmpty() ? QString()
                                                : QStringLiteral("、施行日（%1）").arg(company::listedSekoubi(r.oldDates)));
    const QStringList naming = namedTexts(conn, textsPointingInto(conn, r.oldCode, r.other), Quoting::WithoutMarkers);
    if (naming.isEmpty()) return out;
    return out + ui::CR + QStringLiteral("次の%1の条文は、引き続き規程%2を参照します。").arg(there, r.oldCode) + ui::CR +
           ui::listedAtMost(naming, kNamedAtMost);
}

// The new Code's own dates where the record moves without the old Code's, and what it prints of
// them; with none yet, where to enter them -- only where a regulation of the new Code prints a date.
QString datesOfTheNewCode(db::Connection& conn, const Recode& r) {
    const QString printed = company::datesPrinted(conn, {r.newCode}, r.now.kind, r.holders, QStringLiteral("変更後は"));
    if (!r.newDates.isEmpty())
        return QStringLiteral("Code %1の施行日：%2").arg(r.newCode, company::listedSekoubi(r.newDates)) + ui::CR + printed;
    const bool asked = std::any_of(r.holders.begin(), r.holders.end(),
                                   [&](const company::DatesHolder& h) { return company::printsDates(r.now.kind, h.dateSlot); });
    if (!asked) return QStringLiteral("Code %1にはまだ施行日がありません。").arg(r.newCode) + printed;
    return QStringLiteral("Code %1にはまだ施行日がないので、変更のあと、%2で入れてください。").arg(r.newCode, company::kDatesSettingRoute);
}

// How the two Codes' dates become one list where the record takes the old Code's along, and what
// each style prints of it.
QString datesJoined(db::Connection& conn, const Recode& r) {
    const QString oneList = QStringLiteral("施行日は、同じCodeのである調とですます調で一つの一覧です。");
    const QString prints = company::datesPrinted(conn, {r.oldCode, r.newCode}, r.now.kind, r.holders, QStringLiteral("変更後は"));
    if (!r.newDates.isEmpty()) {
        QStringList holdersOld{styledName(conn, r.style, r.oldCode)};
        if (r.oldStays) holdersOld << styledName(conn, r.other, r.oldCode);
        QString dates =
            oneList + ui::CR +
            QStringLiteral("　Code %1（%2）：%3")
                .arg(r.oldCode, holdersOld.join(QStringLiteral("、")),
                     r.oldDates.isEmpty() ? QStringLiteral("なし") : company::listedSekoubi(r.oldDates)) +
            ui::CR +
            QStringLiteral("　Code %1（%2）：%3")
                .arg(r.newCode, r.newHeld ? styledName(conn, r.other, r.newCode) : QStringLiteral("どの規程にも使われていません"),
                     company::listedSekoubi(r.newDates)) +
            ui::CR;
        if (!r.oldDates.isEmpty())
            dates += QStringLiteral("変更すると、二つの一覧を合わせてCode %1の施行日にします。").arg(r.newCode) +
                     (r.oldStays ? QStringLiteral("Code %1の施行日は、%2の規程%1のために残ります。").arg(r.oldCode, company::styleCaption(r.other))
                                 : QStringLiteral("Code %1を使う規程はなくなるので、Code %1の施行日はCode %2に移ります。")
                                       .arg(r.oldCode, r.newCode));
        return dates + prints +
               QStringLiteral("一方の一覧だけにするときは、変更のあと%1で、要らない日付を削除してください。").arg(company::kDatesSettingRoute);
    }
    if (r.oldDates.isEmpty() || (!r.oldStays && !r.newHeld)) return {};
    return oneList +
           (r.oldStays ? QStringLiteral("Code %1の施行日（%2）をCode %3にも写します。")
                       : QStringLiteral("Code %1の施行日（%2）はCode %3に移ります。"))
               .arg(r.oldCode, company::listedSekoubi(r.oldDates), r.newCode) +
           prints;
}

}  // namespace

ui::Refusal markerRefusal(const QString& text) {
    const QString message = company::malformedMarkerMessage(text);
    if (message.isEmpty()) return {};
    return ui::inputError(message);
}

ui::Refusal markerFreeRefusal(const QString& text, const QString& noun, const QString& marks) {
    if (!company::holdsAnyOf(text, company::kPhrasesFlagMarks + company::kReferencesFlagMarks)) return {};
    return ui::inputError(QStringLiteral("%1には%2を入れられません。").arg(noun, marks));
}

ui::Refusal nameMarkerRefusal(const QString& text) {
    if (ui::Refusal r = markerRefusal(text)) return r;
    return markerFreeRefusal(text, QStringLiteral("規則・規程の名称"));
}

db::Recordset kiteiRecords(db::Connection& conn, const QString& style) {
    return conn.query(QStringLiteral("select * from %1 where %2 = ? Order by Cint(%3), ID")
                          .arg(db::quoted(kiteiTable()), db::quoted(company::styleColumn()),
                               db::quoted(company::ownCodeColumn())),
                      {style});
}

QString kiteiColumn(int position) { return company::tableColumns(kiteiTable()).value(position - 1); }

bool hasPreamble(db::Connection& conn, const QString& style, const QString& code) {
    company::ElementKey key;
    key.bunshoCode = style;
    key.kiteiCode = code;
    return db::exists(conn, company::level(Kind::Preamble).table, key.dictionary(Kind::Preamble));
}

ui::Refusal codeFieldRefusal(db::Connection& conn, const QString& style, bool editing, const QString& oldCode,
                             const QString& typed, const QString& field) {
    if (editing && isShippedCode(oldCode)) {
        if (typed != oldCode) return shippedCodeChanged();
        return {};
    }
    if (!isUserCode(typed)) return outOfUserCodes();
    if (editing && field == oldCode) return {};
    if (editing)
        if (ui::Refusal r = oneOfSeveralRecordsRecoded(conn, style, oldCode)) return r;
    if (recordExists(conn, style, field)) return codeHeld(conn, style, field, !editing);
    return {};
}

ui::Refusal codehenkou(db::Connection& conn, const QString& style, const QString& oldCode, const QString& newCode,
                       const std::optional<company::RegulationRecord>& typed) {
    if (oldCode == newCode) return {};
    if (isShippedCode(oldCode) || !isUserCode(oldCode)) return shippedCodeChanged();
    if (!isUserCode(newCode)) return outOfUserCodes();
    if (ui::Refusal r = oneOfSeveralRecordsRecoded(conn, style, oldCode)) return r;
    if (recordExists(conn, style, newCode)) return codeHeld(conn, style, newCode, false);
    // Another regulation than the one it leaves moves without the dates.
    const std::optional<company::RegulationRecord> moving = typed ? typed : company::regulationRecord(conn, style, oldCode);
    const bool withDates = !moving || company::takesTheDates(conn, style, oldCode, *moving);
    const bool referencesFollow = !moving || company::takesTheReferences(conn, style, oldCode, *moving);

    db::inTransaction(conn, [&] {
        // The variables first: their owners are looked up among the clauses that still carry
        // the old Code.
        for (const company::VariableTable& t : company::variableTables())
            recodeVariables(conn, t.table, style, oldCode, newCode, referencesFollow);
        for (const auto& [c, belonging] : codeColumns()) {
            if (belonging == Belonging::Style)
                db::update(conn, c.table, {{c.column, newCode}}, rowsOfCode(c, belonging, style, oldCode));
            else if (belonging == Belonging::Code && withDates)
                company::carrySekoubi(conn, oldCode, newCode, recordExists(conn, company::otherStyle(style), oldCode));
        }
    });
    return {};
}

QString recodeQuestion(db::Connection& conn, const QString& style, const QString& oldCode, const KiteiValues& now) {
    const Recode r = recodeOf(conn, style, oldCode, now);
    QStringList parts;
    if (!r.withDates) parts << whyAnotherRegulation(conn, r) << textsLeftNaming(conn, r);
    if (r.newHeld) parts << joining(conn, r);
    if (r.oldStays) parts << keptByTheOtherStyle(conn, r);
    parts << (r.withDates ? datesJoined(conn, r) : datesOfTheNewCode(conn, r));
    parts.removeAll(QString());
    if (parts.isEmpty()) return {};
    const QString moving = QStringLiteral("Code %1%2").arg(oldCode, company::quotedKiteiName(conn, style, oldCode));
    const QString heading =
        !r.withDates && r.newRegulation
            ? QStringLiteral("%1を、別の規程%2（正式名称%3）としてCode %4に変更します。")
                  .arg(moving, quotedValue(now.name), quotedValue(now.formalName), r.newCode)
            : QStringLiteral("%1をCode %2に変更します。").arg(moving, r.newCode);
    return heading + ui::CR + ui::CR + parts.join(ui::CR + ui::CR) + ui::CR + ui::CR + QStringLiteral("変更しますか？");
}

ui::Refusal deletionRefusal(db::Connection& conn, const QString& style, const QString& code) {
    // One of several records goes alone: the regulation stays, whatever its Code and use.
    if (anotherRecordStays(conn, style, code)) return {};
    const QString limited = QStringLiteral("削除制限");
    if (!isUserCode(code)) return {QStringLiteral("ユーザー追加データ以外は削除できません。"), limited};

    // In use where the style's list holds it composed: what a list left composed (an earlier
    // データ作成 in the other style did) goes with the deletion.
    if (composition::composedState(conn, style, code) == composition::Composed::OnTheList) {
        const QString own = company::styleCaption(style), name = company::quotedKiteiName(conn, style, code);
        return {QStringLiteral("作成データとして使用中なので削除できません。") + ui::CR +
                    QStringLiteral("%1は、%2の［作成・改訂］のリストにあり、組み立てた内容があります。削除するには、先にリストから"
                                   "外してください（ユーザーが追加した規程は、リストから外すと組み立てた内容も消えます）。")
                        .arg(name, own) +
                    ui::outOfReach(QStringLiteral("作成・改訂"), {kRegulationEditorTitle, kTypePageTitle, kStylePageTitle},
                                   QStringLiteral("ディクショナリの内容")) +
                    QStringLiteral("それから、［作成・改訂］で文章形式「%1」と処理区分「リストから外す」を選び、%2を選んで"
                                   "［更新］を押してから、もう一度［ディクショナリ管理］で削除してください。")
                        .arg(own, name),
                limited};
    }

    // A reference of another regulation into this one, or naming it, blocks the deletion where
    // its target goes.
    const ReferencesInto refs = referencesInto(conn, code);
    const bool otherKeeps = recordExists(conn, company::otherStyle(style), code);
    std::vector<NamingText> naming;
    for (int r : refs.counting) {
        std::vector<NamingText> texts = textsBlockingDeletion(conn, refs.rows, r, style, otherKeeps);
        naming.insert(naming.end(), texts.begin(), texts.end());
    }
    return namedElsewhereRefusal(conn, std::move(naming));
}

QString deletionQuestion(db::Connection& conn, const QString& style, const QString& code, const QString& name) {
    const QString asked = QStringLiteral(" ") + code + QStringLiteral(" ") + shownValue(name) + QStringLiteral(" を削除しますか？") + ui::CR;
    if (anotherRecordStays(conn, style, code))
        return asked + QStringLiteral("%1のCode %2には規程の記録がほかにもあるので、削除するのはこの記録だけです。"
                                      "前文・章以下のデータ、語句と参照、施行日は、残る記録の規程としてそのまま残ります。")
                           .arg(company::styleCaption(style), code);
    QString question = asked + QStringLiteral("前文および章以下のデータがある場合は、それらも一緒に削除します。");
    if (composition::composedState(conn, style, code) == composition::Composed::OffTheList)
        question += ui::CR + QStringLiteral("%1の［作成・改訂］で組み立てた内容が、リストから外れたまま残っています。"
                                            "それも一緒に削除します。")
                                 .arg(company::styleCaption(style));
    const QString other = company::otherStyle(style);
    if (recordExists(conn, other, code)) {
        const QStringList dates = company::printedSekoubi(conn, {code});
        question += ui::CR + QStringLiteral("%1の規程%2%3は削除しません。その前文・章以下のデータ、語句と参照%4はそのまま残ります。")
                                 .arg(company::styleCaption(other), code, company::quotedKiteiName(conn, other, code),
                                      dates.isEmpty() ? QString() : QStringLiteral("、施行日（%1）").arg(company::listedSekoubi(dates)));
    }
    return question;
}

ui::Refusal codesakujo(db::Connection& conn, const QString& style, const QString& code) {
    if (const ui::Refusal r = deletionRefusal(conn, style, code)) return r;
    if (anotherRecordStays(conn, style, code)) {
        // Everything stays with the record that stays, its place on the list too.
        if (composition::onList(conn, style, code))
            db::update(conn, kiteiTable(), {{company::chosenColumn(), 1}},
                       company::ElementKey::fromCodes(style, code, {}).dictionary(Kind::Title));
        return {};
    }
    db::inTransaction(conn, [&] {
        const auto columns = codeColumns();
        // What the other style's regulation of the Code uses stays: the variables whose marker
        // stands in its text, and the effective dates.
        const QString other = company::otherStyle(style);
        const bool otherKeeps = recordExists(conn, other, code);
        // The variables first: their owners are looked up among the clauses still there.
        for (const auto& [c, belonging] : columns) {
            if (belonging != Belonging::Variables || c.role != RegulationCodeColumn::Role::Owner) continue;
            const db::Recordset rs = variableRecords(conn, c.table, c.column, code);
            for (int r = 0; r < rs.RecordCount(); ++r)
                if (company::variableHeldIn(conn, c.table, rs, r, style) && !company::variableHeldIn(conn, c.table, rs, r, other))
                    db::remove(conn, c.table, db::rowId(rs.idAt(r)));
        }
        for (const auto& [c, belonging] : columns) {
            if (belonging == Belonging::Variables || c.role != RegulationCodeColumn::Role::Owner) continue;
            if (belonging == Belonging::Code && otherKeeps) continue;
            db::remove(conn, c.table, rowsOfCode(c, belonging, style, code));
        }
        // The references of other regulations into it whose marker stands nowhere any more: a
        // regulation later given the same Code would inherit them.
        const QString& refs = company::referenceTable();
        const db::Recordset rs = variableRecords(conn, refs, company::referenceTargetColumn(Kind::Title), code);
        for (int r = 0; r < rs.RecordCount(); ++r) {
            if (rs.valueAt(r, company::regulationColumn()).toString() == code) continue;
            bool stands = false;
            for (const QString& s : company::writingStyles()) stands = stands || company::variableHeldIn(conn, refs, rs, r, s);
            if (!stands) db::remove(conn, refs, db::rowId(rs.idAt(r)));
        }
    });
    return {};
}

company::CodeMeeting entryMeets(db::Connection& conn, const QString& style, bool adding, const KiteiValues& old,
                                const KiteiValues& now, std::optional<qint64> id) {
    const company::Arrival way = adding                 ? company::Arrival::Added
                                 : now.code != old.code ? company::Arrival::Recoded
                                                        : company::Arrival::Edited;
    const company::RegulationRecord typed = now.record();
    company::CodeMeeting met = company::meetingAtCode(conn, {style, now.code, typed, false, id}, way);
    if (met.refusal.isEmpty()) return met;
    // The two ways on: another regulation under the free Code, where one is (the refusal says so
    // where none is), or the same as the other style's, which needs none.
    struct Words {
        QString apart, same, verb;
    };
    const Words words = adding ? Words{QStringLiteral("別の規程として追加する"), QStringLiteral("同じ規程として追加する"), QStringLiteral("追加")}
                               : Words{QStringLiteral("別の規程のまま変更する"), QStringLiteral("同じ規程にする"), QStringLiteral("変更")};
    const QString otherStyle = company::otherStyle(style);
    met.refusal += ui::CR;
    if (!met.freeCode.isEmpty())
        met.refusal += QStringLiteral("%1には、Codeを空いているCode %2にしてください。").arg(words.apart, met.freeCode);
    met.refusal += QStringLiteral("%1の規程%2と%3には、").arg(company::styleCaption(otherStyle), now.code, words.same);
    // The same regulation: the entry takes the other style's values, or, where its 正式名称 shows
    // nothing (an older file) and cannot be typed, the other style's record takes the entry's
    // first, in its own editor.
    if (company::typable(met.other.formalName))
        met.refusal += QStringLiteral("%1にしてください。").arg(company::valuesToTake(typed, met.other));
    else
        met.refusal += QStringLiteral("先に") + company::editingRoute(otherStyle, now.code, quotedValue(met.other.name)) +
                       QStringLiteral("%1にして［更新］を押してから、%2してください。").arg(company::valuesToTake(met.other, typed), words.verb);
    return met;
}

ui::Refusal storeKitei(db::Connection& conn, db::Recordset& rs, bool adding, const QString& style,
                       const KiteiValues& old, const KiteiValues& now) {
    if (!adding && now.code != old.code) {
        if (const ui::Refusal r = codehenkou(conn, style, old.code, now.code, now.record()))
            return r;
    }
    // A new record takes only a free user Code, written as the records hold Codes.
    if (adding) {
        if (const ui::Refusal r = codeFieldRefusal(conn, style, false, QString(), now.code, now.code)) return r;
    }
    const company::Level& title = company::level(Kind::Title);
    const QVariant changedBefore = adding ? QVariant() : rs.field(company::changedColumn());
    const bool changed = changedBefore.isNull() || changedBefore.toLongLong() != 0 || old.name.isEmpty() ||
                         old.name != now.name || old.formalName.isEmpty() || old.formalName != now.formalName;
    db::CopiedRow row;
    row.set(company::styleColumn(), style);
    row.set(company::ownCodeColumn(), now.code);
    row.set(title.textColumn, now.name);
    row.set(company::changedColumn(), changed ? 1 : 0);
    row.set(title.documentTextColumn, now.formalName);
    if (adding) row.set(company::chosenColumn(), 0);
    row.set(company::documentKindColumn(), now.kind);
    return company::storeRegulationRecord(conn, row, adding ? std::nullopt : std::optional<qint64>(rs.Bookmark().toLongLong()));
}

}  // namespace dictionary
