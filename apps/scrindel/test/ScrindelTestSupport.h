/*
 * Answers the sender from public fields that a test sets directly, so that no real screen is
 * grabbed and no network settings are read. The defaults are a 64 by 48 dark blue picture and a
 * settings file that is absent but reads without error.
 */
#pragma once
// Fakes of what the screen sender's transfer object needs, for the tests.

#include <QImage>

#include <string>

#include "apps/scrindel/MulticastManager.h"
#include "apps/scrindel/SenderNeeds.h"

namespace korvan::scrindel::test {

class FakeScreen : public ScreenForSender {
public:
    Grab grab;
    FakeScreen() {
        grab.copied = true;
        grab.picture = QImage(64, 48, QImage::Format_RGB32);
        grab.picture.fill(Qt::darkBlue);
    }
    Grab GrabPrimaryScreen() override { return grab; }
};

class FakeNetworkSettings : public NetworkSettingsForSender {
public:
    bool exists = false;
    bool readOk = true;
    std::string error;
    std::string korvanIp;
    bool NetworkIniExists() const override { return exists; }
    bool ReadNetworkConfig(std::string& errorText) override {
        // A successful read leaves the caller's text as it was.
        if (!readOk) errorText = error;
        return readOk;
    }
    std::string KorvanIp() const override { return korvanIp; }
};

}  // namespace korvan::scrindel::test
