// A regulation of the user's composed in both writing styles, each style's text with a phrase
// inserted of its own under one label and one phrase both texts share: each style offers the
// phrases its own texts use, so that the value the clerk sets in the phrase settings is the
// one that style's document prints. The article chooser's count of 担当者 and the list of
// embedded phrases follow the same rule.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>

#include "PhrasesFixture.h"
#include "app/frmMain01.h"
#include "composition/Compose.h"
#include "dictionary/Entries.h"
#include "export/frmExport.h"
#include "globals/Globals.h"
#include "phrases/ExcelLists.h"
#include "phrases/Goku.h"
#include "phrases/frmGokusentakuSub.h"
#include "phrases/frmGokusentaku_01.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DataBound.h"
#include "support/Checks.h"
#include "support/Fixtures.h"
#include "support/Xlsx.h"

namespace phrases_test {
namespace {

using company::ElementKey;
using company::Kind;
using testing_support::clickLikeAPerson;

const QString kKitei = QStringLiteral("71");

// What a style's texts say, with the phrase each inserts (its label; empty: the marker of the
// phrase the other style inserted, typed into this text).
struct Paragraph {
    const char* code;
    const char* before;
    const char* after;
    const char* label;
};

// The regulation 七一規程 in both styles, as the dictionary editors store it: its record,
// chapter 01 総則, article 7000 手当 and two paragraphs; 語句の挿入 gives each phrase the next
// free Code, so that the two texts' 月額 are two rows, while the second paragraph's phrase,
// inserted in である調, is typed into the ですます調 text as its marker.
class BothStyles : public testing_support::ProgramFolder, public testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        ProgramFolder::SetUp();
        main = std::make_unique<app::frmMain01>();
        gMainForm = main.get();
        openCompany();
        ASSERT_NO_FATAL_FAILURE(build(kKitei, s("七一規程"), s("月額")));
        gConn->execute(s("insert into 施行日 (文章形式Code, 規程Code, 年月日) values ('1', ?, '2026/4/1')"), {kKitei});
        ASSERT_NO_FATAL_FAILURE(testing_support::showActive(static_cast<QWidget*>(main.get())));
        main->Form_Activate();
    }
    // The regulation in both styles, its first paragraph's phrase labelled `label` in each, and
    // composed whole in both.
    void build(const QString& kitei, const QString& name, const QString& label) {
        m_codes.clear();
        for (const QString style : {QStringLiteral("1"), QStringLiteral("2")}) {
            gConn->execute(s("insert into 規程 (文章形式Code, Code, 規程, 変更フラグ, 正式名称, 選択フラグ, 文章種別) "
                             "values (?, ?, ?, 1, ?, 0, '1')"),
                           {style, kitei, name, name});
            store(Kind::Chapter, ElementKey::fromCodes(style, kitei, {s("01")}), s("総則"));
            store(Kind::Article, ElementKey::fromCodes(style, kitei, {s("01"), s("7000")}), s("手当"));
        }
        const QByteArray first = label.toUtf8();
        const Paragraph plain[] = {{"70", "通勤手当は、月額", "円とする。", first.constData()},
                                   {"71", "支給日は、毎月", "日とする。", "支給日"}};
        const Paragraph polite[] = {{"70", "通勤手当は、月額", "円とします。", first.constData()},
                                    {"71", "支給日は、毎月", "日とします。", nullptr}};
        for (const Paragraph& p : plain) paragraph(kitei, s("1"), p);
        for (const Paragraph& p : polite) paragraph(kitei, s("2"), p);
        for (const QString style : {QStringLiteral("1"), QStringLiteral("2")})
            ASSERT_EQ(composition::composeWholeRegulation(*gConn, style, kitei).text, QString());
    }
    void TearDown() override {
        gMainForm = nullptr;
        main.reset();
        ProgramFolder::TearDown();
    }
    static void store(Kind kind, const ElementKey& key, const QString& text,
                      const dictionary::NewVariables& inserted = {}) {
        dictionary::PieceValues v;
        v.text = text;
        v.formalName = text;
        v.templateNo = s("0");
        ASSERT_FALSE(dictionary::pieceRefusal(*gConn, kind, key, std::nullopt, v, inserted));
        db::inTransaction(*gConn, [&] { dictionary::storePiece(*gConn, kind, key, std::nullopt, v, inserted); });
    }
    // A paragraph of the article in the style; the phrase inserted takes the next free Code.
    void paragraph(const QString& kitei, const QString& style, const Paragraph& p) {
        const QString code = p.label ? dictionary::nextPhraseCode(*gConn, kitei, {}) : m_codes.value(s("支給日"));
        dictionary::NewVariables inserted;
        if (p.label) {
            inserted.phrases.push_back({code, s(p.label)});
            m_codes.insert(s(p.label) + style, code);
            if (!m_codes.contains(s(p.label))) m_codes.insert(s(p.label), code);
        } else {
            m_codes.insert(s("支給日") + style, code);
        }
        store(Kind::Paragraph, ElementKey::fromCodes(style, kitei, {s("01"), s("7000"), s(p.code)}),
              s(p.before) + s("★") + code + s("★") + s(p.after), inserted);
    }
    // The Code of the phrase of the label that the style's text holds.
    QString codeOf(const char* label, const QString& style) const { return m_codes.value(s(label) + style); }

    // The style's document lines of the article after 置換, as the export window leaves them.
    QStringList printed(const QString& style) {
        return rows(s("select 本文 from 作成データ where 文章形式Code = ? and 規程Code = ? and 種別 = '4' order by 順番"),
                    {style, kKitei});
    }
    QStringList rows(const QString& sql, const QVariantList& params = {}) {
        return testing_support::queryLines(*gConn, sql, params);
    }

    std::unique_ptr<app::frmMain01> main;
    QHash<QString, QString> m_codes;
};

// The rows the phrase settings offer: label, value, Code.
QStringList offered(const phrases::frmGokusentaku_01* w) {
    QStringList out;
    for (int i = 0; i < w->shownRows(); ++i)
        out << w->Label2[i]->text() + "|" + w->Text1[i]->text() + "|" + w->Label3[i]->text();
    return out;
}

// Types a value into the box of the row that shows the label, as a clerk does: a click into it,
// Ctrl+A over what it shows, then the keys.
void typeInto(phrases::frmGokusentaku_01* w, const QString& label, const QString& value) {
    for (int i = 0; i < w->shownRows(); ++i) {
        if (w->Label2[i]->text() != label) continue;
        clickLikeAPerson(w->Text1[i]);
        ASSERT_EQ(QApplication::focusWidget(), w->Text1[i]);
        QTest::keyClick(w->Text1[i], Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(w->Text1[i], value);
        ASSERT_EQ(w->Text1[i]->text(), value);
        return;
    }
    ADD_FAILURE() << "no row of " << label.toStdString();
}

// Queues the export window's driver: 規則・規程, the style (0 である調, 1 ですます調) and the regulation
// shown as `name` clicked in its list, then `act`, then 閉じる. The window opens once the main
// window's データをWordへ送る is clicked.
void inTheExportWindow(testing_support::ModalRecorder& modals, int style, const QString& name,
                       const std::function<void(exporting::frmExport*)>& act) {
    modals.drive([=](QDialog* d) {
        auto* w = testing_support::shown<exporting::frmExport>(d);
        if (!w) return 0;
        testing_support::clickOption(w->Option4[0]);
        testing_support::clickOption(w->Option2[style]);
        ui::DataList* list = style == 0 ? w->DataList1 : w->DataList2;
        const QList<QListWidgetItem*> found = list->findItems(name, Qt::MatchExactly);
        EXPECT_EQ(found.size(), 1) << name.toStdString();
        if (found.size() != 1) return 0;
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found.front()).center());
        act(w);
        clickLikeAPerson(w->Command2);  // 閉じる
        return 0;
    });
}

// The clerk's sitting in one style: データをWordへ送る on the main window, 規則・規程, the style and
// 七一規程, データ作成, 埋込語句の設定, chapter 総則 and article 手当 and 次へ, 30,000 for 月額 and 25
// for 支給日 in the first row of each label, 更新 (はい: the window closes), 閉じる, 設定項目の置換,
// 閉じる. Returns the rows the phrase settings offered.
QStringList settle(app::frmMain01& main, int style) {
    testing_support::ModalRecorder modals;
    testing_support::MessageRecorder messages;
    QStringList seen;
    inTheExportWindow(modals, style, s("七一規程"), [](exporting::frmExport* w) {
        clickLikeAPerson(w->Command5);  // データ作成
        clickLikeAPerson(w->Command6);  // 埋込語句の設定
        clickLikeAPerson(w->Command4);  // 設定項目の置換
    });
    modals.drive([&](QDialog* d) {
        auto* w = testing_support::shown<phrases::frmGokusentakuSub>(d);
        if (!w) return 0;
        testing_support::pick(w->DataCombo2, s("総則"));
        QTest::keyClick(w->DataCombo2, Qt::Key_Return);
        testing_support::pick(w->DataCombo3, s("手当"));
        clickLikeAPerson(w->Command1);  // 次へ
        clickLikeAPerson(w->Command2);  // 閉じる
        return 0;
    });
    modals.drive([&](QDialog* d) {
        auto* w = testing_support::shown<phrases::frmGokusentaku_01>(d);
        if (!w) return 0;
        seen = offered(w);
        typeInto(w, s("月額"), s("30,000"));
        typeInto(w, s("支給日"), s("25"));
        clickLikeAPerson(w->Command2);  // 更新, and はい to closing
        return 0;
    });
    clickLikeAPerson(main.Command3);  // データをWordへ送る
    EXPECT_EQ(modals.shown(), (QStringList{s("frmExport"), s("frmGokusentakuSub"), s("frmGokusentaku_01")}));
    EXPECT_EQ(messages.texts().filter(s("置換処理が完了しました。")).size(), 1) << messages.texts().join(s(" / ")).toStdString();
    return seen;
}

TEST_P(BothStyles, EachStyleOffersThePhrasesItsTextsUseAndPrintsTheValueSetThere) {
    const int option = GetParam();
    const QString style = QString::number(option + 1);
    const QString monthly = codeOf("月額", style), day = codeOf("支給日", style);
    // The texts as the editors stored them: one 月額 row each, the 支給日 row shared.
    ASSERT_EQ(rows(s("select Code || '|' || 表示名称 from 変数テーブル語句 where 規程Code = ? order by Code"), {kKitei}),
              (QStringList{s("0001|月額"), s("0002|支給日"), s("0003|月額")}));
    ASSERT_EQ(day, codeOf("支給日", company::otherStyle(style)));
    ASSERT_NE(monthly, codeOf("月額", company::otherStyle(style)));

    QStringList expected{s("月額|★%1★|%1").arg(monthly), s("支給日|★%1★|%1").arg(day)};
    if (monthly > day) std::swap(expected[0], expected[1]);
    EXPECT_EQ(settle(*main, option), expected);
    EXPECT_EQ(printed(style), (option == 0 ? QStringList{s("通勤手当は、月額30,000円とする。"), s("支給日は、毎月25日とする。")}
                                          : QStringList{s("通勤手当は、月額30,000円とします。"), s("支給日は、毎月25日とします。")}));
}

// The list of embedded phrases of a style names the rows its composition's texts use.
TEST_P(BothStyles, TheListOfEmbeddedPhrasesNamesTheStylesOwnRows) {
    const QString style = QString::number(GetParam() + 1);
    phrases::ListRun run = phrases::makePlaceholderList(*gConn, phrases::PlaceholderList::Phrases, style, kKitei);
    ASSERT_EQ(run.status, phrases::ListRun::Made);
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(run.fileName);
    run.book.saveAs(path);
    testing_support::XlsxFile x(path);
    ASSERT_TRUE(x.ok());
    QStringList listed;
    for (int row = 4; row <= x.lastRow(); ++row)
        listed << x.cell(s("A%1").arg(row)).value + "|" + x.cell(s("B%1").arg(row)).value;
    EXPECT_EQ(listed, (QStringList{s("%1|月額").arg(codeOf("月額", style)), s("%1|支給日").arg(codeOf("支給日", style))}));
}

// The notice of the article chooser for the regulation 32, 賃金規程, as the export window's
// 埋込語句の設定 opens it in the style: how many 担当者 settings it counts.
int tantoushaNoticed(app::frmMain01& main, int style) {
    testing_support::ModalRecorder modals;
    testing_support::MessageRecorder messages;
    int counted = -1;
    const QString name =
        gConn->scalar(s("select 規程 from 規程 where 文章形式Code = ? and Code = '32'"), {QString::number(style + 1)}).toString();
    inTheExportWindow(modals, style, name, [](exporting::frmExport* w) {
        clickLikeAPerson(w->Command6);  // 埋込語句の設定
    });
    modals.drive([&](QDialog* d) {
        auto* w = testing_support::shown<phrases::frmGokusentakuSub>(d);
        if (!w) return 0;
        static const QRegularExpression notice(QStringLiteral("には「担当者」の設定が([0-9]+)ヶ所あります。$"));
        const QRegularExpressionMatch m = notice.match(w->Label1->text());
        EXPECT_TRUE(m.hasMatch()) << w->Label1->text().toStdString();
        if (m.hasMatch()) counted = m.captured(1).toInt();
        clickLikeAPerson(w->Command2);  // 閉じる
        return 0;
    });
    clickLikeAPerson(main.Command3);
    EXPECT_EQ(modals.shown(), (QStringList{s("frmExport"), s("frmGokusentakuSub")}));
    return counted;
}

// 32 as 七一規程 is, with 担当者 for 月額: each style's text inserts a 担当者 phrase of its own,
// and the notice counts the style's one.
TEST_P(BothStyles, TheChoosersCountOfTantoushaIsOfTheStylesOwnTexts) {
    ASSERT_NO_FATAL_FAILURE(build(s("32"), s("賃金規程"), s("担当者")));
    EXPECT_EQ(tantoushaNoticed(*main, GetParam()), 1);
}

INSTANTIATE_TEST_SUITE_P(Styles, BothStyles, testing::Values(0, 1),
                         [](const testing::TestParamInfo<int>& p) { return p.param == 0 ? "Plain" : "Polite"; });

}  // namespace
}  // namespace phrases_test
