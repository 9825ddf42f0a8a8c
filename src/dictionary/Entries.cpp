#include "dictionary/Entries.h"

#include <QSet>
#include <algorithm>
#include <map>

#include "company/Markers.h"
#include "company/OneCode.h"
#include "company/Schema.h"
#include "company/SourceValues.h"
#include "company/VariableCodes.h"
#include "composition/KiteiList.h"
#include "dictionary/Kitei.h"
#include "globals/Checks.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/Rows.h"
#include "platform/ui/MessageText.h"

namespace dictionary {

namespace {

using company::ElementKey;
using company::Kind;
using company::Level;
using company::Scope;

using company::ownCodeColumn;
using company::pieceColumn;
using db::quoted;

int number(const QString& code) {
    bool ok = false;
    const int n = code.trimmed().toInt(&ok);
    return ok ? n : -1;
}

bool allDigits(const QString& text) {
    if (text.isEmpty()) return false;
    for (QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

// The levels from the regulation down to the element's own, below the regulation.
std::vector<Kind> pathTo(Kind kind) {
    std::vector<Kind> p = company::level(kind).ancestors;
    p.push_back(kind);
    return p;
}

// The columns that name an element in its dictionary table, with the element's values.
db::CopiedRow dictionaryKey(Kind kind, const ElementKey& e) {
    db::CopiedRow out{{company::styleColumn(), company::level(Kind::Title).codeColumn}, {e.bunshoCode, e.kiteiCode}};
    for (Kind a : company::level(kind).ancestors) out.set(company::level(a).codeColumn, e.code(a));
    out.set(ownCodeColumn(), e.code(kind));
    return out;
}

// The owner columns of a variable row: the regulation and the element codes (章Code down to
// 号の細分イロハCode), those below the owner's level empty.
db::CopiedRow ownerColumns(Kind kind, const ElementKey& e, const QString& prefix = {}) {
    db::CopiedRow out{{prefix + company::level(Kind::Title).codeColumn}, {e.kiteiCode}};
    const std::vector<Kind> path = kind == Kind::Title ? std::vector<Kind>{} : pathTo(kind);
    const QStringList elementCodes = company::elementCodeColumns();
    for (int i = 0; i < elementCodes.size(); ++i) {
        const Kind k = company::kindOfCodeColumn(i);
        const bool within = std::find(path.begin(), path.end(), k) != path.end();
        out.set(prefix + elementCodes[i], within ? e.code(k) : QString());
    }
    return out;
}

// One piece of the element as stored.
struct Piece {
    qint64 id = 0;
    QString ketsugou;
    QString text;
};

std::vector<Piece> piecesOf(db::Connection& conn, Kind kind, const ElementKey& e) {
    const Level& L = company::level(kind);
    const db::Recordset rs = company::dictionaryPieces(conn, kind, e);
    std::vector<Piece> out;
    for (int r = 0; r < rs.RecordCount(); ++r)
        out.push_back({rs.idAt(r), L.inPieces ? rs.valueAt(r, pieceColumn()).toString() : company::kSingleRow,
                       rs.valueAt(r, L.textColumn).toString()});
    return out;
}

// The 結合 a variable records for the piece that holds its marker: empty for an element of
// one row.
QString variablePiece(const std::vector<Piece>& pieces, const Piece& p) {
    return pieces.size() == 1 && p.ketsugou == company::kSingleRow ? QString() : p.ketsugou;
}

const Piece* pieceHolding(const std::vector<Piece>& pieces, const QString& marker) {
    for (const Piece& p : pieces)
        if (p.text.contains(marker)) return &p;
    return nullptr;
}

ElementKey inStyle(ElementKey e, const QString& style) {
    e.bunshoCode = style;
    return e;
}

bool isSlot(const QString& templateNo) { return number(templateNo) > 0; }

// Keeps the variable rows owned by the element in step with its pieces in its style: a row
// follows its marker to the piece that holds it; a row whose marker has left every piece goes,
// unless the element of the other style still holds it; an inserted variable whose marker
// stands in a piece gets its row.
void syncVariables(db::Connection& conn, Kind kind, const ElementKey& e, const NewVariables& inserted) {
    const std::vector<Piece> pieces = piecesOf(conn, kind, e);
    const QString other = company::otherStyle(e.bunshoCode);
    const bool inUse = elementInUse(conn, kind, e);
    for (const QString& table : {company::phraseTable(), company::referenceTable()}) {
        const db::Where owned = e.variables(kind, Scope::Element);
        const db::Recordset rows =
            conn.query(QStringLiteral("select * from %1 where ").arg(quoted(table)) + owned.sql, owned.params);
        QSet<QString> present;
        for (int r = 0; r < rows.RecordCount(); ++r) {
            const QString code = rows.valueAt(r, ownCodeColumn()).toString();
            const QString marker = company::variableMarker(table, code);
            if (const Piece* p = pieceHolding(pieces, marker)) {
                present.insert(code);
                const QString piece = variablePiece(pieces, *p);
                if (rows.valueAt(r, pieceColumn()).toString() != piece)
                    db::update(conn, table, {{pieceColumn(), piece}}, db::rowId(rows.idAt(r)));
            } else if (company::variableHeldIn(conn, table, rows, r, other)) {
                present.insert(code);
            } else {
                db::remove(conn, table, db::rowId(rows.idAt(r)));
            }
        }
        auto owner = [&](const Piece& p) {
            db::CopiedRow row = ownerColumns(kind, e);
            row.set(pieceColumn(), variablePiece(pieces, p));
            row.set(company::kindColumn(), company::kindCode(kind));
            return row;
        };
        if (table == company::phraseTable()) {
            for (const NewPhrase& n : inserted.phrases) {
                const Piece* p = pieceHolding(pieces, company::phraseMarker(n.code));
                if (!p || present.contains(n.code)) continue;
                db::CopiedRow row = owner(*p);
                row.set(ownCodeColumn(), n.code);
                row.set(company::valueColumn(), company::phraseMarker(n.code));  // not set yet
                row.set(company::labelColumn(), n.label);
                row.set(company::chosenColumn(), inUse ? 1 : 0);
                db::writeRow(conn, table, row);
                present.insert(n.code);
            }
        } else {
            for (const NewReference& n : inserted.references) {
                const Piece* p = pieceHolding(pieces, company::refMarker(n.code));
                if (!p || present.contains(n.code)) continue;
                db::CopiedRow row = owner(*p);
                row.set(ownCodeColumn(), n.code);
                const db::CopiedRow target = ownerColumns(n.targetKind, n.target, company::referenceTargetPrefix());
                for (qsizetype c = 0; c < target.columns.size(); ++c) row.set(target.columns[c], target.values[c]);
                row.set(company::referenceTargetPrefix() + pieceColumn(), QString());
                row.set(company::referenceTargetPrefix() + company::kindColumn(),
                        n.nameAlone ? company::kRegulationNameKind : company::kindCode(n.targetKind));
                db::writeRow(conn, table, row);
                present.insert(n.code);
            }
        }
    }
}

// The composition rows of the element in its style take the stored text, 結合 and flags of
// their piece (the columns that an insertion copied from the dictionary): the element's rows in
// their order, piece by piece in the order the pieces are read, whatever 結合 an earlier
// insertion copied.
void refreshComposition(db::Connection& conn, Kind kind, const ElementKey& e) {
    const Level& L = company::level(kind);
    const QStringList dictionaryColumns = company::tableColumns(L.table);
    QStringList keys{company::styleColumn(), company::level(Kind::Title).codeColumn};
    keys << company::elementCodeColumns();
    QStringList copied;
    for (const QString& c : company::tableColumns(L.compositionTable))
        if (dictionaryColumns.contains(c) && !keys.contains(c)) copied << c;
    const db::Recordset rs = company::dictionaryPieces(conn, kind, e);
    const db::Recordset composed = company::compositionRows(conn, L.compositionTable, e.composition(kind, Scope::Element));
    for (int r = 0; r < std::min(rs.RecordCount(), composed.RecordCount()); ++r) {
        std::vector<db::ColumnValue> values{{company::lineTextColumn(), rs.valueAt(r, L.textColumn)}};
        for (const QString& c : copied) values.push_back({c, rs.valueAt(r, c)});
        db::update(conn, L.compositionTable, values, db::rowId(composed.idAt(r)));
    }
}

// The pieces of an element take 結合 '0' alone or '1'..'n', in the order they are read (where
// they hold another: a file written by another program, an import of an earlier build). With
// `settleBreak`, the first of several begins its paragraph and an element of one row does not
// (it would print without its number).
void numberPieces(db::Connection& conn, Kind kind, const ElementKey& e, bool settleBreak) {
    const Level& L = company::level(kind);
    if (!L.inPieces) return;
    company::numberPiecesAfresh(conn, company::levelPieces(kind, L.table, e.dictionary(kind)));
    if (!settleBreak) return;
    const std::vector<Piece> pieces = piecesOf(conn, kind, e);
    if (!pieces.empty())
        db::update(conn, L.table, {{company::lineBreakColumn(), pieces.size() > 1 ? 1 : 0}}, db::rowId(pieces.front().id));
}

// How a message names an element of a regulation: its levels from the article (a chapter, the
// preamble) down with their Codes, and the beginning of its text in the style.
QString elementName(db::Connection& conn, Kind kind, const ElementKey& e) {
    QStringList levels;
    if (kind == Kind::Preamble) {
        levels << company::level(kind).caption;
    } else {
        for (Kind k : pathTo(kind))
            if (k == kind || k != Kind::Chapter) levels << company::level(k).caption + e.code(k);
    }
    const Level& L = company::level(kind);
    const db::Recordset pieces = company::dictionaryPieces(conn, kind, e);
    QString text = pieces.isEmpty() ? QString() : pieces.valueAt(0, L.textColumn).toString();
    constexpr int kShown = 20;
    if (text.size() > kShown) text = text.left(kShown) + QStringLiteral("…");
    // One an older file holds of what shows nothing, by its code points.
    return levels.join(QLatin1Char(' ')) + (text.isEmpty() ? QString() : quotedValue(text));
}

// The refusal of a phrase or reference marker that is not the element's own: whose it is, when
// another element of the regulation holds it.
ui::Refusal notOwnRefusal(db::Connection& conn, const QString& table, const ElementKey& element, const QString& code) {
    const bool phrases = table == company::phraseTable();
    const QString marker = company::variableMarker(table, code);
    const QString what = phrases ? QStringLiteral("語句") : QStringLiteral("参照");
    const QString command = phrases ? QStringLiteral("「語句の挿入」") : QStringLiteral("「参照の挿入」");
    const db::Recordset rows =
        conn.query(QStringLiteral("select * from %1 where %2 = ? and %3 = ? Order by ID")
                       .arg(quoted(table), quoted(company::level(Kind::Title).codeColumn), quoted(ownCodeColumn())),
                   {element.kiteiCode, code});
    const std::optional<company::VariableHolder> owner = rows.isEmpty() ? std::nullopt : company::variableHolder(rows, 0);
    if (!owner || !company::level(owner->kind).carriesVariables)
        return ui::inputError(QStringLiteral("「%1」はこの規程の%2にありません。%3で入れてください。").arg(marker, what, command));
    return ui::inputError(QStringLiteral("「%1」は %2 の%3です。ほかの要素の%3は使えません。ここに入れるときは%4で入れてください。")
                          .arg(marker, elementName(conn, owner->kind, inStyle(owner->key, element.bunshoCode)), what, command));
}

// The chapter 00 (章なし) holds the articles of a regulation not divided into chapters; its
// heading never prints, so it is the regulation's one chapter.
bool outsideChapters(Kind kind, const QString& code) {
    return company::printsNoHeading(kind, code);
}

// Whether the element is one the user made: a user Code of its level, or the chapter 00 of a
// regulation the user added (the template's chapters 00 are shipped).
bool userEntry(Kind kind, const ElementKey& element) {
    if (outsideChapters(kind, element.code(kind))) return company::isUserCode(Kind::Title, element.kiteiCode);
    return company::isUserCode(kind, element.code(kind));
}

// The elements among which a Code must be unique: the parent's children, every article of
// the regulation for an article.
db::Where codeScope(Kind kind, const ElementKey& parent) {
    const Kind within = company::level(kind).numberedWithin;
    return parent.upTo(within).dictionaryWithin(kind, within);
}

// The refusal of a deletion of an element that a composition holds: the compositions named
// by style and regulation (a regulation off its style's list, which kept what was composed,
// with the way back to it), and how to free the element.
ui::Refusal inUseRefusal(db::Connection& conn, Kind kind, const ElementKey& element) {
    QStringList users;
    for (const QString& style : company::writingStyles()) {
        if (!db::exists(conn, company::level(kind).compositionTable, inStyle(element, style).composition(kind, Scope::Element)))
            continue;
        QString user = company::styleCaption(style) + company::quotedKiteiName(conn, style, element.kiteiCode);
        if (!composition::onList(conn, style, element.kiteiCode))
            user += QStringLiteral("（リストから外れていますが、組み立てた内容が残っています。「リストに追加」で戻すと開けます）");
        users << user;
    }
    return {QStringLiteral("作成データとして使用中なので削除できません。") + ui::CR +
                QStringLiteral("この要素は、次の文章形式の［作成・改訂］で組み立てた規程に使われています。") + ui::CR +
                users.join(ui::CR) + ui::CR +
                QStringLiteral("削除するには、［作成・改訂］でその文章形式と規程を選んで開き、この要素を選択解除してから削除してください。"),
            QStringLiteral("削除制限")};
}

}  // namespace

db::Recordset entryRecords(db::Connection& conn, Kind kind, const ElementKey& parent) {
    const Level& L = company::level(kind);
    const db::Where w = parent.dictionaryWithin(kind, L.parent);
    return conn.query(QStringLiteral("select * from %1 where ").arg(quoted(L.table)) + w.sql +
                          QStringLiteral(" Order by Cint(%1)").arg(quoted(ownCodeColumn())) +
                          (L.inPieces ? QStringLiteral(", ") + company::pieceOrderTerm() : QString()) +
                          QStringLiteral(", ") + quoted(company::idColumn()),
                      w.params);
}

bool hasEntries(db::Connection& conn, Kind kind, const ElementKey& parent) {
    const Level& L = company::level(kind);
    return db::exists(conn, L.table, parent.dictionaryWithin(kind, L.parent));
}

QString userCodeRange(Kind kind) {
    QString range = company::firstUserCode(kind) + QStringLiteral("～") + company::lastUserCode(kind);
    if (kind == Kind::Chapter) range += QStringLiteral("（章なしは%1）").arg(company::kOutsideChapterCode);
    return range;
}

QString userCodeRangeMessage(Kind kind) { return userCodeRange(kind) + QStringLiteral("を入力してください。･･･Code"); }

QString paddedCode(Kind kind, const QString& typed) {
    const int width = company::level(kind).codeWidth;
    if (!allDigits(typed) || typed.size() >= width) return typed;
    return QString(width - typed.size(), QLatin1Char('0')) + typed;
}

QString nextUserCode(db::Connection& conn, Kind kind, const ElementKey& parent) {
    const Level& L = company::level(kind);
    db::Where w = codeScope(kind, parent);
    const QString code = quoted(ownCodeColumn());
    const QString first = company::firstUserCode(kind), last = company::lastUserCode(kind);
    // Compared as text, as the level stores a Code: a code of another width, or with a blank, that
    // an older file holds is no user Code.
    w.raw(QStringLiteral("%1 between ? and ?").arg(code), {first, last});
    QString highest;
    conn.forEachRow(QStringLiteral("select %1 from %2 where ").arg(code, quoted(L.table)) + w.sql, w.params,
                    [&](const db::RowView& row) {
                        const QString held = row.value(0).toString();
                        if (company::isUserCode(kind, held) && held > highest) highest = held;
                    });
    if (highest.isEmpty()) return first;
    if (highest == last) return QString();
    return QString::number(highest.toInt() + 1).rightJustified(L.codeWidth, QLatin1Char('0'));
}

QString levelEditorTitle(Kind kind) { return QStringLiteral("「%1」の設定").arg(company::level(kind).caption); }

ui::Refusal newEntryRefusal(db::Connection& conn, Kind kind, const ElementKey& parent) {
    if (kind != Kind::Chapter) return {};
    db::Where outside = codeScope(kind, parent);
    outside.eq(ownCodeColumn(), company::kOutsideChapterCode);
    if (!db::exists(conn, company::level(kind).table, outside)) return {};
    return {QStringLiteral("この規程は章に分けない規程です（章はCode 00の一つだけです）。ほかの章は追加できません。\r"
                           "条を作るときは、この「%1」を［閉じる］で閉じ、「%2」で種別「%3」を選んで章「%4」の下に作って"
                           "ください。")
                .arg(levelEditorTitle(kind), kTypePageTitle, company::level(Kind::Article).name,
                     company::kOutsideChapterCode),
            QStringLiteral("追加制限")};
}

bool elementInUse(db::Connection& conn, Kind kind, const ElementKey& element) {
    for (const QString& style : company::writingStyles())
        if (db::exists(conn, company::level(kind).compositionTable,
                       inStyle(element, style).composition(kind, Scope::Element)))
            return true;
    return false;
}

ui::Refusal newCodeRefusal(db::Connection& conn, Kind kind, const ElementKey& parent, const QString& code) {
    const Level& L = company::level(kind);
    if (!company::isUserCode(kind, code) && !(company::isCanonicalCode(kind, code) && outsideChapters(kind, code)))
        return ui::inputError(userCodeRangeMessage(kind));
    ElementKey element = parent;
    element.setCode(kind, code);
    if (db::exists(conn, L.table, element.dictionary(kind))) {
        if (!L.inPieces) return ui::inputError(QStringLiteral("Codeが重複しています。"));
        if (elementInUse(conn, kind, element))
            return {QStringLiteral("作成データとして使用中なので結合を追加できません。"), QStringLiteral("使用中")};
        return {};
    }
    db::Where scope = codeScope(kind, parent);
    scope.eq(ownCodeColumn(), code);
    if (db::exists(conn, L.table, scope)) return ui::inputError(QStringLiteral("Codeが重複しています。"));
    if (kind == Kind::Chapter) {
        // Chapter 00 and numbered chapters never stand together.
        db::Where clash = codeScope(kind, parent);
        if (!outsideChapters(kind, code)) clash.eq(ownCodeColumn(), company::kOutsideChapterCode);
        if (db::exists(conn, L.table, clash))
            return ui::inputError(QStringLiteral("章Code 00（章なし）は、章に分けない規程のただ一つの章です。"
                                                 "ほかの章と一緒には使えません。"));
    }
    return {};
}

QString nextVariableCode(db::Connection& conn, const QString& table, const QString& kitei, const QStringList& taken) {
    return company::FreeCodes(company::heldVariableCodes(conn, table, kitei) + taken).next();
}

QString nextPhraseCode(db::Connection& conn, const QString& kitei, const QStringList& taken) {
    return nextVariableCode(conn, company::phraseTable(), kitei, taken);
}

QString nextReferenceCode(db::Connection& conn, const QString& kitei, const QStringList& taken) {
    return nextVariableCode(conn, company::referenceTable(), kitei, taken);
}

ui::Refusal pieceRefusal(db::Connection& conn, Kind kind, const ElementKey& element, std::optional<qint64> pieceId,
                         const PieceValues& values, const NewVariables& inserted) {
    const Level& L = company::level(kind);
    const QString& text = values.text;

    // Every mark stands in a whole marker.
    for (const QString* typed : {&text, &values.formalName})
        if (const ui::Refusal r = markerRefusal(*typed)) return r;

    // Headings and titles hold no markers.
    if (!L.carriesVariables) {
        for (const QString* typed : {&text, &values.formalName})
            if (const ui::Refusal r = markerFreeRefusal(*typed, QStringLiteral("見出し"))) return r;
        return {};
    }

    // The pieces of the element as they will be.
    std::vector<Piece> pieces = piecesOf(conn, kind, element);
    QString ketsugou;
    if (pieceId) {
        for (Piece& p : pieces)
            if (p.id == *pieceId) {
                p.text = text;
                ketsugou = p.ketsugou;
            }
    } else {
        ketsugou = pieces.empty() ? company::kSingleRow : QString::number(pieces.size() + 1);
        pieces.push_back({0, ketsugou, text});
    }

    if (L.hasTemplates && !values.templateNo.isEmpty() && values.templateNo != company::kNoTemplate) {
        const int n = number(values.templateNo);
        if (n < 1 || n > 99) return ui::inputError(QStringLiteral("テンプレートは1～99を入力してください。"));
        if (!text.isEmpty()) return ui::inputError(QStringLiteral("テンプレートの結合には文章を入れられません。"));
        const bool alone = pieces.size() == 1;
        const bool laterBreak = number(ketsugou) >= 2 && values.lineBreak;
        if (!alone && !laterBreak)
            return ui::inputError(QStringLiteral("テンプレートは、結合のない要素か、改行する２番目以降の結合にだけ置けます。"));
        return {};
    }

    for (const QString& code : company::markerCodes(text, company::kBasicMark))
        if (!company::isBasicPhraseCode(code))
            return ui::inputError(QStringLiteral("「%1」は基本語句にありません。").arg(company::basicMarker(code)));

    for (const QString& table : {company::phraseTable(), company::referenceTable()}) {
        const bool phrases = table == company::phraseTable();
        const QChar mark = phrases ? company::kPhraseMark : company::kReferenceMark;
        QStringList own;
        const db::Where w = element.variables(kind, Scope::Element);
        const db::Recordset rows = conn.query(
            QStringLiteral("select %1 from %2 where ").arg(quoted(ownCodeColumn()), quoted(table)) + w.sql, w.params);
        for (int r = 0; r < rows.RecordCount(); ++r) own << rows.valueAt(r, 0).toString();
        if (phrases)
            for (const NewPhrase& n : inserted.phrases) own << n.code;
        else
            for (const NewReference& n : inserted.references) own << n.code;
        for (const QString& code : company::markerCodes(text, mark)) {
            const QString marker = company::variableMarker(table, code);
            if (!own.contains(code)) return notOwnRefusal(conn, table, element, code);
            int holding = 0;
            for (const Piece& p : pieces) holding += p.text.contains(marker) ? 1 : 0;
            if (holding > 1) return ui::inputError(QStringLiteral("「%1」は一つの結合の中にだけ置けます。").arg(marker));
        }
    }
    return {};
}

PieceValues storedValues(Kind kind, PieceValues typed) {
    if (company::level(kind).bracketedHeading) {
        typed.text = company::storedHeading(typed.text);
        typed.formalName = company::storedHeading(typed.formalName);
    }
    return typed;
}

qint64 storePiece(db::Connection& conn, Kind kind, const ElementKey& element, std::optional<qint64> pieceId,
                const PieceValues& typed, const NewVariables& inserted) {
    const Level& L = company::level(kind);
    const PieceValues values = storedValues(kind, typed);
    // A new element is written under its Code as typed: only the level's digits.
    if (!pieceId && !company::isCanonicalCode(kind, element.code(kind))) throw db::DbError(userCodeRangeMessage(kind));
    // Pieces that hold a 結合 no editor writes are numbered as the editor lists them, before a
    // piece is stored or added after them; the composition follows below.
    numberPieces(conn, kind, element, false);
    const bool slot = L.hasTemplates && isSlot(values.templateNo);
    const QString text = slot ? QString() : values.text;
    std::vector<db::ColumnValue> cols{{L.textColumn, text}, {company::changedColumn(), 1}};
    if (kind == Kind::Article) cols.push_back({L.documentTextColumn, values.formalName});
    if (L.carriesVariables) {
        cols.push_back({company::hasPhrasesColumn(), company::holdsAnyOf(text, company::kPhrasesFlagMarks) ? 1 : 0});
        cols.push_back({company::hasReferencesColumn(), company::holdsAnyOf(text, company::kReferencesFlagMarks) ? 1 : 0});
    }
    if (L.hasTemplates)
        cols.push_back(
            {company::templateColumn(), slot ? QString::number(number(values.templateNo)) : company::kNoTemplate});
    if (L.hasJoinKind) cols.push_back({company::joinKindColumn(), company::joinKindOf(text, slot)});
    // One value of the piece's row.
    auto stored = [&](const QString& column, qint64 id) {
        return conn.scalar(QStringLiteral("select %1 from %2 where ID = ?").arg(quoted(column), quoted(L.table)), {id});
    };

    qint64 storedId = pieceId.value_or(0);
    if (pieceId) {
        // Only a later piece of several chooses whether it begins a paragraph.
        if (L.inPieces && number(stored(pieceColumn(), *pieceId).toString()) >= 2)
            cols.push_back({company::lineBreakColumn(), values.lineBreak ? 1 : 0});
        db::update(conn, L.table, cols, db::rowId(*pieceId));
    } else {
        const std::vector<Piece> pieces = piecesOf(conn, kind, element);
        db::CopiedRow row = dictionaryKey(kind, element);
        for (const db::ColumnValue& c : cols) row.set(c.column, c.value);
        if (L.inPieces) {
            row.set(pieceColumn(), pieces.empty() ? company::kSingleRow : QString::number(pieces.size() + 1));
            row.set(company::lineBreakColumn(), !pieces.empty() && values.lineBreak ? 1 : 0);
        }
        // From the article down a new element comes with its parent, as the template's do (a
        // chapter is chosen by its own insertion); a new piece follows its element.
        bool chosen = company::contains(Kind::Article, kind);
        if (!pieces.empty()) chosen = stored(company::chosenColumn(), pieces.front().id).toLongLong() != 0;
        row.set(company::chosenColumn(), chosen ? 1 : 0);
        db::writeRow(conn, L.table, row);
        storedId = conn.lastInsertId();
        if (pieces.size() == 1) numberPieces(conn, kind, element, true);
    }
    if (L.carriesVariables) syncVariables(conn, kind, element, inserted);
    refreshComposition(conn, kind, element);
    return storedId;
}

ui::Refusal pieceDeletionRefusal(db::Connection& conn, Kind kind, const ElementKey& element) {
    const QString limited = QStringLiteral("削除制限");
    const Level& L = company::level(kind);
    if (!userEntry(kind, element)) return {QStringLiteral("ユーザー追加データ以外は削除できません。"), limited};
    if (elementInUse(conn, kind, element)) return inUseRefusal(conn, kind, element);
    if (L.inPieces && piecesOf(conn, kind, element).size() > 1) return {};

    // References into the element or below it, held outside it, whose marker stands.
    db::Where into;
    const db::CopiedRow target = ownerColumns(kind, element, company::referenceTargetPrefix());
    for (qsizetype c = 0; c < target.columns.size(); ++c)
        if (!target.values[c].toString().isEmpty()) into.eq(target.columns[c], target.values[c]);
    QVariantList below;
    for (Kind k : company::subtreeKinds(kind)) below << company::kindCode(k);
    into.in(company::referenceTargetPrefix() + company::kindColumn(), below);
    const db::Recordset refs =
        conn.query(QStringLiteral("select * from %1 where ").arg(quoted(company::referenceTable())) + into.sql, into.params);
    ElementKey there = element;
    there.bunshoCode = company::otherStyle(element.bunshoCode);
    const bool otherHolds = db::exists(conn, L.table, there.dictionary(kind));
    std::vector<NamingText> naming;
    for (int r = 0; r < refs.RecordCount(); ++r) {
        const std::optional<company::VariableHolder> owner = company::variableHolder(refs, r);
        if (!owner || !company::level(owner->kind).carriesVariables) continue;
        const bool inside = owner->key.kiteiCode == element.kiteiCode && company::contains(kind, owner->kind) &&
                            owner->key.codes(kind) == element.codes(kind);
        if (inside) continue;
        std::vector<NamingText> texts = textsBlockingDeletion(conn, refs, r, element.bunshoCode, otherHolds);
        naming.insert(naming.end(), texts.begin(), texts.end());
    }
    return namedElsewhereRefusal(conn, std::move(naming));
}

std::vector<NamingText> textsBlockingDeletion(db::Connection& conn, const db::Recordset& refs, int r, const QString& style,
                                              bool otherHolds) {
    std::vector<NamingText> out;
    // The other style's text finds its target still where that style holds the element.
    for (const QString& s : company::writingStyles())
        if ((s == style || !otherHolds) && company::variableHeldIn(conn, company::referenceTable(), refs, r, s)) {
            const std::optional<company::VariableHolder> text = company::variableHolderIn(refs, r, s);
            out.push_back({text->kind, text->key});
        }
    return out;
}

QStringList namedTexts(db::Connection& conn, std::vector<NamingText> naming, Quoting quoting) {
    std::sort(naming.begin(), naming.end(), [](const NamingText& a, const NamingText& b) { return a.key < b.key; });
    QStringList named;
    for (const NamingText& n : naming) {
        // Where a clerk finds it in ディクショナリ管理: the style, the regulation, the Codes of the
        // level editor's lists and the words, as the 選択解除 question names an element.
        const QString codes = n.kind == Kind::Preamble ? company::level(n.kind).caption : company::gridCodes(n.kind, n.key);
        const QString name = company::styleWords(n.key.bunshoCode) + QStringLiteral(" ") +
                             shownValue(company::kiteiDisplayName(conn, n.key.bunshoCode, n.key.kiteiCode)) + QStringLiteral(" ") +
                             codes +
                             (quoting == Quoting::AsListed ? company::shownInLists(conn, n.kind, n.key)
                                                           : company::quotedWithoutMarkers(conn, n.kind, n.key));
        if (!named.contains(name)) named << name;
    }
    return named;
}

ui::Refusal namedElsewhereRefusal(db::Connection& conn, std::vector<NamingText> naming) {
    if (naming.empty()) return {};
    const QStringList named = namedTexts(conn, std::move(naming), Quoting::WithoutMarkers);
    constexpr int kNamedAtMost = 20;
    return {QStringLiteral("「本Code又は本Codeに含まれる下位Code」が「他条文」から参照されているため削除できません。") + ui::CR +
                QStringLiteral("参照している条文：") + ui::CR + ui::listedAtMost(named, kNamedAtMost) + ui::CR + ui::CR +
                QStringLiteral("削除するには、この画面を［閉じる］で閉じ、「%1」でその条文の種別を選んで開き、◆の印を消して"
                               "［更新］してから削除してください。別の文章形式の条文は、「%2」でその文章形式を選んでから"
                               "開きます。")
                    .arg(kTypePageTitle, kStylePageTitle),
            QStringLiteral("削除制限(参照条文番号)")};
}

void renameMarker(db::Connection& conn, Kind kind, const ElementKey& element, const QString& table, const QString& from,
                  const QString& to) {
    const Level& L = company::level(kind);
    const QChar mark = company::variableMarker(table, from).front();
    for (const Piece& p : piecesOf(conn, kind, element))
        if (const QString text = company::renamedMarkers(p.text, mark, {{from, to}}); text != p.text)
            db::update(conn, L.table, {{L.textColumn, text}}, db::rowId(p.id));
    refreshComposition(conn, kind, element);
}

void deletePiece(db::Connection& conn, Kind kind, const ElementKey& element, qint64 pieceId) {
    const Level& L = company::level(kind);
    if (L.inPieces && piecesOf(conn, kind, element).size() > 1) {
        db::remove(conn, L.table, db::rowId(pieceId));
        numberPieces(conn, kind, element, true);
        syncVariables(conn, kind, element, {});
        refreshComposition(conn, kind, element);
        return;
    }
    // The element with its subtree, and the variables owned there (but those that the other
    // style's element still holds).
    const QString other = company::otherStyle(element.bunshoCode);
    for (const QString& table : {company::phraseTable(), company::referenceTable()}) {
        const db::Where w = element.variables(kind, Scope::Subtree);
        const db::Recordset rows = conn.query(QStringLiteral("select * from %1 where ").arg(quoted(table)) + w.sql, w.params);
        for (int r = 0; r < rows.RecordCount(); ++r)
            if (!company::variableHeldIn(conn, table, rows, r, other)) db::remove(conn, table, db::rowId(rows.idAt(r)));
    }
    for (const company::TableRows& t : element.dictionarySubtree(kind)) db::remove(conn, t.table, t.where);
}

}  // namespace dictionary
