#pragma once
// The chain of dictionary lists through which the dictionary pages name an entry: list k
// offers the entries of the k-th level of a regulation (the regulations of the writing
// style, then chapters, articles, paragraphs, items, circled and kana sub-items) under the
// entries chosen in the lists above it. Each row is a caption, the Code of the choice and the
// list.
//
// - A list fills when it gets the focus, once every list above it holds a choice (else the
//   first empty one is named and takes the focus); entering a list empties its choice.
// - A new choice (and entering a list) empties the choices of every list below it.
// - Enter in a list moves on to the next list when that one is shown.
// - Paragraphs, items and circled sub-items are offered once each (their first piece).
//
// The level page shows six lists (the parents of the level to maintain); the reference
// target picker of the level editors shows seven (down to the target itself).

#include <QObject>
#include <QString>
#include <functional>
#include <vector>

#include "company/Levels.h"

class QLabel;
class QWidget;

namespace ui {
class DataCombo;
}

namespace dictionary {

class CascadingLists : public QObject {
    Q_OBJECT
public:
    struct Row {
        QLabel* caption;
        QLabel* code;
        ui::DataCombo* list;
    };

    // Makes `rows` rows (at most seven) as children of page, hidden, one under the other
    // from `top` (twips): caption at captionLeft, Code at codeLeft, list at listLeft.
    struct Layout {
        int top;
        int step;
        int captionLeft, captionWidth;
        int codeLeft, codeWidth;
        int listLeft, listWidth;
    };
    CascadingLists(QWidget* page, int rows, const Layout& layout);
    // The lists as the level page lays them out, under its level options.
    static Layout pageLayout() {
        return {.top = 2970, .step = 420, .captionLeft = 120, .captionWidth = 1380, .codeLeft = 1560, .codeWidth = 780,
                .listLeft = 2460, .listWidth = 6765};
    }

    int rowCount() const { return static_cast<int>(m_rows.size()); }
    const Row& row(int k) const { return m_rows.at(k - 1); }  // 1-based
    // The level that list k offers.
    static company::Kind kindOfRow(int k);
    // The list k whose level is kind (0 for the preamble and the title's own level).
    static int rowOfKind(company::Kind kind);
    // "「章」を指定してください" and the like: what the page says when list k is empty.
    static QString emptyMessage(int k);

    // The writing style of the entries (gBunshoCode).
    void setStyle(const QString& bunshoCode) { m_style = bunshoCode; }

    // Shows lists 1 to count with their captions and Codes and hides the others; a hidden
    // list keeps its choice.
    void showRows(int count);
    bool isShown(int k) const;

    // The Code of the entry chosen in list k; empty when none is.
    QString value(int k) const;
    // The entry chosen in lists 1 to upTo (its style, regulation and codes down to that level).
    company::ElementKey chosen(int upTo) const;

    // The first of lists 1 to upTo (only the shown ones when onlyShown) without a choice is
    // named (critical message titled "未指定") and gets the focus; false then.
    bool requireChoices(int upTo, bool onlyShown);

    // The first list whose choice no longer stands in the dictionary under the Code and the
    // text it shows, with the Codes of the lists above it (every list with a choice, shown or
    // not); 0 when every choice stands.
    int firstStaleChoice() const;

    // Empties every list and its Code (at a page's opening).
    void clearAll();

    // Runs the focus rule of list k as the list's GotFocus does.
    void gotFocus(int k);

signals:
    // List k (k >= 2) got the focus with the lists above it chosen: the Code chosen in list
    // k - 1, which its query used, is the parent of list k's entries.
    void parentStored(int k, const QString& parentCode);

private:
    void changed(int k);
    bool enter(int k);

    QWidget* m_page;
    QString m_style;
    std::vector<Row> m_rows;
};

}  // namespace dictionary
