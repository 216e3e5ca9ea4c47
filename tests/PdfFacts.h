#pragma once
// What poppler's pdfinfo and pdftotext (poppler-utils) read from a PDF file: the tests' check of
// written PDFs with outside readers.

#include <filesystem>
#include <string>
#include <vector>

namespace korvan::test {

struct PdfFacts {
    bool readable = false;               // pdfinfo accepted the file
    int pages = 0;
    std::vector<std::string> pageSizes;  // per page "595.276 x 841.89" (points)
    std::string text;                    // pdftotext of every page
};

PdfFacts ReadPdfFacts(const std::filesystem::path& pdf);

}  // namespace korvan::test
