/*
 * Replaces an infinite or NaN result by 0.0 and passes finite ones through, so a logarithm of 0
 * yields 0.0.
 */
#include "core/helpers/MathErrors.h"

namespace korvan::core {

int MathErrorHandler(MathErrorRecord& record) {
    record.retval = 0.0;
    return 1;
}

double CheckedMath(const char* name, double arg1, double arg2, double result) {
    if (std::isfinite(result)) return result;
    MathErrorRecord record{name, arg1, arg2, result};
    MathErrorHandler(record);
    return record.retval;
}

}  // namespace korvan::core
