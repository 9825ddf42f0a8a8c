/*
 * Shows the window where a regulation, its writing style and its print options are chosen, and
 * runs the steps that turn the choice into a Word document. The radio buttons decide which of two
 * overlaid lists is shown, and the chosen style and code go into gBunshoCode and gKiteiCode, where
 * the windows opened from here find them. Building and replacing ask for refusals first and change
 * data after, while sending to Word leaves its checks to the Word output. The steps build on each
 * other: replacement refuses a regulation that has no document data, or whose data no longer match
 * what a build would write now.
 */
#include "export/frmExport.h"

#include "company/Levels.h"
#include "company/OneCode.h"
#include "company/frmKakusyusettei.h"
#include "composition/KiteiList.h"
#include "export/CurrentData.h"
#include "export/DocumentData.h"
#include "export/EmptyTexts.h"
#include "export/ExportWindows.h"
#include "export/Replacement.h"
#include "export/WayOut.h"
#include "export/WordOutput.h"
#include "export/Wording.h"
#include "globals/Checks.h"
#include "globals/Globals.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Failure.h"
#include "platform/ui/Help.h"
#include "platform/ui/MessageText.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/Modal.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Opener.h"
#include "platform/ui/Refusal.h"
#include "platform/ui/Twips.h"

namespace exporting {

namespace {

using ui::CR;

// Serves both the window's own help context and the help button, so the two lead to the same page.
constexpr int kHelpId = 300;

// Coordinates are in twips and relative to the parent, so a frame inside another frame is placed
// from that frame's corner.
QGroupBox* frame(QWidget* parent, const char* name, const QString& caption, int l, int t, int w, int h) {
    auto* f = new QGroupBox(caption, parent);
    f->setObjectName(QString::fromLatin1(name));
    ui::setTwipsGeometry(f, l, t, w, h);
    return f;
}

// One radio button: its caption and its place in twips within the frame that holds it.
struct OptionSpec {
    QString caption;
    int left, top, width, height;
};

// The order of the specs is part of the contract: a button's index in the result is the number its
// click handler receives, and for Option4 and Option3 the number cast to an enum. Qt makes radio
// buttons exclusive among those with the same parent, so each group needs a frame of its own; two
// groups in one frame would switch each other off.
std::vector<QRadioButton*> options(QWidget* parent, const char* name, std::initializer_list<OptionSpec> specs) {
    std::vector<QRadioButton*> out;
    for (const OptionSpec& s : specs) {
        auto* o = new QRadioButton(s.caption, parent);
        // The size is read before the button is added, so the names count from 0: the first button
        // of Option4 is Option4_0.
        o->setObjectName(QStringLiteral("%1_%2").arg(QString::fromLatin1(name)).arg(out.size()));
        ui::setTwipsGeometry(o, s.left, s.top, s.width, s.height);
        out.push_back(o);
    }
    return out;
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption, int l, int t, int w, int h) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    // Qt makes push buttons in a dialog auto-default, which would let Enter press one the user did
    // not pick.
    b->setAutoDefault(false);
    ui::setTwipsGeometry(b, l, t, w, h);
    return b;
}

// The document kind of the lists for the window's kind: '1' rules and regulations, '2'
// agreements.
QString documentKindOf(int kind) { return kind == 1 ? QStringLiteral("2") : QStringLiteral("1"); }

}  // namespace

frmExport::frmExport(QWidget* parent) : ui::Form(parent) {
    setObjectName(QStringLiteral("frmExport"));
    setWindowTitle(kExportTitle);
    // With CustomizeWindowHint the title bar holds just what is listed here: the title and the
    // close button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setStepsAsideForChildren(true);
    setHelpContextId(kHelpId);
    ui::setTwipsGeometry(this, 0, 0, 8595, 4965);
    // Freezes the size the line before has set, so it has to come after it.
    setFixedSize(size());
    StatusBar1 = ui::addOutputStatusBar(this);

    Frame4 = frame(this, "Frame4", QStringLiteral("種別"), 120, 120, 1635, 1155);
    // Index 0, 1 or 2 is the window's kind as chosenKind returns it; Command1_Click casts it to
    // WordKind, so the buttons must stay in that enum's order.
    Option4 = options(Frame4, "Option4",
                      {{"規則・規程", 180, 300, 1275, 195}, {"協約・協定", 180, 540, 1275, 195},
                       {"就業規則届", 180, 780, 1275, 195}});
    Frame2 = frame(this, "Frame2", QStringLiteral("文章形式"), 120, 1380, 1635, 915);
    // The writing styles as every window names them.
    Option2 = options(Frame2, "Option2",
                      {{company::styleCaption(company::writingStyles().front()), 180, 300, 1155, 180},
                       {company::styleCaption(company::writingStyles().back()), 180, 540, 1335, 180}});
    Frame1 = frame(this, "Frame1", QStringLiteral("第１項の数字表示"), 120, 2400, 1635, 915);
    Option1 = options(Frame1, "Option1", {{"表示する", 180, 300, 1155, 195}, {"表示しない", 180, 540, 1215, 195}});
    Frame3 = frame(this, "Frame3", QStringLiteral("表紙・目次の有無"), 120, 3420, 1635, 1335);
    Option3 = options(Frame3, "Option3",
                      {{"両方有", 180, 300, 1215, 180}, {"表紙のみ有", 180, 540, 1215, 180},
                       {"目次のみ有", 180, 780, 1215, 180}, {"無", 180, 1020, 1215, 180}});

    Label1 = new QLabel(QStringLiteral("指定してください"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setStyleSheet(QStringLiteral("color: #0000FF;"));
    ui::setTwipsGeometry(Label1, 1920, 120, 3435, 195);
    DataList1 = new ui::DataList(this);
    DataList1->setObjectName(QStringLiteral("DataList1"));
    DataList2 = new ui::DataList(this);
    DataList2->setObjectName(QStringLiteral("DataList2"));
    // Both lists take the same rectangle, one per writing style; visibility alone decides which
    // the user sees, so the two must not be shown together.
    for (ui::DataList* l : {DataList1, DataList2}) ui::setTwipsGeometry(l, 1860, 420, 4335, 4380);

    // Lies inside the rectangle of the lists and is shown in their place when 就業規則届 is chosen,
    // which needs no regulation.
    Frame5 = frame(this, "Frame5", QString(), 2160, 1200, 3795, 2295);
    Frame6 = frame(Frame5, "Frame6", QString(), 1260, 1020, 1215, 795);
    Option5 = options(Frame6, "Option5", {{"作成", 180, 240, 795, 180}, {"変更", 180, 480, 795, 180}});
    Label3 = new QLabel(QStringLiteral("就業規則届と意見書を作成します。"), Frame5);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setStyleSheet(QStringLiteral("color: #0000FF;"));
    ui::setTwipsGeometry(Label3, 480, 720, 2895, 195);

    // The button is tall and narrow: its caption wraps as a command button's does.
    Command5 = button(this, "Command5", QStringLiteral("データ作成\n(&M)"), 6480, 60, 1095, 855);
    Command3 = ui::makeHelpButton(this);
    Command3->setObjectName(QStringLiteral("Command3"));
    Command3->setStyleSheet(QStringLiteral("background-color: #C0FFFF;"));
    ui::setTwipsGeometry(Command3, 7800, 60, 675, 675);
    Command7 = button(this, "Command7", QStringLiteral("基本設定・日付設定(&K)"), 6480, 1080, 1995, 615);
    Command6 = button(this, "Command6", QStringLiteral("埋込語句の設定(&I)"), 6480, 1860, 1995, 615);
    Command4 = button(this, "Command4", QStringLiteral("設定項目の置換(&S)"), 6480, 2640, 1995, 615);
    Command1 = button(this, "Command1", QStringLiteral("データをWordへ送る(&E)"), 6480, 3420, 1995, 615);
    Command1->setStyleSheet(QStringLiteral("background-color: #FFE0C0;"));
    Command2 = button(this, "Command2", QStringLiteral("閉じる(&C)"), 6480, 4200, 1995, 615);
    // Each arrow stands in the gap below one button and points to the next, showing the order of
    // the steps: Command7 ends at 1080 + 615 = 1695, its arrow starts at 1680 and Command6 at
    // 1860.
    const QPoint arrows[] = {{6960, 900}, {7380, 1680}, {7380, 2460}, {7380, 3240}};
    for (const QPoint& p : arrows) {
        auto* a = new QLabel(QStringLiteral("↓"), this);
        a->setObjectName(QStringLiteral("Label2_%1").arg(Label2.size()));
        a->setStyleSheet(QStringLiteral("color: #FF0000; font-weight: bold;"));
        ui::setTwipsGeometry(a, p.x(), p.y(), 195, 195);
        Label2.push_back(a);
    }

    // Design state: 規則・規程, である調, 表示する, 両方有 and 作成.
    Option4[0]->setChecked(true);
    Option2[0]->setChecked(true);
    Option1[0]->setChecked(true);
    Option3[0]->setChecked(true);
    Option5[0]->setChecked(true);

    // The handlers hang on clicked, which setChecked does not emit: code that changes a choice
    // must call the handler itself, and the starting state is completed in Form_Load. The index is
    // captured by value because the loop variable is gone when a click comes.
    for (int k = 0; k < 2; ++k) connect(Option2[k], &QRadioButton::clicked, this, [this, k] { Option2_Click(k); });
    for (int k = 0; k < 3; ++k) connect(Option4[k], &QRadioButton::clicked, this, [this, k] { Option4_Click(k); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
    connect(Command6, &QPushButton::clicked, this, [this] { Command6_Click(); });
    connect(Command7, &QPushButton::clicked, this, [this] { Command7_Click(); });
}

// Fills DataList1 for style 1 and DataList2 for any other number. The rows show the title column,
// and the own-code column is what BoundText later hands over as the regulation's code.
void frmExport::readList(int style, const QString& documentKind) {
    const db::Recordset rs = exporting::listedRegulations(companyConnection(), QString::number(style), documentKind);
    (style == 1 ? DataList1 : DataList2)
        ->setRowSource(rs, company::level(company::Kind::Title).textColumn, company::ownCodeColumn());
}

// Reads both styles at once, so that switching the style afterwards is a matter of visibility
// without another query.
void frmExport::readLists(const QString& documentKind) {
    readList(1, documentKind);
    readList(2, documentKind);
}

// Brings the lists and Frame5 into line with the buttons the constructor checked: rules and
// regulations in the first style. The constructor itself hides nothing.
void frmExport::Form_Load() {
    ui::placeOverMain(this);
    ui::guarded([&] {
        readLists(QStringLiteral("1"));
        DataList1->setVisible(true);
        DataList2->setVisible(false);
        Frame5->setVisible(false);
    });
}

void frmExport::Form_Activate() {
    ui::setHourglass(false);
    ui::placeOverMain(this);
}

// Returns the index of the checked kind, or -1 when none is checked. Callers treat -1 differently:
// Command1_Click raises it to 0, while Command7_Click leaves gSekoubiFlag as it was.
int frmExport::chosenKind() const {
    for (int k = 0; k < 3; ++k)
        if (Option4[k]->isChecked()) return k;
    return -1;
}

// Goes by the style alone, not by the kind: with 就業規則届 chosen it still returns a list, though
// hidden, so callers that allow that kind must test for it themselves. Null means no style is
// checked.
ui::DataList* frmExport::chosenList() const {
    if (Option2[0]->isChecked()) return DataList1;
    if (Option2[1]->isChecked()) return DataList2;
    return nullptr;
}

// Puts the choice into the globals and returns whether a step may go on; after false the caller
// must stop, the user having been told why. The globals are written before the code is checked:
// with no regulation chosen, gBunshoCode holds the new style and gKiteiCode is left empty. With no
// style checked, both keep their old values.
bool frmExport::takeChoice() {
    ui::DataList* list = chosenList();
    if (!list) {
        ui::refuse(kNoStyleChosen);
        return false;
    }
    gBunshoCode = list == DataList1 ? QStringLiteral("1") : QStringLiteral("2");
    gKiteiCode = list->BoundText();
    if (gKiteiCode.isEmpty()) {
        ui::refuse(kNoRegulationChosen);
        list->setFocus();
        return false;
    }
    return true;
}

// Changes visibility only, without touching the rows or the choice in either list.
void frmExport::Option2_Click(int index) {
    if (index < 0 || index > 1) return;
    ui::guarded([&] {
        DataList1->setVisible(index == 0);
        DataList2->setVisible(index == 1);
    });
}

// Adapts the window to the kind: a new kind of document needs other rows in the lists, and 就業規則届
// swaps the lists for Frame5.
void frmExport::Option4_Click(int index) {
    if (index < 0 || index > 2) return;
    ui::guarded([&] {
        // Kind 0 lists document kind 1 and kind 1 lists document kind 2. Kind 2 has no list of its
        // own and leaves the rows as they are.
        if (index < 2) readLists(documentKindOf(index));
        const bool notification = index == 2;
        Frame1->setVisible(!notification);
        Frame2->setVisible(!notification);
        Frame3->setVisible(index == 0);
        Frame5->setVisible(notification);
        // A notification has no regulation to build, replace or set phrases for; the settings and
        // the Word output stay enabled because it uses both.
        for (QPushButton* b : {Command4, Command5, Command6}) b->setEnabled(!notification);
        DataList1->setVisible(!notification && Option2[0]->isChecked());
        // Tests the first style again rather than the second, so that one list, and not both, is
        // visible whenever the kind has lists.
        DataList2->setVisible(!notification && !Option2[0]->isChecked());
        Label1->setVisible(!notification);
    });
}

void frmExport::Command1_Click() {
    ui::guarded(ui::Reporting(ui::CancelReport::Torikeshi, kWordFailureTitle), [&] {
        db::Connection& conn = companyConnection();
        exporting::WordRequest req;
        // No kind checked (-1) counts as 0, rules and regulations.
        const int kind = std::max(chosenKind(), 0);
        req.kind = static_cast<exporting::WordKind>(kind);
        ui::DataList* list = chosenList();
        // For a notification the globals and the request's codes stay untouched, so a regulation
        // picked earlier is not carried into it.
        if (kind != 2 && list) {
            // The choice rule's values; the Word output refuses what is missing.
            gBunshoCode = list == DataList1 ? QStringLiteral("1") : QStringLiteral("2");
            gKiteiCode = list->BoundText();
            req.bunshoCode = gBunshoCode;
            req.kiteiCode = gKiteiCode;
        }
        for (int k = 0; k < 4; ++k)
            if (Option3[k]->isChecked()) req.cover = static_cast<exporting::CoverChoice>(k);
        // Creation is the default: only an explicit 変更 makes this false.
        req.sakusei = !Option5[1]->isChecked();
        req.hideFirstParagraphNumber = Option1[1]->isChecked();
        // A large company's document takes seconds to check and write: the hourglass says so,
        // and is gone again before the question is asked.
        auto send = [&](exporting::IfNotCurrent ifNotCurrent) {
            ui::HourglassGuard busy;
            return exporting::sendToWord(conn, req, ifNotCurrent);
        };
        // The first call may come back with a question instead of a finished document. Yes sends
        // the same request again with Print and replaces the outcome; No, the preset answer, keeps
        // the first outcome, so a refusal in it is still shown below.
        exporting::WordOutcome done = send(exporting::IfNotCurrent::Ask);
        if (done.question && ui::MsgBox(done.question.text, ui::Buttons::YesNo, ui::Icon::Exclamation,
                                        done.question.title, ui::Answer::No) == ui::Answer::Yes)
            done = send(exporting::IfNotCurrent::Print);
        if (!done.refusal) return;
        ui::refuse(done.refusal);
        // A refusal for want of a regulation puts the focus on the list to choose it from.
        if (kind != 2 && list && req.kiteiCode.isEmpty()) list->setFocus();
    });
}

void frmExport::Command2_Click() { Unload(); }

void frmExport::Command3_Click() { ui::showHelp(kHelpId); }

// takeChoice has to come first, because the window made here works on the regulation in
// gBunshoCode and gKiteiCode.
void frmExport::Command6_Click() {
    ui::guarded([&] {
        if (!takeChoice()) return;
        if (QDialog* w = exporting::makeGokusentakuSub()) ui::showModal(w);
    });
}

// The flag is set before the choice is checked, so it keeps its new value even when no regulation
// is chosen and the settings do not open. A notification opens them without a regulation.
void frmExport::Command7_Click() {
    const int kind = chosenKind();
    if (kind == 0 || kind == 1) gSekoubiFlag = true;
    if (kind == 2) gSekoubiFlag = false;
    if (kind != 2 && !takeChoice()) return;
    auto* settings = new company::frmKakusyusettei;
    settings->windowsBehind = {kExportTitle};
    ui::showModal(settings);
}

void frmExport::Command5_Click() {
    // A build that is taken back names its cause before the 取消 message.
    ui::guarded(ui::CancelReport::DescriptionFirst, [&] {
        if (!takeChoice()) return;
        db::Connection& conn = companyConnection();
        // Copies of the globals keep the checks, the question and the build on one and the same
        // regulation.
        const QString style = gBunshoCode;
        const QString code = gKiteiCode;
        // Both refusals come before the question below, so nobody is asked to give up the other
        // style's data for a build these checks would turn down.
        if (const ui::Refusal r = exporting::twoRegulationsRefusal(conn, style, code)) {
            ui::refuse(r);
            return;
        }
        if (const ui::Refusal r = exporting::creationRefusal(conn, style, code)) {
            ui::refuse(r);
            return;
        }
        const int kind = chosenKind();
        const QString otherStyle = company::otherStyle(style);
        bool replaceOther = false;
        // The same code built in the other style has to give way to this build, so the user must
        // agree first. The question names both styles, and what the other loses by leaving the
        // list.
        if (exporting::otherStyleBuilt(conn, style, code)) {
            const QString own = company::styleCaption(style);
            const QString other = company::styleCaption(otherStyle);
            const QString what = kind == 1 ? QStringLiteral("協約・協定") : QStringLiteral("規則・規程");
            QString question = other + QStringLiteral("の同Codeの") + what + QStringLiteral("がデータ作成済です。") + CR +
                               QStringLiteral("そのデータを未選択の状態に戻し、") + own +
                               QStringLiteral("のデータと置き換えますか？") + CR + CR + QStringLiteral("※") + other +
                               QStringLiteral("はリストから外します！") + CR +
                               ui::cannotBeUndone(other + QStringLiteral("の作成データ"));
            // Off the list as リストから外す takes it: what a regulation the user added loses.
            if (composition::takingOffDeletesComposition(conn, otherStyle, code))
                question += CR + composition::takingOffNote(other + QStringLiteral("の") +
                                                            company::quotedKiteiName(conn, otherStyle, code));
            // Declining ends here, before anything is written.
            if (!ui::askBeforeLosing(question, QStringLiteral("置換の確認"))) {
                ui::MsgBox(QStringLiteral("処理を実行しません。"), ui::Buttons::OK, ui::Icon::Information,
                           QStringLiteral("確認"));
                return;
            }
            replaceOther = true;
        }

        // Starts after the question, so the hourglass does not stand over it.
        ui::HourglassGuard busy;
        // Declared outside the try block so that the list can be read again before the refusal is
        // shown.
        ui::Refusal refused;
        try {
            refused = exporting::createDocumentData(conn, style, code, replaceOther);
        } catch (...) {
            // The other style's list shows what the database holds, rolled back or not.
            if (replaceOther) readList(otherStyle.toInt(), documentKindOf(kind));
            // Passed on for ui::guarded to report; swallowed here, the failure would run on to the
            // message that the build is complete.
            throw;
        }
        // Reads the other style's list again even when the build was refused; for other style 2
        // that is DataList2.
        if (replaceOther) readList(otherStyle.toInt(), documentKindOf(kind));
        busy.release();
        if (refused) {
            ui::refuse(refused);
            return;
        }
        ui::MsgBox(QStringLiteral("データ作成が完了しました。"), ui::Buttons::OK, ui::Icon::None,
                   QStringLiteral("処理完了"));
    });
}

// Runs a chain of refusals, from the dates and the order of building to the parties of an
// agreement and the state of the data, and starts the replacement only when none applies.
void frmExport::Command4_Click() {
    // A replacement that is taken back names its cause before the 取消 message.
    ui::guarded(ui::CancelReport::DescriptionFirst, [&] {
        if (!takeChoice()) return;
        db::Connection& conn = companyConnection();
        const QString style = gBunshoCode;
        const QString code = gKiteiCode;
        if (const ui::Refusal r = exporting::datesRefusal(conn, style, code)) {
            ui::refuse(r);
            return;
        }
        // A marker in the order means that a regulation this one refers to has to be built first.
        const exporting::CreationOrder order = exporting::creationOrder(conn, code, style);
        if (!order.markers.isEmpty()) {
            // The regulations to build first are named, and the lines that refer to them.
            ui::refuse({exporting::creationOrderMessage(order), QStringLiteral("作成順序")});
            return;
        }
        if (!exporting::hasDocumentRows(conn, style, code)) {
            ui::refuse(exporting::noDocumentDataRefusal(conn, style, code, {QStringLiteral("データ作成")},
                                                        QStringLiteral("設定項目の置換")));
            return;
        }
        // The party line of an agreement needs the workers' party of the company settings.
        if (exporting::partyMissing(conn, style, code)) {
            ui::refuse(exporting::dataRefusal(exporting::kNoCompanyData));
            return;
        }
        // An agreement names the party chosen: a code 基本設定 shows no option for is chosen first.
        if (const std::optional<company::RegulationRecord> r = company::regulationRecord(conn, style, code);
            r && company::isAgreement(r->kind))
            if (const QString refused = exporting::unchosenPartyRefusal(conn, exporting::PartyUse::PartyLine);
                !refused.isEmpty()) {
                ui::refuse(exporting::dataRefusal(refused));
                return;
            }
        if (exporting::partyMayNotSign(conn, style, code)) {
            ui::refuse({exporting::kPartyMayNotSign, exporting::kPartyMayNotSignTitle});
            return;
        }
        // 置換 works on the lines as データ作成 writes them now, and on nothing else: a second
        // run, or one after a change of the dictionary or the composition, would print old text.
        ui::HourglassGuard busy;
        // Compares the stored lines with what a build would write now; an empty text means they
        // match and the replacement may run.
        const QString stale =
            exporting::replacementRefusal(exporting::compareDocumentData(conn, style, code, /*buildOnly=*/true));
        if (!stale.isEmpty()) {
            // Released by hand, since the guard would otherwise last until the return and keep the
            // hourglass up behind the message.
            busy.release();
            ui::refuse(exporting::dataRefusal(stale));
            return;
        }
        exporting::TypedText typed;
        // Fills typed with the places where values were put in. The report needs both that and the
        // unresolved references, so it can only be made afterwards.
        const std::vector<exporting::UnresolvedReference> unresolved = exporting::runReplacement(conn, style, code, &typed);
        const exporting::ReplacementReport report = exporting::replacementReport(conn, style, code, unresolved, typed);
        busy.release();
        ui::MsgBox(report.text, ui::Buttons::OK, report.toCheck ? ui::Icon::Exclamation : ui::Icon::None, report.title);
    });
}

}  // namespace exporting
