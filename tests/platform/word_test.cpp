#include "platform/word/Document.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include "platform/files/ReplaceFile.h"
#include "support/Docx.h"

using testing_support::DocxParagraph;
using testing_support::readDocx;

namespace {

class WordDocument : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString path(const char* name = "文書.docx") const { return dir.filePath(QString::fromUtf8(name)); }
    std::vector<DocxParagraph> saved(const word::Document& doc) {
        doc.save(path());
        return readDocx(path());
    }
    QTemporaryDir dir;
};

// Every name the package's relationships and content types point at is in it, and every
// part is well-formed XML.
TEST_F(WordDocument, SavesACompletePackageOfWellFormedParts) {
    word::Document doc;
    doc.typeText(QStringLiteral("就業規則"));
    doc.save(path());
    for (const char* part : {"[Content_Types].xml", "_rels/.rels", "word/_rels/document.xml.rels", "word/document.xml",
                             "word/styles.xml", "word/settings.xml", "word/fontTable.xml"}) {
        const QByteArray xml = word::readPart(path(), QString::fromUtf8(part));
        QXmlStreamReader r(xml);
        while (!r.atEnd()) r.readNext();
        EXPECT_FALSE(r.hasError()) << part << ": " << r.errorString().toStdString();
    }
    const QByteArray types = word::readPart(path(), QStringLiteral("[Content_Types].xml"));
    for (const char* p : {"/word/document.xml", "/word/styles.xml", "/word/settings.xml", "/word/fontTable.xml"})
        EXPECT_TRUE(types.contains(p)) << p;
    EXPECT_TRUE(word::readPart(path(), QStringLiteral("_rels/.rels")).contains("Target=\"word/document.xml\""));
    const QByteArray rels = word::readPart(path(), QStringLiteral("word/_rels/document.xml.rels"));
    for (const char* t : {"styles.xml", "settings.xml", "fontTable.xml"})
        EXPECT_TRUE(rels.contains(QByteArray("Target=\"") + t + "\"")) << t;

    // A4 portrait; ＭＳ 明朝 10.5 pt by default, with what a machine without it needs to
    // substitute a fixed-pitch Japanese font.
    const QByteArray body = word::readPart(path(), QStringLiteral("word/document.xml"));
    EXPECT_TRUE(body.contains("<w:pgSz w:w=\"11906\" w:h=\"16838\"/>"));
    const QString styles = QString::fromUtf8(word::readPart(path(), QStringLiteral("word/styles.xml")));
    EXPECT_TRUE(styles.contains(QStringLiteral("w:eastAsia=\"ＭＳ 明朝\"")));
    EXPECT_TRUE(styles.contains(QStringLiteral("<w:sz w:val=\"21\"/>")));
    const QString fonts = QString::fromUtf8(word::readPart(path(), QStringLiteral("word/fontTable.xml")));
    EXPECT_TRUE(fonts.contains(QStringLiteral("<w:font w:name=\"ＭＳ 明朝\"><w:altName w:val=\"MS Mincho\"/>")));
    EXPECT_TRUE(fonts.contains(QStringLiteral("<w:charset w:val=\"80\"/>")));
    EXPECT_TRUE(fonts.contains(QStringLiteral("<w:pitch w:val=\"fixed\"/>")));
}

TEST_F(WordDocument, KeepsTextExactly) {
    const QString texts[] = {
        QStringLiteral("  前文の書き出し"),                    // leading blanks
        QStringLiteral("    ①  ★0001★、☆0016☆、◆0002◆"),     // labels and markers
        QStringLiteral("a  <b> & \"c\" 'd'  "),               // markup characters, trailing blanks
        QStringLiteral("１２　全角空白　"),
        QStringLiteral("𠀋 (surrogate pair)"),
    };
    word::Document doc;
    for (const QString& t : texts) {
        doc.typeText(t);
        doc.typeParagraph();
    }
    const auto ps = saved(doc);
    ASSERT_EQ(ps.size(), std::size(texts) + 1);
    for (size_t i = 0; i < std::size(texts); ++i) EXPECT_EQ(ps[i].text(), texts[i]);
    EXPECT_EQ(ps.back().text(), QString());
}

// Characters a package cannot hold as text: tabs and line breaks keep their meaning,
// other control characters are dropped instead of making the file unreadable.
TEST_F(WordDocument, ControlCharactersNeverBreakThePackage) {
    word::Document doc;
    doc.typeText(QStringLiteral("a\tb\nc\r\nd\re") + QChar(0x01) + QChar(0x0B) + QStringLiteral("f") + QChar(0xFFFF));
    const auto ps = saved(doc);
    ASSERT_EQ(ps.size(), 1u);
    EXPECT_EQ(ps[0].text(), QStringLiteral("a\tb\nc\nd\nef"));
}

// The bytes of text and of attribute values (a font name): markup characters are escaped,
// in values also tabs and line breaks; characters XML cannot hold are dropped, a lone
// surrogate becomes "?", a pair that dropped characters kept apart is one character.
TEST_F(WordDocument, WritesTextAndValuesAsEscapedUtf8) {
    struct Case {
        QString typed;
        QByteArray text, value;
    };
    const Case cases[] = {
        {QStringLiteral("a<b>&\"c\"'d'"), "a&lt;b&gt;&amp;&quot;c&quot;'d'", "a&lt;b&gt;&amp;&quot;c&quot;'d'"},
        {QStringLiteral("é漢　𠀋"), "é漢　𠀋", "é漢　𠀋"},
        {QStringLiteral("x\ty"), "x</w:t><w:tab/><w:t xml:space=\"preserve\">y", "x&#9;y"},
        {QStringLiteral("a") + QChar(0x01) + QChar(0xFFFE) + QStringLiteral("b"), "ab", "ab"},
        {QString(QChar(0xD840)) + QChar(0x0B) + QChar(0xDC0B), "𠀋", "𠀋"},
        {QStringLiteral("a") + QChar(0xD800) + QStringLiteral("b") + QChar(0xDC00), "a?b?", "a?b?"},
    };
    for (const Case& c : cases) {
        word::Document doc;
        doc.setFontName(c.typed);
        doc.typeText(c.typed);
        const auto parts = word::packageParts(doc);
        const QByteArray& body = parts.at(3).data;
        ASSERT_EQ(parts.at(3).name, QStringLiteral("word/document.xml"));
        EXPECT_TRUE(body.contains("<w:t xml:space=\"preserve\">" + c.text)) << c.text.constData() << "\n" << body.constData();
        EXPECT_TRUE(body.contains("w:ascii=\"" + c.value + "\"")) << c.value.constData();
        const QByteArray fonts = parts.at(6).data;
        EXPECT_TRUE(fonts.contains("<w:font w:name=\"" + c.value + "\"/>")) << fonts.constData();
    }
}

TEST_F(WordDocument, FontSettingsApplyToWhatIsTypedAfterThem) {
    word::Document doc;
    doc.typeText(QStringLiteral("既定"));
    doc.setFontSize(14);
    doc.setBold(true);
    doc.typeText(QStringLiteral("太字14"));
    doc.setBold(false);
    doc.setFontSize(10.5);
    doc.setColor(word::kRed);
    doc.typeText(QStringLiteral("赤"));
    doc.setColor(word::kBlue);
    doc.typeText(QStringLiteral("青"));
    doc.setColor(word::kBlack);
    doc.setDoubleStrikeThrough(true);
    doc.typeText(QStringLiteral("・変更"));
    doc.setDoubleStrikeThrough(false);
    doc.typeText(QStringLiteral("しました"));
    doc.typeText(QStringLiteral("。"));  // same font: the same run
    const auto ps = saved(doc);
    ASSERT_EQ(ps.size(), 1u);
    const auto& r = ps[0].runs;
    ASSERT_EQ(r.size(), 6u);
    EXPECT_EQ(r[0].text, QStringLiteral("既定"));
    EXPECT_EQ(r[0].size, 10.5);
    EXPECT_FALSE(r[0].bold);
    EXPECT_EQ(r[0].color, QString());
    EXPECT_TRUE(r[1].bold);
    EXPECT_EQ(r[1].size, 14);
    EXPECT_EQ(r[2].color, QStringLiteral("FF0000"));  // Word's 255
    EXPECT_EQ(r[3].color, QStringLiteral("0000FF"));  // Word's 16711680
    EXPECT_TRUE(r[4].doubleStrike);
    EXPECT_EQ(r[4].text, QStringLiteral("・変更"));
    EXPECT_FALSE(r[5].doubleStrike);
    EXPECT_EQ(r[5].text, QStringLiteral("しました。"));
}

// The paragraph mark carries alignment and indent into the new paragraph and takes the
// font in force, which sets the height of an empty line.
TEST_F(WordDocument, ParagraphMarkCarriesTheFormatOn) {
    word::Document doc;
    doc.setAlignment(word::Alignment::Center);
    doc.setFontSize(72);
    doc.typeText(QStringLiteral("規程"));
    doc.typeParagraph();
    doc.setFontSize(10.5);
    doc.typeParagraph();
    doc.setAlignment(word::Alignment::Left);
    doc.setFirstLineIndent(-2);
    doc.typeText(QStringLiteral(" (1)  号"));
    doc.typeParagraph();
    doc.typeText(QStringLiteral("      続き"));
    doc.typeParagraph();
    doc.setAlignment(word::Alignment::Right);
    doc.setFirstLineIndent(0);
    doc.typeText(QStringLiteral("右"));
    const auto ps = saved(doc);
    ASSERT_EQ(ps.size(), 5u);
    EXPECT_EQ(ps[0].align, QStringLiteral("center"));
    EXPECT_EQ(ps[0].markSize, 72);
    EXPECT_EQ(ps[1].align, QStringLiteral("center"));
    EXPECT_EQ(ps[1].markSize, 10.5);
    EXPECT_EQ(ps[2].align, QStringLiteral("left"));
    EXPECT_EQ(ps[2].indent, -2);
    EXPECT_EQ(ps[3].align, QStringLiteral("left"));
    EXPECT_EQ(ps[3].indent, -2);
    EXPECT_EQ(ps[4].align, QStringLiteral("right"));
    EXPECT_EQ(ps[4].indent, 0);
    // A hanging indent keeps the first line at the margin: the left indent equals it. Each
    // format is a paragraph style, named for what it does.
    const QString xml = QString::fromUtf8(word::readPart(path(), QStringLiteral("word/styles.xml")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<w:name w:val=\"左揃え ぶら下げ2字\"/>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<w:ind w:leftChars=\"200\" w:left=\"420\" w:hangingChars=\"200\" w:hanging=\"420\"/>")));
}

TEST_F(WordDocument, NewDocumentParagraphsAreJustifiedAndPageBreaksStartANewPage) {
    word::Document doc;
    doc.typeText(QStringLiteral("表紙"));
    doc.typeParagraph();
    doc.insertPageBreak();
    doc.typeText(QStringLiteral("目　次"));
    const auto ps = saved(doc);
    ASSERT_EQ(ps.size(), 2u);
    EXPECT_EQ(ps[0].align, QString());  // the default style: justified
    EXPECT_FALSE(ps[0].pageBreak());
    ASSERT_EQ(ps[1].runs.size(), 2u);
    EXPECT_TRUE(ps[1].runs[0].pageBreak);
    EXPECT_EQ(ps[1].runs[1].text, QStringLiteral("目　次"));
}

TEST_F(WordDocument, ReplacesAnExistingFileWholeAndLeavesNoWorkFile) {
    QFile old(path());
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old contents");
    old.close();
    word::Document doc;
    doc.typeText(QStringLiteral("新しい文書"));
    doc.save(path());
    EXPECT_EQ(readDocx(path()).at(0).text(), QStringLiteral("新しい文書"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("文書.docx")});
}

// A symbolic link left at the work name is never written through.
TEST_F(WordDocument, NeverWritesThroughALinkAtTheWorkName) {
    const QString target = dir.filePath(QStringLiteral("elsewhere.txt"));
    QFile t(target);
    ASSERT_TRUE(t.open(QIODevice::WriteOnly));
    t.write("keep");
    t.close();
    ASSERT_TRUE(QFile::link(target, files::workPathFor(path())));
    word::Document doc;
    doc.typeText(QStringLiteral("本文"));
    doc.save(path());
    EXPECT_FALSE(QFileInfo(path()).isSymLink());
    EXPECT_EQ(readDocx(path()).at(0).text(), QStringLiteral("本文"));
    ASSERT_TRUE(t.open(QIODevice::ReadOnly));
    EXPECT_EQ(t.readAll(), QByteArray("keep"));
}

// The user reads a failure in Japanese, with the full path of the file; the system's or the
// zip library's own words stay in the detail.
TEST_F(WordDocument, FailuresAreWordErrorsFitForTheUser) {
    // The message without the paths it names holds no word of English.
    auto inJapanese = [](const word::WordError& e, const QString& path) {
        QString rest = e.message();
        rest.remove(QDir::toNativeSeparators(path));
        for (QChar c : rest)
            if ((c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z')))
                return ::testing::AssertionFailure() << e.message().toStdString();
        if (e.detail().isEmpty()) return ::testing::AssertionFailure() << "no detail: " << e.message().toStdString();
        return ::testing::AssertionSuccess();
    };
    word::Document doc;
    const QString nowhere = dir.filePath(QStringLiteral("無い/文書.docx"));
    try {
        doc.save(nowhere);
        FAIL() << "saved into a missing folder";
    } catch (const word::WordError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("『%1』に書き込めません。見つかりません。").arg(QDir::toNativeSeparators(nowhere)));
        EXPECT_TRUE(inJapanese(e, nowhere));
    }
    EXPECT_FALSE(QFileInfo::exists(nowhere));

    QFile notZip(path("no.docx"));
    ASSERT_TRUE(notZip.open(QIODevice::WriteOnly));
    notZip.write("not a package");
    notZip.close();
    try {
        word::readPart(path("no.docx"), QStringLiteral("word/document.xml"));
        FAIL() << "read a part of no package";
    } catch (const word::WordError& e) {
        EXPECT_TRUE(e.message().endsWith(QStringLiteral("文書ファイルの形式ではありません。"))) << e.message().toStdString();
        EXPECT_TRUE(inJapanese(e, path("no.docx")));
    }
    doc.save(path());
    EXPECT_THROW(word::readPart(path(), QStringLiteral("word/missing.xml")), word::WordError);
}

}  // namespace
