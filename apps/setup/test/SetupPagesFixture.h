#pragma once
// The fixture of the page tests: a program folder with ship, track-control and port settings,
// and Setup made and started by its composition root with fake serial lines, no driver
// library and a fixed host address; the first tick done.

#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>

#include "apps/setup/SetupProgram.h"
#include "apps/setup/test/SetupTestSupport.h"
#include "core/startup/DriverLibraries.h"
#include "platform/serial/FakeSerialLine.h"
#include "platform/win/IniFile.h"

namespace korvan::setup::test {

struct NoDrivers : core::DriverLibraryLoader {
    std::unique_ptr<core::DriverLibrary> Load(std::string_view) override { return nullptr; }
};

class SetupPages : public SetupFolder {
protected:
    void TearDown() override
    {
        program.reset();
        SetupFolder::TearDown();
    }
    void WriteSettings(const std::function<void(core::SettingsBlock_typ&)>& edit = {}, const std::string& ini = "")
    {
        WriteBlock([&](core::SettingsBlock_typ& b) {
            for (auto& r : b.port_baud) r = kRate4800;
            b.port_alarm = core::kNoAlarmPort;
            b.boat_length = 100;
            b.boat_width = 20;
            b.boat_height = 30;
            b.conn_bow = 20;
            b.conn_height = 25;
            b.gps_bow1 = 25;
            b.gps_stbd1 = 5;
            b.gps_bow2 = b.radar_bow1 = b.radar_bow2 = b.dpt_bow = 30;
            b.screen_size = 24;
            b.draught_min = 50;
            b.draught_max = 80;
            b.safe_depth = 5;
            b.boat_transducer = 12;
            b.tc_crs_delta = 10;
            b.tc_speed_min = 5;
            b.tc_spd_std = 10;
            b.tc_index_std = 10;
            b.tc_turn_std = 2;
            b.tc_radius_min = 10;
            b.tc_rot_max = 24;
            b.tc_max_wol = 10;
            b.tc_heading_diff = 10;
            b.tc_position_diff = 10;
            if (edit) edit(b);
        });
        WriteIni("[ShipData]\nalarm_com_type=0\nsounder_set_to_desi=1\nanchor_bow=10\n[Setup]\nrelease_ver=0\n"
                 "draught_set_to_desi=1\n" + ini);
    }
    void Start()
    {
        SetupServices s;
        s.serialPorts = [](int, int) -> std::unique_ptr<serial::SerialLine> {
            return std::make_unique<serial::FakeSerialLine>();
        };
        s.drivers = &drivers;
        s.hostAddresses = [] { return std::vector<std::string>{"10.0.0.5"}; };
        program = std::make_unique<SetupProgram>(s);
        program->Start();
        form = program->Form1.get();
        form->Timer1->stop();
        form->Timer1Timer();  // the first tick
        form->Changed = false;
    }
    std::string IniValue(const char* section, const char* key)
    {
        return win::IniFile(home / "Brisline.ini").ReadString(section, key, "");
    }
    static void Type(QLineEdit* edit, const char* text)
    {
        edit->clear();
        QTest::keyClicks(edit, text);
    }

    NoDrivers drivers;
    std::unique_ptr<SetupProgram> program;
    TForm1* form = nullptr;
};

}  // namespace korvan::setup::test
