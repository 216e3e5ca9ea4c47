/*
 * Holds the program's single hook set, built on first use.
 */
#include "core/startup/StartupHooks.h"

namespace korvan::core {

StartupHooks& GlobalStartupHooks()
{
    static StartupHooks hooks;
    return hooks;
}

}  // namespace korvan::core
