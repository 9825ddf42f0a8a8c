/*
 * Copies one regulation of one style from the dictionary tables into the two working tables and
 * sets the selection flags to match. Composer does it in one transaction: compose writes the
 * regulation, preamble, chapters and articles through upper, and for each article lower descends
 * through the four levels beneath it, writing through insertLower. Two order counters are kept:
 * one runs through the whole regulation for the upper lines, the other starts again at 1 in each
 * article and is passed by reference down the recursion. A second run replaces the lines of the
 * first.
 */
#include "support/WholeComposition.h"

#include <QStringList>

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

namespace testing_support {

namespace {

// One level below the article. The strings are UTF-8 literals, so they have to go through
// QString::fromUtf8 before they enter a statement.
struct Level {
    const char* kind;
    const char* table;
    const char* textColumn;
    const char* codeColumn;  // the line column that holds the element's own code
};

// Paragraph to kana sub-item: each level's dictionary table keeps the codes of the levels
// above it under the line column names, and its own code in Code.
const Level kLevels[] = {{"4", "項", "項", "項Code"},
                         {"5", "号", "号", "号Code"},
                         {"6", "号の細分丸", "号の細分丸", "号の細分丸Code"},
                         {"7", "号の細分イロハ", "号の細分イロハ", "号の細分イロハCode"}};

// The order matters: lower pairs entry i with the i-th parent code, from the chapter down, and
// insertLower binds the codes in the same order.
const char* const kAllCodes[] = {"章Code", "条Code", "項Code", "号Code", "号の細分丸Code", "号の細分イロハCode"};

// Serves one regulation in one style. It keeps a reference to the connection, which must outlive
// it.
class Composer {
public:
    Composer(db::Connection& c, const QString& style, const QString& code) : m_c(c), m_style(style), m_code(code) {}

    // Whatever throws, the commit included, leads to a rollback and goes on to the caller, so a
    // regulation is not left half composed with its old lines deleted.
    void run() {
        m_c.BeginTrans();
        try {
            compose();
            m_c.CommitTrans();
        } catch (...) {
            m_c.RollbackTrans();
            throw;
        }
    }

private:
    void compose() {
        // Lines of an earlier composition go first; without this a second run would leave each
        // line there twice.
        for (const char* t : {"作成データ補助～条", "作成データ補助項～"})
            m_c.execute(QStringLiteral("delete from %1 where 文章形式Code = ? and 規程Code = ?").arg(QString::fromUtf8(t)),
                        {m_style, m_code});
        db::Recordset kitei =
            m_c.query(QStringLiteral("select * from 規程 where 文章形式Code = ? and Code = ?"), {m_style, m_code});
        // The deletes above have already run at this point; the rollback in run() undoes them.
        if (kitei.isEmpty()) throw db::DbError(QStringLiteral("no regulation ") + m_code);
        m_c.execute(QStringLiteral("update 規程 set 選択フラグ = 1 where ID = ?"), {kitei.idAt(0)});
        int order = 1;
        // The regulation's own line: kind 1, 順番 1, and a null number, since neither it nor the
        // preamble is counted.
        upper(order, QStringLiteral("1"), QVariant(), {}, QStringLiteral("0"), false, QStringLiteral("0"),
              kitei.valueAt(0, QStringLiteral("規程")).toString(), false,
              kitei.valueAt(0, QStringLiteral("正式名称")).toString());
        ++order;

        db::Recordset pre = m_c.query(
            QStringLiteral("select * from 前文 where 文章形式Code = ? and 規程Code = ? order by Cint(結合)"), {m_style, m_code});
        // The pieces of the preamble share one 順番, and the counter moves on once after them. Three
        // pieces all get 2 and the first chapter gets 3; without a preamble the first chapter gets
        // 2.
        for (int r = 0; r < pre.RecordCount(); ++r)
            upper(order, QStringLiteral("10"), QVariant(), {}, pre.valueAt(r, QStringLiteral("結合")).toString(),
                  pre.valueAt(r, QStringLiteral("改行")).toInt() != 0, QStringLiteral("0"),
                  pre.valueAt(r, QStringLiteral("前文")).toString(), pre.valueAt(r, QStringLiteral("変数語句")).toInt() != 0,
                  QString());
        if (!pre.isEmpty()) ++order;

        db::Recordset chapters = m_c.query(
            QStringLiteral("select * from 章 where 文章形式Code = ? and 規程Code = ? order by Cint(Code)"), {m_style, m_code});
        // Declared outside the chapter loop because articles are numbered through the regulation:
        // after a first chapter of three articles, the second begins with article 4.
        int articleNumber = 0;
        for (int ch = 0; ch < chapters.RecordCount(); ++ch) {
            const QString sho = chapters.valueAt(ch, QStringLiteral("Code")).toString();
            // A chapter's number is its position in code order and not its Code, so gaps in the
            // codes leave no gaps in the numbers.
            upper(order++, QStringLiteral("2"), ch + 1, {sho}, QStringLiteral("0"), false, QStringLiteral("0"),
                  chapters.valueAt(ch, QStringLiteral("章")).toString(), false, QString());
            db::Recordset articles = m_c.query(QStringLiteral("select * from 条 where 文章形式Code = ? and 規程Code = ? and "
                                                              "章Code = ? order by Cint(Code)"),
                                               {m_style, m_code, sho});
            for (int a = 0; a < articles.RecordCount(); ++a) {
                const QString jo = articles.valueAt(a, QStringLiteral("Code")).toString();
                upper(order++, QStringLiteral("3"), ++articleNumber, {sho, jo}, QStringLiteral("0"), false,
                      QStringLiteral("0"), articles.valueAt(a, QStringLiteral("条")).toString(), false,
                      articles.valueAt(a, QStringLiteral("正式名称")).toString());
                // Starts again for each article; the levels below count on from it.
                int lowerOrder = 1;
                lower(0, {sho, jo}, lowerOrder);
            }
        }
        for (const char* t : {"前文", "章", "条", "項", "号", "号の細分丸", "号の細分イロハ"})
            m_c.execute(QStringLiteral("update %1 set 選択フラグ = 1 where 文章形式Code = ? and 規程Code = ?")
                            .arg(QString::fromUtf8(t)),
                        {m_style, m_code});
        // This table is filtered by regulation alone, so the flag is set whatever style is being
        // composed.
        m_c.execute(QStringLiteral("update 変数テーブル語句 set 選択フラグ = 1 where 規程Code = ?"), {m_code});
    }

    // The elements of a level under the element whose codes are given, each with its pieces
    // and, after each element, what lies below it.
    void lower(int depth, const QStringList& parentCodes, int& order) {
        // Ends the recursion below the kana sub-item; kLevels has four entries, so a greater depth
        // would read past it.
        if (depth >= 4) return;
        const Level& lv = kLevels[depth];
        QString where = QStringLiteral("文章形式Code = ? and 規程Code = ?");
        QVariantList params{m_style, m_code};
        // Each parent code adds a condition: for the paragraphs of an article the two codes give
        // 章Code and 条Code, and each level further down adds one more.
        for (int i = 0; i < parentCodes.size(); ++i) {
            where += QStringLiteral(" and %1 = ?").arg(QString::fromUtf8(kAllCodes[i]));
            params << parentCodes[i];
        }
        // Ordering by Code and then 結合 keeps the pieces of one element together, which the
        // numbering and the last-piece test below depend on.
        db::Recordset rs = m_c.query(QStringLiteral("select * from %1 where %2 order by Cint(Code), Cint(結合)")
                                         .arg(QString::fromUtf8(lv.table), where),
                                     params);
        int number = 0;
        QString previous;
        for (int r = 0; r < rs.RecordCount(); ++r) {
            const QString own = rs.valueAt(r, QStringLiteral("Code")).toString();
            // Several rows with the same Code are pieces of one element and share its number:
            // codes 01, 01, 02 get the numbers 1, 1, 2, while 順番 still rises with each row.
            if (own != previous) ++number;
            QStringList codes = parentCodes;
            codes << own;
            insertLower(order++, QString::fromUtf8(lv.kind), number, codes, rs, r, lv);
            // The descent waits for the element's last piece. Going down at each piece would
            // insert the children once per piece and put them between the pieces of their parent.
            // A paragraph of two pieces takes 順番 1 and 2, its first item 3.
            const bool lastPiece = r + 1 == rs.RecordCount() || rs.valueAt(r + 1, QStringLiteral("Code")).toString() != own;
            if (lastPiece) lower(depth + 1, codes, order);
            previous = own;
        }
    }

    void insertLower(int order, const QString& kind, int number, const QStringList& codes, const db::Recordset& rs,
                     int r, const Level& lv) {
        // The statement always binds six codes, so the levels below this element are filled with
        // null strings.
        QStringList six = codes;
        while (six.size() < 6) six << QString();
        m_c.execute(QStringLiteral("insert into 作成データ補助項～ (順番, 種別, 規程Code, 番号, 章Code, 条Code, 項Code, 号Code, "
                                   "号の細分丸Code, 号の細分イロハCode, 結合, 改行, テンプレート, 本文, 変数語句, 変数番号, "
                                   "変更フラグ, 文章形式Code, 正式名称) values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,0,?,'')"),
                    {order, kind, m_code, number, six[0], six[1], six[2], six[3], six[4], six[5],
                     rs.valueAt(r, QStringLiteral("結合")), rs.valueAt(r, QStringLiteral("改行")),
                     rs.valueAt(r, QStringLiteral("テンプレート")), rs.valueAt(r, QString::fromUtf8(lv.textColumn)),
                     rs.valueAt(r, QStringLiteral("変数語句")), rs.valueAt(r, QStringLiteral("変数番号")), m_style});
    }

    // Writes a line for an element down to the article. value() gives an empty string for a
    // chapter or article code that does not apply, the lower codes are written as empty text, and
    // 変数番号 and 変更フラグ are 0.
    void upper(int order, const QString& kind, const QVariant& number, const QStringList& codes, const QString& ketsugou,
               bool lineBreak, const QString& templ, const QString& text, bool phrases, const QString& formal) {
        m_c.execute(QStringLiteral("insert into 作成データ補助～条 (順番, 種別, 規程Code, 番号, 章Code, 条Code, 項Code, 号Code, "
                                   "号の細分丸Code, 号の細分イロハCode, 結合, 改行, テンプレート, 本文, 変数語句, 変数番号, "
                                   "変更フラグ, 文章形式Code, 正式名称) values (?,?,?,?,?,?,'','','','',?,?,?,?,?,0,0,?,?)"),
                    {order, kind, m_code, number, codes.value(0), codes.value(1), ketsugou, lineBreak ? 1 : 0, templ, text,
                     phrases ? 1 : 0, m_style, formal});
    }

    db::Connection& m_c;
    QString m_style, m_code;
};

}  // namespace

// Throws db::DbError when the style has no such regulation, leaving the data as it was. It opens a
// transaction of its own.
void composeWhole(db::Connection& conn, const QString& style, const QString& code) { Composer(conn, style, code).run(); }

}  // namespace testing_support
