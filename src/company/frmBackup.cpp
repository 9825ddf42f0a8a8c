/*
 * Lets the user pick a company and a place, shows the full path the copy will have, and makes the
 * backup. Form_Load records the volume holding the program's data in m_loadDrive, and the other
 * methods compare the chosen drive with it: while they are equal the folder list is disabled and
 * the default place is used, otherwise the folder picked there counts. The label and the copy both
 * take their place from destinationOf, so the path shown is the one asked for. Changes of company,
 * drive or folder refresh the label, and cmdOK_Click asks, copies and reports.
 */
#include "company/frmBackup.h"

#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStorageInfo>
#include <QTreeView>

#include "company/CompanyData.h"
#include "company/CompanyPage.h"
#include "company/CompanyWidgets.h"
#include "globals/Checks.h"
#include "globals/Globals.h"
#include "platform/ui/DataBound.h"
#include "platform/ui/Failure.h"
#include "platform/ui/Help.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Twips.h"

namespace company {

using company::place;

namespace {
constexpr int kHelpId = 5;
const QString kTitle = QStringLiteral("バックアップの確認");

QString withSlash(QString p) {
    if (!p.endsWith(QLatin1Char('/'))) p += QLatin1Char('/');
    return p;
}
}  // namespace

frmBackup::frmBackup(QWidget* parent) : ui::Form(parent) {
    setHelpContextId(kHelpId);
    setFixedSize(ui::twips(6240), ui::twips(6060));

    Frame1 = new QGroupBox(QStringLiteral("ﾊﾞｯｸｱｯﾌﾟ元を選択してください"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    place(Frame1, 120, 120, 4335, 855);
    Combo1 = new ui::ChoiceCombo(Frame1);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setEditable(false);
    place(Combo1, 180, 360, 3975, 330);

    Frame2 = new QGroupBox(QStringLiteral("ﾊﾞｯｸｱｯﾌﾟ先を選択してください"), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    place(Frame2, 120, 1080, 4335, 3420);
    Drive1 = company::control<QComboBox>(Frame2, "Drive1", 180, 360, 3975, 330);
    Dir1 = company::control<QTreeView>(Frame2, "Dir1", 180, 780, 3975, 1740);
    m_model = new QFileSystemModel(this);
    m_model->setFilter(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Drives);
    m_model->setReadOnly(true);
    Dir1->setModel(m_model);
    // Column 0, the name, is the one left visible.
    for (int c = 1; c < m_model->columnCount(); ++c) Dir1->hideColumn(c);
    Dir1->header()->hide();
    // The folders are read and sorted in the background, so the folder shown moves while
    // the list fills; it is kept in sight until the user takes over the list.
    connect(m_model, &QFileSystemModel::directoryLoaded, this, [this] { keepShownInSight(); });
    connect(m_model, &QFileSystemModel::layoutChanged, this, [this] { keepShownInSight(); });
    connect(m_model, &QFileSystemModel::rowsInserted, this, [this] { keepShownInSight(); });
    // Wheel and mouse events reach the viewport, keys the tree and drags the scroll bar, so all
    // three are watched to notice the user taking over the list.
    for (QObject* o : std::initializer_list<QObject*>{Dir1, Dir1->viewport(), Dir1->verticalScrollBar()})
        o->installEventFilter(this);
    Label3 = company::control<QLabel>(Frame2, "Label3", 180, 2580, 3975, 255);
    Label3->setText(QStringLiteral("バックアップ先："));
    // The whole path, on two lines where it is long (a path breaks after a "/").
    Label4 = company::control<QLabel>(Frame2, "Label4", 180, 2850, 3975, 510);
    Label4->setWordWrap(true);
    Label4->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label4->setTextFormat(Qt::PlainText);
    Label4->setTextInteractionFlags(Qt::TextSelectableByMouse);

    Label2 = new QLabel(QStringLiteral("データファイルが大きいため、ＦＤドライブを選択するとエラーが発生します。"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setWordWrap(true);
    Label2->setStyleSheet(QStringLiteral("color: #0000FF;"));
    place(Label2, 120, 4620, 6000, 510);
    Label1 = new QLabel(QStringLiteral("ドライブを変更しないときはプログラムフォルダのBackupDBの中の会社名のフォルダに、"
                                       "変更したときは選択したフォルダ（ドライブのルートではその中の会社名のフォルダ）に"
                                       "コピーします。"),
                        this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    place(Label1, 120, 5160, 6000, 780);

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    place(cmdOK, 4680, 240, 1335, 375);
    cmdOK->setDefault(true);
    cmdOK->setAutoDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    place(cmdCancel, 4680, 720, 1335, 375);
    Command1 = new QPushButton(QStringLiteral("ヘルプ(&H)"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    place(Command1, 4680, 1200, 1335, 375);

    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Drive1, &QComboBox::currentIndexChanged, this, [this] { Drive1_Change(); });
    connect(Combo1, &QComboBox::currentIndexChanged, this, [this] { showWhereTheCopyGoes(); });
    // The view gets its selection model from setModel, so this connection has to come after that
    // call; a later setModel would bring a new selection model and leave this one unheard.
    connect(Dir1->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { showDestination(); });
}

void frmBackup::Form_Load() {
    form_haichi(this);
    setWindowTitle(QStringLiteral("バックアップ"));
    Combo1->addItems(company::loadCompanyList(this));
    // A combo box selects its first entry when it is filled. Clearing that makes the user choose,
    // and cmdOK_Click refuses while the text is empty.
    Combo1->setCurrentIndex(-1);
    ui::guarded([&] {
        // The volumes, and the one that holds the program's data.
        const QString here = QStorageInfo(dataFolder()).rootPath();
        {
            // The first item added and setCurrentIndex would each run Drive1_Change, before
            // m_loadDrive and m_lastGoodDrive are set.
            const QSignalBlocker block(Drive1);
            for (const QStorageInfo& v : QStorageInfo::mountedVolumes()) {
                if (!v.isValid()) continue;
                QString text = v.rootPath();
                const QString name = v.displayName();
                // A volume at /Volumes/Data named Data reads "/Volumes/Data [Data]". The item's
                // data keeps the bare root, which drive() and findData work with.
                if (!name.isEmpty() && name != v.rootPath()) text += QStringLiteral(" [") + name + QLatin1Char(']');
                Drive1->addItem(text, v.rootPath());
            }
            int i = Drive1->findData(here);
            // The volume of the program's data must be selectable even if the list of mounted
            // volumes lacks it, since it stands for the default place.
            if (i < 0) {
                Drive1->addItem(here, here);
                i = Drive1->count() - 1;
            }
            Drive1->setCurrentIndex(i);
        }
        // Set before showWhereTheCopyGoes, which compares the chosen drive with it to tell whether
        // the default place applies.
        m_loadDrive = here;
        m_lastGoodDrive = here;
        showVolume(here);
        showWhereTheCopyGoes();
    });
}

// On the program's own volume this moves the list to the default place and locks it; on another
// volume it leaves the folder the user has chosen alone.
void frmBackup::showWhereTheCopyGoes() {
    const bool changed = drive() != m_loadDrive;
    Dir1->setEnabled(changed);
    if (!changed) {
        // The folder the copy goes to, or before the first backup the nearest one above it that
        // is there (BackupDB, or the program folder where it will be made).
        const QString c = Combo1->currentText();
        QString folder = c.isEmpty() ? backupFolder() : company::backupTarget(c, company::backupDestination(c, false, {}));
        // Climbs one folder at a time until one exists. If BackupDB/X and BackupDB are both
        // missing, it ends at the folder above BackupDB. A root is its own parent, which ends the
        // loop where nothing exists.
        for (QString up; !QFileInfo(folder).isDir() && (up = QFileInfo(folder).absolutePath()) != folder;) folder = up;
        setDirPath(folder);
    }
    // Called directly because currentChanged stays silent when the current folder is the same as
    // before, as when two companies without a backup both lead to the same folder.
    showDestination();
}

void frmBackup::showDestination() {
    const QString c = Combo1->currentText();
    Label4->setText(c.isEmpty() ? QStringLiteral("（バックアップ元を選択すると表示されます）")
                                : QDir::toNativeSeparators(company::backupTarget(c, destinationOf(c))));
}

// The one place where the drive and folder choices become a destination; the label, the check for
// an earlier backup and the copy all go through it.
QString frmBackup::destinationOf(const QString& company) const {
    return company::backupDestination(company, drive() != m_loadDrive, dirPath());
}

void frmBackup::Form_Activate() { ui::setHourglass(false); }

QString frmBackup::drive() const { return Drive1->currentData().toString(); }

// Falls back to the chosen drive's root while the list has no current folder.
QString frmBackup::dirPath() const {
    const QModelIndex i = Dir1->currentIndex();
    QString p = i.isValid() ? m_model->filePath(i) : drive();
    if (p.isEmpty()) p = drive();
    // A volume root receives the company folder under its own name.
    if (QStorageInfo(p).rootPath() == p) p = withSlash(p);
    return p;
}

void frmBackup::showVolume(const QString& root) {
    // The model loads and watches this root; the entries arrive later through the signals
    // connected in the constructor.
    m_model->setRootPath(root);
    // The volume's root folder is the top item of the list.
    Dir1->setRootIndex(m_model->index(root).parent());
}

void frmBackup::keepShownInSight() {
    const QModelIndex current = Dir1->currentIndex();
    if (m_followShown && current.isValid()) Dir1->scrollTo(current);
}

// Only takes note of the input and passes the event on, so the list still reacts to it. Following
// starts again with the next setDirPath.
bool frmBackup::eventFilter(QObject* o, QEvent* e) {
    switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::Wheel:
        case QEvent::KeyPress: m_followShown = false; break;
        default: break;
    }
    return ui::Form::eventFilter(o, e);
}

// A path the model doesn't know leaves the current folder and the following as they were.
// Expanding the folder makes the model read its subfolders, whose arrival scrolls the list back to
// it.
void frmBackup::setDirPath(const QString& path) {
    const QModelIndex i = m_model->index(path);
    if (!i.isValid()) return;
    m_followShown = true;
    Dir1->setCurrentIndex(i);
    Dir1->scrollTo(i);
    Dir1->expand(i);
}

void frmBackup::Drive1_Change() {
    const QString root = drive();
    const QStorageInfo v(root);
    const QFileInfo fi(root);
    if (!v.isValid() || !v.isReady() || !fi.isDir() || !fi.isReadable()) {
        // Back to the volume of the folder the folder list shows.
        const QString back = QStorageInfo(dirPath()).rootPath();
        {
            // Without this, putting the old drive back would run Drive1_Change again from within
            // itself.
            const QSignalBlocker block(Drive1);
            const int i = Drive1->findData(back.isEmpty() ? m_lastGoodDrive : back);
            if (i >= 0) Drive1->setCurrentIndex(i);
        }
        ui::MsgBox(QStringLiteral("バックアップ先の準備ができていません。"), ui::Buttons::OK, ui::Icon::Exclamation, kTitle);
        return;
    }
    m_lastGoodDrive = root;
    showVolume(root);
    // The root is made current first. If the new drive is m_loadDrive, showWhereTheCopyGoes then
    // replaces it with the default folder; on another drive the root stays as the starting choice.
    setDirPath(root);
    showWhereTheCopyGoes();
}

void frmBackup::cmdOK_Click() {
    const QString c = Combo1->currentText();
    if (c.isEmpty()) {
        ui::MsgBox(QStringLiteral("バックアップするデータを選択してください。"), ui::Buttons::OK, ui::Icon::None, kTitle);
        return;
    }
    // It stays empty when the user answers いいえ or the copy throws, and that is how the code after
    // guardedAs tells a finished backup from the rest.
    QString wrote;  // the full path of the backup, once made
    // The company in use, closed while it is copied and in use again once copied, or once the
    // copy failed: a backup only reads it.
    std::optional<CompanyInUseAside> inUse;
    ui::guardedAs(
        [&] {
            // The earlier backup there goes: the question says so, and when it was made, and asks
            // with いいえ first.
            QString replaced;
            // No value means nothing is replaced and nothing is added to the question. A value
            // that is not a valid time means a backup is there but its time is unknown, so the
            // sentence leaves the time out.
            if (const std::optional<QDateTime> made = company::earlierBackup(c, destinationOf(c)))
                replaced = (made->isValid()
                                ? QStringLiteral("\nバックアップ先にある前回のバックアップ（%1 作成）は、新しい内容に置き換わります。")
                                      .arg(made->toString(QStringLiteral("yyyy年M月d日 H:mm")))
                                : QStringLiteral("\nバックアップ先にある前回のバックアップは、新しい内容に置き換わります。")) +
                           ui::cannotBeUndone(QStringLiteral("前回のバックアップ"));
            auto asked = [&](const QString& question) {
                return replaced.isEmpty()
                           ? ui::MsgBox(question, ui::Buttons::YesNo, ui::Icon::None, kTitle) == ui::Answer::Yes
                           : ui::askBeforeLosing(question + replaced, kTitle);
            };
            // The company in use is set aside only after the user agrees, so answering いいえ leaves
            // it open and untouched.
            if (c == currentCompany().name()) {
                if (!asked(QStringLiteral("『") + c + QStringLiteral("』は現在使用中ですが、閉じてバックアップしますか？"))) return;
                inUse.emplace();
            } else if (!asked(QStringLiteral("『") + c + QStringLiteral("』をバックアップします。"))) {
                return;
            }
            // Begins after the questions, so the wait cursor covers the copying and not the time
            // the user takes to answer.
            ui::HourglassGuard hourglass;
            wrote = company::backupCompany(c, destinationOf(c));
        },
        [&](const std::exception* e) {
            // What stopped it follows (a refusal, what could not be read or written with its
            // full path, a full disk), as every writing action of the company data says it.
            return ui::Message{ui::failedBecause(QStringLiteral("バックアップに失敗しました。"), e),
                               ui::Buttons::OK, ui::Icon::Exclamation, kTitle};
        });
    // Reached after success, refusal and failure alike, and before the closing message and Unload.
    // It does nothing when another company was copied.
    inUse.reset();
    // After a refusal or a failure the form stays open with its choices, so the user can pick
    // another place and try again.
    if (wrote.isEmpty()) return;
    ui::MsgBox(QStringLiteral("『%1』をバックアップしました。\nバックアップ先：%2").arg(c, QDir::toNativeSeparators(wrote)),
               ui::Buttons::OK, ui::Icon::None, QStringLiteral("バックアップ完了"));
    Unload();
}

void frmBackup::cmdCancel_Click() { Unload(); }

void frmBackup::Command1_Click() { ui::showHelp(kHelpId); }

}  // namespace company
