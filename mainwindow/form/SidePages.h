#pragma once
// The controls of the side panel's tool pages (setup, own ship, data, safety and AIS pages) as
// data: for each control its page, the group it stands in, its kind, name, text and place.
// The chart page's controls and the log page's are built by their own features.

#include <span>

class QWidget;

namespace korvan::mainwindow::form {

enum class SideKind {
    Label,       // QLabel
    Check,       // QCheckBox
    Combo,       // QComboBox, text: the items separated by '|'
    Slider,      // track bar, QSlider from min to max with a tick per step
    Edit,        // QLineEdit beside an up-down
    UpDown,      // vcl::UpDown from min to max
    Group,       // QGroupBox; later rows name it as their parent
    Frame,       // a group whose frame and caption are not painted (the caption is kept for the
                 // language file); later rows name it as their parent
    Radio,       // QRadioButton
    RadioGroup,  // form::RadioGroup, text: the items separated by '|'
    Date,        // QDateEdit with a calendar, text: its display format
};

struct SideControl {
    const char* page;    // objectName of the tab page
    const char* parent;  // objectName of a group on that page, or nullptr for the page itself
    SideKind kind;
    const char* name;
    const char* text;
    int x, y, w, h;
    int min = 0, max = 0;
};

// The controls of the side pages, parents before the controls inside them.
std::span<const SideControl> SidePageControls();

// Creates `controls` on the pages found below `root` by objectName; a row whose page or parent
// is missing is a fault of the table and throws std::logic_error.
void BuildSidePageControls(QWidget& root, std::span<const SideControl> controls);

}  // namespace korvan::mainwindow::form
