// The documents of the template: every regulation composed whole, built and replaced in
// both styles, prints every reference.

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSet>

#include "company/Markers.h"
#include "composition/Compose.h"
#include "composition/Kaijo.h"
#include "export/DocumentData.h"
#include "export/Replacement.h"
#include "export/CreationOrder.h"
#include "export/References.h"
#include "export/Wording.h"
#include "globals/Globals.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "support/Fixtures.h"

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

class TemplateDocuments : public testing_support::ProgramFolder, public ::testing::WithParamInterface<QString> {
protected:
    void SetUp() override {
        ProgramFolder::SetUp();
        openCompany();
    }

    // Composes and builds every regulation of the template in the style, then replaces the
    // settings of each; returns the codes of the references reported as unresolved.
    QStringList buildAll(const QString& style) {
        QStringList regulations;
        db::Recordset rs = gConn->query(QStringLiteral("select Code from 規程 where 文章形式Code = ? order by Code"), {style});
        for (int r = 0; r < rs.RecordCount(); ++r) regulations << rs.valueAt(r, 0).toString();
        EXPECT_GE(regulations.size(), 5);
        for (const QString& code : regulations) {
            EXPECT_EQ(composition::composeWholeRegulation(*gConn, style, code).text, QString());
            exporting::createDocumentData(*gConn, style, code, true);
            gConn->execute(QStringLiteral("insert into 施行日 (文章形式Code, 規程Code, 年月日) values (?, ?, '2026/4/1')"),
                           {style, code});
        }
        QStringList unresolved;
        for (const QString& code : regulations) {
            EXPECT_EQ(exporting::creationOrder(*gConn, code).markers, QString()) << code.toStdString();
            exporting::runReplacement(*gConn, style, code, [&](const QString& ref) { unresolved << code + ref; });
            // Composed whole, no text is worded against what is not selected.
            EXPECT_EQ(exporting::keptWording(*gConn, style, code).worded, QStringList()) << code.toStdString();
        }
        return unresolved;
    }
};

TEST_P(TemplateDocuments, EveryReferencePrintsUntilItsTargetIsRemoved) {
    const QString style = GetParam();
    EXPECT_EQ(buildAll(style), QStringList());
    db::Recordset rs = gConn->query(QStringLiteral("select 規程Code, 順番, 本文 from 作成データ where 文章形式Code = ? "
                                                   "order by 規程Code, 順番"),
                                    {style});
    QStringList left;
    for (int r = 0; r < rs.RecordCount(); ++r)
        if (rs.valueAt(r, 2).toString().contains(company::kReferenceMark))
            left << rs.valueAt(r, 0).toString() + QLatin1Char(':') + rs.valueAt(r, 2).toString();
    EXPECT_EQ(left, QStringList());
    EXPECT_GT(rs.RecordCount(), 500);
    // Every article prints its heading: the dictionary's 正式名称.
    EXPECT_EQ(gConn->scalar(QStringLiteral("select count(*) from 作成データ d where d.文章形式Code = ? and d.種別 = '3'"),
                            {style})
                  .toInt(),
              gConn->scalar(QStringLiteral("select count(*) from 作成データ d join 条 j on j.文章形式Code = d.文章形式Code "
                                           "and j.規程Code = d.規程Code and j.章Code = d.章Code and j.Code = d.条Code "
                                           "where d.文章形式Code = ? and d.種別 = '3' and d.本文 = j.正式名称 "
                                           "and d.本文 <> ''"),
                            {style})
                  .toInt());

    // Removing the article a reference points at leaves the reference unresolved: it reports
    // and keeps its marker instead of printing a wrong number.
    const QString kitei = QStringLiteral("01");
    // A reference of the regulation to an article of its own, held outside that article.
    db::Recordset ref = gConn->query(
        QStringLiteral("select Code, 条Code, 変換参照■章Code, 変換参照■条Code from 変数テーブル番号 where 規程Code = ? "
                       "and 変換参照■規程Code = 規程Code and 変換参照■種別 = '3' and 条Code <> 変換参照■条Code "
                       "order by Code"),
        {kitei});
    ASSERT_FALSE(ref.isEmpty());
    const QString code = ref.valueAt(0, 0).toString();
    const QVariant order = gConn->scalar(
        QStringLiteral("select 順番 from 作成データ補助～条 where 文章形式Code = ? and 規程Code = ? and 種別 = '3' "
                       "and 条Code = ?"),
        {style, kitei, ref.valueAt(0, 3)});
    ASSERT_TRUE(order.isValid());
    composition::KaijoTarget target;
    target.bunshoCode = style;
    target.kiteiCode = kitei;
    target.shoCode = ref.valueAt(0, 2).toString();
    target.joCode = ref.valueAt(0, 3).toString();
    target.sentakuGyou = order.toInt() - 1;
    Kaijo03(*gConn, target);

    exporting::createDocumentData(*gConn, style, kitei, false);
    QStringList unresolved;
    exporting::runReplacement(*gConn, style, kitei, [&](const QString& c) { unresolved << c; });
    EXPECT_TRUE(unresolved.contains(code)) << unresolved.join(QLatin1Char(' ')).toStdString();
    const QVariant kept = gConn->scalar(
        QStringLiteral("select count(*) from 作成データ where 文章形式Code = ? and 規程Code = ? and 本文 like ?"),
        {style, kitei, QStringLiteral("%") + company::refMarker(code) + QStringLiteral("%")});
    EXPECT_GE(kept.toInt(), 1);
}

// The numbers the dictionary gives a 項 or 号 of the regulation itself follow the document:
// with an element named deselected (選択解除), データ作成 and 置換 print the new numbers in the
// form the sentence needs (前項第２号, 同項第２号, 第１項又は第２号) and report a reference whose
// target went, which keeps its marker.
TEST_P(TemplateDocuments, DeselectingAnElementRenumbersWhatNamesIt) {
    const QString style = GetParam();
    EXPECT_EQ(buildAll(style), QStringList());
    struct Printed {
        const char* article;
        const char* paragraph;
        const char* item;  // "" for the paragraph's own text
        const char* text;  // what its text holds after 置換
    };
    const struct {
        const char* regulation;
        company::Kind kind;  // what is deselected, at these codes
        const char* article;
        const char* paragraph;
        const char* item;
        std::vector<Printed> printed;
        QStringList unresolved;  // the codes reported, in order
    } rows[] = {
        {"01", company::Kind::Paragraph, "0065", "02", "",
         {{"0065", "07", "", "第４項の通算の期間"}, {"0065", "08", "", "従業員が第４項の申込み"},
          {"0061", "05", "", "第６５条第４項の規定により期間の定めのない労働契約に転換した従業員のうち"}},
         {}},
        {"01", company::Kind::Paragraph, "0061", "01", "",
         {{"0062", "01", "03", "◆0151◆に定める退職の日が到来したとき（同条の規定により引き続き雇用されるときを除く。）"}},
         {s("0135"), s("0164"), s("0151")}},
        {"02", company::Kind::Item, "0016", "02", "02",
         {{"0016", "03", "", "前項第２号の方法による支払を従業員に示すときは、同項に掲げる他の方法もあわせて示し、"
                             "同項第２号の資金移動業者"},
          {"0016", "04", "", "第２項第２号の方法により"}},
         {}},
        {"02", company::Kind::Item, "0020", "01", "02",
         {{"0020", "02", "", "前項の日割りで計算した額は"},
          {"0020", "02", "", "又は同項第２号の休業"},
          {"0020", "04", "", "第１項第３号の賃金計算期間の基本給及び前条第２項の手当については、第２項の在籍した日"}},
         {}},
        {"03", company::Kind::Paragraph, "0030", "02", "",
         {{"0030", "04", "", "第１項又は◆0123◆に違反する"}, {"0030", "05", "", "第１項及び◆0205◆の言動"}},
         {s("0123"), s("0205")}},
    };
    for (const auto& row : rows) {
        const QString kitei = s(row.regulation);
        const std::string what = row.regulation + std::string(" ") + row.article + "/" + row.paragraph + "/" + row.item;
        db::takenBack(*gConn, [&] {
            composition::KaijoTarget target;
            target.bunshoCode = style;
            target.kiteiCode = kitei;
            target.joCode = s(row.article);
            target.kouCode = s(row.paragraph);
            target.gouCode = s(row.item);
            target.shoCode = gConn->scalar(s("select 章Code from 作成データ補助～条 where 文章形式Code = ? and 規程Code = ? "
                                             "and 条Code = ? and 種別 = '3'"),
                                           {style, kitei, target.joCode})
                                 .toString();
            const db::Where element = target.composition(row.kind, company::Scope::Element);
            const QVariant order = gConn->scalar(
                s("select min(順番) from %1 where ").arg(db::quoted(company::level(row.kind).compositionTable)) +
                    element.sql,
                element.params);
            ASSERT_TRUE(order.isValid() && !order.isNull()) << what;
            target.sentakuGyou = order.toInt() - 1;
            composition::removeElement(*gConn, row.kind, target);
            exporting::createDocumentData(*gConn, style, kitei, false);
            QStringList unresolved;
            exporting::runReplacement(*gConn, style, kitei, [&](const QString& c) { unresolved << c; });
            EXPECT_EQ(unresolved, row.unresolved) << what;
            for (const Printed& p : row.printed) {
                db::Recordset lines = gConn->query(
                    s("select 本文 from 作成データ where 文章形式Code = ? and 規程Code = ? and 条Code = ? and 項Code = ? "
                      "and 号Code = ? and 種別 = ? order by 順番"),
                    {style, kitei, s(p.article), s(p.paragraph), s(p.item), *p.item ? s("5") : s("4")});
                QString text;
                for (int r = 0; r < lines.RecordCount(); ++r) text += lines.valueAt(r, 0).toString();
                EXPECT_TRUE(text.contains(s(p.text))) << what << ": " << text.toStdString() << "\n" << p.text;
            }
        });
    }

    // The way out of the creation-order refusal takes what names an element it takes: a 号
    // that comes to refer to a regulation not built takes the 項 that names it.
    exporting::createDocumentData(*gConn, style, s("02"), false);
    db::takenBack(*gConn, [&] {
        const QVariant id = gConn->scalar(s("select min(ID) from 作成データ where 文章形式Code = ? and 規程Code = '02' "
                                            "and 条Code = '0016' and 項Code = '02' and 号Code = '03' and 種別 = '5'"),
                                          {style});
        gConn->execute(s("update 作成データ set 本文 = 本文 || '◆9999◆' where ID = ?"), {id});
        gConn->execute(s("insert into 変数テーブル番号 (Code, 規程Code, 章Code, 条Code, 項Code, 号Code, 号の細分丸Code, "
                         "号の細分イロハCode, 結合, 種別, 変換参照■規程Code, 変換参照■種別) "
                         "values ('9999', '02', ?, '0016', '02', '03', '', '', '', '5', '99', '1')"),
                       {gConn->scalar(s("select 章Code from 作成データ where 文章形式Code = ? and 規程Code = '02' and "
                                        "条Code = '0016' and 種別 = '3'"),
                                      {style})});
        const QStringList named = exporting::creationOrder(*gConn, s("02")).deselect;
        EXPECT_TRUE(named.contains(s("第１６条（賃金の支払方法）第３項〔条0016・項03〕"))) << named.join(s(" ")).toStdString();
    });
}

// The way out of the creation-order refusal, followed over the shipped dictionary, never
// leaves an article whose first 項 (a 項 whose first 号) is worded against the one before it:
// for each regulation composed whole and built alone, and for each 項 and 号 before such
// wording made to refer to a regulation not built, the elements the refusal names are taken
// from its document data as the removal would take them.
TEST_P(TemplateDocuments, NoWayOutLeavesAListOpeningWithWordsAgainstWhatWent) {
    const QString style = GetParam();
    QStringList regulations;
    db::Recordset rs = gConn->query(s("select Code from 規程 where 文章形式Code = ? order by Code"), {style});
    for (int r = 0; r < rs.RecordCount(); ++r) regulations << rs.valueAt(r, 0).toString();
    for (const QString& code : regulations)
        ASSERT_EQ(composition::composeWholeRegulation(*gConn, style, code).text, QString());

    static const QRegularExpression againstParagraph(s("前(各|[0-9０-９]+|[一二三四五六七八九])?項")),
        againstItem(s("前(各|[0-9０-９]+|[一二三四五六七八九])?号")), introducing(s("次の各号|次に掲げる"));
    // The document data of a regulation: each element by where it stands (第N条, 第N条第M項, ...),
    // with its row, its text (every piece) and the name of its parent, in document order.
    struct Element {
        QString name, parent, text;
        qint64 id = 0;
        QString kind, sho, jo, kou, gou;
    };
    auto document = [&](const QString& code) {
        std::vector<Element> out;
        db::Recordset lines = gConn->query(
            s("select 種別, 番号, 章Code, 条Code, 項Code, 号Code, 本文, ID from 作成データ "
              "where 文章形式Code = ? and 規程Code = ? order by 順番"),
            {style, code});
        QString chapter, article, paragraph, item, circled;
        for (int r = 0; r < lines.RecordCount(); ++r) {
            const QString kind = lines.valueAt(r, 0).toString();
            const QString n = lines.valueAt(r, 1).toString();
            // Each level's name (after its parent's, from the article down), and the variable
            // that keeps it for the levels below.
            const struct {
                const char* kind;
                QString* parent;
                QString* own;
                QString name;
            } levels[] = {{"2", nullptr, &chapter, s("第%1章").arg(n)},
                          {"3", &chapter, &article, s("第%1条").arg(n)},
                          {"4", &article, &paragraph, s("第%1項").arg(n)},
                          {"5", &paragraph, &item, s("第%1号").arg(n)},
                          {"6", &item, &circled, exporting::maruLabelOf(n)},
                          {"7", &circled, nullptr, exporting::irohaLabelOf(n)}};
            const auto level =
                std::find_if(std::begin(levels), std::end(levels), [&](const auto& l) { return kind == s(l.kind); });
            if (level == std::end(levels)) continue;
            const QString parent = level->parent ? *level->parent : QString();
            const QString name =
                ((level->parent == &chapter ? QString() : parent) + level->name).normalized(QString::NormalizationForm_KC);
            if (level->own) *level->own = name;
            if (!out.empty() && out.back().name == name) {  // a later piece
                out.back().text += lines.valueAt(r, 6).toString();
                continue;
            }
            out.push_back({name, parent, lines.valueAt(r, 6).toString(), lines.valueAt(r, 7).toLongLong(), kind,
                           lines.valueAt(r, 2).toString(), lines.valueAt(r, 3).toString(),
                           lines.valueAt(r, 4).toString(), lines.valueAt(r, 5).toString()});
        }
        return out;
    };
    // 第８章（賃金）, 第５６条（賃金）第２項第３号 as the elements above name them; the preamble, which
    // opens with no list, as 前文.
    auto element = [](const QString& named) {
        if (named == s("前文")) return named;
        static const QRegularExpression form(
            s("^(第[０-９]+(?:章|条))(?:（.*）)?((?:第[０-９]+項)?(?:第[０-９]+号)?[①-⑳●]?[ァ-ン■]?)〔[^〔〕]+〕$"));
        const QRegularExpressionMatch m = form.match(named);
        return m.hasMatch() ? (m.captured(1) + m.captured(2)).normalized(QString::NormalizationForm_KC) : QString();
    };
    // Follows the way out the refusal gives for the regulation as its document data stand.
    int followed = 0;
    auto follow = [&](const QString& code, const QString& seed) {
        const QStringList named = exporting::creationOrder(*gConn, code).deselect;
        const std::vector<Element> doc = document(code);
        QSet<QString> gone;
        for (const QString& n : named) {
            const QString e = element(n);
            ASSERT_FALSE(e.isEmpty()) << n.toStdString();
            gone.insert(e);
        }
        followed += !named.isEmpty();
        QSet<QString> left, opened;  // what is left; the parents whose first element was seen
        QSet<QString> parents, parentsLeft;  // the elements with children, and those with one left
        for (const Element& e : doc) parents.insert(e.parent);
        for (const Element& e : doc) {
            if (gone.contains(e.name) || (!e.parent.isEmpty() && !left.contains(e.parent))) continue;
            left.insert(e.name);
            parentsLeft.insert(e.parent);
            if ((e.kind == s("4") || e.kind == s("5")) && !opened.contains(e.parent)) {
                opened.insert(e.parent);
                const QRegularExpression& against = e.kind == s("4") ? againstParagraph : againstItem;
                EXPECT_FALSE(e.text.contains(against))
                    << code.toStdString() << " " << seed.toStdString() << ": " << e.name.toStdString() << " "
                    << e.text.toStdString() << "\n" << named.join(s(" ")).toStdString();
            }
        }
        // No 項 or 号 left introducing the elements below it with every one of them gone.
        for (const Element& e : doc)
            EXPECT_FALSE(left.contains(e.name) && e.text.contains(introducing) && parents.contains(e.name) &&
                         !parentsLeft.contains(e.name))
                << code.toStdString() << " " << seed.toStdString() << ": " << e.name.toStdString() << " "
                << e.text.toStdString() << "\n" << named.join(s(" ")).toStdString();
    };
    // Each regulation alone: the references into the others are the way out's.
    for (const QString& code : regulations) {
        db::takenBack(*gConn, [&] {
            exporting::createDocumentData(*gConn, style, code, true);
            follow(code, s("built alone"));
        });
    }
    // Every regulation built: each 項 and 号 before such wording made to refer to one not built,
    // and every element below one that introduces them.
    for (const QString& code : regulations) exporting::createDocumentData(*gConn, style, code, true);
    // The element made to refer to a regulation not built, by a reference of its own.
    auto refer = [&](const QString& code, const Element& e, int n) {
        const QString ref = QString::number(9000 + n);
        gConn->execute(s("update 作成データ set 本文 = 本文 || ? where ID = ?"), {company::refMarker(ref), e.id});
        gConn->execute(s("insert into 変数テーブル番号 (Code, 規程Code, 章Code, 条Code, 項Code, 号Code, "
                         "号の細分丸Code, 号の細分イロハCode, 結合, 種別, 変換参照■規程Code, 変換参照■種別) "
                         "values (?, ?, ?, ?, ?, ?, '', '', '', ?, '99', '1')"),
                       {ref, code, e.sho, e.jo, e.kou, e.gou, e.kind});
    };
    int seeds = 0, introductions = 0;
    for (const QString& code : regulations) {
        const std::vector<Element> doc = document(code);
        for (const Element& e : doc) {
            if ((e.kind != s("4") && e.kind != s("5")) || !e.text.contains(introducing)) continue;
            std::vector<const Element*> below;
            for (const Element& c : doc)
                if (c.parent == e.name) below.push_back(&c);
            if (below.empty()) continue;
            ++introductions;
            db::takenBack(*gConn, [&] {
                for (size_t n = 0; n < below.size(); ++n) refer(code, *below[n], int(n));
                follow(code, e.name + s(" introduces"));
            });
        }
        for (size_t i = 1; i < doc.size(); ++i) {
            const Element& e = doc[i];
            const QRegularExpression& against = e.kind == s("4") ? againstParagraph : againstItem;
            if ((e.kind != s("4") && e.kind != s("5")) || !e.text.contains(against)) continue;
            for (size_t b = 0; b < i; ++b) {
                const Element& before = doc[b];
                if (before.kind != e.kind || before.parent != e.parent) continue;
                ++seeds;
                db::takenBack(*gConn, [&] {
                    refer(code, before, 0);
                    follow(code, before.name);
                });
            }
        }
    }
    EXPECT_GT(seeds, 100);
    EXPECT_GT(introductions, 20);
    EXPECT_GT(followed, seeds);
}

// A regulation built alone before the regulations it refers to is refused, and the refusal
// names every reference with where it leads, listed with 「、」: a reference to a regulation as a
// whole (02's 「別に定める退職金規程による」) as the line that holds it names it, never by its
// marker alone.
TEST_P(TemplateDocuments, TheCreationOrderRefusalNamesWhereEachReferenceLeads) {
    const QString style = GetParam();
    const struct {
        const char* code;
        const char* head;  // the refusal up to what to build first
    } cases[] = {
        {"02", "他の規則・規程等を参照している条文があります。\r"
               "退職金規程（◆0114◆ 退職金規程）\r"
               "先に参照先の規則・規程等を作成してください。\r\r"
               "参照している箇所：\r"
               "第２６条第１項〔条0026・項01〕の◆0114◆（退職金規程）\r\r"},
        {"03", "他の規則・規程等を参照している条文があります。\r"
               "就業規則（◆0138◆ 「定義」の条〔条0003〕、◆0139◆ 「定義」の条〔条0003〕）\r"
               "退職金規程（◆0146◆ 退職金規程）\r"
               "先に参照先の規則・規程等を作成してください。\r\r"
               "参照している箇所：\r"
               "第２条第３項〔条0002・項03〕の◆0138◆（就業規則「定義」の条〔条0003〕）\r"
               "第２条第３項〔条0002・項03〕の◆0139◆（就業規則「定義」の条〔条0003〕）\r"
               "第３１条第４項〔条0031・項04〕の◆0146◆（退職金規程）\r\r"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        db::takenBack(*gConn, [&] {
            ASSERT_EQ(composition::composeWholeRegulation(*gConn, style, s(c.code)).text, QString());
            exporting::createDocumentData(*gConn, style, s(c.code), true);
            const QString message = exporting::creationOrderMessage(exporting::creationOrder(*gConn, s(c.code)));
            EXPECT_TRUE(message.startsWith(s(c.head))) << message.toStdString();
            static const QRegularExpression markersAlone(s("^(◆[0-9]+◆)+$"));
            for (const QString& line : message.split(QLatin1Char('\r')))
                EXPECT_FALSE(markersAlone.match(line).hasMatch()) << line.toStdString();
        });
    }
}

INSTANTIATE_TEST_SUITE_P(Styles, TemplateDocuments, ::testing::Values(QStringLiteral("1"), QStringLiteral("2")),
                         [](const auto& info) { return info.param == QLatin1String("1") ? "dearu" : "desumasu"; });

}  // namespace
