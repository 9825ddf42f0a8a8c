/*
 * Runs a row of dependent drop-down lists in which each list is read from the database under the
 * codes chosen above it. Focus drives the flow: gotFocus checks the lists above, reads the
 * entries, fills the list and calls changed, which empties everything below. The codes come
 * together in an ElementKey that starts from m_above, the fixed part, and gains one code per list;
 * chosen builds it for reading and firstStaleChoice for checking. Lists are numbered from 1 by
 * level even when the first one made is a later level, so row and value translate through m_first.
 */
#include "company/CascadingLists.h"

#include <QKeyEvent>
#include <QLabel>
#include <algorithm>
#include <stdexcept>

#include "globals/Globals.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/Rows.h"
#include "platform/ui/DataBound.h"
#include "platform/ui/Failure.h"
#include "platform/ui/Fields.h"
#include "platform/ui/Refusal.h"
#include "platform/ui/Twips.h"

namespace company {

namespace {

const int kMaxRows = static_cast<int>(choosableKinds().size());

QString chooseMessage(const QString& name) { return QStringLiteral("「%1」を指定してください").arg(name); }

}  // namespace

// List numbers start at 1 and the kinds at 0: list 2 offers choosableKinds()[1]. A number outside
// the range throws instead of reading past the end.
Kind CascadingLists::kindOfRow(int k) {
    if (k < 1 || k > kMaxRows) throw std::logic_error("no such list");
    return choosableKinds()[k - 1];
}

int CascadingLists::rowOfKind(Kind kind) {
    for (int k = 1; k <= kMaxRows; ++k)
        if (kindOfRow(k) == kind) return k;
    return 0;
}

QString CascadingLists::emptyMessage(int k) { return chooseMessage(level(kindOfRow(k)).name); }

// From 1 to 2 the two names are joined by 「と」, from 1 to 3 the first and last by 「～」. An upTo at
// or before from gives the message for from alone.
QString CascadingLists::instruction(int from, int upTo) {
    if (upTo <= from) return emptyMessage(from);
    const QString& first = level(kindOfRow(from)).name;
    const QString& last = level(kindOfRow(upTo)).name;
    return QStringLiteral("「") + first + (upTo == from + 1 ? QStringLiteral("」と「") : QStringLiteral("」～「")) + last +
           QStringLiteral("」を指定してください");
}

// The range is clamped to the levels that exist, so a first of 0 becomes 1. A first beyond last
// makes no rows at all.
CascadingLists::CascadingLists(QWidget* page, int first, int last, const Layout& layout)
    : QObject(page), m_page(page), m_first(std::max(first, 1)), m_last(std::min(last, kMaxRows)) {
    // A row's rectangle at its place: its top counted from the row's.
    auto at = [](ui::TwipsRect r, int top) {
        r.top += top;
        return r;
    };
    for (int k = m_first; k <= m_last; ++k) {
        // With pageLayout and a first list of 1, list 3 starts at 2970 + 2 * 420 = 3810 twips.
        const int top = layout.top + (k - m_first) * layout.step;
        Row r;
        r.caption = new QLabel(level(kindOfRow(k)).listCaption, page);
        r.caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        ui::setTwipsGeometry(r.caption, at(layout.caption, top));
        r.code = new QLabel(page);
        if (layout.framedCodes) {
            r.code->setAlignment(Qt::AlignCenter);
            r.code->setFrameShape(QFrame::Panel);
            r.code->setFrameShadow(QFrame::Sunken);
        }
        ui::setTwipsGeometry(r.code, at(layout.code, top));
        r.list = new ui::DataCombo(page);
        r.list->setObjectName(QStringLiteral("DataCombo%1").arg(k));
        ui::setTwipsGeometry(r.list, at(layout.list, top));
        r.list->setMaxVisibleItems(layout.visibleItems);
        for (QWidget* w : {static_cast<QWidget*>(r.caption), static_cast<QWidget*>(r.code),
                           static_cast<QWidget*>(r.list)})
            w->setVisible(false);
        m_rows.push_back(r);
    }
    // The signals are connected only once all rows exist, because changed walks down to m_last and
    // row throws for one not yet made.
    for (int k = m_first; k <= m_last; ++k) {
        ui::DataCombo* list = row(k).list;
        if (k > m_first) QWidget::setTabOrder(row(k - 1).list, list);
        connect(list, &ui::DataCombo::GotFocus, this, [this, k] { gotFocus(k); });
        connect(list, &ui::DataCombo::Change, this, [this, k] { changed(k); });
        ui::onKeyPress(list, [this, k](QKeyEvent* e) {
            if (e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter) return false;
            return enter(k);
        });
    }
}

// The count is a list number, not a number of rows: when the lists begin at 2, a count of 3 shows
// lists 2 and 3.
void CascadingLists::showRows(int count) {
    for (int k = m_first; k <= m_last; ++k) {
        const Row& r = row(k);
        const bool shown = k <= count;
        r.caption->setVisible(shown);
        r.code->setVisible(shown);
        r.list->setVisible(shown);
    }
}

// Visibility is asked relative to the page, so a row counts as shown even while the page itself is
// hidden.
bool CascadingLists::isShown(int k) const { return row(k).list->isVisibleTo(m_page); }

// Levels above the first list have no row; their codes come from m_above. For lists beginning at
// 2, value(1) is the regulation's code given by setAbove.
QString CascadingLists::value(int k) const {
    return k < m_first ? m_above.code(kindOfRow(k)) : row(k).list->BoundText();
}

// An upTo before the first list returns m_above unchanged, and one beyond the last list stops
// there.
ElementKey CascadingLists::chosen(int upTo) const {
    ElementKey key = m_above;
    for (int k = m_first; k <= upTo && k <= m_last; ++k) key.setCode(kindOfRow(k), value(k));
    return key;
}

bool CascadingLists::requireChoices(int upTo, bool onlyShown) {
    return requireChoices(upTo, onlyShown, &CascadingLists::emptyMessage);
}

bool CascadingLists::requireChoices(int upTo, bool onlyShown, const std::function<QString(int)>& message) {
    for (int k = m_first; k <= upTo && k <= m_last; ++k) {
        if (onlyShown && !isShown(k)) continue;
        // An entry chosen is a choice whatever its Code: another company's may be empty.
        if (row(k).list->currentIndex() >= 0) continue;
        ui::refuse({message(k), QStringLiteral("未指定")}, m_page);
        row(k).list->setFocus();
        return false;
    }
    return true;
}

// Resolved at each call and not kept, so a company opened later is the one read. Without a source
// set, it fails when no company is open.
db::Connection& CascadingLists::source() const { return m_source ? m_source() : companyConnection(); }

void CascadingLists::gotFocus(int k) {
    // The lists above must hold their choices: the entries of list k lie under them.
    const auto entryMessage = [this](int j) {
        if (m_entryNaming == EntryNaming::ByName || j == 1) return emptyMessage(j);
        return chooseMessage(level(kindOfRow(j)).table);
    };
    // For the first list this range is empty and the check passes. The message is chosen by
    // entryMessage, which names list 1 by its level's name under either naming.
    if (!requireChoices(k - 1, false, entryMessage)) return;
    const bool read = ui::guarded(
        ui::CancelReport::DescriptionFirst,
        [&] {
            if (k >= 2) emit parentStored(k, value(k - 1));
            const Level& L = level(kindOfRow(k));
            // A reader replaces the dictionary query entirely, so a narrowing set for the same
            // list is not consulted.
            const auto reader = m_readers.find(k);
            const db::Recordset rs =
                reader != m_readers.end()
                    ? reader->second(source(), chosen(k - 1))
                    : dictionaryChildHeads(source(), L.kind, chosen(k - 1), m_narrowing ? m_narrowing(k) : db::Where(),
                                           m_source ? CodeOrder::AsText : CodeOrder::AsNumbers);
            // The list is touched only after the reading has succeeded; a failed one leaves its
            // entries and choice as they were, and filled is not emitted.
            ui::DataCombo* list = row(k).list;
            list->setRowSource(rs, L.textColumn, codeColumnIn(L.kind, L.table));
            list->clearText();
            row(k).code->clear();
            // Called outright so that the lists below are emptied even if clearing the text gave
            // no Change signal.
            changed(k);
        },
        {}, m_page);
    if (read) emit filled(k);
}

// With seven lists, a change in list 3 empties 4 to 7. Clearing a list may signal Change and
// re-enter here for that list; the test for text keeps lists already empty from being cleared
// again.
void CascadingLists::changed(int k) {
    row(k).code->setText(value(k));
    for (int j = k + 1; j <= m_last; ++j) {
        const Row& r = row(j);
        if (!r.list->text().isEmpty()) r.list->clearText();
        r.code->clear();
    }
}

// False when there is no next list or it is hidden. The move follows the tab order that the
// constructor chained from list to list.
bool CascadingLists::enter(int k) {
    if (k >= m_last || !isShown(k + 1)) return false;
    ui::focusNext(row(k).list);
    return true;
}

// Checks from the top down and returns at the first mismatch, so the key for list k holds the
// codes of all lists before it. A list with an empty value is passed over, though its label still
// goes into the key.
int CascadingLists::firstStaleChoice() const {
    db::Connection& conn = source();
    ElementKey key = m_above;
    for (int k = m_first; k <= m_last; ++k) {
        const Row& r = row(k);
        const Kind kind = kindOfRow(k);
        // The Codes the labels show, down to this list: a changed Code above it fails it too.
        key.setCode(kind, r.code->text());
        if (value(k).isEmpty()) continue;
        const Level& L = level(kind);
        if (L.inPieces) {
            // The list shows an element by its first piece.
            const db::Recordset pieces = dictionaryPieces(conn, kind, key);
            if (pieces.isEmpty() || pieces.valueAt(0, L.textColumn).toString() != r.list->text()) return k;
            continue;
        }
        // Code and text must match in one row: an element whose text was changed under the same
        // code counts as stale.
        db::Where w = key.dictionary(kind);
        w.eq(L.textColumn, r.list->text());
        if (!db::exists(conn, L.table, w)) return k;
    }
    return 0;
}

// Only the choices go; the style, the codes above, the source, narrowing and readers stay set.
void CascadingLists::clearAll() {
    for (const Row& r : m_rows) {
        r.list->clearText();
        r.code->clear();
    }
}

}  // namespace company
