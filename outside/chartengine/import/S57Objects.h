#pragma once
// The store's objects from the feature records of a cell as they stand: class, identity (see
// featureIdentity), long name and the objects it points to, record version and id, packed
// geometry, and the attributes of its class the dictionary knows, each in the form of its
// S-57 type (lists as int32 vectors, enumerations and integers as int32, floats as double,
// texts as UTF-8; a number present but empty as an empty value), in the class's order.
//
// Objects come in the order of their classes (by code; classes the dictionary lacks last),
// then of their record ids.

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "outside/chartengine/import/S57CellReader.h"
#include "outside/chartengine/import/S57Geometry.h"
#include "outside/chartengine/import/S57Records.h"
#include "outside/chartengine/store/Dictionary.h"
#include "outside/chartengine/store/Records.h"

namespace ce::import::s57 {

class ObjectAssembly {
public:
    // The records and dictionary outlive the assembly.
    ObjectAssembly(const CellRecords& records, const Dictionary& dictionary, std::string cellName, GeoId dataSet);

    // The feature records in the order of their objects.
    std::vector<const FeatureRecord*> order() const;

    // The object of a feature record; `holders` names the record that first holds each
    // identity. `geometry` receives the assembled geometry, `hasGeometry` whether the object
    // has packed geometry with a rectangle.
    // Warnings of the assembly (the first attribute the dictionary or the class lacks, each
    // once per cell; geometry that cannot be assembled) go to warnings().
    ObjectRecord objectOf(const FeatureRecord& feature, IdentityHolders& holders, FeatureGeometry& geometry,
                          bool& hasGeometry);

    // Identity warnings (featureIdentity's) go to identityWarnings().
    const std::vector<std::string>& warnings() const { return warnings_; }
    const std::vector<std::string>& identityWarnings() const { return identityWarnings_; }

private:
    struct ClassFields {
        const ObjectClassInfo* info = nullptr;  // null: a class the dictionary lacks
        std::unordered_map<int32_t, size_t> placeOf;  // attribute code -> place in the class's order
    };
    const ClassFields& classOf(int objectClass);

    const CellRecords& records_;
    const Dictionary& dictionary_;
    std::string cellName_;
    GeoId dataSet_;
    EdgeVertices edges_;
    std::unordered_map<int, ClassFields> classes_;
    std::unordered_map<int32_t, const AttributeInfo*> attributes_;
    bool unknownAttributeReported_ = false;
    bool unexpectedAttributeReported_ = false;
    std::vector<std::string> warnings_, identityWarnings_;
};

// A text of the cell (lexical level 1, ISO 8859-1) in UTF-8.
std::string latin1ToUtf8(std::string_view text);
// A national text of lexical level 2 (UCS-2, little-endian unless its byte order mark says
// otherwise; it ends at a unit terminator or a 0) in UTF-8.
std::string ucs2ToUtf8(std::string_view text);

}  // namespace ce::import::s57
