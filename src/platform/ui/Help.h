#pragma once
// Help pages: help/<context id>.html of the program folder, opened in the default
// browser. A missing page shows nothing.

class QPushButton;
class QWidget;

namespace ui {

// Makes the program folder the current folder (it stays so) and opens the page of the
// context id. Returns whether a page was handed to the browser.
bool showHelp(int contextId);
// The contents page (help/index.html) and the explanatory help (help/kaisetsu.html).
bool showHelpIndex();
bool showKaisetsuHelp();

// The picture button "?" of a window's help (675 x 675 twips), which never runs the
// check of the field being left. The window connects its click to its own handler.
QPushButton* makeHelpButton(QWidget* parent);

}  // namespace ui
