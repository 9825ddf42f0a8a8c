#pragma once
// Deselections as a clerk makes them in 作成・改訂, for the tests of what the export window
// says of them: an element taken out of a composition as 選択解除 of its row takes it, and the
// element a message names for deselection, found as the clerk finds it.

#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "company/Definitions.h"
#include "company/Levels.h"
#include "support/ByReference.h"
#include "support/Fixtures.h"

class QDialog;
class QWidget;
namespace app {
class frmMain01;
}
namespace composition {
class RowViewForm;
}
namespace company {
class frmKihon;
}
namespace exporting {
class frmExport;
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
    // What the Word output of a regulation or agreement asks before it prints (empty: nothing).
    QString askedBeforeWord(const QString& style, const QString& kitei) const;
    QStringList codes;   // the regulations of the style, in Code order
    QStringList agreements;  // those that are agreements
    QStringList opened;
};

// The same for the writing style each test is given as its parameter ("1", "2").
class ShippedRegulationsOfStyle : public ShippedRegulations, public testing::WithParamInterface<QString> {
protected:
    void SetUp() override {
        ShippedRegulations::SetUp();
        compose(GetParam());
    }
};

// The same in である調, under the main window, shown and active as a clerk finds it.
class ShippedRegulationsOnTheMainWindow : public ShippedRegulations {
protected:
    void SetUp() override;
    void TearDown() override;
    // ［データをWordへ送る］ on the main window: the 種別 (0 規則・規程, 1 協約・協定, 2 就業規則届), である調, the
    // regulation (就業規則; none for 就業規則届), then `act` in the export window, then 閉じる.
    void inTheExportWindow(testing_support::ModalRecorder& modals, const std::function<void(exporting::frmExport*)>& act,
                           const QString& regulation = QStringLiteral("就業規則"), int kind = 0);
    std::unique_ptr<app::frmMain01> main;
};

// 基本設定 reached from the export window `w` as its refusals say: ［基本設定・日付設定］, 「各種設定」's
// ［基本設定の編集］, `act` in it (which ends it, 更新 answered はい), 「各種設定」 closed.
void inTheCompanySettings(testing_support::ModalRecorder& modals, exporting::frmExport* w,
                          const std::function<void(company::frmKihon*)>& act);

// 置換 of a regulation run, and what it reports, as the export window shows it.
QString replaced(const QString& style, const QString& kitei);

// The element of the level at the key out of the composition of gConn, as 選択解除 of its
// row takes it out (with everything below it); false (with a failure) when it is not there.
bool takeOut(company::Kind kind, const company::ElementKey& key);

// The element a list of deselections names ("第８章（賃金）", "第２４条（顧客等の言動への対応）全体",
// "第１３条（本採用の拒否）第１項第４号②", "前文"), found by its numbers in the document data of the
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
// Queues the driver of 作成・改訂's first window: the regulation chosen as its list shows it, 次へ.
void toTheRegulationView(testing_support::ModalRecorder& modals, const QString& regulation);
// Queues the driver of the insert dialog: the first entry that begins with `start` picked, 追加,
// 閉じる (a failure where none does).
void insertTheEntry(testing_support::ModalRecorder& modals, const QString& start);

// Deselects in 作成・改訂 an element a list of deselections names ("第８章（賃金）〔章08〕",
// "第５６条（賃金）〔条0056〕全体", "第３条（定義）第１項第２号〔条0003・項01・号02〕"), the
// regulation chosen as 作成・改訂's list shows it and 次へ: a chapter or an article found by its
// heading in the regulation view; what stands in an article by its numbers in the article view
// (項以下の設定), counted among the lines of its level under the one above it; 選択解除, はい,
// 解除 and back, each view closed. The question and that it is done are asked of `messages`.
// Numbers are counted as the views stand: a list is followed from its last name.
void deselectInTheWindows(testing_support::MessageRecorder& messages, const QString& regulation, const QString& name);

// A company's own dictionary made to refer to another regulation by a reference.
using testing_support::referByReference;

// ---- the defined terms of a regulation, read apart from the program's reading of them

// An element of a regulation's dictionary or document data: its level, key and text (every
// piece, in order).
struct Text {
    company::Kind kind;
    company::ElementKey key;
    QString text;
};

// The elements of the preamble and the clause levels of a table of the style's regulation
// (a dictionary table, or 作成データ as データ作成 writes it: the dictionary's words), in order.
std::vector<Text> texts(const QString& style, const QString& kitei, bool dictionary);

// The definitions of each element: the terms its text defines, read as a 号 of a definitions
// list where the element above it introduces one.
std::vector<std::vector<company::Definition>> definitionsOf(const std::vector<Text>& all);

// Whether the element `inner` stands in the element `outer` (or is it).
bool standsIn(const Text& inner, const Text& outer);

// Whether a definition made in `definer` reaches a use in `user`: anywhere in the regulation,
// or in its chapter or article only where it says so; the preamble, before every article, only
// where it is not said of what follows (以下「X」という).
bool reaches(const company::Definition& d, const Text& definer, const Text& user);
// Whether a definition reaches the whole regulation (and another that takes its terms).
bool reachesEverywhere(const company::Definition& d);

// The elements of `kept` that use a term (its words anywhere in their text) while no definition
// of it among `kept` (`definitions`, definitionsOf) reaches them; one that defines the term
// itself is none.
QSet<company::ElementKey> usesWithoutDefinition(const std::vector<Text>& kept,
                                                const std::vector<std::vector<company::Definition>>& definitions,
                                                const QString& term);

// The codes of elements, sorted, for a failure to show.
QStringList codesOf(const QSet<company::ElementKey>& keys);

// The entry of a message (置換's report, the Word output's question) that names the uses of a
// term whose definition is not selected: "…ほか３箇所の「嘱託社員」（定義：…）"; empty when none
// does.
QString termEntry(const QString& message, const QString& term);
// How many uses such an entry counts: those it names and ほかN箇所.
int usesCounted(const QString& entry);

}  // namespace export_test
