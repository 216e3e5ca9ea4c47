#pragma once
// The window library's up-down control: two arrow buttons that step a Position between Min
// and Max by Increment, optionally wrapping, optionally writing the position into an
// associated edit. Every change of the position, by the buttons, the arrow keys of the edit or
// SetPosition, first asks OnChanging and OnChangingEx, which may refuse it; a button step then
// reports OnClick.

#include <QWidget>

#include <functional>

class QLineEdit;
class QToolButton;

namespace korvan::vcl {

enum class UpDownDirection { None, Up, Down };  // updNone, updUp, updDown
enum class UpDownButton { Next, Prev };         // btNext (up arrow), btPrev (down arrow)

class UpDown : public QWidget {
    Q_OBJECT
public:
    explicit UpDown(QWidget* parent = nullptr);

    int Min() const { return min_; }
    int Max() const { return max_; }
    int Position() const { return position_; }
    int Increment() const { return increment_; }
    bool Wrap() const { return wrap_; }
    void SetMin(int v);
    void SetMax(int v);
    void SetIncrement(int v) { increment_ = v; }
    void SetWrap(bool on) { wrap_ = on; }

    // Sets the position (kept within Min..Max). A different value is offered to the changing
    // handlers with direction None first; returns whether the position is now `value`.
    bool SetPosition(int value);

    // One step as the arrow button would make it (used by the buttons and the edit's keys).
    void Step(UpDownButton button);
    // Moves the position by `amount` (up when positive) as a step does, wrapping or stopping at
    // the ends; false when a changing handler refused it.
    bool StepBy(int amount);

    // The edit that shows the position ("%d"); its up and down arrow keys step the control.
    void SetAssociate(QLineEdit* edit);
    QLineEdit* Associate() const { return associate_; }

    // OnChanging(allowChange) and OnChangingEx(allowChange, newValue, direction): clear
    // allowChange to refuse the change.
    std::function<void(bool& allowChange)> OnChanging;
    std::function<void(bool& allowChange, int newValue, UpDownDirection direction)> OnChangingEx;

signals:
    void Click(korvan::vcl::UpDownButton button);  // OnClick, after a button step

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool Change(int value, UpDownDirection direction);
    void ShowInAssociate();

    int min_ = 0;
    int max_ = 100;
    int position_ = 0;
    int increment_ = 1;
    bool wrap_ = false;
    QLineEdit* associate_ = nullptr;
    QToolButton* up_ = nullptr;
    QToolButton* down_ = nullptr;
};

}  // namespace korvan::vcl
