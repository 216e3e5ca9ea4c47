// SWRouting.ini in the program folder: read once at construction, written back at every hide,
// and only when the file exists (the program never makes it).

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include <cmath>
#include <system_error>

#include "platform/vcl/UpDown.h"
#include "platform/win/IniFile.h"
#include "platform/win/Paths.h"
#include "weatherrouting/SWRoutingManager.h"
#include "weatherrouting/window/LocalNumbers.h"
#include "weatherrouting/window/TSWRoutingDlg.h"

namespace korvan::weatherrouting {

namespace {

// Carries the request page's fields, the routing switch and the manager's limits between the
// window and an ini file. Tables pair each key with its default and a pointer to the window's
// control, and loading and saving walk the same tables, so the two directions stay in step.
// Loading needs the controls already built and also yields the exchange folder setting that the
// constructor uses next. Saving runs at each hide.
struct NumberEdit {
    const char* section;
    const char* key;
    double def;
    QLineEdit* TSWRoutingDlg::*edit;
};

// A new row here is both loaded and saved without further code. The member pointers name a field
// of the class, not of one window, and are resolved with this->* in the loops.
constexpr NumberEdit kNumberEdits[] = {
    {"LoadingConditions", "MeanDraught", 9.29, &TSWRoutingDlg::edtReqDraught},
    {"LoadingConditions", "Trim", 0.0, &TSWRoutingDlg::edtReqTrim},
    {"LoadingConditions", "Displacement", 40594.0, &TSWRoutingDlg::edtReqDispl},
    {"LoadingConditions", "LCG", -5.91, &TSWRoutingDlg::edtReqLCG},
    {"LoadingConditions", "TPI", 58.4, &TSWRoutingDlg::edtReqTPI},
};

constexpr NumberEdit kCostEdits[] = {
    {"Costs", "FuelCosts", 0.0, &TSWRoutingDlg::edtReqFuelCosts},
    {"Costs", "DayCosts", 0.0, &TSWRoutingDlg::edtReqDayCosts},
    {"Costs", "EarlyCosts", 0.0, &TSWRoutingDlg::edtReqEarlyCosts},
    {"Costs", "LateCosts", 0.0, &TSWRoutingDlg::edtReqLateCosts},
};

// Has no section of its own: the loops that use it pass "OptSettings".
struct IndexCombo {
    const char* key;
    int def;
    QComboBox* TSWRoutingDlg::*combo;
};

struct Position {
    const char* key;
    int def;
    vcl::UpDown* TSWRoutingDlg::*upDown;
};

// Defaults are raw up-down positions, not display values: 16 half metres are 8 m, 160 and 190
// tenths are 16.0 and 19.0 knots.
constexpr Position kPositions[] = {
    {"MaxWaves", 16, &TSWRoutingDlg::udReqMaxWaves},
    {"SpeedMin", 160, &TSWRoutingDlg::udReqSpeedMin},
    {"SpeedMax", 190, &TSWRoutingDlg::udReqSpeedMax},
};

// Defaults are zero-based list indices, so 2 picks the third entry.
constexpr IndexCombo kCombos[] = {
    {"Accuracy", 2, &TSWRoutingDlg::cmbReqAccuracy},
    {"GeoSpread", 1, &TSWRoutingDlg::cmbReqGeoSpread},
};

// The value is read as text and parsed by LocalNumber; when that yields no number the default
// applies, while a stored 0 stays 0.
double ReadLocalFloat(const win::IniFile& ini, const char* section, const char* key, double def)
{
    const std::string text = ini.ReadString(section, key, "");
    return LocalNumber(text).value_or(def);
}

// Uses the same LocalNumberText that fills the edit fields, so file and page share one number
// format.
void WriteLocalFloat(win::IniFile& ini, const char* section, const char* key, double value)
{
    ini.WriteString(section, key, LocalNumberText(value).toStdString());
}

}  // namespace

std::filesystem::path TSWRoutingDlg::SettingsFile() { return win::ResolveNoCase(win::ProgramFolder(), "SWRouting.ini"); }

void TSWRoutingDlg::LoadRoutingSettings()
{
    const win::IniFile ini(SettingsFile());
    // While this is false, PollNavboxDir returns at once and no answers are collected.
    RoutingEnabled = ini.ReadBool("Settings", "Enabled", false);
    NavboxDirSetting = ini.ReadString("Settings", "NavboxDir", "");

    for (const NumberEdit& n : kNumberEdits)
        (this->*n.edit)->setText(LocalNumberText(ReadLocalFloat(ini, n.section, n.key, n.def)));
    // With containers switched off the field is emptied as well as disabled, and
    // RequestPageChoices then leaves the container count out of its choices.
    UseContainers = ini.ReadBool("LoadingConditions", "UseContainers", false);
    if (UseContainers)
        edtReqContainers->setText(LocalNumberText(ReadLocalFloat(ini, "LoadingConditions", "NumContainers", 0.0)));
    else
        edtReqContainers->clear();
    edtReqContainers->setEnabled(UseContainers);
    lblReqContainers->setEnabled(UseContainers);

    // An index beyond the list leaves the list's own choice; a position beyond the up-down's
    // range is brought into it.
    const auto setIndex = [](QComboBox* combo, int index) {
        // The lower bound matters too: currentIndex gives -1 when nothing is selected, such a
        // value can have been saved, and setting it would clear the combo's choice.
        if (index >= 0 && index < combo->count()) combo->setCurrentIndex(index);
    };
    setIndex(cmbReqPriority, ini.ReadInteger("OptSettings", "OptimizeFor", 0));
    chbReqMaxWaves->setChecked(ini.ReadBool("OptSettings", "UseMaxWaves", false));
    for (const Position& p : kPositions) (this->*p.upDown)->SetPosition(ini.ReadInteger("OptSettings", p.key, p.def));
    // The click handlers are called by hand once all three positions are set, so that they work
    // from the loaded values.
    udReqMaxWavesClick();
    udReqSpeedMinClick();
    udReqSpeedMaxClick();
    for (const IndexCombo& c : kCombos) setIndex(this->*c.combo, ini.ReadInteger("OptSettings", c.key, c.def));

    for (const NumberEdit& n : kCostEdits)
        (this->*n.edit)->setText(LocalNumberText(ReadLocalFloat(ini, n.section, n.key, n.def)));

    // The limits live in the manager, not in the window, so they go there first and ShowLimits
    // then brings the controls into line with them.
    if (SWRoutingManager* manager = Manager()) {
        manager->SetRelativeDirectionMode(ini.ReadInteger("Settings", "RelativeDirectionMode", 0));
        manager->SetWindLimit(ReadLocalFloat(ini, "Limits", "WindLimitKn", 40.0));
        manager->SetWaveLimit(ReadLocalFloat(ini, "Limits", "WaveLimitM", 8.0));
        ShowLimits();
    }
}

// Writes the values held in memory over those in the file, so a hand edit made while the program
// runs is lost at the next hide. NavboxDir is the exception: it is read but not written here.
void TSWRoutingDlg::SaveRoutingSettings()
{
    std::error_code error;
    const std::filesystem::path file = SettingsFile();
    if (!std::filesystem::is_regular_file(file, error)) return;
    win::IniFile ini(file);
    win::IniFile::BatchScope batch(ini);
    ini.WriteBool("Settings", "Enabled", RoutingEnabled);
    for (const NumberEdit& n : kNumberEdits) WriteLocalFloat(ini, n.section, n.key, EditNumber((this->*n.edit)->text()));
    ini.WriteBool("LoadingConditions", "UseContainers", UseContainers);
    // The count is cut to a whole number toward zero, so 12.7 is stored as 12, although loading
    // reads the key as a decimal.
    ini.WriteInteger("LoadingConditions", "NumContainers", static_cast<int>(std::trunc(EditNumber(edtReqContainers->text()))));
    ini.WriteInteger("OptSettings", "OptimizeFor", cmbReqPriority->currentIndex());
    ini.WriteBool("OptSettings", "UseMaxWaves", chbReqMaxWaves->isChecked());
    // Raw positions are stored, in the units of the defaults in kPositions.
    for (const Position& p : kPositions) ini.WriteInteger("OptSettings", p.key, (this->*p.upDown)->Position());
    for (const IndexCombo& c : kCombos) ini.WriteInteger("OptSettings", c.key, (this->*c.combo)->currentIndex());
    for (const NumberEdit& n : kCostEdits) WriteLocalFloat(ini, n.section, n.key, EditNumber((this->*n.edit)->text()));
    // Without a manager these three keys are not written and keep what the file holds.
    if (const SWRoutingManager* manager = Manager()) {
        ini.WriteInteger("Settings", "RelativeDirectionMode", manager->GetRelativeDirectionMode());
        WriteLocalFloat(ini, "Limits", "WindLimitKn", manager->GetWindLimit());
        WriteLocalFloat(ini, "Limits", "WaveLimitM", manager->GetWaveLimit());
    }
    // The commit has to stay behind the last write, the manager's limits included, for the batch
    // to cover them all.
    batch.Commit();
}

}  // namespace korvan::weatherrouting
