#pragma once
// ﾊﾞｯｸｱｯﾌﾟ: copies a company's folder to BackupDB or to a folder chosen on another volume. The
// window shows, before the copy, the full path it will write, and says after it where it went.

#include "platform/ui/Form.h"

class QComboBox;
class QFileSystemModel;
class QGroupBox;
class QLabel;
class QPushButton;
class QTreeView;

namespace company {

class frmBackup : public ui::Form {
    Q_OBJECT
public:
    explicit frmBackup(QWidget* parent = nullptr);

    QGroupBox* Frame1;
    QComboBox* Combo1;
    QGroupBox* Frame2;
    QComboBox* Drive1;  // the mounted volumes
    QTreeView* Dir1;    // the folders of the chosen volume
    QLabel* Label3;
    QLabel* Label4;     // the full path the backup will write
    QLabel* Label2;
    QLabel* Label1;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
    QPushButton* Command1;

    void Drive1_Change();
    void cmdOK_Click();
    void cmdCancel_Click();
    void Command1_Click();

    // The volume Drive1 shows (its root path), the one it showed at load, and the folder
    // Dir1 shows (a volume root ends with "/").
    QString drive() const;
    QString loadedDrive() const { return m_loadDrive; }
    QString dirPath() const;
    // Points Dir1 at a folder.
    void setDirPath(const QString& path);

protected:
    void Form_Load() override;
    void Form_Activate() override;

    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void showVolume(const QString& root);
    void keepShownInSight();
    // The tree on the folder the copy goes to while the volume is the program's (greyed: it
    // does not decide then), and the path the copy writes beside it.
    void showWhereTheCopyGoes();
    void showDestination();
    // Where a backup of the company goes as the window stands (company::backupDestination).
    QString destinationOf(const QString& company) const;
    QFileSystemModel* m_model;
    QString m_loadDrive;
    QString m_lastGoodDrive;
    bool m_followShown = true;  // the folder shown is kept in sight while the list fills
};

}  // namespace company
