#include "company/frmSekoubi.h"

#include <QApplication>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/checks.h"
#include "app/globals.h"
#include "company/CompanyPage.h"
#include "company/Sekoubi.h"
#include "company/companyWidgets.h"
#include "platform/db/Connection.h"
#include "platform/ui/DataBound.h"
#include "platform/ui/Failure.h"
#include "platform/ui/Fields.h"
#include "platform/ui/Help.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/twips.h"

using company::place;

namespace {
constexpr int kHelpId = 20;
constexpr int kClientWidth = 8505;
constexpr int kClientHeight = 4395;
const QString kInputError = QStringLiteral("入力エラー");

QPushButton* navButton(QWidget* parent, const char* name, const QString& text, int left) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    place(b, left, 45, 340, 330);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}
}  // namespace

frmSekoubi::frmSekoubi(QWidget* parent) : ui::Form(parent) {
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

    DataGrid1 = new ui::DataGrid(this);
    DataGrid1->setObjectName(QStringLiteral("DataGrid1"));
    place(DataGrid1, 120, 1080, 2400, 2340);

    Frame1 = company::control<QGroupBox>(this, "Frame1", 2700, 1020, 5685, 2400);
    const QString texts[] = {
        QStringLiteral("【規則・規程】"),
        QStringLiteral("一番古い日付は「新規作成年月日」、その後追加した日付は「改訂年月日」となります。"),
        QStringLiteral("【協約・協定】"),
        QStringLiteral("日付は「有効期間起算日」です。複数の日付を設定した場合は、一番新しい日付のみ有効となります。"),
    };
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

    picButtons = company::control<QFrame>(this, "picButtons", 0, kClientHeight - 840, kClientWidth, 420);
    auto cmd = [this](const char* name, const QString& text, int left) {
        auto* b = new QPushButton(text, picButtons);
        b->setObjectName(QString::fromLatin1(name));
        place(b, left, 45, 1095, 330);
        return b;
    };
    cmdAdd = cmd("cmdAdd", QStringLiteral("追加(&A)"), 60);
    cmdEdit = cmd("cmdEdit", QStringLiteral("編集(&E)"), 1215);
    cmdDelete = cmd("cmdDelete", QStringLiteral("削除(&D)"), 2370);
    cmdClose = cmd("cmdClose", QStringLiteral("閉じる(&C)"), 3525);
    cmdUpdate = cmd("cmdUpdate", QStringLiteral("更新(&U)"), 60);
    cmdCancel = cmd("cmdCancel", QStringLiteral("ｷｬﾝｾﾙ(&C)"), 1215);
    cmdUpdate->setVisible(false);
    cmdCancel->setVisible(false);

    picStatBox = company::control<QFrame>(this, "picStatBox", 0, kClientHeight - 420, kClientWidth, 420);
    cmdFirst = navButton(picStatBox, "cmdFirst", QStringLiteral("|◀"), 0);
    cmdPrevious = navButton(picStatBox, "cmdPrevious", QStringLiteral("◀"), 340);
    lblStatus = new QLabel(picStatBox);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    lblStatus->setFrameShape(QFrame::Panel);
    lblStatus->setFrameShadow(QFrame::Sunken);
    cmdNext = navButton(picStatBox, "cmdNext", QStringLiteral("▶"), 0);
    cmdLast = navButton(picStatBox, "cmdLast", QStringLiteral("▶|"), 0);
    layoutStatus();

    Command1 = company::makeHelpButton(this, kClientWidth - 795, 60, 675, 675);
    Command1->setObjectName(QStringLiteral("Command1"));

    m_binding = new ui::DataBinding(this);
    connect(m_binding, &ui::DataBinding::MoveComplete, this, [this] { rs1_MoveComplete(); });

    ui::selectAllOnFocus(Text1);
    ui::enterMovesToNext(Text1);
    ui::installValidator(Text1, [this] {
        bool failed = false;
        nyuuryoku_check(failed);
        return !failed;
    });
    ui::setCausesValidation(cmdCancel, false);
    ui::setCausesValidation(cmdClose, false);

    for (QWidget* w : std::initializer_list<QWidget*>{DataGrid1, cmdAdd, cmdEdit, cmdDelete, cmdClose, Command1})
        w->installEventFilter(this);

    connect(cmdAdd, &QPushButton::clicked, this, [this] { cmdAdd_Click(); });
    connect(cmdEdit, &QPushButton::clicked, this, [this] { cmdEdit_Click(); });
    connect(cmdUpdate, &QPushButton::clicked, this, [this] { cmdUpdate_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(cmdDelete, &QPushButton::clicked, this, [this] { cmdDelete_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
    connect(cmdFirst, &QPushButton::clicked, this, [this] { cmdFirst_Click(); });
    connect(cmdPrevious, &QPushButton::clicked, this, [this] { cmdPrevious_Click(); });
    connect(cmdNext, &QPushButton::clicked, this, [this] { cmdNext_Click(); });
    connect(cmdLast, &QPushButton::clicked, this, [this] { cmdLast_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
}

void frmSekoubi::Form_Load() {
    ui::placeOverMain(this);
    try {
        if (!gConn) throw db::DbError(QStringLiteral("会社のデータベースが開かれていません。"));
        rs1 = company::openSekoubi(*gConn, gKiteiCode);
        Label1[1]->setText(company::kiteiDisplayName(*gConn, gBunshoCode, gKiteiCode));
        m_binding->setRecordset(&rs1);
        m_binding->bind(Text1, QStringLiteral("年月日"));
        bindGrid();
        Text1->setEnabled(false);
        enableBrowsing(rs1.RecordCount() > 0);
        rs1_MoveComplete();
    } catch (const std::exception& e) {
        ui::MsgBox(ui::describe(e));
        ui::setHourglass(false);
        // Nothing is written from a window that did not load.
        Text1->setEnabled(false);
        for (QPushButton* b : {cmdAdd, cmdEdit, cmdDelete, cmdFirst, cmdPrevious, cmdNext, cmdLast}) b->setEnabled(false);
    }
}

void frmSekoubi::Form_Activate() {
    ui::setHourglass(false);
    ui::placeOverMain(this);
}

void frmSekoubi::layoutStatus() {
    // The status text takes the width that the four buttons leave.
    const int width = ui::toTwips(this->width());
    const int statusWidth = std::max(600, width - 3375);
    place(lblStatus, 690, 45, statusWidth, 330);
    const int nextLeft = statusWidth + 700;
    place(cmdNext, nextLeft, 45, 340, 330);
    place(cmdLast, nextLeft + 340, 45, 340, 330);
}

void frmSekoubi::resizeEvent(QResizeEvent* e) {
    ui::Form::resizeEvent(e);
    try {
        layoutStatus();
    } catch (...) {
    }
}

void frmSekoubi::bindGrid() {
    DataGrid1->setDataSource(m_binding);
    DataGrid1->setColumnWidthTwips(0, 0);
    DataGrid1->setColumnWidthTwips(1, 0);
    DataGrid1->setColumnWidthTwips(2, 0);
    DataGrid1->setColumnWidthTwips(3, 1500);
    DataGrid1->setColumnFormat(3, ui::DataGrid::dateFormat(QStringLiteral("yyyy/MM/dd")));
}

void frmSekoubi::enableBrowsing(bool hasRows) {
    for (QPushButton* b : {cmdEdit, cmdDelete, cmdFirst, cmdPrevious, cmdNext, cmdLast}) b->setEnabled(hasRows);
}

void frmSekoubi::SetButtons(bool b) {
    cmdAdd->setVisible(b);
    cmdEdit->setVisible(b);
    cmdDelete->setVisible(b);
    cmdClose->setVisible(b);
    cmdUpdate->setVisible(!b);
    cmdCancel->setVisible(!b);
    for (QPushButton* n : {cmdFirst, cmdPrevious, cmdNext, cmdLast}) n->setEnabled(b);
}

void frmSekoubi::rs1_MoveComplete() {
    if (rs1.isBOF())
        lblStatus->setText(QStringLiteral("Record: ") + QString::number(0));
    else if (!rs1.isEOF())
        lblStatus->setText(QStringLiteral("Record: ") + QString::number(rs1.AbsolutePosition()));
}

void frmSekoubi::nyuuryoku_check(bool& failed) {
    failed = false;
    const QString message = company::sekoubiCheckMessage(Text1->text());
    if (!message.isEmpty()) {
        ui::MsgBox(message, ui::Buttons::OK, ui::Icon::Critical, kInputError);
        failed = true;
    }
}

void frmSekoubi::reportFailure(const std::exception& e, bool inTransaction) {
    if (inTransaction)
        ui::MsgBox(QStringLiteral("処理中にエラーが発生しました。処理を取り消します。"), ui::Buttons::OK,
                   ui::Icon::Information, QStringLiteral("取消"));
    else
        ui::MsgBox(ui::describe(e));
    ui::setHourglass(false);
}

// ---------------------------------------------------------------------------------------
// Record commands

void frmSekoubi::cmdAdd_Click() {
    try {
        DataGrid1->setVisible(false);
        DataGrid1->setDataSource(nullptr);
        m_bookmark = (rs1.RecordCount() > 0 && !rs1.isEOF() && !rs1.isBOF()) ? rs1.Bookmark() : QVariant();
        rs1.AddNew();
        m_binding->refresh();
        lblStatus->setText(QStringLiteral("ﾚｺｰﾄﾞを追加します。"));
        m_addFlag = true;
        SetButtons(false);
        Text1->setEnabled(true);
        m_text = Text1->text();
        Text1->setFocus();
    } catch (const std::exception& e) {
        ui::MsgBox(ui::describe(e));
    }
}

void frmSekoubi::cmdEdit_Click() {
    try {
        DataGrid1->setDataSource(m_binding);
        DataGrid1->setVisible(false);
        lblStatus->setText(QStringLiteral("ﾚｺｰﾄﾞを編集します。"));
        m_bookmark = rs1.Bookmark();
        m_editFlag = true;
        SetButtons(false);
        Text1->setEnabled(true);
        Text1->setFocus();
        m_text = Text1->text();
    } catch (const std::exception& e) {
        ui::MsgBox(ui::describe(e));
    }
}

void frmSekoubi::cmdUpdate_Click() {
    bool inTrans = false;
    if (Text1->text().isEmpty()) {
        if (rs1.RecordCount() > 0) {
            ui::MsgBox(QStringLiteral("未入力は許されません。･･･年月日"), ui::Buttons::OK, ui::Icon::Critical, kInputError);
            Text1->setFocus();
        }
        return;
    }
    ui::setHourglass(true);
    try {
        if (!gConn) throw db::DbError(QStringLiteral("会社のデータベースが開かれていません。"));
        inTrans = true;
        company::storeSekoubi(*gConn, rs1, m_addFlag, gBunshoCode, gKiteiCode, Text1->text());
        inTrans = false;
        m_editFlag = false;
        m_addFlag = false;
        SetButtons(true);
        // Dates are listed in date order, also right after a change.
        rs1.Requery();
        bindGrid();
        DataGrid1->setVisible(true);
        enableBrowsing(rs1.RecordCount() > 0);
        Text1->setEnabled(false);
        if (m_bookmark.isValid() && rs1.RecordCount() > 0) {
            try {
                rs1.setBookmark(m_bookmark);
            } catch (const db::DbError&) {
                rs1.MoveFirst();
            }
        } else {
            rs1.MoveFirst();
        }
        m_binding->refresh();
        rs1_MoveComplete();
        ui::setHourglass(false);
    } catch (const std::exception& e) {
        if (inTrans) recoverAfterRollback();
        reportFailure(e, inTrans);
    }
}

void frmSekoubi::recoverAfterRollback() {
    // The store may have reached the snapshot before the transaction was rolled back.
    const bool lost = (m_addFlag && !rs1.addPending()) || (m_editFlag && rs1.editPending() == false);
    if (!lost) return;
    const QString typed = Text1->text();
    try {
        const QSignalBlocker block(m_binding);
        rs1.Requery();
        if (m_addFlag) {
            rs1.AddNew();
        } else if (m_bookmark.isValid()) {
            rs1.setBookmark(m_bookmark);
        }
    } catch (...) {
    }
    Text1->setText(typed);
}

void frmSekoubi::cmdCancel_Click() {
    try {
        Text1->setText(m_text);
    } catch (...) {
    }
    SetButtons(true);
    m_editFlag = false;
    m_addFlag = false;
    try {
        rs1.CancelUpdate();
    } catch (...) {
    }
    try {
        if (m_bookmark.isValid())
            rs1.setBookmark(m_bookmark);
        else
            rs1.MoveFirst();
    } catch (...) {
    }
    try {
        m_binding->refresh();
        rs1_MoveComplete();
    } catch (...) {
    }
    Text1->setEnabled(false);
    try {
        bindGrid();
        DataGrid1->setVisible(true);
    } catch (...) {
    }
}

void frmSekoubi::cmdDelete_Click() {
    bool inTrans = false;
    ui::setHourglass(true);
    try {
        const QString question = QStringLiteral(" ") + Text1->text() + QStringLiteral(" を削除しますか？");
        if (ui::MsgBox(question, ui::Buttons::YesNo, ui::Icon::None, QStringLiteral("削除の確認")) == ui::Answer::Yes) {
            if (!gConn) throw db::DbError(QStringLiteral("会社のデータベースが開かれていません。"));
            DataGrid1->setDataSource(m_binding);
            DataGrid1->setVisible(false);
            inTrans = true;
            if (rs1.RecordCount() == 1) {
                company::deleteSekoubi(*gConn, rs1);
                inTrans = false;
                rs1.Requery();
                m_binding->refresh();
                bindGrid();
                DataGrid1->setVisible(true);
                enableBrowsing(false);
                rs1_MoveComplete();
                ui::setHourglass(false);
                return;
            }
            company::deleteSekoubi(*gConn, rs1);
            inTrans = false;
            // The row after the deleted one, or the last row when it was the last.
            bindGrid();
            if (rs1.isEOF())
                rs1.MoveLast();
            else
                rs1.Move(0);
            DataGrid1->setVisible(true);
        }
        enableBrowsing(rs1.RecordCount() > 0);
        ui::setHourglass(false);
    } catch (const std::exception& e) {
        if (inTrans) {
            // The snapshot may have lost a row that the rollback kept.
            try {
                rs1.Requery();
                m_binding->refresh();
                rs1_MoveComplete();
            } catch (...) {
            }
        }
        reportFailure(e, inTrans);
    }
}

void frmSekoubi::cmdClose_Click() { Unload(); }

void frmSekoubi::Command1_Click() { ui::showHelp(kHelpId); }

// ---------------------------------------------------------------------------------------
// Navigation

void frmSekoubi::cmdFirst_Click() {
    try {
        if (!rs1.isBOF()) rs1.MoveFirst();
    } catch (const std::exception& e) {
        ui::MsgBox(ui::describe(e));
    }
}

void frmSekoubi::cmdLast_Click() {
    try {
        if (!rs1.isEOF()) rs1.MoveLast();
    } catch (const std::exception& e) {
        ui::MsgBox(ui::describe(e));
    }
}

void frmSekoubi::cmdNext_Click() {
    try {
        if (!rs1.isEOF()) rs1.MoveNext();
        if (rs1.isEOF() && rs1.RecordCount() > 0) {
            QApplication::beep();
            rs1.MoveLast();
        }
    } catch (const std::exception& e) {
        ui::MsgBox(ui::describe(e));
    }
}

void frmSekoubi::cmdPrevious_Click() {
    try {
        if (!rs1.isBOF()) rs1.MovePrevious();
        if (rs1.isBOF() && rs1.RecordCount() > 0) {
            QApplication::beep();
            rs1.MoveFirst();
        }
    } catch (const std::exception& e) {
        ui::MsgBox(ui::describe(e));
    }
}

void frmSekoubi::Form_KeyDown(int keyCode, Qt::KeyboardModifiers shift) {
    if (m_addFlag || m_editFlag) return;
    const bool ctrlOnly = shift == Qt::ControlModifier;
    switch (keyCode) {
        case Qt::Key_Escape: cmdClose_Click(); break;
        case Qt::Key_End: cmdLast_Click(); break;
        case Qt::Key_Home: cmdFirst_Click(); break;
        case Qt::Key_Up:
        case Qt::Key_PageUp:
            if (ctrlOnly)
                cmdFirst_Click();
            else
                cmdPrevious_Click();
            break;
        case Qt::Key_Down:
        case Qt::Key_PageDown:
            if (ctrlOnly)
                cmdLast_Click();
            else
                cmdNext_Click();
            break;
        default: break;
    }
}

namespace {
bool isNavigationKey(int k) {
    return k == Qt::Key_Escape || k == Qt::Key_End || k == Qt::Key_Home || k == Qt::Key_Up || k == Qt::Key_PageUp ||
           k == Qt::Key_Down || k == Qt::Key_PageDown;
}
}  // namespace

void frmSekoubi::keyPressEvent(QKeyEvent* e) {
    if (isNavigationKey(e->key())) {
        // Escape closes the window only while browsing.
        Form_KeyDown(e->key(), e->modifiers() & ~Qt::KeypadModifier);
        e->accept();
        return;
    }
    ui::Form::keyPressEvent(e);
}

bool frmSekoubi::eventFilter(QObject* o, QEvent* e) {
    // The window sees the navigation keys before the grid and the buttons do.
    if (e->type() == QEvent::KeyPress && o != Text1) {
        auto* ke = static_cast<QKeyEvent*>(e);
        if (isNavigationKey(ke->key())) {
            Form_KeyDown(ke->key(), ke->modifiers() & ~Qt::KeypadModifier);
            return true;
        }
    }
    return ui::Form::eventFilter(o, e);
}
