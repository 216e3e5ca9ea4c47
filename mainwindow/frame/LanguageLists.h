#pragma once
// The lists of the setup and data pages that a language file rebuilds: the "Setup" menu, the
// auxiliary menu and the data page's functions, each item read by its key with the program's
// own text where the file has none. The functions behind the lists go by item position.

#include "mainwindow/form/SidePagesChoices.h"

class QComboBox;

namespace korvan::win {
class IniFile;
}

namespace korvan::mainwindow {

// The "Setup" menu ([MenuSetup] 2a, 2b, 2h, 2c, 2d, 2i, 2e, 2f, 2g) and the auxiliary menu
// (5a to 5d, the fixed "Export DB Status", and 5f, the function keys, only when
// `functionKeysOffered`); each shows its heading and drops down all its items. `language`
// null: the program's texts.
void FillSetupMenus(QComboBox& setup, QComboBox& aux, const win::IniFile* language, bool functionKeysOffered);

// The function keys are offered in service mode with a keypad or control unit connected or
// the keypad enabled.
bool FunctionKeysOffered(bool serviceMode, bool keypadOrControlUnit, int enableKeypad);

// The data page's function texts in use: taken from [MenuData] 2a, 2b, 2c, 2cx and 2d of the
// language file applied last (null: the program's texts), kept for every rebuild of the list.
void TakeDataFunctionTexts(const win::IniFile* language);
const form::DataFunctionTexts& DataFunctionTextsInUse();

}  // namespace korvan::mainwindow
