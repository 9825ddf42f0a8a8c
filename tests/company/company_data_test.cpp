// Company data on disk: creating from the template and from another company, the name
// checks, clean-up of failed attempts, backup, compaction and deletion.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QAbstractItemView>
#include <QComboBox>
#include <QPushButton>
#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <QTest>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <future>

#include "company/CompanyData.h"
#include "company/Schema.h"
#include "company/frmBackup.h"
#include "company/frmDBSakujyo.h"
#include "company/frmDBSakusei.h"
#include "company/frmDBSentaku.h"
#include "globals/Globals.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/files/Errors.h"
#include "platform/files/ReplaceFile.h"
#include "platform/db/Transaction.h"
#include "platform/db/Where.h"
#include "platform/ui/Failure.h"
#include "support/Checks.h"
#include "support/CompanyFiles.h"
#include "support/Fixtures.h"

using namespace testing_support;

namespace {

std::map<QString, qint64> rowCounts(const QString& dbPath) {
    auto c = db::Connection::open(dbPath);
    std::map<QString, qint64> out;
    for (const QString& t : company::tableNames())
        if (c->hasTable(t)) out[t] = c->scalar(QStringLiteral("SELECT count(*) FROM \"%1\"").arg(t)).toLongLong();
    c->Close();
    return out;
}

qint64 count(const QString& dbPath, const QString& table) { return rowCounts(dbPath).at(table); }

QByteArray bytes(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

// Every file and folder below folder (links as links), with their content.
std::map<QString, QByteArray> tree(const QString& folder) {
    std::map<QString, QByteArray> out;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString p = it.next();
        out[QDir(folder).relativeFilePath(p)] = QFileInfo(p).isSymLink() ? QByteArray("link") : bytes(p);
    }
    return out;
}

// What a backup of A社 to dest came to: "copied", the refusal's message, or "failed: " and the
// failure's description.
QString backupOutcome(const QString& dest) {
    try {
        company::backupCompany(QStringLiteral("A社"), dest);
    } catch (const company::BackupRefused& e) {
        return e.message();
    } catch (const std::exception& e) {
        return QStringLiteral("failed: ") + ui::describe(e);
    }
    return QStringLiteral("copied");
}

QStringList dataEntries() {
    return QDir(dataFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

// The refusal of a file that is not a company database: its first two lines.
QString notCompanyData(const QString& name, const QString& path) {
    return QStringLiteral("『%1』は会社データのデータベースではありません。\n%2\n").arg(name, QDir::toNativeSeparators(path));
}

// The first two lines of the refusal of a broken file.
QString refusalOf(const BrokenFile& broken, const QString& name, const QString& path) {
    return broken.refusalOf(name) + QLatin1Char('\n') + QDir::toNativeSeparators(path) + QLatin1Char('\n');
}

// While it lives, the disk is full for the engine's files whose name ends in `suffix`: the
// engine sees every write to them fail as the disk fails it when it is full (the engine's own
// files, in its default file layer, stand in for the disk).
class DiskFullFor {
public:
    explicit DiskFullFor(const QString& suffix) {
        s_suffix = suffix.toStdString();
        s_real = sqlite3_vfs_find(nullptr);
        s_vfs = *s_real;
        s_vfs.zName = "full-disk";
        s_vfs.szOsFile = int(sizeof(File)) + s_real->szOsFile;
        s_vfs.xOpen = &open;
        sqlite3_vfs_register(&s_vfs, 1);
    }
    ~DiskFullFor() {
        sqlite3_vfs_unregister(&s_vfs);
        sqlite3_vfs_register(s_real, 1);
    }
    DiskFullFor(const DiskFullFor&) = delete;
    DiskFullFor& operator=(const DiskFullFor&) = delete;

private:
    struct File {
        sqlite3_file base;
        sqlite3_file* real;
        bool full;
    };
    static sqlite3_file* real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

    static int open(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* outFlags) {
        auto* file = reinterpret_cast<File*>(f);
        file->real = reinterpret_cast<sqlite3_file*>(file + 1);
        file->full = name && std::string(name).ends_with(s_suffix);
        const int rc = s_real->xOpen(s_real, name, file->real, flags, outFlags);
        file->base.pMethods = rc == SQLITE_OK ? &kMethods : nullptr;
        return rc;
    }
    static int write(sqlite3_file* f, const void* data, int n, sqlite3_int64 at) {
        if (reinterpret_cast<File*>(f)->full) return SQLITE_FULL;
        return real(f)->pMethods->xWrite(real(f), data, n, at);
    }
    // Everything else is the real file's.
    static int close(sqlite3_file* f) { return real(f)->pMethods->xClose(real(f)); }
    static int read(sqlite3_file* f, void* data, int n, sqlite3_int64 at) { return real(f)->pMethods->xRead(real(f), data, n, at); }
    static int truncate(sqlite3_file* f, sqlite3_int64 size) { return real(f)->pMethods->xTruncate(real(f), size); }
    static int sync(sqlite3_file* f, int flags) { return real(f)->pMethods->xSync(real(f), flags); }
    static int fileSize(sqlite3_file* f, sqlite3_int64* size) { return real(f)->pMethods->xFileSize(real(f), size); }
    static int lock(sqlite3_file* f, int level) { return real(f)->pMethods->xLock(real(f), level); }
    static int unlock(sqlite3_file* f, int level) { return real(f)->pMethods->xUnlock(real(f), level); }
    static int reserved(sqlite3_file* f, int* out) { return real(f)->pMethods->xCheckReservedLock(real(f), out); }
    static int control(sqlite3_file* f, int op, void* arg) { return real(f)->pMethods->xFileControl(real(f), op, arg); }
    static int sectorSize(sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); }
    static int device(sqlite3_file* f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); }
    static int shmMap(sqlite3_file* f, int page, int size, int extend, void volatile** out) {
        return real(f)->pMethods->xShmMap(real(f), page, size, extend, out);
    }
    static int shmLock(sqlite3_file* f, int offset, int n, int flags) { return real(f)->pMethods->xShmLock(real(f), offset, n, flags); }
    static void shmBarrier(sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); }
    static int shmUnmap(sqlite3_file* f, int remove) { return real(f)->pMethods->xShmUnmap(real(f), remove); }
    // Version 1 and 2 only: no memory mapping, so that every write goes through write().
    static constexpr sqlite3_io_methods kMethods = {
        2,      &close,      &read,   &write,  &truncate,   &sync,    &fileSize, &lock,     &unlock, &reserved,
        &control, &sectorSize, &device, &shmMap, &shmLock, &shmBarrier, &shmUnmap, nullptr, nullptr};
    static inline sqlite3_vfs* s_real = nullptr;
    static inline sqlite3_vfs s_vfs{};
    static inline std::string s_suffix;
};

// While it lives, the step of the files named `step` (files::setStepHook) on `at` fails as
// the system fails it with `err`.
std::shared_ptr<void> failingStep(const char* step, const QString& at, files::detail::Action action, int err) {
    files::setStepHook([=](const char* now, const QString& path) {
        if (QLatin1String(now) == QLatin1String(step) && QFileInfo(path).absoluteFilePath() == QFileInfo(at).absoluteFilePath())
            files::detail::fail(action, path, err);
    });
    return std::shared_ptr<void>(nullptr, [](void*) { files::setStepHook({}); });
}

// A named pipe at path.
void makePipe(const QString& path) { ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0644), 0) << errno; }

// Runs `action` beside the test and tells whether it ended by itself within a few seconds. A
// step that opens a named pipe waits for a writer for ever: the pipes are then opened from
// here, again and again, until the step goes on, so that the test ends and says so.
bool endsWithoutWaiting(const std::function<void()>& action, const QStringList& pipes) {
    std::future<void> done = std::async(std::launch::async, action);
    if (done.wait_for(std::chrono::seconds(10)) == std::future_status::ready) return true;
    while (done.wait_for(std::chrono::milliseconds(100)) != std::future_status::ready)
        for (const QString& p : pipes)
            if (const int fd = ::open(QFile::encodeName(p).constData(), O_RDWR | O_NONBLOCK); fd >= 0) ::close(fd);
    return false;
}

// The names in a folder and below it (nothing is opened: a pipe among them would wait).
QStringList names(const QString& folder) {
    QStringList out;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) out << QDir(folder).relativeFilePath(it.next());
    out.sort();
    return out;
}

// The second page of 新規作成, from each source.
const struct {
    const char* what;
    std::function<company::DBSakuseiPage*()> make;
} kCreationPages[] = {
    {"from the template", [] { return new company::frmDBSakusei; }},
    {"from another company", [] { return new company::frmDBSakusei2; }},
};

// The second page of 新規作成 shown as a person finds it, the source (元会社, the first company)
// chosen on the page that asks for one.
void showCreationPage(company::DBSakuseiPage& page) {
    ASSERT_NO_FATAL_FAILURE(showActive(page));
    if (auto* copy = dynamic_cast<company::frmDBSakusei2*>(&page)) {
        ASSERT_NO_FATAL_FAILURE(chooseWithKey(copy->Combo1, Qt::Key_Home));
        ASSERT_EQ(copy->Combo1->currentText(), QStringLiteral("元会社"));
    }
}

class CompanyData : public ProgramFolder {
protected:
    void TearDown() override {
        db::Connection::setProcessFaultHook({});
        files::setStepHook({});
        ProgramFolder::TearDown();
    }
    // The template with `script` run on it, as the database of the company 他.
    static QString craftedCompany(const QString& script) {
        QDir(dataFolder()).mkpath(QStringLiteral("他"));
        const QString db = companyDbPath(QStringLiteral("他"));
        EXPECT_TRUE(QFile::copy(templateDbPath(), db));
        auto c = db::Connection::open(db);
        c->executeScript(script);
        c->Close();
        return db;
    }
    // Opens the company 他 for use and for reading only: refused with `cause`, nothing
    // written to the file or beside it, or (an empty cause) opened. The company goes
    // afterwards.
    static void expectOpening(const QString& db, const QString& cause) {
        const QString folder = companyFolder(QStringLiteral("他"));
        const std::map<QString, QByteArray> before = tree(folder);
        for (db::Access access : {db::Access::ReadWrite, db::Access::ReadOnly}) {
            SCOPED_TRACE(access == db::Access::ReadWrite ? "for use" : "for reading only");
            try {
                company::openCompanyDatabase(QStringLiteral("他"), db, access)->Close();
                EXPECT_TRUE(cause.isEmpty()) << "opened";
            } catch (const company::NotCompanyDatabase& e) {
                EXPECT_EQ(e.message(), notCompanyData(QStringLiteral("他"), db) + cause);
                EXPECT_EQ(tree(folder), before);
            }
        }
        QDir(companyFolder(QStringLiteral("他"))).removeRecursively();
    }
};

// Who may read and write the file (not what the test's user may).
QFileDevice::Permissions modeBits(const QString& path) {
    return QFile(path).permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser);
}

}  // namespace

TEST_F(CompanyData, CompanyFromTemplateOpensWithTheTemplateDictionary) {
    company::createCompany(templateDbPath(), QStringLiteral("新会社"));
    const QString file = QDir(dataFolder()).filePath(QStringLiteral("新会社/新会社.db"));
    ASSERT_TRUE(QFileInfo(file).isFile());
    auto conn = db::Connection::open(file);
    EXPECT_TRUE(conn->isOpen());
    conn->Close();
    auto made = rowCounts(file);
    auto tmpl = rowCounts(templateDbPath());
    EXPECT_GT(made.at(QStringLiteral("規程")), 0);
    for (const auto& [table, n] : tmpl) {
        if (table == QStringLiteral("施行日") || table == QStringLiteral("作成データ置換前") ||
            table == QStringLiteral("作成データ"))
            EXPECT_EQ(made.at(table), 0) << table.toStdString();
        else
            EXPECT_EQ(made.at(table), n) << table.toStdString();
    }
}

TEST_F(CompanyData, CompanyFromAnotherKeepsDictionaryAndCompositionButNoDatesOrDocuments) {
    const QString src = makeCompany(QStringLiteral("元会社"));
    {
        auto c = db::Connection::open(src);
        c->execute(QStringLiteral("UPDATE 規程 SET 選択フラグ = 1 WHERE Code = '01'"));
        c->execute(QStringLiteral("INSERT INTO 施行日 (文章形式Code, 規程Code, 年月日) VALUES ('1','01','2009/1/1')"));
        c->execute(QStringLiteral("INSERT INTO 作成データ補助～条 (順番, 種別, 規程Code, 文章形式Code) VALUES (1,'1','01','1')"));
        c->execute(QStringLiteral("INSERT INTO 作成データ置換前 (順番, 種別, 規程Code, 文章形式Code) VALUES (1,'1','01','1')"));
        c->execute(QStringLiteral("INSERT INTO 作成データ (順番, 種別, 規程Code, 文章形式Code) VALUES (1,'1','01','1')"));
        c->Close();
    }
    const auto before = rowCounts(src);

    company::createCompany(src, QStringLiteral("写し"));

    const QString made = companyDbPath(QStringLiteral("写し"));
    const auto after = rowCounts(made);
    for (const auto& [table, n] : before) {
        if (table == QStringLiteral("施行日") || table == QStringLiteral("作成データ置換前") ||
            table == QStringLiteral("作成データ"))
            EXPECT_EQ(after.at(table), 0) << table.toStdString();
        else
            EXPECT_EQ(after.at(table), n) << table.toStdString();
    }
    auto c = db::Connection::open(made);
    EXPECT_EQ(c->scalar(QStringLiteral("SELECT count(*) FROM 規程 WHERE 選択フラグ = 1")).toInt(),
              db::Connection::open(src)->scalar(QStringLiteral("SELECT count(*) FROM 規程 WHERE 選択フラグ = 1")).toInt());
    EXPECT_EQ(c->scalar(QStringLiteral("SELECT count(*) FROM 作成データ補助～条")).toInt(), 1);
    // The source keeps everything.
    EXPECT_EQ(rowCounts(src), before);
}

// A new company made from another's data holds the source's article headings as the editors
// and the import store them, whatever form an earlier build or a hand stored them in -- in
// brackets, with blanks or what takes no room around them --, in either column; every other
// value of the dictionary as the source holds it.
TEST_F(CompanyData, ANewCompanyHoldsTheSourcesHeadingsAsTheEditorsStoreThem) {
    const QString src = makeCompany(QStringLiteral("元会社"));
    const struct {
        const char* column;
        const char* article;
        const char16_t* stored;
        const char16_t* made;
    } cases[] = {
        {"正式名称", "0001", u"（目的）", u"目的"},
        {"正式名称", "0002", u"（（適用範囲））", u"適用範囲"},
        {"正式名称", "0003", u"(定義)", u"定義"},
        {"正式名称", "0004", u" 規則の遵守\u3000", u"規則の遵守"},
        {"正式名称", "0005", u"（規則の周知）\u200B", u"規則の周知"},
        {"条", "0001", u"（目的）", u"目的"},
        {"条", "0002", u"\u3000適用範囲", u"適用範囲"},
        {"条", "0003", u"賃金（基本給）の計算", u"賃金（基本給）の計算"},
    };
    auto articles = [](const QString& file) {
        auto c = db::Connection::open(file);
        const QStringList out = queryLines(*c, QStringLiteral("SELECT * FROM 条 ORDER BY ID"));
        c->Close();
        return out;
    };
    {
        auto c = db::Connection::open(src);
        for (const auto& k : cases)
            c->execute(QStringLiteral("UPDATE 条 SET %1 = ? WHERE 規程Code = '01' AND Code = ?").arg(QString::fromUtf8(k.column)),
                       {QStringView(k.stored).toString(), QString::fromUtf8(k.article)});
        c->Close();
    }
    const QStringList source = articles(src);
    company::createCompany(src, QStringLiteral("写し"));
    const QString made = companyDbPath(QStringLiteral("写し"));
    QStringList expected = source;
    {
        auto c = db::Connection::open(src);
        for (const auto& k : cases)
            c->execute(QStringLiteral("UPDATE 条 SET %1 = ? WHERE 規程Code = '01' AND Code = ?").arg(QString::fromUtf8(k.column)),
                       {QStringView(k.made).toString(), QString::fromUtf8(k.article)});
        expected = queryLines(*c, QStringLiteral("SELECT * FROM 条 ORDER BY ID"));
        c->Close();
    }
    EXPECT_NE(expected, source);
    EXPECT_EQ(articles(made), expected);
}

TEST_F(CompanyData, RefusedNamesShowTheirMessageAndCreateNothing) {
    makeCompany(QStringLiteral("既存"));
    const QStringList existing = company::companyList();
    const QString tooLongAscii(31, QLatin1Char('a'));
    const QString tooLongWide = QString(16, QChar(0x3042));  // あ x16 = 32 bytes
    const QString chars = QStringLiteral("ファイル名には次の文字は使えません。\r\n\\ / : , ; * ? \" < > |");
    struct Case {
        QString name;
        QString message;  // empty: any critical message of the name check
    };
    std::vector<Case> cases = {
        {QString(), QStringLiteral("名前を入力してください。")},
        {tooLongAscii, QStringLiteral("会社名の長さが制限(30)を越えています。")},
        {tooLongWide, QStringLiteral("会社名の長さが制限(30)を越えています。")},
        {QStringLiteral("既存"), QStringLiteral("名前が重複しています。")},
        {QStringLiteral("."), QString()},
        {QStringLiteral(".."), QString()},
        {QStringLiteral("   "), QString()},
        {QStringLiteral("a\tb"), QString()},
    };
    for (QChar c : QStringLiteral("\\/:,;*?\"<>|")) cases.push_back({QStringLiteral("A") + c + QStringLiteral("社"), chars});
    // What no editor takes: the byte order mark anywhere, a line or paragraph separator, named.
    auto met = [](const char* what) {
        return QStringLiteral("この名前はフォルダ名に使えません。\r\n%1が含まれています。"
                              "項目を一度空にしてから入力し直してください。")
            .arg(QString::fromUtf8(what));
    };
    const QString bom = met("見えない文字（バイト順マーク U+FEFF）");
    for (QStringView name : {u"\uFEFF山田商事", u"山田\uFEFF商事", u"山田商事\uFEFF"}) cases.push_back({name.toString(), bom});
    cases.push_back({QStringLiteral("山田\u2028商事"), met("見えない文字（行区切り U+2028）")});
    cases.push_back({QStringLiteral("山田商事\u2029"), met("見えない文字（段落区切り U+2029）")});
    // An invisible format character anywhere, also where the name without it is a listed
    // company's: the character is named before any likeness.
    for (auto [name, what] : {std::pair<QStringView, const char*>{u"山田\u200B商事", "見えない文字（書式制御 U+200B）"},
                              {u"既存\u2060", "見えない文字（書式制御 U+2060）"},
                              {u"既\u00AD存", "見えない文字（書式制御 U+00AD）"},
                              {u"\u2060見本", "見えない文字（書式制御 U+2060）"},
                              {u"北 \u200B商店", "見えない文字（書式制御 U+200B）"},
                              {u"山田\U000E0041商事", "見えない文字（書式制御 U+E0041）"}})
        cases.push_back({name.toString(), met(what)});

    for (const Case& k : cases) {
        MessageRecorder rec;
        const QStringList before = dataEntries();
        EXPECT_FALSE(company::checkNewCompanyName(k.name, existing)) << k.name.toStdString();
        ASSERT_EQ(rec.messages().size(), 1u) << k.name.toStdString();
        EXPECT_EQ(rec.last().title, QStringLiteral("名前の変更"));
        if (k.message.isEmpty()) {
            EXPECT_EQ(rec.last().icon, ui::Icon::Critical) << k.name.toStdString();
        } else {
            EXPECT_EQ(rec.last().text, k.message) << k.name.toStdString();
        }
        EXPECT_EQ(dataEntries(), before);
    }
}

TEST_F(CompanyData, NamesAtTheLimitAndLookalikesPass) {
    MessageRecorder rec;
    const QStringList existing = {QStringLiteral("既存"), QStringLiteral("abc")};
    // A form of another width looks otherwise (ａｂｃ beside abc), as a circled digit does.
    for (const QString& name : {QString(15, QChar(0x3042)), QString(30, QLatin1Char('a')), QStringLiteral("ABC"),
                                QStringLiteral("株式会社 テスト"), QStringLiteral("Ａ／Ｂ：Ｃ"), QStringLiteral("a.b"),
                                QStringLiteral("ａｂｃ"), QStringLiteral("既存\u2460")})
        EXPECT_TRUE(company::checkNewCompanyName(name, existing)) << name.toStdString();
    EXPECT_TRUE(rec.empty());
}

// A name that differs from a listed company only in what does not show is that company's
// name to the eye: refused as a duplicate, naming the company it cannot be told from.
TEST_F(CompanyData, NamesThatLookLikeAListedCompanyAreRefused) {
    const QStringList existing = {QStringLiteral("山田商事"), QStringView(u"見本\u200B").toString(),
                                  QStringLiteral("ガス会社"), QStringView(u"葛\U000E0100飾").toString(),
                                  QStringLiteral("北 商店"), QStringLiteral("テスト一"), QStringLiteral("(株)山田")};
    const struct {
        const char16_t* name;
        int like;  // the listed company it looks like
    } cases[] = {
        {u"山田商事\u3000", 0}, {u" 山田商事", 0},
        {u"見本", 1},
        {u"カ\u3099ス会社", 2},  // decomposed voiced sound mark
        {u"葛飾", 3},
        // A blank inside shows as a gap, half or full width, one or two.
        {u"北\u3000商店", 4}, {u"北  商店", 4},
        // A compatibility character drawn as the character it stands for: the Kangxi radical
        // one (U+2F00) as 一 (U+4E00), ㈱ as (株).
        {u"テスト\u2F00", 5}, {u"\u3231山田", 6},
    };
    for (const auto& k : cases) {
        const QString name = QStringView(k.name).toString();
        MessageRecorder rec;
        EXPECT_FALSE(company::checkNewCompanyName(name, existing)) << name.toStdString();
        EXPECT_TRUE(onlyMessage(rec,
                                QStringLiteral("名前が重複しています。\r\n既にある会社『%1』と見分けがつきません。")
                                    .arg(existing[k.like]),
                                QStringLiteral("名前の変更"), ui::Icon::Critical, ui::Buttons::OK))
            << name.toStdString();
    }
    // A character that shows nothing at the end is refused as such before any comparison; so is
    // one that stands for none, beside a company an earlier build made with another such
    // character in its place: both would show as the same box.
    const QStringList withABox = existing + QStringList{QStringView(u"テ\uE000スト社").toString()};
    for (const auto& [name, named] : {std::pair{u"山田商事\u3164", "見えない文字（U+3164）"},
                                      {u"山田商事\u2800", "見えない文字（U+2800）"},
                                      {u"テ\uE001スト社", "読み取れない文字（外字・私用領域 U+E001）"},
                                      {u"テ\U0001FFFDスト社", "読み取れない文字（未割り当ての符号位置 U+1FFFD）"}}) {
        MessageRecorder rec;
        EXPECT_FALSE(company::checkNewCompanyName(QStringView(name).toString(), withABox));
        EXPECT_TRUE(onlyMessage(rec,
                                QStringLiteral("この名前はフォルダ名に使えません。\r\n%1が含まれています。"
                                               "項目を一度空にしてから入力し直してください。")
                                    .arg(QString::fromUtf8(named)),
                                QStringLiteral("名前の変更"), ui::Icon::Critical, ui::Buttons::OK))
            << QStringView(name).toString().toStdString();
    }
    // Names that show differently pass.
    MessageRecorder rec;
    for (QStringView name : {u"山田商事２", u"山田商亊", u"ｶﾞｽ会社", u"見本帳", u"山田 商事", u"北商店", u"葛飾区"})
        EXPECT_TRUE(company::checkNewCompanyName(name.toString(), existing)) << name.toString().toStdString();
    EXPECT_TRUE(rec.empty());
}

// Two names one form of Unicode makes equal (NFC), and a radical or a stroke drawn as the
// ideograph it stands beside, show the same: refused as a listed company's look-alike, in
// either order (the listed name holding the odd form, or the name typed). Unrelated names pass.
TEST_F(CompanyData, NamesEqualInComposedFormOrByARadicalAreLookalikes) {
    const struct {
        const char16_t* listed;
        const char16_t* typed;
    } pairs[] = {
        {u"ガス", u"カ\u3099ス"},             // voiced sound mark, precomposed and decomposed
        {u"\u00C5社", u"\u212B社"},           // Å and the Angstrom sign
        {u"\u795E田", u"\uFA19田"},           // 神 and its compatibility ideograph
        {u"\u9577野", u"\u2ED1野"},           // 長 and the radical long (CJK Radicals Supplement)
        {u"\u6BCD屋", u"\u2E9F屋"},           // 母 and the radical mother
        {u"\u4E00番", u"\u31D0番"},           // 一 and the stroke H (CJK Strokes)
        {u"\u4E00番", u"\u2F00番"},           // 一 and the Kangxi radical one
        {u"\u897F商店", u"\u2EC4商店"},       // 西 and the radical west
        {u"\u98DF堂", u"\u2EDD堂"},           // 食 and the radical eat
    };
    const QString refusal = QStringLiteral("名前が重複しています。\r\n既にある会社『%1』と見分けがつきません。");
    for (const auto& p : pairs)
        for (const bool typedOdd : {true, false}) {
            const QString listed = QStringView(typedOdd ? p.listed : p.typed).toString();
            const QString typed = QStringView(typedOdd ? p.typed : p.listed).toString();
            SCOPED_TRACE(typed.toStdString() + " beside " + listed.toStdString());
            MessageRecorder rec;
            EXPECT_FALSE(company::checkNewCompanyName(typed, {listed}));
            EXPECT_TRUE(onlyMessage(rec, refusal.arg(listed), QStringLiteral("名前の変更"), ui::Icon::Critical,
                                    ui::Buttons::OK));
        }
    // What shows otherwise passes: another ideograph, a radical or a stroke beside an unrelated
    // name.
    MessageRecorder rec;
    const QStringList listed = {QStringLiteral("長野"), QStringLiteral("一番"), QStringLiteral("ガス")};
    for (QStringView name : {u"\u9577崎", u"\u2ED1谷", u"\u31D0丁目", u"カス", u"\u4E8A業"})
        EXPECT_TRUE(company::checkNewCompanyName(name.toString(), listed)) << name.toString().toStdString();
    EXPECT_TRUE(rec.empty());
}

TEST_F(CompanyData, FailureInsideTheEmptyingLeavesNoHalfMadeCompany) {
    const QString src = makeCompany(QStringLiteral("元会社"));
    {
        auto c = db::Connection::open(src);
        c->execute(QStringLiteral("INSERT INTO 施行日 (文章形式Code, 規程Code, 年月日) VALUES ('1','01','2009/1/1')"));
        c->execute(QStringLiteral("UPDATE 条 SET 正式名称 = '（目的）' WHERE 規程Code = '01' AND Code = '0001'"));
        c->Close();
    }
    const QStringList before = dataEntries();
    // The third deletion fails after the first two ran; the store of a heading fails after
    // every deletion ran.
    for (const auto& failing : {std::pair{QStringLiteral("DELETE FROM \"作成データ"), QStringLiteral("置換前")},
                                std::pair{QStringLiteral("update \"条\""), QString()}}) {
        SCOPED_TRACE(failing.first.toStdString());
        db::Connection::setProcessFaultHook([&](const QString& sql) {
            if (sql.startsWith(failing.first) && (failing.second.isEmpty() || !sql.contains(failing.second)))
                throw db::DbError(QStringLiteral("disk I/O error"));
        });
        EXPECT_THROW(company::createCompany(src, QStringLiteral("新会社")), db::RolledBack);
        db::Connection::setProcessFaultHook({});
        EXPECT_EQ(dataEntries(), before);
        EXPECT_FALSE(QFileInfo::exists(companyFolder(QStringLiteral("新会社"))));
        EXPECT_EQ(count(src, QStringLiteral("施行日")), 1);
    }
}

TEST_F(CompanyData, FailuresBeforeTheEmptyingRemoveOnlyTheFolderOfThisAttempt) {
    // Missing source, and a source that is not a database.
    QFile junk(QDir(gAppPath).filePath(QStringLiteral("junk.db")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("this is not a database at all, only some bytes");
    junk.close();
    for (const QString& source : {QDir(gAppPath).filePath(QStringLiteral("missing.db")), junk.fileName()}) {
        const QStringList before = dataEntries();
        try {
            company::createCompany(source, QStringLiteral("新会社"));
            FAIL() << "no failure for " << source.toStdString();
        } catch (const company::Failure& f) {
            EXPECT_FALSE(f.message().isEmpty());
        }
        EXPECT_EQ(dataEntries(), before);
    }

    // A folder of that name that was there before is never removed.
    QDir(dataFolder()).mkpath(QStringLiteral("先客"));
    QFile keep(QDir(companyFolder(QStringLiteral("先客"))).filePath(QStringLiteral("memo.txt")));
    ASSERT_TRUE(keep.open(QIODevice::WriteOnly));
    keep.write("keep me");
    keep.close();
    EXPECT_THROW(company::createCompany(templateDbPath(), QStringLiteral("先客")), company::Failure);
    EXPECT_EQ(bytes(keep.fileName()), QByteArray("keep me"));
    EXPECT_FALSE(QFileInfo::exists(companyDbPath(QStringLiteral("先客"))));
}

TEST_F(CompanyData, CompanyListIsSortedFolderNames) {
    makeCompany(QStringLiteral("b社"));
    makeCompany(QStringLiteral("a社"));
    EXPECT_EQ(company::companyList(), (QStringList{QStringLiteral("a社"), QStringLiteral("b社")}));
}

TEST_F(CompanyData, BackupCopiesTheCompanyFolderIntoBackupDB) {
    const QString db = makeCompany(QStringLiteral("A社"));
    QFile extra(QDir(companyFolder(QStringLiteral("A社"))).filePath(QStringLiteral("sub/note.txt")));
    QDir().mkpath(QFileInfo(extra).path());
    ASSERT_TRUE(extra.open(QIODevice::WriteOnly));
    extra.write("v1");
    extra.close();
    ASSERT_FALSE(QFileInfo::exists(backupFolder()));

    const QString dest = company::backupDestination(QStringLiteral("A社"), false, QStringLiteral("/ignored"));
    EXPECT_EQ(dest, QDir(backupFolder()).filePath(QStringLiteral("A社")));
    company::backupCompany(QStringLiteral("A社"), dest);
    EXPECT_EQ(bytes(QDir(dest).filePath(QStringLiteral("A社.db"))), bytes(db));
    EXPECT_EQ(bytes(QDir(dest).filePath(QStringLiteral("sub/note.txt"))), QByteArray("v1"));

    // Again: files of the company overwrite, files only in the backup stay.
    QFile old(QDir(dest).filePath(QStringLiteral("only-in-backup.txt")));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.close();
    ASSERT_TRUE(extra.open(QIODevice::WriteOnly | QIODevice::Truncate));
    extra.write("v2");
    extra.close();
    // A file whose name is as long as a name may be, too (its work name beside it fits).
    QFile longName(QDir(companyFolder(QStringLiteral("A社"))).filePath(QString(250, QLatin1Char('n')) + QStringLiteral(".txt")));
    ASSERT_TRUE(longName.open(QIODevice::WriteOnly));
    longName.write("long");
    longName.close();
    company::backupCompany(QStringLiteral("A社"), dest);
    EXPECT_EQ(bytes(QDir(dest).filePath(QStringLiteral("sub/note.txt"))), QByteArray("v2"));
    EXPECT_EQ(bytes(QDir(dest).filePath(QFileInfo(longName).fileName())), QByteArray("long"));
    EXPECT_TRUE(QFileInfo::exists(old.fileName()));
}

TEST_F(CompanyData, ADestinationEndingInASeparatorReceivesTheFolderUnderItsName) {
    const QString db = makeCompany(QStringLiteral("A社"));
    const QString root = QDir(gAppPath).filePath(QStringLiteral("vol"));
    QDir().mkpath(root);
    company::copyFolderTree(companyFolder(QStringLiteral("A社")), root + QLatin1Char('/'));
    EXPECT_EQ(bytes(QDir(root).filePath(QStringLiteral("A社/A社.db"))), bytes(db));
    // Any other destination becomes the copy itself.
    company::copyFolderTree(companyFolder(QStringLiteral("A社")), QDir(root).filePath(QStringLiteral("chosen")));
    EXPECT_EQ(bytes(QDir(root).filePath(QStringLiteral("chosen/A社.db"))), bytes(db));
}

TEST_F(CompanyData, CompactionKeepsEveryRowAndLeavesNoWorkFile) {
    const QString db = makeCompany(QStringLiteral("A社"));
    {
        auto c = db::Connection::open(db);
        c->execute(QStringLiteral("INSERT INTO 施行日 (文章形式Code, 規程Code, 年月日) VALUES ('1','01','2009/1/1')"));
        c->execute(QStringLiteral("DELETE FROM 項 WHERE ID % 2 = 0"));
        c->Close();
    }
    const auto before = rowCounts(db);
    MessageRecorder rec;
    EXPECT_TRUE(company::saitekika(db));
    ASSERT_EQ(rec.messages().size(), 1u);
    EXPECT_EQ(rec.last().text, db + QStringLiteral("の最適化に成功しました。"));
    EXPECT_EQ(rec.last().title, QStringLiteral("データ最適化の確認"));
    EXPECT_EQ(rowCounts(db), before);
    EXPECT_FALSE(QFileInfo::exists(db + QStringLiteral("wk")));
    EXPECT_EQ(company::workFilePath(db), companyFolder(QStringLiteral("A社")) + QStringLiteral("/A社.dbwk"));
}

// A compaction killed midway leaves its work file: every later one is refused, naming the
// file, saying where it comes from and that it may go; it may, and then the compaction runs.
// A backup never copies it, nor any other work file of the program.
TEST_F(CompanyData, AWorkFileLeftByAKilledCompactionIsNamedAndNeverBackedUp) {
    const QString db = makeCompany(QStringLiteral("A社"));
    const QString work = company::workFilePath(db);
    int exit = 0;
    inChildProcess(
        [&] {
            // Killed once the copy is written, before it replaces the company file.
            files::setStepHook([&](const char* step, const QString& path) {
                if (QLatin1String(step) == QLatin1String("sync") && path == work) ::_exit(9);
            });
            company::saitekika(db);
            return QString();
        },
        &exit);
    ASSERT_EQ(exit, 9);
    ASSERT_TRUE(QFileInfo::exists(work));
    const QByteArray original = bytes(db), left = bytes(work);
    {
        MessageRecorder rec;
        EXPECT_FALSE(company::saitekika(db));
        EXPECT_TRUE(
            onlyMessage(rec,
                        QDir::toNativeSeparators(QFileInfo(work).absoluteFilePath()) +
                            QStringLiteral(" (ﾜｰｸﾌｧｲﾙ) があるので処理できません。\n"
                                           "これは途中で中断された最適化が残した作業ファイルです。会社のデータは"
                                           "元のファイルにそのまま残っているので、削除してかまいません。削除してから、"
                                           "もう一度最適化してください。"),
                        QStringLiteral("処理の中止"), ui::Icon::Critical));
        EXPECT_EQ(bytes(db), original);
        EXPECT_EQ(bytes(work), left);
    }
    // The work names of files written whole, too, wherever they lie in the folder, and the
    // journal or log the engine left beside a work file.
    const QString folder = companyFolder(QStringLiteral("A社"));
    QDir(folder).mkpath(QStringLiteral("資料"));
    for (const QString& name :
         {files::workPathFor(db), files::workPathFor(QDir(folder).filePath(QStringLiteral("資料/memo.txt"))),
          QDir(folder).filePath(QStringLiteral("資料/memo.txt")), work + QStringLiteral("-journal"),
          work + QStringLiteral("-wal"), files::workPathFor(db) + QStringLiteral("-journal")}) {
        QFile f(name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("half");
    }
    const QString dest = company::backupDestination(QStringLiteral("A社"), false, {});
    company::backupCompany(QStringLiteral("A社"), dest);
    EXPECT_EQ(tree(dest), (std::map<QString, QByteArray>{{QStringLiteral("A社.db"), original},
                                                         {QStringLiteral("資料"), QByteArray()},
                                                         {QStringLiteral("資料/memo.txt"), QByteArray("half")}}));
    // Deleted as the message says, it lets the compaction run.
    const auto before = rowCounts(db);
    ASSERT_TRUE(QFile::remove(work));
    MessageRecorder rec;
    EXPECT_TRUE(company::saitekika(db));
    EXPECT_EQ(rowCounts(db), before);
}

// A company that another program left in write-ahead-log mode holds committed writes in its
// log: the backup puts them into the file first, and the copy stands alone, no log beside it.
TEST_F(CompanyData, ABackupOfACompanyWhoseLogHoldsWritesHoldsThemWithoutTheLog) {
    const QString db = makeCompany(QStringLiteral("A社"));
    copyWhileWriting(db, db, Unsettled::Log);
    const QString dest = company::backupDestination(QStringLiteral("A社"), false, {});
    company::backupCompany(QStringLiteral("A社"), dest);
    const QString copy = QDir(dest).filePath(QStringLiteral("A社.db"));
    EXPECT_FALSE(QFileInfo::exists(copy + QStringLiteral("-wal")));
    const QString alone = QDir(gAppPath).filePath(QStringLiteral("alone.db"));
    ASSERT_TRUE(QFile::copy(copy, alone));
    auto c = db::Connection::open(alone, db::Access::ReadOnly);
    EXPECT_EQ(c->scalar(QStringLiteral("SELECT count(*) FROM 条 WHERE 正式名称 NOT LIKE '改%'")).toInt(), 0);
    EXPECT_GT(c->scalar(QStringLiteral("SELECT count(*) FROM 条")).toInt(), 0);
    c->Close();
}

// A full disk stops a compaction as it stops every other writing action: the message says so,
// after the one every failure of a compaction gives; the company file is as it was, and no
// work file is left.
TEST_F(CompanyData, ACompactionOnAFullDiskSaysTheDiskIsFull) {
    const QString db = makeCompany(QStringLiteral("A社"));
    const QString work = company::workFilePath(db);
    const struct {
        const char* name;
        std::function<std::shared_ptr<void>()> fill;
    } cases[] = {
        {"while the copy is written", [&] { return std::make_shared<DiskFullFor>(QStringLiteral(".dbwk")); }},
        {"when the copy is written out",
         [&] {
             files::setStepHook([&](const char* step, const QString& path) {
                 if (QLatin1String(step) == QLatin1String("sync") && path == work)
                     files::detail::fail(files::detail::Action::Sync, path, ENOSPC);
             });
             return std::shared_ptr<void>(nullptr, [](void*) { files::setStepHook({}); });
         }},
    };
    const QByteArray before = bytes(db);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MessageRecorder rec;
        {
            const std::shared_ptr<void> full = c.fill();
            EXPECT_FALSE(company::saitekika(db));
        }
        ASSERT_EQ(rec.messages().size(), 1u);
        EXPECT_TRUE(rec.last().text.startsWith(QStringLiteral("最適化に失敗しました。もう一度やり直してください。\n")))
            << rec.last().text.toStdString();
        EXPECT_TRUE(rec.last().text.endsWith(QStringLiteral("ディスクの空きが足りません。"))) << rec.last().text.toStdString();
        EXPECT_EQ(rec.last().title, QStringLiteral("データ最適化失敗"));
        EXPECT_EQ(bytes(db), before);
        EXPECT_FALSE(QFileInfo::exists(work));
    }
    MessageRecorder rec;
    EXPECT_TRUE(company::saitekika(db));
}

// A full disk stops a backup as it stops every other writing action, through the window as a
// person backs up: the message says so after the backup's own sentence, and the backup folder
// holds the previous backup as it was -- whether the engine fills the disk while it writes the
// previous copy's log into it, or the new copy is written, written out or put in place, or its
// folder written out after it (the previous copy is put back).
TEST_F(CompanyData, ABackupStoppedByAFullDiskSaysSoAndLeavesNoHalfCopy) {
    const QString db = makeCompany(QStringLiteral("A社"));
    const QString dest = company::backupDestination(QStringLiteral("A社"), false, {});
    const QString copy = QDir(dest).filePath(QStringLiteral("A社.db"));
    const QString work = files::workPathFor(copy);
    auto fullAt = [](const char* step, const QString& at, files::detail::Action action) {
        return [=] { return failingStep(step, at, action, ENOSPC); };
    };
    using files::detail::Action;
    const struct {
        const char* name;
        bool logBeside;  // the previous backup's copy has a log that holds writes
        std::function<std::shared_ptr<void>()> fill;
    } cases[] = {
        {"the engine writes the previous copy's log into it", true,
         [&] { return std::make_shared<DiskFullFor>(QStringLiteral("BackupDB/A社/A社.db")); }},
        {"the copy is written", false, fullAt("write", work, Action::Write)},
        {"the copy is written out", false, fullAt("sync", work, Action::Sync)},
        {"the copy is put in place", false, fullAt("rename", copy, Action::Replace)},
        {"the folder is written out after it", false, fullAt("sync", dest, Action::Sync)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(dest).removeRecursively();
        if (c.logBeside) {
            QDir().mkpath(dest);
            copyWhileWriting(db, copy, Unsettled::Log);
        } else {
            company::backupCompany(QStringLiteral("A社"), dest);
        }
        // The company has changed since.
        {
            auto conn = db::Connection::open(db);
            conn->execute(QStringLiteral("UPDATE 条 SET 正式名称 = '改' || 正式名称"));
            conn->Close();
        }
        const std::map<QString, QByteArray> previous = tree(dest);
        company::frmBackup w;
        ASSERT_NO_FATAL_FAILURE(showActive(w));
        ASSERT_NO_FATAL_FAILURE(chooseWithKey(w.Combo1, Qt::Key_Home));
        ASSERT_EQ(w.Combo1->currentText(), QStringLiteral("A社"));
        MessageRecorder rec;
        {
            const std::shared_ptr<void> full = c.fill();
            QTest::mouseClick(w.cmdOK, Qt::LeftButton);
        }
        EXPECT_EQ(rec.texts().size(), 2) << rec.texts().join(QLatin1Char('/')).toStdString();
        EXPECT_TRUE(rec.texts().value(0).startsWith(QStringLiteral("『A社』をバックアップします。\nバックアップ先にある前回の"
                                                                   "バックアップ（")))
            << rec.texts().value(0).toStdString();
        EXPECT_TRUE(rec.last().text.startsWith(QStringLiteral("バックアップに失敗しました。\n"))) << rec.last().text.toStdString();
        EXPECT_TRUE(rec.last().text.contains(QStringLiteral("ディスクの空きが足りません。"))) << rec.last().text.toStdString();
        EXPECT_EQ(rec.last().icon, ui::Icon::Exclamation);
        EXPECT_FALSE(w.isUnloaded());
        // The engine may leave the index of the log it could not write (it makes it again from
        // the log): not part of the backup.
        std::map<QString, QByteArray> left = tree(dest);
        left.erase(QStringLiteral("A社.db-shm"));
        EXPECT_EQ(left, previous);
    }
}

// The creation of a company (from the template, from another company) and its deletion say
// what stopped them, as the backup and the compaction do, whatever step fails: the engine
// copying the source or emptying the copy (a change taken back: its cause, then 取消), the
// new file written out, the company put in place, a file of the company removed. Through the
// windows as a person uses them; a creation stopped leaves nothing in Data.
TEST_F(CompanyData, TheCreationAndTheDeletionOfACompanySayWhatStoppedThem) {
    makeCompany(QStringLiteral("元会社"));
    const QString name = QStringLiteral("新会社");
    const QString work = QDir(dataFolder()).filePath(QStringLiteral(".作成中;") + name);
    const QString file = QDir(work).filePath(name + QStringLiteral(".db"));
    using files::detail::Action;
    auto failAt = [](const char* step, const QString& at, Action action, int err) {
        return [=] { return failingStep(step, at, action, err); };
    };
    const QString full = QStringLiteral("ディスクの空きが足りません。");
    const struct {
        const char* name;
        std::function<std::shared_ptr<void>()> fill;
        QString cause;
        bool takenBack;  // a change taken back: 取消 follows the cause
    } steps[] = {
        {"the engine copies the source", [&] { return std::make_shared<DiskFullFor>(name + QStringLiteral("/") + name + QStringLiteral(".db")); },
         full, false},
        {"the engine empties the copy",
         [&] {
             // As the engine fails a statement on a full disk (its journal is written first,
             // through the same connection as the copy's, so the disk is full for it here).
             db::Connection::setProcessFaultHook([&](const QString& sql) {
                 if (sql.startsWith(QStringLiteral("DELETE FROM")))
                     throw db::DbError(QStringLiteral("データベースの処理に失敗しました。\n") + full, db::DbError::Kind::Io, full);
             });
             return std::shared_ptr<void>(nullptr, [](void*) { db::Connection::setProcessFaultHook({}); });
         },
         full, true},
        {"the new file is written out", failAt("sync", file, Action::Sync, ENOSPC), full, false},
        {"the company is put in place", failAt("rename", companyFolder(name), Action::Place, ENOSPC), full, false},
    };
    // The page shown, its source chosen with a click and the keys where it has one, the name typed.
    for (const auto& p : kCreationPages) {
        for (const auto& step : steps) {
            SCOPED_TRACE(std::string(p.what) + ": " + step.name);
            std::unique_ptr<company::DBSakuseiPage> page(p.make());
            ASSERT_NO_FATAL_FAILURE(showCreationPage(*page));
            QTest::mouseClick(page->Text1, Qt::LeftButton);
            QInputMethodEvent typed;  // typed through the input method
            typed.setCommitString(name);
            QApplication::sendEvent(page->Text1, &typed);
            ASSERT_EQ(page->Text1->text(), name);
            const QStringList before = dataEntries();
            MessageRecorder rec;
            {
                const std::shared_ptr<void> stop = step.fill();
                QTest::mouseClick(page->Command2, Qt::LeftButton);
            }
            const QStringList texts = rec.texts();
            EXPECT_EQ(texts.value(0), QStringLiteral("新しいフォルダ『新会社』を作成し、その中にデータファイルを作成します。"));
            EXPECT_EQ(texts.size(), step.takenBack ? 3 : 2) << texts.join(QLatin1Char('/')).toStdString();
            EXPECT_TRUE(texts.value(1).contains(step.cause)) << texts.join(QLatin1Char('/')).toStdString();
            if (step.takenBack) EXPECT_EQ(texts.value(2), ui::kTorikeshiText);
            EXPECT_EQ(dataEntries(), before);
            EXPECT_FALSE(page->isUnloaded());
        }
    }
    // A file of the company that cannot be removed is named with the cause.
    company::frmDBSakujyo w;
    w.load();
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    const QListWidgetItem* item = w.List1->findItems(QStringLiteral("元会社"), Qt::MatchExactly).value(0);
    ASSERT_NE(item, nullptr);
    QTest::mouseClick(w.List1->viewport(), Qt::LeftButton, {}, w.List1->visualItemRect(item).center());
    MessageRecorder rec;
    {
        const std::shared_ptr<void> stop =
            failAt("remove", companyDbPath(QStringLiteral("元会社")), Action::Remove, EACCES)();
        QTest::mouseClick(w.Command2, Qt::LeftButton);
    }
    EXPECT_EQ(rec.texts(), (QStringList{QStringLiteral("『元会社』を削除します。\r削除したデータは元に戻せません。"),
                                        QStringLiteral("『%1』を削除できません。アクセスが許可されていません。")
                                            .arg(QDir::toNativeSeparators(companyDbPath(QStringLiteral("元会社"))))}));
    EXPECT_FALSE(w.isUnloaded());
}

// The blanks a user types before or after a new company's name (half or full width) are no
// part of it: the page shows the name without them before it asks, the question names it, and
// the folder is made under it; blanks inside stay. From the template and from another company,
// typed as a person types.
TEST_F(CompanyData, BlanksAroundATypedNameAreLeftOutAndTheNameUsedIsShown) {
    makeCompany(QStringLiteral("元会社"));
    const struct {
        const char16_t* typed;
        const char16_t* used;
    } names[] = {
        {u" 山田商事", u"山田商事"},
        {u"鈴木商店\u3000", u"鈴木商店"},
        {u"\u3000 株式会社 佐藤\u3000 ", u"株式会社 佐藤"},
        {u"田中　工業", u"田中　工業"},
    };
    for (const auto& p : kCreationPages) {
        for (const auto& n : names) {
            const QString typed = QStringView(n.typed).toString(), used = QStringView(n.used).toString();
            SCOPED_TRACE(std::string(p.what) + ": [" + typed.toStdString() + "]");
            std::unique_ptr<company::DBSakuseiPage> page(p.make());
            ASSERT_NO_FATAL_FAILURE(showCreationPage(*page));
            QTest::mouseClick(page->Text1, Qt::LeftButton);
            QInputMethodEvent input;
            input.setCommitString(typed);
            QApplication::sendEvent(page->Text1, &input);
            ASSERT_EQ(page->Text1->text(), typed);
            MessageRecorder rec;
            rec.answer(ui::Answer::No);
            QTest::mouseClick(page->Command2, Qt::LeftButton);
            EXPECT_EQ(rec.texts(), QStringList{QStringLiteral("新しいフォルダ『%1』を作成し、その中にデータファイルを作成します。")
                                                   .arg(used)});
            EXPECT_EQ(page->Text1->text(), used);
            EXPECT_FALSE(company::companyList().contains(used));
            // Asked again, answered yes: the folder has the name shown.
            rec.clear();
            QTest::mouseClick(page->Command2, Qt::LeftButton);
            // Made from another company's data, the completion names the company by the name used.
            const bool fromAnother = dynamic_cast<company::frmDBSakusei2*>(page.get()) != nullptr;
            ASSERT_EQ(rec.texts().size(), fromAnother ? 2 : 1) << rec.texts().join(QLatin1Char('/')).toStdString();
            if (fromAnother) EXPECT_TRUE(rec.texts()[1].startsWith(QStringLiteral("『%1』を作成しました。").arg(used)));
            EXPECT_TRUE(page->isUnloaded());
            EXPECT_TRUE(QFileInfo(companyDbPath(used)).isFile());
            EXPECT_EQ(dataEntries().filter(QRegularExpression(QStringLiteral("^[ \u3000]|[ \u3000]$"))), QStringList());
            QDir(companyFolder(used)).removeRecursively();
        }
    }
}

TEST_F(CompanyData, AFailedCompactionKeepsTheCompanyFile) {
    // The company file is locked by another connection's write transaction.
    const QString db = makeCompany(QStringLiteral("A社"));
    const auto before = rowCounts(db);
    auto holder = db::Connection::open(db);
    holder->execute(QStringLiteral("BEGIN EXCLUSIVE"));
    MessageRecorder rec;
    EXPECT_FALSE(company::saitekika(db));
    holder->execute(QStringLiteral("ROLLBACK"));
    holder->Close();
    ASSERT_EQ(rec.messages().size(), 1u);
    // What stopped it follows.
    EXPECT_EQ(rec.last().text, QStringLiteral("最適化に失敗しました。もう一度やり直してください。\n"
                                              "データベース '%1' を開けません。(他の処理が使用中です。)")
                                   .arg(db));
    EXPECT_EQ(rec.last().title, QStringLiteral("データ最適化失敗"));
    EXPECT_EQ(rowCounts(db), before);
    EXPECT_FALSE(QFileInfo::exists(db + QStringLiteral("wk")));
}

// A file standing where the Data folder or a company's folder should be, and a folder this
// program may not read, are named as they are, with the full path, wherever the company
// procedures meet them: never as missing, nor as read-only.
TEST_F(CompanyData, WhatStandsInTheWayOfAFolderIsNamedNeverAsMissing) {
    const QString name = QStringLiteral("A社");
    const QString folder = companyFolder(name), db = companyDbPath(name);
    auto inTheWay = [](const QString& p) {
        return QStringLiteral("フォルダ『%1』の場所に同じ名前のファイルがあります。").arg(QDir::toNativeSeparators(p));
    };
    auto shut = [](const QString& p) {
        return QStringLiteral("『%1』を読み込めません。アクセスが許可されていません。")
            .arg(QDir::toNativeSeparators(p));
    };
    using P = QFileDevice;
    const P::Permissions open =
        P::ReadOwner | P::WriteOwner | P::ExeOwner | P::ReadGroup | P::ExeGroup | P::ReadOther | P::ExeOther;
    ASSERT_TRUE(QFile(root()).setPermissions(open));
    ASSERT_TRUE(QFile(dataFolder()).setPermissions(open));
    // What each procedure says, as another user where the folder is shut to this one.
    const struct {
        const char* what;
        std::function<QString()> run;
    } procedures[] = {
        {"会社指定",
         [&] {
             try {
                 company::openCompany(name);
             } catch (const std::exception& e) {
                 return ui::describe(e);
             }
             return QStringLiteral("opened");
         }},
        {"the import's source",
         [&] {
             try {
                 company::openCompanyDatabase(name, db, db::Access::ReadOnly)->Close();
             } catch (const db::DbError& e) {
                 return e.message();
             }
             return QStringLiteral("opened");
         }},
        {"ﾊﾞｯｸｱｯﾌﾟ",
         [&] {
             try {
                 company::backupCompany(name, company::backupDestination(name, false, {}));
             } catch (const company::BackupRefused& e) {
                 return e.message();
             }
             return QStringLiteral("backed up");
         }},
        {"最適化",
         [&] {
             MessageRecorder rec;
             company::saitekika(db);
             return rec.texts().join(QLatin1Char('|'));
         }},
    };
    const QString cannotOpen = QStringLiteral("データベース '%1' を開けません。\n").arg(db);
    for (bool file : {true, false}) {
        SCOPED_TRACE(file ? "a file in place of the company's folder" : "a company's folder shut");
        QDir(folder).removeRecursively();
        QFile::remove(folder);
        if (file) {
            QFile f(folder);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        } else {
            makeCompany(name);
            ASSERT_TRUE(QFile(folder).setPermissions({}));
        }
        const QString cause = file ? inTheWay(folder) : shut(folder);
        const QStringList expected = {cannotOpen + cause, cannotOpen + cause, cause, cause};
        for (size_t i = 0; i < std::size(procedures); ++i)
            EXPECT_EQ(asAnotherUser(procedures[i].run), expected[i]) << procedures[i].what;
        if (file) {
            try {
                company::deleteCompany(name);
                ADD_FAILURE() << "deleted";
            } catch (const company::Failure& e) {
                EXPECT_EQ(e.message(), cause);
            }
        }
        QFile(folder).setPermissions(open);
    }
    // The Data folder: the company lists read it.
    QDir(dataFolder()).removeRecursively();
    {
        QFile f(dataFolder());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    auto listed = [] {
        try {
            return company::companyList().join(QLatin1Char('|'));
        } catch (const company::Failure& e) {
            return e.message();
        }
    };
    EXPECT_EQ(listed(), inTheWay(dataFolder()));
    QFile::remove(dataFolder());
    EXPECT_EQ(listed(), QStringLiteral("フォルダ『%1』が見つかりません。").arg(QDir::toNativeSeparators(dataFolder())));
    makeCompany(name);
    ASSERT_TRUE(QFile(dataFolder()).setPermissions({}));
    EXPECT_EQ(asAnotherUser(listed), shut(dataFolder()));
    ASSERT_TRUE(QFile(dataFolder()).setPermissions(open));
    EXPECT_EQ(listed(), name);
}

TEST_F(CompanyData, DeletionRemovesTheFolderAndKeepsBackups) {
    makeCompany(QStringLiteral("A社"));
    makeCompany(QStringLiteral("B社"));
    company::backupCompany(QStringLiteral("A社"), company::backupDestination(QStringLiteral("A社"), false, {}));
    company::deleteCompany(QStringLiteral("A社"));
    EXPECT_FALSE(QFileInfo::exists(companyFolder(QStringLiteral("A社"))));
    EXPECT_TRUE(QFileInfo::exists(companyDbPath(QStringLiteral("B社"))));
    EXPECT_TRUE(QFileInfo::exists(QDir(backupFolder()).filePath(QStringLiteral("A社/A社.db"))));
    EXPECT_TRUE(QFileInfo::exists(templateDbPath()));
    // Names that are not a company folder are never taken for one.
    for (const QString& bad : {QString(), QStringLiteral("."), QStringLiteral(".."), QStringLiteral("B社/..")})
        EXPECT_THROW(company::deleteCompany(bad), company::Failure);
    EXPECT_TRUE(QFileInfo::exists(templateDbPath()));
}

TEST_F(CompanyData, ACopyHoldsOnlyWhatItsSourceCommitted) {
    // A source whose write was interrupted: the file holds a change that was never
    // committed, and its journal beside it holds the pages to put back.
    const QString original = makeCompany(QStringLiteral("元会社"));
    const qint64 articles = count(original, QStringLiteral("条"));
    ASSERT_GT(articles, 0);
    QDir(dataFolder()).mkpath(QStringLiteral("途中"));
    const QString src = companyDbPath(QStringLiteral("途中"));
    {
        auto c = db::Connection::open(original);
        c->execute(QStringLiteral("PRAGMA cache_size = 2"));
        c->BeginTrans();
        c->execute(QStringLiteral("DELETE FROM 条 WHERE ID > 0"));
        ASSERT_TRUE(QFile::copy(original, src));
        ASSERT_TRUE(QFile::copy(original + QStringLiteral("-journal"), src + QStringLiteral("-journal")));
        c->RollbackTrans();
        c->Close();
    }
    {
        // Without its journal the file holds the uncommitted deletion half-written.
        const QString bare = QDir(gAppPath).filePath(QStringLiteral("bare.db"));
        ASSERT_TRUE(QFile::copy(src, bare));
        bool differs = true;
        try {
            differs = count(bare, QStringLiteral("条")) != articles;
        } catch (const db::DbError&) {
        }
        ASSERT_TRUE(differs);
    }
    company::createCompany(src, QStringLiteral("写し"));
    EXPECT_EQ(count(companyDbPath(QStringLiteral("写し")), QStringLiteral("条")), articles);
    EXPECT_EQ(integrity(companyDbPath(QStringLiteral("写し"))), QStringLiteral("ok"));
    EXPECT_FALSE(QFileInfo::exists(companyDbPath(QStringLiteral("写し")) + QStringLiteral("-journal")));
}

TEST_F(CompanyData, ABackupHoldsOnlyWhatTheCompanyCommitted) {
    // The company's last write was broken off: its journal lies beside the file.
    const QString db = makeCompany(QStringLiteral("A社"));
    const qint64 articles = count(db, QStringLiteral("条"));
    {
        const QString scratch = QDir(gAppPath).filePath(QStringLiteral("scratch.db"));
        ASSERT_TRUE(QFile::copy(db, scratch));
        auto c = db::Connection::open(scratch);
        c->execute(QStringLiteral("PRAGMA cache_size = 2"));
        c->BeginTrans();
        c->execute(QStringLiteral("DELETE FROM 条 WHERE ID > 0"));
        QFile::remove(db);
        ASSERT_TRUE(QFile::copy(scratch, db));
        ASSERT_TRUE(QFile::copy(scratch + QStringLiteral("-journal"), db + QStringLiteral("-journal")));
        c->RollbackTrans();
        c->Close();
    }
    const QString dest = company::backupDestination(QStringLiteral("A社"), false, {});
    company::backupCompany(QStringLiteral("A社"), dest);
    const QString copy = QDir(dest).filePath(QStringLiteral("A社.db"));
    // The copy stands on its own: no journal travels with it, and none is needed.
    EXPECT_FALSE(QFileInfo::exists(copy + QStringLiteral("-journal")));
    QFile::copy(copy, QDir(gAppPath).filePath(QStringLiteral("alone.db")));
    EXPECT_EQ(count(QDir(gAppPath).filePath(QStringLiteral("alone.db")), QStringLiteral("条")), articles);
    EXPECT_EQ(integrity(copy), QStringLiteral("ok"));
}

// An older backup may hold a journal or a log beside its copy. Beside the new copy it would
// be applied to it when the backup is opened: the new copy must open as the company is.
TEST_F(CompanyData, AJournalOrLogLeftInAnOlderBackupIsNeverAppliedToTheNewCopy) {
    const QString db = makeCompany(QStringLiteral("A社"));
    const QString dest = company::backupDestination(QStringLiteral("A社"), false, {});
    const QString copy = QDir(dest).filePath(QStringLiteral("A社.db"));
    const QString journal = copy + QStringLiteral("-journal");
    const QString outside = QDir(gAppPath).filePath(QStringLiteral("outside.txt"));
    // The older backup: a copy taken while a write was under way, with its journal.
    auto olderBackup = [&] {
        QDir().mkpath(dest);
        const QString scratch = QDir(gAppPath).filePath(QStringLiteral("scratch.db"));
        QFile::remove(scratch);
        QFile::remove(copy);
        QFile::remove(journal);
        ASSERT_TRUE(QFile::copy(db, scratch));
        auto c = db::Connection::open(scratch);
        c->execute(QStringLiteral("PRAGMA cache_size = 2"));
        c->BeginTrans();
        c->execute(QStringLiteral("DELETE FROM 条 WHERE ID > 0"));
        ASSERT_TRUE(QFile::copy(scratch, copy));
        ASSERT_TRUE(QFile::copy(scratch + QStringLiteral("-journal"), journal));
        c->RollbackTrans();
        c->Close();
    };
    const struct {
        const char* what;
        std::function<void()> make;
    } cases[] = {
        {"a copy with its journal", olderBackup},
        {"a journal beside no database",
         [&] {
             olderBackup();
             QFile::remove(copy);
             QFile f(copy);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             f.write("no database");
         }},
        {"a copy with a log that holds writes",
         [&] {
             QDir().mkpath(dest);
             QFile::remove(journal);
             copyWhileWriting(db, copy, Unsettled::Log);
         }},
        {"another file's log beside a copy that keeps a journal",
         [&] {
             olderBackup();
             QFile::remove(journal);
             logBesideJournalFile(copy);
         }},
        {"a journal that is a named pipe",
         [&] {
             olderBackup();
             QFile::remove(journal);
             makePipe(journal);
         }},
        {"a journal that is a link",
         [&] {
             olderBackup();
             QFile::remove(journal);
             QFile f(outside);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             f.write("outside");
             f.close();
             ASSERT_TRUE(QFile::link(outside, journal));
         }},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        k.make();
        // The company has changed since the older backup.
        {
            auto c = db::Connection::open(db);
            c->execute(QStringLiteral("UPDATE 条 SET 正式名称 = '改' || 正式名称"));
            c->Close();
        }
        const Digest company = digest(db);
        EXPECT_TRUE(endsWithoutWaiting([&] { company::backupCompany(QStringLiteral("A社"), dest); }, {journal}));
        EXPECT_FALSE(QFileInfo::exists(journal) || QFileInfo(journal).isSymLink());
        EXPECT_FALSE(QFileInfo::exists(copy + QStringLiteral("-wal")));
        EXPECT_EQ(integrity(copy), QStringLiteral("ok"));
        EXPECT_EQ(digest(copy), company);
    }
    EXPECT_EQ(bytes(outside), QByteArray("outside"));
}

// What stands where the engine would open a file beside the company's (its journal, its log)
// and is no file of its own is refused at opening, for use and for reading only, naming it
// with its full path, what it is and what to do: a named pipe, which opening would wait on for
// a writer for ever, and a link of any kind or a folder, which the engine cannot use there
// (every change would fail, saying only that a file cannot be opened). Nothing is opened or
// written.
TEST_F(CompanyData, WhatIsNoFileOfItsOwnBesideTheCompanyFileIsRefusedNeverOpened) {
    const QString name = QStringLiteral("他");
    const QString outside = QDir(gAppPath).filePath(QStringLiteral("外部.txt"));
    {
        QFile f(outside);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("outside");
    }
    const struct {
        const char* what;
        std::function<void(const QString& at)> make;
        const char* is;
    } kinds[] = {
        {"a named pipe", [](const QString& at) { makePipe(at); }, "名前付きパイプです"},
        {"a folder", [](const QString& at) { ASSERT_TRUE(QDir().mkdir(at)); }, "ファイルではなくフォルダです"},
        {"a link to nothing", [](const QString& at) { ASSERT_TRUE(QFile::link(at + QStringLiteral(".gone"), at)); },
         "リンク先のないリンク（シンボリックリンク）です"},
        {"a link to a file", [&](const QString& at) { ASSERT_TRUE(QFile::link(outside, at)); },
         "ファイルへのリンク（シンボリックリンク）です"},
        {"a link round to itself", [](const QString& at) { ASSERT_TRUE(QFile::link(at, at)); },
         "循環しているリンク（シンボリックリンク）です"},
    };
    for (const auto& kind : kinds) {
        for (const char* suffix : {"-journal", "-wal"}) {
            for (db::Access access : {db::Access::ReadWrite, db::Access::ReadOnly}) {
                SCOPED_TRACE(std::string(kind.what) + " " + suffix +
                             (access == db::Access::ReadWrite ? " for use" : " for reading only"));
                const QString db = craftedCompany(QString());
                const QString at = db + QString::fromLatin1(suffix);
                ASSERT_NO_FATAL_FAILURE(kind.make(at));
                const QStringList before = names(companyFolder(name));
                QString refusal = QStringLiteral("opened");
                EXPECT_TRUE(endsWithoutWaiting(
                    [&] {
                        try {
                            company::openCompanyDatabase(name, db, access)->Close();
                        } catch (const std::exception& e) {
                            refusal = ui::describe(e);
                        }
                    },
                    {at}));
                EXPECT_EQ(refusal, QStringLiteral("『他』は開けません。\n%1\n『%2』は%3。これを別のフォルダへ移してから、"
                                                  "やり直してください。")
                                       .arg(QDir::toNativeSeparators(db), QDir::toNativeSeparators(at),
                                            QString::fromUtf8(kind.is)));
                EXPECT_EQ(names(companyFolder(name)), before);
                QDir(companyFolder(name)).removeRecursively();
            }
        }
    }
    EXPECT_EQ(bytes(outside), QByteArray("outside"));
}

// What stands beside a company file under a name the engine or the compaction gives a file of
// its own (its journal, its log, the compaction's work file) and is no file -- a folder, a link
// to nothing, a named pipe -- is named as what it is at every door that meets it: opening the
// company, choosing it, backing it up, compacting it. A door that does not use the name leaves
// it alone (the work file is no part of the company: opened, chosen and backed up without it),
// and a deletion takes it with the folder. Nothing waits on a pipe.
TEST_F(CompanyData, OddEntriesBesideACompanyAreNamedAsWhatTheyAreAtEveryDoor) {
    const struct {
        const char* what;
        std::function<void(const QString& at)> make;
        const char* is;       // as a sentence ends
        const char* because;  // as a reason
    } kinds[] = {
        {"a folder", [](const QString& at) { ASSERT_TRUE(QDir().mkdir(at)); }, "ファイルではなくフォルダです",
         "ファイルではなくフォルダなので"},
        {"a link to nothing", [](const QString& at) { ASSERT_TRUE(QFile::link(at + QStringLiteral(".gone"), at)); },
         "リンク先のないリンク（シンボリックリンク）です", "リンク先のないリンク（シンボリックリンク）なので"},
        {"a named pipe", [](const QString& at) { makePipe(at); }, "名前付きパイプです", "名前付きパイプなので"},
    };
    const QString name = QStringLiteral("A社");
    const QString move = QStringLiteral("これを別のフォルダへ移してから、やり直してください。");
    for (const auto& kind : kinds) {
        for (const char* suffix : {"-journal", "-wal", "wk"}) {
            SCOPED_TRACE(std::string(kind.what) + " as " + suffix);
            const QString db = makeCompany(name);
            const QString at = db + QString::fromLatin1(suffix);
            const bool engines = QLatin1String(suffix) != QLatin1String("wk");
            ASSERT_NO_FATAL_FAILURE(kind.make(at));
            const QString named = QStringLiteral("『%1』は%2。").arg(QDir::toNativeSeparators(at), QString::fromUtf8(kind.is)) + move;
            const QString notOpened = QStringLiteral("『%1』は開けません。\n%2\n").arg(name, QDir::toNativeSeparators(db)) + named;
            const QStringList before = names(companyFolder(name));

            // Opening.
            QString opening = QStringLiteral("opened");
            EXPECT_TRUE(endsWithoutWaiting(
                [&] {
                    try {
                        company::openCompanyDatabase(name, db)->Close();
                    } catch (const std::exception& e) {
                        opening = ui::describe(e);
                    }
                },
                {at}));
            EXPECT_EQ(opening, engines ? notOpened : QStringLiteral("opened"));

            // Choosing, in 会社指定.
            {
                MessageRecorder rec;
                company::frmDBSentaku w;
                w.load();
                const auto items = w.List1->findItems(name, Qt::MatchExactly);
                ASSERT_EQ(items.size(), 1);
                w.List1->setCurrentItem(items.first());
                QTest::mouseClick(w.Command2, Qt::LeftButton);
                if (engines) {
                    EXPECT_EQ(rec.texts().value(1), notOpened);
                    EXPECT_FALSE(currentCompany().isOpen());
                } else {
                    EXPECT_EQ(rec.texts().size(), 1);
                    EXPECT_EQ(currentCompany().name(), name);
                    currentCompany().close();
                }
            }
            EXPECT_EQ(names(companyFolder(name)), before);

            // Backing up: refused before anything is made, or made without the work file.
            const QString dest = company::backupDestination(name, false, {});
            QString backup;
            EXPECT_TRUE(endsWithoutWaiting([&] { backup = backupOutcome(dest); }, {at}));
            if (engines) {
                EXPECT_EQ(backup, QStringLiteral("『%1』は%2、バックアップできません。")
                                          .arg(QDir::toNativeSeparators(at), QString::fromUtf8(kind.because)) + move);
                EXPECT_FALSE(QFileInfo::exists(dest));
            } else {
                EXPECT_EQ(backup, QStringLiteral("copied"));
                EXPECT_EQ(names(dest), QStringList{name + QStringLiteral(".db")});
            }
            QDir(backupFolder()).removeRecursively();

            // Compacting.
            {
                MessageRecorder rec;
                EXPECT_TRUE(endsWithoutWaiting([&] { company::saitekika(db); }, {at}));
                EXPECT_EQ(rec.texts(), QStringList{engines ? notOpened : named});
                EXPECT_EQ(rec.last().title, QStringLiteral("処理の中止"));
            }
            EXPECT_EQ(names(companyFolder(name)), before);

            // Deleting takes it with the folder.
            EXPECT_TRUE(endsWithoutWaiting([&] { company::deleteCompany(name); }, {at}));
            EXPECT_FALSE(QFileInfo::exists(companyFolder(name)));
        }
    }
}

// A backup of a folder that holds a named pipe (or a link to one), beside the company file or
// anywhere below, is refused naming it before anything is copied: copying it would wait for
// a writer for ever.
TEST_F(CompanyData, ABackupOfAFolderHoldingANamedPipeIsRefusedBeforeAnythingIsCopied) {
    const QString db = makeCompany(QStringLiteral("A社"));
    const QString folder = companyFolder(QStringLiteral("A社"));
    QDir(folder).mkpath(QStringLiteral("資料"));
    const QString outside = QDir(gAppPath).filePath(QStringLiteral("pipe"));
    makePipe(outside);
    const struct {
        const char* what;
        QString at;
        std::function<void(const QString&)> make;
    } cases[] = {
        {"the journal", db + QStringLiteral("-journal"), makePipe},
        {"a pipe in the folder", QDir(folder).filePath(QStringLiteral("memo")), makePipe},
        {"a pipe in a folder below", QDir(folder).filePath(QStringLiteral("資料/memo")), makePipe},
        {"a link to a pipe", QDir(folder).filePath(QStringLiteral("link")),
         [&](const QString& at) { ASSERT_TRUE(QFile::link(outside, at)); }},
    };
    const QString dest = company::backupDestination(QStringLiteral("A社"), false, {});
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        k.make(k.at);
        const QStringList before = names(folder);
        QString refusal;
        EXPECT_TRUE(endsWithoutWaiting([&] { refusal = backupOutcome(dest); }, {k.at, outside}));
        EXPECT_EQ(refusal, QStringLiteral("『%1』は名前付きパイプなので、バックアップできません。"
                                          "これを別のフォルダへ移してから、やり直してください。")
                               .arg(QDir::toNativeSeparators(k.at)));
        EXPECT_FALSE(QFileInfo::exists(dest));
        EXPECT_EQ(names(folder), before);
        QFile::remove(k.at);
    }
    // Moved away, the folder is backed up.
    company::backupCompany(QStringLiteral("A社"), dest);
    EXPECT_EQ(bytes(QDir(dest).filePath(QStringLiteral("A社.db"))), bytes(db));
}

// A backup of a folder that holds a link to a folder, beside the company file or below, is
// refused saying so (not as a named pipe), before anything is made: no empty folder is left
// where the copy would go. Moved away, the folder is backed up.
TEST_F(CompanyData, ABackupOfAFolderHoldingALinkToAFolderIsRefusedSayingSo) {
    const QString db = makeCompany(QStringLiteral("A社"));
    const QString folder = companyFolder(QStringLiteral("A社"));
    QDir(folder).mkpath(QStringLiteral("資料"));
    const QString outside = QDir(gAppPath).filePath(QStringLiteral("外部"));
    QDir().mkpath(outside);
    const QString dest = company::backupDestination(QStringLiteral("A社"), false, {});
    for (const QString& link : {QDir(folder).filePath(QStringLiteral("書類")), QDir(folder).filePath(QStringLiteral("資料/書類"))}) {
        SCOPED_TRACE(link.toStdString());
        ASSERT_TRUE(QFile::link(outside, link));
        const QStringList before = names(folder);
        const QString refusal = backupOutcome(dest);
        EXPECT_EQ(refusal, QStringLiteral("『%1』はフォルダへのリンク（シンボリックリンク）なので、バックアップできません。"
                                          "これを別のフォルダへ移してから、やり直してください。")
                               .arg(QDir::toNativeSeparators(link)));
        EXPECT_FALSE(QFileInfo::exists(dest) || QFileInfo(dest).isSymLink());
        EXPECT_EQ(names(folder), before);
        QFile::remove(link);
    }
    company::backupCompany(QStringLiteral("A社"), dest);
    EXPECT_EQ(bytes(QDir(dest).filePath(QStringLiteral("A社.db"))), bytes(db));
}

// Every entry of the company's folder is checked before anything is copied: a link that points
// nowhere (sorted before the company file or after it, or in a folder below) and a link that leads
// round to itself are refused, each named as what it is, and the destination is as it was -- no
// folder made where there was none, an earlier backup untouched. Moved away, the folder is backed
// up.
TEST_F(CompanyData, ABackupChecksEveryEntryBeforeItCopiesAnything) {
    const QString db = makeCompany(QStringLiteral("A社"));
    const QString folder = companyFolder(QStringLiteral("A社"));
    QDir(folder).mkpath(QStringLiteral("資料"));
    {
        QFile memo(QDir(folder).filePath(QStringLiteral("資料/memo.txt")));
        ASSERT_TRUE(memo.open(QIODevice::WriteOnly));
        memo.write("memo");
    }
    const QString dest = company::backupDestination(QStringLiteral("A社"), false, {});
    auto at = [&](const char* name) { return QDir(folder).filePath(QString::fromUtf8(name)); };
    const QString nowhere = QStringLiteral("リンク先のないリンク（シンボリックリンク）なので");
    const QString round = QStringLiteral("循環しているリンク（シンボリックリンク）なので");
    const struct {
        const char* what;
        std::vector<std::pair<QString, QString>> links;  // link, what it points to
        QString named;                                   // the entry the refusal names
        QString why;
    } cases[] = {
        {"a link to nothing sorted after the company file", {{at("zz控え.txt"), at("消えた.txt")}}, at("zz控え.txt"), nowhere},
        {"a link to nothing sorted before it", {{at("00控え.txt"), at("消えた.txt")}}, at("00控え.txt"), nowhere},
        {"a link to nothing in a folder below", {{at("資料/控え.txt"), at("資料/消えた.txt")}}, at("資料/控え.txt"), nowhere},
        {"a link into a folder that is not there",
         {{at("zz控え.txt"), QDir(root()).filePath(QStringLiteral("ない/x.txt"))}}, at("zz控え.txt"), nowhere},
        {"a link to itself", {{at("zz輪.txt"), at("zz輪.txt")}}, at("zz輪.txt"), round},
        {"two links that lead to each other", {{at("zz輪.txt"), at("zz輪2.txt")}, {at("zz輪2.txt"), at("zz輪.txt")}},
         at("zz輪.txt"), round},
    };
    for (bool earlier : {false, true}) {
        for (const auto& k : cases) {
            SCOPED_TRACE(std::string(earlier ? "an earlier backup: " : "a first backup: ") + k.what);
            QDir(backupFolder()).removeRecursively();
            if (earlier) {
                company::backupCompany(QStringLiteral("A社"), dest);
                // The company has changed since.
                auto conn = db::Connection::open(db);
                conn->execute(QStringLiteral("UPDATE 条 SET 正式名称 = '改' || 正式名称"));
                conn->Close();
            }
            for (const auto& [link, target] : k.links) ASSERT_EQ(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(link).constData()), 0);
            const std::map<QString, QByteArray> before = tree(backupFolder());
            const QString refusal = backupOutcome(dest);
            EXPECT_EQ(refusal, QStringLiteral("『%1』は%2、バックアップできません。これを別のフォルダへ移してから、やり直してください。")
                                   .arg(QDir::toNativeSeparators(k.named), k.why));
            if (earlier)
                EXPECT_EQ(tree(backupFolder()), before);
            else
                EXPECT_FALSE(QFileInfo::exists(backupFolder()));
            for (const auto& link : k.links) QFile::remove(link.first);
        }
    }
    company::backupCompany(QStringLiteral("A社"), dest);
    EXPECT_EQ(bytes(QDir(dest).filePath(QStringLiteral("A社.db"))), bytes(db));
    EXPECT_EQ(bytes(QDir(dest).filePath(QStringLiteral("資料/memo.txt"))), QByteArray("memo"));
}

// A backup that fails at any step on the disk (each step failing in turn, as a full disk fails
// it) leaves the destination as it was: a first backup leaves no folder, not even BackupDB; a
// later one leaves the earlier backup whole, the files only it holds with it, also where the
// company has a folder the earlier backup has not. The failure is said as what stopped it.
TEST_F(CompanyData, ABackupFailingAtAnyStepLeavesTheDestinationAsItWas) {
    const QString db = makeCompany(QStringLiteral("A社"));
    const QString folder = companyFolder(QStringLiteral("A社"));
    const QString dest = company::backupDestination(QStringLiteral("A社"), false, {});
    auto put = [](const QString& path, const QByteArray& content) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(content);
    };
    const struct {
        const char* what;
        std::function<void()> earlier;  // the destination before the backup, with the company as it was then
    } cases[] = {
        {"a first backup", [] {}},
        {"an earlier backup",
         [&] {
             company::backupCompany(QStringLiteral("A社"), dest);
             put(QDir(dest).filePath(QStringLiteral("only-in-backup.txt")), "kept");
         }},
        {"an earlier backup without the folder the company has now",
         [&] {
             QDir(QDir(folder).filePath(QStringLiteral("資料"))).removeRecursively();
             company::backupCompany(QStringLiteral("A社"), dest);
         }},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        // The company as the earlier backup saw it, the earlier backup, then the company now.
        auto arrange = [&] {
            QDir(backupFolder()).removeRecursively();
            put(QDir(folder).filePath(QStringLiteral("資料/memo.txt")), "v1");
            k.earlier();
            put(QDir(folder).filePath(QStringLiteral("資料/memo.txt")), "v2");
            put(QDir(folder).filePath(QStringLiteral("資料/深い/表.txt")), "v2");
            auto conn = db::Connection::open(db);
            conn->execute(QStringLiteral("UPDATE 条 SET 正式名称 = '改' || 正式名称"));
            conn->Close();
        };
        arrange();
        int steps = 0;
        files::setStepHook([&](const char*, const QString&) { ++steps; });
        company::backupCompany(QStringLiteral("A社"), dest);
        files::setStepHook({});
        ASSERT_GE(steps, 8);
        for (int failing = 0; failing < steps; ++failing) {
            SCOPED_TRACE(failing);
            arrange();
            const bool existed = QFileInfo::exists(backupFolder());
            const std::map<QString, QByteArray> before = tree(backupFolder());
            int step = 0;
            QString failedAt;
            files::setStepHook([&](const char* name, const QString& path) {
                if (step++ != failing) return;
                failedAt = QString::fromLatin1(name) + QLatin1Char(' ') + path;
                files::detail::fail(files::detail::Action::Write, path, ENOSPC);
            });
            QString said = QStringLiteral("backed up");
            try {
                company::backupCompany(QStringLiteral("A社"), dest);
            } catch (const company::Failure& e) {
                said = e.message();
            }
            files::setStepHook({});
            SCOPED_TRACE(failedAt.toStdString());
            EXPECT_TRUE(said.endsWith(QStringLiteral("ディスクの空きが足りません。"))) << said.toStdString();
            EXPECT_EQ(QFileInfo::exists(backupFolder()), existed);
            EXPECT_EQ(tree(backupFolder()), before);
        }
        // Unhindered, it is done: every file of the company, and what only the earlier backup held.
        arrange();
        std::map<QString, QByteArray> expected = tree(dest);
        for (const auto& [name, content] : tree(folder)) expected[name] = content;
        company::backupCompany(QStringLiteral("A社"), dest);
        EXPECT_EQ(tree(dest), expected);
    }
}

TEST_F(CompanyData, ABackupNeverWritesThroughALinkInsideItsDestination) {
    makeCompany(QStringLiteral("A社"));
    QDir(companyFolder(QStringLiteral("A社"))).mkpath(QStringLiteral("資料"));
    QFile note(QDir(companyFolder(QStringLiteral("A社"))).filePath(QStringLiteral("資料/memo.txt")));
    ASSERT_TRUE(note.open(QIODevice::WriteOnly));
    note.write("new");
    note.close();
    const QString outside = QDir(gAppPath).filePath(QStringLiteral("外部"));
    QDir().mkpath(outside);
    QFile precious(QDir(outside).filePath(QStringLiteral("memo.txt")));
    ASSERT_TRUE(precious.open(QIODevice::WriteOnly));
    precious.write("keep");
    precious.close();
    const QString dest = company::backupDestination(QStringLiteral("A社"), false, {});
    QDir().mkpath(dest);
    ASSERT_TRUE(QFile::link(outside, QDir(dest).filePath(QStringLiteral("資料"))));
    EXPECT_THROW(company::backupCompany(QStringLiteral("A社"), dest), company::Failure);
    EXPECT_EQ(bytes(precious.fileName()), QByteArray("keep"));
}

TEST_F(CompanyData, ASourceThatIsNoSoundCompanyDatabaseIsRefusedBeforeAnythingIsMade) {
    for (const BrokenFile& broken : brokenCompanyFiles()) {
        SCOPED_TRACE(broken.kind);
        QDir(dataFolder()).mkpath(QStringLiteral("元"));
        const QString src = companyDbPath(QStringLiteral("元"));
        broken.make(src);
        const QStringList before = dataEntries();
        try {
            company::createCompany(src, QStringLiteral("新会社"));
            ADD_FAILURE() << "no refusal";
        } catch (const company::Failure& f) {
            EXPECT_TRUE(f.message().startsWith(refusalOf(broken, QStringLiteral("元"), src))) << f.message().toStdString();
        }
        EXPECT_EQ(dataEntries(), before);
        QDir(companyFolder(QStringLiteral("元"))).removeRecursively();
    }
}

// A new company made from another company's data meets the checks an import of that data
// meets: a source holding what no editor gives -- a text no editor takes, a code not of the
// level's digits, a 結合 no editor writes, an empty heading, a preamble piece of one phrase
// that is no phrase alone, a variable's code that is no marker's -- is refused naming where it
// stands, before anything is made; a sound one goes through.
TEST_F(CompanyData, ANewCompanyFromAnotherMeetsTheImportsChecksBeforeAnythingIsMade) {
    const QString where = QStringLiteral("コピー元の『他』の文章形式「である調」／規則・規程・労使協定Code：01");
    const QString retype = QStringLiteral("があるため新しい会社を作成できません。\nコピー元の『他』でこの項目を入力し直してから、"
                                          "やり直してください。");
    const struct {
        const char* what;
        const char* script;
        QString refusal;  // empty: made
    } cases[] = {
        {"as the template ships it", "", {}},
        {"a tab in an article's heading",
         "UPDATE 条 SET 条 = '目' || char(9) || '的' WHERE 文章形式Code = '1' AND 規程Code = '01' AND Code = '0001';",
         where + QStringLiteral("／章Code：01／条Code：0001 の項目「条」に、制御文字（タブや改行など）") + retype},
        {"an article Code of letters", "UPDATE 条 SET Code = 'ab01' WHERE 文章形式Code = '1' AND 規程Code = '01' AND Code = '0001';",
         where + QStringLiteral("／章Code：01／条Code：ab01 の項目「Code」に、条のCodeとして使えない値「ab01」があるため新しい会社を"
                                "作成できません。\n条のCodeは半角数字4桁です。コピー元の『他』のデータを直してから、やり直してください。")},
        {"a 結合 no editor writes",
         "UPDATE 項 SET 結合 = 'x' WHERE 文章形式Code = '1' AND 規程Code = '01' AND 条Code = '0008' AND 結合 = '2';",
         where + QStringLiteral("／章Code：02／条Code：0008／項Code：01 の項目「結合」に、結合として使えない値「x」があるため新しい"
                                "会社を作成できません。\nこの要素は2行に分かれているので、結合は1～2を1行に一つずつです。"
                                "コピー元の『他』で［ディクショナリ管理］を開き、文章形式「である調」・種別「項」でこの要素の上の"
                                "各Codeを選んで［次へ］を押し、「項」の設定でこの要素の行を一つ選んで［編集］を押し、そのまま"
                                "［更新］を押してください。要素の結合が付け直されます。そのあと、やり直してください。")},
        {"an empty heading", "UPDATE 条 SET 正式名称 = '（）' WHERE 文章形式Code = '1' AND 規程Code = '01' AND Code = '0001';",
         where + QStringLiteral("／章Code：01／条Code：0001 の項目「正式名称」に、空の見出し「（）」があるため新しい会社を作成"
                                "できません。\n見出しの未入力は許されません。コピー元の『他』でこの項目を入力し直してから、やり直して"
                                "ください。")},
        {"a heading of a blank", "UPDATE 条 SET 条 = '　' WHERE 文章形式Code = '1' AND 規程Code = '01' AND Code = '0001';",
         where + QStringLiteral("／章Code：01／条Code：0001 の項目「条」に、空の見出し（空白や見えない文字（U+3000）だけ）があるため"
                                "新しい会社を作成できません。\n見出しの未入力は許されません。コピー元の『他』でこの項目を入力し直して"
                                "から、やり直してください。")},
        {"a preamble piece of one phrase that is no phrase alone",
         "UPDATE 前文 SET 結合種別 = '1' WHERE 文章形式Code = '1' AND 規程Code = '01';",
         where + QStringLiteral("／前文Code：01 の項目「結合種別」に、文章と合わない結合種別「1」があるため新しい会社を作成できません。"
                                "\n結合種別1は、語句（★Code★）一つだけの結合です。コピー元の『他』でこの前文を［前文の編集］で開き、"
                                "［更新］してから、やり直してください。")},
        {"an empty chapter name", "UPDATE 章 SET 章 = '' WHERE 文章形式Code = '1' AND 規程Code = '01' AND Code = '01';",
         where + QStringLiteral("／章Code：01 の項目「章」に、空の章があるため新しい会社を作成できません。\n章の未入力は許されません。"
                                "コピー元の『他』でこの項目を入力し直してから、やり直してください。")},
        {"an empty piece",
         "UPDATE 項 SET 項 = '' WHERE 文章形式Code = '1' AND 規程Code = '01' AND 条Code = '0008' AND 結合 = '2';",
         where + QStringLiteral("／章Code：02／条Code：0008／項Code：01 の項目「項」に、空の項があるため新しい会社を作成できません。"
                                "\n項の未入力は許されません。コピー元の『他』でこの項目を入力し直してから、やり直してください。")},
        {"a preamble 結合種別 no editor writes", "UPDATE 前文 SET 結合種別 = '2' WHERE 文章形式Code = '1' AND 規程Code = '01';",
         where + QStringLiteral("／前文Code：01 の項目「結合種別」に、使えない結合種別「2」があるため新しい会社を作成できません。"
                                "\n前文の結合種別は、文章が0、語句（★Code★）一つだけが1、基本語句（☆Code☆）一つだけが3です。"
                                "コピー元の『他』でこの前文を［前文の編集］で開き、［更新］してから、やり直してください。")},
        {"a title of blanks", "UPDATE 規程 SET 正式名称 = char(12288, 32) WHERE 文章形式Code = '1' AND Code = '01';",
         where + QStringLiteral(" の項目「正式名称」に、空白や見えない文字（U+3000・U+0020）だけの正式名称があるため新しい会社を"
                                "作成できません。\n正式名称の未入力は許されません。") + retype.mid(retype.indexOf(QStringLiteral("コピー元")))},
        {"a title of a 外字", "UPDATE 規程 SET 正式名称 = char(57344) WHERE 文章形式Code = '1' AND Code = '01';",
         where + QStringLiteral(" の項目「正式名称」に、空白や見えない文字（U+E000）だけの正式名称があるため新しい会社を"
                                "作成できません。\n正式名称の未入力は許されません。") + retype.mid(retype.indexOf(QStringLiteral("コピー元")))},
        {"a display name of blanks", "UPDATE 規程 SET 規程 = char(12288) WHERE 文章形式Code = '1' AND Code = '01';",
         where + QStringLiteral(" の項目「規程」に、空白や見えない文字（U+3000）だけの表示名称があるため新しい会社を"
                                "作成できません。\n表示名称の未入力は許されません。") + retype.mid(retype.indexOf(QStringLiteral("コピー元")))},
        {"a phrase's display name of what shows nothing",
         "UPDATE 変数テーブル語句 SET 表示名称 = char(8203) WHERE 規程Code = '01' AND Code = '0011';",
         QStringLiteral("コピー元の『他』の規則・規程・労使協定Code：01／埋込語句Code：0011 の項目「表示名称」に、空白や見えない文字"
                        "（U+200B）だけの表示名称があるため新しい会社を作成できません。\n表示名称の未入力は許されません。"
                        "コピー元の『他』でこの項目を入力し直してから、やり直してください。")},
        // What the clerk sets for the company, not the dictionary: the new company's データ作成
        // names it where it is set there.
        {"a phrase's value of blanks", "UPDATE 変数テーブル語句 SET 設定内容 = char(12288) WHERE 規程Code = '01' AND Code = '0011';",
         {}},
        {"a company value of blanks", "UPDATE 企業情報 SET 事業所名 = char(12288);", {}},
        {"a phrase Code of letters",
         "UPDATE 変数テーブル語句 SET Code = 'ab' WHERE ID = (SELECT min(ID) FROM 変数テーブル語句 WHERE 規程Code = '01');",
         QStringLiteral("コピー元の『他』の規則・規程・労使協定Code：01／埋込語句Code：ab の項目「Code」に、埋込語句のCodeとして"
                        "使えない値「ab」があるため新しい会社を作成できません。\n埋込語句のCodeは半角数字4桁です。コピー元の『他』"
                        "のデータを直してから、やり直してください。")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString src = craftedCompany(QString::fromUtf8(c.script));
        const QStringList before = dataEntries();
        QString refusal;
        try {
            company::createCompany(src, QStringLiteral("新会社"));
        } catch (const company::Failure& f) {
            refusal = f.message();
        }
        if (c.refusal.isEmpty()) {
            EXPECT_TRUE(refusal.isEmpty()) << refusal.toStdString();
            EXPECT_TRUE(QFileInfo(companyDbPath(QStringLiteral("新会社"))).isFile());
        } else {
            EXPECT_EQ(refusal, c.refusal);
            EXPECT_EQ(dataEntries(), before);
        }
        QDir(companyFolder(QStringLiteral("新会社"))).removeRecursively();
        QDir(companyFolder(QStringLiteral("他"))).removeRecursively();
    }
}

TEST_F(CompanyData, DeletingNeverFollowsALinkOutOfTheCompanyFolder) {
    const QString outside = QDir(gAppPath).filePath(QStringLiteral("外部"));
    QDir().mkpath(outside);
    QFile precious(QDir(outside).filePath(QStringLiteral("大切.txt")));
    ASSERT_TRUE(precious.open(QIODevice::WriteOnly));
    precious.write("keep");
    precious.close();
    // The company folder is itself a link, and a real company folder holds a link.
    ASSERT_TRUE(QFile::link(outside, companyFolder(QStringLiteral("リンク社"))));
    makeCompany(QStringLiteral("B社"));
    ASSERT_TRUE(QFile::link(outside, QDir(companyFolder(QStringLiteral("B社"))).filePath(QStringLiteral("資料"))));
    for (const QString& name : {QStringLiteral("リンク社"), QStringLiteral("B社")}) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_NO_THROW(company::deleteCompany(name));
        EXPECT_FALSE(QFileInfo::exists(companyFolder(name)) || QFileInfo(companyFolder(name)).isSymLink());
        EXPECT_EQ(bytes(precious.fileName()), QByteArray("keep"));
    }
}

// What stands where the backup's folder goes and is no folder is named as what it is, with its
// full path and what to do; it stays, and nothing is made.
TEST_F(CompanyData, WhatStandsWhereTheBackupGoesIsNamedAsWhatItIs) {
    makeCompany(QStringLiteral("A社"));
    const QString dest = company::backupDestination(QStringLiteral("A社"), false, {});
    QDir().mkpath(backupFolder());
    const QString file = QDir(gAppPath).filePath(QStringLiteral("外部.txt"));
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const QString other = QStringLiteral("同じ名前の%1があります。その名前を変えるか、別の場所に移してください。");
    const struct {
        const char* what;
        std::function<void()> make;
        QString said;
    } cases[] = {
        {"a file", [&] { ASSERT_TRUE(QFile::copy(file, dest)); },
         QStringLiteral("同じ名前のファイルがあります。そのファイルの名前を変えるか、別の場所に移してください。")},
        {"a link to nothing", [&] { ASSERT_TRUE(QFile::link(QDir(backupFolder()).filePath(QStringLiteral("消えた")), dest)); },
         other.arg(QStringLiteral("リンク先のないリンク（シンボリックリンク）"))},
        {"a link round to itself", [&] { ASSERT_TRUE(QFile::link(dest, dest)); },
         other.arg(QStringLiteral("循環しているリンク（シンボリックリンク）"))},
        {"a link to a file", [&] { ASSERT_TRUE(QFile::link(file, dest)); },
         other.arg(QStringLiteral("ファイルへのリンク（シンボリックリンク）"))},
        {"a named pipe", [&] { makePipe(dest); }, other.arg(QStringLiteral("名前付きパイプ"))},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        ASSERT_NO_FATAL_FAILURE(k.make());
        const QStringList before = names(gAppPath);
        QString said = QStringLiteral("backed up");
        try {
            company::backupCompany(QStringLiteral("A社"), dest);
        } catch (const company::Failure& e) {
            said = e.message();
        }
        EXPECT_EQ(said, QStringLiteral("『%1』を作成できません。").arg(QDir::toNativeSeparators(dest)) + k.said);
        EXPECT_EQ(names(gAppPath), before);
        ASSERT_TRUE(QFile::remove(dest));
    }
}

TEST_F(CompanyData, ABackupIntoTheCompanysOwnFolderIsRefused) {
    makeCompany(QStringLiteral("A社"));
    const QString folder = companyFolder(QStringLiteral("A社"));
    const QString alias = QDir(gAppPath).filePath(QStringLiteral("近道"));
    ASSERT_TRUE(QFile::link(folder, alias));
    const auto before = tree(folder);
    for (const QString& dest : {folder + QStringLiteral("/sub"), folder, folder + QStringLiteral("/"),
                                folder + QStringLiteral("/sub/"), alias + QStringLiteral("/x"),
                                companyFolder(QStringLiteral("B社")) + QStringLiteral("/../A社/y")}) {
        SCOPED_TRACE(dest.toStdString());
        EXPECT_THROW(company::backupCompany(QStringLiteral("A社"), dest), company::BackupRefused);
        EXPECT_EQ(tree(folder), before);
    }
}

// The program's Data folder holds the companies, each folder in it one company: a backup into
// it, or anywhere below it (another company's folder, a new folder), also through a link, is
// refused saying what to choose instead, and nothing in Data changes.
TEST_F(CompanyData, ABackupIntoTheDataFolderIsRefusedSayingWhereToGoInstead) {
    makeCompany(QStringLiteral("A社"));
    makeCompany(QStringLiteral("B社"));
    const QString data = dataFolder();
    const QString alias = QDir(gAppPath).filePath(QStringLiteral("近道"));
    ASSERT_TRUE(QFile::link(data, alias));
    const QStringList before = names(data);
    for (const QString& dest : {data, data + QStringLiteral("/"), QDir(data).filePath(QStringLiteral("B社")),
                                QDir(data).filePath(QStringLiteral("控え")), QDir(data).filePath(QStringLiteral("控え/A社")),
                                alias, alias + QStringLiteral("/B社")}) {
        SCOPED_TRACE(dest.toStdString());
        EXPECT_EQ(backupOutcome(dest),
                  QStringLiteral("バックアップ先『%1』は、会社のデータを置くDataフォルダ『%2』の中にあります。"
                                 "ドライブを変更せずにBackupDBへバックアップするか、Dataフォルダの外のフォルダを選んでください。")
                      .arg(QDir::toNativeSeparators(company::backupTarget(QStringLiteral("A社"), dest)),
                           QDir::toNativeSeparators(data)));
        EXPECT_EQ(names(data), before);
    }
    // Beside Data, in the program folder, it goes.
    EXPECT_EQ(backupOutcome(QDir(gAppPath).filePath(QStringLiteral("控え"))), QStringLiteral("copied"));
}

TEST_F(CompanyData, CompactionRefusesWhatIsNoCompanyDatabaseAndChangesNothing) {
    for (const BrokenFile& broken : brokenCompanyFiles()) {
        SCOPED_TRACE(broken.kind);
        QDir(dataFolder()).mkpath(QStringLiteral("A社"));
        const QString db = companyDbPath(QStringLiteral("A社"));
        broken.make(db);
        const auto before = tree(companyFolder(QStringLiteral("A社")));
        MessageRecorder rec;
        EXPECT_FALSE(company::saitekika(db));
        ASSERT_EQ(rec.messages().size(), 1u);
        EXPECT_TRUE(rec.last().text.startsWith(refusalOf(broken, QStringLiteral("A社"), db))) << rec.last().text.toStdString();
        // Refused before anything is written, as a leftover work file or a read-only file is.
        EXPECT_EQ(rec.last().title, QStringLiteral("処理の中止"));
        EXPECT_EQ(rec.last().icon, ui::Icon::Critical);
        EXPECT_EQ(tree(companyFolder(QStringLiteral("A社"))), before);
        QDir(companyFolder(QStringLiteral("A社"))).removeRecursively();
    }
}

// The cause of a refused database names at most three tables and counts the rest, so that
// another program's database (none of the company tables) gets a short line.
TEST_F(CompanyData, TheCauseOfARefusedDatabaseNamesAFewTablesAndCountsTheRest) {
    const QString missingAll = QStringLiteral("会社データのテーブル「文章形式」、「規程」、「前文」ほか%1個がありません。");
    const struct {
        const char* what;
        QString sql;  // run on a copy of the template; empty: another program's database
        QString cause;
    } cases[] = {
        {"two tables missing", QStringLiteral("DROP TABLE 章; DROP TABLE 条;"),
         QStringLiteral("会社データのテーブル「章」、「条」がありません。")},
        {"three tables missing", QStringLiteral("DROP TABLE 章; DROP TABLE 条; DROP TABLE 施行日;"),
         QStringLiteral("会社データのテーブル「章」、「条」、「施行日」がありません。")},
        {"five tables missing",
         QStringLiteral("DROP TABLE 章; DROP TABLE 条; DROP TABLE 施行日; DROP TABLE 企業情報; DROP TABLE 作成データ;"),
         QStringLiteral("会社データのテーブル「章」、「条」、「作成データ」ほか2個がありません。")},
        {"a view in place of a table", QStringLiteral("DROP TABLE 章; CREATE VIEW 章 AS SELECT * FROM 条;"),
         QStringLiteral("会社データのテーブル「章」がビューで作られています。")},
        {"triggers, which the program never makes",
         QStringLiteral("CREATE TRIGGER 規程の変更 AFTER UPDATE ON 規程 BEGIN DELETE FROM 企業情報; END;"
                        "CREATE TRIGGER 条の追加 AFTER INSERT ON 条 BEGIN SELECT 1; END;"),
         QStringLiteral("会社データにはないトリガー「条の追加」、「規程の変更」があります。")},
        {"another program's database", QString(), QString()},
    };
    int required = 0;
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        QDir(dataFolder()).mkpath(QStringLiteral("他"));
        const QString db = companyDbPath(QStringLiteral("他"));
        if (k.sql.isEmpty()) {
            auto other = db::Connection::create(db);
            other->execute(QStringLiteral("CREATE TABLE notes (id INTEGER PRIMARY KEY, body TEXT)"));
            other->Close();
        } else {
            ASSERT_TRUE(QFile::copy(templateDbPath(), db));
            auto c = db::Connection::open(db);
            c->executeScript(k.sql);
            c->Close();
            required = company::tableNames().size();
        }
        try {
            company::openCompanyDatabase(QStringLiteral("他"), db)->Close();
            ADD_FAILURE() << "opened";
        } catch (const company::NotCompanyDatabase& e) {
            const QStringList lines = e.message().split(QLatin1Char('\n'));
            ASSERT_EQ(lines.size(), 3);
            if (!k.cause.isEmpty()) {
                EXPECT_EQ(lines[2], k.cause);
            } else {
                const QString count = lines[2].section(QStringLiteral("ほか"), 1).section(QStringLiteral("個"), 0, 0);
                EXPECT_EQ(lines[2], missingAll.arg(count));
                EXPECT_GE(count.toInt(), 10);
                EXPECT_LT(count.toInt() + 3, required);
            }
        }
        QDir(companyFolder(QStringLiteral("他"))).removeRecursively();
    }
}

// The schema is read as the engine reads it: a trigger however its row spells its type, and
// a constraint that settles conflicts by itself (ON CONFLICT REPLACE deletes the row in the
// way of an insertion), are refused naming them; a table whose row is typed trigger, the words
// in a text, a name or a comment, and the default ABORT, are not.
TEST_F(CompanyData, TriggersAndConflictClausesAreFoundAsTheEngineReadsTheSchema) {
    const QString replaced = QStringLiteral("会社データにはない制約違反時の処理（%1）があります。");
    auto edited = [](const QString& table, const QString& from, const QString& to) {
        return rebuiltTemplateTable(table, [&](QString sql) { return sql.replace(from, to); });
    };
    // A table of the program's notes whose schema row is given another type.
    auto tableWithType = [](const QString& type) {
        return QStringLiteral(
                   "CREATE TABLE 備考 (本文 TEXT);"
                   "PRAGMA writable_schema = ON;"
                   "UPDATE sqlite_master SET type = '%1' WHERE name = '備考';"
                   "PRAGMA writable_schema = OFF;")
            .arg(type);
    };
    const struct {
        const char* what;
        QString script;
        QString cause;  // empty: the file opens
        bool statementAlone = false;  // read by an engine that takes a schema row by its statement
    } cases[] = {
        {"a trigger typed TRIGGER", triggerWithType(QStringLiteral("TRIGGER")),
         QStringLiteral("会社データにはないトリガー「規程の変更」があります。")},
        {"a trigger typed Trigger", triggerWithType(QStringLiteral("Trigger")),
         QStringLiteral("会社データにはないトリガー「規程の変更」があります。")},
        // The engine itself refuses a row whose type is not the one its statement makes; one
        // that reads the statement alone makes the trigger all the same.
        {"a trigger's statement in a row typed table", triggerWithType(QStringLiteral("table")),
         QStringLiteral("データベースが壊れています。")},
        {"a trigger's statement in a row typed table, read by the statement alone",
         triggerWithType(QStringLiteral("table")), QStringLiteral("会社データにはないトリガー「規程の変更」があります。"),
         true},
        // A row typed trigger whose statement makes a table: the engine makes the table (or,
        // holding the type against the statement, refuses the schema), never a trigger.
        {"a table's statement in a row typed trigger", tableWithType(QStringLiteral("trigger")),
         QStringLiteral("データベースが壊れています。")},
        {"a table's statement in a row typed trigger, read by the statement alone",
         tableWithType(QStringLiteral("trigger")), QString(), true},
        {"UNIQUE ON CONFLICT REPLACE",
         rebuiltTemplateTableWith(QStringLiteral("条"),
                                  QStringLiteral(", UNIQUE (文章形式Code, 規程Code, Code) ON CONFLICT REPLACE")),
         replaced.arg(QStringLiteral("「条」のON CONFLICT REPLACE"))},
        {"PRIMARY KEY ON CONFLICT IGNORE",
         edited(QStringLiteral("項"), QStringLiteral("PRIMARY KEY AUTOINCREMENT"),
                QStringLiteral("primary key On Conflict ignore autoincrement")),
         replaced.arg(QStringLiteral("「項」のON CONFLICT IGNORE"))},
        {"NOT NULL ON CONFLICT with a comment inside",
         edited(QStringLiteral("章"), QStringLiteral(" \"章\" TEXT"),
                QStringLiteral(" \"章\" TEXT NOT NULL ON /* 途中 */\n\tCONFLICT FAIL")),
         replaced.arg(QStringLiteral("「章」のON CONFLICT FAIL"))},
        {"the words in a default text, a quoted name and comments",
         rebuiltTemplateTableWith(QStringLiteral("条"),
                                  QStringLiteral(", \"on conflict replace\" TEXT DEFAULT 'on conflict replace'"
                                                 ", [ON CONFLICT IGNORE] TEXT, `on conflict fail` TEXT"
                                                 " /* ON CONFLICT REPLACE */ -- on conflict rollback\n")),
         QString()},
        {"the default ON CONFLICT ABORT",
         rebuiltTemplateTableWith(QStringLiteral("条"),
                                  QStringLiteral(", UNIQUE (文章形式Code, 規程Code, Code) ON CONFLICT ABORT")),
         QString()},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        std::optional<SchemaReadByStatements> statementAlone;
        if (k.statementAlone) statementAlone.emplace();
        const QString db = craftedCompany(k.script);
        if (k.cause.contains(QStringLiteral("トリガー"))) {
            // The engine makes the trigger from its statement, whatever the type says.
            auto c = db::Connection::open(db);
            c->execute(QStringLiteral("INSERT INTO 企業情報 (事業所名) VALUES ('本社')"));
            c->execute(QStringLiteral("UPDATE 規程 SET 変更フラグ = 変更フラグ"));
            EXPECT_EQ(c->scalar(QStringLiteral("SELECT count(*) FROM 企業情報")).toInt(), 0);
            c->Close();
        }
        expectOpening(db, k.cause);
    }
}

// What the engine makes of each table and column is the program's: a column whose declared
// type gives it another affinity than the layout's (a code declared INTEGER stores '0001' as
// 1), a table without row ids or whose first column is not the row id ID (the rows the
// program adds are numbered by it: an ID INT PRIMARY KEY stays NULL), a view where the layout
// has a table and a column whose value is computed (GENERATED) where it has a plain one, are
// refused at opening naming the table and the column, in every table of the layout, from
// the first column to the last and from the first table to the last. Names are compared as
// the engine compares them (ASCII letters in any case). Types the engine reads alike, an ID
// that the engine makes the row id however it is spelt, and columns the program does not
// know, pass. Nothing is written to the file or beside it.
TEST_F(CompanyData, WhatTheEngineMakesOfEachTableAndColumnIsComparedAtOpening) {
    const QString firstTable = company::tables().front().name, lastTable = company::tables().back().name;
    const QString firstColumn = company::tables().front().columns.front().name;
    const QString lastColumn = company::tables().back().columns.back().name;
    auto typed = [](const QString& table, const QString& column, const char* have, const char* want) {
        return QStringLiteral("列の型が会社データの形式と違います：「%1」の列「%2」が%3（会社データでは%4）。")
            .arg(table, column, QString::fromUtf8(have), QString::fromUtf8(want));
    };
    auto withoutRowid = [](const QString& table) {
        return QStringLiteral("テーブル「%1」が行番号なし（WITHOUT ROWID）で作られています。").arg(table);
    };
    auto notRowId = [](const QString& table) {
        return QStringLiteral("テーブル「%1」の最初の列が、行番号の列「ID」になっていません。").arg(table);
    };
    auto view = [](const QString& table) {
        return QStringLiteral("会社データのテーブル「%1」がビューで作られています。").arg(table);
    };
    auto generated = [](const QString& table, const QString& column) {
        return QStringLiteral("値を計算で求める列になっています：「%1」の列「%2」。").arg(table, column);
    };
    // The table rebuilt with its ID declared `id`, and `constraint` after its columns.
    auto keyedBy = [](const QString& table, const QString& id, const QString& constraint) {
        return rebuiltTemplateTable(table, [&](QString sql) {
            sql.replace(QStringLiteral("ID INTEGER PRIMARY KEY AUTOINCREMENT"), id);
            return sql.insert(sql.lastIndexOf(QLatin1Char(')')), constraint);
        });
    };
    // The table rebuilt with a column of it named and declared otherwise.
    auto renamed = [](const QString& table, const QString& column, const QString& declared) {
        return rebuiltTemplateTable(table, [&](QString sql) {
            return sql.replace(db::quoted(column) + QStringLiteral(" TEXT"), declared);
        });
    };
    const QString phrases = QStringLiteral("変数テーブル語句"), code = QStringLiteral("Code");
    const struct {
        const char* what;
        QString script;
        QString cause;  // empty: the file opens
    } cases[] = {
        // Each affinity in place of the layout's.
        {"a code declared INTEGER", rebuiltTemplateColumn(phrases, code, QStringLiteral("INTEGER")),
         typed(phrases, code, "整数", "文字列")},
        {"a text declared DOUBLE PRECISION",
         rebuiltTemplateColumn(QStringLiteral("条"), QStringLiteral("正式名称"), QStringLiteral("DOUBLE PRECISION")),
         typed(QStringLiteral("条"), QStringLiteral("正式名称"), "実数", "文字列")},
        {"a date declared DATE",
         rebuiltTemplateColumn(QStringLiteral("施行日"), QStringLiteral("年月日"), QStringLiteral("DATE")),
         typed(QStringLiteral("施行日"), QStringLiteral("年月日"), "数値", "文字列")},
        {"a text declared without a type", rebuiltTemplateColumn(QStringLiteral("章"), QStringLiteral("章"), QString()),
         typed(QStringLiteral("章"), QStringLiteral("章"), "型なし", "文字列")},
        {"a text declared FLOATING POINT, which holds INT",
         rebuiltTemplateColumn(QStringLiteral("前文"), QStringLiteral("前文"), QStringLiteral("FLOATING POINT")),
         typed(QStringLiteral("前文"), QStringLiteral("前文"), "整数", "文字列")},
        {"an order declared VARCHAR",
         rebuiltTemplateColumn(QStringLiteral("作成データ"), QStringLiteral("順番"), QStringLiteral("VARCHAR(10)")),
         typed(QStringLiteral("作成データ"), QStringLiteral("順番"), "文字列", "整数")},
        {"a flag declared BOOLEAN",
         rebuiltTemplateColumn(QStringLiteral("規程"), QStringLiteral("選択フラグ"), QStringLiteral("BOOLEAN DEFAULT 0")),
         typed(QStringLiteral("規程"), QStringLiteral("選択フラグ"), "数値", "整数")},
        // The ends: the first table's row id and first and last columns, the last table's
        // row id and last column, the optional last column of a level.
        {"the first table's row id declared TEXT",
         rebuiltTemplateColumn(firstTable, QStringLiteral("ID"), QStringLiteral("TEXT PRIMARY KEY")),
         notRowId(firstTable)},
        {"the first table's first column declared INT", rebuiltTemplateColumn(firstTable, firstColumn, QStringLiteral("INT")),
         typed(firstTable, firstColumn, "整数", "文字列")},
        {"the first table's last column declared BLOB",
         rebuiltTemplateColumn(firstTable, company::tables().front().columns.back().name, QStringLiteral("BLOB")),
         typed(firstTable, company::tables().front().columns.back().name, "型なし", "文字列")},
        {"the last table's row id declared NUMERIC",
         rebuiltTemplateColumn(lastTable, QStringLiteral("ID"), QStringLiteral("NUMERIC PRIMARY KEY")),
         notRowId(lastTable)},
        {"the last table's last column declared REAL", rebuiltTemplateColumn(lastTable, lastColumn, QStringLiteral("REAL")),
         typed(lastTable, lastColumn, "実数", "文字列")},
        {"the optional kind of a piece declared INTEGER",
         rebuiltTemplateColumn(QStringLiteral("項"), QStringLiteral("結合種別"), QStringLiteral("INTEGER")),
         typed(QStringLiteral("項"), QStringLiteral("結合種別"), "整数", "文字列")},
        // Without row ids: the document data, the first table, the last.
        {"document data without row ids", rebuiltTemplateWithoutRowid(QStringLiteral("作成データ")),
         withoutRowid(QStringLiteral("作成データ"))},
        {"the first table without row ids", rebuiltTemplateWithoutRowid(firstTable), withoutRowid(firstTable)},
        {"the last table without row ids", rebuiltTemplateWithoutRowid(lastTable), withoutRowid(lastTable)},
        // An ID that is not the row id: a key of another type, no key, a key in descending
        // order, a key of two columns, none at all.
        {"document data keyed by an ID INT", rebuiltTemplateColumn(QStringLiteral("作成データ"), QStringLiteral("ID"),
                                                                   QStringLiteral("INT PRIMARY KEY")),
         notRowId(QStringLiteral("作成データ"))},
        {"an ID INTEGER without a key", rebuiltTemplateColumn(phrases, QStringLiteral("ID"), QStringLiteral("INTEGER")),
         notRowId(phrases)},
        {"an ID INTEGER PRIMARY KEY DESC",
         rebuiltTemplateColumn(QStringLiteral("条"), QStringLiteral("ID"), QStringLiteral("INTEGER PRIMARY KEY DESC")),
         notRowId(QStringLiteral("条"))},
        {"the last table keyed by its ID and Code",
         keyedBy(lastTable, QStringLiteral("ID INTEGER"), QStringLiteral(", PRIMARY KEY (ID, Code)")),
         notRowId(lastTable)},
        {"the first table without an ID",
         QStringLiteral("DROP TABLE %1; CREATE TABLE %1 (\"Code\" TEXT, \"文章形式\" TEXT);").arg(firstTable),
         notRowId(firstTable)},
        {"the first table's ID after its columns",
         QStringLiteral("DROP TABLE %1; CREATE TABLE %1 (\"Code\" TEXT, \"文章形式\" TEXT, ID INTEGER PRIMARY KEY);")
             .arg(firstTable),
         notRowId(firstTable)},
        // The row id however it is spelt: in small letters, and descending in a table
        // constraint (which the engine makes the row id all the same).
        {"the row id in small letters and in a descending table constraint",
         keyedBy(firstTable, QStringLiteral("id integer"), QStringLiteral(", PRIMARY KEY (id DESC)")) +
             rebuiltTemplateColumn(lastTable, QStringLiteral("ID"), QStringLiteral("integer primary key")),
         QString()},
        // Names as the engine compares them: a code column of another affinity under a name in
        // capitals, in a work table of the lists, the first table's first column and the last
        // table's last; the same in small letters with the layout's type opens.
        {"a list's code declared \"CODE\" INTEGER",
         renamed(QStringLiteral("kihongoku_excel"), code, QStringLiteral("\"CODE\" INTEGER")),
         typed(QStringLiteral("kihongoku_excel"), QStringLiteral("CODE"), "整数", "文字列")},
        {"the first table's first column declared \"CODE\" INT",
         renamed(firstTable, firstColumn, QStringLiteral("\"CODE\" INT")),
         typed(firstTable, QStringLiteral("CODE"), "整数", "文字列")},
        {"the last table's last column named in capitals, declared INTEGER",
         renamed(lastTable, lastColumn, db::quoted(lastColumn.toUpper()) + QStringLiteral(" INTEGER")),
         typed(lastTable, lastColumn.toUpper(), "整数", "文字列")},
        {"a column named in small letters with the layout's type",
         renamed(QStringLiteral("条"), code, QStringLiteral("\"code\" TEXT")), QString()},
        // A view in place of a table: the first (needed everywhere), the last (a work table).
        {"the first table a view",
         QStringLiteral("DROP TABLE %1; CREATE VIEW %1 AS SELECT 1 AS ID, '1' AS Code, '一般' AS 文章形式;").arg(firstTable),
         view(firstTable)},
        {"the last table a view",
         QStringLiteral("DROP TABLE %1; CREATE VIEW %1 AS SELECT ID, Code, 規程Code, 章Code, 条Code, "
                        "\"変換参照■規程Code\" FROM 変数テーブル番号;")
             .arg(lastTable),
         view(lastTable)},
        // A computed column in place of a plain one: the first table's first (stored), the
        // last table's last and the optional kind of a piece (computed as read).
        {"the first table's first column computed and stored",
         QStringLiteral("DROP TABLE %1; CREATE TABLE %1 (ID INTEGER PRIMARY KEY AUTOINCREMENT, "
                        "\"Code\" TEXT GENERATED ALWAYS AS ('1') STORED, \"文章形式\" TEXT);")
             .arg(firstTable),
         generated(firstTable, firstColumn)},
        {"the last table's last column computed",
         QStringLiteral("ALTER TABLE %1 DROP COLUMN \"%2\"; ALTER TABLE %1 ADD COLUMN \"%2\" TEXT AS (規程Code);")
             .arg(lastTable, lastColumn),
         generated(lastTable, lastColumn)},
        {"the optional kind of a piece computed",
         QStringLiteral("ALTER TABLE 項 DROP COLUMN 結合種別; ALTER TABLE 項 ADD COLUMN 結合種別 TEXT AS ('0');"),
         generated(QStringLiteral("項"), QStringLiteral("結合種別"))},
        {"a computed column the program does not know",
         QStringLiteral("ALTER TABLE 作成データ ADD COLUMN 表示 TEXT AS (本文);"), QString()},
        // What the engine reads alike, and what the program never reads.
        {"types the engine reads alike",
         rebuiltTemplateColumn(QStringLiteral("条"), QStringLiteral("正式名称"), QStringLiteral("nvarchar(255)")) +
             rebuiltTemplateColumn(QStringLiteral("章"), QStringLiteral("章"), QStringLiteral("CLOB")) +
             rebuiltTemplateColumn(QStringLiteral("規程"), QStringLiteral("選択フラグ"), QStringLiteral("TinyInt DEFAULT 0")) +
             rebuiltTemplateColumn(QStringLiteral("作成データ"), QStringLiteral("順番"), QStringLiteral("BIGINT")) +
             rebuiltTemplateColumn(phrases, code, QStringLiteral("CHARACTER(4)")),
         QString()},
        {"a column the program does not know, and the words in a default text",
         rebuiltTemplateTableWith(QStringLiteral("作成データ"),
                                  QStringLiteral(", 備考 REAL, \"x\" TEXT DEFAULT 'without rowid'")),
         QString()},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        expectOpening(craftedCompany(k.script), k.cause);
    }
}

// The program makes a work table where a file lacks it (older company files do). An index, a
// view or a trigger under its name, in any letter case (as the engine compares names), is
// refused at opening naming it, nothing written; without one, the file opens and the work
// table is made, or one the file holds under another spelling is used as it is.
TEST_F(CompanyData, AnObjectUnderAWorkTablesNameIsRefusedAtOpening) {
    const struct {
        const char* kind;
        const char* script;  // %1: the name as spelled
        const char* cause;   // %1: the name as spelled
    } kinds[] = {
        {"an index", "CREATE INDEX \"%1\" ON 章 (Code);", "会社データのテーブルの名前で索引「%1」が作られています。"},
        {"a view", "CREATE VIEW \"%1\" AS SELECT Code FROM 章;", "会社データのテーブル「%1」がビューで作られています。"},
        {"a trigger", "CREATE TRIGGER \"%1\" AFTER INSERT ON 章 BEGIN SELECT 1; END;",
         "会社データにはないトリガー「%1」があります。"},
    };
    const QStringList works = company::workTables();
    ASSERT_TRUE(works.contains(company::templateListTable()) && works.contains(company::phrasesBeforeTable()) &&
                works.contains(company::basicChoicesTable()) && works.contains(company::phraseArticlesTable()));
    for (const QString& work : works) {
        const QString mixed = work.left(1).toUpper() + work.mid(1, 8) + work.mid(9).toUpper();
        QStringList spellings{work, work.toUpper(), mixed};
        spellings.removeDuplicates();
        const QString drop = QStringLiteral("DROP TABLE %1;").arg(db::quoted(work));
        for (const QString& spelled : spellings) {
            SCOPED_TRACE(spelled.toStdString());
            for (const auto& k : kinds) {
                SCOPED_TRACE(k.kind);
                expectOpening(craftedCompany(drop + QString::fromUtf8(k.script).arg(spelled)),
                              QString::fromUtf8(k.cause).arg(spelled));
            }
        }
        // Without one the file opens, and the work table is made where it is needed; one
        // held under another spelling is used with its rows.
        const struct {
            const char* what;
            QString script;
            qint64 rows;  // in the work table once it is ensured
        } opening[] = {
            {"no work table", drop, 0},
            {"the work table under another spelling",
             QStringLiteral("ALTER TABLE %1 RENAME TO 仮; ALTER TABLE 仮 RENAME TO %2; DELETE FROM %2;"
                            "INSERT INTO %2 DEFAULT VALUES;")
                 .arg(db::quoted(work), db::quoted(mixed)),
             1},
        };
        for (const auto& o : opening) {
            if (o.rows > 0 && mixed == work) continue;  // a name without letters has one spelling
            SCOPED_TRACE(o.what);
            expectOpening(craftedCompany(o.script), QString());
            const QString db = craftedCompany(o.script);
            auto conn = company::openCompanyDatabase(QStringLiteral("他"), db);
            EXPECT_NO_THROW(company::ensureTable(*conn, work));
            EXPECT_TRUE(conn->hasTable(work));
            EXPECT_EQ(conn->scalar(QStringLiteral("select count(*) from %1").arg(db::quoted(work))).toLongLong(), o.rows);
            conn->Close();
            QDir(companyFolder(QStringLiteral("他"))).removeRecursively();
        }
    }
}

// A work table that the file holds is read and written by its columns' names wherever the
// program uses it: one that lacks a column of its layout (dropped, or spelt in full-width
// letters, which the engine takes for another name) is refused at opening naming the table and
// the column, for use and for reading only, nothing written, as every other difference from
// the layout is. The first and the last column of each, and of those spelt with letters.
TEST_F(CompanyData, AWorkTableLackingAColumnOfItsLayoutIsRefusedAtOpeningNamingIt) {
    auto fullWidth = [](const QString& name) {
        QString out;
        for (QChar c : name) out += c.unicode() > 0x20 && c.unicode() < 0x7F ? QChar(c.unicode() - 0x20 + 0xFF00) : c;
        return out;
    };
    auto lacks = [](const QString& table, const QString& column) {
        return QStringLiteral("会社データの列がありません：「%1」の列「%2」。").arg(table, column);
    };
    for (const QString& work : company::workTables()) {
        const QStringList columns = company::tableColumns(work);
        QStringList lettered = columns;
        lettered.removeIf([&](const QString& c) { return fullWidth(c) == c; });
        ASSERT_FALSE(lettered.isEmpty()) << work.toStdString();
        const struct {
            const char* how;
            QStringList columns;
            std::function<QString(const QString&)> script;
        } ways[] = {
            {"dropped", {columns.first(), columns.last()},
             [&](const QString& c) { return QStringLiteral("ALTER TABLE %1 DROP COLUMN %2;").arg(db::quoted(work), db::quoted(c)); }},
            {"spelt in full-width letters", {lettered.first(), lettered.last()},
             [&](const QString& c) {
                 return QStringLiteral("ALTER TABLE %1 RENAME COLUMN %2 TO %3;")
                     .arg(db::quoted(work), db::quoted(c), db::quoted(fullWidth(c)));
             }},
        };
        for (const auto& way : ways)
            for (const QString& column : way.columns) {
                SCOPED_TRACE(work.toStdString() + "." + column.toStdString() + " " + way.how);
                expectOpening(craftedCompany(way.script(column)), lacks(work, column));
            }
    }
    // Several: a few named, the rest counted, after the tables the file lacks.
    expectOpening(craftedCompany(QStringLiteral("DROP TABLE 施行日; ALTER TABLE goku_excel DROP COLUMN Code; "
                                                "ALTER TABLE goku_excel DROP COLUMN 設定内容; "
                                                "ALTER TABLE bangou_excel DROP COLUMN 規程Code; "
                                                "ALTER TABLE 基本語句更新後 DROP COLUMN 行;")),
                  QStringLiteral("会社データのテーブル「施行日」がありません。会社データの列がありません：「基本語句更新後」の列"
                                 "「行」、「goku_excel」の列「Code」、「goku_excel」の列「設定内容」ほか1個。"));
}

// A write-ahead log beside a file whose header says that it keeps a journal belongs to no
// write of that file (the engine deletes a file's log before it turns it back to a journal):
// the engine would read it into the file all the same, for use, or read it and write its
// index beside the file, for reading only. It is refused before the engine opens the file, as
// a file not closed properly, for the company in use and for an import's source, and the file
// and the log stay as they are, nothing beside them. A file in write-ahead-log mode with an
// empty log of its own opens.
TEST_F(CompanyData, ALogBesideAFileThatKeepsAJournalIsRefusedAsAFileNotClosedProperly) {
    const QString name = QStringLiteral("他");
    const QString refused =
        QStringLiteral("『他』は正しく閉じられていません。\n%1\n"
                       "このファイルのものではない書き込みの記録「他.db-wal」が横に残っています。"
                       "これを別のフォルダへ移してから、やり直してください。");
    const struct {
        const char* what;
        std::function<void(const QString& db)> log;  // puts the log beside the template's copy
        bool opens;
    } logs[] = {
        {"a log that holds another file's writes", [](const QString& db) { logBesideJournalFile(db); }, false},
        {"an empty log", [](const QString& db) { QFile(db + QStringLiteral("-wal")).open(QIODevice::WriteOnly); },
         false},
        {"an empty log beside a file in write-ahead-log mode",
         [](const QString& db) {
             auto c = db::Connection::open(db);
             c->execute(QStringLiteral("PRAGMA journal_mode=WAL"));
             c->Close();
             QFile(db + QStringLiteral("-wal")).open(QIODevice::WriteOnly);
         },
         true},
    };
    const struct {
        const char* who;
        std::function<void()> open;
    } openers[] = {
        {"the company in use",
         [&] {
             company::openCompany(name);
             currentCompany().close();
         }},
        {"an import's source",
         [&] { company::openCompanyDatabase(name, companyDbPath(name), db::Access::ReadOnly)->Close(); }},
    };
    for (const auto& o : openers) {
        SCOPED_TRACE(o.who);
        for (const auto& k : logs) {
            SCOPED_TRACE(k.what);
            const QString db = craftedCompany(QString());
            k.log(db);
            ASSERT_TRUE(QFileInfo::exists(db + QStringLiteral("-wal")));
            const std::map<QString, QByteArray> before = tree(companyFolder(name));
            try {
                o.open();
                EXPECT_TRUE(k.opens) << "opened";
            } catch (const company::Failure& e) {
                EXPECT_FALSE(k.opens) << e.message().toStdString();
                EXPECT_EQ(e.message(), refused.arg(QDir::toNativeSeparators(db)));
                EXPECT_EQ(tree(companyFolder(name)), before);
            }
            QDir(companyFolder(name)).removeRecursively();
        }
    }
}

TEST_F(CompanyData, CompactionRefusesAReadOnlyFileAndKeepsTheModeOfOthers) {
    const QString db = makeCompany(QStringLiteral("A社"));
    ASSERT_TRUE(QFile(db).setPermissions(QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    const QByteArray original = bytes(db);
    {
        MessageRecorder rec;
        EXPECT_FALSE(company::saitekika(db));
        ASSERT_EQ(rec.messages().size(), 1u);
        EXPECT_EQ(rec.last().text, db + QStringLiteral(" は読み取り専用なので処理できません。"));
        EXPECT_EQ(rec.last().icon, ui::Icon::Critical);
        EXPECT_EQ(rec.last().title, QStringLiteral("処理の中止"));
        EXPECT_EQ(bytes(db), original);
        EXPECT_EQ(modeBits(db), QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
        EXPECT_FALSE(QFileInfo::exists(company::workFilePath(db)));
    }
    // A file only its owner may read and write stays so.
    const auto ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    ASSERT_TRUE(QFile(db).setPermissions(ownerOnly));
    MessageRecorder rec;
    EXPECT_TRUE(company::saitekika(db));
    EXPECT_EQ(modeBits(db), ownerOnly);
}

// A company folder the user made read-only gets no work file and no new company file,
// also where the system would let the program write (the tests run as root).
TEST_F(CompanyData, CompactionRefusesACompanyInAReadOnlyFolder) {
    const QString db = makeCompany(QStringLiteral("A社"));
    const QString folder = companyFolder(QStringLiteral("A社"));
    const auto before = tree(folder);
    const auto readOnly = QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                          QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther;
    ASSERT_TRUE(QFile(folder).setPermissions(readOnly));
    MessageRecorder rec;
    EXPECT_FALSE(company::saitekika(db));
    ASSERT_EQ(rec.messages().size(), 1u);
    EXPECT_EQ(rec.last().text, db + QStringLiteral(" は読み取り専用なので処理できません。"));
    EXPECT_EQ(rec.last().icon, ui::Icon::Critical);
    EXPECT_EQ(rec.last().title, QStringLiteral("処理の中止"));
    ASSERT_TRUE(QFile(folder).setPermissions(readOnly | QFileDevice::WriteOwner));
    EXPECT_EQ(tree(folder), before);
}

// A first backup makes BackupDB, the company's folder in it and its subfolders: each is
// synced into its parent after it is made (by mkdir, or by the rename that puts the copy in
// place), or a power loss could lose the folder with the files in it.
TEST_F(CompanyData, EveryFolderAFirstBackupMakesIsSyncedIntoItsParent) {
    makeCompany(QStringLiteral("A社"));
    QDir(companyFolder(QStringLiteral("A社"))).mkpath(QStringLiteral("sub/deeper"));
    QStringList steps;
    files::setStepHook([&](const char* step, const QString& path) {
        steps << QString::fromLatin1(step) + QLatin1Char(' ') + QFileInfo(path).absoluteFilePath();
    });
    const QString dest = company::backupDestination(QStringLiteral("A社"), false, {});
    company::backupCompany(QStringLiteral("A社"), dest);
    const QStringList made = {backupFolder(), dest, QDir(dest).filePath(QStringLiteral("sub")),
                              QDir(dest).filePath(QStringLiteral("sub/deeper"))};
    for (const QString& folder : made) EXPECT_TRUE(QFileInfo(folder).isDir()) << folder.toStdString();
    int making = 0;
    for (int i = 0; i < steps.size(); ++i) {
        const QString step = steps[i];
        if (!step.startsWith(QStringLiteral("mkdir ")) && !step.startsWith(QStringLiteral("rename "))) continue;
        ++making;
        const QString parent = QFileInfo(step.section(QLatin1Char(' '), 1)).absolutePath();
        EXPECT_TRUE(steps.indexOf(QStringLiteral("sync ") + parent, i + 1) > i) << step.toStdString();
    }
    EXPECT_GE(making, made.size());
    // A second backup makes no folder.
    steps.clear();
    company::backupCompany(QStringLiteral("A社"), dest);
    EXPECT_TRUE(steps.filter(QStringLiteral("mkdir ")).isEmpty()) << steps.join(QLatin1Char('\n')).toStdString();
}

TEST_F(CompanyData, EveryRenameThatPutsSomethingInPlaceIsFollowedBySyncingItsFolder) {
    const QString db = makeCompany(QStringLiteral("A社"));
    QStringList steps;
    files::setStepHook([&](const char* step, const QString& path) {
        steps << QString::fromLatin1(step) + QLatin1Char(' ') + QFileInfo(path).absoluteFilePath();
    });
    const QString dest = company::backupDestination(QStringLiteral("A社"), false, {});
    struct Action {
        const char* name;
        std::function<void()> run;
        QString placed;  // what the action's last rename puts in place
    };
    MessageRecorder rec;
    const Action actions[] = {
        {"compaction", [&] { EXPECT_TRUE(company::saitekika(db)); }, db},
        {"creation", [&] { company::createCompany(templateDbPath(), QStringLiteral("新会社")); },
         companyFolder(QStringLiteral("新会社"))},
        {"a first backup", [&] { company::backupCompany(QStringLiteral("A社"), dest); }, dest},
        {"a backup onto an earlier one", [&] { company::backupCompany(QStringLiteral("A社"), dest); },
         QDir(dest).filePath(QStringLiteral("A社.db"))},
    };
    for (const Action& a : actions) {
        SCOPED_TRACE(a.name);
        steps.clear();
        a.run();
        const int last = steps.lastIndexOf(QStringLiteral("rename ") + QFileInfo(a.placed).absoluteFilePath());
        ASSERT_GE(last, 0) << steps.join(QLatin1Char('\n')).toStdString();
        for (int i = 0; i < steps.size(); ++i) {
            if (!steps[i].startsWith(QStringLiteral("rename "))) continue;
            ASSERT_LT(i + 1, steps.size());
            EXPECT_EQ(steps[i + 1], QStringLiteral("sync ") + QFileInfo(steps[i].mid(7)).absolutePath());
        }
    }
}

// A company made before the lookups had their indexes (the article's was numbered ix_3 and
// stopped at 章Code) gets the indexes of the layout when it is opened; opening it again
// changes nothing.
TEST_F(CompanyData, ACompanyMadeBeforeTheLookupIndexesGetsThemWhenOpened) {
    const QString name = QStringLiteral("旧会社");
    company::createCompany(templateDbPath(), name);
    const QString file = companyDbPath(name);
    auto indexesOf = [](db::Connection& c) {
        QStringList out;
        db::Recordset rs = c.query(QStringLiteral("select name from sqlite_master where type = 'index' and name like 'ix%' "
                                                  "order by name"));
        for (int r = 0; r < rs.RecordCount(); ++r) out << rs.valueAt(r, 0).toString();
        return out;
    };
    QStringList layout;
    {
        auto c = db::Connection::open(file);
        layout = indexesOf(*c);
        for (const QString& ix : layout) c->execute(QStringLiteral("DROP INDEX \"%1\"").arg(ix));
        c->execute(QStringLiteral("CREATE INDEX ix_3 ON 条 (文章形式Code, 規程Code, 章Code)"));
        c->execute(QStringLiteral("CREATE INDEX ix_13 ON 作成データ (規程Code)"));
        c->Close();
    }
    ASSERT_EQ(layout.size(), 13);
    for (int open = 0; open < 2; ++open) {
        company::openCompany(name);
        EXPECT_EQ(indexesOf(*gConn), layout);
        const QString plan = gConn->query(QStringLiteral("EXPLAIN QUERY PLAN select * from 条 where 文章形式Code = ? and "
                                                         "規程Code = ? and 章Code = ? and Code = ?"),
                                          {QStringLiteral("1"), QStringLiteral("01"), QStringLiteral("01"),
                                           QStringLiteral("0001")})
                                 .valueAt(0, 3)
                                 .toString();
        EXPECT_TRUE(plan.contains(QStringLiteral("Code=?)"))) << plan.toStdString();
        EXPECT_TRUE(plan.contains(QStringLiteral("章Code=? AND Code=?"))) << plan.toStdString();
        // The document data's build finds each line's text by its element, the first row by
        // ID: down to the element's own Code, and without a sort.
        for (const auto& [table, codes] : std::vector<std::pair<QString, QStringList>>{
                 {QStringLiteral("項"), {}},
                 {QStringLiteral("号"), {QStringLiteral("項Code")}},
                 {QStringLiteral("号の細分丸"), {QStringLiteral("項Code"), QStringLiteral("号Code")}},
                 {QStringLiteral("号の細分イロハ"),
                  {QStringLiteral("項Code"), QStringLiteral("号Code"), QStringLiteral("号の細分丸Code")}}}) {
            const QStringList columns = QStringList{QStringLiteral("文章形式Code"), QStringLiteral("規程Code"),
                                                    QStringLiteral("章Code"), QStringLiteral("条Code")} +
                                        codes + QStringList{QStringLiteral("Code")};
            QStringList terms;
            for (const QString& c : columns) terms << c + QStringLiteral("=?");
            const db::Recordset rs = gConn->query(
                QStringLiteral("EXPLAIN QUERY PLAN select * from \"%1\" where %2 order by ID limit 1")
                    .arg(table, terms.join(QStringLiteral(" AND "))),
                QVariantList(columns.size(), QStringLiteral("01")));
            QString steps;
            for (int r = 0; r < rs.RecordCount(); ++r) steps += rs.valueAt(r, 3).toString() + QLatin1Char('\n');
            EXPECT_TRUE(steps.contains(terms.join(QStringLiteral(" AND ")) + QLatin1Char(')'))) << steps.toStdString();
            EXPECT_FALSE(steps.contains(QStringLiteral("TEMP B-TREE"))) << steps.toStdString();
        }
        currentCompany().close();
    }
}
