/*
 * Maps each task or menu choice of the main window to the code that builds its dialog. A request
 * enters through makeTaskWindow, which asks the shared override first and otherwise picks the
 * factory for the role. Showing the dialog is left to the caller.
 */
#include "app/TaskWindows.h"

#include "company/frmBackup.h"
#include "company/frmDBSakujyo.h"
#include "company/frmDBSakusei.h"
#include "company/frmDBSentaku.h"
#include "company/frmKihon.h"
#include "company/frmSaiteki.h"
#include "composition/CompositionWindows.h"
#include "dictionary/frmDicsentaku.h"
#include "export/frmExport.h"
#include "import/frmCopy01.h"
#include "phrases/PhrasesWindows.h"

namespace app {

QDialog* makeKihon() { return new company::frmKihon; }
// The qualifier matters: without it the call would find this function itself and recurse without
// end.
QDialog* makeMakesentaku() { return composition::makeMakesentaku(); }
QDialog* makeExport() { return new exporting::frmExport; }
QDialog* makeDicsentaku() { return new dictionary::frmDicsentaku; }
QDialog* makeCopy01() { return new importing::frmCopy01; }
QDialog* makeDBSakuseiSub() { return new company::frmDBSakuseiSub; }
QDialog* makeDBSentaku() { return new company::frmDBSentaku; }
QDialog* makeBackup() { return new company::frmBackup; }
QDialog* makeSaiteki() { return new company::frmSaiteki; }
QDialog* makeDBSakujyo() { return new company::frmDBSakujyo; }

void registerWindows() {
    // Each upper layer that fills a lower layer's window hook registers here.
    phrases::registerWindows();
}

namespace {
// A function-local static is constructed on first use, so an override can be set however early. It
// is returned by reference so that the setter can assign to it.
std::function<QDialog*(TaskWindow)>& overrideFn() {
    static std::function<QDialog*(TaskWindow)> f;
    return f;
}
}  // namespace

void setTaskWindowOverride(std::function<QDialog*(TaskWindow)> override) { overrideFn() = std::move(override); }

// An override's result is returned as it is, even nullptr, with no fall back to the factories.
QDialog* makeTaskWindow(TaskWindow which) {
    if (overrideFn()) return overrideFn()(which);
    // There is no default case, so a compiler that checks switches can point out a new role
    // without a factory.
    switch (which) {
        case TaskWindow::Kihon: return makeKihon();
        case TaskWindow::Makesentaku: return makeMakesentaku();
        case TaskWindow::Export: return makeExport();
        case TaskWindow::Dicsentaku: return makeDicsentaku();
        case TaskWindow::Copy01: return makeCopy01();
        case TaskWindow::DBSakuseiSub: return makeDBSakuseiSub();
        case TaskWindow::DBSentaku: return makeDBSentaku();
        case TaskWindow::Backup: return makeBackup();
        case TaskWindow::Saiteki: return makeSaiteki();
        case TaskWindow::DBSakujyo: return makeDBSakujyo();
    }
    return nullptr;
}

}  // namespace app
