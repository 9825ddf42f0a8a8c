#pragma once
// The frame shared by the two row views: a row area measured in character cells (120 twips
// across, 240 down) holding one line per composition row, a scroll bar, and on the selected
// line the list of the actions that can be applied to its row. What each line stands for
// (its kind and codes) is kept in the window's row model, not in the controls.

#include <QColor>
#include <QStringList>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QVariantList>
#include <vector>

#include "company/Levels.h"
#include "composition/Selection.h"
#include "platform/ui/DataBound.h"
#include "platform/ui/Form.h"

class QButtonGroup;
class QDialog;

namespace db {
class Recordset;
}

namespace composition {

// The looks of a line (caption, colour, type size) and its actions are those of its level.
using RowKind = company::Level;

// The level of a line of a view: its 種別 when the view lists that level; nullptr otherwise.
const RowKind* rowKindOf(company::RowView view, const QString& shubetsu);

// The text a row view shows for an element: the level's text column of its first dictionary
// row, on the company connection. A missing record is a failure that names it.
QString elementText(company::Kind kind, const company::ElementKey& key);
// The name of a writing style (文章形式); a missing record is a failure.
QString styleName(const QString& bunshoCode);

class RowViewForm : public ui::Form {
    Q_OBJECT
public:
    QFrame* Picture1;
    QScrollBar* VScroll1;
    QLabel* Label6;  // "Code"
    QPushButton* Command1;  // 処理(&P)
    QPushButton* Command2;  // 閉じる(&C)
    QPushButton* Command3;  // help

    // The line controls; element i belongs to line i.
    std::vector<ui::DataCombo*> DataCombo1;
    std::vector<QRadioButton*> Option1;
    std::vector<QLabel*> Label20;  // kind
    std::vector<QLabel*> Label50;  // own code
    std::vector<QLabel*> Label11;  // text

    // A line's selector was set (by the user or by the view itself): shows and binds the
    // selected line's action list and hides the others.
    void Option1_Click(int index);
    // The scroll bar's value changed: moves every line.
    void VScroll1_Change();
    // 処理(&P): refuses an empty action, then the window's own decision (runAction).
    void Command1_Click();
    // Help, at the window's help context.
    void Command3_Click();

    // The number of rows of the view (record count of its rows query).
    int rowCount() const { return m_rowCount; }
    // The chosen action of a line (the Code of 作成データ選択肢), empty when none.
    QString actionCode(int line) const;
    // The lines built so far.
    int builtLines() const { return static_cast<int>(Option1.size()); }

    // Positions in character cells of the row area.
    static constexpr double kLineHeight = 1.125;

protected:
    // pictureTop/pictureHeight in twips; scrollFrom: the number of rows from which the
    // scroll bar shows and scrolling moves the lines.
    RowViewForm(QWidget* parent, int pictureTop, int pictureHeight, int scrollFrom);

    // Placement, and under the hourglass the header and the lines when the window's reload
    // flag is set. A failure stops the load where it happened; the lines built so far stay,
    // but the command is disabled so that it never acts on a half-built view.
    void Form_Load() override;
    void Form_Activate() override;

    // The window's reload flag (gSubSaiHyouji, gSub2SaiHyouji).
    virtual bool reloadFlag() const = 0;
    // The header and Hairetsu.
    virtual void loadRows() = 0;
    // The lines whose row the window knows (its row model).
    virtual int knownLines() const = 0;
    // The kind of a line (nullptr for a row of no known kind).
    virtual const RowKind* lineKind(int line) const = 0;
    // Fills line i from record r of the rows.
    virtual void fillLine(int i, const db::Recordset& rows, int r) = 0;
    // The chosen action code on line i: the window's decision table.
    virtual void runAction(int line, const QString& code) = 0;

    // Builds the lines from the rows: the empty look with noData when there are none,
    // otherwise one line per record, the scroll bar, the final places and line 0 selected.
    void buildLines(const db::Recordset& rows, QLabel* noData);
    // Whether line i shows a continuation piece: on every line but line 0, a 結合 above 1.
    // A 結合 that is no integer is a failure.
    bool isContinuation(int i, const QString& ketsugou) const;
    // Shows the text and own code of line i (the code box only where the kind has one).
    void showLine(int i, const QString& text, const QString& ownCode, bool ownCodeShown);
    // Leaves the view for the next window: the view is unloaded, the navigator shows the next.
    void closeAndShow(QDialog* (*factory)());

    // Messages of the commands: a refusal (critical icon) and a Yes/No question (no icon).
    static void refuse(const QString& text, const QString& title);
    static bool confirm(const QString& text, const QString& title);

    // Line building, in the order the views use.
    void setEmptyLook();            // no rows: element 0 hidden, scroll bar hidden
    void sizeFirstLine();           // sizes and places element 0 (text bar 51.125 wide)
    void createLine(int i);         // element i, like element 0, at its place for v = 0
    void showKind(int i, const RowKind* kind);
    void setUpScrollBar(int n);     // range from the row count; hidden below scrollFrom
    void placeAllLines();           // final tops by the scroll value, text bars 61.625 wide
    void placeLine(int i, int v);

    void selectLines();

    // The row area's inner height in character cells.
    double innerHeightUnits() const;

    // What the window that showed the view handed over (the regulation, for the article view
    // also the article), read when the view loads.
    Selection m_selection;

    QWidget* m_area = nullptr;  // the inside of Picture1 (lines are clipped by it)
    int m_rowCount = 0;
    int m_scrollFrom = 21;
    QButtonGroup* m_group = nullptr;
};

// Text colour of a label.
void setTextColour(QWidget* w, const QColor& c);
// The look of the header values: dark red text in a plain single-line border.
QString headerValueStyle();

// Character cells to pixels.
int cellsX(double units);
int cellsY(double units);

}  // namespace composition
