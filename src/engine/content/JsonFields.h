// JSON form of declared fields: saves, settings and remote documents. Numbers ignore the locale and
// round-trip; 64-bit integers stay exact.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/InputLimits.h"
#include "engine/core/Fields.h"

namespace bw {

// One object with one member per field; indent < 0 writes the compact form.
std::string WriteJson(Describable& value, int indent = -1);
// Fills into from a JSON document and returns the problems ("field _x: expected a number"); members the record
// does not know are skipped, so older and newer files still read. References resolve against engine; known
// counts the record's own fields that the document holds. Nesting deeper than kMaxNesting is a problem.
std::vector<std::string> ReadJson(std::string_view text, Describable& into, Engine* engine = nullptr,
                                  size_t* known = nullptr);
// A document from elsewhere (remote configuration): each problem is logged under origin and the rest is read.
// Returns false only when the text is not JSON at all, or nests too deep.
bool ReadRemoteJson(std::string_view text, Describable& into, std::string_view origin);

}  // namespace bw
