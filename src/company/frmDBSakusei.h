#pragma once
// 新規データ作成: the first page chooses the data source, the second page makes the new
// company from the template (frmDBSakusei) or from another company (frmDBSakusei2).

#include <QStringList>
#include <vector>

#include "company/CompanyPage.h"

class QComboBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QRadioButton;

namespace company {

class frmDBSakuseiSub : public company::CompanyPage {
    Q_OBJECT
public:
    explicit frmDBSakuseiSub(QWidget* parent = nullptr);

    QGroupBox* Frame1;
    std::vector<QRadioButton*> Option1;
    QLabel* Label1;

    void Command2_Click() override;  // 次へ

protected:
    void Form_Load() override;
};

// The second page, common to both sources.
class DBSakuseiPage : public company::CompanyPage {
    Q_OBJECT
public:
    explicit DBSakuseiPage(QWidget* parent = nullptr);

    QLabel* Label1;
    QLabel* Label2;
    QLineEdit* Text1;
    QLabel* Label3;
    QListWidget* List1;

    void Text1_GotFocus();

protected:
    void Form_Load() override;
    // A name typed and no company made with it yet: leaving the page asks first.
    QString unstoredTyping() const override;
    KeptBy keptBy() const override { return {QStringLiteral("作成"), QStringLiteral("登録")}; }
    // Asks, closes the company in use (as the main window's question said), copies the source and
    // closes the page; reports a failure and stays open, the company that was in use open again.
    // From another company's data (`fromAnother`: its name), the completion says what the new
    // company carries of it (company::carriedCompanyInfo) and the way to 基本設定.
    void createFrom(const QString& sourceDb, const QString& name, const QString& fromAnother = {});
    QStringList listed() const;
    // The name the company gets (company::typedCompanyName), shown in the name box in place
    // of what was typed, so that the user sees the name asked about and used.
    QString nameToUse();
};

class frmDBSakusei : public DBSakuseiPage {
    Q_OBJECT
public:
    explicit frmDBSakusei(QWidget* parent = nullptr);
    void Command2_Click() override;
};

class frmDBSakusei2 : public DBSakuseiPage {
    Q_OBJECT
public:
    explicit frmDBSakusei2(QWidget* parent = nullptr);

    QLabel* Label4;
    QComboBox* Combo1;

    void Command2_Click() override;

protected:
    void Form_Load() override;
};

}  // namespace company
