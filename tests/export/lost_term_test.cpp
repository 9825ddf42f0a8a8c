// A term whose definition a client deselects, and the ways 置換's report offers after it, each
// followed with clicks as a clerk follows it: 就業規則 第３条第８項 (嘱託社員) deselected in
// 作成・改訂 for a client with no 嘱託社員. データ作成 and 置換 in the export window name the kept
// texts that still use the term and offer, in this order: select the 項 again (followed in
// report_advice_test's BringBack); change the words of each use in ディクショナリ管理, by the
// route the report gives to each line; or deselect the uses.
// Followed, データ作成 and 置換 end clean.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>
#include <algorithm>
#include <optional>

#include "Deselections.h"
#include "app/frmMain01.h"
#include "company/Levels.h"
#include "company/Naming.h"
#include "composition/Kaijo.h"
#include "composition/Compose.h"
#include "composition/KiteiList.h"
#include "composition/RowView.h"
#include "platform/jptext/JpText.h"
#include "platform/ui/Modal.h"
#include "dictionary/frmDic03.h"
#include "export/frmExport.h"
#include "globals/Globals.h"
#include "support/Checks.h"
#include "support/DictionaryWay.h"
#include "support/Fixtures.h"

namespace {

using testing_support::clickLikeAPerson;

QString s(const char* t) { return QString::fromUtf8(t); }

const QString kTerm = QStringLiteral("嘱託社員");

// The main window over the template company, every regulation of である調 composed and built,
// 就業規則 第３条第８項 deselected in 作成・改訂.
class LostTerm : public export_test::ShippedRegulationsOnTheMainWindow {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(ShippedRegulationsOnTheMainWindow::SetUp());
        ASSERT_NO_FATAL_FAILURE(export_test::deselectInTheWindows(messages, s("就業規則"), s("第３条（定義）第８項")));
    }

    // In the export window over 就業規則: データ作成 and 置換 clicked. What 置換 said.
    QString buildAndReplace() {
        testing_support::ModalRecorder modals;
        messages.clear();
        inTheExportWindow(modals, [](exporting::frmExport* w) {
            clickLikeAPerson(w->Command5);
            clickLikeAPerson(w->Command4);
        });
        const QStringList said = messages.texts();
        EXPECT_EQ(said.size(), 2) << said.join(s("|")).toStdString();
        EXPECT_EQ(said.value(0), s("データ作成が完了しました。"));
        return said.value(1);
    }

    testing_support::MessageRecorder messages;
};

// One line of the report's route into ディクショナリ管理: the 種別, the entries of the lists above
// it, and the row of the level's editor (its Code, and its piece where it has several).
struct Route {
    QString level;
    QStringList entries;
    QString code;
    QString piece;
};

std::optional<Route> routeOf(const QString& line) {
    static const QRegularExpression form(s("：種別「([^」]+)」、(.+)、Code ([0-9]+)(?:（結合([0-9]+)）)?の行$"));
    static const QRegularExpression next(s("、(?=(?:規則・規程|章|条|項|号|①～⑳)「)"));
    const QRegularExpressionMatch m = form.match(line);
    if (!m.hasMatch()) return std::nullopt;
    Route r{m.captured(1), {}, m.captured(3), m.captured(4)};
    for (const QString& e : m.captured(2).split(next)) {
        const qsizetype open = e.indexOf(QChar(u'「'));
        if (open < 0 || !e.endsWith(QChar(u'」'))) return std::nullopt;
        r.entries << e.mid(open + 1).chopped(1);
    }
    return r;
}

TEST_F(LostTerm, TheWordsOfEachUseChangedInTheDictionary) {
    const QString report = buildAndReplace();
    EXPECT_TRUE(report.contains(s("の「") + kTerm + s("」（定義："))) << report.toStdString();
    // The way comes after selecting again and before deselecting, and the main window's commands
    // are reached once the export window is closed.
    const qsizetype again = report.indexOf(s("を選択し直して")), words = report.indexOf(s("ディクショナリ管理で")),
                    deselect = report.indexOf(s("次の箇所をすべて選択解除"));
    EXPECT_TRUE(again >= 0 && again < words && words < deselect) << report.toStdString();
    EXPECT_TRUE(report.contains(s("［作成・改訂］と［ディクショナリ管理］はメイン画面にあり"))) << report.toStdString();
    const QStringList lines = export_test::listedAfter(report, s("書き直して［更新］します。"));
    ASSERT_FALSE(lines.isEmpty()) << report.toStdString();
    EXPECT_LT(lines.size(), 20);

    // Each line as the route says: style (as the report names it), 種別, the entries, 次へ, the
    // row, 編集, the term changed in the text, 更新; every window closed.
    static const QRegularExpression styleNamed(s("［ディクショナリ管理］で文章形式「([^」]+)」を選んで"));
    const QString caption = styleNamed.match(report).captured(1);
    const QStringList& styles = company::writingStyles();
    const auto style = std::find_if(styles.begin(), styles.end(), [&](const QString& c) { return company::styleCaption(c) == caption; });
    ASSERT_NE(style, styles.end()) << report.toStdString();
    testing_support::ModalRecorder modals;
    for (const QString& line : lines) {
        const std::optional<Route> r = routeOf(line);
        ASSERT_TRUE(r) << line.toStdString();
        testing_support::throughTheDictionary(modals, int(style - styles.begin()), r->level, r->entries, [r, line](dictionary::frmDic03* w) {
            SCOPED_TRACE(line.toStdString());
            for (int row = 0; row < w->DataGrid1->model()->rowCount() &&
                              !(w->txtFields[0]->text() == r->code && (r->piece.isEmpty() || w->txtFields[4]->text() == r->piece));
                 ++row)
                testing_support::chooseRow(w->DataGrid1, testing_support::RowGesture::Click, row);
            ASSERT_EQ(w->txtFields[0]->text(), r->code);
            clickLikeAPerson(w->cmdEdit);
            QLineEdit* field = w->txtFields[1];
            ASSERT_TRUE(field->text().contains(kTerm)) << field->text().toStdString();
            const QString changed = QString(field->text()).replace(kTerm, s("再雇用者"));
            clickLikeAPerson(field);
            QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
            for (const QChar c : changed) QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(c), Qt::NoModifier);
            ASSERT_EQ(field->text(), changed);
            clickLikeAPerson(w->cmdUpdate);
        });
        messages.clear();
        clickLikeAPerson(main->Command4);
        EXPECT_TRUE(messages.empty()) << messages.texts().join(s("|")).toStdString();
    }
    EXPECT_EQ(buildAndReplace(), s("置換処理が完了しました。"));
    EXPECT_FALSE(ui::handOverPending());
}

TEST_F(LostTerm, TheUsesDeselected) {
    const QString report = buildAndReplace();
    const QStringList named = export_test::listedAfter(report, s("選択解除します。"));
    // The shipped dictionary names 嘱託社員 outside its 項 only in the rule of that kind alone, a
    // 項 beside others (an article or a chapter that goes whole, said so, is followed in
    // way_out_test).
    EXPECT_EQ(named, QStringList{s("第３３条（所定労働時間の短い従業員等の労働時間及び休日）第３項〔条0033・項03〕")})
        << report.toStdString();
    for (auto it = named.crbegin(); it != named.crend(); ++it)
        ASSERT_NO_FATAL_FAILURE(export_test::deselectInTheWindows(messages, s("就業規則"), *it));
    EXPECT_EQ(buildAndReplace(), s("置換処理が完了しました。"));
    EXPECT_FALSE(ui::handOverPending());
}

// 就業規則's definition of 深夜業 deselected in 作成・改訂 for a client whose 賃金規程 takes 就業規則's
// terms: 賃金規程's 置換 names its uses and says to select the definition again in 就業規則's
// 作成・改訂. Followed with clicks as the report words it -- the regulation, the article and the
// 項 read from it, the entry by the start of its text it quotes --, 賃金規程's データ作成 and 置換
// end clean. With 賃金規程's sentence that takes 就業規則's terms deselected too, the report names
// both definitions, and selecting both again ends clean in one round.
class TakenTermLost : public export_test::ShippedRegulationsOnTheMainWindow {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(ShippedRegulationsOnTheMainWindow::SetUp());
        // The 項 of 就業規則 that defines 深夜業.
        const std::vector<export_test::Text> all = export_test::texts(s("1"), s("01"), true);
        const std::vector<std::vector<company::Definition>> defined = export_test::definitionsOf(all);
        std::optional<company::ElementKey> definer;
        for (size_t i = 0; i < all.size() && !definer; ++i)
            for (const company::Definition& d : defined[i])
                if (d.term == s("深夜業") && all[i].kind == company::Kind::Paragraph) definer = all[i].key;
        ASSERT_TRUE(definer);
        ASSERT_NO_FATAL_FAILURE(deselect(s("就業規則"), *definer));
    }

    // A 項 deselected in 作成・改訂, named as the row views show it.
    void deselect(const QString& regulation, const company::ElementKey& key) {
        auto number = [&](company::Kind kind) {
            const db::Where w = key.composition(kind, company::Scope::Element);
            return gConn->scalar(s("select 番号 from 作成データ where ") + w.sql, w.params).toString();
        };
        const QString heading = gConn->scalar(s("select 条 from 条 where 文章形式Code = '1' and 規程Code = ? and Code = ?"),
                                              {key.kiteiCode, key.joCode}).toString();
        const QString name = s("第%1条（%2）第%3項").arg(number(company::Kind::Article), heading, number(company::Kind::Paragraph));
        ASSERT_NO_FATAL_FAILURE(export_test::deselectInTheWindows(messages, regulation, jptext::toFullWidthDigits(name)));
    }

    // In the export window over 賃金規程: what the buttons clicked in turn said.
    QStringList inThePayRegulation(const std::vector<QPushButton* exporting::frmExport::*>& buttons) {
        testing_support::ModalRecorder modals;
        messages.clear();
        inTheExportWindow(
            modals,
            [&](exporting::frmExport* w) {
                for (QPushButton* exporting::frmExport::*b : buttons) clickLikeAPerson(w->*b);
            },
            s("賃金規程"));
        return messages.texts();
    }

    // A 項 selected again as a definition of a report's entry names it: in 作成・改訂 the regulation
    // (the one the entry names before it, else 賃金規程), 次へ; the article's 項以下の設定 by its
    // Code; 項を追加 on the last line of the 項 before it (第１項を追加 on the first 項 where it was
    // the first); the entry that starts with the words quoted, 追加, 閉じる; each view closed.
    void selectAgain(const QString& named) {
        static const QRegularExpression definition(
            s("^(?:(\\S+) )?.*?の項「(.*)」（選択されていません）〔条([0-9]+)・項([0-9]+)〕$"));
        const QRegularExpressionMatch d = definition.match(named);
        ASSERT_TRUE(d.hasMatch()) << named.toStdString();
        const QString regulation = d.captured(1).isEmpty() ? s("賃金規程") : d.captured(1), article = d.captured(3),
                      paragraph = d.captured(4);
        QString start = d.captured(2);
        if (start.endsWith(QChar(u'…'))) start.chop(1);
        testing_support::ModalRecorder modals;
        export_test::toTheRegulationView(modals, regulation);
        modals.drive([&](QDialog* dialog) {
            auto* v = static_cast<composition::RowViewForm*>(dialog);
            export_test::showActive(v);
            int line = -1;
            for (int i = 0; i < v->rowCount(); ++i)
                if (v->shownKind(i) == s("条") && v->shownCode(i) == article) line = i;
            export_test::act(v, line, s("項以下の設定"));
            return 0;
        });
        modals.drive([&](QDialog* dialog) {
            auto* v = static_cast<composition::RowViewForm*>(dialog);
            export_test::showActive(v);
            int before = -1, first = -1;
            for (int i = 0; i < v->rowCount(); ++i) {
                if (v->shownKind(i) != s("項")) continue;
                if (first < 0) first = i;
                if (v->shownCode(i) < paragraph) before = i;
            }
            export_test::act(v, before >= 0 ? before : first, before >= 0 ? s("項を追加") : s("第１項を追加"));
            return 0;
        });
        export_test::insertTheEntry(modals, start);
        for (int views = 2; views > 0; --views) modals.drive(export_test::closeRowView);
        messages.clear();
        clickLikeAPerson(main->Command2);  // 作成・改訂
        EXPECT_FALSE(ui::handOverPending());
        const QStringList asked = messages.texts();
        ASSERT_EQ(asked.size(), 2) << asked.join(s("|")).toStdString();
        EXPECT_TRUE(asked[0].contains(s("追加しますか？"))) << asked[0].toStdString();
    }

    // The definitions a report's entry of a term names: each to select again.
    static QStringList definitionsNamed(const QString& report, const QString& term) {
        const QString entry = export_test::termEntry(report, term);
        const qsizetype at = entry.indexOf(s("（定義："));
        if (at < 0) return {};
        // Joined by 、 after the Codes of each.
        QStringList out = entry.mid(at + 4).chopped(1).split(s("〕、"));
        for (qsizetype i = 0; i + 1 < out.size(); ++i) out[i] += s("〕");
        return out;
    }

    testing_support::MessageRecorder messages;
};

TEST_F(TakenTermLost, TheDefinitionIsSelectedAgainWhereTheReportSays) {
    const QStringList said = inThePayRegulation({&exporting::frmExport::Command4});
    ASSERT_EQ(said.size(), 1) << said.join(s("|")).toStdString();
    const QString report = said[0];
    const QStringList named = definitionsNamed(report, s("深夜業"));
    ASSERT_EQ(named.size(), 1) << report.toStdString();
    // The regulation the report says to choose is the one the entry names.
    ASSERT_TRUE(report.contains(s("［作成・改訂］で「就業規則」を選び、その条の「項以下の設定」で、"))) << report.toStdString();
    ASSERT_TRUE(named[0].startsWith(s("就業規則 "))) << named[0].toStdString();
    ASSERT_NO_FATAL_FAILURE(selectAgain(named[0]));
    EXPECT_EQ(inThePayRegulation({&exporting::frmExport::Command5, &exporting::frmExport::Command4}),
              (QStringList{s("データ作成が完了しました。"), s("置換処理が完了しました。")}));
}

TEST_F(TakenTermLost, WithTheSentenceThatTakesTheTermsBothAreNamedAndSelectedAgainInOneRound) {
    const QString sentence = gConn->scalar(s("select Code from 項 where 文章形式Code = '1' and 規程Code = '02' and 条Code = '0001' "
                                             "and 項 like '%用語の意義は%'"))
                                 .toString();
    ASSERT_FALSE(sentence.isEmpty());
    ASSERT_NO_FATAL_FAILURE(deselect(s("賃金規程"), company::ElementKey::fromCodes(s("1"), s("02"), {s("01"), s("0001"), sentence})));
    const QStringList said = inThePayRegulation({&exporting::frmExport::Command5, &exporting::frmExport::Command4});
    ASSERT_EQ(said.size(), 2) << said.join(s("|")).toStdString();
    const QStringList named = definitionsNamed(said[1], s("深夜業"));
    ASSERT_EQ(named.size(), 2) << said[1].toStdString();
    for (const QString& n : named) ASSERT_NO_FATAL_FAILURE(selectAgain(n));
    EXPECT_EQ(inThePayRegulation({&exporting::frmExport::Command5, &exporting::frmExport::Command4}),
              (QStringList{s("データ作成が完了しました。"), s("置換処理が完了しました。")}));
}

// 賃金規程 第１条第３項 reworded in ディクショナリ管理 as a clerk may word it, its reference to
// 就業規則 kept: its ending alone changed (「◆0302◆の定めによる」 for 「◆0302◆の定めるところによる」),
// 言葉 for 用語, 従業員 defined as 就業規則's, 呼称 for 用語の意義, or the sentence cut to the kinds
// of worker. It still takes 就業規則's terms. 就業規則 第３条第１項
// (従業員, 正社員) deselected in 作成・改訂: the question names 賃金規程's use of both as it does for
// the shipped sentence, and 賃金規程's データ作成 and 置換 name 従業員 and 正社員 as used without
// their definition.
struct Rewording {
    const char* start;  // typed over the words before the reference
    const char* end;    // typed over its ending
};

void PrintTo(const Rewording& r, std::ostream* os) { *os << r.start << "◆…◆" << r.end; }

class RewordedTakingSentence : public export_test::ShippedRegulationsOnTheMainWindow,
                               public testing::WithParamInterface<Rewording> {
protected:
    testing_support::MessageRecorder messages;
};

TEST_P(RewordedTakingSentence, TakesTheTermsAsTheShippedSentenceDoes) {
    const company::ElementKey definer =
        company::ElementKey::fromCodes(s("1"), s("01"), {s("01"), s("0003"), s("01")}).upTo(company::Kind::Paragraph);
    const QString use = s("賃金規程 第２条第１項〔条0002・項01〕（「従業員」の定義、「正社員」の定義）");
    ASSERT_TRUE(composition::namedByNote(*gConn, company::Kind::Paragraph, definer).contains(use));

    {
    testing_support::ModalRecorder modals;
    const Rewording typed = GetParam();
    testing_support::throughTheDictionary(modals, 0, s("項"), {s("賃金規程"), s("総則"), s("目的")}, [typed](dictionary::frmDic03* w) {
        for (int row = 0; row < w->DataGrid1->model()->rowCount() && w->txtFields[0]->text() != s("03"); ++row)
            testing_support::chooseRow(w->DataGrid1, testing_support::RowGesture::Click, row);
        ASSERT_EQ(w->txtFields[0]->text(), s("03"));
        clickLikeAPerson(w->cmdEdit);
        QLineEdit* field = w->txtFields[1];
        const QString ending = s("の定めるところによる。");
        ASSERT_TRUE(field->text().endsWith(ending)) << field->text().toStdString();
        const qsizetype marker = field->text().indexOf(u'◆');
        auto type = [field](const QString& text) {
            for (const QChar c : text) QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(c), Qt::NoModifier);
        };
        // At the start, forward over the words before the reference, the new ones typed; at the
        // end, back over the ending, the new one typed.
        clickLikeAPerson(field);
        QTest::keyClick(field, Qt::Key_Home);
        for (qsizetype i = 0; i < marker; ++i) QTest::keyClick(field, Qt::Key_Delete);
        type(s(typed.start));
        QTest::keyClick(field, Qt::Key_End);
        for (qsizetype i = 0; i < ending.size(); ++i) QTest::keyClick(field, Qt::Key_Backspace);
        type(s(typed.end));
        ASSERT_EQ(field->text(), s(typed.start) + s("◆0302◆") + s(typed.end));
        clickLikeAPerson(w->cmdUpdate);
    });
    messages.clear();
    clickLikeAPerson(main->Command4);  // ディクショナリ管理
    ASSERT_TRUE(messages.empty()) << messages.texts().join(s("|")).toStdString();
    }

    ASSERT_NO_FATAL_FAILURE(export_test::deselectInTheWindows(messages, s("就業規則"), s("第３条（定義）第１項")));
    const QString question = messages.texts().value(0);
    EXPECT_TRUE(question.contains(use)) << question.toStdString();

    messages.clear();
    testing_support::ModalRecorder modals;
    inTheExportWindow(
        modals,
        [](exporting::frmExport* w) {
            clickLikeAPerson(w->Command5);  // データ作成
            clickLikeAPerson(w->Command4);  // 置換
        },
        s("賃金規程"));
    const QStringList said = messages.texts();
    ASSERT_EQ(said.size(), 2) << said.join(s("|")).toStdString();
    EXPECT_EQ(said[0], s("データ作成が完了しました。"));
    for (const QString& term : {s("従業員"), s("正社員")})
        EXPECT_FALSE(export_test::termEntry(said[1], term).isEmpty()) << term.toStdString() << "\n" << said[1].toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Wordings, RewordedTakingSentence,
    testing::Values(Rewording{"この規程における従業員の区分その他の用語の意義は、この規程に定めるもののほか、", "の定めによる。"},
                    Rewording{"この規程で用いる言葉は、", "で用いる言葉の例による。"},
                    Rewording{"この規程において従業員とは、", "に定める従業員をいう。"},
                    Rewording{"この規程における従業員の区分その他の呼称は、この規程に定めるもののほか、", "の定めるところによる。"},
                    Rewording{"この規程における従業員の区分は、この規程に定めるもののほか、", "の定めるところによる。"}));

// A regulation of the company's own (届出規程), its sentence on 就業規則's words and a use of 正社員
// added in ディクショナリ管理 as a clerk types them, the sentence with no word for terms in it
// (「この規程における呼称は、就業規則の定めるところによる。」; the regulation called by its own name;
// nothing said of what it hands over, the names joined by 又は), then composed and dated: 就業規則
// 第３条第１項 deselected in 作成・改訂, its question names the use; in the export window データ作成 and
// 置換 name 正社員 as used without its definition, and ［データをWordへ送る］ asks before it prints.
class UserTakingSentence : public export_test::ShippedRegulationsOnTheMainWindow,
                           public testing::WithParamInterface<const char*> {
protected:
    testing_support::MessageRecorder messages;
};

TEST_P(UserTakingSentence, ASentenceWithoutAWordForTermsTakesTheTerms) {
    testing_support::writeUserRegulation(s("1"), s("70"), s("届出規程"));
    {
        testing_support::ModalRecorder modals;
        testing_support::throughTheDictionary(modals, 0, s("項"), {s("届出規程"), s("総則"), s("目的")}, [](dictionary::frmDic03* w) {
            for (const QString& text : {s(GetParam()), s("正社員は、届け出る。")}) {
                clickLikeAPerson(w->cmdAdd);
                testing_support::typeOver(w->txtFields[1], text);
                clickLikeAPerson(w->cmdUpdate);
            }
        });
        clickLikeAPerson(main->Command4);  // ディクショナリ管理
        ASSERT_TRUE(messages.empty()) << messages.texts().join(s("|")).toStdString();
    }
    const QString use = gConn->scalar(s("select Code from 項 where 文章形式Code = '1' and 規程Code = '70' and 項 = ?"),
                                      {s("正社員は、届け出る。")})
                            .toString();
    ASSERT_FALSE(use.isEmpty());
    composition::putOnList(*gConn, s("1"), s("70"));
    ASSERT_EQ(composition::composeWholeRegulation(*gConn, s("1"), s("70")).text, QString());
    gConn->execute(s("insert into 施行日 (文章形式Code, 規程Code, 年月日) values ('1', '70', '2026/4/1')"));

    // What the question names (it shows the first of them, and how many more).
    const company::ElementKey definer =
        company::ElementKey::fromCodes(s("1"), s("01"), {s("01"), s("0003"), s("01")}).upTo(company::Kind::Paragraph);
    QStringList named;
    for (const company::Naming& n : company::namedBy(*gConn, company::Kind::Paragraph, definer))
        if (n.key.kiteiCode == s("70")) named << company::gridCodes(n.kind, n.key) + n.why.join(s("、"));
    EXPECT_EQ(named, QStringList{s("〔条7001・項%1〕「正社員」の定義").arg(use)});
    ASSERT_NO_FATAL_FAILURE(export_test::deselectInTheWindows(messages, s("就業規則"), s("第３条（定義）第１項")));

    messages.clear();
    for (const ui::Answer a : {ui::Answer::OK, ui::Answer::OK, ui::Answer::No}) messages.answer(a);
    testing_support::ModalRecorder modals;
    inTheExportWindow(
        modals,
        [](exporting::frmExport* w) {
            clickLikeAPerson(w->Command5);  // データ作成
            clickLikeAPerson(w->Command4);  // 置換
            clickLikeAPerson(w->Command1);  // データをWordへ送る
        },
        s("届出規程"));
    const QStringList said = messages.texts();
    ASSERT_EQ(said.size(), 3) << said.join(s("|")).toStdString();
    EXPECT_EQ(said[0], s("データ作成が完了しました。"));
    EXPECT_FALSE(export_test::termEntry(said[1], s("正社員")).isEmpty()) << said[1].toStdString();
    EXPECT_FALSE(export_test::termEntry(said[2], s("正社員")).isEmpty()) << said[2].toStdString();
    EXPECT_TRUE(opened.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Wordings, UserTakingSentence,
                         testing::Values("この規程における呼称は、就業規則の定めるところによる。",
                                         "届出規程における呼称は、就業規則の定めるところによる。",
                                         "就業規則又は賃金規程の定めるところによる。"));

}  // namespace
