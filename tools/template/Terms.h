#pragma once
// The check of defined terms: a term defined in an element (以下「３６協定」という) that the
// creation order's way out may deselect is used elsewhere only where the use goes with it.

#include "template/Model.h"

namespace template_source {

// Refuses a use of a term whose every definition reaching it the creation order's way out
// may take (company/WayOut.h, from what holds a reference into another regulation), when the
// use does not go with those definitions by the way out's rules of references and wording
// (it stands in one of them, refers to or is worded against one or what stands in it, and so
// on); a use in an element that defines the term again is none. Where a text of the regulation
// says its terms are another's of `all` (company::termsTakenFrom, by a reference to it or to one
// of its elements, or by its name), a use of a term that one defines, whose every definition its
// own way out may take there, is refused too. The references must be resolved. Refuses first a definition whose term cannot be read
// (company/Definitions.h).
void checkDefinedTerms(const Regulation& r, const std::vector<Regulation>& all);

}  // namespace template_source
