#pragma once
// The PDF converter Srnemf2pdf:
//   Srnemf2pdf "<first page file>" <page count> "<destination PDF>"
// The page files are the report pages (SVG documents) numbered on from the first one
// ("temp0001.emf", "temp0002.emf", ...). It writes the PDF, one page for each page file, and
// ends with exit code 0; a failure leaves "srnemf2pdf_error.txt" in the destination's folder,
// whose first line says why, and ends with exit code 1. An error file of an earlier run is
// removed at the start.

#include <string>
#include <vector>

namespace korvan::repolin {

inline constexpr int kConversionFailed = 1;

// Runs the conversion for the arguments after the program's name; the exit code.
int RunPdfConversion(const std::vector<std::string>& arguments);

}  // namespace korvan::repolin
