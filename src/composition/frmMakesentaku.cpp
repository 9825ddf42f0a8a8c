/*
 * Runs the dialog in which a regulation is picked by writing style and then opened for
 * composition, put on the list or taken off it. Two lists, one per style, lie on the same spot;
 * the style buttons switch which one is visible, and the processing buttons refill both. The
 * update command and the Excel buttons first call chooseRegulation, which writes the choice into
 * gBunshoCode and gKiteiCode, and the later steps take the codes from there. Opening closes this
 * window before handing over to the row view; the two list changes stay here and read the changed
 * style's list again.
 */
#include "composition/frmMakesentaku.h"

#include "company/Levels.h"
#include "composition/CompositionWindows.h"
#include "composition/KiteiList.h"
#include "globals/Checks.h"
#include "globals/Globals.h"
#include "platform/db/Recordset.h"
#include "platform/db/Rows.h"
#include "platform/ui/Failure.h"
#include "platform/ui/Help.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/Modal.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Opener.h"
#include "platform/ui/Refusal.h"
#include "platform/ui/Twips.h"

namespace composition {

frmMakesentaku::frmMakesentaku(QWidget* parent) : ui::Form(parent) {
    setObjectName(QStringLiteral("frmMakesentaku"));
    setWindowTitle(QStringLiteral("データ作成（規則・規程・協定の指定）"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setStepsAsideForChildren(true);
    setHelpContextId(200);
    // Client area of a window of 7770 x 4770 twips (frame and caption taken off).
    ui::setTwipsGeometry(this, 0, 0, 7650, 4350);
    // Freezes the size just set, so this has to come after the geometry call.
    setFixedSize(size());
    // The lists this window makes are named there.
    ui::addOutputStatusBar(this);

    Frame1 = new QGroupBox(QStringLiteral("文章形式"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    ui::setTwipsGeometry(Frame1, 120, 60, 2280, 915);
    // The index is one less than the style code: button 0 goes with style 1 and DataList1, button
    // 1 with style 2 and DataList2.
    for (int k = 0; k < 2; ++k) {
        auto* o = new QRadioButton(company::styleCaption(company::writingStyles()[k]), Frame1);
        o->setObjectName(QStringLiteral("Option1_%1").arg(k));
        ui::setTwipsGeometry(o, 240, 270 + 300 * k, 1935, 270);
        Option1.push_back(o);
    }
    Frame2 = new QGroupBox(QStringLiteral("処理区分"), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    ui::setTwipsGeometry(Frame2, 120, 1080, 2280, 1215);
    // The order is fixed: the index is the branch number in Command1_Click and the row of the text
    // table in Option2_Click.
    const char* kinds[] = {"データ作成", "リストに追加", "リストから外す"};
    for (int k = 0; k < 3; ++k) {
        auto* o = new QRadioButton(QString::fromUtf8(kinds[k]), Frame2);
        o->setObjectName(QStringLiteral("Option2_%1").arg(k));
        ui::setTwipsGeometry(o, 240, 270 + 300 * k, 1935, 270);
        Option2.push_back(o);
    }
    Frame3 = new QGroupBox(QStringLiteral("Excelで一覧表示"), this);
    Frame3->setObjectName(QStringLiteral("Frame3"));
    ui::setTwipsGeometry(Frame3, 120, 2400, 2280, 1875);
    const char* lists[] = {"基本語句", "埋込語句", "参照条文番号", "テンプレート"};
    std::vector<QPushButton*> excel;
    for (int k = 0; k < 4; ++k) {
        auto* b = new QPushButton(QString::fromUtf8(lists[k]), Frame3);
        b->setObjectName(QStringLiteral("Command%1").arg(4 + k));
        b->setAutoDefault(false);
        ui::setTwipsGeometry(b, 180, 270 + 390 * k, 1920, 345);
        excel.push_back(b);
    }
    Command4 = excel[0];
    Command5 = excel[1];
    Command6 = excel[2];
    Command7 = excel[3];

    Label1 = new QLabel(QStringLiteral("規則・規程・協定を指定してください"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    ui::setTwipsGeometry(Label1, 2580, 840, 4950, 255);
    DataList1 = new ui::DataList(this);
    DataList1->setObjectName(QStringLiteral("DataList1"));
    DataList2 = new ui::DataList(this);
    DataList2->setObjectName(QStringLiteral("DataList2"));
    // Both lists get the same rectangle, so just one of them may be visible at a time.
    for (ui::DataList* l : {DataList1, DataList2}) ui::setTwipsGeometry(l, 2580, 1140, 4950, 2595);

    Command1 = new QPushButton(QStringLiteral("次へ(&N)"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    ui::setTwipsGeometry(Command1, 3900, 3780, 1755, 495);
    Command2 = new QPushButton(QStringLiteral("閉じる(&C)"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    ui::setTwipsGeometry(Command2, 5775, 3780, 1755, 495);
    Command3 = ui::makeHelpButton(this);
    Command3->setObjectName(QStringLiteral("Command3"));
    ui::setTwipsGeometry(Command3, 6900, 60, 675, 675);
    for (QPushButton* b : {Command1, Command2}) b->setAutoDefault(false);

    // Design state: である調 and データ作成.
    Option1[0]->setChecked(true);
    Option2[0]->setChecked(true);

    // clicked comes from a press, not from setChecked, so the initial choice above runs no
    // handler; Form_Load fills the lists to match it.
    for (int k = 0; k < 2; ++k)
        connect(Option1[k], &QRadioButton::clicked, this, [this, k] { Option1_Click(k); });
    for (int k = 0; k < 3; ++k)
        connect(Option2[k], &QRadioButton::clicked, this, [this, k] { Option2_Click(k); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
    connect(Command6, &QPushButton::clicked, this, [this] { Command6_Click(); });
    connect(Command7, &QPushButton::clicked, this, [this] { Command7_Click(); });
}

// The four names are put into the text already quoted, while style and listed are bound to the two
// question marks in that order. Sorting through Cint compares the codes as numbers, so 10 comes
// after 9 and not before 2. The own code is handed to the list as its second column and is what
// chooseRegulation later gets from BoundText.
void frmMakesentaku::readList(int style, bool listed) {
    const QString bunsho = QString::number(style);
    const company::Level& title = company::level(company::Kind::Title);
    db::Recordset rs = companyConnection().query(
        QStringLiteral("select * from %1 where %2 = ? AND %3 = ? Order by Cint(%4)")
            .arg(db::quoted(title.table), db::quoted(company::styleColumn()), db::quoted(company::chosenColumn()),
                 db::quoted(company::ownCodeColumn())),
        {bunsho, listed ? 1 : 0});
    (style == 1 ? DataList1 : DataList2)->setRowSource(rs, title.textColumn, company::ownCodeColumn());
}

bool frmMakesentaku::showsListed() const { return !Option2[1]->isChecked(); }

void frmMakesentaku::Form_Load() {
    ui::placeOverMain(this);
    ui::guarded([&] {
        readList(1, true);
        readList(2, true);
    });
    DataList1->setVisible(true);
    DataList2->setVisible(false);
    // These are the flags the two row views return from reloadFlag. Both start cleared here;
    // Command1_Click raises the first one when it opens the regulation view.
    gSubSaiHyouji = false;
    gSub2SaiHyouji = false;
}

void frmMakesentaku::Form_Activate() {
    ui::setHourglass(false);
    ui::placeOverMain(this);
}

// Changing the visibility is enough, because loading and the processing buttons always fill the
// lists of both styles.
void frmMakesentaku::Option1_Click(int index) {
    DataList1->setVisible(index == 0);
    DataList2->setVisible(index != 0);
}

void frmMakesentaku::Option2_Click(int index) {
    struct Texts {
        const char* label;
        const char* command;
    };
    static const Texts texts[] = {
        {"規則・規程・協定を指定してください", "次へ(&N)"},
        {"リストに追加する規則・規程・協定を指定してください", "更新(&U)"},
        {"リストから外す規則・規程・協定を指定してください", "更新(&U)"},
    };
    // Keeps the index inside the three rows of the table above.
    if (index < 0 || index > 2) return;
    Label1->setText(QString::fromUtf8(texts[index].label));
    Command1->setText(QString::fromUtf8(texts[index].command));
    // Index 1 offers what can still be added, so it reads the regulations not on the list; 0 and 2
    // read those on it. Both styles are read, so that a later change of style shows rows that fit
    // the processing.
    ui::guarded([&] {
        readList(1, index != 1);
        readList(2, index != 1);
    });
}

void frmMakesentaku::Command1_Click() {
    int branch = -1;
    for (int k = 0; k < 3; ++k)
        if (Option2[k]->isChecked()) branch = k;
    if (branch < 0) return;

    if (!Option1[0]->isChecked() && !Option1[1]->isChecked()) {
        ui::refuse(kNoStyleChosen);
        return;
    }
    // From here on gBunshoCode and gKiteiCode hold the choice; each branch below relies on them.
    if (!chooseRegulation()) return;

    ui::guarded([&] {
        db::Connection& conn = companyConnection();
        switch (branch) {
            case 0:
                // The flag is raised before the row view is built, since that view reads it.
                // Nothing after Unload touches a member of this window; keep it so.
                gSubSaiHyouji = true;
                Unload();
                ui::handOver(composition::makeMakesentakuSub);
                return;
            case 1:
                composition::putOnList(conn, gBunshoCode, gKiteiCode);
                // The window still shows the regulations not on the list, so it is read with
                // false. Only the changed style is read: code "2" refills DataList2.
                readList(gBunshoCode.toInt(), false);
                return;
            case 2:
                // The question is asked only when a composition would be deleted; otherwise the
                // regulation goes off the list at once. A no leaves before anything is changed.
                if (composition::takingOffDeletesComposition(conn, gBunshoCode, gKiteiCode) && !takingOffConfirmed())
                    return;
                composition::takeOffList(conn, gBunshoCode, gKiteiCode);
                readList(gBunshoCode.toInt(), true);
                return;
        }
    });
}

void frmMakesentaku::Command2_Click() { Unload(); }

void frmMakesentaku::Command3_Click() { ui::showHelp(200); }

// The globals are written before the check, so a refused choice leaves gKiteiCode empty and
// callers must stop on false. With the second style checked and a row bound to code 7, they become
// "2" and "7".
bool frmMakesentaku::chooseRegulation() {
    ui::DataList* list = Option1[1]->isChecked() ? DataList2 : DataList1;
    gBunshoCode = Option1[1]->isChecked() ? QStringLiteral("2") : QStringLiteral("1");
    gKiteiCode = list->BoundText();
    if (!gKiteiCode.isEmpty()) return true;
    ui::refuse(kNoRegulationChosen);
    list->setFocus();
    return false;
}

bool frmMakesentaku::takingOffConfirmed() {
    // Picks the list by the same test as chooseRegulation, so the name in the question belongs to
    // the codes in the globals.
    const ui::DataList* list = Option1[1]->isChecked() ? DataList2 : DataList1;
    const QString question = composition::takingOffNote(quotedValue(list->text())) +
                             QStringLiteral("\r\rリストから外しますか？");
    return ui::askBeforeLosing(question, QStringLiteral("リストから外す確認"), ui::Icon::Exclamation, this);
}

void frmMakesentaku::excelList(composition::PlaceholderList list) {
    // placeholderListCommand returns something callable, which is called at once with the kind of
    // list and the two codes; after a refused choice nothing is called.
    if (chooseRegulation()) composition::placeholderListCommand()(list, gBunshoCode, gKiteiCode);
}

void frmMakesentaku::Command4_Click() { excelList(composition::PlaceholderList::Basic); }
void frmMakesentaku::Command5_Click() { excelList(composition::PlaceholderList::Phrases); }
void frmMakesentaku::Command6_Click() { excelList(composition::PlaceholderList::References); }
void frmMakesentaku::Command7_Click() { excelList(composition::PlaceholderList::Templates); }

}  // namespace composition
