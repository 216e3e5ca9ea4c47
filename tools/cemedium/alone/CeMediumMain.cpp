// cemedium: writes chart engine database media for tests, signed by keys of its own.
//
//   cemedium <folder> [--name NAME] [--editions N] [--tamper database|descriptor|unsigned]
//            [--no-database]
//
// <folder>/engine/DBSIGN.TXT is the scheme administrator key to give the engine under test (copy
// it into its engine folder); <folder>/medium-1 .. medium-N hold editions 1 to N of the database
// NAME, all signed by the same keys.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>

#include "tools/cemedium/DatabaseMedium.h"

namespace fs = std::filesystem;
using namespace korvan;

namespace {

int Usage()
{
    std::fprintf(stderr,
                 "usage: cemedium <folder> [--name NAME] [--editions N] [--tamper database|descriptor|unsigned] "
                 "[--no-database]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) return Usage();
    const fs::path out = argv[1];
    cemedium::MediumPlan plan;
    int editions = 1;
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--name" && i + 1 < argc) plan.name = argv[++i];
        else if (arg == "--editions" && i + 1 < argc) editions = std::atoi(argv[++i]);
        else if (arg == "--tamper" && i + 1 < argc) {
            const std::string kind = argv[++i];
            if (kind == "database") plan.tamper = cemedium::Tamper::DatabaseFile;
            else if (kind == "descriptor") plan.tamper = cemedium::Tamper::Descriptor;
            else if (kind == "unsigned") plan.tamper = cemedium::Tamper::Unsigned;
            else return Usage();
        } else if (arg == "--no-database") plan.withDatabase = false;
        else return Usage();
    }
    if (editions < 1) return Usage();
    try {
        const cemedium::MediumSigners signers = cemedium::GenerateSigners();
        fs::create_directories(out / "engine");
        cemedium::WriteEngineSignatureKey(out / "engine", signers);
        for (int edition = 1; edition <= editions; ++edition) {
            plan.edition = edition;
            cemedium::WriteMedium(out / ("medium-" + std::to_string(edition)), plan, signers);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "cemedium: %s\n", e.what());
        return 1;
    }
    return 0;
}
