/*
 * Drives the program's windows with clicks and keys along the paths a clerk takes to an editor or
 * a regulation line. Each path exists in up to two forms: one queues drivers on a ModalRecorder
 * before the windows open, the other opens the first window itself and answers each page on a
 * ProgramRuns. In both, a page's click on 次へ leads to the next page, and the page is closed after
 * that click returns. The callers' functions act on the innermost window, and entriesDownTo
 * supplies the list entries that lead to a level.
 */
#include "support/DictionaryWay.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include "company/Levels.h"
#include "composition/frmMakesentaku.h"
#include "composition/frmMakesentakuSub.h"
#include "dictionary/frmDic01.h"
#include "dictionary/frmDic03.h"
#include "dictionary/frmDicsentaku.h"
#include "dictionary/frmDicsentakuSub.h"
#include "globals/Globals.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/Where.h"
#include "platform/ui/DataBound.h"

namespace testing_support {

namespace {

// Picks the entry of a list a message names: as shown there, or, where the message cut it short
// (「この規則において従業員とは、◆0…」), the one that begins so.
void pickNamed(ui::DataCombo* list, const QString& named) {
    if (!named.endsWith(QChar(u'…'))) return pick(list, named);
    // Without its last character, the …, the name is a plain prefix: 「この規則において従業員とは、◆0…」 looks for
    // an entry that starts with 「この規則において従業員とは、◆0」.
    const QString start = named.chopped(1);
    clickLikeAPerson(list);
    QTest::keyClick(list->view(), Qt::Key_Home);
    // The count bounds the search, so a name that fits nothing ends at some other entry and the
    // assertion below reports it. Of several entries with the same start, the first is taken.
    for (int i = 0; i < list->count() && !list->view()->currentIndex().data().toString().startsWith(start); ++i)
        QTest::keyClick(list->view(), Qt::Key_Down);
    QTest::keyClick(list->view(), Qt::Key_Return);
    ASSERT_TRUE(list->currentText().startsWith(start)) << named.toStdString();
}

// The level and the entries chosen on the 種別 page.
void chooseOnThePage(dictionary::frmDicsentakuSub* w, const QString& level, const QStringList& entries) {
    QRadioButton* option = nullptr;
    for (QRadioButton* o : w->Option2)
        if (o->text() == level) option = o;
    // Without the option there is nothing to click, so the lists are left alone and the failure
    // names the level that was looked for.
    if (!option) {
        ADD_FAILURE() << "no 種別 " << level.toStdString();
        return;
    }
    clickOption(option);
    const std::vector<ui::DataCombo*> lists = {w->DataCombo1, w->DataCombo2, w->DataCombo3,
                                               w->DataCombo4, w->DataCombo5, w->DataCombo6};
    // entries[0] goes to DataCombo1, entries[1] to DataCombo2 and so on. Lists without an entry
    // stay as they are, and entries beyond the sixth list are dropped.
    for (qsizetype i = 0; i < entries.size() && size_t(i) < lists.size(); ++i) pickNamed(lists[size_t(i)], entries[i]);
}

// The style page and the 種別 page, each closed once the page it opens is closed.
void toTheEditor(ModalRecorder& modals, int style, const QString& level, const QStringList& entries) {
    // The driver runs only when the window opens, after this function has returned, so it holds
    // its values by copy. The click on Command1 comes back once the page it opened has been driven
    // and closed, and only then does Command2 close this one.
    modals.drive([style](QDialog* d) {
        auto* w = shown<dictionary::frmDicsentaku>(d);
        if (!w) return 0;
        clickOption(w->Option1[size_t(style)]);
        clickLikeAPerson(w->Command1);  // the 種別 page opens over it
        clickLikeAPerson(w->Command2);
        return 0;
    });
    modals.drive([level, entries](QDialog* d) {
        auto* w = shown<dictionary::frmDicsentakuSub>(d);
        if (!w) return 0;
        chooseOnThePage(w, level, entries);
        clickLikeAPerson(w->Command1);  // the editor of the level opens over it
        clickLikeAPerson(w->Command2);
        return 0;
    });
}

// The editor's driver: `edit`, then 閉じる.
template <class Editor>
void editWith(ModalRecorder& modals, std::function<void(Editor*)> edit) {
    // The editor type decides which window shown expects; when it gives none, neither `edit` nor
    // the closing click is run.
    modals.drive([edit = std::move(edit)](QDialog* d) {
        auto* w = shown<Editor>(d);
        if (!w) return 0;
        edit(w);
        clickLikeAPerson(w->cmdClose);
        return 0;
    });
}

}  // namespace

void throughTheDictionary(ModalRecorder& modals, int style, const QString& level, const QStringList& entries,
                          std::function<void(dictionary::frmDic03*)> edit) {
    // The recorder hands out drivers in the order they were queued, so the two pages must come
    // before the editor.
    toTheEditor(modals, style, level, entries);
    editWith(modals, std::move(edit));
}

void throughTheRegulations(ModalRecorder& modals, int style, std::function<void(dictionary::frmDic01*)> edit) {
    toTheEditor(modals, style, company::level(company::Kind::Title).name, {});
    editWith(modals, std::move(edit));
}

void onTheLevelPage(ProgramRuns& run, int style, const QString& level, const QStringList& entries,
                    std::function<void(dictionary::frmDicsentakuSub*)> onPage) {
    // Each answer is registered before the click that opens its window. The inner functions copy
    // what they need, while `run` is held by reference and has to outlive them.
    run.answer<dictionary::frmDicsentaku>([&run, style, level, entries, onPage](dictionary::frmDicsentaku* w) {
        clickOption(w->Option1[size_t(style)]);
        run.answer<dictionary::frmDicsentakuSub>([level, entries, onPage](dictionary::frmDicsentakuSub* page) {
            chooseOnThePage(page, level, entries);
            onPage(page);
            // onPage may have closed the page already, and a hidden window cannot take the click.
            if (page->isVisible()) clickLikeAPerson(page->Command2);
        });
        clickLikeAPerson(w->Command1);
        if (w->isVisible()) clickLikeAPerson(w->Command2);
    });
    run.open(new dictionary::frmDicsentaku);
}

namespace {

// 次へ on the 種別 page, the editor it opens driven by `edit` and closed with 閉じる.
template <class Editor>
std::function<void(dictionary::frmDicsentakuSub*)> openTheEditor(ProgramRuns& run, std::function<void(Editor*)> edit) {
    // The editor's answer is set up only when the 種別 page is ready to go on, so a test that stops
    // on that page leaves no answer waiting.
    return [&run, edit = std::move(edit)](dictionary::frmDicsentakuSub* page) {
        run.answer<Editor>([edit](Editor* w) {
            edit(w);
            if (w->isVisible() && w->cmdClose->isVisible()) clickLikeAPerson(w->cmdClose);
        });
        clickLikeAPerson(page->Command1);
    };
}

}  // namespace

void throughTheDictionary(ProgramRuns& run, int style, const QString& level, const QStringList& entries,
                          std::function<void(dictionary::frmDic03*)> edit) {
    onTheLevelPage(run, style, level, entries, openTheEditor(run, std::move(edit)));
}

void throughTheRegulations(ProgramRuns& run, int style, std::function<void(dictionary::frmDic01*)> edit) {
    onTheLevelPage(run, style, company::level(company::Kind::Title).name, {}, openTheEditor(run, std::move(edit)));
}

QStringList entriesDownTo(company::Kind kind) {
    using company::Kind;
    // One code for each level of the chain below, in the same order: chapter 10, article 0067,
    // paragraph 01, item 04, circled 02.
    const QStringList codes = {QStringLiteral("10"), QStringLiteral("0067"), QStringLiteral("01"), QStringLiteral("04"),
                               QStringLiteral("02")};
    const Kind chain[] = {Kind::Chapter, Kind::Article, Kind::Paragraph, Kind::Item, Kind::Circled};
    QStringList out = {QStringLiteral("就業規則")};
    // Stops before the level asked for, since only its parents are named. For Kind::Item the loop
    // runs for i = 0 to 2 and gives four entries: 就業規則, the chapter, the article and the
    // paragraph. A kind outside the chain gets all six.
    for (int i = 0; i < 5 && chain[i] != kind; ++i) {
        const company::Level& L = company::level(chain[i]);
        // The key grows with the level: i = 0 uses {10}, i = 1 uses {10, 0067}, so each query
        // finds the one element below the parents already passed.
        const db::Where w = company::ElementKey::fromCodes(QStringLiteral("1"), QStringLiteral("01"), codes.mid(0, i + 1))
                                .dictionary(chain[i]);
        // A text kept in pieces has several rows. Sorting by 結合 as a number puts the first piece
        // in row 0, the only row read.
        const db::Recordset rs = gConn->query(
            QStringLiteral("select %1 from %2 where ").arg(db::quoted(L.textColumn), db::quoted(L.table)) + w.sql +
                (L.inPieces ? QStringLiteral(" order by Cint(結合)") : QString()),
            w.params);
        out << rs.valueAt(0, 0).toString();
    }
    return out;
}

void standOnRecord(dictionary::frmDic01* w, const QString& code) {
    clickLikeAPerson(w->cmdFirst);
    // At most ten steps, so a code that is missing ends in the failed assertion instead of an
    // endless loop.
    for (int i = 0; i < 10 && w->txtFields[0]->text() != code; ++i) clickLikeAPerson(w->cmdNext);
    ASSERT_EQ(w->txtFields[0]->text(), code);
}

void onARegulationLine(ProgramRuns& run, const QString& name, const QString& lineText, const QString& action,
                       std::function<void(composition::frmMakesentakuSub*)> then) {
    run.answer<composition::frmMakesentaku>([&run, name, lineText, action, then](composition::frmMakesentaku* w) {
        clickOption(w->Option1[0]);
        clickEntry(w->DataList1, name);
        run.answer<composition::frmMakesentakuSub>([lineText, action, then](composition::frmMakesentakuSub* v) {
            // The search stops at builtLines() when no line shows the text, which the assertion
            // turns into a failure before that number is used as a line.
            int line = 0;
            while (line < v->builtLines() && v->shownText(line) != lineText) ++line;
            ASSERT_LT(line, v->builtLines()) << lineText.toStdString();
            v->scrollTo(line);
            // The same index selects the option and the action list of the line's element, so both
            // must come from this one value.
            const int k = v->elementOf(line);
            clickOption(v->Option1[size_t(k)]);
            pick(v->DataCombo1[size_t(k)], action);
            then(v);
        });
        // 次へ: the list's window gives way to the view.
        clickLikeAPerson(w->Command1);
    });
    run.open(new composition::frmMakesentaku);
}

}  // namespace testing_support
