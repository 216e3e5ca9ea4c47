#pragma once
// What an update medium says when base media it requires are not installed: the codes of the
// bases it requires and the question put to the operator. The import preparation and the SENC
// jobs of the chart loading window ask it the same way.

#include <set>
#include <string>
#include <vector>

namespace korvan::chartimport {

class S63_BaseListing;

// The codes ("M1", "U3") of every base the listing requires: the product list cannot tell which
// of them its products need, so each counts as required.
std::set<std::string> RequiredBaseIds(const S63_BaseListing& required);

// The text naming the missing media (at least one); `incompatible`: media of the same data
// server are installed already, so the update does not fit what is installed.
std::string MissingBasesText(const std::vector<std::string>& missing, bool incompatible);

}  // namespace korvan::chartimport
