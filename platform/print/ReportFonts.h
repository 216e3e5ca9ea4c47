#pragma once
// The fonts the report forms name, on this system: Arial and Courier New are drawn with their
// metric twins Liberation Sans and Liberation Mono (fonts-liberation2), so that texts take the
// room the forms were designed for. Call once the application object exists.

namespace korvan::print {

void UseReportFonts();

}  // namespace korvan::print
