#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>
#include <map>

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"

using db::Connection;
using db::DbError;
using db::Recordset;

namespace {

class DbTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("t.db"));
        conn = Connection::create(path);
        conn->executeScript(QStringLiteral(
            "CREATE TABLE 施行日 (ID INTEGER PRIMARY KEY AUTOINCREMENT, 文章形式Code TEXT, 規程Code TEXT, 年月日 TEXT);"
            "CREATE TABLE 章 (ID INTEGER PRIMARY KEY AUTOINCREMENT, 文章形式Code TEXT, 規程Code TEXT, Code TEXT,"
            " 章 TEXT, 変更フラグ INTEGER DEFAULT 0, 選択フラグ INTEGER DEFAULT 0);"));
    }
    QStringList column(const QString& sql, int col = 0) {
        QStringList out;
        Recordset rs = conn->query(sql);
        for (; !rs.isEOF(); rs.MoveNext()) out << rs.text(col);
        return out;
    }
    QTemporaryDir dir;
    QString path;
    std::shared_ptr<Connection> conn;
};

TEST_F(DbTest, OpenNeverCreatesAndRefusesForeignFiles) {
    const QString missing = dir.filePath(QStringLiteral("none.db"));
    EXPECT_THROW(Connection::open(missing), DbError);
    EXPECT_FALSE(QFile::exists(missing));

    const QString text = dir.filePath(QStringLiteral("text.db"));
    QFile f(text);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(4096, 'x'));
    f.close();
    EXPECT_THROW(Connection::open(text), DbError);

    conn->Close();
    auto again = Connection::open(path);
    EXPECT_TRUE(again->hasTable(QStringLiteral("章")));
    EXPECT_TRUE(again->hasColumn(QStringLiteral("章"), QStringLiteral("選択フラグ")));
    EXPECT_FALSE(again->hasColumn(QStringLiteral("章"), QStringLiteral("結合種別")));
}

TEST_F(DbTest, AReadOnlyConnectionReadsAndRefusesEveryChangeLeavingTheFileAsItWas) {
    conn->execute(QStringLiteral("insert into 章 (文章形式Code, 規程Code, Code, 章) values ('1', '01', '01', '総則')"));
    conn->Close();
    auto readFile = [&] {
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    };
    const QByteArray before = readFile();
    auto reader = Connection::open(path, db::Access::ReadOnly);
    EXPECT_TRUE(reader->isReadOnly());
    EXPECT_EQ(reader->scalar(QStringLiteral("select 章 from 章")).toString(), QStringLiteral("総則"));
    for (const char* change : {"insert into 章 (Code) values ('02')", "update 章 set 章 = 'x'", "delete from 章",
                               "create table x (a)"})
        EXPECT_THROW(reader->execute(QString::fromUtf8(change)), DbError) << change;
    EXPECT_THROW(db::inTransaction(*reader, [&] { reader->execute(QStringLiteral("delete from 章")); }),
                 db::RolledBack);
    EXPECT_FALSE(reader->inTransaction());
    // A writer beside it still writes; the reader sees what was committed.
    auto writer = Connection::open(path);
    writer->execute(QStringLiteral("update 章 set 章 = '総則２'"));
    EXPECT_EQ(reader->scalar(QStringLiteral("select 章 from 章")).toString(), QStringLiteral("総則２"));
    writer->Close();
    reader->Close();
    EXPECT_NE(readFile(), before);
    // Opening for reading never creates a file.
    const QString missing = dir.filePath(QStringLiteral("none.db"));
    EXPECT_THROW(Connection::open(missing, db::Access::ReadOnly), DbError);
    EXPECT_FALSE(QFile::exists(missing));
    const QByteArray now = readFile();
    Connection::open(path, db::Access::ReadOnly)->Close();
    EXPECT_EQ(readFile(), now);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("t.db")});
}

// A file another program left in write-ahead-log mode is read for reading only as it is: its
// mode stays, and no log or index appears beside it. Where the log still holds that program's
// writes, the opening is refused naming the log.
TEST_F(DbTest, AFileLeftInWalModeIsReadForReadingOnlyWithoutAFileBesideIt) {
    conn->execute(QStringLiteral("insert into 章 (文章形式Code, 規程Code, Code, 章) values ('1', '01', '01', '総則')"));
    conn->execute(QStringLiteral("PRAGMA journal_mode=WAL"));
    conn->Close();
    auto readFile = [&] {
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    };
    auto files = [&] { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden); };
    const QByteArray before = readFile();
    ASSERT_EQ(before.at(18), 2);  // left in WAL mode
    ASSERT_EQ(files(), QStringList{QStringLiteral("t.db")});
    {
        auto reader = Connection::open(path, db::Access::ReadOnly);
        EXPECT_EQ(reader->scalar(QStringLiteral("select 章 from 章")).toString(), QStringLiteral("総則"));
        EXPECT_TRUE(reader->quickCheck().isEmpty());
        EXPECT_THROW(reader->execute(QStringLiteral("delete from 章")), DbError);
        EXPECT_EQ(files(), QStringList{QStringLiteral("t.db")});
        reader->Close();
    }
    EXPECT_EQ(readFile(), before);
    EXPECT_EQ(files(), QStringList{QStringLiteral("t.db")});

    // Another program still has the file open (or stopped while it had), its last change in
    // the log only.
    auto other = Connection::open(path);
    other->execute(QStringLiteral("PRAGMA journal_mode=WAL"));
    other->execute(QStringLiteral("PRAGMA wal_autocheckpoint=0"));
    other->execute(QStringLiteral("update 章 set 章 = '総則２'"));
    const QStringList beside = files();
    ASSERT_TRUE(beside.contains(QStringLiteral("t.db-wal")));
    const QByteArray withLog = readFile();
    try {
        Connection::open(path, db::Access::ReadOnly);
        ADD_FAILURE() << "opened";
    } catch (const db::InterruptedWrite& e) {
        EXPECT_EQ(e.kind(), DbError::Kind::Interrupted);
        EXPECT_EQ(e.leftover(), QFileInfo(path + QStringLiteral("-wal")).absoluteFilePath());
        EXPECT_TRUE(e.message().contains(QDir::toNativeSeparators(path + QStringLiteral("-wal"))))
            << e.message().toStdString();
    }
    EXPECT_EQ(files(), beside);
    EXPECT_EQ(readFile(), withLog);
    other->Close();
}

// A write-ahead log beside a file whose header says that it keeps a journal is no log of that
// file's: the file was not closed properly. Opening it is refused before the engine opens it,
// for use and for reading only, naming the log and what to do; the file and the log stay as
// they are, and nothing appears beside them.
TEST_F(DbTest, ALogBesideAFileThatKeepsAJournalIsRefusedAsAFileNotClosedProperly) {
    conn->execute(QStringLiteral("insert into 章 (文章形式Code, 規程Code, Code, 章) values ('1', '01', '01', '総則')"));
    conn->Close();
    const QString log = path + QStringLiteral("-wal");
    auto everything = [&] {
        std::map<QString, QByteArray> out;
        for (const QString& f : QDir(dir.path()).entryList(QDir::Files | QDir::Hidden)) {
            QFile file(dir.filePath(f));
            EXPECT_TRUE(file.open(QIODevice::ReadOnly));
            out[f] = file.readAll();
        }
        return out;
    };
    const struct {
        const char* what;
        QByteArray log;
    } logs[] = {{"an empty log", {}}, {"a log that holds something", QByteArray(4096, '\x37')}};
    for (const auto& l : logs) {
        SCOPED_TRACE(l.what);
        for (db::Access access : {db::Access::ReadWrite, db::Access::ReadOnly}) {
            SCOPED_TRACE(access == db::Access::ReadWrite ? "for use" : "for reading only");
            QFile f(log);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(l.log);
            f.close();
            const std::map<QString, QByteArray> before = everything();
            try {
                Connection::open(path, access);
                ADD_FAILURE() << "opened";
            } catch (const db::StrayLog& e) {
                EXPECT_EQ(e.leftover(), QFileInfo(log).absoluteFilePath());
                EXPECT_EQ(e.message().section(QLatin1Char('\n'), 0, 0),
                          QStringLiteral("データベース '%1' は正しく閉じられていません。").arg(path));
                EXPECT_TRUE(e.message().contains(QDir::toNativeSeparators(QFileInfo(log).absoluteFilePath())))
                    << e.message().toStdString();
                EXPECT_EQ(e.reason(), QStringLiteral("このファイルのものではない書き込みの記録「t.db-wal」が横に"
                                                     "残っています。これを別のフォルダへ移してから、やり直してください。"));
            } catch (const DbError& e) {
                ADD_FAILURE() << "told as another failure: " << e.message().toStdString();
            }
            EXPECT_EQ(everything(), before);
        }
    }
}

// A table is found as the engine finds it: by any letter case of the ASCII letters of its
// name (a full-width letter is another letter), and no other object under the name is one.
TEST_F(DbTest, ATableIsFoundUnderEverySpellingTheEngineTakesForItsName) {
    conn->executeScript(QStringLiteral("CREATE TABLE Kihongoku_EXCEL (ID INTEGER PRIMARY KEY, Code TEXT);"
                                       "CREATE INDEX 索引 ON 章 (Code); CREATE VIEW 一覧 AS SELECT Code FROM 章;"));
    const struct {
        const char* name;
        bool found;
    } cases[] = {
        {"Kihongoku_EXCEL", true}, {"kihongoku_excel", true}, {"KIHONGOKU_EXCEL", true}, {"章", true},
        {"kihongoku_excel2", false}, {"Ｋihongoku_EXCEL", false}, {"索引", false}, {"一覧", false},
    };
    for (const auto& k : cases) EXPECT_EQ(conn->hasTable(QString::fromUtf8(k.name)), k.found) << k.name;
}

TEST_F(DbTest, CintOrdersCodesByValueAndCDateOrdersDates) {
    for (const char* c : {"10", "9", "01", "100", "２"})
        conn->execute(QStringLiteral("INSERT INTO 章 (文章形式Code, 規程Code, Code) VALUES ('1','01',?)"),
                      {QString::fromUtf8(c)});
    EXPECT_EQ(column(QStringLiteral("select Code from 章 Order by Cint(Code)")),
              (QStringList{"01", "２", "9", "10", "100"}));

    for (const char* d : {"2009/1/10", "2009/1/9", "令和8年4月1日", "2008-12-31"})
        conn->execute(QStringLiteral("INSERT INTO 施行日 (文章形式Code, 規程Code, 年月日) VALUES ('1','01',?)"),
                      {QString::fromUtf8(d)});
    EXPECT_EQ(column(QStringLiteral("select 年月日 from 施行日 Order by CDate(年月日)")),
              (QStringList{"2008-12-31", "2009/1/9", "2009/1/10", "令和8年4月1日"}));

    conn->execute(QStringLiteral("INSERT INTO 章 (Code) VALUES ('x')"));
    EXPECT_THROW(conn->query(QStringLiteral("select Code from 章 Order by Cint(Code)")), DbError);
}

TEST_F(DbTest, BoundParametersKeepQuotesAsData) {
    const QString evil = QStringLiteral("A'); DROP TABLE 章; --");
    conn->execute(QStringLiteral("INSERT INTO 章 (Code, 章) VALUES ('01', ?)"), {evil});
    EXPECT_EQ(conn->scalar(QStringLiteral("select 章 from 章 where 章 = ?"), {evil}).toString(), evil);
    EXPECT_TRUE(conn->hasTable(QStringLiteral("章")));
}

// A text reads back as it was written, a byte order mark at its start included (the usual
// decoding takes it for the mark of an encoding and drops it).
TEST_F(DbTest, TextsReadBackAsWrittenWithAByteOrderMarkAtTheirStart) {
    const QString bom(QChar::ByteOrderMark);
    for (const QString& text : {bom + QStringLiteral("総則"), bom + bom, bom, QStringLiteral("総") + bom})
        conn->execute(QStringLiteral("INSERT INTO 章 (章) VALUES (?)"), {text});
    EXPECT_EQ(column(QStringLiteral("select 章 from 章 order by ID")),
              (QStringList{bom + QStringLiteral("総則"), bom + bom, bom, QStringLiteral("総") + bom}));
    EXPECT_EQ(
        conn->scalar(QStringLiteral("select count(*) from 章 where 章 = ?"), {bom + QStringLiteral("総則")}).toInt(),
        1);
}

// Bytes that another program stored as text but that are no UTF-8 are found, with the row
// that holds them; well-formed texts of every length of character are not.
TEST_F(DbTest, TheFirstTextThatIsNoUtf8IsFoundWithItsRow) {
    conn->execute(QStringLiteral("INSERT INTO 章 (Code, 章) VALUES ('01', ?)"),
                  {QStringLiteral("a\u00e9\u3042") + QString::fromUcs4(U"\U00020BB7") + QChar::ByteOrderMark});
    EXPECT_FALSE(conn->firstInvalidText(QStringLiteral("select * from 章")));
    const struct {
        const char* what;
        const char* bytes;  // as an SQL blob literal
    } invalid[] = {
        {"a stray continuation byte", "80"},
        {"a byte that begins nothing", "e69da1ff"},
        {"cut off", "e381"},
        {"a longer form than needed", "c0af"},
        {"a surrogate", "eda080"},
        {"beyond U+10FFFF", "f4908080"},
    };
    for (const auto& k : invalid) {
        SCOPED_TRACE(k.what);
        for (const char* stored : {"cast(x'%1' as text)", "x'%1'"}) {
            conn->execute(QStringLiteral("DELETE FROM 章 WHERE Code = '02'"));
            conn->execute(QStringLiteral("INSERT INTO 章 (Code, 章) VALUES ('02', %1)")
                              .arg(QString::fromLatin1(stored).arg(QLatin1String(k.bytes))));
            const auto bad = conn->firstInvalidText(QStringLiteral("select * from 章 order by ID"));
            ASSERT_TRUE(bad) << stored;
            EXPECT_EQ(bad->columns.value(bad->column), QStringLiteral("章"));
            EXPECT_EQ(bad->row.value(bad->columns.indexOf(QStringLiteral("Code"))).toString(), QStringLiteral("02"));
        }
    }
}

TEST_F(DbTest, TransactionRollsBackUnlessItsBodyRunsThrough) {
    EXPECT_THROW(db::inTransaction(*conn,
                                   [&] {
                                       conn->execute(QStringLiteral("INSERT INTO 章 (Code) VALUES ('01')"));
                                       conn->execute(QStringLiteral("INSERT INTO 施行日 (年月日) VALUES ('2020/1/1')"));
                                       throw std::runtime_error("stop");
                                   }),
                 db::RolledBack);  // both inserts go
    EXPECT_EQ(conn->scalar(QStringLiteral("select count(*) from 章")).toInt(), 0);
    EXPECT_EQ(conn->scalar(QStringLiteral("select count(*) from 施行日")).toInt(), 0);
    EXPECT_FALSE(conn->inTransaction());

    // A failure injected in the middle of the work: everything rolls back.
    conn->setFaultHook([](const QString& sql) {
        if (sql.contains(QStringLiteral("施行日"))) throw DbError(QStringLiteral("injected"));
    });
    EXPECT_THROW(db::inTransaction(*conn,
                                   [&] {
                                       conn->execute(QStringLiteral("INSERT INTO 章 (Code) VALUES ('01')"));
                                       conn->execute(QStringLiteral("INSERT INTO 施行日 (年月日) VALUES ('2020/1/1')"));
                                   }),
                 db::RolledBack);
    conn->setFaultHook({});
    EXPECT_EQ(conn->scalar(QStringLiteral("select count(*) from 章")).toInt(), 0);

    db::inTransaction(*conn, [&] { conn->execute(QStringLiteral("INSERT INTO 章 (Code) VALUES ('01')")); });
    EXPECT_EQ(conn->scalar(QStringLiteral("select count(*) from 章")).toInt(), 1);
}

TEST_F(DbTest, RecordsetMovesEditsAndBookmarks) {
    for (int i = 1; i <= 3; ++i)
        conn->execute(QStringLiteral("INSERT INTO 章 (文章形式Code, 規程Code, Code, 章) VALUES ('1','01',?,?)"),
                      {QStringLiteral("0%1").arg(i), QStringLiteral("第%1").arg(i)});
    Recordset rs = conn->query(QStringLiteral("select * from 章 where 文章形式Code = ? Order by Cint(Code)"),
                               {QStringLiteral("1")});
    ASSERT_TRUE(rs.editable());
    EXPECT_EQ(rs.RecordCount(), 3);
    EXPECT_EQ(rs.text(3), "01");  // column 0 is ID, 3 is Code
    EXPECT_EQ(rs.text(QStringLiteral("章")), "第1");
    EXPECT_FALSE(rs.boolean(QStringLiteral("選択フラグ")));  // default 0

    int moves = 0;
    rs.setMoveHandler([&] { ++moves; });
    rs.MoveLast();
    EXPECT_EQ(rs.AbsolutePosition(), 3);
    const QVariant bm = rs.Bookmark();
    rs.MoveFirst();
    rs.MovePrevious();
    EXPECT_TRUE(rs.isBOF());
    EXPECT_THROW(rs.field(1), DbError);  // nothing reads past the end silently
    EXPECT_THROW(rs.MovePrevious(), DbError);
    rs.setBookmark(bm);
    EXPECT_EQ(rs.text(3), "03");
    EXPECT_EQ(moves, 4);

    // Editing and moving off writes the row back.
    rs.setField(QStringLiteral("章"), QStringLiteral("変更後"));
    rs.setField(6, 1);
    rs.MoveFirst();
    EXPECT_EQ(conn->scalar(QStringLiteral("select 章 from 章 where Code='03'")).toString(), "変更後");
    EXPECT_EQ(conn->scalar(QStringLiteral("select 選択フラグ from 章 where Code='03'")).toInt(), 1);

    // CancelUpdate drops pending changes; Delete removes the row.
    rs.setField(QStringLiteral("章"), QStringLiteral("取り消す"));
    rs.CancelUpdate();
    EXPECT_EQ(rs.text(QStringLiteral("章")), "第1");
    rs.Delete();
    EXPECT_EQ(rs.RecordCount(), 2);
    EXPECT_EQ(conn->scalar(QStringLiteral("select count(*) from 章 where Code='01'")).toInt(), 0);

    rs.AddNew();
    rs.setField(QStringLiteral("文章形式Code"), QStringLiteral("1"));
    rs.setField(QStringLiteral("Code"), QStringLiteral("10"));
    rs.Update();
    EXPECT_EQ(rs.RecordCount(), 3);
    EXPECT_EQ(rs.text(QStringLiteral("Code")), "10");
    EXPECT_EQ(rs.integer(QStringLiteral("変更フラグ")), 0);

    rs.Sort(QStringLiteral("Code DESC"));
    EXPECT_EQ(rs.text(QStringLiteral("Code")), "10");  // current row stays current
    rs.MoveFirst();
    EXPECT_EQ(rs.text(QStringLiteral("Code")), "10");
    rs.MoveNext();
    EXPECT_EQ(rs.text(QStringLiteral("Code")), "03");
}

TEST_F(DbTest, QueriesOverSeveralTablesAreReadOnly) {
    Recordset rs = conn->query(QStringLiteral("select Code, 章 from 章"));
    EXPECT_FALSE(rs.editable());
    EXPECT_TRUE(rs.isEOF());
    EXPECT_TRUE(rs.isBOF());
    EXPECT_THROW(rs.AddNew(), DbError);
}

TEST_F(DbTest, ExecuteRunsExactlyOneStatementWithExactlyItsValues) {
    // A second statement would be ignored without a word: refused, and nothing runs.
    EXPECT_THROW(conn->execute(QStringLiteral("INSERT INTO 章 (Code) VALUES ('01'); DELETE FROM 施行日")), DbError);
    EXPECT_THROW(conn->query(QStringLiteral("select * from 章; select * from 施行日")), DbError);
    EXPECT_EQ(conn->scalar(QStringLiteral("select count(*) from 章")).toInt(), 0);
    conn->execute(QStringLiteral("INSERT INTO 章 (Code) VALUES ('01');  "));  // a closing ";" is no statement
    // Each placeholder takes one value: a missing one is not written as NULL, a surplus one not dropped.
    EXPECT_THROW(conn->execute(QStringLiteral("INSERT INTO 章 (Code, 章) VALUES (?, ?)"), {QStringLiteral("02")}),
                 DbError);
    EXPECT_THROW(conn->scalar(QStringLiteral("select count(*) from 章 where Code = ?"),
                              {QStringLiteral("01"), QStringLiteral("02")}),
                 DbError);
    EXPECT_EQ(conn->scalar(QStringLiteral("select count(*) from 章")).toInt(), 1);
}

TEST_F(DbTest, CintAndCDateEdgeCases) {
    struct Case {
        const char* sql;
        QVariant expected;  // invalid: the function refuses the value
    };
    const Case cases[] = {
        {"select Cint(NULL)", QVariant()},
        {"select Cint('１２')", 12},
        {"select Cint(' 7 ')", 7},
        {"select Cint(2.5)", 2},
        {"select Cint(3.5)", 4},
        {"select Cint('-3')", -3},
        {"select Cint('－３　')", -3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        const QVariant v = conn->scalar(QString::fromUtf8(c.sql));
        EXPECT_EQ(v.isNull(), c.expected.isNull());
        if (!c.expected.isNull()) EXPECT_EQ(v.toLongLong(), c.expected.toLongLong());
    }
    for (const char* bad : {"select Cint('')", "select Cint('  ')", "select Cint('x')", "select Cint(1e300)",
                            "select Cint(-1e300)", "select CDate('')", "select CDate('2009/13/1')"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(conn->scalar(QString::fromUtf8(bad)), DbError);
    }
    EXPECT_TRUE(conn->scalar(QStringLiteral("select CDate(NULL)")).isNull());
}

TEST_F(DbTest, ARecordsetThatOutlivesItsConnectionFailsCleanly) {
    conn->execute(QStringLiteral("INSERT INTO 章 (Code) VALUES ('01')"));
    auto other = Connection::open(path);
    Recordset rs = other->query(QStringLiteral("select * from 章"));
    other.reset();  // the last owner lets the connection go
    EXPECT_EQ(rs.text(QStringLiteral("Code")), "01");  // the snapshot itself stays readable
    rs.setField(QStringLiteral("Code"), QStringLiteral("02"));
    EXPECT_THROW(rs.Update(), DbError);
    EXPECT_THROW(rs.Requery(), DbError);
    rs.CancelUpdate();
    EXPECT_THROW(rs.Delete(), DbError);
    EXPECT_EQ(conn->scalar(QStringLiteral("select Code from 章")).toString(), "01");
}

TEST_F(DbTest, TheFaultHookReachesEveryReadAndAnAddedRowIsStoredOnce) {
    Recordset rs = conn->query(QStringLiteral("select * from 章"));
    rs.AddNew();
    rs.setField(QStringLiteral("Code"), QStringLiteral("01"));
    // The insert succeeds; reading the stored row back fails.
    conn->setFaultHook([](const QString& sql) {
        if (sql.startsWith(QStringLiteral("select"), Qt::CaseInsensitive)) throw DbError(QStringLiteral("injected"));
    });
    EXPECT_THROW(rs.Update(), DbError);
    EXPECT_THROW(rs.Requery(), DbError);
    conn->setFaultHook({});
    EXPECT_FALSE(rs.addPending());
    rs.Update();  // nothing pending: no second row
    EXPECT_EQ(conn->scalar(QStringLiteral("select count(*) from 章")).toInt(), 1);

    // A Requery that fails midway (here on its second row) leaves the snapshot as it was.
    conn->execute(QStringLiteral("INSERT INTO 章 (Code) VALUES ('02')"));
    Recordset numbers = conn->query(QStringLiteral("select ID, Cint(Code) AS n from 章 order by ID"));
    ASSERT_EQ(numbers.RecordCount(), 2);
    conn->execute(QStringLiteral("UPDATE 章 SET Code = 'x' WHERE Code = '02'"));
    EXPECT_THROW(numbers.Requery(), DbError);
    ASSERT_EQ(numbers.RecordCount(), 2);
    EXPECT_EQ(numbers.valueAt(1, 1).toInt(), 2);
}

TEST_F(DbTest, SortOrdersNullsFirstAndTakesBracketedNames) {
    for (const QVariant& code : {QVariant(QStringLiteral("02")), QVariant(), QVariant(QStringLiteral("01")),
                                 QVariant(QStringLiteral("03"))})
        conn->execute(QStringLiteral("INSERT INTO 章 (Code, 変更フラグ) VALUES (?, ?)"), {code, 0});
    Recordset rs = conn->query(QStringLiteral("select * from 章"));
    auto codes = [&] {
        QStringList out;
        for (int r = 0; r < rs.RecordCount(); ++r)
            out << (rs.valueAt(r, QStringLiteral("Code")).isNull() ? QStringLiteral("NULL")
                                                                    : rs.valueAt(r, QStringLiteral("Code")).toString());
        return out;
    };
    rs.Sort(QStringLiteral("[Code]"));
    EXPECT_EQ(codes(), (QStringList{"NULL", "01", "02", "03"}));
    rs.Sort(QStringLiteral("変更フラグ, Code DESC"));
    EXPECT_EQ(codes(), (QStringList{"03", "02", "01", "NULL"}));
    rs.Sort(QString());
    EXPECT_EQ(codes(), (QStringList{"02", "NULL", "01", "03"}));

    // Without an ID column the current row stays current too.
    Recordset plain = conn->query(QStringLiteral("select Code from 章 where Code is not null order by Code"));
    plain.setAbsolutePosition(2);
    plain.Sort(QStringLiteral("Code DESC"));
    EXPECT_EQ(plain.text(0), "02");
    EXPECT_EQ(plain.AbsolutePosition(), 2);
    plain.MoveFirst();
    EXPECT_EQ(plain.text(0), "03");
}

TEST_F(DbTest, AfterDeleteTheNextMoveLandsOnTheNeighbourOfTheDeletedRow) {
    for (const char* c : {"01", "02", "03", "04"})
        conn->execute(QStringLiteral("INSERT INTO 章 (Code) VALUES (?)"), {QString::fromUtf8(c)});
    Recordset rs = conn->query(QStringLiteral("select * from 章 Order by Code"));
    auto code = [&] { return rs.text(QStringLiteral("Code")); };

    rs.setAbsolutePosition(2);
    rs.Delete();  // 02
    EXPECT_THROW(rs.field(QStringLiteral("Code")), DbError);  // the deleted row is not read as another
    EXPECT_EQ(rs.AbsolutePosition(), -1);
    rs.MoveNext();
    EXPECT_EQ(code(), "03");

    rs.Delete();  // 03
    rs.MovePrevious();
    EXPECT_EQ(code(), "01");

    rs.MoveLast();
    rs.Delete();  // 04, the last row: MoveNext reaches EOF, and MoveLast the new last row
    EXPECT_NO_THROW(rs.MoveNext());
    EXPECT_TRUE(rs.isEOF());
    rs.MoveLast();
    EXPECT_EQ(code(), "01");

    rs.MoveFirst();
    rs.Delete();  // the only row left
    EXPECT_TRUE(rs.isEOF());
    EXPECT_EQ(rs.RecordCount(), 0);
    EXPECT_EQ(conn->scalar(QStringLiteral("select count(*) from 章")).toInt(), 0);
}

TEST_F(DbTest, AnEditOfARowDeletedMeanwhileFails) {
    conn->execute(QStringLiteral("INSERT INTO 章 (Code) VALUES ('01')"));
    Recordset rs = conn->query(QStringLiteral("select * from 章"));
    conn->execute(QStringLiteral("DELETE FROM 章"));
    rs.setField(QStringLiteral("Code"), QStringLiteral("02"));
    EXPECT_THROW(rs.Update(), DbError);
    EXPECT_EQ(conn->scalar(QStringLiteral("select count(*) from 章")).toInt(), 0);
}

// Failures that come from the file, the disk or another program are told in Japanese; the
// engine's own words stay in the detail.
TEST_F(DbTest, FailuresOfTheFileOrTheDiskAreToldInJapaneseWithTheEnginesWordsKept) {
    conn->executeScript(QStringLiteral("CREATE TABLE 大 (v BLOB);"));
    for (int i = 0; i < 20; ++i)
        conn->execute(QStringLiteral("INSERT INTO 大 (v) VALUES (zeroblob(2000))"));
    conn->Close();
    const QString damaged = dir.filePath(QStringLiteral("damaged.db"));
    ASSERT_TRUE(QFile::copy(path, damaged));
    {
        // The last page of the file (a page of 大) overwritten; the schema still reads.
        QFile f(damaged);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.seek(f.size() - 4096);
        f.write(QByteArray(4096, '\xA5'));
    }
    conn = Connection::open(path);

    struct Case {
        const char* name;
        std::function<void()> fail;
        DbError::Kind kind;
        const char* reason;
    };
    std::shared_ptr<Connection> holder;
    const Case cases[] = {
        {"read only",
         [&] {
             conn->execute(QStringLiteral("PRAGMA query_only = ON"));
             conn->execute(QStringLiteral("INSERT INTO 章 (Code) VALUES ('01')"));
         },
         DbError::Kind::Io, "書き込みが禁止されています。"},
        {"full",
         [&] {
             conn->execute(QStringLiteral("PRAGMA query_only = OFF"));
             const int pages = conn->scalar(QStringLiteral("PRAGMA page_count")).toInt();
             conn->execute(QStringLiteral("PRAGMA max_page_count = %1").arg(pages));
             conn->execute(QStringLiteral("INSERT INTO 大 (v) VALUES (zeroblob(100000))"));
         },
         DbError::Kind::Io, "ディスクの空きが足りません。"},
        {"busy",
         [&] {
             holder = Connection::open(path);
             holder->execute(QStringLiteral("BEGIN EXCLUSIVE"));
             conn->scalar(QStringLiteral("select count(*) from 章"));
         },
         DbError::Kind::Busy, "他の処理が使用中です。"},
        {"corrupt",
         [&] { Connection::open(damaged)->scalar(QStringLiteral("select sum(length(v)) from 大")); },
         DbError::Kind::Corrupt, "データベースが壊れています。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.fail();
            ADD_FAILURE() << "no failure";
        } catch (const DbError& e) {
            EXPECT_EQ(e.kind(), c.kind);
            EXPECT_EQ(e.message(), QStringLiteral("データベースの処理に失敗しました。\n") + QString::fromUtf8(c.reason));
            EXPECT_EQ(QString::fromUtf8(e.what()), e.message());
            EXPECT_FALSE(e.detail().isEmpty());
            EXPECT_NE(e.detail(), e.message());
        }
    }
    if (holder) holder->execute(QStringLiteral("ROLLBACK"));

}

// Failures of what the program asked for (a table or column the file lacks, a value that
// breaks a rule of the table, a value the program's SQL functions cannot read) are told in
// Japanese too; the engine's words and the statement stay in the detail.
TEST_F(DbTest, FailuresOfWhatTheProgramAskedForAreToldInJapaneseWithTheEnginesWordsKept) {
    conn->executeScript(QStringLiteral("CREATE UNIQUE INDEX 一意 ON 章 (Code);"));
    conn->execute(QStringLiteral("INSERT INTO 章 (Code) VALUES ('01')"));
    struct Case {
        const char* sql;
        const char* reason;
        const char* engineWords;
    };
    const Case cases[] = {
        {"INSERT INTO 無い表 (Code) VALUES ('01')", "データベースの表や項目がこの処理に合いません。", "no such table"},
        {"UPDATE 章 SET 無い列 = 1", "データベースの表や項目がこの処理に合いません。", "no such column"},
        {"INSERT INTO 章 (Code) VALUES ('01')", "データの制約に違反しています。", "UNIQUE constraint failed"},
        {"SELECT Cint('abc')", "型が一致しません。(Cint)", "型が一致しません。(Cint)"},
        {"SELECT CDate('昨日')", "型が一致しません。(CDate)", "型が一致しません。(CDate)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        try {
            conn->scalar(QString::fromUtf8(c.sql));
            ADD_FAILURE() << "no failure";
        } catch (const DbError& e) {
            EXPECT_EQ(e.message(), QStringLiteral("データベースの処理に失敗しました。\n") + QString::fromUtf8(c.reason));
            EXPECT_EQ(QString::fromUtf8(e.what()), e.message());
            EXPECT_TRUE(e.detail().contains(QString::fromUtf8(c.engineWords))) << e.detail().toStdString();
            EXPECT_TRUE(e.detail().contains(QString::fromUtf8(c.sql))) << e.detail().toStdString();
        }
    }
}

// A connection keeps what it prepared for the statement's next use: each use reads with its
// own values, holds no lock once done, even when its reader stopped half-way, and follows a
// change of the schema made since.
TEST_F(DbTest, AStatementRunAgainReadsAfreshHoldsNoLockAndFollowsTheSchema) {
    conn->execute(QStringLiteral("INSERT INTO 章 (Code, 章) VALUES ('01', '総則'), ('02', '採用'), ('03', NULL)"));
    const QString byCode = QStringLiteral("select 章 from 章 where Code = ? or (? is null and 章 is null)");
    for (const auto& [code, name] : {std::pair{QVariant(QStringLiteral("02")), QStringLiteral("採用")},
                                     std::pair{QVariant(QStringLiteral("01")), QStringLiteral("総則")},
                                     std::pair{QVariant(), QString()}}) {
        const Recordset rs = conn->query(byCode, {code, code});
        ASSERT_EQ(rs.RecordCount(), 1) << code.toString().toStdString();
        EXPECT_EQ(rs.valueAt(0, 0).toString(), name);
    }

    // The same statement run inside its own visit reads every row; so does the visit.
    const QString all = QStringLiteral("select Code from 章 order by Code");
    QStringList outer, inner;
    conn->forEachRow(all, {}, [&](const db::RowView& row) {
        outer << row.value(0).toString();
        if (outer.size() == 1)
            conn->forEachRow(all, {}, [&](const db::RowView& r) { inner << QString::fromUtf8(r.bytes(0)); });
    });
    const QStringList codes = {QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03")};
    EXPECT_EQ(outer, codes);
    EXPECT_EQ(inner, codes);

    // A reader that stops at its first row leaves the file free for another writer, and for
    // a copy that needs every statement ended.
    EXPECT_THROW(conn->forEachRow(all, {}, [](const db::RowView&) { throw DbError(QStringLiteral("stop")); }), DbError);
    conn->query(all);
    {
        const std::shared_ptr<Connection> other = Connection::open(path);
        other->execute(QStringLiteral("INSERT INTO 章 (Code) VALUES ('04')"));
    }
    conn->execute(QStringLiteral("VACUUM INTO ?"), {dir.filePath(QStringLiteral("copy.db"))});
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("copy.db"))));

    // A statement that failed runs again with good values.
    conn->execute(QStringLiteral("CREATE UNIQUE INDEX 章コード ON 章 (Code)"));
    const QString add = QStringLiteral("INSERT INTO 章 (Code) VALUES (?)");
    EXPECT_THROW(conn->execute(add, {QStringLiteral("01")}), DbError);
    EXPECT_EQ(conn->execute(add, {QStringLiteral("05")}), 1);

    // A column added since the statement was last run is read, by name.
    const QString everything = QStringLiteral("select * from 章 where Code = ?");
    EXPECT_EQ(conn->query(everything, {QStringLiteral("01")}).fieldIndex(QStringLiteral("備考")), -1);
    conn->execute(QStringLiteral("ALTER TABLE 章 ADD COLUMN 備考 TEXT DEFAULT '追加'"));
    const Recordset after = conn->query(everything, {QStringLiteral("01")});
    ASSERT_GE(after.fieldIndex(QStringLiteral("備考")), 0);
    EXPECT_EQ(after.valueAt(0, after.fieldIndex(QStringLiteral("備考"))).toString(), QStringLiteral("追加"));
    conn->Close();
}

// A connection keeps few of the statements it prepared: when one more would not fit, the one
// used longest ago makes room and is finalized; those used since stay ready. Closing leaves no
// statement, and no handle on the file.
TEST_F(DbTest, TheStatementUsedLongestAgoMakesRoomAndNothingOutlivesClose) {
    auto statement = [](int i) { return QStringLiteral("select %1 from 章").arg(i); };
    // Each read once in turn, then some of the first ones again, then new ones.
    std::vector<int> uses;
    for (int i = 1; i <= 200; ++i) uses.push_back(i);
    for (int i : {3, 1, 150, 2, 201, 202}) uses.push_back(i);
    for (int i : uses) conn->scalar(statement(i));

    QStringList held;  // what the engine holds prepared for the connection
    for (sqlite3_stmt* s = sqlite3_next_stmt(conn->handle(), nullptr); s; s = sqlite3_next_stmt(conn->handle(), s))
        held << QString::fromUtf8(sqlite3_sql(s));
    ASSERT_FALSE(held.isEmpty());
    ASSERT_LT(held.size(), 202);
    QStringList latest;  // the statements by their last use, the latest first
    for (auto u = uses.rbegin(); u != uses.rend(); ++u)
        if (!latest.contains(statement(*u))) latest << statement(*u);
    latest = latest.mid(0, held.size());
    held.sort();
    latest.sort();
    EXPECT_EQ(held, latest);

    // Nothing of the connection keeps the file open after Close.
    const QString file = QFileInfo(path).canonicalFilePath();
    auto handlesOnFile = [&] {
        int n = 0;
        for (const QFileInfo& fd : QDir(QStringLiteral("/proc/self/fd")).entryInfoList(QDir::System | QDir::Files))
            if (fd.symLinkTarget() == file) ++n;
        return n;
    };
    ASSERT_GT(handlesOnFile(), 0);
    conn->Close();
    EXPECT_EQ(handlesOnFile(), 0);
}

// A link put where the engine keeps the journal of a file in use stops every change, the engine
// saying only that it cannot open a file: the failure names the link with its full path, what
// it is and what to do; moved away, the change runs. The file is never changed meanwhile.
TEST_F(DbTest, AChangeStoppedByALinkWhereTheJournalGoesNamesIt) {
    const QString journal = path + QStringLiteral("-journal");
    const QString shown = QDir::toNativeSeparators(QFileInfo(journal).absoluteFilePath());
    const struct {
        const char* what;
        QString target;
        const char* is;
    } cases[] = {
        {"a link to nothing", dir.filePath(QStringLiteral("gone/x")), "リンク先のないリンク（シンボリックリンク）です"},
        {"a link round to itself", journal, "循環しているリンク（シンボリックリンク）です"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        ASSERT_TRUE(QFile::link(k.target, journal));
        const QString remedy = QStringLiteral("『%1』は%2。これを別のフォルダへ移してから、やり直してください。")
                                   .arg(shown, QString::fromUtf8(k.is));
        try {
            conn->execute(QStringLiteral("INSERT INTO 章 (Code) VALUES ('01')"));
            ADD_FAILURE() << "changed";
        } catch (const DbError& e) {
            EXPECT_EQ(e.message(), QStringLiteral("データベースの処理に失敗しました。\n") + remedy);
            EXPECT_EQ(e.reason(), remedy);
        }
        EXPECT_EQ(conn->scalar(QStringLiteral("SELECT count(*) FROM 章")).toInt(), 0);
        ASSERT_TRUE(QFile::remove(journal));
    }
    EXPECT_EQ(conn->execute(QStringLiteral("INSERT INTO 章 (Code) VALUES ('01')")), 1);
}

}  // namespace
