#pragma once
// What the chart views and the chart manager read of a chart database's data sets: the words of
// a data set's information record (compilation scale, level, the official-data marker and the
// data-type code), the official-data tests of a data set and of a database, and the cell name and
// the registry-form text of an identifier. Engine failures give neutral answers (false, 0,
// E_INVALIDARG) and leave the out values untouched; nothing is reported. Any thread.

#include <cstdint>
#include <string>

#include "outside/chartengine/geo/GeoTypes.h"
#include "outside/chartengine/store/GeoId.h"
#include "platform/win/Com.h"

namespace ce {
class ChartObject;
class DataSet;
class Database;
}

namespace korvan::chartsupport {

using win::HRESULT;

// The information record's words at offsets 16 (compilation scale, the denominator), 20 (level)
// and 44 (0 for official data) into each out that is given; Ex also the data-type code at 52.
HRESULT GetDatasetInfo(ce::Database* db, const ce::GeoId& dataSet, int32_t* scale, int32_t* level, int32_t* marker);
HRESULT GetDatasetInfoEx(ce::Database* db, const ce::GeoId& dataSet, int32_t* scale, int32_t* level, int32_t* marker,
                         int32_t* dataType);
// The same for a data set object, through its own database.
HRESULT GetObjectDatasetInfo(const ce::DataSet* dataSet, int32_t* scale, int32_t* level, int32_t* marker);

// Compilation scale and level of a data set, and of the data set an object belongs to.
HRESULT GetDatasetScale(ce::Database* db, const ce::GeoId& dataSet, int32_t* scale, int32_t* level);
HRESULT GetObjectDatasetScale(const ce::ChartObject* object, int32_t* scale, int32_t* level);

// Official chart data: marker 0 and a data-type code other than 0xFFFF and -1.
bool IsDatasetUsable(ce::Database* db, const ce::GeoId& dataSet);
// Whether the database's first chart data set (kind 0) holds official chart data that is not
// overview data (data types 3000, 3001, 3005, 3008 and 3011).
bool HasDatasets(ce::Database* db);
// The view's drawing option for the area: kCoverageOfficial when the first data set of the
// database that covers it is official (marker 0), else 0.
inline constexpr int32_t kCoverageOfficial = 16;
int32_t GetRectCoverageFlag(ce::Database* db, const ce::GeoRect& area);

// The cell name held in an identifier's last 8 bytes: at most 8 characters, cut at the first
// NUL and at the first ".".
std::string CellNameText(const ce::GeoId& id);

// An identifier in registry form: "{" 8-4-4-4-12 upper-case hexadecimal digits "}".
std::string GuidToText(const ce::GeoId& id);

}  // namespace korvan::chartsupport
