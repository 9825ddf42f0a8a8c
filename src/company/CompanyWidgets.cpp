/*
 * Makes and places the fixed parts of the company windows, taking positions in twips and
 * converting them to pixels. Each widget is created as a child of the given parent, which deletes
 * it, so callers may ignore the returned pointers.
 */
#include "company/CompanyWidgets.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

#include "globals/Pictures.h"
#include "platform/ui/Help.h"
#include "platform/ui/Twips.h"

namespace company {

void place(QWidget* w, int left, int top, int width, int height) { ui::setTwipsGeometry(w, left, top, width, height); }

QLabel* makePicture(QWidget* parent, int left, int top, int width, int height) {
    auto* image = new QLabel(parent);
    image->setObjectName(QStringLiteral("Image1"));
    place(image, left, top, width, height);
    image->setAlignment(Qt::AlignCenter);
    image->setPixmap(programPicture(QSize(ui::twips(width), ui::twips(height))));
    return image;
}

QPushButton* makeHelpButton(QWidget* parent, int left, int top, int width, int height) {
    QPushButton* b = ui::makeHelpButton(parent);
    place(b, left, top, width, height);
    return b;
}

// Takes the right edge, not a width: left 120 and right 7560 give rules 7440 twips long.
void makeRules(QWidget* parent, int left, int top, int right) {
    auto* grey = new QFrame(parent);
    grey->setObjectName(QStringLiteral("Line2"));
    grey->setGeometry(ui::twips(left), ui::twips(top), ui::twips(right - left), 1);
    grey->setStyleSheet(QStringLiteral("background-color: #808080;"));
    auto* white = new QFrame(parent);
    white->setObjectName(QStringLiteral("Line1"));
    // The one pixel is added after the conversion, so the white rule touches the grey one whatever
    // twips rounds to.
    white->setGeometry(ui::twips(left), ui::twips(top) + 1, ui::twips(right - left), 1);
    white->setStyleSheet(QStringLiteral("background-color: #FFFFFF;"));
}

}  // namespace company
