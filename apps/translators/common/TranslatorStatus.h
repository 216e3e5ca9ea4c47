#pragma once
// What the parts of a translator need of its main window: the status line, mirrored into the
// open windows and, for texts marked so, appended to the log file.

#include <string>

namespace korvan::translators {

class TranslatorStatus {
public:
    virtual ~TranslatorStatus() = default;
    virtual void SetStatus(const std::string& text, bool log) = 0;
};

}  // namespace korvan::translators
