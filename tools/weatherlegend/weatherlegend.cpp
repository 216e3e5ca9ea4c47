// weatherlegend <folder>: draws the weather window's legend pictures, one PNG a parameter (wind
// once for each unit), from the colour ramps the weather component draws its areas with: the
// ramp over the parameter's range on white, with the values of the unit under it; the cyclone
// picture names the symbols of the storm classes.

#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdio>
#include <string>
#include <vector>

#include "outside/chartengine/weather/WeatherRamps.h"
#include "outside/chartengine/weather/WeatherVocabulary.h"

namespace {

constexpr int kWidth = 460, kHeight = 200;
// The bar is 420 pixels wide with 20 pixels free on either side. Ramp centres labels on the ticks,
// so the outer half of a label at either end has to fit in that margin.
constexpr int kBarLeft = 20, kBarRight = 440, kBarTop = 60, kBarBottom = 120;
constexpr double kKnot = 0.514444;  // m/s

struct Mark {
    double base;   // in the layer's base unit
    std::string text;
};

struct Legend {
    const char* file;
    const char* title;
    int32_t weatherClass;
    double from, to;  // base units
    std::vector<Mark> marks;
};

// Marks run from first to last in the shown unit, which gives the label, and are placed in base
// units as v * toBase + offset. For temperature, -30 becomes -30 * 1 + 273.15 = 243.15, the left
// end of its bar. The 1e-9 keeps the last mark when adding a fractional step has drifted just past
// it. The step must be above zero, or the loop does not end.
std::vector<Mark> Steps(double first, double last, double step, double toBase, double offset = 0)
{
    std::vector<Mark> marks;
    for (double v = first; v <= last + 1e-9; v += step) marks.push_back({v * toBase + offset, QString::number(v).toStdString()});
    return marks;
}

std::vector<Legend> Legends()
{
    // Lowest wind speed of each Beaufort force in m/s; the index is the force and becomes the
    // label. The spacing is uneven, so Steps cannot make these marks. The last value equals the
    // end of the wind range, which puts 12 on the bar's right edge.
    const std::vector<double> beaufort = {0, 0.3, 1.6, 3.4, 5.5, 8.0, 10.8, 13.9, 17.2, 20.8, 24.5, 28.5, 32.7};
    std::vector<Mark> bft;
    for (size_t n = 0; n < beaufort.size(); ++n) bft.push_back({beaufort[n], std::to_string(n)});
    using namespace ce::weather;
    // Marks must lie within their row's range, because Ramp does not clip them. They need not fill
    // it: current runs to 3 m/s, while its last mark, 5 kn, is 2.57 m/s.
    return {
        {"pressure.png", "Pressure (hPa)", kPressure, 96000, 105000, Steps(960, 1050, 10, 100)},
        {"temp.png", "Temperature (\u00B0C)", kTemperature, 243.15, 313.15, Steps(-30, 40, 10, 1, 273.15)},
        {"seatemp.png", "Sea Temperature (\u00B0C)", kSeaTemperature, 243.15, 313.15, Steps(-30, 40, 10, 1, 273.15)},
        {"wind_kn.png", "Wind (kn)", kWind, 0, 32.7, Steps(0, 60, 10, kKnot)},
        {"wind_ms.png", "Wind (m/s)", kWind, 0, 32.7, Steps(0, 30, 5, 1)},
        {"wind_mph.png", "Wind (mph)", kWind, 0, 32.7, Steps(0, 70, 10, 0.44704)},
        {"wind_bft.png", "Wind (Beaufort)", kWind, 0, 32.7, bft},
        {"current.png", "Current (kn)", kCurrent, 0, 3, Steps(0, 5, 1, kKnot)},
        {"rain.png", "Rain/Snow (mm)", kPrecipitation, 0, 20, Steps(0, 20, 5, 1)},
        {"ice.png", "Ice Concentration (%)", kIceConcentration, 0, 100, Steps(0, 100, 25, 1)},
        {"clouds.png", "Cloud Cover (%)", kCloudCover, 0, 100, Steps(0, 100, 25, 1)},
        {"swell.png", "Swell Waves (m)", kSwellWaves, 0, 12, Steps(0, 12, 2, 1)},
        {"waves.png", "Total Waves (m)", kTotalWaves, 0, 12, Steps(0, 12, 2, 1)},
        {"waterlevel.png", "Water Level (m)", kWaterLevel, -1, 1, Steps(-1, 1, 0.5, 1)},
    };
}

// Leaves its bold font and black pen set on the painter, so callers choose their own font before
// drawing more text.
void Title(QPainter& p, const char* text)
{
    QFont font("Sans");
    font.setPixelSize(20);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(QRect(0, 10, kWidth, 30), Qt::AlignHCenter, QString::fromUtf8(text));
}

QImage Ramp(const Legend& legend)
{
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    Title(p, legend.title);
    const double span = legend.to - legend.from;
    // One vertical line a pixel column, its colour taken at the column's share of the range: for
    // pressure, x = 230 gives 96000 + 9000 * 210 / 420 = 100500. The range must not be empty,
    // since the marks below are divided by span.
    for (int x = kBarLeft; x < kBarRight; ++x) {
        const double value = legend.from + span * (x - kBarLeft) / (kBarRight - kBarLeft);
        p.setPen(ce::weather::areaColour(legend.weatherClass, value, 1.0));
        p.drawLine(x, kBarTop, x, kBarBottom);
    }
    // Drawn after the colours so that the frame stays visible; its right side falls on x = 440,
    // the column the loop leaves out.
    p.setPen(Qt::black);
    p.drawRect(kBarLeft, kBarTop, kBarRight - kBarLeft, kBarBottom - kBarTop);
    QFont font("Sans");
    font.setPixelSize(15);
    p.setFont(font);
    for (const Mark& m : legend.marks) {
        // Same scale as the columns, cut to a whole pixel: 1000 hPa is 4000 / 9000 * 420 = 186.67,
        // so its tick stands at 20 + 186 = 206.
        const int x = kBarLeft + int((m.base - legend.from) / span * (kBarRight - kBarLeft));
        p.drawLine(x, kBarBottom, x, kBarBottom + 8);
        p.drawText(QRect(x - 30, kBarBottom + 10, 60, 20), Qt::AlignHCenter, QString::fromStdString(m.text));
    }
    return image;
}

QImage Cyclones()
{
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    Title(p, "Cyclones");
    struct Row {
        QColor colour;
        const char* text;
    } rows[] = {{QColor(60, 150, 60), "Tropical depression: below 34 kn"},
                {QColor(230, 170, 40), "Tropical storm: 34 to 63 kn"},
                {QColor(210, 40, 40), "Hurricane, typhoon: 64 kn and more"}};
    QFont font("Sans");
    font.setPixelSize(16);
    p.setFont(font);
    int y = 60;
    // Rows start at 60, 100 and 140. A fourth would start at 180 and its 22 pixel text box would
    // run past the picture's height of 200.
    for (const Row& r : rows) {
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(r.colour);
        p.drawEllipse(QPoint(40, y + 10), 10, 10);
        p.drawText(QRect(64, y, kWidth - 70, 22), Qt::AlignVCenter, r.text);
        y += 40;
    }
    return image;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: weatherlegend <folder>\n");
        return 2;
    }
    // Qt needs the application object before text can be painted, so it comes before the first
    // picture.
    QGuiApplication app(argc, argv);
    const QString folder = QString::fromLocal8Bit(argv[1]) + "/";
    bool ok = true;
    // save stands before && ok so that a failed picture does not keep the later ones from being
    // drawn; ok still remembers the failure.
    for (const Legend& legend : Legends()) ok = Ramp(legend).save(folder + legend.file, "PNG") && ok;
    ok = Cyclones().save(folder + "cyclones.png", "PNG") && ok;
    if (!ok) std::fprintf(stderr, "weatherlegend: a picture could not be written into %s\n", argv[1]);
    return ok ? 0 : 1;
}
