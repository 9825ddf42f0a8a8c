// Every case of the shipped set in which a deselection leaves a term without its definition, in
// both writing styles: each element that defines a term, introduces a definitions list or says
// that its regulation takes another's terms, deselected alone; its regulation built again. Each
// regulation whose 置換 then names a term whose definition is not selected offers three ways, and
// each is followed once as the report words it, then データ作成 and 置換 end clean:
// - select again the definition it names (what went: named by its Codes, in the 作成・改訂 of the
//   regulation it stands in), which brings back the composition as it was;
// - change the words of each use in ディクショナリ管理, by the route it gives to each line (this
//   way mends the uses alone: a reference to what went, which the report names too, has its own);
// - deselect everything it lists (what uses a term defined only in what goes, the sentence that
//   takes another regulation's terms among them).
// A list cut at twenty names the rest after the next 置換: it is followed in rounds.

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSet>
#include <algorithm>

#include "Deselections.h"
#include "company/WayOut.h"
#include "company/OneCode.h"
#include "export/DocumentData.h"
#include "export/Replacement.h"
#include "globals/Globals.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"

namespace {

using company::ElementKey;
using company::Kind;
using export_test::Text;

QString s(const char* t) { return QString::fromUtf8(t); }

const QString kDone = QStringLiteral("置換処理が完了しました。");

// Whether the last of a list a message names is followed by ほかN件.
bool cut(const QString& message, const QStringList& listed) {
    return !listed.isEmpty() && message.contains(listed.last() + s("\rほか"));
}

// The terms a report names as used without their definition, the longest first.
QStringList termsNamed(const QString& report) {
    static const QRegularExpression entry(s("の「([^」]+)」（定義："));
    QStringList out;
    for (auto m = entry.globalMatch(report); m.hasNext();) {
        const QString term = m.next().captured(1);
        if (!out.contains(term)) out << term;
    }
    std::stable_sort(out.begin(), out.end(), [](const QString& a, const QString& b) { return a.size() > b.size(); });
    return out;
}

// What a term entry names as the definition lost.
QStringList definitionsNamed(const QString& report) {
    static const QRegularExpression entry(s("」（定義：(.+)）$"));
    QStringList out;
    for (const QString& line : report.split(QLatin1Char('\r')))
        if (const QRegularExpressionMatch m = entry.match(line); m.hasMatch()) out << m.captured(1);
    return out;
}

// The codes a name ends with (〔条0011・項01・号02〕) as an element of the regulation: its level and
// key (the chapter looked up); the preamble where it ends with none.
std::pair<Kind, ElementKey> elementNamed(const QString& style, const QString& kitei, const QString& name) {
    static const QRegularExpression codes(s("〔([^〔〕]+)〕"));
    const QRegularExpressionMatch m = codes.match(name);
    if (!m.hasMatch()) return {Kind::Preamble, ElementKey::fromCodes(style, kitei, {})};
    QStringList path;
    Kind kind = Kind::Article;
    for (const QString& part : m.captured(1).split(s("・"))) {
        for (Kind k : {Kind::Chapter, Kind::Article, Kind::Paragraph, Kind::Item, Kind::Circled, Kind::Kana})
            if (part.startsWith(company::level(k).caption)) {
                kind = k;
                path << part.mid(company::level(k).caption.size());
            }
    }
    if (kind == Kind::Chapter) return {kind, ElementKey::fromCodes(style, kitei, path)};
    const QString chapter =
        gConn->scalar(s("select 章Code from 条 where 文章形式Code = ? and 規程Code = ? and Code = ?"), {style, kitei, path[0]})
            .toString();
    path.prepend(chapter);
    return {kind, ElementKey::fromCodes(style, kitei, path).upTo(kind)};
}

class LostTermWays : public export_test::ShippedRegulationsOfStyle {
protected:
    QString report(const QString& kitei) {
        exporting::createDocumentData(*gConn, GetParam(), kitei, false);
        return export_test::replaced(GetParam(), kitei);
    }

    // The uses changed in the dictionary, route by route, as the report gives them, each named
    // term put in other words; built and replaced again, until it names no term whose definition
    // is not selected (the routes are named twenty at a time).
    void changeTheWords(const QString& kitei, QString said) {
        const QString style = GetParam();
        for (int round = 0; !termsNamed(said).isEmpty(); ++round) {
            ASSERT_LT(round, 10) << said.toStdString();
            const QStringList terms = termsNamed(said);
            const QStringList routes = export_test::listedAfter(said, s("書き直して［更新］します。"));
            ASSERT_FALSE(routes.isEmpty()) << said.toStdString();
            for (const QString& route : routes) {
                const auto [kind, key] = elementNamed(style, kitei, route.left(route.indexOf(QChar(u'：'))));
                static const QRegularExpression piece(s("（結合([0-9]+)）"));
                const QRegularExpressionMatch p = piece.match(route);
                const company::Level& level = company::level(kind);
                db::Where w = key.dictionary(kind);
                if (p.hasMatch()) w.eq(company::pieceColumn(), p.captured(1));
                const db::Recordset rs = gConn->query(
                    s("select ID, %1 from %2 where ").arg(db::quoted(level.documentTextColumn), db::quoted(level.table)) + w.sql,
                    w.params);
                ASSERT_FALSE(rs.isEmpty()) << route.toStdString();
                for (int r = 0; r < rs.RecordCount(); ++r) {
                    QString text = rs.valueAt(r, 1).toString();
                    for (const QString& t : terms) text.replace(t, s("某"));
                    gConn->execute(s("update %1 set %2 = ? where ID = ?").arg(db::quoted(level.table), db::quoted(level.documentTextColumn)),
                                   {text, rs.valueAt(r, 0)});
                }
            }
            const bool whole = !cut(said, routes);
            said = report(kitei);
            if (whole) EXPECT_EQ(termsNamed(said), QStringList()) << said.toStdString() << "\nfollowed:\n" << route(routes);
        }
    }

    // Everything the report lists deselected, built and replaced again, until it names nothing
    // (a list is named twenty at a time); false where it says that no article would be left.
    bool deselectTheUses(const QString& kitei, QString said) {
        const QString style = GetParam();
        for (int round = 0; said != kDone; ++round) {
            EXPECT_LT(round, 10) << said.toStdString();
            if (round >= 10) return true;
            const QStringList listed = export_test::listedAfter(said, s("選択解除します。"));
            if (listed.isEmpty()) {
                EXPECT_TRUE(said.contains(s("この規則・規程等には条が残りません。"))) << said.toStdString();
                return false;
            }
            // The preamble, where the list names it, is deselected where the report says.
            if (listed.contains(s("前文"))) EXPECT_TRUE(said.contains(s("前文も条までの設定で選択解除します。"))) << said.toStdString();
            EXPECT_TRUE(export_test::takeOutNamed(style, kitei, listed)) << said.toStdString();
            const bool whole = !cut(said, listed);
            const QString before = said;
            said = report(kitei);
            if (whole) EXPECT_EQ(said, kDone) << "followed:\n" << before.toStdString();
            if (whole) break;
        }
        return true;
    }

    static std::string route(const QStringList& routes) { return routes.join(s("\n")).toStdString(); }
};

TEST_P(LostTermWays, EachWayFollowedOnceEndsClean) {
    const QString style = GetParam();
    int cases = 0, reports = 0, deselected = 0;
    QSet<QString> reported;  // "the regulation of what went -> the regulation reporting", and which took terms
    for (const QString& kitei : codes) {
        const std::vector<Text> dictionary = export_test::texts(style, kitei, true);
        const std::vector<std::vector<company::Definition>> defined = export_test::definitionsOf(dictionary);
        // The texts by which it takes another regulation's terms, as the program reads them.
        const company::ElementKey regulation = company::ElementKey::fromCodes(style, kitei, {});
        const company::Tree tree = company::dictionaryTree(*gConn, regulation);
        QSet<QString> taking;
        for (const company::TakingClause& c : company::takingClauses(*gConn, regulation, tree.elements))
            taking.insert(company::gridCodes(tree.elements[size_t(c.at)].kind, tree.elements[size_t(c.at)].key));
        for (size_t x = 0; x < dictionary.size(); ++x) {
            const Text& definer = dictionary[x];
            const bool takes = taking.contains(company::gridCodes(definer.kind, definer.key));
            if (defined[x].empty() && !company::introducesDefinitions(definer.text) && !takes) continue;
            // The removal keeps an article's last 項.
            if (definer.kind == Kind::Paragraph &&
                gConn->scalar(s("select count(*) from 作成データ補助項～ where 文章形式Code = ? and 規程Code = ? and 条Code = ? and "
                                "種別 = '4' and 結合 in ('', '0', '1')"),
                              {style, kitei, definer.key.joCode})
                        .toInt() < 2)
                continue;
            ++cases;
            const QString codesOfDefiner = company::gridCodes(definer.kind, definer.key);
            db::takenBack(*gConn, [&] {
                ASSERT_TRUE(export_test::takeOut(definer.kind, definer.key));
                exporting::createDocumentData(*gConn, style, kitei, false);
                for (const QString& q : codes) {
                    const QString said = report(q);
                    if (termsNamed(said).isEmpty()) continue;
                    ++reports;
                    reported.insert(kitei + s("->") + q + (takes ? s(" taking") : QString()));
                    SCOPED_TRACE((kitei + s(" ") + definer.key.codes(definer.kind).join(s("/")) + s(" -> ") + q).toStdString());
                    // Select again: what it names is what went, in the 作成・改訂 of its regulation.
                    for (const QString& named : definitionsNamed(said))
                        EXPECT_TRUE(named.endsWith(s("（選択されていません）") + codesOfDefiner)) << named.toStdString();
                    const QString elsewhere = s("［作成・改訂］で「%1」を選び、").arg(company::kiteiDisplayName(*gConn, style, kitei));
                    EXPECT_EQ(said.contains(elsewhere), q != kitei) << said.toStdString();
                    db::takenBack(*gConn, [&] { changeTheWords(q, said); });
                    db::takenBack(*gConn, [&] { deselected += deselectTheUses(q, said); });
                }
            });
        }
    }
    // Among them 就業規則's definitions that 賃金規程 and 退職金規程 take, and the sentences by which
    // they take them.
    EXPECT_GT(cases, 30);
    EXPECT_GT(reports, 30);
    EXPECT_GT(deselected, 20);
    for (const char* r : {"01->02", "01->04", "02->02 taking", "04->04 taking"})
        EXPECT_TRUE(reported.contains(s(r))) << r << "\n" << QStringList(reported.begin(), reported.end()).join(s(", ")).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Styles, LostTermWays, testing::Values(QStringLiteral("1"), QStringLiteral("2")),
                         [](const auto& info) { return info.param == QLatin1String("1") ? "dearu" : "desumasu"; });

}  // namespace
