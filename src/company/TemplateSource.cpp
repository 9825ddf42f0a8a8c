/*
 * Turns a folder of plain text sources into the rows of a new template database. The four tables
 * given as rows and the regulation texts are first read into memory, each file checked on its own
 * as it is added. finish() then checks what needs several files at once: it resolves the
 * references and compares the two writing styles with each other. write() refuses to run before
 * finish() has succeeded, and each later addition takes that state back. A fault in the source is
 * thrown as a TemplateError with file and line, so reading stops at the first one. buildTemplate()
 * runs the whole chain and puts the result in place through a temporary file.
 */
#include "company/TemplateSource.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>
#include <map>
#include <optional>
#include <set>

#include "company/Levels.h"
#include "company/markers.h"
#include "company/schema.h"
#include "platform/db/Connection.h"
#include "platform/jptext/jptext.h"

namespace company {

// ---------------------------------------------------------------------------------------
// Errors and fixed lists

TemplateError::TemplateError(const QString& file, int line, const QString& message)
    : std::runtime_error((file.isEmpty() ? message
                                         : line > 0 ? QStringLiteral("%1:%2: %3").arg(file).arg(line).arg(message)
                                                    : QStringLiteral("%1: %2").arg(file, message))
                             .toStdString()),
      m_file(file),
      m_line(line),
      m_message(message) {}

// Reverses the toStdString() of the constructor: both sides are UTF-8, so Japanese text in the
// message survives the way through std::runtime_error.
QString TemplateError::text() const { return QString::fromStdString(what()); }

// The pairs of 種別 and Code that addTable() demands of 作成データ選択肢. They are compared as text with the
// fields of the table, so a field "01" would not satisfy "1". The list is built once and handed
// out by reference.
const std::vector<RowViewActions>& rowViewActions() {
    static const std::vector<RowViewActions> list = {
        {QStringLiteral("1"), {QStringLiteral("3"), QStringLiteral("4")}},
        {QStringLiteral("10"), {QStringLiteral("2"), QStringLiteral("3")}},
        {QStringLiteral("2"), {QStringLiteral("2"), QStringLiteral("3")}},
        {QStringLiteral("3"), {QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5")}},
        {QStringLiteral("4"), {QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5")}},
        {QStringLiteral("5"), {QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5")}},
        {QStringLiteral("6"),
         {QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6")}},
        {QStringLiteral("7"),
         {QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6")}},
    };
    return list;
}

namespace {

// These names serve as file names too: addTable() strips ".tsv" and looks up the rest here, so
// 文章形式.tsv fills the table 文章形式.
const QString kStyleTable = QStringLiteral("文章形式");
const QString kActionTable = QStringLiteral("作成データ選択肢");
const QString kCompanyTable = QStringLiteral("企業情報");
const QString kPartyTable = QStringLiteral("代表労働者の選択");

// One list for three uses: what addTable() accepts, what finish() demands, and the order in which
// write() fills the tables.
QStringList rowTables() { return {kStyleTable, kActionTable, kCompanyTable, kPartyTable}; }

// Limits that the editors of the program enforce on the same fields.
constexpr int kNameBytes = 80;       // 規程.規程, 規程.正式名称
// This limit, like those of the names and phrases, is measured with jptext::sjisLength, not with
// QString::size(), so a text has to be judged by its encoded length.
constexpr int kPreambleBytes = 250;  // one piece of 前文
constexpr int kPhraseBytes = 80;     // 設定内容, 表示名称
// Counts the first line too: 前文 and up to six lines of + or / after it.
constexpr int kPreamblePieces = 7;   // the editor of a shipped regulation's preamble
constexpr int kPieces = 15;          // the writers of the Word output
// level() applies this to 丸 and イロハ alone; 項 and 号 are bounded by their codes, 01 to 69.
constexpr int kSubItems = 20;        // ①..⑳ and イ..ネ

// Element kinds (種別) of the levels.
constexpr int kPreamble = 10, kParagraph = 4, kItem = 5, kMaru = 6, kIroha = 7;

// The kinds 4 to 7 follow each other down the tree, so level() names the missing parent with
// levelWord(kind - 1): for 丸 (6) that is 号 (5). An unlisted kind comes back as its number.
QString levelWord(int kind) {
    switch (kind) {
    case kPreamble: return QStringLiteral("前文");
    case kParagraph: return QStringLiteral("項");
    case kItem: return QStringLiteral("号");
    case kMaru: return QStringLiteral("丸");
    case kIroha: return QStringLiteral("イロハ");
    }
    return QString::number(kind);
}

// Takes ASCII digits alone, where QChar::isDigit would let full-width ones pass. The fixed width
// matters to the callers: with equal lengths, comparing codes as strings gives the numeric order
// ("09" < "10"), and the range and order checks of the parser rest on that.
bool isDigits(const QString& s, int n) {
    if (s.size() != n) return false;
    for (QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

// A full-width space (U+3000) is no blank here: it neither ends a word nor is trimmed, so it stays
// part of a name or a text.
bool isBlank(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); }

// The second loop stops at b, so a string of nothing but blanks gives an empty one and not a
// negative length.
QString trimBlanks(const QString& s) {
    int b = 0, e = s.size();
    while (b < e && isBlank(s.at(b))) ++b;
    while (e > b && isBlank(s.at(e - 1))) --e;
    return s.mid(b, e - b);
}

// Takes the first word (up to a blank) off rest; rest keeps what follows, trimmed.
QString takeWord(QString& rest) {
    // With rest "01 総則 細則" this returns "01" and leaves "総則 細則". An empty rest gives an empty
    // word, which the callers' isDigits() refuses. A rest that is not blank gives at least one
    // character, so a loop that runs until rest is empty comes to an end.
    rest = trimBlanks(rest);
    int i = 0;
    while (i < rest.size() && !isBlank(rest.at(i))) ++i;
    QString w = rest.left(i);
    rest = trimBlanks(rest.mid(i));
    return w;
}

// Looks for the two ASCII quotes; the Japanese brackets 「」 and full-width quotes pass.
bool hasQuote(const QString& s) { return s.contains(QLatin1Char('"')) || s.contains(QLatin1Char('\'')); }

// Empty lines are kept, so index + 1 is the line number that the messages give. Files with CRLF
// and LF read alike.
QStringList splitLines(const QString& content) {
    QStringList lines = content.split(QLatin1Char('\n'));
    for (QString& l : lines)
        if (l.endsWith(QLatin1Char('\r'))) l.chop(1);
    // A byte order mark would otherwise cling to the first word, and 規程 or the first column name
    // would not be recognised.
    if (!lines.isEmpty() && lines.first().startsWith(QChar(0xFEFF))) lines.first().remove(0, 1);
    return lines;
}

// ---------------------------------------------------------------------------------------
// The model of one regulation file

struct Piece {
    // Stays empty for a template slot, since piece() returns before setting it. A slot therefore
    // yields no markers and all its marker flags are written as 0.
    QString text;
    QString tmpl;  // template number, empty for none
    // True for a piece written with /. For the first piece of an element the value is provisional
    // until closeElement() settles it.
    bool newParagraph = false;
    int line = 0;
};

// An element from 項 down to イロハ, or the preamble. The children are held by value, so adding to a
// vector of nodes may move the ones already in it; the parser must not keep a pointer to a sibling
// across such an addition.
struct Node {
    int kind = 0;
    QString code;
    int line = 0;
    std::vector<Piece> pieces;
    std::vector<Node> children;
};

// The code is unique in the whole regulation and not just in its chapter, which is why
// findArticle() and the messages can name an article without its chapter.
struct Article {
    QString code, heading;
    int line = 0;
    std::vector<Node> paragraphs;
};

// Code 00 stands for articles outside any chapter; such a chapter is the only one of its
// regulation and may have an empty title.
struct Chapter {
    QString code, title;
    int line = 0;
    std::vector<Article> articles;
};

// Where a marker stands: the element's codes, kind and piece ("" for a single row).
struct Location {
    // Codes below the element stay unset: a marker in a 号 has sho, jo, kou and gou but no maru or
    // iroha. In the preamble none of them is set and kind alone tells the place.
    QString sho, jo, kou, gou, maru, iroha;
    int kind = 0;
    QString piece;
    // The piece counts as well, so one marker in pieces 1 and 2 of the same paragraph stands in
    // two places.
    bool operator==(const Location& o) const {
        return sho == o.sho && jo == o.jo && kou == o.kou && gou == o.gou && maru == o.maru && iroha == o.iroha &&
               kind == o.kind && piece == o.piece;
    }
    // The chapter is left out of the wording; the article's code identifies it within the
    // regulation.
    QString describe() const {
        if (kind == kPreamble) return QStringLiteral("前文") + (piece.isEmpty() ? QString() : QStringLiteral(" piece ") + piece);
        QString s = QStringLiteral("条 %1 項 %2").arg(jo, kou);
        if (!gou.isEmpty()) s += QStringLiteral(" 号 ") + gou;
        if (!maru.isEmpty()) s += QStringLiteral(" 丸 ") + maru;
        if (!iroha.isEmpty()) s += QStringLiteral(" イロハ ") + iroha;
        if (!piece.isEmpty()) s += QStringLiteral(" piece ") + piece;
        return s;
    }
};

// One occurrence of a marker, with the line of the piece that holds it, which may differ from the
// line where its element begins.
struct Use {
    Location at;
    int line = 0;
};

// The owner is not known when the 語句 line is read, since the text holding the marker may come
// before or after it; collectMarkers() fills it in at the end.
struct PhraseDecl {
    QString code, name, value;  // value: the marker itself when unset
    int line = 0;
    Location owner;
};

// The target columns 変換参照■規程Code .. 変換参照■号の細分イロハCode and its kind.
struct Target {
    // Indexed like the keys of reference(): 0 for 規程, 1 for 章, 2 for 条, down to 6 for イロハ. The
    // kind is the index of the last key plus one, so 項 gives 4 and イロハ 7, the same numbers as
    // kParagraph to kIroha.
    QString cols[7];
    int kind = 0;
    bool operator==(const Target& o) const {
        for (int i = 0; i < 7; ++i)
            if (cols[i] != o.cols[i]) return false;
        return kind == o.kind;
    }
};

// Passes through three stages: reference() stores the keys as written, collectMarkers() adds the
// owner, and finish() resolves the target, which needs the other regulations of the style. The
// text in spec is kept for a message.
struct RefDecl {
    QString code, spec;
    int line = 0;
    Location owner;
    std::vector<std::pair<int, QString>> keys;  // level index 0..6 and code
    Target target;
};

// file, style and code come from the path before parsing starts. A line of 0 means that the 規程
// line has not been read yet.
struct Regulation {
    QString file, style, code, name, formal, shubetsu;
    int line = 0;
    bool hasPreamble = false;
    Node preamble;
    std::vector<Chapter> chapters;
    std::vector<PhraseDecl> phrases;
    std::vector<RefDecl> refs;
};

// rows[i] was read from line lines[i], and its fields stand in the order of this file's header,
// not in that of the schema. Whoever reads a field has to go through columns.
struct RowTable {
    QString file;
    int line = 0;  // header line
    QStringList columns;
    std::vector<QStringList> rows;
    std::vector<int> lines;
};

// Tells whether the piece is one marker and nothing else: "★0012★" gives "1", the same with ☆
// gives "3", while "★0012★は" has text around the marker and gives "0". A template slot is tested
// first because its text is empty.
QString joinKind(const Piece& p) {
    if (!p.tmpl.isEmpty()) return QStringLiteral("4");
    const QStringList phrases = markerCodes(p.text, kPhraseMark);
    if (phrases.size() == 1 && p.text == phraseMarker(phrases.first())) return QStringLiteral("1");
    const QStringList basics = markerCodes(p.text, kBasicMark);
    if (basics.size() == 1 && p.text == basicMarker(basics.first())) return QStringLiteral("3");
    return QStringLiteral("0");
}

// ---------------------------------------------------------------------------------------
// The parser of one regulation file

class RegulationParser {
public:
    // The caller must have set file, style and code in r: the messages use the file, and header()
    // compares the code. The state is not reset between files, so each file needs a parser of its
    // own.
    RegulationParser(Regulation& r) : m_r(r) {}

    // Feeds the lines to directive() one by one and then makes the checks that need the end of the
    // file. A # begins a comment at the start of a line only; later in a line it belongs to the
    // text.
    void parse(const QStringList& lines) {
        for (int i = 0; i < lines.size(); ++i) {
            m_line = i + 1;
            const QString raw = lines.at(i);
            const QString t = trimBlanks(raw);
            if (t.isEmpty() || t.startsWith(QLatin1Char('#'))) continue;
            QString rest = t;
            const QString word = takeWord(rest);
            directive(word, rest);
        }
        // directive() already refuses a first directive other than 規程, so this is reached by a
        // file of nothing but blank lines and comments.
        if (m_r.line == 0) fail(0, QStringLiteral("the file holds no regulation (first line: 規程 <code> <表示名称>)"));
        // An element is normally closed by the directive that follows it. The last element,
        // article and chapter have no such successor and are closed here.
        closeElement();
        if (m_r.formal.isEmpty()) fail(m_r.line, QStringLiteral("正式名称 is missing"));
        if (m_r.shubetsu.isEmpty()) fail(m_r.line, QStringLiteral("文章種別 is missing"));
        if (m_r.chapters.empty()) fail(m_r.line, QStringLiteral("the regulation has no chapter (章)"));
        closeArticle();
        closeChapter();
        // Comes last because 語句 and 参照 lines may stand anywhere after the header, before or after
        // the text with their marker.
        collectMarkers();
    }

private:
    // A throw leaves the Regulation half filled. That does no harm, as addRegulation() parses into
    // a local object and stores it only after parse() returns.
    [[noreturn]] void fail(int line, const QString& message) const { throw TemplateError(m_r.file, line, message); }
    [[noreturn]] void fail(const QString& message) const { fail(m_line, message); }

    // The word must match exactly and end at a blank: "+ 文" continues an element, but "+文" is one
    // word and an unknown directive.
    void directive(const QString& word, QString rest) {
        if (m_r.line == 0 && word != QStringLiteral("規程"))
            fail(QStringLiteral("the first line must be 規程 <code> <表示名称>"));
        if (word == QStringLiteral("規程")) return header(rest);
        if (word == QStringLiteral("正式名称")) return formalName(rest);
        if (word == QStringLiteral("文章種別")) return kind(rest);
        if (word == QStringLiteral("前文")) return preamble(rest);
        if (word == QStringLiteral("章")) return chapter(rest);
        if (word == QStringLiteral("条")) return article(rest);
        if (word == QStringLiteral("項")) return level(kParagraph, rest);
        if (word == QStringLiteral("号")) return level(kItem, rest);
        if (word == QStringLiteral("丸")) return level(kMaru, rest);
        if (word == QStringLiteral("イロハ")) return level(kIroha, rest);
        if (word == QLatin1String("+")) return morePiece(false, rest);
        if (word == QLatin1String("/")) return morePiece(true, rest);
        if (word == QStringLiteral("語句")) return phrase(rest);
        if (word == QStringLiteral("参照")) return reference(rest);
        fail(QStringLiteral("unknown directive '%1'").arg(word));
    }

    // Setting m_r.line is the last step, and it opens the file to all other directives.
    void header(QString rest) {
        if (m_r.line != 0) fail(QStringLiteral("a second 規程 line (one regulation per file)"));
        const QString code = takeWord(rest);
        if (!isDigits(code, 2) || code < QLatin1String("01") || code > QLatin1String("69"))
            fail(QStringLiteral("regulation code '%1' is not two digits from 01 to 69").arg(code));
        // finish() and write() take the code from the file name, so the two must agree or the
        // regulation would be stored under another code than its header states.
        if (code != m_r.code)
            fail(QStringLiteral("regulation code %1 does not match the file name (%2.txt)").arg(code, m_r.code));
        checkName(rest, QStringLiteral("表示名称"));
        m_r.name = rest;
        m_r.line = m_line;
    }

    // Shared by 表示名称 and 正式名称. By refusing an empty text it also lets formalName() take a
    // non-empty field as the sign that the line was already given.
    void checkName(const QString& text, const QString& what) {
        if (text.isEmpty()) fail(QStringLiteral("%1 is missing").arg(what));
        if (jptext::sjisLength(text) > kNameBytes)
            fail(QStringLiteral("%1 is longer than %2 bytes").arg(what).arg(kNameBytes));
        if (hasQuote(text)) fail(QStringLiteral("%1 holds a quote character").arg(what));
        noMarkers(text, what);
    }

    // Stricter than checkMarkers(): a single mark character is refused here, even when no four
    // digits follow it.
    void noMarkers(const QString& text, const QString& what) {
        for (QChar m : {kPhraseMark, kBasicMark, kReferenceMark})
            if (text.contains(m)) fail(QStringLiteral("%1 may hold no %2 marker").arg(what, QString(m)));
    }

    // 正式名称 and 文章種別 may come in either order, but both before any text.
    void beforeContent(const QString& what) {
        if (m_r.hasPreamble || !m_r.chapters.empty())
            fail(QStringLiteral("%1 belongs before the preamble and the chapters").arg(what));
    }

    void formalName(const QString& rest) {
        if (!m_r.formal.isEmpty()) fail(QStringLiteral("a second 正式名称 line"));
        beforeContent(QStringLiteral("正式名称"));
        checkName(rest, QStringLiteral("正式名称"));
        m_r.formal = rest;
    }

    // The value is kept as text and written as it stands; an empty m_r.shubetsu means the line has
    // not been seen.
    void kind(const QString& rest) {
        if (!m_r.shubetsu.isEmpty()) fail(QStringLiteral("a second 文章種別 line"));
        beforeContent(QStringLiteral("文章種別"));
        if (rest != QLatin1String("1") && rest != QLatin1String("2"))
            fail(QStringLiteral("文章種別 must be 1 (規則・規程) or 2 (協約・協定), not '%1'").arg(rest));
        m_r.shubetsu = rest;
    }

    // There is one preamble per regulation and its line carries no code, so 01 is set here. All of
    // the line after 前文 is the first piece.
    void preamble(const QString& rest) {
        if (m_r.hasPreamble) fail(QStringLiteral("a second 前文 line (more pieces: + or /)"));
        if (!m_r.chapters.empty()) fail(QStringLiteral("the preamble belongs before the first chapter"));
        closeElement();
        m_r.hasPreamble = true;
        m_r.preamble.kind = kPreamble;
        m_r.preamble.code = QStringLiteral("01");
        m_r.preamble.line = m_line;
        m_r.preamble.pieces.push_back(piece(kPreamble, rest, true));
        // Points to a member of the Regulation, not into a vector, and so stays valid while
        // chapters are added.
        m_last = &m_r.preamble;
    }

    // The open element, article and chapter are closed in this order, from the inside out, before
    // the new chapter is added: closeArticle() and closeChapter() look at what is last at that
    // moment.
    void chapter(QString rest) {
        closeElement();
        closeArticle();
        closeChapter();
        const QString code = takeWord(rest);
        if (!isDigits(code, 2) || code > QLatin1String("69"))
            fail(QStringLiteral("chapter code '%1' is not two digits from 00 to 69").arg(code));
        // Codes must ascend but may leave gaps: 01 then 03 passes, 03 then 02 and a second 03 do
        // not. Chapter 00 can neither follow nor precede another.
        if (!m_r.chapters.empty()) {
            const Chapter& prev = m_r.chapters.back();
            if (code == QLatin1String("00") || prev.code == QLatin1String("00"))
                fail(QStringLiteral("章 00 (articles outside any chapter) is the only chapter of its regulation"));
            if (code <= prev.code)
                fail(QStringLiteral("chapter %1 follows chapter %2: codes ascend and are unique").arg(code, prev.code));
        }
        if (code != QLatin1String("00")) {
            if (rest.isEmpty()) fail(QStringLiteral("chapter %1 has no title").arg(code));
            noMarkers(rest, QStringLiteral("a chapter title"));
        } else if (!rest.isEmpty()) {
            noMarkers(rest, QStringLiteral("a chapter title"));
        }
        m_r.chapters.push_back(Chapter{code, rest, m_line, {}});
        // Without this a 項 directly after the 章 line would be added to the last article of the
        // chapter before. level() refuses it while no article is open.
        m_article = nullptr;
    }

    // Runs before a new chapter is added and once at the end of the file. At the first chapter
    // there is nothing to close yet.
    void closeChapter() {
        if (m_r.chapters.empty()) return;
        const Chapter& c = m_r.chapters.back();
        if (c.articles.empty()) fail(c.line, QStringLiteral("chapter %1 has no article").arg(c.code));
    }

    // Adds an article to the last chapter. The code is compared with the last article of the whole
    // regulation: if 章 01 ends with 0012, the first article of 章 02 must be 0013 or higher.
    void article(QString rest) {
        closeElement();
        if (m_r.chapters.empty()) fail(QStringLiteral("an article needs a chapter before it (章 00 for none)"));
        const QString code = takeWord(rest);
        if (!isDigits(code, 4) || code == QLatin1String("0000") || code > QLatin1String("6999"))
            fail(QStringLiteral("article code '%1' is not four digits from 0001 to 6999").arg(code));
        if (!m_lastArticle.isEmpty() && code <= m_lastArticle)
            fail(QStringLiteral("article %1 follows article %2: codes ascend through the regulation and are unique")
                     .arg(code, m_lastArticle));
        if (rest.isEmpty()) fail(QStringLiteral("article %1 has no heading").arg(code));
        // Refuses a heading with full-width brackets at both ends, since those would be printed
        // twice. Brackets inside, or at one end alone, belong to the heading.
        if (rest.startsWith(QChar(0xFF08)) && rest.endsWith(QChar(0xFF09)))
            fail(QStringLiteral("write the heading without （）; the documents put it in brackets"));
        noMarkers(rest, QStringLiteral("an article heading"));
        // Must come before the push_back: m_article points into the vector that is about to grow,
        // and growing may move the articles.
        closeArticle();
        Chapter& ch = m_r.chapters.back();
        ch.articles.push_back(Article{code, rest, m_line, {}});
        // Valid until the next article is added; chapter() and article() replace the pointer then.
        m_article = &ch.articles.back();
        m_lastArticle = code;
        // The path still holds elements of the article before, and a 号 without a 項 of its own
        // would otherwise be added to one of them.
        m_path.clear();
    }

    // Keeps the rule that an article has at least one 項. With no article open, as after a 章 line,
    // it does nothing.
    void closeArticle() {
        if (!m_article) return;
        if (m_article->paragraphs.empty())
            fail(m_article->line, QStringLiteral("article %1 has no paragraph").arg(m_article->code));
    }

    // 項 .. イロハ: m_path holds the open elements of the article, one per level below it.
    void level(int kind, QString rest) {
        // Adds an element below the open one of the next higher level. After 項 01, 号 01 and 丸 01
        // the path has three entries; 号 02 then has depth 1, is added to the children of
        // m_path[0], and the path is cut to 項 01 before 号 02 goes on it.
        closeElement();
        if (!m_article) fail(QStringLiteral("%1 needs an article before it").arg(levelWord(kind)));
        const int depth = kind - kParagraph;  // 0 for 項
        // No level can be skipped: イロハ has depth 3 and needs 項, 号 and 丸 open, so it cannot follow
        // a 号 directly.
        if (static_cast<int>(m_path.size()) < depth)
            fail(QStringLiteral("%1 needs a %2 before it").arg(levelWord(kind), levelWord(kind - 1)));
        const QString code = takeWord(rest);
        if (!isDigits(code, 2) || code == QLatin1String("00") || code > QLatin1String("69"))
            fail(QStringLiteral("%1 code '%2' is not two digits from 01 to 69").arg(levelWord(kind), code));
        // The list belongs to the parent, which does not move while its children are added, so the
        // reference holds to the end of the method.
        std::vector<Node>& siblings = depth == 0 ? m_article->paragraphs : m_path[depth - 1]->children;
        if (!siblings.empty() && code <= siblings.back().code)
            fail(QStringLiteral("%1 %2 follows %1 %3: codes ascend and are unique")
                     .arg(levelWord(kind), code, siblings.back().code));
        // Tested before adding, so the twentieth element passes and the twenty-first is refused.
        if ((kind == kMaru || kind == kIroha) && siblings.size() >= static_cast<size_t>(kSubItems))
            fail(QStringLiteral("more than %1 %2 under one parent").arg(kSubItems).arg(levelWord(kind)));
        Node n;
        n.kind = kind;
        n.code = code;
        n.line = m_line;
        n.pieces.push_back(piece(kind, rest, true));
        siblings.push_back(std::move(n));
        // Drops the former sibling and all below it. Their addresses may have become invalid with
        // the push_back above, so the path must be cut before anyone follows it again.
        m_path.resize(depth);
        m_path.push_back(&siblings.back());
        m_last = &siblings.back();
    }

    // Builds one piece from the text of a line, either a template slot or text with its markers
    // checked. `first` tells whether it opens its element; the form with / sets newParagraph.
    Piece piece(int kind, const QString& text, bool first, bool newParagraph = false) {
        // Matches the whole text, with or without one space before the number. A slot inside a
        // longer sentence does not match and remains plain text. Any number of digits is taken
        // here so that "05" or "100" meets the refusal below and does not pass as text.
        static const QRegularExpression slot(QStringLiteral("^\\[テンプレート ?([0-9]+)\\]$"));
        Piece p;
        p.line = m_line;
        p.newParagraph = newParagraph;
        const auto m = slot.match(text);
        if (m.hasMatch()) {
            if (kind == kPreamble) fail(QStringLiteral("the preamble holds no template slot"));
            const QString n = m.captured(1);
            if (n.startsWith(QLatin1Char('0')) || n.size() > 2)
                fail(QStringLiteral("template number '%1' is not a number from 1 to 99").arg(n));
            // A slot that opens its element is allowed here, as it may be the only piece. Whether
            // others follow is not known yet; closeElement() checks that.
            if (!first && !newParagraph)
                fail(QStringLiteral("a template slot begins a new paragraph: write it with /, not +"));
            p.tmpl = n;
            return p;
        }
        if (text.isEmpty()) fail(QStringLiteral("the piece has no text"));
        if (kind == kPreamble) {
            if (jptext::sjisLength(text) > kPreambleBytes)
                fail(QStringLiteral("a preamble piece is longer than %1 bytes").arg(kPreambleBytes));
            if (hasQuote(text)) fail(QStringLiteral("a preamble piece holds a quote character"));
        }
        checkMarkers(kind, text);
        p.text = text;
        return p;
    }

    // Runs on every piece that is no template slot, for all three kinds of mark.
    void checkMarkers(int kind, const QString& text) {
        for (QChar m : {kPhraseMark, kBasicMark, kReferenceMark}) {
            const QStringList codes = markerCodes(text, m);
            // Each marker uses up two marks. "★0001★" has two marks and one code; with one more ★
            // behind it there are three marks, and an odd number can never be twice the count of
            // codes.
            if (text.count(m) != 2 * codes.size())
                fail(QStringLiteral("a stray %1: a marker is %1, four digits and %1").arg(QString(m)));
            for (const QString& c : codes) {
                if (!isDigits(c, 4)) fail(QStringLiteral("marker %1 does not hold four digits").arg(QString(m) + c + m));
                if (m == kBasicMark && !isBasicPhraseCode(c))
                    fail(QStringLiteral("☆%1☆ is no basic phrase (0001 to 0016, 0030)").arg(c));
                // The variables of references are written with codes of an article and paragraph,
                // which a preamble has not.
                if (m == kReferenceMark && kind == kPreamble)
                    fail(QStringLiteral("◆ references stand only in paragraph, item and sub-item texts"));
            }
        }
    }

    // Continues the element that m_last points to. 章 and 条 lines close it, so a + directly after a
    // heading is refused, while 語句 and 参照 lines leave it open and may stand between the pieces.
    void morePiece(bool newParagraph, const QString& rest) {
        if (!m_last)
            fail(QStringLiteral("%1 continues the preamble or a paragraph, item or sub-item; there is none before it")
                     .arg(newParagraph ? QStringLiteral("/") : QStringLiteral("+")));
        // The limit is compared before adding, so an element of the body can have 15 pieces and
        // the preamble 7.
        const int limit = m_last->kind == kPreamble ? kPreamblePieces : kPieces;
        if (static_cast<int>(m_last->pieces.size()) >= limit)
            fail(QStringLiteral("more than %1 pieces in one element").arg(limit));
        m_last->pieces.push_back(piece(m_last->kind, rest, false, newParagraph));
    }

    // The first piece of several begins the element's paragraph (the writers do not look at
    // it); a single row keeps 改行 False, since True would print it without its number.
    void closeElement() {
        // Called before each new element, chapter and article and at the end of the file. A second
        // call does nothing, since m_last is cleared.
        if (!m_last) return;
        if (m_last->pieces.size() > 1) {
            // A slot must begin a paragraph of its own, and the first piece stands behind the
            // element's number; alone in its element a slot is accepted.
            if (!m_last->pieces.front().tmpl.isEmpty())
                fail(m_last->line,
                     QStringLiteral("a template slot cannot be the first of several pieces (make it a piece with /)"));
            m_last->pieces.front().newParagraph = true;
        } else {
            m_last->pieces.front().newParagraph = false;
        }
        m_last = nullptr;
    }

    // Declares a phrase variable of this regulation. The codes may come in any order, since
    // write() sorts them, so duplicates are searched for among all the earlier ones.
    void phrase(QString rest) {
        const QString code = takeWord(rest);
        if (!isDigits(code, 4) || code == QLatin1String("0000"))
            fail(QStringLiteral("phrase code '%1' is not four digits from 0001").arg(code));
        for (const PhraseDecl& p : m_r.phrases)
            if (p.code == code) fail(QStringLiteral("phrase %1 is declared twice (line %2)").arg(code).arg(p.line));
        PhraseDecl d;
        d.code = code;
        d.line = m_line;
        // The first " = " with blanks on both sides divides the line: "支給日 = 25日" gives the name
        // 支給日 and the value 25日. In "a = b = c" the value is "b = c", and "a=b" without blanks is
        // a name as a whole.
        const int eq = rest.indexOf(QStringLiteral(" = "));
        if (eq >= 0) {
            d.name = trimBlanks(rest.left(eq));
            d.value = trimBlanks(rest.mid(eq + 3));
            if (d.value.isEmpty()) fail(QStringLiteral("phrase %1 has an empty value (leave out '= ' for unset)").arg(code));
            if (jptext::sjisLength(d.value) > kPhraseBytes)
                fail(QStringLiteral("the value of phrase %1 is longer than %2 bytes").arg(code).arg(kPhraseBytes));
            if (hasQuote(d.value)) fail(QStringLiteral("the value of phrase %1 holds a quote character").arg(code));
            for (QChar m : {kPhraseMark, kBasicMark, kReferenceMark})
                if (d.value.contains(m)) fail(QStringLiteral("the value of phrase %1 holds a marker").arg(code));
        } else {
            d.name = rest;
            // An unset phrase has its own marker as value, so putting the value in place of the
            // marker leaves the text as it was.
            d.value = phraseMarker(code);
        }
        if (d.name.isEmpty()) fail(QStringLiteral("phrase %1 has no 表示名称").arg(code));
        if (jptext::sjisLength(d.name) > kPhraseBytes)
            fail(QStringLiteral("the 表示名称 of phrase %1 is longer than %2 bytes").arg(code).arg(kPhraseBytes));
        m_r.phrases.push_back(d);
    }

    // Reads a target such as "規程=03 条=0012 項=02" into the pairs (0, 03), (2, 0012) and (3, 02).
    // Only the form is checked here. Whether the target exists is found out in finish(), once all
    // regulations of the style are read.
    void reference(QString rest) {
        static const QStringList keys = {QStringLiteral("規程"), QStringLiteral("章"), QStringLiteral("条"),
                                         QStringLiteral("項"),   QStringLiteral("号"), QStringLiteral("丸"),
                                         QStringLiteral("イロハ")};
        const QString code = takeWord(rest);
        if (!isDigits(code, 4) || code == QLatin1String("0000"))
            fail(QStringLiteral("reference code '%1' is not four digits from 0001").arg(code));
        for (const RefDecl& r : m_r.refs)
            if (r.code == code) fail(QStringLiteral("reference %1 is declared twice (line %2)").arg(code).arg(r.line));
        RefDecl d;
        d.code = code;
        d.spec = rest;
        d.line = m_line;
        if (rest.isEmpty()) fail(QStringLiteral("reference %1 has no target").arg(code));
        int prev = -1;
        while (!rest.isEmpty()) {
            const QString pair = takeWord(rest);
            const int eq = pair.indexOf(QLatin1Char('='));
            // An "=" at the very start gives eq 0 and counts as no key, just like a word without
            // "=".
            const int k = eq > 0 ? keys.indexOf(pair.left(eq)) : -1;
            if (k < 0) fail(QStringLiteral("'%1' is not key=value with a key of 規程 章 条 項 号 丸 イロハ").arg(pair));
            // The index must grow strictly, which refuses a repeated key as well as a wrong order.
            // finish() relies on it when it takes the last key as the target's level.
            if (k <= prev) fail(QStringLiteral("the keys of a target go from the most general down, each once"));
            const QString v = pair.mid(eq + 1);
            // Article codes (index 2) have four digits, the codes of the other six levels two.
            const int digits = k == 2 ? 4 : 2;
            if (!isDigits(v, digits)) fail(QStringLiteral("%1=%2: the code has %3 digits").arg(keys[k], v).arg(digits));
            d.keys.emplace_back(k, v);
            prev = k;
        }
        const int last = d.keys.back().first;
        // With "条=0012 号=01" the first key fits want = 2, then 号 (4) meets want = 3 and the
        // message names 項 as missing. 規程 and 章 are passed over: both may be left out, since the
        // regulation defaults to the own one and the article determines its chapter.
        if (last >= 2) {
            // Below the article every level down to the target is named.
            int want = 2;
            for (const auto& kv : d.keys) {
                if (kv.first < 2) continue;
                if (kv.first != want)
                    fail(QStringLiteral("the target names %1 but not %2").arg(keys[kv.first], keys[want]));
                ++want;
            }
        }
        m_r.refs.push_back(d);
    }

    // Walks every piece: where each ★ and ◆ code stands.
    void collectMarkers() {
        std::map<QString, std::vector<Use>> phraseUses, refUses;
        // The location is passed by value: each node adds its code to its own copy, so nothing of
        // one branch shows up in the next. The lambda gets itself as an argument because it cannot
        // name itself.
        auto visitNode = [&](auto& self, const Node& n, Location at) -> void {
            switch (n.kind) {
            case kParagraph: at.kou = n.code; break;
            case kItem: at.gou = n.code; break;
            case kMaru: at.maru = n.code; break;
            case kIroha: at.iroha = n.code; break;
            }
            at.kind = n.kind;
            for (size_t i = 0; i < n.pieces.size(); ++i) {
                const Piece& p = n.pieces[i];
                // A single piece has no number here, though its row gets "0" from joinValue().
                // With several pieces both count from 1.
                at.piece = n.pieces.size() == 1 ? QString() : QString::number(i + 1);
                for (const QString& c : markerCodes(p.text, kPhraseMark)) phraseUses[c].push_back({at, p.line});
                for (const QString& c : markerCodes(p.text, kReferenceMark)) refUses[c].push_back({at, p.line});
            }
            for (const Node& c : n.children) self(self, c, at);
        };
        // Starts from an empty location, and the switch has no case for the preamble, so its code
        // 01 does not enter the variable's place.
        if (m_r.hasPreamble) visitNode(visitNode, m_r.preamble, Location{});
        for (const Chapter& ch : m_r.chapters)
            for (const Article& a : ch.articles)
                for (const Node& p : a.paragraphs) {
                    Location at;
                    at.sho = ch.code;
                    at.jo = a.code;
                    visitNode(visitNode, p, at);
                }

        // Finds the one place of a declared marker and takes it off the map, so whatever remains
        // after both loops has no declaration. The same marker twice within one piece is accepted,
        // as both uses have the same location.
        auto owner = [&](std::map<QString, std::vector<Use>>& uses, const QString& code, QChar mark, int declLine) {
            auto it = uses.find(code);
            if (it == uses.end())
                fail(declLine, QStringLiteral("%1 is declared but no text holds it").arg(QString(mark) + code + mark));
            const std::vector<Use>& u = it->second;
            for (const Use& x : u)
                if (!(x.at == u.front().at))
                    fail(x.line, QStringLiteral("%1 stands in two places (also line %2): one element and piece owns it")
                                     .arg(QString(mark) + code + mark)
                                     .arg(u.front().line));
            Location at = u.front().at;
            uses.erase(it);
            return at;
        };
        for (PhraseDecl& p : m_r.phrases) p.owner = owner(phraseUses, p.code, kPhraseMark, p.line);
        for (RefDecl& r : m_r.refs) r.owner = owner(refUses, r.code, kReferenceMark, r.line);
        // The map is ordered, so the lowest code is reported first. The ☆ markers are not
        // collected: they need no declaration, and checkMarkers() has compared them with the fixed
        // list.
        if (!phraseUses.empty()) {
            const auto& [code, u] = *phraseUses.begin();
            fail(u.front().line, QStringLiteral("★%1★ has no 語句 line").arg(code));
        }
        if (!refUses.empty()) {
            const auto& [code, u] = *refUses.begin();
            fail(u.front().line, QStringLiteral("◆%1◆ has no 参照 line").arg(code));
        }
    }

    Regulation& m_r;
    // Counts from 1. After the loop over the lines it stays at the last one, so the checks at the
    // end of the file pass the line they mean.
    int m_line = 0;
    Article* m_article = nullptr;
    // Entry 0 is the open 項, entry 1 the open 号 in it, and so on. Each points to the last element
    // of its list, the one element whose address is not disturbed by additions further down.
    std::vector<Node*> m_path;
    // The element that + and / lines extend, or null when none is open.
    Node* m_last = nullptr;
    // Kept across chapters, unlike m_article, because article codes ascend through the whole
    // regulation.
    QString m_lastArticle;
};

// The element codes of a regulation, for comparing the two styles: key -> line.
std::map<QString, int> elementKeys(const Regulation& r) {
    // A key spells the whole way down, such as "章 01 条 0001 項 01 号 02", so an article moved to
    // another chapter counts as a difference. Texts, headings and the number of pieces are not
    // part of it and may differ between the styles.
    std::map<QString, int> keys;
    if (r.hasPreamble) keys[QStringLiteral("前文")] = r.preamble.line;
    auto visit = [&](auto& self, const Node& n, const QString& prefix) -> void {
        const QString k = prefix + QLatin1Char(' ') + levelWord(n.kind) + QLatin1Char(' ') + n.code;
        keys[k] = n.line;
        for (const Node& c : n.children) self(self, c, k);
    };
    for (const Chapter& ch : r.chapters) {
        keys[QStringLiteral("章 ") + ch.code] = ch.line;
        for (const Article& a : ch.articles) {
            const QString k = QStringLiteral("章 %1 条 %2").arg(ch.code, a.code);
            keys[k] = a.line;
            for (const Node& p : a.paragraphs) visit(visit, p, k);
        }
    }
    return keys;
}

// Writes *chapter only when it finds the article, and needs a valid pointer for it. The result
// points into r and lasts as long as the chapters there are not changed.
const Article* findArticle(const Regulation& r, const QString& code, QString* chapter) {
    for (const Chapter& ch : r.chapters)
        for (const Article& a : ch.articles)
            if (a.code == code) {
                *chapter = ch.code;
                return &a;
            }
    return nullptr;
}

}  // namespace

// ---------------------------------------------------------------------------------------

struct TemplateSource::Data {
    // Keyed by the table name without ".tsv".
    std::map<QString, RowTable> tables;
    std::vector<Regulation> regs;
    // True from the end of a successful finish() until the next table or regulation is added.
    bool finished = false;
};

// Defined here and not in the header because Data is complete from this point on, which creating,
// destroying and moving the pointer to it need. After a move the source object holds no Data and
// must be assigned to before it is used again.
TemplateSource::TemplateSource() : d(std::make_unique<Data>()) {}
TemplateSource::~TemplateSource() = default;
TemplateSource::TemplateSource(TemplateSource&&) noexcept = default;
TemplateSource& TemplateSource::operator=(TemplateSource&&) noexcept = default;

// Reads one table file: the first line that is neither empty nor a comment is the header, the rest
// are rows. The rules of the particular table follow, and the table is stored only after all of
// them hold, so a refused file leaves the source as it was.
void TemplateSource::addTable(const QString& fileName, const QString& content) {
    const QString table = fileName.endsWith(QLatin1String(".tsv")) ? fileName.chopped(4) : QString();
    if (!rowTables().contains(table))
        throw TemplateError(fileName, 0,
                            QStringLiteral("not a table given as rows (%1)").arg(rowTables().join(QStringLiteral(", "))));
    if (d->tables.count(table)) throw TemplateError(fileName, 0, QStringLiteral("given twice"));
    const QStringList expected = tableColumns(table);
    RowTable t;
    t.file = fileName;
    const QStringList lines = splitLines(content);
    for (int i = 0; i < lines.size(); ++i) {
        const QString& l = lines.at(i);
        // Nothing is trimmed here, in contrast to the regulation files: blanks and tabs are part
        // of the fields, and a line of tabs alone is a row of empty fields.
        if (l.isEmpty() || l.startsWith(QLatin1Char('#'))) continue;
        const QStringList fields = l.split(QLatin1Char('\t'));
        if (t.line == 0) {
            t.line = i + 1;
            for (const QString& f : fields) {
                // Column names are trimmed; the fields of the rows are stored exactly as written.
                const QString c = f.trimmed();
                if (!expected.contains(c))
                    throw TemplateError(fileName, i + 1,
                                        QStringLiteral("'%1' is no column of %2 (%3)")
                                            .arg(c, table, expected.join(QStringLiteral(", "))));
                if (t.columns.contains(c)) throw TemplateError(fileName, i + 1, QStringLiteral("column '%1' twice").arg(c));
                t.columns << c;
            }
            // With unknown and repeated names refused above, this makes the header a permutation
            // of the schema's columns. The columns may stand in any order, and each is there when
            // it is looked up by name.
            for (const QString& c : expected)
                if (!t.columns.contains(c))
                    throw TemplateError(fileName, i + 1, QStringLiteral("column '%1' is missing").arg(c));
            continue;
        }
        // Empty fields at the end of a row need their tabs, as they are counted too.
        if (fields.size() != t.columns.size())
            throw TemplateError(fileName, i + 1,
                                QStringLiteral("%1 fields where the header names %2 columns (fields are tab separated)")
                                    .arg(fields.size())
                                    .arg(t.columns.size()));
        t.rows.push_back(fields);
        t.lines.push_back(i + 1);
    }
    if (t.line == 0) throw TemplateError(fileName, 0, QStringLiteral("no header line"));

    auto col = [&](const QString& name) { return t.columns.indexOf(name); };
    if (table == kStyleTable) {
        std::set<QString> seen;
        for (size_t r = 0; r < t.rows.size(); ++r) {
            const QString code = t.rows[r][col(QStringLiteral("Code"))];
            if (code != QLatin1String("1") && code != QLatin1String("2"))
                throw TemplateError(fileName, t.lines[r], QStringLiteral("the writing style is 1 or 2, not '%1'").arg(code));
            if (!seen.insert(code).second)
                throw TemplateError(fileName, t.lines[r], QStringLiteral("style %1 twice").arg(code));
            if (t.rows[r][col(QStringLiteral("文章形式"))].isEmpty())
                throw TemplateError(fileName, t.lines[r], QStringLiteral("style %1 has no name").arg(code));
        }
        // The loop has let through nothing but 1 and 2, each once, so two entries mean that both
        // are there.
        if (seen.size() != 2) throw TemplateError(fileName, 0, QStringLiteral("both styles 1 and 2 are needed"));
    } else if (table == kActionTable) {
        // Keeps the line of the first occurrence, so that the message on a duplicate can point to
        // it.
        std::map<std::pair<QString, QString>, int> seen;
        for (size_t r = 0; r < t.rows.size(); ++r) {
            const QString kind = t.rows[r][col(QStringLiteral("種別"))];
            const QString code = t.rows[r][col(QStringLiteral("Code"))];
            auto [it, fresh] = seen.emplace(std::make_pair(kind, code), t.lines[r]);
            if (!fresh)
                throw TemplateError(fileName, t.lines[r],
                                    QStringLiteral("種別 %1 Code %2 twice (line %3)").arg(kind, code).arg(it->second));
            if (t.rows[r][col(QStringLiteral("選択肢"))].trimmed().isEmpty())
                throw TemplateError(fileName, t.lines[r], QStringLiteral("the action has no label (選択肢)"));
        }
        // The table may hold more actions than the views need, but none of these may be absent.
        // The line is 0 because a missing row has none.
        for (const RowViewActions& a : rowViewActions())
            for (const QString& c : a.codes)
                if (!seen.count({a.shubetsu, c}))
                    throw TemplateError(fileName, 0,
                                        QStringLiteral("種別 %1 Code %2 is missing; the row views ask for it")
                                            .arg(a.shubetsu, c));
    } else if (table == kCompanyTable) {
        if (t.rows.size() != 1) throw TemplateError(fileName, 0, QStringLiteral("exactly one row is needed"));
    } else if (table == kPartyTable) {
        if (t.rows.size() != 1) throw TemplateError(fileName, 0, QStringLiteral("exactly one row is needed"));
        const QString v = t.rows[0][0];
        if (v != QLatin1String("1") && v != QLatin1String("2") && v != QLatin1String("3"))
            throw TemplateError(fileName, t.lines[0], QStringLiteral("代表労働者区分 is 1, 2 or 3, not '%1'").arg(v));
    }
    // The new table has not been seen by finish(), so an earlier success no longer counts.
    d->tables[table] = std::move(t);
    d->finished = false;
}

// The path is the key of the file: "1/03.txt" is regulation 03 in style 1. The text is parsed into
// a local object, and a fault thrown on the way leaves the regulations already added untouched.
void TemplateSource::addRegulation(const QString& path, const QString& content) {
    // Lets any number through as the folder, so that "3/01.txt" is told that the style is wrong
    // and not that the form of the path is.
    static const QRegularExpression form(QStringLiteral("^([0-9]+)/([0-9]{2})\\.txt$"));
    const auto m = form.match(path);
    if (!m.hasMatch())
        throw TemplateError(path, 0, QStringLiteral("a regulation is <style>/<two-digit code>.txt"));
    Regulation r;
    r.file = path;
    r.style = m.captured(1);
    r.code = m.captured(2);
    if (r.style != QLatin1String("1") && r.style != QLatin1String("2"))
        throw TemplateError(path, 0, QStringLiteral("the writing style folder is 1 or 2"));
    for (const Regulation& o : d->regs)
        if (o.file == path) throw TemplateError(path, 0, QStringLiteral("given twice"));
    RegulationParser(r).parse(splitLines(content));
    d->regs.push_back(std::move(r));
    d->finished = false;
}

// The checks across files, in the order completeness, references, comparison of the styles. The
// references come first because the comparison uses their resolved targets.
void TemplateSource::finish() {
    for (const QString& t : rowTables())
        if (!d->tables.count(t)) throw TemplateError(t + QStringLiteral(".tsv"), 0, QStringLiteral("the file is missing"));
    if (d->regs.empty()) throw TemplateError(QString(), 0, QStringLiteral("the source holds no regulation"));

    // Resolve the references within each style.
    std::map<QString, std::map<QString, Regulation*>> byStyle;
    // Points into d->regs, which must not grow while the map is in use. The targets are written
    // through to the stored regulations.
    for (Regulation& r : d->regs) byStyle[r.style][r.code] = &r;
    for (Regulation& r : d->regs) {
        for (RefDecl& ref : r.refs) {
            // Throws on every call, and the lines after each call count on it: the iterator and
            // pointers tested there are used without a further check.
            auto fail = [&](const QString& m) { throw TemplateError(r.file, ref.line, m); };
            QString regCode = r.code;
            QString given[7];
            int kind = 0;
            // The keys ascend, so after the loop kind belongs to the last and most specific one.
            // "条=0012 項=02" fills given[2] and given[3] and ends with kind 4.
            for (const auto& [k, v] : ref.keys) {
                given[k] = v;
                kind = k + 1;
            }
            if (!given[0].isEmpty()) regCode = given[0];
            auto rit = byStyle[r.style].find(regCode);
            if (rit == byStyle[r.style].end()) fail(QStringLiteral("no regulation %1 in style %2").arg(regCode, r.style));
            const Regulation& tr = *rit->second;
            Target t;
            t.kind = kind;
            t.cols[0] = regCode;
            // A target of kind 1 is the regulation itself, which has been found already; its other
            // columns stay empty.
            if (kind == 2) {
                bool found = false;
                for (const Chapter& ch : tr.chapters) found = found || ch.code == given[1];
                if (!found) fail(QStringLiteral("no chapter %1 in %2").arg(given[1], tr.file));
                t.cols[1] = given[1];
            } else if (kind >= 3) {
                QString chapter;
                const Article* a = findArticle(tr, given[2], &chapter);
                if (!a) fail(QStringLiteral("no article %1 in %2").arg(given[2], tr.file));
                // A chapter named in the target must be the one the article stands in. Named or
                // not, the column is filled from the model, so both spellings resolve to equal
                // targets.
                if (!given[1].isEmpty() && given[1] != chapter)
                    fail(QStringLiteral("article %1 stands in chapter %2, not %3").arg(given[2], chapter, given[1]));
                t.cols[1] = chapter;
                t.cols[2] = given[2];
                const std::vector<Node>* level = &a->paragraphs;
                // Goes one level down per step, from 項 (3) to the target's own index kind - 1. For
                // a target of kind 3 the article is enough and the loop does not run.
                for (int k = 3; k < kind; ++k) {
                    const Node* found = nullptr;
                    for (const Node& n : *level)
                        if (n.code == given[k]) found = &n;
                    if (!found) fail(QStringLiteral("the target %1 does not exist in %2").arg(ref.spec, tr.file));
                    t.cols[k] = given[k];
                    level = &found->children;
                }
                // Refuses a reference to an element around it. From 条 0005 項 02 号 01 the target
                // "条=0005 項=02" agrees in every code from the article down and is refused; "条=0005
                // 項=03" differs in 項 and passes. The comparison starts at index 2, since the
                // article's code determines the chapter.
                if (regCode == r.code) {
                    const QString own[7] = {r.code,         ref.owner.sho,  ref.owner.jo,   ref.owner.kou,
                                            ref.owner.gou, ref.owner.maru, ref.owner.iroha};
                    bool holds = true;
                    for (int k = 2; k < kind; ++k) holds = holds && own[k] == t.cols[k];
                    if (holds)
                        fail(QStringLiteral("◆%1◆ refers to an element that holds it; its number would not print")
                                 .arg(ref.code));
                }
            }
            ref.target = t;
        }
    }

    // Both styles hold the same regulations, elements, phrases and references.
    for (const auto& [style, regs] : byStyle) {
        for (const auto& [code, r] : regs) {
            // Each pair of styles is met twice. The test for a missing regulation has to run both
            // ways; everything after it compares both directions at once and runs for the lower
            // style only.
            for (const auto& [otherStyle, others] : byStyle) {
                if (otherStyle == style) continue;
                auto oit = others.find(code);
                if (oit == others.end())
                    throw TemplateError(r->file, 0,
                                        QStringLiteral("regulation %1 is missing in style %2; both styles hold the same codes")
                                            .arg(code, otherStyle));
                const Regulation& o = *oit->second;
                if (style > otherStyle) continue;  // compare each pair once
                if (r->shubetsu != o.shubetsu)
                    throw TemplateError(o.file, o.line, QStringLiteral("文章種別 differs from %1").arg(r->file));
                // Both directions are needed, as each map may hold an element that the other
                // lacks.
                const auto a = elementKeys(*r), b = elementKeys(o);
                for (const auto& [k, line] : a)
                    if (!b.count(k))
                        throw TemplateError(r->file, line, QStringLiteral("%1 is missing in %2").arg(k, o.file));
                for (const auto& [k, line] : b)
                    if (!a.count(k))
                        throw TemplateError(o.file, line, QStringLiteral("%1 is missing in %2").arg(k, r->file));
                for (const PhraseDecl& p : r->phrases) {
                    const PhraseDecl* q = nullptr;
                    for (const PhraseDecl& x : o.phrases)
                        if (x.code == p.code) q = &x;
                    if (!q)
                        throw TemplateError(r->file, p.line, QStringLiteral("phrase %1 is missing in %2").arg(p.code, o.file));
                    // The variables are written once for both styles, from the declarations of
                    // one, so a difference here would be lost without notice.
                    if (q->name != p.name || q->value != p.value)
                        throw TemplateError(o.file, q->line,
                                            QStringLiteral("phrase %1 has another 表示名称 or value in %2")
                                                .arg(p.code, r->file));
                    // The piece is part of the owner: if the marker stands in piece 2 in one
                    // style, the other must have it in its piece 2 as well.
                    if (!(q->owner == p.owner))
                        throw TemplateError(o.file, q->line,
                                            QStringLiteral("★%1★ stands in %2 here but in %3 in %4")
                                                .arg(p.code, q->owner.describe(), p.owner.describe(), r->file));
                }
                // Only existence is left to check in this direction; the phrases that both styles
                // hold were compared above.
                for (const PhraseDecl& q : o.phrases) {
                    bool found = false;
                    for (const PhraseDecl& x : r->phrases) found = found || x.code == q.code;
                    if (!found)
                        throw TemplateError(o.file, q.line, QStringLiteral("phrase %1 is missing in %2").arg(q.code, r->file));
                }
                for (const RefDecl& p : r->refs) {
                    const RefDecl* q = nullptr;
                    for (const RefDecl& x : o.refs)
                        if (x.code == p.code) q = &x;
                    if (!q)
                        throw TemplateError(r->file, p.line,
                                            QStringLiteral("reference %1 is missing in %2").arg(p.code, o.file));
                    // Compares the resolved columns, not the wording, so one style may name the
                    // chapter and the other leave it out.
                    if (!(q->target == p.target))
                        throw TemplateError(o.file, q->line,
                                            QStringLiteral("reference %1 has another target in %2").arg(p.code, r->file));
                    if (!(q->owner == p.owner))
                        throw TemplateError(o.file, q->line,
                                            QStringLiteral("◆%1◆ stands in %2 here but in %3 in %4")
                                                .arg(p.code, q->owner.describe(), p.owner.describe(), r->file));
                }
                for (const RefDecl& q : o.refs) {
                    bool found = false;
                    for (const RefDecl& x : r->refs) found = found || x.code == q.code;
                    if (!found)
                        throw TemplateError(o.file, q.line,
                                            QStringLiteral("reference %1 is missing in %2").arg(q.code, r->file));
                }
            }
        }
    }
    for (const auto& [style, regs] : byStyle) {
        bool known = false;
        for (const QStringList& row : d->tables[kStyleTable].rows)
            known = known || row[d->tables[kStyleTable].columns.indexOf(QStringLiteral("Code"))] == style;
        if (!known)
            throw TemplateError(regs.begin()->second->file, 0, QStringLiteral("style %1 is not in 文章形式.tsv").arg(style));
    }
    // The comparison above finds nothing to compare when there is a single style, so its absence
    // has to be caught here. addRegulation() admits only 1 and 2.
    if (byStyle.size() != 2)
        throw TemplateError(d->regs.front().file, 0, QStringLiteral("both writing styles (folders 1 and 2) are needed"));
    d->finished = true;
}

// ---------------------------------------------------------------------------------------
// Writing

namespace {

// Columns and values are matched by position, so both lists must have the same length and order.
// The names go into the statement in double quotes, the values are bound.
void insert(db::Connection& conn, const QString& table, const QStringList& columns, const QVariantList& values) {
    QStringList cols, marks;
    // Unset text columns are written as "", never as NULL.
    QVariantList vals = values;
    // Codes of a Location or Target that were never set are null strings and become empty ones
    // here. Numbers are left as they are.
    for (QVariant& v : vals)
        if (v.typeId() == QMetaType::QString && v.toString().isEmpty()) v = QString::fromUtf8("", 0);
    for (const QString& c : columns) {
        cols << QLatin1Char('"') + c + QLatin1Char('"');
        marks << QStringLiteral("?");
    }
    conn.execute(QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3)")
                     .arg(table, cols.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
                 vals);
}

// The values must stand in the order of tableColumns(): a column added to or moved in the schema
// means changing each call for that table.
void insertRow(db::Connection& conn, const QString& table, const QVariantList& values) {
    insert(conn, table, tableColumns(table), values);
}

// An element of one piece gets "0", one of three pieces "1", "2" and "3".
QString joinValue(const Node& n, size_t i) { return n.pieces.size() == 1 ? QStringLiteral("0") : QString::number(i + 1); }

// Gives the flags that tell whether a text holds markers of a kind; a template slot has no text
// and gives false.
bool holds(const Piece& p, QChar mark) { return !markerCodes(p.text, mark).isEmpty(); }

// 選択フラグ of a dictionary row is the choice that decides whether the element comes with
// its parent when the parent is inserted. The template ships every article and every part
// of an article chosen, so that a chapter brings its articles and an article its
// paragraphs, items and sub-items; the title rows, the preambles and the chapters, which
// nothing inserts along with a parent, start unchosen (for a title: not on the company's
// list).
bool chosenWithItsParent(int kind) { return contains(Kind::Article, static_cast<Kind>(kind)); }

// Writes the rows of an element, one per piece, and then those of its children. `ancestors` holds
// the codes from the chapter down to the parent, so a 項 row starts with two of them and a 号 row
// with three.
void writeNode(db::Connection& conn, const Regulation& r, const QStringList& ancestors, const Node& n) {
    static const QString tables[] = {QStringLiteral("項"), QStringLiteral("号"), QStringLiteral("号の細分丸"),
                                     QStringLiteral("号の細分イロハ")};
    // The index runs from 0 for 項 to 3 for イロハ. The preamble has kind 10 and would reach past the
    // array, so write() handles it itself.
    const QString table = tables[n.kind - kParagraph];
    for (size_t i = 0; i < n.pieces.size(); ++i) {
        const Piece& p = n.pieces[i];
        QVariantList v{r.style, r.code};
        for (const QString& a : ancestors) v << a;
        v << n.code << p.text << joinValue(n, i) << int(p.newParagraph)
          << (p.tmpl.isEmpty() ? QStringLiteral("0") : p.tmpl)
          << int(holds(p, kPhraseMark) || holds(p, kBasicMark)) << int(holds(p, kReferenceMark)) << 0
          << int(chosenWithItsParent(n.kind));
        // The row of an イロハ ends one value earlier than those of the other three levels.
        if (n.kind != kIroha) v << joinKind(p);
        insertRow(conn, table, v);
    }
    QStringList below = ancestors;
    below << n.code;
    for (const Node& c : n.children) writeNode(conn, r, below, c);
}

}  // namespace

// Writes tables, titles, texts and variables in one transaction, which is committed after the last
// insert. The tables must exist already; buildTemplate() creates them first.
void TemplateSource::write(db::Connection& conn) const {
    if (!d->finished) throw TemplateError(QString(), 0, QStringLiteral("the source was not checked (finish)"));
    db::Transaction tx(conn);
    for (const QString& table : rowTables()) {
        const RowTable& t = d->tables.at(table);
        for (const QStringList& row : t.rows) {
            QVariantList v;
            for (const QString& f : row) v << f;
            // The fields stand in the order of the file's header, so the header's columns are
            // passed and not those of the schema, as insertRow() would do.
            insert(conn, table, t.columns, v);
        }
    }
    // Sorts pointers, since the method is const and the order of d->regs must stay. Rows then come
    // out by style and code, whatever order the files were added in.
    std::vector<const Regulation*> regs;
    for (const Regulation& r : d->regs) regs.push_back(&r);
    std::sort(regs.begin(), regs.end(), [](const Regulation* a, const Regulation* b) {
        return a->style != b->style ? a->style < b->style : a->code < b->code;
    });
    for (const Regulation* r : regs)
        insertRow(conn, QStringLiteral("規程"), {r->style, r->code, r->name, 0, r->formal, 0, r->shubetsu});
    for (const Regulation* r : regs) {
        if (r->hasPreamble) {
            const Node& n = r->preamble;
            // The preamble's rows have an order of their own: the piece number and the paragraph
            // flag come before the text, while writeNode() puts the text first.
            for (size_t i = 0; i < n.pieces.size(); ++i) {
                const Piece& p = n.pieces[i];
                insertRow(conn, QStringLiteral("前文"),
                          {r->style, r->code, n.code, joinValue(n, i), int(p.newParagraph), p.text,
                           int(holds(p, kPhraseMark) || holds(p, kBasicMark)), 0, 0, joinKind(p)});
            }
        }
        for (const Chapter& ch : r->chapters) {
            insertRow(conn, QStringLiteral("章"), {r->style, r->code, ch.code, ch.title, 0, 0});
            for (const Article& a : ch.articles) {
                // The printed heading (正式名称) is the heading itself: the template has no other form.
                insertRow(conn, QStringLiteral("条"),
                          {r->style, r->code, ch.code, a.code, a.heading, 0, a.heading,
                           int(chosenWithItsParent(static_cast<int>(Kind::Article)))});
                // Chapter and article code are the start of the ancestors that writeNode() extends
                // on its way down.
                for (const Node& p : a.paragraphs) writeNode(conn, *r, {ch.code, a.code}, p);
            }
        }
    }
    // Phrase and reference variables belong to a regulation code, not to a style; the
    // styles agree on them (finish), so the first style's declarations stand for both.
    std::set<QString> done;
    for (const Regulation* r : regs) {
        // The list is sorted by style first, so the regulation met first for a code is that of
        // style 1, and the one of style 2 is passed over.
        if (!done.insert(r->code).second) continue;
        std::vector<const PhraseDecl*> phrases;
        for (const PhraseDecl& p : r->phrases) phrases.push_back(&p);
        // The declarations are kept in the order of the file; sorting makes the order of the rows
        // independent of where the 語句 lines stand.
        std::sort(phrases.begin(), phrases.end(), [](auto* a, auto* b) { return a->code < b->code; });
        for (const PhraseDecl* p : phrases) {
            const Location& o = p->owner;
            insertRow(conn, QStringLiteral("変数テーブル語句"),
                      {p->code, p->value, r->code, o.sho, o.jo, o.kou, o.gou, o.maru, o.iroha, o.piece,
                       QString::number(o.kind), p->name, 0});
        }
        std::vector<const RefDecl*> refs;
        for (const RefDecl& x : r->refs) refs.push_back(&x);
        std::sort(refs.begin(), refs.end(), [](auto* a, auto* b) { return a->code < b->code; });
        for (const RefDecl* x : refs) {
            const Location& o = x->owner;
            // First the place of the marker, as for a phrase, then the seven columns of the
            // target, an empty value and the target's kind.
            QVariantList v{x->code, r->code, o.sho, o.jo, o.kou, o.gou, o.maru, o.iroha, o.piece, QString::number(o.kind)};
            for (const QString& c : x->target.cols) v << c;
            v << QString() << QString::number(x->target.kind);
            insertRow(conn, QStringLiteral("変数テーブル番号"), v);
        }
    }
    tx.commit();
}

// ---------------------------------------------------------------------------------------

namespace {

// Takes two names: path opens the file, shown is what the messages call it, relative to the source
// folder.
QString readUtf8(const QString& path, const QString& shown) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) throw TemplateError(shown, 0, QStringLiteral("cannot be read"));
    const QByteArray bytes = f.readAll();
    // A decoder is used because QString::fromUtf8 would put U+FFFD for invalid bytes without a
    // word. The conversion takes place when the result is assigned to s, so the error state can be
    // asked for only after that.
    QStringDecoder dec(QStringDecoder::Utf8);
    QString s = dec(bytes);
    if (dec.hasError()) throw TemplateError(shown, 0, QStringLiteral("is not UTF-8"));
    return s;
}

}  // namespace

TemplateSource TemplateSource::fromFolder(const QString& dir) {
    QDir root(dir);
    if (!root.exists()) throw TemplateError(dir, 0, QStringLiteral("no such folder"));
    TemplateSource src;
    // Sorted by name, so with several faults the same one is reported on every run.
    const auto entries = root.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& e : entries) {
        if (e.isDir()) {
            if (!isDigits(e.fileName(), 1))
                throw TemplateError(e.fileName(), 0, QStringLiteral("unknown folder (styles are 1 and 2)"));
            const auto files = QDir(e.filePath()).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
            for (const QFileInfo& f : files) {
                // Joined with "/" on each platform, since addRegulation() matches the path against
                // that form.
                const QString rel = e.fileName() + QLatin1Char('/') + f.fileName();
                if (!f.isFile()) throw TemplateError(rel, 0, QStringLiteral("unexpected folder"));
                src.addRegulation(rel, readUtf8(f.filePath(), rel));
            }
        } else if (e.suffix() == QLatin1String("tsv")) {
            src.addTable(e.fileName(), readUtf8(e.filePath(), e.fileName()));
        } else if (e.suffix() != QLatin1String("md")) {
            throw TemplateError(e.fileName(), 0, QStringLiteral("unknown source file"));
        }
    }
    // Must follow the loop: references and the comparison of the styles need every file of the
    // folder.
    src.finish();
    return src;
}

// Reads and checks the source before any file is touched, then builds the database beside its
// destination. An existing file at outPath stays until the new one is complete.
void buildTemplate(const QString& sourceDir, const QString& outPath) {
    const TemplateSource src = TemplateSource::fromFolder(sourceDir);
    const QString part = outPath + QStringLiteral(".part");
    // A run that was broken off may have left its partial file, and the new database must not
    // start from it.
    QFile::remove(part);
    try {
        auto conn = db::Connection::create(part);
        createSchema(*conn);
        src.write(*conn);
        // The database has to be closed before the file is renamed, as some platforms refuse to
        // rename an open file.
        conn->Close();
    } catch (...) {
        // The connection was local to the try block and is gone by now, so the partial file is no
        // longer held open by it when it is removed. The exception then goes on to the caller
        // unchanged.
        QFile::remove(part);
        throw;
    }
    // QFile::rename does not overwrite an existing file, so the old one has to be removed first.
    QFile::remove(outPath);
    if (!QFile::rename(part, outPath)) {
        QFile::remove(part);
        throw db::DbError(QStringLiteral("'%1' を書き込めません。").arg(outPath));
    }
}

}  // namespace company
