#include <gtest/gtest.h>

#include <QPointer>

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

}  // namespace
