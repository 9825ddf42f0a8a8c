// The checks before an import, one table of cases for the seven levels: a missing parent, a
// Code taken, a carried phrase or reference whose Code the regulation holds already, and what
// never refuses (a variable that no text uses, one of another regulation). A check only reads.

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <optional>
#include <tuple>

#include "ImportFixture.h"
#include "globals/Globals.h"
#include "import/Import.h"
#include "company/Schema.h"
#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"
#include "support/Checks.h"

namespace import_test {
namespace {

// The import's mend of a 結合 no editor writes, at a level stored in pieces: the element's
// piece edited and stored again in ディクショナリ管理, which numbers its pieces afresh.
QString renumberMend(const char* level) {
    return QStringLiteral("取り込み元の会社で［ディクショナリ管理］を開き、文章形式「である調」・種別「%1」でこの要素の上の"
                          "各Codeを選んで［次へ］を押し、「%1」の設定でこの要素の行を一つ選んで［編集］を押し、そのまま［更新］"
                          "を押してください。要素の結合が付け直されます。そのあと、やり直してください。")
        .arg(QString::fromUtf8(level));
}

using company::ElementKey;
using company::Kind;
using ui::Refusal;

using Check = Refusal (*)(db::Connection&, db::Connection&, const ElementKey&);

struct LevelCase {
    Kind kind;
    Check check;
    const char* parentMissing;  // the refusal when the parent is missing ("" for a regulation)
    const char* taken;          // the refusal when the element's Code is taken
};

const LevelCase kLevels[] = {
    {Kind::Title, &syori01_check, "",
     "自社データに規則・規程・労使協定の重複Codeがあるためデータ取込を中止します。\r規則・規程・労使協定の重複Code：70"},
    {Kind::Chapter, &syori02_check, "自社データに規則・規程・労使協定Code：01が存在しないためデータ取込を中止します。",
     "自社データに章の重複Codeがあるためデータ取込を中止します。\r章の重複Code：70"},
    {Kind::Article, &syori03_check, "自社データに章Code：01が存在しないためデータ取込を中止します。",
     "自社データに条の重複Codeがあるためデータ取込を中止します。\r条の重複Code：7010"},
    {Kind::Paragraph, &syori04_check, "自社データに条Code：0001が存在しないためデータ取込を中止します。",
     "自社データに項の重複Codeがあるためデータ取込を中止します。\r項の重複Code：71"},
    {Kind::Item, &syori05_check, "自社データに項Code：01が存在しないためデータ取込を中止します。",
     "自社データに号の重複Codeがあるためデータ取込を中止します。\r号の重複Code：71"},
    {Kind::Circled, &syori06_check, "自社データに号Code：01が存在しないためデータ取込を中止します。",
     "自社データに①～⑳の重複Codeがあるためデータ取込を中止します。\r①～⑳の重複Code：71"},
    {Kind::Kana, &syori07_check, "自社データに①～⑳Code：01が存在しないためデータ取込を中止します。",
     "自社データにイ～ネの重複Codeがあるためデータ取込を中止します。\rイ～ネの重複Code：71"},
};

// The beginning of the refusal of `needed` carried rows of a variable table (its name: 埋込語句,
// 参照条文番号) that meet rows of the company's where no Code is left, up to the first row's name.
QString tooFewCodes(const QString& name, int needed) {
    return s("自社データに%1の重複Codeがあるためデータ取込を中止します。\r取り込む%1のうち次の%2件は、自社のこの規則・規程で同じ"
             "Codeがほかに使われているため新しいCodeが要りますが、この規則・規程の%1のCode 0001～9999で空いているのは0件です。"
             "\r・%1")
        .arg(name)
        .arg(needed);
}
// The same for one phrase (labelled 名 and its Code), and one reference (which has no label).
QString phraseClash(const QString& code, int needed = 1) {
    return tooFewCodes(s("埋込語句"), needed) + s("「名%1」（取り込む文：").arg(code);
}
QString referenceClash() { return tooFewCodes(s("参照条文番号"), 1) + s("（取り込む文："); }

using Copy = decltype(&syori01_copy);

Copy copyOf(Kind kind) {
    switch (kind) {
        case Kind::Title: return &syori01_copy;
        case Kind::Chapter: return &syori02_copy;
        case Kind::Article: return &syori03_copy;
        case Kind::Paragraph: return &syori04_copy;
        case Kind::Item: return &syori05_copy;
        case Kind::Circled: return &syori06_copy;
        default: return &syori07_copy;
    }
}

class CheckTest : public ImportTest {
protected:
    // A variable of the regulation in the company that a text of the company uses: of paragraph
    // 01 of article 0001, whose である調 text (that of the import's parents, for 01) holds its
    // marker; for a regulation that the company does not hold in である調, the ですます調 one. A
    // carried row that meets it is refused only where the regulation has no Code left to give it
    // (leaveNoCode).
    void ownVariable(const QString& table, const QString& code, const QString& regulation) {
        insertRow(own(), table, {{"Code", code}, {"規程Code", regulation}, {"章Code", s("01")}, {"条Code", s("0001")},
                                 {"項Code", s("01")}, {"種別", s("4")}});
        const QString marker = company::variableMarker(table, code);
        if (regulation == s("01")) {
            own().execute(s("update 項 set 項 = 項 || ? where 文章形式Code = '1' and 規程Code = '01' and 条Code = '0001' "
                            "and Code = '01'"),
                          {marker});
            return;
        }
        insertRow(own(), s("項"), {{"文章形式Code", s("2")}, {"規程Code", regulation}, {"章Code", s("01")}, {"条Code", s("0001")},
                                  {"Code", s("01")}, {"結合", s("0")}, {"項", marker}});
    }
    // The element's key columns, as a row of the company's table.
    void insertKey(const Subtree& t, const QString& table) {
        QStringList columns, marks;
        QVariantList values;
        for (const QString& c : company::keyColumns(t.kind, table)) {
            columns << c;
            marks << s("?");
            if (c == s("結合"))
                values << s("0");
            else if (c == s("文章形式Code"))
                values << t.key.bunshoCode;
            else if (c == company::codeColumnIn(t.kind, table))
                values << t.key.code(t.kind);
            else
                for (Kind k : company::treeKinds())
                    if (company::codeColumnIn(k, table) == c) values << t.key.code(k);
        }
        own().execute(QStringLiteral("insert into %1 (%2) values (%3)").arg(table, columns.join(s(", ")), marks.join(s(", "))),
                      values);
    }
    // The parent's rows, gone from the company.
    void dropParent(const Subtree& t) {
        const Kind parent = company::level(t.kind).parent;
        const db::Where w = t.key.dictionary(parent);
        own().execute(QStringLiteral("delete from ") + company::level(parent).table + s(" where ") + w.sql, w.params);
    }
    // The check of the element the source added at the level `imported`, after one row of the
    // source, as it was made, is changed by the statement (both companies made afresh first).
    Refusal runAfterChange(Kind imported, const QString& sql, const QVariantList& params = {}) {
        restoreOwn();
        restoreSource();
        {
            auto w = writableSource();
            EXPECT_EQ(w->execute(sql, params), 1) << sql.toStdString();
            w->Close();
        }
        reopenSource();
        for (const LevelCase& l : kLevels)
            if (l.kind == imported) return run(l);
        ADD_FAILURE() << "no level case for " << company::kindCode(imported).toStdString();
        return {};
    }
    // The check of the element the source added at the level, or of the one `key` names.
    Refusal run(const LevelCase& c, const std::optional<ElementKey>& key = std::nullopt) {
        const QStringList ownBefore = testing_support::allTables(own());
        const QStringList sourceBefore = testing_support::allTables(source());
        Refusal r = c.check(own(), source(), key.value_or(userElement(c.kind).key));
        EXPECT_EQ(testing_support::allTables(own()), ownBefore);
        EXPECT_EQ(testing_support::allTables(source()), sourceBefore);
        return r;
    }
};

TEST_F(CheckTest, EachLevelPassesAnElementWhoseParentIsThereAndWhoseCodesAreFree) {
    for (const LevelCase& c : kLevels) {
        SCOPED_TRACE(company::kindCode(c.kind).toStdString());
        EXPECT_FALSE(run(c));
    }
}

TEST_F(CheckTest, EachLevelRefusesAMissingParent) {
    for (const LevelCase& c : kLevels) {
        if (c.kind == Kind::Title) continue;
        SCOPED_TRACE(company::kindCode(c.kind).toStdString());
        const QStringList before = testing_support::allTables(own());
        own().BeginTrans();
        dropParent(userElement(c.kind));
        // The Code taken and the variables clashing too: the parent is told first.
        insertKey(userElement(c.kind), company::level(c.kind).table);
        ownVariable(company::phraseTable(), userElement(c.kind).phrases.first(), userElement(c.kind).key.kiteiCode);
        leaveNoCode(own(), source(), c.kind, userElement(c.kind).key);
        const Refusal r = run(c);
        own().RollbackTrans();
        ASSERT_TRUE(r);
        EXPECT_EQ(r.text, s(c.parentMissing));
        EXPECT_EQ(r.title, s("処理不可"));
        EXPECT_EQ(testing_support::allTables(own()), before);
    }
}

// An element whose Code the company holds takes a Code of its own (a regulation aside, whose way
// out is its own test): refused only where every Code of its level is held there, in either style,
// before any variable -- how many need a Code and how many are free, the element, and how many to
// delete; with one Code freed, the carried phrase whose Code the regulation holds is told instead.
TEST_F(CheckTest, EachLevelRefusesItsCodeTakenOnlyWhereNoCodeIsLeftBeforeAnyVariable) {
    for (const LevelCase& c : kLevels) {
        SCOPED_TRACE(company::kindCode(c.kind).toStdString());
        const Subtree& t = userElement(c.kind);
        const company::Level& L = company::level(c.kind);
        own().BeginTrans();
        insertKey(t, L.table);
        ownVariable(company::phraseTable(), t.phrases.first(), t.key.kiteiCode);
        leaveNoCode(own(), source(), c.kind, t.key);
        if (c.kind == Kind::Title) {
            const Refusal r = run(c);
            own().RollbackTrans();
            ASSERT_TRUE(r);
            EXPECT_TRUE(r.text.startsWith(s(c.taken) + s("\r")) && r.text.contains(s("空いているCode 71"))) << r.text.toStdString();
            EXPECT_EQ(r.title, s("Code重複"));
            continue;
        }
        // Every other user Code of the level held under the same parent in ですます調.
        const int first = L.userCodeFrom.toInt(), last = company::lastUserCode(c.kind).toInt();
        for (int n = first; n <= last; ++n) {
            ElementKey other = t.key;
            other.bunshoCode = s("2");
            other.setCode(c.kind, QString::number(n).rightJustified(L.codeWidth, QLatin1Char('0')));
            if (other.code(c.kind) != t.key.code(c.kind)) insertKey({c.kind, other, {}, {}, {}}, L.table);
        }
        const Refusal r = run(c);
        ASSERT_TRUE(r);
        const QString scope = c.kind == Kind::Chapter || c.kind == Kind::Article
                                  ? s("この規則・規程")
                                  : s("この") + company::level(L.numberedWithin).name;
        const QStringList lines = r.text.split(u'\r');
        ASSERT_EQ(lines.size(), 4) << r.text.toStdString();
        EXPECT_EQ(lines[0], s(c.taken).section(u'\r', 0, 0));
        EXPECT_EQ(lines[1], s("取り込む%1のうち次の1件は、自社に同じCodeの%1があるため新しいCodeが要りますが、%2の%1のCode %3～%4で"
                              "空いているのは0件です。")
                                .arg(L.name, scope, L.userCodeFrom, company::lastUserCode(c.kind)));
        EXPECT_TRUE(lines[2].startsWith(s("・")) && lines[2].contains(company::gridCodes(c.kind, t.key)) &&
                    lines[2].contains(s("取込%1:").arg(company::kindCode(c.kind))))
            << lines[2].toStdString();
        EXPECT_EQ(lines[3], s("取り込むには、自社の［ディクショナリ管理］で、%1の使わない%2を1件以上［削除］してCodeを空けてから、"
                              "やり直してください。")
                                .arg(scope, L.name));
        EXPECT_EQ(r.title, s("Code重複"));
        // One Code freed: the element would take it, and the carried phrase is told.
        own().execute(s("delete from %1 where 文章形式Code = '2' and Code = ?").arg(L.table), {company::lastUserCode(c.kind)});
        const Refusal phrase = run(c);
        own().RollbackTrans();
        EXPECT_TRUE(phrase.text.startsWith(phraseClash(t.phrases.first()))) << phrase.text.toStdString();
    }
}

// The element chosen, which the company holds as the source has it (imported before, under the
// source's Code or under one of its own), is there already: an information, naming it where the
// company holds it; nothing is read of the variables.
TEST_F(CheckTest, EachLevelSaysAnElementTheCompanyHoldsAsItIsIsThereAlready) {
    for (const LevelCase& c : kLevels) {
        if (c.kind == Kind::Title) continue;
        const Subtree& t = userElement(c.kind);
        for (const bool ownCode : {false, true}) {
            SCOPED_TRACE(company::kindCode(c.kind).toStdString() + (ownCode ? " under a Code of its own" : ""));
            restoreOwn();
            if (ownCode) insertKey(t, company::level(c.kind).table);
            copyOf(c.kind)(own(), source(), t.key);
            ElementKey there = t.key;
            if (ownCode) there.setCode(c.kind, QString::number(t.key.code(c.kind).toInt() + 1)
                                                   .rightJustified(company::level(c.kind).codeWidth, QLatin1Char('0')));
            ownVariable(company::phraseTable(), t.phrases.first(), t.key.kiteiCode);
            leaveNoCode(own(), source(), c.kind, t.key);
            const Refusal r = run(c);
            ASSERT_TRUE(r);
            EXPECT_TRUE(r.text.startsWith(s("選んだ%1は、同じ内容のものがすでに自社にあります（である調「親:規程」%2「")
                                              .arg(company::level(c.kind).name, company::gridCodes(c.kind, there))))
                << r.text.toStdString();
            EXPECT_TRUE(r.text.endsWith(s("」）。取り込むものはありません。"))) << r.text.toStdString();
            EXPECT_EQ(r.title, s("取込済み"));
            EXPECT_EQ(r.icon, ui::Icon::Information);
        }
    }
}

TEST_F(CheckTest, EachLevelRefusesACarriedVariableWhoseCodeTheRegulationHolds) {
    for (const LevelCase& c : kLevels) {
        const Subtree& t = userElement(c.kind);
        // Each carried phrase and reference in turn, the element's own and its lowest level's.
        struct Clash {
            QString table;
            QString code;
            QString text;
        };
        const std::vector<Clash> clashes = {
            {company::phraseTable(), t.phrases.first(), phraseClash(t.phrases.first())},
            {company::phraseTable(), t.phrases.last(), phraseClash(t.phrases.last())},
            {company::referenceTable(), t.references.first(), referenceClash()},
            {company::referenceTable(), t.references.last(), referenceClash()},
        };
        for (const Clash& x : clashes) {
            SCOPED_TRACE(company::kindCode(c.kind).toStdString() + " " + x.code.toStdString());
            own().BeginTrans();
            ownVariable(x.table, x.code, t.key.kiteiCode);
            leaveNoCode(own(), source(), c.kind, t.key);
            const Refusal r = run(c);
            own().RollbackTrans();
            ASSERT_TRUE(r);
            // Then which text holds the Code and what to do.
            EXPECT_TRUE(r.text.startsWith(x.text)) << r.text.toStdString();
            EXPECT_EQ(r.title, s("Code重複"));
        }
        // Phrases are told before references, each in the source's order.
        own().BeginTrans();
        ownVariable(company::referenceTable(), t.references.first(), t.key.kiteiCode);
        ownVariable(company::phraseTable(), t.phrases.last(), t.key.kiteiCode);
        ownVariable(company::phraseTable(), t.phrases.first(), t.key.kiteiCode);
        leaveNoCode(own(), source(), c.kind, t.key);
        const Refusal r = run(c);
        own().RollbackTrans();
        ASSERT_TRUE(r);
        // Every phrase that needs a Code is named (a kana sub-item has one).
        const bool two = t.phrases.first() != t.phrases.last();
        EXPECT_TRUE(r.text.startsWith(phraseClash(t.phrases.first(), two ? 2 : 1))) << r.text.toStdString();
        EXPECT_TRUE(r.text.contains(s("\r・埋込語句「名%1」（").arg(t.phrases.last()))) << r.text.toStdString();
    }
}

TEST_F(CheckTest, WhatNoTextUsesAndWhatAnotherRegulationHoldsNeverRefuses) {
    for (const LevelCase& c : kLevels) {
        SCOPED_TRACE(company::kindCode(c.kind).toStdString());
        const Subtree& t = userElement(c.kind);
        own().BeginTrans();
        for (const QString& code : t.unused) ownVariable(company::phraseTable(), code, t.key.kiteiCode);
        // The same codes under another regulation, and a phrase code among the references.
        for (const QString& code : t.phrases) {
            ownVariable(company::phraseTable(), code, s("99"));
            ownVariable(company::referenceTable(), code, t.key.kiteiCode);
        }
        for (const QString& code : t.references) ownVariable(company::phraseTable(), code, t.key.kiteiCode);
        EXPECT_FALSE(run(c));
        own().RollbackTrans();
    }
}

TEST_F(CheckTest, ThePreamblesPhrasesTakePartInTheRegulationsCheckOnly) {
    const Subtree& regulation = userElement(Kind::Title);
    // The first phrase of the regulation's subtree is the preamble's (種別 10).
    ASSERT_EQ(source().scalar(s("select 種別 from 変数テーブル語句 where Code = ?"), {regulation.phrases.first()}).toString(),
              s("10"));
    ownVariable(company::phraseTable(), regulation.phrases.first(), s("70"));
    leaveNoCode(own(), source(), Kind::Title, regulation.key);
    const Refusal r = run(kLevels[0]);
    ASSERT_TRUE(r);
    EXPECT_TRUE(r.text.startsWith(phraseClash(regulation.phrases.first()))) << r.text.toStdString();
    // A preamble phrase row of a chapter's regulation, its marker in the chapter's text, is no
    // variable of the chapter.
    auto w = writableSource();
    const Subtree& chapter = userElement(Kind::Chapter);
    w->execute(s("update 変数テーブル語句 set 種別 = '10' where Code = ?"), {chapter.phrases.first()});
    w->Close();
    reopenSource();
    ownVariable(company::phraseTable(), chapter.phrases.first(), s("01"));
    EXPECT_FALSE(run(kLevels[1]));
}

TEST_F(CheckTest, AVariableTravelsOnlyWithItsMarkerWholeInItsOwnElementsTextOfTheStyle) {
    const Subtree& item = userElement(Kind::Item);
    const QString code = item.phrases.first();  // the item's own phrase, in its second piece
    QString wide;
    for (QChar c : code) wide += QChar(c.unicode() - u'0' + 0xFF10);
    const QString marker = s("★") + code + s("★");
    const QString theItem = s(" where 規程Code = '01' and 条Code = '0001' and 項Code = '01' and Code = '71'");
    const struct {
        const char* what;
        QStringList sql;  // run on the source with the marker, the code and its full-width form bound
        bool carried;
    } edits[] = {
        {"as written", {}, true},
        {"in full-width digits", {s("update 号 set 号 = replace(号, ?1, '★' || ?3 || '★')") + theItem}, false},
        {"the bare code", {s("update 号 set 号 = replace(号, ?1, ?2)") + theItem}, false},
        {"between reference marks", {s("update 号 set 号 = replace(号, ?1, '◆' || ?2 || '◆')") + theItem}, false},
        {"a longer code beginning with it", {s("update 号 set 号 = replace(号, ?1, '★' || ?2 || '9★')") + theItem},
         false},
        {"only in the other style's text", {s("update 号 set 文章形式Code = '2'") + theItem}, false},
        {"in the first piece only",
         {s("update 号 set 号 = case 結合 when '1' then ?1 else '二' end") + theItem}, true},
        {"in its parent's text only",
         {s("update 号 set 号 = replace(号, ?1, '')") + theItem,
          s("update 項 set 項 = 項 || ?1 where 規程Code = '01' and 条Code = '0001' and Code = '01'")},
         false},
        {"its row naming another kind of element", {s("update 変数テーブル語句 set 種別 = '6' where Code = ?2")}, false},
    };
    for (const auto& e : edits) {
        SCOPED_TRACE(e.what);
        restoreSource();
        if (!e.sql.isEmpty()) {
            auto w = writableSource();
            for (const QString& sql : e.sql) {
                QVariantList values{marker, code, wide};
                while (values.size() > 1 && !sql.contains(s("?") + QString::number(values.size()))) values.removeLast();
                w->execute(sql, sql.contains(s("?")) ? values : QVariantList{});
            }
            w->Close();
            reopenSource();
        }
        const importing::CarriedVariables carried =
            importing::carriedVariables(source(), company::variableTables()[0], Kind::Item, item.key);
        QStringList codes;
        for (int r : carried.carried) codes << carried.rows.valueAt(r, s("Code")).toString();
        EXPECT_EQ(codes.contains(code), e.carried) << codes.join(s(" ")).toStdString();
        // A clash with it refuses exactly when it travels.
        own().BeginTrans();
        ownVariable(company::phraseTable(), code, s("01"));
        leaveNoCode(own(), source(), Kind::Item, item.key);
        const Refusal r = syori05_check(own(), source(), item.key);
        own().RollbackTrans();
        EXPECT_EQ(bool(r), e.carried);
    }
}

// Where two carried rows of the source share a key, the import writes the later one's values:
// the text check reads that row, and only it. A bad byte in the earlier row lets the import
// through with the later row's values; one in the later row refuses it, naming that row.
TEST_F(CheckTest, OfTwoCarriedRowsSharingAKeyTheTextCheckReadsTheOneWritten) {
    const Subtree& item = userElement(Kind::Item);
    const QString noUtf8 = s("に、文字として読み取れないデータ（UTF-8 ではないバイト列）があるためデータ取込を中止します。\r"
                             "取り込み元の会社でこの項目を入力し直してから、やり直してください。");
    const struct {
        const char* what;
        QString table, code, column;
        const char* bad;  // the row that holds the bad byte: "min" the first, "max" the second
        const char* refusedAs;  // how the refusal names the row; empty: the import goes through
    } cases[] = {
        {"a phrase, the bad byte in the first", company::phraseTable(), item.phrases.first(), s("設定内容"), "min", ""},
        {"a phrase, the bad byte in the second", company::phraseTable(), item.phrases.first(), s("設定内容"), "max",
         "埋込語句"},
        {"a reference, the bad byte in the first", company::referenceTable(), item.references.first(),
         s("変換参照■条Code"), "min", ""},
        {"a reference, the bad byte in the second", company::referenceTable(), item.references.first(),
         s("変換参照■条Code"), "max", "参照条文番号"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        restoreOwn();
        restoreSource();
        {
            auto w = writableSource();
            QStringList columns = company::tableColumns(k.table);
            columns.removeAll(company::idColumn());
            QStringList copied = columns;
            copied.replaceInStrings(QRegularExpression(s("^") + QRegularExpression::escape(k.column) + s("$")),
                                    s("'二つ目'"));
            ASSERT_EQ(w->execute(QStringLiteral("insert into %1 (%2) select %3 from %1 where Code = ?")
                                     .arg(k.table, columns.join(s(", ")), copied.join(s(", "))),
                                 {k.code}),
                      1);
            ASSERT_EQ(w->execute(QStringLiteral("update %1 set %2 = cast(x'e69da1ff' as text) where rowid = "
                                                "(select %3(rowid) from %1 where Code = ?)")
                                     .arg(k.table, k.column, s(k.bad)),
                                 {k.code}),
                      1);
            w->Close();
        }
        reopenSource();
        const Refusal r = syori05_check(own(), source(), item.key);
        if (*k.refusedAs) {
            EXPECT_EQ(r.text, s("取り込み元の号Code：71／") + s(k.refusedAs) + s("Code：") + k.code + s(" の項目「") +
                                  k.column + s("」") + noUtf8);
            EXPECT_THROW(syori05_copy(own(), source(), item.key), db::RolledBack);
            continue;
        }
        EXPECT_FALSE(r) << r.text.toStdString();
        EXPECT_NO_THROW(syori05_copy(own(), source(), item.key));
        EXPECT_EQ(testing_support::queryLines(own(), QStringLiteral("select %1 from %2 where Code = ?").arg(k.column, k.table),
                                              {k.code}),
                  QStringList{s("二つ目")});
    }
}

// A code that no editor would give an element (not the level's number of digits 0 to 9,
// empty, too long) in what the import carries is refused naming the element and the code,
// and nothing is written: the code of the element chosen (a NULL one, chosen by its entry in a
// list, comes empty), and the code of an element below the one chosen. The later lists and
// insertions read every code as a number.
TEST_F(CheckTest, ACarriedCodeThatNoEditorWouldGiveIsRefusedNamingTheElementAndTheCode) {
    struct BadCode {
        const char* what;
        QVariant two, four;  // for a level of two digits, for an article
    };
    const BadCode bads[] = {
        {"letters", s("a1"), s("ab01")},
        {"empty", s(""), s("")},
        {"NULL", QVariant(), QVariant()},
        {"twenty digits", s("12345678901234567890"), s("12345678901234567890")},
        {"a digit short", s("7"), s("701")},
        {"a digit too many", s("700"), s("70001")},
        {"full-width digits", s("７１"), s("７００１")},
        {"a sign", s("+7"), s("+701")},
        {"a blank before", s(" 7"), s(" 701")},
    };
    const ElementKey parents = ElementKey::fromCodes(s("1"), s("01"), {s("01"), s("0001"), s("01"), s("01"), s("01")});
    auto refusal = [](const QString& where, Kind kind, const QVariant& code) {
        const QString name = company::level(kind).name;
        const QString shown = code.toString().isEmpty() ? s("（空）") : s("「") + code.toString() + s("」");
        return s("取り込み元の") + where + s(" の項目「Code」に、") + name + s("のCodeとして使えない値") + shown +
               s("があるためデータ取込を中止します。\r") + name + s("のCodeは半角数字") +
               QString::number(company::level(kind).codeWidth) +
               s("桁です。取り込み元の会社のデータを直してから、やり直してください。");
    };
    auto shownCode = [](const QVariant& code) { return code.toString().isEmpty() ? s("（空）") : code.toString(); };
    for (const LevelCase& c : kLevels) {
        const Kind kind = c.kind;
        const company::Level& level = company::level(kind);
        for (const BadCode& bad : bads) {
            SCOPED_TRACE(level.name.toStdString() + ", " + bad.what);
            const QVariant code = level.codeWidth == 4 ? bad.four : bad.two;
            restoreOwn();
            restoreSource();
            // The bad element under the parents the company has, and under the element the
            // source added one level up.
            ElementKey chosen = kind == Kind::Title ? parents.upTo(Kind::Title) : parents.upTo(level.parent);
            chosen.setCode(kind, code.toString());
            const Subtree* above = kind == Kind::Title ? nullptr : &userElement(level.parent);
            {
                auto w = writableSource();
                plantElement(*w, kind, chosen, code);
                if (above) {
                    ElementKey below = above->key;
                    below.setCode(kind, code.toString());
                    plantElement(*w, kind, below, code);
                }
                w->Close();
            }
            reopenSource();
            struct Import {
                const LevelCase* level;
                ElementKey key;
                QString where;
            };
            std::vector<Import> imports{{&c, chosen, level.name + s("Code：") + shownCode(code)}};
            if (above) {
                const LevelCase* up = nullptr;
                for (const LevelCase& l : kLevels)
                    if (l.kind == level.parent) up = &l;
                imports.push_back({up, above->key,
                                   company::level(level.parent).name + s("Code：") + above->key.code(level.parent) +
                                       s("／") + level.name + s("Code：") + shownCode(code)});
            }
            for (const Import& i : imports) {
                SCOPED_TRACE(company::level(i.level->kind).name.toStdString() + " imported");
                const Refusal r = run(*i.level, i.key);
                ASSERT_TRUE(r);
                EXPECT_EQ(r.text, refusal(i.where, kind, code));
                EXPECT_EQ(r.title, s("処理不可"));
                const QStringList before = testing_support::allTables(own());
                EXPECT_THROW(copyOf(i.level->kind)(own(), source(), i.key), db::RolledBack);
                EXPECT_EQ(testing_support::allTables(own()), before);
            }
        }
    }
}

// The same for the code of a phrase or a reference that travels with the element: its marker
// is four digits between two marks.
TEST_F(CheckTest, ACarriedVariableCodeThatNoEditorWouldGiveIsRefusedNamingIt) {
    const Subtree& article = userElement(Kind::Article);
    for (const char* bad : {"ab01", "70001", "701", "７００１", "70 1"}) {
        for (const auto& [table, name, code] :
             {std::tuple{company::phraseTable(), s("埋込語句"), article.phrases.first()},
              std::tuple{company::referenceTable(), s("参照条文番号"), article.references.first()}}) {
            SCOPED_TRACE(name.toStdString() + " " + bad);
            restoreOwn();
            restoreSource();
            {
                auto w = writableSource();
                const QChar mark = table == company::phraseTable() ? QChar(0x2605) : QChar(0x25C6);
                ASSERT_EQ(w->execute(s("update 項 set 項 = replace(項, ?1, ?2) where 条Code = '7010' and instr(項, ?1) > 0"),
                                     {mark + code + mark, mark + s(bad) + mark}),
                          1);
                ASSERT_EQ(w->execute(s("update %1 set Code = ? where Code = ?").arg(table), {s(bad), code}), 1);
                w->Close();
            }
            reopenSource();
            const Refusal r = syori03_check(own(), source(), article.key);
            EXPECT_EQ(r.text, s("取り込み元の条Code：7010／") + name + s("Code：") + s(bad) + s(" の項目「Code」に、") +
                                  name + s("のCodeとして使えない値「") + s(bad) +
                                  s("」があるためデータ取込を中止します。\r") + name +
                                  s("のCodeは半角数字4桁です。取り込み元の会社のデータを直してから、やり直してください。"));
            const QStringList before = testing_support::allTables(own());
            EXPECT_THROW(syori03_copy(own(), source(), article.key), db::RolledBack);
            EXPECT_EQ(testing_support::allTables(own()), before);
        }
    }
}

// A 結合 that no editor writes -- not '0' for an element of one row, not '1'..'n' over its n
// pieces, each once, in digits without blanks or signs -- is refused naming the element and
// 結合, and nothing is written: the lists, the insertions and the documents read the pieces by
// it.
TEST_F(CheckTest, APieceNumberThatNoEditorWritesIsRefusedNamingTheElement) {
    const Subtree& item = userElement(Kind::Item);
    const QString theItem = s(" where 規程Code = '01' and 条Code = '0001' and 項Code = '01' and Code = '71'");
    const QString two = s("この要素は2行に分かれているので、結合は1～2を1行に一つずつです。");
    const QString one = s("この要素は1行なので、結合は0です。");
    const QVariant kOneRow = s("(one row)");
    const struct {
        const char* what;
        QVariant second;  // the second piece's 結合; kOneRow: the item has its head piece only
        QVariant head;
        const char* found;  // empty: the import goes through
        const QString& rule;
    } cases[] = {
        {"two pieces as written", s("2"), s("1"), "", two},
        {"one row as written", kOneRow, s("0"), "", one},
        {"a letter", s("a"), s("1"), "結合として使えない値「a」", two},
        {"empty", s(""), s("1"), "結合として使えない値（空）", two},
        {"NULL", QVariant(), s("1"), "結合として使えない値（空）", two},
        {"twenty nines", s("99999999999999999999"), s("1"), "結合として使えない値「99999999999999999999」", two},
        {"a blank before", s(" 2"), s("1"), "結合として使えない値「 2」", two},
        {"a sign", s("-1"), s("1"), "結合として使えない値「-1」", two},
        {"a leading zero", s("02"), s("1"), "結合として使えない値「02」", two},
        {"full-width", s("２"), s("1"), "結合として使えない値「２」", two},
        {"the one row's 0 in a continuation", s("0"), s("1"), "結合として使えない値「0」", two},
        {"a gap", s("3"), s("1"), "結合として使えない値「3」", two},
        {"a duplicate", s("1"), s("1"), "重複した結合「1」", two},
        {"the head 0 of two pieces", s("2"), s("0"), "結合として使えない値「0」", two},
        {"one row numbered 1", kOneRow, s("1"), "結合として使えない値「1」", one},
        {"one row NULL", kOneRow, QVariant(), "結合として使えない値（空）", one},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        restoreOwn();
        restoreSource();
        {
            auto w = writableSource();
            if (c.second != kOneRow)
                ASSERT_EQ(w->execute(s("update 号 set 結合 = ?") + theItem + s(" and 結合 = '2'"), {c.second}), 1);
            else
                ASSERT_EQ(w->execute(s("delete from 号") + theItem + s(" and 結合 = '2'")), 1);
            ASSERT_EQ(w->execute(s("update 号 set 結合 = ?") + theItem + s(" and rowid = (select min(rowid) from 号") +
                                     theItem + s(")"),
                                 {c.head}),
                      1);
            w->Close();
        }
        reopenSource();
        const Refusal r = syori05_check(own(), source(), item.key);
        const QStringList before = testing_support::allTables(own());
        if (!*c.found) {
            EXPECT_FALSE(r) << r.text.toStdString();
            EXPECT_NO_THROW(syori05_copy(own(), source(), item.key));
            continue;
        }
        EXPECT_EQ(r.text, s("取り込み元の号Code：71 の項目「結合」に、") + s(c.found) +
                              s("があるためデータ取込を中止します。\r") + c.rule + renumberMend("号"));
        EXPECT_EQ(r.title, s("処理不可"));
        EXPECT_THROW(syori05_copy(own(), source(), item.key), db::RolledBack);
        EXPECT_EQ(testing_support::allTables(own()), before);
    }
}

// The same at every level stored in pieces, below the element imported as at its own level.
TEST_F(CheckTest, APieceNumberThatNoEditorWritesIsRefusedAtEveryLevelStoredInPieces) {
    const struct {
        Kind imported;
        const char* table;
        const char* where;  // the second piece of the element planted with 'a'
        const char* place;
        QString mend;
    } cases[] = {
        {Kind::Title, "前文", "規程Code = '70'", "規則・規程・労使協定Code：70／前文Code：01",
         s("取り込み元の会社のデータを直してから、やり直してください。")},
        {Kind::Article, "項", "条Code = '7010'", "条Code：7010／項Code：70", renumberMend("項")},
        {Kind::Article, "号の細分イロハ", "条Code = '7010'", "条Code：7010／項Code：70／号Code：70／①～⑳Code：70／イ～ネCode：70",
         renumberMend("イ～ネ")},
        {Kind::Paragraph, "項", "条Code = '0001' and Code = '71'", "項Code：71", renumberMend("項")},
        {Kind::Circled, "号の細分丸", "号Code = '01' and Code = '71'", "①～⑳Code：71", renumberMend("①～⑳")},
        {Kind::Kana, "号の細分イロハ", "号の細分丸Code = '01' and Code = '71'", "イ～ネCode：71", renumberMend("イ～ネ")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table + std::string(" ") + c.where);
        const Refusal r = runAfterChange(
            c.imported, QStringLiteral("update %1 set 結合 = 'a' where %2 and 結合 = '2'").arg(s(c.table), s(c.where)));
        EXPECT_EQ(r.text, s("取り込み元の") + s(c.place) +
                              s(" の項目「結合」に、結合として使えない値「a」があるためデータ取込を中止します。\r"
                                "この要素は2行に分かれているので、結合は1～2を1行に一つずつです。") +
                              c.mend);
        const QStringList before = testing_support::allTables(own());
        EXPECT_THROW(copyOf(c.imported)(own(), source(), userElement(c.imported).key), db::RolledBack);
        EXPECT_EQ(testing_support::allTables(own()), before);
    }
}

}  // namespace
}  // namespace import_test

namespace import_test {
namespace {

// An article whose heading or formal name is empty once the brackets typed around it and the
// blanks outside them are stripped -- a heading the article editor refuses 「未入力は許されません。」
// -- is refused naming the article and the column, nothing written, at the article's own level
// and inside a regulation imported whole; a heading with a blank outside its brackets arrives
// stripped of both.
TEST_F(CheckTest, AHeadingEmptyOnceItsBracketsAreStrippedIsRefusedAsTheEditorRefusesIt) {
    const QString remedy =
        s("見出しの未入力は許されません。取り込み元の会社でこの項目を入力し直してから、やり直してください。");
    const struct {
        Kind imported;
        const char* where;  // the article planted
        const char* column;
        QVariant heading;
        const char* refusal;  // empty: imported, the heading arriving as 目的
    } cases[] = {
        {Kind::Article, "規程Code = '01' and Code = '7010'", "条", s("（）"),
         "取り込み元の条Code：7010 の項目「条」に、空の見出し「（）」があるためデータ取込を中止します。\r"},
        {Kind::Article, "規程Code = '01' and Code = '7010'", "条", s("()"),
         "取り込み元の条Code：7010 の項目「条」に、空の見出し「()」があるためデータ取込を中止します。\r"},
        {Kind::Article, "規程Code = '01' and Code = '7010'", "正式名称", s("（（））"),
         "取り込み元の条Code：7010 の項目「正式名称」に、空の見出し「（（））」があるためデータ取込を中止します。\r"},
        {Kind::Article, "規程Code = '01' and Code = '7010'", "正式名称", s("（\u3000）"),
         "取り込み元の条Code：7010 の項目「正式名称」に、空の見出し「（\u3000）」があるためデータ取込を中止します。\r"},
        // A heading that shows nothing is named by its code points, never as 「」 around nothing.
        {Kind::Article, "規程Code = '01' and Code = '7010'", "条", s("\u2800"),
         "取り込み元の条Code：7010 の項目「条」に、空の見出し（空白や見えない文字（U+2800）だけ）があるためデータ取込を"
         "中止します。\r"},
        {Kind::Article, "規程Code = '01' and Code = '7010'", "正式名称", s("\u3000"),
         "取り込み元の条Code：7010 の項目「正式名称」に、空の見出し（空白や見えない文字（U+3000）だけ）があるためデータ取込を"
         "中止します。\r"},
        {Kind::Article, "規程Code = '01' and Code = '7010'", "条", s(""),
         "取り込み元の条Code：7010 の項目「条」に、空の見出しがあるためデータ取込を中止します。\r"},
        {Kind::Article, "規程Code = '01' and Code = '7010'", "正式名称", QVariant(),
         "取り込み元の条Code：7010 の項目「正式名称」に、空の見出しがあるためデータ取込を中止します。\r"},
        {Kind::Title, "規程Code = '70' and Code = '7000'", "条", s("（）"),
         "取り込み元の規則・規程・労使協定Code：70／章Code：70／条Code：7000 の項目「条」に、空の見出し「（）」があるため"
         "データ取込を中止します。\r"},
        {Kind::Article, "規程Code = '01' and Code = '7010'", "条", s("（目的） "), ""},
        {Kind::Article, "規程Code = '01' and Code = '7010'", "正式名称", s("\u3000(目的)"), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.column) + " " + c.heading.toString().toStdString());
        const Refusal r =
            runAfterChange(c.imported, s("update 条 set %1 = ? where %2").arg(s(c.column), s(c.where)), {c.heading});
        const QStringList before = testing_support::allTables(own());
        if (!*c.refusal) {
            EXPECT_FALSE(r) << r.text.toStdString();
            copyOf(c.imported)(own(), source(), userElement(c.imported).key);
            EXPECT_EQ(own().scalar(s("select %1 from 条 where %2").arg(s(c.column), s(c.where))).toString(), s("目的"));
            continue;
        }
        EXPECT_EQ(r.text, s(c.refusal) + remedy);
        EXPECT_EQ(r.title, s("処理不可"));
        EXPECT_THROW(copyOf(c.imported)(own(), source(), userElement(c.imported).key), db::RolledBack);
        EXPECT_EQ(testing_support::allTables(own()), before);
    }
}

}  // namespace
}  // namespace import_test

namespace import_test {
namespace {

// A chapter name or a piece that is empty -- which the editors refuse 「未入力は許されません。」,
// but a template slot's piece, which holds no text -- or a regulation's title that shows nothing,
// is refused naming the element and the column, nothing written.
TEST_F(CheckTest, AnEmptyNameOrPieceIsRefusedAsTheEditorsRefuseIt) {
    const struct {
        Kind imported;
        const char* sql;  // run on the source
        const char* refusal;  // empty: imported
    } cases[] = {
        {Kind::Chapter, "update 章 set 章 = '' where 規程Code = '01' and Code = '70'",
         "取り込み元の章Code：70 の項目「章」に、空の章があるためデータ取込を中止します。\r章の未入力は許されません。"},
        {Kind::Chapter, "update 章 set 章 = NULL where 規程Code = '01' and Code = '70'",
         "取り込み元の章Code：70 の項目「章」に、空の章があるためデータ取込を中止します。\r章の未入力は許されません。"},
        {Kind::Chapter, "update 項 set 項 = '' where 規程Code = '01' and 章Code = '70' and 結合 = '2'",
         "取り込み元の章Code：70／条Code：7000／項Code：70 の項目「項」に、空の項があるためデータ取込を中止します。\r"
         "項の未入力は許されません。"},
        {Kind::Item, "update 号 set 号 = '' where 規程Code = '01' and Code = '71' and 結合 = '1'",
         "取り込み元の号Code：71 の項目「号」に、空の号があるためデータ取込を中止します。\r号の未入力は許されません。"},
        {Kind::Chapter, "update 項 set 項 = '', テンプレート = '3' where 規程Code = '01' and 章Code = '70' and 結合 = '2'",
         ""},
        {Kind::Chapter, "update 章 set 章 = ' ' where 規程Code = '01' and Code = '70'", ""},
        // A title prints on the cover: one that shows nothing is none.
        {Kind::Title, "update 規程 set 正式名称 = NULL where Code = '70'",
         "取り込み元の規則・規程・労使協定Code：70 の項目「正式名称」に、空の正式名称があるためデータ取込を中止します。\r"
         "正式名称の未入力は許されません。"},
        {Kind::Title, "update 規程 set 正式名称 = char(12288) where Code = '70'",
         "取り込み元の規則・規程・労使協定Code：70 の項目「正式名称」に、空白や見えない文字（U+3000）だけの正式名称があるため"
         "データ取込を中止します。\r正式名称の未入力は許されません。"},
        {Kind::Title, "update 規程 set 正式名称 = char(8203, 12644) where Code = '70'",
         "取り込み元の規則・規程・労使協定Code：70 の項目「正式名称」に、空白や見えない文字（U+200B・U+3164）だけの正式名称が"
         "あるためデータ取込を中止します。\r正式名称の未入力は許されません。"},
        {Kind::Title, "update 規程 set 正式名称 = char(769) where Code = '70'",
         "取り込み元の規則・規程・労使協定Code：70 の項目「正式名称」に、空白や見えない文字（U+0301）だけの正式名称があるため"
         "データ取込を中止します。\r正式名称の未入力は許されません。"},
        {Kind::Title, "update 規程 set 正式名称 = char(983040) where Code = '70'",
         "取り込み元の規則・規程・労使協定Code：70 の項目「正式名称」に、空白や見えない文字（U+F0000）だけの正式名称があるため"
         "データ取込を中止します。\r正式名称の未入力は許されません。"},
        {Kind::Title, "update 規程 set 正式名称 = char(12288, 134071) where Code = '70'", ""},
        // The list of regulations shows the 表示名称.
        {Kind::Title, "update 規程 set 規程 = char(12288) where Code = '70'",
         "取り込み元の規則・規程・労使協定Code：70 の項目「規程」に、空白や見えない文字（U+3000）だけの表示名称があるため"
         "データ取込を中止します。\r表示名称の未入力は許されません。"},
        // A phrase's value is the company's own setting: it comes in, for データ作成 to name.
        {Kind::Title, "update 変数テーブル語句 set 設定内容 = char(12288) where 規程Code = '70' and Code = "
                      "(select min(Code) from 変数テーブル語句 where 規程Code = '70')", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        const Refusal r = runAfterChange(c.imported, s(c.sql));
        const QStringList before = testing_support::allTables(own());
        if (!*c.refusal) {
            EXPECT_FALSE(r) << r.text.toStdString();
            continue;
        }
        EXPECT_EQ(r.text, s(c.refusal) + s("取り込み元の会社でこの項目を入力し直してから、やり直してください。"));
        EXPECT_THROW(copyOf(c.imported)(own(), source(), userElement(c.imported).key), db::RolledBack);
        EXPECT_EQ(testing_support::allTables(own()), before);
    }
}

// A phrase's 表示名称 is what its box shows in 埋込語句の設定: one of what shows nothing is refused
// as 語句の挿入 refuses it, naming the phrase, nothing written; an empty one, which older files
// hold, comes in as it is.
TEST_F(CheckTest, APhraseLabelThatShowsNothingIsRefusedAsItsEditorRefusesIt) {
    const QString code = userElement(Kind::Title).phrases.front();
    const struct {
        const char* label;
        const char* held;  // empty: imported
    } cases[] = {{"char(8203)", "U+200B"}, {"char(12288, 32)", "U+3000・U+0020"}, {"''", ""}, {"char(12288) || '名'", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const Refusal r = runAfterChange(
            Kind::Title, s("update 変数テーブル語句 set 表示名称 = %1 where 規程Code = '70' and Code = '%2'").arg(s(c.label), code));
        if (!*c.held) {
            EXPECT_FALSE(r) << r.text.toStdString();
            continue;
        }
        EXPECT_EQ(r.text, s("取り込み元の規則・規程・労使協定Code：70／埋込語句Code：%1 の項目「表示名称」に、空白や見えない文字（%2）"
                            "だけの表示名称があるためデータ取込を中止します。\r表示名称の未入力は許されません。"
                            "取り込み元の会社でこの項目を入力し直してから、やり直してください。")
                              .arg(code, s(c.held)));
        const QStringList before = testing_support::allTables(own());
        EXPECT_THROW(copyOf(Kind::Title)(own(), source(), userElement(Kind::Title).key), db::RolledBack);
        EXPECT_EQ(testing_support::allTables(own()), before);
    }
}

// A preamble piece whose 結合種別 says it is one phrase (1) or one basic phrase (3) alone --
// which the preamble's row editor reads as the code between the marks -- is refused when its
// text is not that, naming the piece, nothing written; any text goes with 結合種別 0.
TEST_F(CheckTest, APreamblePieceOfOnePhraseThatIsNoPhraseAloneIsRefused) {
    const Subtree& regulation = userElement(Kind::Title);
    const QString phrase = company::phraseMarker(regulation.phrases.front());
    const struct {
        QString text;
        const char* joinKind;
        bool refused;
        bool written = true;  // a 結合種別 an editor writes
    } cases[] = {
        {phrase, "1", false},
        {s("前文") + phrase, "1", true},
        {phrase + phrase, "1", true},
        {phrase + s("と"), "1", true},
        {s("前文"), "1", true},
        {s("☆0001☆"), "3", false},
        {s("前文☆0001☆"), "3", true},
        {s("前文") + phrase, "0", false},
        {phrase, "0", false},
        {s("前文"), "2", true, false},
        {s("前文"), "x", true, false},
        {phrase, "4", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString() + " " + c.joinKind);
        restoreOwn();
        restoreSource();
        {
            auto w = writableSource();
            ASSERT_EQ(w->execute(s("update 前文 set 前文 = ?, 結合種別 = ? where 規程Code = '70' and 結合 = '2'"),
                                 {c.text, s(c.joinKind)}),
                      1);
            w->Close();
        }
        reopenSource();
        const Refusal r = run(kLevels[0]);
        const QStringList before = testing_support::allTables(own());
        if (!c.refused) {
            EXPECT_FALSE(r) << r.text.toStdString();
            EXPECT_NO_THROW(syori01_copy(own(), source(), regulation.key));
            continue;
        }
        const bool phraseKind = QByteArray(c.joinKind) == "1";
        if (!c.written)
            EXPECT_EQ(r.text, s("取り込み元の規則・規程・労使協定Code：70／前文Code：01 の項目「結合種別」に、使えない結合種別「") +
                                  s(c.joinKind) + s("」があるためデータ取込を中止します。\r前文の結合種別は、文章が0、語句（★Code★）"
                                                    "一つだけが1、基本語句（☆Code☆）一つだけが3です。取り込み元の会社でこの前文を"
                                                    "［前文の編集］で開き、［更新］してから、やり直してください。"));
        else
        EXPECT_EQ(r.text, s("取り込み元の規則・規程・労使協定Code：70／前文Code：01 の項目「結合種別」に、文章と合わない結合種別「") +
                              s(c.joinKind) + s("」があるためデータ取込を中止します。\r結合種別") + s(c.joinKind) +
                              (phraseKind ? s("は、語句（★Code★）一つだけの結合です。") : s("は、基本語句（☆Code☆）一つだけの結合です。")) +
                              s("取り込み元の会社でこの前文を［前文の編集］で開き、［更新］してから、やり直してください。"));
        EXPECT_EQ(r.title, s("処理不可"));
        EXPECT_THROW(syori01_copy(own(), source(), regulation.key), db::RolledBack);
        EXPECT_EQ(testing_support::allTables(own()), before);
    }
}

}  // namespace
}  // namespace import_test
