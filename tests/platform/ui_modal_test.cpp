#include <gtest/gtest.h>

#include <QPointer>
#include <QTimer>
#include <stdexcept>

#include "platform/ui/Form.h"
#include "platform/ui/Modal.h"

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

}  // namespace
