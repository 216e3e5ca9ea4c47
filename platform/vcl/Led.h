#pragma once
// A round signal lamp, lit or dark. Without own colours it takes the palette's highlight while
// lit and its mid tone while dark, so the application palette recolours it by day and night.

#include <QColor>
#include <QWidget>

#include <optional>

namespace korvan::vcl {

class Led final : public QWidget {
public:
    explicit Led(QWidget* parent = nullptr);

    bool Active() const { return active_; }
    void SetActive(bool lit);

    // Own colours in place of the palette's; nothing returns to the palette.
    void SetColours(std::optional<QColor> lit, std::optional<QColor> dark);
    // The colour the lamp shows now.
    QColor ShownColour() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool active_ = false;
    std::optional<QColor> lit_, dark_;
};

}  // namespace korvan::vcl
