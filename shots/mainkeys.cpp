// The main window's keys, driven as a person drives it (mainkeys-NN-....png): 作成・改訂 opened by
// its access key and closed with Escape, the focus back on 作成・改訂; Tab to the next button down
// the screen; Enter there opens データをWordへ送る, closed again, the focus back on it; at last
// 他社データ取込 by Tab, the last of the order.

#include <QKeyEvent>

#include "app/frmMain01.h"
#include "Road.h"
#include "support/Fixtures.h"

using namespace testing_support;

namespace {

using namespace roads;

class MainKeysShots : public ProgramFolder {};

}  // namespace

TEST_F(MainKeysShots, TheFocusComesBackToTheButtonThatOpenedTheWindow) {
    app::frmMain01 main;
    gMainForm = &main;
    openCompany();
    main.show();
    main.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    main.Command1->setFocus();
    Road road("mainkeys");
    auto closedByEscape = [&road](const char* window) {
        road.then(window, [](QDialog* d) {
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : d, Qt::Key_Escape);
        });
    };
    road.shot(&main, "start");
    closedByEscape("frmMakesentaku");
    QTest::keyClick(&main, Qt::Key_M, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([&road] { return road.done(); }));
    QTest::qWait(50);
    road.shot(&main, "after-makesentaku");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    road.shot(&main, "tab");
    closedByEscape("frmExport");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::qWait(50);
    road.shot(&main, "after-export");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    road.shot(&main, "tab-last");
    gMainForm = nullptr;
}
