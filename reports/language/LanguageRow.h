#pragma once
// One read of the language switch: a (section, key) of a language file, the text it sets and
// where, the text English.lng gives it and what the switch keeps when the file lacks it.
// Rows are plain data, so that the windows, the English file's generator and the file check
// read the same table.

#include <array>

namespace korvan::reports::language {

// What a row sets.
enum class Field {
    Caption,        // the control's caption or text (a tab page: its tab's text)
    Hint,           // the control's hint (tool tip)
    Item,           // item `index` of a list kept in place
    Column,         // the title of column `index` of a grid (which empties the column)
    WindowCaption,  // the caption of the window itself (`target` empty)
    Message,        // message text slot `index` (LanguageTexts), read by other parts
    Code,           // read by the code named in `target`: rebuilt lists, composed and stored texts
};

// Rows that are read only in one configuration of the program.
enum class Condition { Always, RadarOrVideo, NoRadarNorVideo, TrackToRoute, NoTrackToRoute };

// The default of rows that every language file must hold: a file that lacks one shows this.
inline constexpr char kTextMissingFromFile[] = "!";

struct LanguageRow {
    const char* section;
    const char* key;
    const char* window;  // objectName of the window the target is in
    const char* target;  // objectName of the control, or the reader of a Code row
    Field field;
    int index;            // list item, grid column or message slot
    const char* english;  // the text of the shipped English.lng
    const char* literalDefault = nullptr;  // the text when the key is missing, if not the current one
    const char* defaultFrom = nullptr;     // else this sibling's current text, else the target's
    std::array<const char*, 5> twins{};    // controls that take the same text right after the read
    Condition when = Condition::Always;

    constexpr LanguageRow Or(const char* text) const { LanguageRow r = *this; r.literalDefault = text; return r; }
    constexpr LanguageRow From(const char* sibling) const { LanguageRow r = *this; r.defaultFrom = sibling; return r; }
    constexpr LanguageRow Also(const char* a, const char* b = nullptr, const char* c = nullptr,
                               const char* d = nullptr, const char* e = nullptr) const
    {
        LanguageRow r = *this;
        r.twins = {a, b, c, d, e};
        return r;
    }
    constexpr LanguageRow Only(Condition c) const { LanguageRow r = *this; r.when = c; return r; }
    constexpr LanguageRow In(const char* otherWindow) const { LanguageRow r = *this; r.window = otherWindow; return r; }
};

// A section of the file and the window its rows set, with one maker for each kind of row.
struct Section {
    const char* name;
    const char* window;

    constexpr LanguageRow Caption(const char* key, const char* target, const char* english) const
    {
        return {name, key, window, target, Field::Caption, 0, english};
    }
    constexpr LanguageRow Hint(const char* key, const char* target, const char* english) const
    {
        return {name, key, window, target, Field::Hint, 0, english};
    }
    constexpr LanguageRow Item(const char* key, const char* target, int item, const char* english) const
    {
        return {name, key, window, target, Field::Item, item, english};
    }
    constexpr LanguageRow Column(const char* key, const char* target, int column, const char* english) const
    {
        return {name, key, window, target, Field::Column, column, english};
    }
    constexpr LanguageRow Title(const char* key, const char* english) const
    {
        return {name, key, window, "", Field::WindowCaption, 0, english};
    }
    constexpr LanguageRow Message(const char* key, int slot, const char* english,
                                  const char* missing = kTextMissingFromFile) const
    {
        return {name, key, window, "", Field::Message, slot, english, missing};
    }
    constexpr LanguageRow Code(const char* key, const char* reader, const char* english,
                               const char* missing = nullptr) const
    {
        return {name, key, window, reader, Field::Code, 0, english, missing};
    }
};

}  // namespace korvan::reports::language
