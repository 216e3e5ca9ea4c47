#pragma once
// Where the report printer's files are. The exchange files and pages lie below the program
// folder (KORVAN_HOME, else the folder of the program); the converter is a program built beside
// this one, so it is looked for beside the running executable.

#include <filesystem>

namespace korvan::repolin {

inline constexpr const char* kErrorFileName = "Repolin_error.txt";
inline constexpr const char* kConverterName = "Srnemf2pdf";
inline constexpr const char* kConverterErrorFileName = "srnemf2pdf_error.txt";
inline constexpr int kPageLimit = 9999;

std::filesystem::path TempFolder();          // Temp (must exist)
std::filesystem::path ChartsFolder();        // Temp/Charts
std::filesystem::path ScreenPageFolder();    // Temp/Charts/Screen
std::filesystem::path PdfWorkFolder();       // pdf_gen
std::filesystem::path ErrorFile();           // Repolin_error.txt
// The converter beside the running program; empty when it is not there.
std::filesystem::path ConverterProgram();

// "page0001.emf" for 1: the pages of the screen command, and "temp0001.emf" of the PDF export.
std::filesystem::path ScreenPageFile(int number);
std::filesystem::path PdfPageFile(int number);
// The same in another work folder.
std::filesystem::path PdfPageFile(const std::filesystem::path& workFolder, int number);

}  // namespace korvan::repolin
