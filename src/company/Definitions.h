#pragma once
// The terms a text defines (以下「３６協定」という, 「深夜業」とは ...): one reading for every
// check that follows a defined term to its definition, in the program and in the template
// build alike.

#include <QString>
#include <vector>

namespace company {

struct Definition {
    QString term;
    bool inArticle = false;  // 以下この条において: the term of its own article only
};

// The terms a text defines, in text order: 以下「X」という (以下単に「X」という, と総称する,
// と称する; 以下この条において for the article only), and 「X」とは (「X」及び「Y」とは).
std::vector<Definition> definitionsIn(const QString& text);

// Whether the text defines the term itself.
bool defines(const QString& text, const QString& term);

}  // namespace company
