// Integrity of the built template database: what every part of the program takes for
// granted about the dictionary, its variables and the fixed rows.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <map>
#include <set>

#include "company/Definitions.h"
#include "company/Markers.h"
#include "company/WayOut.h"
#include "company/Schema.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/jptext/JpText.h"

namespace {

// 変換参照■種別 of a reference to the name of a regulation, as the company file stores it.
const QString kNameKind = QStringLiteral("12");

using Row = std::map<QString, QString>;

std::vector<Row> rows(db::Connection& c, const QString& sql, const QVariantList& params = {}) {
    db::Recordset rs = c.query(sql, params);
    std::vector<Row> out;
    for (int r = 0; r < rs.RecordCount(); ++r) {
        Row row;
        for (const QString& f : rs.fieldNames()) row[f] = rs.valueAt(r, f).toString();
        out.push_back(row);
    }
    return out;
}

struct Level {
    QString table;
    QString kind;        // 種別
    QStringList codes;   // the code columns below the regulation, own code last
    QString textColumn;
};

// The element levels that carry pieces, with the columns that name an element.
const std::vector<Level>& pieceLevels() {
    static const std::vector<Level> l = {
        {"前文", "10", {"Code"}, "前文"},
        {"項", "4", {"章Code", "条Code", "Code"}, "項"},
        {"号", "5", {"章Code", "条Code", "項Code", "Code"}, "号"},
        {"号の細分丸", "6", {"章Code", "条Code", "項Code", "号Code", "Code"}, "号の細分丸"},
        {"号の細分イロハ", "7", {"章Code", "条Code", "項Code", "号Code", "号の細分丸Code", "Code"}, "号の細分イロハ"},
    };
    return l;
}

QString elementKey(const Row& r, const Level& l) {
    QStringList k{r.at("規程Code")};
    for (const QString& c : l.codes) k << r.at(c);
    return k.join('/');
}

// One copy of the built template for the whole suite, opened by the first test; a
// missing template fails every test (a failure in SetUpTestSuite would only skip them).
class TemplateDb : public ::testing::Test {
protected:
    void SetUp() override {
        if (s_conn) return;
        // CTest runs the tests in the build folder, where the build puts Data/.
        QString src = qEnvironmentVariable("KISOKU_TEMPLATE_DB");
        if (src.isEmpty() && QFile::exists("Data/就業規則デモdb.db")) src = "Data/就業規則デモdb.db";
        ASSERT_FALSE(src.isEmpty()) << "KISOKU_TEMPLATE_DB is not set";
        static QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString copy = dir.filePath("template.db");
        QFile::remove(copy);
        ASSERT_TRUE(QFile::copy(src, copy)) << src.toStdString();
        QFile(copy).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        s_conn = db::Connection::open(copy);
    }
    static void TearDownTestSuite() { s_conn.reset(); }
    db::Connection& conn() { return *s_conn; }

    static std::shared_ptr<db::Connection> s_conn;
};

std::shared_ptr<db::Connection> TemplateDb::s_conn;

TEST_F(TemplateDb, IsACompanyDatabaseWithEveryTable) {
    QString why;
    EXPECT_TRUE(company::looksLikeCompanyDatabase(conn(), &why)) << why.toStdString();
    for (const QString& t : company::tableNames()) EXPECT_TRUE(conn().hasTable(t)) << t.toStdString();
}

TEST_F(TemplateDb, FixedRows) {
    const auto styles = rows(conn(), "select * from 文章形式 order by Code");
    ASSERT_EQ(styles.size(), 2u);
    EXPECT_EQ(styles[0].at("Code"), "1");
    EXPECT_EQ(styles[0].at("文章形式"), "である調");
    EXPECT_EQ(styles[1].at("Code"), "2");
    EXPECT_EQ(styles[1].at("文章形式"), "ですます調");

    const auto info = rows(conn(), "select * from 企業情報");
    ASSERT_EQ(info.size(), 1u);
    const QStringList cols = company::tableColumns("企業情報");
    // Each field is unset (its own marker, or empty for 郵便番号, 所在地2, 労働保険番号) or a
    // plain value; never the marker of another field.
    for (int n = 1; n <= 16; ++n) {
        const QString v = info[0].at(cols[n - 1]);
        EXPECT_TRUE(v == company::companyInfoUnsetValue(n) || (!v.isEmpty() && !v.contains(company::kBasicMark)))
            << n << " " << v.toStdString();
    }

    const auto party = rows(conn(), "select * from 代表労働者の選択");
    ASSERT_EQ(party.size(), 1u);
    EXPECT_TRUE(QStringList({"1", "2", "3"}).contains(party[0].at("代表労働者区分")));
}

TEST_F(TemplateDb, CompanyDataStartsEmpty) {
    for (const char* t : {"作成データ補助～条", "作成データ補助項～", "作成データ置換前", "作成データ", "施行日",
                          "変数テーブル語句更新前", "変数テーブル語句更新後", "変数テーブル番号更新前",
                          "変数テーブル番号更新後", "基本語句更新後", "語句設定■条"})
        EXPECT_EQ(conn().scalar(QString("select count(*) from \"%1\"").arg(t)).toInt(), 0) << t;
    for (const char* t : {"規程", "前文", "章", "条", "項", "号", "号の細分丸", "号の細分イロハ"})
        EXPECT_EQ(conn().scalar(QString("select count(*) from \"%1\" where 変更フラグ <> 0").arg(t)).toInt(), 0) << t;
    // Nothing is on the company's list and no phrase is in use.
    for (const char* t : {"規程", "変数テーブル語句"})
        EXPECT_EQ(conn().scalar(QString("select count(*) from \"%1\" where 選択フラグ <> 0").arg(t)).toInt(), 0) << t;
}

// 選択フラグ of the dictionary decides what comes with an inserted parent: every article and
// every piece below it is chosen; the preambles and the chapters, which come with no
// parent, are not.
TEST_F(TemplateDb, ArticlesAndTheirPartsAreChosen) {
    const std::vector<std::pair<const char*, int>> flags = {
        {"前文", 0}, {"章", 0}, {"条", 1}, {"項", 1}, {"号", 1}, {"号の細分丸", 1}, {"号の細分イロハ", 1}};
    for (const auto& [t, flag] : flags) {
        EXPECT_GT(conn().scalar(QString("select count(*) from \"%1\"").arg(t)).toInt(), 0) << t;
        EXPECT_EQ(conn().scalar(QString("select count(*) from \"%1\" where 選択フラグ is not ?").arg(t), {flag}).toInt(), 0)
            << t;
    }
}

// What an insertion brings with it: every chapter brings at least one article and every
// article at least one paragraph head (the article row view offers no action in an article
// without rows, so a user could never add its first paragraph).
TEST_F(TemplateDb, EveryChapterAndArticleBringsChildren) {
    EXPECT_EQ(conn().scalar("select count(*) from 章 s where not exists (select 1 from 条 j where "
                            "j.文章形式Code = s.文章形式Code and j.規程Code = s.規程Code and j.章Code = s.Code and "
                            "j.選択フラグ = 1)")
                  .toInt(),
              0);
    EXPECT_EQ(conn().scalar("select count(*) from 条 j where not exists (select 1 from 項 k where "
                            "k.文章形式Code = j.文章形式Code and k.規程Code = j.規程Code and k.章Code = j.章Code and "
                            "k.条Code = j.Code and k.結合 <= '1' and k.選択フラグ = 1)")
                  .toInt(),
              0);
}

// Every action that a row view asks for, queried as the views query it.
TEST_F(TemplateDb, RowViewActionsExist) {
    const std::vector<std::pair<QString, QStringList>> asked = {
        {"1", {"3", "4"}},           {"10", {"2", "3"}},           {"2", {"2", "3"}},
        {"3", {"2", "3", "4", "5"}}, {"4", {"2", "3", "4", "5"}},  {"5", {"2", "3", "4", "5"}},
        {"6", {"2", "3", "4", "5", "6"}}, {"7", {"2", "3", "4", "5", "6"}},
    };
    for (const auto& [kind, codes] : asked) {
        QStringList quoted;
        for (const QString& c : codes) quoted << "'" + c + "'";
        const auto got = rows(conn(), "select * from 作成データ選択肢 where 種別 = ? and Code in (" + quoted.join(',') +
                                          ") Order by Cint(Code)",
                              {kind});
        QStringList gotCodes;
        for (const Row& r : got) {
            gotCodes << r.at("Code");
            EXPECT_FALSE(r.at("選択肢").trimmed().isEmpty()) << kind.toStdString();
        }
        EXPECT_EQ(gotCodes, codes) << "種別 " << kind.toStdString();
    }
}

TEST_F(TemplateDb, CodesAreWellFormed) {
    const QRegularExpression two("^[0-9]{2}$"), four("^[0-9]{4}$");
    struct C {
        const char* table;
        const char* column;
        const QRegularExpression& re;
    };
    const C checks[] = {
        {"規程", "Code", two},         {"前文", "規程Code", two},     {"章", "Code", two},
        {"条", "Code", four},          {"条", "章Code", two},         {"項", "Code", two},
        {"号", "Code", two},           {"号", "項Code", two},         {"号の細分丸", "Code", two},
        {"号の細分イロハ", "Code", two}, {"号の細分イロハ", "号の細分丸Code", two},
        {"変数テーブル語句", "Code", four}, {"変数テーブル番号", "Code", four},
    };
    for (const C& c : checks)
        for (const Row& r : rows(conn(), QString("select \"%1\" as v from \"%2\"").arg(c.column, c.table)))
            EXPECT_TRUE(c.re.match(r.at("v")).hasMatch()) << c.table << "." << c.column << " '" << r.at("v").toStdString() << "'";
    for (const Row& r : rows(conn(), "select * from 前文")) EXPECT_EQ(r.at("Code"), "01");
    for (const Row& r : rows(conn(), "select * from 規程")) {
        EXPECT_LT(r.at("Code"), "70") << "shipped regulations are 01 to 69";
        EXPECT_TRUE(r.at("文章種別") == "1" || r.at("文章種別") == "2");
        EXPECT_TRUE(r.at("文章形式Code") == "1" || r.at("文章形式Code") == "2");
    }
    for (const Row& r : rows(conn(), "select * from 条")) EXPECT_LT(r.at("Code"), "7000");
}

// Pieces are '0' alone or '1'..n without gaps; a single row keeps 改行 False (the writers
// print it without its number otherwise); the first of several pieces has 改行 True.
TEST_F(TemplateDb, PiecesAreNumberedWithoutGaps) {
    for (const Level& l : pieceLevels()) {
        std::map<QString, std::vector<Row>> elements;
        for (const Row& r : rows(conn(), QString("select * from \"%1\" order by ID").arg(l.table)))
            elements[r.at("文章形式Code") + ":" + elementKey(r, l)].push_back(r);
        ASSERT_FALSE(elements.empty()) << l.table.toStdString();
        for (const auto& [key, pieces] : elements) {
            const std::string where = l.table.toStdString() + " " + key.toStdString();
            if (pieces.size() == 1) {
                EXPECT_EQ(pieces[0].at("結合"), "0") << where;
                EXPECT_EQ(pieces[0].at("改行"), "0") << where;
                continue;
            }
            for (size_t i = 0; i < pieces.size(); ++i) EXPECT_EQ(pieces[i].at("結合"), QString::number(i + 1)) << where;
            EXPECT_EQ(pieces[0].at("改行"), "1") << where;
        }
    }
}

TEST_F(TemplateDb, TemplateSlotsAreEmptyTextsThatBeginAParagraph) {
    int slotCount = 0;
    for (const Level& l : pieceLevels()) {
        if (l.table == "前文") continue;
        for (const Row& r : rows(conn(), QString("select * from \"%1\"").arg(l.table))) {
            const bool slot = r.at("テンプレート") != "0";
            EXPECT_EQ(slot, r.at(l.textColumn).isEmpty()) << l.table.toStdString();
            if (!slot) continue;
            ++slotCount;
            EXPECT_TRUE(r.at("結合") == "0" || (r.at("結合") != "1" && r.at("改行") == "1"))
                << "a slot is a whole element or a piece after the first that begins a paragraph";
        }
    }
    EXPECT_GT(slotCount, 0);
}

TEST_F(TemplateDb, FlagsFollowTheMarkers) {
    for (const Level& l : pieceLevels()) {
        for (const Row& r : rows(conn(), QString("select * from \"%1\"").arg(l.table))) {
            const QString& t = r.at(l.textColumn);
            const bool phrases = t.contains(company::kPhraseMark) || t.contains(company::kBasicMark);
            EXPECT_EQ(r.at("変数語句") == "1", phrases) << t.toStdString();
            if (l.table != "前文") EXPECT_EQ(r.at("変数番号") == "1", t.contains(company::kReferenceMark)) << t.toStdString();
            else EXPECT_FALSE(t.contains(company::kReferenceMark));
        }
    }
    for (const char* q : {"select 規程 as t from 規程", "select 正式名称 as t from 規程", "select 章 as t from 章",
                          "select 条 as t from 条"})
        for (const Row& r : rows(conn(), q))
            for (QChar m : {company::kPhraseMark, company::kBasicMark, company::kReferenceMark})
                EXPECT_FALSE(r.at("t").contains(m)) << "titles and headings carry no markers: " << r.at("t").toStdString();
}

// The documents print an article's heading from 正式名称; an article without one would
// print 第N条 with empty brackets.
TEST_F(TemplateDb, EveryArticleCarriesItsPrintedHeading) {
    const auto articles = rows(conn(), "select * from 条");
    ASSERT_FALSE(articles.empty());
    for (const Row& a : articles) {
        const std::string what = a.at("文章形式Code").toStdString() + ":" + a.at("規程Code").toStdString() + " 条 " +
                                 a.at("Code").toStdString();
        const QString& h = a.at("正式名称");
        EXPECT_FALSE(h.trimmed().isEmpty()) << what;
        EXPECT_FALSE(h.contains(u'（') || h.contains(u'）')) << what << ": the documents add the brackets";
        for (QChar m : {company::kPhraseMark, company::kBasicMark, company::kReferenceMark})
            EXPECT_FALSE(h.contains(m)) << what;
    }
}

// The document output takes a line with no text for a template slot and prints its red
// placeholder; a chapter without a title, 00 included (which prints no heading), would
// print one.
TEST_F(TemplateDb, EveryChapterHasATitle) {
    for (const Row& c : rows(conn(), "select * from 章"))
        EXPECT_FALSE(c.at("章").trimmed().isEmpty())
            << c.at("文章形式Code").toStdString() << ":" << c.at("規程Code").toStdString() << " 章 " << c.at("Code").toStdString();
}

TEST_F(TemplateDb, BasicPhrasesAreKnown) {
    for (const Level& l : pieceLevels())
        for (const Row& r : rows(conn(), QString("select * from \"%1\"").arg(l.table)))
            for (const QString& c : company::markerCodes(r.at(l.textColumn), company::kBasicMark))
                EXPECT_TRUE(company::isBasicPhraseCode(c)) << c.toStdString();
}

QString textOf(const Row& piece, const QString& kind) {
    for (const Level& l : pieceLevels())
        if (l.kind == kind) return piece.at(l.textColumn);
    return {};
}

// The rows that hold a variable's marker: for a variable row, the pieces of its owner.
std::vector<Row> ownerPieces(db::Connection& c, const Row& v, const QString& kindColumn, const QString& pieceColumn) {
    const QString kind = v.at(kindColumn);
    for (const Level& l : pieceLevels()) {
        if (l.kind != kind) continue;
        QString sql = QString("select * from \"%1\" where 規程Code = ?").arg(l.table);
        QVariantList p{v.at("規程Code")};
        for (const QString& col : l.codes) {
            if (col == "Code") continue;
            sql += QString(" and \"%1\" = ?").arg(col);
            p << v.at(col);
        }
        static const std::map<QString, QString> own = {{"10", "前文"}, {"4", "項Code"}, {"5", "号Code"},
                                                       {"6", "号の細分丸Code"}, {"7", "号の細分イロハCode"}};
        if (kind == "10") {
            sql += " and Code = '01'";
        } else {
            sql += " and Code = ?";
            p << v.at(own.at(kind));
        }
        sql += v.at(pieceColumn).isEmpty() ? QString(" and 結合 = '0'") : QString(" and 結合 = ?");
        if (!v.at(pieceColumn).isEmpty()) p << v.at(pieceColumn);
        return rows(c, sql, p);
    }
    return {};
}

TEST_F(TemplateDb, EveryPhraseMarkerHasItsRowAndTheOwnerHoldsIt) {
    std::set<std::pair<QString, QString>> used;  // regulation, code
    for (const Level& l : pieceLevels())
        for (const Row& r : rows(conn(), QString("select * from \"%1\"").arg(l.table)))
            for (const QString& c : company::markerCodes(r.at(l.textColumn), company::kPhraseMark)) {
                used.insert({r.at("規程Code"), c});
                EXPECT_EQ(conn().scalar("select count(*) from 変数テーブル語句 where 規程Code = ? and Code = ?",
                                        {r.at("規程Code"), c})
                              .toInt(),
                          1)
                    << "★" << c.toStdString() << "★ of regulation " << r.at("規程Code").toStdString();
            }
    const auto vars = rows(conn(), "select * from 変数テーブル語句");
    ASSERT_FALSE(vars.empty());
    for (const Row& v : vars) {
        const std::string what = "★" + v.at("Code").toStdString() + "★ of " + v.at("規程Code").toStdString();
        EXPECT_TRUE(used.count({v.at("規程Code"), v.at("Code")})) << what << " is used by no text";
        const auto owner = ownerPieces(conn(), v, "種別", "結合");
        EXPECT_EQ(owner.size(), 2u) << what << ": one owner piece in each style";
        for (const Row& o : owner)
            EXPECT_TRUE(company::usesMarker(textOf(o, v.at("種別")), company::kPhraseMark, v.at("Code"))) << what;
        EXPECT_FALSE(v.at("表示名称").isEmpty()) << what;
        EXPECT_FALSE(v.at("設定内容").isEmpty()) << what;
    }
}

// Finds a reference's target in the dictionary of one style.
int targetRows(db::Connection& c, const Row& ref, const QString& style) {
    // The name of a regulation: the regulation's row.
    const int kind = (ref.at("変換参照■種別") == kNameKind) ? 1 : ref.at("変換参照■種別").toInt();
    static const QStringList tables = {"規程", "章", "条", "項", "号", "号の細分丸", "号の細分イロハ"};
    static const QStringList targetCols = {"変換参照■規程Code", "変換参照■章Code", "変換参照■条Code",
                                           "変換参照■項Code",   "変換参照■号Code", "変換参照■号の細分丸Code",
                                           "変換参照■号の細分イロハCode"};
    static const QStringList ownCols = {"規程Code", "章Code", "条Code", "項Code", "号Code", "号の細分丸Code",
                                        "号の細分イロハCode"};
    if (kind < 1 || kind > 7) return -1;
    QString sql = QString("select count(*) from \"%1\" where 文章形式Code = ?").arg(tables[kind - 1]);
    QVariantList p{style};
    for (int k = 0; k < kind; ++k) {
        sql += QString(" and \"%1\" = ?").arg(k == kind - 1 ? QString("Code") : ownCols[k]);
        p << ref.at(targetCols[k]);
    }
    if (kind >= 4) sql += " and 結合 <= '1'";
    return c.scalar(sql, p).toInt();
}

TEST_F(TemplateDb, EveryReferenceHasItsRowItsOwnerAndItsTarget) {
    std::set<std::pair<QString, QString>> used;
    for (const Level& l : pieceLevels())
        for (const Row& r : rows(conn(), QString("select * from \"%1\"").arg(l.table)))
            for (const QString& c : company::markerCodes(r.at(l.textColumn), company::kReferenceMark)) {
                used.insert({r.at("規程Code"), c});
                EXPECT_EQ(conn().scalar("select count(*) from 変数テーブル番号 where 規程Code = ? and Code = ?",
                                        {r.at("規程Code"), c})
                              .toInt(),
                          1)
                    << "◆" << c.toStdString() << "◆";
            }
    const auto refs = rows(conn(), "select * from 変数テーブル番号");
    ASSERT_FALSE(refs.empty());
    std::set<int> kinds;
    bool intoAnother = false;
    for (const Row& r : refs) {
        const std::string what = "◆" + r.at("Code").toStdString() + "◆ of " + r.at("規程Code").toStdString();
        EXPECT_TRUE(used.count({r.at("規程Code"), r.at("Code")})) << what << " is used by no text";
        const auto owner = ownerPieces(conn(), r, "種別", "結合");
        ASSERT_EQ(owner.size(), 2u) << what;
        for (const Row& o : owner)
            EXPECT_TRUE(company::usesMarker(textOf(o, r.at("種別")), company::kReferenceMark, r.at("Code"))) << what;
        for (const QString style : {"1", "2"}) EXPECT_EQ(targetRows(conn(), r, style), 1) << what << " style " << style.toStdString();
        EXPECT_TRUE(r.at("変換参照■結合").isEmpty()) << what;
        kinds.insert(r.at("変換参照■種別").toInt());
        intoAnother = intoAnother || r.at("変換参照■規程Code") != r.at("規程Code");
    }
    // The dictionary exercises references to an article, a paragraph, an item, a sub-item,
    // another regulation and the name of one.
    for (int k : {3, 4, 5, 6, kNameKind.toInt()}) EXPECT_TRUE(kinds.count(k)) << "no reference of kind " << k;
    EXPECT_TRUE(intoAnother);
}

TEST_F(TemplateDb, BothStylesHoldTheSameCodes) {
    struct L {
        const char* table;
        QStringList key;
    };
    const L levels[] = {
        {"規程", {"Code", "文章種別"}},
        {"前文", {"規程Code", "Code"}},
        {"章", {"規程Code", "Code"}},
        {"条", {"規程Code", "章Code", "Code"}},
        {"項", {"規程Code", "章Code", "条Code", "Code"}},
        {"号", {"規程Code", "章Code", "条Code", "項Code", "Code"}},
        {"号の細分丸", {"規程Code", "章Code", "条Code", "項Code", "号Code", "Code"}},
        {"号の細分イロハ", {"規程Code", "章Code", "条Code", "項Code", "号Code", "号の細分丸Code", "Code"}},
    };
    for (const L& l : levels) {
        std::set<QString> style[2];
        for (const Row& r : rows(conn(), QString("select * from \"%1\"").arg(l.table))) {
            QStringList k;
            for (const QString& c : l.key) k << r.at(c);
            style[r.at("文章形式Code").toInt() - 1].insert(k.join('/'));
        }
        EXPECT_FALSE(style[0].empty()) << l.table;
        EXPECT_EQ(style[0], style[1]) << l.table;
    }
}

// The document output numbers items and sub-items; a lone child gets a warning line.
TEST_F(TemplateDb, ChildrenComeAtLeastInPairs) {
    const std::pair<const char*, const char*> levels[] = {
        {"号", "章Code || '/' || 条Code || '/' || 項Code"},
        {"号の細分丸", "章Code || '/' || 条Code || '/' || 項Code || '/' || 号Code"},
        {"号の細分イロハ", "章Code || '/' || 条Code || '/' || 項Code || '/' || 号Code || '/' || 号の細分丸Code"},
    };
    for (const auto& [table, parent] : levels)
        for (const Row& r : rows(conn(), QString("select 文章形式Code || ':' || 規程Code || '/' || %1 as p, "
                                                 "count(distinct Code) as n from \"%2\" group by p")
                                             .arg(parent, table)))
            EXPECT_GE(r.at("n").toInt(), 2) << table << " under " << r.at("p").toStdString();
}

// An agreement's third preamble piece names the workers' party, which the export rewrites
// with the short name held by phrase 0009.
TEST_F(TemplateDb, AgreementsNameTheWorkersParty) {
    const auto agreements = rows(conn(), "select * from 規程 where 文章種別 = '2'");
    ASSERT_FALSE(agreements.empty());
    for (const Row& a : agreements) {
        const auto third = rows(conn(), "select * from 前文 where 文章形式Code = ? and 規程Code = ? and 結合 = '3'",
                                {a.at("文章形式Code"), a.at("Code")});
        ASSERT_EQ(third.size(), 1u) << a.at("Code").toStdString();
        bool token = false;
        for (const QString& k : {"1", "2", "3"}) token = token || third[0].at("前文").contains(company::partyToken(k));
        EXPECT_TRUE(token) << third[0].at("前文").toStdString();
        EXPECT_EQ(conn().scalar("select count(*) from 変数テーブル語句 where 規程Code = ? and Code = ?",
                                {a.at("Code"), company::kPartyShortNameCode})
                      .toInt(),
                  1);
    }
}

// --- Drafting ------------------------------------------------------------------------

// A bracketed note right after a phrase (and a short unit such as 時間 or か月以内) that
// restates the phrase's value or a limit is a drafting note printed twice: the limit
// belongs in the phrase's label, where the user reads it, not in the document.
bool doubledNote(const QString& text, const QString& code, const QString& value) {
    const QString marker = company::phraseMarker(code);
    const QString norm = jptext::toHalfWidthDigits(QString(value).remove(u',').remove(u'，'));
    for (qsizetype at = text.indexOf(marker); at >= 0; at = text.indexOf(marker, at + 1)) {
        qsizetype i = at + marker.size();
        const qsizetype unitEnd = i + 6;
        while (i < text.size() && i < unitEnd && !QStringLiteral("（、。★☆◆").contains(text[i])) ++i;
        if (i >= text.size() || text[i] != u'（') continue;
        int depth = 0;
        qsizetype j = i;
        for (; j < text.size(); ++j) {
            if (text[j] == u'（') ++depth;
            if (text[j] == u'）' && --depth == 0) break;
        }
        const QString note = jptext::toHalfWidthDigits(text.mid(i + 1, j - i - 1));
        if (!norm.isEmpty() && note.contains(norm)) return true;
        for (const char* limit : {"を超えない", "以内", "以上", "未満"})
            if (note.contains(QString::fromUtf8(limit))) return true;
    }
    return false;
}

TEST(DraftingNotes, ANoteRestatingTheValueOrALimitIsDoubled) {
    struct Case {
        const char* text;
        const char* value;
        bool doubled;
    };
    const Case cases[] = {
        {"１か月について　★0001★時間（45時間を超えないものとする。）", "45", true},
        {"１年について★0001★か月以内（６か月を超えないものとする。）", "６", true},
        {"★0001★日（10日以上）を与える。", "", true},
        {"毎月★0001★（以下「賃金締切日」という。）の翌日から", "末日", false},
        {"月額家賃の★0001★％に相当する額（★0002★円を限度とする。）", "30", false},
        {"年末年始（★0001★）", "12月29日から１月３日まで", false},
        {"１か月について　★0001★時間", "45", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(doubledNote(QString::fromUtf8(c.text), "0001", QString::fromUtf8(c.value)), c.doubled) << c.text;
}

// Every piece text of both styles with its regulation, for the text checks below.
struct PieceText {
    QString style, regulation, article, where, text;  // article empty for a preamble
};
std::vector<PieceText> allPieceTexts(db::Connection& c) {
    std::vector<PieceText> out;
    for (const Level& l : pieceLevels())
        for (const Row& r : rows(c, QString("select * from \"%1\" order by ID").arg(l.table)))
            out.push_back({r.at("文章形式Code"), r.at("規程Code"), l.table == "前文" ? QString() : r.at("条Code"),
                           l.table + " " + elementKey(r, l), r.at(l.textColumn)});
    return out;
}

TEST_F(TemplateDb, NoDraftingNoteIsPrintedBesideItsPhrase) {
    std::map<std::pair<QString, QString>, QString> values;  // (regulation, code) -> preset value
    for (const Row& v : rows(conn(), "select * from 変数テーブル語句"))
        if (v.at("設定内容") != company::phraseMarker(v.at("Code"))) values[{v.at("規程Code"), v.at("Code")}] = v.at("設定内容");
    for (const PieceText& p : allPieceTexts(conn()))
        for (const QString& code : company::markerCodes(p.text, company::kPhraseMark)) {
            const auto v = values.find({p.regulation, code});
            EXPECT_FALSE(doubledNote(p.text, code, v == values.end() ? QString() : v->second))
                << p.style.toStdString() << ":" << p.where.toStdString() << " ★" << code.toStdString() << "★: "
                << p.text.toStdString();
        }
}

// "別に定める" delegates to another regulation: it is followed by the reference to that
// regulation as a whole (one the client may lack, which goes with it), or to its name (one the
// client has in any case, which prints whether or not the program builds it), so the regulation
// exists and its name prints; or by the formal name, in words, of another regulation of the
// template in that style.
TEST_F(TemplateDb, DelegationsNameARegulationThatExists) {
    static const QRegularExpression delegation(QStringLiteral("別に定める(◆([0-9]{4})◆)?"));
    int delegations = 0;
    for (const PieceText& p : allPieceTexts(conn())) {
        for (auto it = delegation.globalMatch(p.text); it.hasNext();) {
            const auto m = it.next();
            ++delegations;
            const std::string what = p.style.toStdString() + ":" + p.where.toStdString() + ": " + p.text.toStdString();
            if (!m.hasCaptured(2)) {
                const QString named = p.text.mid(m.capturedEnd());
                bool another = false;
                for (const Row& k : rows(conn(), "select * from 規程 where 文章形式Code = ? and Code <> ?",
                                         {p.style, p.regulation}))
                    another = another || named.startsWith(k.at("正式名称"));
                EXPECT_TRUE(another) << "別に定める names no other regulation: " << what;
                continue;
            }
            const auto ref = rows(conn(), "select * from 変数テーブル番号 where 規程Code = ? and Code = ?",
                                  {p.regulation, m.captured(2)});
            if (ref.size() != 1u) {
                ADD_FAILURE() << "no reference row: " << what;
                continue;
            }
            EXPECT_TRUE(ref[0].at("変換参照■種別") == "1" || (ref[0].at("変換参照■種別") == kNameKind)) << what;
            EXPECT_NE(ref[0].at("変換参照■規程Code"), p.regulation) << what;
            EXPECT_EQ(conn().scalar("select count(*) from 規程 where Code = ? and 文章形式Code = ?",
                                    {ref[0].at("変換参照■規程Code"), p.style})
                          .toInt(),
                      1)
                << what;
        }
    }
    EXPECT_GT(delegations, 0);
}

// A company that adopts only some regulations removes the references into the others
// before the replacement (which refuses a reference into a regulation not yet built):
// each stands in a paragraph of its own, which nothing else points at and which the
// next paragraph does not lean on with 前項. The name of a regulation prints whether or not
// it is built: it goes with nothing.
TEST_F(TemplateDb, ReferencesIntoAnotherRegulationStandInParagraphsOfTheirOwn) {
    const auto refs = rows(conn(), "select * from 変数テーブル番号");
    int across = 0;
    for (const Row& r : refs) {
        if (r.at("変換参照■規程Code") == r.at("規程Code") || (r.at("変換参照■種別") == kNameKind)) continue;
        ++across;
        const std::string what = "◆" + r.at("Code").toStdString() + "◆ of " + r.at("規程Code").toStdString();
        ASSERT_EQ(r.at("種別"), "4") << what << " is not held by a paragraph";
        for (const Row& t : refs) {
            const bool intoIt = t.at("変換参照■規程Code") == r.at("規程Code") && t.at("変換参照■条Code") == r.at("条Code") &&
                                t.at("変換参照■項Code") == r.at("項Code") && t.at("変換参照■種別").toInt() >= 4;
            EXPECT_FALSE(intoIt) << what << ": its paragraph is the target of ◆" << t.at("Code").toStdString() << "◆ of "
                                 << t.at("規程Code").toStdString();
        }
        for (const QString style : {"1", "2"}) {
            const auto next = rows(conn(),
                                   "select * from 項 where 文章形式Code = ? and 規程Code = ? and 章Code = ? and 条Code = ? "
                                   "and Code = (select min(Code) from 項 where 文章形式Code = ? and 規程Code = ? "
                                   "and 章Code = ? and 条Code = ? and Code > ?)",
                                   {style, r.at("規程Code"), r.at("章Code"), r.at("条Code"), style, r.at("規程Code"),
                                    r.at("章Code"), r.at("条Code"), r.at("項Code")});
            for (const Row& n : next) EXPECT_FALSE(n.at("項").contains(u"前項")) << what << ": " << n.at("項").toStdString();
        }
    }
    EXPECT_GT(across, 0);
}

// Within one list the items are all sentences (ending in 。) or all noun phrases.
TEST_F(TemplateDb, ItemsOfOneListEndAlike) {
    const std::pair<const char*, const char*> lists[] = {
        {"号", "章Code || '/' || 条Code || '/' || 項Code"},
        {"号の細分丸", "章Code || '/' || 条Code || '/' || 項Code || '/' || 号Code"},
        {"号の細分イロハ", "章Code || '/' || 条Code || '/' || 項Code || '/' || 号Code || '/' || 号の細分丸Code"},
    };
    for (const auto& [table, parent] : lists) {
        // The whole text of each element (its pieces joined in order), grouped by list.
        std::map<QString, std::map<QString, QString>> list;
        for (const Row& r : rows(conn(), QString("select 文章形式Code || ':' || 規程Code || '/' || %1 as p, Code, \"%2\" as t "
                                                 "from \"%2\" order by Cint(結合)")
                                             .arg(parent, table)))
            list[r.at("p")][r.at("Code")] += r.at("t");
        for (const auto& [where, items] : list) {
            std::set<bool> endings;
            for (const auto& [code, text] : items)
                if (!text.isEmpty()) endings.insert(text.endsWith(u'。'));
            EXPECT_LE(endings.size(), 1u) << table << " under " << where.toStdString();
        }
    }
}

// An agreement's second preamble piece qualifies the workers' party; it must hold for a
// majority union as for an elected representative, whichever the company chose.
TEST_F(TemplateDb, AgreementsQualifyEitherMajorityParty) {
    for (const Row& a : rows(conn(), "select * from 規程 where 文章種別 = '2'")) {
        const auto second = rows(conn(), "select * from 前文 where 文章形式Code = ? and 規程Code = ? and 結合 = '2'",
                                 {a.at("文章形式Code"), a.at("Code")});
        ASSERT_EQ(second.size(), 1u) << a.at("Code").toStdString();
        EXPECT_TRUE(second[0].at("前文").contains(u"過半数で組織する労働組合")) << second[0].at("前文").toStdString();
        EXPECT_TRUE(second[0].at("前文").contains(u"過半数を代表する者")) << second[0].at("前文").toStdString();
        // Both agreements are made per establishment: the majority is counted there, not
        // over the company.
        EXPECT_TRUE(second[0].at("前文").contains(u"（以下「事業場」という。）の労働者の過半数で組織する労働組合"))
            << second[0].at("前文").toStdString();
        EXPECT_TRUE(second[0].at("前文").contains(u"事業場の労働者の過半数を代表する者")) << second[0].at("前文").toStdString();
    }
}

TEST_F(TemplateDb, NoTextColumnIsNull) {
    for (const char* t : {"規程", "前文", "章", "条", "項", "号", "号の細分丸", "号の細分イロハ", "変数テーブル語句",
                          "変数テーブル番号", "企業情報", "作成データ選択肢"}) {
        QStringList nulls;
        for (const QString& c : company::tableColumns(t)) nulls << QString("\"%1\" is null").arg(c);
        EXPECT_EQ(conn().scalar(QString("select count(*) from \"%1\" where %2").arg(t, nulls.join(" or "))).toInt(), 0)
            << t;
    }
}

// --- What the clauses answer -----------------------------------------------------------

// The text of an article in a style: every piece of its paragraphs, items and sub-items.
QString articleText(db::Connection& c, const QString& style, const QString& regulation, const QString& article) {
    QString text;
    for (const Level& l : pieceLevels()) {
        if (l.table == "前文") continue;
        for (const Row& r : rows(c, QString("select * from \"%1\" where 文章形式Code = ? and 規程Code = ? and 条Code = ? "
                                            "order by ID")
                                        .arg(l.table),
                                {style, regulation, article}))
            text += r.at(l.textColumn) + "\n";
    }
    return text;
}

// The clauses data/template/README.md lists, by regulation and article: the heading and
// phrases of the text that answer each point, the same in both styles.
TEST_F(TemplateDb, ClausesStandWhereTheTableSays) {
    struct Clause {
        const char* regulation;
        const char* article;
        const char* heading;
        std::vector<const char*> phrases;
        std::vector<const char*> absent = {};  // wording the article no longer holds
    };
    const std::vector<Clause> clauses = {
        {"01", "0003", "定義", {"会社の選考によりこれと同じ区分の従業員に転換した者", "「無期転換社員」とは", "期間の定めのない労働契約に転換した者", "「嘱託社員」とは、定年に達した後、◆0103◆の規定により", "「短時間・有期雇用従業員」", "「深夜業」"}},
        // Each kind other than 正社員 is defined in a 項 of its own, which goes with its kind, so that
        // no set of kinds a client keeps prints a list of one 号 or names 号 that are not there; a
        // 契約社員 and a パートタイム従業員 are so by the contract they are employed under now, so a
        // part-timer moved to full-time fixed-term hours is a 契約社員, while a 正社員 on shortened
        // hours or kept on after 定年 is no other kind; every fixed-term worker is a
        // 短時間・有期雇用従業員, as the Act says; 正社員 is defined without itself, the conversion
        // named by the company's selection in words (no reference, so that dropping 第17条 leaves it).
        {"01", "0003", "定義", {"この規則において「従業員」とは、◆0102◆に定めるところにより会社に採用された者をいい、「正社員」とは、期間の定めのない労働契約によりこの規則に定める所定労働時間で勤務する者として採用された者及び会社の選考によりこれと同じ区分の従業員に転換した者を", "この規則において「契約社員」とは、期間の定めのある労働契約によりこの規則に定める所定労働時間で勤務する者として雇用されている者（正社員を除く。）を", "この規則において「パートタイム従業員」とは、１週間の所定労働時間が正社員より短い者として雇用されている者（正社員を除く。）を", "「短時間・有期雇用従業員」とは、期間の定めのある労働契約により雇用される従業員及び１週間の所定労働時間が正社員より短い従業員（正社員にあっては、定年に達した後引き続き雇用される者に限る。）"}, {"正社員　期間の定めのない", "次の各号のいずれかに該当するもの", "次の各号に掲げる用語の意義", "他の各号", "及び正社員に転換した者", "として採用された者（正社員を除く。）"}},
        {"01", "0061", "定年等", {"◆0210◆の規定により期間の定めのない労働契約に転換した従業員のうち、転換した日において◆0164◆に定める定年の年齢以上であった者の定年は、同項の規定にかかわらず、転換した日において満★0036★に達していなかった者にあっては満★0036★", "満★0036★に達していた者にあっては満★0037★", "転換した日から★0040★を経過した日を定年に達した日と"}, {"満60歳"}},
        {"01", "0065", "期間の定めのある労働契約の更新及び転換", {"前項の規定により期間の定めのない労働契約に転換した従業員の労働条件は", "その従業員には、この規則のうち、転換前の区分の従業員に関する規定"}, {"無期転換社員"}},
        // The rules of those who convert name them by the conversion: they stand wherever the right
        // to convert stands, whichever kinds the client keeps.
        {"01", "0061", "定年等", {"いずれの場合においても、退職の日は、同項の例によ"}, {"無期転換社員"}},
        // Every continued employment after 定年 (to 65, and beyond it) keeps the worker on.
        {"01", "0062", "退職", {"定年に達し、◆0151◆に定める退職の日が到来したとき（同条の規定により引き続き雇用されるときを除く。）"}, {"◆0205◆"}},
        // A 正社員 kept on after 定年 is paid once, reckoned at 定年, whichever kind he is then.
        // Only the later leaving pays nothing more: the pay due at 定年 stands.
        {"04", "0003", "支給要件", {"正社員が定年に達した後引き続き雇用されるときは、この規程の適用については、◆0304◆に定める定年による退職の日に定年により退職したものとみな", "この場合において、その者のその後の退職又は解雇については、前項の退職金を支給し"}, {"前項の退職金は支給し"}},
        // Pay due on leaving, by whatever path, vested in the worker: where he dies before it is paid it
        // goes to his 相続人, as his wages do; the order of the 遺族 is that of the pay of a death alone.
        // The heading names the payee of both, a former worker who dies among them.
        {"04", "0008", "死亡した場合の退職金の支払先", {"従業員が退職し、又は解雇された後、その退職金の支払を受ける前に死亡したときは、その退職金は、その相続人に支払", "従業員の死亡による退職について支給する退職金は、労働基準法施行規則第42条から第45条までに定める遺族補償を受けるべき者の範囲及び順位により、その遺族に支払"}, {"みなされた者が", "◆0105◆", "前項の例により", "従業員が死亡したときの退職金"}},
        // Conduct found after leaving takes only the pay of that leaving, for the employment up to it:
        // a 正社員 kept on after 定年 keeps what was paid at 定年.
        {"04", "0006", "退職金の減額、不支給及び返還", {"退職金を支給する退職又は解雇の後に、その退職又は解雇の日までの在職中の行為であって懲戒解雇の事由に当たるものが明らかになったときも、その退職金について前項と同様と", "既にその退職金を支払っているときは"}, {"退職した後に、在職中の行為"}},
        // A 懲戒解雇 reaches only the pay of that dismissal: one kept on after 定年 and dismissed keeps the
        // pay due at 定年, paid or not, as conduct found later reaches only the pay of the leaving it follows.
        {"04", "0006", "退職金の減額、不支給及び返還", {"には、その解雇又は退職について支給する退職金の全部又は一部を支給しないことが"}, {"者には、退職金の全部又は一部"}},
        // One who leaves or is dismissed once his conduct is known to be a ground of 懲戒解雇 -- by his
        // own notice, by 定年, by 行方不明, by a dismissal that is no 懲戒解雇 -- is reached as one
        // dismissed, within the same bound; one who dies is not.
        // Conduct already answered by a 懲戒 short of dismissal is not reached by the leaving after it.
        {"04", "0006", "退職金の減額、不支給及び返還", {"懲戒解雇され、若しくは諭旨解雇された者又は在職中の行為であって懲戒解雇の事由に当たるものが明らかになった後、その行為について懲戒の処分が決定される前に退職し、若しくは解雇された者（死亡により退職した者を除く。）には", "著しい背信行為に当たると認められる限度においてのみ"}, {"後に自己の都合により退職した者", "明らかになった後に退職し"}},
        // The payment is held only where 第1項 or 第2項 may reach it, and for a bounded time; the
        // hearing of one who has died goes to his 相続人.
        {"04", "0006", "退職金の減額、不支給及び返還", {"会社は、◆0104◆又は◆0105◆の規定により退職金の全部又は一部を支給しないこととなるかどうかを調査している間は、◆0106◆の規定にかかわらず、その退職金の支払を保留することが", "保留する期間は、その退職金に係る退職又は解雇の日から★0005★を限度と", "あらかじめ本人に弁明の機会を与え、本人が死亡しているときは、その相続人に意見を述べる機会を与え"}, {"懲戒の事由に当たる行為があったかどうか"}},
        // The company's rate reaches the dismissals for the business's own reasons alone, never one
        // on the facts of a ground of 懲戒解雇 (01 第67条第1項第7号). The rates are of a leaving or a
        // dismissal, as 04 says them everywhere, so that each dismissal takes one of them, and one
        // for an injury at work (01 第67条第1項第5号) the company's.
        {"04", "0004", "退職金の額", {"事業の縮小、廃止若しくは部門の閉鎖による人員の削減又は天災事変その他やむを得ない事由による事業の継続の不能を理由とする解雇", "勤続年数及び退職又は解雇の事由の区分に応じて", "次の各号に掲げる退職又は解雇に適用し、その他の退職又は解雇には自己都合の支給率を適用", "業務上の負傷又は疾病による退職又は解雇"}, {"会社の都合による解雇", "次の各号に掲げる退職に適用"}},
        // 02 defines terms of its own beside those it takes.
        {"02", "0001", "目的", {"この規程における従業員の区分その他の用語の意義は、この規程に定めるもののほか、◆0302◆の定めるところによ"}},
        {"04", "0002", "適用範囲", {"正社員に適用", "正社員以外の従業員に対する退職金の支給の有無", "不合理と認められる相違を設け"}, {"無期転換社員", "契約社員", "パートタイム従業員", "嘱託社員"}},
        {"03", "0024", "柔軟な働き方を実現するための措置", {"次に掲げる措置のうち★0013★に掲げるもの", "変更することなく行う★0014★", "過半数を代表する者の意見を聴", "この条に定めるもののほか、◆0304◆のフレックスタイム制及びテレワークに関する定めによ"}, {"◆0132◆", "◆0133◆", "テレワークに関する就業規則"}},
        {"01", "0037", "フレックスタイム制", {"その従業員の決定に委ね", "労使協定で定めるところによ"}},
        {"01", "0038", "テレワーク", {"★0034★", "業務から離れた時間を記録", "情報セキュリティ", "★0035★"}},
        {"03", "0027", "妊娠・出産等の申出時及び子が３歳に達する前の個別周知・意向確認等", {"◆0120◆の措置並びに◆0134◆から◆0135◆までに定める制度"}},
        {"02", "0016", "賃金の支払方法", {"労使協定を締結した上で", "受入上限額を超えたときにその超えた額の移転を受ける"}},
        {"02", "0016", "賃金の支払方法", {"◆0204◆の方法による支払を従業員に示すときは、同項に掲げる他の方法もあわせて示し、同項◆0207◆の資金移動業者", "◆0208◆の方法により支払を受ける", "◆0209◆の方法により支払う"}, {"第２項", "第３号", "◆0205◆", "◆0206◆"}},
        {"02", "0022", "端数の処理", {"割増賃金の計算において", "その端数を切り捨て"}},
        {"03", "0020", "育児・介護のための所定外労働の制限", {"子が小学校就学の始期に達した場合"}},
        {"51", "0011", "有効期間", {"☆0016☆労働基準監督署長"}},
        {"01", "0071", "熱中症の予防", {"★0038★に報告する体制を整備", "実施の手順を定め", "直ちに◆0165◆の報告先に報告"}},
        {"01", "0010", "労働条件の明示", {"昇給、退職手当及び賞与の有無並びに◆0158◆の相談窓口"}},
        {"01", "0011", "短時間・有期雇用従業員の待遇に関する説明等", {"待遇の相違の内容及び理由", "説明を求めたことを理由として", "◆0159◆の相談窓口において応じ"}},
        {"01", "0045", "年次有給休暇の付与", {"６か月　10日", "６年６か月以上　20日", "６か月７日", "６年６か月以上15日", "６年６か月以上３日"}},
        {"51", "0003", "延長することができる時間", {"この協定の対象期間"}},
        {"51", "0007", "健康及び福祉を確保するための措置", {"のうち★0024★に掲げるもの", "実施状況に関する記録を作成し", "◆0107◆の休息時間は、◆0301◆に定める勤務間インターバルの休息時間と"}, {"◆0108◆"}},
        {"51", "0001", "協定の趣旨", {"自動車の運転の業務", "医業に従事する医師", "災害時における復旧及び復興"}},
        {"02", "0012", "割増賃金", {"法定労働時間を超えない部分", "★0024★％"}},
        {"02", "0017", "賃金の控除", {"控除することができない社会保険料等を従業員に請求", "★0025★"}},
        {"03", "0032", "社会保険料等の取扱い", {"介護休業その他この規程に定める休業又は休暇により、ある月の賃金から住民税並びに健康保険料、介護保険料、子ども・子育て支援金及び厚生年金保険料の被保険者負担分（以下この条において「社会保険料等」という。）の全部又は一部を控除することができないときは、会社は、控除することができない社会保険料等を従業員に請求し", "◆0308◆に定める期限（その定めがないときは、会社が指定する期限）までにこれを会社に支払わなければ"}, {"◆0137◆"}},
        {"01", "0077", "治療と就業の両立支援", {"疾病の治療を受けながら就業", "講ずるよう努め"}},
        {"01", "0024", "顧客等の言動への対応", {"◆0160◆の規定は、前項の相談について準用"}},
        {"01", "0023", "ハラスメントの相談及び対応", {"相談者、行為者その他の関係者のプライバシー"}},
        {"01", "0087", "公益通報者の保護", {"退職した日から１年を経過しない者", "役員", "業務の委託を受けて業務に従事する個人事業者等", "特定することを目的とする行為"}},
        {"01", "0083", "懲戒の事由", {"◆0167◆の規定に違反したとき"}},
        {"01", "0073", "長時間労働者に対する面接指導", {"80時間を超えた従業員に対し、速やかに、その超えた時間に関する情報を通知"}},
        {"01", "0076", "就業の禁止", {"産業医その他専門の医師の意見を聴", "★0039★", "休業手当を支払"}},
        {"01", "0033", "所定労働時間の短い従業員等の労働時間及び休日", {"休日は１週間に少なくとも１日"}},
        {"01", "0007", "障害のある者への配慮", {"意向を十分に尊重", "過重な負担", "◆0157◆の相談窓口"}},
        {"03", "0019", "育児目的休暇", {"★0015★日を限度として、育児目的休暇"}},
        {"01", "0044", "勤務間インターバル", {"★0032★時間以上", "３６協定において", "措置として前項の休息時間の確保を定めたときは"}},
        {"51", "0006", "限度時間を超えて労働させる場合", {"１か月について限度時間を超えた部分については★0026★％", "１年について限度時間を超えた部分については★0027★％"}, {"◆0106◆"}},
        {"52", "0002", "控除の時期及び額", {"毎月の賃金支払日", "◆0105◆の賃金支払日は、◆0301◆に定める賃金支払日と"}, {"◆0106◆"}},
        {"03", "0030", "育児休業等に関するハラスメントの禁止", {"職場におけるハラスメントに関する相談及び苦情に対応するために設ける相談窓口で受け付け", "相談者、行為者その他の関係者のプライバシー"}, {"◆0136◆", "◆0129◆"}},
        {"01", "0041", "時間外労働及び休日労働", {"届け出た◆0304◆（以下「３６協定」という。）に定める範囲内で命", "延長することができる時間、その上限その他の事項は、３６協定に定めるところによ"}, {"特別条項", "前項の命令", "◆0121◆"}},
        {"02", "0012", "割増賃金", {"限度時間を超える部分の割増賃金率は、同法第36条第１項の規定により締結した◆0303◆で限度時間を超えた時間外労働について定める率と", "×（１＋割増賃金率）×休日労働の時間数", "×割増賃金率×深夜業の時間数"}, {"1.35", "0.25", "午後10時", "◆0116◆"}},
        {"01", "0019", "遵守事項", {"◆0168◆の規定は、公益通報者保護法に基づく公益通報を妨げない"}},
        {"01", "0025", "秘密保持", {"前２項の規定は、公益通報者保護法に基づく公益通報を妨げない"}},
        {"01", "0083", "懲戒の事由", {"前２項の規定は、公益通報者保護法に基づく公益通報を妨げない", "公益通報をしたことを理由として懲戒を行うことは"}},
        {"01", "0087", "公益通報者の保護", {"通報等又は公益通報者保護法に基づく公益通報（以下「公益通報等」という。）", "公益通報等をした者又は調査に協力した者に対し", "公益通報をしない旨の合意をすることを求め", "公益通報等をしようとする者に公益通報等をしないよう求め"}},
        {"01", "0020", "セクシュアルハラスメントの禁止", {"会社から業務の委託を受けて業務に従事する個人事業者等その他の従業員以外の者"}},
        {"01", "0021", "パワーハラスメントの禁止", {"業務に従事する個人事業者等に対しても、取引上の優越的な関係を背景とした言動"}},
        {"01", "0022", "妊娠・出産・育児休業等に関するハラスメントの禁止", {"業務に従事する個人事業者等に対しても、その者の妊娠又は出産に関する言動"}},
        {"01", "0023", "ハラスメントの相談及び対応", {"個人事業者等からの◆0203◆のハラスメントに相当する言動に関する相談にも、同項の相談窓口", "契約の解除その他不利益な取扱い"}},
        {"01", "0067", "解雇", {"精神又は身体の障害により、次のいずれにも該当するとき", "次の措置（会社に対して過重な負担を及ぼすこととなるものを除く。）を講じてもなお"}, {"障害により、次のいずれかに該当するとき"}},
        {"02", "0011", "精皆勤手当", {"出勤したものとみなし、欠勤、遅刻、早退又は私用外出として取り扱", "子の看護等休暇、介護休暇、育児目的休暇及び養育両立支援休暇", "生理日の休暇", "育児時間", "母性健康管理のための措置", "年次有給休暇", "会社の指示による休業"}},
        {"51", "0003", "延長することができる時間", {"１年の起算日は☆0030☆とし"}, {"★0007★"}},
        {"51", "0011", "有効期間", {"有効期間は、☆0030☆から１年間"}},
        {"03", "0023", "育児短時間勤務", {"次に掲げる措置のうち★0016★に掲げるもの"}, {"次のいずれかの措置"}},
        {"03", "0029", "雇用環境の整備", {"次に掲げる措置のうち★0017★に掲げるもの"}},
        {"01", "0058", "休職", {"期間の定めのある労働契約により雇用される従業員の休職期間は、◆0171◆に定める期間の範囲内で、その労働契約の期間の満了する日まで"}},
        {"01", "0044", "勤務間インターバル", {"会社は、３６協定において、限度時間（労働基準法第36条第４項に定める限度時間をいう。）を超えて労働させる従業員"}, {"特別条項", "◆0191◆"}},
        {"01", "0042", "割増賃金", {"割増賃金の率及び計算の方法は、◆0305◆の定めるところによ"}, {"60時間", "５割", "◆0122◆"}},
        {"01", "0046", "年次有給休暇の取得", {"年次有給休暇の期間の賃金は、◆0307◆の定めるところによ"}, {"通常の賃金", "◆0170◆"}},
        {"03", "0002", "定義", {"「深夜」とは育児・介護休業法第19条第１項に規定する深夜を、「深夜業」とは深夜における労働を、「労使協定」とは育児・介護休業法の規定により、会社が、事業所ごとに、その事業所の従業員の過半数で組織する労働組合がある場合にはその労働組合と、ない場合にはその事業所の従業員の過半数を代表する者と、書面により締結する協定", "前項の深夜業は◆0138◆に定める深夜業と同じであり、前項の労使協定は◆0139◆に定める労使協定のうち育児・介護休業法の規定により締結するもの"}, {"書面による協定", "深夜業の時間帯", "労使協定と同じ", "事業場"}},
        {"03", "0031", "給与等の取扱い", {"退職金を支給する場合には、その算定に当たっての◆0127◆の休業の期間の取扱いは、◆0146◆の定めるところによ"}, {"退職金の算定に当たっては", "★0010★", "◆0309◆"}},
        {"52", "0004", "退職時の取扱い", {"最終の賃金（退職金を支給するときは、退職金を含む。）から控除"}, {"最終の賃金及び退職金"}},
        {"03", "0022", "育児・介護のための深夜業の制限", {"深夜業をさせ"}, {"午後10時"}},
        {"01", "0069", "安全衛生の確保", {"高年齢の従業員の労働災害の防止を図るため、その心身の特性に配慮した作業環境の改善、作業の管理"}},
        {"01", "0064", "退職時の返還等", {"７日以内に賃金（退職金を除く。）を支払い", "従業員の権利に属する金品を返還", "異議のない部分を７日以内に"}},
        {"01", "0009", "採用決定者の提出書類", {"満18歳に満たない従業員については、その年齢を証明する"}},
        {"01", "0065", "期間の定めのある労働契約の更新及び転換", {"◆0207◆の申込みをし、又はしようとしたことを理由として"}},
        {"01", "0038", "テレワーク", {"◆0169◆の規定により一斉に与え", "ただし書の労使協定でテレワークを行う従業員の休憩時間を一斉に与えないことを定めたときは"}},
        {"52", "0005", "労働者側の当事者", {"事業場の全ての労働者の過半数で組織する労働組合", "★0021★の方法による手続により選出された者"}},
        {"52", "0001", "控除の対象", {"立て替えた物品の購入代金及び食事代"}, {"その他の費用"}},
        {"01", "0013", "本採用の拒否", {"障害のある従業員については、次のいずれにも該当するときに限", "医師の意見を踏まえ、業務に耐えられないと認められること", "◆0172◆の措置（会社に対して過重な負担を及ぼすこととなるものを除く。）を講じてもなお、業務の遂行が困難であると認められること"}},
        {"02", "0011", "精皆勤手当", {"産前産後の休業", "育児休業（出生時育児休業を含む。）及び介護休業", "裁判員その他の公の職務の執行"}},
        {"51", "0006", "限度時間を超えて労働させる場合", {"１か月及び１年のいずれについても限度時間を超えた部分については、いずれか高い率"}},
        {"03", "0027", "妊娠・出産等の申出時及び子が３歳に達する前の個別周知・意向確認等", {"前項の申出があったとき及び子が３歳に達する日の１か月前までの１年間に"}, {"適切な時期"}},
        {"02", "0020", "中途入社、休業等の場合の日割計算", {"次に掲げる賃金計算期間の月額で定める賃金（精皆勤手当を含む。）は", "中途に休職し、又は復職した賃金計算期間", "中途に産前産後の休業、育児休業（出生時育児休業及び育児休業に関する制度に準ずる措置として講ずる休業を含む。）又は介護休業を開始し、又は終了した賃金計算期間", "所定労働日のうち在籍した日（休職し、又は同項◆0213◆の休業（賃金を支給するものを除く。）をした日（"}},
        {"02", "0019", "欠勤等の控除", {"前３項の規定は、休暇、育児時間その他の事由により勤務しなかった日又は時間であって、◆0304◆又はこれに基づく規程の定めにより無給とされるものについて準用"}, {"◆0119◆", "在籍した日"}},
        {"02", "0011", "精皆勤手当", {"子の看護等休暇、介護休暇、育児目的休暇及び養育両立支援休暇"}, {"介護休暇及び養育両立支援休暇"}},
        {"03", "0027", "妊娠・出産等の申出時及び子が３歳に達する前の個別周知・意向確認等", {"前項の申出があったとき及び子が３歳に達する日の１か月前までの１年間に", "子が３歳に達する日の１か月前までの１年間に、その子を養育する従業員に対し"}},
        {"02", "0020", "中途入社、休業等の場合の日割計算", {"基本給及び◆0123◆の手当については、前項の在籍した日の日数に、欠勤した日及び◆0124◆の無給とされる日（いずれも１日の所定労働時間の全部について勤務しなかった日に限る。）を含めないものとし、これらの日については、◆0125◆の規定による控除を行"}},
        {"02", "0019", "欠勤等の控除", {"無給とされるものについて準用"}, {"日割りで計算するものを除く"}},
        {"02", "0010", "通勤手当", {"◆0120◆の規定にかかわらず、賃金計算期間の中途に入社し、又は退職した者のその期間の通勤手当は、◆0202◆に定める月額と", "その期間に出勤した日の通勤に要する費用の額とのいずれか低い額と", "往復の運賃の額に出勤した日数を乗じて得た額"}, {"勘案して"}},
        {"02", "0022", "端数の処理", {"◆0127◆の規定により日割りで計算した額は、１の賃金計算期間ごとに合計し、その合計額に１円未満の端数が生じた場合には、その端数を１円に切り上げ"}},
        {"02", "0021", "休暇等の賃金", {"休業させた日又は時間は、◆0126◆の無給とされる日又は時間として取り扱い、休業１日につき平均賃金の100分の60以上の額の休業手当を支給"}},
        {"02", "0019", "欠勤等の控除", {"◆0210◆（前項において準用する場合を含む。）の規定により１の賃金計算期間の賃金から控除する額は、その計算期間に控除する時間数の合計に、◆0121◆の１時間当たりの賃金額と、基本給及び同項の手当の月額をその計算期間の所定労働時間数（その計算期間の所定労働日数に１日の所定労働時間数を乗じて得た数をいう。）で除して得た額とのいずれか低い額（以下「控除単価」という。）を乗じて得た額と", "控除単価の１円未満の端数は処理せず、控除する額の１円未満の端数は切り捨て"}, {"◆0122◆", "を超えないもの"}},
        {"02", "0011", "精皆勤手当", {"特別休暇", "代休", "業務上の負傷又は疾病による療養のための休業"}},
        {"03", "0031", "給与等の取扱い", {"◆0140◆ただし書の規定により支払う賃金の額は、その賃金計算期間に就業した時間数の合計に、◆0307◆において欠勤等の控除に用いる１時間当たりの賃金額と、基本給及び◆0307◆において当該１時間当たりの賃金額の算定の基礎とする手当の月額をその賃金計算期間の所定労働時間数で除して得た額とのいずれか高い額を乗じて得た額（１円未満の端数は１円に切り上げる。）と"}, {"◆0141◆", "同規程"}},
        {"02", "0021", "休暇等の賃金", {"前項の休業が１日の所定労働時間の一部についてのものである場合には、同項の休業手当は、その日に勤務した時間数に◆0129◆に定めるその賃金計算期間の控除単価を乗じて得た額（１円未満の端数は切り捨てる。）が平均賃金の100分の60に満たないときに限り、その差額を支給"}, {"◆0128◆"}},
        {"03", "0031", "給与等の取扱い", {"所定労働時間を短縮した期間については、基本給及び◆0306◆において欠勤等の控除の１時間当たりの賃金額の算定の基礎とする手当は、その月額に短縮後の１日の所定労働時間数を短縮前の１日の所定労働時間数で除して得た割合を乗じて得た額（１円未満の端数は１円に切り上げる。）とし", "その他の手当は減額し"}, {"短縮した時間に応じて基本給その他の賃金を減額", "◆0142◆"}},
        {"04", "0004", "退職金の額", {"基本給の月額（育児又は家族の介護のための所定労働時間の短縮の措置により減額されているときは、減額される前の月額）に"}},
        {"01", "0045", "年次有給休暇の付与", {"出勤率の算定に当たっては、次の各号に掲げる日は、所定労働日に含めない", "会社側に起因する経営上又は管理上の障害により休業させた日"}},
        {"03", "0031", "給与等の取扱い", {"ただし、これらの休業の期間中に就業した日又は時間については、その就業した時間に応じて賃金を支払"}, {"ただし、出生時育児休業期間中に就業した"}},
        {"03", "0031", "給与等の取扱い", {"就業した日の通勤手当は、◆0307◆において賃金計算期間の中途に入社し、又は退職した者の通勤手当を計算する例により、その賃金計算期間に就業した日を出勤した日として計算した額を支給", "通勤手当の月額を超えない"}, {"その日の往復の通勤に要する費用の額", "◆0144◆"}},
        {"02", "0020", "中途入社、休業等の場合の日割計算", {"中途に育児短時間勤務、介護短時間勤務その他の育児又は家族の介護のための所定労働時間の短縮の措置を開始し、又は終了した賃金計算期間", "◆0214◆の賃金計算期間の基本給及び◆0130◆の手当については、◆0215◆の在籍した日（前項の規定により含めない日を除く。）のうち所定労働時間を短縮した日の日数には短縮により減額した後の月額を、その他の日の日数には短縮前の月額を、それぞれその計算期間の所定労働日数で除して得た額を乗じ、これらを合計した額を支給"}},
        {"03", "0031", "給与等の取扱い", {"ただし、賃金計算期間の中途に短縮を開始し、又は終了したときは、その計算期間の基本給及び当該手当は、その計算期間の所定労働日のうち在籍した日（◆0145◆の休業の期間中の日を除く。）について、短縮した日の日数には短縮後の月額を、その他の日の日数には短縮前の月額を、それぞれその計算期間の所定労働日数で除して得た額を乗じ、これらを合計した額とし、その計算の細目は、◆0306◆の定めるところによ"}, {"◆0143◆"}},
        {"02", "0020", "中途入社、休業等の場合の日割計算", {"をした日（その休業の期間中に就業した日を含む。）を除く。）の日数"}, {"（出生時育児休業の期間中に就業した日を含む。）"}},
        {"02", "0019", "欠勤等の控除", {"所定労働時間を短縮した日についての前各項の規定の適用については、基本給及び◆0211◆の手当の額は短縮により減額した後の額と、１か月平均所定労働時間数及びその計算期間の所定労働時間数は短縮後の１日の所定労働時間数により計算した数と"}},
        {"03", "0031", "給与等の取扱い", {"その算定対象期間に育児短時間勤務、柔軟な働き方を実現するための措置として講ずる短時間勤務又は介護短時間勤務により所定労働時間を短縮した日が含まれる場合には、賞与の算定に用いる基本給その他の賃金の月額は短縮により減額される前の月額とし", "その算定対象期間に実際に短縮した時間は★0018★ものとして、その他の時間は短縮しなかったものとして取り扱"}},
        {"02", "0013", "割増賃金の算定基礎額", {"育児又は家族の介護のための所定労働時間の短縮の措置により所定労働時間を短縮した日の労働についての１時間当たりの算定基礎額は、基本給及び諸手当の額は短縮により減額した後の額により、１か月平均所定労働時間数は短縮後の１日の所定労働時間数により計算", "その措置を中途に開始し、又は終了した賃金計算期間の短縮しなかった日の労働についての１時間当たりの算定基礎額は、短縮前の額及び短縮前の１日の所定労働時間数により計算"}},
        {"02", "0019", "欠勤等の控除", {"◆0190◆の賃金計算期間の全部を欠勤した場合も、同条の規定にかかわらず、同様と", "育児又は家族の介護のための所定労働時間の短縮の措置により所定労働時間を短縮した日についての前各項の規定の適用"}, {"◆0191◆"}},
        {"02", "0021", "休暇等の賃金", {"母性健康管理のための休暇の期間及び母性健康管理のための勤務時間の短縮により勤務しなかった時間、育児時間並びに生理日の休暇の期間については、★0018★"}, {"休暇の期間及び勤務時間の短縮により"}},
        {"02", "0020", "中途入社、休業等の場合の日割計算", {"出生時育児休業及び育児休業に関する制度に準ずる措置として講ずる休業を含む。"}, {"その他の所定労働時間を短縮する措置"}},
        {"03", "0031", "給与等の取扱い", {"育児休業、出生時育児休業及び介護休業の期間並びに育児休業に関する制度に準ずる措置として講ずる休業の期間については、基本給その他の月ごとに支払う賃金は支給"}, {"◆0190◆", "◆0191◆"}},
        {"02", "0021", "休暇等の賃金", {"前２項の規定にかかわらず、休業が会社の故意又は過失によるものである場合その他休業させた日又は時間について民法第536条第２項の規定により従業員が賃金の支払を請求することができる場合には、その日又は時間を無給とせず、通常の賃金を支給", "休業させた日に支給する賃金の額が平均賃金の100分の60に満たないときは、その差額を休業手当として支給"}},
        // Continued employment holds for every retirement age the phrase allows: to 65 only
        // where the age is under 65, beyond it for those retired at 65 or later as for those
        // kept on to 65, and the ages of late converters in ranges that do not overlap.
        {"01", "0061", "定年等", {"◆0135◆の規定にかかわらず、同項の定年が満65歳未満である場合において、定年に達した従業員が引き続き雇用されることを希望し", "満65歳以上で定年に達した従業員及び満65歳まで継続して雇用された従業員についても"}, {"満65歳に達した従業員についても", "定年は満★0036★とし"}},
        // 「育児・介護休業等」 keeps a use in 第68条 when 第53条第2項 goes with 03.
        {"01", "0068", "解雇の制限", {"育児・介護休業等の申出をし、若しくはこれを利用したことを理由として"}},
        // The kinds of discipline a company adopts are its choice: the grounds of dismissal do
        // not name 諭旨解雇 by its item.
        {"01", "0083", "懲戒の事由", {"平素の服務態度その他の情状によっては、懲戒解雇以外の懲戒とすることがあ"}, {"◆0147◆"}},
        // A regulation named in words is named by the reference to its name: what prints is the
        // 正式名称 the company gives it, built or not.
        {"01", "0056", "賃金", {"従業員の賃金に関する事項は、別に定める◆0309◆によ"}, {"賃金規程"}},
        {"02", "0021", "休暇等の賃金", {"◆0305◆に定める特別休暇のうち有給とされるもの", "制度を利用した期間の賃金については、◆0306◆の定めるところによ"}, {"就業規則", "育児・介護休業等に関する規程"}},
        {"03", "0030", "育児休業等に関するハラスメントの禁止", {"に違反する言動を行った従業員は、◆0305◆の定めるところにより懲戒処分の対象と"}, {"就業規則"}},
        // The measures under the 育介法 are agreed and heard per 事業所, the Act's word.
        {"03", "0024", "柔軟な働き方を実現するための措置", {"あらかじめ、事業所ごとに、その事業所の従業員の過半数で組織する労働組合がある場合にはその労働組合、ない場合にはその事業所の従業員の過半数を代表する者の意見を聴"}, {"事業場"}},
        // The retirement pay regulation takes its terms (労使協定 among them) from the 就業規則.
        {"04", "0001", "目的", {"この規程における従業員の区分その他の用語の意義は、この規程に定めるもののほか、◆0303◆の定めるところによ"}},
        {"04", "0007", "退職金の支払", {"労使協定を締結した上で本人の同意を得た場合には", "労使協定に基づき控除することとしたもの"}},
        // A client without one kind of worker drops it alone: an exception concerning one kind
        // stands in that kind's own 号, and a rule every kind other than 正社員 needs names no kind.
        {"01", "0003", "定義", {"期間の定めのない労働契約に転換した者（正社員及び定年に達した後引き続き雇用される者を除く。）をいい、この者は、１週間の所定労働時間にかかわらず、無期転換社員と", "引き続き雇用される者をいい、この者は、労働契約の期間の定めの有無及び１週間の所定労働時間にかかわらず、嘱託社員とし、他の区分の従業員に含まないものと", "この者は、１週間の所定労働時間にかかわらず、無期転換社員とし、他の区分の従業員に含まないものと"}, {"正社員に含まない", "採用されたときの区分", "嘱託社員を除く。", "無期転換社員及び嘱託社員を除く。", "パートタイム従業員、契約社員"}},
        {"01", "0002", "適用範囲", {"特定の雇用形態の従業員について別に規程を定めたときは"}, {"パートタイム従業員"}},
        // No one past the 定年 is converted to a contract whose 定年 he has passed.
        {"01", "0017", "正社員への転換", {"勤続★0030★以上の正社員以外の従業員（正社員の定年の年齢に達した者を除く。）であって、正社員への転換を希望するもの"}, {"無期転換社員"}},
        // A 正社員 kept on after 定年 on shorter hours (a client without 嘱託社員) has his hours too.
        {"01", "0033", "所定労働時間の短い従業員等の労働時間及び休日", {"１週間の所定労働時間が正社員より短い従業員（正社員にあっては、定年に達した後引き続き雇用される者に限る。）の始業及び終業の時刻並びに休憩時間は", "前項の従業員の所定労働日は", "嘱託社員（１週間の所定労働時間が正社員より短い者を除く。）の始業及び終業の時刻、休憩時間並びに休日は、正社員の例によ"}, {"パートタイム従業員", "前２項"}},
        {"01", "0065", "期間の定めのある労働契約の更新及び転換", {"従業員が定年に達した後引き続き会社に雇用されている期間は、◆0206◆の通算の期間に算入し"}, {"嘱託社員"}},
        {"02", "0002", "適用範囲", {"ただし、正社員以外の従業員の賃金について別に規程を定めたときは"}, {"無期転換社員", "契約社員", "パートタイム従業員", "嘱託社員", "用語の意義"}},
        // 04 counts the leaves in the service by its own choice, whether or not 03 is built.
        {"04", "0005", "勤続年数の計算", {"育児休業、出生時育児休業及び介護休業並びに育児休業に関する制度に準ずる措置として講ずる休業の期間は、勤続年数の計算に当たっては、★0004★ものとして取り扱"}, {"◆0104◆"}},
        // Commuting on days worked during a leave where the 賃金規程 has no rule of its own.
        {"03", "0031", "給与等の取扱い", {"◆0307◆にその例の定めがないときは、通勤手当の月額をその賃金計算期間の所定労働日数で除して得た額に就業した日数を乗じて得た額（１円未満の端数は１円に切り上げる。）を支給"}, {"基本給及びその算定の基礎とする手当"}},
    };
    for (const Clause& c : clauses)
        for (const QString style : {"1", "2"}) {
            const std::string where =
                style.toStdString() + ":" + c.regulation + " 条 " + c.article + "（" + c.heading + "）";
            EXPECT_EQ(conn().scalar("select 正式名称 from 条 where 文章形式Code = ? and 規程Code = ? and Code = ?",
                                    {style, c.regulation, c.article})
                          .toString(),
                      QString::fromUtf8(c.heading))
                << where;
            const QString text = articleText(conn(), style, c.regulation, c.article);
            for (const char* p : c.phrases) EXPECT_TRUE(text.contains(QString::fromUtf8(p))) << where << ": " << p;
            for (const char* p : c.absent) EXPECT_FALSE(text.contains(QString::fromUtf8(p))) << where << ": still " << p;
        }
    // The annual leave grants are fixed by law: printed in the text, not left to a slot.
    for (const QString style : {"1", "2"})
        EXPECT_EQ(conn().scalar("select count(*) from 項 where 文章形式Code = ? and 規程Code = '01' and 条Code = '0045' "
                                "and テンプレート <> 0",
                                {style})
                      .toInt(),
                  0);
}

// A regulation's dictionary in a style as the one rule of what goes with what reads it
// (company/WayOut.h), appended to `tree` (its parents counted from where it begins), with the
// references of its elements to others of its own.
void appendRegulation(db::Connection& c, const QString& style, const QString& code,
                      std::vector<company::TreeElement>& tree, std::vector<company::Referral>& referrals) {
    const int from = int(tree.size());
    for (company::TreeElement e : company::dictionaryTree(c, company::ElementKey::fromCodes(style, code, {})).elements) {
        if (e.parent >= 0) e.parent += from;
        tree.push_back(std::move(e));
    }
    const db::Recordset refs = c.query("select * from 変数テーブル番号 where 規程Code = ? and 変換参照■規程Code = ?", {code, code});
    for (int r = 0; r < refs.RecordCount(); ++r) {
        const std::optional<company::Kind> kind = company::kindOf(refs.valueAt(r, "変換参照■種別").toString());
        if (!kind || !company::contains(company::Kind::Chapter, *kind)) continue;
        const company::ElementKey target = company::ElementKey::referenceTarget(refs, r);
        const QString marker = refs.valueAt(r, "Code").toString();
        for (int to = from; to < int(tree.size()); ++to) {
            if (tree[to].kind != *kind || tree[to].key.codes(*kind) != target.codes(*kind)) continue;
            for (int i = from; i < int(tree.size()); ++i)
                if (company::markerCodes(tree[i].text, company::kReferenceMark).contains(marker)) referrals.push_back({i, {to}});
        }
    }
}

// A regulation's dictionary in a style alone, with every referral by which one of its elements
// goes with another (its references, its wording, its terms).
struct RegulationAlone {
    std::vector<company::TreeElement> tree;
    std::vector<company::Referral> referrals;

    RegulationAlone(db::Connection& c, const QString& style, const QString& code) {
        appendRegulation(c, style, code, tree, referrals);
        for (company::Referral& w : company::wordingReferrals(tree)) referrals.push_back(std::move(w));
        for (const company::TermUse& u : company::termUses(tree)) referrals.push_back(u.referral());
    }
    // The index of a 項 by its article and paragraph codes; -1 where there is none.
    int paragraph(const QString& article, const QString& code) const {
        for (int i = 0; i < int(tree.size()); ++i)
            if (tree[i].kind == company::Kind::Paragraph && tree[i].key.joCode == article && tree[i].key.kouCode == code) return i;
        return -1;
    }
};

// The kinds of worker other than 正社員, each defined in a 項 of its own of 01 第3条 (契約社員 第5項,
// パートタイム従業員 第6項, 無期転換社員 第7項, 嘱託社員 第8項; 正社員 is defined in 第1項 and never
// goes): a client without one deselects its 項, a client with 正社員 alone all four.
const char* const kKindsArticle = "0003";
const char* const kKindParagraphs[] = {"05", "06", "07", "08"};
const std::vector<std::vector<const char*>> kKindSets = {{"05"}, {"06"}, {"07"}, {"08"}, {"05", "06", "07", "08"}};

// The indices of the 項 of the kinds in a tree of 01 (from its first element on).
std::vector<int> kindParagraphs(const std::vector<company::TreeElement>& tree, int end, const std::vector<const char*>& paragraphs) {
    std::vector<int> holding;
    for (int i = 0; i < end; ++i)
        for (const char* paragraph : paragraphs)
            if (tree[i].kind == company::Kind::Paragraph && tree[i].key.joCode == kKindsArticle &&
                tree[i].key.kouCode == paragraph)
                holding.push_back(i);
    return holding;
}

// A client without one kind of worker deselects its 項 (or every one but 正社員). 02 and 04 take
// their terms from the 就業規則: read with 01's definitions, by the rule that decides what goes with
// a deselection, none of their elements goes with a kind, as none concerns one kind alone (their
// expected lists in the clause table are empty).
TEST_F(TemplateDb, NoElementOf02Or04GoesWithAKindOfWorker) {
    for (const QString style : {"1", "2"})
        for (const QString other : {"02", "04"}) {
            std::vector<company::TreeElement> tree;
            std::vector<company::Referral> referrals;
            appendRegulation(conn(), style, "01", tree, referrals);
            const int own = int(tree.size());
            appendRegulation(conn(), style, other, tree, referrals);
            for (company::Referral& w : company::wordingReferrals(tree)) referrals.push_back(std::move(w));
            for (const company::TermUse& u : company::termUses(tree)) referrals.push_back(u.referral());
            for (const std::vector<const char*>& items : kKindSets) {
                const std::vector<int> holding = kindParagraphs(tree, own, items);
                ASSERT_EQ(holding.size(), items.size());
                const std::vector<bool> gone = company::wayOut(tree, referrals, holding);
                QStringList named;
                for (int i = own; i < int(tree.size()); ++i)
                    if (company::namedAmongGone(tree, gone, i)) named << tree[i].key.codes().join('/');
                EXPECT_EQ(named, QStringList()) << style.toStdString() << ":" << other.toStdString() << " without "
                                                << QStringList(items.begin(), items.end()).join(',').toStdString();
            }
        }
}

// Within 01, a kind's 項 takes only the rules of that kind alone (the clause table's lists): the
// exception for 嘱託社員's hours, and nothing else in any set of kinds a client lacks (no list
// of kinds is left to list one or nothing). The rules of those who convert to an
// open-ended contract (their 定年, 第61条第5項, and their conditions, 第65条第6項) name them by the
// conversion and go only with the right to convert (第65条第5項), which a client with fixed-term staff
// cannot drop (労働契約法第18条): no kind a client lacks takes them.
TEST_F(TemplateDb, EachKindOfWorkerTakesOnlyItsOwnRulesFrom01) {
    // Every set of kinds a client may lack: what goes besides their 項 is 嘱託社員's hours where it
    // is among them (no 項 is worded against those before it, so that a client without 契約社員
    // and パートタイム従業員 keeps 無期転換社員).
    struct Case {
        std::vector<const char*> items;
        QStringList goes;  // 条/項 of what goes besides the 項 deselected
    };
    std::vector<Case> cases;
    for (int set = 1; set < 16; ++set) {
        Case c;
        for (int k = 0; k < 4; ++k)
            if (set & (1 << k)) c.items.push_back(kKindParagraphs[k]);
        if (set & 8) c.goes << "0033/03";
        cases.push_back(c);
    }
    for (const QString style : {"1", "2"}) {
        const RegulationAlone regulation(conn(), style, "01");
        const std::vector<company::TreeElement>& tree = regulation.tree;
        const std::vector<company::Referral>& referrals = regulation.referrals;
        auto goingWith = [&](const std::vector<int>& holding) {
            const std::vector<bool> gone = company::wayOut(tree, referrals, holding);
            QStringList named;
            for (int i = 0; i < int(tree.size()); ++i)
                if (company::namedAmongGone(tree, gone, i) && std::find(holding.begin(), holding.end(), i) == holding.end()) {
                    QStringList codes{tree[i].key.joCode};
                    if (tree[i].kind != company::Kind::Article) codes << tree[i].key.kouCode;
                    if (tree[i].kind == company::Kind::Item) codes << tree[i].key.gouCode;
                    named << codes.join('/');
                }
            return named;
        };
        for (const auto& c : cases) {
            const std::vector<int> holding = kindParagraphs(tree, int(tree.size()), c.items);
            ASSERT_EQ(holding.size(), c.items.size());
            EXPECT_EQ(goingWith(holding), c.goes)
                << style.toStdString() << ": without " << QStringList(c.items.begin(), c.items.end()).join(',').toStdString();
        }
        // 従業員 and 正社員 rest on no rule a client may drop: a client with 正社員 alone that drops the
        // conversion to 正社員 (第17条) keeps them, and with them every rule that uses them.
        std::vector<int> conversionToRegular;
        for (int i = 0; i < int(tree.size()); ++i)
            if (tree[i].kind == company::Kind::Article && tree[i].key.joCode == "0017") conversionToRegular.push_back(i);
        ASSERT_EQ(conversionToRegular.size(), 1u);
        EXPECT_FALSE(goingWith(conversionToRegular).contains("0003/01")) << style.toStdString();
        const int right = regulation.paragraph("0065", "05");
        ASSERT_GE(right, 0);
        const QStringList withTheRight = goingWith({right});
        for (const char* rule : {"0061/05", "0065/06"})
            EXPECT_TRUE(withTheRight.contains(rule)) << style.toStdString() << ": " << rule << " stays without the right to convert";
    }
}

// A worker is of one kind at a time, the kind his present contract makes him, whatever path brought
// him there. A kind's definition in 01 第3条 takes a worker in by how he was hired (…として採用された者)
// or by what he is now (his contract, his conversion, his continued employment); where the words of
// two kinds take him in, the words settle which he is: the definition of the kind he is not excludes
// the kind he is (（正社員を除く。）), or the kind he is says he is not of the other (正社員に含まない,
// 他の区分の従業員に含まない). A kind that claims him whatever his hours (この者は、…にかかわらず) does
// not settle it: the other's words still take him in.
TEST_F(TemplateDb, AWorkerIsOfOneKindWhateverPathBroughtHimThere) {
    // The words that name each kind: a definition names no kind a client may lack, so 嘱託社員 is
    // named also by how one comes to be one.
    const std::map<QString, QStringList> namedBy = {
        {"正社員", {"正社員"}},
        {"契約社員", {"契約社員"}},
        {"パートタイム従業員", {"パートタイム従業員"}},
        {"無期転換社員", {"無期転換社員"}},
        {"嘱託社員", {"嘱託社員", "定年に達した後引き続き雇用される者"}},
    };
    struct Path {
        const char* what;
        const char* is;               // the kind he is
        const char* hiredAs;          // the kind his first contract made him
        std::vector<const char*> now;  // the kinds whose words take in what he is now, his own among them
    };
    const std::vector<Path> paths = {
        {"hired as a 契約社員, made a 正社員 by the company's selection", "正社員", "契約社員", {"正社員"}},
        {"hired as a パートタイム従業員, made a 正社員 by the company's selection", "正社員", "パートタイム従業員", {"正社員"}},
        {"hired as a 契約社員, converted to an open-ended contract by law", "無期転換社員", "契約社員", {"無期転換社員"}},
        {"hired as a fixed-term パートタイム従業員, converted by law", "無期転換社員", "パートタイム従業員", {"無期転換社員", "パートタイム従業員"}},
        {"hired as a 契約社員, converted by law, then made a 正社員", "正社員", "契約社員", {"正社員", "無期転換社員"}},
        {"a 正社員 kept on after 定年 on a full-time fixed-term contract", "嘱託社員", "正社員", {"嘱託社員", "正社員", "契約社員"}},
        {"a 正社員 kept on after 定年 on shorter weekly hours", "嘱託社員", "正社員", {"嘱託社員", "正社員", "パートタイム従業員"}},
        {"hired as a 契約社員, made a 正社員, kept on after 定年", "嘱託社員", "契約社員", {"嘱託社員", "正社員", "契約社員"}},
        {"hired as a 契約社員, converted by law, kept on after 定年", "嘱託社員", "契約社員", {"嘱託社員", "無期転換社員", "契約社員"}},
        {"hired as a パートタイム従業員, moved to full-time hours on a fixed-term contract", "契約社員", "パートタイム従業員", {"契約社員"}},
        {"hired as a 契約社員, moved to shorter weekly hours on a fixed-term contract", "パートタイム従業員", "契約社員", {"パートタイム従業員"}},
    };
    static const QRegularExpression excluded(QStringLiteral("（([^（）]*)を除く。）"));
    for (const QString style : {"1", "2"}) {
        // Each kind's definition, from 「X」とは to the next term defined or the end of its 項; its head,
        // the words before をいい or をいう, says whom it takes in.
        std::map<QString, QString> definition;
        for (const Row& r : rows(conn(), "select * from 項 where 文章形式Code = ? and 規程Code = '01' and 条Code = ?",
                                 {style, kKindsArticle}))
            for (const auto& [kind, words] : namedBy) {
                const QString& text = r.at("項");
                const qsizetype from = text.indexOf("「" + kind + "」とは");
                if (from < 0) continue;
                const qsizetype next = text.indexOf("「", from + 1);
                definition[kind] = text.mid(from, next < 0 ? -1 : next - from);
            }
        ASSERT_EQ(definition.size(), namedBy.size()) << style.toStdString();
        auto head = [&](const QString& kind) { return definition[kind].left(definition[kind].indexOf("をい")); };
        auto excludes = [&](const QString& kind, const QString& other) {
            for (auto it = excluded.globalMatch(head(kind)); it.hasNext();) {
                const QString words = it.next().captured(1);
                for (const QString& w : namedBy.at(other))
                    if (words.contains(w)) return true;
            }
            return false;
        };
        auto byHiringAlone = [&](const QString& kind) { return head(kind).remove(excluded).endsWith("として採用された者"); };
        for (const Path& p : paths) {
            const QString is = QString::fromUtf8(p.is);
            QStringList takers;
            for (const auto& [kind, words] : namedBy)
                if (byHiringAlone(kind) ? kind == QString::fromUtf8(p.hiredAs)
                                        : std::find_if(p.now.begin(), p.now.end(), [&](const char* k) {
                                              return kind == QString::fromUtf8(k);
                                          }) != p.now.end())
                    takers << kind;
            EXPECT_TRUE(takers.contains(is)) << style.toStdString() << ": " << p.what << ": the definition of " << p.is
                                             << " does not take him in";
            for (const QString& other : takers) {
                if (other == is) continue;
                const bool settled = excludes(other, is) || definition[is].contains(other + "に含まない") ||
                                     definition[is].contains("他の区分の従業員に含まない");
                EXPECT_TRUE(settled) << style.toStdString() << ": " << p.what << ": a " << p.is << " read as still a "
                                     << other.toStdString();
            }
        }
    }
}

// Whatever path a worker left by, the retirement pay he had not been paid when he died had vested in
// him and goes to his 相続人, as his wages do (01 第64条第3項): the rule names the leaving as 04 names it
// (退職し, 解雇され; the retirement at 定年 that 第3条第2項 deems is a 退職 for the whole regulation),
// names no path alone, and goes with none of the rules that pay on leaving. The order of the 遺族
// (04 第8条第1項) is that of the pay of a leaving by death alone, so that it never also reaches the pay
// of 定年 of one kept on who dies before it is paid.
TEST_F(TemplateDb, TheDeathRuleOf04ReachesEveryPathOfLeaving) {
    struct Path {
        const char* what;
        const char* leaving;  // how 04 names it
        const char* alone;    // words that name this path alone
        const char* article;  // the 項 that pays on it
        const char* paragraph;
    };
    const std::vector<Path> paths = {
        {"leaving for his own reasons", "退職し", "自己", "0003", "01"},
        {"retiring at 定年", "退職し", "定年", "0003", "01"},
        {"dismissed", "解雇され", "会社の都合", "0003", "01"},
        {"dismissed for misconduct, paid in part", "解雇され", "懲戒", "0006", "01"},
        {"kept on after 定年, retired at it for this regulation", "退職し", "みなされ", "0003", "02"},
        {"leaving by his own notice once a ground of 懲戒解雇 is known, paid in part", "退職し", "明らか", "0006", "01"},
    };
    for (const QString style : {"1", "2"}) {
        const RegulationAlone regulation(conn(), style, "04");
        const std::vector<company::TreeElement>& tree = regulation.tree;
        int rule = -1;
        for (int i = 0; i < int(tree.size()); ++i)
            if (tree[i].kind == company::Kind::Paragraph && tree[i].key.joCode == "0008" && tree[i].text.contains("支払を受ける前に死亡した")) {
                EXPECT_EQ(rule, -1) << style.toStdString() << ": two rules";
                rule = i;
            }
        ASSERT_GE(rule, 0) << style.toStdString();
        const QString& text = tree[rule].text;
        for (const Path& p : paths) {
            const std::string where = style.toStdString() + ": " + p.what;
            EXPECT_TRUE(text.contains(QString::fromUtf8(p.leaving))) << where << ": the rule does not name " << p.leaving;
            EXPECT_FALSE(text.contains(QString::fromUtf8(p.alone))) << where << ": the rule names this path alone";
            const int paying = regulation.paragraph(p.article, p.paragraph);
            ASSERT_GE(paying, 0) << where;
            EXPECT_FALSE(company::wayOut(tree, regulation.referrals, {paying})[rule]) << where << ": the rule goes with 条 " << p.article
                                                                              << " 項 " << p.paragraph;
        }
        EXPECT_TRUE(text.contains("相続人")) << style.toStdString() << ": the pay vested in him does not go to his 相続人";
        EXPECT_FALSE(text.contains("遺族")) << style.toStdString() << ": the pay vested in him goes to the 遺族";
        int death = 0;
        for (int i = 0; i < int(tree.size()); ++i)
            if (i != rule && tree[i].kind == company::Kind::Paragraph && tree[i].key.joCode == "0008" && tree[i].text.contains("遺族")) {
                ++death;
                EXPECT_TRUE(tree[i].text.contains("死亡による退職")) << style.toStdString() << ": the order of the 遺族 reaches "
                                                                   << "more than the pay of a death: " << tree[i].text.toStdString();
            }
        EXPECT_EQ(death, 1) << style.toStdString();
    }
}

// A kind of worker (正社員, defined in 01 第3条第1項, or a kind defined in a 項 of its own after it) is
// used only after the text that defines it: in 01 after that 項, in a regulation that takes the
// 就業規則's terms after the 項 that says so.
TEST_F(TemplateDb, KindsOfWorkerAreUsedOnlyAfterTheirDefinition) {
    for (const QString style : {"1", "2"}) {
        // Each kind with the 項 of 01 第3条 that defines it.
        std::vector<std::pair<QString, QString>> kinds;
        for (const Row& r : rows(conn(), "select * from 項 where 文章形式Code = ? and 規程Code = '01' and 条Code = ? order by ID",
                                 {style, kKindsArticle}))
            for (const company::Definition& d : company::definitionsIn(r.at("項")))
                if (QStringList{"正社員", "契約社員", "パートタイム従業員", "無期転換社員", "嘱託社員"}.contains(d.term))
                    kinds.push_back({d.term, r.at("Code")});
        ASSERT_EQ(kinds.size(), 5u);
        for (const auto& [kind, definer] : kinds) {
            const struct {
                QString regulation, article, paragraph;  // the definition, or the words that take it
            } from[] = {{"01", kKindsArticle, definer}, {"02", "0001", "03"}, {"04", "0001", "03"}};
            for (const auto& f : from)
                for (const auto& [table, paragraphCode] : {std::pair{"項", "Code"}, std::pair{"号", "項Code"}})
                    for (const Row& r : rows(conn(), QString("select * from \"%1\" where 文章形式Code = ? and 規程Code = ? and "
                                                             "(条Code < ? or 条Code = ? and %2 < ?)")
                                                         .arg(table, paragraphCode),
                                             {style, f.regulation, f.article, f.article, f.paragraph}))
                        EXPECT_FALSE(r.at(table).contains(kind))
                            << style.toStdString() << ":" << f.regulation.toStdString() << " 条 " << r.at("条Code").toStdString()
                            << " 項 " << r.at(paragraphCode).toStdString() << ": " << kind.toStdString() << " before its definition";
        }
    }
}

// A term is defined by words that do not hold it (「正社員」とは、…正社員に転換した者 defines
// nothing for the conversion): the words after 「X」とは up to the end of its definition (をいい, をいう,
// を、 before the next term, or the next term) hold no X, unless as a law's own term (育児・介護休業法
// 第19条第１項に規定する深夜).
TEST_F(TemplateDb, NoTermIsDefinedByItself) {
    static const QRegularExpression definition(QStringLiteral("「([^」]+)」とは(.*?)(?=をいい|をいう|を、|「|$)"));
    int read = 0;
    for (const Level& l : pieceLevels())
        for (const Row& r : rows(conn(), QString("select * from \"%1\"").arg(l.table))) {
            const QString& text = r.at(l.textColumn);
            for (auto it = definition.globalMatch(text); it.hasNext();) {
                const QRegularExpressionMatch m = it.next();
                const QString term = m.captured(1);
                QString words = m.captured(2);
                words.remove(QStringLiteral("規定する") + term);
                ++read;
                EXPECT_FALSE(words.contains(term)) << r.at("文章形式Code").toStdString() << ":" << elementKey(r, l).toStdString()
                                                   << ": 「" << term.toStdString() << "」 by " << words.toStdString();
            }
        }
    EXPECT_GE(read, 10);
}

// The article numbers of the table are the printed ones: in a whole composition an article
// prints its position, which is its code when the codes run 0001, 0002, ... without gaps.
TEST_F(TemplateDb, ArticleCodesRunWithoutGaps) {
    for (const Row& r : rows(conn(), "select 文章形式Code, 規程Code, group_concat(Code) as codes from "
                                     "(select * from 条 order by 文章形式Code, 規程Code, Code) group by 文章形式Code, 規程Code")) {
        const QStringList codes = r.at("codes").split(',');
        for (int i = 0; i < codes.size(); ++i)
            EXPECT_EQ(codes[i].toInt(), i + 1) << r.at("文章形式Code").toStdString() << ":" << r.at("規程Code").toStdString();
    }
}

// An agreement's preamble reads rightly whichever majority party signs: the second piece
// names the union and the representative only where there is none, and the third piece as
// shipped prints what the replacement writes for the default short name, so the agreement
// reads the same before and after the party is rewritten.
TEST_F(TemplateDb, AgreementsNameThePartyRightlyEitherWay) {
    for (const Row& a : rows(conn(), "select * from 規程 where 文章種別 = '2'")) {
        const QString second = conn().scalar("select 前文 from 前文 where 文章形式Code = ? and 規程Code = ? and 結合 = '2'",
                                             {a.at("文章形式Code"), a.at("Code")})
                                   .toString();
        EXPECT_TRUE(second.contains(u"過半数で組織する労働組合（これがない場合")) << second.toStdString();
        const QString shortName = conn().scalar("select 設定内容 from 変数テーブル語句 where 規程Code = ? and Code = ?",
                                                {a.at("Code"), company::kPartyShortNameCode})
                                      .toString();
        EXPECT_FALSE(shortName.contains(company::kPhraseMark)) << a.at("Code").toStdString();
        const QString third = conn().scalar("select 前文 from 前文 where 文章形式Code = ? and 規程Code = ? and 結合 = '3'",
                                            {a.at("文章形式Code"), a.at("Code")})
                                  .toString();
        EXPECT_TRUE(third.endsWith(QString("（以下「%1」と称する。）").arg(shortName))) << third.toStdString();
        // The default short name fits a union as well as an elected representative.
        EXPECT_FALSE(shortName.contains(u"代表") || shortName.contains(u"組合")) << shortName.toStdString();
    }
}

// A fact two regulations state stands as a phrase in one of them; the other refers to the
// paragraph that holds it, so the two cannot drift apart (or names it in words where the client
// has it in any case: WhatTheClientHasInAnyCaseIsNamedInWords).
TEST_F(TemplateDb, SharedFactsStandInOneRegulation) {
    struct Shared {
        const char* from;        // the regulation that refers
        const char* regulation;  // the regulation that states the fact
        const char* article;
        const char* paragraph;
        const char* phrase;      // the phrase of the fact, held by that paragraph (none: stated in words)
    };
    const Shared shared[] = {
        {"03", "01", "0003", "03", nullptr},  // 深夜業
        {"03", "01", "0003", "04", nullptr},  // 労使協定
    };
    for (const Shared& s : shared) {
        const std::string what = std::string(s.from) + " -> " + s.regulation + " 条 " + s.article + " 項 " + s.paragraph;
        EXPECT_EQ(conn().scalar("select count(*) from 変数テーブル番号 where 規程Code = ? and 変換参照■規程Code = ? and "
                                "変換参照■条Code = ? and 変換参照■項Code = ?",
                                {s.from, s.regulation, s.article, s.paragraph})
                      .toInt(),
                  1)
            << what;
        if (!s.phrase) continue;
        for (const QString style : {"1", "2"})
            EXPECT_TRUE(conn()
                            .scalar("select 項 from 項 where 文章形式Code = ? and 規程Code = ? and 条Code = ? and Code = ?",
                                    {style, s.regulation, s.article, s.paragraph})
                            .toString()
                            .contains(company::phraseMarker(s.phrase)))
                << what;
    }
}

// A paragraph refers to another regulation by a reference only where its sentence means
// nothing without that regulation: a delegation to it, or a rule taken from one of its
// provisions, that the client may lack (retirement pay is optional; another regulation's own
// provision need not be in the client's). The creation order's way out takes such a paragraph
// when that regulation is not built here; every other paragraph names what the client has by
// law or in any case in words, or by its name (the 36協定, the 就業規則, the agreement on
// deductions, and from 01 the 賃金規程 and the 育児・介護休業等に関する規程, whose matters every
// 就業規則 holds), and a rule a regulation's own subject needs (03's pay of short hours and of
// work during a leave, its collection of the premiums) names the 賃金規程 by its name, so that
// no way out takes a rule the client needs with a regulation it keeps outside the program.
TEST_F(TemplateDb, ReferencesIntoAnotherRegulationAreOnlyWhereTheSentenceNeedsIt) {
    const std::set<std::pair<QString, QString>> kept = {
        {"01", "0152"},  // 第57条: 別に定める退職金規程による (retirement pay is the company's choice)
        {"02", "0114"},  // 第26条: 別に定める退職金規程による
        {"03", "0138"},  // 第2条第3項: 03's terms are those 01 第3条 defines, where 01 is printed (第2項 holds them)
        {"03", "0139"},
        {"03", "0146"},  // 第31条第4項: how the leaves count in the retirement pay the 退職金規程 fixes
    };
    std::set<std::pair<QString, QString>> found;
    for (const Row& r : rows(conn(), "select * from 変数テーブル番号 where 変換参照■規程Code <> 規程Code and 変換参照■種別 <> ?",
                             {kNameKind})) {
        const std::pair<QString, QString> ref{r.at("規程Code"), r.at("Code")};
        found.insert(ref);
        EXPECT_TRUE(kept.count(ref)) << "◆" << ref.second.toStdString() << "◆ of " << ref.first.toStdString()
                                     << " refers to " << r.at("変換参照■規程Code").toStdString()
                                     << " where the sentence could name it in words";
    }
    for (const auto& ref : kept)
        EXPECT_TRUE(found.count(ref)) << "◆" << ref.second.toStdString() << "◆ of " << ref.first.toStdString();
}

// What the client has by law or in any case is named in words by the paragraph that relies on
// it, whether or not the regulation that holds it is printed here: a regulation by the reference
// to its name ({02} in the words stands for the marker of the paragraph's name of 02), which
// prints the name the company gives it and goes with nothing. Where that regulation holds the
// fact as a phrase, the paragraph holds no phrase of its own for it: one fact, one phrase.
TEST_F(TemplateDb, WhatTheClientHasInAnyCaseIsNamedInWords) {
    const struct {
        const char* regulation;
        const char* article;
        const char* paragraph;
        const char* words;
        const char* home = nullptr;  // the regulation, article, paragraph and phrase of the fact
        const char* homeArticle = nullptr;
        const char* homeParagraph = nullptr;
        const char* phrase = nullptr;
    } named[] = {
        {"01", "0029", "03", "労働しなかった時間に対する賃金の取扱いは、{02}の定めるところによ"},
        {"01", "0035", "03", "休日労働又は時間外労働に対する割増賃金は、{02}の定めるところにより支払"},
        {"01", "0038", "07", "前各項の規定にかかわらず、{03}の定めるところによ"},
        {"01", "0041", "02", "届け出た{51}（以下「３６協定」という。）に定める範囲内"},
        {"01", "0042", "02", "割増賃金の率及び計算の方法は、{02}の定めるところによ"},
        {"01", "0043", "03", "深夜業の制限については、{03}の定めるところによ"},
        {"01", "0044", "02", "３６協定において"},
        {"01", "0046", "03", "年次有給休暇の期間の賃金は、{02}の定めるところによ"},
        {"01", "0053", "02", "その他必要な事項は、別に定める{03}によ"},
        {"01", "0056", "01", "従業員の賃金に関する事項は、別に定める{02}によ"},
        {"02", "0001", "01", "（以下「会社」という。）の{01}に基づき"},
        {"02", "0001", "03", "用語の意義は、この規程に定めるもののほか、{01}の定めるところによ"},
        {"02", "0012", "02", "締結した{51}で限度時間を超えた時間外労働について定める率", "51", "0006", "04", "0026"},
        {"02", "0017", "02", "労働基準法第24条第１項ただし書の規定による協定により控除することとしたもの"},
        {"02", "0019", "04", "{01}又はこれに基づく規程の定めにより無給とされるもの"},
        {"02", "0021", "03", "{01}に定める特別休暇のうち有給とされるもの"},
        {"02", "0021", "04", "育児及び介護に関する制度を利用した期間の賃金については、{03}の定めるところによ"},
        {"03", "0001", "03", "この規程は、{01}の規定に基づき定め"},
        {"03", "0021", "01", "会社は、{01}の定めにかかわらず"},
        {"03", "0022", "01", "会社は、{01}の定めにかかわらず"},
        {"03", "0024", "06", "この条に定めるもののほか、{01}のフレックスタイム制及びテレワークに関する定めによ"},
        {"03", "0030", "04", "{01}の定めるところにより懲戒処分の対象と"},
        {"03", "0030", "05", "職場におけるハラスメントに関する相談及び苦情に対応するために設ける相談窓口", "01", "0023", "01",
         "0004"},
        {"03", "0031", "06", "基本給及び{02}において欠勤等の控除の１時間当たりの賃金額の算定の基礎とする手当は"},
        {"03", "0031", "08", "{02}において欠勤等の控除に用いる１時間当たりの賃金額と"},
        {"03", "0032", "01", "{02}に定める期限（その定めがないときは、会社が指定する期限）まで", "02", "0017", "03", "0025"},
        {"04", "0001", "02", "この規程は、{01}の規定に基づき定め"},
        {"04", "0001", "03", "用語の意義は、この規程に定めるもののほか、{01}の定めるところによ"},
        {"04", "0002", "01", "この規程は、{01}に定める正社員に適用"},
        // The day a 正社員 kept on after 定年 is paid for is the 就業規則's, which the client has.
        {"04", "0003", "02", "{01}に定める定年による退職の日に定年により退職したものとみな"},
        {"51", "0007", "03", "{01}に定める勤務間インターバルの休息時間", "01", "0044", "01", "0032"},
        {"52", "0002", "04", "{02}に定める賃金支払日", "02", "0015", "02", "0016"},
    };
    auto paragraph = [&](const QString& style, const char* regulation, const char* article, const char* code) {
        QString text;
        for (const Row& r : rows(conn(), "select 項 from 項 where 文章形式Code = ? and 規程Code = ? and 条Code = ? and Code = ? "
                                         "order by Cint(結合)",
                                 {style, regulation, article, code}))
            text += r.at("項");
        return text;
    };
    for (const auto& n : named) {
        const std::string where = std::string(n.regulation) + " 条 " + n.article + " 項 " + n.paragraph;
        EXPECT_EQ(conn().scalar("select count(*) from 変数テーブル番号 where 規程Code = ? and 条Code = ? and 項Code = ? and "
                                "変換参照■規程Code <> 規程Code and 変換参照■種別 <> ?",
                                {n.regulation, n.article, n.paragraph, kNameKind})
                      .toInt(),
                  0)
            << where << " refers to another regulation";
        // The words with the paragraph's markers of the names of regulations in their places.
        QString words = QString::fromUtf8(n.words);
        for (const Row& r : rows(conn(), "select * from 変数テーブル番号 where 規程Code = ? and 条Code = ? and 項Code = ? and "
                                         "変換参照■種別 = ?",
                                 {n.regulation, n.article, n.paragraph, kNameKind}))
            words.replace("{" + r.at("変換参照■規程Code") + "}", company::refMarker(r.at("Code")));
        EXPECT_FALSE(words.contains(u'{')) << where << ": no name of a regulation where the words say " << n.words;
        for (const QString style : {"1", "2"}) {
            const QString text = paragraph(style, n.regulation, n.article, n.paragraph);
            EXPECT_TRUE(text.contains(words)) << style.toStdString() << ":" << where << ": " << n.words;
            if (!n.home) continue;
            EXPECT_FALSE(text.contains(company::kPhraseMark)) << style.toStdString() << ":" << where << ": a phrase of its own";
            EXPECT_TRUE(paragraph(style, n.home, n.homeArticle, n.homeParagraph).contains(company::phraseMarker(n.phrase)))
                << style.toStdString() << ":" << where << ": the fact's phrase ★" << n.phrase << "★";
        }
    }
}

// The regulations a client has by law or in any case, the only ones a text names by the reference
// to its name alone, which prints whether or not the regulation is built and which no way out
// takes. A text that needs any other refers to that regulation itself and goes with it where it
// is not built: the 退職金規程 (retirement pay is the company's choice: 労働基準法第89条第3号の2
// asks for rules only where it pays any) and the agreement on deductions (needed only to deduct
// more than the law deducts: 第24条第1項ただし書).
const std::map<QString, const char*> kHadInAnyCase = {
    {"01", "every employer of ten or more keeps a 就業規則 (労働基準法第89条), the model's client about fifty"},
    {"02", "the wages every 就業規則 rules (労働基準法第89条第2号), which 01 delegates to the 賃金規程 by its name"},
    {"03", "the leaves every 就業規則 rules (労働基準法第89条第1号), which 01 delegates to this 規程 by its name"},
    {"51", "no overtime or holiday work without it (労働基準法第36条第1項); 01 orders overtime only within it"},
};

// The element texts (both styles, pieces joined) that hold a reference marker of a regulation.
QStringList textsHolding(db::Connection& c, const QString& regulation, const QString& code) {
    QStringList out;
    for (const PieceText& p : allPieceTexts(c))
        if (p.regulation == regulation && p.text.contains(company::refMarker(code)))
            out << p.style + ":" + p.where + ": " + p.text;
    return out;
}

// Every name alone of the shipped dictionary, found from it, names a regulation the client has in
// any case.
TEST_F(TemplateDb, ANameAloneNamesOnlyWhatTheClientHasInAnyCase) {
    const auto names = rows(conn(), "select * from 変数テーブル番号 where 変換参照■種別 = ?", {kNameKind});
    EXPECT_GE(names.size(), 20u);
    for (const Row& r : names)
        EXPECT_TRUE(kHadInAnyCase.count(r.at("変換参照■規程Code")))
            << "◆" << r.at("Code").toStdString() << "◆ of " << r.at("規程Code").toStdString() << " names "
            << r.at("変換参照■規程Code").toStdString() << " alone, which a client may lack:\n"
            << textsHolding(conn(), r.at("規程Code"), r.at("Code")).join('\n').toStdString();
}

// Help page 300 lists, per regulation, every other regulation its shipped text refers to (with
// the articles that refer, which go with it where it is not built) and every one it names by its
// name alone: each list as the dictionary holds it, nothing missing and nothing more.
TEST_F(TemplateDb, HelpPage300ListsEveryReferenceToAnotherRegulation) {
    QFile page(QDir(qEnvironmentVariable("KISOKU_HELP_DIR")).filePath("300.html"));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly)) << page.fileName().toStdString();
    const QString html = QString::fromUtf8(page.readAll());
    std::map<QString, QString> codeOf;  // 正式名称 -> regulation code
    for (const Row& k : rows(conn(), "select * from 規程 where 文章形式Code = '1'")) codeOf[k.at("正式名称")] = k.at("Code");
    // A list of the page by its id: regulation -> each regulation its item names, with what stands
    // in brackets after it.
    using Listed = std::map<std::pair<QString, QString>, QString>;
    auto listed = [&](const QString& id) {
        Listed out;
        const qsizetype from = html.indexOf("<ul id=\"" + id + "\">");
        EXPECT_GE(from, 0) << "no list " << id.toStdString();
        if (from < 0) return out;
        const QString list = html.mid(from, html.indexOf("</ul>", from) - from);
        static const QRegularExpression item(QStringLiteral("<li>([^：<]+)：([^<]*)</li>")),
            entry(QStringLiteral("([^、（）]+)(?:（([^）]*)）)?"));
        for (auto it = item.globalMatch(list); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            EXPECT_TRUE(codeOf.count(m.captured(1))) << "no regulation " << m.captured(1).toStdString();
            for (auto e = entry.globalMatch(m.captured(2)); e.hasNext();) {
                const QRegularExpressionMatch n = e.next();
                EXPECT_TRUE(codeOf.count(n.captured(1))) << m.captured(1).toStdString() << ": no regulation "
                                                         << n.captured(1).toStdString();
                out[{codeOf[m.captured(1)], codeOf[n.captured(1)]}] = n.captured(2);
            }
        }
        EXPECT_FALSE(out.empty()) << id.toStdString();
        return out;
    };
    const Listed references = listed("references"), names = listed("names");
    // Where a 項 prints in a whole composition: 第N条, with 第M項 where its article holds more.
    auto designation = [&](const Row& r) {
        QString d = "第" + jptext::toFullWidthDigits(QString::number(r.at("条Code").toInt())) + "条";
        if (conn().scalar("select count(distinct Code) from 項 where 文章形式Code = '1' and 規程Code = ? and 条Code = ?",
                          {r.at("規程Code"), r.at("条Code")})
                .toInt() > 1)
            d += "第" + jptext::toFullWidthDigits(QString::number(r.at("項Code").toInt())) + "項";
        return d;
    };
    std::set<std::pair<QString, QString>> referring, naming;
    for (const Row& r : rows(conn(), "select * from 変数テーブル番号 where 変換参照■規程Code <> 規程Code")) {
        const std::pair<QString, QString> pair{r.at("規程Code"), r.at("変換参照■規程Code")};
        const std::string what = "◆" + r.at("Code").toStdString() + "◆ of " + pair.first.toStdString() + " to " +
                                 pair.second.toStdString();
        if (r.at("変換参照■種別") == kNameKind) {
            naming.insert(pair);
            EXPECT_TRUE(names.count(pair)) << what << ": its name not listed";
            continue;
        }
        referring.insert(pair);
        const auto l = references.find(pair);
        if (l == references.end()) {
            ADD_FAILURE() << what << ": not listed";
            continue;
        }
        EXPECT_TRUE(l->second.split("、").contains(designation(r))) << what << ": " << designation(r).toStdString()
                                                                    << " not in 「" << l->second.toStdString() << "」";
    }
    for (const auto& [pair, what] : references)
        EXPECT_TRUE(referring.count(pair)) << pair.first.toStdString() << " listed as referring to " << pair.second.toStdString();
    for (const auto& [pair, what] : names)
        EXPECT_TRUE(naming.count(pair)) << pair.first.toStdString() << " listed as naming " << pair.second.toStdString();
}

// A regulation of the program that a text names is named by the reference to its name, which
// prints the 正式名称 the company's dictionary gives it: no text holds a regulation's 正式名称 in
// words, which a company that renames the regulation would find printed under the old name
// beside the new one. Every such reference names a regulation of both styles.
TEST_F(TemplateDb, NoTextNamesARegulationInWords) {
    for (const PieceText& p : allPieceTexts(conn()))
        for (const Row& k : rows(conn(), "select * from 規程 where 文章形式Code = ?", {p.style}))
            EXPECT_FALSE(p.text.contains(k.at("正式名称")))
                << p.style.toStdString() << ":" << p.regulation.toStdString() << " " << p.where.toStdString() << " names "
                << k.at("正式名称").toStdString() << " in words: " << p.text.toStdString();
    const auto names = rows(conn(), "select * from 変数テーブル番号 where 変換参照■種別 = ?", {kNameKind});
    EXPECT_GE(names.size(), 20u);
    for (const Row& r : names)
        EXPECT_EQ(conn().scalar("select count(*) from 規程 where Code = ?", {r.at("変換参照■規程Code")}).toInt(), 2)
            << "◆" << r.at("Code").toStdString() << "◆ of " << r.at("規程Code").toStdString();
}

// Every element text of both styles, its pieces joined in their order, with its regulation.
std::vector<PieceText> allElementTexts(db::Connection& c) {
    std::vector<PieceText> out;
    for (const Level& l : pieceLevels()) {
        std::map<QString, size_t> at;  // style and element key -> index in out
        for (const Row& r : rows(c, QString("select * from \"%1\" order by ID").arg(l.table))) {
            const QString where = l.table + " " + elementKey(r, l);
            const auto [it, fresh] = at.emplace(r.at("文章形式Code") + ":" + where, out.size());
            if (fresh)
                out.push_back({r.at("文章形式Code"), r.at("規程Code"), l.table == "前文" ? QString() : r.at("条Code"), where, {}});
            out[it->second].text += r.at(l.textColumn);
        }
    }
    return out;
}

// A regulation named by the reference to its name prints whatever name the company gives it
// (給与規則, 社員就業規程 ...): a text that mentions it again names it again, never as 同規程,
// 同規則, 同協定 or 同協約, which reads wrong under a name of another kind (給与規則 …同規程).
TEST_F(TemplateDb, ARegulationNamedByItsNameIsNamedAgainNotByItsKind) {
    static const QRegularExpression sameKind(QStringLiteral("同(規程|規則|協定|協約)"));
    std::set<std::pair<QString, QString>> names;  // regulation, marker code
    for (const Row& r : rows(conn(), "select * from 変数テーブル番号 where 変換参照■種別 = ?", {kNameKind}))
        names.insert({r.at("規程Code"), r.at("Code")});
    int naming = 0;
    for (const PieceText& e : allElementTexts(conn())) {
        qsizetype first = -1;
        for (const QString& code : company::markerCodes(e.text, company::kReferenceMark))
            if (names.count({e.regulation, code})) {
                const qsizetype here = e.text.indexOf(company::refMarker(code));
                first = first < 0 ? here : std::min(first, here);
            }
        if (first < 0) continue;
        ++naming;
        EXPECT_FALSE(e.text.mid(first).contains(sameKind))
            << e.style.toStdString() << ":" << e.regulation.toStdString() << " " << e.where.toStdString() << ": "
            << e.text.mid(first).toStdString();
    }
    EXPECT_GE(naming, 20);
}

// A regulation that takes the terms of another (…用語の意義は、◆…◆の定めるところによる) and defines
// terms of its own (会社, 賃金締切日, 控除単価 …) says that its own stand: この規程に定めるもののほか.
TEST_F(TemplateDb, ARegulationThatTakesAnothersTermsKeepsItsOwn) {
    int taking = 0;
    for (const Row& k : rows(conn(), "select * from 規程")) {
        const company::ElementKey regulation = company::ElementKey::fromCodes(k.at("文章形式Code"), k.at("Code"), {});
        const company::Tree tree = company::dictionaryTree(conn(), regulation);
        QStringList own;
        for (const company::TreeElement& e : tree.elements)
            for (const company::Definition& d : company::definitionsIn(e.text)) own << d.term;
        for (const company::TakingClause& clause : company::takingClauses(conn(), regulation, tree.elements)) {
            const company::TreeElement& e = tree.elements[size_t(clause.at)];
            ++taking;
            EXPECT_TRUE(own.isEmpty() || e.text.contains(QStringLiteral("この規程に定めるもののほか")) ||
                        e.text.contains(QStringLiteral("この規則に定めるもののほか")))
                << k.at("文章形式Code").toStdString() << ":" << k.at("Code").toStdString() << " "
                << company::gridCodes(e.kind, e.key).toStdString() << " takes every term though it defines "
                << own.join(',').toStdString();
        }
    }
    EXPECT_EQ(taking, 4);  // 02 and 04, in both styles
}

// The items of a paragraph the company chooses among (次に掲げる措置のうち★…★に掲げるもの,
// 次に掲げる方法のうち従業員が指定するもの) are printed only as chosen. Another paragraph names such an item in words, as a measure of
// its kind, never by a reference: printing only the measures offered then leaves no marker
// and takes no rule with it. A paragraph that speaks of that one item alone may refer to it,
// and goes with it.
TEST_F(TemplateDb, ItemsTheCompanyChoosesAreNamedInWordsElsewhere) {
    const std::set<std::pair<QString, QString>> aboutThatItemAlone = {
        {"51", "0107"},  // 第7条第3項: the rest period of measure 3
        {"02", "0204"},  // 第16条第3項・第4項: the payment into an account of a fund transfer service
        {"02", "0207"},
        {"02", "0208"},
    };
    // The measures the company takes of a list (★ item numbers), and the methods of payment it
    // offers for the worker to choose from.
    static const QRegularExpression choice(QStringLiteral("のうち(★[0-9]{4}★に掲げるもの|従業員が指定するもの)"));
    std::set<QString> choosing;  // regulation/article/paragraph
    for (const Row& r : rows(conn(), "select * from 項"))
        if (r.at("項").contains(choice)) choosing.insert(r.at("規程Code") + "/" + r.at("条Code") + "/" + r.at("Code"));
    EXPECT_GE(choosing.size(), 5u);
    for (const Row& r : rows(conn(), "select * from 変数テーブル番号 where 変換参照■種別 >= '5'")) {
        const QString target = r.at("変換参照■規程Code") + "/" + r.at("変換参照■条Code") + "/" + r.at("変換参照■項Code");
        if (!choosing.count(target)) continue;
        EXPECT_TRUE(aboutThatItemAlone.count({r.at("規程Code"), r.at("Code")}))
            << "◆" << r.at("Code").toStdString() << "◆ of " << r.at("規程Code").toStdString() << " names an item of "
            << target.toStdString() << " the company may not print";
    }
}

// A fact stated in words has one home: the other regulations refer to it. Each fragment
// stands only in the articles named (regulation/article), in both styles.
TEST_F(TemplateDb, FactsStandInOneHome) {
    struct Home {
        const char* fragment;
        std::vector<QString> articles;
    };
    const Home homes[] = {
        {"午後10時から午前５時", {"01/0003", "51/0007"}},  // 深夜業; the agreement's count of night work
        {"書面による協定", {"01/0003"}},                   // 労使協定
        {"60時間を超え", {"02/0012"}},                      // the premium beyond 60 hours a month
        {"720時間", {"51/0006"}},                           // the limits of overtime and holiday work
        {"100時間未満", {"51/0005", "51/0006"}},
        {"年次有給休暇の期間について", {"02/0021"}},        // the pay of annual leave
        {"所定労働日数を基準として日割り", {"02/0020"}},   // the pay of a month partly on leave
    };
    const std::vector<PieceText> pieces = allPieceTexts(conn());
    for (const Home& h : homes) {
        const QString fragment = QString::fromUtf8(h.fragment);
        std::set<QString> found;
        for (const PieceText& p : pieces) {
            if (!p.text.contains(fragment)) continue;
            const QString at = p.regulation + "/" + p.article;
            found.insert(at);
            EXPECT_TRUE(std::find(h.articles.begin(), h.articles.end(), at) != h.articles.end())
                << h.fragment << " stated again in " << p.style.toStdString() << ":" << p.where.toStdString();
        }
        EXPECT_EQ(found.size(), h.articles.size()) << h.fragment;
    }
}

// A reference the text leans on for its meaning names the paragraph meant: renumbering
// keeps its number right, this keeps its target right.
TEST_F(TemplateDb, ReferencesNameTheParagraphTheTextMeans) {
    const struct {
        const char* regulation;
        const char* code;
        const char* article;
        const char* paragraph;       // none: the article as a whole
        const char* into = nullptr;  // the target's regulation, when it is another
        const char* item = nullptr;  // an item of the paragraph
    } refs[] = {
        {"01", "0172", "0007", "02"},  // probation on health grounds: the accommodations for employees
        {"01", "0157", "0023", "01"},  // the accommodations' consultation: the harassment desk
        {"02", "0121", "0019", "02"},  // the deduction rate: the hourly rate and the allowances it rests on
        {"02", "0123", "0019", "02"},  // the days a pro-rated month leaves out: the same allowances
        {"02", "0124", "0019", "04"},  // ... and the unpaid leave and times deducted as absence is
        {"02", "0126", "0019", "04"},  // the days of a stand-down the company causes: unpaid as those are
        {"02", "0129", "0019", "05"},  // ... and the hours worked on a day stood down in part: at the deduction rate
        {"03", "0140", "0031", "01"},  // the pay of work during a leave: the proviso that grants it
        {"03", "0145", "0031", "01"},  // the days a month shortened in part leaves out: those of the leaves
        {"02", "0130", "0019", "02"},  // a month shortened in part: the same allowances at either monthly amount
        {"02", "0190", "0020", "01", nullptr, "04"},  // a whole period missed: also a month shortened in part (同条: 第20条)
        {"04", "0104", "0006", "01"},  // the payment held: only where the forfeiture of 第1項 ...
        {"04", "0105", "0006", "02"},  // ... or of 第2項 may reach it
        {"04", "0106", "0007", "01"},  // ... whatever the time of payment
    };
    for (const auto& r : refs)
        EXPECT_EQ(conn()
                      .scalar("select count(*) from 変数テーブル番号 where 規程Code = ? and Code = ? and 変換参照■規程Code = ? "
                              "and 変換参照■条Code = ? and 変換参照■項Code = ? and 変換参照■号Code = ? and 変換参照■種別 = ?",
                              {r.regulation, r.code, r.into ? r.into : r.regulation, r.article,
                               r.paragraph ? r.paragraph : "", r.item ? r.item : "", r.item ? "5" : r.paragraph ? "4" : "3"})
                      .toInt(),
                  1)
            << r.regulation << " ◆" << r.code << "◆";
}

// Where a phrase must agree with a fact of another regulation, its label says so.
TEST_F(TemplateDb, LabelsNameTheFactTheyMustAgreeWith) {
    const struct {
        const char* regulation;
        const char* code;
        const char* hint;
    } labels[] = {
        {"03", "0004", "就業規則の始業・終業時刻の範囲内"},  // short-time start within the regular hours
        {"03", "0005", "就業規則の始業・終業時刻の範囲内"},
        {"03", "0006", "就業規則の休憩時間"},
        {"51", "0025", "企業情報の管轄の労基署が管轄する事業場"},  // the office the agreement is filed with
        // The rest period of 第7条第3項; beside it, within the label's 80 bytes, how many items to
        // type and an example of how.
        {"51", "0024", "第３号は就業規則にインターバル要"},
        {"51", "0024", "１以上"},
        {"51", "0024", "例：第１号及び第７号"},
        // 第61条 for a 定年 of 65 or above: ★0036 above the 定年, 第4項 deselected at 70 (第2項 and 第3項,
        // which then apply to no one, may stay: nothing refers to them).
        {"01", "0024", "定年年齢（70歳以上なら第４項を選択解除）"},
        {"01", "0036", "定年より上"},
        {"01", "0037", "上記より上"},
        // The continued contract begins the day after the 定年退職の日: at the end of a pay period,
        // so that no period holds the pay of two contracts, which the wage rules do not pro-rate.
        {"01", "0025", "賃金の締切日と合わせる"},
    };
    for (const auto& l : labels)
        EXPECT_TRUE(conn()
                        .scalar("select 表示名称 from 変数テーブル語句 where 規程Code = ? and Code = ?", {l.regulation, l.code})
                        .toString()
                        .contains(QString::fromUtf8(l.hint)))
            << l.regulation << " ★" << l.code << "★";
}

// One term for one thing across the dictionary.
TEST_F(TemplateDb, OneTermForEachThing) {
    const std::pair<const char*, const char*> retired[] = {
        {"深夜労働", "night work is 深夜業"},
        {"人事担当者", "submissions go to 会社"},
    };
    for (const PieceText& p : allPieceTexts(conn()))
        for (const auto& [word, why] : retired)
            EXPECT_FALSE(p.text.contains(QString::fromUtf8(word)))
                << why << ": " << p.style.toStdString() << ":" << p.regulation.toStdString() << " " << p.where.toStdString();
}

// A phrase the text follows with a unit (★0001★円) is typed as a bare number: its label
// says so and names the unit, so that nobody prints 40人人.
TEST_F(TemplateDb, PhraseLabelsNameTheUnitTheTextPrints) {
    static const QStringList units = {"か月", "時間", "円", "％", "日", "人", "回"};
    std::map<std::pair<QString, QString>, QString> labels;  // (regulation, code) -> 表示名称
    for (const Row& v : rows(conn(), "select * from 変数テーブル語句")) labels[{v.at("規程Code"), v.at("Code")}] = v.at("表示名称");
    int checked = 0;
    for (const PieceText& p : allPieceTexts(conn()))
        for (const QString& code : company::markerCodes(p.text, company::kPhraseMark)) {
            const QString marker = company::phraseMarker(code);
            const QString after = p.text.mid(p.text.indexOf(marker) + marker.size());
            for (const QString& unit : units) {
                if (!after.startsWith(unit)) continue;
                ++checked;
                const QString label = labels[{p.regulation, code}];
                EXPECT_TRUE(label.contains(u"数字のみ") && label.contains(QStringLiteral("単位：") + unit))
                    << p.regulation.toStdString() << " ★" << code.toStdString() << "★" << unit.toStdString() << ": "
                    << label.toStdString();
                break;
            }
        }
    EXPECT_GT(checked, 0);
}

}  // namespace
