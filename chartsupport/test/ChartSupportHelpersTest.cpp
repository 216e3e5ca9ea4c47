/*
 * Checks the chart helpers against fixed expected results: position texts from a table, rectangle
 * fills by reading pixels back from an in-memory image, and registry reads against keys the test
 * writes first. The tests share no state, since each builds its own input, and refused or empty
 * inputs stand beside ordinary ones.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <cmath>

#include <string>
#include <vector>

#include "chartsupport/ChartSupportHelpers.h"
#include "platform/win/RegistryStore.h"
#include "tests/TestSupport.h"

using namespace korvan::chartsupport;
namespace w = korvan::win;

TEST(ChartSupportHelpers, LatLonTextTable)
{
    struct Case {
        double lat, lon;
        const char* text;
    };
    // Both ranges include their limits: 90 and 360 still give text, while 90.0001, 360.0001 and
    // NaN give an empty one. Zero takes S and W, so only values above zero read N or E. Minutes
    // are the fraction times 60: 33.8568 leaves 0.8568 * 60 = 51.408.
    const Case cases[] = {
        {59.5, 10.25, "59\u00b030.000'N 010\u00b015.000'E"},
        {0.0, 0.0, "00\u00b000.000'S 000\u00b000.000'W"},
        {-33.8568, 151.2153, "33\u00b051.408'S 151\u00b012.918'E"},
        {38.98, -76.48, "38\u00b058.800'N 076\u00b028.800'W"},
        {90.0, -360.0, "90\u00b000.000'N 360\u00b000.000'W"},
        // Minutes that round to 60 carry into the degrees rather than showing 59°60.000'.
        {59.999999, 10.9999999, "60\u00b000.000'N 011\u00b000.000'E"},
        {90.0001, 0.0, ""},
        {-90.0001, 0.0, ""},
        {0.0, 360.0001, ""},
        {std::nan(""), 0.0, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatLatLonText(c.lat, c.lon), c.text) << c.lat << " " << c.lon;
}

TEST(ChartSupportHelpers, SolidRectFillsOnlyItsRectangleAndKeepsTheBrush)
{
    QImage image(20, 20, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // A brush unlike any fill colour, so that a helper leaving its own brush behind is noticed.
    painter.setBrush(Qt::green);
    // Covers x 5 to 8 and y 5 to 7, as 5 + 4 and 5 + 3 are exclusive ends; (8, 7) is the last red
    // pixel.
    FillSolidRect(&painter, 5, 5, 4, 3, qRgb(200, 0, 0));
    FillSolidRect(&painter, 0, 0, 0, 10, qRgb(0, 0, 200));  // empty: nothing
    FillSolidRect(nullptr, 0, 0, 10, 10, qRgb(0, 0, 200));
    EXPECT_EQ(painter.brush().color(), QColor(Qt::green));
    painter.end();
    EXPECT_EQ(image.pixel(5, 5), qRgb(200, 0, 0));
    EXPECT_EQ(image.pixel(8, 7), qRgb(200, 0, 0));
    EXPECT_EQ(image.pixel(9, 7), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(8, 8), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(0, 0), qRgb(255, 255, 255));
}

TEST(ChartSupportHelpers, RegistryReadersNeverCreateKeys)
{
    korvan::test::TempProgramFolder home;
    w::HKEY key = 0;
    // Beta is made before Alpha so that the listing below cannot pass by returning creation order.
    ASSERT_EQ(w::RegCreateKeyEx(w::HKEY_LOCAL_MACHINE, "SOFTWARE\\Charts\\Enum\\Beta", w::KEY_ALL_ACCESS, &key),
              w::ERROR_SUCCESS);
    w::RegCloseKey(key);
    ASSERT_EQ(w::RegCreateKeyEx(w::HKEY_LOCAL_MACHINE, "SOFTWARE\\Charts\\Enum\\Alpha", w::KEY_ALL_ACCESS, &key),
              w::ERROR_SUCCESS);
    ASSERT_EQ(w::RegSetValueEx(key, "Path", w::RegValue::String("/charts/alpha")), w::ERROR_SUCCESS);
    ASSERT_EQ(w::RegSetValueEx(key, "Count", w::RegValue::Dword(3)), w::ERROR_SUCCESS);
    w::RegCloseKey(key);

    EXPECT_EQ(ReadHklmString("SOFTWARE\\Charts\\Enum\\Alpha", "Path"), "/charts/alpha");
    // The value exists but is a DWORD; the caller gets the same empty text as for a missing value
    // or key.
    EXPECT_EQ(ReadHklmString("SOFTWARE\\Charts\\Enum\\Alpha", "Count"), "") << "not a text";
    EXPECT_EQ(ReadHklmString("SOFTWARE\\Charts\\Enum\\Alpha", "Missing"), "");
    EXPECT_EQ(ReadHklmString("SOFTWARE\\Charts\\Missing", "Path"), "");

    std::vector<std::string> names{"kept"};
    // The reader appends: the entry already in the vector must survive, and a missing key must
    // leave the vector as it is.
    ReadHklmSubkeyNames("SOFTWARE\\Charts\\Enum", names);
    EXPECT_EQ(names, (std::vector<std::string>{"kept", "Alpha", "Beta"}));
    ReadHklmSubkeyNames("SOFTWARE\\Charts\\Missing", names);
    EXPECT_EQ(names.size(), 3u);
    EXPECT_NE(w::RegOpenKeyEx(w::HKEY_LOCAL_MACHINE, "SOFTWARE\\Charts\\Missing", w::KEY_READ, &key), w::ERROR_SUCCESS)
        << "a reader created the key";
}
