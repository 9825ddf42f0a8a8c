#include "composition/frmMakesentaku_kaijo.h"

#include <QFontMetrics>
#include <optional>

#include "composition/CompositionWindows.h"
#include "composition/Kaijo.h"
#include "composition/RowView.h"
#include "globals/Globals.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Failure.h"
#include "platform/ui/Help.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/MessageText.h"
#include "platform/ui/Modal.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Twips.h"

namespace composition {

frmMakesentaku_kaijo::frmMakesentaku_kaijo(QWidget* parent) : ui::Form(parent) {
    setObjectName(QStringLiteral("frmMakesentaku_kaijo"));
    setWindowTitle(QStringLiteral("解除"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setHelpContextId(211);

    // Client area of a fixed dialog of 7770 x 4770 twips (frame and caption taken off).
    ui::setTwipsGeometry(this, 0, 0, 7650, 4350);
    setFixedSize(size());
    // What 解除 will take out, named when the window loads, above the buttons.
    Label1 = ui::make<QLabel>(this, "Label1", {360, 840, 6960, 2640});
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Command1 = ui::make<QPushButton>(this, "Command1", {3480, 3600, 1935, 495}, QStringLiteral("解除(&K)"));
    Command2 = ui::make<QPushButton>(this, "Command2", {5520, 3600, 1935, 495}, QStringLiteral("閉じる(&C)"));
    Command3 = ui::makeHelpButton(this);
    Command3->setObjectName(QStringLiteral("Command3"));
    ui::setTwipsGeometry(Command3, {6900, 60, 675, 675});
    for (QPushButton* b : {Command1, Command2}) b->setAutoDefault(false);
    // The focus opens on 閉じる, so that Enter takes nothing out: 解除 is pressed on purpose.
    setTabOrder(Command2, Command1);
    setTabOrder(Command1, Command3);

    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    // Esc and the close box lead back to the row view as 閉じる does.
    setCloseCommand(Command2);
}

void frmMakesentaku_kaijo::Form_Load() {
    ui::placeOverMain(this);
    m_selection = Selection::fromGlobals();
    Command2->setFocus();
    const std::optional<company::Kind> kind = removedKind();
    // What cannot be named is not taken out.
    const bool named = kind && ui::guarded([&] {
        const RemovalNotice notice = removalNotice(companyConnection(), *kind, m_selection.target());
        showNotice(notice.before + ui::CR + ui::CR +
                   QStringLiteral("選択解除するときは［解除］を、やめるときは［閉じる］を押してください。"));
        m_done = notice.done + ui::CR + ui::CR +
                 QStringLiteral("［閉じる］を押すと、「%1」の画面に戻ります。").arg(rowViewTitle(company::level(*kind).rowView));
    });
    Command1->setEnabled(named);
}

void frmMakesentaku_kaijo::showNotice(const QString& notice) {
    // Broken where a reader would break them, as a message box breaks its lines.
    const QFontMetrics fm = Label1->fontMetrics();
    Label1->setText(ui::messageLines(notice, Label1->contentsRect().width(),
                                     [&fm](const QString& s) { return fm.horizontalAdvance(s); })
                        .join(QLatin1Char('\n')));
}

std::optional<company::Kind> frmMakesentaku_kaijo::removedKind() const {
    const std::optional<company::Kind> kind = m_selection.row;
    if (!kind || *kind == company::Kind::Title || *kind == company::Kind::Terminator) return std::nullopt;
    return kind;
}

void frmMakesentaku_kaijo::Command1_Click() {
    const std::optional<company::Kind> kind = removedKind();
    if (!kind) return;
    ui::guarded([&] {
        db::Connection& conn = companyConnection();
        ui::HourglassGuard hourglass;
        removeElement(conn, *kind, m_selection.target());
        hourglass.release();
        // The same element cannot be removed twice from one opening: the window says what it took
        // out, and 閉じる leads back.
        showNotice(m_done);
        doneWith(Command1);
        ui::MsgBox(QStringLiteral("処理を終了しました。"), ui::Buttons::OK, ui::Icon::Information,
                   QStringLiteral("確認"));
        ui::setHourglass(false);
    });
}

void frmMakesentaku_kaijo::Command2_Click() {
    Unload();
    backToTheRowView();
}

void frmMakesentaku_kaijo::backToTheRowView() {
    const std::optional<company::Kind> kind = removedKind();
    if (!kind) return;
    // The view comes back showing where the element was.
    RowViewForm::showOnReturn(m_selection.line);
    // Back to the view that lists the removed element's level, which reads its rows again.
    showRowViewAgain(company::level(*kind).rowView);
}

void frmMakesentaku_kaijo::Command3_Click() { ui::showHelp(211); }

}  // namespace composition
