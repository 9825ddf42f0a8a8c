#include "company/DictionaryCopy.h"

#include "platform/db/Connection.h"
#include "platform/db/RowCopy.h"
#include "platform/db/Transaction.h"

namespace company {

int copyDictionarySubtree(db::Connection& from, db::Connection& to, Kind kind, const ElementKey& source,
                          const ElementKey& target, const QString& sourceDatabase) {
    int written = 0;
    db::inTransaction(to, [&] {
        for (const TableRows& t : source.dictionarySubtree(kind)) {
            // The new codes: the style, then the regulation and the levels down to the
            // element, each in the column that holds it in this table.
            std::vector<db::ColumnValue> codes{{styleColumn(), target.bunshoCode}};
            for (Kind k : treeKinds()) {
                if (!contains(k, kind)) continue;  // only the element and the levels above it
                const QString column = codeColumnIn(k, t.table);
                if (!column.isEmpty()) codes.push_back({column, target.code(k)});
            }
            const db::RowCopier copier(from, to,
                                       {.table = t.table,
                                        .sourceDatabase = sourceDatabase,
                                        .skipKey = keyColumns(t.kind, t.table)});
            written += copier.copy(t.where, codes);
        }
    });
    return written;
}

}  // namespace company
