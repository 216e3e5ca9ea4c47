/*
 * Answers message boxes without showing them, writing each one to a log file that is opened and
 * closed within the call.
 */
#include "platform/vcl/MessageLogBoxes.h"

#include <cstdlib>
#include <fstream>

namespace korvan::vcl {

int MessageLogBoxes::Show(const std::string& text, const std::string& caption, uint32_t flags)
{
    std::ofstream(file_, std::ios::app) << caption << "|" << text << "\n";
    return MessageBoxDefaultResult(flags);
}

MessageLogFromEnvironment::MessageLogFromEnvironment()
{
    const char* file = std::getenv(kMessageLogVariable);
    if (file == nullptr || *file == '\0') return;
    boxes_ = std::make_unique<MessageLogBoxes>(file);
    // use_ refers to *boxes_, so the boxes are created first and, being the earlier member,
    // destroyed last.
    use_ = std::make_unique<ScopedService<MessageBoxes>>(*boxes_);
}

}  // namespace korvan::vcl
