/*
 * Refuses a template source whose tables or regulations do not fit together, throwing a
 * TemplateError at the first fault found. checkTable looks at the rows of a single table, while
 * checkSource takes the whole source and drives the helpers between them. It indexes the
 * regulations by style and code and writes the resolved target into every reference; this has to
 * be finished before the same-level check and the comparison of the two styles, which both read
 * those targets.
 */
#include "template/Checks.h"

#include <map>
#include <set>

#include "company/ReferenceWording.h"
#include "template/Error.h"
#include "template/Terms.h"

namespace template_source {

using company::level;

void checkTable(const QString& table, const RowTable& t) {
    const QString& fileName = t.file;
    // The columns have to be present already: indexOf gives -1 for an unknown name, and that value
    // would go straight into the row as an index.
    auto col = [&](const QString& name) { return t.columns.indexOf(name); };
    if (table == kStyleTable) {
        std::set<QString> seen;
        for (size_t r = 0; r < t.rows.size(); ++r) {
            const QString code = t.rows[r][col(QStringLiteral("Code"))];
            if (code != QLatin1String("1") && code != QLatin1String("2"))
                throw TemplateError(fileName, t.lines[r], QStringLiteral("the writing style is 1 or 2, not '%1'").arg(code));
            if (!seen.insert(code).second)
                throw TemplateError(fileName, t.lines[r], QStringLiteral("style %1 twice").arg(code));
            if (t.rows[r][col(QStringLiteral("文章形式"))].isEmpty())
                throw TemplateError(fileName, t.lines[r], QStringLiteral("style %1 has no name").arg(code));
        }
        // Only 1 and 2 get this far and repeats are refused, so a size of 2 means one row of each;
        // an empty table or a lone style 1 stops here.
        if (seen.size() != 2) throw TemplateError(fileName, 0, QStringLiteral("both styles 1 and 2 are needed"));
    } else if (table == kActionTable) {
        std::map<std::pair<QString, QString>, int> seen;
        for (size_t r = 0; r < t.rows.size(); ++r) {
            const QString kind = t.rows[r][col(QStringLiteral("種別"))];
            const QString code = t.rows[r][col(QStringLiteral("Code"))];
            auto [it, fresh] = seen.emplace(std::make_pair(kind, code), t.lines[r]);
            if (!fresh)
                throw TemplateError(fileName, t.lines[r],
                                    QStringLiteral("種別 %1 Code %2 twice (line %3)").arg(kind, code).arg(it->second));
            if (t.rows[r][col(QStringLiteral("選択肢"))].trimmed().isEmpty())
                throw TemplateError(fileName, t.lines[r], QStringLiteral("the action has no label (選択肢)"));
        }
        // Every action a row view offers for a row of its kind.
        for (Kind kind : company::treeKinds())
            for (const QString& c : level(kind).actionCodes)
                if (!seen.count({company::kindCode(kind), c}))
                    throw TemplateError(fileName, 0,
                                        QStringLiteral("種別 %1 Code %2 is missing; the row views ask for it")
                                            .arg(company::kindCode(kind), c));
    } else if (table == kCompanyTable) {
        if (t.rows.size() != 1) throw TemplateError(fileName, 0, QStringLiteral("exactly one row is needed"));
    } else if (table == kPartyTable) {
        if (t.rows.size() != 1) throw TemplateError(fileName, 0, QStringLiteral("exactly one row is needed"));
        // Read by position, as the first column; the row count tested above makes rows[0] and
        // lines[0] exist.
        const QString v = t.rows[0][0];
        if (v != QLatin1String("1") && v != QLatin1String("2") && v != QLatin1String("3"))
            throw TemplateError(fileName, t.lines[0], QStringLiteral("代表労働者区分 is 1, 2 or 3, not '%1'").arg(v));
    }
}

namespace {

// The element codes of a regulation, for comparing the two styles: key -> line.
std::map<QString, int> elementKeys(const Regulation& r) {
    // Each key is the path of words and codes from the chapter down, such as "章 1 条 5 項 2" for
    // paragraph 2 of article 5 in chapter 1. The whole path is needed because the same paragraph
    // code can recur under other articles.
    std::map<QString, int> keys;
    if (r.hasPreamble) keys[directiveWord(Kind::Preamble)] = r.preamble.line;
    auto visit = [&](auto& self, const Node& n, const QString& prefix) -> void {
        const QString k = prefix + QLatin1Char(' ') + directiveWord(n.kind) + QLatin1Char(' ') + n.code;
        keys[k] = n.line;
        for (const Node& c : n.children) self(self, c, k);
    };
    for (const Chapter& ch : r.chapters) {
        const QString chapter = directiveWord(Kind::Chapter) + QLatin1Char(' ') + ch.code;
        keys[chapter] = ch.line;
        for (const Article& a : ch.articles) {
            const QString k = chapter + QLatin1Char(' ') + directiveWord(Kind::Article) + QLatin1Char(' ') + a.code;
            keys[k] = a.line;
            for (const Node& p : a.paragraphs) visit(visit, p, k);
        }
    }
    return keys;
}

// Searches all chapters by article code, because a reference may leave the chapter out; the first
// match wins. The result points into r, so it lasts only while r's lists stay unchanged. Without a
// match *chapter keeps its old value.
const Article* findArticle(const Regulation& r, const QString& code, QString* chapter) {
    for (const Chapter& ch : r.chapters)
        for (const Article& a : ch.articles)
            if (a.code == code) {
                *chapter = ch.code;
                return &a;
            }
    return nullptr;
}

using ByStyle = std::map<QString, std::map<QString, Regulation*>>;

// Resolves the references of each regulation within its writing style.
void resolveReferences(Regulation& r, ByStyle& byStyle) {
    for (RefDecl& ref : r.refs) {
        // fail always throws, so the lines after each test may use the iterator or pointer just
        // tested.
        auto fail = [&](const QString& m) { throw TemplateError(r.file, ref.line, m); };
        ElementKey given;
        Kind kind = Kind::Title;
        // The last key listed sets the target's kind, so ref.keys has to run from the outer level
        // to the inner one. With no keys, kind stays Title and the reference means the regulation
        // as a whole.
        for (const auto& [k, v] : ref.keys) {
            given.setCode(k, v);
            kind = k;
        }
        const QString regCode = given.kiteiCode.isEmpty() ? r.code : given.kiteiCode;
        auto rit = byStyle[r.style].find(regCode);
        if (rit == byStyle[r.style].end()) fail(QStringLiteral("no regulation %1 in style %2").arg(regCode, r.style));
        const Regulation& tr = *rit->second;
        Target t;
        t.kind = kind;
        t.name = ref.name;
        t.key.kiteiCode = regCode;
        if (kind == Kind::Chapter) {
            bool found = false;
            for (const Chapter& ch : tr.chapters) found = found || ch.code == given.shoCode;
            if (!found) fail(QStringLiteral("no chapter %1 in %2").arg(given.shoCode, tr.file));
            t.key.shoCode = given.shoCode;
        } else if (company::contains(Kind::Article, kind)) {
            QString chapter;
            const Article* a = findArticle(tr, given.joCode, &chapter);
            if (!a) fail(QStringLiteral("no article %1 in %2").arg(given.joCode, tr.file));
            if (!given.shoCode.isEmpty() && given.shoCode != chapter)
                fail(QStringLiteral("article %1 stands in chapter %2, not %3").arg(given.joCode, chapter, given.shoCode));
            // The chapter comes from the article found, so a reference to article 5 gets the same
            // key whether or not it named the chapter.
            t.key.shoCode = chapter;
            t.key.joCode = given.joCode;
            // Down from the paragraphs to the target's own level.
            const std::vector<Node>* nodes = &a->paragraphs;
            // Each round finds the node of one level and moves nodes on to its children. For a
            // target 項 2 号 3, the first round picks paragraph 2 and the second looks for item 3
            // among its children only. For a target that is the article itself the loop ends at
            // once, since a paragraph does not contain it.
            for (Kind k : company::subtreeKinds(Kind::Paragraph)) {
                if (!company::contains(k, kind)) break;
                const Node* found = nullptr;
                for (const Node& n : *nodes)
                    if (n.code == given.code(k)) found = &n;
                if (!found) fail(QStringLiteral("the target %1 does not exist in %2").arg(ref.spec, tr.file));
                t.key.setCode(k, given.code(k));
                nodes = &found->children;
            }
            // Compares owner and target on the article and each level down to the target's. A
            // marker in 条 5 項 2 that points to 条 5 agrees on the article code and is refused;
            // pointing to 条 5 項 3, it differs at the paragraph and passes. An element of another
            // regulation cannot hold the marker, so equal codes there mean nothing.
            if (regCode == r.code) {
                bool holds = true;
                for (Kind k : company::subtreeKinds(Kind::Article))
                    if (company::contains(k, kind)) holds = holds && ref.owner.key.code(k) == t.key.code(k);
                if (holds)
                    fail(QStringLiteral("◆%1◆ refers to an element that holds it; its number would not print").arg(ref.code));
            }
        }
        ref.target = t;
    }
}

// Both styles of one regulation code hold the same kind, elements, phrases and references.
void compareStyles(const Regulation& r, const Regulation& o) {
    if (r.shubetsu != o.shubetsu) throw TemplateError(o.file, o.line, QStringLiteral("文章種別 differs from %1").arg(r.file));
    const auto a = elementKeys(r), b = elementKeys(o);
    // Two passes, since each map may hold keys the other lacks; the error points to the line in
    // the file that does have the element.
    for (const auto& [k, line] : a)
        if (!b.count(k)) throw TemplateError(r.file, line, QStringLiteral("%1 is missing in %2").arg(k, o.file));
    for (const auto& [k, line] : b)
        if (!a.count(k)) throw TemplateError(o.file, line, QStringLiteral("%1 is missing in %2").arg(k, r.file));
    for (const PhraseDecl& p : r.phrases) {
        const PhraseDecl* q = nullptr;
        for (const PhraseDecl& x : o.phrases)
            if (x.code == p.code) q = &x;
        if (!q) throw TemplateError(r.file, p.line, QStringLiteral("phrase %1 is missing in %2").arg(p.code, o.file));
        if (q->name != p.name || q->value != p.value)
            throw TemplateError(o.file, q->line,
                                QStringLiteral("phrase %1 has another 表示名称 or value in %2").arg(p.code, r.file));
        if (!(q->owner == p.owner))
            throw TemplateError(o.file, q->line,
                                QStringLiteral("★%1★ stands in %2 here but in %3 in %4")
                                    .arg(p.code, q->owner.describe(), p.owner.describe(), r.file));
    }
    // The loop before has compared the phrases both files hold, so only the presence of o's codes
    // is left to test.
    for (const PhraseDecl& q : o.phrases) {
        bool found = false;
        for (const PhraseDecl& x : r.phrases) found = found || x.code == q.code;
        if (!found) throw TemplateError(o.file, q.line, QStringLiteral("phrase %1 is missing in %2").arg(q.code, r.file));
    }
    for (const RefDecl& p : r.refs) {
        const RefDecl* q = nullptr;
        for (const RefDecl& x : o.refs)
            if (x.code == p.code) q = &x;
        if (!q) throw TemplateError(r.file, p.line, QStringLiteral("reference %1 is missing in %2").arg(p.code, o.file));
        // Compares the resolved targets and not the written specs, so a chapter given in one style
        // and left out in the other makes no difference.
        if (!(q->target == p.target))
            throw TemplateError(o.file, q->line, QStringLiteral("reference %1 has another target in %2").arg(p.code, r.file));
        if (!(q->owner == p.owner))
            throw TemplateError(o.file, q->line,
                                QStringLiteral("◆%1◆ stands in %2 here but in %3 in %4")
                                    .arg(p.code, q->owner.describe(), p.owner.describe(), r.file));
    }
    for (const RefDecl& q : o.refs) {
        bool found = false;
        for (const RefDecl& x : r.refs) found = found || x.code == q.code;
        if (!found)
            throw TemplateError(o.file, q.line, QStringLiteral("reference %1 is missing in %2").arg(q.code, r.file));
    }
}

// A marker after 同条, 同項 or 同号 prints only the levels below that level: its target lies
// below it, in the element the reference before it in the same text names there.
void checkSameLevelWords(const Regulation& r) {
    std::map<QString, const RefDecl*> refs;
    for (const RefDecl& d : r.refs) refs[d.code] = &d;
    auto checkPiece = [&](const Piece& p) {
        const std::vector<qsizetype> at = company::markerPositions(p.text, company::kReferenceMark);
        constexpr qsizetype length = company::kMarkerCodeLength + 2;
        for (size_t i = 0; i < at.size(); ++i) {
            // The stretch examined runs from the end of the marker before to the start of this
            // one, a marker being its code plus one mark on each side. Were the code length 4,
            // markers at 10 and 20 would leave positions 16 to 19.
            const qsizetype from = i == 0 ? 0 : at[i - 1] + length;
            const std::optional<Kind> same = company::sameLevelNamed(QStringView(p.text).mid(from, at[i] - from));
            if (!same) continue;
            const QString word = QStringLiteral("同") + level(*same).name;
            const RefDecl& ref = *refs.at(p.text.mid(at[i] + 1, company::kMarkerCodeLength));
            if (i == 0)
                throw TemplateError(r.file, p.line,
                                    QStringLiteral("◆%1◆ follows %2 but no reference stands before it in its text")
                                        .arg(ref.code, word));
            // Only the marker directly before counts, and only within the same piece. If it names
            // 条 5 項 2, then 同条 before a marker for 条 5 項 3 is accepted, while a target in 条 6 is
            // refused.
            const RefDecl& before = *refs.at(p.text.mid(at[i - 1] + 1, company::kMarkerCodeLength));
            const Target& t = ref.target;
            if (!company::liesBelowTheSameLevel(*same, before.target.kind, before.target.key, t.kind, t.key))
                throw TemplateError(r.file, p.line,
                                    QStringLiteral("◆%1◆ follows %2 but its target lies below no %3 that ◆%4◆ names")
                                        .arg(ref.code, word, level(*same).name, before.code));
        }
    };
    auto visit = [&](auto& self, const Node& n) -> void {
        for (const Piece& p : n.pieces) checkPiece(p);
        for (const Node& c : n.children) self(self, c);
    };
    for (const Chapter& ch : r.chapters)
        for (const Article& a : ch.articles)
            for (const Node& p : a.paragraphs) visit(visit, p);
}

}  // namespace

void checkSource(Source& source) {
    // Refusing a missing table first is what lets the lookup of the style table further down find
    // its entry.
    for (const QString& t : rowTables())
        if (!source.tables.count(t)) throw TemplateError(t + QStringLiteral(".tsv"), 0, QStringLiteral("the file is missing"));
    if (source.regs.empty()) throw TemplateError(QString(), 0, QStringLiteral("the source holds no regulation"));

    // The map holds pointers into source.regs, so that list must not grow or be reordered while
    // the checks run.
    ByStyle byStyle;
    for (Regulation& r : source.regs) byStyle[r.style][r.code] = &r;
    for (Regulation& r : source.regs) resolveReferences(r, byStyle);
    for (const Regulation& r : source.regs) checkSameLevelWords(r);
    for (const Regulation& r : source.regs) checkDefinedTerms(r, source.regs);

    for (const auto& [style, regs] : byStyle) {
        for (const auto& [code, r] : regs) {
            for (const auto& [otherStyle, others] : byStyle) {
                if (otherStyle == style) continue;
                // This test runs in both directions, as either style may hold a code the other
                // lacks. With styles 1 and 2, the round for 1 goes on to compareStyles; the round
                // for 2 stops after the test, because compareStyles already looks both ways.
                auto oit = others.find(code);
                if (oit == others.end())
                    throw TemplateError(r->file, 0,
                                        QStringLiteral("regulation %1 is missing in style %2; both styles hold the same codes")
                                            .arg(code, otherStyle));
                if (style > otherStyle) continue;  // compare each pair once
                compareStyles(*r, *oit->second);
            }
        }
    }
    const RowTable& styles = source.tables.at(kStyleTable);
    for (const auto& [style, regs] : byStyle) {
        bool known = false;
        for (const QStringList& row : styles.rows) known = known || row[styles.columns.indexOf(QStringLiteral("Code"))] == style;
        if (!known)
            throw TemplateError(regs.begin()->second->file, 0, QStringLiteral("style %1 is not in 文章形式.tsv").arg(style));
    }
    // With a single style the pair loop above has nothing to compare and passes, so the count has
    // to be tested here.
    if (byStyle.size() != 2)
        throw TemplateError(source.regs.front().file, 0, QStringLiteral("both writing styles (folders 1 and 2) are needed"));
}

}  // namespace template_source
