// navstickgen: writes a NavStick test medium.
//
//   navstickgen enc <medium> <cell files...>   an S-63 exchange set of the cells, signed by a
//                                               test authority written to <medium>/../authority
//   navstickgen senc <medium> <SENC database>  a copy of a ready SENC database
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/navstickgen/NavStick.h"

namespace fs = std::filesystem;
using namespace korvan;

int main(int argc, char** argv)
{
    const std::string kind = argc > 1 ? argv[1] : "";
    if (argc < 4 || (kind != "enc" && kind != "senc") || (kind == "senc" && argc != 4)) {
        std::fprintf(stderr, "usage: navstickgen enc <medium> <cell files...> | navstickgen senc <medium> <SENC database>\n");
        return 2;
    }
    const fs::path medium = argv[2];
    try {
        if (kind == "senc") {
            navstickgen::WriteSencNavStick(medium, argv[3]);
        } else {
            const std::vector<fs::path> cells(argv + 3, argv + argc);
            const auto authority = s63gen::WriteTestAuthority(fs::absolute(medium).parent_path() / "authority");
            navstickgen::WriteEncNavStick(medium, cells, authority);
        }
        std::printf("NavStick written in %s\n", medium.c_str());
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "navstickgen: %s\n", e.what());
        return 1;
    }
}
