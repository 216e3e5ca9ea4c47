#pragma once
// Records of a chart view: its start values, the display parameters record, an object's
// reference (database and identifier), scale levels and the light output record.

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "outside/chartengine/geo/GeoTypes.h"
#include "outside/chartengine/store/Records.h"
#include "platform/win/Com.h"

namespace ce {
class Database;
class PresentationLibrary;
}

namespace korvan::chartview {

using ce::GeoPoint;
using ce::GeoRect;

// The three views of the program.
enum ViewKind : int32_t { kMainView = 27, kOverviewView = 28, kThirdView = 29 };

// Display categories.
enum DisplayCategory : int32_t { kCategoryBase = 0, kCategoryStandard = 1, kCategoryAll = 2, kCategoryUser = 255 };

// 70 four-byte slots: 32-bit floats, 32-bit integers and doubles over two slots, in the layout
// of the display parameter table (DisplayParameters.h).
struct TMapDisplayParameters {
    std::array<uint32_t, 70> words{};

    float real4(int slot) const { return std::bit_cast<float>(words.at(slot)); }
    void setReal4(int slot, float v) { words.at(slot) = std::bit_cast<uint32_t>(v); }
    int32_t int4(int slot) const { return int32_t(words.at(slot)); }
    void setInt4(int slot, int32_t v) { words.at(slot) = uint32_t(v); }
    double real8(int slot) const
    {
        double v = 0;
        std::memcpy(&v, &words.at(slot), sizeof v);
        return v;
    }
    void setReal8(int slot, double v)
    {
        words.at(slot + 1);  // range check of the second slot
        std::memcpy(&words[slot], &v, sizeof v);
    }
};
static_assert(sizeof(TMapDisplayParameters) == 280);

// Start values of a view.
struct TMapViewInitialValues {
    GeoPoint centre{0x07919AEF, 0x2A05F0D3};  // 10.6436 E, 59.0951 N
    double scale = 35000.0;
    uint32_t drawScaleLimit = 0;
    int32_t extent[2] = {2000, 2000};
    double rotation = 0.0;                    // degrees
    double screenDiagonal = 19.0;             // inches
    double aspectWidth = 4.0, aspectHeight = 3.0;
    int32_t screenWidth = 1600, screenHeight = 1200;  // pixels
    int32_t presentationSize = 3500;
    TMapDisplayParameters displayParameters = initialDisplayParameters();
    int32_t unused = 5;
    int32_t drawOption3 = 1, drawOption4 = 0, northArrowOn = 0;
    int32_t noDataPatternOff = 0;             // 0: the no-data pattern is drawn
    int32_t displayCategory = 0;
    int32_t dangerIndex1 = -1, dangerIndex2 = -1;
    double dangerDistance = 0.1;
    int32_t dangerCount = 10;
    int32_t dangerTime = 0;
    std::string presentation = "S52";

    static TMapDisplayParameters initialDisplayParameters()
    {
        TMapDisplayParameters p;
        const float first[] = {2.0f, 30.0f, 30.0f, 30.0f, 1.0f, 5.0f};
        for (int i = 0; i < 6; ++i) p.setReal4(i, first[i]);
        return p;
    }
};

// The global default start values, built at program start.
const TMapViewInitialValues& defaultInitialValues();

// A chart object by reference: its database and its 16-byte identifier.
struct goGUID {
    std::shared_ptr<ce::Database> database;
    ce::GeoId id{};
};

// One chart database of a view.
struct TMapViewDatabase {
    std::string name;
    std::string caption;
    std::shared_ptr<ce::Database> database;
    bool firstFlag = false;
    bool secondFlag = false;
    std::vector<std::string> dataSets;  // when not empty, the queries read only these cells
};

// One symbolisation set of a view: the engine's symbolisation object, its name and its class
// identifier (at most one set per class identifier).
struct TMapViewSymb {
    std::shared_ptr<ce::PresentationLibrary> object;
    std::string name;
    korvan::win::Guid classId;
};

// One scale level at a position.
struct TMapViewScaleLevel {
    int32_t band = 0;
    uint32_t compilationScale = 0;
    bool official = false;
    bool worldOrProfessional = false;
    bool premiumDatabase = false;
    bool superseded = false;
};

// One light of GetLights, 104 bytes.
#pragma pack(push, 1)
struct TMapLightRecord {
    uint8_t zero0[2]{};
    uint8_t rhythmClass = 0;
    uint8_t colourClass = 0;
    uint8_t pattern = 0;
    uint8_t zero5 = 0;
    int16_t rangeTenths = 0;
    uint8_t period = 0;
    uint8_t character = 0;
    uint8_t group = 0;
    uint8_t zero11 = 0;
    int16_t heightTenths = 0;
    uint8_t zero14[2]{};
    int32_t sector1 = 0;
    int32_t sector2 = 0;
    int32_t screenX = 0, screenY = 0;
    GeoPoint position{};
    char description[64]{};
};
#pragma pack(pop)
static_assert(sizeof(TMapLightRecord) == 104);
static_assert(offsetof(TMapLightRecord, sector1) == 16 && offsetof(TMapLightRecord, position) == 32);

}  // namespace korvan::chartview
