#include <gtest/gtest.h>

#include <cstring>

#include "targets/TargetTexts.h"

namespace korvan::targets {
namespace {

using sentences::Arpa_typ;

Arpa_typ Vessel(int kind = 4, int stationType = 1) {
    Arpa_typ t{};
    t.Kind = static_cast<int8_t>(kind);
    t.Dynamic.StationType = static_cast<uint8_t>(stationType);
    t.Number = 211000001;
    t.Sog = t.Cog = t.Cpa = t.Tcpa = t.Bcr = t.Bct = sentences::kNotAvailable;
    t.Dynamic.Heading = 4095;
    return t;
}

TEST(TargetTexts, CaptionsByKindAndStationType) {
    struct Case { int kind, type, number, heading, repeat; const char* caption; };
    const Case cases[] = {
        {0, 0, 3012, 511, 0, "Radar 2 target (AIS)"}, {0, 0, 1005, 4095, 0, "Radar 1 target"},
        {0, 0, 5, 4095, 0, "Radar target"},          {3, 0, 1, 4095, 0, "Simulated target"},
        {4, 1, 1, 4095, 2, "AIS class A target (Repeat: 2)"}, {4, 31, 1, 4095, 0, "AIS AIS-SART"},
        {4, 99, 1, 4095, 0, "AIS target"},           {6, 1, 1, 4095, 1, "Own ship AIS data"},
        {7, 42, 1, 4095, 0, "AIS AtoN, unhealthy"},  {7, 131, 1, 4095, 0, "AIS ASM, meteorogical"},
        {7, 60, 1, 4095, 0, "AIS other object"},     {8, 0, 1, 4095, 0, "Seismic streamer"},
    };
    for (const Case& c : cases) {
        Arpa_typ t = Vessel(c.kind, c.type);
        t.Number = c.number;
        t.Dynamic.Heading = static_cast<uint16_t>(c.heading);
        t.Dynamic.Repeat = static_cast<uint8_t>(c.repeat);
        EXPECT_EQ(TargetCaption(t, "Radar 1", "Radar 2"), c.caption);
    }
}

TEST(TargetTexts, IdentificationLine) {
    Arpa_typ t = Vessel(4, 1);
    std::strcpy(t.Static.CallSign, "ABCD");
    EXPECT_EQ(TargetIdLine(t).id, "  ABCD");
    std::strcpy(t.Static.CallSign, "ABCDEF");
    EXPECT_EQ(TargetIdLine(t).id, "ABCDEF");
    t.Kind = 3;
    t.Number = 7;
    EXPECT_EQ(TargetIdLine(t).number, "s7");
    t.Kind = 7;
    EXPECT_EQ(TargetIdLine(t).id, "");
}

TEST(TargetTexts, KinematicValuesAndPlaceholders) {
    Arpa_typ t = Vessel(4, 1);
    EXPECT_EQ(SpeedText(t), "-.-");
    EXPECT_EQ(CourseText(t), "---.- °");
    EXPECT_EQ(CpaText(t.Cpa), "-.--");
    EXPECT_EQ(TcpaText(t.Tcpa), "-.-");
    t.Sog = 102.2f;
    t.Dynamic.SogTenths = 1022;
    EXPECT_EQ(SpeedText(t), ">102.1");
    Arpa_typ sar = Vessel(4, 22);
    sar.Sog = 1022;
    sar.Dynamic.SogTenths = 1022;
    EXPECT_EQ(SpeedText(sar), ">1021");
    sar.Dynamic.Heading = 4094;
    EXPECT_EQ(HeadingText(sar), ">4093 m");
    sar.Dynamic.Heading = 300;
    EXPECT_EQ(HeadingText(sar), " 300 m");
    t.Dynamic.Heading = 3600;
    EXPECT_EQ(HeadingText(t), "---.- °");
    t.Dynamic.Heading = 45;
    EXPECT_EQ(HeadingText(t), "004.5 °");
    t.Cog = 7.25f;
    EXPECT_EQ(CourseText(t), "007.2 °");
    const std::pair<int, const char*> rots[] = {{0, "0"}, {127, "stbd >10"}, {-127, "port >10"}, {-128, "---.-"},
                                                {47, "98.6"}, {-47, "-98.6"}};
    for (auto [rot, text] : rots) EXPECT_EQ(RotText(static_cast<int8_t>(rot)), text) << rot;
}

TEST(TargetTexts, StatusLine) {
    Arpa_typ t = Vessel();
    std::strcpy(t.Name, "SART TEST");
    t.Dynamic.NavStatus = 15;
    EXPECT_EQ(StatusLine(t), "SART TEST");
    t.Dynamic.NavStatus = 12;
    EXPECT_EQ(StatusLine(t), "");
    t.Dynamic.NavStatus = 1;
    EXPECT_EQ(StatusLine(t), "At anchor");
}

TEST(TargetTexts, ShipTypesAndCargo) {
    struct Case { int code; const char* type; const char* cargo; };
    const Case cases[] = {{79, "70  Cargo ship", "---"}, {71, "70  Cargo ship", "Hazard or pollutant cat. X"},
                          {36, "36  Sailing", "---"},   {57, "---", "---"},
                          {95, "90  Other type of ship", "None"}, {24, "20  Wing-In-Ground", "Hazard or pollutant cat. OS"},
                          {58, "58  Medical transport", "---"}, {0, "---", "---"}};
    for (const Case& c : cases) {
        EXPECT_STREQ(kShipTypeEntries[static_cast<size_t>(ShipTypeIndex(c.code))], c.type) << c.code;
        EXPECT_EQ(CargoText(c.code), c.cargo) << c.code;
    }
}

TEST(TargetTexts, VoyagePage) {
    Arpa_typ p = Vessel(4, 1);
    p.Number = 2110001;
    p.Static.DimA = 100;
    p.Static.DimB = 20;
    p.Static.DimC = 8;
    p.Static.DimD = 8;
    p.Static.Draught = 52;
    p.Static.Imo = 1234567;
    p.Static.EtaMonth = 3;
    p.Static.EtaDay = 21;
    p.Static.EtaHour = 24;
    p.Static.EtaMinute = 60;
    VoyagePage page = VoyagePageTexts(p, p, true);
    EXPECT_EQ(page.size, "L:120   B:16   D:5.2 m");
    EXPECT_EQ(page.imo, "001234567");
    EXPECT_EQ(page.mmsi, "002110001");
    EXPECT_EQ(page.eta, "21/03 --:--");
    EXPECT_EQ(page.callSign, "---");
    EXPECT_TRUE(page.dteShown);
    EXPECT_EQ(page.dte, "Yes");
    p.Static.Draught = 255;
    page = VoyagePageTexts(p, p, true);
    EXPECT_EQ(page.size, "L:120   B:16 m");
    EXPECT_EQ(p.Static.Draught, 0) << "255 is replaced in the record";
    EXPECT_EQ(EtaText(0, 0, 0, 0), "---");
    // Shown for a radar target's AIS partner: the radar target's MMSI, no DTE.
    Arpa_typ radar = Vessel(0, 0);
    radar.Static.StaticMmsi = 244000001;
    page = VoyagePageTexts(p, radar, false);
    EXPECT_EQ(page.mmsi, "244000001");
    EXPECT_FALSE(page.dteShown);
}

TEST(TargetTexts, RadarPage) {
    Arpa_typ t = Vessel(0, 0);
    t.Status = 'Q';
    t.Acquisition = 'M';
    EXPECT_EQ(RadarPageTexts(t).status, "Acquiring target");
    EXPECT_EQ(RadarPageTexts(t).type, "Radar tracked target");
    EXPECT_EQ(RadarPageTexts(t).alert, "---");
    EXPECT_EQ(RadarPageTexts(t).acquisition, "Manual");
    EXPECT_EQ(RadarPageTexts(t).mmsi, "---");
    t.Dynamic.Heading = 100;
    t.Status = 'T';
    t.Flags = sentences::kFlagCpaAlarm | sentences::kFlagCpaAlarmAcknowledged | sentences::kFlagReferenceTarget;
    const RadarPage page = RadarPageTexts(t);
    EXPECT_EQ(page.status, "Activated on radar");
    EXPECT_EQ(page.type, "AIS, Reference");
    EXPECT_EQ(page.alert, "CPA alarm (acknowledged)");
    t.Status = 'L';
    EXPECT_EQ(RadarPageTexts(t).status, "Lost target");
}

TEST(TargetTexts, AtoNPanel) {
    Arpa_typ t = Vessel(7, 41);
    t.Dynamic.Mmsi = 992110001;
    t.Static.Draught = 231;
    t.Static.EtaMonth = 7;
    t.Static.ShipType = 20;
    AtoNPanel panel = AtoNPanelTexts(t);
    EXPECT_EQ(panel.health, "Unlit");
    EXPECT_EQ(panel.statusLabel, "Racon:");
    EXPECT_EQ(panel.status, "no");
    EXPECT_EQ(panel.light, "fail/reduced");
    EXPECT_EQ(panel.source, "Surveyed");
    EXPECT_EQ(panel.type, "Cardinal Mark N");
    EXPECT_EQ(panel.size, "---");
    t.Dynamic.SourceFlags = 0x03;
    EXPECT_EQ(AtoNPanelTexts(t).health, "Missing");
    t.Dynamic.SourceFlags = 0x02;
    EXPECT_EQ(AtoNPanelTexts(t).health, "Off Posn");
    t = Vessel(7, 44);
    t.Static.Draught = 9;  // bit 0 set, bits 1..4 = 8
    panel = AtoNPanelTexts(t);
    EXPECT_EQ(panel.healthLabel, "Monitored:");
    EXPECT_EQ(panel.health, "No");
    EXPECT_EQ(panel.status, "Synthetic moving area");
    EXPECT_FALSE(panel.lightShown);
    EXPECT_TRUE(AtoNPanelTexts(Vessel(7, 23)).baseStation);
}

}  // namespace
}  // namespace korvan::targets
