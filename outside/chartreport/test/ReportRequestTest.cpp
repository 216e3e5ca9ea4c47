/*
 * Checks how ReportRequest::Set turns property numbers and variants into the fields that the
 * report reads. A wrong variant type answers DISP_E_TYPEMISMATCH; a right type with a bad value,
 * or an unknown property, answers E_INVALIDARG. Refused values must leave the request as it was.
 */
#include "outside/chartreport/ReportRequest.h"

#include <gtest/gtest.h>

namespace korvan::chartreport {
namespace {

using win::Variant;

TEST(ReportRequestTest, TakesEachPropertyInItsType)
{
    ReportRequest r;
    // The array holds latitude and longitude in turn while GeoPoint takes longitude first, so 10,
    // 20 becomes {20, 10}.
    EXPECT_EQ(r.Set(REPORT_PROPERTY_ROUTE, Variant(std::vector<int32_t>{10, 20, -30, 40})), win::S_OK);
    EXPECT_TRUE(r.hasRoute);
    EXPECT_EQ(r.route, (std::vector<ce::GeoPoint>{{20, 10}, {40, -30}})) << "latitude first in the array";
    EXPECT_EQ(r.Set(REPORT_PROPERTY_BUFFER_SIZE_NM, Variant(2.5)), win::S_OK);
    EXPECT_EQ(r.bufferNm, 2.5);
    EXPECT_EQ(r.Set(REPORT_PROPERTY_OFFICIAL_CHARTS_ONLY, Variant(int32_t(1))), win::S_OK);
    EXPECT_EQ(r.Set(REPORT_PROPERTY_PYRAMID, Variant(int32_t(1))), win::S_OK);
    EXPECT_TRUE(r.officialOnly && r.pyramid);
    EXPECT_EQ(r.Set(REPORT_PROPERTY_PATH_ENC_ROOT, Variant("/x/ENC_ROOT")), win::S_OK);
    EXPECT_EQ(r.encRoot, "/x/ENC_ROOT");
    // Zero switches the flag off again, so a later value replaces an earlier one.
    EXPECT_EQ(r.Set(REPORT_PROPERTY_OFFICIAL_CHARTS_ONLY, Variant(int32_t(0))), win::S_OK);
    EXPECT_FALSE(r.officialOnly);
}

TEST(ReportRequestTest, RefusesOtherTypesAndValuesOutOfRange)
{
    const struct {
        int32_t property;
        Variant value;
        win::HRESULT hr;
    } cases[] = {
        {REPORT_PROPERTY_ROUTE, Variant(int32_t(1)), win::DISP_E_TYPEMISMATCH},
        {REPORT_PROPERTY_ROUTE, Variant(std::vector<int32_t>{1, 2, 3}), win::E_INVALIDARG},
        {REPORT_PROPERTY_ROUTE, Variant(std::vector<int32_t>{0x40000001, 0}), win::E_INVALIDARG},
        {REPORT_PROPERTY_BUFFER_SIZE_NM, Variant(int32_t(1)), win::DISP_E_TYPEMISMATCH},
        {REPORT_PROPERTY_BUFFER_SIZE_NM, Variant(-0.5), win::E_INVALIDARG},
        {REPORT_PROPERTY_OFFICIAL_CHARTS_ONLY, Variant(1.0), win::DISP_E_TYPEMISMATCH},
        {REPORT_PROPERTY_PYRAMID, Variant("1"), win::DISP_E_TYPEMISMATCH},
        {REPORT_PROPERTY_PATH_ENC_ROOT, Variant(int32_t(4)), win::DISP_E_TYPEMISMATCH},
        {5, Variant(int32_t(1)), win::E_INVALIDARG},
        {-1, Variant(int32_t(1)), win::E_INVALIDARG},
    };
    for (const auto& c : cases) {
        // A new request for each case keeps one case from hiding another. The refused -0.5, for
        // instance, must leave the default buffer of 1.0 in place.
        ReportRequest r;
        EXPECT_EQ(r.Set(c.property, c.value), c.hr) << c.property;
        EXPECT_FALSE(r.hasRoute);
        EXPECT_EQ(r.bufferNm, 1.0);
    }
}

}  // namespace
}  // namespace korvan::chartreport
