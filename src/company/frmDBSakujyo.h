#pragma once
// 会社削除: deletes a company's folder with all its data.

#include "company/CompanyPage.h"

class QListWidget;

namespace company {

class frmDBSakujyo : public company::CompanyPage {
    Q_OBJECT
public:
    explicit frmDBSakujyo(QWidget* parent = nullptr);

    QLabel* Label1;
    QLabel* Label2;
    QListWidget* List1;

    void Command2_Click() override;  // 削除

protected:
    void Form_Load() override;
};

}  // namespace company
