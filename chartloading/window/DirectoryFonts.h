#pragma once
// The folder list's appearance as the import manager dresses it: of the three fonts it hands
// over (a caption's, a heading's, the text's), the folder names take the text's, made from its
// description as the form fonts are.

#include "chartimport/ChartImportNeeds.h"

class QWidget;

namespace korvan::chartloading {

class DirectoryFonts final : public chartimport::DirectoryControlAppearance {
public:
    explicit DirectoryFonts(QWidget& folderList) : folderList_(folderList) {}
    bool SetAppearanceFonts(const chartimport::ListFont* first, const chartimport::ListFont* second,
                            const chartimport::ListFont* third) override;

private:
    QWidget& folderList_;
};

}  // namespace korvan::chartloading
