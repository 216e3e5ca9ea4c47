#pragma once
// Where the configuration document keeps each value of WeatherDLConfig, in each schema
// generation: the top-level fields and the groups, by ID (exact, case included), with the rule
// of which fields and nested groups of a group count. The reader takes the values from these
// places and the writer puts them back into the same places.

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "weatherdownload/WeatherDLConfig.h"

namespace korvan::xmlb::weather {
class Weather_Cfg_Field;
}

namespace korvan::weatherdownload {

enum class ValueForm {
    Integer,          // 0 and greater are taken
    PositiveInteger,  // greater than 0 are taken
    Boolean,          // "true" / "false"
    Text,
};

struct ConfigField {
    std::string_view id;
    ValueForm form;
    int32_t WeatherDLConfig::*integer = nullptr;
    bool WeatherDLConfig::*boolean = nullptr;
    std::string WeatherDLConfig::*text = nullptr;
};

enum class FieldsVisited { All, FirstOnly };
enum class NestedVisited { None, FirstOnly, Every };

struct ConfigGroup {
    std::string_view id;
    FieldsVisited fields;
    std::span<const ConfigField> fieldTable;
    NestedVisited nested = NestedVisited::None;
    std::span<const ConfigGroup> nestedGroups = {};
};

struct ConfigGeneration {
    std::span<const ConfigField> topLevel;
    std::span<const ConfigGroup> groups;
};

// Generation 1 below engine version 405, generation 2 from 405 on.
const ConfigGeneration& ConfigGenerationFor(int32_t engineVersion);

// Calls `visit` for each field of the document that stands in a place of `generation`, in
// document order, with the table entry of its ID.
void VisitConfigFields(xmlb::weather::Weather_Cfg_Main& root, const ConfigGeneration& generation,
                       const std::function<void(xmlb::weather::Weather_Cfg_Field&, const ConfigField&)>& visit);

// A field value as an integer: leading blanks, an optional sign, then decimal digits, or
// hexadecimal ones behind "$" or "0x"; -1 for anything else or a number beyond 32 bits.
int32_t ConfigInteger(std::string_view value);

}  // namespace korvan::weatherdownload
