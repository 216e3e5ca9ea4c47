#pragma once
// "INT-1 Dictionary": the object classes the chart engine knows, with the short code of each
// class and its description, read afresh from the chart manager every time the window shows.

#include <QWidget>
#include <cstdint>
#include <string>
#include <vector>

#include "chartmanager/MapManager.h"

namespace korvan::vcl {
class StringGrid;
}

namespace korvan::chartmanager {

// What the window needs of the chart manager and the main window.
class Int1DicSource {
public:
    virtual ~Int1DicSource() = default;
    // The object classes of the first chart base's catalogue in its order; false (and an empty
    // list) without a chart base or catalogue.
    virtual bool GetAcronyms(std::vector<TMapAcronym>& list) = 0;
    virtual QRect MainWindowRect() const = 0;  // screen coordinates, frame included
    virtual int MapPanelWidth() const = 0;
};

class TInt1Dic : public QWidget {
public:
    // `source` may be null while the chart manager does not exist: the window then shows the
    // headings over empty rows.
    explicit TInt1Dic(Int1DicSource* source, QWidget* parent = nullptr);
    void FormShow();
    korvan::vcl::StringGrid* Grid;

protected:
    void showEvent(QShowEvent* event) override;
    // Escape closes the window, as its close button does.

private:
    Int1DicSource* source_;
};

}  // namespace korvan::chartmanager
