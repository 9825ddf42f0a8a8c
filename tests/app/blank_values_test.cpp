// A value that shows nothing -- 「　」, a zero-width space, the braille blank, the Hangul filler --
// typed into any field whose value the documents print is refused where it is typed, in every
// editor a clerk types such a value in, each reached as the program opens it: the message names
// what the field holds by its code points, the focus is back in the field and its text kept,
// nothing is stored. The fields are found from the windows themselves: every text box of the
// entry that takes a letter (a box of figures holds a Code, a slot or a number). The way out is
// followed once in each window: a value typed again, 更新, stored.

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <functional>

#include "company/Kihon.h"
#include "company/Levels.h"
#include "company/frmKihon.h"
#include "composition/Compose.h"
#include "composition/KiteiList.h"
#include "dictionary/frmDic01.h"
#include "dictionary/frmDic02.h"
#include "dictionary/frmDic02_2.h"
#include "dictionary/frmDic03.h"
#include "dictionary/frmDic03_goku.h"
#include "export/WordOutput.h"
#include "export/frmExport.h"
#include "globals/Globals.h"
#include "phrases/frmGokusentakuSub.h"
#include "phrases/frmGokusentaku_01.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "support/Checks.h"
#include "support/DictionaryWay.h"
#include "support/Fixtures.h"
#include "support/ProgramRuns.h"

namespace {

using namespace testing_support;
using company::Kind;

QString s(const char* t) { return QString::fromUtf8(t); }

// What shows nothing, as a clerk puts it in: the input method's space, and three more pasted.
const struct Blank {
    QString text;
    const char* codePoint;
} kBlanks[] = {{s("\u3000"), "U+3000"}, {s("\u200B"), "U+200B"}, {s("\u2800"), "U+2800"}, {s("\u3164"), "U+3164"}};

QString textOf(const QWidget* field) {
    if (const auto* box = qobject_cast<const QLineEdit*>(field)) return box->text();
    if (const auto* box = qobject_cast<const QPlainTextEdit*>(field)) return box->toPlainText();
    return {};
}

// Puts the text into the field as a clerk does: typed over what it holds, or, where the keys do
// not give it (a zero-width space), the field cleared and the text pasted.
void enter(QWidget* field, const QString& text) {
    typeOver(field, text);
    if (textOf(field) == text) return;
    QApplication::clipboard()->setText(text);
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
}

// The text boxes of the window a clerk can type into now, in the order the window holds them.
QList<QWidget*> typedFields(QWidget* window) {
    QList<QWidget*> out;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        const auto* line = qobject_cast<QLineEdit*>(w);
        const auto* plain = qobject_cast<QPlainTextEdit*>(w);
        // In sight whole (a row scrolled out of its area is reached as the rows in sight are).
        if ((!line && !plain) || !w->isVisible() || !w->isEnabled() || (line && line->isReadOnly()) ||
            (plain && plain->isReadOnly()) || w->visibleRegion().boundingRect() != w->rect())
            continue;
        out << w;
    }
    return out;
}

// Whether the field takes a letter typed at its end (a box of figures drops the letter's key: it
// holds a Code, a slot or a number); the letter stays where it is taken.
bool takesALetter(QWidget* field) {
    const QString held = textOf(field);
    clickLikeAPerson(field);
    QTest::keyClick(field, Qt::Key_End);
    QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, s("あ"), Qt::NoModifier);
    return textOf(field) != held;
}

// Each field of the window that takes a letter, given each blank in turn and stored with
// `store`: one critical message naming the blank's code point, the focus back in the field with
// the blank, nothing written. The field then gets back what it held. Returns the fields tried.
QStringList everyFieldRefusesBlanks(QWidget* window, const std::function<void()>& store, MessageRecorder& msgs) {
    const QStringList before = allTables(*gConn);
    QStringList tried;
    for (QWidget* field : typedFields(window)) {
        const QString held = textOf(field);
        if (!takesALetter(field)) continue;
        tried << field->objectName();
        for (const Blank& b : kBlanks) {
            SCOPED_TRACE(field->objectName().toStdString() + " " + b.codePoint);
            enter(field, b.text);
            EXPECT_EQ(textOf(field), b.text);
            msgs.clear();
            store();
            EXPECT_EQ(msgs.messages().size(), 1u) << msgs.texts().join(s("/")).toStdString();
            if (msgs.empty()) continue;
            const ui::Message& m = msgs.messages().front();
            EXPECT_EQ(m.icon, ui::Icon::Critical);
            EXPECT_TRUE(m.text.contains(s("空白や見えない文字（%1）").arg(s(b.codePoint)))) << m.text.toStdString();
            EXPECT_EQ(QApplication::focusWidget(), field);
            EXPECT_EQ(textOf(field), b.text);
            EXPECT_TRUE(window->isVisible());
        }
        typeOver(field, held);
        msgs.clear();
    }
    EXPECT_EQ(allTables(*gConn), before);
    return tried;
}

QString scalar(const QString& sql) { return gConn->scalar(sql).toString(); }

// What an older file, another program or hand editing may have stored where a field's value
// goes: a zero-width space, which the field shows as nothing.
const QString kCarried = s("\u200B");

// Every cell of the company file (every column of every table) that holds `value` given `now`;
// how many.
int storedInstead(const QString& value, const QString& now) {
    int n = 0;
    const db::Recordset tables =
        gConn->query(s("select name from sqlite_master where type = 'table' and name not like 'sqlite_%'"));
    for (int t = 0; t < tables.RecordCount(); ++t) {
        const QString table = tables.valueAt(t, 0).toString();
        const db::Recordset columns = gConn->query(s("select name from pragma_table_info(?)"), {table});
        for (int c = 0; c < columns.RecordCount(); ++c) {
            const QString column = db::quoted(columns.valueAt(c, 0).toString());
            n += gConn->execute(s("update %1 set %2 = ? where %2 = ?").arg(db::quoted(table), column), {now, value});
        }
    }
    return n;
}

// Each field of the window that takes a letter given a value of its own (「持越１」, 「持越２」 …, never
// twice in a test) and the window's 更新 pressed with `store`: the values given.
QStringList storeValuesOfTheirOwn(QWidget* window, const std::function<void()>& store) {
    static int given = 0;
    QStringList values;
    for (QWidget* field : typedFields(window)) {
        if (!takesALetter(field)) continue;
        values << s("持越") + QString::number(++given);
        typeOver(field, values.last());
    }
    store();
    return values;
}

// The values as an older file carries them: each cell that holds one of them holds kCarried.
void carried(const QStringList& values) {
    for (const QString& v : values) EXPECT_GE(storedInstead(v, kCarried), 1) << v.toStdString();
}

// A field's refusal of a value that shows nothing followed as it says: the field emptied where the
// refusal says to leave it empty, else `value` typed in it, with the markers the refusal says to
// keep before it.
void followTheRefusal(QWidget* field, const QString& refusal, const QString& value) {
    if (refusal.contains(s("項目を空にしてください"))) {
        typeOver(field, QString());
        return;
    }
    QString kept;
    for (const QRegularExpressionMatch& m : QRegularExpression(s("[★☆][0-9]{4}[★☆]")).globalMatch(refusal)) kept += m.captured(0);
    typeOver(field, kept + value);
}

// 更新 pressed with `store` on the window as it opened with what the file carries, and again
// after each refusal, followed as the refusal says: each field that shows nothing of what it
// holds refused in turn by one critical message naming the code point, the focus in the field,
// nothing written; the field then emptied where the message says to leave it empty, else given
// a value. Returns the fields refused, in turn, once 更新 goes on.
QStringList carriedRefusedInTurn(QWidget* window, const std::function<void()>& store, MessageRecorder& msgs) {
    QStringList refused;
    for (int turn = 0; turn < 40; ++turn) {
        const QStringList before = allTables(*gConn);
        msgs.clear();
        store();
        if (msgs.messages().size() != 1 || !msgs.last().text.contains(s("空白や見えない文字（U+200B）"))) break;
        const ui::Message m = msgs.last();
        EXPECT_EQ(m.icon, ui::Icon::Critical);
        EXPECT_EQ(allTables(*gConn), before);
        QWidget* field = QApplication::focusWidget();
        if (!field || !window->isAncestorOf(field) || textOf(field) != kCarried) {
            ADD_FAILURE() << "the focus is not in the field refused: " << m.text.toStdString();
            break;
        }
        refused << field->objectName();
        followTheRefusal(field, m.text, s("直した値%1").arg(turn + 1));
    }
    msgs.clear();
    return refused;
}

class BlankValues : public ProgramFolder {
protected:
    void SetUp() override {
        ProgramFolder::SetUp();
        openCompany();
        // 就業規則 composed whole, for 埋込語句の設定; a user regulation 70 whose preamble is two text rows.
        composedWhole(s("1"), s("01"));
        gConn->execute(
            s("insert into 規程 (文章形式Code, Code, 規程, 変更フラグ, 正式名称, 選択フラグ, 文章種別) values "
              "('1', '70', '社内規程', 0, '社内規程', 0, '1')"));
        gConn->execute(
            s("insert into 前文 (文章形式Code, 規程Code, Code, 結合, 改行, 前文, 変数語句, 変更フラグ, 選択フラグ, "
              "結合種別) values ('1', '70', '01', '1', 0, '当社は、', 0, 0, 0, '0'), "
              "('1', '70', '01', '2', 0, 'この規程を定める。', 0, 0, 0, '0')"));
    }

    MessageRecorder msgs;
};

TEST_F(BlankValues, EveryFieldThatPrintsRefusesAValueThatShowsNothingWhereItIsTyped) {
    QStringList tried;
    // ディクショナリ管理: each level's editor, ［編集］ on its first row; the last text typed again
    // and stored.
    for (Kind kind : {Kind::Chapter, Kind::Article, Kind::Paragraph, Kind::Item, Kind::Circled, Kind::Kana}) {
        const company::Level& L = company::level(kind);
        SCOPED_TRACE(L.name.toStdString());
        ProgramRuns run;
        QString stored;
        qint64 id = 0;
        throughTheDictionary(run, 0, L.name, entriesDownTo(kind), [&](dictionary::frmDic03* w) {
            clickLikeAPerson(w->cmdEdit);
            id = w->rs1.Bookmark().toLongLong();
            for (const QString& f : everyFieldRefusesBlanks(w, [w] { clickLikeAPerson(w->cmdUpdate); }, msgs))
                tried << L.name + s(":") + f;
            stored = w->txtFields[1]->text() + s("（改）");
            typeOver(w->txtFields[1], stored);
            clickLikeAPerson(w->cmdUpdate);
            EXPECT_EQ(w->mode(), ui::RecordMode::Browsing);
        });
        EXPECT_TRUE(msgs.empty()) << msgs.texts().join(s("/")).toStdString();
        EXPECT_EQ(scalar(s("select %1 from %2 where ID = %3").arg(L.textColumn, L.table).arg(id)), stored);
    }

    // 語句の挿入 from the 項 editor: the label refused, then typed and inserted; 更新 stores it.
    {
        ProgramRuns run;
        throughTheDictionary(run, 0, company::level(Kind::Paragraph).name, entriesDownTo(Kind::Paragraph),
                             [&](dictionary::frmDic03* w) {
                                 clickLikeAPerson(w->cmdEdit);
                                 run.answer<dictionary::frmDic03_goku>([&](dictionary::frmDic03_goku* ask) {
                                     for (const QString& f : everyFieldRefusesBlanks(
                                              ask, [ask] { clickLikeAPerson(ask->Command1); }, msgs))
                                         tried << s("語句の挿入:") + f;
                                     typeOver(ask->Text1, s("手当の名称"));
                                     clickLikeAPerson(ask->Command1);
                                 });
                                 clickLikeAPerson(w->cmdGoku);
                                 clickLikeAPerson(w->cmdUpdate);
                             });
        EXPECT_TRUE(msgs.empty()) << msgs.texts().join(s("/")).toStdString();
        EXPECT_EQ(scalar(s("select count(*) from 変数テーブル語句 where 規程Code = '01' and 表示名称 = '手当の名称'")), s("1"));
    }

    // 「規則・規程・協定」の設定: 就業規則, ［編集］; then each preamble editor from ［前文の編集］.
    {
        ProgramRuns run;
        throughTheRegulations(run, 0, [&](dictionary::frmDic01* w) {
            standOnRecord(w, s("01"));
            clickLikeAPerson(w->cmdEdit);
            for (const QString& f : everyFieldRefusesBlanks(w, [w] { clickLikeAPerson(w->cmdUpdate); }, msgs))
                tried << s("規則・規程:") + f;
            typeOver(w->txtFields[1], s("就業規則（本則）"));
            clickLikeAPerson(w->cmdUpdate);
            EXPECT_EQ(w->mode(), ui::RecordMode::Browsing);
            // The shipped regulation's preamble: seven boxes.
            run.answer<dictionary::frmDic02>([&](dictionary::frmDic02* p) {
                for (const QString& f : everyFieldRefusesBlanks(p, [p] { clickLikeAPerson(p->Command2); }, msgs))
                    tried << s("前文（就業規則）:") + f;
                typeOver(p->Text1[0], p->Text1[0]->toPlainText() + s("（改）"));
                clickLikeAPerson(p->Command2);  // はい closes it
            });
            clickLikeAPerson(w->Command2);
            EXPECT_EQ(msgs.texts(), QStringList{s("データ更新が完了しました。\rフォームを閉じますか？")});
            msgs.clear();
            // The user regulation's preamble: its text rows.
            standOnRecord(w, s("70"));
            run.answer<dictionary::frmDic02_2>([&](dictionary::frmDic02_2* p) {
                for (const QString& f : everyFieldRefusesBlanks(p, [p] { clickLikeAPerson(p->Command2); }, msgs))
                    tried << s("前文（社内規程）:") + f;
                typeOver(p->Text1[2], s("附則は別に定める。"));
                clickLikeAPerson(p->Command2);
            });
            clickLikeAPerson(w->Command2);
        });
        EXPECT_EQ(msgs.texts(), QStringList{s("データ更新が完了しました。\rフォームを閉じますか？")});
        msgs.clear();
        EXPECT_EQ(scalar(s("select 規程 from 規程 where 文章形式Code = '1' and Code = '01'")), s("就業規則（本則）"));
        EXPECT_TRUE(scalar(s("select 前文 from 前文 where 文章形式Code = '1' and 規程Code = '01' order by Cint(結合)"))
                        .endsWith(s("（改）")));
        EXPECT_EQ(scalar(s("select 前文 from 前文 where 文章形式Code = '1' and 規程Code = '70' and 結合 = '3'")),
                  s("附則は別に定める。"));
    }

    // 埋込語句の設定 of 第３２条（休日）, from データをWordへ送る.
    {
        ProgramRuns run;
        run.answer<exporting::frmExport>([&](exporting::frmExport* w) {
            clickOption(w->Option2[0]);
            clickEntry(w->DataList1, s("就業規則（本則）"));
            run.answer<phrases::frmGokusentakuSub>([&](phrases::frmGokusentakuSub* chooser) {
                pick(chooser->DataCombo2, s("労働時間、休憩及び休日"));
                pick(chooser->DataCombo3, s("休日"));
                run.answer<phrases::frmGokusentaku_01>([&](phrases::frmGokusentaku_01* p) {
                    for (const QString& f : everyFieldRefusesBlanks(p, [p] { clickLikeAPerson(p->Command2); }, msgs))
                        tried << s("埋込語句の設定:") + f;
                    typeOver(p->Text1[0], s("８月14日から８月16日まで"));
                    clickLikeAPerson(p->Command2);  // はい closes it
                });
                clickLikeAPerson(chooser->Command1);
            });
            clickLikeAPerson(w->Command6);
        });
        run.open(new exporting::frmExport);
        EXPECT_EQ(msgs.texts(), QStringList{s("データ更新が完了しました。\rフォームを閉じますか？")});
        msgs.clear();
        EXPECT_EQ(scalar(s("select count(*) from 変数テーブル語句 where 規程Code = '01' and 設定内容 = '８月14日から８月16日まで'")),
                  s("1"));
    }

    // 基本設定, as the main window opens it.
    {
        ProgramRuns run;
        run.answer<company::frmKihon>([&](company::frmKihon* w) {
            for (const QString& f : everyFieldRefusesBlanks(w, [w] { clickLikeAPerson(w->Command1); }, msgs))
                tried << s("基本設定:") + f;
            typeOver(w->Text1[0], s("山田商事株式会社"));
            clickLikeAPerson(w->Command1);  // はい stores and closes it
        });
        run.open(new company::frmKihon);
        EXPECT_EQ(msgs.texts(), QStringList{s("内容を変更します。\rよろしいですか。")});
        EXPECT_EQ(scalar(s("select 事業所名 from 企業情報")), s("山田商事株式会社"));
    }

    // Every editor had its fields tried: 章, 条 and its 正式名称, 項 to イ, the label, the regulation's
    // two names, the boxes of a shipped preamble and the rows of a user's, the phrase's values and
    // the company's values that take letters.
    QStringList editors;
    for (const QString& t : tried)
        if (const QString e = t.section(QLatin1Char(':'), 0, 0); !editors.contains(e)) editors << e;
    EXPECT_EQ(editors, (QStringList{s("章"), s("条"), s("項"), s("号"), s("①～⑳"), s("イ～ネ"), s("語句の挿入"), s("規則・規程"),
                                    s("前文（就業規則）"), s("前文（社内規程）"), s("埋込語句の設定"), s("基本設定")}));
    EXPECT_TRUE(tried.contains(s("条:txtFields_2"))) << tried.join(s(", ")).toStdString();
    EXPECT_EQ(tried.filter(s("前文（就業規則）")).size(), dictionary::kShippedPieces);
    EXPECT_EQ(tried.filter(s("基本設定")).size(), 13) << tried.join(s(", ")).toStdString();
}

// A value that shows nothing that the file already holds -- an older build's, another program's,
// a hand edit's -- where a field that prints it is typed: the window shows the field empty, and
// 更新 would store it again. In every editor whose fields print (the same set as above: each
// reached as the program opens it, each field that takes a letter found from the window), every
// such value is refused by 更新 in turn, as a typed one is, naming its code point with the focus
// in its field; the refusal followed (the field emptied where it may stay empty, else typed),
// 更新 goes on, and nothing stored holds it any more.
TEST_F(BlankValues, EveryUpdateRefusesAValueTheFileCarriesThatShowsNothing) {
    struct Editor {
        QString name;
        QStringList stored, refused;
    };
    std::vector<Editor> editors;
    // One editor: `visit` opens it as the program does and hands its window and its 更新 to `act`;
    // its fields given values of their own and stored, the file made to carry kCarried in their
    // place, the editor opened again and 更新 pressed until it goes on.
    using Act = std::function<void(QWidget*, const std::function<void()>&)>;
    auto editor = [&](const QString& name, const std::function<void(const Act&)>& visit) {
        SCOPED_TRACE(name.toStdString());
        Editor e{name, {}, {}};
        visit([&](QWidget* w, const std::function<void()>& store) { e.stored = storeValuesOfTheirOwn(w, store); });
        EXPECT_TRUE(msgs.messages().empty() || msgs.last().icon != ui::Icon::Critical) << msgs.texts().join(s("/")).toStdString();
        msgs.clear();
        carried(e.stored);
        visit([&](QWidget* w, const std::function<void()>& store) { e.refused = carriedRefusedInTurn(w, store, msgs); });
        EXPECT_EQ(storedInstead(kCarried, kCarried), 0);
        editors.push_back(e);
    };

    editor(s("基本設定"), [&](const Act& act) {
        ProgramRuns run;
        run.answer<company::frmKihon>([&](company::frmKihon* w) { act(w, [w] { clickLikeAPerson(w->Command1); }); });
        run.open(new company::frmKihon);
    });
    editor(s("埋込語句の設定"), [&](const Act& act) {
        ProgramRuns run;
        run.answer<exporting::frmExport>([&](exporting::frmExport* w) {
            clickOption(w->Option2[0]);
            clickEntry(w->DataList1, s("就業規則"));
            run.answer<phrases::frmGokusentakuSub>([&](phrases::frmGokusentakuSub* chooser) {
                pick(chooser->DataCombo2, s("労働時間、休憩及び休日"));
                pick(chooser->DataCombo3, s("休日"));
                run.answer<phrases::frmGokusentaku_01>(
                    [&](phrases::frmGokusentaku_01* p) { act(p, [p] { clickLikeAPerson(p->Command2); }); });
                clickLikeAPerson(chooser->Command1);
            });
            clickLikeAPerson(w->Command6);
        });
        run.open(new exporting::frmExport);
    });
    editor(s("規則・規程"), [&](const Act& act) {
        ProgramRuns run;
        throughTheRegulations(run, 0, [&](dictionary::frmDic01* w) {
            standOnRecord(w, s("70"));
            clickLikeAPerson(w->cmdEdit);
            act(w, [w] { clickLikeAPerson(w->cmdUpdate); });
            EXPECT_EQ(w->mode(), ui::RecordMode::Browsing);
        });
    });
    // A shipped agreement's preamble, in no composition, and the user regulation's.
    editor(s("前文（時間外・休日労働協定）"), [&](const Act& act) {
        ProgramRuns run;
        throughTheRegulations(run, 0, [&](dictionary::frmDic01* w) {
            standOnRecord(w, s("51"));
            run.answer<dictionary::frmDic02>([&](dictionary::frmDic02* p) { act(p, [p] { clickLikeAPerson(p->Command2); }); });
            clickLikeAPerson(w->Command2);
        });
    });
    editor(s("前文（社内規程）"), [&](const Act& act) {
        ProgramRuns run;
        throughTheRegulations(run, 0, [&](dictionary::frmDic01* w) {
            standOnRecord(w, s("70"));
            run.answer<dictionary::frmDic02_2>([&](dictionary::frmDic02_2* p) { act(p, [p] { clickLikeAPerson(p->Command2); }); });
            clickLikeAPerson(w->Command2);
        });
    });
    // Each level's editor on its first row, from the lowest: the entries above a level are
    // changed only after it.
    for (Kind kind : {Kind::Kana, Kind::Circled, Kind::Item, Kind::Paragraph, Kind::Article, Kind::Chapter}) {
        const company::Level& L = company::level(kind);
        editor(L.name, [&](const Act& act) {
            ProgramRuns run;
            throughTheDictionary(run, 0, L.name, entriesDownTo(kind), [&](dictionary::frmDic03* w) {
                clickLikeAPerson(w->cmdEdit);
                act(w, [w] { clickLikeAPerson(w->cmdUpdate); });
                EXPECT_EQ(w->mode(), ui::RecordMode::Browsing);
            });
        });
    }

    for (const Editor& e : editors) {
        SCOPED_TRACE(e.name.toStdString());
        EXPECT_FALSE(e.stored.isEmpty());
        // Every field that held what the file carries was refused, once.
        EXPECT_EQ(e.refused.size(), e.stored.size()) << e.refused.join(s(", ")).toStdString();
        EXPECT_EQ(QSet<QString>(e.refused.begin(), e.refused.end()).size(), e.refused.size());
    }
    EXPECT_EQ(editors.size(), 11u);
    // The company values, emptied as their refusal says, are unset.
    const company::KihonRow row = company::readKigyou(*gConn);
    for (int i = 0; i < company::kKihonFields; ++i)
        if (company::kihonHasMarker(i)) EXPECT_EQ(row.fields[size_t(i)], company::kihonMarker(i)) << i;
}

// A piece of a 前文 that shows nothing, typed or carried by the file, is refused with advice the
// editor then takes: where its 前文 is in use and the piece is stored, emptying the box would be
// refused by 更新 (the number of pieces may not change), so the refusal asks for the words;
// followed, 更新 stores them. 就業規則's preamble in the shipped editor and the user regulation's
// rows, both composed.
TEST_F(BlankValues, ThePreambleEditorsAdviseForABlankPieceOnlyWhatTheirUpdateTakes) {
    composition::putOnList(*gConn, s("1"), s("70"));
    ASSERT_EQ(composition::composeWholeRegulation(*gConn, s("1"), s("70")).text, QString());
    const QString words = s("当社と従業員は、この規程を守る。");
    // In the editor of the regulation `code`, opened from its record, the blank put into the box
    // (typed and the box left with Tab, or carried by the file and 更新 pressed); the refusal
    // followed as it says, then 更新: what it said and what the box stores.
    struct Case {
        const char* regulation;
        bool carried;
    };
    for (const Case c : {Case{"01", false}, Case{"01", true}, Case{"70", false}, Case{"70", true}}) {
        SCOPED_TRACE(std::string(c.regulation) + (c.carried ? " carried" : " typed"));
        const QString code = s(c.regulation);
        const QString row = s("文章形式Code = '1' and 規程Code = '%1' and 結合 in ('0', '1')").arg(code);
        if (c.carried) gConn->execute(s("update 前文 set 前文 = ? where ") + row, {s("\u3000")});
        QString refusal;
        QStringList afterwards;
        ProgramRuns run;
        throughTheRegulations(run, 0, [&](dictionary::frmDic01* w) {
            standOnRecord(w, code);
            auto inThe = [&](QPlainTextEdit* box, QPushButton* update) {
                msgs.clear();
                if (c.carried) {
                    clickLikeAPerson(update);
                } else {
                    enter(box, s("\u3000"));
                    QTest::keyClick(box, Qt::Key_Tab);
                }
                refusal = msgs.texts().join(s("/"));
                EXPECT_EQ(QApplication::focusWidget(), box);
                followTheRefusal(box, refusal, words);
                msgs.clear();
                clickLikeAPerson(update);  // はい closes it
                afterwards = msgs.texts();
            };
            if (code == s("01"))
                run.answer<dictionary::frmDic02>([&](dictionary::frmDic02* p) { inThe(p->Text1[0], p->Command2); });
            else
                run.answer<dictionary::frmDic02_2>([&](dictionary::frmDic02_2* p) { inThe(p->Text1[0], p->Command2); });
            clickLikeAPerson(w->Command2);
        });
        EXPECT_TRUE(refusal.contains(s("空白や見えない文字（U+3000）"))) << refusal.toStdString();
        EXPECT_FALSE(refusal.contains(s("項目を空にしてください"))) << refusal.toStdString();
        EXPECT_EQ(afterwards, QStringList{s("データ更新が完了しました。\rフォームを閉じますか？")});
        EXPECT_TRUE(scalar(s("select 前文 from 前文 where ") + row).endsWith(words));
        msgs.clear();
    }
}

// A 正式名称 typed with what the clerk cannot see -- a zero-width space pasted at its end, a blank
// after it -- under a Code whose other style holds the same name as shown is taken as that
// regulation's name (its question answered はい) and stored as that style holds it: no title and
// no file name of ですます調 carries the character.
TEST_F(BlankValues, AFormalNameTakenAsTheOtherStylesIsStoredAsItShows) {
    for (const QString& tail : {s("\u200B"), s(" ")}) {
        SCOPED_TRACE(tail.toStdString());
        gConn->execute(s("delete from 規程 where Code = '71'"));
        gConn->execute(s("insert into 規程 (文章形式Code, Code, 規程, 変更フラグ, 正式名称, 選択フラグ, 文章種別) values "
                         "('1', '71', '出張規程', 0, '出張規程Ａ', 0, '1')"));
        ProgramRuns run;
        throughTheRegulations(run, 1, [&](dictionary::frmDic01* w) {
            clickLikeAPerson(w->cmdAdd);
            typeOver(w->txtFields[0], s("71"));
            typeOver(w->txtFields[1], s("出張規程"));
            typeOver(w->txtFields[2], s("出張規程Ａ"));
            QApplication::clipboard()->setText(tail);
            QTest::keyClick(w->txtFields[2], Qt::Key_End);
            QTest::keyClick(w->txtFields[2], Qt::Key_V, Qt::ControlModifier);
            ASSERT_EQ(w->txtFields[2]->text(), s("出張規程Ａ") + tail);
            clickOption(w->Option1[0]);
            clickLikeAPerson(w->cmdUpdate);  // はい to the question of one regulation
            EXPECT_EQ(w->mode(), ui::RecordMode::Browsing);
        });
        ASSERT_EQ(msgs.messages().size(), 1u) << msgs.texts().join(s("/")).toStdString();
        msgs.clear();
        EXPECT_EQ(scalar(s("select 正式名称 from 規程 where 文章形式Code = '2' and Code = '71'")), s("出張規程Ａ"));
        EXPECT_EQ(exporting::wordFileName(*gConn, {exporting::WordKind::Regulation, s("2"), s("71")}), s("出張規程Ａ"));
    }
}

}  // namespace
