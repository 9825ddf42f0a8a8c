#include "composition/frmMakesentakuSub.h"

#include "composition/CompositionWindows.h"
#include "globals/Globals.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Twips.h"

namespace composition {

using composition::RowKind;

using company::Kind;

namespace {

const RowKind* kindOf(const QString& shubetsu) { return composition::rowKindOf(company::RowView::Regulation, shubetsu); }

bool is(const frmMakesentakuSub::Line& line, Kind kind) { return line.shubetsu == company::kindCode(kind); }

}  // namespace

frmMakesentakuSub::frmMakesentakuSub(QWidget* parent) : RowViewForm(parent, 900, 5430, 21) {
    setObjectName(QStringLiteral("frmMakesentakuSub"));
    setWindowTitle(QStringLiteral("条までの設定"));
    setHelpContextId(201);
    ui::setTwipsGeometry(this, 0, 0, 10845, 7110);
    setFixedSize(size());

    Label10 = new QLabel(this);
    Label10->setObjectName(QStringLiteral("Label10"));
    Label10->setStyleSheet(composition::headerValueStyle());
    ui::setTwipsGeometry(Label10, 120, 420, 1335, 255);
    ui::setTwipsGeometry(Label6, 2520, 720, 495, 195);

    Label4 = new QLabel(QStringLiteral("※データがありません"), this);
    Label4->setObjectName(QStringLiteral("Label4"));
    composition::setTextColour(Label4, QColor(0x00, 0x00, 0xFF));
    ui::setTwipsGeometry(Label4, 120, 6660, 3195, 195);
    Label4->setVisible(false);

    ui::setTwipsGeometry(Command1, 6720, 6540, 1995, 495);
    ui::setTwipsGeometry(Command2, 8760, 6540, 1995, 495);
    ui::setTwipsGeometry(Command3, 10080, 60, 675, 675);
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
}

const RowKind* frmMakesentakuSub::lineKind(int line) const {
    if (line < 0 || line >= static_cast<int>(lines.size())) return nullptr;
    return kindOf(lines[line].shubetsu);
}

bool frmMakesentakuSub::reloadFlag() const { return gSubSaiHyouji; }

void frmMakesentakuSub::loadRows() {
    Label10->setText(composition::styleName(gBunshoCode));
    Hairetsu();
}

void frmMakesentakuSub::Hairetsu() {
    lines.clear();
    company::ElementKey regulation;
    regulation.bunshoCode = gBunshoCode;
    regulation.kiteiCode = gKiteiCode;
    buildLines(company::compositionRows(companyConnection(), company::level(Kind::Title).compositionTable,
                                        regulation.composition(Kind::Title, company::Scope::Subtree)),
               Label4);
}

void frmMakesentakuSub::fillLine(int i, const db::Recordset& rows, int r) {
    Line line;
    static_cast<company::ElementKey&>(line) = company::ElementKey::fromRow(rows, r);
    line.bunshoCode = gBunshoCode;
    line.kiteiCode = gKiteiCode;
    line.shubetsu = rows.valueAt(r, QStringLiteral("種別")).toString();
    line.ketsugou = rows.valueAt(r, QStringLiteral("結合")).toString();
    if (!rows.valueAt(r, QStringLiteral("規程Code")).toString().isEmpty())
        line.zenCode = company::level(Kind::Preamble).fixedCode;
    lines.push_back(line);

    const RowKind* kind = kindOf(line.shubetsu);
    showKind(i, kind);
    QString text;
    QString own;
    if (kind) {
        // A further piece of the preamble shows that it continues the line above.
        if (kind->inPieces && isContinuation(i, line.ketsugou))
            text = QStringLiteral("※上記の続き");
        else
            text = composition::elementText(kind->kind, line);
        if (kind->kind == Kind::Preamble) own = line.zenCode;
        else if (kind->kind != Kind::Title) own = line.code(kind->kind);
    }
    // The title row has no code of its own.
    showLine(i, text, own, !is(line, Kind::Title));
}

void frmMakesentakuSub::handOverTo(QDialog* (*factory)()) {
    gSubSaiHyouji = false;
    closeAndShow(factory);
}

void frmMakesentakuSub::runAction(int i, const QString& code) {
    const Line& line = lines[i];
    const QString T = Label11[i]->text();
    const int n = m_rowCount;
    const bool hasNext = i + 1 < n && i + 1 < static_cast<int>(lines.size());
    const Line* next = hasNext ? &lines[i + 1] : nullptr;
    const QString CR = QStringLiteral("\r");
    const QString position = QStringLiteral("処理位置の確認");
    const QString addTitle = QStringLiteral("追加の確認");
    const QString removeTitle = QStringLiteral("選択解除の確認");
    const QString Q1 = T + CR + QStringLiteral("の下に前文を追加しますか？");
    const QString Q2 = T + CR + QStringLiteral("の下に章を追加しますか？") + CR + CR +
                       QStringLiteral("条以下のデータがある場合は、それらも一緒に追加します。");
    const QString Q3 = T + CR + QStringLiteral("の選択を解除しますか？");
    const QString Q4 = Q3 + CR + CR + QStringLiteral("条以下のデータがある場合は、それらも一緒に選択解除します。");
    const QString Q5 = T + CR + QStringLiteral("の下に条を追加しますか？") + CR + CR +
                       QStringLiteral("項以下のデータがある場合は、それらも一緒に追加します。");
    const QString Q6 = Q3 + CR + CR + QStringLiteral("項以下のデータがある場合は、それらも一緒に選択解除します。");
    auto captionOf = [this](int k) {
        const RowKind* kind = lineKind(k);
        return kind ? kind->caption : QString();
    };
    auto codesFromRow = [&] {
        gShoCode = line.shoCode;
        gJoCode = line.joCode;
    };

    if (is(line, Kind::Title) && (code == QLatin1String("3") || code == QLatin1String("4"))) {
        // The preamble, when there is one, follows the title directly.
        const bool preambleFollows = next && next->shoCode.isEmpty();
        if (code == QLatin1String("3")) {
            if (preambleFollows) return refuse(QStringLiteral("前文は既に使用しています。"), QStringLiteral("使用中"));
            if (!confirm(Q1, addTitle)) return;
            gShubetsu = company::kindCode(Kind::Title);
            gTsuikaShubetsu = company::kindCode(Kind::Preamble);
        } else {
            if (preambleFollows) return refuse(QStringLiteral("章は前文の上に追加できません。"), position);
            if (!confirm(Q2, addTitle)) return;
            gShubetsu = company::kindCode(Kind::Title);
            gTsuikaShubetsu = company::kindCode(Kind::Chapter);
        }
        codesFromRow();
        return handOverTo(composition::makeTsuikaDialog);
    }
    if (is(line, Kind::Preamble) && code == QLatin1String("2")) {
        if (i > 0 && captionOf(i - 1) == captionOf(i))
            return refuse(QStringLiteral("前文の「最初の行」の位置で処理してください。"), position);
        if (!confirm(Q3, removeTitle)) return;
        gShubetsu = company::kindCode(Kind::Preamble);
        codesFromRow();
        return handOverTo(composition::makeKaijoDialog);
    }
    if (is(line, Kind::Preamble) && code == QLatin1String("3")) {
        if (next && captionOf(i + 1) == captionOf(i))
            return refuse(QStringLiteral("前文の「最後の行」の位置で処理してください。"), position);
        if (!confirm(Q2, addTitle)) return;
        gShubetsu = company::kindCode(Kind::Preamble);
        gTsuikaShubetsu = company::kindCode(Kind::Chapter);
        return handOverTo(composition::makeTsuikaDialog);
    }
    if (is(line, Kind::Chapter) && code == QLatin1String("2")) {
        if (!confirm(Q4, removeTitle)) return;
        gShubetsu = company::kindCode(Kind::Chapter);
        codesFromRow();
        return handOverTo(composition::makeKaijoDialog);
    }
    if (is(line, Kind::Chapter) && code == QLatin1String("3")) {
        if (!confirm(Q5, addTitle)) return;
        gShubetsu = company::kindCode(Kind::Chapter);
        gTsuikaShubetsu = company::kindCode(Kind::Article);
        codesFromRow();
        return handOverTo(composition::makeTsuikaDialog);
    }
    if (is(line, Kind::Article) && code == QLatin1String("2")) {
        if (!confirm(Q6, removeTitle)) return;
        gShubetsu = company::kindCode(Kind::Article);
        codesFromRow();
        return handOverTo(composition::makeKaijoDialog);
    }
    if (is(line, Kind::Article) && code == QLatin1String("3")) {
        if (next && next->shoCode == line.shoCode)
            return refuse(QStringLiteral("前章の「最後の条」の位置で処理してください。"), position);
        if (!confirm(Q2, addTitle)) return;
        gShubetsu = company::kindCode(Kind::Article);
        gTsuikaShubetsu = company::kindCode(Kind::Chapter);
        codesFromRow();
        return handOverTo(composition::makeTsuikaDialog);
    }
    if (is(line, Kind::Article) && code == QLatin1String("4")) {
        if (!confirm(Q5, addTitle)) return;
        gShubetsu = company::kindCode(Kind::Article);
        gTsuikaShubetsu = company::kindCode(Kind::Article);
        codesFromRow();
        return handOverTo(composition::makeTsuikaDialog);
    }
    if (is(line, Kind::Article) && code == QLatin1String("5")) {
        codesFromRow();
        const db::Where inArticle = line.dictionaryWithin(Kind::Paragraph, Kind::Article);
        const QVariant paragraphs = companyConnection().scalar(
            QStringLiteral("select count(*) from ") + company::level(Kind::Paragraph).table +
                QStringLiteral(" where ") + inArticle.sql,
            inArticle.params);
        if (paragraphs.toInt() == 0)
            return refuse(QStringLiteral("「項」が１つも登録されていません。") + CR +
                              QStringLiteral("この条を選択解除し、先にディクショナリで追加登録をしてください。") + CR +
                              QStringLiteral("その後、このフォームで同条を追加することで項以下のデータも追加されます。"),
                          QStringLiteral("項の制約事項"));
        gSub2SaiHyouji = true;
        return handOverTo(composition::makeMakesentakuSub2);
    }
    // Any other pair of kind and action does nothing.
}

void frmMakesentakuSub::Command2_Click() {
    gSubSaiHyouji = false;
    Unload();
}

}  // namespace composition
