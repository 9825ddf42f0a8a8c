#include "export/EmptyTexts.h"

#include <algorithm>

#include "company/Levels.h"
#include "company/Schema.h"
#include "company/Sekoubi.h"
#include "export/DocumentData.h"
#include "export/DocumentLines.h"
#include "export/DocumentNumbers.h"
#include "export/ElementNames.h"
#include "export/ExportWindows.h"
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
// is none of those that show nothing.
const QString& showingPattern() {
    static const QString pattern = [] {
        QString p = QStringLiteral("*[^");
        for (const auto& [first, last] : jptext::showsNothingRanges()) {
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

// The stretches of code points between those that show nothing in which the texts of a
// regulation usually begin (あ, ア, 一, ★, （, A): a text that begins in one of them shows, and
// is never matched against the pattern.
const std::vector<std::pair<char32_t, char32_t>>& usualBeginnings() {
    static const std::vector<std::pair<char32_t, char32_t>> gaps = [] {
        const auto& nothing = jptext::showsNothingRanges();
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

// What an element prints after its number, as the refusal names it: the article's heading,
// the chapter's name, the words of any other element.
struct PrintedWords {
    Kind kind;
    const char* words;
};
constexpr PrintedWords kPrintedWords[] = {{Kind::Article, "見出し"}, {Kind::Chapter, "章名"}};
QString printedWords(Kind kind) {
    for (const PrintedWords& p : kPrintedWords)
        if (p.kind == kind) return QString::fromUtf8(p.words);
    return QStringLiteral("文章");
}

// The field a level's text is typed in: the article's 正式名称, which its document prints,
// else the level's own text, labelled with its caption.
QString typedField(Kind kind) {
    const company::Level& L = company::level(kind);
    return L.documentTextColumn != L.textColumn ? L.documentTextColumn : L.caption;
}

// An element that prints nothing, or the piece of one (its 結合 among several; empty for the
// element's whole text): its level, its codes and its number.
struct Empty {
    Kind kind;
    company::ElementKey key;
    QVariant number;
    QString piece;
};

// What is empty, as the refusal names it: 第２章〔章02〕の章名（章）, 第８条第１項〔条0008・項01〕の
// 文章（項）の結合1の行.
QString emptyNamed(ElementNames& names, const Empty& e) {
    return names.holder(e.kind, e.key, e.number) +
           QStringLiteral("の%1（%2）").arg(printedWords(e.kind), typedField(e.kind)) +
           (e.piece.isEmpty() ? QString() : QStringLiteral("の結合%1の行").arg(e.piece));
}

// Where the text is typed, from the 種別 page of ディクショナリ管理 on, up to the ［更新］ that
// stores it: the element's row (or the row of its piece) on its level's page, the preamble on
// its regulation's page.
QString typedAt(db::Connection& conn, const Empty& e) {
    const company::Level& L = company::level(e.kind);
    const std::vector<Kind>& pages = company::choosableKinds();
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
    QVariantList params{company::kindCode(Kind::Title), company::kindCode(Kind::Article),
                        company::kindCode(Kind::Terminator)};
    for (const auto& [first, last] : usualBeginnings()) {
        usual << QStringLiteral("unicode(e.%1) BETWEEN ? AND ?").arg(text);
        params << qint64(first) << qint64(last);
    }
    params << showingPattern();
    db::Where w;
    w.raw(QStringLiteral("e.%1 = '' AND e.%2 NOT IN (?, ?, ?) AND (e.%3 = '' OR NOT (%4) AND e.%3 NOT GLOB ?)")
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
        readLines(conn, into, regulationLines(style, code), LinePart::Place | LinePart::Regulation);
    // Each empty line's element, named by the numbers these lines give it; a piece whose own
    // line holds no number takes its element's.
    std::vector<Empty> empties;
    for (size_t i = 0, at = 0; i < lines.size() && at < orders.size(); ++i) {
        const DocumentLine& l = lines[i];
        if (l.order != orders[at]) continue;
        ++at;
        const std::optional<Kind> kind = l.kind();
        if (!kind) continue;
        Empty e{*kind, l.key, l.number, l.ketsugou};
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
        return emptyNamed(names, empties.front()) + QStringLiteral("が空なので、データを作成できません。") +
               dictionaryOutOfReach() + dictionary + typedAt(conn, empties.front()) + QStringLiteral("してください。") +
               back;
    QStringList named, steps;
    for (const Empty& e : empties) {
        named << emptyNamed(names, e);
        if (steps.size() < kEmptyTextsNamedAtMost)
            steps << names.holder(e.kind, e.key, e.number) + QStringLiteral("：") + typedAt(conn, e) + QStringLiteral("します。");
    }
    return QStringLiteral("次の箇所が空なので、データを作成できません。") + CR +
           ui::listedAtMost(named, kEmptyTextsNamedAtMost) + CR + dictionaryOutOfReach() + CR + dictionary +
           QStringLiteral("次の順に入力してください。一つ入力したら、開いた設定の画面を［閉じる］で閉じて、種別を選ぶ画面に戻ります。") +
           ui::numberedSteps(steps) + CR + back;
}

}  // namespace exporting
