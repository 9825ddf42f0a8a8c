// The trees the rules of what goes with what read (company/WayOut.h): the one builder, treeOf,
// that puts each element under its parent by its key, and a regulation's dictionary read as
// such a tree, dictionaryTree.

#include <gtest/gtest.h>

#include <QStringList>

#include "company/WayOut.h"
#include "globals/Globals.h"
#include "support/Fixtures.h"

namespace {

using company::ElementKey;
using company::Kind;
using company::TreeElement;

QString s(const char* t) { return QString::fromUtf8(t); }

// An element of a level by its codes below the regulation (chapter, article, paragraph, item), of
// regulation 01 in である調 unless told; its parent given wrong, as treeOf must not read it.
TreeElement element(Kind kind, const QStringList& codes, const char* kitei = "01", const char* style = "1") {
    return {kind, ElementKey::fromCodes(s(style), s(kitei), codes).upTo(kind), {}, 7};
}

// Each element, given in document order, stands under the element of the level above whose key
// is its own up to that level: the last of that level where it is, else the one before it that
// is; a chapter and the preamble under none, nor an element whose parent the tree lacks (one of
// another regulation or writing style, or one not given). The parents given are not read.
TEST(TreeOf, EachElementStandsUnderTheElementItsKeyNames) {
    const TreeElement preamble = element(Kind::Preamble, {});
    const TreeElement chapter = element(Kind::Chapter, {s("01")});
    const TreeElement first = element(Kind::Article, {s("01"), s("0001")});
    const TreeElement second = element(Kind::Article, {s("01"), s("0002")});
    auto paragraph = [](const char* article, const char* code, const char* kitei = "01", const char* style = "1") {
        return element(Kind::Paragraph, {s("01"), s(article), s(code)}, kitei, style);
    };
    auto item = [](const char* article, const char* paragraph, const char* code) {
        return element(Kind::Item, {s("01"), s(article), s(paragraph), s(code)});
    };
    const struct {
        const char* what;
        std::vector<TreeElement> elements;
        std::vector<int> parents;
    } cases[] = {
        {"each under the last of the level above",
         {preamble, chapter, first, paragraph("0001", "01"), item("0001", "01", "01"), item("0001", "01", "02"),
          paragraph("0001", "02"), second},
         {-1, -1, 1, 2, 3, 3, 2, 1}},
        {"after another article, a paragraph of the first stands under the first",
         {chapter, first, paragraph("0001", "01"), second, paragraph("0001", "02")},
         {-1, 0, 1, 0, 1}},
        {"an item under the paragraph of its own article, not the last of that Code",
         {chapter, first, paragraph("0001", "01"), second, paragraph("0002", "01"), item("0001", "01", "01")},
         {-1, 0, 1, 0, 3, 2}},
        {"a paragraph of an article the tree lacks", {chapter, first, paragraph("0009", "01")}, {-1, 0, -1}},
        {"a paragraph of another regulation", {chapter, first, paragraph("0001", "01", "02")}, {-1, 0, -1}},
        {"a paragraph of another writing style", {chapter, first, paragraph("0001", "01", "01", "2")}, {-1, 0, -1}},
        {"an item of a paragraph the tree lacks", {chapter, first, paragraph("0001", "01"), item("0001", "02", "01")},
         {-1, 0, 1, -1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const company::Tree t = company::treeOf(c.elements);
        std::vector<int> parents;
        for (const TreeElement& e : t.elements) parents.push_back(e.parent);
        EXPECT_EQ(parents, c.parents);
        // Each element is found by its level and key; what the tree lacks is not.
        for (int i = 0; i < int(t.elements.size()); ++i) EXPECT_EQ(t.indexOf(t.at(i)), i);
        EXPECT_EQ(t.indexOf({Kind::Paragraph, paragraph("0003", "01").key}), -1);
    }
}

// A regulation's dictionary in a writing style as a tree: the preamble, then each chapter with
// what stands in it, siblings by their Codes as numbers (9 before 10), every piece of an element
// joined in the order of its pieces; an element whose parent the dictionary lacks under one made
// for it without words; nothing of another regulation or writing style.
class DictionaryTree : public testing_support::ProgramFolder {};

TEST_F(DictionaryTree, TheDictionaryInDocumentOrderEachUnderItsParent) {
    openEmptyCompany(s("木の会社"));
    auto exec = [](const char* sql, const QVariantList& values = {}) { gConn->execute(s(sql), values); };
    for (const char* style : {"1", "2"}) {
        const QString st = s(style);
        exec("insert into 前文 (文章形式Code, 規程Code, Code, 結合, 改行, 前文) values (?, '70', '01', '2', 0, ?), "
             "(?, '70', '01', '1', 0, ?)",
             {st, s("前文二") + st, st, s("前文一") + st});
        exec("insert into 章 (文章形式Code, 規程Code, Code, 章) values (?, '70', '02', ?), (?, '70', '01', ?), "
             "(?, '71', '01', ?)",
             {st, s("第二章") + st, st, s("第一章") + st, st, s("他の章") + st});
        exec("insert into 条 (文章形式Code, 規程Code, 章Code, Code, 条, 正式名称) values (?, '70', '01', '0010', ?, ?), "
             "(?, '70', '01', '9', ?, ?), (?, '70', '02', '0020', ?, ?)",
             {st, s("十条") + st, s("十条") + st, st, s("九条") + st, s("九条") + st, st, s("二十条") + st,
              s("二十条") + st});
        exec("insert into 項 (文章形式Code, 規程Code, 章Code, 条Code, Code, 結合, 項) values (?, '70', '01', '9', '10', '0', ?), "
             "(?, '70', '01', '9', '9', '2', ?), (?, '70', '01', '9', '9', '1', ?)",
             {st, s("項十") + st, st, s("項九の二") + st, st, s("項九の一") + st});
        // A 号 of an article and a 項 the dictionary lacks.
        exec("insert into 号 (文章形式Code, 規程Code, 章Code, 条Code, 項Code, Code, 結合, 号) "
             "values (?, '70', '02', '0030', '01', '01', '0', ?)",
             {st, s("迷子の号") + st});
    }
    const company::Tree t = company::dictionaryTree(*gConn, ElementKey::fromCodes(s("1"), s("70"), {}));
    QStringList read;
    for (const TreeElement& e : t.elements)
        read << company::level(e.kind).caption + s(" ") + e.key.codes(e.kind).join(s("/")) + s(" ") + e.text + s(" ") +
                    QString::number(e.parent);
    const QStringList expected = {
        s("前文  前文一1前文二1 -1"),      s("章 01 第一章1 -1"),        s("条 01/9 九条1 1"),
        s("項 01/9/9 項九の一1項九の二1 2"), s("項 01/9/10 項十1 2"),       s("条 01/0010 十条1 1"),
        s("章 02 第二章1 -1"),              s("条 02/0020 二十条1 6"),    s("条 02/0030  6"),
        s("項 02/0030/01  8"),              s("号 02/0030/01/01 迷子の号1 9"),
    };
    EXPECT_EQ(read, expected) << read.join(s("\n")).toStdString();
    for (int i = 0; i < int(t.elements.size()); ++i) EXPECT_EQ(t.indexOf(t.at(i)), i);
}

}  // namespace
