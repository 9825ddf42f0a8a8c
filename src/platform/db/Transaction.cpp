#include "platform/db/Transaction.h"

#include "platform/db/Connection.h"

namespace db {

RolledBack::RolledBack(const QString& description, std::exception_ptr cause)
    : SystemError(description), m_cause(std::move(cause)) {}

namespace {

// The failure being handled, as the RolledBack that leaves for it.
[[noreturn]] void throwRolledBack() {
    try {
        throw;
    } catch (const RolledBack&) {
        throw;  // an inner level's: it travels on as it is
    } catch (const DbError& e) {
        throw RolledBack(e.message(), std::current_exception());
    } catch (const std::exception& e) {
        throw RolledBack(QString::fromUtf8(e.what()), std::current_exception());
    } catch (...) {
        throw RolledBack(QStringLiteral("予期しないエラーが発生しました。"), std::current_exception());
    }
}

}  // namespace

bool keptIf(Connection& conn, const std::function<bool()>& body) {
    conn.BeginTrans();
    const int level = conn.transactionDepth();
    try {
        const bool keep = body();
        // A level the body left open would take this commit for its own, and one it closed
        // too many would commit what belongs to the caller.
        if (conn.transactionDepth() != level)
            throw DbError(QStringLiteral("トランザクションの開始と終了が対応していません。"));
        if (keep)
            conn.CommitTrans();
        else
            conn.RollbackTrans();
        return keep;
    } catch (...) {
        while (conn.transactionDepth() >= level) conn.RollbackTrans();
        throwRolledBack();
    }
}

void inTransaction(Connection& conn, const std::function<void()>& body) {
    keptIf(conn, [&] {
        body();
        return true;
    });
}

void takenBack(Connection& conn, const std::function<void()>& body) {
    keptIf(conn, [&] {
        body();
        return false;
    });
}

}  // namespace db
