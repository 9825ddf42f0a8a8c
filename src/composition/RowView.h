#pragma once
// The frame shared by the two row views: a row area measured in character cells (120 twips
// across, 240 down) holding one line per composition row, a scroll bar, and on the selected
// line the list of the actions that can be applied to its row. What each line stands for
// (its kind and codes) and what it shows are kept in the window's row model, not in the
// controls: the controls are those of the lines in sight only (slots), filled from the model
// as the view scrolls, so that a view of ten thousand rows costs no more controls than one of
// twenty. The rows and the texts of every level are read with a fixed number of queries,
// whatever the length of the view.

#include <QFrame>
#include <QHash>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStringList>
#include <QVariantList>
#include <map>
#include <vector>

#include "company/Levels.h"
#include "composition/Selection.h"
#include "platform/db/Recordset.h"
#include "platform/ui/DataBound.h"
#include "platform/ui/Form.h"

class QButtonGroup;
class QDialog;

namespace composition {

// The looks of a line (caption, colour, type size) and its actions are those of its level.
using RowKind = company::Level;

// The level of a line of a view: its 種別 when the view lists that level; nullptr otherwise.
const RowKind* rowKindOf(company::RowView view, const QString& shubetsu);

// The text a row view shows for an element: the level's text column of its first dictionary
// row. A missing record is a failure that names it.
QString elementText(db::Connection& conn, company::Kind kind, const company::ElementKey& key);

// The texts a row view shows for every element of some levels under one element, read with
// one query per level: for each element the level's text column of its first piece.
class ElementTexts {
public:
    ElementTexts() = default;
    ElementTexts(db::Connection& conn, const company::ElementKey& within, company::Kind withinKind,
                 const std::vector<company::Kind>& kinds);
    // As elementText, from what was read: a missing record is a failure that names it.
    QString of(company::Kind kind, const company::ElementKey& key) const;

private:
    std::map<company::Kind, QHash<QStringList, QString>> m_texts;
};

// The rows of a row view under a condition, in 順番 order: the columns its lines read.
db::Recordset viewRows(db::Connection& conn, company::RowView view, const db::Where& where);

// The columns of a row view's rows that its lines read, found once for all the rows (a view
// of ten thousand rows would otherwise look each name up ten thousand times).
class RowColumns {
public:
    RowColumns() = default;
    explicit RowColumns(const db::Recordset& rows);
    // The codes of row r (the writing style's is left empty: the rows' tables have none).
    company::ElementKey key(const db::Recordset& rows, int r) const;
    QString kind(const db::Recordset& rows, int r) const { return text(rows, r, m_kind); }
    QString piece(const db::Recordset& rows, int r) const { return text(rows, r, m_piece); }
    QString templateNo(const db::Recordset& rows, int r) const { return text(rows, r, m_template); }
    // 番号: the element's number among its siblings, as the documents print it.
    QString number(const db::Recordset& rows, int r) const { return text(rows, r, m_number); }

private:
    static QString text(const db::Recordset& rows, int r, int column);
    int m_kind = -1, m_piece = -1, m_template = -1, m_number = -1;
    std::vector<std::pair<company::Kind, int>> m_codes;
};

class RowViewForm : public ui::Form {
    Q_OBJECT
public:
    QFrame* Picture1;
    QScrollBar* VScroll1;
    QLabel* Label6;  // "Code"
    QPushButton* Command1;  // 処理(&P)
    QPushButton* Command2;  // 閉じる(&C)
    QPushButton* Command3;  // help

    // The line controls of the lines in sight: element k shows line firstShown() + k.
    std::vector<ui::DataCombo*> DataCombo1;
    std::vector<QRadioButton*> Option1;
    std::vector<QLabel*> Label20;  // kind
    std::vector<QLabel*> Label50;  // own code
    std::vector<QLabel*> Label11;  // text

    // The selector of element k was set by the user: its line becomes the selected one, with
    // its action list shown and bound and no action chosen.
    void Option1_Click(int index);
    // The scroll bar's value changed: the elements show the lines from the new value on.
    void VScroll1_Change();
    // 処理(&P): refuses an empty action, then the window's own decision (runAction).
    void Command1_Click();
    // Help, at the window's help context.
    void Command3_Click();

    // The number of rows of the view (record count of its rows query).
    int rowCount() const { return m_rowCount; }
    // The chosen action of a line (the Code of 作成データ選択肢), empty when none.
    QString actionCode(int line) const;
    // The lines read so far (all of them once the view has loaded; on a failure the lines
    // before the failing one and that one).
    int builtLines() const { return m_built; }
    // The selected line (gSentakuGyou).
    int selectedLine() const { return m_selected; }

    // What a line shows: its kind's caption, its own code, its text.
    QString shownKind(int line) const;
    QString shownCode(int line) const;
    QString shownText(int line) const;
    // The first line in sight, and the element that shows a line (-1 when out of sight).
    int firstShown() const { return VScroll1->value(); }
    int elementOf(int line) const;
    // Scrolls as little as needed to bring the line wholly into sight.
    void scrollTo(int line);

    // The next row view that loads shows and selects this line: the row an insertion or a
    // removal acted on, when its dialog goes back to the view (-1: the top, line 0).
    static void showOnReturn(int line);
    // The same for the row of an element (the first whose kind is `kind` and whose codes
    // down to that level are the key's): the article whose rows the article view showed,
    // when it goes back to the regulation view. No such row: the top.
    static void showOnReturn(company::Kind kind, const company::ElementKey& key);

    // Positions in character cells of the row area.
    static constexpr double kLineHeight = 1.125;

protected:
    // pictureTop/pictureHeight in twips.
    RowViewForm(QWidget* parent, int pictureTop, int pictureHeight);

    // Placement, and under the hourglass the header and the lines when the window's reload
    // flag is set. A failure stops the load where it happened; the lines built so far stay,
    // but the command is disabled so that it never acts on a half-built view.
    void Form_Load() override;
    void Form_Activate() override;
    bool eventFilter(QObject* o, QEvent* e) override;

    // What a line shows: its text and its own code (the code box only where the kind has one).
    struct Shown {
        QString text;
        QString own;
        bool ownShown = true;
    };

    // The window's reload flag (gSubSaiHyouji, gSub2SaiHyouji).
    virtual bool reloadFlag() const = 0;
    // The header and Hairetsu.
    virtual void loadRows() = 0;
    // The view whose levels the lines are (the kinds of its rows).
    virtual company::RowView view() const = 0;
    // What line i shows, read from the rows and the texts; a missing dictionary record is a
    // failure.
    virtual Shown describe(int line) const = 0;
    // The chosen action code on line i: the window's decision table.
    virtual void runAction(int line, const QString& code) = 0;

    // The lines read so far, and the kind of a line (nullptr for a row of no known kind).
    int knownLines() const { return m_built; }
    const RowKind* lineKind(int line) const;

    // Builds the lines from the rows, which become the view's row model: the empty look with
    // noData when there are none, otherwise every line read (what it shows checked), the
    // scroll bar, the elements of the lines in sight and the line selected (line 0, or the
    // line to show on return).
    void buildLines(db::Recordset rows, QLabel* noData);
    // Whether line i shows a continuation piece: a further row of the element of the line
    // above (its kind and codes), whatever 結合 the rows hold.
    bool isContinuation(int i) const;
    // Leaves the view for the next window: the view is unloaded, the navigator shows the next.
    void closeAndShow(QDialog* (*factory)());
    // The line of the element a showOnReturn named, -1 when none.
    int lineOfReturnElement() const;

    // The question before an action's window (no icon): 追加の確認 with はい its default; before a
    // removal 選択解除の確認, asked before losing what was composed (ui::askBeforeLosing), its text
    // ending with what cannot be undone (removalCannotBeUndone). The refusals go through ui::refuse.
    static bool confirm(const QString& text, bool removal);

    // What an action on a line hands on, made afresh for each action: what the view was
    // handed (the regulation; for the article view also the article) with the codes of the
    // line's levels when `codes` is given, the line, and the kind of the row acted on and what
    // the action inserts as the action says them (none for a removal). Nothing an earlier
    // action left in the program-wide variables decides what this one does.
    Selection actionSelection(int line, const company::ElementKey* codes, std::optional<company::Kind> row,
                              std::optional<Insertion> insert) const;
    // The check of both views before any question: an insertion whose dictionary has nothing
    // to offer is refused, saying where that element is made (nothingToAddRefusal). A
    // selection that inserts nothing -- a removal, the article view -- is never judged here.
    // True when refused.
    bool refusedForNothingToAdd(const Selection& selection, const QString& actionCode) const;

    // What the window that showed the view handed over (the regulation, for the article view
    // also the article), read when the view loads.
    Selection m_selection;
    // The texts of the lines, read before the lines are built; the rows, one per line, and
    // their columns.
    ElementTexts m_texts;
    db::Recordset m_rows;
    RowColumns m_columns;
    int m_rowCount = 0;

private:
    Shown shown(int line) const;
    void createElement(int k);  // element k, like element 0, at the place of the k-th line in sight
    void placeElement(int k);
    void showElements();        // as many elements as lines can be in sight, each showing its line
    void fillElement(int k);
    void showKind(int k, const RowKind* kind);
    void setUpScrollBar(int n);  // hidden when every line is wholly in sight
    void select(int line);
    const db::Recordset& actions(const RowKind* kind);
    // The number of lines wholly or partly in sight at once.
    int linesInSight() const;
    // The row area's inner height in character cells.
    double innerHeightUnits() const;

    QWidget* m_area = nullptr;  // the inside of Picture1 (lines are clipped by it)
    QButtonGroup* m_group = nullptr;
    std::vector<const RowKind*> m_kinds;  // the kind of each line read
    int m_built = 0;
    int m_selected = -1;
    QString m_chosen;  // the action chosen on the selected line
    std::map<const RowKind*, db::Recordset> m_actions;
    bool m_filling = false;
};

}  // namespace composition
