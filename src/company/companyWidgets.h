#pragma once
// Helpers shared by the company windows: the picture on the left, the help button,
// the two separator rules and twips placement of a control.

#include <QString>

class QLabel;
class QPushButton;
class QWidget;

namespace company {

// Places a control at left/top with the given size, all in twips.
void place(QWidget* w, int left, int top, int width, int height);
// The picture on the left of the company dialogs.
QLabel* makePicture(QWidget* parent, int left, int top, int width, int height);
// A help button showing a picture (no caption).
QPushButton* makeHelpButton(QWidget* parent, int left, int top, int width, int height);
// The grey rule over the white one that separate the content from the buttons.
void makeRules(QWidget* parent, int left, int top, int right);

}  // namespace company
