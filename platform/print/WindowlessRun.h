#pragma once
// The entry of a report program without windows (the PDF converter, the route report
// generator): it paints offscreen unless told otherwise, draws with the report fonts, and runs
// `work` on its arguments after the program's name. An exception that escapes is logged under
// `program` and ends it with `failedCode`.

#include <functional>
#include <string>
#include <vector>

namespace korvan::print {

int RunWithoutWindows(int argc, char** argv, const char* program, int failedCode,
                      const std::function<int(const std::vector<std::string>&)>& work);

}  // namespace korvan::print
