// Controls made as a window's layout gives them: type, name, place and size in one call.

#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

#include "platform/ui/Controls.h"
#include "platform/ui/DataBound.h"

// Builds one of each kind of control through ui::make and checks the widget that comes out. The
// position and size go in as twips and are read back as pixels, with the name, the parent and
// whatever extra arguments the control's own constructor took. Children are created straight on
// their parent, so the window on the stack deletes them all when the test ends.
TEST(UiControls, AControlTakesItsNameItsTwipsAndItsConstructorArguments) {
    QWidget window;
    auto* label = ui::make<QLabel>(&window, "Label4", {120, 600, 1200, 255}, QStringLiteral("規則・規程:"));
    auto* button = ui::make<QPushButton>(&window, ui::element("Command", 2), {3720, 3540, 1935, 435},
                                         QStringLiteral("次へ(&N)"));
    auto* frame = ui::make<QGroupBox>(&window, "Frame1", {120, 120, 2835, 1035}, QStringLiteral("データ表示"));
    // The parent here is the frame, so the position counts from the frame's corner: 180 and 690
    // twips become 12 and 46 pixels inside it.
    auto* inFrame = ui::make<QLabel>(frame, "Label5", {180, 690, 4920, 255});
    auto* bar = ui::make<QScrollBar>(&window, "VScroll1", {10500, 900, 255, 5430}, Qt::Vertical);
    auto* combo = ui::make<ui::DataCombo>(&window, "DataCombo2", {1380, 1200, 4800, 315});

    const struct {
        QWidget* control;
        QWidget* parent;
        const char* name;
        QRect pixels;  // 15 twips a pixel, to the nearest
    } cases[] = {
        {label, &window, "Label4", QRect(8, 40, 80, 17)},
        {button, &window, "Command_2", QRect(248, 236, 129, 29)},
        {frame, &window, "Frame1", QRect(8, 8, 189, 69)},
        {inFrame, frame, "Label5", QRect(12, 46, 328, 17)},
        {bar, &window, "VScroll1", QRect(700, 60, 17, 362)},
        {combo, &window, "DataCombo2", QRect(92, 80, 320, 21)},
    };
    // The button shows the sum: 3720, 3540, 1935 and 435 twips divided by 15 give 248, 236, 129
    // and 29.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.control->objectName(), QString::fromLatin1(c.name));
        EXPECT_EQ(c.control->parentWidget(), c.parent);
        EXPECT_EQ(c.control->geometry(), c.pixels);
    }
    EXPECT_EQ(label->text(), QStringLiteral("規則・規程:"));
    EXPECT_EQ(button->text(), QStringLiteral("次へ(&N)"));
    EXPECT_EQ(frame->title(), QStringLiteral("データ表示"));
    EXPECT_EQ(bar->orientation(), Qt::Vertical);
}
