/*
 * Checks the twip arithmetic behind window layout, first as plain numbers and then on real
 * widgets. The conversion and placement cases are tables of exact results, chosen around the
 * rounding points. The widget tests then compare positions in pixels, so they need a running
 * QGuiApplication with a primary screen.
 */
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "globals/Globals.h"
#include "platform/ui/Twips.h"

namespace {

TEST(UiTwips, FifteenTwipsMakeAPixelRoundedToNearest) {
    // 7/15 is 0.47 and gives 0, while 8/15 is 0.53 and gives 1; -8 gives -1, so negatives round to
    // nearest too.
    const struct {
        int tw, px;
    } cases[] = {{0, 0}, {7, 0}, {8, 1}, {15, 1}, {22, 1}, {23, 2}, {300, 20}, {675, 45}, {7395, 493}, {-8, -1}, {40000, 2667}};
    for (const auto& c : cases) EXPECT_EQ(ui::twips(c.tw), c.px) << c.tw;
}

TEST(UiTwips, ACharacterCellIsOneHundredTwentyTwipsAcrossAndTwoHundredFortyDown) {
    const struct {
        double cells;
        // 0.0625 cells is exactly half a pixel across (0.0625 * 8) and must round up to 1.
        int x, y;
    } cases[] = {{0, 0, 0}, {0.0625, 1, 1}, {0.5, 4, 8}, {1, 8, 16}, {1.125, 9, 18}, {61.625, 493, 986}};
    for (const auto& c : cases) {
        EXPECT_EQ(ui::cellsX(c.cells), c.x) << c.cells;
        EXPECT_EQ(ui::cellsY(c.cells), c.y) << c.cells;
    }
}

TEST(UiTwips, ControlGeometryInTwips) {
    QWidget parent;
    QWidget child(&parent);
    ui::setTwipsGeometry(&child, 120, 1560, 7395, 300);
    EXPECT_EQ(child.geometry(), QRect(8, 104, 493, 20));
}

TEST(UiTwips, HaichiPlacesAtOneThirdOfTheFreeSpace) {
    const struct {
        QSize screen, window;
        QPoint expected;  // left, top
    } cases[] = {
        {{19200, 10800}, {6000, 4500}, {4400, 2100}},
        {{19200, 10800}, {19200, 10800}, {0, 0}},
        {{9000, 6000}, {12000, 7500}, {-1000, -500}},  // larger than the screen
        {{1000, 1000}, {0, 999}, {333, 0}},            // 1/3 of a twip rounds away
        {{1000, 1000}, {998, 0}, {1, 333}},            // 2/3 of a twip rounds up
    };
    for (const auto& c : cases) EXPECT_EQ(ui::haichiPosition(c.screen, c.window), c.expected);
}

TEST(UiTwips, FormHaichiUsesThePrimaryScreensAvailableArea) {
    QWidget w;
    w.resize(400, 300);
    ui::form_haichi(&w);
    const QRect avail = QGuiApplication::primaryScreen()->availableGeometry();
    const QSize frame = w.frameGeometry().size();
    // The frame size counts, not the 400 x 300 client size. Pixels times 15 are twips, so the
    // third is taken in twips before rounding back.
    const QPoint tw = ui::haichiPosition(avail.size() * 15, frame * 15);
    // The available area need not start at the screen's origin, hence the added topLeft.
    EXPECT_EQ(w.pos(), avail.topLeft() + QPoint(ui::twips(tw.x()), ui::twips(tw.y())));
}

TEST(UiTwips, TaskWindowsStandOverTheMainWindow) {
    QWidget main;
    main.move(100, 50);
    QWidget task;
    task.move(7, 7);
    ui::placeOverMain(&task, &main);
    EXPECT_EQ(task.pos(), QPoint(103, 90));  // +45 and +600 twips

    // Without a main window, passed as null or taken from the default argument, the task window
    // stays where it was.
    QWidget alone;
    alone.move(7, 7);
    ui::placeOverMain(&alone, nullptr);
    ASSERT_EQ(gMainForm, nullptr);
    ui::placeOverMain(&alone);
    EXPECT_EQ(alone.pos(), QPoint(7, 7));
}

}  // namespace
