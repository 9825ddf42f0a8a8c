#pragma once
// 会社指定: lists the companies under Data and makes the chosen one the company in use
// (company::openCompany), which closes the one in use only as the chosen one opens; the main
// window follows: panel 1 names it and the task buttons come alive.

#include "company/CompanyPage.h"

class QListWidget;

namespace company {

class frmDBSentaku : public company::CompanyPage {
    Q_OBJECT
public:
    explicit frmDBSentaku(QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QListWidget* List1 = nullptr;

    void Form_Load() override;
    void Command2_Click() override;  // 指定
};

}  // namespace company
