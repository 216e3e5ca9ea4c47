#pragma once
// The chart engine database set-up as the chart loading window asks it about a medium: the
// program's SetupManager (chartloading::TheSetupManager), read while it exists.

#include "chartloading/window/ChartLoadingNeeds.h"

namespace korvan::chartloading {

class SetupOfMedium final : public ChartDatabaseSetup {
public:
    void ReadMediumDatabase(const std::string& mediumPath) override;
    int32_t MediumState() override;
    std::string MediumDatabaseName() override;
    int32_t MediumEdition() override;
    int32_t RemoveMediumDatabase() override;
};

}  // namespace korvan::chartloading
