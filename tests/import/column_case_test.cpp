// A company file in which a column's name differs from the layout only in letter case (another
// program wrote "code" for "Code", "id" for "ID") opens, since the engine takes it for that
// column; it is then read whole, as the plain file is: composed, built, listed, imported from
// and imported into with the same rows, and its text checked as closely.

#include <gtest/gtest.h>

#include <QDir>

#include "ImportFixture.h"
#include "company/CompanyData.h"
#include "composition/Compose.h"
#include "export/DocumentData.h"
#include "globals/Globals.h"
#include "import/Import.h"
#include "import/Source.h"
#include "phrases/ExcelLists.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "support/Checks.h"
#include "support/Fixtures.h"
#include "support/Xlsx.h"

namespace import_test {
namespace {

using company::ElementKey;
using company::Kind;

const QString kStyle = QStringLiteral("1");
// A small agreement of the template: a preamble and articles down to items, phrases (basic ones
// too) and references.
const QString kRegulation = QStringLiteral("51");

// The name with its ASCII letters in the other case ("Code" -> "cODE", "ID" -> "id").
QString otherCase(const QString& name) {
    QString out = name;
    for (QChar& c : out)
        if (c.unicode() < 128) c = c.isUpper() ? c.toLower() : c.toUpper();
    return out;
}

// What a company file gives: whether it opens, what an import from it and into it writes
// (or the refusal), what composing, building and the basic-phrase list leave in it, and the
// list itself.
struct Outcome {
    QString opened;
    QStringList importedFrom;
    QStringList built;
    QString listName;
    QStringList listCells;
    QStringList importedInto;
};

class ColumnCaseTest : public testing_support::ProgramFolder {
protected:
    void TearDown() override {
        importing::closeSource();
        currentCompany().close();
        ProgramFolder::TearDown();
    }

    // A new copy of the template with its regulation kRegulation removed from every table, to
    // import it into: its name.
    QString withoutRegulation() {
        const QString name = s("先") + QString::number(++m_targets);
        removeRegulation(makeCompany(name));
        return name;
    }
    int m_targets = 0;
    static void removeRegulation(const QString& path) {
        auto c = db::Connection::open(path);
        const db::Recordset tables =
            c->query(QStringLiteral("select name from sqlite_master where type = 'table' and name not like 'sqlite_%'"));
        for (int t = 0; t < tables.RecordCount(); ++t) {
            const QString table = tables.valueAt(t, 0).toString();
            if (c->hasColumn(table, s("規程Code")))
                c->execute(QStringLiteral("delete from \"%1\" where \"規程Code\" = ?").arg(table), {kRegulation});
        }
        c->execute(s("delete from 規程 where Code = ?"), {kRegulation});
        c->Close();
    }

    // The import of the regulation from `source` into `own` (companies of the Data folder, own
    // opened as the company in use): the refusal, or every row of own afterwards.
    static QStringList imported(const QString& own, const QString& source) {
        company::openCompany(own);
        importing::openSource(source);
        const ElementKey key = ElementKey::fromCodes(kStyle, kRegulation, {});
        QStringList out;
        try {
            if (const ui::Refusal no = syori01_check(*gConn, *gConnTasha, key))
                out << QStringLiteral("refused: ") + no.text;
            else
                syori01_copy(*gConn, *gConnTasha, key);
        } catch (const std::exception& e) {
            out << QStringLiteral("failed: ") + QString::fromUtf8(e.what());
        }
        out << testing_support::allTables(*gConn);
        importing::closeSource();
        currentCompany().close();
        return out;
    }

    // The import of the regulation from the company file `name` with a byte that is no UTF-8
    // in the column of each of the regulation's rows of the table (put back after): the refusal.
    QString badByteRefusal(const QString& name, const QString& table, const QString& column) {
        const QString target = withoutRegulation();
        const QString rows = QStringLiteral(" from \"%1\" where \"%2\" = ?")
                                 .arg(table, table == s("規程") ? s("Code") : s("規程Code"));
        auto c = db::Connection::open(companyDbPath(name));
        const db::Recordset was = c->query(QStringLiteral("select rowid, \"%1\"").arg(column) + rows, {kRegulation});
        EXPECT_GT(was.RecordCount(), 0);
        c->execute(QStringLiteral("update \"%1\" set \"%2\" = cast(x'e69da1ff' as text) where rowid in (select rowid")
                           .arg(table, column) +
                       rows + QLatin1Char(')'),
                   {kRegulation});
        c->Close();
        const QString refusal = imported(target, name).value(0);
        c = db::Connection::open(companyDbPath(name));
        for (int r = 0; r < was.RecordCount(); ++r)
            c->execute(QStringLiteral("update \"%1\" set \"%2\" = ? where rowid = ?").arg(table, column),
                       {was.valueAt(r, 1), was.valueAt(r, 0)});
        c->Close();
        return refusal;
    }

    // What the company file `name` (of the Data folder) gives.
    Outcome outcomeOf(const QString& name) {
        Outcome out;
        try {
            company::openCompanyDatabase(name, companyDbPath(name))->Close();
            out.opened = QStringLiteral("opened");
        } catch (const std::exception& e) {
            out.opened = QString::fromUtf8(e.what());
            return out;
        }
        out.importedFrom = imported(withoutRegulation(), name);

        company::openCompany(name);
        try {
            out.built << QStringLiteral("composed: ") +
                             composition::composeWholeRegulation(*gConn, kStyle, kRegulation).text;
            exporting::createDocumentData(*gConn, kStyle, kRegulation, true);
            phrases::ListRun list = phrases::makePlaceholderList(*gConn, phrases::PlaceholderList::Basic, kStyle, kRegulation);
            out.listName = list.fileName;
            const QString path = QDir(root()).filePath(name + QStringLiteral(".xlsx"));
            if (list.status == phrases::ListRun::Made) {
                list.book.saveAs(path);
                out.listCells = testing_support::XlsxFile(path).values();
            }
        } catch (const std::exception& e) {
            out.built << QStringLiteral("failed: ") + QString::fromUtf8(e.what());
        }
        out.built << testing_support::allTables(*gConn);
        currentCompany().close();

        removeRegulation(companyDbPath(name));
        out.importedInto = imported(name, s("元"));
        return out;
    }
};

TEST_F(ColumnCaseTest, AColumnNamedInAnotherCaseIsReadAsThePlainFileIs) {
    makeCompany(s("元"));  // the plain template, the source of the import into each file
    makeCompany(s("平"));
    makeCompany(s("平B"));  // plain too, for the text check
    const Outcome plain = outcomeOf(s("平"));
    ASSERT_EQ(plain.opened, QStringLiteral("opened"));
    // The plain file imports both ways, composes and lists.
    ASSERT_TRUE(plain.importedFrom.value(0).startsWith(s("## "))) << plain.importedFrom.value(0).toStdString();
    ASSERT_TRUE(plain.importedInto.value(0).startsWith(s("## "))) << plain.importedInto.value(0).toStdString();
    ASSERT_EQ(plain.built.value(0), s("composed: "));
    ASSERT_TRUE(plain.built.value(1).startsWith(s("## "))) << plain.built.value(1).toStdString();
    ASSERT_FALSE(plain.listCells.isEmpty());

    const struct {
        const char* table;
        const char* column;  // renamed
        const char* text;    // a column of the import's text check ("": none)
    } cases[] = {
        {"規程", "Code", "正式名称"},
        {"前文", "規程Code", "前文"},
        {"章", "Code", "章"},
        {"条", "Code", "正式名称"},
        {"条", "ID", "正式名称"},
        {"項", "Code", "項"},
        {"項", "条Code", "項"},
        {"項", "ID", "項"},
        {"号", "項Code", "号"},
        {"号", "ID", "号"},
        {"変数テーブル語句", "Code", "設定内容"},
        {"変数テーブル語句", "ID", "設定内容"},
        {"変数テーブル番号", "Code", "変換参照■条Code"},
        {"変数テーブル番号", "ID", "変換参照■条Code"},
        {"作成データ補助～条", "規程Code", ""},
        {"作成データ補助項～", "条Code", ""},
        {"作成データ置換前", "ID", ""},
        {"作成データ", "規程Code", ""},
        {"kihongoku01_excel", "規程Code", ""},
        {"kihongoku02_excel", "条Code", ""},
    };
    int n = 0;
    for (const auto& k : cases) {
        const QString table = s(k.table), column = s(k.column);
        SCOPED_TRACE((table + QLatin1Char('.') + otherCase(column)).toStdString());
        const QString name = s("変") + QString::number(++n);
        {
            auto c = db::Connection::open(makeCompany(name));
            c->execute(QStringLiteral("alter table \"%1\" rename column \"%2\" to \"%3\"").arg(table, column, otherCase(column)));
            ASSERT_TRUE(c->columns(table).contains(otherCase(column)));
            c->Close();
        }
        if (*k.text) {
            const QString refused = badByteRefusal(s("平B"), table, s(k.text));
            ASSERT_TRUE(refused.startsWith(s("refused: 取り込み元の"))) << refused.toStdString();
            EXPECT_EQ(badByteRefusal(name, table, s(k.text)), refused);
        }
        const Outcome renamed = outcomeOf(name);
        EXPECT_EQ(renamed.opened, plain.opened);
        EXPECT_EQ(renamed.importedFrom, plain.importedFrom);
        EXPECT_EQ(renamed.built, plain.built);
        EXPECT_EQ(renamed.listName, plain.listName);
        EXPECT_EQ(renamed.listCells, plain.listCells);
        EXPECT_EQ(renamed.importedInto, plain.importedInto);
    }
}

}  // namespace
}  // namespace import_test
