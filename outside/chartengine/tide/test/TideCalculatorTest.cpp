#include <gtest/gtest.h>

#include <array>

#include "outside/chartengine/store/DataSet.h"
#include "outside/chartengine/tide/StreamCalculator.h"
#include "outside/chartengine/tide/TidalCalculator.h"

namespace ce::tide {
namespace {

using namespace korvan::win;

std::shared_ptr<ChartObject> objectOfClass(int32_t classCode)
{
    ObjectRecord r;
    r.classCode = classCode;
    return std::make_shared<ChartObject>(nullptr, r);
}

TEST(TidalCalculator, AnswersNoDataForAPort)
{
    TidalCalculator tides;
    double height = 1;
    EXPECT_EQ(tides.getHeight(height), E_UNEXPECTED);  // nothing set yet
    EXPECT_EQ(tides.setDateTime(2026, 2, 30, 12.0), E_INVALIDARG);
    EXPECT_EQ(tides.setDateTime(2026, 3, 1, 25.0), E_INVALIDARG);
    EXPECT_EQ(tides.setDateTime(2026, 3, 1, 12.5), S_OK);
    EXPECT_EQ(tides.setInputTimeGmtStatus(1), S_OK);
    EXPECT_EQ(tides.setOutputTimeGmtStatus(2), E_INVALIDARG);
    EXPECT_EQ(tides.setGeoObject(nullptr), E_POINTER);
    EXPECT_EQ(tides.setGeoObject(objectOfClass(53360)), E_INVALIDARG);  // a stream object
    ASSERT_EQ(tides.setGeoObject(objectOfClass(kClassTidePort)), S_OK);

    EXPECT_EQ(tides.getHeight(height), OLE_E_BLANK);
    EXPECT_EQ(height, 0.0);
    std::array<HighLowWater, 32> records{};
    records[0].highWater = 1;
    int32_t n1 = 5, n2 = 5;
    EXPECT_EQ(tides.getHighLowWaters(records, n1, n2), OLE_E_BLANK);
    EXPECT_EQ(n1 + n2, 0);
    EXPECT_EQ(records[0].highWater, 0);
}

TEST(StreamCalculator, AnswersNoDataForAStream)
{
    StreamCalculator streams;
    double rate = 1, direction = 1;
    uint8_t type = 0;
    EXPECT_EQ(streams.getStream(rate, direction, type), E_UNEXPECTED);
    EXPECT_EQ(streams.setGeoObject(objectOfClass(kClassTidePort)), E_INVALIDARG);
    ASSERT_EQ(streams.setGeoObject(objectOfClass(kClassTidalStreamTable)), S_OK);
    ASSERT_EQ(streams.setDateTime(2026, 3, 1, 0.0), S_OK);
    EXPECT_EQ(streams.getStream(rate, direction, type), OLE_E_BLANK);
    EXPECT_EQ(type, kStreamNone);
    EXPECT_EQ(rate, 0.0);
}

}  // namespace
}  // namespace ce::tide
