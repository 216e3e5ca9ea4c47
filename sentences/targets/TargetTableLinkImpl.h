#pragma once
// The target table as the core's display filter and acknowledge action see it (the core sits
// below the sentence layer and reaches the table through this link). The main program
// connects it to the core from its composition root.

#include "core/helpers/ManagerLinks.h"

namespace korvan::sentences {

core::TargetTableLink& TargetTableLinkOfTable();

}  // namespace korvan::sentences
