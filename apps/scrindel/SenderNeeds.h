#pragma once
// What the screen sender's transfer object needs of the program around it. The program's
// main connects both before the first transfer is built.

#include <QImage>

#include <string>

namespace korvan::scrindel {

// The copy of the primary screen.
class ScreenForSender {
public:
    virtual ~ScreenForSender() = default;
    struct Grab {
        bool available = true;   // false: the screen could not be had at all (status 2)
        bool copied = false;     // false: the copy failed (status 3)
        unsigned errorCode = 0;  // why the copy failed
        QImage picture;          // the primary screen's pixels
    };
    virtual Grab GrabPrimaryScreen() = 0;
};

// The network settings dialog, as the settings reader and the sync default use it.
class NetworkSettingsForSender {
public:
    virtual ~NetworkSettingsForSender() = default;
    virtual bool NetworkIniExists() const = 0;
    // Reads Network.ini again (the dialog puts the values into the sender's settings); on
    // false `errorText` is the dialog's error text.
    virtual bool ReadNetworkConfig(std::string& errorText) = 0;
    // The dialog's KORVAN address, empty when the dialog has not been made.
    virtual std::string KorvanIp() const = 0;
};

}  // namespace korvan::scrindel
