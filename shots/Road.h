#pragma once
// What the roads of the screenshot program share: the driver of the modal windows that takes
// a picture at each step, the real message boxes answered by a click, and the clicks, picks
// and typing of a person.

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QInputMethodEvent>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <deque>
#include <functional>
#include <gtest/gtest.h>

#include "composition/frmMakesentakuSub.h"
#include "export/frmExport.h"
#include "platform/ui/Form.h"
#include "platform/ui/Modal.h"

namespace roads {

inline QString s(const char* t) { return QString::fromUtf8(t); }

// The folder the pictures and documents go to.
inline QString shotsFolder() { return qEnvironmentVariable("KISOKU_SHOTS", QStringLiteral("/tmp/shots")); }

// Each modal window goes to the next driver, shown and active like a person sees it.
class Road {
public:
    explicit Road(const char* prefix = "road") : m_prefix(QString::fromLatin1(prefix)) {
        ui::setModalHook([this](QDialog* w) {
            // The window manager gives the activation back to the window below when this one
            // closes (a window out of sight meanwhile gets it when it is shown again).
            QPointer<QWidget> below = QApplication::activeWindow();
            struct Back {
                QDialog* w;
                QPointer<QWidget>& below;
                ~Back() {
                    w->hide();
                    if (below && below->isVisible()) {
                        below->activateWindow();
                        (void)QTest::qWaitForWindowActive(below);
                    }
                }
            } back{w, below};
            w->show();
            w->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(w));
            if (auto* f = qobject_cast<ui::Form*>(w)) f->activate();
            const QString name = QString::fromLatin1(w->metaObject()->className()).section(QStringLiteral("::"), -1);
            EXPECT_FALSE(m_drivers.empty()) << "no driver for " << name.toStdString();
            if (m_drivers.empty()) return 0;
            auto d = std::move(m_drivers.front());
            m_drivers.pop_front();
            EXPECT_EQ(name, d.first) << "a window other than expected";
            if (name == d.first) d.second(w);
            return 0;
        });
    }
    ~Road() { ui::setModalHook({}); }
    Road(const Road&) = delete;
    Road& operator=(const Road&) = delete;
    void then(const char* window, std::function<void(QDialog*)> drive) { m_drivers.emplace_back(QString::fromLatin1(window), std::move(drive)); }
    // The picture of w's window. Under a display of its own (xcb) the whole screen too, into
    // screen/, to show where the window stands.
    QString shot(QWidget* w, const QString& name) {
        QApplication::processEvents();
        const QString dir = shotsFolder();
        QDir().mkpath(dir);
        const QString file = QStringLiteral("%1-%2-%3.png").arg(m_prefix).arg(++m_shots, 2, 10, QLatin1Char('0')).arg(name);
        w->window()->grab().save(QDir(dir).filePath(file));
        if (QGuiApplication::platformName() == QLatin1String("xcb")) {
            // The display server paints a window just shown a little later than Qt.
            QTest::qWait(100);
            QDir(dir).mkpath(QStringLiteral("screen"));
            if (QScreen* screen = w->window()->screen())
                screen->grabWindow(0).save(QDir(dir).filePath(QStringLiteral("screen/") + file));
        }
        return file;
    }
    QString shot(QWidget* w, const char* name) { return shot(w, QString::fromLatin1(name)); }
    bool done() const { return m_drivers.empty(); }

private:
    QString m_prefix;
    std::deque<std::pair<QString, std::function<void(QDialog*)>>> m_drivers;
    int m_shots = 0;
};

// A click through the window where a person clicks: the centre of a button or a box, the
// mark of an option button or a check box.
inline void click(QWidget* w) {
    QWidget* top = w->window();
    // A window shown again (one that stood aside while a window it opened was in front) is
    // clicked once the display shows it, as a person would.
    if (top->windowHandle() && !top->windowHandle()->isExposed()) (void)QTest::qWaitForWindowExposed(top);
    QPoint at = w->rect().center();
    if (qobject_cast<QRadioButton*>(w) || qobject_cast<QCheckBox*>(w)) at.setX(8);
    QTest::mouseClick(top->windowHandle(), Qt::LeftButton, Qt::NoModifier, w->mapTo(top, at));
}

// Types into the widget with the focus as a person does: ASCII key by key, any other text as
// the input method commits it.
inline void type(QWidget* w, const QString& text) {
    qsizetype i = 0;
    while (i < text.size()) {
        const bool ascii = text.at(i).unicode() < 0x80;
        qsizetype j = i;
        while (j < text.size() && (text.at(j).unicode() < 0x80) == ascii) ++j;
        const QString run = text.mid(i, j - i);
        if (ascii) {
            QTest::keyClicks(w, run);
        } else {
            QInputMethodEvent e;
            e.setCommitString(run);
            QApplication::sendEvent(w, &e);
        }
        i = j;
    }
}
inline void type(QWidget* w, const char* text) { type(w, QString::fromUtf8(text)); }
// A click into a box, all of its text selected from its end with Shift+Home and typed over.
inline void retype(QWidget* w, const char* text) {
    click(w);
    QTest::keyClick(w, Qt::Key_End);
    QTest::keyClick(w, Qt::Key_Home, Qt::ShiftModifier);
    type(w, text);
}

// Opens the list with a click, moves to the entry with the keyboard and takes it with Enter.
inline void pickAt(QComboBox* c, const std::function<int()>& entry) {
    click(c);
    const int at = entry();
    ASSERT_GE(at, 0);
    c->view()->setCurrentIndex(c->view()->model()->index(at, 0));
    QTest::keyClick(c->view(), Qt::Key_Return);
}
inline void pick(QComboBox* c, const QString& text) {
    pickAt(c, [&] {
        const int at = c->findText(text, Qt::MatchStartsWith);
        EXPECT_GE(at, 0) << text.toStdString();
        return at;
    });
}
inline void pickCode(QComboBox* c, const QString& code) {
    pickAt(c, [&] {
        int at = -1;
        for (int i = 0; i < c->count(); ++i)
            if (c->itemData(i).toString() == code) at = i;
        EXPECT_GE(at, 0) << code.toStdString();
        return at;
    });
}
inline void pickItem(QListWidget* l, const QString& text) {
    const auto items = l->findItems(text, Qt::MatchExactly);
    ASSERT_EQ(items.size(), 1) << text.toStdString();
    QWidget* top = l->window();
    l->scrollToItem(items.front());
    const QRect r = l->visualItemRect(items.front());
    QTest::mouseClick(top->windowHandle(), Qt::LeftButton, Qt::NoModifier, l->viewport()->mapTo(top, r.center()));
}

// A row view's action on one of its lines, as a person takes it: the line's option, the
// action from its list, 処理.
inline void act(composition::RowViewForm* v, int line, const char* action) {
    v->scrollTo(line);
    const int k = v->elementOf(line);
    click(v->Option1[k]);
    pickCode(v->DataCombo1[k], s(action));
    click(v->Command1);
}

// Keeps a copy of the one document the program opened in KISOKU_SHOTS under name.
inline void keepDocument(const QStringList& opened, const char* name) {
    ASSERT_EQ(opened.size(), 1);
    const QString dir = shotsFolder();
    QFile::remove(QDir(dir).filePath(s(name)));
    EXPECT_TRUE(QFile::copy(opened.front(), QDir(dir).filePath(s(name))));
}

// A regulation in である調 chosen in the export window as a person chooses it: 規則・規程, the
// style, the regulation.
inline void chooseRegulation(exporting::frmExport* w, const QString& regulation) {
    click(w->Option4[0]);  // 規則・規程
    click(w->Option2[0]);  // である調
    pickItem(w->DataList1, regulation);
}

// データをWordへ送る for a regulation in である調, as a person runs its steps: 規則・規程, the
// regulation, (what `first` does, such as 埋込語句の設定,) データ作成, 設定項目の置換, Word.
inline void sendToWord(Road& road, const QString& regulation, const std::function<void(exporting::frmExport*)>& first = {}) {
    road.then("frmExport", [=, &road](QDialog* d) {
        auto* w = static_cast<exporting::frmExport*>(d);
        chooseRegulation(w, regulation);
        if (first) first(w);
        click(w->Command5);  // データ作成
        click(w->Command4);  // 設定項目の置換
        click(w->Command1);  // データをWordへ送る
        road.shot(w, "export");
        click(w->Command2);
    });
}

// A File or Help menu item taken as a person takes it: a click on the menu's title in the
// menu bar, a picture of the open menu when a name is given, a click on the item.
inline void menuItem(Road& road, QMainWindow* main, QMenu* menu, QAction* item, const char* picture = nullptr) {
    QMenuBar* bar = main->menuBar();
    const QRect title = bar->actionGeometry(menu->menuAction());
    QTest::mouseClick(main->windowHandle(), Qt::LeftButton, Qt::NoModifier, bar->mapTo(main, title.center()));
    EXPECT_TRUE(QTest::qWaitForWindowExposed(menu));
    if (picture) road.shot(menu, picture);
    QTest::mouseClick(menu->windowHandle(), Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(item).center());
}

// The program's message boxes as a person meets them: each box is shown for real, its
// picture taken the first time its text is met, and answered with a click on the button
// queued for it (else Yes, else OK). Every box is kept as "title｜text" (its lines joined by
// ⏎, as the box breaks them).
class Boxes : public QObject {
public:
    explicit Boxes(Road& road) : m_road(road) { qApp->installEventFilter(this); }
    ~Boxes() override { qApp->removeEventFilter(this); }
    Boxes(const Boxes&) = delete;
    Boxes& operator=(const Boxes&) = delete;
    void answer(QMessageBox::StandardButton b) { m_answers.push_back(b); }
    // Whether a box met for the first time gets its picture (on unless turned off).
    void pictures(bool on) { m_pictures = on; }
    const QStringList& seen() const { return m_seen; }
    // The boxes met since the last call.
    QStringList take() {
        QStringList out = m_seen.mid(m_taken);
        m_taken = m_seen.size();
        return out;
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Show)
            if (auto* box = qobject_cast<QMessageBox*>(o)) {
                QPointer<QMessageBox> p(box);
                QTimer::singleShot(0, this, [this, p] {
                    if (p) meet(p);
                });
            }
        return false;
    }

private:
    void meet(QMessageBox* box) {
        (void)QTest::qWaitForWindowExposed(box);
        QString text = box->text();
        text.replace(QLatin1Char('\n'), QStringLiteral("⏎"));
        const QString entry = box->windowTitle() + QStringLiteral("｜") + text;
        QString picture;
        if (m_pictures && !m_pictured.contains(entry)) {
            m_pictured << entry;
            picture = m_road.shot(box, QStringLiteral("msg"));
        }
        m_seen << entry + (picture.isEmpty() ? QString() : QStringLiteral("  [") + picture + QStringLiteral("]"));
        qInfo().noquote() << "box:" << m_seen.back();
        QMessageBox::StandardButton want = QMessageBox::NoButton;
        if (!m_answers.empty()) {
            want = m_answers.front();
            m_answers.pop_front();
        } else {
            want = box->button(QMessageBox::Yes) ? QMessageBox::Yes : QMessageBox::Ok;
        }
        QAbstractButton* b = box->button(want);
        EXPECT_NE(b, nullptr) << entry.toStdString();
        if (b)
            click(b);
        else
            box->reject();
    }

    Road& m_road;
    std::deque<QMessageBox::StandardButton> m_answers;
    QStringList m_seen, m_pictured;
    qsizetype m_taken = 0;
    bool m_pictures = true;
};

}  // namespace roads
