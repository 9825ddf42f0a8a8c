#include "phrases/frmGokusentakuSub.h"

#include "company/Levels.h"
#include "globals/Globals.h"
#include "phrases/Goku.h"
#include "phrases/frmGokusentaku_01.h"
#include "platform/db/Recordset.h"
#include "platform/db/Rows.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Failure.h"
#include "platform/ui/Fields.h"
#include "platform/ui/Help.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/Modal.h"
#include "platform/ui/Refusal.h"
#include "platform/ui/Twips.h"

namespace phrases {

namespace {

QLabel* makeLabel(QWidget* parent, const char* name, const QString& text, int left, int top, int width) {
    return ui::make<QLabel>(parent, name, {left, top, width, 255}, text);
}

QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption, int left, int top, int width) {
    auto* b = ui::make<QPushButton>(parent, name, {left, top, width, 435}, caption);
    b->setAutoDefault(false);
    return b;
}

void refuse(const QString& text) { ui::refuse({text, QStringLiteral("未指定")}); }

db::Connection& connection() { return companyConnection(); }

}  // namespace

frmGokusentakuSub::frmGokusentakuSub(QWidget* parent) : ui::Form(parent) {
    setObjectName(QStringLiteral("frmGokusentakuSub"));
    setWindowTitle(QStringLiteral("語句設定（条の指定）"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setStepsAsideForChildren(true);
    setHelpContextId(310);
    ui::setTwipsGeometry(this, 0, 0, 7800, 4140);
    setFixedSize(size());

    Label11 = makeLabel(this, "Label11", QString(), 120, 180, 6600);
    ui::setTextColour(Label11, QColor(0, 0, 255));
    Label4 = makeLabel(this, "Label4", QStringLiteral("規則・規程:"), 120, 600, 1200);
    Label10 = makeLabel(this, "Label10", QString(), 1380, 600, 4800);
    Label10->setStyleSheet(ui::headerValueStyle());
    Label8 = makeLabel(this, "Label8", QStringLiteral("Code"), 6360, 930, 700);
    Label2 = makeLabel(this, "Label2", QStringLiteral("章:"), 120, 1230, 1200);
    Label3 = makeLabel(this, "Label3", QStringLiteral("条:"), 120, 1710, 1200);
    for (QLabel* l : {Label4, Label2, Label3}) l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    DataCombo2 = ui::make<ui::DataCombo>(this, "DataCombo2", {1380, 1200, 4800, 315});
    DataCombo3 = ui::make<ui::DataCombo>(this, "DataCombo3", {1380, 1680, 4800, 315});
    Label7[1] = makeLabel(this, "Label7_1", QString(), 6360, 1230, 700);
    Label7[2] = makeLabel(this, "Label7_2", QString(), 6360, 1710, 700);

    Frame1 = ui::make<QGroupBox>(this, "Frame1", {120, 2220, 7560, 1140});
    Frame1->setStyleSheet(QStringLiteral("QGroupBox { background-color: rgb(0, 128, 0); border: none; } "
                                         "QLabel { color: white; }"));
    Label1 = makeLabel(Frame1, "Label1", QString(), 180, 180, 7200);
    Label5 = makeLabel(Frame1, "Label5", QStringLiteral("一括変換する場合はこのボタンを押してください。"), 180, 690, 4920);
    Command4 = makeButton(Frame1, "Command4", QStringLiteral("まとめて変換(&M)"), 5280, 600, 2100);

    Command1 = makeButton(this, "Command1", QStringLiteral("次へ(&N)"), 3720, 3540, 1935);
    Command2 = makeButton(this, "Command2", QStringLiteral("閉じる(&C)"), 5760, 3540, 1935);
    ui::setCausesValidation(Command2, false);
    Command3 = ui::makeHelpButton(this);
    Command3->setObjectName(QStringLiteral("Command3"));
    ui::setTwipsGeometry(Command3, 7005, 60, 675, 675);

    // The lists are tab stops only once the window has loaded; the chapter list comes right
    // before the article list, and Enter moves on as Tab does.
    for (ui::DataCombo* c : {DataCombo2, DataCombo3}) c->setFocusPolicy(Qt::ClickFocus);
    setTabOrder(DataCombo2, DataCombo3);
    setTabOrder(DataCombo3, Command1);
    setTabOrder(Command1, Command2);
    ui::enterMovesToNext(DataCombo2);
    ui::enterMovesToNext(DataCombo3);

    connect(DataCombo2, &ui::DataCombo::GotFocus, this, [this] { DataCombo2_GotFocus(); });
    connect(DataCombo2, &ui::DataCombo::Change, this, [this] { DataCombo2_Change(); });
    connect(DataCombo3, &ui::DataCombo::GotFocus, this, [this] { DataCombo3_GotFocus(); });
    connect(DataCombo3, &ui::DataCombo::Change, this, [this] { DataCombo3_Change(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
}

void frmGokusentakuSub::Form_Load() {
    ui::placeOverMain(this);
    ui::guarded([&] {
        db::Connection& c = connection();
        Label11->setText(QStringLiteral("「章」と「条」を指定してください"));
        const QString name = phrases::regulationName(c, gBunshoCode, gKiteiCode);
        Label10->setText(name);
        const int n = phrases::tantoushaCount(c, gKiteiCode);
        const bool notice = gKiteiCode == QStringLiteral("34") || gKiteiCode == QStringLiteral("32");
        Frame1->setVisible(notice);
        if (notice)
            Label1->setText(name + QStringLiteral("には「担当者」の設定が") + QString::number(n) +
                            QStringLiteral("ヶ所あります。"));
        for (ui::DataCombo* list : {DataCombo2, DataCombo3}) list->setFocusPolicy(Qt::StrongFocus);
    });
}

void frmGokusentakuSub::Form_Activate() {
    ui::setHourglass(false);
    ui::placeOverMain(this);
}

void frmGokusentakuSub::DataCombo2_GotFocus() {
    ui::guarded([&] {
        const company::Level& chapter = company::level(company::Kind::Chapter);
        db::Where chosen;
        chosen.raw(db::quoted(company::chosenColumn()) + QStringLiteral(" = 1"));
        db::Recordset chapters = company::dictionaryChildHeads(
            connection(), company::Kind::Chapter, company::ElementKey::fromCodes(gBunshoCode, gKiteiCode, {}), chosen);
        DataCombo2->setRowSource(chapters, chapter.textColumn, company::ownCodeColumn());
        DataCombo2->clearText();
        Label7[1]->clear();
        DataCombo3->clearText();
        Label7[2]->clear();
    });
}

void frmGokusentakuSub::DataCombo2_Change() { Label7[1]->setText(DataCombo2->BoundText()); }

void frmGokusentakuSub::DataCombo3_GotFocus() {
    if (DataCombo2->BoundText().isEmpty()) {
        refuse(QStringLiteral("「章」を指定してください"));
        DataCombo2->setFocus();
        return;
    }
    ui::guarded(ui::CancelReport::DescriptionFirst, [&] {
        db::Connection& c = connection();
        ui::HourglassGuard hourglass;
        gShoCode = DataCombo2->BoundText();
        Label7[1]->setText(gShoCode);
        phrases::rebuildArticleTable(c, gBunshoCode, gKiteiCode, gShoCode);
        const QString code = company::ownCodeColumn();
        db::Recordset articles = c.query(QStringLiteral("select * from %1 order by Cint(%2)")
                                             .arg(db::quoted(company::phraseArticlesTable()), db::quoted(code)));
        DataCombo3->setRowSource(articles, company::level(company::Kind::Article).textColumn, code);
        DataCombo3->clearText();
        Label7[2]->clear();
    });
}

void frmGokusentakuSub::DataCombo3_Change() { Label7[2]->setText(DataCombo3->BoundText()); }

void frmGokusentakuSub::Command1_Click() {
    if (DataCombo2->BoundText().isEmpty()) {
        refuse(QStringLiteral("「章」を指定してください"));
        DataCombo2->setFocus();
        return;
    }
    if (DataCombo3->BoundText().isEmpty()) {
        refuse(QStringLiteral("「条」を指定してください"));
        DataCombo3->setFocus();
        return;
    }
    ui::guarded([&] {
        gShoCode = DataCombo2->BoundText();
        gJoCode = DataCombo3->BoundText();
        gGokuSubFlag = true;
        ui::showModal(new frmGokusentaku_01);
    });
}

void frmGokusentakuSub::Command2_Click() { Unload(); }

void frmGokusentakuSub::Command3_Click() { ui::showHelp(310); }

}  // namespace phrases
