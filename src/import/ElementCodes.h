#pragma once
// The Codes the elements of an import take in the company. An element arrives under the Codes the
// source gives it, but where the company holds its Code at its level -- in either writing style
// (the two styles of a Code are one element), as the element of a phrase or reference row, or as
// a reference's target -- it takes the first free Code of its level instead (the user Codes:
// company::FreeCodes::userCodesOf, after the highest held), and so does every element below it
// whose Code meets one the company holds (an article of an imported chapter, the articles being
// numbered across the regulation). What lies below an element follows its Code, and so do the
// phrase and reference rows of its texts and the references pointing into it; the company's own
// elements keep theirs.
//
// The other writing style of an element imported before joins the Code that import gave it: the
// company's element of the other style whose words (every piece of it and of all below it,
// without the phrase and reference markers, which that import may have given Codes of their own)
// are those of the source's element of that style under the same Codes, where the style imported
// holds nothing under that Code. An element the company holds already in the style imported, with
// the same words, is not imported again.
//
//   const importing::ElementCodes codes(own, source, Kind::Article, key);
//   if (const ui::Refusal no = codes.refusal(source)) ...  // there already, or no Code left
//   codes.follow(Kind::Paragraph, rows);                    // the 項 rows under their new Codes
//
// A regulation arrives under its own Code (whose meeting with the company's is the import's
// check of one Code, one regulation), and everything in it with it.

#include <QString>
#include <QStringList>
#include <map>
#include <optional>
#include <vector>

#include "company/Levels.h"
#include "platform/db/Rows.h"
#include "platform/ui/Refusal.h"

namespace db {
class Connection;
}

namespace importing {

// What a refusal of a Code that the company holds says first: what it is the Code of (章,
// 埋込語句 ...), and that the import stops; and the refusal's title.
QString codeTakenStops(const QString& name);
inline const QString kCodeTakenTitle = QStringLiteral("Code重複");

// An element of the import that does not come in under the source's Code, or not at all.
struct ElementArrival {
    enum How {
        OwnCode,  // a Code of its own, the source's being held in the company
        Joined,   // the Code of the company's element of the other style that it is
        NoCode,   // none: every Code of its level is held there
    };
    How how = OwnCode;
    company::Kind kind = company::Kind::Chapter;
    QStringList from;  // its Codes in the source, from the chapter down to it
    QString code;      // its own Code in the company (empty for NoCode)
};

class ElementCodes {
public:
    // Every element under the source's Codes (a regulation's import).
    ElementCodes() = default;
    // Decides the Codes of the element of `kind` (a chapter or below) that `key` names and of
    // everything below it, reading only.
    ElementCodes(db::Connection& own, db::Connection& source, company::Kind kind, const company::ElementKey& key);

    // The Codes below the regulation that an element of the source's, named by its Codes from the
    // chapter down (as many as it has), takes in the company.
    QStringList mapped(const QStringList& from) const;
    // The same for the codes below the regulation of a key (its style and regulation kept).
    company::ElementKey mapped(const company::ElementKey& key) const;

    // Rows of the table of a level of the subtree, or of a variable table (`kind` empty), as they
    // are written: every code of an element below the regulation, and a reference's target in the
    // imported regulation, under the Codes the elements take.
    void follow(const std::optional<company::Kind>& kind, std::vector<db::CopiedRow>& rows) const;

    // The elements that do not come in under the source's Code, in tree order.
    const std::vector<ElementArrival>& arrivals() const { return m_arrivals; }

    // Why the import cannot go on, empty where it can: the company holds the element already in
    // the style imported (where, named in own), or some element finds no free Code (how many are
    // needed and free, each named in the source, and how to free them).
    ui::Refusal refusal(db::Connection& own, db::Connection& source) const;

private:
    company::Kind m_kind = company::Kind::Title;
    company::ElementKey m_key;
    std::map<QStringList, QString> m_code;  // by the source's Codes down to an element: the Code it takes
    std::vector<ElementArrival> m_arrivals;
    std::optional<QString> m_there;  // the Code under which the company holds the element already
};

}  // namespace importing
