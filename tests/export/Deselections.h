#pragma once
// Deselections as a clerk makes them in 作成・改訂, for the tests of what the export window
// says of them: an element taken out of a composition as 選択解除 of its row takes it, and the
// element a message names for deselection, found as the clerk finds it.

#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

#include "company/Levels.h"
#include "support/ByReference.h"
#include "support/Fixtures.h"

class QDialog;
class QWidget;
namespace composition {
class RowViewForm;
}
namespace ui {
class DataList;
}

namespace export_test {

// The template company with every regulation of a style composed whole, built and dated, the
// workers' party chosen, and the desktop's opener recorded (`opened`).
class ShippedRegulations : public testing_support::ProgramFolder {
protected:
    void compose(const QString& style);
    void TearDown() override;
    QStringList codes;   // the regulations of the style, in Code order
    QStringList agreements;  // those that are agreements
    QStringList opened;
};

// The element of the level at the key out of the composition of gConn, as 選択解除 of its
// row takes it out (with everything below it); false (with a failure) when it is not there.
bool takeOut(company::Kind kind, const company::ElementKey& key);

// The element a list of deselections names ("第８章（賃金）", "第２４条（顧客等の言動への対応）全体",
// "第１３条（本採用の拒否）第１項第４号②"), found by its numbers in the document data of the
// regulation in the style, as they stood when the list was given: its level and key. A Code
// given beside a number (〔条0024〕) is passed over. Nothing when the name names no element.
std::optional<std::pair<company::Kind, company::ElementKey>> namedElement(const QString& style, const QString& kitei,
                                                                          const QString& name);

// The elements the names name, found as above first, then taken out from the last of them, so
// that each is found as named; false (with a failure) when one names nothing.
bool takeOutNamed(const QString& style, const QString& kitei, const QStringList& names);

// The names a message lists after a line that ends with `before`, one a line up to the first
// empty line or the end, without a closing ほかN件.
QStringList listedAfter(const QString& message, const QString& before);

// ---- 作成・改訂 as a clerk works it, with the mouse and the keys

// Clicks the entry of a list shown as `name` (a regulation of 作成・改訂's list).
void choose(ui::DataList* list, const QString& name);
// The line of a row view that shows a kind's caption and a text; with `nth`, the nth line of
// the kind that begins an element (counted from 1), whatever it shows; -1 when none does.
int lineOf(composition::RowViewForm* v, const QString& kind, const QString& text, int nth = 0);
using testing_support::pick;
using testing_support::showActive;
// Selects a line of a row view with the mouse, picks the action shown as `action` from its
// list, then presses 処理.
void act(composition::RowViewForm* v, int line, const QString& action);
// A driver of the modal windows: the row view shown, then closed with 閉じる.
int closeRowView(QDialog* d);

// A company's own dictionary made to refer to another regulation by a reference.
using testing_support::referByReference;

}  // namespace export_test
