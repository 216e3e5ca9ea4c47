// Verdalix: serves the sentences of the VDR junction boxes (or of a VDR distribution feed) on
// two TCP ports.

#include "apps/translators/common/TranslatorMain.h"
#include "apps/translators/verdalix/VerdalixProgram.h"

int main(int argc, char** argv) {
    return korvan::translators::RunTranslator<korvan::verdalix::VerdalixProgram>(argc, argv, "Verdalix");
}
