/*
 * Turns an arriving drive into a letter, moves load folders onto that letter, and detects mounts
 * and unmounts by comparing successive readings of a mount table. The watch is fed a table file
 * that the test rewrites between polls, so each expectation depends on the poll before it. The
 * same bit mask links the two halves: the watch reports units as bits, and the drive text is made
 * from such bits.
 */
#include "mainwindow/messages/VolumeArrival.h"
#include "mainwindow/messages/VolumeWatch.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <fstream>

namespace korvan::mainwindow {
namespace {

TEST(VolumeArrivalTest, TheLoadFoldersFollowTheArrivingDrive)
{
    // Bit n stands for the letter n places after A, so bit 7 gives H and bit 25 gives Z.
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

// The system's mount table cannot be changed by a test: the watch reads a table of its own.
TEST(VolumeArrivalTest, AStickMountedUnderADriveRootArrivesAsThatDrive)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::filesystem::path table = std::filesystem::path(dir.path().toStdString()) / "mountinfo";
    const auto write = [&](const std::string& text) { std::ofstream(table, std::ios::trunc) << text; };
    const std::string system = "22 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw\n"
                               "25 22 0:5 / /dev rw,nosuid shared:2 - devtmpfs udev rw\n";
    // The mount table writes a space as the octal escape \040. It has to be decoded before this
    // mount point can match the drive root given to the watch, which also ends in a slash.
    const std::string stick = "40 22 8:17 / /media/chart\\040stick rw,nosuid shared:9 - vfat /dev/sdb1 rw\n";
    const std::string other = "41 22 0:44 / /run/user/1000 rw,nosuid shared:10 - tmpfs tmpfs rw\n";
    write(system);
    VolumeWatch watch(table, {{'C', "/"}, {'H', "/media/chart stick/"}}, {"/srv/service"});

    EXPECT_FALSE(watch.Poll().arrived) << "the first reading is the start";
    write(system + other);
    EXPECT_FALSE(watch.Poll().arrived) << "a mount that holds none of the program's drives";
    write(system + other + stick);
    VolumeChanges c = watch.Poll();
    EXPECT_TRUE(c.arrived);
    // C: has the root "/", which lies above every mount point, yet only drives at or below the new
    // mount count.
    EXPECT_EQ(c.arrivedUnits, 1u << 7) << "drive H:, not C: above it";
    EXPECT_FALSE(c.removed);
    EXPECT_FALSE(watch.Poll().arrived) << "nothing new";
    write(system + other);
    c = watch.Poll();
    EXPECT_TRUE(c.removed);
    EXPECT_EQ(c.removedUnits, 1u << 7);
    // One write makes two changes, since the tmpfs mount goes as the service mount comes. A single
    // poll must judge each on its own.
    write(system + "42 22 8:33 / /srv/service rw - vfat /dev/sdc1 rw\n");
    c = watch.Poll();
    EXPECT_TRUE(c.arrived) << "a service folder without a drive letter";
    EXPECT_EQ(c.arrivedUnits, 0u);
    EXPECT_FALSE(c.removed) << "the mount that went is none of the program's";

    // The service mount was in the last good reading, so taking a missing file for an empty table
    // would report a removal here.
    std::filesystem::remove(table);
    EXPECT_FALSE(watch.Poll().removed) << "an unreadable table changes nothing";
}

}  // namespace
}  // namespace korvan::mainwindow
