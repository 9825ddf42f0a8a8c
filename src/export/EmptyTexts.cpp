#include "export/EmptyTexts.h"

#include <algorithm>

#include "company/Kihon.h"
#include "company/Levels.h"
#include "company/OneCode.h"
#include "company/Schema.h"
#include "export/DocumentData.h"
#include "export/DocumentLines.h"
#include "export/DocumentNumbers.h"
#include "export/ElementNames.h"
#include "export/ExportWindows.h"
#include "globals/Checks.h"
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

// What it holds: 空, or what shows nothing named by its code points, so that a character that
// shows nothing is told apart (never 「」 around nothing).
QString heldWords(const Empty& e) {
    if (jptext::codePointsShowingNothing(e.text).isEmpty()) return QStringLiteral("空");
    return nothingShownName(e.text) + QStringLiteral("だけ");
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
    return QStringLiteral("種別「%1」を選んで［次へ］を押し、「規則・規程・協定」の設定で%2を選び、［前文の編集］を押して"
                          "%3%4を入力し、［更新］")
        .arg(company::level(Kind::Title).name, company::chosenInLists(conn, {Kind::Title}, e.key),
             e.piece.isEmpty() ? QString() : QStringLiteral("%1番目の").arg(e.piece), typedField(e.kind));
}

}  // namespace

db::Where showsNoText() {
    const QString text = quoted(company::lineTextColumn());
    const db::Where headingless = company::headinglessRows();
    QStringList usual;
    QVariantList params{company::kindCode(Kind::Article), company::kindCode(Kind::Terminator)};
    for (const auto& [first, last] : usualBeginnings()) {
        usual << QStringLiteral("unicode(e.%1) BETWEEN ? AND ?").arg(text);
        params << qint64(first) << qint64(last);
    }
    params << showingPattern();
    db::Where w;
    w.raw(QStringLiteral("e.%1 = '' AND e.%2 NOT IN (?, ?) AND (e.%3 = '' OR NOT (%4) AND e.%3 NOT GLOB ?)")
              .arg(quoted(company::templateColumn()), quoted(company::kindColumn()), text,
                   usual.join(QStringLiteral(" OR "))),
          params);
    w.raw(QStringLiteral("NOT (%1)").arg(headingless.sql), headingless.params);
    return w;
}

QString emptyTextRefusal(db::Connection& conn, const QString& into, const QString& style, const QString& code,
                         std::vector<int> orders) {
    std::sort(orders.begin(), orders.end());
    orders.erase(std::unique(orders.begin(), orders.end()), orders.end());
    const std::vector<DocumentLine> lines =
        readLines(conn, into, regulationLines(style, code), LinePart::Place | LinePart::Regulation | LinePart::Words);
    // Each empty line's element, named by the numbers these lines give it; a piece whose own
    // line holds no number takes its element's.
    std::vector<Empty> empties;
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
    DocumentNumbers numbers(conn);
    numbers.takeLines(code, lines);
    ElementNames names(conn, numbers, style);
    const QString regulation = company::kiteiDisplayName(conn, style, code);
    const QString dictionary =
        QStringLiteral("それから、メイン画面の［ディクショナリ管理］で文章形式「%1」を選んで［次へ］を押し、")
            .arg(company::styleCaption(style));
    const QString back = QStringLiteral("そのあと、ディクショナリ管理で開いた画面をすべて閉じてメイン画面に戻り、［データをWordへ送る］で"
                                        "「%1」を選んで、もう一度［データ作成］を押してください。")
                             .arg(regulation);
    if (empties.size() == 1)
        return emptyNamed(conn, names, empties.front()) + QStringLiteral("が%1なので、データを作成できません。").arg(heldWords(empties.front())) +
               dictionaryOutOfReach() + dictionary + typedAt(conn, empties.front()) + QStringLiteral("してください。") +
               back;
    QStringList named, steps;
    for (const Empty& e : empties) {
        const QString held = heldWords(e);
        named << emptyNamed(conn, names, e) + (e.text.isEmpty() ? QString() : QStringLiteral("：") + held);
        if (steps.size() < kEmptyTextsNamedAtMost)
            steps << holderOf(conn, names, e) + QStringLiteral("：") + typedAt(conn, e) + QStringLiteral("します。");
    }
    return QStringLiteral("次の箇所が空なので、データを作成できません。") + CR +
           ui::listedAtMost(named, kEmptyTextsNamedAtMost) + CR + dictionaryOutOfReach() + CR + dictionary +
           QStringLiteral("次の順に入力してください。一つ入力したら、開いた設定の画面を［閉じる］で閉じて、種別を選ぶ画面に戻ります。") +
           ui::numberedSteps(steps) + CR + back;
}

QString blankCompanyValueRefusal(db::Connection& conn) {
    const company::KihonRow row = company::readKigyou(conn);
    QStringList named;
    for (int i = 0; i < company::kKihonFields; ++i) {
        const QString& value = row.fields[size_t(i)];
        if (!value.isEmpty() && jptext::showsNoCharacter(value))
            named << QStringLiteral("%1（%2）").arg(company::companyInfoColumnNames()[size_t(i)],
                                                  jptext::codePointsShowingNothing(value).join(QStringLiteral("・")));
    }
    if (named.isEmpty()) return {};
    return QStringLiteral("基本設定の次の項目は空白や見えない文字だけで、文書に何も印刷されないので、データを作成できません。") + CR +
           named.join(CR) + CR +
           QStringLiteral("この画面の［基本設定・日付設定］を押し、「各種設定」の［基本設定の編集］を押して、これらの項目を入力し"
                          "（入力しない項目は空にします）、［更新］を押してください。それから「各種設定」を［閉じる］で閉じて、"
                          "もう一度［データ作成］を押してください。");
}

}  // namespace exporting
