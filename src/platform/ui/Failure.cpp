#include "platform/ui/Failure.h"

#include "platform/db/Connection.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/MsgBox.h"

namespace ui {

namespace {

void rollBackQuietly(db::Connection& conn) {
    try {
        if (conn.inTransaction()) conn.RollbackTrans();
    } catch (...) {
        // The failure being reported is the one that matters.
    }
}

void plainBox(const QString& text, QWidget* parent) {
    MsgBox(text, Buttons::OK, Icon::None, QString(), Answer::OK, parent);
}

}  // namespace

void inTransaction(db::Connection& conn, const std::function<void()>& body, CancelReport report) {
    conn.BeginTrans();
    try {
        body();
        conn.CommitTrans();
    } catch (const std::exception& e) {
        rollBackQuietly(conn);
        throw TransactionCancelled(e.what(), report);
    } catch (...) {
        rollBackQuietly(conn);
        throw TransactionCancelled("unknown failure", report);
    }
}

void cancelOnFailure(const std::function<void()>& body, CancelReport report) {
    try {
        body();
    } catch (const TransactionCancelled&) {
        throw;
    } catch (const std::exception& e) {
        throw TransactionCancelled(e.what(), report);
    } catch (...) {
        throw TransactionCancelled("unknown failure", report);
    }
}

QString describe(const std::exception& e) {
    if (auto* d = dynamic_cast<const db::DbError*>(&e)) return d->message();
    return QString::fromUtf8(e.what());
}

void reportFailure(const std::exception& e, QWidget* parent) {
    setHourglass(false);
    if (auto* cancelled = dynamic_cast<const TransactionCancelled*>(&e)) {
        if (cancelled->report() == CancelReport::DescriptionFirst) plainBox(cancelled->description(), parent);
        MsgBox(kTorikeshiText, Buttons::OK, Icon::Information, kTorikeshiTitle, Answer::OK, parent);
        if (cancelled->report() == CancelReport::AlsoDescription) plainBox(cancelled->description(), parent);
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
    try {
        body();
        return true;
    } catch (const std::exception& e) {
        if (onFailure) onFailure();
        reportFailure(e, parent);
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
    } catch (const TransactionCancelled& e) {
        reportFailure(e, parent);
    } catch (const std::exception& e) {
        show(word(&e));
    } catch (...) {
        show(word(nullptr));
    }
    return false;
}

}  // namespace ui
