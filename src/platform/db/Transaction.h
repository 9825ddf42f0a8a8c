#pragma once
// The one way to run a change of rows in a transaction.
//
//   void Kaijo03(db::Connection& conn, const KaijoTarget& t) {
//       db::inTransaction(conn, [&] {
//           conn.execute(...);
//           conn.execute(...);
//       });
//   }
//
// db::inTransaction runs the body between BeginTrans and CommitTrans. When the body or the
// commit fails, everything the body changed is undone and db::RolledBack is thrown in place
// of the failure; it carries the failure's description and the failure itself. A failure
// of BeginTrans leaves as it is: nothing was begun, nothing was undone.
//
// Transactions nest, so that existing procedures can run inside one larger change (a
// recode, a preamble save, an import). Inside another transaction the body runs in a
// savepoint: its failure undoes only its own changes and travels on as db::RolledBack, and
// the level outside decides -- let it travel (then that level is undone as well, up to the
// outermost, and nothing of the whole change stays) or catch it and go on (what the other
// bodies did is kept when the outermost level commits):
//
//   db::inTransaction(conn, [&] {
//       for (const Element& e : elements) {
//           try {
//               importOne(conn, e);            // runs in db::inTransaction itself
//           } catch (const db::RolledBack&) {
//               skipped << e;                  // only e's rows are gone
//           }
//       }
//   });
//
// Nothing is written for good before the outermost level commits.
//
// A window never catches RolledBack to report it: its handler runs in the failure door
// (ui::guarded, platform/ui/Failure.h), which recognises it and shows the standard 取消
// message, with the failure's description where the window asks for it.

#include <QString>
#include <exception>
#include <functional>

#include "platform/SystemError.h"

namespace db {

class Connection;

// A change that failed and whose rows were rolled back.
class RolledBack : public platform::SystemError {
public:
    RolledBack(const QString& description, std::exception_ptr cause);
    // The failure's description as the user reads it (a DbError's message, another
    // failure's what()): its message().
    const QString& description() const { return message(); }
    // The failure that caused the rollback (std::rethrow_exception it to look inside).
    std::exception_ptr cause() const { return m_cause; }

private:
    std::exception_ptr m_cause;
};

// Runs body in a transaction on conn (a savepoint of it when conn is already in one); see
// above. The body must leave the levels it opens itself closed.
void inTransaction(Connection& conn, const std::function<void()>& body);

// Runs body in a transaction (a savepoint of it inside another) and then takes back
// everything it changed, whether it ran through or not: a procedure run only to see what
// it would write. A failure travels on as db::RolledBack once the rows are back.
//
//   db::takenBack(conn, [&] {
//       createDocumentData(conn, style, code, false);
//       fresh = readLines(conn, ...);   // what データ作成 would write now
//   });                                 // 作成データ as it was
void takenBack(Connection& conn, const std::function<void()>& body);

// Runs body in a transaction (a savepoint of it inside another) that keeps what body changed
// when body returns true and takes it back when body returns false: a change that a check
// refuses halfway leaves nothing of what was written before the refusal. A failure is as
// inTransaction's. Returns what body returned.
//
//   db::keptIf(conn, [&] {
//       refused = store(conn);   // may write, then find a refusal
//       return !refused;         // refused: its rows are back as they were
//   });
bool keptIf(Connection& conn, const std::function<bool()>& body);

}  // namespace db
