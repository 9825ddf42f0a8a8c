#include "composition/frmMakesentaku_tsuika.h"

#include <QStyle>
#include <QStyleOptionGroupBox>
#include <algorithm>

#include "company/Levels.h"
#include "composition/CompositionWindows.h"
#include "composition/RowView.h"
#include "composition/Tuika.h"
#include "globals/Globals.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Failure.h"
#include "platform/ui/Help.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/Modal.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Refusal.h"
#include "platform/ui/Twips.h"

namespace composition {

namespace {
// The designed width of the chosen Code, in twips.
constexpr int kCodeLabelWidth = 375;
}  // namespace

frmMakesentaku_tsuika::frmMakesentaku_tsuika(QWidget* parent) : ui::Form(parent) {
    setObjectName(QStringLiteral("frmMakesentaku_tsuika"));
    setWindowTitle(QStringLiteral("追加"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setHelpContextId(210);
    // Client area of a fixed dialog of 7770 x 4770 twips (frame and caption taken off).
    ui::setTwipsGeometry(this, 0, 0, 7650, 4350);
    setFixedSize(size());

    Command1 = ui::make<QPushButton>(this, "Command1", {2820, 1980, 1995, 615}, QStringLiteral("追加(&A)"));
    Command2 = ui::make<QPushButton>(this, "Command2", {5580, 3660, 1995, 615}, QStringLiteral("閉じる(&C)"));
    Command3 = ui::makeHelpButton(this);
    Command3->setObjectName(QStringLiteral("Command3"));
    ui::setTwipsGeometry(Command3, {6900, 60, 675, 675});
    Command3->setStyleSheet(QStringLiteral("background-color: rgb(192, 192, 255);"));
    for (QPushButton* b : {Command1, Command2}) b->setAutoDefault(false);

    Label1 = ui::make<QLabel>(this, "Label1", {180, 1320, 4635, 195});
    ui::setTextColour(Label1, QColor(0x00, 0x00, 0xFF));
    DataCombo1 = ui::make<ui::DataCombo>(this, "DataCombo1", {120, 1560, 7395, 300});
    Frame1 = ui::make<QGroupBox>(this, "Frame1", {120, 120, 2835, 1035}, QStringLiteral("データ表示"));
    const struct {
        const char* caption;
        ui::TwipsRect place;
    } options[] = {
        {"すべて表示", {120, 240, 1335, 180}},
        {"未選択のデータのみ表示", {120, 480, 2355, 180}},
        {"ユーザー作成データのみ表示", {120, 720, 2595, 180}},
    };
    for (const auto& o : options)
        Option1.push_back(ui::make<QRadioButton>(Frame1, ui::element("Option1", static_cast<int>(Option1.size())),
                                                 o.place, QString::fromUtf8(o.caption)));
    Label50 = ui::make<QLabel>(this, "Label50", {6840, 1320, kCodeLabelWidth, 195});
    Label51 = ui::make<QLabel>(this, "Label51", {6300, 1320, 495, 195}, QStringLiteral("Code："));
    // Its caption is wider than designed on common fonts (the full-width colon was cut off):
    // it keeps its right edge, next to the Code, and grows to the left into the free space.
    const int captionWidth = std::max(Label51->width(), Label51->sizeHint().width());
    Label51->setGeometry(Label51->geometry().right() + 1 - captionWidth, Label51->y(), captionWidth,
                         Label51->height());
    placeOptionsBelowTheCaption();
    Option1[0]->setChecked(true);

    // Tab order: 追加, 閉じる, help, the list, the options.
    QWidget::setTabOrder(Command1, Command2);
    QWidget::setTabOrder(Command2, Command3);
    QWidget::setTabOrder(Command3, DataCombo1);
    QWidget::setTabOrder(DataCombo1, Option1[0]);
    QWidget::setTabOrder(Option1[0], Option1[1]);
    QWidget::setTabOrder(Option1[1], Option1[2]);

    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    // Esc and the close box lead back to the row view as 閉じる does.
    setCloseCommand(Command2);
    connect(DataCombo1, &ui::DataCombo::Change, this, [this] { DataCombo1_Change(); });
    for (int i = 0; i < static_cast<int>(Option1.size()); ++i)
        connect(Option1[i], &QRadioButton::clicked, this, [this, i] { Option1_Click(i); });
}

// The designed options start where common fonts still draw the frame's caption, and are lower
// than their text: they share the room below the caption evenly, each as high as it needs,
// keeping their designed left and width; the frame grows for them, down to the instruction
// at the most.
void frmMakesentaku_tsuika::placeOptionsBelowTheCaption() {
    QStyleOptionGroupBox frame;
    frame.initFrom(Frame1);
    frame.text = Frame1->title();
    frame.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    const QRect caption = Frame1->style()->subControlRect(QStyle::CC_GroupBox, &frame, QStyle::SC_GroupBoxLabel, Frame1);
    const int top = caption.bottom() + 2;
    const int border = Frame1->style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
    int needed = 0;
    for (QRadioButton* o : Option1) needed = std::max({needed, o->height(), o->sizeHint().height()});
    const int n = static_cast<int>(Option1.size());
    const int tallest = Label1->y() - 2 - Frame1->y();
    Frame1->resize(Frame1->width(), std::clamp(top + n * needed + border, Frame1->height(), tallest));
    const int pitch = (Frame1->height() - border - top) / n;
    for (int i = 0; i < n; ++i) {
        QRadioButton* o = Option1[i];
        const int height = std::min(pitch, needed);
        o->setGeometry(o->x(), top + i * pitch + (pitch - height) / 2, o->width(), height);
    }
}

void frmMakesentaku_tsuika::Form_Load() {
    ui::placeOverMain(this);
    m_selection = Selection::fromGlobals();
    m_action = insertActionOf(m_selection);
    if (!m_action) return;
    // The preamble is one entry: only the whole list makes sense.
    if (m_action->kind == company::Kind::Preamble) {
        Option1[1]->setEnabled(false);
        Option1[2]->setEnabled(false);
    }
    fillList(0);
}

void frmMakesentaku_tsuika::fillList(int filter) {
    if (!m_action) return;
    const InsertAction& action = *m_action;
    ui::guarded(
        [&] {
            const db::Recordset rs = insertList(companyConnection(), action, static_cast<ListFilter>(filter),
                                                m_selection.target());
            DataCombo1->setRowSource(rs, company::level(action.kind).textColumn, company::ownCodeColumn());
            DataCombo1->clearText();
            DataCombo1->setVisible(true);
            Label1->setText(action.instruction());
            if (rs.isEmpty()) {
                ui::refuse({action.emptyListMessage(), QStringLiteral("ストックデータなし")});
                Command1->setEnabled(false);
            } else {
                Command1->setEnabled(true);
            }
        },
        {}, this);
}

// The designed label is narrower than a four-digit article Code on common fonts: it keeps its
// place and grows to the right, into the free space up to the dialog's edge, so that the
// whole Code shows.
void frmMakesentaku_tsuika::DataCombo1_Change() {
    Label50->setText(DataCombo1->BoundText());
    const int needed = Label50->fontMetrics().horizontalAdvance(Label50->text()) + 2 * Label50->margin() +
                       2 * Label50->frameWidth();
    Label50->resize(std::clamp(needed, ui::twips(kCodeLabelWidth), width() - Label50->x()), Label50->height());
}

void frmMakesentaku_tsuika::Option1_Click(int index) {
    if (index < 0 || index > 2) return;
    fillList(index);
}

void frmMakesentaku_tsuika::Command1_Click() {
    if (!m_action) return;
    const InsertAction& action = *m_action;
    const QString code = DataCombo1->BoundText();
    // Once an insertion got past its refusals (whether it then succeeded or failed), the
    // later windows of the composition see the element it was given.
    auto handOn = [&] {
        m_selection.key.setCode(action.kind, code);
        m_selection.toGlobals();
    };
    // An insertion that is taken back also says what went wrong, at every level.
    ui::guarded(
        ui::CancelReport::AlsoDescription,
        [&] {
            db::Connection& conn = companyConnection();
            InsertOutcome out;
            try {
                out = action.procedure(conn, m_selection.target(), code);
            } catch (const db::RolledBack&) {
                handOn();
                throw;
            }
            if (out) {
                ui::refuse(out);
                DataCombo1->setFocus();
                return;
            }
            handOn();
            ui::MsgBox(QStringLiteral("処理を終了しました。"), ui::Buttons::OK, ui::Icon::Information,
                       QStringLiteral("確認"));
            doneWith(Command1);
            ui::setHourglass(false);
        },
        {}, this);
}

void frmMakesentaku_tsuika::Command2_Click() {
    Unload();
    backToTheRowView();
}

void frmMakesentaku_tsuika::backToTheRowView() {
    if (!m_action) return;
    // The view comes back showing the row acted on, with what was inserted below it.
    RowViewForm::showOnReturn(m_selection.line);
    showRowViewAgain(company::level(m_action->row).rowView);
}

void frmMakesentaku_tsuika::Command3_Click() { ui::showHelp(210); }

}  // namespace composition
