#pragma once
// A prepared report form as a PDF: its pages written as page files into a work folder, converted
// by the converter program into a PDF beside the destination, which replaces the destination only
// when the converter ended with exit code 0 and wrote a PDF that is not empty. A failed export
// leaves an older PDF as it was. The report printer and the route report generator both export
// through here.

#include <filesystem>
#include <string>

#include "platform/print/BandReport.h"

namespace korvan::repolin {

// `workFolder`: the page files' folder below the program folder (removed when empty afterwards).
// False with the reason; an empty reason when the program was asked to end meanwhile.
bool WritePdfThroughConverter(const print::BandReport& form, const std::filesystem::path& workFolder,
                              const std::string& destination, std::string& reason);

}  // namespace korvan::repolin
