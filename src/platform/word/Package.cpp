// The .docx package: the XML parts of a Document (QXmlStreamWriter), zipped with libzip,
// written whole through the files layer (a work name renamed into place).

#include <fcntl.h>
#include <unistd.h>
#include <zip.h>

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/files/Errors.h"
#include "platform/files/ReplaceFile.h"
#include "platform/word/Document.h"
#include "platform/xml/XmlText.h"

namespace word {
namespace {

const QString kW = QStringLiteral("http://schemas.openxmlformats.org/wordprocessingml/2006/main");
const QString kR = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");
const QString kRelNs = QStringLiteral("http://schemas.openxmlformats.org/package/2006/relationships");
// Ends with a slash because relationshipsXml appends the short type to it, such as "styles"; kR is
// the same address without the slash, used as a namespace.
const QString kRelBase = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships/");

// One character in twips at the default size: the width that character units stand for.
constexpr int kTwipsPerChar = 210;

QString systemError(int err) { return QString::fromLocal8Bit(std::strerror(err)); }

// The XML of one part, written straight into its UTF-8 bytes: the parts are small and flat,
// and a general stream writer costs several times the writing itself. It writes what the
// platform's XML stream writer would: a start tag is closed when content follows, an
// element without content ends as "/>", text escapes < > & and ", attribute values also
// tabs and line breaks, and characters XML cannot hold (other control characters,
// U+FFFE, U+FFFF) are dropped; a lone surrogate becomes "?".
class XmlOut {
public:
    // The extra 128 bytes leave room for the XML declaration, and they give a part built without
    // an estimate a buffer to start from.
    explicit XmlOut(qsizetype reserve = 0) : out(reserve + 128) {
        out.append("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n");
    }

    void writeStartElement(QLatin1StringView name) {
        open(name);
        // open_ keeps a view of the name and not a copy, so the characters must live until the
        // element is ended. Callers pass string literals.
        open_.push_back(name);
    }
    // An empty element is not pushed on open_, so it must not be given a writeEndElement of its
    // own. Its "/>" is written when the next element, text or end tag arrives.
    void writeEmptyElement(QLatin1StringView name) {
        open(name);
        inEmpty = true;
    }
    // Attributes go straight after the start tag and must be written before any text or child.
    // Nothing checks this: a late attribute would land in the content.
    void writeAttribute(QLatin1StringView name, QStringView value) {
        out.append(' ').append(name.data(), name.size()).append("=\"");
        escaped(value, true);
        out.append('"');
    }
    void writeAttribute(QLatin1StringView name, QLatin1StringView value) {
        writeAttribute(name, QStringView(QString(value)));
    }
    void writeAttribute(QLatin1StringView name, const QString& value) { writeAttribute(name, QStringView(value)); }
    void writeCharacters(QStringView text) {
        closeStartTag();
        escaped(text, false);
    }
    void writeEndElement() {
        // Three cases meet here. An element with nothing in it ends as "/>". If the pending tag is
        // an empty child, closeStartTag ends that child first and the parent then gets its full
        // end tag. If no tag is pending, only the end tag is written.
        if (inStart && !inEmpty) {
            out.append("/>");
            inStart = false;
        } else {
            closeStartTag();
            const QLatin1StringView name = open_.back();
            out.append("</").append(name.data(), name.size()).append('>');
        }
        open_.pop_back();
    }
    // Ends whatever elements are still open, so the root need not be closed by the caller. The
    // buffer is moved out, so the writer is spent after this call.
    QByteArray bytes() {
        while (!open_.empty()) writeEndElement();
        out.append('\n');
        return out.take();
    }

private:
    void open(QLatin1StringView name) {
        closeStartTag();
        out.append('<').append(name.data(), name.size());
        inStart = true;
    }
    // Runs before anything that may follow a start tag, which is what lets attributes be added
    // until then. Both flags are cleared together, since inEmpty has a meaning only while inStart
    // is set.
    void closeStartTag() {
        if (!inStart) return;
        out.append(inEmpty ? "/>" : ">");
        inStart = inEmpty = false;
    }
    // Encodes one code point in one to four bytes. U+660E takes the three-byte branch: 0xE0 | 6,
    // 0x80 | 0x18 and 0x80 | 0x0E give E6 98 8E.
    void utf8(char32_t c) {
        if (c < 0x80) {
            out.append(static_cast<char>(c));
        } else if (c < 0x800) {
            const char b[] = {static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F))};
            out.append(b, 2);
        } else if (c < 0x10000) {
            const char b[] = {static_cast<char>(0xE0 | (c >> 12)), static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
                              static_cast<char>(0x80 | (c & 0x3F))};
            out.append(b, 3);
        } else {
            const char b[] = {static_cast<char>(0xF0 | (c >> 18)), static_cast<char>(0x80 | ((c >> 12) & 0x3F)),
                              static_cast<char>(0x80 | ((c >> 6) & 0x3F)), static_cast<char>(0x80 | (c & 0x3F))};
            out.append(b, 4);
        }
    }
    void escaped(QStringView s, bool attribute) {
        char16_t high = 0;  // a high surrogate waiting for its low half
        for (const QChar qc : s) {
            const char16_t c = qc.unicode();
            // The check comes before the surrogate handling, so a dropped character between two
            // halves leaves the high one waiting and the pair still joins.
            if (!xml::allowed(c)) continue;
            if (high) {
                if (QChar::isLowSurrogate(c)) {
                    // D842 followed by DFB7 becomes U+20BB7, written as the four bytes F0 A0 AE
                    // B7. Encoding the halves one by one would give bytes that are not valid
                    // UTF-8.
                    utf8(QChar::surrogateToUcs4(high, c));
                    high = 0;
                    continue;
                }
                // The waiting half got no partner, so it is replaced; the current character then
                // goes on to the switch as usual.
                out.append('?');
                high = 0;
            }
            switch (c) {
            case u'<': out.append("&lt;"); break;
            case u'>': out.append("&gt;"); break;
            case u'&': out.append("&amp;"); break;
            case u'"': out.append("&quot;"); break;
            // An XML reader turns a raw tab or line break inside an attribute value into a blank,
            // so attributes carry them as character references. In element text they stay as they
            // are.
            case u'\t': attribute ? out.append("&#9;") : out.append('\t'); break;
            case u'\n': attribute ? out.append("&#10;") : out.append('\n'); break;
            case u'\r': attribute ? out.append("&#13;") : out.append('\r'); break;
            default:
                if (QChar::isHighSurrogate(c))
                    high = c;
                else if (QChar::isLowSurrogate(c))
                    out.append('?');
                else
                    utf8(c);
            }
        }
        // The text ended on a high surrogate. Without this line that half would vanish instead of
        // becoming "?".
        if (high) out.append('?');
    }

    // Bytes appended in place: a part is written a few bytes at a time.
    class Buffer {
    public:
        explicit Buffer(qsizetype reserve) { bytes.resize(reserve); }
        Buffer& append(const char* s, qsizetype n) {
            // room() may move the buffer, so the source must not point into it.
            std::memcpy(room(n), s, static_cast<size_t>(n));
            return *this;
        }
        Buffer& append(const char* s) { return append(s, static_cast<qsizetype>(std::strlen(s))); }
        Buffer& append(char c) {
            *room(1) = c;
            return *this;
        }
        // The buffer is longer than what was written, because room() grows it ahead of need; the
        // unused tail has to be cut off before the bytes are handed out.
        QByteArray take() {
            bytes.truncate(used);
            return std::move(bytes);
        }

    private:
        // Counts n bytes as used and returns where they begin; the caller must fill all of them,
        // and the pointer holds only until the next call. Doubling keeps regrowth rare: with 120
        // of 128 bytes used, a request for 20 resizes to 256, while a request for 500 resizes to
        // 620.
        char* room(qsizetype n) {
            if (used + n > bytes.size()) bytes.resize(std::max(bytes.size() * 2, used + n));
            char* p = bytes.data() + used;
            used += n;
            return p;
        }
        QByteArray bytes;
        qsizetype used = 0;
    };

    Buffer out;
    std::vector<QLatin1StringView> open_;  // the names of the elements not yet ended
    bool inStart = false;                  // a start tag is open for attributes
    bool inEmpty = false;                  // ... and it is that of an empty element
};

// Starts a part with its root element and the WordprocessingML prefix.
void startPart(XmlOut& x, const char* root) {
    x.writeStartElement(QLatin1String(root));
    // The root's start tag is still open after this, so a caller can add further namespaces, as
    // documentXml does with xmlns:r.
    x.writeAttribute(QLatin1String("xmlns:w"), kW);
}

void emptyWithVal(XmlOut& x, const char* tag, const QString& val) {
    x.writeEmptyElement(QLatin1String(tag));
    x.writeAttribute(QLatin1String("w:val"), val);
}

int halfPoints(double points) { return static_cast<int>(std::lround(points * 2)); }

// Word's colour value &H00BBGGRR as the RRGGBB of the package.
QString rgbHex(int wordColor) {
    // Swaps the lowest and the third byte and leaves green in the middle: kRed, 0x0000FF, gives
    // "FF0000" and kBlue, 0xFF0000, gives "0000FF". Bits above the third byte are masked off, and
    // the zero padding keeps the result at six digits.
    const unsigned c = static_cast<unsigned>(wordColor);
    const unsigned rgb = ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
    return QStringLiteral("%1").arg(rgb, 6, 16, QLatin1Char('0')).toUpper();
}

void writeFonts(XmlOut& x, const QString& name) {
    // Word picks one of these four names by the kind of character, so all are set to the same
    // font; otherwise Latin letters and digits could appear in another font than the Japanese text
    // around them.
    x.writeEmptyElement(QLatin1String("w:rFonts"));
    x.writeAttribute(QLatin1String("w:ascii"), name);
    x.writeAttribute(QLatin1String("w:eastAsia"), name);
    x.writeAttribute(QLatin1String("w:hAnsi"), name);
    x.writeAttribute(QLatin1String("w:cs"), name);
}

// Run properties that differ from the document's defaults, in the schema's order.
void writeRunProperties(XmlOut& x, const Font& f) {
    const bool name = f.name != kDefaultFontName;
    const int sz = halfPoints(f.size);
    // Compared after rounding to half points, so a size that would be written as 21 counts as the
    // default.
    const bool size = sz != halfPoints(kDefaultFontSize);
    // Text in the default font gets no w:rPr at all and takes its look from the docDefaults of
    // stylesXml. A property added to Font needs a place in this test too, or a run that differs
    // only in it would lose it.
    if (!name && !size && !f.bold && !f.doubleStrike && f.color == kBlack) return;
    x.writeStartElement(QLatin1String("w:rPr"));
    if (name) writeFonts(x, f.name);
    if (f.bold) {
        x.writeEmptyElement(QLatin1String("w:b"));
        x.writeEmptyElement(QLatin1String("w:bCs"));
    }
    if (f.doubleStrike) x.writeEmptyElement(QLatin1String("w:dstrike"));
    if (f.color != kBlack) emptyWithVal(x, "w:color", rgbHex(f.color));
    if (size) {
        emptyWithVal(x, "w:sz", QString::number(sz));
        emptyWithVal(x, "w:szCs", QString::number(sz));
    }
    x.writeEndElement();
}

// The run's text as w:t pieces, tabs as w:tab and line breaks as w:br.
void writeRunText(XmlOut& x, const QString& text) {
    // Looks for a character that needs special treatment: a tab, a line break or one that XML
    // cannot hold. Most text has none and can go out as a single w:t without being copied piece by
    // piece.
    bool plain = true;
    for (QChar c : text) {
        if (c.unicode() < 0x20 || !xml::allowed(c.unicode())) {
            plain = false;
            break;
        }
    }
    if (plain) {
        x.writeStartElement(QLatin1String("w:t"));
        // Without "preserve", Word drops blanks at the start and end of a w:t, and text indented
        // with blanks would lose its indent.
        x.writeAttribute(QLatin1String("xml:space"), QLatin1String("preserve"));
        x.writeCharacters(text);
        x.writeEndElement();
        return;
    }
    QString piece;
    // Writes the text gathered so far and empties it. Nothing is written for an empty piece, so
    // two tabs in a row give two w:tab elements with no w:t between them.
    auto flush = [&] {
        if (piece.isEmpty()) return;
        x.writeStartElement(QLatin1String("w:t"));
        x.writeAttribute(QLatin1String("xml:space"), QLatin1String("preserve"));
        x.writeCharacters(piece);
        x.writeEndElement();
        piece.clear();
    };
    const int n = text.size();
    // The text "a", tab, "b", "\r\n", "c" comes out as w:t "a", w:tab, w:t "b", w:br, w:t "c".
    for (int i = 0; i < n; ++i) {
        const char16_t c = text.at(i).unicode();
        if (c == u'\t') {
            flush();
            x.writeEmptyElement(QLatin1String("w:tab"));
        } else if (c == u'\n' || c == u'\r') {
            flush();
            x.writeEmptyElement(QLatin1String("w:br"));
            // Skips the "\n" of a "\r\n" pair, which would otherwise give a second line break.
            if (c == u'\r' && i + 1 < n && text.at(i + 1) == QLatin1Char('\n')) ++i;
        } else if (xml::allowed(c)) {
            piece += QChar(c);
        }
    }
    flush();
}

const char* jcValue(Alignment a) {
    switch (a) {
    case Alignment::Left: return "left";
    case Alignment::Center: return "center";
    case Alignment::Right: return "right";
    case Alignment::Justify: break;
    }
    // Reached for Justify, which the package calls "both", and for a value outside the
    // enumeration.
    return "both";
}

// Keeping with the next paragraph, indent and alignment of a paragraph, in the schema's order.
void writeParagraphFormat(XmlOut& x, Alignment alignment, double firstLineIndent, bool keepWithNext) {
    if (keepWithNext) x.writeEmptyElement(QLatin1String("w:keepNext"));
    if (firstLineIndent != 0) {
        const double n = std::abs(firstLineIndent);
        // The character attributes count hundredths of a character and the others twips. An indent
        // of -1 gives 100 and 210, one of 1.5 gives 150 and 315.
        const QString chars = QString::number(std::lround(n * 100));
        const QString twips = QString::number(std::lround(n * kTwipsPerChar));
        x.writeEmptyElement(QLatin1String("w:ind"));
        if (firstLineIndent < 0) {
            // A hanging indent moves the whole paragraph in by N characters and pulls the first
            // line back by the same N, so that line starts at the margin. Both pairs must carry
            // equal values for this to hold.
            x.writeAttribute(QLatin1String("w:leftChars"), chars);
            x.writeAttribute(QLatin1String("w:left"), twips);
            x.writeAttribute(QLatin1String("w:hangingChars"), chars);
            x.writeAttribute(QLatin1String("w:hanging"), twips);
        } else {
            x.writeAttribute(QLatin1String("w:firstLineChars"), chars);
            x.writeAttribute(QLatin1String("w:firstLine"), twips);
        }
    }
    // Justify is left out because the Normal style, on which the paragraph styles are based,
    // already sets it.
    if (alignment != Alignment::Justify) emptyWithVal(x, "w:jc", QLatin1String(jcValue(alignment)));
}

// The paragraph formats of a document other than the default, one paragraph style each:
// a paragraph names its style instead of repeating indent and alignment, which keeps the
// document part small. Styles are numbered in the order the formats first occur.
class ParagraphStyles {
public:
    // id() searches the list while it is being filled, so a format that occurs again finds its
    // earlier entry and is not added twice. Paragraphs that are centred, default, left and centred
    // again give Format1 for centred and Format2 for left. The list does not change afterwards,
    // which keeps the references returned by id() valid.
    explicit ParagraphStyles(const Document& doc) {
        for (const Paragraph& p : doc.paragraphs())
            if (!isDefault(p) && id(p).isEmpty())
                m_formats.push_back({p.alignment, p.firstLineIndent, p.keepWithNext,
                                     QStringLiteral("Format%1").arg(m_formats.size() + 1)});
    }

    // The style of the paragraph's format; empty for the default format.
    const QString& id(const Paragraph& p) const {
        // The function returns a reference, so the empty answer needs an object that outlives the
        // call.
        static const QString none;
        if (isDefault(p)) return none;
        for (const Format& f : m_formats)
            if (f.alignment == p.alignment && f.indent == p.firstLineIndent && f.keepWithNext == p.keepWithNext)
                return f.id;
        return none;
    }

    void write(XmlOut& x) const {
        for (const Format& f : m_formats) {
            x.writeStartElement(QLatin1String("w:style"));
            x.writeAttribute(QLatin1String("w:type"), QLatin1String("paragraph"));
            x.writeAttribute(QLatin1String("w:customStyle"), QLatin1String("1"));
            // The id is what w:pStyle in the document part refers to; the w:name below is only
            // what the user sees in the style list.
            x.writeAttribute(QLatin1String("w:styleId"), f.id);
            emptyWithVal(x, "w:name", name(f));
            emptyWithVal(x, "w:basedOn", QStringLiteral("Normal"));
            x.writeStartElement(QLatin1String("w:pPr"));
            writeParagraphFormat(x, f.alignment, f.indent, f.keepWithNext);
            x.writeEndElement();  // pPr
            x.writeEndElement();  // style
        }
    }

private:
    struct Format {
        Alignment alignment;
        double indent;
        bool keepWithNext;
        QString id;
    };
    // Must agree with the initial values of Paragraph and with the Normal style in stylesXml: a
    // paragraph that passes gets no style name and looks the way Normal says.
    static bool isDefault(const Paragraph& p) {
        return p.alignment == Alignment::Justify && p.firstLineIndent == 0 && !p.keepWithNext;
    }
    // A name that says what the style does, as the word processor's style list shows it.
    static QString name(const Format& f) {
        // Indexed by the value of Alignment, so the order must follow the enumeration: 0 left, 1
        // centre, 2 right, 3 justified.
        static const char16_t* aligned[] = {u"左揃え", u"中央揃え", u"右揃え", u"両端揃え"};
        QString n = QString::fromUtf16(aligned[static_cast<int>(f.alignment)]);
        // The sign tells the two kinds of indent apart: -2 gives "ぶら下げ2字" and 2 gives "字下げ2字".
        if (f.indent < 0) n += QStringLiteral(" ぶら下げ%1字").arg(-f.indent);
        if (f.indent > 0) n += QStringLiteral(" 字下げ%1字").arg(f.indent);
        if (f.keepWithNext) n += QStringLiteral(" 次の段落と分離しない");
        return n;
    }
    std::vector<Format> m_formats;
};

// The mark's font comes as a separate argument because the last paragraph does not hold its own;
// see the loop in documentXml.
void writeParagraph(XmlOut& x, const Paragraph& p, const Font& mark, const ParagraphStyles& styles) {
    x.writeStartElement(QLatin1String("w:p"));
    const QString& style = styles.id(p);
    const bool markFormat = !(mark == Font{});
    if (!style.isEmpty() || markFormat) {
        x.writeStartElement(QLatin1String("w:pPr"));
        // The schema wants the style name before the mark's run properties inside w:pPr.
        if (!style.isEmpty()) emptyWithVal(x, "w:pStyle", style);
        if (markFormat) writeRunProperties(x, mark);
        x.writeEndElement();
    }
    for (const Run& r : p.runs) {
        x.writeStartElement(QLatin1String("w:r"));
        writeRunProperties(x, r.font);
        // A page break is a run of its own, and its text is not looked at. Runs after it stay in
        // the same w:p, so the paragraph simply continues on the next page.
        if (r.pageBreak) {
            x.writeEmptyElement(QLatin1String("w:br"));
            x.writeAttribute(QLatin1String("w:type"), QLatin1String("page"));
        } else {
            writeRunText(x, r.text);
        }
        x.writeEndElement();
    }
    x.writeEndElement();
}

QByteArray documentXml(const Document& doc, const ParagraphStyles& styles) {
    // Room for the whole part at once: growing a large buffer step by step costs more than
    // writing it.
    qsizetype estimate = 4096;
    for (const Paragraph& p : doc.paragraphs()) {
        // The 80 and the 48 below allow for the tags of a paragraph and of a run. The sum need not
        // be exact: too low a figure only makes the buffer grow, and too high a one is cut off by
        // take().
        estimate += 80;
        for (const Run& r : p.runs) estimate += 48 + 3 * r.text.size();  // CJK text: three bytes a character
    }
    XmlOut x(estimate);
    startPart(x, "w:document");
    x.writeAttribute(QLatin1String("xmlns:r"), kR);
    x.writeStartElement(QLatin1String("w:body"));
    const std::vector<Paragraph>& ps = doc.paragraphs();
    // typeParagraph stores the mark's font when it ends a paragraph. The last one has not been
    // ended, so the font of the insertion point is used for it.
    for (size_t i = 0; i < ps.size(); ++i)
        writeParagraph(x, ps[i], i + 1 == ps.size() ? doc.font() : ps[i].mark, styles);
    // A4 portrait, the margins and the line grid of a Japanese default document.
    x.writeStartElement(QLatin1String("w:sectPr"));
    // Lengths are in twips. The text area is 11906 - 2 x 1701 = 8504 wide, room for 40 characters
    // of 210, and 16838 - 1985 - 1701 = 13152 high, room for 36 lines at the grid's pitch of 360.
    x.writeEmptyElement(QLatin1String("w:pgSz"));
    x.writeAttribute(QLatin1String("w:w"), QLatin1String("11906"));
    x.writeAttribute(QLatin1String("w:h"), QLatin1String("16838"));
    x.writeEmptyElement(QLatin1String("w:pgMar"));
    x.writeAttribute(QLatin1String("w:top"), QLatin1String("1985"));
    x.writeAttribute(QLatin1String("w:right"), QLatin1String("1701"));
    x.writeAttribute(QLatin1String("w:bottom"), QLatin1String("1701"));
    x.writeAttribute(QLatin1String("w:left"), QLatin1String("1701"));
    x.writeAttribute(QLatin1String("w:header"), QLatin1String("851"));
    x.writeAttribute(QLatin1String("w:footer"), QLatin1String("992"));
    x.writeAttribute(QLatin1String("w:gutter"), QLatin1String("0"));
    x.writeEmptyElement(QLatin1String("w:cols"));
    x.writeAttribute(QLatin1String("w:space"), QLatin1String("425"));
    x.writeEmptyElement(QLatin1String("w:docGrid"));
    x.writeAttribute(QLatin1String("w:type"), QLatin1String("lines"));
    x.writeAttribute(QLatin1String("w:linePitch"), QLatin1String("360"));
    x.writeEndElement();  // sectPr
    x.writeEndElement();  // body
    x.writeEndElement();  // document
    return x.bytes();
}

QByteArray stylesXml(const ParagraphStyles& styles) {
    XmlOut x;
    startPart(x, "w:styles");
    x.writeStartElement(QLatin1String("w:docDefaults"));
    x.writeStartElement(QLatin1String("w:rPrDefault"));
    x.writeStartElement(QLatin1String("w:rPr"));
    // These defaults must be the ones writeRunProperties compares with. It leaves out whatever
    // equals them, so a different font or size here would change all text typed in the default
    // font.
    writeFonts(x, kDefaultFontName);
    emptyWithVal(x, "w:kern", QStringLiteral("2"));
    emptyWithVal(x, "w:sz", QString::number(halfPoints(kDefaultFontSize)));
    emptyWithVal(x, "w:szCs", QString::number(halfPoints(kDefaultFontSize)));
    x.writeEmptyElement(QLatin1String("w:lang"));
    x.writeAttribute(QLatin1String("w:val"), QLatin1String("en-US"));
    x.writeAttribute(QLatin1String("w:eastAsia"), QLatin1String("ja-JP"));
    x.writeAttribute(QLatin1String("w:bidi"), QLatin1String("ar-SA"));
    x.writeEndElement();  // rPr
    x.writeEndElement();  // rPrDefault
    x.writeEmptyElement(QLatin1String("w:pPrDefault"));
    x.writeEndElement();  // docDefaults

    x.writeStartElement(QLatin1String("w:style"));
    x.writeAttribute(QLatin1String("w:type"), QLatin1String("paragraph"));
    // Marks the style that applies to paragraphs naming none, which is how those in the default
    // format get their alignment.
    x.writeAttribute(QLatin1String("w:default"), QLatin1String("1"));
    x.writeAttribute(QLatin1String("w:styleId"), QLatin1String("Normal"));
    emptyWithVal(x, "w:name", QStringLiteral("Normal"));
    x.writeEmptyElement(QLatin1String("w:qFormat"));
    x.writeStartElement(QLatin1String("w:pPr"));
    // Widow control is off, so a single line of a paragraph may stand alone at the top or bottom
    // of a page.
    emptyWithVal(x, "w:widowControl", QStringLiteral("0"));
    emptyWithVal(x, "w:jc", QStringLiteral("both"));
    x.writeEndElement();  // pPr
    x.writeEndElement();  // style

    x.writeStartElement(QLatin1String("w:style"));
    x.writeAttribute(QLatin1String("w:type"), QLatin1String("character"));
    x.writeAttribute(QLatin1String("w:default"), QLatin1String("1"));
    x.writeAttribute(QLatin1String("w:styleId"), QLatin1String("DefaultParagraphFont"));
    emptyWithVal(x, "w:name", QStringLiteral("Default Paragraph Font"));
    emptyWithVal(x, "w:uiPriority", QStringLiteral("1"));
    x.writeEmptyElement(QLatin1String("w:semiHidden"));
    x.writeEmptyElement(QLatin1String("w:unhideWhenUsed"));
    x.writeEndElement();  // style
    // Written into the same part as Normal, which each of these styles names in w:basedOn.
    styles.write(x);
    x.writeEndElement();  // styles
    return x.bytes();
}

QByteArray settingsXml() {
    XmlOut x;
    startPart(x, "w:settings");
    x.writeEmptyElement(QLatin1String("w:zoom"));
    x.writeAttribute(QLatin1String("w:percent"), QLatin1String("100"));
    // 840 twips are four characters of 210.
    emptyWithVal(x, "w:defaultTabStop", QStringLiteral("840"));
    // Full-width punctuation keeps its full width, so that labelled lines stay in columns.
    emptyWithVal(x, "w:characterSpacingControl", QStringLiteral("doNotCompress"));
    x.writeStartElement(QLatin1String("w:compat"));
    x.writeEmptyElement(QLatin1String("w:useFELayout"));
    x.writeEmptyElement(QLatin1String("w:compatSetting"));
    // Mode 15 makes Word lay the document out by its current rules; without the setting it opens
    // the file in compatibility mode.
    x.writeAttribute(QLatin1String("w:name"), QLatin1String("compatibilityMode"));
    x.writeAttribute(QLatin1String("w:uri"), QLatin1String("http://schemas.microsoft.com/office/word"));
    x.writeAttribute(QLatin1String("w:val"), QLatin1String("15"));
    x.writeEndElement();  // compat
    x.writeEmptyElement(QLatin1String("w:themeFontLang"));
    x.writeAttribute(QLatin1String("w:val"), QLatin1String("en-US"));
    x.writeAttribute(QLatin1String("w:eastAsia"), QLatin1String("ja-JP"));
    x.writeEndElement();
    return x.bytes();
}

// The fonts the document names. For the Japanese default font, its Latin name, Japanese
// character set, family and fixed pitch, from which a machine without it picks the
// nearest Japanese font it has.
QByteArray fontTableXml(const Document& doc) {
    // The default font is listed first even when no run uses it, since the document defaults in
    // stylesXml name it.
    QStringList names{kDefaultFontName};
    for (const Paragraph& p : doc.paragraphs())
        for (const Run& r : p.runs)
            if (!names.contains(r.font.name)) names << r.font.name;
    struct Known {
        const char16_t* name;
        const char* altName;
        const char* panose;
        const char* family;
    };
    static const Known known[] = {
        {u"ＭＳ 明朝", "MS Mincho", "02020609040205080304", "roman"},
        {u"ＭＳ ゴシック", "MS Gothic", "020B0609070205080204", "modern"},
    };
    XmlOut x;
    startPart(x, "w:fonts");
    for (const QString& name : names) {
        x.writeStartElement(QLatin1String("w:font"));
        x.writeAttribute(QLatin1String("w:name"), name);
        for (const Known& k : known) {
            // Only an exact match of the Japanese name brings the substitution data; a font not in
            // the table gets an entry with its name alone. The elements below follow the order the
            // schema asks for.
            if (name != QString::fromUtf16(k.name)) continue;
            emptyWithVal(x, "w:altName", QLatin1String(k.altName));
            emptyWithVal(x, "w:panose1", QLatin1String(k.panose));
            // The value is hexadecimal: 80 stands for the Japanese (Shift-JIS) character set.
            emptyWithVal(x, "w:charset", QStringLiteral("80"));
            emptyWithVal(x, "w:family", QLatin1String(k.family));
            emptyWithVal(x, "w:pitch", QStringLiteral("fixed"));
        }
        x.writeEndElement();
    }
    x.writeEndElement();
    return x.bytes();
}

QByteArray contentTypesXml() {
    XmlOut x;
    // The package's own parts use another namespace without a prefix, so the root is written here
    // and not through startPart.
    x.writeStartElement(QLatin1String("Types"));
    x.writeAttribute(QLatin1String("xmlns"), QLatin1String("http://schemas.openxmlformats.org/package/2006/content-types"));
    auto def = [&](const char* ext, const char* type) {
        x.writeEmptyElement(QLatin1String("Default"));
        x.writeAttribute(QLatin1String("Extension"), QLatin1String(ext));
        x.writeAttribute(QLatin1String("ContentType"), QLatin1String(type));
    };
    // Puts the kind into the long type name, so "styles" ends up as
    // "...wordprocessingml.styles+xml".
    auto over = [&](const char* part, const char* kind) {
        x.writeEmptyElement(QLatin1String("Override"));
        x.writeAttribute(QLatin1String("PartName"), QLatin1String(part));
        x.writeAttribute(QLatin1String("ContentType"),
                         QStringLiteral("application/vnd.openxmlformats-officedocument.wordprocessingml.%1+xml")
                             .arg(QLatin1String(kind)));
    };
    def("rels", "application/vnd.openxmlformats-package.relationships+xml");
    def("xml", "application/xml");
    // Part names begin with a slash here but not in packageParts. A new part under word/ needs a
    // line here as well; otherwise it counts as plain application/xml and Word does not know what
    // it is.
    over("/word/document.xml", "document.main");
    over("/word/styles.xml", "styles");
    over("/word/settings.xml", "settings");
    over("/word/fontTable.xml", "fontTable");
    x.writeEndElement();
    return x.bytes();
}

QByteArray relationshipsXml(const std::vector<std::pair<const char*, const char*>>& rels) {
    XmlOut x;
    x.writeStartElement(QLatin1String("Relationships"));
    x.writeAttribute(QLatin1String("xmlns"), kRelNs);
    int id = 0;
    // A target is relative to the folder of the part the relationships belong to: "styles.xml" in
    // word/_rels/document.xml.rels means word/styles.xml. The ids run from rId1 in the order given
    // and must be unique within one part.
    for (const auto& [type, target] : rels) {
        x.writeEmptyElement(QLatin1String("Relationship"));
        x.writeAttribute(QLatin1String("Id"), QStringLiteral("rId%1").arg(++id));
        x.writeAttribute(QLatin1String("Type"), kRelBase + QLatin1String(type));
        x.writeAttribute(QLatin1String("Target"), QLatin1String(target));
    }
    x.writeEndElement();
    return x.bytes();
}

QString zipErrorText(zip_error_t* e) { return QString::fromLocal8Bit(zip_error_strerror(e)); }

// The zip library describes its failures in English; the user reads these instead.
QString zipReason(int code) {
    switch (code) {
        case ZIP_ER_MEMORY: return QStringLiteral("メモリが足りません。");
        case ZIP_ER_NOENT: return QStringLiteral("ファイルが見つかりません。");
        case ZIP_ER_OPEN: return QStringLiteral("ファイルを開けません。");
        case ZIP_ER_NOZIP: return QStringLiteral("文書ファイルの形式ではありません。");
        case ZIP_ER_INCONS:
        case ZIP_ER_EOF:
        case ZIP_ER_CRC:
        case ZIP_ER_ZLIB:
        case ZIP_ER_COMPRESSED_DATA: return QStringLiteral("文書ファイルが壊れています。");
        case ZIP_ER_READ:
        case ZIP_ER_WRITE:
        case ZIP_ER_SEEK:
        case ZIP_ER_TELL: return QStringLiteral("ディスクの読み書きに失敗しました。");
        // Keeps the number in the message, so that a failure without a text of its own can still
        // be told apart.
        default: return QStringLiteral("圧縮処理に失敗しました。(コード %1)").arg(code);
    }
}

// The package's bytes, zipped in memory.
QByteArray zipParts(const std::vector<PackagePart>& parts) {
    zip_error_t err;
    zip_error_init(&err);
    // Turns the state of err into a WordError and releases it, so err must be filled before the
    // call and left alone after it. The texts are built first because zip_error_fini frees the
    // string that zipErrorText reads.
    auto fail = [&](const QString& what) -> WordError {
        const QString reason = zipReason(zip_error_code_zip(&err));
        const QString detail = QStringLiteral("%1: %2").arg(what, zipErrorText(&err));
        zip_error_fini(&err);
        return WordError(QStringLiteral("文書ファイルを作成できません。") + reason, detail);
    };
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &err);
    if (!buffer) throw fail(QStringLiteral("buffer"));
    // On success the archive takes over the buffer source; on failure it stays with the caller,
    // hence the zip_source_free below.
    zip_t* za = zip_open_from_source(buffer, ZIP_TRUNCATE, &err);
    if (!za) {
        zip_source_free(buffer);
        throw fail(QStringLiteral("open"));
    }
    // From here this function holds a reference of its own, which each way out has to give back
    // with zip_source_free.
    zip_source_keep(buffer);  // outlives zip_close, which writes into it
    for (const PackagePart& p : parts) {
        // The final 0 tells libzip not to free the data. It does not copy it either and reads it
        // only in zip_close, so the parts must stay unchanged until then.
        zip_source_t* s = zip_source_buffer(za, p.data.constData(), static_cast<zip_uint64_t>(p.data.size()), 0);
        if (!s || zip_file_add(za, p.name.toUtf8().constData(), s, ZIP_FL_ENC_UTF_8) < 0) {
            // zip_file_add takes over the source only when it succeeds.
            if (s) zip_source_free(s);
            // The error belongs to the archive and is gone after zip_discard, so it is copied into
            // err first.
            zip_error_set(&err, zip_error_code_zip(zip_get_error(za)), zip_error_code_system(zip_get_error(za)));
            zip_discard(za);
            zip_source_free(buffer);
            throw fail(p.name);
        }
    }
    // The compressing and writing happen here, so most failures show up at this point. A failed
    // close leaves the archive open, and zip_discard has to release it.
    if (zip_close(za) < 0) {
        zip_error_set(&err, zip_error_code_zip(zip_get_error(za)), zip_error_code_system(zip_get_error(za)));
        zip_discard(za);
        zip_source_free(buffer);
        throw fail(QStringLiteral("close"));
    }
    QByteArray bytes;
    zip_stat_t st;
    if (zip_source_open(buffer) < 0 || zip_source_stat(buffer, &st) < 0) {
        zip_error_set(&err, zip_error_code_zip(zip_source_error(buffer)), 0);
        zip_source_free(buffer);
        throw fail(QStringLiteral("read"));
    }
    bytes.resize(static_cast<qsizetype>(st.size));
    const zip_int64_t got = zip_source_read(buffer, bytes.data(), st.size);
    zip_source_close(buffer);
    zip_source_free(buffer);
    // A short read sets no error that could be copied, so the read error is put in by hand. The
    // buffer has been released by now, and only err is left for fail to clean up.
    if (got != static_cast<zip_int64_t>(st.size)) {
        zip_error_set(&err, ZIP_ER_READ, 0);
        throw fail(QStringLiteral("read"));
    }
    zip_error_fini(&err);
    return bytes;
}

// Writes the package whole: a crash or a failure leaves the old file or the new one,
// never part of one.
void replaceFile(const QString& path, const QByteArray& bytes) {
    try {
        files::writeWhole(path, [&](const QString& work) {
            const QByteArray name = QFile::encodeName(work);
            // O_EXCL makes the open fail if the work name already exists, and O_NOFOLLOW if it is
            // a symbolic link, so no other file is overwritten by way of the work name.
            const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
            auto fail = [&](int err) {
                // The message names the destination and not the work file, whose name would mean
                // nothing to the user.
                return WordError(files::detail::describe(files::detail::Action::Write, path, err), systemError(err));
            };
            if (fd < 0) throw fail(errno);
            const char* p = bytes.constData();
            qsizetype left = bytes.size();
            // write() may take fewer bytes than it was given, so the loop moves on by what was
            // taken: of 10000 bytes with 4096 written, 5904 remain. An interrupted call is simply
            // repeated.
            while (left > 0) {
                const ssize_t n = ::write(fd, p, static_cast<size_t>(left));
                if (n < 0 && errno == EINTR) continue;
                if (n <= 0) {
                    // errno is saved before close() can change it. A result of 0 sets no errno and
                    // is reported as EIO; going on would risk an endless loop.
                    const int e = n < 0 ? errno : EIO;
                    ::close(fd);
                    throw fail(e);
                }
                p += n;
                left -= n;
            }
            // Some file systems report a failed write only on closing. Throwing here, inside the
            // callback, tells files::writeWhole that the work file is not complete.
            if (::close(fd) != 0) throw fail(errno);
        });
    } catch (const files::FileError& e) {
        throw WordError(e.message());
    }
}

}  // namespace

std::vector<PackagePart> packageParts(const Document& doc) {
    std::vector<PackagePart> parts;
    parts.push_back({QStringLiteral("[Content_Types].xml"), contentTypesXml()});
    parts.push_back({QStringLiteral("_rels/.rels"), relationshipsXml({{"officeDocument", "word/document.xml"}})});
    parts.push_back({QStringLiteral("word/_rels/document.xml.rels"),
                     relationshipsXml({{"styles", "styles.xml"}, {"settings", "settings.xml"}, {"fontTable", "fontTable.xml"}})});
    // One object serves both the document part and the styles part, so each style id a paragraph
    // names is also defined.
    const ParagraphStyles styles(doc);
    parts.push_back({QStringLiteral("word/document.xml"), documentXml(doc, styles)});
    parts.push_back({QStringLiteral("word/styles.xml"), stylesXml(styles)});
    parts.push_back({QStringLiteral("word/settings.xml"), settingsXml()});
    parts.push_back({QStringLiteral("word/fontTable.xml"), fontTableXml(doc)});
    return parts;
}

// zipParts runs to its end before replaceFile starts, so a failure while zipping leaves the disk
// untouched.
void writePackage(const std::vector<PackagePart>& parts, const QString& path) { replaceFile(path, zipParts(parts)); }

QByteArray readPart(const QString& packagePath, const QString& partName) {
    int code = 0;
    zip_t* za = zip_open(QFile::encodeName(packagePath).constData(), ZIP_RDONLY, &code);
    if (!za) {
        zip_error_t err;
        // No archive exists to ask for the error, so one is made from the bare code that zip_open
        // gave back.
        zip_error_init_with_code(&err, code);
        const QString detail = zipErrorText(&err);
        zip_error_fini(&err);
        throw WordError(QStringLiteral("文書ファイル「%1」を読めません。").arg(packagePath) + zipReason(code), detail);
    }
    const QByteArray name = partName.toUtf8();
    zip_stat_t st;
    zip_file_t* f = nullptr;
    // zip_stat supplies the unpacked size needed for the buffer. With flags 0 the name must match
    // exactly, upper and lower case included. f stays null if either call fails, and both cases
    // are reported as a missing part.
    if (zip_stat(za, name.constData(), 0, &st) == 0) f = zip_fopen(za, name.constData(), 0);
    if (!f) {
        zip_discard(za);
        throw WordError(QStringLiteral("文書ファイル「%1」に「%2」がありません。").arg(packagePath, partName));
    }
    QByteArray out(static_cast<qsizetype>(st.size), Qt::Uninitialized);
    const zip_int64_t got = zip_fread(f, out.data(), st.size);
    zip_fclose(f);
    // Nothing was changed, so the archive is dropped instead of closed with zip_close. It is
    // released before the length check, so the throw below leaves nothing open.
    zip_discard(za);
    if (got != static_cast<zip_int64_t>(st.size))
        throw WordError(QStringLiteral("文書ファイル「%1」を読めません。").arg(packagePath));
    return out;
}

}  // namespace word
