#pragma once
// The window library's panel: a face colour, an outer and an inner bevel, a border and a
// caption drawn in the middle (or left/right aligned). Without an own colour the panel takes
// the palette's button face (clBtnFace), so the application palette recolours it; the bevels
// always use the palette's light and shadow colours.

#include <QColor>
#include <QString>
#include <QWidget>

#include <optional>

namespace korvan::vcl {

enum class Bevel { None, Lowered, Raised, Space };
enum class TextAlign { Left, Center, Right };

class Panel : public QWidget {
    Q_OBJECT
public:
    explicit Panel(QWidget* parent = nullptr);

    const QString& Caption() const { return caption_; }
    void SetCaption(const QString& caption);

    // The face colour; nothing means the palette's button face.
    std::optional<QColor> Color() const { return color_; }
    void SetColor(const QColor& color);
    void SetParentColor();  // back to the palette colour

    // The caption's colour; nothing means the palette's button text.
    void SetFontColor(const QColor& color);
    void SetParentFontColor();

    Bevel BevelOuter() const { return bevelOuter_; }
    Bevel BevelInner() const { return bevelInner_; }
    void SetBevelOuter(Bevel b);
    void SetBevelInner(Bevel b);
    int BevelWidth() const { return bevelWidth_; }
    void SetBevelWidth(int px);
    int BorderWidth() const { return borderWidth_; }  // gap between the two bevels
    void SetBorderWidth(int px);
    void SetAlignment(TextAlign a);

    // The area inside bevels and border, in widget coordinates (the client area of children).
    QRect InnerRect() const;

    // The face colour as painted (own colour or palette button face).
    QColor FaceColor() const;

signals:
    // A click of the left button released over the panel (the panel's OnClick).
    void Click();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QString caption_;
    std::optional<QColor> color_;
    std::optional<QColor> fontColor_;
    Bevel bevelOuter_ = Bevel::Raised;
    Bevel bevelInner_ = Bevel::None;
    int bevelWidth_ = 1;
    int borderWidth_ = 0;
    TextAlign alignment_ = TextAlign::Center;
    bool pressed_ = false;
};

// Draws a 3-D frame of `width` pixels inside `rect` (the window library's Frame3D): the top
// and left edges in `topLeft`, the bottom and right edges in `bottomRight`; returns the rect
// left inside it.
QRect DrawFrame3D(class QPainter& painter, QRect rect, const QColor& topLeft,
                  const QColor& bottomRight, int width);

}  // namespace korvan::vcl
