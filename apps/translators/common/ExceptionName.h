#pragma once
// The class name of a caught exception, for the translators' "Error QVE-nnn: %s" texts.

#include <exception>
#include <string>

namespace korvan::translators {

std::string ExceptionClassName(const std::exception& e);

}  // namespace korvan::translators
