// An element arriving at a Code its level already holds in the company takes the first free Code
// of its level, as a clerk meets it: two companies made from the template each add their first
// element at the same place through the dictionary's editors (which offer both the same Code),
// one imports the other's through the import's pages, and the importing company's データ作成 prints
// both, its own as it was. The other style of the element, imported later, joins the Code the first took.

#include <gtest/gtest.h>

#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "ImportFixture.h"
#include "company/CompanyData.h"
#include "composition/Compose.h"
#include "export/DocumentData.h"
#include "dictionary/frmDic03.h"
#include "globals/Globals.h"
#include "import/Import.h"
#include "import/Source.h"
#include "import/frmCopy01.h"
#include "import/frmCopy02.h"
#include "import/frmCopy03.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "support/Checks.h"
#include "support/DictionaryWay.h"
#include "support/Printed.h"
#include "support/ProgramRuns.h"

namespace import_test {
namespace {

using company::Kind;
using testing_support::clickLikeAPerson;
using testing_support::holds;
using testing_support::MessageRecorder;
using testing_support::ProgramRuns;

const QString kFrom = QStringLiteral("甲社");
const QString kTo = QStringLiteral("乙社");

// The place in 就業規則 where both companies add their element of a level: 第１０章 定年、退職及び解雇,
// its article 0067 解雇, that article's 項01, its 号04 and that 号's ②02, down to the level's parent.
const QStringList kPlace = {s("10"), s("0067"), s("01"), s("04"), s("02")};
const Kind kChain[] = {Kind::Chapter, Kind::Article, Kind::Paragraph, Kind::Item, Kind::Circled};

// What a company adds at a level, each through its editor, the first the element imported: a
// chapter with an article and its 項, an article with its 項, any other level alone.
std::vector<Kind> addedWith(Kind kind) {
    if (kind == Kind::Chapter) return {Kind::Chapter, Kind::Article, Kind::Paragraph};
    if (kind == Kind::Article) return {Kind::Article, Kind::Paragraph};
    return {kind};
}

// What the company (named 甲社 or 乙社) types at a level: its name in every text.
QString typed(const QString& company, Kind kind) { return company + s("の") + company::level(kind).caption + s("です"); }

class ElementCodes : public testing_support::ProgramFolder {
protected:
    void SetUp() override {
        ProgramFolder::SetUp();
        makeCompany(kFrom);
        makeCompany(kTo);
    }
    void TearDown() override {
        importing::closeSource();
        ProgramFolder::TearDown();
    }
    static db::Connection& use(const QString& name) {
        currentCompany().open(name, db::Connection::open(companyDbPath(name)));
        return *gConn;
    }
    // The entries the lists of ディクショナリ管理 and of the import show, from 就業規則 down to the
    // parent of an element of `kind` at the place (their first piece's words).
    static QStringList entriesAbove(Kind kind, const QString& style) {
        QStringList out = {s("就業規則")};
        for (int i = 0; i < 5 && kChain[i] != kind; ++i) out << firstWords(kChain[i], style, kPlace.mid(0, i + 1));
        return out;
    }
    static QString firstWords(Kind kind, const QString& style, const QStringList& codes) {
        const company::Level& L = company::level(kind);
        const db::Where w = company::ElementKey::fromCodes(style, s("01"), codes).dictionary(kind);
        return gConn->scalar(s("select %1 from %2 where ").arg(db::quoted(L.textColumn), db::quoted(L.table)) + w.sql +
                                 (L.inPieces ? s(" order by Cint(結合)") : QString()),
                             w.params)
            .toString();
    }
    // The company in use adds what a clerk adds at the level in the style (0 である調, 1 ですます調),
    // each element by 追加 in its editor, the Code offered kept; the Codes offered.
    static QStringList addAtThePlace(const QString& company, Kind kind, int style) {
        QStringList offered;
        QStringList entries = entriesAbove(kind, QString::number(style + 1));
        for (Kind k : addedWith(kind)) {
            ProgramRuns run;
            testing_support::throughTheDictionary(run, style, company::level(k).name, entries, [&](dictionary::frmDic03* w) {
                clickLikeAPerson(w->cmdAdd);
                offered << w->txtFields[0]->text();
                testing_support::typeOver(w->txtFields[1], typed(company, k));
                if (k == Kind::Article) testing_support::typeOver(w->txtFields[2], typed(company, k));
                clickLikeAPerson(w->cmdUpdate);
                EXPECT_EQ(w->mode(), ui::RecordMode::Browsing);
            });
            entries << typed(company, k);
        }
        return offered;
    }
    // 他社データ取込 as the main window opens it: 甲社, the style, the level, its lists from 就業規則
    // down to 甲社's element, データ取込, then each page closed.
    static void importThroughThePages(Kind kind, int style) {
        QStringList entries = entriesAbove(kind, QString::number(style + 1));
        entries << typed(kFrom, kind);
        ProgramRuns run;
        run.answer<importing::frmCopy01>([](importing::frmCopy01* w) {
            testing_support::clickEntry(w->List1, kFrom);
            clickLikeAPerson(w->Command2);  // 次へ: 『甲社』を指定します。 はい
            clickLikeAPerson(w->Command3);
        });
        run.answer<importing::frmCopy02>([style](importing::frmCopy02* w) {
            testing_support::clickOption(w->Option1[size_t(style)]);
            clickLikeAPerson(w->Command1);
            clickLikeAPerson(w->Command2);
        });
        run.answer<importing::frmCopy03>([&](importing::frmCopy03* w) {
            int level = 0;
            while (importing::importLevels()[size_t(level)].kind != kind) ++level;
            testing_support::clickOption(w->Option2[size_t(level)]);
            for (int k = 1; k <= level + 1; ++k) testing_support::pick(w->list(k), entries[k - 1]);
            clickLikeAPerson(w->Command1);  // データ取込
            clickLikeAPerson(w->Command2);
        });
        run.open(new importing::frmCopy01);
    }
    // The regulation composed whole in the style and built by データ作成: the lines of its document data.
    static QStringList printed(const QString& style) {
        EXPECT_EQ(composition::composeWholeRegulation(*gConn, style, s("01")).text, QString());
        EXPECT_FALSE(exporting::createDocumentData(*gConn, style, s("01"), false));
        return testing_support::queryLines(
            *gConn, s("select 本文 from 作成データ置換前 where 文章形式Code = ? and 規程Code = '01' order by Cint(順番)"), {style});
    }
};

// Per level and style: 乙社 imports 甲社's element, added where 乙社 added its own under the same
// Code. It takes the level's next free Code, with what lies below it (a chapter's article takes
// the article's next one, since articles are numbered across the regulation); the message names
// each; nothing of 乙社's own changes; 就業規則's document data hold both companies' texts.
TEST_F(ElementCodes, AnElementImportedWhereTheCompanyAddedItsOwnTakesTheNextFreeCodeAndBothPrint) {
    for (Kind kind : {Kind::Chapter, Kind::Article, Kind::Paragraph, Kind::Item, Kind::Circled, Kind::Kana})
        for (int style : {0, 1}) {
            const company::Level& L = company::level(kind);
            const QString styleCode = QString::number(style + 1);
            SCOPED_TRACE(L.name.toStdString() + " " + styleCode.toStdString());
            // Each company as the template made it.
            for (const QString& company : {kFrom, kTo}) {
                currentCompany().close();
                QFile::remove(companyDbPath(company));
                makeCompany(company);
            }
            MessageRecorder msgs;
            use(kFrom);
            const QStringList offered = addAtThePlace(kFrom, kind, style);
            use(kTo);
            ASSERT_EQ(addAtThePlace(kTo, kind, style), offered);
            ASSERT_EQ(offered.first(), L.userCodeFrom);
            EXPECT_TRUE(msgs.empty()) << msgs.texts().join(s("/")).toStdString();
            const QStringList before = testing_support::allTables(*gConn);

            importThroughThePages(kind, style);
            importing::closeSource();
            // The element at the Code after its own; a chapter's article after the article's own.
            const QString regulation = company::styleCaption(styleCode) + s("「就業規則」");
            QStringList moved;
            company::ElementKey at = company::ElementKey::fromCodes(styleCode, s("01"), kPlace.mid(0, int(L.ancestors.size())));
            at.setCode(kind, company::level(kind).userCodeFrom == s("70") ? s("71") : s("7001"));
            moved << s("・%1：Code %2 → %3（%4%5「%6」）")
                         .arg(L.name, L.userCodeFrom, at.code(kind), regulation, company::gridCodes(kind, at), typed(kFrom, kind));
            if (kind == Kind::Chapter) {
                at.setCode(Kind::Article, s("7001"));
                moved << s("・条：Code 7000 → 7001（%1〔条7001〕「%2」）").arg(regulation, typed(kFrom, Kind::Article));
            }
            EXPECT_EQ(msgs.texts(),
                      (QStringList{s("『甲社』を指定します。"),
                                   s("データ取込処理が完了しました。\r自社に同じCodeの要素があるため、次の要素は空いているCodeで取り込み"
                                     "ました。その下の要素も一緒です。\r") +
                                       moved.join(s("\r"))}));
            // 乙社's own rows all stay as they were.
            const QStringList after = testing_support::allTables(*gConn);
            for (const QString& row : before) EXPECT_TRUE(after.contains(row)) << row.toStdString();
            const QStringList paper = printed(styleCode);
            for (const QString& company : {kFrom, kTo})
                for (Kind k : addedWith(kind)) EXPECT_TRUE(holds(paper, typed(company, k)));
            currentCompany().close();
        }
}

// 甲社 and 乙社 each add an article in both styles; 乙社 imports 甲社's である調, then its ですます調:
// the second joins the Code the first took, so that both styles hold one article there, and each
// style prints both companies' articles.
TEST_F(ElementCodes, TheOtherStyleImportedLaterJoinsTheCodeTheFirstTook) {
    MessageRecorder msgs;
    for (const QString& company : {kFrom, kTo}) {
        use(company);
        for (int style : {0, 1}) addAtThePlace(company, Kind::Article, style);
    }
    const QStringList before = testing_support::allTables(*gConn);
    importThroughThePages(Kind::Article, 0);
    importThroughThePages(Kind::Article, 1);
    importing::closeSource();
    const QStringList told = msgs.texts().filter(s("データ取込処理"));
    ASSERT_EQ(told.size(), 2);
    EXPECT_TRUE(told[0].contains(s("・条：Code 7000 → 7001（である調「就業規則」〔条7001〕「%1」）").arg(typed(kFrom, Kind::Article))))
        << told[0].toStdString();
    EXPECT_EQ(told[1], s("データ取込処理が完了しました。\r次の要素は、もう一方の文章形式で先に取り込んだ同じ要素のCodeで取り込み、両方の"
                         "文章形式で一つの要素にしました。\r・条：Code 7000 → 7001（ですます調「就業規則」〔条7001〕「%1」）")
                          .arg(typed(kFrom, Kind::Article)));
    for (const char* style : {"1", "2"})
        EXPECT_EQ(testing_support::queryLines(*gConn, s("select Code, 条 from 条 where 文章形式Code = ? and Code >= '7000' order by Code"),
                                              {s(style)}),
                  (QStringList{s("7000|") + typed(kTo, Kind::Article), s("7001|") + typed(kFrom, Kind::Article)}));
    const QStringList after = testing_support::allTables(*gConn);
    for (const QString& row : before) EXPECT_TRUE(after.contains(row)) << row.toStdString();
    for (const char* style : {"1", "2"}) {
        const QStringList paper = printed(s(style));
        for (const QString& company : {kFrom, kTo})
            for (Kind k : addedWith(Kind::Article)) EXPECT_TRUE(holds(paper, typed(company, k)));
    }
}

}  // namespace
}  // namespace import_test
