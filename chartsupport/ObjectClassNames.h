#pragma once
// The English name of a chart object class, as the danger lists and chart alerts show it. The
// codes are those the chart engine reports for danger objects: the S-57 and Inland ENC object
// catalogues, the information overlay, the engine's own classes and its check failures. Pure;
// any thread.

#include <cstdint>
#include <string>

namespace korvan::chartsupport {

// The class name of `code`; a code without a name gives "Unknwown (<code>)".
std::string GetS57ObjectClassName(int32_t code);

}  // namespace korvan::chartsupport
