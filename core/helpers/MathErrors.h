#pragma once
// The program's rule for errors of the floating-point math functions (domain, singularity,
// overflow, loss of precision): the failing function gives 0.0, no message is shown and the
// error number is not set. Code of the main program that may feed a math function values
// outside its domain calls it through these wrappers (e.g. MathSqrt(-1) is 0.0).

#include <cerrno>
#include <cmath>

namespace korvan::core {

// What the math library reports of a failed call.
struct MathErrorRecord {
    const char* name = "";  // the function
    double arg1 = 0;
    double arg2 = 0;
    double retval = 0;      // the result the caller receives
};

// Replaces the result of a failed call by 0.0; always handled (returns 1).
int MathErrorHandler(MathErrorRecord& record);

// A result that is not finite is a failed call: the handler decides what the caller gets.
double CheckedMath(const char* name, double arg1, double arg2, double result);

// Calls fn, keeping errno as it was, and passes the result through CheckedMath.
template <class Fn>
double GuardedMath(const char* name, double arg1, double arg2, Fn fn) {
    const int savedErrno = errno;
    const double result = fn();
    errno = savedErrno;
    return CheckedMath(name, arg1, arg2, result);
}

inline double MathSqrt(double x) { return GuardedMath("sqrt", x, 0, [&] { return std::sqrt(x); }); }
inline double MathLog(double x) { return GuardedMath("log", x, 0, [&] { return std::log(x); }); }
inline double MathLog10(double x) { return GuardedMath("log10", x, 0, [&] { return std::log10(x); }); }
inline double MathPow(double x, double y) { return GuardedMath("pow", x, y, [&] { return std::pow(x, y); }); }
inline double MathExp(double x) { return GuardedMath("exp", x, 0, [&] { return std::exp(x); }); }
inline double MathAcos(double x) { return GuardedMath("acos", x, 0, [&] { return std::acos(x); }); }
inline double MathAsin(double x) { return GuardedMath("asin", x, 0, [&] { return std::asin(x); }); }
inline double MathTan(double x) { return GuardedMath("tan", x, 0, [&] { return std::tan(x); }); }
inline double MathAtan2(double y, double x) { return GuardedMath("atan2", y, x, [&] { return std::atan2(y, x); }); }

}  // namespace korvan::core
