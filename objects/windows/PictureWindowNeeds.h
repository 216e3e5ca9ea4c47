#pragma once
// What the picture window needs of the main window: where the tool bar stands, and the object
// information window whose picture link "Remove Picture" takes away.

namespace korvan::objects {

class MainWindowForPictureWindow {
public:
    virtual ~MainWindowForPictureWindow() = default;
    // The main window's tool bar stands at its left side: the window starts right of it.
    virtual bool SideToolBar() const = 0;
    // The object information window exists (it owns the picture link the window may remove).
    virtual bool InformationWindowExists() const = 0;
    // The information window forgets its picture link, stores its object and is filled again.
    virtual void RemoveObjectPictureLink() = 0;
};

}  // namespace korvan::objects
