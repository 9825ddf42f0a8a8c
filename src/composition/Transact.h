#pragma once
// One transaction per change of the composition: a failure inside it rolls everything back
// and is reported with the standard 取消 message; a failure before it began (or any failure
// outside a transaction) is reported with its own description.

#include <QString>
#include <stdexcept>
#include <utility>

#include "platform/db/Connection.h"

namespace composition {

// A change that failed inside its transaction; the transaction has been rolled back.
class TransactionCancelled : public std::runtime_error {
public:
    explicit TransactionCancelled(const std::string& cause) : std::runtime_error(cause) {}
};

// Runs body between BeginTrans and CommitTrans. A failure of BeginTrans propagates as it is;
// a failure of body or of the commit rolls back and throws TransactionCancelled.
template <class Body>
void inOneTransaction(db::Connection& conn, Body&& body) {
    conn.BeginTrans();
    try {
        std::forward<Body>(body)();
        conn.CommitTrans();
    } catch (const std::exception& e) {
        try {
            if (conn.inTransaction()) conn.RollbackTrans();
        } catch (...) {
        }
        throw TransactionCancelled(e.what());
    } catch (...) {
        try {
            if (conn.inTransaction()) conn.RollbackTrans();
        } catch (...) {
        }
        throw TransactionCancelled("unknown failure");
    }
}

// The text of the standard 取消 message.
inline const QString kTorikeshiText = QStringLiteral("処理中にエラーが発生しました。処理を取り消します。");

// Reports a failure caught by a handler: the 取消 message (information icon, title "取消")
// for a cancelled transaction, otherwise the failure's own description in a plain box.
// Restores the default pointer in both cases.
void reportFailure(const std::exception& e);
void reportUnknownFailure();

}  // namespace composition
