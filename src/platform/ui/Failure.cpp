/*
 * Turns whatever a handler's work throws into message boxes. guarded and guardedAs run the work in
 * a try block and return false once something was caught. guarded passes the failure to
 * reportFailure or reportUnknownFailure, which pick the boxes, while guardedAs lets its caller
 * word all but rolled-back changes. The text comes from describe and failedBecause, and nothing is
 * remembered between calls.
 */
#include "platform/ui/Failure.h"

#include "platform/SystemError.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/MsgBox.h"

namespace ui {

namespace {

void plainBox(const std::exception* e, const Reporting& report, QWidget* parent) {
    // A null e without a sentence gives kUnexpectedText; with a sentence, failedBecause returns
    // that sentence alone.
    const QString text = report.sentence.isEmpty() ? (e ? describe(*e) : kUnexpectedText) : failedBecause(report.sentence, e);
    MsgBox(text, Buttons::OK, Icon::Critical, report.title, Answer::OK, parent);
}

}  // namespace

QString describe(const std::exception& e) {
    // A change taken back is described by what made it fail.
    if (auto* r = dynamic_cast<const db::RolledBack*>(&e)) {
        try {
            // Rethrowing is how the stored cause becomes a typed exception again; a null pointer
            // must not be rethrown.
            if (r->cause()) std::rethrow_exception(r->cause());
        } catch (const std::exception& cause) {
            // Recursion unwraps nesting: a RolledBack caused by a RolledBack caused by a
            // SystemError yields the SystemError's message.
            return describe(cause);
        } catch (...) {
        }
        // Reached when there is no cause or the cause is no std::exception.
        return r->description();
    }
    if (auto* own = dynamic_cast<const platform::SystemError*>(&e)) return own->message();
    // Any other failure (the standard library's: a fault of the program or the system's own)
    // is worded for a programmer, in English, never said alone: a sentence for the user, the
    // English for whoever looks into it.
    return kUnexpectedText + QStringLiteral("\n詳細：") + QString::fromUtf8(e.what());
}

QString failedBecause(const QString& sentence, const std::exception* e) {
    return e ? sentence + QLatin1Char('\n') + describe(*e) : sentence;
}

void reportFailure(const std::exception& e, QWidget* parent, const Reporting& report) {
    setHourglass(false);
    if (auto* rolledBack = dynamic_cast<const db::RolledBack*>(&e)) {
        // title and sentence affect only the plain box. Torikeshi matches neither test, so it
        // shows one box.
        if (report.cancel == CancelReport::DescriptionFirst) plainBox(rolledBack, report, parent);
        MsgBox(kTorikeshiText, Buttons::OK, Icon::Critical, kTorikeshiTitle, Answer::OK, parent);
        if (report.cancel == CancelReport::AlsoDescription) plainBox(rolledBack, report, parent);
    } else {
        plainBox(&e, report, parent);
    }
    setHourglass(false);
}

void reportUnknownFailure(QWidget* parent, const Reporting& report) {
    setHourglass(false);
    plainBox(nullptr, report, parent);
    setHourglass(false);
}

bool guarded(const std::function<void()>& body, const std::function<void()>& onFailure, QWidget* parent) {
    return guarded(Reporting(), body, onFailure, parent);
}

bool guarded(const Reporting& report, const std::function<void()>& body, const std::function<void()>& onFailure,
             QWidget* parent) {
    try {
        body();
        return true;
    } catch (const std::exception& e) {
        // Calling an empty std::function would throw, hence the test.
        if (onFailure) onFailure();
        reportFailure(e, parent, report);
    } catch (...) {
        if (onFailure) onFailure();
        reportUnknownFailure(parent, report);
    }
    return false;
}

bool guardedAs(const std::function<void()>& body, const std::function<Message(const std::exception*)>& word,
               QWidget* parent) {
    auto show = [&](const Message& m) {
        setHourglass(false);
        // The answer is dropped: whichever button is pressed, guardedAs returns false.
        MsgBox(m.text, m.buttons, m.icon, m.title, m.defaultAnswer, parent);
        setHourglass(false);
    };
    try {
        body();
        return true;
    } catch (const db::RolledBack& e) {
        // This catch must precede the std::exception one, which would also match RolledBack and
        // hand it to word.
        reportFailure(e, parent);
    } catch (const std::exception& e) {
        show(word(&e));
    } catch (...) {
        show(word(nullptr));
    }
    return false;
}

}  // namespace ui
