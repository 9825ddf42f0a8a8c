#include "composition/RowView.h"

#include <QButtonGroup>
#include <QPalette>
#include <algorithm>
#include <cmath>
#include <optional>

#include "globals/Globals.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Failure.h"
#include "platform/ui/Help.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/Modal.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Twips.h"

namespace composition {

int cellsX(double units) { return static_cast<int>(std::lround(units * 120.0 / ui::kTwipsPerPixel)); }
int cellsY(double units) { return static_cast<int>(std::lround(units * 240.0 / ui::kTwipsPerPixel)); }

namespace {

constexpr int kAreaBorderPx = 2;  // the row area's sunken border, each side (60 twips in all)

// Horizontal places and widths of the line controls, in character cells.
constexpr double kComboLeft = 0, kComboWidth = 14.125;
constexpr double kOptionLeft = 14.5, kOptionWidth = 2.125;
constexpr double kKindLeft = 16.5, kKindWidth = 3.625;
constexpr double kCodeLeft = 20.5, kCodeWidth = 3.625;
constexpr double kTextLeft = 24.5, kTextFirstWidth = 51.125, kTextWidth = 61.625;

void fill(QWidget* w, const QColor& c) {
    QPalette p = w->palette();
    p.setColor(QPalette::Window, c);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

}  // namespace

const RowKind* rowKindOf(company::RowView view, const QString& shubetsu) {
    const company::Level* l = company::levelOf(shubetsu);
    return l && l->rowView == view ? l : nullptr;
}

QString elementText(company::Kind kind, const company::ElementKey& key) {
    const company::Level& l = company::level(kind);
    db::Recordset rs = company::dictionaryPieces(companyConnection(), kind, key);
    if (rs.isEmpty()) {
        // The preamble's code is always the same and names nothing.
        const QString what = l.fixedCode.isEmpty() ? l.table + QLatin1Char(' ') + key.code(kind) : l.table;
        throw db::DbError(QStringLiteral("ディクショナリに%1がありません。").arg(what));
    }
    rs.MoveFirst();
    return rs.text(l.textColumn);
}

QString styleName(const QString& bunshoCode) {
    db::Recordset rs = companyConnection().query(QStringLiteral("select * from 文章形式 where Code = ? Order by Cint(Code)"),
                                    {bunshoCode});
    if (rs.isEmpty()) throw db::DbError(QStringLiteral("ディクショナリに文章形式がありません。"));
    rs.MoveFirst();
    return rs.text(QStringLiteral("文章形式"));
}

void setTextColour(QWidget* w, const QColor& c) {
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, c);
    w->setPalette(p);
}

QString headerValueStyle() {
    return QStringLiteral("QLabel { color: rgb(128, 0, 0); border: 1px solid black; padding-left: 2px; }");
}

RowViewForm::RowViewForm(QWidget* parent, int pictureTop, int pictureHeight, int scrollFrom)
    : ui::Form(parent), m_scrollFrom(scrollFrom) {
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setStepsAsideForChildren(true);
    QFont f = font();
    f.setPointSize(9);
    setFont(f);

    Picture1 = new QFrame(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Picture1->setLineWidth(kAreaBorderPx);
    ui::setTwipsGeometry(Picture1, 60, pictureTop, 10455, pictureHeight);
    m_area = new QWidget(Picture1);
    m_area->setGeometry(kAreaBorderPx, kAreaBorderPx, Picture1->width() - 2 * kAreaBorderPx,
                        Picture1->height() - 2 * kAreaBorderPx);

    VScroll1 = new QScrollBar(Qt::Vertical, this);
    VScroll1->setObjectName(QStringLiteral("VScroll1"));
    ui::setTwipsGeometry(VScroll1, 10500, pictureTop, 255, pictureHeight);
    VScroll1->setRange(0, 0);
    VScroll1->setSingleStep(1);
    VScroll1->setPageStep(6);
    connect(VScroll1, &QScrollBar::valueChanged, this, [this] { VScroll1_Change(); });

    Label6 = new QLabel(QStringLiteral("Code"), this);
    Label6->setObjectName(QStringLiteral("Label6"));
    Label6->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    Command1 = new QPushButton(QStringLiteral("処理(&P)"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command2 = new QPushButton(QStringLiteral("閉じる(&C)"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command3 = ui::makeHelpButton(this);
    Command3->setObjectName(QStringLiteral("Command3"));
    for (QPushButton* b : {Command1, Command2}) b->setAutoDefault(false);
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });

    m_group = new QButtonGroup(this);
    m_group->setExclusive(true);
    createLine(0);
}

void RowViewForm::Form_Load() {
    ui::placeOverMain(this);
    m_selection = Selection::fromGlobals();
    if (!reloadFlag()) return;
    ui::guarded(
        [&] {
            ui::HourglassGuard hourglass;
            companyConnection();
            loadRows();
            gSentakuGyou = 0;
        },
        [&] { Command1->setEnabled(false); });
}

void RowViewForm::Form_Activate() {
    ui::setHourglass(false);
    ui::placeOverMain(this);
}

void RowViewForm::buildLines(const db::Recordset& rows, QLabel* noData) {
    m_rowCount = rows.RecordCount();
    const int n = m_rowCount;
    if (n == 0) {
        setEmptyLook();
        noData->setVisible(true);
        Command1->setEnabled(false);
    } else {
        if (n < m_scrollFrom) VScroll1->setVisible(false);
        sizeFirstLine();
        fillLine(0, rows, 0);
        for (int i = 1; i < n; ++i) {
            createLine(i);
            fillLine(i, rows, i);
        }
    }
    setUpScrollBar(n);
    placeAllLines();
    if (n > 0) {
        Option1[0]->setChecked(true);
        Option1_Click(0);
    }
}

bool RowViewForm::isContinuation(int i, const QString& ketsugou) const {
    if (i == 0) return false;
    const std::optional<int> piece = company::pieceNumber(ketsugou);
    if (!piece) throw db::DbError(QStringLiteral("結合 '%1' が数値ではありません。").arg(ketsugou));
    return *piece > 1;
}

void RowViewForm::showLine(int i, const QString& text, const QString& ownCode, bool ownCodeShown) {
    Label11[i]->setText(text);
    Label50[i]->setText(ownCode);
    Label50[i]->setVisible(ownCodeShown);
    for (QWidget* w : std::initializer_list<QWidget*>{DataCombo1[i], Option1[i], Label20[i], Label11[i]})
        w->setVisible(true);
}

void RowViewForm::closeAndShow(QDialog* (*factory)()) {
    Unload();
    ui::handOver(factory);
}

void RowViewForm::refuse(const QString& text, const QString& title) {
    ui::MsgBox(text, ui::Buttons::OK, ui::Icon::Critical, title);
}

bool RowViewForm::confirm(const QString& text, const QString& title) {
    return ui::MsgBox(text, ui::Buttons::YesNo, ui::Icon::None, title) == ui::Answer::Yes;
}

void RowViewForm::Command1_Click() {
    ui::guarded([&] {
        companyConnection();
        const int i = gSentakuGyou;
        if (i < 0 || i >= knownLines()) return;
        const QString code = actionCode(i);
        if (code.isEmpty()) {
            refuse(QStringLiteral("処理方法を指定してください。"), QStringLiteral("処理方法の指定"));
            return;
        }
        runAction(i, code);
    });
}

void RowViewForm::Command3_Click() { ui::showHelp(helpContextId()); }

double RowViewForm::innerHeightUnits() const {
    return (ui::toTwips(Picture1->height()) - 2.0 * ui::toTwips(kAreaBorderPx)) / 240.0;
}

void RowViewForm::createLine(int i) {
    auto* combo = new ui::DataCombo(m_area);
    combo->setObjectName(QStringLiteral("DataCombo1_%1").arg(i));
    auto* kind = new QLabel(m_area);
    kind->setObjectName(QStringLiteral("Label20_%1").arg(i));
    kind->setAlignment(Qt::AlignCenter);
    auto* text = new QLabel(m_area);
    text->setObjectName(QStringLiteral("Label11_%1").arg(i));
    text->setFrameStyle(QFrame::Box | QFrame::Plain);
    text->setLineWidth(1);
    text->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    text->setIndent(2);
    text->setTextFormat(Qt::PlainText);
    fill(text, Qt::white);
    auto* option = new QRadioButton(m_area);
    option->setObjectName(QStringLiteral("Option1_%1").arg(i));
    m_group->addButton(option, i);
    auto* code = new QLabel(m_area);
    code->setObjectName(QStringLiteral("Label50_%1").arg(i));
    code->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    DataCombo1.push_back(combo);
    Label20.push_back(kind);
    Label11.push_back(text);
    Option1.push_back(option);
    Label50.push_back(code);

    // A new element takes the size of element 0 as it is now.
    const int w11 = i == 0 ? cellsX(kTextFirstWidth) : Label11[0]->width();
    combo->setGeometry(cellsX(kComboLeft), 0, cellsX(kComboWidth), cellsY(1.125));
    option->setGeometry(cellsX(kOptionLeft), 0, cellsX(kOptionWidth), cellsY(1.0));
    kind->setGeometry(cellsX(kKindLeft), 0, cellsX(kKindWidth), cellsY(1.0));
    code->setGeometry(cellsX(kCodeLeft), 0, cellsX(kCodeWidth), cellsY(1.0));
    text->setGeometry(cellsX(kTextLeft), 0, w11, cellsY(1.0));
    placeLine(i, 0);
    connect(option, &QRadioButton::clicked, this, [this, i] { Option1_Click(i); });
}

void RowViewForm::setEmptyLook() {
    for (QWidget* w : std::initializer_list<QWidget*>{DataCombo1[0], Option1[0], Label20[0], Label50[0], Label11[0]})
        w->setVisible(false);
    VScroll1->setVisible(false);
}

void RowViewForm::sizeFirstLine() {
    DataCombo1[0]->setGeometry(cellsX(kComboLeft), cellsY(0), cellsX(kComboWidth), cellsY(1.125));
    Label20[0]->setGeometry(cellsX(kKindLeft), cellsY(0.125), cellsX(kKindWidth), cellsY(1.0));
    Label11[0]->setGeometry(cellsX(kTextLeft), cellsY(0.125), cellsX(kTextFirstWidth), cellsY(1.0));
    Option1[0]->setGeometry(cellsX(kOptionLeft), cellsY(0.125), cellsX(kOptionWidth), cellsY(1.0));
    Label50[0]->setGeometry(cellsX(kCodeLeft), cellsY(0.25), cellsX(kCodeWidth), cellsY(1.0));
}

void RowViewForm::showKind(int i, const RowKind* kind) {
    QLabel* l = Label20[i];
    if (!kind) {
        l->clear();
        l->setAutoFillBackground(false);
        return;
    }
    l->setText(kind->caption);
    fill(l, kind->colour);
    if (kind->captionPointSize > 0) {
        QFont f = l->font();
        f.setPointSize(kind->captionPointSize);
        l->setFont(f);
    }
}

void RowViewForm::setUpScrollBar(int n) {
    if (n < m_scrollFrom) VScroll1->setVisible(false);
    // n + 2 - the inner height, to the nearest whole number, halves to even.
    const double max = std::nearbyint(n + 2 - innerHeightUnits());
    VScroll1->setRange(0, std::max(0, static_cast<int>(max)));
    VScroll1->setPageStep(6);
}

void RowViewForm::placeLine(int i, int v) {
    const double top = kLineHeight * (i - v);
    DataCombo1[i]->move(DataCombo1[i]->x(), cellsY(top));
    Option1[i]->move(Option1[i]->x(), cellsY(top + 0.125));
    Label20[i]->move(Label20[i]->x(), cellsY(top + 0.125));
    Label11[i]->move(Label11[i]->x(), cellsY(top + 0.125));
    Label50[i]->move(Label50[i]->x(), cellsY(top + 0.25));
}

void RowViewForm::placeAllLines() {
    const int v = VScroll1->value();
    for (int i = 0; i < m_rowCount && i < builtLines(); ++i) {
        placeLine(i, v);
        Label11[i]->resize(cellsX(kTextWidth), Label11[i]->height());
    }
}

void RowViewForm::VScroll1_Change() {
    if (m_rowCount >= m_scrollFrom) {
        const int v = VScroll1->value();
        for (int i = 0; i < m_rowCount && i < builtLines(); ++i) placeLine(i, v);
    }
    VScroll1->setPageStep(6);
}

QString RowViewForm::actionCode(int line) const {
    if (line < 0 || line >= builtLines()) return QString();
    return DataCombo1[line]->BoundText();
}

void RowViewForm::Option1_Click(int /*index*/) {
    // A failure here (the action list cannot be read) is reported like the window's others.
    ui::guarded([&] { selectLines(); });
}

void RowViewForm::selectLines() {
    db::Connection& conn = companyConnection();
    const int n = std::min(m_rowCount, builtLines());
    for (int i = 0; i < n; ++i) {
        ui::DataCombo* combo = DataCombo1[i];
        if (Option1[i]->isChecked()) {
            combo->setVisible(true);
            if (const RowKind* kind = lineKind(i)) {
                QString in;
                QVariantList params{kind->shubetsu};
                for (const QString& code : kind->actionCodes) {
                    in += in.isEmpty() ? QStringLiteral("?") : QStringLiteral(",?");
                    params << code;
                }
                db::Recordset actions = conn.query(
                    QStringLiteral("select * from 作成データ選択肢 where 種別 = ? and Code in (") + in +
                        QStringLiteral(") Order by Cint(Code)"),
                    params);
                combo->setRowSource(actions, QStringLiteral("選択肢"), QStringLiteral("Code"));
            } else {
                combo->clearRows();
            }
            combo->clearText();
            gSentakuGyou = i;
        } else {
            combo->setVisible(false);
            combo->clearText();
        }
    }
}

}  // namespace composition
