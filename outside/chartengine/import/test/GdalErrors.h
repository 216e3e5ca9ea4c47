#pragma once
// Collects the warnings and errors GDAL reports on this thread while an instance lives (they
// would otherwise go to standard error). Instances nest.

#include <string>
#include <vector>

namespace ce::import {

class GdalErrorCollector {
public:
    GdalErrorCollector();
    ~GdalErrorCollector();
    GdalErrorCollector(const GdalErrorCollector&) = delete;
    GdalErrorCollector& operator=(const GdalErrorCollector&) = delete;

    const std::vector<std::string>& warnings() const { return warnings_; }
    const std::vector<std::string>& errors() const { return errors_; }

private:
    friend struct GdalErrorSink;
    std::vector<std::string> warnings_;
    std::vector<std::string> errors_;
};

// Registers the GDAL driver the engine reads cells with (S-57) once per process.
void ensureGdalRegistered();

}  // namespace ce::import
