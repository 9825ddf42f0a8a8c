// Nothing typed goes without a question. Every window of the program is reached as a clerk reaches
// it, opened as the program opens it, and searched for what takes typing (each text box that takes
// a key now; in a record editor, during 追加 and during 編集) and for every way to leave it: Escape,
// the close box and each button of the window, clicked and pressed by its access key. With a
// change typed into a field, each way keeps the typing, stores it, or asks first with いいえ the
// default: Enter, Escape and Alt+N on the question leave the window with the text, its cursor and
// (where the focus stays in the field) its selection as they were; はい lets the way go on, the
// window closed or the entry taken back, nothing stored, and that question says what cannot be
// undone. Every window class of the program has a way here, found from the sources.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QKeySequence>
#include <QLineEdit>
#include <QMap>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "app/frmAbout.h"
#include "app/frmSplash1.h"
#include "company/Levels.h"
#include "company/frmBackup.h"
#include "company/frmDBSakujyo.h"
#include "company/frmDBSakusei.h"
#include "company/frmDBSentaku.h"
#include "company/frmKakusyusettei.h"
#include "company/frmKihon.h"
#include "company/frmSaiteki.h"
#include "company/frmSekoubi.h"
#include "composition/Compose.h"
#include "composition/KiteiList.h"
#include "composition/frmMakesentaku.h"
#include "composition/frmMakesentakuSub.h"
#include "composition/frmMakesentakuSub2.h"
#include "composition/frmMakesentaku_kaijo.h"
#include "composition/frmMakesentaku_tsuika.h"
#include "dictionary/frmDic01.h"
#include "dictionary/frmDic02.h"
#include "dictionary/frmDic02_2.h"
#include "dictionary/frmDic03.h"
#include "dictionary/frmDic03_goku.h"
#include "dictionary/frmDic03_sansho.h"
#include "dictionary/frmDic_kihongoku.h"
#include "dictionary/frmDicsentaku.h"
#include "dictionary/frmDicsentakuSub.h"
#include "export/DocumentData.h"
#include "export/frmExport.h"
#include "globals/Globals.h"
#include "import/frmCopy01.h"
#include "import/frmCopy02.h"
#include "import/frmCopy03.h"
#include "phrases/frmGokusentakuSub.h"
#include "phrases/frmGokusentaku_01.h"
#include "platform/db/Connection.h"
#include "platform/ui/DataBound.h"
#include "platform/ui/Opener.h"
#include "platform/ui/RecordEditor.h"
#include "support/Checks.h"
#include "support/DictionaryWay.h"
#include "support/Fixtures.h"
#include "support/ProgramRuns.h"

namespace {

using namespace testing_support;
using company::Kind;
using ui::RecordMode;

QString s(const char* t) { return QString::fromUtf8(t); }

const QString kOther = s("他社");

QString shortName(const QString& className) { return className.section(QStringLiteral("::"), -1); }

// ---------------------------------------------------------------------------------------
// The ways to the windows

// How a clerk comes to a window: the way there queued on the run, `act` given the window once it
// shows; the windows on the way are closed again as a clerk closes them.
using Reach = std::function<void(ProgramRuns&, const std::function<void(QDialog*)>& act)>;

struct Route {
    std::string id;
    QString window;  // the class of the window reached
    Reach reach;
};

void PrintTo(const Route& r, std::ostream* os) { *os << r.id; }

template <class W>
Route route(std::string id, std::function<void(ProgramRuns&, std::function<void(W*)>)> reach) {
    return {std::move(id), shortName(QString::fromLatin1(W::staticMetaObject.className())),
            [reach](ProgramRuns& run, const std::function<void(QDialog*)>& act) {
                reach(run, [act](W* w) { act(w); });
            }};
}

// A window the main window opens by a task button or a menu item.
template <class W>
std::function<void(ProgramRuns&, std::function<void(W*)>)> fromTheMainWindow() {
    return [](ProgramRuns& run, std::function<void(W*)> act) {
        run.answer<W>(std::move(act));
        run.open(new W);
    };
}

// A child the window in front opens with `button`, driven by `act`.
template <class Parent, class Child>
std::function<void(Parent*)> opening(ProgramRuns& run, QPushButton* Parent::*button, std::function<void(Child*)> act) {
    return [&run, button, act](Parent* p) {
        run.answer<Child>(act);
        clickLikeAPerson(p->*button);
    };
}

// データをWordへ送る with 就業規則 chosen, driven by `then`.
void toTheExport(ProgramRuns& run, std::function<void(exporting::frmExport*)> then) {
    run.answer<exporting::frmExport>([then](exporting::frmExport* w) {
        clickEntry(w->DataList1, s("就業規則"));
        then(w);
    });
    run.open(new exporting::frmExport);
}

// The editor of a regulation's preamble, as 前文の編集 opens it in 「規則・規程・協定」の設定.
template <class Editor>
void preambleOf(ProgramRuns& run, const QString& code, std::function<void(Editor*)> edit) {
    throughTheRegulations(run, 0, [&run, code, edit](dictionary::frmDic01* w) {
        standOnRecord(w, code);
        run.answer<Editor>(edit);
        pressByAccessKey(w->Command2);
        ASSERT_TRUE(run.backIn(w));
    });
}

// In the 項 editor of 就業規則's article 0067, 編集 on its first 項 and the child `button` opens.
template <class Child>
void fromTheParagraphBeingEdited(ProgramRuns& run, QPushButton* dictionary::frmDic03::*button,
                                 std::function<void(Child*)> act) {
    throughTheDictionary(run, 0, company::level(Kind::Paragraph).name, entriesDownTo(Kind::Paragraph),
                         [&run, button, act](dictionary::frmDic03* w) {
                             pressByAccessKey(w->cmdEdit);
                             ASSERT_TRUE(QTest::qWaitFor([w] { return w->editing(); }));
                             run.answer<Child>(act);
                             clickLikeAPerson(w->*button);
                             ASSERT_TRUE(run.backIn(w));
                         });
}

// The regulation view of 作成・改訂 on a line of 就業規則, with the action picked, `then` after.
void onTheRulesLine(ProgramRuns& run, const char* action, std::function<void(composition::frmMakesentakuSub*)> then) {
    onARegulationLine(run, s("就業規則"), s("規則の遵守"), s(action), std::move(then));
}

// The second page of 新規データ作成 for the source chosen on the first.
template <class Page>
std::function<void(ProgramRuns&, std::function<void(Page*)>)> creationPage(int source) {
    return [source](ProgramRuns& run, std::function<void(Page*)> act) {
        run.answer<company::frmDBSakuseiSub>([&run, source, act](company::frmDBSakuseiSub* w) {
            clickOption(w->Option1[size_t(source)]);
            run.answer<Page>(act);
            clickLikeAPerson(w->Command2);
        });
        run.open(new company::frmDBSakuseiSub);
    };
}

// 他社データ取込 with the other company chosen, and its next page driven by `then`.
void toTheStylePage(ProgramRuns& run, std::function<void(importing::frmCopy02*)> then) {
    run.answer<importing::frmCopy01>([&run, then](importing::frmCopy01* w) {
        clickEntry(w->List1, kOther);
        // 『他社』を指定します。
        answerBox(run, [](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Return); });
        run.answer<importing::frmCopy02>(then);
        clickLikeAPerson(w->Command2);
    });
    run.open(new importing::frmCopy01);
}

std::string asciiName(Kind kind) {
    switch (kind) {
        case Kind::Chapter: return "Chapter";
        case Kind::Article: return "Article";
        case Kind::Paragraph: return "Paragraph";
        case Kind::Item: return "Item";
        case Kind::Circled: return "Circled";
        case Kind::Kana: return "Kana";
        default: return "Other";
    }
}

// The way to each window of the program; a record editor of the dictionary at every level.
const std::vector<Route>& routes() {
    static const std::vector<Route> all = [] {
        using namespace company;
        using namespace composition;
        using namespace dictionary;
        std::vector<Route> r = {
            route<frmKihon>("Kihon", fromTheMainWindow<frmKihon>()),
            route<frmMakesentaku>("Makesentaku", fromTheMainWindow<frmMakesentaku>()),
            route<frmMakesentakuSub>("RegulationView", [](ProgramRuns& run, std::function<void(frmMakesentakuSub*)> act) {
                onTheRulesLine(run, "項以下の設定", act);
            }),
            route<frmMakesentakuSub2>("ArticleView", [](ProgramRuns& run, std::function<void(frmMakesentakuSub2*)> act) {
                onTheRulesLine(run, "項以下の設定", opening<frmMakesentakuSub, frmMakesentakuSub2>(
                                                        run, &frmMakesentakuSub::Command1, act));
            }),
            route<frmMakesentaku_kaijo>("Removal", [](ProgramRuns& run, std::function<void(frmMakesentaku_kaijo*)> act) {
                onTheRulesLine(run, "選択解除", [&run, act](frmMakesentakuSub* v) {
                    answerBox(run, [](QMessageBox* box) { clickLikeAPerson(box->button(QMessageBox::Yes)); });
                    run.answer<frmMakesentaku_kaijo>(act);
                    clickLikeAPerson(v->Command1);
                });
            }),
            // 章を追加 on the title line of 賃金規程, which holds nothing more.
            route<frmMakesentaku_tsuika>("Insertion", [](ProgramRuns& run, std::function<void(frmMakesentaku_tsuika*)> act) {
                run.answer<frmMakesentaku>([&run, act](frmMakesentaku* w) {
                    clickOption(w->Option1[0]);
                    clickEntry(w->DataList1, s("賃金規程"));
                    run.answer<frmMakesentakuSub>([&run, act](frmMakesentakuSub* v) {
                        const size_t k = size_t(v->elementOf(0));
                        clickOption(v->Option1[k]);
                        pick(v->DataCombo1[k], s("章を追加"));
                        answerBox(run, [](QMessageBox* box) { clickLikeAPerson(box->button(QMessageBox::Yes)); });
                        run.answer<frmMakesentaku_tsuika>(act);
                        clickLikeAPerson(v->Command1);
                    });
                    clickLikeAPerson(w->Command1);
                });
                run.open(new frmMakesentaku);
            }),
            route<exporting::frmExport>("Export", [](ProgramRuns& run, std::function<void(exporting::frmExport*)> act) {
                toTheExport(run, act);
            }),
            route<frmKakusyusettei>("Settings", [](ProgramRuns& run, std::function<void(frmKakusyusettei*)> act) {
                toTheExport(run, opening<exporting::frmExport, frmKakusyusettei>(run, &exporting::frmExport::Command7, act));
            }),
            route<frmSekoubi>("Dates", [](ProgramRuns& run, std::function<void(frmSekoubi*)> act) {
                toTheExport(run, opening<exporting::frmExport, frmKakusyusettei>(
                                     run, &exporting::frmExport::Command7,
                                     opening<frmKakusyusettei, frmSekoubi>(run, &frmKakusyusettei::Command4, act)));
            }),
            route<phrases::frmGokusentakuSub>("PhraseArticle",
                                              [](ProgramRuns& run, std::function<void(phrases::frmGokusentakuSub*)> act) {
                                                  toTheExport(run, opening<exporting::frmExport, phrases::frmGokusentakuSub>(
                                                                       run, &exporting::frmExport::Command6, act));
                                              }),
            route<phrases::frmGokusentaku_01>(
                "PhraseValues", [](ProgramRuns& run, std::function<void(phrases::frmGokusentaku_01*)> act) {
                    toTheExport(run, opening<exporting::frmExport, phrases::frmGokusentakuSub>(
                                         run, &exporting::frmExport::Command6, [&run, act](phrases::frmGokusentakuSub* w) {
                                             // 第３２条（休日）, whose phrases are in use.
                                             pick(w->DataCombo2, s("労働時間、休憩及び休日"));
                                             pick(w->DataCombo3, s("休日"));
                                             run.answer<phrases::frmGokusentaku_01>(act);
                                             clickLikeAPerson(w->Command1);
                                         }));
                }),
            route<frmDicsentaku>("DictionaryStyle", fromTheMainWindow<frmDicsentaku>()),
            route<frmDicsentakuSub>("DictionaryLevel", [](ProgramRuns& run, std::function<void(frmDicsentakuSub*)> act) {
                onTheLevelPage(run, 0, level(Kind::Article).name, entriesDownTo(Kind::Article), act);
            }),
            route<frmDic01>("Regulations", [](ProgramRuns& run, std::function<void(frmDic01*)> act) {
                throughTheRegulations(run, 0, [act](frmDic01* w) {
                    standOnRecord(w, s("70"));
                    act(w);
                });
            }),
            route<frmDic02>("ShippedPreamble", [](ProgramRuns& run, std::function<void(frmDic02*)> act) {
                preambleOf<frmDic02>(run, s("01"), act);
            }),
            route<frmDic02_2>("UserPreamble", [](ProgramRuns& run, std::function<void(frmDic02_2*)> act) {
                preambleOf<frmDic02_2>(run, s("70"), act);
            }),
            route<frmDic_kihongoku>("BasicPhrase", [](ProgramRuns& run, std::function<void(frmDic_kihongoku*)> act) {
                preambleOf<frmDic02_2>(run, s("70"), [&run, act](frmDic02_2* w) {
                    run.answer<frmDic_kihongoku>(act);
                    clickLikeAPerson(w->Command4[1]);
                    ASSERT_TRUE(run.backIn(w));
                });
            }),
            route<frmDic03_goku>("PhraseInsertion", [](ProgramRuns& run, std::function<void(frmDic03_goku*)> act) {
                fromTheParagraphBeingEdited<frmDic03_goku>(run, &frmDic03::cmdGoku, act);
            }),
            route<frmDic03_sansho>("ReferenceInsertion", [](ProgramRuns& run, std::function<void(frmDic03_sansho*)> act) {
                fromTheParagraphBeingEdited<frmDic03_sansho>(run, &frmDic03::cmdSansho, act);
            }),
            route<importing::frmCopy01>("ImportCompany", fromTheMainWindow<importing::frmCopy01>()),
            route<importing::frmCopy02>("ImportStyle", [](ProgramRuns& run, std::function<void(importing::frmCopy02*)> act) {
                toTheStylePage(run, act);
            }),
            route<importing::frmCopy03>("ImportElement", [](ProgramRuns& run, std::function<void(importing::frmCopy03*)> act) {
                toTheStylePage(run, [&run, act](importing::frmCopy02* w) {
                    clickOption(w->Option1[0]);
                    run.answer<importing::frmCopy03>(act);
                    clickLikeAPerson(w->Command1);
                });
            }),
            route<frmDBSakuseiSub>("NewCompanySource", fromTheMainWindow<frmDBSakuseiSub>()),
            route<frmDBSakusei>("NewCompanyFromTheTemplate", creationPage<frmDBSakusei>(0)),
            route<frmDBSakusei2>("NewCompanyFromAnother", creationPage<frmDBSakusei2>(1)),
            route<frmDBSentaku>("ChooseCompany", fromTheMainWindow<frmDBSentaku>()),
            route<frmBackup>("Backup", fromTheMainWindow<frmBackup>()),
            route<frmSaiteki>("Compaction", fromTheMainWindow<frmSaiteki>()),
            route<frmDBSakujyo>("DeleteCompany", fromTheMainWindow<frmDBSakujyo>()),
            route<app::frmAbout>("About", fromTheMainWindow<app::frmAbout>()),
            // The start-up shows the splash by itself, for a moment, outside any modal run.
            route<app::frmSplash1>("Splash", [](ProgramRuns&, std::function<void(app::frmSplash1*)> act) {
                app::frmSplash1 splash;
                showActive(splash);
                act(&splash);
                splash.Unload();
            }),
        };
        for (Kind kind : company::choosableKinds()) {
            if (kind == Kind::Title) continue;
            r.push_back(route<frmDic03>("LevelEditor" + asciiName(kind),
                                        [kind](ProgramRuns& run, std::function<void(frmDic03*)> act) {
                                            throughTheDictionary(run, 0, level(kind).name, entriesDownTo(kind), act);
                                        }));
        }
        return r;
    }();
    return all;
}

// ---------------------------------------------------------------------------------------
// What a window holds and how it is left

QString textOf(const QWidget* field) {
    if (const auto* line = qobject_cast<const QLineEdit*>(field)) return line->text();
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(field)) return plain->toPlainText();
    return {};
}

// What a clerk leaves in a field: its text, the cursor and what is selected.
struct FieldState {
    QString text;
    int cursor = 0;
    QString selected;
    bool operator==(const FieldState&) const = default;
};

FieldState stateOf(const QWidget* field) {
    if (const auto* line = qobject_cast<const QLineEdit*>(field))
        return {line->text(), line->cursorPosition(), line->selectedText()};
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(field))
        return {plain->toPlainText(), plain->textCursor().position(), plain->textCursor().selectedText()};
    return {};
}

std::string described(const FieldState& f) {
    return QStringLiteral("「%1」 cursor %2, 「%3」 selected").arg(f.text).arg(f.cursor).arg(f.selected).toStdString();
}

// The text boxes of the window a clerk can type into now, in the order the window made them (a
// row scrolled out of its area is one more of the same kind as those in sight).
QList<QWidget*> typingFields(QWidget* window) {
    QList<QWidget*> out;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        const auto* line = qobject_cast<QLineEdit*>(w);
        const auto* plain = qobject_cast<QPlainTextEdit*>(w);
        if ((!line && !plain) || w->window() != window || !w->isVisible() || !w->isEnabled() ||
            (line && line->isReadOnly()) || (plain && plain->isReadOnly()) || !(w->focusPolicy() & Qt::ClickFocus) ||
            w->visibleRegion().boundingRect() != w->rect())
            continue;
        out << w;
    }
    return out;
}

// The buttons of the window a clerk can press now.
QList<QPushButton*> buttonsOf(QWidget* window) {
    QList<QPushButton*> out;
    for (QPushButton* b : window->findChildren<QPushButton*>())
        if (b->window() == window && b->isVisible() && b->isEnabled()) out << b;
    return out;
}

// What the other windows of the program show (the windows below, a window stepped aside): a
// window that hands its typing on to the one below (語句の挿入) changes that one.
QStringList windowsBelow(const QWidget* window) {
    QStringList out;
    for (const QWidget* w : QApplication::topLevelWidgets())
        if (const auto* f = qobject_cast<const ui::Form*>(w); f && f != window && !f->isUnloaded())
            for (const QString& input : f->shownInput()) out << f->objectName() + s(": ") + input;
    return out;
}

// Types a change into the field as a clerk does: a click into it, the cursor to the end of what
// the click selected, a character typed; a box of figures, which drops it, has its last figure
// changed (an empty one gets two). Then the last character typed is selected with Shift+Left.
// Where the window keeps the focus in another field (a Code it needs first), the change goes
// there, as the clerk's does. Returns the field typed into; none where nothing changes.
QWidget* typeAChange(QWidget* field) {
    clickLikeAPerson(field);
    if (QWidget* focused = QApplication::focusWidget(); focused != field && focused && focused->window() == field->window() &&
                                                         typingFields(field->window()).contains(focused))
        field = focused;
    if (auto* line = qobject_cast<QLineEdit*>(field); line && line->hasSelectedText()) QTest::keyClick(field, Qt::Key_Right);
    const QString before = textOf(field);
    auto type = [field](const QString& c) { QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, c, Qt::NoModifier); };
    type(s("あ"));
    if (textOf(field) == before) {
        QTest::keyClick(field, Qt::Key_Backspace);
        const QString left = textOf(field);
        QChar figure = QLatin1Char('1');
        for (qsizetype i = 0; i < before.size(); ++i)
            if (i >= left.size() || before[i] != left[i]) {
                if (before[i].isDigit()) figure = QChar(u'0' + (before[i].digitValue() + 1) % 10);
                break;
            }
        if (left.isEmpty()) type(QString(figure));
        type(QString(figure));
    }
    if (textOf(field) == before) return nullptr;
    QTest::keyClick(field, Qt::Key_Left, Qt::ShiftModifier);
    return field;
}

// The fields of a window and what each held.
using Held = std::vector<std::pair<QPointer<QWidget>, QString>>;

// The fields given back what they held, so that a change left in one (a figure a check refuses as
// the focus leaves it) stops no later try.
void putBack(const Held& held) {
    for (const auto& [field, text] : held) {
        if (auto* line = qobject_cast<QLineEdit*>(field.data()); line && line->text() != text) line->setText(text);
        if (auto* plain = qobject_cast<QPlainTextEdit*>(field.data()); plain && plain->toPlainText() != text)
            plain->setPlainText(text);
    }
}

// A way to leave the window: a key, the close box, or a button of the window (its place among
// buttonsOf) clicked or pressed by its access key.
struct Way {
    enum Kind { Escape, CloseBox, Click, AccessKey } kind;
    int button = -1;
    bool operator<(const Way& o) const { return std::tie(kind, button) < std::tie(o.kind, o.button); }
};

enum class Answer { Enter, Escape, AltN, Yes };

const char* answerName(Answer a) {
    switch (a) {
        case Answer::Enter: return "Enter";
        case Answer::Escape: return "Escape";
        case Answer::AltN: return "Alt+N";
        case Answer::Yes: return "はい";
    }
    return "";
}

const char* modeName(RecordMode m) {
    switch (m) {
        case RecordMode::Adding: return "追加, ";
        case RecordMode::Editing: return "編集, ";
        case RecordMode::Browsing: return "";
    }
    return "";
}

// One try: in the mode, a change typed into the field, the window left by the way, each
// question answered so.
struct Trial {
    RecordMode mode;
    int field;
    Way way;
    Answer answer;
};

// A box or window that came up after a press.
struct Came {
    QString text, title, defaultButton;
    bool question = false;  // はい and いいえ
};

class LosingTyping : public ProgramFolder, public ::testing::WithParamInterface<Route> {
protected:
    void SetUp() override {
        ProgramFolder::SetUp();
        openCompany();
        // 就業規則 composed whole and built, with a date; 賃金規程 listed with its title alone; a
        // user regulation 社内規程 (70) whose preamble is a text row and a basic-phrase row; another
        // company to import from and to copy.
        composedWhole(s("1"), s("01"));
        exporting::createDocumentData(*gConn, s("1"), s("01"), false);
        gConn->execute(s("insert into 施行日 (文章形式Code, 規程Code, 年月日) values ('1', '01', '2024/4/1')"));
        composition::putOnList(*gConn, s("1"), s("02"));
        writeUserRegulation(s("1"), s("70"), s("社内規程"));
        gConn->execute(
            s("insert into 前文 (文章形式Code, 規程Code, Code, 結合, 改行, 前文, 変数語句, 変更フラグ, "
              "選択フラグ, 結合種別) values ('1', '70', '01', '1', 0, '当社は、社員の福利のため', 0, 0, 0, '0'), "
              "('1', '70', '01', '2', 0, '☆0001☆', 1, 0, 0, '3')"));
        makeCompany(kOther);
        // Help pages and previews go to no application.
        ui::setOpenRecorder([](const QString&) {});
    }
    void TearDown() override {
        ui::setOpenRecorder({});
        ProgramFolder::TearDown();
    }

    // Puts a record editor into the mode (追加 or 編集 by its access key), what it showed before
    // kept in `browsed`; false where it does not go.
    bool into(QWidget* window, RecordMode mode) {
        auto* editor = qobject_cast<ui::RecordEditor*>(window);
        if (!editor || mode == RecordMode::Browsing) return true;
        if (editor->mode() == mode) return true;
        if (editor->mode() != RecordMode::Browsing) return false;
        QPushButton* command = mode == RecordMode::Adding ? editor->cmdAdd : editor->cmdEdit;
        if (!command->isVisible() || !command->isEnabled()) return false;
        browsed = editor->shownInput();
        pressByAccessKey(command);
        return QTest::qWaitFor([&] { return editor->mode() == mode; }, 2000);
    }

    // What could have stored or made what was typed: every table of the company in use, the
    // companies of the program folder, and what the other windows show.
    QStringList whatIsKept(QWidget* window) const {
        QStringList out = gConn ? allTables(*gConn) : QStringList{s("no company in use")};
        out << QDir(QDir(root()).filePath(QStringLiteral("Data"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot)
            << windowsBelow(window);
        return out;
    }

    // Answers what comes up while the run goes on in the window, as the clerk answers it (a
    // question by `answering`, a message by Enter, a child window by Escape), listing it in `came`.
    void answerWhatComes(ProgramRuns& run, QWidget* window) {
        const QPointer<QWidget> below(window);
        run.otherwise([this, below](QDialog* d) {
            auto* box = qobject_cast<QMessageBox*>(d);
            if (!box) {
                came.push_back({QString(), d->windowTitle(), QString(), false});
                QTest::keyClick(d, Qt::Key_Escape);
                return;
            }
            const Came c{box->text().remove(QLatin1Char('\n')), box->windowTitle(),
                         box->defaultButton() ? box->defaultButton()->text() : QString(),
                         box->button(QMessageBox::Yes) && box->button(QMessageBox::No)};
            // What comes after はい is answered with Enter.
            const bool first = std::none_of(came.begin(), came.end(), [](const Came& k) { return k.question; });
            came.push_back(c);
            if (!c.question)
                QTest::keyClick(box, Qt::Key_Return);
            else if (answering == Answer::Yes && first)
                clickLikeAPerson(box->button(QMessageBox::Yes));
            else if (answering == Answer::Escape)
                QTest::keyClick(box, Qt::Key_Escape);
            else if (answering == Answer::AltN)
                QTest::keyClick(box, Qt::Key_N, Qt::AltModifier);
            else
                QTest::keyClick(box, Qt::Key_Return);
            QTest::qWaitFor([box] { return !box->isVisible(); }, 2000);
            // The window below is the active one again, as the desktop makes it.
            if (below)
                QTimer::singleShot(0, below.data(), [below] {
                    if (below && below->isVisible() && !qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                        below->activateWindow();
                });
        });
    }

    // Presses the way, what comes up answered so (answerWhatComes); returns once the press has run
    // its course.
    void press(QWidget* window, const Way& way, Answer answer) {
        const QPointer<QWidget> below(window);
        came.clear();
        answering = answer;
        QPushButton* button = way.button >= 0 ? buttonsOf(window).value(way.button) : nullptr;
        switch (way.kind) {
            case Way::Escape:
                QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window, Qt::Key_Escape);
                break;
            case Way::CloseBox: window->close(); break;
            case Way::Click: clickLikeAPerson(button); break;
            case Way::AccessKey:
                pressByAccessKey(button);
                // The button is clicked a moment later.
                QTest::qWait(200);
                break;
        }
        QTest::qWaitFor(
            [&] {
                return !below || !below->isVisible() ||
                       (QApplication::activeModalWidget() == below && QApplication::activeWindow() == below);
            },
            3000);
        answering = Answer::Enter;
    }

    // What came up after the last press, for a failure's message.
    std::string cameUp() const {
        QStringList out;
        for (const Came& c : came) out << c.title + s(": ") + c.text;
        return "came up: " + out.join(s(" / ")).toStdString();
    }

    static std::string wayName(QWidget* window, const Way& way) {
        switch (way.kind) {
            case Way::Escape: return "Escape";
            case Way::CloseBox: return "the close box";
            case Way::Click:
            case Way::AccessKey: {
                QPushButton* b = buttonsOf(window).value(way.button);
                const std::string name = b ? (b->text() + s(" (") + b->objectName() + s(")")).toStdString() : "?";
                return (way.kind == Way::Click ? "a click on " : "the access key of ") + name;
            }
        }
        return "";
    }

    // The tries of a window, planned from what it shows: each field with a change typed and the
    // close box; each way out answered with Enter, Escape and Alt+N (a button clicked for two, by
    // its access key for the third). The はい of each way that asks follows its いいえ.
    std::vector<Trial> plan(QWidget* window) {
        std::vector<Trial> out;
        auto* editor = qobject_cast<ui::RecordEditor*>(window);
        const std::vector<RecordMode> modes =
            editor ? std::vector<RecordMode>{RecordMode::Adding, RecordMode::Editing} : std::vector<RecordMode>{RecordMode::Browsing};
        for (RecordMode mode : modes) {
            if (!into(window, mode)) continue;
            const QList<QWidget*> fields = typingFields(window);
            // The ways are tried with a change in the last field (the first holds a Code that a
            // stored change would move elsewhere).
            const int last = int(fields.size()) - 1;
            const Answer answers[] = {Answer::Enter, Answer::Escape, Answer::AltN};
            for (int f = 0; f < fields.size(); ++f) out.push_back({mode, f, {Way::CloseBox}, answers[f % 3]});
            if (!fields.isEmpty()) {
                for (Way::Kind k : {Way::Escape, Way::CloseBox})
                    for (Answer a : answers) out.push_back({mode, last, {k}, a});
                const QList<QPushButton*> buttons = buttonsOf(window);
                for (int b = 0; b < buttons.size(); ++b) {
                    const bool accessKey = !QKeySequence::mnemonic(buttons[b]->text()).isEmpty();
                    out.push_back({mode, last, {Way::Click, b}, Answer::Enter});
                    out.push_back({mode, last, {accessKey ? Way::AccessKey : Way::Click, b}, Answer::Escape});
                    out.push_back({mode, last, {Way::Click, b}, Answer::AltN});
                }
            }
            // Nothing typed, the entry is taken back without a question.
            if (editor) {
                const int cancel = int(buttonsOf(window).indexOf(editor->cmdCancel));
                press(window, {Way::Click, cancel}, Answer::Enter);
                EXPECT_TRUE(came.empty()) << modeName(mode) << "ｷｬﾝｾﾙ with nothing typed: " << came.front().text.toStdString();
                EXPECT_EQ(editor->mode(), RecordMode::Browsing);
            }
        }
        return out;
    }

    // Runs the try; false when the window is no longer as the next try needs it (closed, the
    // entry ended, the typing stored).
    bool tryOut(QWidget* window, const Trial& t) {
        SCOPED_TRACE(std::string(modeName(t.mode)) + wayName(window, t.way) + ", answered with " + answerName(t.answer));
        const QList<QWidget*> fields = typingFields(window);
        if (t.field >= fields.size()) {
            ADD_FAILURE() << "field " << t.field << " is gone";
            return false;
        }
        const QStringList before = whatIsKept(window);
        Held held;
        for (QWidget* f : fields) held.emplace_back(f, textOf(f));
        const QPointer<QWidget> field = typeAChange(fields[t.field]);
        if (!field) {
            ADD_FAILURE() << "no change could be typed into " << fields[t.field]->objectName().toStdString();
            return true;
        }
        SCOPED_TRACE("typed into " + field->objectName().toStdString());
        const FieldState typedState = stateOf(field);
        const auto* editor = qobject_cast<ui::RecordEditor*>(window);
        const RecordMode mode = editor ? editor->mode() : RecordMode::Browsing;
        const QPointer<QWidget> w(window);
        const QPointer<ui::Form> form(qobject_cast<ui::Form*>(window));
        const bool unstored = form && !form->unstoredTyping().isEmpty();
        press(window, t.way, t.answer);
        const auto question = std::find_if(came.begin(), came.end(), [](const Came& c) { return c.question; });
        const bool asked = question != came.end();
        // Its はい is tried once, however the way was pressed.
        if (asked) asking.insert({t.mode, {t.way.kind == Way::AccessKey ? Way::Click : t.way.kind, t.way.button}});
        const bool kept = w && w->isVisible() && field && textOf(field) == typedState.text &&
                          (!editor || editor->mode() == mode);
        // What was typed was stored or made, or the window took it to hand it on (語句の挿入's
        // label, which the editor below puts in once the window has closed): the next try starts
        // from the window reached again.
        if (whatIsKept(window) != before ||
            (unstored && !asked && form && form->unstoredTyping().isEmpty()))
            return false;
        if (t.answer != Answer::Yes || !asked) {
            if (!kept) {
                ADD_FAILURE() << (asked ? "いいえ to 「" + question->text.toStdString() + "」 lost the typing"
                                        : std::string("the typing went without a question"))
                              << "; " << cameUp();
                return false;
            }
            // After the question alone, the cursor is where it was; the keys leave the focus in the
            // field, its selection as it was too.
            if (asked && came.size() == 1) {
                EXPECT_EQ(stateOf(field).cursor, typedState.cursor);
                if (t.way.kind == Way::Escape || t.way.kind == Way::CloseBox) {
                    EXPECT_TRUE(QTest::qWaitForWindowActive(w));
                    EXPECT_EQ(QApplication::focusWidget(), field.data())
                        << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "none");
                    EXPECT_EQ(stateOf(field), typedState) << described(stateOf(field)) << " for " << described(typedState);
                }
            }
            putBack(held);
            return true;
        }
        // はい goes on: Escape and the close box close the window; where the typing goes, the
        // question said what cannot be undone, いいえ its default, and a record editor shows what it
        // showed before the entry began.
        if (t.way.kind == Way::Escape || t.way.kind == Way::CloseBox) EXPECT_FALSE(w && w->isVisible()) << cameUp();
        if (kept) {
            putBack(held);
            return true;
        }
        EXPECT_TRUE(question->text.contains(s("元に戻せません。"))) << question->text.toStdString();
        EXPECT_EQ(question->defaultButton, s("いいえ(&N)")) << question->text.toStdString();
        if (editor && w && w->isVisible())
            EXPECT_EQ(editor->shownInput(), browsed) << "the entry taken back shows what it showed before";
        return false;
    }

    // The tries of the window reached by the route, each window reached again where a try left it
    // otherwise than the next needs it.
    void examine(const Route& r) {
        std::vector<Trial> trials;
        bool planned = false;
        size_t next = 0;
        for (int reached = 0; reached < 200 && (!planned || next < trials.size()); ++reached) {
            ProgramRuns run;
            bool shown = false;
            r.reach(run, [&](QDialog* window) {
                shown = true;
                answerWhatComes(run, window);
                if (!planned) {
                    trials = plan(window);
                    planned = true;
                }
                for (bool fresh = true; next < trials.size(); fresh = false) {
                    const Trial t = trials[next];
                    if (!into(window, t.mode)) {
                        if (!fresh) return;
                        ADD_FAILURE() << modeName(t.mode) << "could not be begun";
                        ++next;
                        continue;
                    }
                    ++next;
                    const bool intact = tryOut(window, t);
                    // The はい of a way that asked, once, after its いいえ.
                    const Way clicked{t.way.kind == Way::AccessKey ? Way::Click : t.way.kind, t.way.button};
                    if (t.answer != Answer::Yes && asking.count({t.mode, clicked}) && !yesTried.count({t.mode, clicked})) {
                        yesTried.insert({t.mode, clicked});
                        trials.push_back({t.mode, t.field, clicked, Answer::Yes});
                    }
                    if (!intact || HasFatalFailure()) return;
                }
            });
            ASSERT_TRUE(shown) << "the window was not reached";
            if (HasFatalFailure()) return;
        }
        RecordProperty("tries", int(trials.size()));
        RecordProperty("ways_that_asked", int(asking.size()));
    }

    // What came up after the last press, and how its question is answered.
    std::vector<Came> came;
    Answer answering = Answer::Enter;
    // What a record editor showed before its entry began; the ways (in a mode) that asked.
    QStringList browsed;
    std::set<std::pair<RecordMode, Way>> asking, yesTried;
};

TEST_P(LosingTyping, EveryWayOutOfTypingAsksFirstAndいいえKeepsIt) { examine(GetParam()); }

INSTANTIATE_TEST_SUITE_P(EveryWindow, LosingTyping, ::testing::ValuesIn(routes()),
                         [](const ::testing::TestParamInfo<Route>& info) { return info.param.id; });

// Every window class of the program (each class that derives from ui::Form and no other derives
// from, found in the sources) has its way in the test above.
TEST(LosingTypingWindows, EveryWindowOfTheProgramHasItsWay) {
    const QString help = qEnvironmentVariable("KISOKU_HELP_DIR");
    ASSERT_FALSE(help.isEmpty());
    const QDir src(QDir(help).filePath(QStringLiteral("../src")));
    ASSERT_TRUE(src.exists()) << src.path().toStdString();
    static const QRegularExpression declared(QStringLiteral("class\\s+(\\w+)\\s*:\\s*public\\s+([\\w:]+)"));
    QMap<QString, QString> baseOf;
    for (QDirIterator it(src.path(), {QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        QFile f(it.next());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
        for (auto m = declared.globalMatch(QString::fromUtf8(f.readAll())); m.hasNext();) {
            const auto found = m.next();
            baseOf[found.captured(1)] = shortName(found.captured(2));
        }
    }
    auto isWindow = [&](QString c) {
        for (int depth = 0; depth < 10 && baseOf.contains(c); ++depth) {
            c = baseOf[c];
            if (c == QStringLiteral("Form")) return true;
        }
        return false;
    };
    QSet<QString> bases(baseOf.cbegin(), baseOf.cend());
    QSet<QString> reached;
    for (const Route& r : routes()) reached << r.window;
    QStringList windows, missing;
    for (auto it = baseOf.cbegin(); it != baseOf.cend(); ++it)
        if (isWindow(it.key()) && !bases.contains(it.key())) {
            windows << it.key();
            if (!reached.contains(it.key())) missing << it.key();
        }
    EXPECT_GT(windows.size(), 25);
    EXPECT_EQ(missing, QStringList{});
}

}  // namespace
