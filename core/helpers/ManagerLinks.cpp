/*
 * Gives every caller the same links object, built on first use.
 */
#include "core/helpers/ManagerLinks.h"

namespace korvan::core {

ManagerLinks& GlobalManagerLinks() {
    static ManagerLinks links;
    return links;
}

}  // namespace korvan::core
