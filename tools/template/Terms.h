#pragma once
// The check of defined terms: a term defined in an element (以下「３６協定」という) that the
// creation order's way out may deselect is used elsewhere only where the use goes with it.

#include "template/Model.h"

namespace template_source {

// Refuses a use of a term defined in an element the creation order's way out can take (it,
// or what it refers to or is worded against, holds a reference into another regulation),
// when the using element neither is nor stands in the defining element, nor defines the term
// again, nor refers to the defining element (or one inside it) by a reference or by 前項,
// 前号 or 前N項 wording, itself or by the element it stands in. The references must be
// resolved.
void checkDefinedTerms(const Regulation& r);

}  // namespace template_source
