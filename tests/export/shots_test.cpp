// Pictures of the export window for a person to look at (run with
// --gtest_also_run_disabled_tests; KISOKU_SHOTS names the folder).

#include "app/globals.h"
#include "export/frmExport.h"
#include "support/Fixtures.h"

using namespace testing_support;

namespace {
class Shots : public ProgramFolder {};
}  // namespace

TEST_F(Shots, DISABLED_ExportWindow) {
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
        frmExport w;
        w.load();
        w.Option4[2]->setChecked(true);
        w.Option4_Click(2);
        shoot(w, QStringLiteral("frmExport-notification"), false);
    }
}
