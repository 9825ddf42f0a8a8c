#include "export/EmptyTexts.h"

#include <algorithm>
#include <initializer_list>
#include <optional>

#include "company/Kihon.h"
#include "company/Levels.h"
#include "company/Markers.h"
#include "company/OneCode.h"
#include "company/Schema.h"
#include "composition/CompositionWindows.h"
#include "composition/Tuika.h"
#include "export/DocumentData.h"
#include "export/DocumentLines.h"
#include "export/DocumentNumbers.h"
#include "export/ElementNames.h"
#include "export/ExportWindows.h"
#include "export/Replacement.h"
#include "export/VariableRows.h"
#include "export/WordOutput.h"
#include "globals/Checks.h"
#include "platform/db/Rows.h"
#include "platform/jptext/JpText.h"
#include "platform/ui/MessageText.h"

namespace exporting {

namespace {

using company::Kind;
using db::quoted;
using ui::CR;

// How many empty texts one refusal names; the next データ作成 names those that follow.
constexpr int kEmptyTextsNamedAtMost = 20;

// A pattern of the engine that a text matches when it holds a character that shows: one that
// is none of those that show nothing alone.
const QString& showingPattern() {
    static const QString pattern = [] {
        QString p = QStringLiteral("*[^");
        for (const auto& [first, last] : jptext::showsNothingAloneRanges()) {
            // One by one: a whole string read as UCS-4 loses a leading U+FEFF as its byte order mark.
            p += QStringView(QChar::fromUcs4(first));
            if (last > first) {
                p += QLatin1Char('-');
                p += QStringView(QChar::fromUcs4(last));
            }
        }
        return p + QStringLiteral("]*");
    }();
    return pattern;
}

// The stretches of code points between those that show nothing alone in which the texts of a
// regulation usually begin (あ, ア, 一, ★, （, A): a text that begins in one of them shows, and
// is never matched against the pattern.
const std::vector<std::pair<char32_t, char32_t>>& usualBeginnings() {
    static const std::vector<std::pair<char32_t, char32_t>> gaps = [] {
        const auto& nothing = jptext::showsNothingAloneRanges();
        std::vector<std::pair<char32_t, char32_t>> out;
        for (char32_t usual : {U'あ', U'ア', U'一', U'★', U'（', U'A'}) {
            char32_t from = 1, to = 0x10FFFF;
            for (const auto& [first, last] : nothing) {
                if (last < usual) from = last + 1;
                else if (first > usual) {
                    to = first - 1;
                    break;
                }
            }
            if (std::find(out.begin(), out.end(), std::pair{from, to}) == out.end()) out.emplace_back(from, to);
        }
        return out;
    }();
    return gaps;
}

// What an element prints, as the refusal names it: the regulation's title, the article's
// heading, the chapter's name, the words of any other element.
struct PrintedWords {
    Kind kind;
    const char* words;
};
constexpr PrintedWords kPrintedWords[] = {{Kind::Title, "題名"}, {Kind::Article, "見出し"}, {Kind::Chapter, "章名"}};
QString printedWords(Kind kind) {
    for (const PrintedWords& p : kPrintedWords)
        if (p.kind == kind) return QString::fromUtf8(p.words);
    return QStringLiteral("文章");
}

// The field a level's text is typed in: the 正式名称 of the regulation or the article, which
// the documents print, else the level's own text, labelled with its caption.
QString typedField(Kind kind) {
    const company::Level& L = company::level(kind);
    return L.documentTextColumn != L.textColumn ? L.documentTextColumn : L.caption;
}

// An element that prints nothing, or the piece of one (its 結合 among several; empty for the
// element's whole text): its level, its codes, its number and the text it holds.
struct Empty {
    Kind kind;
    company::ElementKey key;
    QVariant number;
    QString piece;
    QString text;
};

// The element, as the refusal names it: the regulation as the lists show it (規則・規程「就業規則」),
// whose printed name is what is empty; else by its numbers and Codes (第２章〔章02〕).
QString holderOf(db::Connection& conn, ElementNames& names, const Empty& e) {
    if (e.kind == Kind::Title) return company::chosenInLists(conn, {Kind::Title}, e.key);
    return names.holder(e.kind, e.key, e.number);
}

// What is empty, as the refusal names it: 第２章〔章02〕の章名（章）, 第８条第１項〔条0008・項01〕の
// 文章（項）の結合1の行, 規則・規程「就業規則」の題名（正式名称）.
QString emptyNamed(db::Connection& conn, ElementNames& names, const Empty& e) {
    return holderOf(conn, names, e) + QStringLiteral("の%1（%2）").arg(printedWords(e.kind), typedField(e.kind)) +
           (e.piece.isEmpty() ? QString() : QStringLiteral("の結合%1の行").arg(e.piece));
}

// The way, from the 種別 page of ディクショナリ管理 on, into the preamble's editor of the
// regulation the key names.
QString preambleEditorOpened(db::Connection& conn, const company::ElementKey& key) {
    return QStringLiteral("種別「%1」を選んで［次へ］を押し、「規則・規程・協定」の設定で%2を選び、［前文の編集］を押して")
        .arg(company::level(Kind::Title).name, company::chosenInLists(conn, {Kind::Title}, key));
}

// Where the text is typed, from the 種別 page of ディクショナリ管理 on, up to the ［更新］ that
// stores it: the element's row (or the row of its piece) on its level's page; the regulation's
// title in its record, the preamble in its editor, both on the regulations' page.
QString typedAt(db::Connection& conn, const Empty& e) {
    const company::Level& L = company::level(e.kind);
    const std::vector<Kind>& pages = company::choosableKinds();
    if (e.kind == Kind::Title)
        return QStringLiteral("種別「%1」を選んで［次へ］を押し、「規則・規程・協定」の設定で%2を選び、［編集］を押して%3を入力し、"
                              "［更新］")
            .arg(L.name, company::chosenInLists(conn, {Kind::Title}, e.key), typedField(e.kind));
    if (std::find(pages.begin(), pages.end(), e.kind) != pages.end()) {
        std::vector<Kind> lists = {Kind::Title};
        lists.insert(lists.end(), L.ancestors.begin(), L.ancestors.end());
        const QString row = QStringLiteral("Code %1").arg(e.key.code(e.kind)) +
                            (e.piece.isEmpty() ? QString() : QStringLiteral("（結合%1）").arg(e.piece));
        return QStringLiteral("種別「%1」を選び、%2を選んで［次へ］を押し、「%3」の設定で%4の行を選んで［編集］を押し、"
                              "%5を入力して［更新］")
            .arg(L.name, company::chosenInLists(conn, lists, e.key), L.caption, row, typedField(e.kind));
    }
    // A level without a page of its own (the preamble) is typed on its regulation's, its pieces
    // one under the other.
    return preambleEditorOpened(conn, e.key) +
           QStringLiteral("%1%2を入力し、［更新］")
               .arg(e.piece.isEmpty() ? QString() : QStringLiteral("%1番目の").arg(e.piece), typedField(e.kind));
}

// The condition that a text, an expression of the statement, shows nothing: NULL, empty, or
// no character that shows; a text that begins in one of the usual stretches is never matched
// against the pattern.
db::Where showsNothingIn(const QString& text) {
    QStringList usual;
    QVariantList params;
    for (const auto& [first, last] : usualBeginnings()) {
        usual << QStringLiteral("unicode(%1) BETWEEN ? AND ?").arg(text);
        params << qint64(first) << qint64(last);
    }
    params << showingPattern();
    db::Where w;
    w.raw(QStringLiteral("(%1 IS NULL OR %1 = '' OR NOT (%2) AND %1 NOT GLOB ?)").arg(text, usual.join(QStringLiteral(" OR "))),
          params);
    return w;
}

// What a value that shows nothing holds, as the refusal names it: nothing for an empty one,
// else what shows nothing by its code points.
QString held(const QString& text) {
    return jptext::codePointsShowingNothing(text).isEmpty() ? QString() : nothingShownName(text) + QStringLiteral("だけ");
}

// An entry of the refusal -- what shows nothing and what it holds -- and the step that types
// it: the holder before the step (第１条〔条0001〕, 基本設定), the step from the window it is typed
// in up to what stores it.
struct Named {
    QString what;
    QString holds;  // empty: it is empty
    QString holder = {};
    QString step = {};

    QString entry() const { return holds.isEmpty() ? what : what + QStringLiteral("：") + holds; }
};

// The step from the export window into 基本設定, `what` done there, and back: ［基本設定・日付設定］,
// 「各種設定」's ［基本設定の編集］, `what`, ［更新］, 「各種設定」 closed.
QString inTheCompanySettings(const QString& what) {
    return QStringLiteral("［基本設定・日付設定］を押し、「各種設定」の［基本設定の編集］を押して、%1、［更新］を押して、"
                          "「各種設定」を［閉じる］で閉じます。")
        .arg(what);
}

// The company values a document prints that show nothing, named, and what prints each.
struct CompanyValuesNamed {
    std::vector<Named> named;
    QString step;  // the one step that types them from the export window; empty when none is named
    bool inForm = false, inBody = false;  // a value named is printed by the form, by the body
};

// The company values of 基本設定 that show nothing: for データ作成 (no form, no body) and the
// notification, every one not empty but of what shows nothing alone; for a form, every one it
// prints as it stands that shows nothing, empty (NULL too, as an older file holds one) included;
// for the body of a regulation's document, every one empty that has a marker (基本設定 stores an
// empty box as it) whose marker its lines print, where no value takes its place.
CompanyValuesNamed companyValues(db::Connection& conn, std::optional<CompanyForm> form, const std::optional<Body>& body) {
    const company::KihonRow row = company::readKigyou(conn);
    // What the form prints as it stands, as its writer prints it: where one is empty, the form
    // prints nothing there (a ☆ marker the form prints for a value not set shows).
    const std::set<int> printed = form ? companyColumnsPrinted(conn, *form) : std::set<int>{};
    const bool everyBlank = form ? *form == CompanyForm::Notification : !body;
    CompanyValuesNamed out;
    QStringList fields;
    for (int i = 0; i < company::kKihonFields; ++i) {
        const QString& value = row.fields[size_t(i)];
        if (!jptext::showsNoCharacter(value)) continue;
        const bool inForm = printed.count(i + 1) > 0;
        // An empty value the body prints as its marker: the lines hold the marker, which no value
        // took the place of.
        const bool inBody = body && row.exists && value.isEmpty() && !company::companyInfoStoredEmpty(i + 1) &&
                            db::exists(conn, company::documentTable(), [&] {
                                db::Where w = regulationLines(body->style, body->code);
                                w.raw(QStringLiteral("instr(%1, ?) > 0").arg(quoted(company::lineTextColumn())),
                                      {company::companyInfoMarker(i + 1)});
                                return w;
                            }());
        // A company without its row of values is refused by the Word output for that.
        if (!inForm && !inBody && (value.isEmpty() || !everyBlank)) continue;
        out.inForm = out.inForm || (form && (inForm || !value.isEmpty()));
        out.inBody = out.inBody || inBody;
        const QString& name = company::companyInfoColumnNames()[size_t(i)];
        out.named.push_back({QStringLiteral("基本設定の%1").arg(name), held(value)});
        fields << name;
    }
    if (!fields.isEmpty())
        out.step = inTheCompanySettings(
            QStringLiteral("%1を入力し（入力しない項目は空にします）").arg(fields.join(QStringLiteral("、"))));
    return out;
}

// The words that follow the list of a refusal for what is typed in the export window: the one
// step, or the steps in order, then `again` (the command to press once more; none where
// ディクショナリ管理 is to follow).
QString stepsInThisWindow(const std::vector<Named>& steps, const QString& again) {
    if (steps.size() == 1) return CR + QStringLiteral("この画面で") + steps.front().step + again;
    QStringList numbered;
    for (const Named& s : steps) numbered << s.holder + QStringLiteral("：") + s.step;
    return CR + QStringLiteral("この画面で、次の順に入力してください。") + ui::numberedSteps(numbered) +
           (again.isEmpty() ? QString() : CR + again);
}

// Where a preamble's phrase gets its words, from the 種別 page of ディクショナリ管理 on: the
// preamble's text, rewritten in its editor (a shipped regulation's: the marker in its piece; a
// user regulation's: the phrase's row made a text row). The row is the piece that holds it.
QString preamblePhraseTypedAt(db::Connection& conn, const company::ElementKey& key, const DocumentLine& line,
                              const QString& phrase) {
    const QString opened = preambleEditorOpened(conn, key) + QStringLiteral("、");
    if (!company::isUserCode(Kind::Title, key.kiteiCode))
        return opened + QStringLiteral("%1を入れる語句に書き換え、［更新］").arg(company::phraseMarker(phrase));
    return opened + QStringLiteral("%1行目（語句の行）の種別を「文章」にして入れる語句を入力し、［更新］")
                        .arg(line.ketsugou.isEmpty() ? QStringLiteral("1") : line.ketsugou);
}

// The phrases of the regulation whose value the document would print as nothing (empty, NULL,
// or of what shows nothing alone), where their marker stands in a line of the document (whatever
// their 選択フラグ, which an older file's preamble phrases hold otherwise), in document order,
// named after that line's element, with where their value is typed: 埋込語句の設定 of the
// element's article, one step an article; a preamble's phrase, which has no box there, in
// `inPreamble`, with the step of ディクショナリ管理 that rewrites it. Only rows whose value shows
// nothing are read.
std::vector<Named> phraseValues(db::Connection& conn, ElementNames& names, const QString& style, const QString& code,
                                const std::vector<DocumentLine>& lines, std::vector<Named>& steps,
                                std::vector<Named>& inPreamble) {
    const db::Recordset rs =
        variableRows(conn, company::phraseTable(), code, showsNothingIn(db::quoted(company::valueColumn())));
    struct Found {
        int order;
        Named named;
    };
    struct Article {
        int order;
        QString holder, lists;
        QStringList codes;
    };
    std::vector<Found> found;
    std::vector<Article> articles;
    for (int r = 0; r < rs.RecordCount(); ++r) {
        const std::optional<company::VariableHolder> at = company::variableHolderIn(rs, r, style);
        const bool preamble = at && at->kind == Kind::Preamble;
        if (!at || (!preamble && (at->kind == Kind::Article || !company::contains(Kind::Article, at->kind)))) continue;
        const QString phrase = rs.valueAt(r, company::variableCodeColumn()).toString();
        const QString marker = company::phraseMarker(phrase);
        const auto line = std::find_if(lines.begin(), lines.end(), [&](const DocumentLine& l) {
            return l.kind() == at->kind && l.key == at->key && l.text.contains(marker);
        });
        if (line == lines.end()) continue;
        const QString label = rs.valueAt(r, company::labelColumn()).toString();
        const QString holder = names.holder(at->kind, at->key, line->number);
        Named named{holder + QStringLiteral("の埋込語句") +
                        (jptext::showsNoCharacter(label) ? QString() : QStringLiteral("「%1」").arg(label)) +
                        QStringLiteral("〔語句%1〕").arg(phrase),
                    held(rs.valueAt(r, company::valueColumn()).toString())};
        if (preamble) {
            named.holder = holder;
            named.step = preamblePhraseTypedAt(conn, at->key, *line, phrase);
            inPreamble.push_back(std::move(named));
            continue;
        }
        const company::ElementKey article = at->key.upTo(Kind::Article);
        const auto head = std::find_if(lines.begin(), lines.end(),
                                       [&](const DocumentLine& l) { return l.is(Kind::Article) && l.key == article; });
        if (head == lines.end()) continue;
        found.push_back({line->order, std::move(named)});
        auto a = std::find_if(articles.begin(), articles.end(), [&](const Article& x) { return x.order == head->order; });
        if (a == articles.end())
            a = articles.insert(articles.end(), {head->order, names.holder(Kind::Article, article, head->number),
                                                 company::chosenInLists(conn, {Kind::Chapter, Kind::Article}, article), {}});
        a->codes << phrase;
    }
    std::stable_sort(found.begin(), found.end(), [](const Found& a, const Found& b) { return a.order < b.order; });
    std::sort(articles.begin(), articles.end(), [](const Article& a, const Article& b) { return a.order < b.order; });
    for (Article& a : articles) {
        a.codes.sort();
        steps.push_back({{}, {}, a.holder,
                         QStringLiteral("［埋込語句の設定］を押し、%1を選んで［次へ］を押し、Code %2の欄を入力し（入力しないときは"
                                        "空にします）、［更新］を押して［はい］で閉じ、「語句設定（条の指定）」を［閉じる］で閉じます。")
                             .arg(a.lists, a.codes.join(QStringLiteral("、")))});
    }
    std::vector<Named> out;
    for (Found& f : found) out.push_back(std::move(f.named));
    return out;
}

// The regulations another line of the document names (by a reference to its name or to one of
// its elements) whose title in the style -- what the reference prints -- shows nothing: each
// once, as an element of the refusal.
std::vector<Empty> namedTitles(db::Connection& conn, const QString& style, const QString& code,
                               const std::vector<DocumentLine>& lines) {
    const company::Level& title = company::level(Kind::Title);
    const QString target = company::referenceTargetColumn(Kind::Title);
    const db::Where nothing = showsNothingIn(QStringLiteral("k.") + db::quoted(title.documentTextColumn));
    const db::Recordset rs = conn.query(
        QStringLiteral("SELECT r.*, k.%1 AS shown FROM %2 r JOIN %3 k ON k.%4 = r.%5 AND k.%6 = ? WHERE r.%7 = ? AND r.%5 <> ? AND ")
                .arg(db::quoted(title.documentTextColumn), db::quoted(company::referenceTable()), db::quoted(title.table),
                     db::quoted(company::ownCodeColumn()), db::quoted(target), db::quoted(company::styleColumn()),
                     db::quoted(company::regulationColumn())) +
            nothing.sql + QStringLiteral(" ORDER BY Cint(r.%1), r.ID").arg(db::quoted(target)),
        QVariantList{style, code, code} + nothing.params);
    std::vector<Empty> out;
    for (int r = 0; r < rs.RecordCount(); ++r) {
        const QString named = rs.valueAt(r, target).toString();
        if (std::any_of(out.begin(), out.end(), [&](const Empty& e) { return e.key.kiteiCode == named; })) continue;
        const std::optional<company::VariableHolder> at = company::variableHolderIn(rs, r, style);
        if (!at) continue;
        const QString marker =
            company::variableMarker(company::referenceTable(), rs.valueAt(r, company::variableCodeColumn()).toString());
        if (std::none_of(lines.begin(), lines.end(), [&](const DocumentLine& l) {
                return l.kind() == at->kind && l.key == at->key && l.text.contains(marker);
            }))
            continue;
        out.push_back({Kind::Title, company::ElementKey::fromCodes(style, named, {}), {}, {},
                       rs.valueAt(r, QStringLiteral("shown")).toString()});
    }
    return out;
}

// The regulation's own 表示名称, when it shows nothing: every list names the regulation by it.
std::optional<QString> displayNameShowingNothing(db::Connection& conn, const QString& style, const QString& code) {
    const std::optional<company::RegulationRecord> r = company::regulationRecord(conn, style, code);
    if (!r || !jptext::showsNoCharacter(r->name)) return std::nullopt;
    return r->name;
}

// The regulation as the lists name it, chosen in the list of the export window.
QString chosenThere(db::Connection& conn, const QString& style, const QString& code, bool nameShowsNothing) {
    if (!nameShowsNothing) return company::quotedKiteiName(conn, style, code);
    QString list = company::level(Kind::Title).listCaption;
    list.remove(QLatin1Char(':'));
    return QStringLiteral("表示名称を入力したCode %1の%2").arg(code, list);
}

}  // namespace

db::Where showsNoText() {
    const db::Where headingless = company::headinglessRows();
    db::Where w;
    w.raw(QStringLiteral("e.%1 = '' AND e.%2 NOT IN (?, ?)").arg(quoted(company::templateColumn()), quoted(company::kindColumn())),
          {company::kindCode(Kind::Article), company::kindCode(Kind::Terminator)});
    w.also(showsNothingIn(QStringLiteral("e.") + quoted(company::lineTextColumn())));
    w.raw(QStringLiteral("NOT (%1)").arg(headingless.sql), headingless.params);
    return w;
}

QString emptyTextRefusal(db::Connection& conn, const QString& into, const QString& style, const QString& code,
                         std::vector<int> orders) {
    // What is typed in the export window itself: the company values, then the phrases.
    CompanyValuesNamed company = companyValues(conn, std::nullopt, std::nullopt);
    std::vector<Named> window = std::move(company.named);
    std::vector<Named> windowSteps;
    if (!company.step.isEmpty()) windowSteps.push_back({{}, {}, QStringLiteral("基本設定"), company.step});
    const std::optional<QString> displayName = displayNameShowingNothing(conn, style, code);
    // What the document prints of other regulations, and the phrases, are read from its lines
    // only where a value of theirs shows nothing.
    const bool phrases = db::exists(conn, company::phraseTable(), [&] {
        db::Where w = company::ElementKey::fromCodes(QString(), code, {}).regulationRows();
        w.also(showsNothingIn(quoted(company::valueColumn())));
        return w;
    }());
    std::sort(orders.begin(), orders.end());
    orders.erase(std::unique(orders.begin(), orders.end()), orders.end());
    std::vector<DocumentLine> lines;
    auto readTheLines = [&] {
        if (lines.empty())
            lines = readLines(conn, into, regulationLines(style, code), LinePart::Place | LinePart::Regulation | LinePart::Words);
    };
    DocumentNumbers numbers(conn);
    ElementNames names(conn, numbers, style);
    std::vector<Empty> empties;
    if (!orders.empty() || phrases) {
        readTheLines();
        numbers.takeLines(code, lines);
    }
    // A preamble's phrase is rewritten in ディクショナリ管理, with the preamble out of the
    // composition meanwhile: its editor changes no phrase of a preamble in use.
    std::vector<Named> inPreamble;
    if (phrases)
        for (Named& n : phraseValues(conn, names, style, code, lines, windowSteps, inPreamble)) window.push_back(std::move(n));
    // Each empty line's element, named by the numbers these lines give it; a piece whose own
    // line holds no number takes its element's.
    for (size_t i = 0, at = 0; i < lines.size() && at < orders.size(); ++i) {
        const DocumentLine& l = lines[i];
        if (l.order != orders[at]) continue;
        ++at;
        const std::optional<Kind> kind = l.kind();
        if (!kind) continue;
        Empty e{*kind, l.key, l.number, l.ketsugou, l.text};
        for (size_t j = i; e.number.isNull() && j-- > 0 && lines[j].shubetsu == l.shubetsu && lines[j].key == l.key;)
            e.number = lines[j].number;
        empties.push_back(std::move(e));
    }
    // The titles of other regulations a reference prints, where one shows nothing.
    if (db::exists(conn, company::level(Kind::Title).table, [&] {
            db::Where w;
            w.eq(company::styleColumn(), style);
            w.also(showsNothingIn(quoted(company::level(Kind::Title).documentTextColumn)));
            return w;
        }())) {
        readTheLines();
        for (Empty& e : namedTitles(conn, style, code, lines)) empties.push_back(std::move(e));
    }
    if (window.empty() && empties.empty() && !displayName && inPreamble.empty()) return {};

    // What is typed in ディクショナリ管理: the preamble's phrases, each text in document order, then
    // the regulation's 表示名称.
    const company::ElementKey regulation = company::ElementKey::fromCodes(style, code, {});
    std::vector<Named> dictionaryNamed = std::move(inPreamble);
    const bool preamblePhrases = !dictionaryNamed.empty();
    for (const Empty& e : empties)
        dictionaryNamed.push_back({emptyNamed(conn, names, e), held(e.text), holderOf(conn, names, e), typedAt(conn, e)});
    if (displayName)
        dictionaryNamed.push_back(
            {company::chosenInLists(conn, {Kind::Title}, regulation) + QStringLiteral("の表示名称"), held(*displayName),
             company::chosenInLists(conn, {Kind::Title}, regulation),
             QStringLiteral("種別「%1」を選んで［次へ］を押し、「規則・規程・協定」の設定でCode %2の行を選び、［編集］を押して"
                            "表示名称を入力し、［更新］")
                 .arg(company::level(Kind::Title).name, code)});

    const QString there = chosenThere(conn, style, code, displayName.has_value());
    // The preamble taken out of the composition first, and put back after.
    const QString composition = composition::backToRegulationView(conn, regulation) +
                                composition::rowViewTitle(company::RowView::Regulation) + QStringLiteral("の");
    // Each stage of that way on a line of its own.
    const QString takenOut =
        preamblePhrases ? CR + QStringLiteral("前文の埋込語句には、前文の文を書き換えて語句を入れます。使われている前文は書き換えられないので、"
                                              "先にメイン画面の") +
                              composition +
                              QStringLiteral("前文の最初の行で「選択解除」を選んで［処理］を押し、［はい］、［解除］の順に押して、"
                                             "作成・改訂の画面を閉じます。") +
                              CR
                        : QString();
    const QString putBack =
        preamblePhrases ? composition + QStringLiteral("一番上の行で「前文を追加」を選んで［処理］を押し、［はい］を押して、"
                                                       "「追加」の画面で前文を選んで［追加］を押してから［閉じる］で閉じ、作成・改訂の画面を"
                                                       "閉じてから、")
                        : QString();
    const QString outOfReach = preamblePhrases ? compositionAndDictionaryOutOfReach() : dictionaryOutOfReach();
    const QString dictionary =
        takenOut + QStringLiteral("それから、メイン画面の［ディクショナリ管理］で文章形式「%1」を選んで［次へ］を押し、")
                       .arg(company::styleCaption(style));
    const QString back = (preamblePhrases ? CR : QString()) +
                         QStringLiteral("そのあと、ディクショナリ管理で開いた画面をすべて閉じてメイン画面に戻り、%1［データをWordへ送る］で"
                                        "%2を選んで、もう一度［データ作成］を押してください。")
                             .arg(putBack, there);
    // One text alone is named in one sentence.
    if (window.empty() && dictionaryNamed.size() == 1) {
        const Named& n = dictionaryNamed.front();
        return n.what + QStringLiteral("が%1なので、データを作成できません。").arg(n.holds.isEmpty() ? QStringLiteral("空") : n.holds) +
               outOfReach + dictionary + n.step + QStringLiteral("してください。") + back;
    }
    QStringList named;
    for (const Named& n : window) named << n.entry();
    for (const Named& n : dictionaryNamed) named << n.entry();
    QString text = QStringLiteral("次の箇所が空なので、データを作成できません。") + CR + ui::listedAtMost(named, kEmptyTextsNamedAtMost);
    const QString again = QStringLiteral("それから、もう一度［データ作成］を押してください。");
    if (!windowSteps.empty()) text += stepsInThisWindow(windowSteps, dictionaryNamed.empty() ? again : QString());
    if (dictionaryNamed.empty()) return text;
    QStringList steps;
    for (const Named& n : dictionaryNamed)
        if (steps.size() < kEmptyTextsNamedAtMost) steps << n.holder + QStringLiteral("：") + n.step + QStringLiteral("します。");
    return text + CR + outOfReach + CR + dictionary +
           QStringLiteral("次の順に入力してください。一つ入力したら、開いた設定の画面を［閉じる］で閉じて、種別を選ぶ画面に戻ります。") +
           ui::numberedSteps(steps) + CR + back;
}

QString blankCompanyValueRefusal(db::Connection& conn, std::optional<CompanyForm> form, const std::optional<Body>& body) {
    const CompanyValuesNamed values = companyValues(conn, form, body);
    if (values.named.empty()) return {};
    QStringList named;
    for (const Named& n : values.named) named << n.entry();
    QStringList document;
    if (values.inForm && form)
        document << (*form == CompanyForm::Notification ? QStringLiteral("就業規則届と意見書")
                     : *form == CompanyForm::Cover     ? QStringLiteral("表紙")
                                                       : QStringLiteral("協定の署名欄"));
    if (values.inBody) document << QStringLiteral("本文");
    return QStringLiteral("次の箇所が空なので、%1を作成できません。").arg(document.join(QStringLiteral("と"))) + CR +
           named.join(CR) +
           stepsInThisWindow({{{}, {}, QStringLiteral("基本設定"), values.step}},
                             QStringLiteral("それから、もう一度［データをWordへ送る］を押してください。"));
}

QString unchosenPartyRefusal(db::Connection& conn, PartyUse use) {
    const std::optional<QString> party = workersParty(conn);
    // A company without the row is refused as one without its settings.
    if (!party || company::partyOption(*party) >= 0) return {};
    const QString cannot = use == PartyUse::PartyLine    ? QStringLiteral("協定の労働者側の当事者を書き入れられません")
                           : use == PartyUse::Signatures ? QStringLiteral("協定の署名欄を作成できません")
                                                         : QStringLiteral("意見書を作成できません");
    // An agreement is signed by the union or the employees' representative alone.
    const QString choices = company::partyChoices(use == PartyUse::OpinionLetter);
    return QStringLiteral("基本設定の「代表労働者の選択」が選ばれていないので、%1。").arg(cannot) + CR +
           QStringLiteral("この画面で") + inTheCompanySettings(QStringLiteral("「代表労働者の選択」で%1を選び").arg(choices)) +
           QStringLiteral("それから、もう一度［%1］を押してください。")
               .arg(use == PartyUse::PartyLine ? QStringLiteral("設定項目の置換") : QStringLiteral("データをWordへ送る"));
}

}  // namespace exporting
