#pragma once
// The window library's radio group: a framed caption over one column of radio buttons, of
// which one (ItemIndex) or none (-1) is checked. Its items can be replaced as a list.

#include <QGroupBox>
#include <QStringList>

#include <vector>

class QRadioButton;

namespace korvan::mainwindow::form {

class RadioGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit RadioGroup(QWidget* parent = nullptr);

    // Replaces the buttons by one per item; none is checked afterwards.
    void SetItems(const QStringList& items);
    QStringList Items() const;
    int ItemIndex() const;
    // Checks item `index`; an index outside the items checks none.
    void SetItemIndex(int index);

signals:
    void Click();  // the operator checked another item

private:
    std::vector<QRadioButton*> buttons_;
};

}  // namespace korvan::mainwindow::form
