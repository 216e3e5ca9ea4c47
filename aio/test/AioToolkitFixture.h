#pragma once
// A program folder with the chart toolkit configured (toolkit version 154) and its portrayal
// catalogues installed, the overlay's chart needs answered by a chart of the test's own, and the
// generated overlay exchange set ready to compile into the AIO database.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "aio/AioNeeds.h"
#include "tests/TestSupport.h"

namespace navtor::test {

// The main chart view and the chart manager as a test sets them.
class TestChart final : public ChartForAio {
public:
    std::optional<std::string> library = std::string("S52");  // none: no main chart view
    std::optional<int32_t> scheme = 0;                        // none: no chart manager
    // The colour of an index in a scheme: a value made of both, red in the low byte.
    static uint32_t ColourOf(int32_t index, int32_t scheme) { return uint32_t(index * 3) | uint32_t(scheme * 40) << 8 | 0x50u << 16; }

    std::optional<std::string> MainViewPresentationLibrary() const override { return library; }
    std::optional<uint32_t> MainViewColor(int32_t index, int32_t s) const override
    {
        if (!library) return std::nullopt;
        return ColourOf(index, s < 0 ? scheme.value_or(0) : s);
    }
    std::optional<int32_t> ColourScheme() const override { return scheme; }
    std::optional<int32_t> PresentationValue() const override { return scheme ? std::optional<int32_t>(4900) : std::nullopt; }
};

class AioToolkitTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    std::filesystem::path Database() const;
    // Writes the standard overlay exchange set and compiles it into the AIO database.
    void InstallStandardSet();

    korvan::test::TempProgramFolder folder_;
    TestChart chart_;

private:
    int32_t savedVersion_ = 0;
};

}  // namespace navtor::test
