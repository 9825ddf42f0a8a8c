/*
 * Builds the parts that the preamble editors have in common and decides two things for them:
 * whether a typed piece passes, and what a refused update asks. The builders make the header, the
 * row numbers and the piece boxes as children of the widget they are given and keep no state of
 * their own. A piece box runs the check it was given when it is validated, and pieceTextPasses is
 * the rule such a check can apply. After a refused update, askToPutBack returns the clerk's answer
 * and leaves the putting back to its caller.
 */
#include "dictionary/PreambleControls.h"

#include <QCheckBox>
#include <QFont>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>

#include "dictionary/Kitei.h"
#include "dictionary/Preamble.h"
#include "globals/Checks.h"
#include "platform/jptext/JpText.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Failure.h"
#include "platform/ui/Fields.h"
#include "platform/ui/Form.h"
#include "platform/ui/Help.h"
#include "platform/ui/MessageText.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Refusal.h"

namespace dictionary {

// Works on a copy of the font, so the window's own type stays as it is.
QFont smallerFont(const QWidget* window) {
    QFont f = window->font();
    f.setPointSize(8);
    return f;
}

void setUpPreambleWindow(ui::Form* window, const char* name, int clientWidth, int helpContextId) {
    window->setObjectName(QString::fromLatin1(name));
    window->setWindowTitle(QStringLiteral("「前文」の設定"));
    // CustomizeWindowHint switches off the default title bar hints, so the window gets the title
    // and the close box named here and no others.
    window->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    window->setHelpContextId(helpContextId);
    QFont f = window->font();
    f.setPointSize(9);
    window->setFont(f);
    ui::setTwipsGeometry(window, 0, 0, clientWidth, 7305);
    // Fixes whatever size the window has now, so the geometry must be set before this line.
    window->setFixedSize(window->size());
}

// The two value labels (Label1) start empty and the flags unchecked; the caller fills them from
// the preamble it reads.
PreambleHeader makePreambleHeader(QWidget* window, int helpLeft) {
    PreambleHeader h;
    h.Label4[0] = ui::make<QLabel>(window, ui::element("Label4", 0), {120, 150, 795, 165}, QStringLiteral("文章形式:"));
    h.Label4[1] =
        ui::make<QLabel>(window, ui::element("Label4", 1), {60, 450, 855, 165}, QStringLiteral("規則・規程:"));
    h.Label1[0] = ui::make<QLabel>(window, ui::element("Label1", 0), {960, 120, 1335, 255});
    h.Label1[1] = ui::make<QLabel>(window, ui::element("Label1", 1), {960, 420, 7395, 255});
    for (int k = 0; k < 2; ++k) {
        // Right-aligned against the values; a size smaller so that "規則・規程:" fits whole.
        h.Label4[k]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        h.Label4[k]->setFont(smallerFont(window));
        h.Label1[k]->setStyleSheet(ui::headerValueStyle());
    }
    h.Check2 = ui::make<QCheckBox>(window, "Check2", {960, 900, 675, 195}, QStringLiteral("変更"));
    h.Check3 = ui::make<QCheckBox>(window, "Check3", {1800, 900, 675, 195}, QStringLiteral("選択"));
    for (QCheckBox* c : {h.Check2, h.Check3}) {
        ui::setTextColour(c, QColor(0, 0, 255));
        c->setEnabled(false);
    }
    h.Command1 = ui::makeHelpButton(window);
    h.Command1->setObjectName(QStringLiteral("Command1"));
    h.Command1->setStyleSheet(QStringLiteral("background-color: rgb(192, 192, 255);"));
    ui::setTwipsGeometry(h.Command1, helpLeft, 60, 675, 675);
    return h;
}

QLabel* makeRowNumber(QWidget* parent, const QString& name, int number, const ui::TwipsRect& geometry) {
    auto* l = ui::make<QLabel>(parent, name, geometry, QString::number(number));
    l->setAlignment(Qt::AlignCenter);
    // A label does not paint its palette's Window colour by itself; without this the white set
    // below would not show.
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, Qt::white);
    p.setColor(QPalette::WindowText, QColor(255, 0, 0));
    l->setPalette(p);
    return l;
}

QPlainTextEdit* makePieceBox(QWidget* parent, const QString& name, const ui::TwipsRect& geometry,
                             std::function<bool(QPlainTextEdit*)> check, std::function<void()> gotFocus) {
    auto* box = ui::make<QPlainTextEdit>(parent, name, geometry);
    // Two lines of text fit without a scroll bar.
    box->document()->setDocumentMargin(2);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setTabChangesFocus(true);
    ui::setImeMode(box, true);
    // Qt reports the main Return key and the keypad's Enter as different keys, so both are tested;
    // other keys are left to the box.
    ui::onKeyPress(box, [box](QKeyEvent* e) {
        if (e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter) return false;
        ui::focusNext(box);
        return true;
    });
    ui::onGotFocus(box, std::move(gotFocus));
    // The check is moved into the validator and receives the box as an argument, so one function
    // can serve several boxes.
    ui::installValidator(box, [box, check = std::move(check)] { return check(box); });
    return box;
}

bool pieceTextPasses(const QString& text, const std::function<QString()>& kept) {
    // Only a text that shows nothing asks why its box may not be emptied (a read of the company,
    // which may fail: the text is then not passed).
    QString keptFromEmptying;
    // An empty `kept` or an empty text skips the question altogether. When the read fails, the
    // text counts as refused and no further rule is tried.
    if (kept && !text.isEmpty() && jptext::showsNoCharacter(text) && !ui::guarded([&] { keptFromEmptying = kept(); }))
        return false;
    // Length and quotes come first, markers second, and the first rule that fails ends the check,
    // so the clerk gets one message at a time.
    if (!koumoku_check(text, kPieceTextLimit, true, kPieceTextLabel, keptFromEmptying)) return false;
    const ui::Refusal r = markerRefusal(text);
    ui::refuse(r);
    return !r;
}

bool askToPutBack(const ui::Refusal& refused, UpdateRefusal refusal, const QString& what, QWidget* parent) {
    // These two refusals have nothing to do with restoring the boxes, so they are just shown, and
    // the false returned tells the caller to keep what was typed.
    if (refusal == UpdateRefusal::BasicUnchosen || refusal == UpdateRefusal::TooManyStored) {
        ui::refuse(refused, parent);
        return false;
    }
    // Still the refusal, under its own title and icon, with the way on asked below it.
    return ui::askBeforeLosing(refused.text + ui::CR + ui::CR +
                                   QStringLiteral("%1を保存されている内容に戻しますか？").arg(what) + ui::CR +
                                   ui::cannotBeUndone(QStringLiteral("戻すと、この画面で入力した内容")) +
                                   QStringLiteral("入力した内容を直して更新するときは［いいえ］を押してください。"),
                               refused.title, refused.icon, parent);
}

}  // namespace dictionary
