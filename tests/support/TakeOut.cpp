/*
 * Changes the data behind gConn so that a test starts from a composition lacking an element, or
 * from a dictionary paragraph that refers elsewhere. takeOutNamed turns a printed name into codes
 * by looking up one level after another in 作成データ, then hands the key to takeOut, which finds the
 * element's line and leaves the removal to composition::removeElement. referByReference works
 * apart from these two, on the dictionary tables. The checks are gtest assertions that return from
 * the function they stand in, so a caller that must not go on after a failure has to test for one.
 */
#include "support/TakeOut.h"

#include <QRegularExpression>

#include "company/Markers.h"
#include "composition/Kaijo.h"
#include "globals/Globals.h"
#include "platform/db/Recordset.h"
#include "platform/db/Rows.h"

namespace testing_support {

using company::Kind;

// The key fills the ElementKey part of the target, cut at `kind`, and the same target then gives
// the condition for finding the element's lines.
void takeOut(Kind kind, const company::ElementKey& key) {
    composition::KaijoTarget t;
    static_cast<company::ElementKey&>(t) = key.upTo(kind);
    const db::Where w = t.composition(kind, company::Scope::Element);
    // An element can have several lines, so the lowest 順番 stands for it. With no line at all min()
    // gives null, which the assertion below reports with the codes looked for.
    const QVariant order = gConn->scalar(QStringLiteral("select min(順番) from ") +
                                             db::quoted(company::level(kind).compositionTable) +
                                             QStringLiteral(" where ") + w.sql,
                                         w.params);
    ASSERT_FALSE(order.isNull()) << key.codes().join(QLatin1Char(' ')).toStdString();
    // The row is one less than 順番: an element whose first line has 順番 5 is row 4.
    t.sentakuGyou = order.toInt() - 1;
    composition::removeElement(*gConn, kind, t);
}

void takeOutNamed(const QString& style, const QString& kitei, const QString& name) {
    // Groups 1 to 4 are the number, 章 or 条, the 項 number and the 号 number. "第２９条（遅刻、早退及び欠勤）第３項第２号"
    // gives ２９, 条, ３ and ２; a group that is not in the name stays empty.
    static const QRegularExpression form(
        QStringLiteral("^第([０-９]+)(章|条)（.+?）(?:第([０-９]+)項)?(?:第([０-９]+)号)?$"));
    const QRegularExpressionMatch m = form.match(name);
    ASSERT_TRUE(m.hasMatch()) << name.toStdString();
    const bool chapter = m.captured(2) == QStringLiteral("章");
    // The deepest number in the name decides the level, so 号 is asked for before 項.
    const Kind kind = chapter                     ? Kind::Chapter
                      : !m.captured(4).isEmpty() ? Kind::Item
                      : !m.captured(3).isEmpty() ? Kind::Paragraph
                                                 : Kind::Article;
    // The codes of the element: each level's line by its number under the one above.
    QString where = QStringLiteral("文章形式Code = ? and 規程Code = ?");
    // The condition and its values grow together, one of each per level found, because the
    // placeholders are bound by position.
    QVariantList params{style, kitei};
    company::ElementKey key;
    const struct {
        Kind kind;
        int capture;
        const char* column;
    } levels[] = {{chapter ? Kind::Chapter : Kind::Article, 1, chapter ? "章Code" : "条Code"},
                  {Kind::Paragraph, 3, "項Code"},
                  {Kind::Item, 4, "号Code"}};
    // From the top level down, ending at the level named. For article 29, paragraph 3, item 2, the
    // article is found by its number, the paragraph by 3 under that article's code, and the item
    // by 2 under both codes.
    for (const auto& l : levels) {
        if (!company::contains(l.kind, kind)) break;
        // The numbers in a name are full-width; NFKC makes ２９ into 29 so that toInt can read it.
        const db::Recordset rs = gConn->query(
            QStringLiteral("select 章Code, 条Code, 項Code, 号Code from 作成データ where ") + where +
                QStringLiteral(" and 種別 = ? and 番号 = ?"),
            params + QVariantList{company::kindCode(l.kind),
                                  m.captured(l.capture).normalized(QString::NormalizationForm_KC).toInt()});
        ASSERT_FALSE(rs.isEmpty()) << name.toStdString();
        key = company::ElementKey::fromCodes(style, kitei,
                                             {rs.valueAt(0, 0).toString(), rs.valueAt(0, 1).toString(),
                                              rs.valueAt(0, 2).toString(), rs.valueAt(0, 3).toString()})
                  .upTo(l.kind);
        where += QStringLiteral(" and ") + QString::fromUtf8(l.column) + QStringLiteral(" = ?");
        params << key.code(l.kind);
    }
    ASSERT_NO_FATAL_FAILURE(takeOut(kind, key));
}

// `words` must occur in one piece of the paragraph only, since the reference's row names a single
// 結合. The same piece found in several styles counts once, and the update then changes it in each
// of them.
void referByReference(const QString& kitei, const QString& article, const QString& paragraph, const QString& words,
                      const QString& code, const QStringList& target) {
    const QString where = QStringLiteral("規程Code = ? and 条Code = ? and Code = ? and instr(項, ?) > 0");
    const QVariantList at{kitei, article, paragraph, words};
    const db::Recordset pieces = gConn->query(QStringLiteral("select distinct 結合 from 項 where ") + where, at);
    ASSERT_EQ(pieces.RecordCount(), 1) << kitei.toStdString() << " " << article.toStdString() << " "
                                       << paragraph.toStdString() << ": " << words.toStdString();
    const QString piece = pieces.valueAt(0, 0).toString();
    // The values follow the placeholders: the words and the marker for replace(), then those of
    // the condition.
    gConn->execute(QStringLiteral("update 項 set 項 = replace(項, ?, ?), 変数番号 = 1 where ") + where,
                   QVariantList{words, company::refMarker(code)} + at);
    // The chapter is looked up without regard to style, and the first row found is used.
    auto chapterOf = [](const QString& k, const QString& a) {
        return gConn->scalar(QStringLiteral("select 章Code from 条 where 規程Code = ? and Code = ? limit 1"), {k, a})
            .toString();
    };
    // The target's codes down to its level; its kind: 1 a regulation, 3 an article, 4 a paragraph.
    const QString targetArticle = target.value(1), targetParagraph = target.value(2);
    // The deepest code given decides: {"02"} is kind 1, {"02", "0021"} is 3 and {"02", "0021",
    // "01"} is 4. value() gives an empty string past the end of a shorter list.
    const QString kind = !targetParagraph.isEmpty() ? QStringLiteral("4")
                         : !targetArticle.isEmpty() ? QStringLiteral("3")
                                                    : QStringLiteral("1");
    // The literal '4' is the kind of the place that refers, a paragraph; the last value is the
    // kind of the target. Piece "0" is passed as a null string instead of "0", and the target's
    // chapter is looked up only when an article is given.
    gConn->execute(
        QStringLiteral("insert into 変数テーブル番号 (Code, 規程Code, 章Code, 条Code, 項Code, 号Code, 号の細分丸Code, "
                       "号の細分イロハCode, 結合, 種別, 変換参照■規程Code, 変換参照■章Code, 変換参照■条Code, "
                       "変換参照■項Code, 変換参照■号Code, 変換参照■号の細分丸Code, 変換参照■号の細分イロハCode, "
                       "変換参照■結合, 変換参照■種別) values (?, ?, ?, ?, ?, '', '', '', ?, '4', ?, ?, ?, ?, '', '', '', '', ?)"),
        {code, kitei, chapterOf(kitei, article), article, paragraph, piece == QStringLiteral("0") ? QString() : piece,
         target.value(0), targetArticle.isEmpty() ? QString() : chapterOf(target.value(0), targetArticle), targetArticle,
         targetParagraph, kind});
}

}  // namespace testing_support
