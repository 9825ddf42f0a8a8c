#include "company/SourceValues.h"

#include <QSet>
#include <algorithm>
#include <map>
#include <numeric>

#include "company/Markers.h"
#include "company/Schema.h"
#include "globals/Checks.h"
#include "platform/db/SchemaText.h"
#include "platform/jptext/JpText.h"

namespace company {

namespace {

const QString kEmptyHeadingRule = QStringLiteral("見出しの未入力は許されません。");
// What the editors call a regulation's and a phrase's name in the lists (規程, 表示名称).
const QString kDisplayName = QStringLiteral("表示名称");

// The fault of one value of a column read, if any: a code column's value against what an
// editor gives, any other text against what an editor takes.
std::optional<ForeignValue> faultOf(const QVariant& v, const CodeColumn* code) {
    if (code) return codeFault(v.toString(), *code);
    if (v.typeId() != QMetaType::QString) return std::nullopt;
    const ForeignCharacter found = foreignCharacter(v.toString());
    if (found == ForeignCharacter::None) return std::nullopt;
    return ForeignValue{{}, foreignCharacterName(found)};
}

// The row r of the snapshot in the columns read, pointing at the column of index `column`.
db::InvalidText rowAt(const SourceRows& c, const std::vector<int>& at, int r, int column) {
    db::InvalidText where{c.columns, {}, column};
    for (int i : at) where.row << c.source.valueAt(r, i);
    return where;
}

// Characters and codes, in row order; bytes that are no UTF-8 first, since they read as other
// characters.
std::optional<ForeignValue> firstForeignText(db::Connection& source, const SourceRows& c, const std::vector<int>& at) {
    // Every table of a company file that opened has its ID as its row id.
    const QString id = idColumn();
    QSet<qint64> ids;
    for (int r : c.rows) ids.insert(c.source.idAt(r));
    QStringList columns{db::quoted(id)};
    for (const QString& column : c.columns) columns << db::quoted(column);
    const QString sql = QStringLiteral("select ") + columns.join(QStringLiteral(", ")) + QStringLiteral(" from ") +
                        db::quoted(c.table) +
                        (c.candidates.isEmpty() ? QString() : QStringLiteral(" where ") + c.candidates.sql) +
                        QStringLiteral(" order by rowid");
    const std::optional<db::InvalidText> bad =
        source.firstInvalidText(sql, c.candidates.params, [&](const db::InvalidText& row) {
            return ids.contains(row.row.value(db::columnIndex(row.columns, id)).toLongLong());
        });
    if (bad) return ForeignValue{*bad, QStringLiteral("文字として読み取れないデータ（UTF-8 ではないバイト列）")};
    std::vector<const CodeColumn*> codeAt;
    for (const QString& column : c.columns) {
        const auto code = std::find_if(c.codes.begin(), c.codes.end(),
                                       [&](const CodeColumn& k) { return db::sameName(k.column, column); });
        codeAt.push_back(code == c.codes.end() ? nullptr : &*code);
    }
    for (int r : c.rows)
        for (size_t i = 0; i < at.size(); ++i)
            if (std::optional<ForeignValue> fault = faultOf(c.source.valueAt(r, at[i]), codeAt[i])) {
                fault->at = rowAt(c, at, r, int(i));
                return fault;
            }
    return std::nullopt;
}

// The first piece of an element whose 結合 is not what the editors give: numbering the
// element's pieces afresh (freshPieces) would change it. Every row of the element among the
// candidates counts, also one not read (the copy would leave it behind), a second row of the
// same 結合 too. Of an element's rows the one named is a 結合 no editor gives any of its pieces,
// or else one given twice. None for a level not stored in pieces.
std::optional<ForeignValue> firstForeignPiece(db::Connection& source, const SourceRows& c, Kind kind,
                                              const std::vector<int>& at) {
    if (!level(kind).inPieces || c.rows.empty()) return std::nullopt;
    const PieceRows pieces = levelPieces(kind, c.table, c.candidates);
    const FreshPieces fresh = freshPieces(pieces);
    const QString piece = db::quoted(pieceColumn());
    // The rows numbering afresh would change, with how many rows their element has and how many
    // of them hold the same 結合.
    const db::Recordset differ =
        source.query(QStringLiteral("SELECT %1, pieces, alike FROM (SELECT f.*, count(*) OVER (PARTITION BY %2) AS alike "
                                    "FROM (%3) AS f) WHERE %4 IS NOT fresh")
                         .arg(db::quoted(idColumn()), (pieces.element + QStringList{piece}).join(QStringLiteral(", ")),
                              fresh.sql, piece),
                     fresh.params);
    if (differ.isEmpty()) return std::nullopt;
    std::map<qint64, std::pair<int, int>> changed;  // ID: the element's rows, those alike
    for (int r = 0; r < differ.RecordCount(); ++r)
        changed[differ.valueAt(r, 0).toLongLong()] = {differ.valueAt(r, 1).toInt(), differ.valueAt(r, 2).toInt()};
    const int pieceAt = c.source.fieldIndex(pieceColumn());
    const int shownAt = db::columnIndex(c.columns, pieceColumn());
    for (int r = 0; r < c.source.RecordCount(); ++r) {
        const auto found = changed.find(c.source.idAt(r));
        if (found == changed.end()) continue;
        const auto [n, alike] = found->second;
        const QString value = c.source.valueAt(r, pieceAt).toString();
        bool given = false;
        for (int i = 0; i < n && !given; ++i) given = value == pieceKetsugou(i, n);
        // A 結合 given once, in an element some other of whose rows holds what no editor gives.
        if (given && alike == 1) continue;
        const QString rule =
            n == 1 ? QStringLiteral("この要素は1行なので、結合は%1です。").arg(pieceKetsugou(0, 1))
                   : QStringLiteral("この要素は%1行に分かれているので、結合は%2～%3を1行に一つずつです。")
                         .arg(n)
                         .arg(pieceKetsugou(0, n), pieceKetsugou(n - 1, n));
        const QString what = given ? QStringLiteral("重複した結合「%1」").arg(value)
                                   : QStringLiteral("結合として使えない値") +
                                         (value.isEmpty() ? shownCode(value) : QStringLiteral("「%1」").arg(value));
        return ForeignValue{rowAt(c, at, r, shownAt), what, rule,
                            kind == Kind::Preamble ? ForeignValue::Remedy::MendData : ForeignValue::Remedy::NumberPieces,
                            kind};
    }
    return std::nullopt;
}

// The first phrase whose 表示名称 -- all 埋込語句の設定 shows beside its box -- is of what shows
// nothing alone, which 語句の挿入 refuses; an empty one, which older files hold, passes.
std::optional<ForeignValue> firstUnshownLabel(const SourceRows& c, const std::vector<int>& at) {
    const int i = db::columnIndex(c.columns, labelColumn());
    if (!db::sameName(c.table, phraseTable()) || i < 0) return std::nullopt;
    for (int r : c.rows) {
        const QString label = c.source.valueAt(r, at[i]).toString();
        if (label.isEmpty() || !jptext::showsNoCharacter(label)) continue;
        return ForeignValue{rowAt(c, at, r, i), nothingShownName(label) + QStringLiteral("だけの") + kDisplayName,
                            QStringLiteral("%1の未入力は許されません。").arg(kDisplayName)};
    }
    return std::nullopt;
}

// The first heading that is empty once stripped, name or piece that is empty (but a template
// slot's), or preamble piece whose 結合種別 no editor writes or its text does not fit, in row
// order.
std::optional<ForeignValue> firstUnfitValue(const SourceRows& c, Kind kind, const std::vector<int>& at) {
    const Level& L = level(kind);
    std::vector<int> headings;
    std::vector<int> texts;  // the names and pieces the editors refuse empty
    for (const QString& column : {L.textColumn, L.documentTextColumn}) {
        const int i = db::columnIndex(c.columns, column);
        if (i < 0) continue;
        std::vector<int>& checked = L.bracketedHeading ? headings : texts;
        if (std::find(checked.begin(), checked.end(), i) == checked.end()) checked.push_back(i);
    }
    const int templateAt = L.hasTemplates ? c.source.fieldIndex(templateColumn()) : -1;
    // The preamble's row editor reads a piece of one phrase (or one basic phrase) as the code
    // between its marks.
    const int joinKindAt = kind == Kind::Preamble ? db::columnIndex(c.columns, joinKindColumn()) : -1;
    const int textAt = c.source.fieldIndex(L.textColumn);
    for (int r : c.rows) {
        for (int i : headings) {
            const QString heading = c.source.valueAt(r, at[i]).toString();
            if (!storedHeading(heading).isEmpty()) continue;
            // 「（）」 as it stands, a heading of blanks by its code points.
            return ForeignValue{rowAt(c, at, r, i),
                                QStringLiteral("空の見出し") + (heading.isEmpty() ? QString() : quotedValue(heading)),
                                kEmptyHeadingRule};
        }
        // A template slot holds no text.
        const bool slot = templateAt >= 0 && c.source.valueAt(r, templateAt).toString().toInt() > 0;
        for (int i : texts) {
            const QString text = c.source.valueAt(r, at[i]).toString();
            // The title, which the cover prints, and the 表示名称 every list names the regulation
            // by, are none when they show nothing.
            const bool title = kind == Kind::Title;
            if (slot || (title ? !jptext::showsNoCharacter(text) : !text.isEmpty())) continue;
            const QString named = !title ? L.caption
                                  : db::sameName(c.columns[i], L.documentTextColumn) ? L.documentTextColumn
                                                                                      : kDisplayName;
            return ForeignValue{rowAt(c, at, r, i),
                                (text.isEmpty() ? QStringLiteral("空の") : nothingShownName(text) + QStringLiteral("だけの")) +
                                    named,
                                QStringLiteral("%1の未入力は許されません。").arg(named)};
        }
        if (joinKindAt < 0 || textAt < 0) continue;
        const QString joinKind = c.source.valueAt(r, at[joinKindAt]).toString();
        if (!joinKindWritten(joinKind, L.hasTemplates))
            return ForeignValue{rowAt(c, at, r, joinKindAt), QStringLiteral("使えない結合種別「%1」").arg(joinKind),
                                QStringLiteral("%1の結合種別は、文章が0、語句（★Code★）一つだけが1、基本語句（☆Code☆）"
                                               "一つだけが3です。")
                                    .arg(L.caption),
                                ForeignValue::Remedy::StorePreamble};
        if (textFitsJoinKind(joinKind, c.source.valueAt(r, textAt).toString())) continue;
        const bool phrase = joinKind == kPhraseJoinKind;
        return ForeignValue{rowAt(c, at, r, joinKindAt), QStringLiteral("文章と合わない結合種別「%1」").arg(joinKind),
                            QStringLiteral("結合種別%1は、%2一つだけの結合です。")
                                .arg(joinKind, phrase ? QStringLiteral("語句（★Code★）") : QStringLiteral("基本語句（☆Code☆）")),
                            ForeignValue::Remedy::StorePreamble};
    }
    return std::nullopt;
}

QString remedyText(const SourceWords& words, const ForeignValue& bad) {
    switch (bad.remedy) {
        case ForeignValue::Remedy::Retype:
            return words.company + QStringLiteral("でこの項目を入力し直してから、やり直してください。");
        case ForeignValue::Remedy::MendData:
            return words.company + QStringLiteral("のデータを直してから、やり直してください。");
        case ForeignValue::Remedy::StorePreamble:
            return words.company + QStringLiteral("でこの前文を［前文の編集］で開き、［更新］してから、やり直してください。");
        case ForeignValue::Remedy::NumberPieces: {
            const Level& L = level(bad.level.value_or(Kind::Paragraph));
            return words.company +
                   QStringLiteral("で［ディクショナリ管理］を開き、%1・種別「%2」でこの要素の上の各Codeを選んで［次へ］を押し、"
                                  "「%3」の設定でこの要素の行を一つ選んで［編集］を押し、そのまま［更新］を押してください。"
                                  "要素の結合が付け直されます。そのあと、やり直してください。")
                       .arg(styleWords(bad.valueOf(styleColumn())), L.name, L.caption);
        }
    }
    return {};
}

// Every row of a table of the source, "select *" in rowid order, and the indexes of its rows.
struct WholeTable {
    db::Recordset rows;
    std::vector<int> all;
};
WholeTable wholeTable(db::Connection& source, const QString& table) {
    WholeTable t{source.query(QStringLiteral("select * from %1 order by rowid").arg(db::quoted(table))), {}};
    t.all.resize(size_t(t.rows.RecordCount()));
    std::iota(t.all.begin(), t.all.end(), 0);
    return t;
}

// The columns of a snapshot but its ID.
QStringList columnsBut(const db::Recordset& rs, const QString& id) {
    QStringList out;
    for (const QString& name : rs.fieldNames())
        if (!db::sameName(name, id)) out << name;
    return out;
}

}  // namespace

QString levelName(Kind kind) {
    const Level& l = level(kind);
    return l.name.isEmpty() ? l.caption : l.name;
}

QString variableName(const VariableTable& t) {
    return t.mark == kPhraseMark ? QStringLiteral("埋込語句") : QStringLiteral("参照条文番号");
}

QString shownCode(const QString& code) { return code.isEmpty() ? QStringLiteral("（空）") : code; }

QString styleWords(const QString& style) {
    const QString caption = styleCaption(style);
    return caption.isEmpty() ? QStringLiteral("文章形式Code：") + shownCode(style)
                             : QStringLiteral("文章形式「%1」").arg(caption);
}

std::vector<CodeColumn> levelCodeColumns(Kind kind, const QString& table) {
    std::vector<Kind> kinds{Kind::Title};
    if (kind != Kind::Title) {
        const std::vector<Kind>& between = level(kind).ancestors;
        kinds.insert(kinds.end(), between.begin(), between.end());
        kinds.push_back(kind);
    }
    std::vector<CodeColumn> out;
    for (Kind k : kinds) {
        const QString column = codeColumnIn(k, table);
        if (column.isEmpty()) continue;
        out.push_back({column, levelName(k), level(k).codeWidth,
                       [k](const QString& code) { return isCanonicalCode(k, code); }, k});
    }
    return out;
}

std::vector<CodeColumn> variableCodeColumns(const VariableTable& t) {
    return {{variableCodeColumn(), variableName(t), kMarkerCodeLength,
             [&t](const QString& code) { return malformedMarker(variableMarker(t.table, code)).isEmpty(); }}};
}

std::optional<ForeignValue> codeFault(const QString& value, const CodeColumn& code) {
    if (code.given(value)) return std::nullopt;
    return ForeignValue{{},
                        code.name + QStringLiteral("のCodeとして使えない値") +
                            (value.isEmpty() ? shownCode(value) : QStringLiteral("「%1」").arg(value)),
                        QStringLiteral("%1のCodeは半角数字%2桁です。").arg(code.name).arg(code.digits),
                        ForeignValue::Remedy::MendData};
}

QString ForeignValue::valueOf(const QString& column) const {
    return at.row.value(db::columnIndex(at.columns, column)).toString();
}

std::optional<ForeignValue> firstForeignValue(db::Connection& source, const SourceRows& c) {
    if (c.rows.empty()) return std::nullopt;
    std::vector<int> at;
    for (const QString& column : c.columns) at.push_back(c.source.fieldIndex(column));
    std::optional<ForeignValue> bad = firstForeignText(source, c, at);
    if (!bad && c.level) bad = firstForeignPiece(source, c, *c.level, at);
    if (!bad && c.level) bad = firstUnfitValue(c, *c.level, at);
    if (!bad && !c.level) bad = firstUnshownLabel(c, at);
    return bad;
}

QStringList placeOf(Kind row, const QString& table, Kind from, const ForeignValue& bad) {
    QStringList where;
    for (Kind k = row;; k = level(k).parent) {
        where.prepend(levelName(k) + QStringLiteral("Code：") + shownCode(bad.valueOf(codeColumnIn(k, table))));
        if (k == from || k == Kind::Title) break;
    }
    return where;
}

QString foreignValueRefusal(const SourceWords& words, const QStringList& where, const ForeignValue& bad) {
    return words.source + where.join(QStringLiteral("／")) + QStringLiteral(" の項目「") + bad.at.columns[bad.at.column] +
           QStringLiteral("」に、") + bad.found + QStringLiteral("があるため") + words.stops + words.lineEnd + bad.rule +
           remedyText(words, bad);
}

QString foreignValueInDictionary(db::Connection& source, const SourceWords& words) {
    const db::Where every;
    for (Kind kind : treeKinds()) {
        const QString& table = level(kind).table;
        const WholeTable t = wholeTable(source, table);
        const SourceRows rows{table, every, t.rows, t.all, columnsBut(t.rows, idColumn()), levelCodeColumns(kind, table),
                              kind};
        if (const std::optional<ForeignValue> bad = firstForeignValue(source, rows)) {
            QStringList where = placeOf(kind, table, Kind::Title, *bad);
            where.prepend(styleWords(bad->valueOf(styleColumn())));
            return foreignValueRefusal(words, where, *bad);
        }
    }
    for (const VariableTable& v : variableTables()) {
        const WholeTable t = wholeTable(source, v.table);
        const SourceRows rows{v.table, every, t.rows, t.all, columnsBut(t.rows, idColumn()), variableCodeColumns(v), {}};
        if (const std::optional<ForeignValue> bad = firstForeignValue(source, rows))
            return foreignValueRefusal(words,
                                       {levelName(Kind::Title) + QStringLiteral("Code：") +
                                            shownCode(bad->valueOf(level(Kind::Title).codeColumn)),
                                        variableName(v) + QStringLiteral("Code：") +
                                            shownCode(bad->valueOf(variableCodeColumn()))},
                                       *bad);
    }
    return {};
}

}  // namespace company
