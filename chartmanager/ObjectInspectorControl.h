#pragma once
// The chart engine's object inspector control: a tree of the chart objects of a pick report,
// each with its attributes, or a single object. Property numbers as the control knows them:
// 0 single-object mode, 1 the object to show, 6 reset after a fill, 12 the value-description
// format (" (%s)": enumerated values followed by their meaning; empty: codes only).

#include <QTreeWidget>
#include <functional>
#include <string>
#include <vector>

#include "chartmanager/ChartControlAppearance.h"
#include "chartview/MapViewTypes.h"

namespace korvan::chartmanager {

enum InspectorProperty : int32_t {
    kInspectorSingleMode = 0,
    kInspectorObject = 1,
    kInspectorReset = 6,
    kInspectorValueFormat = 12,
};

class ObjectInspectorControl : public QTreeWidget, public ChartControlAppearance {
public:
    explicit ObjectInspectorControl(QWidget* parent = nullptr);

    // The header in the caption font, the objects and attributes in the text font.
    void SetAppearanceFonts(const QFont& title, const QFont& caption, const QFont& text) override;

    void SetSingleMode(bool on) { singleMode_ = on; }
    bool singleMode() const { return singleMode_; }
    // Shows one object (single-object mode).
    void SetObject(const chartview::goGUID& object);
    // A new value-description format shows the same objects again, the selected one still
    // selected (no OnSelectObject); the same format changes nothing.
    void SetValueFormat(const std::string& format);
    const std::string& valueFormat() const { return valueFormat_; }
    // Lists the objects of a pick report; with a pre-selection that object is selected.
    void SetInfo(const std::vector<chartview::goGUID>& report, const chartview::goGUID* preselect = nullptr);
    // Selects the listed object with this identifier (nothing when it is not listed).
    void SelectObject(const ce::GeoId& id);
    // The GUID texts of the objects listed, in order.
    std::vector<std::string> ListedObjects() const;

    // OnSelectObject: the GUID text of the object the operator selected.
    std::function<void(const std::string& guidText)> OnSelectObject;

private:
    void fill();
    QTreeWidgetItem* listedItem(const QString& guidText) const;
    std::vector<chartview::goGUID> objects_;
    bool singleMode_ = false;
    std::string valueFormat_;
    bool filling_ = false;
};

}  // namespace korvan::chartmanager
