#pragma once
// Every message box of the program goes through MsgBox, so that tests can answer and
// record them (setMsgBoxResponder) instead of a person.

#include <QString>
#include <functional>
#include <vector>

class QWidget;

namespace ui {

enum class Buttons { OK, OKCancel, YesNo, YesNoCancel };
enum class Icon { None, Critical, Question, Exclamation, Information };
enum class Answer { OK, Cancel, Yes, No };

struct Message {
    QString text;
    Buttons buttons = Buttons::OK;
    Icon icon = Icon::None;
    QString title;
    Answer defaultAnswer = Answer::OK;
};

// Shows the message and returns the answer. defaultAnswer selects the default button
// (for Yes/No boxes Yes is the default unless No is given).
Answer MsgBox(const QString& text, Buttons buttons = Buttons::OK, Icon icon = Icon::None,
              const QString& title = QString(), Answer defaultAnswer = Answer::Yes,
              QWidget* parent = nullptr);

// Tests: the responder receives every message instead of the user and returns the answer.
// An empty function restores real message boxes.
using Responder = std::function<Answer(const Message&)>;
void setMsgBoxResponder(Responder responder);

}  // namespace ui
