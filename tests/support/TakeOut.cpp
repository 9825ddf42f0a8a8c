#include "support/TakeOut.h"

#include <QRegularExpression>

#include "composition/Kaijo.h"
#include "globals/Globals.h"
#include "platform/db/Recordset.h"
#include "platform/db/Rows.h"

namespace testing_support {

using company::Kind;

void takeOut(Kind kind, const company::ElementKey& key) {
    composition::KaijoTarget t;
    static_cast<company::ElementKey&>(t) = key.upTo(kind);
    const db::Where w = t.composition(kind, company::Scope::Element);
    const QVariant order = gConn->scalar(QStringLiteral("select min(順番) from ") +
                                             db::quoted(company::level(kind).compositionTable) +
                                             QStringLiteral(" where ") + w.sql,
                                         w.params);
    ASSERT_FALSE(order.isNull()) << key.codes().join(QLatin1Char(' ')).toStdString();
    t.sentakuGyou = order.toInt() - 1;
    composition::removeElement(*gConn, kind, t);
}

void takeOutNamed(const QString& style, const QString& kitei, const QString& name) {
    static const QRegularExpression form(
        QStringLiteral("^第([０-９]+)(章|条)（.+?）(?:第([０-９]+)項)?(?:第([０-９]+)号)?$"));
    const QRegularExpressionMatch m = form.match(name);
    ASSERT_TRUE(m.hasMatch()) << name.toStdString();
    const bool chapter = m.captured(2) == QStringLiteral("章");
    const Kind kind = chapter                     ? Kind::Chapter
                      : !m.captured(4).isEmpty() ? Kind::Item
                      : !m.captured(3).isEmpty() ? Kind::Paragraph
                                                 : Kind::Article;
    // The codes of the element: each level's line by its number under the one above.
    QString where = QStringLiteral("文章形式Code = ? and 規程Code = ?");
    QVariantList params{style, kitei};
    company::ElementKey key;
    const struct {
        Kind kind;
        int capture;
        const char* column;
    } levels[] = {{chapter ? Kind::Chapter : Kind::Article, 1, chapter ? "章Code" : "条Code"},
                  {Kind::Paragraph, 3, "項Code"},
                  {Kind::Item, 4, "号Code"}};
    for (const auto& l : levels) {
        if (!company::contains(l.kind, kind)) break;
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

}  // namespace testing_support
