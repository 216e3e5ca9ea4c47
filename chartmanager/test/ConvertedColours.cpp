/*
 * Writes a display profile, runs the real converter on it and copies the resulting palettes under
 * the names of the supplied ones. The profile, the card list and Platform.ini are all in place
 * before the conversion starts.
 */
#include "chartmanager/test/ConvertedColours.h"

#include "apps/tintwerk/ProfileConversion.h"

namespace korvan::chartmanager {

// Returns false if the conversion fails, before any palette is copied. copy_file throws when its
// target exists, so call this once per folder.
bool writeConvertedColourFolder(test::TempProgramFolder& home)
{
    namespace fs = std::filesystem;
    std::string text = "Hatteland Display Calibration  2011-05-04\r\nHD24T21 ECDIS\r\n";
    text += "[Graphical Interface]\r\nMatrox Parhelia LX\r\n\r\n[Presentation Library]\r\nC:\\S52\\Pslb03_4.dai\r\n\r\n";
    text += "[OSD]\r\nBRT=80\r\nCNT=50\r\nCOLTEMP=6500K\r\nR=255\r\nG=250\r\nB=245\r\n\r\n";
    text += "[BRT]\r\nDAY;255\r\nDUSK;128\r\nNIGHT;30\r\n\r\n";
    const char* schemes[] = {"[DAY]", "[DUSK]", "[NIGHT]"};
    for (int s = 0; s < 3; ++s) {
        text += std::string(schemes[s]) + "\r\n";
        // Each scheme gets 63 lines. For night, s = 2, token 60 has red 260 mod 256 = 4, which
        // gives "4;60;195".
        for (int i = 0; i < 63; ++i)
            text += std::to_string((s * 100 + i) % 256) + ";" + std::to_string(i) + ";" + std::to_string(255 - i) + "\r\n";
        text += "\r\n";
    }
    home.write("Color/HattelandDisplayProfile.ini", text);
    // Names the same graphics card as the profile above; Platform.ini refers to this list.
    home.write("cards.txt", "Matrox Parhelia LX\n");
    home.write("Platform.ini", "[Outside]\nVideoControllers=cards.txt\n");
    const fs::path colour = home / "Color";
    if (tintwerk::ConvertDisplayProfile(colour / "HattelandDisplayProfile.ini", true) != tintwerk::kConverted) return false;
    for (const char* t : {"DAY", "DUSK", "NIGHT"}) {
        fs::copy_file(colour / (std::string("Auto_S52-") + t + ".PAL"), colour / (std::string("S52-") + t + ".PAL"));
        fs::copy_file(colour / (std::string("Auto_S52-") + t + ".PAL"), colour / (std::string("INT1-") + t + ".PAL"));
    }
    return true;
}

}  // namespace korvan::chartmanager
