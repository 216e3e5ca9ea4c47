#pragma once
// The primary screen's pixels through Qt's screen capture.

#include "apps/scrindel/SenderNeeds.h"

namespace korvan::scrindel {

class QtScreen : public ScreenForSender {
public:
    Grab GrabPrimaryScreen() override;
};

}  // namespace korvan::scrindel
