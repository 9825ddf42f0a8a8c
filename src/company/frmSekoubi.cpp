/*
 * Edits the list of dates kept for one regulation, the one named by gBunshoCode and gKiteiCode.
 * Form_Load opens the rows as rs1, hands them to the record editor base class and binds the date
 * box to them. The base class drives the editing through the overrides here: beginEntry opens the
 * box, entryComplete and store check and write the date, and endEntry locks the box again. The
 * globals are read anew at each check and store, so they must keep naming the same regulation
 * while the window is open.
 */
#include "company/frmSekoubi.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "company/CompanyWidgets.h"
#include "company/OneCode.h"
#include "company/Schema.h"
#include "company/Sekoubi.h"
#include "globals/Checks.h"
#include "globals/Globals.h"
#include "platform/db/Connection.h"
#include "platform/ui/DataBound.h"
#include "platform/ui/Failure.h"
#include "platform/ui/Fields.h"
#include "platform/ui/Help.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/Refusal.h"
#include "platform/ui/Twips.h"

namespace company {

using company::place;

namespace {
constexpr int kHelpId = 20;
constexpr int kClientWidth = 8505;
constexpr int kClientHeight = 4395;
}  // namespace

frmSekoubi::frmSekoubi(QWidget* parent) : ui::RecordEditor(parent) {
    setHelpContextId(kHelpId);
    setStepsAsideForChildren(true);
    setWindowTitle(QStringLiteral("日付の設定"));
    setFixedSize(ui::twips(kClientWidth), ui::twips(kClientHeight));

    for (int i = 0; i < 2; ++i) {
        auto* l = new QLabel(this);
        l->setObjectName(QStringLiteral("lblLabels_%1").arg(i));
        lblLabels.push_back(l);
        auto* v = new QLabel(this);
        v->setObjectName(QStringLiteral("Label1_%1").arg(i));
        Label1.push_back(v);
    }
    lblLabels[0]->setText(QStringLiteral("規則・規程:"));
    place(lblLabels[0], 120, 195, 1200, 270);
    lblLabels[1]->setText(QStringLiteral("施行日:"));
    place(lblLabels[1], 120, 615, 1200, 270);
    Label4 = new QLabel(QStringLiteral("文章形式:"), this);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label4->setVisible(false);
    Label1[0]->setVisible(false);
    Label1[1]->setFrameShape(QFrame::Panel);
    Label1[1]->setFrameShadow(QFrame::Sunken);
    Label1[1]->setStyleSheet(QStringLiteral("color: #800000;"));
    place(Label1[1], 1320, 150, 5400, 330);

    Text1 = company::control<QLineEdit>(this, "Text1", 1320, 570, 1800, 330);
    ui::setImeMode(Text1, false);
    Label2 = new QLabel(QStringLiteral("入力例： 2009/1/1"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    place(Label2, 3240, 615, 2400, 270);

    makeGrid(120, 1080, 2400, 2340);

    Frame1 = company::control<QGroupBox>(this, "Frame1", 2700, 1020, 5685, 2400);
    const QString texts[] = {
        QStringLiteral("【規則・規程】"),
        QStringLiteral("一番古い日付は「新規作成年月日」、その後追加した日付は「改訂年月日」となります。"),
        QStringLiteral("【協約・協定】"),
        QStringLiteral("日付は「有効期間起算日」です。複数の日付を設定した場合は、一番新しい日付のみ有効となります。"),
    };
    // tops and heights run parallel to texts, two headings each followed by its explanation. The
    // text at index 1 starts at 450 and is 660 high, so it ends at 1110, just above the next
    // heading at 1170; the last ends at 2280, inside the frame's 2400.
    const int tops[] = {180, 450, 1170, 1440};
    const int heights[] = {270, 660, 270, 840};
    for (int i = 0; i < 4; ++i) {
        auto* l = new QLabel(texts[i], Frame1);
        l->setObjectName(QStringLiteral("Label3_%1").arg(i));
        l->setWordWrap(true);
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        place(l, 180, tops[i], 5340, heights[i]);
        Label3.push_back(l);
    }

    makeStrips({.height = 420,
                .buttonTop = 45,
                .buttonHeight = 330,
                .commandWidth = 1095,
                .commandLefts = {60, 1215, 2370, 3525},
                .navigationWidth = 340,
                .statusHeight = 0});

    // The left edge is 8505 - 795 = 7710, so the button ends at 8385, level with the right edge of
    // Frame1 (2700 + 5685).
    Command1 = company::makeHelpButton(this, kClientWidth - 795, 60, 675, 675);
    Command1->setObjectName(QStringLiteral("Command1"));

    previewKeys(Command1);
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });

    ui::selectAllOnFocus(Text1);
    ui::enterMovesToNext(Text1);
    // The validator answers true for acceptable text, while nyuuryoku_check reports failure
    // through its argument, hence the negation.
    ui::installValidator(Text1, [this] {
        bool failed = false;
        nyuuryoku_check(failed);
        return !failed;
    });
}

void frmSekoubi::Form_Load() {
    ui::placeOverMain(this);
    ui::guarded(
        [&] {
            db::Connection& conn = connection();
            // The order matters: rs1 must be open before it is attached, and the date box is bound
            // before showRecords puts the records on display.
            rs1 = company::openSekoubi(conn, gKiteiCode);
            Label1[1]->setText(shownValue(company::kiteiDisplayName(conn, gBunshoCode, gKiteiCode)));
            attachRecords(rs1);
            binding()->bind(Text1, company::dateColumn());
            // The box is closed while browsing; only beginEntry enables it, and endEntry disables
            // it again.
            Text1->setEnabled(false);
            showRecords();
        },
        [&] {
            // Nothing is written from a window that did not load.
            Text1->setEnabled(false);
            lockRecords();
        });
}

void frmSekoubi::Form_Activate() {
    ui::setHourglass(false);
    ui::placeOverMain(this);
}

db::Connection& frmSekoubi::connection() { return companyConnection(); }

void frmSekoubi::layoutGrid() {
    // Zero width hides the first three columns, so the grid shows just the date in column 3.
    DataGrid1->setColumnWidthTwips(0, 0);
    DataGrid1->setColumnWidthTwips(1, 0);
    DataGrid1->setColumnWidthTwips(2, 0);
    DataGrid1->setColumnWidthTwips(3, 1500);
    DataGrid1->setColumnFormat(3, ui::DataGrid::dateFormat(QStringLiteral("yyyy/MM/dd")));
}

void frmSekoubi::nyuuryoku_check(bool& failed) {
    // The edited row goes along so that the check can tell the row being changed from the
    // regulation's other rows. While adding there is no such row and editedRow gives nullopt.
    const ui::Refusal r = company::sekoubiRefusal(connection(), gKiteiCode, Text1->text(), editedRow());
    // Called with an empty refusal too, when the date is acceptable; the conversion to bool below
    // tells the two cases apart.
    ui::refuse(r);
    failed = bool(r);
}

std::optional<qint64> frmSekoubi::editedRow() const {
    if (!editing()) return std::nullopt;
    // The bookmark of the current record serves as the row's number, so rs1 must still stand on
    // the row being edited.
    return rs1.Bookmark().toLongLong();
}

void frmSekoubi::beginEntry(ui::RecordMode) {
    // Enabled first, because a disabled widget cannot take the keyboard focus given below.
    Text1->setEnabled(true);
    m_text = Text1->text();
    Text1->setFocus();
}

void frmSekoubi::restoreEntry() { Text1->setText(m_text); }

void frmSekoubi::endEntry() { Text1->setEnabled(false); }

// An empty box is never complete, but the user is told so only when the regulation already has
// dates. With no records at all the answer is false without a message, and the focus stays where
// it is.
bool frmSekoubi::entryComplete() {
    if (!Text1->text().isEmpty()) return true;
    if (rs1.RecordCount() > 0) {
        ui::refuse(ui::inputError(QStringLiteral("未入力は許されません。･･･年月日")));
        Text1->setFocus();
    }
    return false;
}

ui::Refusal frmSekoubi::store(db::Connection& conn, bool adding) {
    const ui::Refusal r = company::storeSekoubi(conn, rs1, adding, gBunshoCode, gKiteiCode, Text1->text());
    // Remembered only when nothing was refused, so m_storedRow names a row that was really
    // written. afterStore relies on this to return to a date just added.
    if (!r) m_storedRow = rs1.Bookmark();
    return r;
}

// After an edit the position is left alone; m_storedRow is used only for an added row.
void frmSekoubi::afterStore(bool added) {
    // A date added is the one the user goes on with, wherever it falls among the dates.
    if (added) rs1.setBookmark(m_storedRow);
}

QString frmSekoubi::removeQuestion() {
    // A row stored empty (before the date box checked) is named, not left a gap.
    return QStringLiteral(" ") + shownSekoubi(Text1->text()) + QStringLiteral(" を削除しますか？");
}

void frmSekoubi::Command1_Click() { ui::showHelp(kHelpId); }

}  // namespace company
