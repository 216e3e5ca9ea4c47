#pragma once
// The video window's log: a rolling text log (Vidorra.log, at most 131,072 bytes a file and two
// files) with the severity and the function of each record, and a view that copies each new
// record into the log window while it is visible. Safe from any thread (the capture card's
// callbacks log too).

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace korvan::vidorra {

// Severities, the most severe first; None is always written.
enum class Severity { None, Fatal, Error, Warning, Info, Debug, Verbose };

class VidorraLog {
public:
    // Starts the logger on the file; records above Info are dropped until SetMaxSeverity.
    static void Start(const std::string& path);
    static void Stop();
    static void SetMaxSeverity(Severity s);
    static void Write(Severity s, std::string_view function, std::string_view text);
    // The log window's view: called with each formatted line (ending in LF) while set.
    static void SetView(std::function<void(const std::string&)> view);
    static void Flush();
};

}  // namespace korvan::vidorra
