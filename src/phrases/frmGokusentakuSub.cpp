/*
 * Builds the window that narrows a regulation down to one article and hands that article to
 * frmGokusentaku_01. The constructor makes the controls and gives the cascading lists their
 * filter, their article reader and a callback; Form_Load then puts the lists under gBunshoCode and
 * gKiteiCode, which must be set before the window loads. The choice travels on through globals:
 * Command1_Click writes gShoCode, gJoCode and gGokuSubFlag, and the next window reads them as it
 * loads.
 */
#include "phrases/frmGokusentakuSub.h"

#include "company/CascadingLists.h"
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
#include "platform/ui/Twips.h"

namespace phrases {

using company::CascadingLists;

namespace {

// The chapter and the article list: captions and Codes in plain text.
const CascadingLists::Layout kListRows{.top = 1200,
                                       .step = 480,
                                       .caption = {120, 30, 1200, 255},
                                       .code = {6360, 30, 700, 255},
                                       .list = {1380, 0, 4800, 315},
                                       .framedCodes = false,
                                       .visibleItems = 10};
// Rows are addressed by kind, not by a fixed number; the callbacks below compare their k with the
// same values.
int chapters() { return CascadingLists::rowOfKind(company::Kind::Chapter); }
int articles() { return CascadingLists::rowOfKind(company::Kind::Article); }

QLabel* makeLabel(QWidget* parent, const char* name, const QString& text, int left, int top, int width) {
    return ui::make<QLabel>(parent, name, {left, top, width, 255}, text);
}

QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption, int left, int top, int width) {
    auto* b = ui::make<QPushButton>(parent, name, {left, top, width, 435}, caption);
    // A push button in a QDialog is auto-default, so Enter could press it; here Enter has to stay
    // free for moving between the fields.
    b->setAutoDefault(false);
    return b;
}

db::Connection& connection() { return companyConnection(); }

}  // namespace

frmGokusentakuSub::frmGokusentakuSub(QWidget* parent) : ui::Form(parent) {
    setObjectName(QStringLiteral("frmGokusentakuSub"));
    setWindowTitle(QStringLiteral("語句設定（条の指定）"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setStepsAsideForChildren(true);
    setHelpContextId(310);
    ui::setTwipsGeometry(this, 0, 0, 7800, 4140);
    // Fixes the size the twips geometry has just given, so it has to come after that call.
    setFixedSize(size());

    Label11 = makeLabel(this, "Label11", QString(), 120, 180, 6600);
    ui::setTextColour(Label11, QColor(0, 0, 255));
    Label4 = makeLabel(this, "Label4", QStringLiteral("規則・規程:"), 120, 600, 1200);
    Label10 = makeLabel(this, "Label10", QString(), 1380, 600, 4800);
    Label10->setStyleSheet(ui::headerValueStyle());
    Label8 = makeLabel(this, "Label8", QStringLiteral("Code"), 6360, 930, 700);
    Label4->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_lists = new CascadingLists(this, chapters(), articles(), kListRows);
    m_lists->showRows(articles());
    // The rows and their widgets come from m_lists; the members only point at them under the
    // form's own names. Label7[0] has no widget and stays null.
    Label2 = m_lists->row(chapters()).caption;
    Label3 = m_lists->row(articles()).caption;
    DataCombo2 = m_lists->row(chapters()).list;
    DataCombo3 = m_lists->row(articles()).list;
    Label7[1] = m_lists->row(chapters()).code;
    Label7[2] = m_lists->row(articles()).code;
    Label2->setObjectName(QStringLiteral("Label2"));
    Label3->setObjectName(QStringLiteral("Label3"));
    Label7[1]->setObjectName(QStringLiteral("Label7_1"));
    Label7[2]->setObjectName(QStringLiteral("Label7_2"));
    // The chapters in the document; the articles of the chosen one that carry phrases, through
    // the work table rebuilt each time the list is entered.
    m_lists->setNarrowing([](int k) {
        db::Where inDocument;
        // Only the chapter row is filtered here. The article row gets an empty condition, since
        // its reader below selects its own rows.
        if (k == chapters()) inDocument.raw(db::quoted(company::chosenColumn()) + QStringLiteral(" = 1"));
        return inDocument;
    });
    m_lists->setReader(articles(), [](db::Connection& c, const company::ElementKey& chapter) {
        ui::HourglassGuard hourglass;
        phrases::rebuildArticleTable(c, chapter.bunshoCode, chapter.kiteiCode, chapter.shoCode);
        // The work table must be rebuilt before this query, or it would list the articles of an
        // earlier chapter. Cint orders the codes as numbers: as text "10" would stand before "9".
        // A code that is no number makes the query fail.
        return c.query(QStringLiteral("select * from %1 order by Cint(%2)")
                           .arg(db::quoted(company::phraseArticlesTable()), db::quoted(company::ownCodeColumn())));
    });
    // For the article row the code passed in is its parent's, the chapter, so it goes to gShoCode
    // and not to gJoCode.
    connect(m_lists, &CascadingLists::parentStored, this, [](int k, const QString& code) {
        if (k == articles()) gShoCode = code;
    });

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
    // before the article list, and Enter moves on as Tab does, from the article list too.
    for (ui::DataCombo* c : {DataCombo2, DataCombo3}) c->setFocusPolicy(Qt::ClickFocus);
    setTabOrder(DataCombo3, Command1);
    setTabOrder(Command1, Command2);
    ui::enterMovesToNext(DataCombo3);

    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
}

void frmGokusentakuSub::Form_Load() {
    ui::placeOverMain(this);
    // The chapter code is left empty: only the style and the regulation are settled at this point.
    m_lists->setAbove(company::ElementKey::fromCodes(gBunshoCode, gKiteiCode, {}));
    ui::guarded([&] {
        db::Connection& c = connection();
        Label11->setText(CascadingLists::instruction(chapters(), articles()));
        const QString name = phrases::regulationName(c, gBunshoCode, gKiteiCode);
        Label10->setText(name);
        const int n = phrases::tantoushaCount(c, gBunshoCode, gKiteiCode);
        // The codes are compared as text, so only exactly "34" or "32" shows the frame. With a
        // count of 3 the label reads the regulation's name followed by には「担当者」の設定が3ヶ所あります。
        const bool notice = gKiteiCode == QStringLiteral("34") || gKiteiCode == QStringLiteral("32");
        Frame1->setVisible(notice);
        if (notice)
            Label1->setText(name + QStringLiteral("には「担当者」の設定が") + QString::number(n) +
                            QStringLiteral("ヶ所あります。"));
        // Last in the guarded block: if a read above throws, this is not reached and the lists
        // keep the click-only focus set in the constructor.
        for (ui::DataCombo* list : {DataCombo2, DataCombo3}) list->setFocusPolicy(Qt::StrongFocus);
    });
}

void frmGokusentakuSub::Form_Activate() {
    ui::setHourglass(false);
    ui::placeOverMain(this);
}

void frmGokusentakuSub::Command1_Click() {
    if (!m_lists->requireChoices(articles(), false)) return;
    ui::guarded([&] {
        // All three globals must be set before the next window loads, as it finds its article
        // through them. The flag makes it offer the Word preview, though an article without
        // phrases hides that button again.
        gShoCode = m_lists->value(chapters());
        gJoCode = m_lists->value(articles());
        gGokuSubFlag = true;
        ui::showModal(new frmGokusentaku_01);
    });
}

void frmGokusentakuSub::Command2_Click() { Unload(); }

void frmGokusentakuSub::Command3_Click() { ui::showHelp(310); }

}  // namespace phrases
