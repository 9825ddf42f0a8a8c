#pragma once
// The chain of dictionary lists through which a page names an element: list k offers the
// elements of the k-th level of a regulation (company::choosableKinds: the regulations of
// the writing style, then chapters, articles, paragraphs, items, circled and kana sub-items)
// under the elements chosen in the lists above it. Each row is a caption, the Code of the
// choice and the list.
//
// - A list fills when it gets the focus, once every list above it holds a choice (else the
//   first empty one is named and takes the focus); entering a list empties its choice.
// - A new choice (and entering a list) empties the choices of every list below it.
// - Enter in a list moves on to the next list when that one is shown.
// - Paragraphs, items and sub-items are offered once each (their first piece).
//
// The dictionary's level page shows six lists (the parents of the level to maintain) and the
// reference target picker of the level editors seven (down to the target itself), both over
// the company in use. The import's element page shows seven over the source company
// (setSource), offers at the level chosen for import only the source's own additions
// (setNarrowing) and lays its rows out as its own (Layout). The phrase settings' article
// chooser shows two, a chapter and an article of the regulation in work (lists 2 and 3, the
// regulation above them fixed by setAbove): the chapters in the document (setNarrowing),
// then the articles that carry phrases, from the work table it rebuilds (setReader).
//
// The captions and names of the levels are those of company::Level (listCaption, name); what
// the pages say of them comes from here (emptyMessage, instruction).

#include <QObject>
#include <QString>
#include <functional>
#include <map>
#include <vector>

#include "company/Levels.h"
#include "platform/ui/Controls.h"

class QLabel;
class QWidget;

namespace db {
class Connection;
}

namespace ui {
class DataCombo;
}

namespace db {
class Recordset;
}

namespace company {

class CascadingLists : public QObject {
    Q_OBJECT
public:
    struct Row {
        QLabel* caption;
        QLabel* code;
        ui::DataCombo* list;
    };

    // Makes the rows of lists first to last (at most seven) as children of page, hidden, one
    // under the other from `top` (twips), `step` apart. The caption, the Code and the list of
    // a row stand where their rectangles say, their tops counted from the row's top.
    struct Layout {
        int top;
        int step;
        ui::TwipsRect caption;
        ui::TwipsRect code;
        ui::TwipsRect list;
        bool framedCodes = true;  // the Codes centred in a sunken panel (else plain text)
        int visibleItems = 20;    // the entries an opened list shows at once
    };
    CascadingLists(QWidget* page, int rows, const Layout& layout) : CascadingLists(page, 1, rows, layout) {}
    CascadingLists(QWidget* page, int first, int last, const Layout& layout);
    // The lists as the dictionary pages lay them out, under their level options.
    static Layout pageLayout() {
        return {.top = 2970, .step = 420, .caption = {120, 0, 1380, 315}, .code = {1560, 0, 780, 315},
                .list = {2460, 0, 6765, 315}};
    }

    const Row& row(int k) const { return m_rows.at(k - m_first); }  // first to last
    // The level that list k offers.
    static Kind kindOfRow(int k);
    // The list k whose level is kind (0 for the preamble and the title's own level).
    static int rowOfKind(Kind kind);
    // "「章」を指定してください" and the like: what a page says when list k is empty.
    static QString emptyMessage(int k);
    // What a page asks for when lists from to upTo are to be chosen: list `from`'s
    // emptyMessage alone, "「規則・規程・労使協定」と「章」を指定してください" for two,
    // "「規則・規程・労使協定」～「条」を指定してください" for more.
    static QString instruction(int from, int upTo);
    static QString instruction(int upTo) { return instruction(1, upTo); }

    // The writing style of the entries (gBunshoCode).
    void setStyle(const QString& bunshoCode) { m_above.bunshoCode = bunshoCode; }
    // The writing style and the codes of the levels above the first list (the regulation,
    // for lists that begin at the chapters).
    void setAbove(const ElementKey& key) { m_above = key; }
    // The database whose dictionary the lists offer (the company in use unless set). Another
    // company's file is read in the order of its Codes as text, so that a Code no editor gives
    // (letters, empty, too long) does not fail the list: its element is offered like the others
    // and refused by name when the import checks it.
    void setSource(std::function<db::Connection&()> source) { m_source = std::move(source); }
    // What narrows the entries of list k as it fills (none unless set): the import page
    // offers only the source's own additions at the level chosen for import.
    void setNarrowing(std::function<db::Where(int k)> narrowing) { m_narrowing = std::move(narrowing); }
    // What list k offers as it fills in place of the dictionary's entries: rows with the
    // columns of the level's table, read under the entries chosen above it (the article
    // chooser's work table, rebuilt each time). A failure that took back what the reading
    // wrote is told with its cause first, then 取消.
    using Reader = std::function<db::Recordset(db::Connection& conn, const ElementKey& above)>;
    void setReader(int k, Reader reader) { m_readers[k] = std::move(reader); }
    // How entering a list names an empty list above it: as emptyMessage does (the level's
    // name), or, as the import page does, by the level's table for the lists below the
    // regulations (「号の細分丸」 where the name is 「①～⑳」).
    enum class EntryNaming { ByName, ByTable };
    void setEntryNaming(EntryNaming naming) { m_entryNaming = naming; }

    // Shows lists first to count with their captions and Codes and hides the others; a hidden
    // list keeps its choice.
    void showRows(int count);
    bool isShown(int k) const;

    // The Code of the entry chosen in list k; empty when none is.
    QString value(int k) const;
    // The entry chosen in lists 1 to upTo (its style, regulation and codes down to that level).
    ElementKey chosen(int upTo) const;

    // The first of lists first to upTo (only the shown ones when onlyShown) without a choice
    // (no entry chosen, whatever the Code of an entry) is named (emptyMessage, a refusal
    // titled "未指定") and gets the focus; false then.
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
    // k - 1, which its query uses, is the parent of list k's entries. Told before the list
    // is read, so that it stands also when the reading fails.
    void parentStored(int k, const QString& parentCode);
    // List k has been filled as it got the focus (empty or not); told after the reading, so
    // that a page may say why a list holds nothing.
    void filled(int k);

private:
    void changed(int k);
    bool enter(int k);
    // The first of lists first to upTo without a choice (only the shown ones when onlyShown),
    // named by `message`, gets the focus; false then.
    bool requireChoices(int upTo, bool onlyShown, const std::function<QString(int)>& message);
    db::Connection& source() const;

    QWidget* m_page;
    int m_first;
    int m_last;
    ElementKey m_above;
    std::vector<Row> m_rows;
    std::function<db::Connection&()> m_source;
    std::function<db::Where(int)> m_narrowing;
    std::map<int, Reader> m_readers;
    EntryNaming m_entryNaming = EntryNaming::ByName;
};

}  // namespace company
