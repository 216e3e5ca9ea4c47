/*
 * Takes in TriNav data in two forms and treats each differently. Single vertices go through
 * UpdateItem() to manager_, which Paint() later draws on the overlay. Complete lines go through
 * StoreLine() into the mariner object store as line objects, and receivedLines_ remembers their
 * ends and object ids so that a repeat is not stored twice.
 */
#include "mainwindow/links/navtools/ForTriNav.h"

#include <QRadioButton>
#include <QToolButton>

#include <algorithm>

#include "core/colours/ColourArithmetic.h"
#include "core/colours/ColourScheme.h"
#include "core/settings/IniGlobals.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/links/navtools/OverlayChartOfCanvas.h"
#include "mainwindow/links/overlay/ForMarinerObjects.h"
#include "objects/StoreRecords.h"
#include "objects/TDbObj.h"
#include "overlay/objects/ObjectStoreWrites.h"
#include "platform/win/Trace.h"
#include "sentences/equipment/EquipmentSentences.h"

namespace korvan::mainwindow {
namespace {

constexpr const char* kObjectName = "TriNavOfWindow";
constexpr int kReceivedLineType = 4;  // the line type new lines take while a received one is stored

// Rounds to the nearest single-precision value and widens it again: 0.1 comes back as about
// 0.1000000015.
double AsFloat(double value) { return double(static_cast<float>(value)); }

}  // namespace

TriNavOfWindow::TriNavOfWindow(TForm1& form) : QObject(&form), form_(form) { setObjectName(kObjectName); }

TriNavOfWindow* TriNavOf(TForm1& form)
{
    return form.findChild<TriNavOfWindow*>(QString::fromLatin1(kObjectName), Qt::FindDirectChildrenOnly);
}

void TriNavOfWindow::UpdateItem(const sentences::TriNavItem& item)
{
    const bool path = item.kind != 0;
    // A kind other than 0 is a path: it takes its own type letter, an empty name and number 1,
    // whatever itemNumber says. Kind 0 with itemNumber 3 gives mark letter 'X', the item's name
    // and number 3.
    manager_.UpdateItem({.path = path,
                         .markLetter = path ? item.typeLetter : 'X',
                         .name = path ? std::string() : item.name,
                         .number = path ? 1 : item.itemNumber,
                         .index = item.vertexIndex,
                         .count = item.vertexCount,
                         .segmentLetter = item.letter,
                         .latitude = AsFloat(item.values[0]),
                         .longitude = AsFloat(item.values[1]),
                         .arcSense = AsFloat(item.values[2]),
                         .centreLatitude = AsFloat(item.values[3]),
                         .centreLongitude = AsFloat(item.values[4])});
}

void TriNavOfWindow::StoreLine(ce::GeoPoint from, ce::GeoPoint to)
{
    MarinerObjects* objects = form_.MarinerObjectStore();
    if (objects == nullptr || !objects->open) {
        // The line is dropped, not queued; it can be stored only if it is sent again once the
        // store is open.
        win::LogError("TriNavOfWindow::StoreLine", "a TriNav line arrived while the object store is closed");
        return;
    }
    // A transmission repeated: its line is in the store already.
    const auto same = [&](const ReceivedLine& line) { return line.from == from && line.to == to; };
    // Both ends must match exactly and in the same order, so the same line sent from its other end
    // counts as a new one.
    if (const auto known = std::find_if(receivedLines_.begin(), receivedLines_.end(), same); known != receivedLines_.end()) {
        objects::IdRecord header;
        if (objects->store.ReadHeader(objects::kKindLine, known->objectId, header) == 0) return;
        receivedLines_.erase(known);  // deleted meanwhile: stored afresh
    }
    overlay::StoreDrawingState& drawing = objects->window.drawing;
    // drawing refers to the live state that the officer's own drawing uses, so a copy is kept
    // while the fields below are changed for the received line.
    const overlay::StoreDrawingState officers = drawing;
    drawing.drawingColour = kReceivedLineType;
    drawing.polygonTool = false;
    drawing.drawingMode = 0;
    drawing.pointNumber = 1;
    if (objects->writes.StoreObjectPoint(from, objects::kKindLine, false)) {
        drawing.pointNumber = 2;
        // The line is remembered only when both points were stored, and its id is read before the
        // state is put back.
        if (objects->writes.StoreObjectPoint(to, objects::kKindLine, false))
            receivedLines_.push_back({from, to, drawing.currentObjectId});
    }
    // Reached on failure as well as success; a return added above it would leave the officer's
    // drawing with the received line's settings.
    drawing = officers;
}

void TriNavOfWindow::Paint(overlay::OverlayCanvas& on, bool)
{
    const bool standard = form_.rbStd != nullptr && form_.rbStd->isChecked();
    const bool ownSymbols = form_.SymbolBtn != nullptr && form_.SymbolBtn->isChecked();
    // A missing rbStd counts as not standard, but a missing SymbolBtn counts as unchecked and
    // nothing is drawn.
    if (!core::IniGlobals.new_trinav_format || standard || !ownSymbols) return;
    const core::SampleColours& samples = core::CurrentColours().samples;
    const OverlayChartOfCanvas chart(on);
    manager_.Paint(&on.canvas, chart,
                   {core::ToQColor(samples.yellow), core::ToQColor(samples.blue), core::ToQColor(samples.green)});
}

}  // namespace korvan::mainwindow
