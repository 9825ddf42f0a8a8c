#pragma once
// What the company dialogs of the File menu share: the company list read when a window
// loads, the plain report of a failure, and the page of 会社指定, 会社削除 and the pages
// of 新規データ作成 (picture on the left, two rules over the row of buttons, help button at
// the upper right).

#include <QListWidget>
#include <QString>
#include <QStringList>
#include <exception>

#include "company/CompanyData.h"
#include "platform/ui/DataBound.h"
#include "platform/ui/Form.h"

class QLabel;
class QPushButton;

namespace company {

// Makes Data the current folder and reads the company list. A failure (no Data folder,
// an unreadable one) is shown in a plain box with the default pointer, and no company
// is listed.
QStringList loadCompanyList(QWidget* parent = nullptr);

// The company chosen in a list: the selected row's text, empty when no row is selected.
QString selectedCompany(const QListWidget* list);

// The company list of a dialog: it shows a company as chosen only when one is.
using CompanyList = ui::ChoiceList;

// A company dialog page: the program picture on the left, and below the two rules the
// buttons Command1 "< 戻る(&B)" (hidden when the page loads: these dialogs offer no way
// back), Command2 (the page's own command), Command3 "キャンセル(&C)" and the help
// button Command4 at the upper right. The page adds its own controls.
class CompanyPage : public ui::Form {
    Q_OBJECT
public:
    // pictureWidth: the width of the picture in twips (the pages with a name box and a
    // list beside each other keep a narrower one).
    CompanyPage(int helpId, int pictureWidth, QWidget* parent = nullptr);

    QLabel* Image1 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command3 = nullptr;
    QPushButton* Command4 = nullptr;

    virtual void Command2_Click() = 0;
    void Command3_Click();  // キャンセル: closes the page, once nothing typed in it would be lost
    void Command4_Click();  // help

protected:
    // The first steps of the page's load: placement, caption, the rules (ending at
    // rulesRight twips), the button captions, and Command1 hidden.
    void loadPage(const QString& caption, const QString& command, int rulesRight = 7560);
    void Form_Activate() override;
};

}  // namespace company
