#pragma once
// Window geometry in twips (1/1440 inch): 15 twips make one pixel at 96 dpi. Positions of
// top-level windows are those of their frame, as the window managers report them.

#include <QPoint>
#include <QSize>

class QWidget;

namespace ui {

inline constexpr int kTwipsPerPixel = 15;

// Twips to pixels, rounded to the nearest pixel (halves away from zero).
int twips(int tw);
// Pixels to twips.
inline int toTwips(int px) { return px * kTwipsPerPixel; }

// Character cells to pixels: a cell is 120 twips across and 240 down (to the nearest pixel).
int cellsX(double units);
int cellsY(double units);

// Places a control (or a window) at left/top with the given size, all in twips.
// For a window, left/top place its frame and the size is that of its client area.
void setTwipsGeometry(QWidget* w, int left, int top, int width, int height);

// form_haichi in numbers: the top-left corner, in twips, of a window of the given size
// placed at one third of the free space of the screen, horizontally and vertically.
// A window larger than the screen gets a negative position.
QPoint haichiPosition(QSize screenTwips, QSize windowTwips);

// Places the window at one third of the free space of the primary screen's available area.
void form_haichi(QWidget* window);

// Task windows stand over the main window: top = main's top + 600, left = main's left + 45
// (twips). Does nothing while there is no main window (ui::mainWindow(), Program.h).
void placeOverMain(QWidget* window);
// The same over a given main window (nothing when main is null).
void placeOverMain(QWidget* window, const QWidget* main);

}  // namespace ui
