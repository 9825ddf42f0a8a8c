// What each table of a company database is for, and the facts the regulation model reads
// from the layout instead of stating them again: a level's ancestors are its chain of parents,
// and what its rows hold is what its dictionary table's columns say.

#include <gtest/gtest.h>

#include "company/Levels.h"
#include "company/Schema.h"

using company::Kind;
using company::TableRole;

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

// The list states the role of each table by hand, so a role changed in the layout must be changed
// here too. Whether a table may be missing is not listed, as it follows from the role.
TEST(Schema, EveryTableHasItsRoleAndOnlyTheWorkTablesMayBeMissing) {
    const struct {
        const char* table;
        TableRole role;
    } cases[] = {
        {"文章形式", TableRole::WritingStyles},
        {"規程", TableRole::Elements},
        {"前文", TableRole::Elements},
        {"章", TableRole::Elements},
        {"条", TableRole::Elements},
        {"項", TableRole::Elements},
        {"号", TableRole::Elements},
        {"号の細分丸", TableRole::Elements},
        {"号の細分イロハ", TableRole::Elements},
        {"変数テーブル語句", TableRole::Variables},
        {"変数テーブル番号", TableRole::Variables},
        {"変数テーブル語句更新前", TableRole::VariableWork},
        {"変数テーブル語句更新後", TableRole::VariableWork},
        {"変数テーブル番号更新前", TableRole::VariableWork},
        {"変数テーブル番号更新後", TableRole::VariableWork},
        {"基本語句更新後", TableRole::EditorWork},
        {"作成データ補助～条", TableRole::Composition},
        {"作成データ補助項～", TableRole::Composition},
        {"作成データ置換前", TableRole::DocumentData},
        {"作成データ", TableRole::DocumentData},
        {"作成データ選択肢", TableRole::Actions},
        {"施行日", TableRole::Settings},
        {"企業情報", TableRole::Settings},
        {"代表労働者の選択", TableRole::Settings},
        {"語句設定■条", TableRole::ListWork},
        {"kihongoku_excel", TableRole::ListWork},
        {"kihongoku01_excel", TableRole::ListWork},
        {"kihongoku02_excel", TableRole::ListWork},
        {"goku_excel", TableRole::ListWork},
        {"bangou_excel", TableRole::ListWork},
    };
    // A table added to the layout without a line above fails here, and the assertion ends the test
    // before the lookups. The lookups alone would pass, since they only ask for the names listed.
    ASSERT_EQ(std::size(cases), company::tables().size());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        const company::Table& t = company::table(s(c.table));
        EXPECT_EQ(t.role, c.role);
        // The work roles are those whose tables need not be there; a new role counts as required
        // until it is added to this condition.
        const bool work =
            c.role == TableRole::VariableWork || c.role == TableRole::EditorWork || c.role == TableRole::ListWork;
        EXPECT_EQ(t.required(), !work);
    }
    // The element table of every level is the level's.
    for (Kind k : company::treeKinds()) EXPECT_EQ(company::table(company::level(k).table).role, TableRole::Elements);
}

// The expected chain is rebuilt from the parent links and the expected flags from the columns of
// the level's table, so a level that states either differently fails under its table's name.
TEST(Levels, AncestorsAreTheChainOfParentsAndTheFlagsTheDictionaryColumns) {
    for (Kind k : company::treeKinds()) {
        const company::Level& l = company::level(k);
        SCOPED_TRACE(l.table.toStdString());
        std::vector<Kind> chain;
        // The walk stops at Title, which is left out of the chain, and inserting at the front puts
        // the outermost level first: from Kana it meets Circled, Item, Paragraph, Article, Chapter
        // and yields them reversed. Title itself is not walked, so its chain is empty.
        if (k != Kind::Title)
            for (Kind p = l.parent; p != Kind::Title; p = company::level(p).parent) chain.insert(chain.begin(), p);
        EXPECT_EQ(l.ancestors, chain);
        const company::Table& t = company::table(l.table);
        EXPECT_EQ(l.inPieces, t.has(s("結合")));
        EXPECT_EQ(l.carriesVariables, t.has(s("変数語句")));
        EXPECT_EQ(l.hasTemplates, t.has(s("テンプレート")));
        EXPECT_EQ(l.hasJoinKind, t.has(s("結合種別")));
    }
    // Spelled out, because a wrong parent link would alter the walk above as well as what is
    // compared with it.
    EXPECT_EQ(company::level(Kind::Kana).ancestors,
              (std::vector<Kind>{Kind::Chapter, Kind::Article, Kind::Paragraph, Kind::Item, Kind::Circled}));
    EXPECT_TRUE(company::level(Kind::Preamble).inPieces);
    EXPECT_FALSE(company::level(Kind::Kana).hasJoinKind);
    // Both functions must number the code columns alike, so the level found for position i names
    // the column at position i.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(company::level(company::kindOfCodeColumn(i)).codeColumn, company::elementCodeColumns()[i]);
}

TEST(Levels, TheWritingStylesAndTheMarkersOfTheVariableTables) {
    EXPECT_EQ(company::writingStyles(), (QStringList{s("1"), s("2")}));
    EXPECT_EQ(company::otherStyle(s("1")), s("2"));
    EXPECT_EQ(company::otherStyle(s("2")), s("1"));
    // The mark depends on the kind of variable, ★ for 語句 and ◆ for 番号, and the 更新前 and 更新後 work
    // tables take the mark of the table they belong to. The code keeps its leading zeros.
    EXPECT_EQ(company::variableMarker(s("変数テーブル語句"), s("0007")), s("★0007★"));
    EXPECT_EQ(company::variableMarker(s("変数テーブル語句更新後"), s("0007")), s("★0007★"));
    EXPECT_EQ(company::variableMarker(s("変数テーブル番号"), s("0007")), s("◆0007◆"));
    EXPECT_EQ(company::variableMarker(s("変数テーブル番号更新前"), s("0007")), s("◆0007◆"));
}

}  // namespace
