// Transvik: serves the IEC 61162-450 sentences of the bridge network on TCP ports, by its
// forwarding rules.

#include "apps/translators/common/TranslatorMain.h"
#include "apps/translators/transvik/TransvikProgram.h"

namespace {

constexpr const char* kUsage =
    "Usage: Transvik\n"
    "Serves the IEC 61162-450 sentences of the bridge network on TCP ports, by the forwarding rules\n"
    "of its settings file, in the program folder (the folder of the program, or $KORVAN_HOME when\n"
    "set). It takes no arguments.\n";

}  // namespace

int main(int argc, char** argv) {
    return korvan::translators::RunTranslator<korvan::transvik::TransvikProgram>(argc, argv, "Transvik", kUsage);
}
