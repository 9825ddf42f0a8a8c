#include "DictFixture.h"

#include "company/Levels.h"
#include "globals/Globals.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

namespace dict_test {

void DictTest::SetUp() {
    ProgramFolder::SetUp();
    openEmptyCompany(QStringLiteral("テスト会社"));
    insert(QStringLiteral("文章形式"), {{"Code", "1"}, {"文章形式", QStringLiteral("である調")}});
    insert(QStringLiteral("文章形式"), {{"Code", "2"}, {"文章形式", QStringLiteral("ですます調")}});
    gBunshoCode = QStringLiteral("1");
}

void DictTest::TearDown() {
    for (QString* v : {&gBunshoCode, &gKiteiCode, &gKiteiCodeCombo, &gShoCode, &gJoCode, &gKouCode, &gGouCode,
                       &gMaruCode, &gIrohaCode, &gShubetsu, &gBunshoShubetsu})
        v->clear();
    ProgramFolder::TearDown();
}

void DictTest::insert(const QString& table, const Values& values) {
    QStringList cols, marks;
    QVariantList params;
    for (const auto& [c, v] : values) {
        cols << QStringLiteral("\"%1\"").arg(QString::fromUtf8(c));
        marks << QStringLiteral("?");
        params << v;
    }
    gConn->execute(QStringLiteral("insert into \"%1\" (%2) values (%3)")
                       .arg(table, cols.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
                   params);
}

QStringList DictTest::rows(const QString& sql, const QVariantList& params) {
    QStringList out;
    const db::Recordset rs = gConn->query(sql, params);
    for (int r = 0; r < rs.RecordCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < rs.fieldCount(); ++c) cells << rs.valueAt(r, c).toString();
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

QVariant DictTest::scalar(const QString& sql, const QVariantList& params) { return gConn->scalar(sql, params); }

void DictTest::kitei(const QString& style, const QString& code, const QString& name, const QString& formal,
                     const QString& kind) {
    insert(QStringLiteral("規程"), {{"文章形式Code", style},
                                    {"Code", code},
                                    {"規程", name},
                                    {"正式名称", formal.isEmpty() ? name : formal},
                                    {"文章種別", kind}});
}

void DictTest::chapter(const QString& style, const QString& kitei, const QString& code, const QString& title) {
    insert(QStringLiteral("章"), {{"文章形式Code", style}, {"規程Code", kitei}, {"Code", code}, {"章", title}});
}

void DictTest::article(const QString& style, const QString& kitei, const QString& sho, const QString& code,
                       const QString& heading) {
    insert(QStringLiteral("条"), {{"文章形式Code", style},
                                  {"規程Code", kitei},
                                  {"章Code", sho},
                                  {"Code", code},
                                  {"条", heading},
                                  {"正式名称", heading},
                                  {"選択フラグ", 1}});
}

void DictTest::piece(company::Kind kind, const QString& style, const QString& kitei, const QStringList& codes,
                     const QString& text, const QString& ketsugou) {
    const company::ElementKey key = company::ElementKey::fromCodes(style, kitei, codes);
    QStringList cols{QStringLiteral("\"文章形式Code\""), QStringLiteral("\"規程Code\"")};
    QVariantList params{style, kitei};
    const company::Level& L = company::level(kind);
    for (company::Kind a : L.ancestors) {
        cols << QStringLiteral("\"%1\"").arg(company::level(a).codeColumn);
        params << key.code(a);
    }
    cols << QStringLiteral("Code") << QStringLiteral("\"%1\"").arg(L.textColumn) << QStringLiteral("結合")
         << QStringLiteral("改行") << QStringLiteral("テンプレート") << QStringLiteral("選択フラグ");
    params << key.code(kind) << text << ketsugou << (ketsugou == QStringLiteral("1") ? 1 : 0) << QStringLiteral("0")
           << 1;
    QStringList marks;
    for (int i = 0; i < cols.size(); ++i) marks << QStringLiteral("?");
    gConn->execute(QStringLiteral("insert into \"%1\" (%2) values (%3)")
                       .arg(L.table, cols.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
                   params);
}

void DictTest::smallDictionary() {
    const QString s1 = QStringLiteral("1");
    kitei(s1, QStringLiteral("01"), QStringLiteral("就業規則"));
    kitei(s1, QStringLiteral("70"), QStringLiteral("ユーザー規程"));
    kitei(QStringLiteral("2"), QStringLiteral("01"), QStringLiteral("就業規則（ですます）"));
    chapter(s1, QStringLiteral("01"), QStringLiteral("10"), QStringLiteral("第十の章"));
    chapter(s1, QStringLiteral("01"), QStringLiteral("9"), QStringLiteral("第九の章"));
    article(s1, QStringLiteral("01"), QStringLiteral("10"), QStringLiteral("0002"), QStringLiteral("適用範囲"));
    article(s1, QStringLiteral("01"), QStringLiteral("10"), QStringLiteral("0001"), QStringLiteral("目的"));
    using company::Kind;
    const Kind p = Kind::Paragraph, i = Kind::Item, m = Kind::Circled, k = Kind::Kana;
    const QString c = QStringLiteral("10"), a = QStringLiteral("0001");
    piece(p, s1, QStringLiteral("01"), {c, a, QStringLiteral("02")}, QStringLiteral("第二項の一"), QStringLiteral("1"));
    piece(p, s1, QStringLiteral("01"), {c, a, QStringLiteral("02")}, QStringLiteral("第二項の二"), QStringLiteral("2"));
    piece(p, s1, QStringLiteral("01"), {c, a, QStringLiteral("01")}, QStringLiteral("第一項"));
    piece(i, s1, QStringLiteral("01"), {c, a, QStringLiteral("02"), QStringLiteral("01")}, QStringLiteral("第一号"));
    piece(i, s1, QStringLiteral("01"), {c, a, QStringLiteral("02"), QStringLiteral("02")}, QStringLiteral("第二号"));
    piece(m, s1, QStringLiteral("01"), {c, a, QStringLiteral("02"), QStringLiteral("01"), QStringLiteral("01")},
          QStringLiteral("丸一"));
    piece(k, s1, QStringLiteral("01"),
          {c, a, QStringLiteral("02"), QStringLiteral("01"), QStringLiteral("01"), QStringLiteral("01")},
          QStringLiteral("イの一"));
}

}  // namespace dict_test
