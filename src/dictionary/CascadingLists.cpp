/*
 * Runs a column of up to seven linked lists, from the regulation down to the kana sub-item, in
 * which a list offers the dictionary entries lying under the choices above it. A list is read from
 * the database when it gets the focus, and a change in it blanks the lists and Code labels below.
 * Rows are numbered from 1 while m_rows is indexed from 0. The writing style in m_style heads the
 * keys built here, so it has to be set before a list is filled or checked.
 */
#include "dictionary/CascadingLists.h"

#include <QKeyEvent>
#include <QLabel>
#include <stdexcept>

#include "globals/Globals.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/Rows.h"
#include "platform/ui/DataBound.h"
#include "platform/ui/Failure.h"
#include "platform/ui/Fields.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Twips.h"

namespace dictionary {

namespace {

using company::Kind;

constexpr int kMaxRows = 7;

// The regulations of a writing style, in Code order.
db::Recordset regulations(db::Connection& conn, const QString& style) {
    // Cint sorts the Codes by number: 10 comes after 9, where text order would put it before.
    return conn.query(QStringLiteral("select * from %1 where %2 = ? Order by Cint(%3)")
                          .arg(db::quoted(company::level(Kind::Title).table), db::quoted(company::styleColumn()),
                               db::quoted(company::ownCodeColumn())),
                      {style});
}

QString rowCaption(int k) {
    if (k == 1) return QStringLiteral("規則・規程:");
    return company::level(CascadingLists::kindOfRow(k)).caption + QLatin1Char(':');
}

}  // namespace

// Row 1 is the regulation and row 4 the paragraph. A number outside 1 to 7 throws instead of
// reading past the table.
Kind CascadingLists::kindOfRow(int k) {
    static const Kind kinds[kMaxRows] = {Kind::Title, Kind::Chapter, Kind::Article, Kind::Paragraph,
                                         Kind::Item,  Kind::Circled, Kind::Kana};
    if (k < 1 || k > kMaxRows) throw std::logic_error("no such list");
    return kinds[k - 1];
}

// Gives 0 for a kind that has no list, such as the preamble; 0 is never a row number.
int CascadingLists::rowOfKind(Kind kind) {
    for (int k = 1; k <= kMaxRows; ++k)
        if (kindOfRow(k) == kind) return k;
    return 0;
}

QString CascadingLists::emptyMessage(int k) {
    if (k == 1) return QStringLiteral("「規則・規程・労使協定」を指定してください");
    return QStringLiteral("「%1」を指定してください").arg(company::level(kindOfRow(k)).caption);
}

// Rows beyond the seventh are not built, whatever count is asked for. Row k lies k - 1 steps below
// layout.top, so row 3 is two steps down.
CascadingLists::CascadingLists(QWidget* page, int rows, const Layout& layout) : QObject(page), m_page(page) {
    for (int k = 1; k <= rows && k <= kMaxRows; ++k) {
        const int top = layout.top + (k - 1) * layout.step;
        Row r;
        r.caption = new QLabel(rowCaption(k), page);
        r.caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        ui::setTwipsGeometry(r.caption, layout.captionLeft, top, layout.captionWidth, 315);
        r.code = new QLabel(page);
        r.code->setAlignment(Qt::AlignCenter);
        r.code->setFrameShape(QFrame::Panel);
        r.code->setFrameShadow(QFrame::Sunken);
        ui::setTwipsGeometry(r.code, layout.codeLeft, top, layout.codeWidth, 315);
        r.list = new ui::DataCombo(page);
        r.list->setObjectName(QStringLiteral("DataCombo%1").arg(k));
        ui::setTwipsGeometry(r.list, layout.listLeft, top, layout.listWidth, 315);
        r.list->setMaxVisibleItems(20);
        // A new row stays hidden until showRows asks for it.
        for (QWidget* w : {static_cast<QWidget*>(r.caption), static_cast<QWidget*>(r.code),
                           static_cast<QWidget*>(r.list)})
            w->setVisible(false);
        m_rows.push_back(r);
    }
    for (int k = 1; k <= rowCount(); ++k) {
        ui::DataCombo* list = m_rows[k - 1].list;
        if (k > 1) QWidget::setTabOrder(m_rows[k - 2].list, list);
        connect(list, &ui::DataCombo::GotFocus, this, [this, k] { gotFocus(k); });
        connect(list, &ui::DataCombo::Change, this, [this, k] { changed(k); });
        ui::onKeyPress(list, [this, k](QKeyEvent* e) {
            if (e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter) return false;
            return enter(k);
        });
    }
}

// Changes visibility only: a row hidden here keeps its choice, which value and chosen still
// report.
void CascadingLists::showRows(int count) {
    for (int k = 1; k <= rowCount(); ++k) {
        const Row& r = m_rows[k - 1];
        const bool shown = k <= count;
        r.caption->setVisible(shown);
        r.code->setVisible(shown);
        r.list->setVisible(shown);
    }
}

// Asks relative to the page, so a row counts as shown even while the page itself is not on screen.
bool CascadingLists::isShown(int k) const { return row(k).list->isVisibleTo(m_page); }

QString CascadingLists::value(int k) const { return row(k).list->BoundText(); }

// With upTo 0 the key holds the writing style alone; for list 3, chosen(2) gives the regulation
// and chapter its articles lie under.
company::ElementKey CascadingLists::chosen(int upTo) const {
    company::ElementKey key;
    key.bunshoCode = m_style;
    for (int k = 1; k <= upTo && k <= rowCount(); ++k) key.setCode(kindOfRow(k), value(k));
    return key;
}

// Stops at the first empty list, names it in a message and moves the focus there. With onlyShown
// set, hidden rows may stay empty.
bool CascadingLists::requireChoices(int upTo, bool onlyShown) {
    for (int k = 1; k <= upTo && k <= rowCount(); ++k) {
        if (onlyShown && !isShown(k)) continue;
        if (!value(k).isEmpty()) continue;
        ui::MsgBox(emptyMessage(k), ui::Buttons::OK, ui::Icon::Critical, QStringLiteral("未指定"));
        row(k).list->setFocus();
        return false;
    }
    return true;
}

void CascadingLists::gotFocus(int k) {
    // The lists above must hold their choices: the entries of list k lie under them.
    if (!requireChoices(k - 1, false)) return;
    ui::guarded(
        [&] {
            db::Connection& conn = companyConnection();
            // Sent before the query below, so a directly connected slot has finished with the
            // parent's Code by the time the entries are read.
            if (k >= 2) emit parentStored(k, value(k - 1));
            const Kind kind = kindOfRow(k);
            const db::Recordset rs = k == 1 ? regulations(conn, m_style)
                                            : company::dictionaryChildHeads(conn, kind, chosen(k - 1));
            ui::DataCombo* list = row(k).list;
            list->setRowSource(rs, company::level(kind).textColumn, company::ownCodeColumn());
            list->clearText();
            row(k).code->clear();
            // The refill dropped the old choice, so the lists below, which depended on it, are
            // blanked too.
            changed(k);
        },
        {}, m_page);
}

void CascadingLists::changed(int k) {
    row(k).code->setText(value(k));
    for (int j = k + 1; j <= rowCount(); ++j) {
        const Row& r = row(j);
        if (!r.list->text().isEmpty()) r.list->clearText();
        r.code->clear();
    }
}

// True only when the focus moved on; on the last shown row it returns false and Enter is not used
// up here.
bool CascadingLists::enter(int k) {
    if (k >= rowCount() || !isShown(k + 1)) return false;
    ui::focusNext(row(k).list);
    return true;
}

// Returns the number of the topmost list whose chosen text is no longer in the dictionary under
// the Codes shown, or 0 when every choice still matches.
int CascadingLists::firstStaleChoice() const {
    db::Connection& conn = companyConnection();
    company::ElementKey key;
    key.bunshoCode = m_style;
    for (int k = 1; k <= rowCount(); ++k) {
        const Row& r = row(k);
        const Kind kind = kindOfRow(k);
        // The Codes the labels show, down to this list: a changed Code above it fails it too.
        key.setCode(kind, r.code->text());
        // An empty list is not checked, but its label's Code has already gone into the key for the
        // rows below.
        if (value(k).isEmpty()) continue;
        const company::Level& L = company::level(kind);
        db::Where w = key.dictionary(kind);
        w.eq(L.textColumn, r.list->text());
        // An entry stored in pieces is compared by its head piece alone.
        if (L.inPieces) w.also(company::headPieces());
        if (!db::exists(conn, L.table, w)) return k;
    }
    return 0;
}

void CascadingLists::clearAll() {
    for (const Row& r : m_rows) {
        r.list->clearText();
        r.code->clear();
    }
}

}  // namespace dictionary
