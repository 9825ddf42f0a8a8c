#include "import/frmCopy03.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "company/CompanyWidgets.h"
#include "company/Levels.h"
#include "company/OneCode.h"
#include "company/CascadingLists.h"
#include "globals/Globals.h"
#include "import/Import.h"
#include "import/Source.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Failure.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Fields.h"
#include "platform/ui/Help.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Refusal.h"
#include "platform/ui/Twips.h"

namespace importing {

namespace {

using company::Kind;
using company::CascadingLists;

constexpr int kHelpId = 402;

// The rows of the page: captions right-aligned before the Codes, plain Codes, the lists a
// little higher than their captions.
const CascadingLists::Layout kRows{.top = 2820,
                                   .step = 360,
                                   .caption = {0, 0, 1215, 195},
                                   .code = {1260, 0, 435, 195},
                                   .list = {1800, -60, 7395, 300},
                                   .framedCodes = false,
                                   .visibleItems = 10};

// The program-wide variable that データ取込 writes list k's value in.
QString* importVariable(int k) {
    static QString* const all[] = {&gKiteiCode, &gShoCode, &gJoCode, &gKouCode, &gGouCode, &gMaruCode, &gIrohaCode};
    return all[k - 1];
}

// The instruction of a level: the regulations by name alone, else the span of names from the
// regulation down to it.
QString instruction(int level) {
    if (level == 1) return importLevels().front().name + QStringLiteral("を指定してください");
    return CascadingLists::instruction(level);
}

}  // namespace

frmCopy03::frmCopy03(QWidget* parent) : ui::Form(parent) {
    setObjectName(QStringLiteral("frmCopy03"));
    setHelpContextId(kHelpId);
    setWindowTitle(kElementPageTitle);
    setFixedSize(ui::twips(9345), ui::twips(6120));

    Label1[1] = ui::make<QLabel>(this, ui::element("Label1", 1), {0, 165, 915, 195}, QStringLiteral("文章形式:"));
    Label1[1]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label10 = ui::make<QLabel>(this, "Label10", {960, 120, 1335, 255});
    Label10->setStyleSheet(ui::headerValueStyle());

    // The frame and its options are wider than the layout gives them, so that the longest
    // option shows whole in the program's font; the row captions keep their right edge.
    Frame2 = ui::make<QGroupBox>(this, "Frame2", {3300, 90, 2835, 2115}, QStringLiteral("種別"));
    Frame2->setStyleSheet(QStringLiteral("QGroupBox::title { color: rgb(0, 0, 255); }"));
    for (int i = 0; i < kLevels; ++i) {
        Option2[i] = ui::make<QRadioButton>(Frame2, ui::element("Option2", i), {180, 300 + 240 * i, 2535, 240},
                                            importLevels()[i].name);
        connect(Option2[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on) Option2_Click(i);
        });
    }

    Command3 = company::makeHelpButton(this, 8580, 60, 675, 675);
    Command3->setObjectName(QStringLiteral("Command3"));
    Label8 = ui::make<QLabel>(this, "Label8", {1260, 2460, 435, 195});
    Label11 = ui::make<QLabel>(this, "Label11", {2220, 2460, 6435, 195});
    ui::setTextColour(Label11, QColor(0, 0, 255));

    m_lists = new CascadingLists(this, kLevels, kRows);
    // The source company's dictionary; at the level chosen for import only what the source
    // company added itself; an empty list above named by its table on entry.
    m_lists->setSource([]() -> db::Connection& { return sourceConnection(); });
    m_lists->setNarrowing([this](int k) {
        return m_level == k ? company::userAdded(CascadingLists::kindOfRow(k)) : db::Where();
    });
    m_lists->setEntryNaming(CascadingLists::EntryNaming::ByTable);
    connect(m_lists, &CascadingLists::parentStored, this, [](int k, const QString& code) {
        if (QString* v = listCodeVariable(k - 1)) *v = code;
    });
    // The list of the level chosen that opens empty says why at once, before データ取込.
    connect(m_lists, &CascadingLists::filled, this, [this](int k) {
        if (k == m_level && list(k)->count() == 0) refusedForNothingToImport();
    });
    const char* captionNames[] = {"Label1_0", "Label2", "Label3", "Label4", "Label5", "Label6", "Label20"};
    for (int k = 1; k <= kLevels; ++k) {
        caption(k)->setObjectName(QString::fromLatin1(captionNames[k - 1]));
        Label7[k - 1] = m_lists->row(k).code;
        Label7[k - 1]->setObjectName(ui::element("Label7", k - 1));
    }
    Label1[0] = caption(1);
    Label2 = caption(2);
    Label3 = caption(3);
    Label4 = caption(4);
    Label5 = caption(5);
    Label6 = caption(6);
    Label20 = caption(7);
    DataCombo1 = list(1);
    DataCombo2 = list(2);
    DataCombo3 = list(3);
    DataCombo4 = list(4);
    DataCombo5 = list(5);
    DataCombo6 = list(6);
    DataCombo7 = list(7);

    Command1 = ui::make<QPushButton>(this, "Command1", {5220, 5460, 1995, 555}, QStringLiteral("データ取込(&I)"));
    Command2 = ui::make<QPushButton>(this, "Command2", {7260, 5460, 1995, 555}, QStringLiteral("閉じる(&C)"));
    for (QPushButton* b : {Command1, Command2}) b->setAutoDefault(false);
    ui::setCausesValidation(Command2, false);

    // Tab order: データ取込, the level options, 閉じる, help, the lists top down, and the
    // first level option last.
    QWidget* order[] = {Command1, Option2[1], Option2[2], Option2[3], Option2[4], Option2[5], Option2[6],
                        Command2, Command3, DataCombo1, DataCombo2, DataCombo3, DataCombo4, DataCombo5,
                        DataCombo6, DataCombo7, Option2[0]};
    for (std::size_t i = 0; i + 1 < std::size(order); ++i) setTabOrder(order[i], order[i + 1]);

    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
}

ui::DataCombo* frmCopy03::list(int k) const { return m_lists->row(k).list; }

QLabel* frmCopy03::caption(int k) const { return m_lists->row(k).caption; }

void frmCopy03::Form_Load() {
    ui::placeOverMain(this);
    m_lists->setStyle(gBunshoCode);
    // The style's name comes from the source company. When it cannot be read the page is
    // still laid out for a regulation, so that what the page shows and the level an import
    // runs agree.
    ui::guarded([&] { Label10->setText(company::styleName(sourceConnection(), gBunshoCode)); }, {}, this);
    {
        const QSignalBlocker block(Option2[0]);
        Option2[0]->setChecked(true);
    }
    layOut(1);
    m_lists->clearAll();
    gShubetsu = QStringLiteral("1");
    Command1->setFocus();
}

void frmCopy03::Form_Activate() {
    ui::setHourglass(false);
    ui::placeOverMain(this);
}

void frmCopy03::layOut(int level) {
    m_level = level;
    m_lists->showRows(level);
    Label8->setText(level == 1 ? QString() : QStringLiteral("Code"));
    Label11->setText(instruction(level));
}

void frmCopy03::Option2_Click(int) {
    int level = 0;
    for (int i = 0; i < kLevels && level == 0; ++i)
        if (Option2[i]->isChecked()) level = i + 1;
    if (level == 0) {
        ui::refuse({QStringLiteral("種別を指定してください。"), QStringLiteral("種別の指定")}, this);
        return;
    }
    gShubetsu = QString::number(level);
    layOut(level);
}

void frmCopy03::Command1_Click() {
    // The lists above the level first; then the level's own, which may hold nothing to bring.
    if (!m_lists->requireChoices(m_level - 1, true)) return;
    if (list(m_level)->currentIndex() < 0 && refusedForNothingToImport()) return;
    if (!m_lists->requireChoices(kLevels, true)) return;
    // The lists down to the level name the element; the windows that follow read its Codes
    // from the program-wide variables.
    for (int k = 1; k <= m_level; ++k) *importVariable(k) = list(k)->BoundText();
    const Kind kind = importLevels()[m_level - 1].kind;
    const company::ElementKey key = m_lists->chosen(m_level);
    if (runCheck(kind, key) && askedFirst(kind, key)) runCopy(kind, key);
}

bool frmCopy03::refusedForNothingToImport() {
    ui::Refusal refusal;
    const bool ran = ui::guarded(
        [&] {
            refusal = nothingToImport(sourceConnection(), importLevels()[m_level - 1].kind, m_lists->chosen(m_level - 1),
                                      gTashaMei);
        },
        {}, this);
    if (refusal) ui::refuse(refusal, this);
    return !ran || refusal;
}

void frmCopy03::runCopy(Kind kind, const company::ElementKey& key) {
    Imported imported;
    const bool done = ui::guarded(
        [&] {
            ui::HourglassGuard hourglass;
            imported = copyImport(companyConnection(), sourceConnection(), kind, key);
        },
        {}, this);
    if (done)
        ui::MsgBox(completionMessage(imported), ui::Buttons::OK, ui::Icon::None, QStringLiteral("処理完了"), ui::Answer::OK,
                   this);
}

bool frmCopy03::askedFirst(Kind kind, const company::ElementKey& key) {
    QString question;
    if (!ui::guarded([&] { question = importQuestion(companyConnection(), sourceConnection(), kind, key); }, {}, this))
        return false;
    return question.isEmpty() || ui::MsgBox(question, ui::Buttons::YesNo, ui::Icon::None, company::kOneCodeTitle,
                                            ui::Answer::No, this) == ui::Answer::Yes;
}

bool frmCopy03::runCheck(Kind kind, const company::ElementKey& key) {
    ui::Refusal refusal;
    const bool ran = ui::guarded(
        [&] {
            ui::HourglassGuard hourglass;
            refusal = checkImport(companyConnection(), sourceConnection(), kind, key);
        },
        {}, this);
    // A check that could not finish stops the copy as a refusal does.
    if (!ran) return false;
    if (refusal) {
        ui::refuse(refusal, this);
        return false;
    }
    return true;
}

void frmCopy03::Command2_Click() { Unload(); }

void frmCopy03::Command3_Click() { ui::showHelp(kHelpId); }

}  // namespace importing
