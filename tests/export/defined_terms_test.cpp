// A term whose definition is deselected, over the shipped dictionary: every regulation of a
// style composed whole and built, then each element that defines a term deselected in turn.
// 設定項目の置換 names the term where a kept element uses it without a definition that reaches
// it, and nowhere else; the Word output asks before it prints such a text.

#include <gtest/gtest.h>

#include <QRegularExpression>

#include "Deselections.h"
#include "company/Definitions.h"
#include "export/DocumentData.h"
#include "export/Replacement.h"
#include "export/WordOutput.h"
#include "export/Wording.h"
#include "globals/Globals.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"

namespace {

using company::ElementKey;
using company::Kind;

QString s(const char* t) { return QString::fromUtf8(t); }

// An element of a regulation's dictionary or document data: its level, key and text (every
// piece, in order).
struct Text {
    Kind kind;
    ElementKey key;
    QString text;
};

// The elements of the preamble and the clause levels of a table of the style's regulation
// (a dictionary table, or 作成データ as データ作成 writes it: the dictionary's words), in order.
std::vector<Text> texts(const QString& style, const QString& kitei, bool dictionary) {
    std::vector<Text> out;
    auto add = [&](Kind kind, const ElementKey& key, const QString& text) {
        if (!out.empty() && out.back().kind == kind && out.back().key == key) out.back().text += text;
        else out.push_back({kind, key, text});
    };
    if (!dictionary) {
        const db::Recordset rs = gConn->query(
            s("select * from 作成データ where 文章形式Code = ? and 規程Code = ? order by 順番"), {style, kitei});
        for (int r = 0; r < rs.RecordCount(); ++r) {
            const std::optional<Kind> kind = company::kindOf(rs.valueAt(r, s("種別")).toString());
            if (kind && (*kind == Kind::Preamble || company::contains(Kind::Paragraph, *kind)))
                add(*kind, ElementKey::fromRow(rs, r).upTo(*kind), rs.valueAt(r, s("本文")).toString());
        }
        return out;
    }
    for (Kind kind : {Kind::Preamble, Kind::Paragraph, Kind::Item, Kind::Circled, Kind::Kana}) {
        const company::Level& l = company::level(kind);
        const QString codes = kind == Kind::Preamble ? QString()
                              : kind == Kind::Paragraph ? s("章Code, 条Code, Code, ")
                              : kind == Kind::Item      ? s("章Code, 条Code, 項Code, Code, ")
                              : kind == Kind::Circled   ? s("章Code, 条Code, 項Code, 号Code, Code, ")
                                                        : s("章Code, 条Code, 項Code, 号Code, 号の細分丸Code, Code, ");
        const db::Recordset rs = gConn->query(
            s("select %1%2 from %3 where 文章形式Code = ? and 規程Code = ? order by %1length(結合), 結合")
                .arg(codes, l.documentTextColumn, l.table),
            {style, kitei});
        const int n = int(codes.count(QLatin1Char(',')));
        for (int r = 0; r < rs.RecordCount(); ++r) {
            QStringList c;
            for (int i = 0; i < n; ++i) c << rs.valueAt(r, i).toString();
            add(kind, ElementKey::fromCodes(style, kitei, c), rs.valueAt(r, n).toString());
        }
    }
    return out;
}

class DefinedTerms : public export_test::ShippedRegulations, public testing::WithParamInterface<QString> {
protected:
    void SetUp() override {
        ShippedRegulations::SetUp();
        compose(GetParam());
    }
};

TEST_P(DefinedTerms, ATermIsNamedWhereAKeptTextUsesItWithoutItsDefinition) {
    const QString style = GetParam();
    QStringList listed;  // "kitei term" of each term named at least once
    int definers = 0, skipped = 0;
    for (const QString& kitei : codes) {
        for (const Text& definer : texts(style, kitei, true)) {
            const std::vector<company::Definition> defined = company::definitionsIn(definer.text);
            if (defined.empty()) continue;
            ++definers;
            // The removal keeps an article's last 項.
            if (definer.kind == Kind::Paragraph &&
                gConn->scalar(s("select count(*) from 作成データ補助項～ where 文章形式Code = ? and 規程Code = ? and "
                                "条Code = ? and 種別 = '4' and 結合 in ('', '0', '1')"),
                              {style, kitei, definer.key.joCode})
                        .toInt() < 2) {
                ++skipped;
                continue;
            }
            SCOPED_TRACE((kitei + s(" ") + definer.key.codes(definer.kind).join(s("/")) + s(" ") + definer.text.left(30))
                             .toStdString());
            db::takenBack(*gConn, [&] {
                ASSERT_TRUE(export_test::takeOut(definer.kind, definer.key));
                exporting::createDocumentData(*gConn, style, kitei, false);
                // What is kept, in the dictionary's words as データ作成 writes them.
                const std::vector<Text> kept = texts(style, kitei, false);
                exporting::runReplacement(*gConn, style, kitei);
                const QStringList named = exporting::termsWhoseDefinitionIsGone(*gConn, style, kitei);
                exporting::WordRequest req;
                req.kind = agreements.contains(kitei) ? exporting::WordKind::Agreement : exporting::WordKind::Regulation;
                req.bunshoCode = style;
                req.kiteiCode = kitei;
                const exporting::WordOutcome word = exporting::sendToWord(*gConn, req);
                for (const company::Definition& d : defined) {
                    // The kept 項 and 号 … that use it and define it nowhere that reaches them.
                    int uses = 0;
                    for (const Text& u : kept) {
                        if (u.kind == Kind::Preamble || !u.text.contains(d.term)) continue;
                        if (d.inArticle && u.key.joCode != definer.key.joCode) continue;
                        const bool definedForIt = std::any_of(kept.begin(), kept.end(), [&](const Text& k) {
                            for (const company::Definition& again : company::definitionsIn(k.text))
                                if (again.term == d.term && (!again.inArticle || k.key.joCode == u.key.joCode)) return true;
                            return false;
                        });
                        uses += !definedForIt;
                    }
                    const QString entry = s("の「") + d.term + s("」（定義：");
                    const auto at = std::find_if(named.begin(), named.end(), [&](const QString& n) { return n.contains(entry); });
                    EXPECT_EQ(at != named.end(), uses > 0) << d.term.toStdString() << "\n"
                                                           << named.join(s("\n")).toStdString();
                    EXPECT_EQ(word.question.text.contains(entry), uses > 0) << d.term.toStdString();
                    if (at == named.end() || uses == 0) continue;
                    listed << kitei + s(" ") + d.term;
                    // Three uses named, then how many more.
                    const QString where = at->left(at->indexOf(entry));
                    static const QRegularExpression more(s("ほか([0-9]+)箇所$"));
                    const QRegularExpressionMatch m = more.match(where);
                    const int shown = int(where.count(s("、"))) + 1;
                    EXPECT_EQ(shown + (m.hasMatch() ? m.captured(1).toInt() : 0), uses) << at->toStdString();
                    EXPECT_LE(shown, 3);
                }
            });
        }
    }
    EXPECT_GT(definers, 30);
    EXPECT_LT(skipped, definers / 4);
    // Among them the terms a clerk met: each printed without its definition and named.
    for (const char* t : {"01 短時間・有期雇用従業員", "01 顧客等", "01 テレワーク", "01 ストレスチェック", "03 申出者",
                          "03 育児休業開始予定日", "03 制限期間", "51 時間外労働", "51 休日労働"})
        EXPECT_TRUE(listed.contains(s(t))) << t << "\n" << listed.join(s(", ")).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Styles, DefinedTerms, testing::Values(QStringLiteral("1"), QStringLiteral("2")),
                         [](const auto& info) { return info.param == QLatin1String("1") ? "dearu" : "desumasu"; });

}  // namespace
