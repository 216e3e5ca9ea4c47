// Verdalix: serves the sentences of the VDR junction boxes (or of a VDR distribution feed) on
// two TCP ports.

#include "apps/translators/common/TranslatorMain.h"
#include "apps/translators/verdalix/VerdalixProgram.h"

namespace {

constexpr const char* kUsage =
    "Usage: Verdalix\n"
    "Serves the sentences of the VDR junction boxes (or of a VDR distribution feed) on two TCP ports,\n"
    "as its settings file in the program folder (the folder of the program, or $KORVAN_HOME when set)\n"
    "gives them. It takes no arguments.\n";

}  // namespace

int main(int argc, char** argv) {
    return korvan::translators::RunTranslator<korvan::verdalix::VerdalixProgram>(argc, argv, "Verdalix", kUsage);
}
