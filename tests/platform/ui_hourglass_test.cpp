/*
 * Checks the hourglass as one application-wide on/off state, through hourglassOn() and Qt's
 * override cursor; each test ends with it off.
 */
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <stdexcept>

#include "platform/ui/Hourglass.h"

namespace {

TEST(UiHourglass, OnOrOffNotCounted) {
    ui::setHourglass(true);
    // On twice, off once: a counted hourglass would still be on after that.
    ui::setHourglass(true);
    EXPECT_TRUE(ui::hourglassOn());
    ui::setHourglass(false);
    EXPECT_FALSE(ui::hourglassOn());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    ui::setHourglass(false);  // harmless when already off
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST(UiHourglass, GuardRestoresTheDefaultPointerWhenAFailureLeavesTheScope) {
    try {
        ui::HourglassGuard busy;
        EXPECT_TRUE(ui::hourglassOn());
        // Unwinding destroys busy before the handler is entered.
        throw std::runtime_error("failure");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    {
        ui::HourglassGuard busy;
        busy.release();
        EXPECT_FALSE(ui::hourglassOn());
        // If the guard's destructor still acted after release(), it would turn this one off.
        ui::setHourglass(true);  // someone else's hourglass after the release
    }
    EXPECT_TRUE(ui::hourglassOn());  // a released guard leaves it alone
    ui::setHourglass(false);
}

}  // namespace
