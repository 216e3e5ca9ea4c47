/*
 * Passes the medium questions on to TheSetupManager, which each call looks up anew. Without a
 * manager the read and the queries do nothing or give a fixed answer, and a removal reports
 * kSetupUnspecifiedError.
 */
#include "chartloading/window/SetupOfMedium.h"

#include "chartloading/setup/SetupManager.h"

namespace korvan::chartloading {

void SetupOfMedium::ReadMediumDatabase(const std::string& mediumPath)
{
    if (SetupManager* setup = TheSetupManager) {
        setup->m_sMediumPath = mediumPath;
        setup->ReadMediumDatabase();
    }
}

int32_t SetupOfMedium::MediumState()
{
    const SetupManager* setup = TheSetupManager;
    // No manager and a medium not yet read both give -1. Other states pass as their enum numbers.
    if (setup == nullptr || setup->m_nMediumState == chartloading::MediumState::NotRead) return -1;
    return int32_t(setup->m_nMediumState);
}

std::string SetupOfMedium::MediumDatabaseName()
{
    const SetupManager* setup = TheSetupManager;
    return setup != nullptr ? setup->m_sMediumDatabase : std::string();
}

int32_t SetupOfMedium::MediumEdition()
{
    const SetupManager* setup = TheSetupManager;
    return setup != nullptr ? setup->m_nMediumEdition : 0;
}

int32_t SetupOfMedium::RemoveMediumDatabase()
{
    SetupManager* setup = TheSetupManager;
    return setup != nullptr ? setup->RemoveDatabase() : kSetupUnspecifiedError;
}

}  // namespace korvan::chartloading
