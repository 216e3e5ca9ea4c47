#include "core/colours/SysColours.h"

#include <QGuiApplication>
#include <QPalette>

namespace korvan::core {

namespace {

struct Start {
    int index;
    ColorRef value;
};

// The classic Windows scheme.
constexpr Start kClassic[] = {
    {COLOR_SCROLLBAR, 0xC8C8C8},        {COLOR_BACKGROUND, 0x000000},
    {COLOR_ACTIVECAPTION, 0x800000},    {COLOR_INACTIVECAPTION, 0x808080},
    {COLOR_MENU, 0xC0C0C0},             {COLOR_WINDOW, 0xFFFFFF},
    {COLOR_WINDOWFRAME, 0x000000},      {COLOR_MENUTEXT, 0x000000},
    {COLOR_WINDOWTEXT, 0x000000},       {COLOR_CAPTIONTEXT, 0xFFFFFF},
    {COLOR_ACTIVEBORDER, 0xC0C0C0},     {COLOR_INACTIVEBORDER, 0xC0C0C0},
    {COLOR_APPWORKSPACE, 0x808080},     {COLOR_HIGHLIGHT, 0x800000},
    {COLOR_HIGHLIGHTTEXT, 0xFFFFFF},    {COLOR_BTNFACE, 0xC0C0C0},
    {COLOR_BTNSHADOW, 0x808080},        {COLOR_GRAYTEXT, 0x808080},
    {COLOR_BTNTEXT, 0x000000},          {COLOR_INACTIVECAPTIONTEXT, 0xC0C0C0},
    {COLOR_BTNHIGHLIGHT, 0xFFFFFF},     {COLOR_3DDKSHADOW, 0x000000},
    {COLOR_3DLIGHT, 0xDFDFDF},          {COLOR_INFOTEXT, 0x000000},
    {COLOR_INFOBK, 0xE1FFFF},           {COLOR_HOTLIGHT, 0x800000},
    {COLOR_GRADIENTACTIVECAPTION, 0xD08410}, {COLOR_GRADIENTINACTIVECAPTION, 0xC0C0C0},
    {COLOR_MENUHILIGHT, 0x800000},      {COLOR_MENUBAR, 0xC0C0C0},
};

SysColourTable& Current() {
    static SysColourTable table;
    return table;
}

}  // namespace

SysColourTable::SysColourTable() {
    colour.fill(0);
    for (const Start& s : kClassic) colour[s.index] = s.value;
}

const SysColourTable& SysColours() { return Current(); }

ColorRef GetSysColor(int index) {
    return index >= 0 && index < kSysColourCount ? Current()[index] : 0;
}

void SetSysColors(std::span<const int> elements, std::span<const ColorRef> values) {
    const size_t n = std::min(elements.size(), values.size());
    for (size_t i = 0; i < n; ++i)
        if (elements[i] >= 0 && elements[i] < kSysColourCount) Current()[elements[i]] = values[i] & 0xFFFFFF;
    ApplySysColours();
}

QPalette PaletteFromSysColours(const SysColourTable& t) {
    struct Role {
        QPalette::ColorRole role;
        int index;
    };
    static constexpr Role kRoles[] = {
        {QPalette::Window, COLOR_BTNFACE},        {QPalette::Button, COLOR_BTNFACE},
        {QPalette::WindowText, COLOR_BTNTEXT},    {QPalette::ButtonText, COLOR_BTNTEXT},
        {QPalette::Base, COLOR_WINDOW},           {QPalette::Text, COLOR_WINDOWTEXT},
        {QPalette::Highlight, COLOR_HIGHLIGHT},   {QPalette::HighlightedText, COLOR_HIGHLIGHTTEXT},
        {QPalette::Midlight, COLOR_3DLIGHT},      {QPalette::Light, COLOR_BTNHIGHLIGHT},
        {QPalette::Mid, COLOR_BTNSHADOW},         {QPalette::Dark, COLOR_BTNSHADOW},
        {QPalette::Shadow, COLOR_3DDKSHADOW},     {QPalette::ToolTipBase, COLOR_INFOBK},
        {QPalette::ToolTipText, COLOR_INFOTEXT},  {QPalette::Link, COLOR_HOTLIGHT},
        {QPalette::PlaceholderText, COLOR_GRAYTEXT},
    };
    QPalette p;
    for (const Role& r : kRoles) p.setColor(QPalette::All, r.role, ToQColor(t[r.index]));
    p.setColor(QPalette::All, QPalette::AlternateBase, ToQColor(BlendColor(t[COLOR_WINDOW], 0.5f, t[COLOR_BTNFACE])));
    p.setColor(QPalette::All, QPalette::BrightText, ToQColor(t[COLOR_BTNHIGHLIGHT]));
    const QColor grey = ToQColor(t[COLOR_GRAYTEXT]);
    for (QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, grey);
    return p;
}

void ApplySysColours() {
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        QGuiApplication::setPalette(PaletteFromSysColours(Current()));
}

}  // namespace korvan::core
