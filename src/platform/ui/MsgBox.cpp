#include "platform/ui/MsgBox.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>

#include "platform/ui/Failure.h"

namespace ui {
namespace {
Responder& responder() {
    static Responder r;
    return r;
}

bool isHiragana(QChar c) { return c.unicode() >= 0x3041 && c.unicode() <= 0x309F; }
bool isKatakana(QChar c) {
    const char16_t u = c.unicode();
    return (u >= 0x30A1 && u <= 0x30FA) || (u >= 0x31F0 && u <= 0x31FF) || (u >= 0xFF66 && u <= 0xFF9D);
}
bool isKanji(QChar c) {
    const char16_t u = c.unicode();
    return (u >= 0x4E00 && u <= 0x9FFF) || (u >= 0x3400 && u <= 0x4DBF) || (u >= 0xF900 && u <= 0xFAFF) ||
           u == 0x3005 || u == 0x3006 || c.isHighSurrogate();
}
// Latin letters and digits, half or full width.
bool isAlnum(QChar c) {
    const char16_t u = c.unicode();
    return (u < 0x80 && c.isLetterOrNumber()) || (u >= 0xFF10 && u <= 0xFF19) || (u >= 0xFF21 && u <= 0xFF3A) ||
           (u >= 0xFF41 && u <= 0xFF5A);
}

// What never begins a line: closing marks, the marks that end a sentence or a clause, the
// prolonged sound mark, small kana and the repetition marks.
const QString kNoLineStart = QStringLiteral(
    "、。，．,.!?！？:;：；)）]］}｝」』】〕〉》〙〗ー・ゝゞ々ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶｧｨｩｪｫｯｬｭｮｰﾞﾟ");
// What ends a clause: a line may break after it.
const QString kClauseEnd = QStringLiteral("、。，．！？：；");
// The colons after which a number is a value named before them.
const QString kColons = QStringLiteral(":：");
// What opens a quotation or a bracket: a line may break before it.
const QString kOpening = QStringLiteral("(（[［{｛「『【〔〈《〘〖");
const QString kClosing = QStringLiteral(")）]］}｝」』】〕〉》〙〗");
// The particles of one kana that end a phrase.
const QString kParticles = QStringLiteral("をはがのにへとでもや");

// What joins the words of a phrase that stays on one line (unbroken): a blank becomes a
// no-break space; a full-width blank, which has none, is held to what follows it by a word
// joiner (drawn as nothing).
constexpr QChar kNoBreakSpace{0x00A0};
constexpr QChar kWordJoiner{0x2060};

// Whether a line of `line` may break between positions p - 1 and p.
bool breaksBefore(const QString& line, int p) {
    const QChar before = line.at(p - 1), at = line.at(p);
    if (at.isLowSurrogate() || kNoLineStart.contains(at) || before == kNoBreakSpace || at == kNoBreakSpace ||
        before == kWordJoiner || at == kWordJoiner)
        return false;
    // Figures joined by a mark stay together: a date as typed (2020/2/30, ２０２０．２．３０).
    if (p >= 2 && line.at(p - 2).isDigit() && at.isDigit() && !before.isLetterOrNumber()) return false;
    // The Codes the row views show (〔条0024・項04〕) stay with the name before them, and a Code
    // with the colon before it (Code：01).
    if (at == QChar(0x3014) || (kColons.contains(before) && at.isDigit())) return false;
    if (kClauseEnd.contains(before) || before == QLatin1Char(' ') || before == QChar(0x3000)) return true;
    if (before == QLatin1Char('/') || before == QLatin1Char('\\')) return true;
    if (kOpening.contains(at)) return !kOpening.contains(before);
    // A closing mark that ends a phrase of its own (not one followed by its particle).
    if (kClosing.contains(before)) return !isHiragana(at);
    // A word of kanji, katakana or Latin letters after kana: the kana ended a phrase. A lone
    // kana between two words does so only as a particle; otherwise it is part of one word
    // (「届け出」, 「取り扱い」).
    if (!isHiragana(before) || !(isKanji(at) || isKatakana(at) || isAlnum(at))) return false;
    const bool lone = p < 2 || !isHiragana(line.at(p - 2));
    return !lone || kParticles.contains(before);
}

// Breaks one line of a message (without line ends of its own). A text only grows wider as
// characters are added, so where a line stops fitting is found by measuring a few of its
// beginnings (twice as long each time, then halving the gap), never the whole rest of the
// text; and the breaks of a line are looked for up to twice its width, never further: the
// work grows with the text, not with the text times its lines. `looked` counts the positions
// looked at for a break.
QStringList breakLine(const QString& line, int maxWidth, const std::function<int(const QString&)>& width,
                      qint64& looked) {
    QStringList out;
    auto breaks = [&](int p) {
        ++looked;
        return breaksBefore(line, p);
    };
    int start = 0;
    const int n = static_cast<int>(line.size());
    // The first end p after start whose text from start is wider than `limit`, n + 1 when the
    // rest is not; `fits` is an end known to be no wider.
    auto firstWider = [&](int limit, int fits) {
        auto wider = [&](int p) { return width(line.mid(start, p - start)) > limit; };
        int over = n + 1;
        for (int length = fits > start ? 2 * (fits - start) : 1;; length *= 2) {
            const int p = std::min(n, start + length);
            if (wider(p)) {
                over = p;
                break;
            }
            fits = p;
            if (p == n) return n + 1;
        }
        while (over - fits > 1) {
            const int middle = fits + (over - fits) / 2;
            (wider(middle) ? over : fits) = middle;
        }
        return over;
    };
    while (start < n) {
        const int full = firstWider(maxWidth, start);
        if (full > n) {
            out << line.mid(start);
            break;
        }
        // The last break whose line fits; when none fits, the first one (the phrase is wider
        // than a line and stays whole, up to twice the line).
        int end = -1;
        for (int p = start + 1; p < full; ++p)
            if (breaks(p)) end = p;
        if (end < 0) {
            const int twice = firstWider(maxWidth * 2, full - 1);
            for (int p = std::max(full, start + 1); p < std::min(n, twice) && end < 0; ++p)
                if (breaks(p)) end = p;
            if (end < 0 && twice <= n) {
                // A run with no break of its own (a long name, a code): it breaks where the line
                // is full, still never before a closing mark.
                end = start + 1;
                for (int p = start + 2; p < full; ++p, ++looked)
                    if (!line.at(p).isLowSurrogate() && !kNoLineStart.contains(line.at(p))) end = p;
            } else if (end < 0) {
                out << line.mid(start);
                break;
            }
        }
        QString piece = line.mid(start, end - start);
        while (piece.endsWith(QLatin1Char(' '))) piece.chop(1);
        out << piece;
        start = end;
        while (start < n && line.at(start) == QLatin1Char(' ')) ++start;
    }
    return out;
}

// The widest a line of a message box may be: about 36 characters, and never wider than most
// of the screen.
int messageLineWidth(const QFontMetrics& fm, const QWidget* over) {
    int widest = fm.horizontalAdvance(QString(36, QChar(0x3042)));
    const QScreen* screen = over ? over->screen() : QGuiApplication::primaryScreen();
    if (screen) widest = std::min(widest, screen->availableGeometry().width() * 3 / 5);
    return std::max(widest, fm.horizontalAdvance(QString(8, QChar(0x3042))));
}

// A text higher than the screen scrolls in a pane of the height that is left: the box,
// buttons and all, fits the screen's free area with the title bar the window manager adds.
// The text stays the box's own label (selectable as in any box).
void fitTextToScreen(QMessageBox& box, QLabel* label) {
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    const QScreen* screen = box.parentWidget() ? box.parentWidget()->screen() : QGuiApplication::primaryScreen();
    if (!grid || !label || !screen) return;
    grid->activate();
    const int text = label->sizeHint().height();
    const int rest = grid->totalMinimumSize().height() - label->minimumSizeHint().height();
    const int lineHeight = label->fontMetrics().lineSpacing();
    const int titleBar = box.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &box) + lineHeight;
    const int room = screen->availableGeometry().height() - titleBar - rest;
    if (text <= room) return;
    int row = 0, column = 0, rows = 1, columns = 1;
    grid->getItemPosition(grid->indexOf(label), &row, &column, &rows, &columns);
    grid->removeWidget(label);
    auto* pane = new QScrollArea;
    pane->setFrameShape(QFrame::NoFrame);
    pane->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    pane->setWidgetResizable(true);
    pane->setWidget(label);
    pane->setFixedHeight(std::max(room, lineHeight * 3));
    pane->setMinimumWidth(label->minimumWidth() + pane->verticalScrollBar()->sizeHint().width());
    grid->addWidget(pane, row, column, rows, columns);
}

}  // namespace

QStringList messageLines(const QString& text, int maxWidth, const std::function<int(const QString&)>& width,
                         qint64* positionsLookedAt) {
    QStringList out;
    qint64 looked = 0;
    static const QRegularExpression lineEnd(QStringLiteral("\\r\\n|\\r|\\n"));
    for (const QString& line : text.split(lineEnd)) {
        if (line.isEmpty())
            out << line;
        else
            out << breakLine(line, maxWidth, width, looked);
    }
    if (positionsLookedAt) *positionsLookedAt += looked;
    return out;
}

QString unbroken(const QString& phrase) {
    QString joined = phrase;
    joined.replace(QLatin1Char(' '), kNoBreakSpace);
    for (qsizetype i = joined.size(); i-- > 0;)
        if (joined.at(i) == QChar(0x3000) && i + 1 < joined.size()) joined.insert(i + 1, kWordJoiner);
    return joined;
}

void setMsgBoxResponder(Responder r) { responder() = std::move(r); }

bool askBeforeLosing(const QString& question, const QString& title, Icon icon, QWidget* parent) {
    return MsgBox(question, Buttons::YesNo, icon, title, Answer::No, parent) == Answer::Yes;
}

QString cannotBeUndone(const QString& what) { return what + QStringLiteral("は元に戻せません。"); }

bool reportsError(const QString& title) {
    return title.contains(QStringLiteral("エラー")) || title.contains(QStringLiteral("失敗")) ||
           title == kTorikeshiTitle;
}

Answer MsgBox(const QString& text, Buttons buttons, Icon icon, const QString& title,
              Answer defaultAnswer, QWidget* parent) {
    // An error is never reported without its icon, whatever the caller gave.
    if (reportsError(title) && icon != Icon::Exclamation) icon = Icon::Critical;
    Message m{text, buttons, icon, title, defaultAnswer};
    if (responder()) return responder()(m);

    QMessageBox box(parent ? parent : QApplication::activeWindow());
    // The box's own wrapping would break Japanese anywhere, inside a word too: the lines are
    // broken here where a reader would, and the text keeps at least the width of its widest.
    auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    const QFontMetrics fm = label ? label->fontMetrics() : box.fontMetrics();
    const auto width = [&](const QString& s) { return fm.horizontalAdvance(s); };
    const QStringList lines = messageLines(text, messageLineWidth(fm, box.parentWidget()), width);
    box.setTextFormat(Qt::PlainText);
    box.setText(lines.join(QLatin1Char('\n')));
    if (label) {
        int widest = 0;
        for (const QString& l : lines) widest = std::max(widest, width(l));
        label->setMinimumWidth(widest + 2 * label->margin() + 2 * label->frameWidth() + 2);
    }
    box.setWindowTitle(title.isEmpty() ? QApplication::applicationDisplayName() : title);
    switch (icon) {
        case Icon::None: box.setIcon(QMessageBox::NoIcon); break;
        case Icon::Critical: box.setIcon(QMessageBox::Critical); break;
        case Icon::Question: box.setIcon(QMessageBox::Question); break;
        case Icon::Exclamation: box.setIcon(QMessageBox::Warning); break;
        case Icon::Information: box.setIcon(QMessageBox::Information); break;
    }
    QMessageBox::StandardButton def = QMessageBox::Ok;
    switch (buttons) {
        case Buttons::OK:
            box.setStandardButtons(QMessageBox::Ok);
            break;
        case Buttons::OKCancel:
            box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
            def = defaultAnswer == Answer::Cancel ? QMessageBox::Cancel : QMessageBox::Ok;
            break;
        case Buttons::YesNo:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            def = defaultAnswer == Answer::No ? QMessageBox::No : QMessageBox::Yes;
            break;
        case Buttons::YesNoCancel:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
            def = defaultAnswer == Answer::No       ? QMessageBox::No
                  : defaultAnswer == Answer::Cancel ? QMessageBox::Cancel
                                                    : QMessageBox::Yes;
            break;
    }
    box.setDefaultButton(def);
    if (auto* b = box.button(QMessageBox::Yes)) b->setText(QStringLiteral("はい(&Y)"));
    if (auto* b = box.button(QMessageBox::No)) b->setText(QStringLiteral("いいえ(&N)"));
    if (auto* b = box.button(QMessageBox::Cancel)) b->setText(QStringLiteral("キャンセル"));
    fitTextToScreen(box, label);
    // The pointer is an arrow while the user answers, even under the hourglass.
    const bool busy = QApplication::overrideCursor() != nullptr;
    if (busy) QApplication::setOverrideCursor(Qt::ArrowCursor);
    const int result = box.exec();
    if (busy) QApplication::restoreOverrideCursor();
    switch (result) {
        case QMessageBox::Yes: return Answer::Yes;
        case QMessageBox::No: return Answer::No;
        case QMessageBox::Cancel: return Answer::Cancel;
        default: return buttons == Buttons::YesNo ? Answer::No : Answer::OK;
    }
}

}  // namespace ui
