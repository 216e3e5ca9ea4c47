/*
 * Sets up the aliased font for a sounding's figures and hands the commonest figures to
 * AliasedTexts before a drawing asks for them.
 */
#include "outside/chartengine/draw/glyphs/SoundingFonts.h"

#include <QStringList>

#include "outside/chartengine/draw/glyphs/AliasedTexts.h"

namespace ce {

QFont soundingFont(int pixels)
{
    QFont font;
    font.setFamily(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixels);
    font.setStyleStrategy(QFont::NoAntialias);  // crisp figures in their exact colour
    return font;
}

void prepareSoundingFigures()
{
    constexpr int kMostPreparedMetres = 99;
    QStringList tenths, metres;
    // Tenths leave out 0 while metres include it: 9 and 100 texts.
    for (int t = 1; t <= 9; ++t) tenths.push_back(QString::number(t));
    for (int m = 0; m <= kMostPreparedMetres; ++m) metres.push_back(QString::number(m));
    AliasedTexts::prepare(soundingFont(kSoundingMetresPixels), metres);
    AliasedTexts::prepare(soundingFont(kSoundingTenthsPixels), tenths);
}

}  // namespace ce
