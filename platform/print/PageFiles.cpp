#include "platform/print/PageFiles.h"

#include <QBuffer>
#include <QFile>
#include <QFont>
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
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace korvan::print {
namespace {

// SVG user units per millimetre of the page files: a resolution of 254 dpi.
constexpr double kUnitsPerMm = 10.0;
constexpr int kResolutionDpi = 254;

std::string SystemReason() { return std::strerror(errno); }

// Writes the bytes and checks every step, the close included.
std::string WriteWholeFile(const fs::path& file, const QByteArray& bytes)
{
    std::FILE* out = std::fopen(file.c_str(), "wb");
    if (out == nullptr) return "cannot create " + file.string() + ": " + SystemReason();
    const bool written = std::fwrite(bytes.constData(), 1, size_t(bytes.size()), out) == size_t(bytes.size());
    const std::string writeReason = written ? std::string() : SystemReason();
    const bool closed = std::fclose(out) == 0;
    if (written && closed) return {};
    const std::string reason = written ? SystemReason() : writeReason;
    std::error_code ec;
    fs::remove(file, ec);
    return "cannot write " + file.string() + ": " + reason;
}

// A length of the root element in millimetres; 0 when it has no known unit.
double LengthMm(QStringView text)
{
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
    bool ok = false;
    const double px = text.toDouble(&ok);
    return ok && px > 0 ? px * 25.4 / 96 : 0.0;
}

// A text of a page with what it inherits from its groups.
struct PageText {
    QString text;
    QPointF at;            // start of its base line, in the user units of its transform
    QTransform transform;  // to the document's user units
    QString family;
    double size = 0;       // user units
    int weight = 400;
    bool italic = false;
    QColor colour = Qt::black;
};

// The style attributes a text takes from itself and its groups.
constexpr const char* kInherited[] = {"font-family", "font-size", "font-weight", "font-style", "fill", "fill-opacity"};

QTransform TransformOf(QStringView text)
{
    static const QRegularExpression kMatrix(R"(matrix\(\s*([-+\d.eE]+)[\s,]+([-+\d.eE]+)[\s,]+([-+\d.eE]+)[\s,]+([-+\d.eE]+)[\s,]+([-+\d.eE]+)[\s,]+([-+\d.eE]+)\s*\))");
    const QRegularExpressionMatch m = kMatrix.match(text);
    if (!m.hasMatch()) return {};
    return QTransform(m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(), m.captured(4).toDouble(),
                      m.captured(5).toDouble(), m.captured(6).toDouble());
}

int WeightOf(const QString& text)
{
    if (text == "bold") return 700;
    if (text == "normal" || text.isEmpty()) return 400;
    const int value = text.toInt();
    return value >= 1 && value <= 1000 ? value : 400;
}

// Splits a page into its texts and the rest of the document, which keeps every other element
// and attribute as it stands.
struct SplitPage {
    QByteArray graphics;
    std::vector<PageText> texts;
    QRectF viewBox;
};

bool Split(const QByteArray& bytes, SplitPage& out)
{
    QXmlStreamReader reader(bytes);
    QBuffer buffer(&out.graphics);
    buffer.open(QIODevice::WriteOnly);
    QXmlStreamWriter writer(&buffer);
    struct Level {
        QTransform transform;
        std::map<QString, QString> style;
    };
    std::vector<Level> levels{{}};
    PageText* text = nullptr;
    int textDepth = 0;
    while (!reader.atEnd()) {
        reader.readNext();
        if (text) {
            if (reader.isCharacters()) text->text += reader.text();
            if (reader.isStartElement()) ++textDepth;
            if (reader.isEndElement() && --textDepth == 0) text = nullptr;
            continue;
        }
        if (reader.isStartElement()) {
            const QXmlStreamAttributes attributes = reader.attributes();
            Level level = levels.back();
            if (attributes.hasAttribute("transform")) level.transform = TransformOf(attributes.value("transform")) * level.transform;
            for (const char* name : kInherited)
                if (attributes.hasAttribute(name)) level.style[name] = attributes.value(name).toString();
            if (reader.name() == QLatin1String("svg") && levels.size() == 1) {
                const QList<QStringView> box = attributes.value("viewBox").split(QRegularExpression(R"([\s,]+)"), Qt::SkipEmptyParts);
                if (box.size() == 4) out.viewBox = QRectF(box[0].toDouble(), box[1].toDouble(), box[2].toDouble(), box[3].toDouble());
            }
            if (reader.name() == QLatin1String("text")) {
                PageText& t = out.texts.emplace_back();
                t.at = QPointF(attributes.value("x").toDouble(), attributes.value("y").toDouble());
                t.transform = level.transform;
                t.family = level.style["font-family"];
                t.size = level.style["font-size"].toDouble();
                t.weight = WeightOf(level.style["font-weight"]);
                t.italic = level.style["font-style"] == "italic" || level.style["font-style"] == "oblique";
                t.colour = level.style.count("fill") ? QColor(level.style["fill"]) : QColor(Qt::black);
                if (level.style.count("fill-opacity")) t.colour.setAlphaF(std::clamp(level.style["fill-opacity"].toDouble(), 0.0, 1.0));
                if (level.style["fill"] == "none") t.colour = Qt::transparent;
                text = &t;
                textDepth = 1;
                continue;
            }
            levels.push_back(std::move(level));
        } else if (reader.isEndElement()) {
            if (levels.size() > 1) levels.pop_back();
        }
        writer.writeCurrentToken(reader);
    }
    return !reader.hasError() && !out.graphics.isEmpty();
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
    generator.setSize(units.toSize());
    generator.setViewBox(QRectF(QPointF(0, 0), units));
    QPainter painter;
    if (!painter.begin(&generator)) return "cannot paint the page " + file.string();
    paint(painter, QRectF(QPointF(0, 0), units));
    if (!painter.end()) return "cannot paint the page " + file.string();
    return WriteWholeFile(file, buffer.data());
}

bool PaintSvgPage(const fs::path& file, QPainter& painter, const QRectF& target)
{
    QFile in(QString::fromStdString(file.string()));
    if (!in.open(QIODevice::ReadOnly)) return false;
    SplitPage page;
    if (!Split(in.readAll(), page)) return false;
    QSvgRenderer renderer(page.graphics);
    if (!renderer.isValid()) return false;
    if (page.viewBox.isEmpty()) page.viewBox = renderer.viewBoxF();
    renderer.render(&painter, target);
    if (page.viewBox.isEmpty()) return true;

    const QTransform toTarget = QTransform::fromTranslate(-page.viewBox.x(), -page.viewBox.y()) *
                                QTransform::fromScale(target.width() / page.viewBox.width(), target.height() / page.viewBox.height()) *
                                QTransform::fromTranslate(target.x(), target.y());
    // A point size is taken out of the device's resolution: the transform puts the user units in.
    const int dpi = painter.device() && painter.device()->logicalDpiY() > 0 ? painter.device()->logicalDpiY() : 96;
    for (const PageText& text : page.texts) {
        if (text.size <= 0 || text.text.isEmpty()) continue;
        painter.save();
        painter.setWorldTransform(text.transform * toTarget, true);
        QFont font(text.family);
        font.setPointSizeF(text.size * 72.0 / dpi);
        font.setWeight(QFont::Weight(text.weight));
        font.setItalic(text.italic);
        font.setStyleStrategy(QFont::PreferNoShaping);  // no ligatures: the PDF's text reads as written
        painter.setFont(font);
        painter.setPen(text.colour);
        painter.drawText(text.at, text.text);
        painter.restore();
    }
    return true;
}

QSizeF SvgPageSizeMm(const fs::path& file)
{
    QFile in(QString::fromStdString(file.string()));
    if (!in.open(QIODevice::ReadOnly)) return {};
    QXmlStreamReader reader(&in);
    while (reader.readNextStartElement()) {
        if (reader.name() != QLatin1String("svg")) return {};
        const QSizeF size(LengthMm(reader.attributes().value("width")), LengthMm(reader.attributes().value("height")));
        return size.width() > 0 && size.height() > 0 ? size : QSizeF();
    }
    return {};
}

}  // namespace korvan::print
