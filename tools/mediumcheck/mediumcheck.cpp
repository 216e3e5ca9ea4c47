// mediumcheck: checks the signatures of a chart engine database medium, as the engine's database
// administration does before an install.
//
//   mediumcheck <medium folder> <scheme administrator key file>
//
// Prints "valid" or "not valid" and exits 0 or 1; exits 2 when the check cannot be made (no
// usable key file) or on a usage error.
#include <cstdio>
#include <exception>
#include <filesystem>

#include "outside/chartengine/cdadmin/MediumSignature.h"

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: mediumcheck <medium folder> <scheme administrator key file>\n");
        return 2;
    }
    try {
        bool valid = false;
        if (ce::CheckMediumSignatures(argv[1], argv[2], valid) != korvan::win::S_OK) {
            std::fprintf(stderr, "the signatures of %s cannot be checked with %s\n", argv[1], argv[2]);
            return 2;
        }
        std::puts(valid ? "valid" : "not valid");
        return valid ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "mediumcheck: %s\n", e.what());
        return 2;
    }
}
