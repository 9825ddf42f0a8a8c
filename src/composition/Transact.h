#pragma once
// The composition's names for the failure door and the transaction helper of platform/ui
// (see platform/ui/Failure.h): a change runs in one transaction, a failure inside it rolls
// everything back and is reported with the standard 取消 message.

#include "platform/ui/Failure.h"

namespace composition {

using ui::kTorikeshiText;
using ui::reportFailure;
using ui::reportUnknownFailure;
using ui::TransactionCancelled;

// Runs body between BeginTrans and CommitTrans (ui::inTransaction).
template <class Body>
void inOneTransaction(db::Connection& conn, Body&& body, ui::CancelReport report = ui::CancelReport::Torikeshi) {
    ui::inTransaction(conn, std::function<void()>(std::forward<Body>(body)), report);
}

}  // namespace composition
