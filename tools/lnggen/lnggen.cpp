// Writes English.lng, the language file that ships with the programs, into the folder given,
// in the single-byte code page the language files are read in.
//
//   lnggen <folder>

#include <filesystem>
#include <iostream>

#include "platform/win/AtomicWrite.h"
#include "platform/win/TextCodec.h"
#include "reports/language/LanguageTable.h"

int main(int argc, char** argv)
{
    using namespace korvan;
    if (argc != 2) {
        std::cerr << "usage: lnggen <folder>\n";
        return 2;
    }
    const std::filesystem::path file = std::filesystem::path(argv[1]) / reports::language::kEnglishLanguageFile;
    const win::WriteResult written = win::AtomicWriteFile(file, win::Utf8ToCp1252(reports::language::EnglishLanguageFile()));
    if (!written.ok) {
        std::cerr << "lnggen: cannot write " << file << ": " << written.error << "\n";
        return 1;
    }
    return 0;
}
