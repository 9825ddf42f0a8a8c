/*
 * Chooses a level and the entries above it, then opens the editor for that level. Option2_Click
 * stores the level in gShubetsu and shows the lists it needs; the lists report each stored choice
 * through parentStored, which copies it to a global code variable. Command1_Click checks the
 * choices and openEditor builds the editor from gShubetsu and the lists. After an editor closes,
 * Form_Activate looks for choices that no longer hold, since the editor may have changed or
 * deleted them. The style must be in gBunshoCode before the page loads.
 */
#include "dictionary/frmDicsentakuSub.h"

#include <QLabel>

#include "company/CascadingLists.h"
#include "company/Levels.h"
#include "dictionary/Entries.h"
#include "dictionary/frmDic01.h"
#include "dictionary/frmDic03.h"
#include "globals/Globals.h"
#include "platform/db/Connection.h"
#include "platform/ui/DataBound.h"
#include "platform/ui/Failure.h"
#include "platform/ui/Fields.h"
#include "platform/ui/Help.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/Modal.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Refusal.h"
#include "platform/ui/Twips.h"

namespace dictionary {

using company::CascadingLists;

namespace {

constexpr int kHelpId = 101;
// One list fewer than levels, because level k needs the k - 1 levels above it: the seventh uses
// all six lists and the first uses none.
constexpr int kLists = 6;
constexpr int kLevels = 7;

// The guidance of level k: the regulations are edited as they are; a level below them needs
// its parents chosen in the lists above it.
QString guidance(int k) {
    const QString& regulations = company::level(CascadingLists::kindOfRow(1)).name;
    if (k == 1) return regulations + QStringLiteral("は、そのまま「次へ」をクリックしてください");
    // For articles, k is 3, so the instruction for 2 is taken, matching the two lists that
    // Option2_Click shows.
    return CascadingLists::instruction(k - 1);
}

// What the page says while the regulation chosen for a level below the chapters has none.
const QString kNoChapter = QStringLiteral(
    "この規程には、まだ章がありません。条は章の下に作ります。先に種別で「章」を選んで［次へ］を押し、"
    "この規程に章を追加してください。\n章に分けない規程は、Codeを00にした章（名称は「章なし」など）を"
    "一つだけ作り、その下に条を作ります。Code 00の章の見出しは文書に印刷されません。");

// Forgets the entries chosen on this page, so that no later reader of the globals works with codes
// that are stale or belong to a closed page. The style and the level, gBunshoCode and gShubetsu,
// are kept.
void emptyCodeVariables() {
    for (QString* v : {&gKiteiCode, &gKiteiCodeCombo, &gShoCode, &gJoCode, &gKouCode, &gGouCode, &gMaruCode})
        v->clear();
}

}  // namespace

frmDicsentakuSub::frmDicsentakuSub(QWidget* parent) : ui::Form(parent) {
    setObjectName(QStringLiteral("frmDicsentakuSub"));
    setWindowTitle(kTypePageTitle);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setStepsAsideForChildren(true);
    setHelpContextId(kHelpId);
    ui::setTwipsGeometry(this, 0, 0, 9345, 6120);
    setFixedSize(size());

    Label1[1] = new QLabel(QStringLiteral("文章形式:"), this);
    Label1[1]->setObjectName(QStringLiteral("Label1_1"));
    ui::setTwipsGeometry(Label1[1], 120, 180, 900, 255);
    Label10 = new QLabel(this);
    Label10->setObjectName(QStringLiteral("Label10"));
    Label10->setFrameShape(QFrame::Panel);
    Label10->setFrameShadow(QFrame::Sunken);
    Label10->setStyleSheet(QStringLiteral("color: rgb(128, 0, 0);"));
    ui::setTwipsGeometry(Label10, 1080, 150, 2700, 315);

    Frame2 = new QGroupBox(QStringLiteral("種別"), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    ui::setTwipsGeometry(Frame2, 5460, 60, 2880, 2460);
    for (int i = 0; i < kLevels; ++i) {
        auto* o = new QRadioButton(company::level(CascadingLists::kindOfRow(i + 1)).name, Frame2);
        o->setObjectName(QStringLiteral("Option2_%1").arg(i));
        ui::setTwipsGeometry(o, 240, 300 + 300 * i, 2500, 270);
        Option2.push_back(o);
    }
    Command3 = ui::makeHelpButton(this);
    Command3->setObjectName(QStringLiteral("Command3"));
    ui::setTwipsGeometry(Command3, 8580, 60, 675, 675);

    Label8 = new QLabel(this);
    Label8->setObjectName(QStringLiteral("Label8"));
    Label8->setAlignment(Qt::AlignCenter);
    ui::setTwipsGeometry(Label8, 1560, 2640, 780, 255);
    Label11 = new QLabel(this);
    Label11->setObjectName(QStringLiteral("Label11"));
    Label11->setStyleSheet(QStringLiteral("color: rgb(0, 0, 255);"));
    ui::setTwipsGeometry(Label11, 2460, 2640, 6765, 255);

    // In the free space under the style, beside the levels and above the lists.
    lblNoChapter = new QLabel(kNoChapter, this);
    lblNoChapter->setObjectName(QStringLiteral("lblNoChapter"));
    lblNoChapter->setWordWrap(true);
    lblNoChapter->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblNoChapter->setStyleSheet(QStringLiteral("color: rgb(128, 0, 0);"));
    ui::setTwipsGeometry(lblNoChapter, 120, 660, 5220, 1860);
    lblNoChapter->setVisible(false);

    m_lists = new CascadingLists(this, kLists, CascadingLists::pageLayout());
    // The labels and combos taken from m_lists are the lists' own widgets under a second name, not
    // copies. Rows count from 1 and the arrays from 0, so the code label of row 1 is Label7[0].
    Label1[0] = m_lists->row(1).caption;
    Label1[0]->setObjectName(QStringLiteral("Label1_0"));
    for (int k = 1; k <= kLists; ++k) {
        Label7[k - 1] = m_lists->row(k).code;
        Label7[k - 1]->setObjectName(QStringLiteral("Label7_%1").arg(k - 1));
        // Row 1 is left out because its caption has just been named Label1_0.
        if (k > 1) m_lists->row(k).caption->setObjectName(QStringLiteral("Label%1").arg(k));
    }
    DataCombo1 = m_lists->row(1).list;
    DataCombo2 = m_lists->row(2).list;
    DataCombo3 = m_lists->row(3).list;
    DataCombo4 = m_lists->row(4).list;
    DataCombo5 = m_lists->row(5).list;
    DataCombo6 = m_lists->row(6).list;

    Command1 = new QPushButton(QStringLiteral("次へ(&N)"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    ui::setTwipsGeometry(Command1, 5580, 5580, 1695, 435);
    Command2 = new QPushButton(QStringLiteral("閉じる(&C)"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    ui::setTwipsGeometry(Command2, 7440, 5580, 1695, 435);
    for (QPushButton* b : {Command1, Command2}) b->setAutoDefault(false);
    ui::setCausesValidation(Command2, false);

    // Tab order: the levels, the lists one after another, 次へ, 閉じる, help.
    QWidget::setTabOrder(Option2.back(), DataCombo1);
    QWidget::setTabOrder(DataCombo6, Command1);
    QWidget::setTabOrder(Command1, Command2);
    QWidget::setTabOrder(Command2, Command3);

    for (int i = 0; i < static_cast<int>(Option2.size()); ++i)
        connect(Option2[i], &QRadioButton::clicked, this, [this, i] { Option2_Click(i); });
    // Keeps the globals in step with the lists: row k belongs to variable k - 1. A row for which
    // listCodeVariable gives null is passed over.
    connect(m_lists, &CascadingLists::parentStored, this, [](int k, const QString& code) {
        if (QString* v = listCodeVariable(k - 1)) *v = code;
    });
    // Another regulation may or may not have chapters, so the note is worked out again with each
    // change.
    connect(DataCombo1, &ui::DataCombo::Change, this, [this] { showChapterNote(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    setCloseCommand(Command2);  // Esc and the close box close the page as 閉じる does
}

void frmDicsentakuSub::Form_Load() {
    ui::placeOverMain(this);
    ui::guarded([&] {
        m_lists->setStyle(gBunshoCode);
        Label10->setText(company::styleName(companyConnection(), gBunshoCode));
        // setChecked does not emit clicked, so Option2_Click does not run here. The lines below
        // set by hand what it would set for level 1: no lists, the guidance, an empty Code header
        // and gShubetsu.
        Option2[0]->setChecked(true);
        m_lists->showRows(0);
        Label11->setText(guidance(1));
        Label8->clear();
        m_lists->clearAll();
        gShubetsu = QStringLiteral("1");
    });
    showChapterNote();
}

void frmDicsentakuSub::Form_Activate() {
    ui::setHourglass(false);
    ui::placeOverMain(this);
    ui::guarded([&] {
        // 0 means that every choice still holds. The return leaves just the lambda, so the chapter
        // note below is refreshed in either case.
        if (m_lists->firstStaleChoice() == 0) return;
        ui::MsgBox(QStringLiteral("Codeの変更・削除を行うと連続処理ができない場合があります。\r"
                                  "このメッセージがでたら、一度フォームを閉じて、再び開いてください。\r"
                                  "処理を終了する場合は、閉じてください。"),
                   ui::Buttons::OK, ui::Icon::Exclamation, QStringLiteral("イレギュラー処理"));
        // The lists still show entries that are gone or changed, so going on from them is blocked:
        // the codes are emptied and 次へ stays disabled until the page is closed and opened anew, as
        // the message asks.
        emptyCodeVariables();
        Command1->setEnabled(false);
    });
    // A chapter may have been made in the editor just closed.
    showChapterNote();
}

// Gives the level as 1 to 7, one more than the button's index, or 0 when no button is checked.
int frmDicsentakuSub::chosenLevel() const {
    for (int i = 0; i < static_cast<int>(Option2.size()); ++i)
        if (Option2[i]->isChecked()) return i + 1;
    return 0;
}

// The index handed in is ignored and the level is read from the buttons themselves. With none
// checked, gShubetsu and the lists stay as they were.
void frmDicsentakuSub::Option2_Click(int) {
    const int k = chosenLevel();
    if (k == 0) {
        ui::refuse({QStringLiteral("種別を指定してください。"), QStringLiteral("種別の指定")});
        return;
    }
    gShubetsu = QString::number(k);
    m_lists->showRows(k - 1);
    Label11->setText(guidance(k));
    Label8->setText(k == 1 ? QString() : QStringLiteral("Code"));
    showChapterNote();
}

// Shows the note when a level below the chapters is chosen and the chosen regulation has no
// chapter. The two cheap conditions come first, so the database is not asked while no regulation
// is chosen. If the query fails, shown is still false and the note is hidden.
void frmDicsentakuSub::showChapterNote() {
    bool shown = false;
    if (chosenLevel() > CascadingLists::rowOfKind(company::Kind::Chapter) && !m_lists->value(1).isEmpty())
        ui::guarded([&] { shown = !hasEntries(companyConnection(), company::Kind::Chapter, m_lists->chosen(1)); });
    lblNoChapter->setVisible(shown);
}

void frmDicsentakuSub::Command1_Click() {
    // Ends the click when a needed choice is lacking, because openEditor takes the parent from the
    // lists without checking it again.
    if (!m_lists->requireChoices(kLists, true)) return;
    ui::guarded([&] { openEditor(); });
}

// The level comes from gShubetsu, not from the buttons. With 4, the editor works on paragraphs and
// its parent is what lists 1 to 3 hold: regulation, chapter and article. Text that is not a number
// converts to 0, and then no editor opens.
void frmDicsentakuSub::openEditor() {
    const int k = gShubetsu.toInt();
    if (k == 1) {
        ui::showModal(new frmDic01);
    } else if (k >= 2 && k <= 7) {
        // The entries chosen in the lists above the level are the new editor's parent.
        ui::showModal(new frmDic03(CascadingLists::kindOfRow(k), m_lists->chosen(k - 1)));
    }
}

// The codes go before the page does, so the first page gets control back with no entry left
// chosen.
void frmDicsentakuSub::Command2_Click() {
    emptyCodeVariables();
    Unload();
}

void frmDicsentakuSub::Command3_Click() { ui::showHelp(kHelpId); }

}  // namespace dictionary
