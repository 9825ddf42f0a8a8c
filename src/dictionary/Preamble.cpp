#include "dictionary/Preamble.h"

#include <algorithm>
#include <optional>
#include <tuple>

#include "company/Levels.h"
#include "company/Markers.h"
#include "company/Schema.h"
#include "dictionary/Kitei.h"
#include "globals/Checks.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/RowCopy.h"
#include "platform/db/Rows.h"
#include "platform/db/Transaction.h"
#include "platform/ui/MessageText.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Refusal.h"

namespace dictionary {

using company::Kind;
using company::Scope;

namespace {

const company::Level& preamble() { return company::level(Kind::Preamble); }

company::ElementKey keyOf(const QString& bunsho, const QString& kitei) {
    company::ElementKey k;
    k.bunshoCode = bunsho;
    k.kiteiCode = kitei;
    return k;
}

using company::ownCodeColumn;
using company::phraseTable;
using company::regulationColumn;
using db::quoted;

// The phrases' work copies: as the row editor read them when it opened, and as it keeps them.
QString before() { return company::phrasesBeforeTable(); }
QString after() { return company::phrasesAfterTable(); }

// The work tables the row editor empties when it opens: the work copies of the variables.
QStringList workTables() { return company::workTables(company::TableRole::VariableWork); }

// The rows of a work copy (or of the phrases) of a code of the regulation.
db::Where codeOf(const QString& kitei, const QString& code) {
    db::Where w;
    w.eq(ownCodeColumn(), code).eq(regulationColumn(), kitei);
    return w;
}

// The stored preamble phrase of a code (種別 '10'): the record's ID when it is found once.
std::optional<qint64> preamblePhrase(db::Connection& conn, const QString& kitei, const QString& code) {
    db::Where w = keyOf(QString(), kitei).variables(Kind::Preamble, Scope::Element);
    w.eq(ownCodeColumn(), code);
    const db::Recordset rs =
        conn.query(QStringLiteral("select ID from ") + quoted(phraseTable()) + QStringLiteral(" where ") + w.sql, w.params);
    if (rs.RecordCount() != 1) return std::nullopt;
    return rs.valueAt(0, 0).toLongLong();
}

// One copy of a phrase record into a work table (which has the phrase table's columns),
// 選択フラグ False.
void copyIntoWorkTable(db::Connection& conn, const QString& table, qint64 phraseId) {
    db::RowCopier(conn, conn, {.table = phraseTable(), .targetTable = table})
        .copy(db::rowId(phraseId), {{company::chosenColumn(), 0}});
}

// The rows that the stored pieces show, with each 語句 row's phrase value where its record
// is found once; onPhrase sees each such row's code and record.
template <typename OnPhrase>
PreambleRowsAsRead readRows(db::Connection& conn, const QString& bunsho, const QString& kitei, OnPhrase onPhrase) {
    PreambleRowsAsRead out;
    const std::vector<StoredPiece> pieces = storedPieces(conn, bunsho, kitei);
    out.storedCount = static_cast<int>(pieces.size());
    const int shown = std::min(out.storedCount, kPreambleRows);
    for (int r = 0; r < shown; ++r) {
        const StoredPiece& p = pieces[r];
        PreambleRow& row = out.rows[r];
        row.kind = rowKindOf(p.joinKind, p.text);
        row.kaigyou = r > 0 && p.kaigyou;
        if (row.kind == RowKind::Text) {
            row.text = p.text;
            continue;
        }
        // The code between the marks: at most four characters after the first.
        row.code = p.text.mid(1, company::kMarkerCodeLength);
        if (row.kind == RowKind::Basic) {
            row.value = basicPhraseName(row.code);
            row.known = true;
            continue;
        }
        if (const std::optional<qint64> id = preamblePhrase(conn, kitei, row.code)) {
            row.value = conn.scalar(QStringLiteral("select %1 from %2 where ID = ?")
                                        .arg(quoted(company::valueColumn()), quoted(phraseTable())),
                                    {*id})
                            .toString();
            row.known = true;
            onPhrase(row.code, *id);
        }
    }
    if (shown > 0) out.sentakuFlag = pieces[shown - 1].sentaku;
    return out;
}

// One new piece of the preamble, as its row stores it.
struct NewPiece {
    QString ketsugou;
    bool kaigyou = false;
    QString text;
    bool markers = false;  // 変数語句
    bool henkou = false;
    bool sentaku = false;
    std::optional<QString> joinKind{};  // 結合種別; none leaves the column out
};

void addPiece(db::Connection& conn, const QString& bunsho, const QString& kitei, const NewPiece& p) {
    db::CopiedRow row{{company::styleColumn(), regulationColumn(), ownCodeColumn(), company::pieceColumn(),
                       company::lineBreakColumn(), preamble().textColumn, company::hasPhrasesColumn(),
                       company::changedColumn(), company::chosenColumn()},
                      {bunsho, kitei, preamble().fixedCode, p.ketsugou, p.kaigyou ? 1 : 0, p.text, p.markers ? 1 : 0,
                       p.henkou ? 1 : 0, p.sentaku ? 1 : 0}};
    if (p.joinKind) row.set(company::joinKindColumn(), *p.joinKind);
    db::writeRow(conn, preamble().table, row);
}

void deletePieces(db::Connection& conn, const QString& bunsho, const QString& kitei) {
    db::remove(conn, preamble().table, keyOf(bunsho, kitei).dictionary(Kind::Preamble));
}

// Deletes every phrase record of the regulation with the code, whatever its 種別.
void deletePhrase(db::Connection& conn, const QString& kitei, const QString& code) {
    db::remove(conn, phraseTable(), codeOf(kitei, code));
}

// True when the preamble of the regulation stands in a composition of either style: the
// state a re-created preamble phrase's 選択フラグ keeps (the flag has no style).
bool usedInAnyStyle(db::Connection& conn, const QString& kitei) {
    db::Where w;
    w.eq(regulationColumn(), kitei).eq(company::kindColumn(), company::kindCode(Kind::Preamble));
    return db::exists(conn, preamble().compositionTable, w);
}

// Writes the phrase of a 語句 row again from its work record; false when the work copy does
// not hold exactly one record of the code for the regulation (nothing is written then).
bool rewritePhrase(db::Connection& conn, const QString& kitei, const QString& code, bool inUse) {
    const db::Where work = codeOf(kitei, code);
    if (conn.scalar(QStringLiteral("select count(*) from ") + quoted(after()) + QStringLiteral(" where ") + work.sql,
                    work.params)
            .toInt() != 1)
        return false;
    deletePhrase(conn, kitei, code);
    // Code, value, 結合 and label from the work record; a preamble phrase of the regulation,
    // belonging to no clause element.
    std::vector<db::ColumnValue> values{{regulationColumn(), kitei},
                                        {company::kindColumn(), company::kindCode(Kind::Preamble)},
                                        {company::chosenColumn(), inUse ? 1 : 0}};
    for (const QString& location : company::elementCodeColumns()) values.push_back({location, QString()});
    db::RowCopier(conn, conn, {.table = after(), .targetTable = phraseTable()}).copy(work, values);
    return true;
}

// Deletes the phrases of the regulation that the preamble held when the editor opened (更新前)
// and that no 語句 row keeps any more (no work record of the code), but a phrase whose marker
// the other writing style's preamble still holds: the row has no style, and that preamble
// prints it. Only the regulation's work records count: a record of another regulation there is
// none of this editor's.
void dropUnkeptPhrases(db::Connection& conn, const QString& bunsho, const QString& kitei) {
    const QString code = quoted(ownCodeColumn()), regulation = quoted(regulationColumn());
    const db::Recordset gone =
        conn.query(QStringLiteral("select distinct %1 from %2 where %3 = ? and %1 not in (select %1 from %4 where %3 = ? "
                                  "and %1 is not null) Order by %1")
                       .arg(code, quoted(before()), regulation, quoted(after())),
                   {kitei, kitei});
    const QString other = company::otherStyle(bunsho);
    for (int r = 0; r < gone.RecordCount(); ++r) {
        const QString phrase = gone.valueAt(r, 0).toString();
        db::Where w = keyOf(QString(), kitei).variables(Kind::Preamble, Scope::Element);
        w.eq(ownCodeColumn(), phrase);
        const db::Recordset rows =
            conn.query(QStringLiteral("select * from ") + quoted(phraseTable()) + QStringLiteral(" where ") + w.sql, w.params);
        bool kept = false;
        for (int p = 0; p < rows.RecordCount() && !kept; ++p)
            kept = company::variableHeldIn(conn, phraseTable(), rows, p, other);
        if (!kept) deletePhrase(conn, kitei, phrase);
    }
}

}  // namespace

// ---------------------------------------------------------------------------------------

ui::Refusal refusalMessage(UpdateRefusal refusal, int shownPieces, int row) {
    const QString limit = QStringLiteral("編集制限");
    switch (refusal) {
        case UpdateRefusal::None:
            return {};
        case UpdateRefusal::TooManyStored:
            return {QStringLiteral("保存されている分割の数がこの画面で扱える数(%1)を超えているため、更新できません。")
                        .arg(shownPieces),
                    limit};
        case UpdateRefusal::PieceCount:
            return {QStringLiteral("使用中のデータがあるため、分割の数を変更できません。"), limit};
        case UpdateRefusal::Emptied:
            return {QStringLiteral("ユーザー追加データ以外は削除できません。"), QStringLiteral("削除制限")};
        case UpdateRefusal::Markers:
            return {QStringLiteral("使用中のデータがあるため、埋込記号の移動・削除はできません。"), limit};
        case UpdateRefusal::KindChanged:
            return {QStringLiteral("使用中のデータがあるため、種別を変更できません。"), limit};
        case UpdateRefusal::RowEmptied:
            return {QStringLiteral("使用中のデータがあるため、%1行目を空にできません。空にすると後の行の分割が繰り上がり、"
                                   "分割の数や種別が変わります。%1行目を元に戻してください。")
                        .arg(row),
                    limit};
        case UpdateRefusal::BasicUnchosen:
            return ui::inputError(QStringLiteral("%1行目の基本語句が選ばれていません。［設定］で基本語句を選ぶか、"
                                                 "種別を「文章」に戻してください。")
                                      .arg(row));
    }
    return {};
}

std::vector<StoredPiece> storedPieces(db::Connection& conn, const QString& bunsho, const QString& kitei) {
    // In the order that never fails: a company file may hold a 結合 no editor writes, and the
    // editor is where it is mended.
    const db::Recordset rs = company::dictionaryPieces(conn, Kind::Preamble, keyOf(bunsho, kitei));
    std::vector<StoredPiece> out;
    const int joinKind = rs.fieldIndex(company::joinKindColumn());
    for (int r = 0; r < rs.RecordCount(); ++r) {
        StoredPiece p;
        p.text = rs.valueAt(r, preamble().textColumn).toString();
        if (joinKind >= 0) p.joinKind = rs.valueAt(r, joinKind).toString();
        p.kaigyou = rs.valueAt(r, company::lineBreakColumn()).toLongLong() != 0;
        p.henkou = rs.valueAt(r, company::changedColumn()).toLongLong() != 0;
        p.sentaku = rs.valueAt(r, company::chosenColumn()).toLongLong() != 0;
        out.push_back(p);
    }
    return out;
}

bool preambleInUse(db::Connection& conn, const QString& bunsho, const QString& kitei) {
    return db::exists(conn, preamble().compositionTable, keyOf(bunsho, kitei).composition(Kind::Preamble, Scope::Element));
}

void numberPreamblePhrases(db::Connection& conn, const QString& bunsho, const QString& kitei) {
    const db::Where w = keyOf(bunsho, kitei).dictionary(Kind::Preamble);
    const QString piece = quoted(company::pieceColumn());
    const db::Recordset pieces = conn.query(QStringLiteral("select %1, %2 from %3 where %4 Order by %5, ID")
                                                .arg(piece, quoted(preamble().textColumn), quoted(preamble().table), w.sql,
                                                     company::pieceOrderTerm()),
                                            w.params);
    if (pieces.isEmpty()) return;
    const db::Where v = keyOf(bunsho, kitei).variables(Kind::Preamble, Scope::Element);
    const db::Recordset phrases = conn.query(
        QStringLiteral("select ID, %1 from %2 where ").arg(quoted(ownCodeColumn()), quoted(phraseTable())) + v.sql +
            QStringLiteral(" Order by ID"),
        v.params);
    const bool single = pieces.RecordCount() == 1;
    for (int p = 0; p < phrases.RecordCount(); ++p) {
        const QString marker = company::phraseMarker(phrases.valueAt(p, 1).toString());
        std::optional<QString> ketsugou;
        for (int r = 0; r < pieces.RecordCount(); ++r)
            if (pieces.valueAt(r, 1).toString().contains(marker))
                ketsugou = single ? QString() : pieces.valueAt(r, 0).toString();
        if (ketsugou)
            db::update(conn, phraseTable(), {{company::pieceColumn(), *ketsugou}},
                       db::rowId(phrases.valueAt(p, 0).toLongLong()));
    }
}

// ---- shipped regulations ------------------------------------------------------------------

namespace {

int pieceCount(const ShippedPieces& edit) {
    int count = 0;
    for (const QString& t : edit.texts)
        if (!t.isEmpty()) ++count;
    return count;
}

// Why a piece's box may not be emptied while the preamble is in use, and what to type instead.
const QString kPieceKeptInUse =
    QStringLiteral("この前文は作成・改訂で使われていて分割の数を変えられないので、この欄は空にできません。印刷する文を入力してください。");

UpdateRefusal shippedRefusal(db::Connection& conn, const QString& bunsho, const QString& kitei, const QString& bunshoShubetsu,
                       const ShippedPieces& edit, const ShippedAsRead& asRead) {
    // Pieces the boxes do not show would be lost by the rewrite.
    if (asRead.storedCount > kShippedPieces) return UpdateRefusal::TooManyStored;
    const int count = pieceCount(edit);
    const bool inUse = preambleInUse(conn, bunsho, kitei);
    if (count != asRead.storedCount && inUse) return UpdateRefusal::PieceCount;
    if (count == 0 && company::isAgreement(bunshoShubetsu) &&
        company::isShippedCode(Kind::Title, kitei)) return UpdateRefusal::Emptied;
    // While in use, every piece keeps its markers where they stood.
    if (inUse)
        for (int i = 0; i < kShippedPieces; ++i) {
            const QString& t = edit.texts[i];
            if (t.isEmpty()) continue;
            if (t.contains(company::kPhraseMark) != asRead.umekomiFlag[i] ||
                t.contains(company::kBasicMark) != asRead.umekomiFlag[i + kShippedPieces])
                return UpdateRefusal::Markers;
        }
    return UpdateRefusal::None;
}

}  // namespace

QString shippedPieceKeptFromEmptying(db::Connection& conn, const QString& bunsho, const QString& kitei,
                                    const QString& bunshoShubetsu, const ShippedPieces& edit, const ShippedAsRead& asRead,
                                    int box) {
    ShippedPieces emptied = edit;
    emptied.texts[box].clear();
    switch (shippedRefusal(conn, bunsho, kitei, bunshoShubetsu, emptied, asRead)) {
        case UpdateRefusal::PieceCount: {
            // Its markers stay too: the text typed in their place holds them.
            QStringList markers;
            for (const QChar mark : {company::kPhraseMark, company::kBasicMark})
                for (const QString& code : company::markerCodes(asRead.shown.texts[box], mark)) markers << mark + code + mark;
            return kPieceKeptInUse +
                   (markers.isEmpty() ? QString()
                                      : QStringLiteral("保存されている文の印（%1）は消せないので、入力する文に入れてください。")
                                            .arg(markers.join(QStringLiteral("・"))));
        }
        case UpdateRefusal::Emptied:
            return QStringLiteral("協定の前文は空にできないので、この欄は空にできません。印刷する文を入力してください。");
        default:
            return {};
    }
}

ShippedAsRead readShippedPreamble(db::Connection& conn, const QString& bunsho, const QString& kitei) {
    ShippedAsRead out;
    const std::vector<StoredPiece> pieces = storedPieces(conn, bunsho, kitei);
    out.storedCount = static_cast<int>(pieces.size());
    const int shown = std::min(out.storedCount, kShippedPieces);
    for (int i = 0; i < shown; ++i) {
        out.shown.texts[i] = pieces[i].text;
        if (i > 0) out.shown.breaks[i - 1] = pieces[i].kaigyou;
        out.henkouFlag = out.henkouFlag || pieces[i].henkou;
    }
    if (shown > 0) out.sentakuFlag = pieces[shown - 1].sentaku;
    for (int i = 0; i < kShippedPieces; ++i) {
        out.umekomiFlag[i] = out.shown.texts[i].contains(company::kPhraseMark);
        out.umekomiFlag[i + kShippedPieces] = out.shown.texts[i].contains(company::kBasicMark);
    }
    return out;
}

ShippedStored storeShippedPreamble(db::Connection& conn, const QString& bunsho, const QString& kitei,
                                   const QString& bunshoShubetsu, const ShippedPieces& edit,
                                   const ShippedAsRead& asRead) {
    ShippedStored out;
    out.refusal = shippedRefusal(conn, bunsho, kitei, bunshoShubetsu, edit, asRead);
    if (out.refusal != UpdateRefusal::None) return out;

    const int count = pieceCount(edit);
    // Changed when a box differs from the pieces as read; a rewrite without a change keeps
    // the flag the pieces had.
    bool changed = false;
    for (int i = 0; i < kShippedPieces; ++i) changed = changed || edit.texts[i] != asRead.shown.texts[i];
    const bool henkou = asRead.shown.texts[0].isEmpty() ? asRead.henkouFlag : (changed || asRead.henkouFlag);

    db::inTransaction(conn, [&] {
        deletePieces(conn, bunsho, kitei);
        int number = 0;
        bool earlier = false;
        for (int i = 0; i < kShippedPieces; ++i) {
            const QString& t = edit.texts[i];
            if (t.isEmpty()) continue;
            ++number;
            addPiece(conn, bunsho, kitei,
                     {.ketsugou = company::pieceKetsugou(number - 1, count),
                      .kaigyou = i > 0 && earlier && edit.breaks[i - 1],
                      .text = t,
                      .markers = company::holdsAnyOf(t, company::kPhrasesFlagMarks),
                      .henkou = henkou,
                      .sentaku = asRead.sentakuFlag});
            earlier = true;
        }
        numberPreamblePhrases(conn, bunsho, kitei);
        out.stored = readShippedPreamble(conn, bunsho, kitei);
    });
    return out;
}

// ---- user regulations -----------------------------------------------------------------------

QString joinKindCode(RowKind kind) {
    switch (kind) {
        case RowKind::Text:
            return QStringLiteral("0");
        case RowKind::Phrase:
            return QStringLiteral("1");
        case RowKind::Basic:
            return QStringLiteral("3");
    }
    return {};
}

RowKind rowKindOf(const QString& joinKind, const QString& text) {
    if (!company::textFitsJoinKind(joinKind, text)) return RowKind::Text;
    if (joinKind == company::kPhraseJoinKind) return RowKind::Phrase;
    if (joinKind == company::kBasicJoinKind) return RowKind::Basic;
    return RowKind::Text;
}

KindChangeQuestion kindChangeQuestion(const PreambleRow& row, int r) {
    const QString question = QStringLiteral("処理する種別を変更しますか？");
    if (!row.hasContent()) return {question, false};
    const QString what = row.kind == RowKind::Text     ? QStringLiteral("文章")
                         : row.kind == RowKind::Phrase ? QStringLiteral("語句")
                                                       : QStringLiteral("基本語句");
    return {question + ui::CR +
                QStringLiteral("変更すると、%1行目の%2%3は行から消えます。")
                    .arg(r + 1)
                    .arg(what, quotedValue(row.kind == RowKind::Text ? row.text : row.value)) +
                ui::cannotBeUndone(QStringLiteral("消えた内容")),
            true};
}

bool PreambleRow::hasContent() const { return kind == RowKind::Text ? !text.isEmpty() : !code.isEmpty(); }

QString PreambleRow::pieceText() const {
    switch (kind) {
        case RowKind::Text:
            return text;
        case RowKind::Phrase:
            return company::phraseMarker(code);
        case RowKind::Basic:
            return company::basicMarker(code);
    }
    return {};
}

PreambleRowsAsRead openPreambleRows(db::Connection& conn, const QString& bunsho, const QString& kitei) {
    PreambleRowsAsRead out;
    db::inTransaction(conn, [&] {
        for (const QString& t : workTables()) {
            company::ensureTable(conn, t);
            db::remove(conn, t, {});
        }
        // One work record per code, however many rows keep it.
        QStringList copied;
        out = readRows(conn, bunsho, kitei, [&](const QString& code, qint64 id) {
            if (copied.contains(code)) return;
            copied << code;
            copyIntoWorkTable(conn, before(), id);
            copyIntoWorkTable(conn, after(), id);
        });
    });
    return out;
}

PreambleRowsAsRead readPreambleRows(db::Connection& conn, const QString& bunsho, const QString& kitei) {
    return readRows(conn, bunsho, kitei, [](const QString&, qint64) {});
}

QStringList phraseCodes(const PreambleRowSet& rows, int except) {
    QStringList codes;
    for (int r = 0; r < kPreambleRows; ++r)
        if (r != except && rows[r].kind == RowKind::Phrase && !rows[r].code.isEmpty() && !codes.contains(rows[r].code))
            codes << rows[r].code;
    return codes;
}

void keepWorkCopy(db::Connection& conn, const QStringList& codes) {
    QVariantList kept;
    for (const QString& c : codes) kept << c;
    db::inTransaction(conn, [&] {
        const QString code = quoted(ownCodeColumn());
        db::Where others;
        if (!kept.isEmpty())
            others.raw(code + QStringLiteral(" not in (") +
                           QStringList(kept.size(), QStringLiteral("?")).join(QLatin1Char(',')) + QLatin1Char(')'),
                       kept);
        db::remove(conn, after(), others);
        if (kept.isEmpty()) return;
        // A kept code's record that a kind change dropped comes back from 更新前.
        db::Where missing;
        missing.in(ownCodeColumn(), kept)
            .raw(QStringLiteral("%1 not in (select %1 from %2 where %1 is not null)").arg(code, quoted(after())));
        db::RowCopier(conn, conn, {.table = before(), .targetTable = after()}).copy(missing);
    });
}

namespace {

// The rows with content, by their numbers.
std::vector<int> writtenRows(const PreambleRowSet& rows) {
    std::vector<int> written;
    for (int r = 0; r < kPreambleRows; ++r)
        if (rows[r].hasContent()) written.push_back(r);
    return written;
}

// What the row editor's update refuses of the rows against the pieces as read while the preamble
// is in use (a kind changed, the number of pieces, a row emptied before others), with the row
// refused; None where it is not in use.
std::pair<UpdateRefusal, int> rowsRefusalInUse(db::Connection& conn, const QString& bunsho, const QString& kitei,
                                               const PreambleRowSet& rows, const PreambleRowsAsRead& asRead) {
    if (!preambleInUse(conn, bunsho, kitei)) return {UpdateRefusal::None, -1};
    const std::vector<int> written = writtenRows(rows);
    const int count = static_cast<int>(written.size());
    UpdateRefusal refusal = UpdateRefusal::None;
    // Each piece that stays keeps its kind (the row that becomes piece k is compared with
    // stored piece k), and the number of pieces stays.
    for (int k = 0; k < std::min(count, asRead.storedCount) && refusal == UpdateRefusal::None; ++k)
        if (rows[written[k]].kind != asRead.rows[k].kind) refusal = UpdateRefusal::KindChanged;
    if (refusal == UpdateRefusal::None && count != asRead.storedCount) refusal = UpdateRefusal::PieceCount;
    if (refusal == UpdateRefusal::None) return {refusal, -1};
    // Where the user emptied a row that held a piece, the pieces after it moved up:
    // that, not a kind the user changed, is what is refused.
    for (int r = 0; r < kPreambleRows && r < asRead.storedCount; ++r) {
        if (!asRead.rows[r].hasContent() || rows[r].hasContent()) continue;
        bool later = false;
        for (int n = r + 1; n < kPreambleRows; ++n) later = later || rows[n].hasContent();
        if (later) return {UpdateRefusal::RowEmptied, r};
    }
    return {refusal, -1};
}

}  // namespace

QString rowKeptFromEmptying(db::Connection& conn, const QString& bunsho, const QString& kitei, const PreambleRowSet& rows,
                            const PreambleRowsAsRead& asRead, int row) {
    PreambleRowSet emptied = rows;
    emptied[row] = PreambleRow{RowKind::Text, {}, {}, {}, false, rows[row].kaigyou};
    return rowsRefusalInUse(conn, bunsho, kitei, emptied, asRead).first == UpdateRefusal::None ? QString() : kPieceKeptInUse;
}

RowsStored storePreambleRows(db::Connection& conn, const QString& bunsho, const QString& kitei,
                             const PreambleRowSet& rows, const PreambleRowsAsRead& asRead) {
    RowsStored out;
    if (asRead.storedCount > kPreambleRows) {
        out.refusal = UpdateRefusal::TooManyStored;
        return out;
    }
    const std::vector<int> written = writtenRows(rows);
    const int count = static_cast<int>(written.size());

    std::tie(out.refusal, out.refusedRow) = rowsRefusalInUse(conn, bunsho, kitei, rows, asRead);
    if (out.refusal != UpdateRefusal::None) return out;
    // A row without its phrase would yield no piece: the user's choice of its kind would be lost.
    for (int r = 0; r < kPreambleRows; ++r)
        if (rows[r].kind == RowKind::Basic && rows[r].code.isEmpty()) {
            out.refusal = UpdateRefusal::BasicUnchosen;
            out.refusedRow = r;
            return out;
        }

    db::inTransaction(conn, [&] {
        deletePieces(conn, bunsho, kitei);
        const bool inUse = usedInAnyStyle(conn, kitei);
        for (int k = 0; k < count; ++k) {
            const PreambleRow& row = rows[written[k]];
            addPiece(conn, bunsho, kitei,
                     {.ketsugou = company::pieceKetsugou(k, count),
                      .kaigyou = k > 0 && row.kaigyou,
                      .text = row.pieceText(),
                      .markers = row.kind != RowKind::Text,
                      .henkou = true,
                      .sentaku = asRead.sentakuFlag,
                      .joinKind = joinKindCode(row.kind)});
            if (row.kind == RowKind::Phrase && !rewritePhrase(conn, kitei, row.code, inUse))
                out.phraseErrorRows.push_back(written[k]);
        }
        dropUnkeptPhrases(conn, bunsho, kitei);
        numberPreamblePhrases(conn, bunsho, kitei);
        out.stored = readPreambleRows(conn, bunsho, kitei);
    });
    return out;
}

// ---- basic phrases ---------------------------------------------------------------------------

const std::vector<BasicPhrase>& basicPhrases() {
    static const std::vector<BasicPhrase> list{
        {QStringLiteral("事業場名"), company::companyInfoCode(1), QStringLiteral("１．事業場名")},
        {QStringLiteral("従業員氏名"), company::companyInfoCode(10), QStringLiteral("２．従業員氏名")},
        {QStringLiteral("日付"), company::kEffectiveDateCode, QStringLiteral("３．日付")},
    };
    return list;
}

QString basicPhraseName(const QString& code) {
    for (const BasicPhrase& p : basicPhrases())
        if (p.code == code) return p.name;
    return QString();
}

void recordBasicPhraseChoice(db::Connection& conn, const QString& formerCode, const QString& code, int rowNumber) {
    db::inTransaction(conn, [&] {
        const QString table = company::basicChoicesTable();
        company::ensureTable(conn, table);
        db::Where former;
        former.eq(ownCodeColumn(), formerCode);
        db::remove(conn, table, former);
        db::writeRow(conn, table, {{ownCodeColumn(), company::basicRowColumn()}, {code, QString::number(rowNumber)}});
    });
}

}  // namespace dictionary
