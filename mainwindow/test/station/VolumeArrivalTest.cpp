#include "mainwindow/messages/VolumeArrival.h"

#include <gtest/gtest.h>

namespace korvan::mainwindow {
namespace {

TEST(VolumeArrivalTest, TheLoadFoldersFollowTheArrivingDrive)
{
    EXPECT_EQ(VolumeDriveText(1u << 7), "H:");
    EXPECT_EQ(VolumeDriveText((1u << 4) | (1u << 9)), "E:");  // the lowest drive
    EXPECT_EQ(VolumeDriveText(1u << 25), "Z:");
    EXPECT_EQ(VolumeDriveText(0), "");
    EXPECT_EQ(VolumeDriveText(1u << 26), "");                  // no drive letter

    const struct {
        const char* path;
        const char* drive;
        const char* expected;
    } cases[] = {
        {"E:\\Charts\\Week12", "H:", "H:\\Charts\\Week12"},
        {"E:\\Copy of E:\\x", "H:", "H:\\Copy of H:\\x"},       // every occurrence
        {"e:\\charts", "H:", "H:\\charts"},
        {"\\\\server\\charts", "H:", "\\\\server\\charts"},      // network path: no drive part
        {"", "H:", ""},
        {"E:\\Charts", "", "E:\\Charts"},
        {"/media/stick/charts", "H:", "/media/stick/charts"},
    };
    for (const auto& c : cases) EXPECT_EQ(RetargetToDrive(c.path, c.drive), c.expected) << c.path;
}

}  // namespace
}  // namespace korvan::mainwindow
