/*
 * Turns a painter callback into an SVG file and paints such a file back through any QPainter.
 * Writing records the callback in memory and saves the bytes in one go. Loading runs ReadItems,
 * which flattens the document into a list of items with their inherited styles already worked out,
 * and adds a QSvgRenderer for the graphics when the page is not simple or gives no usable view
 * box. Painting maps the view box onto the target and draws the items, or the renderer's graphics
 * followed by the text items. Loading has to succeed before painting does anything.
 */
#include "platform/print/PageFiles.h"

#include <QBuffer>
#include <QFile>
#include <QFont>
#include <QPainterPath>
#include <QRegularExpression>
#include <QSvgGenerator>
#include <QSvgRenderer>
#include <QTransform>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <tuple>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace korvan::print {
namespace {

// SVG user units per millimetre of the page files: a resolution of 254 dpi.
constexpr double kUnitsPerMm = 10.0;
// Must agree with kUnitsPerMm: 254 units per inch of 25.4 mm are 10 per mm, so the generator
// states a sheet of 2100 units as 210 mm.
constexpr int kResolutionDpi = 254;

// Call it straight after the failing call, since a later library call may overwrite errno.
std::string SystemReason() { return std::strerror(errno); }

// Writes the bytes and checks every step, the close included.
std::string WriteWholeFile(const fs::path& file, const QByteArray& bytes)
{
    std::FILE* out = std::fopen(file.c_str(), "wb");
    if (out == nullptr) return "cannot create " + file.string() + ": " + SystemReason();
    const bool written = std::fwrite(bytes.constData(), 1, size_t(bytes.size()), out) == size_t(bytes.size());
    // The reason is taken before fclose, which may set errno itself.
    const std::string writeReason = written ? std::string() : SystemReason();
    // Buffered bytes may reach the disk only here, so a full disk can show up in fclose after
    // fwrite has succeeded.
    const bool closed = std::fclose(out) == 0;
    if (written && closed) return {};
    const std::string reason = written ? SystemReason() : writeReason;
    // The error code overload keeps a failed removal from throwing; the caller still gets the
    // first reason.
    std::error_code ec;
    fs::remove(file, ec);
    return "cannot write " + file.string() + ": " + reason;
}

// A length of the root element in millimetres; 0 when it has no known unit.
double LengthMm(QStringView text)
{
    // Each unit has two letters, which the chopped(2) below relies on. "72pt" gives 72 * 25.4 / 72
    // = 25.4 mm.
    static const struct {
        const char* unit;
        double mm;
    } kUnits[] = {{"mm", 1.0}, {"cm", 10.0}, {"in", 25.4}, {"pt", 25.4 / 72}, {"pc", 25.4 / 6}, {"px", 25.4 / 96}};
    for (const auto& u : kUnits) {
        if (!text.endsWith(QLatin1String(u.unit))) continue;
        bool ok = false;
        const double value = text.chopped(2).toDouble(&ok);
        return ok && value > 0 ? value * u.mm : 0.0;
    }
    // A bare number counts as pixels at 96 to the inch, so "96" gives 25.4 mm; text that is no
    // number, or a value not above 0, gives 0.
    bool ok = false;
    const double px = text.toDouble(&ok);
    return ok && px > 0 ? px * 25.4 / 96 : 0.0;
}

// What an element takes from itself and its groups.
struct Style {
    QTransform transform;  // to the document's user units
    // The values from here to the stroke width are SVG's initial ones, which hold until an element
    // or its group sets others.
    QString fill = "black";
    double fillOpacity = 1;
    QString stroke = "none";
    double strokeOpacity = 1;
    double strokeWidth = 1;
    QString family;
    // PaintItem draws no text while this is 0, so a text needs a font-size from itself or a group.
    double size = 0;  // user units
    int weight = 400;
    bool italic = false;
};

// A rectangle, a path or a text of a page, in the user units of its transform.
struct PageItem {
    enum Kind { Rect, Path, Text } kind = Rect;
    QRectF rect;
    QPainterPath path;
    QPointF at;  // the start of a text's base line
    QString text;
    Style style;
};

// The page as the painter draws it: its view box and its items in drawing order. `simple` is
// false when the page holds anything but groups, rectangles, paths of straight lines and curves
// and texts in plain colours (it is then drawn by Qt's renderer, with its texts drawn apart).
struct PageItems {
    QRectF viewBox;
    // May hold rectangles and paths read before `simple` turned false; Paint skips those when it
    // has a renderer.
    std::vector<PageItem> items;
    bool simple = true;
};

// Reads the matrix(a,b,c,d,e,f) form; text without one gives the identity. "matrix(1,0,0,1,50,20)"
// moves by 50 and 20.
QTransform TransformOf(QStringView text)
{
    // Groups repeat the transform of the ones before them.
    thread_local QString lastText;
    // Belongs to lastText, and both are replaced together. At the start they are the empty text
    // and the identity, which is also the right answer for an empty attribute.
    thread_local QTransform last;
    if (text == lastText) return last;
    static const QRegularExpression kMatrix(R"(matrix\(\s*([-+\d.eE]+)[\s,]+([-+\d.eE]+)[\s,]+([-+\d.eE]+)[\s,]+([-+\d.eE]+)[\s,]+([-+\d.eE]+)[\s,]+([-+\d.eE]+)\s*\))");
    const QRegularExpressionMatch m = kMatrix.match(text);
    lastText = text.toString();
    last = m.hasMatch() ? QTransform(m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                                     m.captured(4).toDouble(), m.captured(5).toDouble(), m.captured(6).toDouble())
                        : QTransform();
    return last;
}

int WeightOf(QStringView text)
{
    if (text == QLatin1String("bold")) return 700;
    if (text == QLatin1String("normal") || text.isEmpty()) return 400;
    const int value = text.toInt();
    // Numbers outside QFont's range of 1 to 1000, and words toInt reads as 0, fall back to the
    // normal weight.
    return value >= 1 && value <= 1000 ? value : 400;
}

// A paint given as a colour, or "none"; a gradient or pattern ("url(...)") is none of them.
bool PlainPaint(const QString& paint) { return paint == QLatin1String("none") || QColor::isValidColorName(paint); }

// The paint must have passed PlainPaint. "none" comes out with alpha 0, by which PaintItem knows
// to skip the fill or stroke.
QColor ColourOf(const QString& paint, double opacity)
{
    if (paint == QLatin1String("none")) return Qt::transparent;
    QColor colour = QColor::fromString(paint);
    // The opacity multiplies the colour's own alpha: 0.5 on a half transparent colour leaves about
    // a quarter.
    colour.setAlphaF(float(std::clamp(opacity, 0.0, 1.0)) * colour.alphaF());
    return colour;
}

// Path data of absolute moves, lines, cubic curves and closes ("M1,2 L3,4 C5,6 7,8 9,10 Z");
// false for anything else.
bool ReadPathData(QStringView d, QPainterPath& path)
{
    std::vector<double> numbers;
    QChar command;
    // Draws the numbers gathered for the current command. It runs when the next letter arrives and
    // once at the end, as only then is the count known.
    const auto flush = [&]() -> bool {
        const size_t need = command == 'M' || command == 'L' ? 2 : command == 'C' ? 6 : 0;
        // No command is open at the start and after a Z, so numbers found there make the data
        // unreadable.
        if (command.isNull()) return numbers.empty();
        if (need == 0 || numbers.size() % need != 0 || numbers.empty()) return false;
        for (size_t i = 0; i < numbers.size(); i += need) {
            // Only the first pair after an M moves; further pairs are lines, as SVG has it. "M0,0
            // 10,0 10,10" is one move and two lines.
            if (command == 'M' && i == 0) path.moveTo(numbers[i], numbers[i + 1]);
            else if (command == 'C') path.cubicTo(numbers[i], numbers[i + 1], numbers[i + 2], numbers[i + 3], numbers[i + 4], numbers[i + 5]);
            else path.lineTo(numbers[i], numbers[i + 1]);
        }
        numbers.clear();
        return true;
    };
    qsizetype at = 0;
    while (at < d.size()) {
        const QChar c = d[at];
        if (c == ' ' || c == ',' || c == '\n' || c == '\r' || c == '\t') {
            ++at;
        } else if (c == 'M' || c == 'L' || c == 'C' || c == 'Z') {
            // The numbers so far belong to the previous letter and must be drawn before `command`
            // changes.
            if (!flush()) return false;
            if (c == 'Z') {
                path.closeSubpath();
                command = QChar();
            } else {
                command = c;
            }
            ++at;
        } else if (c.isDigit() || c == '-' || c == '+' || c == '.') {
            qsizetype end = at + 1;
            // A sign belongs to the number only right after an exponent letter: "1e-3" is one
            // number, while "10-5" splits into 10 and -5.
            while (end < d.size() && (d[end].isDigit() || d[end] == '.' || d[end] == 'e' || d[end] == 'E' ||
                                      ((d[end] == '-' || d[end] == '+') && (d[end - 1] == 'e' || d[end - 1] == 'E'))))
                ++end;
            bool ok = false;
            numbers.push_back(d.mid(at, end - at).toDouble(&ok));
            if (!ok) return false;
            at = end;
        } else {
            return false;
        }
    }
    // Draws the last command, which no letter follows.
    return flush();
}

// Takes a text attribute; the text is only copied when it changes (groups repeat theirs).
void Take(QString& member, QStringView value)
{
    if (member != value) member = value.toString();
}

// `style` comes in as a copy of the surrounding group's, so an attribute the element lacks keeps
// the inherited value.
void TakeStyle(const QXmlStreamAttributes& attributes, Style& style)
{
    for (const QXmlStreamAttribute& a : attributes) {
        const QStringView name = a.name(), value = a.value();
        // The element's own transform stands on the left and so applies first, then the group's.
        // With a scale of 2 inside a group moved by 100, x = 10 becomes 20 and then 120.
        if (name == QLatin1String("transform")) style.transform = TransformOf(value) * style.transform;
        else if (name == QLatin1String("fill")) Take(style.fill, value);
        else if (name == QLatin1String("fill-opacity")) style.fillOpacity = value.toDouble();
        else if (name == QLatin1String("stroke")) Take(style.stroke, value);
        else if (name == QLatin1String("stroke-opacity")) style.strokeOpacity = value.toDouble();
        else if (name == QLatin1String("stroke-width")) style.strokeWidth = value.toDouble();
        else if (name == QLatin1String("font-family")) Take(style.family, value);
        else if (name == QLatin1String("font-size")) style.size = value.toDouble();
        else if (name == QLatin1String("font-weight")) style.weight = WeightOf(value);
        else if (name == QLatin1String("font-style")) style.italic = value == QLatin1String("italic") || value == QLatin1String("oblique");
    }
}

// Anything but four numbers gives an empty rectangle, which sends Load to the renderer for the
// view box.
QRectF ViewBoxOf(const QXmlStreamAttributes& attributes)
{
    const QList<QStringView> box = attributes.value("viewBox").split(QRegularExpression(R"([\s,]+)"), Qt::SkipEmptyParts);
    return box.size() == 4 ? QRectF(box[0].toDouble(), box[1].toDouble(), box[2].toDouble(), box[3].toDouble()) : QRectF();
}

// Reads the page in one pass. Texts are collected whatever the page holds; the other items only
// while it is simple. False when the document cannot be read.
bool ReadItems(const QByteArray& bytes, PageItems& out)
{
    QXmlStreamReader reader(bytes);
    // The bottom entry holds the defaults and is never popped. A size of 1 therefore means that no
    // element is open, which is how the root svg is told from a nested one.
    std::vector<Style> styles{Style{}};
    // Points into out.items while a text is open. It stays valid because nothing is added to the
    // vector until the text has ended.
    PageItem* text = nullptr;
    int textDepth = 0;
    while (!reader.atEnd()) {
        reader.readNext();
        if (text) {
            // Characters of nested spans are joined to the same text, at the position and in the
            // style of the outer element.
            if (reader.isCharacters()) text->text += reader.text();
            if (reader.isStartElement()) {
                out.simple = false;  // spans of their own
                ++textDepth;
            }
            // Counts open elements, the text itself included: for a text holding one span it goes
            // 1, 2, 1, 0.
            if (reader.isEndElement() && --textDepth == 0) text = nullptr;
            continue;
        }
        if (reader.isStartElement()) {
            const QStringView name = reader.name();
            const QXmlStreamAttributes attributes = reader.attributes();
            Style style = styles.back();
            TakeStyle(attributes, style);
            if (name == QLatin1String("svg") && styles.size() == 1) {
                out.viewBox = ViewBoxOf(attributes);
            } else if (name == QLatin1String("text")) {
                PageItem& item = out.items.emplace_back();
                item.kind = PageItem::Text;
                item.at = QPointF(attributes.value("x").toDouble(), attributes.value("y").toDouble());
                item.style = style;
                out.simple = out.simple && PlainPaint(style.fill);
                text = &item;
                textDepth = 1;
                // Skips the push below, because the text's end element is taken by the branch
                // above and never pops the stack.
                continue;
            } else if (name == QLatin1String("rect")) {
                // Once false, `simple` stays false. Rounded corners count as not simple because
                // PaintItem draws plain rectangles.
                out.simple = out.simple && PlainPaint(style.fill) && PlainPaint(style.stroke) && attributes.value("rx").toDouble() == 0 &&
                             attributes.value("ry").toDouble() == 0;
                if (out.simple)
                    out.items.push_back({PageItem::Rect,
                                         QRectF(attributes.value("x").toDouble(), attributes.value("y").toDouble(),
                                                attributes.value("width").toDouble(), attributes.value("height").toDouble()),
                                         {}, {}, {}, style});
            } else if (name == QLatin1String("path")) {
                PageItem item{PageItem::Path, {}, {}, {}, {}, style};
                item.path.setFillRule(attributes.value("fill-rule") == QLatin1String("evenodd") ? Qt::OddEvenFill : Qt::WindingFill);
                // The path data is read last, and only if all before it holds. A failed read may
                // leave half a path, but the item is then dropped.
                out.simple = out.simple && PlainPaint(style.fill) && PlainPaint(style.stroke) && ReadPathData(attributes.value("d"), item.path);
                if (out.simple) out.items.push_back(std::move(item));
            } else if (name != QLatin1String("g") && name != QLatin1String("title") && name != QLatin1String("desc") &&
                       name != QLatin1String("defs")) {
                // Includes an svg below the root, which the first branch does not take.
                out.simple = false;
            }
            // Every element that gets here is pushed, shapes too, since its end element pops one
            // entry.
            styles.push_back(std::move(style));
        } else if (reader.isEndElement() && styles.size() > 1) {
            styles.pop_back();
        }
    }
    // Malformed or cut off XML ends the loop as well, and is told from a proper end only here.
    return !reader.hasError();
}

// The page without its texts, every other element and attribute as it stands.
QByteArray WithoutTexts(const QByteArray& bytes)
{
    QByteArray graphics;
    QBuffer buffer(&graphics);
    buffer.open(QIODevice::WriteOnly);
    QXmlStreamWriter writer(&buffer);
    QXmlStreamReader reader(bytes);
    int textDepth = 0;
    while (!reader.atEnd()) {
        reader.readNext();
        // Once inside a text, every start element counts, so its spans go with it and the copy
        // resumes after the text's own end.
        if (reader.isStartElement() && (textDepth > 0 || reader.name() == QLatin1String("text"))) {
            ++textDepth;
            continue;
        }
        if (textDepth > 0) {
            if (reader.isEndElement()) --textDepth;
            continue;
        }
        writer.writeCurrentToken(reader);
    }
    return graphics;
}

// The fonts of a page's texts, made once each.
class PageFonts {
public:
    explicit PageFonts(int dpi) : dpi_(dpi) {}
    // The reference stays good for the life of this object, since a map does not move its entries
    // when it grows.
    const QFont& Of(const Style& style)
    {
        const auto key = std::make_tuple(style.family, style.size, style.weight, style.italic);
        auto it = fonts_.find(key);
        if (it != fonts_.end()) return it->second;
        // A point size is taken out of the device's resolution: the transform puts the user
        // units in.
        QFont font(style.family);
        // Makes one user unit one device pixel before the transform scales it. At 600 dpi a size
        // of 50 gives 6 points, which is 50 pixels.
        font.setPointSizeF(style.size * 72.0 / dpi_);
        font.setWeight(QFont::Weight(style.weight));
        font.setItalic(style.italic);
        font.setStyleStrategy(QFont::PreferNoShaping);  // no ligatures: the PDF's text reads as written
        return fonts_.emplace(key, font).first->second;
    }

private:
    int dpi_;
    std::map<std::tuple<QString, double, int, bool>, QFont> fonts_;
};

void PaintItem(QPainter& painter, const PageItem& item, const QTransform& toTarget, PageFonts& fonts)
{
    painter.save();
    // Combined with the painter's present transform rather than replacing it; save and restore
    // keep it from the next item.
    painter.setWorldTransform(item.style.transform * toTarget, true);
    if (item.kind != PageItem::Text) {
        // Empty for a rectangle, so both kinds go through the same fill and stroke code.
        QPainterPath shape = item.path;
        if (item.kind == PageItem::Rect) shape.addRect(item.rect);
        const QColor fill = ColourOf(item.style.fill, item.style.fillOpacity);
        const QColor stroke = ColourOf(item.style.stroke, item.style.strokeOpacity);
        // The fill goes first so that the stroke's inner half lies over it.
        if (fill.alpha() > 0) painter.fillPath(shape, fill);
        if (stroke.alpha() > 0) painter.strokePath(shape, QPen(stroke, item.style.strokeWidth));
    } else if (item.style.size > 0 && !item.text.isEmpty()) {
        painter.setFont(fonts.Of(item.style));
        painter.setPen(ColourOf(item.style.fill, item.style.fillOpacity));
        painter.drawText(item.at, item.text);
    }
    painter.restore();
}

}  // namespace

std::string WriteSvgPage(const fs::path& file, const QSizeF& sheetMm, const PagePainter& paint)
{
    const QSizeF units = sheetMm * kUnitsPerMm;
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setResolution(kResolutionDpi);
    // The size is rounded to whole units, while the view box keeps the fractions.
    generator.setSize(units.toSize());
    generator.setViewBox(QRectF(QPointF(0, 0), units));
    QPainter painter;
    if (!painter.begin(&generator)) return "cannot paint the page " + file.string();
    paint(painter, QRectF(QPointF(0, 0), units));
    // The generator writes out its document when painting ends, so the buffer is complete only
    // after this.
    if (!painter.end()) return "cannot paint the page " + file.string();
    return WriteWholeFile(file, buffer.data());
}

struct SvgPage::Read {
    PageItems page;
    std::unique_ptr<QSvgRenderer> renderer;  // the graphics of a page that is not simple
};

SvgPage::SvgPage() = default;
// Defined here, where Read is a complete type, as unique_ptr needs in order to delete it.
SvgPage::~SvgPage() = default;
SvgPage::SvgPage(SvgPage&&) noexcept = default;
SvgPage& SvgPage::operator=(SvgPage&&) noexcept = default;

bool SvgPage::Load(const QByteArray& document)
{
    // Dropped first, so that each failing return below leaves the page empty rather than showing
    // the previous one.
    read_.reset();
    auto read = std::make_unique<Read>();
    if (!ReadItems(document, read->page)) return false;
    if (!read->page.simple || read->page.viewBox.isEmpty()) {
        // The texts are taken out because Paint draws them itself; left in, they would appear
        // twice.
        read->renderer = std::make_unique<QSvgRenderer>(WithoutTexts(document));
        if (!read->renderer->isValid()) return false;
        if (read->page.viewBox.isEmpty()) read->page.viewBox = read->renderer->viewBoxF();
        // Paint divides by the box's width and height, so a loaded page must have a box that is
        // not empty.
        if (read->page.viewBox.isEmpty()) return false;
    }
    read_ = std::move(read);
    return true;
}

bool SvgPage::IsValid() const { return read_ != nullptr; }

QRectF SvgPage::ViewBox() const { return read_ ? read_->page.viewBox : QRectF(); }

void SvgPage::Paint(QPainter& painter, const QRectF& target) const
{
    if (!read_) return;
    const QRectF& box = read_->page.viewBox;
    // Moves the box's corner to the origin, scales, then moves to the target's corner. With a box
    // 2100 wide and a target 4960 wide at x = 0, x = 1050 lands on 2480. The two axes scale
    // separately, so a target of other proportions stretches the page.
    const QTransform toTarget = QTransform::fromTranslate(-box.x(), -box.y()) *
                                QTransform::fromScale(target.width() / box.width(), target.height() / box.height()) *
                                QTransform::fromTranslate(target.x(), target.y());
    // Made anew for each call, as the point sizes depend on this device's resolution.
    PageFonts fonts(painter.device() && painter.device()->logicalDpiY() > 0 ? painter.device()->logicalDpiY() : 96);
    if (read_->renderer) read_->renderer->render(&painter, target);
    for (const PageItem& item : read_->page.items)
        if (!read_->renderer || item.kind == PageItem::Text) PaintItem(painter, item, toTarget, fonts);
}

bool PaintSvgPage(const fs::path& file, QPainter& painter, const QRectF& target)
{
    QFile in(QString::fromStdString(file.string()));
    if (!in.open(QIODevice::ReadOnly)) return false;
    SvgPage page;
    if (!page.Load(in.readAll())) return false;
    page.Paint(painter, target);
    return true;
}

QSizeF SvgPageSizeMm(const fs::path& file)
{
    QFile in(QString::fromStdString(file.string()));
    if (!in.open(QIODevice::ReadOnly)) return {};
    QXmlStreamReader reader(&in);
    // The body returns at the first element, so only the root's start is read. A file with a good
    // root can still fail later in PaintSvgPage.
    while (reader.readNextStartElement()) {
        if (reader.name() != QLatin1String("svg")) return {};
        const QSizeF size(LengthMm(reader.attributes().value("width")), LengthMm(reader.attributes().value("height")));
        return size.width() > 0 && size.height() > 0 ? size : QSizeF();
    }
    return {};
}

}  // namespace korvan::print
