#pragma once
// The article row view (項以下の設定): the paragraph, item, circled and kana sub-item rows of
// one article, one line per row of 作成データ補助項～, and the processing command that hands
// the chosen action to the insert dialog or the removal dialog.

#include <optional>

#include "composition/RowView.h"

namespace composition {

class frmMakesentakuSub2 : public composition::RowViewForm {
    Q_OBJECT
public:
    explicit frmMakesentakuSub2(QWidget* parent = nullptr);

    // What a line stands for: the element's codes and its row's kind, piece and template.
    struct Line : company::ElementKey {
        std::optional<company::Kind> kind;  // paragraph, item, circled or kana sub-item (種別)
        QString ketsugou;   // 結合
        QString templateNo; // テンプレート
    };
    // Line i as its row says (i below builtLines()).
    Line line(int i) const;

    std::vector<QLabel*> Label4;   // 0, 2, 3, 4 header captions; 1 ※データがありません
    std::vector<QLabel*> Label10;  // header values: style, regulation, chapter, article
    QPushButton* Command4;  // 埋込語句の設定(&G)

    void Hairetsu();
    void Command2_Click();
    void Command4_Click();

protected:
    bool reloadFlag() const override;
    void loadRows() override;
    company::RowView view() const override { return company::RowView::Article; }
    Shown describe(int i) const override;
    void runAction(int i, const QString& code) override;

private:
    // The article the view shows.
    company::ElementKey shownArticle() const;
};

}  // namespace composition
