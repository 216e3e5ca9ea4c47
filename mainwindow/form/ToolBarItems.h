#pragma once
// The buttons of the main tool bar in their order on the bar, each with its twin on the
// vertical bar, its design-time caption and how it behaves when pressed. The view combos,
// the scale panel and the Hide box stand between them at the places marked.

#include <span>

class QObject;

class QToolButton;

namespace korvan::mainwindow {
class TForm1;
}

namespace korvan::mainwindow::form {

enum class ToolKind {
    Push,      // a plain button, never down
    Toggle,    // a speed button that stays down until pressed again
    Band,      // one of the exclusive scale band buttons
    ViewCombos,  // marks the place of the day/dusk/night and orientation combos
    ScalePanel,  // marks the place of the displayed scale
};

struct ToolItem {
    ToolKind kind;
    const char* name;                 // the ToolBar1 control; the twin adds "2"
    QToolButton* TForm1::*first;      // null for the markers
    QToolButton* TForm1::*twin;
    const char* caption;              // shown beside or instead of the picture
    const char* hint;                 // the design-time hint
    void (TForm1::*handler)(QObject* sender) = nullptr;  // after the twins are in step
};

// The 30 tool buttons and the two markers, in bar order.
std::span<const ToolItem> MainToolItems();

}  // namespace korvan::mainwindow::form
