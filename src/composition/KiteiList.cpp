#include "composition/KiteiList.h"

#include "company/Levels.h"
#include "company/OneCode.h"
#include "composition/Kaijo.h"
#include "platform/db/Recordset.h"
#include "platform/db/RowCopy.h"
#include "platform/db/Rows.h"
#include "platform/db/Transaction.h"
#include "platform/ui/MsgBox.h"

namespace composition {

namespace {

using company::Kind;

// The regulation's record, or its rows in the composition tables, in a writing style.
db::Where recordOf(const QString& bunsho, const QString& code) {
    return company::ElementKey::fromCodes(bunsho, code, {}).dictionary(Kind::Title);
}
db::Where rowsOf(const QString& bunsho, const QString& code) {
    return company::ElementKey::fromCodes(bunsho, code, {}).composition(Kind::Title, company::Scope::Subtree);
}

// The regulation's record; a missing one is a failure.
company::RegulationRecord kiteiRecord(db::Connection& c, const QString& bunsho, const QString& code) {
    const std::optional<company::RegulationRecord> r = company::regulationRecord(c, bunsho, code);
    if (!r) throw db::DbError(QStringLiteral("規程 %1 (文章形式 %2) が見つかりません。").arg(code, bunsho));
    return *r;
}

void setListed(db::Connection& c, const QString& bunsho, const QString& code, bool on) {
    db::update(c, company::regulationTable(), {{company::chosenColumn(), on ? 1 : 0}}, recordOf(bunsho, code));
}

}  // namespace

void putOnList(db::Connection& c, const QString& bunsho, const QString& code) {
    db::inTransaction(c, [&] {
        const company::RegulationRecord kitei = kiteiRecord(c, bunsho, code);
        setListed(c, bunsho, code, true);
        // Its composition was kept when it left the list.
        if (db::exists(c, company::upperTable(), rowsOf(bunsho, code))) return;
        // The title row: 番号 stays NULL and the codes below the regulation empty, as the
        // readers of the composition rows expect; the other columns keep their defaults.
        using namespace company;
        db::CopiedRow title;
        title.set(orderColumn(), 1);
        title.set(kindColumn(), kindCode(Kind::Title));
        title.set(regulationColumn(), code);
        title.set(numberColumn(), QVariant());
        for (const QString& column : elementCodeColumns()) title.set(column, QStringLiteral(""));
        title.set(pieceColumn(), kSingleRow);
        title.set(lineBreakColumn(), 0);
        title.set(templateColumn(), kNoTemplate);
        title.set(lineTextColumn(), kitei.name);
        title.set(hasPhrasesColumn(), 0);
        title.set(hasReferencesColumn(), 0);
        title.set(changedColumn(), kitei.changed ? 1 : 0);
        title.set(styleColumn(), bunsho);
        title.set(formalNameColumn(), kitei.formalName);
        db::writeRow(c, upperTable(), title);
    });
}

void takeOffList(db::Connection& c, const QString& bunsho, const QString& code) {
    db::inTransaction(c, [&] {
        // Read only for its failure: a regulation without its record fails before anything is written.
        kiteiRecord(c, bunsho, code);
        // A regulation the user added: its composition leaves the list with it.
        if (company::isUserCode(Kind::Title, code)) {
            for (const QString& table : {company::upperTable(), company::lowerTable()})
                db::remove(c, table, rowsOf(bunsho, code));
            // The phrases its composition used are free again, as 選択解除 frees them.
            freePhrases(c, Kind::Title, company::ElementKey::fromCodes(bunsho, code, {}));
        }
        setListed(c, bunsho, code, false);
    });
}

Composed composedState(db::Connection& c, const QString& bunsho, const QString& code) {
    if (!db::exists(c, company::upperTable(), rowsOf(bunsho, code))) return Composed::Not;
    return onList(c, bunsho, code) ? Composed::OnTheList : Composed::OffTheList;
}

bool onList(db::Connection& c, const QString& bunsho, const QString& code) {
    db::Where w = recordOf(bunsho, code);
    w.raw(db::quoted(company::chosenColumn()) + QStringLiteral(" = 1"));
    return db::exists(c, company::regulationTable(), w);
}

bool composedBeyondTitle(db::Connection& c, const QString& bunsho, const QString& code) {
    db::Where upper = rowsOf(bunsho, code);
    upper.raw(db::quoted(company::kindColumn()) + QStringLiteral(" <> ?"), {company::kindCode(Kind::Title)});
    return db::exists(c, company::upperTable(), upper) || db::exists(c, company::lowerTable(), rowsOf(bunsho, code));
}

bool takingOffDeletesComposition(db::Connection& c, const QString& bunsho, const QString& code) {
    return company::isUserCode(Kind::Title, code) && composedBeyondTitle(c, bunsho, code);
}

QString takingOffNote(const QString& named) {
    return named + QStringLiteral("をリストから外すと、作成・改訂で組み立てたこの規程の内容（前文・章・条など）が削除されます。") +
           ui::cannotBeUndone(QStringLiteral("削除した内容")) + QStringLiteral("ディクショナリの規程と条文は残ります。");
}

}  // namespace composition
