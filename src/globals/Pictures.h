#pragma once
// The program's pictures, drawn rather than shipped: a sheet of regulations with a
// title line and numbered clauses, on the given background.

#include <QColor>
#include <QPixmap>
#include <QSize>

QPixmap programPicture(const QSize& size, const QColor& background = Qt::transparent);
