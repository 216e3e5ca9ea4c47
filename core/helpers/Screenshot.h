#pragma once
// Screenshots of the whole screen as JPEG files in the program folder's Screens folder, named
// after the local time of the call: "Screens/yymmddhhnnss.jpg".

#include <QImage>

#include <ctime>
#include <filesystem>

namespace korvan::core {

// The file of a screenshot taken at that local time.
std::filesystem::path ScreenshotPath(const std::tm& localTime);

// Stores the picture as JPEG (default quality) at the path for that time; the Screens folder
// is not created. False, with the reason logged, when it cannot be written.
bool SaveScreenshotImage(const QImage& picture, const std::tm& localTime);

// Grabs the primary screen and stores it for the present local time. False, logged, when
// there is no screen or the file cannot be written.
bool SaveScreenshot();

}  // namespace korvan::core
