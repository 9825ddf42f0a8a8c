#include "support/DictionaryWay.h"

#include <gtest/gtest.h>

#include <QRadioButton>

#include "company/Levels.h"
#include "dictionary/frmDic01.h"
#include "dictionary/frmDic03.h"
#include "dictionary/frmDicsentaku.h"
#include "dictionary/frmDicsentakuSub.h"

namespace testing_support {

namespace {

// The style page and the 種別 page, each closed once the page it opens is closed.
void toTheEditor(ModalRecorder& modals, int style, const QString& level, const QStringList& entries) {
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
        QRadioButton* option = nullptr;
        for (QRadioButton* o : w->Option2)
            if (o->text() == level) option = o;
        if (!option) {
            ADD_FAILURE() << "no 種別 " << level.toStdString();
            return 0;
        }
        clickOption(option);
        const std::vector<ui::DataCombo*> lists = {w->DataCombo1, w->DataCombo2, w->DataCombo3,
                                                   w->DataCombo4, w->DataCombo5, w->DataCombo6};
        for (qsizetype i = 0; i < entries.size() && size_t(i) < lists.size(); ++i) pick(lists[size_t(i)], entries[i]);
        clickLikeAPerson(w->Command1);  // the editor of the level opens over it
        clickLikeAPerson(w->Command2);
        return 0;
    });
}

// The editor's driver: `edit`, then 閉じる.
template <class Editor>
void editWith(ModalRecorder& modals, std::function<void(Editor*)> edit) {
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
    toTheEditor(modals, style, level, entries);
    editWith(modals, std::move(edit));
}

void throughTheRegulations(ModalRecorder& modals, int style, std::function<void(dictionary::frmDic01*)> edit) {
    toTheEditor(modals, style, company::level(company::Kind::Title).name, {});
    editWith(modals, std::move(edit));
}

}  // namespace testing_support
