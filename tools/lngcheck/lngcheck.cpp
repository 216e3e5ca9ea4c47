// Holds each language file named against the language key table:
//
//   lngcheck <file.lng>...
//
// For each file it prints the keys the file misses ("missing [Section] key"), the keys of the
// table's sections that no switch reads ("unknown [Section] key") and, for information, the
// sections outside the table ("other [Section]": error box texts, chart settings texts).
// Exit status 0 when every file is complete, 1 when one misses or holds an unknown key, 2 when
// a file cannot be read.

#include <filesystem>
#include <iostream>

#include "platform/win/IniFile.h"
#include "reports/language/LanguageFileCheck.h"

int main(int argc, char** argv)
{
    using namespace korvan;
    if (argc < 2) {
        std::cerr << "usage: lngcheck <file.lng>...\n";
        return 2;
    }
    int status = 0;
    for (int i = 1; i < argc; ++i) {
        const std::filesystem::path path(argv[i]);
        std::error_code error;
        if (!std::filesystem::is_regular_file(path, error)) {
            std::cerr << path.string() << ": not a readable file\n";
            status = 2;
            continue;
        }
        const reports::language::LanguageFileFindings findings = reports::language::CheckLanguageFile(win::IniFile(path));
        for (const std::string& key : findings.missing) std::cout << path.string() << ": missing " << key << "\n";
        for (const std::string& key : findings.unknown) std::cout << path.string() << ": unknown " << key << "\n";
        for (const std::string& section : findings.otherSections) std::cout << path.string() << ": other [" << section << "]\n";
        if (!findings.Complete() && status == 0) status = 1;
    }
    return status;
}
