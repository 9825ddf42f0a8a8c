// Article-number references: one table of cases over the rule that composes a printed
// reference, on a small document whose numbers equal their codes.

#include <gtest/gtest.h>

#include "export/References.h"
#include "support/CompoFixture.h"

namespace {

using company::ElementKey;
using company::Kind;
using exporting::Referrer;
using exporting::Resolution;
using exporting::Target;
using Outcome = Resolution::Outcome;

QString s(const char* t) { return QString::fromUtf8(t); }

const Kind kLevels[] = {Kind::Chapter, Kind::Article, Kind::Paragraph, Kind::Item, Kind::Circled, Kind::Kana};

// A regulation and "ch/art/para/item/circled/kana", as far as the element goes.
ElementKey key(const char* kitei, const char* path) {
    ElementKey k;
    k.kiteiCode = s(kitei);
    const QStringList parts = s(path).split(QLatin1Char('/'));
    for (int i = 0; i < parts.size() && i < 6; ++i) k.setCode(kLevels[i], parts[i]);
    return k;
}

// The document: regulation 01 (就業規則) with chapters 01 and 02; articles 0003 and 0004 in
// chapter 01, 0005, 0006, 0012 in chapter 02, and 0007 in chapter 02 whose article line is
// missing; regulation 02 (賃金規程) with chapter 03 and articles 0004 and 0012; regulation 09,
// not on the company's list, with chapter 10 only. Under every article paragraphs 01..04,
// items 01..05, circled sub-items 01..03 and 21, kana sub-items 01..03 and 21, each numbered
// as its code; every element has the pieces 1 and 2.
std::optional<QVariant> number(Kind kind, const ElementKey& k, const QString& ketsugou) {
    const QString& kitei = k.kiteiCode;
    const int level = static_cast<int>(kind);
    QStringList c;
    for (Kind l : kLevels) c << k.code(l);
    struct Article {
        const char* kitei;
        const char* chapter;
        const char* code;
        bool hasLine;
    };
    static const Article articles[] = {{"01", "01", "0003", true}, {"01", "01", "0004", true}, {"01", "02", "0005", true},
                                       {"01", "02", "0006", true}, {"01", "02", "0012", true}, {"01", "02", "0007", false},
                                       {"02", "03", "0004", true}, {"02", "03", "0012", true}};
    static const std::map<QString, QStringList> chapters = {
        {s("01"), {s("01"), s("02")}}, {s("02"), {s("03")}}, {s("09"), {s("10")}}};
    if (!ketsugou.isEmpty() && ketsugou != QLatin1String("1") && ketsugou != QLatin1String("2")) return std::nullopt;
    const auto ch = chapters.find(kitei);
    if (ch == chapters.end() || !ch->second.contains(c[0])) return std::nullopt;
    if (level == 2) return QVariant(c[0].toInt());
    const Article* article = nullptr;
    for (const Article& a : articles)
        if (kitei == s(a.kitei) && c[0] == s(a.chapter) && c[1] == s(a.code)) article = &a;
    if (!article) return std::nullopt;
    if (level == 3) return article->hasLine ? std::optional<QVariant>(c[1].toInt()) : std::nullopt;
    static const QStringList paragraphs = {s("01"), s("02"), s("03"), s("04")};
    static const QStringList items = {s("01"), s("02"), s("03"), s("04"), s("05")};
    static const QStringList subItems = {s("01"), s("02"), s("03"), s("21")};
    const QStringList* allowed[] = {&paragraphs, &items, &subItems, &subItems};
    for (int l = 4; l <= level; ++l)
        if (!allowed[l - 4]->contains(c[l - 2])) return std::nullopt;
    return QVariant(c[level - 2].toInt());
}

std::optional<QString> formalName(const QString& kitei, const QString& /*style*/) {
    if (kitei == QLatin1String("01")) return s("就業規則");
    if (kitei == QLatin1String("02")) return s("賃金規程");
    return std::nullopt;
}

// The referring lines, all in article 0005 of regulation 01 (chapter 02) unless named.
Referrer referrer(const char* name) {
    struct R {
        const char* name;
        int level;
        const char* kitei;
        const char* path;
    };
    static const R all[] = {
        {"P", 4, "01", "02/0005/03"},            // paragraph 3
        {"I", 5, "01", "02/0005/02/04"},         // item 4 of paragraph 2
        {"M", 6, "01", "02/0005/02/03/02"},      // circled ② of item 3 of paragraph 2
        {"K", 7, "01", "02/0005/02/02/01/02"},   // kana ロ of ① of item 2 of paragraph 2
        {"I7", 5, "01", "02/0007/02/04"},        // item 4 of paragraph 2 of the article without its line
        {"P09", 4, "09", "10/0001/01"},          // a paragraph of the unlisted regulation
    };
    for (const R& r : all)
        if (s(r.name) == s(name)) {
            const ElementKey k = key(r.kitei, r.path);
            const Kind kind = static_cast<Kind>(r.level);
            return Referrer{kind, k, QVariant(k.code(kind).toInt())};
        }
    ADD_FAILURE() << name;
    return {};
}

struct Case {
    const char* from;
    const char* kind;
    const char* kitei;
    const char* path;
    const char* printed;  // "=" unprinted, "-" ignored, "!" unresolved
    const char* ketsugou = "";
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.from << " -> " << c.kind << ":" << c.kitei << "/" << c.path; }

class ReferenceRule : public ::testing::TestWithParam<Case> {};

TEST_P(ReferenceRule, PrintsTheTarget) {
    const Case& c = GetParam();
    const exporting::NumberSource source{number, formalName};
    const Resolution r =
        exporting::resolveReference(referrer(c.from), Target{s(c.kind), key(c.kitei, c.path), s(c.ketsugou)}, source);
    const QString expected = s(c.printed);
    if (expected == QLatin1String("=")) {
        EXPECT_EQ(r.outcome, Outcome::Unprinted);
    } else if (expected == QLatin1String("-")) {
        EXPECT_EQ(r.outcome, Outcome::Ignored);
    } else if (expected == QLatin1String("!")) {
        EXPECT_EQ(r.outcome, Outcome::Unresolved);
    } else {
        EXPECT_EQ(r.outcome, Outcome::Printed);
        EXPECT_EQ(r.text, expected);
    }
}

const Case kCases[] = {
    // The regulation and its chapters: never shortened.
    {"P", "1", "01", "", "就業規則"},
    {"K", "1", "02", "", "賃金規程"},
    {"P", "1", "09", "", "◆他規則未設定◆"},
    {"P09", "1", "09", "", "!"},  // the regulation in work is not on the list
    {"P", "2", "01", "02", "第２章"},
    {"M", "2", "01", "01", "第１章"},
    {"I", "2", "09", "10", "◆他規則未設定◆第１０章"},
    {"P", "2", "01", "05", "!"},
    // Articles.
    {"P", "3", "01", "01/0004", "前条"},  // the article before, in another chapter
    {"K", "3", "01", "01/0004", "前条"},
    {"P", "3", "01", "01/0003", "第３条"},
    {"P", "3", "01", "02/0006", "第６条"},  // a later article never is relative
    {"I", "3", "01", "02/0012", "第１２条"},
    {"P", "3", "01", "02/0005", "="},  // its own article
    {"K", "3", "01", "02/0005", "="},
    {"P", "3", "02", "03/0004", "賃金規程第４条"},  // another regulation: always in full
    {"P", "3", "01", "02/0099", "!"},
    // Paragraphs.
    {"P", "4", "01", "01/0004/02", "前条第２項"},
    {"I", "4", "01", "01/0003/02", "第３条第２項"},
    {"P", "4", "01", "02/0005/02", "前項"},
    {"P", "4", "01", "02/0005/01", "第１項"},
    {"P", "4", "01", "02/0005/04", "第４項"},
    {"P", "4", "01", "02/0005/03", "第３項"},  // a paragraph refers to itself by its number
    {"I", "4", "01", "02/0005/01", "前項"},
    {"I", "4", "01", "02/0005/03", "第３項"},
    {"I", "4", "01", "02/0005/02", "="},  // the paragraph that holds the item
    {"M", "4", "01", "02/0005/02", "="},
    {"K", "4", "01", "02/0005/01", "前項"},
    {"K", "4", "01", "02/0005/02", "="},
    {"M", "4", "02", "03/0012/02", "賃金規程第１２条第２項"},
    {"P", "4", "01", "02/0005/02", "前項", "2"},
    {"P", "4", "01", "02/0005/02", "!", "9"},  // a piece the paragraph does not have
    // Items.
    {"P", "5", "01", "01/0004/02/03", "前条第２項第３号"},
    {"P", "5", "01", "02/0005/03/01", "第３項第１号"},  // a paragraph never leaves itself out
    {"P", "5", "01", "02/0005/02/01", "前項第１号"},
    {"I", "5", "01", "02/0005/02/03", "前号"},
    {"I", "5", "01", "02/0005/02/01", "第１号"},
    {"I", "5", "01", "02/0005/02/04", "第４号"},  // itself
    {"I", "5", "01", "02/0005/02/05", "第５号"},
    {"I", "5", "01", "02/0005/01/03", "前項第３号"},
    {"I", "5", "01", "02/0005/03/01", "第３項第１号"},
    {"M", "5", "01", "02/0005/02/02", "前号"},
    {"M", "5", "01", "02/0005/02/05", "第５号"},
    {"M", "5", "01", "02/0005/02/03", "="},  // the item that holds the circled sub-item
    {"K", "5", "01", "02/0005/02/01", "前号"},
    {"K", "5", "01", "02/0005/02/02", "="},
    {"I", "5", "02", "03/0012/02/03", "賃金規程第１２条第２項第３号"},
    {"I7", "5", "01", "02/0007/02/03", "前号"},  // its article's line is never read here
    {"I7", "5", "01", "01/0004/02/03", "!"},     // ... but here it is
    // Circled sub-items.
    {"P", "6", "01", "02/0005/02/01/03", "前項第１号③"},
    {"P", "6", "01", "02/0005/01/01/03", "第１項第１号③"},
    {"P", "6", "01", "02/0005/03/01/03", "第３項第１号③"},
    {"P", "6", "01", "01/0004/01/01/03", "前条第１項第１号③"},
    {"P", "6", "01", "02/0006/01/01/03", "第６条第１項第１号③"},
    {"I", "6", "01", "02/0005/02/03/01", "前号①"},
    {"I", "6", "01", "02/0005/02/04/01", "第４号①"},
    {"I", "6", "01", "02/0005/02/05/01", "第５号①"},
    {"I", "6", "01", "02/0005/01/02/01", "前項第２号①"},
    {"M", "6", "01", "02/0005/02/03/01", "①"},  // under its own item: the label alone
    {"M", "6", "01", "02/0005/02/03/02", "②"},  // itself
    {"M", "6", "01", "02/0005/02/02/01", "前号①"},
    {"M", "6", "01", "02/0005/02/01/01", "第１号①"},
    {"M", "6", "01", "02/0005/01/01/01", "前項第１号①"},
    {"M", "6", "01", "02/0005/03/01/01", "第３項第１号①"},
    {"M", "6", "01", "01/0004/01/01/01", "前条第１項第１号①"},
    {"M", "6", "01", "02/0012/01/01/01", "第１２条第１項第１号①"},
    {"M", "6", "01", "01/0003/01/01/01", "第３条第１項第１号①"},
    {"M", "6", "01", "02/0005/02/04/21", "第４号●"},  // beyond twenty
    {"M", "6", "01", "02/0005/02/03/21", "●"},
    {"M", "6", "01", "02/0005/02/03/07", "!"},  // missing, even under its own item
    {"K", "6", "01", "02/0005/02/02/02", "②"},
    {"K", "6", "01", "02/0005/02/02/01", "="},  // the circled sub-item that holds it
    {"K", "6", "01", "02/0005/02/02/01", "!", "9"},  // ... whose named piece is missing
    {"P", "6", "02", "03/0012/01/03/02", "賃金規程第１２条第１項第３号②"},
    // Kana sub-items.
    {"K", "7", "01", "01/0004/02/01/02/03", "前条第２項第１号②ハ"},
    {"K", "7", "01", "01/0003/02/01/02/03", "第３条第２項第１号②ハ"},
    {"K", "7", "01", "02/0005/01/03/02/03", "前項第３号②ハ"},
    {"K", "7", "01", "02/0005/03/03/02/03", "第３項第３号②ハ"},
    {"K", "7", "01", "02/0005/02/01/02/03", "前号②ハ"},
    {"K", "7", "01", "02/0005/02/04/02/03", "第４号②ハ"},
    {"K", "7", "01", "02/0005/02/02/03/03", "③ハ"},
    {"K", "7", "01", "02/0005/02/02/01/01", "イ"},
    {"K", "7", "01", "02/0005/02/02/01/02", "ロ"},  // itself
    {"K", "7", "01", "02/0005/03/02/21/21", "第３項第２号●■"},
    {"M", "7", "01", "02/0005/02/03/01/01", "①イ"},
    {"M", "7", "01", "02/0005/02/03/02/02", "②ロ"},
    {"M", "7", "01", "02/0005/02/02/01/01", "前号①イ"},
    {"M", "7", "01", "02/0005/02/02/01/21", "前号①■"},
    {"P", "7", "01", "01/0004/02/03/01/01", "前条第２項第３号①イ"},
    {"P", "7", "01", "02/0005/03/03/01/01", "第３項第３号①イ"},
    {"P", "7", "01", "02/0005/02/03/01/01", "前項第３号①イ"},
    {"I", "7", "01", "02/0005/02/03/01/01", "前号①イ"},
    {"I", "7", "01", "02/0005/02/04/01/01", "第４号①イ"},
    {"I", "7", "02", "03/0012/02/03/01/02", "賃金規程第１２条第２項第３号①ロ"},
    {"K", "7", "09", "10/0001/01/01/01/01", "!"},
    {"K", "7", "01", "02/0005/02/02/01/01", "イ", "2"},
    {"K", "7", "01", "02/0005/02/02/01/01", "!", "9"},
    // Kinds the references do not know.
    {"P", "10", "01", "", "-"},
    {"P", "", "01", "02/0005", "-"},
    {"P", "8", "01", "02/0005", "-"},
};

INSTANTIATE_TEST_SUITE_P(Cases, ReferenceRule, ::testing::ValuesIn(kCases));

// What the text says before the marker: 同条, 同項 or 同号 after a reference, or a list joined
// by a conjunction. Referrer P (第５条第３項) unless named; the reference before the marker is
// given as its kind, regulation and path ("" for none).
struct Wording {
    const char* from;
    const char* before;
    const char* previousKind;
    const char* previousKitei;
    const char* previousPath;
    const char* kind;
    const char* kitei;
    const char* path;
    const char* printed;  // "!" unresolved
};

void PrintTo(const Wording& c, std::ostream* os) {
    *os << c.from << " " << c.before << "[" << c.previousPath << "] -> " << c.kind << ":" << c.kitei << "/" << c.path;
}

class ReferenceWording : public ::testing::TestWithParam<Wording> {};

TEST_P(ReferenceWording, PrintsWhatTheSentenceNeeds) {
    const Wording& c = GetParam();
    const exporting::NumberSource source{number, formalName};
    Referrer from = referrer(c.from);
    from.before = s(c.before);
    if (*c.previousKind) from.previous = Target{s(c.previousKind), key(c.previousKitei, c.previousPath), {}};
    const Resolution r = exporting::resolveReference(from, Target{s(c.kind), key(c.kitei, c.path), {}}, source);
    if (s(c.printed) == QLatin1String("!")) {
        EXPECT_EQ(r.outcome, Outcome::Unresolved) << r.text.toStdString();
    } else {
        EXPECT_EQ(r.outcome, Outcome::Printed);
        EXPECT_EQ(r.text, s(c.printed));
    }
}

const Wording kWordings[] = {
    // 同X: the levels below X, in full, where the target lies in the element the reference
    // before it names at X.
    {"P", "の方法は、同項", "5", "01", "02/0005/02/01", "5", "01", "02/0005/02/03", "第３号"},  // not 前項第３号
    {"P", "（同条", "4", "01", "01/0004/01", "4", "01", "01/0004/02", "第２項"},               // not 前条第２項
    {"P", "同項", "4", "01", "02/0005/02", "6", "01", "02/0005/02/01/03", "第１号③"},
    {"P", "同号", "5", "01", "02/0005/02/03", "6", "01", "02/0005/02/03/02", "②"},
    {"I", "又は同項", "5", "01", "02/0005/02/01", "5", "01", "02/0005/02/03", "第３号"},  // not 前号
    {"P", "同条", "4", "02", "03/0012/01", "4", "02", "03/0012/02", "第２項"},  // in another regulation
    {"P", "同項", "5", "01", "02/0005/02/01", "5", "01", "02/0005/02/09", "!"},  // the target is missing
    {"P", "同項", "", "", "", "5", "01", "02/0005/02/03", "!"},                   // no reference before it
    {"P", "同項", "5", "01", "02/0005/01/01", "5", "01", "02/0005/02/03", "!"},   // another 項
    {"P", "同項", "5", "01", "02/0005/02/01", "4", "01", "02/0005/02", "!"},      // nothing below 項
    {"P", "同項", "3", "01", "02/0005", "5", "01", "02/0005/02/03", "!"},         // the one before names no 項
    {"P", "同条", "4", "02", "02/0005/01", "4", "01", "02/0005/02", "!"},         // ... of this regulation
    // A list: the last level alone where the targets differ only there and the rule would
    // print more.
    {"P", "又は", "5", "01", "02/0005/02/01", "5", "01", "02/0005/02/02", "第２号"},  // not 前項第２号
    {"P", "から", "4", "01", "01/0004/01", "4", "01", "01/0004/02", "第２項"},       // not 前条第２項
    {"P", "及び", "4", "02", "03/0012/01", "4", "02", "03/0012/02", "第２項"},       // not 賃金規程第１２条第２項
    {"P", "、", "5", "01", "01/0003/01/01", "5", "01", "01/0003/01/05", "第５号"},
    {"P", "若しくは", "7", "01", "02/0005/01/01/01/01", "7", "01", "02/0005/01/01/01/02", "ロ"},
    {"P", "及び", "4", "01", "02/0005/01", "4", "01", "02/0005/02", "前項"},  // the rule prints no more
    {"P", "、", "3", "01", "01/0003", "3", "01", "01/0004", "前条"},
    {"I", "又は", "5", "01", "02/0005/02/01", "5", "01", "02/0005/02/03", "前号"},
    {"P", "又は", "5", "01", "02/0005/02/01", "5", "01", "02/0005/02/09", "!"},  // the target is missing
    {"P", "の規定及び", "5", "01", "02/0005/02/01", "5", "01", "02/0005/02/02", "前項第２号"},  // no list
    {"P", "又は", "5", "01", "02/0005/01/01", "5", "01", "02/0005/02/02", "前項第２号"},  // another 項
    {"P", "又は", "4", "01", "02/0005/02", "5", "01", "02/0005/02/02", "前項第２号"},     // another kind
    {"P", "又は", "5", "01", "02/0005/02/02", "5", "01", "02/0005/02/02", "前項第２号"},  // the same target
};

INSTANTIATE_TEST_SUITE_P(Cases, ReferenceWording, ::testing::ValuesIn(kWordings));

TEST(ReferenceLabels, TwentyEachAndTheSignBeyond) {
    EXPECT_EQ(exporting::maruLabelOf(1), s("①"));
    EXPECT_EQ(exporting::maruLabelOf(20), s("⑳"));
    EXPECT_EQ(exporting::irohaLabelOf(20), s("ネ"));
    for (const QVariant& v : {QVariant(0), QVariant(21), QVariant(s("07")), QVariant(s("７")), QVariant(7.5), QVariant()}) {
        EXPECT_EQ(exporting::maruLabelOf(v), s("●")) << v.toString().toStdString();
        EXPECT_EQ(exporting::irohaLabelOf(v), s("■")) << v.toString().toStdString();
    }
    EXPECT_EQ(exporting::maruLabelOf(QVariant(s("7"))), s("⑦"));
}

}  // namespace
