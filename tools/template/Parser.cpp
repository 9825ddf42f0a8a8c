/*
 * Turns the text of one regulation file or one row table into the model and throws a TemplateError
 * at the first thing it refuses. A regulation goes line by line through a dispatcher that takes
 * the first word as the directive and hands the rest to a handler, which appends straight to the
 * tree. The parser keeps pointers to the open article, the open elements and the element that
 * still takes pieces. Whether an element, article or chapter is complete shows only later, so the
 * handlers that open a new one close the old one first. After the last line a walk over the tree
 * ties the phrase and reference declarations to the places that hold their markers. A table is
 * read by its header, and its rows keep the header's column order.
 */
#include "template/Parser.h"

#include <QRegularExpression>
#include <algorithm>
#include <map>

#include "company/Markers.h"
#include "company/Schema.h"
#include "platform/jptext/JpText.h"
#include "template/Error.h"

namespace template_source {

using company::level;

// Compares with '0' and '9' instead of using QChar::isDigit, which would also accept full-width
// digits. Codes that pass have one width and one alphabet, and the text comparisons of codes below
// rely on that.
bool isDigits(const QString& s, int n) {
    if (s.size() != n) return false;
    for (QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

// Blank lines stay in the list, so index + 1 is the line number in the file; both parsers count on
// this for their error messages.
QStringList splitLines(const QString& content) {
    QStringList lines = content.split(QLatin1Char('\n'));
    for (QString& l : lines)
        if (l.endsWith(QLatin1Char('\r'))) l.chop(1);
    // A byte order mark left in place would become part of the first word, and 規程 or the first
    // column name would not be recognised.
    if (!lines.isEmpty() && lines.first().startsWith(QChar(0xFEFF))) lines.first().remove(0, 1);
    return lines;
}

namespace {

using company::kBasicMark;
using company::kPhraseMark;
using company::kReferenceMark;

// The ideographic space U+3000 is no blank here: it does not separate words, and it survives at
// the ends of a text, where QString::trimmed would remove it.
bool isBlank(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); }

QString trimBlanks(const QString& s) {
    int b = 0, e = s.size();
    while (b < e && isBlank(s.at(b))) ++b;
    while (e > b && isBlank(s.at(e - 1))) --e;
    return s.mid(b, e - b);
}

// Takes the first word (up to a blank) off rest; rest keeps what follows, trimmed.
QString takeWord(QString& rest) {
    rest = trimBlanks(rest);
    int i = 0;
    while (i < rest.size() && !isBlank(rest.at(i))) ++i;
    QString w = rest.left(i);
    rest = trimBlanks(rest.mid(i));
    return w;
}

bool hasQuote(const QString& s) { return s.contains(QLatin1Char('"')) || s.contains(QLatin1Char('\'')); }

// The codes of a level that the shipped dictionary uses: the level's width in digits, from
// zero (where a code 0 has a meaning, as 章 00) or one up to the one before the first code
// left to the user.
struct CodeRange {
    // Number of digits a code must have, leading zeros included.
    int width;
    QString first, last;
    // The width test comes first because the bounds are compared as text: with equal widths "09" <
    // "10" holds as it does for numbers, while "9" would sort after "10".
    bool holds(const QString& code) const { return isDigits(code, width) && code >= first && code <= last; }
    QString describe() const {
        return QStringLiteral("%1 digits from %2 to %3")
            .arg(width == 4 ? QStringLiteral("four") : QStringLiteral("two"), first, last);
    }
};

// The upper bound is the level's userCodeFrom less one, padded to the code width. With a width of
// 2 and a userCodeFrom of "51", for example, the range would be 01 to 50, or 00 to 50 with
// fromZero.
CodeRange shippedCodes(Kind kind, bool fromZero = false) {
    const company::Level& l = level(kind);
    return {l.codeWidth, QString::number(fromZero ? 0 : 1).rightJustified(l.codeWidth, QLatin1Char('0')),
            QString::number(l.userCodeFrom.toInt() - 1).rightJustified(l.codeWidth, QLatin1Char('0'))};
}

// The directives that introduce an element below the article.
const std::map<QString, Kind>& elementDirectives() {
    // Built once from the regulation model, so a kind that subtreeKinds lists below the paragraph
    // becomes a directive without a change in directive().
    static const std::map<QString, Kind> m = [] {
        std::map<QString, Kind> d;
        for (Kind k : company::subtreeKinds(Kind::Paragraph)) d[directiveWord(k)] = k;
        return d;
    }();
    return m;
}

class RegulationParser {
public:
    // Keeps a reference to the regulation and fills it in place; file, style and code must be set
    // before parse(), as the header check and the error messages read them.
    explicit RegulationParser(Regulation& r) : m_r(r) {}

    // m_r.line doubles as the sign that the 規程 line was seen: it is 0 until header() sets it. The
    // checks after the loop cover what no single line can show, that is, required lines that never
    // came and the last element, article and chapter, which no later line closed.
    void parse(const QStringList& lines) {
        for (int i = 0; i < lines.size(); ++i) {
            m_line = i + 1;
            const QString t = trimBlanks(lines.at(i));
            // Only a # that begins the line, after blanks, makes a comment; further along it is
            // part of the text.
            if (t.isEmpty() || t.startsWith(QLatin1Char('#'))) continue;
            QString rest = t;
            const QString word = takeWord(rest);
            directive(word, rest);
        }
        if (m_r.line == 0) fail(0, QStringLiteral("the file holds no regulation (first line: 規程 <code> <表示名称>)"));
        closeElement();
        if (m_r.formal.isEmpty()) fail(m_r.line, QStringLiteral("正式名称 is missing"));
        if (m_r.shubetsu.isEmpty()) fail(m_r.line, QStringLiteral("文章種別 is missing"));
        if (m_r.chapters.empty()) fail(m_r.line, QStringLiteral("the regulation has no chapter (章)"));
        closeArticle();
        closeChapter();
        // Comes last because a 語句 or 参照 line may stand before or after the text that holds its
        // marker, so the uses can be matched only once the whole tree is there.
        collectMarkers();
    }

private:
    [[noreturn]] void fail(int line, const QString& message) const { throw TemplateError(m_r.file, line, message); }
    [[noreturn]] void fail(const QString& message) const { fail(m_line, message); }

    // The word must match exactly and be set off by a blank: "+ text" adds a piece, while "+text"
    // is one unknown word. Since fail() does not return, a handler that comes back has accepted
    // its line.
    void directive(const QString& word, QString rest) {
        if (m_r.line == 0 && word != directiveWord(Kind::Title))
            fail(QStringLiteral("the first line must be 規程 <code> <表示名称>"));
        if (word == directiveWord(Kind::Title)) return header(rest);
        if (word == QStringLiteral("正式名称")) return formalName(rest);
        if (word == QStringLiteral("文章種別")) return kind(rest);
        if (word == directiveWord(Kind::Preamble)) return preamble(rest);
        if (word == directiveWord(Kind::Chapter)) return chapter(rest);
        if (word == directiveWord(Kind::Article)) return article(rest);
        if (auto it = elementDirectives().find(word); it != elementDirectives().end()) return element(it->second, rest);
        if (word == QLatin1String("+")) return morePiece(false, rest);
        if (word == QLatin1String("/")) return morePiece(true, rest);
        if (word == QStringLiteral("語句")) return phrase(rest);
        if (word == QStringLiteral("参照")) return reference(rest);
        fail(QStringLiteral("unknown directive '%1'").arg(word));
    }

    void header(QString rest) {
        if (m_r.line != 0) fail(QStringLiteral("a second 規程 line (one regulation per file)"));
        const QString code = takeWord(rest);
        const CodeRange codes = shippedCodes(Kind::Title);
        if (!codes.holds(code)) fail(QStringLiteral("regulation code '%1' is not %2").arg(code, codes.describe()));
        // m_r.code still holds the code taken from the file name, so 1/01.txt must open with 規程
        // 01.
        if (code != m_r.code)
            fail(QStringLiteral("regulation code %1 does not match the file name (%2.txt)").arg(code, m_r.code));
        checkName(rest, QStringLiteral("表示名称"));
        m_r.name = rest;
        // Set last, once the line has passed its checks; from here on directive() lets other words
        // through.
        m_r.line = m_line;
    }

    void checkName(const QString& text, const QString& what) {
        if (text.isEmpty()) fail(QStringLiteral("%1 is missing").arg(what));
        // The limit is on encoded bytes, not on QString::size(). In Shift-JIS a kanji takes two
        // bytes, so 80 bytes hold 40 of them.
        if (jptext::sjisLength(text) > kNameBytes)
            fail(QStringLiteral("%1 is longer than %2 bytes").arg(what).arg(kNameBytes));
        if (hasQuote(text)) fail(QStringLiteral("%1 holds a quote character").arg(what));
        noMarkers(text, what);
    }

    // Shared by names, titles and headings. collectMarkers() looks only at pieces, so a marker in
    // one of these fields would never be tied to its declaration.
    void noMarkers(const QString& text, const QString& what) {
        for (QChar m : {kPhraseMark, kBasicMark, kReferenceMark})
            if (text.contains(m)) fail(QStringLiteral("%1 may hold no %2 marker").arg(what, QString(m)));
    }

    // Keeps the lines about the regulation itself ahead of its content. 語句 and 参照 lines do not
    // come through here and may stand anywhere after the 規程 line.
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

    void kind(const QString& rest) {
        if (!m_r.shubetsu.isEmpty()) fail(QStringLiteral("a second 文章種別 line"));
        beforeContent(QStringLiteral("文章種別"));
        if (rest != QLatin1String("1") && rest != QLatin1String("2"))
            fail(QStringLiteral("文章種別 must be 1 (規則・規程) or 2 (協約・協定), not '%1'").arg(rest));
        m_r.shubetsu = rest;
    }

    void preamble(const QString& rest) {
        if (m_r.hasPreamble) fail(QStringLiteral("a second 前文 line (more pieces: + or /)"));
        if (!m_r.chapters.empty()) fail(QStringLiteral("the preamble belongs before the first chapter"));
        closeElement();
        m_r.hasPreamble = true;
        m_r.preamble.kind = Kind::Preamble;
        m_r.preamble.code = level(Kind::Preamble).fixedCode;
        m_r.preamble.line = m_line;
        m_r.preamble.pieces.push_back(piece(Kind::Preamble, rest, true));
        // The preamble now takes the + and / lines, until the first chapter line closes it.
        m_last = &m_r.preamble;
    }

    // The three close calls look at the chapter and article before this one, so they must run
    // before the new chapter is appended and m_article is reset. A chapter without articles is
    // therefore noticed here, but reported at its own line.
    void chapter(QString rest) {
        closeElement();
        closeArticle();
        closeChapter();
        const QString code = takeWord(rest);
        const CodeRange codes = shippedCodes(Kind::Chapter, true);
        // The lower end of the range made with fromZero, that is, zero in the level's width.
        const QString none = codes.first;  // 章 00: the articles outside any chapter
        if (!codes.holds(code)) fail(QStringLiteral("chapter code '%1' is not %2").arg(code, codes.describe()));
        if (!m_r.chapters.empty()) {
            const Chapter& prev = m_r.chapters.back();
            // Refuses both orders: 00 after another chapter, and another chapter after 00.
            if (code == none || prev.code == none)
                fail(QStringLiteral("章 00 (articles outside any chapter) is the only chapter of its regulation"));
            if (code <= prev.code)
                fail(QStringLiteral("chapter %1 follows chapter %2: codes ascend and are unique").arg(code, prev.code));
        }
        // A title is required for a real chapter and optional for 00; in both cases it may hold no
        // marker.
        if (code != none) {
            if (rest.isEmpty()) fail(QStringLiteral("chapter %1 has no title").arg(code));
            noMarkers(rest, QStringLiteral("a chapter title"));
        } else if (!rest.isEmpty()) {
            noMarkers(rest, QStringLiteral("a chapter title"));
        }
        m_r.chapters.push_back(Chapter{code, rest, m_line, {}});
        // Without this, a 項 straight after the chapter line would be added to the last article of
        // the previous chapter; with it, element() refuses the line.
        m_article = nullptr;
    }

    void closeChapter() {
        if (m_r.chapters.empty()) return;
        const Chapter& c = m_r.chapters.back();
        if (c.articles.empty()) fail(c.line, QStringLiteral("chapter %1 has no article").arg(c.code));
    }

    // Article codes run on across chapters: m_lastArticle is not reset by a chapter line, so the
    // first article of a chapter must have a higher code than the last one of the chapter before.
    void article(QString rest) {
        closeElement();
        if (m_r.chapters.empty()) fail(QStringLiteral("an article needs a chapter before it (章 00 for none)"));
        const QString code = takeWord(rest);
        const CodeRange codes = shippedCodes(Kind::Article);
        if (!codes.holds(code)) fail(QStringLiteral("article code '%1' is not %2").arg(code, codes.describe()));
        if (!m_lastArticle.isEmpty() && code <= m_lastArticle)
            fail(QStringLiteral("article %1 follows article %2: codes ascend through the regulation and are unique")
                     .arg(code, m_lastArticle));
        if (rest.isEmpty()) fail(QStringLiteral("article %1 has no heading").arg(code));
        // Refused only when the brackets enclose the whole heading; a bracketed part at one end is
        // accepted.
        if (rest.startsWith(QChar(0xFF08)) && rest.endsWith(QChar(0xFF09)))
            fail(QStringLiteral("write the heading without （）; the documents put it in brackets"));
        noMarkers(rest, QStringLiteral("an article heading"));
        // Must come before the push_back below, which may move the articles and leave m_article
        // pointing at freed memory until it is set again.
        closeArticle();
        Chapter& ch = m_r.chapters.back();
        ch.articles.push_back(Article{code, rest, m_line, {}});
        m_article = &ch.articles.back();
        m_lastArticle = code;
        // Drops the open elements of the previous article, so that a 号 before the first 項 of this
        // one is refused and not added to an old paragraph.
        m_path.clear();
    }

    // Leaves m_article as it is; chapter() and article() give it its new value afterwards.
    void closeArticle() {
        if (!m_article) return;
        if (m_article->paragraphs.empty())
            fail(m_article->line, QStringLiteral("article %1 has no paragraph").arg(m_article->code));
    }

    // 項 .. イロハ: m_path holds the open elements of the article, one per level below it.
    void element(Kind kind, QString rest) {
        // Closes the previous element while m_last is still valid; it may be one of the siblings
        // that the push_back below moves.
        closeElement();
        const QString word = directiveWord(kind);
        if (!m_article) fail(QStringLiteral("%1 needs an article before it").arg(word));
        // 0 for a paragraph, 1 for an item, ...
        const size_t depth = level(kind).ancestors.size() - level(Kind::Paragraph).ancestors.size();
        // An element needs its whole chain of parents open. This also ensures that the resize
        // below only shortens m_path and never fills it with null pointers.
        if (m_path.size() < depth)
            fail(QStringLiteral("%1 needs a %2 before it").arg(word, directiveWord(level(kind).parent)));
        const QString code = takeWord(rest);
        const CodeRange codes = shippedCodes(kind);
        if (!codes.holds(code)) fail(QStringLiteral("%1 code '%2' is not %3").arg(word, code, codes.describe()));
        // The new element goes under the open element one level up. With a 項, a 号 and a 丸 open, a
        // further 号 has depth 1 and joins m_path[0]->children.
        std::vector<Node>& siblings = depth == 0 ? m_article->paragraphs : m_path[depth - 1]->children;
        if (!siblings.empty() && code <= siblings.back().code)
            fail(QStringLiteral("%1 %2 follows %1 %3: codes ascend and are unique").arg(word, code, siblings.back().code));
        if ((kind == Kind::Circled || kind == Kind::Kana) && siblings.size() >= static_cast<size_t>(kSubItems))
            fail(QStringLiteral("more than %1 %2 under one parent").arg(kSubItems).arg(word));
        Node n;
        n.kind = kind;
        n.code = code;
        n.line = m_line;
        n.pieces.push_back(piece(kind, rest, true));
        siblings.push_back(std::move(n));
        // Cuts off the previous element of this level and those below it, then appends the new
        // one. The entries that remain are ancestors, which the push_back into siblings did not
        // move, so their pointers still hold. In the example above m_path goes from three entries
        // to one and then to two.
        m_path.resize(depth);
        m_path.push_back(&siblings.back());
        m_last = &siblings.back();
    }

    // Turns the rest of a line into one piece, either a template slot or plain text. `first` is
    // false for + and / lines. A text is a slot only if the pattern covers all of it; a slot with
    // words before or after it is treated as ordinary text.
    Piece piece(Kind kind, const QString& text, bool first, bool newParagraph = false) {
        static const QRegularExpression slot(QStringLiteral("^\\[テンプレート ?([0-9]+)\\]$"));
        Piece p;
        p.line = m_line;
        p.newParagraph = newParagraph;
        const auto m = slot.match(text);
        if (m.hasMatch()) {
            if (!level(kind).hasTemplates) fail(QStringLiteral("the preamble holds no template slot"));
            const QString n = m.captured(1);
            // Accepts 1 to 99 without a leading zero: "7" and "12" pass, "0", "07" and "100" do
            // not.
            if (n.startsWith(QLatin1Char('0')) || n.size() > 2)
                fail(QStringLiteral("template number '%1' is not a number from 1 to 99").arg(n));
            if (!first && !newParagraph)
                fail(QStringLiteral("a template slot begins a new paragraph: write it with /, not +"));
            // A slot leaves text empty, and a text piece leaves tmpl empty; closeElement() tells
            // the two apart by tmpl.
            p.tmpl = n;
            return p;
        }
        if (text.isEmpty()) fail(QStringLiteral("the piece has no text"));
        if (kind == Kind::Preamble) {
            if (jptext::sjisLength(text) > kPreambleBytes)
                fail(QStringLiteral("a preamble piece is longer than %1 bytes").arg(kPreambleBytes));
            if (hasQuote(text)) fail(QStringLiteral("a preamble piece holds a quote character"));
        }
        checkMarkers(kind, text);
        checkNumbers(text);
        p.text = text;
        return p;
    }

    // A 項 or 号 of this regulation is named by a reference, which follows the document when
    // an element before it is deselected; a literal number stays only in a law's citation,
    // where it continues a literal 第N条 (労働基準法第36条第１項, 第41条第２号).
    void checkNumbers(const QString& text) {
        static const QString number = QStringLiteral("(?:[0-9０-９]+|[〇一二三四五六七八九十百]+)");
        static const QRegularExpression literal(QStringLiteral("第%1[項号]").arg(number));
        // Tested against the text to the left of a match and anchored at its end, so the citation
        // must touch the number. In 第32条の2第1項第3号 the match 第1項 follows 第32条の2, and 第3号 follows
        // 第32条の2第1項: both pass. In 前条第2項 the text before the match has no 第N条, so it is refused.
        static const QRegularExpression citation(
            QStringLiteral("第%1条(?:の%1)*(?:第%1項)?$").arg(number));
        for (auto it = literal.globalMatch(text); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            if (!citation.match(QStringView(text).left(m.capturedStart())).hasMatch())
                fail(QStringLiteral("%1 names an element of this regulation by a literal number: write a reference "
                                    "(◆code◆ and its 参照 line), which follows the document")
                         .arg(m.captured()));
        }
    }

    void checkMarkers(Kind kind, const QString& text) {
        for (QChar m : {kPhraseMark, kBasicMark, kReferenceMark}) {
            const QStringList codes = company::markerCodes(text, m);
            // A complete marker accounts for two marks. With three ★ in a text the count cannot be
            // twice the number of codes, so the odd one is caught.
            if (text.count(m) != 2 * codes.size())
                fail(QStringLiteral("a stray %1: a marker is %1, four digits and %1").arg(QString(m)));
            for (const QString& c : codes) {
                if (!isDigits(c, 4)) fail(QStringLiteral("marker %1 does not hold four digits").arg(QString(m) + c + m));
                if (m == kBasicMark && !company::isBasicPhraseCode(c))
                    fail(QStringLiteral("☆%1☆ is no basic phrase (0001 to 0016, 0030)").arg(c));
                if (m == kReferenceMark && kind == Kind::Preamble)
                    fail(QStringLiteral("◆ references stand only in paragraph, item and sub-item texts"));
            }
        }
    }

    // m_last is null after a chapter or article line until the next element. 語句 and 参照 lines leave
    // it alone, so a + after them still continues the element above.
    void morePiece(bool newParagraph, const QString& rest) {
        if (!m_last)
            fail(QStringLiteral("%1 continues the preamble or a paragraph, item or sub-item; there is none before it")
                     .arg(newParagraph ? QStringLiteral("/") : QStringLiteral("+")));
        const int limit = m_last->kind == Kind::Preamble ? kPreamblePieces : kPieces;
        // Tested before the new piece is added: with a limit of 7 the seventh piece is accepted
        // and the eighth refused.
        if (static_cast<int>(m_last->pieces.size()) >= limit)
            fail(QStringLiteral("more than %1 pieces in one element").arg(limit));
        m_last->pieces.push_back(piece(m_last->kind, rest, false, newParagraph));
    }

    // The first piece of several begins the element's paragraph (the writers do not look at
    // it); a single row keeps 改行 False, since True would print it without its number.
    void closeElement() {
        if (!m_last) return;
        // There is at least one piece here, because preamble() and element() push the first before
        // they set m_last; front() depends on that.
        if (m_last->pieces.size() > 1) {
            if (!m_last->pieces.front().tmpl.isEmpty())
                fail(m_last->line,
                     QStringLiteral("a template slot cannot be the first of several pieces (make it a piece with /)"));
            m_last->pieces.front().newParagraph = true;
        } else {
            m_last->pieces.front().newParagraph = false;
        }
        m_last = nullptr;
    }

    // Only the form of the declaration is checked here. Its owner stays empty until
    // collectMarkers() finds the text that holds the marker.
    void phrase(QString rest) {
        const QString code = takeWord(rest);
        if (!isDigits(code, 4) || code == QLatin1String("0000"))
            fail(QStringLiteral("phrase code '%1' is not four digits from 0001").arg(code));
        for (const PhraseDecl& p : m_r.phrases)
            if (p.code == code) fail(QStringLiteral("phrase %1 is declared twice (line %2)").arg(code).arg(p.line));
        PhraseDecl d;
        d.code = code;
        d.line = m_line;
        // The first " = " with its blanks separates name and value, so "A = B = C" gives the name
        // "A" and the value "B = C". An = without blanks around it stays part of the name.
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
            d.value = company::phraseMarker(code);
        }
        if (d.name.isEmpty()) fail(QStringLiteral("phrase %1 has no 表示名称").arg(code));
        if (jptext::sjisLength(d.name) > kPhraseBytes)
            fail(QStringLiteral("the 表示名称 of phrase %1 is longer than %2 bytes").arg(code).arg(kPhraseBytes));
        m_r.phrases.push_back(d);
    }

    // Reads the keys of the target and their order, but does not look the target up: d.target
    // keeps its defaults. `words` runs parallel to `kinds`, so one position serves for both.
    void reference(QString rest) {
        const std::vector<Kind>& kinds = targetKinds();
        QStringList words;
        for (Kind k : kinds) words << directiveWord(k);
        const int article = static_cast<int>(std::find(kinds.begin(), kinds.end(), Kind::Article) - kinds.begin());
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
        // This form returns early because its key is not among the level words. For 名称=02 the pair
        // is split after the =, and 02 is stored as the code of a Title key with `name` set.
        if (rest.startsWith(kNameKey + QLatin1Char('='))) {
            // The name of a regulation, alone.
            const QString pair = takeWord(rest);
            const QString v = pair.mid(kNameKey.size() + 1);
            const int digits = level(Kind::Title).codeWidth;
            if (!isDigits(v, digits)) fail(QStringLiteral("%1=%2: the code has %3 digits").arg(kNameKey, v).arg(digits));
            if (!rest.isEmpty()) fail(QStringLiteral("%1= names a regulation alone: no other key follows it").arg(kNameKey));
            d.keys.emplace_back(Kind::Title, v);
            d.name = true;
            m_r.refs.push_back(d);
            return;
        }
        std::vector<int> named;  // positions in kinds
        while (!rest.isEmpty()) {
            const QString pair = takeWord(rest);
            const int eq = pair.indexOf(QLatin1Char('='));
            // eq > 0 turns away both a word without = and one that begins with it, such as "=01".
            const int k = eq > 0 ? static_cast<int>(words.indexOf(pair.left(eq))) : -1;
            if (k < 0)
                fail(QStringLiteral("'%1' is not key=value with a key of %2 (or %3= alone)")
                         .arg(pair, words.join(QLatin1Char(' ')), kNameKey));
            // Positions must rise strictly, which rules out a repeated key as well as a wrong
            // order.
            if (!named.empty() && k <= named.back())
                fail(QStringLiteral("the keys of a target go from the most general down, each once"));
            const QString v = pair.mid(eq + 1);
            const int digits = level(kinds[k]).codeWidth;
            if (!isDigits(v, digits)) fail(QStringLiteral("%1=%2: the code has %3 digits").arg(words[k], v).arg(digits));
            d.keys.emplace_back(kinds[k], v);
            named.push_back(k);
        }
        // `named` cannot be empty: an empty rest was refused above, and each pass of the loop
        // either adds a position or fails.
        if (named.back() >= article) {
            // Below the article every level down to the target is named.
            int want = article;
            // Goes through the levels from the article down and expects no gap. A target with 条
            // and 号 fails at 号 because 項 is wanted next, and 項 alone fails for want of 条. The
            // levels above the article are skipped, so the chapter may be left out.
            for (int k : named) {
                if (k < article) continue;
                if (k != want) fail(QStringLiteral("the target names %1 but not %2").arg(words[k], words[want]));
                ++want;
            }
        }
        m_r.refs.push_back(d);
    }

    // Walks every piece: where each ★ and ◆ code stands.
    void collectMarkers() {
        std::map<QString, std::vector<Use>> phraseUses, refUses;
        // `at` is passed by value: each element adds its own code to a copy, so children inherit
        // the codes of their ancestors and nothing leaks to the next sibling. The lambda takes
        // itself as a parameter to be able to recurse.
        auto visitNode = [&](auto& self, const Node& n, Location at) -> void {
            at.key.setCode(n.kind, n.code);
            at.kind = n.kind;
            const int count = static_cast<int>(n.pieces.size());
            for (int i = 0; i < count; ++i) {
                const Piece& p = n.pieces[i];
                // An element with a single piece has an empty piece name; otherwise the name
                // depends on both the position and the count.
                at.piece = count == 1 ? QString() : company::pieceKetsugou(i, count);
                for (const QString& c : company::markerCodes(p.text, kPhraseMark)) phraseUses[c].push_back({at, p.line});
                for (const QString& c : company::markerCodes(p.text, kReferenceMark)) refUses[c].push_back({at, p.line});
            }
            for (const Node& c : n.children) self(self, c, at);
        };
        if (m_r.hasPreamble) visitNode(visitNode, m_r.preamble, Location{});
        for (const Chapter& ch : m_r.chapters)
            for (const Article& a : ch.articles)
                for (const Node& p : a.paragraphs) {
                    Location at;
                    at.key.setCode(Kind::Chapter, ch.code);
                    at.key.setCode(Kind::Article, a.code);
                    visitNode(visitNode, p, at);
                }

        // Finds the one place of a declared code and removes the code from the map, so that what
        // is left afterwards are markers without a declaration. The same marker twice in one piece
        // is accepted, as the locations are equal; in two pieces of one element it is refused.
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
            // Copied before the erase, since `u` refers into the entry that is removed.
            Location at = u.front().at;
            uses.erase(it);
            return at;
        };
        for (PhraseDecl& p : m_r.phrases) p.owner = owner(phraseUses, p.code, kPhraseMark, p.line);
        for (RefDecl& r : m_r.refs) r.owner = owner(refUses, r.code, kReferenceMark, r.line);
        // The map is sorted, so with several undeclared codes the lowest is reported, at its first
        // use in the text.
        if (!phraseUses.empty()) {
            const auto& [code, u] = *phraseUses.begin();
            fail(u.front().line, QStringLiteral("★%1★ has no 語句 line").arg(code));
        }
        if (!refUses.empty()) {
            const auto& [code, u] = *refUses.begin();
            fail(u.front().line, QStringLiteral("◆%1◆ has no 参照 line").arg(code));
        }
    }

    // Owned by parseRegulation(); the pointers below lead into its tree.
    Regulation& m_r;
    // Number of the line being read, counted from 1; it stays at the last line once the loop has
    // ended, so later checks pass their own line to fail().
    int m_line = 0;
    // The open article, null before the first one and after a chapter line.
    Article* m_article = nullptr;
    std::vector<Node*> m_path;
    // The element that + and / lines continue, null when there is none.
    Node* m_last = nullptr;
    // Code of the last article in the whole regulation, kept across chapters.
    QString m_lastArticle;
};

}  // namespace

// Style and code come from the path and are set before parsing. The pattern takes any number as
// the folder, so 3/01.txt gets the message about the writing style and not the one about the form
// of the path.
Regulation parseRegulation(const QString& path, const QString& content) {
    static const QRegularExpression form(QStringLiteral("^([0-9]+)/([0-9]{2})\\.txt$"));
    const auto m = form.match(path);
    if (!m.hasMatch()) throw TemplateError(path, 0, QStringLiteral("a regulation is <style>/<two-digit code>.txt"));
    Regulation r;
    r.file = path;
    r.style = m.captured(1);
    r.code = m.captured(2);
    if (r.style != QLatin1String("1") && r.style != QLatin1String("2"))
        throw TemplateError(path, 0, QStringLiteral("the writing style folder is 1 or 2"));
    RegulationParser(r).parse(splitLines(content));
    return r;
}

QString rowTableOf(const QString& fileName) {
    // The suffix is tested with its case, so only a lower-case .tsv is cut off before the lookup.
    const QString table = fileName.endsWith(QLatin1String(".tsv")) ? fileName.chopped(4) : QString();
    if (!rowTables().contains(table))
        throw TemplateError(fileName, 0,
                            QStringLiteral("not a table given as rows (%1)").arg(rowTables().join(QStringLiteral(", "))));
    return table;
}

// The first line that is neither empty nor a comment is the header. Columns may come in any order,
// and the rows are stored in that order, so a field must be looked up through t.columns and not by
// the table's own column order.
RowTable parseTable(const QString& fileName, const QString& content) {
    const QString table = rowTableOf(fileName);
    const QStringList expected = company::tableColumns(table);
    RowTable t;
    t.file = fileName;
    const QStringList lines = splitLines(content);
    for (int i = 0; i < lines.size(); ++i) {
        const QString& l = lines.at(i);
        // Stricter than in a regulation file: a line of blanks or tabs counts as a row, and a #
        // makes a comment only in the very first position.
        if (l.isEmpty() || l.startsWith(QLatin1Char('#'))) continue;
        // Empty fields are kept, so two tabs in a row stand for an empty value and the field count
        // still matches the header.
        const QStringList fields = l.split(QLatin1Char('\t'));
        if (t.line == 0) {
            t.line = i + 1;
            for (const QString& f : fields) {
                const QString c = f.trimmed();
                if (!expected.contains(c))
                    throw TemplateError(fileName, i + 1,
                                        QStringLiteral("'%1' is no column of %2 (%3)")
                                            .arg(c, table, expected.join(QStringLiteral(", "))));
                if (t.columns.contains(c)) throw TemplateError(fileName, i + 1, QStringLiteral("column '%1' twice").arg(c));
                t.columns << c;
            }
            for (const QString& c : expected)
                if (!t.columns.contains(c))
                    throw TemplateError(fileName, i + 1, QStringLiteral("column '%1' is missing").arg(c));
            continue;
        }
        if (fields.size() != t.columns.size())
            throw TemplateError(fileName, i + 1,
                                QStringLiteral("%1 fields where the header names %2 columns (fields are tab separated)")
                                    .arg(fields.size())
                                    .arg(t.columns.size()));
        // Fields are stored untrimmed, unlike the header names. rows and lines grow together:
        // lines[i] is the line of rows[i].
        t.rows.push_back(fields);
        t.lines.push_back(i + 1);
    }
    // A header without rows is accepted and gives an empty table; only a file with no header at
    // all is refused.
    if (t.line == 0) throw TemplateError(fileName, 0, QStringLiteral("no header line"));
    return t;
}

}  // namespace template_source
