// Transvik: serves the IEC 61162-450 sentences of the bridge network on TCP ports, by its
// forwarding rules.

#include "apps/translators/common/TranslatorMain.h"
#include "apps/translators/transvik/TransvikProgram.h"

int main(int argc, char** argv) {
    return korvan::translators::RunTranslator<korvan::transvik::TransvikProgram>(argc, argv, "Transvik");
}
