#pragma once
// The regulation row view (条までの設定): the title, preamble, chapter and article rows of
// the regulation under composition, one line per row of 作成データ補助～条, and the action
// command that hands the chosen action to the insert dialog, the removal dialog or the
// article row view.

#include <optional>

#include "composition/RowView.h"
#include "composition/Selection.h"

namespace composition {

class frmMakesentakuSub : public composition::RowViewForm {
    Q_OBJECT
public:
    explicit frmMakesentakuSub(QWidget* parent = nullptr);

    // What a line stands for: the element's codes and its row's kind and piece.
    struct Line : company::ElementKey {
        std::optional<company::Kind> kind;  // title, preamble, chapter or article (種別)
        QString zenCode;   // "01" (the preamble's Code) when the row has a regulation code
        QString ketsugou;  // 結合
        QString number;    // 番号: a chapter's or an article's number in the composition
    };
    // Line i as its row says (i below builtLines()).
    Line line(int i) const;

    QLabel* Label10;  // the writing style's name
    QLabel* Label4;   // ※データがありません

    void Hairetsu();
    void Command2_Click();

protected:
    bool reloadFlag() const override;
    void loadRows() override;
    company::RowView view() const override { return company::RowView::Regulation; }
    Shown describe(int i) const override;
    void runAction(int i, const QString& code) override;

private:
    // Clears the view's reload flag, hands the selection on and leaves the view for the
    // next window.
    void handOverTo(const Selection& selection, QDialog* (*factory)());
};

}  // namespace composition
