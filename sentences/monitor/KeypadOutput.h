#pragma once
// Command texts to the keypad: backlight level ("A01,%03d"), alarm and warning tones ("TA,%d",
// "TW,%d"), volume ("A02,5,%d", "A02,6,%d"). Callers check first that the keypad is present.
// Any thread (the display monitor thread sends the tones).

#include <string_view>

namespace korvan::sentences {

// Hands the text to the keypad driver's put-string entry under the keypad lock; nothing when
// the driver has no such entry.
void KeypadPutString(std::string_view text);

}  // namespace korvan::sentences
