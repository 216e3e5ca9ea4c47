#include "chartloading/window/DirectoryFonts.h"

#include <QFont>
#include <QWidget>

namespace korvan::chartloading {

bool DirectoryFonts::SetAppearanceFonts(const chartimport::ListFont*, const chartimport::ListFont*, const chartimport::ListFont* third)
{
    if (third == nullptr) return false;
    const chartimport::ListFontDescription& d = third->Description();
    QFont font(QString::fromStdString(d.face));
    font.setPointSize(d.points);
    font.setWeight(d.weight >= 700 ? QFont::Bold : QFont::Normal);
    font.setItalic(d.italic);
    font.setUnderline(d.underline);
    font.setStrikeOut(d.strikeout);
    // Where the narrow face is not installed its substitute is wider: asked for condensed.
    font.setStretch(QFont::Condensed);
    folderList_.setFont(font);
    return true;
}

}  // namespace korvan::chartloading
