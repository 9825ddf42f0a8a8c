/*
 * Paints two overlapping sheets into a pixmap of the requested size, then a title bar and six
 * clause rows on the front one. Positions are fractions of the size, so the picture scales with
 * it, and minimum thicknesses keep thin lines visible when it is small.
 */
#include "globals/Pictures.h"

#include <QPainter>
#include <QPen>
#include <algorithm>

QPixmap programPicture(const QSize& size, const QColor& background) {
    QPixmap pm(size);
    pm.fill(background);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const int w = size.width(), h = size.height();
    // Sets the outline width by integer division: 256x256 gives unit 21 and a pen of 3, 32x32
    // gives 2 and the minimum pen of 1.
    const int unit = std::max(1, std::min(w, h) / 12);

    // Two sheets, one behind the other.
    const QRectF back(w * 0.22, h * 0.06, w * 0.66, h * 0.84);
    const QRectF front(w * 0.10, h * 0.12, w * 0.66, h * 0.84);
    p.setPen(QPen(QColor(0x80, 0x80, 0x80), std::max(1, unit / 6)));
    p.setBrush(QColor(0xE8, 0xF4, 0xE8));
    p.drawRect(back);
    p.setBrush(Qt::white);
    p.drawRect(front);

    // Title line and clause lines.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x30, 0x70, 0x40));
    p.drawRect(QRectF(front.left() + front.width() * 0.15, front.top() + front.height() * 0.08,
                      front.width() * 0.7, std::max(2.0, front.height() * 0.06)));
    p.setBrush(QColor(0xA0, 0xA0, 0xA0));
    for (int i = 0; i < 6; ++i) {
        const double y = front.top() + front.height() * (0.25 + i * 0.11);
        p.drawRect(QRectF(front.left() + front.width() * 0.1, y, front.width() * 0.12, std::max(1.0, front.height() * 0.03)));
        // Rows 2 and 5 are shorter, like the last line of a paragraph.
        p.drawRect(QRectF(front.left() + front.width() * 0.28, y, front.width() * (i % 3 == 2 ? 0.4 : 0.6),
                          std::max(1.0, front.height() * 0.03)));
    }
    return pm;
}
