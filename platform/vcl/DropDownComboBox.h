#pragma once
// A drop-down list that says when it is opened (the window library's OnDropDown): by a click,
// a key or a program's showPopup alike, before the list shows.

#include <QComboBox>

#include <functional>

namespace korvan::vcl {

class DropDownComboBox final : public QComboBox {
public:
    using QComboBox::QComboBox;
    std::function<void()> OnDropDown;
    void showPopup() override
    {
        if (OnDropDown) OnDropDown();
        QComboBox::showPopup();
    }
};

}  // namespace korvan::vcl
