/*
 * Gives a coordinate column its Qt input mask and carries the text between grid cell and masked
 * editor. Both directions walk the same table of digit groups, whose positions must match the
 * mask's places, so table and mask have to change together.
 */
#include "manualupdates/forms/CoordinateEditMask.h"

#include <array>
#include <span>
#include <utility>

namespace korvan::manualupdates {

namespace {

constexpr int kLatColumn = 1;
constexpr int kLonColumn = 2;
constexpr QChar kMaskBlank = QLatin1Char('#');

// The positions (0-based) of the digit groups and of the hemisphere letter.
using Group = std::pair<int, int>;  // first, last
constexpr std::array<Group, 4> kLatitudeGroups{{{1, 2}, {5, 6}, {8, 10}, {13, 13}}};
constexpr std::array<Group, 4> kLongitudeGroups{{{0, 2}, {5, 6}, {8, 10}, {13, 13}}};

std::span<const Group> GroupsOf(int column)
{
    if (column == kLatColumn) return kLatitudeGroups;
    if (column == kLonColumn) return kLongitudeGroups;
    return {};
}

}  // namespace

QString CoordinateEditMask(int column)
{
    // Qt's mask characters: 0 a digit that may be left out, 9 a required digit, A a letter.
    if (column == kLatColumn) return QString(" 09") + QChar(0xB0) + " 09.000' >A;#";
    // The > and the ;# take no place in the text (> upper-cases the letter, ;# sets the blank), so
    // the letter stands at position 13 as in the group table.
    if (column == kLonColumn) return QString("009") + QChar(0xB0) + " 09.000' >A;#";
    return {};
}

QString EditorTextOfCell(const QString& cellText, int column)
{
    QString text = cellText;
    for (const auto& [first, last] : GroupsOf(column))
        for (int at = first; at <= last && at < text.size(); ++at)
            if (text[at] == QLatin1Char(' ')) text[at] = kMaskBlank;
    return text;
}

QString CellTextOfEditor(const QString& shown, int column)
{
    QString text = shown;
    text.replace(kMaskBlank, QLatin1Char(' '));
    for (const auto& [first, last] : GroupsOf(column)) {
        // A lone character has nowhere to move. In a latitude, "5 " at 1-2 becomes " 5", and "5  "
        // at 8-10 becomes "  5", which reads as 5 thousandths.
        if (last >= text.size() || first == last) continue;
        QString digits;
        for (int at = first; at <= last; ++at)
            if (text[at] != QLatin1Char(' ')) digits += text[at];
        const QString group = digits.rightJustified(last - first + 1, QLatin1Char(' '));
        for (int at = first; at <= last; ++at) text[at] = group[at - first];
    }
    return text;
}

}  // namespace korvan::manualupdates
