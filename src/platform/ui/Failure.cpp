#include "platform/ui/Failure.h"

#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/MsgBox.h"

namespace ui {

namespace {

void plainBox(const QString& text, QWidget* parent) {
    MsgBox(text, Buttons::OK, Icon::None, QString(), Answer::OK, parent);
}

}  // namespace

QString describe(const std::exception& e) {
    if (auto* d = dynamic_cast<const db::DbError*>(&e)) return d->message();
    return QString::fromUtf8(e.what());
}

void reportFailure(const std::exception& e, QWidget* parent, CancelReport report) {
    setHourglass(false);
    if (auto* rolledBack = dynamic_cast<const db::RolledBack*>(&e)) {
        if (report == CancelReport::DescriptionFirst) plainBox(rolledBack->description(), parent);
        MsgBox(kTorikeshiText, Buttons::OK, Icon::Information, kTorikeshiTitle, Answer::OK, parent);
        if (report == CancelReport::AlsoDescription) plainBox(rolledBack->description(), parent);
    } else {
        plainBox(describe(e), parent);
    }
    setHourglass(false);
}

void reportUnknownFailure(QWidget* parent) {
    setHourglass(false);
    plainBox(QStringLiteral("予期しないエラーが発生しました。"), parent);
    setHourglass(false);
}

bool guarded(const std::function<void()>& body, const std::function<void()>& onFailure, QWidget* parent) {
    return guarded(CancelReport::Torikeshi, body, onFailure, parent);
}

bool guarded(CancelReport report, const std::function<void()>& body, const std::function<void()>& onFailure,
             QWidget* parent) {
    try {
        body();
        return true;
    } catch (const std::exception& e) {
        if (onFailure) onFailure();
        reportFailure(e, parent, report);
    } catch (...) {
        if (onFailure) onFailure();
        reportUnknownFailure(parent);
    }
    return false;
}

bool guardedAs(const std::function<void()>& body, const std::function<Message(const std::exception*)>& word,
               QWidget* parent) {
    auto show = [&](const Message& m) {
        setHourglass(false);
        MsgBox(m.text, m.buttons, m.icon, m.title, m.defaultAnswer, parent);
        setHourglass(false);
    };
    try {
        body();
        return true;
    } catch (const db::RolledBack& e) {
        reportFailure(e, parent);
    } catch (const std::exception& e) {
        show(word(&e));
    } catch (...) {
        show(word(nullptr));
    }
    return false;
}

}  // namespace ui
