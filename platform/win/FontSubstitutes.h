#pragma once
// The fonts the windows and the chart labels ask for by their Windows names, each mapped to a
// font that tools/install-deps.sh installs (fonts-dejavu-core, fonts-dejavu-extra,
// fonts-liberation2), so that what a program draws does not depend on which other fonts a
// machine has. Every program installs them once its QApplication exists; the test main does too.

#include <QFont>
#include <QString>

namespace korvan::win {

struct FontSubstitute {
    const char* asked;      // the name the program uses
    const char* installed;  // the installed font drawn in its place
};

inline constexpr FontSubstitute kFontSubstitutes[] = {
    {"MS Sans Serif", "DejaVu Sans"},
    {"Tahoma", "DejaVu Sans"},
    {"Arial", "Liberation Sans"},
    // The chart labels' font: the face the installed fonts gave it all along.
    {"Arial Narrow", "DejaVu Sans"},
    {"Courier New", "Liberation Mono"},
    {"Haettenschweiler", "DejaVu Sans Condensed"},
};

// The folders those packages install their fonts into.
inline constexpr const char* kInstalledFontFolders[] = {
    "/usr/share/fonts/truetype/dejavu",
    "/usr/share/fonts/truetype/liberation2",
};

inline void InstallFontSubstitutes()
{
    for (const FontSubstitute& s : kFontSubstitutes)
        QFont::insertSubstitution(QString::fromLatin1(s.asked), QString::fromLatin1(s.installed));
}

}  // namespace korvan::win
