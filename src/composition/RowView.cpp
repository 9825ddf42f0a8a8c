/*
 * Shows the rows of one composition table as lines in a scrolled area, using a pool of controls
 * just large enough for the lines in sight. A load passes its rows to buildLines, which reads each
 * row once through describe, picks the line to select, sets the scroll position and draws.
 * Scrolling, clicks and arrow keys all end in showElements, which refills the pool from the scroll
 * value, m_selected and m_chosen, so the controls themselves hold no lasting state. The line or
 * element to come back to waits in file-level variables that the next load uses once and then
 * clears. The first part looks up the dictionary texts and row columns that the lines are made of.
 */
#include "composition/RowView.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPalette>
#include <algorithm>
#include <cmath>
#include <optional>

#include "composition/Tuika.h"
#include "globals/Globals.h"
#include "platform/db/Recordset.h"
#include "platform/db/Rows.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Failure.h"
#include "platform/ui/Help.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/Modal.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Refusal.h"
#include "platform/ui/Twips.h"

namespace composition {

using ui::cellsX;
using ui::cellsY;

namespace {

constexpr int kAreaBorderPx = 2;  // the row area's sunken border, each side (60 twips in all)

// Horizontal places and widths of the line controls, in character cells. The action list is
// wide enough to show its longest action whole (「条を追加（章の直下）」 with its arrow); the
// text takes what is left.
constexpr double kComboLeft = 0, kComboWidth = 18.75;
constexpr double kOptionLeft = 19.125, kOptionWidth = 2.125;
constexpr double kKindLeft = 21.125, kKindWidth = 3.625;
constexpr double kCodeLeft = 25.125, kCodeWidth = 3.625;
// The place follows from the column before it: 25.125 + 3.625 + a gap of 0.375 = 29.125. Nothing
// moves along by itself, so widening a column means shifting the ones to its right.
constexpr double kTextLeft = 29.125, kTextWidth = 57.0;

// The palette colour alone is not enough: a plain child widget paints its own background only with
// autoFillBackground on. showKind switches it off again to take the colour away.
void fill(QWidget* w, const QColor& c) {
    QPalette p = w->palette();
    p.setColor(QPalette::Window, c);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

// The failure of a text whose dictionary record is missing; the preamble's code is always the
// same and names nothing.
db::DbError missingRecord(company::Kind kind, const company::ElementKey& key) {
    const company::Level& l = company::level(kind);
    const QString what = l.fixedCode.isEmpty() ? l.table + QLatin1Char(' ') + key.code(kind) : l.table;
    return db::DbError(QStringLiteral("ディクショナリに%1がありません。").arg(what));
}

}  // namespace

// Null both for a 種別 that no level has and for a level shown in another view; the line is then
// drawn without caption, colour or actions.
const RowKind* rowKindOf(company::RowView view, const QString& shubetsu) {
    const company::Level* l = company::levelOf(shubetsu);
    return l && l->rowView == view ? l : nullptr;
}

// Reads the dictionary at each call and takes the text of the first piece. For many lines
// ElementTexts does the same with one query per kind.
QString elementText(db::Connection& conn, company::Kind kind, const company::ElementKey& key) {
    const company::Level& l = company::level(kind);
    db::Recordset rs = company::dictionaryPieces(conn, kind, key);
    if (rs.isEmpty()) throw missingRecord(kind, key);
    rs.MoveFirst();
    return rs.text(l.textColumn);
}

// ---------------------------------------------------------------------------------------
// The texts of the lines

ElementTexts::ElementTexts(db::Connection& conn, const company::ElementKey& within, company::Kind withinKind,
                           const std::vector<company::Kind>& kinds) {
    // One query per kind loads the texts up front, so that of() needs no database access for each
    // line.
    for (company::Kind kind : kinds) {
        const company::Level& l = company::level(kind);
        // An element's codes below the regulation, its own Code, and its text.
        QStringList columns;
        // The regulation's code is left out, so the keys tell elements apart only within one
        // regulation. of() must build its list from the same levels in the same order, or nothing
        // is found.
        for (company::Kind a : l.ancestors)
            if (a != company::Kind::Title && !company::level(a).codeColumn.isEmpty())
                columns << db::quoted(company::level(a).codeColumn);
        columns << db::quoted(company::ownCodeColumn()) << db::quoted(l.textColumn);
        const db::Where w = within.dictionaryWithin(kind, withinKind);
        // Only elements in pieces can bring several rows with one key, so only they need an order:
        // the loop below keeps the first row it meets for a key.
        const db::Recordset rs = conn.query(
            QStringLiteral("select ") + columns.join(QStringLiteral(", ")) + QStringLiteral(" from ") + db::quoted(l.table) +
                QStringLiteral(" where ") + w.sql +
                (l.inPieces ? QStringLiteral(" Order by %1, %2").arg(company::pieceOrderTerm(), db::quoted(company::idColumn()))
                            : QString()),
            w.params);
        // The text is the last column and everything before it is the key: with three code columns
        // and the text, this is 3 and fields 0 to 2 form the key.
        const int text = static_cast<int>(columns.size()) - 1;
        QHash<QStringList, QString>& texts = m_texts[kind];
        texts.reserve(rs.RecordCount());
        for (int r = 0; r < rs.RecordCount(); ++r) {
            QStringList key;
            for (int c = 0; c < text; ++c) key << rs.valueAt(r, c).toString();
            // The first piece's text stands for the element.
            if (!texts.contains(key)) texts.insert(key, rs.valueAt(r, text).toString());
        }
    }
}

// Throws the missing-record failure both for an element the dictionary lacks and for a kind that
// was not among those given to the constructor.
QString ElementTexts::of(company::Kind kind, const company::ElementKey& key) const {
    const company::Level& l = company::level(kind);
    QStringList codes;
    for (company::Kind a : l.ancestors)
        if (a != company::Kind::Title && !company::level(a).codeColumn.isEmpty()) codes << key.code(a);
    codes << key.code(kind);
    const auto level = m_texts.find(kind);
    if (level != m_texts.end()) {
        const auto found = level->second.constFind(codes);
        if (found != level->second.constEnd()) return found.value();
    }
    throw missingRecord(kind, key);
}

// ---------------------------------------------------------------------------------------
// The rows and their columns

db::Recordset viewRows(db::Connection& conn, company::RowView view, const db::Where& where) {
    // The codes of the levels the view lists and of their ancestors; the other code columns
    // of its rows are empty.
    QStringList columns{company::kindColumn(), company::pieceColumn(), company::numberColumn()};
    // Ends up as the table of the last level that matches, so the levels of one view have to share
    // a composition table.
    QString table;
    for (company::Kind k : company::treeKinds()) {
        const company::Level& l = company::level(k);
        if (l.rowView != view) continue;
        table = l.compositionTable;
        if (l.hasTemplates && !columns.contains(company::templateColumn())) columns << company::templateColumn();
        // Levels of one view share ancestors, so a code column is added only when it is not in the
        // list yet.
        std::vector<company::Kind> path = l.ancestors;
        path.push_back(k);
        for (company::Kind a : path)
            if (const QString& column = company::level(a).codeColumn; !column.isEmpty() && !columns.contains(column))
                columns << column;
    }
    QStringList quoted;
    for (const QString& c : columns) quoted << db::quoted(c);
    // Cint makes the order numeric: 順番 10 comes after 9, not after 1.
    return conn.query(QStringLiteral("select ") + quoted.join(QStringLiteral(", ")) + QStringLiteral(" from ") +
                          db::quoted(table) + QStringLiteral(" where ") + where.sql +
                          QStringLiteral(" Order by Cint(%1)").arg(db::quoted(company::orderColumn())),
                      where.params);
}

// Looks the columns up by name once, so that reading a row needs only indexes. They fit only the
// recordset they were taken from; buildLines makes new ones for each load.
RowColumns::RowColumns(const db::Recordset& rows)
    : m_kind(rows.fieldIndex(company::kindColumn())),
      m_piece(rows.fieldIndex(company::pieceColumn())),
      m_template(rows.fieldIndex(company::templateColumn())),
      m_number(rows.fieldIndex(company::numberColumn())) {
    for (company::Kind k : company::treeKinds())
        if (const QString& column = company::level(k).codeColumn; !column.isEmpty())
            m_codes.emplace_back(k, rows.fieldIndex(column));
}

// A negative index stands for a column the query did not select, such as 雛形 in a view without
// templates, and reads as empty text.
QString RowColumns::text(const db::Recordset& rows, int r, int column) {
    return column >= 0 ? rows.valueAt(r, column).toString() : QString();
}

// Codes of levels the view does not select are set to empty text, so two keys made here can be
// compared as a whole.
company::ElementKey RowColumns::key(const db::Recordset& rows, int r) const {
    company::ElementKey k;
    for (const auto& [kind, column] : m_codes) k.setCode(kind, text(rows, r, column));
    return k;
}

// ---------------------------------------------------------------------------------------
// The view

namespace {
// The line, or the element, the next view that loads shows and selects; -1 / none: the top.
int g_returnLine = -1;
std::optional<std::pair<company::Kind, company::ElementKey>> g_returnElement;

// The line and the element are alternatives. Clearing both before either is set keeps an older
// request from winning over a newer one, since buildLines looks at the element first.
void forgetTheReturn() {
    g_returnLine = -1;
    g_returnElement.reset();
}
}  // namespace

// The line may lie past the end by the time it is used, for instance after the last line was
// removed; buildLines limits it to the last line.
void RowViewForm::showOnReturn(int line) {
    forgetTheReturn();
    g_returnLine = line;
}

void RowViewForm::showOnReturn(company::Kind kind, const company::ElementKey& key) {
    forgetTheReturn();
    g_returnElement.emplace(kind, key);
}

// Works on the lines already read, so it may run only after the reading loop of buildLines. An
// element stored in pieces gives its first line; one that is no longer there gives -1, and the
// view then opens at the top.
int RowViewForm::lineOfReturnElement() const {
    if (!g_returnElement) return -1;
    const auto& [kind, key] = *g_returnElement;
    std::vector<company::Kind> path = company::level(kind).ancestors;
    path.push_back(kind);
    for (int i = 0; i < m_built; ++i) {
        const RowKind* k = lineKind(i);
        if (!k || k->kind != kind) continue;
        const company::ElementKey row = m_columns.key(m_rows, i);
        // The codes of the whole path are compared, because an element's own code need not be
        // unique outside its parent. Levels without a code column have nothing to compare.
        const bool same = std::all_of(path.begin(), path.end(), [&](company::Kind a) {
            return company::level(a).codeColumn.isEmpty() || row.code(a) == key.code(a);
        });
        if (same) return i;
    }
    return -1;
}

RowViewForm::RowViewForm(QWidget* parent, int pictureTop, int pictureHeight) : ui::Form(parent) {
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setStepsAsideForChildren(true);
    QFont f = font();
    f.setPointSize(9);
    setFont(f);

    Picture1 = ui::make<QFrame>(this, "Picture1", {60, pictureTop, 10455, pictureHeight});
    Picture1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Picture1->setLineWidth(kAreaBorderPx);
    m_area = new QWidget(Picture1);
    m_area->setGeometry(kAreaBorderPx, kAreaBorderPx, Picture1->width() - 2 * kAreaBorderPx,
                        Picture1->height() - 2 * kAreaBorderPx);
    // The filter on the area and its frame catches the wheel in the gaps between the line
    // controls, which have the same filter themselves.
    m_area->installEventFilter(this);
    Picture1->installEventFilter(this);

    VScroll1 = ui::make<QScrollBar>(this, "VScroll1", {10500, pictureTop, 255, pictureHeight}, Qt::Vertical);
    VScroll1->setRange(0, 0);
    VScroll1->setSingleStep(1);
    VScroll1->setPageStep(6);
    connect(VScroll1, &QScrollBar::valueChanged, this, [this] { VScroll1_Change(); });

    Label6 = ui::make<QLabel>(this, "Label6", {}, QStringLiteral("Code"));
    Label6->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    Command1 = ui::make<QPushButton>(this, "Command1", {}, QStringLiteral("処理(&P)"));
    Command2 = ui::make<QPushButton>(this, "Command2", {}, QStringLiteral("閉じる(&C)"));
    Command3 = ui::makeHelpButton(this);
    Command3->setObjectName(QStringLiteral("Command3"));
    // Push buttons in a dialog are auto-default, so Enter pressed in an action list could
    // otherwise start one of them.
    for (QPushButton* b : {Command1, Command2}) b->setAutoDefault(false);
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    // Esc and the close box do what 閉じる does (back to the regulation view from the article
    // view).
    setCloseCommand(Command2);

    m_group = new QButtonGroup(this);
    m_group->setExclusive(true);
    // Comes last because createElement needs both m_area and m_group. Element 0 exists from here
    // on, which buildLines relies on when it hides the controls of an empty view.
    createElement(0);
}

// The selection is copied from the globals before anything else is read, and actionSelection later
// starts from that copy. Without the reload flag no rows are read, but a waiting return request is
// still dropped so that it cannot reach a later view.
void RowViewForm::Form_Load() {
    ui::placeOverMain(this);
    m_selection = Selection::fromGlobals();
    if (!reloadFlag()) {
        forgetTheReturn();
        return;
    }
    ui::guarded(
        [&] {
            ui::HourglassGuard hourglass;
            companyConnection();
            loadRows();
            // An empty view leaves m_selected at -1; the global line never goes below 0 here.
            gSentakuGyou = std::max(m_selected, 0);
        },
        [&] { Command1->setEnabled(false); });
    // Outside the guarded part, so that the request is used up after a failed load too.
    forgetTheReturn();
}

void RowViewForm::Form_Activate() {
    ui::setHourglass(false);
    ui::placeOverMain(this);
}

// Takes over the rows and rebuilds all state that belongs to them. A view without rows shows
// `noData` in place of the lines and returns before any column is looked up.
void RowViewForm::buildLines(db::Recordset rows, QLabel* noData) {
    m_rows = std::move(rows);
    m_rowCount = m_rows.RecordCount();
    const int n = m_rowCount;
    m_kinds.clear();
    m_built = 0;
    m_selected = -1;
    m_chosen.clear();
    if (n == 0) {
        for (QWidget* w : std::initializer_list<QWidget*>{DataCombo1[0], Option1[0], Label20[0], Label50[0], Label11[0]})
            w->setVisible(false);
        VScroll1->setVisible(false);
        noData->setVisible(true);
        Command1->setEnabled(false);
        return;
    }
    m_columns = RowColumns(m_rows);
    m_kinds.reserve(static_cast<size_t>(n));
    try {
        // Every line is read once: a row whose dictionary record is missing stops the load.
        for (int i = 0; i < n; ++i) {
            // Raised before describe runs, so the line being read already counts as a known one.
            m_built = i + 1;
            // Null kinds are stored too, which keeps the index in m_kinds equal to the line
            // number.
            m_kinds.push_back(rowKindOf(view(), m_columns.kind(m_rows, i)));
            describe(i);
        }
    } catch (...) {
        // The lines read before the failing one show as they are; nothing is selected.
        --m_built;
        showElements();
        ++m_built;
        throw;
    }
    // Must precede setValue below, because a scroll bar cuts a value to the range it has at that
    // moment.
    setUpScrollBar(n);
    // Back from an insertion, a removal or the article view, the line acted on shows, with
    // two lines above it.
    const int back = g_returnElement ? lineOfReturnElement() : g_returnLine;
    const int line = back >= 0 ? std::min(back, n - 1) : 0;
    // Set before the scroll value changes, since that change redraws at once and the redraw reads
    // m_selected.
    m_selected = line;
    gSentakuGyou = line;
    VScroll1->setValue(std::clamp(line - 2, 0, VScroll1->maximum()));
    // Needed although scrolling redraws: setValue signals nothing when the value stays the same,
    // as it does for a view opened at the top.
    showElements();
}

// True for a second or later piece of an element: same kind and same codes as the line above. The
// limit is m_kinds, not m_rowCount, so it can already be asked about the line being read. Lines of
// unknown kind never continue another.
bool RowViewForm::isContinuation(int i) const {
    if (i <= 0 || i >= static_cast<int>(m_kinds.size())) return false;
    const RowKind* kind = lineKind(i);
    return kind && kind == lineKind(i - 1) && m_columns.key(m_rows, i) == m_columns.key(m_rows, i - 1);
}

// Null has two meanings here: no such line, or a line whose 種別 is not one of this view.
const RowKind* RowViewForm::lineKind(int line) const {
    return line >= 0 && line < static_cast<int>(m_kinds.size()) ? m_kinds[static_cast<size_t>(line)] : nullptr;
}

QString RowViewForm::shownKind(int line) const {
    const RowKind* kind = lineKind(line);
    return kind ? kind->caption : QString();
}

// Describes the line anew at each call. Only database failures turn into an empty line; other
// exceptions pass through.
RowViewForm::Shown RowViewForm::shown(int line) const {
    if (line < 0 || line >= m_built) return {};
    try {
        return describe(line);
    } catch (const db::DbError&) {
        return {};  // the line that stopped the load shows nothing
    }
}

QString RowViewForm::shownCode(int line) const { return shown(line).own; }

QString RowViewForm::shownText(int line) const { return shown(line).text; }

// The factory is a plain function pointer and can carry nothing from this form, so what the next
// window needs must be set beforehand, in the globals or through showOnReturn.
void RowViewForm::closeAndShow(QDialog* (*factory)()) {
    Unload();
    ui::handOver(factory);
}

bool RowViewForm::confirm(const QString& text, bool removal) {
    if (removal) return ui::askBeforeLosing(text, QStringLiteral("選択解除の確認"));
    return ui::MsgBox(text, ui::Buttons::YesNo, ui::Icon::None, QStringLiteral("追加の確認")) == ui::Answer::Yes;
}

// Works on a copy, so m_selection stays as it was loaded. Without codes the copy keeps those of
// the view itself.
Selection RowViewForm::actionSelection(int line, const company::ElementKey* codes, std::optional<company::Kind> row,
                                       std::optional<Insertion> insert) const {
    Selection s = m_selection;
    s.line = line;
    s.row = row;
    s.insert = insert;
    if (codes) s.takeCodesOf(view(), *codes);
    return s;
}

// True means the user has been told and the caller must stop. A selection that is no insertion is
// never refused here.
bool RowViewForm::refusedForNothingToAdd(const Selection& selection, const QString& actionCode) const {
    const InsertAction* insert = insertActionOf(selection);
    if (!insert) return false;
    const ui::Refusal refusal = nothingToAddRefusal(companyConnection(), *insert, selection.target(), actionCode);
    if (refusal) ui::refuse(refusal);
    return static_cast<bool>(refusal);
}

void RowViewForm::Command1_Click() {
    ui::guarded([&] {
        companyConnection();
        const int i = gSentakuGyou;
        // Covers an empty view and a line outside those read: the click then does nothing, without
        // a message.
        if (i < 0 || i >= knownLines()) return;
        const QString code = actionCode(i);
        if (code.isEmpty()) {
            ui::refuse({QStringLiteral("処理方法を指定してください。"), QStringLiteral("処理方法の指定")});
            return;
        }
        runAction(i, code);
    });
}

void RowViewForm::Command3_Click() { ui::showHelp(helpContextId()); }

// The height inside both borders in units of 240 twips, the unit kLineHeight is used with. A frame
// of 6060 twips with 60 of border gives 6000 / 240 = 25.
double RowViewForm::innerHeightUnits() const {
    return (ui::toTwips(Picture1->height()) - 2.0 * ui::toTwips(kAreaBorderPx)) / 240.0;
}

// Rounds up, because a line cut off at the bottom needs controls as well: 10.4 lines take 11
// elements. The small subtraction keeps a rounding error such as 10.0000000001 from adding one.
int RowViewForm::linesInSight() const {
    return static_cast<int>(std::ceil(innerHeightUnits() / kLineHeight - 1e-9));
}

// ---------------------------------------------------------------------------------------
// The elements of the lines in sight

void RowViewForm::createElement(int k) {
    // k must be the current size of the control lists: the object names, the button id and the
    // captured index all rely on element k standing at position k.
    auto* combo = new ui::DataCombo(m_area);
    combo->setObjectName(QStringLiteral("DataCombo1_%1").arg(k));
    auto* kind = new QLabel(m_area);
    kind->setObjectName(QStringLiteral("Label20_%1").arg(k));
    kind->setAlignment(Qt::AlignCenter);
    auto* text = new QLabel(m_area);
    text->setObjectName(QStringLiteral("Label11_%1").arg(k));
    text->setFrameStyle(QFrame::Box | QFrame::Plain);
    text->setLineWidth(1);
    text->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    text->setIndent(2);
    // Without this QLabel guesses the format, and a text that looks like markup would be drawn as
    // rich text.
    text->setTextFormat(Qt::PlainText);
    fill(text, Qt::white);
    auto* option = new QRadioButton(m_area);
    option->setObjectName(QStringLiteral("Option1_%1").arg(k));
    m_group->addButton(option, k);
    auto* code = new QLabel(m_area);
    code->setObjectName(QStringLiteral("Label50_%1").arg(k));
    code->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    DataCombo1.push_back(combo);
    Label20.push_back(kind);
    Label11.push_back(text);
    Option1.push_back(option);
    Label50.push_back(code);

    combo->setGeometry(cellsX(kComboLeft), 0, cellsX(kComboWidth), cellsY(1.125));
    option->setGeometry(cellsX(kOptionLeft), 0, cellsX(kOptionWidth), cellsY(1.0));
    kind->setGeometry(cellsX(kKindLeft), 0, cellsX(kKindWidth), cellsY(1.0));
    code->setGeometry(cellsX(kCodeLeft), 0, cellsX(kCodeWidth), cellsY(1.0));
    text->setGeometry(cellsX(kTextLeft), 0, cellsX(kTextWidth), cellsY(1.0));
    // Reads the controls back from the lists by index, so it has to follow the push_back calls.
    placeElement(k);
    for (QWidget* w : std::initializer_list<QWidget*>{combo, kind, text, option, code}) w->installEventFilter(this);
    // clicked comes from the user only; setChecked during a redraw does not raise it, so filling
    // the elements never selects a line.
    connect(option, &QRadioButton::clicked, this, [this, k] { Option1_Click(k); });
    // Refilling a list can change its text too. m_filling keeps that from overwriting the
    // remembered choice, and the line test ignores any element that does not show the selected
    // line.
    connect(combo, &ui::DataCombo::Change, this, [this, k] {
        if (!m_filling && firstShown() + k == m_selected) m_chosen = DataCombo1[k]->BoundText();
    });
}

// k is a place on the screen, not a line number. Scrolling changes what an element shows, so the
// controls stay where they are put here.
void RowViewForm::placeElement(int k) {
    const double top = kLineHeight * k;
    DataCombo1[k]->move(DataCombo1[k]->x(), cellsY(top));
    Option1[k]->move(Option1[k]->x(), cellsY(top + 0.125));
    Label20[k]->move(Label20[k]->x(), cellsY(top + 0.125));
    Label11[k]->move(Label11[k]->x(), cellsY(top + 0.125));
    Label50[k]->move(Label50[k]->x(), cellsY(top + 0.25));
}

void RowViewForm::showElements() {
    const int lines = m_built;
    // The pool only grows, and it holds at least one element even when no line could be read.
    const int wanted = std::max(1, std::min(lines, linesInSight()));
    while (static_cast<int>(Option1.size()) < wanted) createElement(static_cast<int>(Option1.size()));
    m_filling = true;
    // No selector shows on while the selected line is out of sight.
    m_group->setExclusive(false);
    // Runs over the whole pool, not just `wanted`, so that elements left over from a longer view
    // are hidden.
    for (int k = 0; k < static_cast<int>(Option1.size()); ++k) fillElement(k);
    m_group->setExclusive(true);
    m_filling = false;
}

void RowViewForm::fillElement(int k) {
    const int line = firstShown() + k;
    const bool inUse = line < m_built;
    for (QWidget* w : std::initializer_list<QWidget*>{Option1[k], Label20[k], Label11[k], Label50[k]})
        w->setVisible(inUse);
    ui::DataCombo* combo = DataCombo1[k];
    if (!inUse) {
        combo->setVisible(false);
        // Reused controls keep their state, so an element that goes out of use must drop its mark.
        Option1[k]->setChecked(false);
        return;
    }
    const RowKind* kind = m_kinds[static_cast<size_t>(line)];
    const Shown sh = shown(line);
    showKind(k, kind);
    QLabel* text = Label11[k];
    text->setText(sh.text);
    // The indent is taken off on both sides. The tool tip appears only for a text too long to show
    // whole, and is cleared otherwise because the label last served another line.
    const int room = text->contentsRect().width() - 2 * text->indent();
    text->setToolTip(text->fontMetrics().horizontalAdvance(sh.text) > room ? sh.text : QString());
    Label50[k]->setText(sh.own);
    // Must follow the loop above, which shows all four controls of a line in use.
    Label50[k]->setVisible(sh.ownShown);
    const bool selected = line == m_selected;
    Option1[k]->setChecked(selected);
    // Only the selected line gets an action list, so the actions of a kind are read when a line of
    // it is first selected.
    if (selected) {
        if (kind)
            combo->setRowSource(actions(kind), company::actionColumn(), company::ownCodeColumn());
        else
            combo->clearRows();
        // Restores the choice after the list has its rows again, so an action picked before
        // scrolling away is still there when the line comes back.
        combo->setBoundText(m_chosen);
    } else {
        combo->clearText();
    }
    combo->setVisible(selected);
}

void RowViewForm::showKind(int k, const RowKind* kind) {
    QLabel* l = Label20[k];
    if (!kind) {
        l->clear();
        l->setAutoFillBackground(false);
        return;
    }
    l->setText(kind->caption);
    fill(l, kind->colour);
    // Starts from the form's font each time; otherwise a small caption size would stay on the
    // label when it next shows another kind.
    QFont f = font();
    if (kind->captionPointSize > 0) f.setPointSize(kind->captionPointSize);
    l->setFont(f);
}

// Read once per kind and kept for the life of the form. A failed query stores nothing, so the next
// selection tries again.
const db::Recordset& RowViewForm::actions(const RowKind* kind) {
    auto found = m_actions.find(kind);
    if (found != m_actions.end()) return found->second;
    QString in;
    QVariantList params{kind->shubetsu};
    // One placeholder per code: three codes give "?,?,?". The 種別 is already first in params,
    // matching its place in the statement.
    for (const QString& code : kind->actionCodes) {
        in += in.isEmpty() ? QStringLiteral("?") : QStringLiteral(",?");
        params << code;
    }
    const QString code = db::quoted(company::ownCodeColumn());
    db::Recordset rs = companyConnection().query(
        QStringLiteral("select * from %1 where %2 = ? and %3 in (")
                .arg(db::quoted(company::actionsTable()), db::quoted(company::kindColumn()), code) +
            in + QStringLiteral(") Order by Cint(%1)").arg(code),
        params);
    return m_actions.emplace(kind, std::move(rs)).first->second;
}

void RowViewForm::setUpScrollBar(int n) {
    // Every line wholly in sight from the last scroll value on.
    const double whole = innerHeightUnits() / kLineHeight;
    const int max = std::max(0, static_cast<int>(std::ceil(n - whole - 1e-9)));
    VScroll1->setRange(0, max);
    VScroll1->setPageStep(6);
    VScroll1->setVisible(max > 0);
}

// The reverse of firstShown() + k; -1 when the line is out of sight or was not read.
int RowViewForm::elementOf(int line) const {
    const int k = line - firstShown();
    return k >= 0 && k < static_cast<int>(Option1.size()) && line < m_built ? k : -1;
}

void RowViewForm::scrollTo(int line) {
    const int whole = static_cast<int>(innerHeightUnits() / kLineHeight + 1e-9);
    if (line < firstShown())
        VScroll1->setValue(line);
    else if (line >= firstShown() + whole)
        VScroll1->setValue(line - whole + 1);
}

void RowViewForm::VScroll1_Change() {
    showElements();
    VScroll1->setPageStep(6);
}

// A choice belongs to the selected line alone; for any other line the answer is empty, which
// Command1_Click treats as no action chosen.
QString RowViewForm::actionCode(int line) const { return line == m_selected ? m_chosen : QString(); }

void RowViewForm::Option1_Click(int index) {
    const int line = firstShown() + index;
    if (index < 0 || line >= m_built) return;
    // A failure here (the action list cannot be read) is reported like the window's others.
    ui::guarded([&] { select(line); });
}

// Drops the chosen action even when the same line is selected again. m_selected and gSentakuGyou
// must change together: Command1_Click takes its line from the global, and actionCode compares it
// with m_selected.
void RowViewForm::select(int line) {
    m_selected = line;
    m_chosen.clear();
    gSentakuGyou = line;
    showElements();
}

bool RowViewForm::eventFilter(QObject* o, QEvent* e) {
    // The event is used up even when the scroll bar is hidden. The bar has no filter of this form,
    // so passing the event to it does not come back here.
    if (e->type() == QEvent::Wheel) {
        // The wheel over the rows scrolls them (and never changes an action list's choice).
        if (VScroll1->isVisible()) QCoreApplication::sendEvent(VScroll1, e);
        return true;
    }
    if (e->type() == QEvent::KeyPress) {
        // Up and Down on a selector select the line above or below, scrolling it into sight.
        const int key = static_cast<QKeyEvent*>(e)->key();
        const auto it = std::find(Option1.begin(), Option1.end(), o);
        if (it != Option1.end() && (key == Qt::Key_Up || key == Qt::Key_Down)) {
            const int line = firstShown() + static_cast<int>(it - Option1.begin()) + (key == Qt::Key_Up ? -1 : 1);
            if (line >= 0 && line < m_built) {
                scrollTo(line);
                ui::guarded([&] { select(line); });
                // After scrolling, another element may show the line, so the focus goes to the one
                // that shows it now. Going down from the last of 12 whole lines scrolls by one,
                // and the same element keeps the focus.
                if (const int k = elementOf(line); k >= 0) Option1[k]->setFocus(Qt::TabFocusReason);
            }
            // Also reached at the first and last line, where the key does nothing; passed on, it
            // would set off the radio buttons' own arrow-key movement.
            return true;
        }
    }
    return ui::Form::eventFilter(o, e);
}

}  // namespace composition
