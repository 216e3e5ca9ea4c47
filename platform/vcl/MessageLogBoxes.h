#pragma once
// Test aid for whole programs: when the environment variable KORVAN_MESSAGE_LOG names a file,
// the program's message boxes are not shown but appended to that file as "caption|text" lines
// and answered with their default button, so that a test can run the real program to its end.

#include <memory>
#include <string>

#include "platform/vcl/MessageBoxes.h"
#include "platform/vcl/Service.h"

namespace korvan::vcl {

inline constexpr const char* kMessageLogVariable = "KORVAN_MESSAGE_LOG";

class MessageLogBoxes final : public MessageBoxes {
public:
    explicit MessageLogBoxes(std::string file) : file_(std::move(file)) {}
    int Show(const std::string& text, const std::string& caption, uint32_t flags) override;

private:
    std::string file_;
};

// The message log of the environment installed as the message box service while it lives;
// nothing when the variable is not set.
class MessageLogFromEnvironment {
public:
    MessageLogFromEnvironment();

private:
    std::unique_ptr<MessageLogBoxes> boxes_;
    std::unique_ptr<ScopedService<MessageBoxes>> use_;
};

}  // namespace korvan::vcl
