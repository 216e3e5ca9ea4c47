/*
 * Fills the root of a viewing-group tree with the default groups, taken from a constant table. The
 * table is flat: a row names its parent by number, and its position decides where the group stands
 * among its siblings. BuildDefaultTree replaces the whole group by an empty root, then walks the
 * rows once, looks up each parent in the part built so far and appends the new group there. The
 * result does not depend on what the tree held before, and pointers to groups taken before the
 * call must not be used after it.
 */
#include "viewinggroups/ViewingGroup.h"

#include <array>

namespace korvan::viewinggroups {

namespace {

// The fixed tree in pre-order: each group follows its parent, children in display order.
struct GroupRow {
    // The key by which the parent column and Find reach a group, so it has to be unique in the
    // table; with a duplicate, children could land under the wrong group. It does not tell the
    // place in the tree: 21010 lies under 2000, not under 20000, and 12210 comes after 14050.
    // Small numbers such as 4, 10 or 19 belong to groups that gather others and have no
    // description.
    int32_t number;
    // The number of a row further up, or 0 for a group directly under the root. It need not be the
    // row just before: 13000 names 10000, six rows up, once 12000 and its three children are
    // complete.
    int32_t parent;
    // Not a key: "Miscellaneous" is the name of both group 10 and group 18, so a group has to be
    // identified by its number.
    const char* name;
    // An empty string, not null, where a group has no text of its own. The leading number is no
    // substitute for the number field, because text groups carry different ones: 1212 begins with
    // 26, and 1210 lists 21, 26 and 29, the numbers of its three children.
    const char* description;
};

// The size is written out and has to change together with the rows. Too many rows do not compile,
// but too few do: the remaining entries would be zero-filled, with number 0, parent 0 and null
// texts, and the loop would process them like real groups. Moving a row past a sibling changes the
// display order; moving it above its parent breaks the build of the tree.
constexpr std::array<GroupRow, 124> kDefaultTree{{
    {10000, 0, "Display base", ""},
    {11050, 10000, "No data area", "11050 No data, unsurveyed, incompletely surveyed area"},
    {12000, 10000, "Coastline", "12000 Land area"},
    {12010, 12000, "Land area", "12010 Land area"},
    {12410, 12000, "Shoreline", "12410 Coastline, ice shelf, glacier, shoreline construction, tie-up wall, dolphin, gate, pile, crib, wellhead, ice boom, floating dock, hulk, pontoon, oil boom, log boom, flood barrage"},
    {12420, 12000, "Dock, lock, canal, river", "12420 Dock, lock, canal, river"},
    {13000, 10000, "Safety contour", "13000 Safety Contour"},
    {13010, 13000, "Safety Contour", "13010 Safety Contour"},
    {13030, 13000, "Depth area, dredged area", "13030 Depth area, dredged area"},
    {14010, 10000, "Isolated underwater dangers", "14010 Isolated underwater dangers in water deeper than the displayed safety contour"},
    {14050, 10000, "Always dry dangers", "14050 Rocks, wrecks and obstructions which are 'always dry'"},
    {12210, 10000, "Dangers above water", "12210 bridge, pylon, overhead cable, conveyor, overhead pipeline, offshore platform"},
    {20000, 0, "Standard display", ""},
    {22010, 20000, "Drying line", "22010 Lake, sloping ground, slope top, dyke, causeway, dam"},
    {27000, 20000, "Buoys, beacons, aids to navigation", ""},
    {19, 27000, "Buoys, beacons, structures", ""},
    {21020, 19, "Generic object", "21020 Generic object"},
    {22210, 19, "Radar conspicuous landmark", "22210 Radar conspicuous object"},
    {22220, 19, "Visually conspicuous landmark", "22220 Visually conspicuous object"},
    {22240, 19, "Built-up area", "22240 Built-up area"},
    {27010, 19, "Buoy", "27010 Buoy, light float, mooring buoy"},
    {27011, 19, "Light vessel", "27011 Light vessel"},
    {27020, 19, "Beacon", "27020 Beacon"},
    {27025, 19, "Daymark", "27025 Daymark"},
    {27030, 19, "Distance mark", "27030 Distance mark"},
    {27040, 19, "IALA buoyage directions", "27040 Direction of buoyage IALA buoyage regions"},
    {27050, 19, "Topmark", "27050 Topmarks"},
    {27060, 19, "Gridiron", "27060 Gridiron"},
    {27080, 19, "Fog signal, Retro-reflector", "27080 Fog signal, Retro-reflector"},
    {27210, 19, "Racon", "27210 Racon"},
    {27230, 19, "Radar reflector", "27230 Radar reflector"},
    {27070, 27000, "Lights", "27070 Light"},
    {4, 20000, "Boundaries and limits", ""},
    {23030, 4, "Swept area", "23030 Swept area"},
    {26050, 4, "Fairway", "26050 Fairway"},
    {26220, 4, "Anchorage area, anchor berth", "26220 Anchorage area, anchor berth"},
    {26240, 4, "Dumping ground", "26240 Dumping ground"},
    {26250, 4, "Cargo transhipment, incineration", "26250 Cargo transhipment, incineration"},
    {26000, 20000, "Prohibited and restricted areas", "26000 Restricted and Cautionary Areas"},
    {26010, 26000, "Restricted area", "26010 Restricted area"},
    {26040, 26000, "Prohibited and restricted areas", "26040 Submarine transit lane, military practice area, sea plane landing area, offshore production area"},
    {21030, 20000, "Chart scale boundaries", "21030 Chart scale boundary, overscale data"},
    {26150, 20000, "Cautionary notes", "26150 Caution area"},
    {25000, 20000, "Ships' routeing systems and ferry routes", "25000 Routes and tracks"},
    {25010, 25000, "Traffic separation scheme", "25010 Leading line, clearing line, traffic lane, deep water route, traffic separation area, traffic separation line, traffic roundabout, traffic crossing, precautionary area, traffic separation scheme boundary, deep water route centre line, two way route part, inshore traffic zone"},
    {25020, 25000, "Recommended route", "25020 Recommended track, recommended traffic lane, recommended route centreline"},
    {25030, 25000, "Ferry route", "25030 Ferry route"},
    {25040, 25000, "Radar line/range", "25040 Radar line, limit of shore radar"},
    {25060, 25000, "Radio calling in point", "25060 Radio calling in point"},
    {26260, 20000, "Archipelagic Sea Lanes", "26260 Archipelagic Sea Lanes"},
    {10, 20000, "Miscellaneous", ""},
    {21060, 10, "Geographic names", "21060 Place-holder for geographic names"},
    {24010, 10, "Moorings, seabed tunnel, sandwaves", "24010 Mooring cables, tunnel on seabed, sandwaves"},
    {26210, 10, "Fishing/marine farm areas", "26210 Fishing ground, marine farm, fishing facility"},
    {28010, 10, "Pilot boarding point", "28010 Pilot boarding point"},
    {28020, 10, "Signal stations", "28020 Signal station, traffic, sig. stn. warning"},
    {30000, 0, "Other", ""},
    {33010, 30000, "Spot soundings", "33010 Soundings"},
    {12, 30000, "Submarine cables and pipelines", ""},
    {34030, 12, "Pipeline area, cable area", "34030 Pipeline area, cable area"},
    {34070, 12, "Submarine cable, submarine pipeline", "34070 Submarine cable, submarine pipeline"},
    {13, 30000, "All isolated dangers", ""},
    {34050, 13, "Non-danger rock, wreck, obstruction", "34050 Rocks, wrecks, obstructions, which are not a danger to own-ship's navigation"},
    {34051, 13, "Non-danger with sounding", "34051 Non-dangerous rocks, wrecks and obstructions which have a sounding and are not a danger to own-ship’s navigation"},
    {31080, 30000, "Magnetic variation", "31080 Magnetic variation, local magnetic anomaly"},
    {33020, 30000, "Depth contours", "33020 depth contours other than the safety contour, 33021 Label for the safety contour, 33022 Label for contours other than the safety contour"},
    {33021, 33020, "Label for the safety contour", "33021 Label for the safety contour"},
    {33022, 33020, "Label for other contours", "33022 Label for contours other than the safety contour"},
    {16, 30000, "Seabed", ""},
    {34010, 16, "Nature of seabed", "34010 Nature of seabed"},
    {34020, 16, "Spring, sea weed", "34020 Spring, sea weed"},
    {33040, 16, "Water turbulence", "33040 Water turbulence"},
    {17, 30000, "Tidal", ""},
    {33050, 17, "Tidal information", "33050 Tidal information"},
    {33060, 17, "Current, tidal stream information", "33060 Current and tidal stream information"},
    {18, 30000, "Miscellaneous", ""},
    {31000, 18, "General information", "31000 Information about the Chart Display"},
    {31020, 31000, "Nautical publication", "31020 Nautical publication"},
    {31040, 31000, "Data scale and coverage", "31040 Data scale and coverage"},
    {32000, 18, "Natural features", "32000 Natural Features"},
    {32010, 32000, "Land elevation", "32010 Dunes, hills, ridge, clifftop, contours and elevation"},
    {32030, 32000, "Vegetation", "32030 Trees , vegetation, mangrove, marsh"},
    {32050, 32000, "Inland waters", "32050 river or lake; also rapids, waterfall"},
    {32070, 32000, "Tideway", "32070 Tideway"},
    {32200, 18, "Shore Structures", "32200 Shore Structures"},
    {32220, 32200, "Non-conspicuous structure", "32220 Non-conspicuous landmark, building, tank, silo, water tower, wall"},
    {32240, 32200, "Airport, runway", "32240 Airport, runway"},
    {32250, 32200, "Roads and Railways", "32250 Railway, road, tunnel, control point"},
    {32270, 32200, "Shore facilities", "32270 Quarry, refinery, power station, tank farm, wind farm, factory, timber yard"},
    {32400, 18, "Port features", "32400 Port features"},
    {32410, 32400, "Port facilities", "32410 harbour type, customs check point"},
    {32440, 32400, "Berths / docks", "32410 berth number, mooring facility, gate, dry dock, crane"},
    {36000, 18, "Administrative areas", "36000 Administrative areas"},
    {36010, 36000, "Continental shelf", "36010 Continental shelf"},
    {36020, 36000, "Harbour, free port, customs zone", "36020 Harbour area, free port area, customs zone"},
    {36040, 36000, "Fishery zone", "36040 Fishery zone"},
    {36050, 36000, "Territorial areas", "36050 contiguous zone, exclusive economic zone, national territorial area, territorial sea, territorial sea baseline, administration area"},
    {38000, 18, "Services", "38000 Services"},
    {38010, 38000, "Radar/radio stations", "38010 Radar station, radio station"},
    {38030, 38000, "Coastguard/rescue stations", "38030 Coastguard station, rescue station"},
    {38210, 38000, "Small craft facilities", "38210 Small craft facilities"},
    {1000, 0, "Text", ""},
    {1100, 1000, "Important text", "11 Important text"},
    {1200, 1000, "Other text", "20-49 Other text"},
    {1210, 1200, "Names", "21 Name for position reporting, 26 Geographic name, 29 Berth number"},
    {1211, 1210, "Name for position reporting", "21 Name or number of buoy, beacon, daymark, light vessel, light float or offshore platform"},
    {1212, 1210, "Geographic name", "26 Geographic name"},
    {1213, 1210, "Berth number", "29 Berth number"},
    {1220, 1200, "Light description", "23 Light description string"},
    {1230, 1200, "All other", "24 Note on chart data or nautical publication, 25 Nature of seabed, 27 Value of magnetic variation and sewpt depth, 28 Height of islet or land feature, 30 Current velocity"},
    {1231, 1230, "Note on chart data", "24 Note on chart data or nautical publication"},
    {1232, 1230, "Nature of seabed", "25 Nature of seabed"},
    {1233, 1230, "Magnetic variation, swept depth", "27 Value of magnetic variation and swept depth"},
    {1234, 1230, "Height of land feature", "28 Height of islet or land feature"},
    {1235, 1230, "Current velocity", "30 Current velocity"},
    {1236, 1000, "National language", "31 National language text"},
    {2000, 0, "Independent Mariner Selections", ""},
    {21010, 2000, "Unknown object", "21010 Unknown object"},
    {24020, 2000, "Shallow water dangers", "24020 Isolated dangers in shallow water"},
    {24050, 2000, "Above water dangers", "24050 Above water dangers"},
    {31010, 2000, "Quality and accuracy", "31010 Accuracy of data, survey reliability, quality of data"},
    {31011, 2000, "Low accuracy symbol", "31011 Symbol identifying low accuracy data"},
    {31030, 2000, "Additional Information", "31030 Additional Information"},
    {31031, 2000, "Additional Documents", "31031 Additional Documents"},
}};

}  // namespace

// Traced for the first rows: 10000 has parent 0 and goes under the root, 11050 and 12000 become
// its first two children, 12010 goes under 12000, and 13000, again with parent 10000, becomes its
// third child. The top level ends up as 10000, 20000, 30000, 1000 and 2000, in this order. A
// second call gives the same 124 groups and not 248, because the assignment drops the old children
// along with any state they had.
void TMapViewingGroup::BuildDefaultTree()
{
    // On a group other than the root the call returns silently and changes nothing. Without this
    // test the assignment below would turn a group in the middle of a tree into a second root with
    // a complete tree under it.
    if (number != kGroupRoot) return;
    *this = TMapViewingGroup(kGroupRoot, "Viewing Groups", {});
    // One pass is enough because of the row order. The first row looks up parent 0 while the root
    // has no children yet, so that number has to find the root itself. The lookup is repeated for
    // each row instead of keeping a pointer to the last parent: appending may move groups already
    // in a children list, which would leave a kept pointer dangling.
    for (const auto& row : kDefaultTree) {
        // Parents come before their children, so the parent is always found.
        TMapViewingGroup* parent = Find(row.parent);
        // Appending at the end carries the table's order over to the siblings. The last argument
        // is false for the row numbered kGroupDisplayBase and true for the others. The test looks
        // at the row's own number, not at its ancestors, so the groups below that one get true as
        // well.
        parent->children.emplace_back(row.number, row.name, row.description, row.number != kGroupDisplayBase);
    }
}

}  // namespace korvan::viewinggroups
