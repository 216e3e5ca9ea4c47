#pragma once
// The dialogs of the manager's edits for its tests: the message panel and the Modified By dialog,
// shown through a runner that the test answers, and message boxes recorded, not shown.

#include "manualupdates/forms/Unitmumessage.h"
#include "manualupdates/forms/Unitmumodifiedby.h"
#include "platform/vcl/MessageBoxes.h"
#include "platform/vcl/ModalRunner.h"
#include "platform/vcl/Service.h"

namespace korvan::manualupdates {

struct AnsweredDialogs {
    TFormMUMessage panel;
    TFormMUModifiedBy modifiedBy;
    vcl::RecordingModalRunner runner;
    vcl::ScopedService<vcl::ModalRunner> useRunner{runner};
    vcl::RecordingMessageBoxes boxes;
    vcl::ScopedService<vcl::MessageBoxes> useBoxes{boxes};
};

}  // namespace korvan::manualupdates
