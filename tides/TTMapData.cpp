/*
 * Fills the chart's station records from one station's prediction element and turns them into the
 * short text shown beside the symbol. Init copies the values it needs, and GetText formats them
 * later with the record's station, giving an empty text if formatting throws.
 */
#include "tides/TTMapData.h"

#include <exception>

#include "tides/TTFormat.h"
#include "tides/xml/TotalTideXMLPredictions.h"

namespace korvan::tides {

bool TTMapTideData::Init(const TotalTideXML::TidePredictionType* element, bool, bool, bool)
{
    if (!element) return false;
    // Missing heights or events leave the matching fields as they were, and the element still
    // counts as accepted.
    if (const auto* heights = element->GetHeights(0); heights && heights->GetTideHeightCount() > 0) {
        const TotalTideXML::TideHeightType& first = *heights->GetTideHeight(0);
        TTHeightData sample;
        sample.Fill(&first);
        Time = sample.Time;
        Height = sample.Height;
        // The sample's time is taken even when it carries no height, but only a height that is
        // present makes the text appear.
        if (first.Height) HeightValid = true;
    }
    if (const auto* events = element->GetEvents(0); events && events->GetEventCount() > 0)
        NextEvent.Fill(events->GetEvent(0));
    return true;
}

std::string TTMapTideData::GetText() const
{
    try {
        if (!HeightValid) return {};
        return FormatHeightText(Height, NextEvent.HeightValidity == 2) + ", " + FormatTimeText(Time, Station, false, true);
    } catch (const std::exception&) {
        return {};
    }
}

bool TTMapStreamData::Init(const TotalTideXML::TidePredictionType* element, bool, bool, bool)
{
    if (!element) return false;
    if (const auto* rates = element->GetRates(0); rates && rates->GetRateCount() > 0) {
        TTRateData sample;
        sample.Fill(rates->GetRate(0));
        Time = sample.Time;
        Rate = sample.Rate;
        Direction = sample.Direction;
    }
    return true;
}

std::string TTMapStreamData::GetText() const
{
    try {
        // Both must be 0 to hide the text: a rate of 0 with direction 90 is still shown.
        if (Rate == 0.0 && Direction == 0.0) return {};
        return FormatRateText(Rate) + ", " + FormatDirectionText(Direction) + ", " + FormatTimeText(Time, Station, false, true);
    } catch (const std::exception&) {
        return {};
    }
}

}  // namespace korvan::tides
