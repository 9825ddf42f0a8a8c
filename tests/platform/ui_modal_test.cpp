#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <stdexcept>

#include "platform/ui/Fields.h"
#include "platform/ui/Form.h"
#include "platform/ui/Modal.h"
#include "support/Fixtures.h"
#include "support/ProgramRuns.h"

namespace {

// A window that records its handlers and can hand over to a next window when loaded.
class Probe : public ui::Form {
public:
    explicit Probe(QString name, QStringList* log, std::function<void(Probe*)> onLoad = {})
        : name(std::move(name)), log(log), onLoad(std::move(onLoad)) {}
    QString name;
    QStringList* log;
    std::function<void(Probe*)> onLoad;

protected:
    void Form_Load() override {
        *log << name + ":load";
        if (onLoad) onLoad(this);
    }
    void Form_Activate() override { *log << name + ":activate"; }
    void Form_Unload() override { *log << name + ":unload"; }
};

struct HookScope {
    explicit HookScope(ui::ModalHook h) { ui::setModalHook(std::move(h)); }
    ~HookScope() { ui::setModalHook({}); }
};

TEST(UiModal, WindowsAreLoadedActivatedDrivenAndDeleted) {
    QStringList log;
    QPointer<Probe> seen;
    HookScope hook([&](QDialog* d) {
        seen = static_cast<Probe*>(d);
        log << QStringLiteral("driven");
        return 7;
    });
    EXPECT_EQ(ui::showModal(new Probe(QStringLiteral("A"), &log)), 0);  // closed by the program: rejected
    EXPECT_EQ(log, (QStringList{"A:load", "A:activate", "driven", "A:unload"}));
    EXPECT_TRUE(seen.isNull());  // deleted afterwards
}

TEST(UiModal, AWindowClosedInItsLoadIsNeverShown) {
    QStringList log;
    int driven = 0;
    HookScope hook([&](QDialog*) { return ++driven; });
    ui::showModal(new Probe(QStringLiteral("A"), &log, [](Probe* p) { p->Unload(); }));
    EXPECT_EQ(driven, 0);
    EXPECT_EQ(log, (QStringList{"A:load", "A:unload"}));
}

TEST(UiModal, HandOversReplaceTheWindowWithoutNesting) {
    // A hands over to B, B to C; each is shown only after the one before has closed.
    QStringList log;
    int depth = 0, maxDepth = 0;
    HookScope hook([&](QDialog* d) {
        ++depth;
        maxDepth = std::max(maxDepth, depth);
        auto* p = static_cast<Probe*>(d);
        if (p->name != QLatin1String("C")) {
            const QString next = p->name == QLatin1String("A") ? QStringLiteral("B") : QStringLiteral("C");
            ui::handOver([&log, next] { return new Probe(next, &log); });
            p->Unload();
        }
        --depth;
        return 0;
    });
    ui::showModal(new Probe(QStringLiteral("A"), &log));
    EXPECT_EQ(maxDepth, 1);
    EXPECT_FALSE(ui::handOverPending());
    EXPECT_EQ(log, (QStringList{"A:load", "A:activate", "A:unload", "B:load", "B:activate", "B:unload", "C:load",
                                "C:activate", "C:unload"}));
}

TEST(UiModal, TheParentIsActivatedAgainWhenItsChildCloses) {
    QStringList log;
    HookScope hook([&](QDialog* d) {
        auto* p = static_cast<Probe*>(d);
        if (p->name == QLatin1String("parent")) ui::showModal(new Probe(QStringLiteral("child"), &log));
        return 0;
    });
    ui::showModal(new Probe(QStringLiteral("parent"), &log));
    EXPECT_EQ(log, (QStringList{"parent:load", "parent:activate", "child:load", "child:activate", "child:unload",
                                "parent:activate", "parent:unload"}));
}

TEST(UiModal, AWindowTheUserClosesInsteadTakesItsHandOverWithIt) {
    // The window asked for a successor but was then closed by the user (Esc, close box)
    // rather than by the program: nothing replaces it.
    QStringList log;
    HookScope hook([&](QDialog* d) {
        auto* p = static_cast<Probe*>(d);
        if (p->name == QLatin1String("A")) {
            ui::handOver([&log] { return new Probe(QStringLiteral("B"), &log); });
            d->reject();  // Esc
        }
        return 0;
    });
    ui::showModal(new Probe(QStringLiteral("A"), &log));
    EXPECT_FALSE(ui::handOverPending());
    EXPECT_EQ(log, (QStringList{"A:load", "A:activate", "A:unload"}));
}

TEST(UiModal, AFailingLoadLeavesTheNavigatorSound) {
    // The failure reaches the caller; the window is gone, its hand-over dropped, and the
    // next chain nests and hands over as before.
    QStringList log;
    QPointer<Probe> failing;
    {
        HookScope hook([&](QDialog*) { return 0; });
        failing = new Probe(QStringLiteral("A"), &log, [&log](Probe*) {
            ui::handOver([&log] { return new Probe(QStringLiteral("X"), &log); });
            throw std::runtime_error("load failed");
        });
        EXPECT_THROW(ui::showModal(failing.data()), std::runtime_error);
    }
    EXPECT_TRUE(failing.isNull());
    EXPECT_FALSE(ui::handOverPending());

    log.clear();
    int depth = 0, maxDepth = 0;
    HookScope hook([&](QDialog* d) {
        ++depth;
        maxDepth = std::max(maxDepth, depth);
        auto* p = static_cast<Probe*>(d);
        if (p->name == QLatin1String("B")) {
            ui::handOver([&log] { return new Probe(QStringLiteral("C"), &log); });
            p->Unload();
        }
        --depth;
        return 0;
    });
    ui::showModal(new Probe(QStringLiteral("B"), &log));
    EXPECT_EQ(maxDepth, 1);
    EXPECT_EQ(log, (QStringList{"B:load", "B:activate", "B:unload", "C:load", "C:activate", "C:unload"}));
}

TEST(UiModal, AHandOverMadeWhileTheUserClosesTheWindowStands) {
    // A window whose close box leads on to another window hands over from its QueryUnload.
    class LeadsOn : public Probe {
    public:
        using Probe::Probe;

    protected:
        void Form_QueryUnload(bool&) override {
            QStringList* l = log;
            ui::handOver([l] { return new Probe(QStringLiteral("B"), l); });
        }
    };
    QStringList log;
    HookScope hook([&](QDialog* d) {
        if (static_cast<Probe*>(d)->name == QLatin1String("A")) d->reject();
        return 0;
    });
    ui::showModal(new LeadsOn(QStringLiteral("A"), &log));
    EXPECT_FALSE(ui::handOverPending());
    EXPECT_EQ(log, (QStringList{"A:load", "A:activate", "A:unload", "B:load", "B:activate", "B:unload"}));
}

// Run for real (no hook): a window that steps aside for its children is out of sight while one
// is open, hidden rather than moved off (a window manager keeps a window moved off in a corner
// of the screen); its own run goes on meanwhile, and once the child has closed it is in sight
// again where it stood.
TEST(UiModal, AWindowSteppingAsideIsOutOfSightUntilItsChildCloses) {
    QStringList log;
    QPointer<Probe> parent = new Probe(QStringLiteral("parent"), &log);
    parent->setStepsAsideForChildren(true);
    QPoint stood, back;
    bool inSightBehindTheChild = true, inSightAfter = false;
    QTimer::singleShot(0, [&] {
        stood = parent->pos();
        QPointer<Probe> child = new Probe(QStringLiteral("child"), &log);
        QTimer::singleShot(0, [&, child] {
            inSightBehindTheChild = parent->isVisible();
            if (child) child->Unload();
        });
        ui::showModal(child);
        inSightAfter = parent->isVisible();
        back = parent->pos();
        // The parent's run ends only when it closes itself, later.
        QTimer::singleShot(0, [&] {
            log << QStringLiteral("parent still open");
            if (parent) parent->Unload();
        });
    });
    ui::showModal(parent);
    EXPECT_FALSE(inSightBehindTheChild);
    EXPECT_TRUE(inSightAfter);
    EXPECT_EQ(back, stood);
    EXPECT_EQ(log, (QStringList{"parent:load", "parent:activate", "child:load", "child:activate", "child:unload",
                                "parent:activate", "parent still open", "parent:unload"}));
}

// A window in which the user types: a box selected whole when it is entered (as the short
// fields are), another box, and 子 (its own default, answering Enter in a box), which opens
// a child window. The window steps aside while the child is open.
class Typist : public ui::Form {
public:
    Typist() {
        auto* lay = new QVBoxLayout(this);
        field = new QLineEdit(QStringLiteral("就業規則の遵守"), this);
        other = new QLineEdit(this);
        child = new QPushButton(QStringLiteral("子(&X)"), this);
        for (QWidget* w : {static_cast<QWidget*>(field), static_cast<QWidget*>(other), static_cast<QWidget*>(child)})
            lay->addWidget(w);
        child->setDefault(true);
        ui::selectAllOnFocus(field);
        ui::onGotFocus(field, [this] { ++entries; });
        setStepsAsideForChildren(true);
        connect(child, &QPushButton::clicked, this, [this] {
            auto* c = new ui::Form;
            c->setStandsOverCaller(childOver);
            ui::showModal(c);
        });
    }
    bool childOver = false;  // the child stands over this window, which stays in sight
    QLineEdit* field;
    QLineEdit* other;
    QPushButton* child;
    int entries = 0;
};

// What a box shows of what the user left in it.
struct BoxState {
    QString text;
    int cursor = 0, selectionStart = -1;
    QString selected;
    bool operator==(const BoxState&) const = default;
};
BoxState stateOf(const QLineEdit* box) {
    return {box->text(), box->cursorPosition(), box->selectionStart(), box->selectedText()};
}
std::ostream& operator<<(std::ostream& os, const BoxState& s) {
    return os << s.text.toStdString() << " cursor " << s.cursor << " selection " << s.selectionStart << " \""
              << s.selected.toStdString() << "\"";
}

// A window stepping aside for its child comes back as the user left it, however the child was
// opened: the text, the cursor and the selection of the box, the control holding the focus, and
// no GotFocus (the box is not entered again: it is not selected whole).
TEST(UiModal, AWindowSteppingAsideComesBackAsTheUserLeftIt) {
    enum class Way { Click, AccessKey, EnterInTheBox, EnterOnTheButton };
    const struct {
        const char* way;
        Way how;
    } ways[] = {{"a click on the button", Way::Click},
                {"its access key", Way::AccessKey},
                {"Enter in the box (the window's default button)", Way::EnterInTheBox},
                {"Tab to the button, Enter", Way::EnterOnTheButton}};
    const struct {
        const char* left;
        int anchor, cursor;  // anchor == cursor: no selection
    } states[] = {{"the cursor inside", 3, 3}, {"a selection made forwards", 1, 4}, {"a selection made backwards", 5, 2}};
    for (const auto& way : ways)
        for (const auto& left : states) {
            SCOPED_TRACE(std::string(way.way) + ", " + left.left);
            testing_support::ProgramRuns run;
            BoxState before, after;
            QWidget* focusBefore = nullptr;
            QWidget* focusAfter = nullptr;
            int entriesBefore = 0, entriesAfter = 0;
            run.answer<Typist>([&](Typist* w) {
                testing_support::clickLikeAPerson(w->field);
                ASSERT_EQ(QApplication::focusWidget(), w->field);
                w->field->setCursorPosition(left.anchor);
                if (left.cursor != left.anchor)
                    w->field->cursorForward(true, left.cursor - left.anchor);
                run.answer<ui::Form>([&](ui::Form*) {
                    before = stateOf(w->field);
                    focusBefore = w->focusWidget();
                    entriesBefore = w->entries;
                });
                switch (way.how) {
                    case Way::Click: testing_support::clickLikeAPerson(w->child); break;
                    case Way::AccessKey: QTest::keyClick(w, Qt::Key_X, Qt::AltModifier); break;
                    case Way::EnterInTheBox: QTest::keyClick(w->field, Qt::Key_Return); break;
                    case Way::EnterOnTheButton:
                        ASSERT_TRUE(testing_support::tabInto(w->child));
                        QTest::keyClick(w->child, Qt::Key_Return);
                        break;
                }
                ASSERT_TRUE(run.backIn(w));
                after = stateOf(w->field);
                focusAfter = QApplication::focusWidget();
                entriesAfter = w->entries;
            });
            run.open(new Typist);
            ASSERT_EQ(run.shown().size(), 2);  // the window and its child
            EXPECT_EQ(after, before);
            EXPECT_EQ(focusAfter, focusBefore);
            EXPECT_EQ(entriesAfter, entriesBefore);
        }
}

// When a child closes, the window below is the active one again, whether it stepped aside or
// stayed in sight under the child, whatever window the desktop would activate.
TEST(UiModal, TheWindowBelowIsInFrontAgainWhenItsChildCloses) {
    for (bool over : {false, true}) {
        SCOPED_TRACE(over ? "a child over the window" : "the window aside");
        testing_support::ProgramRuns run;
        bool inSightBehind = !over;
        run.answer<Typist>([&](Typist* w) {
            w->childOver = over;
            run.answer<ui::Form>([&](ui::Form*) { inSightBehind = w->isVisible(); });
            testing_support::clickLikeAPerson(w->child);
            EXPECT_TRUE(run.backIn(w));
        });
        run.open(new Typist);
        EXPECT_EQ(inSightBehind, over);
    }
}

// A window hidden otherwise than by stepping aside for a child, and shown again, is opened
// anew: the box that gets the focus is entered (selected whole).
TEST(UiModal, AWindowHiddenOtherwiseIsOpenedAnewWhenShownAgain) {
    Typist w;
    testing_support::showActive(static_cast<QWidget*>(&w));
    testing_support::clickLikeAPerson(w.field);
    w.field->setCursorPosition(2);
    const int entries = w.entries;
    w.hide();
    QWidget elsewhere;  // the window in front meanwhile
    testing_support::showActive(&elsewhere);
    testing_support::showActive(static_cast<QWidget*>(&w));
    EXPECT_EQ(QApplication::focusWidget(), w.field);
    EXPECT_GT(w.entries, entries);
    EXPECT_EQ(w.field->selectedText(), w.field->text());
}

}  // namespace
