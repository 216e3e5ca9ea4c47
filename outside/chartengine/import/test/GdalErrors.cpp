/*
 * Puts a collector's static handler on top of GDAL's error handler stack while the collector
 * lives, sorts reports into warnings and errors by level, and registers the S-57 driver once.
 */
#include "outside/chartengine/import/test/GdalErrors.h"

#include <cpl_error.h>
#include <gdal.h>
#include <ogrsf_frmts.h>

#include <mutex>

namespace ce::import {

struct GdalErrorSink {
    static void CPL_STDCALL handle(CPLErr level, CPLErrorNum number, const char* message)
    {
        auto* collector = static_cast<GdalErrorCollector*>(CPLGetErrorHandlerUserData());
        const std::string text = std::string(message ? message : "") + " (GDAL error " + std::to_string(number) + ")";
        // Levels below a warning, such as debug output, match neither branch and are dropped.
        if (level == CE_Warning)
            collector->warnings_.push_back(text);
        else if (level == CE_Failure || level == CE_Fatal)
            collector->errors_.push_back(text);
    }
};

GdalErrorCollector::GdalErrorCollector() { CPLPushErrorHandlerEx(&GdalErrorSink::handle, this); }

// Pops whichever handler is on top, so nested collectors must end in reverse order.
GdalErrorCollector::~GdalErrorCollector() { CPLPopErrorHandler(); }

void ensureGdalRegistered()
{
    static std::once_flag once;
    // The S-57 driver is the only one the engine opens files with: the others are not registered.
    std::call_once(once, [] { RegisterOGRS57(); });
}

}  // namespace ce::import
