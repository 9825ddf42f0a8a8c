// Company files under a crash: each action is run in a child process that is killed at
// one of its steps (a file step or an SQL statement), or whose disk fills up, for every
// step in turn; afterwards every database must be whole and hold exactly its old or its
// new state, and no half company may be listed.

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <map>

#include "company/CompanyData.h"
#include "globals/Globals.h"
#include "platform/db/Connection.h"
#include "platform/files/ReplaceFile.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Failure.h"
#include "support/CompanyFiles.h"
#include "support/Fixtures.h"

using namespace testing_support;

namespace {

// The state a new company must have: its source's rows without dates and document data.
Digest emptied(Digest d, const QString& emptyTablesFrom) {
    const Digest empty = digest(emptyTablesFrom);
    for (const char* t : {"施行日", "作成データ置換前", "作成データ"})
        d.tables[QString::fromUtf8(t)] = empty.tables.at(QString::fromUtf8(t));
    return d;
}

enum class Outcome { Killed, Finished, Failed };

// Runs action in a child process. With killAt > 0 the child kills itself (SIGKILL) just
// before its killAt-th step that may change the disk; with fileSizeLimit > 0 no file may grow past that many
// bytes, and writing past it ends the child as a full disk would end a write.
Outcome runInChild(const std::function<void()>& action, int killAt, rlim_t fileSizeLimit = 0) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        int seen = 0;
        auto tick = [&] {
            if (killAt > 0 && ++seen == killAt) ::kill(::getpid(), SIGKILL);
        };
        files::setStepHook([&](const char*, const QString&) { tick(); });
        // A stop before a read is the same as a stop after the step before it.
        db::Connection::setProcessFaultHook([&](const QString& sql) {
            if (!sql.startsWith(QStringLiteral("SELECT")) && !sql.startsWith(QStringLiteral("PRAGMA"))) tick();
        });
        if (fileSizeLimit > 0) {
            const rlimit r{fileSizeLimit, fileSizeLimit};
            ::setrlimit(RLIMIT_FSIZE, &r);
        }
        try {
            action();
        } catch (...) {
            ::_exit(3);
        }
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (WIFSIGNALED(status)) return Outcome::Killed;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? Outcome::Finished : Outcome::Failed;
}

// Enough for every action here; a loop that reaches it has not seen the action end.
constexpr int kMaxSteps = 200;

class CompanyCrash : public ProgramFolder {
protected:
    void TearDown() override {
        files::setStepHook({});
        db::Connection::setProcessFaultHook({});
        ProgramFolder::TearDown();
    }

    // A company with dates, document data and a composition row, so that a copy that
    // was not emptied shows.
    QString richCompany(const QString& name) {
        const QString path = makeCompany(name);
        auto c = db::Connection::open(path);
        c->execute(QStringLiteral("INSERT INTO 施行日 (文章形式Code, 規程Code, 年月日) VALUES ('1','01','2009/1/1')"));
        c->execute(QStringLiteral("INSERT INTO 作成データ補助～条 (順番, 種別, 規程Code, 文章形式Code) VALUES (1,'1','01','1')"));
        c->execute(QStringLiteral("INSERT INTO 作成データ置換前 (順番, 種別, 規程Code, 文章形式Code) VALUES (1,'1','01','1')"));
        c->execute(QStringLiteral("INSERT INTO 作成データ (順番, 種別, 規程Code, 文章形式Code) VALUES (1,'1','01','1')"));
        // Two regulations under one Code, as an older file holds them: the creation names them.
        c->execute(QStringLiteral("INSERT INTO 規程 (文章形式Code, Code, 規程, 正式名称, 文章種別) VALUES "
                                  "('1','70','通勤手当支給規程','通勤手当支給規程','1'), ('2','70','慶弔見舞金規程','慶弔見舞金規程','1')"));
        c->Close();
        return path;
    }

    // Everything in Data, as one line in code point order.
    static std::string dataEntries() {
        QStringList names = QDir(dataFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        std::sort(names.begin(), names.end());
        return names.join(QLatin1Char('|')).toStdString();
    }
};

}  // namespace

TEST_F(CompanyCrash, CreatingKilledAtEveryStepLeavesTheSourceAndNoHalfCompany) {
    const QString src = richCompany(QStringLiteral("元会社"));
    const Digest source = digest(src);
    const Digest made = emptied(source, templateDbPath());
    const QString name = QStringLiteral("新会社");
    auto create = [&] { company::createCompany(src, name); };

    int killed = 0;
    for (int step = 1; step <= kMaxSteps; ++step) {
        SCOPED_TRACE(step);
        const Outcome outcome = runInChild(create, step);
        ASSERT_NE(outcome, Outcome::Failed);
        EXPECT_EQ(integrity(src), QStringLiteral("ok"));
        EXPECT_EQ(digest(src), source);
        const QStringList listed = company::companyList();
        for (const QString& c : listed) EXPECT_TRUE(c == QStringLiteral("元会社") || c == name) << c.toStdString();
        if (listed.contains(name)) {
            // Listed means finished: whole, emptied, and accepted by 会社指定.
            EXPECT_EQ(integrity(companyDbPath(name)), QStringLiteral("ok"));
            EXPECT_EQ(digest(companyDbPath(name)), made);
            EXPECT_NO_THROW(company::openCompanyDatabase(name, companyDbPath(name))->Close());
        } else {
            EXPECT_FALSE(QFileInfo::exists(companyFolder(name)));
            // Whatever the crash left behind does not block the name.
            EXPECT_NO_THROW(create());
            EXPECT_EQ(digest(companyDbPath(name)), made);
        }
        EXPECT_EQ(dataEntries(), "元会社|就業規則デモdb.db|新会社");
        if (outcome == Outcome::Finished) break;
        ++killed;
        company::deleteCompany(name);
    }
    EXPECT_GE(killed, 8);  // the copy, the emptying and the rename each had steps to stop at
}

TEST_F(CompanyCrash, AFailureAtEveryStepOfCreatingTakesEverythingBack) {
    const QString src = richCompany(QStringLiteral("元会社"));
    const Digest source = digest(src);
    const std::string before = dataEntries();
    for (int step = 1; step <= kMaxSteps; ++step) {
        SCOPED_TRACE(step);
        int seen = 0;
        auto tick = [&] {
            if (++seen == step) throw files::FileError(QStringLiteral("ディスクの空きが足りません。"));
        };
        files::setStepHook([&](const char*, const QString&) { tick(); });
        db::Connection::setProcessFaultHook([&](const QString&) { tick(); });
        bool failed = false;
        QString carried;
        try {
            carried = company::createCompany(src, QStringLiteral("新会社"));
        } catch (const std::exception& e) {
            // Reported by the failure door: the 取消 message or the description.
            failed = true;
            EXPECT_TRUE(dynamic_cast<const company::Failure*>(&e) || dynamic_cast<const db::RolledBack*>(&e))
                << e.what();
        }
        files::setStepHook({});
        db::Connection::setProcessFaultHook({});
        if (!failed) {
            EXPECT_TRUE(carried.contains(QStringLiteral("Code 70には、である調「通勤手当支給規程」とですます調「慶弔見舞金規程」の二つの規程"
                                                        "があります。")))
                << carried.toStdString();
            break;
        }
        EXPECT_EQ(dataEntries(), before);
        EXPECT_EQ(digest(src), source);
    }
    EXPECT_TRUE(company::companyList().contains(QStringLiteral("新会社")));
}

TEST_F(CompanyCrash, ALeftoverOfAnInterruptedCreationIsNeverACompany) {
    // What a crash in the middle of a creation can leave: a work folder with a full copy.
    makeCompany(QStringLiteral("元会社"));
    const QString src = companyDbPath(QStringLiteral("元会社"));
    const QString name = QStringLiteral("新会社");
    for (int step = 1; step <= kMaxSteps; ++step) {
        if (runInChild([&] { company::createCompany(src, name); }, step) == Outcome::Finished) {
            FAIL() << "the creation left nothing behind at any step";
            return;
        }
        if (dataEntries() != "元会社|就業規則デモdb.db" && !company::companyList().contains(name)) break;
    }
    ASSERT_NE(dataEntries(), "元会社|就業規則デモdb.db") << "no leftover to look at";
    EXPECT_EQ(company::companyList(), QStringList{QStringLiteral("元会社")});
    company::createCompany(src, name);
    EXPECT_EQ(company::companyList(), (QStringList{QStringLiteral("元会社"), name}));
    EXPECT_EQ(dataEntries(), "元会社|就業規則デモdb.db|新会社");
}

TEST_F(CompanyCrash, ABackupKilledOrOutOfSpaceKeepsThePreviousBackupWhole) {
    const QString db = richCompany(QStringLiteral("A社"));
    const QString dest = company::backupDestination(QStringLiteral("A社"), false, {});
    company::backupCompany(QStringLiteral("A社"), dest);
    const QString backup = QDir(dest).filePath(QStringLiteral("A社.db"));
    const Digest first = digest(backup);
    {
        auto c = db::Connection::open(db);
        c->execute(QStringLiteral("DELETE FROM 施行日"));
        c->execute(QStringLiteral("UPDATE 規程 SET 選択フラグ = 1"));
        c->Close();
    }
    const Digest second = digest(db);
    ASSERT_NE(first, second);
    auto backupAgain = [&] { company::backupCompany(QStringLiteral("A社"), dest); };
    auto check = [&](const char* how) {
        EXPECT_EQ(integrity(backup), QStringLiteral("ok")) << how;
        const Digest now = digest(backup);
        EXPECT_TRUE(now == first || now == second) << how;
        EXPECT_EQ(digest(db), second) << how;
    };

    // The disk fills up part-way through the copy (the write past the limit ends the child).
    const qint64 size = QFileInfo(db).size();
    for (rlim_t limit : {rlim_t(1), rlim_t(4096), rlim_t(size / 2), rlim_t(size - 1)}) {
        EXPECT_NE(runInChild(backupAgain, 0, limit), Outcome::Finished) << limit;
        check("full disk");
        EXPECT_EQ(digest(backup), first) << limit;
    }
    // Killed before each step.
    for (int step = 1; step <= kMaxSteps; ++step) {
        SCOPED_TRACE(step);
        const Outcome outcome = runInChild(backupAgain, step);
        ASSERT_NE(outcome, Outcome::Failed);
        check("killed");
        if (outcome == Outcome::Finished) {
            EXPECT_EQ(digest(backup), second);
            break;
        }
    }
}

// A backup killed at any step, the first one or one onto an earlier backup, leaves under the
// real name the earlier backup or the new one, whole, never part of one; what else it left is
// work of its own, which the next backup clears, and nothing else: a user's file beside the
// copy that only looks like work stays.
TEST_F(CompanyCrash, WhatAKilledBackupLeftTheNextBackupClears) {
    const QString name = QStringLiteral("A社");
    const QString db = richCompany(name);
    auto put = [](const QString& file, const QByteArray& bytes) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    };
    put(QDir(companyFolder(name)).filePath(QStringLiteral("メモ.txt")), "memo");
    const QString dest = company::backupDestination(name, false, {});
    const QString copy = QDir(dest).filePath(QStringLiteral("A社.db"));
    const QString usersBeside = QDir(backupFolder()).filePath(QStringLiteral(".A社.old.work"));
    const QString usersInside = QDir(dest).filePath(QStringLiteral(".A社.db.1-2.work"));
    auto entries = [](const QString& folder) {
        QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        names.sort();
        return names;
    };
    auto backup = [&] { company::backupCompany(name, dest); };
    for (bool first : {true, false}) {
        SCOPED_TRACE(first ? "the first backup" : "onto an earlier backup");
        int killed = 0;
        for (int step = 1; step <= kMaxSteps; ++step) {
            SCOPED_TRACE(step);
            QDir(backupFolder()).removeRecursively();
            QDir().mkpath(backupFolder());
            put(usersBeside, "mine");
            Digest earlier;
            if (!first) {
                backup();
                put(usersInside, "mine too");
                earlier = digest(copy);
            }
            auto c = db::Connection::open(db);
            c->execute(QStringLiteral("UPDATE 規程 SET 選択フラグ = 1 - 選択フラグ"));
            c->Close();
            const Digest now = digest(db);
            const Outcome outcome = runInChild(backup, step);
            ASSERT_NE(outcome, Outcome::Failed);
            // Under its real name: the earlier backup or the new one, whole, or nothing.
            if (!first || QFileInfo::exists(dest)) {
                const QStringList there = entries(dest);
                if (!there.contains(QStringLiteral("A社.db")) || !there.contains(QStringLiteral("メモ.txt"))) {
                    ADD_FAILURE() << "part of a backup: " << there.join(u'|').toStdString();
                } else {
                    EXPECT_EQ(integrity(copy), QStringLiteral("ok"));
                    const Digest copied = digest(copy);
                    EXPECT_TRUE(copied == now || (!first && copied == earlier));
                }
            }
            if (outcome == Outcome::Killed) ++killed;
            backup();
            QStringList expected = {QStringLiteral("A社.db"), QStringLiteral("メモ.txt")};
            if (!first) expected.prepend(QFileInfo(usersInside).fileName());
            EXPECT_EQ(entries(dest), expected);
            EXPECT_EQ(entries(backupFolder()), (QStringList{QFileInfo(usersBeside).fileName(), name}));
            EXPECT_EQ(digest(copy), now);
            if (outcome == Outcome::Finished) break;
        }
        EXPECT_GE(killed, 5);
    }
}

TEST_F(CompanyCrash, ACompactionKilledAtEveryStepKeepsTheCompany) {
    const QString db = richCompany(QStringLiteral("A社"));
    {
        auto c = db::Connection::open(db);
        c->execute(QStringLiteral("DELETE FROM 項 WHERE ID % 2 = 0"));
        c->Close();
    }
    const Digest before = digest(db);
    MessageRecorder rec;
    for (int step = 1; step <= kMaxSteps; ++step) {
        SCOPED_TRACE(step);
        const Outcome outcome = runInChild([&] { company::saitekika(db); }, step);
        ASSERT_NE(outcome, Outcome::Failed);
        EXPECT_EQ(integrity(db), QStringLiteral("ok"));
        EXPECT_EQ(digest(db), before);
        EXPECT_NO_THROW(company::openCompanyDatabase(QStringLiteral("A社"), db)->Close());
        if (outcome == Outcome::Finished) break;
        // A work file left by the crash blocks the next compaction, as the message says;
        // the user removes it.
        QFile::remove(company::workFilePath(db));
    }
}
