#pragma once
// Helpers shared by the company windows: the picture on the left, the help button,
// the two separator rules and twips placement of a control.

#include <QString>

#include "platform/ui/Twips.h"

class QLabel;
class QPushButton;
class QWidget;

namespace company {

// Places a control at left/top with the given size, all in twips.
void place(QWidget* w, int left, int top, int width, int height);
// Makes a control of kind W named `name` in parent, placed in twips.
template <class W>
W* control(QWidget* parent, const char* name, int left, int top, int width, int height) {
    auto* w = new W(parent);
    w->setObjectName(QString::fromLatin1(name));
    ui::setTwipsGeometry(w, left, top, width, height);
    return w;
}
// The picture on the left of the company dialogs.
QLabel* makePicture(QWidget* parent, int left, int top, int width, int height);
// A help button showing a picture (no caption).
QPushButton* makeHelpButton(QWidget* parent, int left, int top, int width, int height);
// The grey rule over the white one that separate the content from the buttons.
void makeRules(QWidget* parent, int left, int top, int right);

}  // namespace company
