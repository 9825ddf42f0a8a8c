/*
 * Converts twips and character cells to pixels, and uses that to size controls and place windows.
 * Placement is worked out in twips and turned into pixels only for the final move.
 */
#include "platform/ui/Twips.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QWidget>
#include <cmath>

#include "platform/ui/Program.h"

namespace ui {

int twips(int tw) {
    return static_cast<int>(std::lround(static_cast<double>(tw) / kTwipsPerPixel));
}

int cellsX(double units) { return static_cast<int>(std::lround(units * 120.0 / kTwipsPerPixel)); }
int cellsY(double units) { return static_cast<int>(std::lround(units * 240.0 / kTwipsPerPixel)); }

void setTwipsGeometry(QWidget* w, int left, int top, int width, int height) {
    if (!w) return;
    // In Qt, move() places a window's frame but setGeometry() its client area, so a window takes
    // the two-step path.
    if (w->isWindow()) {
        w->move(twips(left), twips(top));
        w->resize(twips(width), twips(height));
    } else {
        w->setGeometry(twips(left), twips(top), twips(width), twips(height));
    }
}

// A screen of 15360 x 11520 and a window of 9360 x 5520 leave 6000 free each way, which gives
// (2000, 2000).
QPoint haichiPosition(QSize screenTwips, QSize windowTwips) {
    const double top = (static_cast<double>(screenTwips.height()) - windowTwips.height()) / 3.0;
    const double left = (static_cast<double>(screenTwips.width()) - windowTwips.width()) / 3.0;
    return QPoint(static_cast<int>(std::lround(left)), static_cast<int>(std::lround(top)));
}

void form_haichi(QWidget* window) {
    if (!window) return;
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect avail = screen->availableGeometry();
    const QSize frame = window->frameGeometry().size();
    const QPoint tw = haichiPosition(QSize(toTwips(avail.width()), toTwips(avail.height())),
                                     QSize(toTwips(frame.width()), toTwips(frame.height())));
    // The available area may start below or right of a panel, so its corner is added.
    window->move(avail.topLeft() + QPoint(twips(tw.x()), twips(tw.y())));
}

void placeOverMain(QWidget* window, const QWidget* main) {
    if (!window || !main) return;
    // 3 pixels right and 40 down.
    window->move(main->pos() + QPoint(twips(45), twips(600)));
}

void placeOverMain(QWidget* window) {
    placeOverMain(window, mainWindow());
}

}  // namespace ui
