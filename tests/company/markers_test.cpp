// A text's markers given new codes in one reading (company::renamedMarkers), as the import and a
// recode of a regulation carry them; whether a text holds a mark, read from the text and as a
// condition on a column of stored texts.

#include <gtest/gtest.h>

#include <QHash>
#include <QTemporaryDir>
#include <algorithm>

#include "company/Markers.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

// Every copy of a whole marker of the mark whose code is mapped takes the code it maps to, in one
// reading (a code mapped to one that is mapped again is not renamed twice; the mark that closes one
// marker may open the next); markers of other marks, codes not mapped, stray marks and a marker
// cut short stay as they are.
TEST(RenamedMarkers, EachWholeMarkerOfTheMarkTakesItsNewCodeOnce) {
    const QHash<QString, QString> codes = {{s("0001"), s("0002")}, {s("0002"), s("0003")}};
    const struct {
        const char* text;
        const char* renamed;
    } cases[] = {
        {"◆0001◆の規定", "◆0002◆の規定"},
        {"◆0001◆及び◆0001◆", "◆0002◆及び◆0002◆"},
        {"◆0001◆又は◆0002◆", "◆0002◆又は◆0003◆"},
        {"◆0001◆0002◆", "◆0002◆0003◆"},
        {"◆0004◆の規定", "◆0004◆の規定"},
        {"★0001★と☆0001☆", "★0001★と☆0001☆"},
        {"◆01◆0001◆", "◆01◆0002◆"},
        {"第３条◆000", "第３条◆000"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(company::renamedMarkers(s(c.text), company::kReferenceMark, codes), s(c.renamed)) << c.text;
    EXPECT_EQ(company::renamedMarkers(s("◆0001◆"), company::kReferenceMark, {}), s("◆0001◆"));
    EXPECT_EQ(company::renamedMarkers(s("★0001★と◆0001◆"), company::kPhraseMark, codes), s("★0002★と◆0001◆"));
}

// Whether a text holds any of the marks: read from the text, and as the condition on a column
// that selects the stored texts, which agree on every text, the marks at either end of it, a
// stray mark, NULL and no marks at all.
TEST(HoldsAnyOf, TheTextAndTheColumnConditionAgree) {
    const struct {
        const char* text;  // null: NULL stored
        const char* held;  // the marks it holds
    } cases[] = {
        {"★0001★の日", "★"},
        {"★", "★"},
        {"前に☆", "☆"},
        {"☆0001☆", "☆"},
        {"◆0001◆の規定", "◆"},
        {"始めと終わり◆", "◆"},
        {"★0001★と☆0030☆と◆0001◆", "★☆◆"},
        {"✩と✭と◇は印に似た字", ""},
        {"記号なし", ""},
        {"", ""},
        {nullptr, ""},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    auto conn = db::Connection::create(dir.filePath(QStringLiteral("marks.db")));
    conn->execute(QStringLiteral("create table \"本文表\" (ID integer primary key, \"本文\" text)"));
    for (int i = 0; i < int(std::size(cases)); ++i)
        conn->execute(QStringLiteral("insert into \"本文表\" values (?, ?)"),
                      {i, cases[i].text ? QVariant(QString::fromUtf8(cases[i].text)) : QVariant()});
    auto selected = [&](const QString& marks) {
        const db::Where w = company::columnHoldsAnyOf(QStringLiteral("本文"), marks);
        const db::Recordset rs = conn->query(QStringLiteral("select ID from \"本文表\" where ") + w.sql, w.params);
        QList<int> out;
        for (int r = 0; r < rs.RecordCount(); ++r) out << rs.valueAt(r, 0).toInt();
        return out;
    };
    const QString markSets[] = {company::kPhrasesFlagMarks, company::kReferencesFlagMarks,
                                QString(company::kPhraseMark), QString(company::kBasicMark) + company::kReferenceMark,
                                QString()};
    for (const QString& marks : markSets) {
        SCOPED_TRACE(marks.toStdString());
        QList<int> expected;
        for (int i = 0; i < int(std::size(cases)); ++i) {
            const QString held = QString::fromUtf8(cases[i].held);
            const bool holds = std::any_of(marks.begin(), marks.end(), [&](QChar m) { return held.contains(m); });
            const QString text = cases[i].text ? QString::fromUtf8(cases[i].text) : QString();
            EXPECT_EQ(company::holdsAnyOf(text, marks), holds) << (cases[i].text ? cases[i].text : "NULL");
            if (holds) expected << i;
        }
        EXPECT_EQ(selected(marks), expected);
    }
}

}  // namespace
