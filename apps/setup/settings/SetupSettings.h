#pragma once
// Loading and saving the Setup program's settings: "dta4.res" first, then every key of
// "Brisline.ini" that Setup knows with the block's value as its default (a key in the file
// wins), with the first-run conversion of old settings and the conversions from metres to
// decimetres; the save derives the port settings from the slots and writes both files, each
// as a whole through the atomic write.
//
// Values from the files that cannot be used (numbers out of range or no numbers at all, texts
// longer than their block fields, a block file that fails its check, sections given twice)
// are not taken as read: the value in use stays, and the installer is told which ones in one
// message after the load.

#include <filesystem>
#include <string>
#include <vector>

#include "apps/setup/settings/SetupBlockFile.h"
#include "core/settings/IniKeyTable.h"
#include "core/settings/ProgramForSettings.h"

namespace korvan::setup {

// The key tables in reading order: [NmeaPort], [ShipData], [MenuSetup], [Dialogs], [Setup],
// [Options].
const std::vector<core::IniSection>& SetupIniSections();

struct SettingsLoadReport {
    BlockReadResult block;
    bool iniReadFailed = false;      // an error ended the reading of the ini (the installer was told)
    std::vector<std::string> notes;  // values that were not taken as read
};

// Reads both files of `folder` into the block, core::IniGlobals' 450 tables and Values. The
// messages go through `messages.Show`: a refused block file, the validity message when the
// block lacks the main program's save mark, the first-run conversion's notices, an ini read
// error, and last the values not taken.
SettingsLoadReport LoadSetupSettings(const std::filesystem::path& folder, const core::ProgramForSettings& messages);

// The first-run conversion of old settings (an ini without [Setup] release_ver), on the values
// read so far.
void ConvertOldSettings(const core::ProgramForSettings& messages);

// The settings derived at save time from what the controls hold (the window stores the ship
// data fields first): the active port flags, the fixed rates and cleared outputs of the
// equipment slots, and port_alarm.
void ReadControlsIntoSettings();

struct SettingsSaveResult {
    bool blockWritten = false;
    bool iniWritten = false;
};

// Derives (the alarm settings from slot 21's kind, the unused UDP inputs, ReadControlsIntoSettings)
// and writes both files. A block file that cannot be written
// is logged only; an ini that cannot be written shows the Part's write error.
SettingsSaveResult SaveSetupSettings(const std::filesystem::path& folder, const core::ProgramForSettings& messages);

// [Setup] release_ver as written from a version label: the decimal number at the start of its
// last two characters, 0 when they do not start with a digit ("ver. 2.8.3.9" gives 0).
int ReleaseVersionOfLabel(const std::string& label);

// The main window's caption as [Info] Caption keeps it: "[" and "]" become "(" and ")".
std::string CaptionForIni(const std::string& caption);

}  // namespace korvan::setup
