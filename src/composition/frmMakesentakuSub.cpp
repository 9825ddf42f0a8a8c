#include "composition/frmMakesentakuSub.h"

#include "app/globals.h"
#include "composition/compositionWindows.h"
#include "platform/db/Recordset.h"
#include "platform/ui/twips.h"

using composition::RowKind;

namespace {

const QString kTitle = QStringLiteral("1"), kPreamble = QStringLiteral("10"), kChapter = QStringLiteral("2"),
              kArticle = QStringLiteral("3");

const std::vector<RowKind>& kinds() {
    static const std::vector<RowKind> k = {
        {kTitle, QStringLiteral("規則"), QColor(0xFF, 0xC0, 0xC0), 0, {QStringLiteral("3"), QStringLiteral("4")}},
        {kPreamble, QStringLiteral("前文"), QColor(0xFF, 0xE0, 0xC0), 0, {QStringLiteral("2"), QStringLiteral("3")}},
        {kChapter, QStringLiteral("章"), QColor(0xFF, 0xFF, 0xC0), 0, {QStringLiteral("2"), QStringLiteral("3")}},
        {kArticle, QStringLiteral("条"), QColor(0xC0, 0xFF, 0xC0), 0,
         {QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5")}},
    };
    return k;
}

const RowKind* kindOf(const QString& shubetsu) { return composition::findKind(kinds(), shubetsu); }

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
    Label10->setText(composition::dictionaryText(QStringLiteral("select * from 文章形式 where Code = ? Order by Cint(Code)"),
                                                 {gBunshoCode}, QStringLiteral("文章形式"), QStringLiteral("文章形式")));
    Hairetsu();
}

void frmMakesentakuSub::Hairetsu() {
    lines.clear();
    buildLines(gConn->query(QStringLiteral("select * from 作成データ補助～条 where 文章形式Code = ? and 規程Code = ? "
                                           "Order by Cint(順番)"),
                            {gBunshoCode, gKiteiCode}),
               Label4);
}

void frmMakesentakuSub::fillLine(int i, const db::Recordset& rows, int r) {
    Line line;
    line.shubetsu = rows.valueAt(r, QStringLiteral("種別")).toString();
    line.shoCode = rows.valueAt(r, QStringLiteral("章Code")).toString();
    line.joCode = rows.valueAt(r, QStringLiteral("条Code")).toString();
    line.ketsugou = rows.valueAt(r, QStringLiteral("結合")).toString();
    if (!rows.valueAt(r, QStringLiteral("規程Code")).toString().isEmpty()) line.zenCode = QStringLiteral("01");
    lines.push_back(line);

    showKind(i, kindOf(line.shubetsu));
    QString text;
    QString own;
    if (line.shubetsu == kTitle) {
        text = composition::dictionaryText(QStringLiteral("select * from 規程 where 文章形式Code = ? and Code = ?"),
                                           {gBunshoCode, gKiteiCode}, QStringLiteral("規程"),
                                           QStringLiteral("規程 ") + gKiteiCode);
    } else if (line.shubetsu == kPreamble) {
        text = isContinuation(i, line.ketsugou)
                   ? QStringLiteral("※上記の続き")
                   : composition::dictionaryText(
                         QStringLiteral("select * from 前文 where 文章形式Code = ? and 規程Code = ? and Code = ? "
                                        "Order by Cint(結合)"),
                         {gBunshoCode, gKiteiCode, QStringLiteral("01")}, QStringLiteral("前文"), QStringLiteral("前文"));
        own = line.zenCode;
    } else if (line.shubetsu == kChapter) {
        text = composition::dictionaryText(
            QStringLiteral("select * from 章 where 文章形式Code = ? and 規程Code = ? and Code = ?"),
            {gBunshoCode, gKiteiCode, line.shoCode}, QStringLiteral("章"), QStringLiteral("章 ") + line.shoCode);
        own = line.shoCode;
    } else if (line.shubetsu == kArticle) {
        text = composition::dictionaryText(
            QStringLiteral("select * from 条 where 文章形式Code = ? and 規程Code = ? and 章Code = ? and Code = ?"),
            {gBunshoCode, gKiteiCode, line.shoCode, line.joCode}, QStringLiteral("条"),
            QStringLiteral("条 ") + line.joCode);
        own = line.joCode;
    }
    // The title row has no code of its own.
    showLine(i, text, own, line.shubetsu != kTitle);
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
        return kind ? kind->name : QString();
    };
    auto codesFromRow = [&] {
        gShoCode = line.shoCode;
        gJoCode = line.joCode;
    };

    if (line.shubetsu == kTitle && (code == QLatin1String("3") || code == QLatin1String("4"))) {
        // The preamble, when there is one, follows the title directly.
        const bool preambleFollows = next && next->shoCode.isEmpty();
        if (code == QLatin1String("3")) {
            if (preambleFollows) return refuse(QStringLiteral("前文は既に使用しています。"), QStringLiteral("使用中"));
            if (!confirm(Q1, addTitle)) return;
            gShubetsu = kTitle;
            gTsuikaShubetsu = kPreamble;
        } else {
            if (preambleFollows) return refuse(QStringLiteral("章は前文の上に追加できません。"), position);
            if (!confirm(Q2, addTitle)) return;
            gShubetsu = kTitle;
            gTsuikaShubetsu = kChapter;
        }
        codesFromRow();
        return handOverTo(composition::makeTsuikaDialog);
    }
    if (line.shubetsu == kPreamble && code == QLatin1String("2")) {
        if (i > 0 && captionOf(i - 1) == captionOf(i))
            return refuse(QStringLiteral("前文の「最初の行」の位置で処理してください。"), position);
        if (!confirm(Q3, removeTitle)) return;
        gShubetsu = kPreamble;
        codesFromRow();
        return handOverTo(composition::makeKaijoDialog);
    }
    if (line.shubetsu == kPreamble && code == QLatin1String("3")) {
        if (next && captionOf(i + 1) == captionOf(i))
            return refuse(QStringLiteral("前文の「最後の行」の位置で処理してください。"), position);
        if (!confirm(Q2, addTitle)) return;
        gShubetsu = kPreamble;
        gTsuikaShubetsu = kChapter;
        return handOverTo(composition::makeTsuikaDialog);
    }
    if (line.shubetsu == kChapter && code == QLatin1String("2")) {
        if (!confirm(Q4, removeTitle)) return;
        gShubetsu = kChapter;
        codesFromRow();
        return handOverTo(composition::makeKaijoDialog);
    }
    if (line.shubetsu == kChapter && code == QLatin1String("3")) {
        if (!confirm(Q5, addTitle)) return;
        gShubetsu = kChapter;
        gTsuikaShubetsu = kArticle;
        codesFromRow();
        return handOverTo(composition::makeTsuikaDialog);
    }
    if (line.shubetsu == kArticle && code == QLatin1String("2")) {
        if (!confirm(Q6, removeTitle)) return;
        gShubetsu = kArticle;
        codesFromRow();
        return handOverTo(composition::makeKaijoDialog);
    }
    if (line.shubetsu == kArticle && code == QLatin1String("3")) {
        if (next && next->shoCode == line.shoCode)
            return refuse(QStringLiteral("前章の「最後の条」の位置で処理してください。"), position);
        if (!confirm(Q2, addTitle)) return;
        gShubetsu = kArticle;
        gTsuikaShubetsu = kChapter;
        codesFromRow();
        return handOverTo(composition::makeTsuikaDialog);
    }
    if (line.shubetsu == kArticle && code == QLatin1String("4")) {
        if (!confirm(Q5, addTitle)) return;
        gShubetsu = kArticle;
        gTsuikaShubetsu = kArticle;
        codesFromRow();
        return handOverTo(composition::makeTsuikaDialog);
    }
    if (line.shubetsu == kArticle && code == QLatin1String("5")) {
        codesFromRow();
        const QVariant paragraphs = gConn->scalar(
            QStringLiteral("select count(*) from 項 where 文章形式Code = ? and 規程Code = ? and 章Code = ? and "
                           "条Code = ?"),
            {gBunshoCode, gKiteiCode, gShoCode, gJoCode});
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
