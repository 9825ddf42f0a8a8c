// Pictures of the export window for a person to look at, made by scripts/shots into
// the folder it is given (KISOKU_SHOTS).

#include "export/frmExport.h"
#include "globals/Globals.h"
#include "platform/ui/Opener.h"
#include "support/Fixtures.h"

using exporting::frmExport;

using namespace testing_support;

namespace {
class ExportShots : public ProgramFolder {};
}  // namespace

TEST_F(ExportShots, Window) {
    MessageRecorder msgs;
    openCompany(QStringLiteral("テスト会社"));
    gConn->execute(QStringLiteral("update 規程 set 選択フラグ = 1 where Code in ('01', '02', '51')"));
    {
        frmExport w;
        w.load();
        w.DataList1->setBoundText(QStringLiteral("02"));
        shoot(w, QStringLiteral("frmExport"), false);
    }
    {
        // After a document was written: the status bar names it.
        frmExport w;
        w.load();
        w.DataList1->setBoundText(QStringLiteral("01"));
        w.StatusBar1->showWritten(ui::outputFolder(QStringLiteral("テスト会社")) + QStringLiteral("/就業規則 (2).docx"));
        shoot(w, QStringLiteral("frmExport-written"), false);
    }
    {
        frmExport w;
        w.load();
        w.Option4[2]->setChecked(true);
        w.Option4_Click(2);
        shoot(w, QStringLiteral("frmExport-notification"), false);
    }
}
