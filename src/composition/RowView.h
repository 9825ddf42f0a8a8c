#pragma once
// The frame shared by the two row views: a row area measured in character cells (120 twips
// across, 240 down) holding one line per composition row, a scroll bar, and on the selected
// line the list of the actions that can be applied to its row. What each line stands for
// (its kind and codes) is kept in the window's row model, not in the controls.

#include <QColor>
#include <QStringList>
#include <QFrame>
#include <QLabel>
#include <QRadioButton>
#include <QScrollBar>
#include <vector>

#include "platform/ui/DataBound.h"
#include "platform/ui/Form.h"

class QButtonGroup;

namespace composition {

// Looks of the kinds of row.
struct RowKind {
    QString shubetsu;  // 種別 of the composition row
    QString name;      // the caption of the kind box
    QColor colour;     // its back colour
    int pointSize;     // 0: the window's type size
    QStringList actionCodes;  // the actions offered for this kind (Codes of 作成データ選択肢)
};

class RowViewForm : public ui::Form {
    Q_OBJECT
public:
    QFrame* Picture1;
    QScrollBar* VScroll1;
    QLabel* Label6;  // "Code"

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

    // The kind of a line (nullptr for a row of no known kind).
    virtual const RowKind* lineKind(int line) const = 0;

    // Line building, in the order the views use.
    void resetDesignLine();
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

    QWidget* m_area = nullptr;  // the inside of Picture1 (lines are clipped by it)
    int m_rowCount = 0;
    int m_scrollFrom = 21;
    QButtonGroup* m_group = nullptr;
};

// Character cells to pixels.
int cellsX(double units);
int cellsY(double units);

}  // namespace composition
