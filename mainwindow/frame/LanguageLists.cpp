/*
 * Rebuilds the setup and auxiliary menus from a language file and keeps the data page's function
 * texts for later use. The menus are written straight into their combo boxes, whereas the data
 * texts are held in one module-wide object that is replaced as a whole with each language.
 */
#include "mainwindow/frame/LanguageLists.h"

#include <QComboBox>

#include <algorithm>
#include <iterator>

#include "platform/win/IniFile.h"

namespace korvan::mainwindow {

namespace {

struct Item {
    const char* key;
    const char* text;  // the program's own text
};

constexpr Item kSetupItems[] = {
    {"2a", "Setup"},        {"2b", "Chart library"},     {"2h", "Load Charts"},
    {"2c", "Manual update"}, {"2d", "Chart engine update"}, {"2i", "ENC update status"},
    {"2e", "INT 1 dictionary"}, {"2f", "Radar overlay correction"}, {"2g", ""},
};
constexpr Item kAuxItems[] = {{"5a", "Aux"}, {"5b", "Reload monitor configuration"}, {"5c", "Conning flag 1"},
                              {"5d", "Conning flag 2"}};
constexpr char kExportDbStatus[] = "Export DB Status";  // not from the language file
constexpr Item kFunctionKeys = {"5f", "Function keys"};

// An empty entry in the file counts as missing, so a translation cannot blank out an item that has
// a text of its own.
std::string Read(const win::IniFile* language, const char* section, const Item& item)
{
    const std::string text = language != nullptr ? language->ReadString(section, item.key, "") : std::string();
    return text.empty() ? item.text : text;
}

void Fill(QComboBox& box, const QStringList& items)
{
    box.clear();
    box.addItems(items);
    // Room for all items, so that the list drops down without scrolling; at least one, even for an
    // empty list.
    box.setMaxVisibleItems(std::max(1, static_cast<int>(items.size())));
    box.setCurrentIndex(0);
}

}  // namespace

void FillSetupMenus(QComboBox& setup, QComboBox& aux, const win::IniFile* language, bool functionKeysOffered)
{
    QStringList setupItems;
    for (const Item& item : kSetupItems) {
        const std::string text = Read(language, "MenuSetup", item);
        // The last entry opens nothing: it stands in the list only when the file names it.
        if (&item == std::end(kSetupItems) - 1 && text.empty()) continue;
        setupItems << QString::fromStdString(text);
    }
    Fill(setup, setupItems);

    QStringList auxItems;
    for (const Item& item : kAuxItems) auxItems << QString::fromStdString(Read(language, "MenuSetup", item));
    // The fixed item always has index 4 and the optional function keys come last at 5, so leaving
    // them out shifts no other item.
    auxItems << QString::fromLatin1(kExportDbStatus);
    if (functionKeysOffered) auxItems << QString::fromStdString(Read(language, "MenuSetup", kFunctionKeys));
    Fill(aux, auxItems);
}

// Service mode is required in every case: an enabled keypad alone gives false.
bool FunctionKeysOffered(bool serviceMode, bool keypadOrControlUnit, int enableKeypad)
{
    return serviceMode && (keypadOrControlUnit || enableKeypad > 0);
}

namespace {
form::DataFunctionTexts gDataFunctionTexts;  // main thread only
}  // namespace

const form::DataFunctionTexts& DataFunctionTextsInUse() { return gDataFunctionTexts; }

void TakeDataFunctionTexts(const win::IniFile* language)
{
    // Starts from the program's texts, not from those in use, so an entry the new file lacks does
    // not keep the previous language's wording.
    form::DataFunctionTexts texts;
    if (language == nullptr) {
        gDataFunctionTexts = texts;
        return;
    }
    const auto read = [language](const char* key, std::string& text) {
        if (std::string value = language->ReadString("MenuData", key, ""); !value.empty()) text = std::move(value);
    };
    read("2a", texts.toFile);
    read("2b", texts.fromFile);
    read("2c", texts.toFirstStation);
    read("2cx", texts.toSecondStation);
    read("2d", texts.remove);
    gDataFunctionTexts = std::move(texts);
}

}  // namespace korvan::mainwindow
