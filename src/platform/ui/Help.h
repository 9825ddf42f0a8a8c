#pragma once
// Help pages: help/<context id>.html of the program folder, opened in the default
// browser. A page that is missing, or that the desktop cannot open (however late it says
// so), is named in a message with its full path.

#include <QString>

class QPushButton;
class QWidget;

namespace ui {

// The title of the message of a page that cannot be shown.
inline const QString kHelpTitle = QStringLiteral("ヘルプ");

// Makes the program folder the current folder (it stays so) and hands the page of the
// context id to the desktop, without waiting for it (ui::openOutputFile). Returns whether
// the page was handed over; otherwise the user was told which page could not be shown.
bool showHelp(int contextId);
// The contents page (help/index.html) and the explanatory help (help/kaisetsu.html).
bool showHelpIndex();
bool showKaisetsuHelp();

// The picture button "?" of a window's help (675 x 675 twips), which never runs the
// check of the field being left. The window connects its click to its own handler.
QPushButton* makeHelpButton(QWidget* parent);

}  // namespace ui
