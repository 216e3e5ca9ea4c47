#include "tools/cemedium/DatabaseMedium.h"

#include <fstream>
#include <stdexcept>

#include "outside/chartengine/cdadmin/CDAdmin.h"
#include "outside/chartengine/cdadmin/MediumDescriptor.h"
#include "outside/chartengine/store/Database.h"
#include "tools/s63gen/S63Files.h"

namespace korvan::cemedium {

namespace fs = std::filesystem;

namespace {

void sign(const fs::path& file, const MediumSigners& signers)
{
    fs::path signature = file;
    signature += ce::kSignatureSuffix;
    s63gen::WriteSignatureFile(signature, file, signers.producer, signers.administrator);
}

void append(const fs::path& file, const std::string& bytes)
{
    std::ofstream out(file, std::ios::binary | std::ios::app);
    out << bytes;
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace

MediumSigners GenerateSigners() { return {s63gen::GenerateDsaKeyPair(), s63gen::GenerateDsaKeyPair()}; }

void WriteMedium(const fs::path& folder, const MediumPlan& plan, const MediumSigners& signers)
{
    fs::create_directories(folder);
    if (!plan.withDatabase) {
        s63gen::WriteBytes(folder / "README.TXT", "No database on this medium.\r\n");
        return;
    }
    const fs::path descriptor = folder / ce::kMediumDescriptorFile;
    s63gen::WriteBytes(descriptor, ce::MediumDescriptorText({plan.name, plan.edition}));
    const fs::path database = folder / plan.name;
    ce::Database::open(database, true, plan.name).reset();
    const fs::path notes = database / "EDITION.TXT";
    s63gen::WriteBytes(notes, "Edition " + std::to_string(plan.edition) + "\r\n");
    if (plan.tamper != Tamper::Unsigned)
        for (const fs::path& file : {descriptor, database / ce::Database::kFileName, notes}) sign(file, signers);
    if (plan.tamper == Tamper::DatabaseFile) append(database / ce::Database::kFileName, std::string(16, '\0'));
    if (plan.tamper == Tamper::Descriptor)
        s63gen::WriteBytes(descriptor, ce::MediumDescriptorText({plan.name, plan.edition + 1}));
}

void WriteEngineSignatureKey(const fs::path& engineFolder, const MediumSigners& signers)
{
    s63gen::WriteKeyTextFile(engineFolder / ce::kSignatureKeyFile, signers.administrator);
}

}  // namespace korvan::cemedium
