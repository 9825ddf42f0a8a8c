#include "Deselections.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QTest>

#include "composition/Compose.h"
#include "composition/Kaijo.h"
#include "composition/RowView.h"
#include "export/DocumentData.h"
#include "export/References.h"
#include "globals/Globals.h"
#include "platform/db/Recordset.h"
#include "platform/db/Where.h"
#include "platform/ui/DataBound.h"
#include "platform/ui/Opener.h"

namespace export_test {

using company::ElementKey;
using company::Kind;

void ShippedRegulations::compose(const QString& style) {
    openCompany();
    const db::Recordset rs = gConn->query(
        QStringLiteral("select Code, 文章種別 from 規程 where 文章形式Code = ? order by Code"), {style});
    for (int r = 0; r < rs.RecordCount(); ++r) {
        codes << rs.valueAt(r, 0).toString();
        if (rs.valueAt(r, 1).toString() == QStringLiteral("2")) agreements << codes.last();
    }
    for (const QString& code : codes) {
        ASSERT_EQ(composition::composeWholeRegulation(*gConn, style, code).text, QString());
        exporting::createDocumentData(*gConn, style, code, false);
        gConn->execute(QStringLiteral("insert into 施行日 (文章形式Code, 規程Code, 年月日) values (?, ?, '2026/4/1')"),
                       {style, code});
    }
    gConn->execute(QStringLiteral("insert into 代表労働者の選択 (代表労働者区分) select '2' where not exists "
                                  "(select 1 from 代表労働者の選択)"));
    ui::setOpenRecorder([this](const QString& p) { opened << p; });
}

void ShippedRegulations::TearDown() {
    ui::setOpenRecorder({});
    ProgramFolder::TearDown();
}

bool takeOut(Kind kind, const ElementKey& key) {
    composition::KaijoTarget t;
    static_cast<ElementKey&>(t) = key.upTo(kind);
    const db::Where w = t.composition(kind, company::Scope::Element);
    const QVariant order = gConn->scalar(QStringLiteral("select min(順番) from ") +
                                             db::quoted(company::level(kind).compositionTable) + QStringLiteral(" where ") +
                                             w.sql,
                                         w.params);
    EXPECT_FALSE(order.isNull()) << key.codes().join(QLatin1Char(' ')).toStdString();
    if (order.isNull()) return false;
    t.sentakuGyou = order.toInt() - 1;
    composition::removeElement(*gConn, kind, t);
    return true;
}

std::optional<std::pair<Kind, ElementKey>> namedElement(const QString& style, const QString& kitei, const QString& name) {
    static const QRegularExpression codes(QStringLiteral("〔[^〕]*〕"));
    static const QRegularExpression form(
        QStringLiteral("^第([０-９]+)(章|条)（.*?）((?:第[０-９]+[項号]|[①-⑳●]|[ァ-ヶ■])*)(?:全体)?$"));
    static const QRegularExpression designation(QStringLiteral("第([０-９]+)([項号])|([①-⑳●])|([ァ-ヶ■])"));
    QString plain = name;
    plain.remove(codes);
    const QRegularExpressionMatch m = form.match(plain);
    if (!m.hasMatch()) return std::nullopt;
    // Each level's element by its number among those of the level above it.
    Kind kind = m.captured(2) == QStringLiteral("章") ? Kind::Chapter : Kind::Article;
    ElementKey key = ElementKey::fromCodes(style, kitei, {});
    auto find = [&](Kind within, Kind level, int number) -> bool {
        db::Where w = key.composition(within, company::Scope::Subtree);
        w.eq(company::kindColumn(), company::kindCode(level)).eq(company::numberColumn(), number);
        const db::Recordset rs = gConn->query(
            QStringLiteral("select * from %1 where ").arg(db::quoted(company::documentTable())) + w.sql, w.params);
        if (rs.isEmpty()) return false;
        key = ElementKey::fromRow(rs, 0).upTo(level);
        kind = level;
        return true;
    };
    if (!find(Kind::Title, kind, m.captured(1).normalized(QString::NormalizationForm_KC).toInt())) return std::nullopt;
    for (auto it = designation.globalMatch(m.captured(3)); it.hasNext();) {
        const QRegularExpressionMatch d = it.next();
        Kind level = Kind::Paragraph;
        int number = 0;
        if (!d.captured(1).isEmpty()) {
            level = d.captured(2) == QStringLiteral("項") ? Kind::Paragraph : Kind::Item;
            number = d.captured(1).normalized(QString::NormalizationForm_KC).toInt();
        } else {
            level = d.captured(3).isEmpty() ? Kind::Kana : Kind::Circled;
            const QString label = d.captured(3).isEmpty() ? d.captured(4) : d.captured(3);
            for (int n = 1; n <= 20 && !number; ++n)
                if ((level == Kind::Circled ? exporting::maruLabelOf(n) : exporting::irohaLabelOf(n)) == label) number = n;
        }
        if (!find(kind, level, number)) return std::nullopt;
    }
    return std::make_pair(kind, key);
}

bool takeOutNamed(const QString& style, const QString& kitei, const QStringList& names) {
    std::vector<std::pair<Kind, ElementKey>> found;
    for (const QString& n : names) {
        const auto e = namedElement(style, kitei, n);
        EXPECT_TRUE(e) << n.toStdString();
        if (!e) return false;
        found.push_back(*e);
    }
    for (auto it = found.crbegin(); it != found.crend(); ++it)
        if (!takeOut(it->first, it->second)) return false;
    return true;
}

QStringList listedAfter(const QString& message, const QString& before) {
    const qsizetype at = message.indexOf(before + QStringLiteral("\r"));
    if (at < 0) return {};
    QStringList out;
    for (const QString& line : message.mid(at + before.size() + 1).split(QStringLiteral("\r"))) {
        if (line.isEmpty()) break;
        out << line;
    }
    if (!out.isEmpty() && out.last().startsWith(QStringLiteral("ほか"))) out.removeLast();
    return out;
}

void choose(ui::DataList* list, const QString& name) {
    const QList<QListWidgetItem*> found = list->findItems(name, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << name.toStdString();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found.front()).center());
}

int lineOf(composition::RowViewForm* v, const QString& kind, const QString& text, int nth) {
    int seen = 0;
    for (int i = 0; i < v->rowCount(); ++i) {
        if (v->shownKind(i) != kind || v->shownText(i).startsWith(QStringLiteral("※上記の続き"))) continue;
        if (nth ? ++seen == nth : v->shownText(i) == text) return i;
    }
    return -1;
}

void act(composition::RowViewForm* v, int line, const QString& action) {
    ASSERT_GE(line, 0);
    v->scrollTo(line);
    const int k = v->elementOf(line);
    ASSERT_GE(k, 0);
    QTest::mouseClick(v->Option1[k], Qt::LeftButton);
    ASSERT_NO_FATAL_FAILURE(testing_support::pick(v->DataCombo1[k], action));
    QTest::mouseClick(v->Command1, Qt::LeftButton);
}

int closeRowView(QDialog* d) {
    auto* v = static_cast<composition::RowViewForm*>(d);
    showActive(v);
    QTest::mouseClick(v->Command2, Qt::LeftButton);
    return 0;
}

}  // namespace export_test
