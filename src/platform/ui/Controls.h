#pragma once
// Making a window's controls as its layout gives them: the control's type, its name (a
// control array's element i is named "Name_i") and its place and size in twips, in one call.
//
//   auto* l = ui::make<QLabel>(this, "Label4", {120, 600, 1200, 255}, QStringLiteral("規則・規程:"));
//   auto* b = ui::make<QPushButton>(this, ui::element("Command", 2), {3720, 3540, 1935, 435}, caption);
//   auto* c = ui::make<ui::DataCombo>(this, "DataCombo2", {1380, 1200, 4800, 315});
//
// The arguments after the geometry go to the control's constructor before its parent (a
// caption, a title, an orientation).
//
// Beside them, the looks that windows of several layers share (a text colour, the header
// values' frame), so that each is written once.

#include <QColor>
#include <QString>
#include <utility>

#include "platform/ui/Twips.h"

class QWidget;

namespace ui {

// A place and size in twips: left, top, width, height.
struct TwipsRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

inline void setTwipsGeometry(QWidget* w, const TwipsRect& r) { setTwipsGeometry(w, r.left, r.top, r.width, r.height); }

// The name of element i of a control array.
inline QString element(const char* array, int i) {
    return QString::fromLatin1(array) + QLatin1Char('_') + QString::number(i);
}

template <class W, class... Args>
W* make(QWidget* parent, const QString& name, const TwipsRect& geometry, Args&&... args) {
    auto* w = new W(std::forward<Args>(args)..., parent);
    w->setObjectName(name);
    setTwipsGeometry(w, geometry);
    return w;
}

template <class W, class... Args>
W* make(QWidget* parent, const char* name, const TwipsRect& geometry, Args&&... args) {
    return make<W>(parent, QString::fromLatin1(name), geometry, std::forward<Args>(args)...);
}

// Text colour of a label (or of a check box's caption).
void setTextColour(QWidget* w, const QColor& c);
// The look of the header values: dark red text in a plain single-line border.
QString headerValueStyle();

}  // namespace ui
