#pragma once
// The report form: the "ENC Update Status Report" (over all charts the "Chart Update Status
// Report") on A4 with 10 mm margins, in four bands: the title block with the vessel, the update
// reference, the report date, the content and, with a route, its first and last point, and the
// chart status summary; the column header with the data server or database; one detail row per
// report row; the page number at the foot of each page. Positions are the form's design pixels
// (96 dpi); texts are Arial 10 points (bold captions, the title 12 points bold).
//
// Its colours: the text colour for every text and line, the band colour behind the title,
// detail and footer bands, the header colour behind the column header. Screen pages take the
// screen colour set, printed pages and PDFs the output colour set (black on white, header
// 0xF0F0F0).

#include <cstdint>
#include <string>

#include "apps/repolin/ReportChartsData.h"
#include "platform/print/BandReport.h"

namespace korvan::repolin {

// A colour in the platform's encoding, 0x00BBGGRR (red in the low byte).
using TColor = uint32_t;
inline constexpr TColor kBlack = 0x000000;
inline constexpr TColor kWhite = 0xFFFFFF;
inline constexpr TColor kHeaderGrey = 0xF0F0F0;
QColor ToQColor(TColor colour);

enum PreparedKind : int { kNotPrepared = 0, kPreparedForScreen = 1, kPreparedForOutput = 2 };

// The texts of a row's codes; empty for the code of no status or no action.
const char* StatusText(int32_t status);
const char* ActionText(int32_t action);

class TReportCharts : public print::BandReport {
public:
    TReportCharts();

    TReportChartsData Data;  // the copy it prints from
    int CurrentRow = 0;
    TColor TextColor = kBlack, BandColor = kWhite, HeaderColor = kHeaderGrey;
    TColor ScreenTextColor = kBlack, ScreenBandColor = kWhite, ScreenHeaderColor = kHeaderGrey;
    TColor OutputTextColor = kBlack, OutputBandColor = kWhite, OutputHeaderColor = kHeaderGrey;
    int PreparedFor = kNotPrepared;

    // Nothing when already prepared for that purpose and not forced; otherwise lays out every
    // page anew with the screen (or output) colour set.
    void PrepareForScreen(bool force);
    void PrepareForOutput(bool force);
    void ReleasePages();

    // Writes the report as a PDF through the converter (ReportPdf.cpp); false with the reason.
    bool ExportReportPdf(const std::string& destination, std::string& reason);

    // The bands, their labels and their lines, as the form names them.
    print::ReportBand ChartsTitleBand, ChartsColHeaderBand, ChartsDetailBand, ChartsPageFooterBand;
    print::ReportLabel QRTILabelTitle, QRTILabelVesselName, QRTILabelIdentifier, QRTILabelENCRefDate, QRTILabelReportDate,
        QRTILabelContent, QRTILabelStartWP, QRTILabelEndWP, QRTILabelChartStatusSum, QRTILabelChartStatus, QRTILabelCount,
        QRTILabelTotal, QRTILabelUpToDate, QRTILabelNotUpToDate, QRTILabelWithdrawn, QRTILabelUnknown;
    print::ReportLabel qrTIVesselName, qrTIIdentifier, qrTIENCRefDate, qrTIReportDate, qrTIContent, qrTIStartWP, qrTIEndWP,
        qrTITotal, qrTIUpToDate, qrTINotUpToDate, qrTIWithdrawn, qrTIUnknown;
    print::ReportLabel qrCHDataServer, qrCHCellName, qrCHEdition, qrCHUpdate, qrCHIssueDate, qrCHStatus, qrCHAction;
    print::ReportLabel qrCLCellName, qrCLEdition, qrCLUpdate, qrCLIssueDate, qrCLStatus, qrCLAction;
    print::ReportLabel QRPFSysPageNum;
    print::ReportShape QRCHshpTop, QRCHshpMid, QRCHshpBottom, QRCHshpSideLeft, QRCHshpSideRight, QRCHshpSide1, QRCHshpSide2,
        QRCHshpSide3, QRCHshpSide5, QRCHshpSide6;
    print::ReportShape QRCLshpSideLeft, QRCLshpSideRight, QRCLshpSide1, QRCLshpSide2, QRCLshpSide3, QRCLshpSide5, QRCLshpSide6,
        QRCLshpBottom;

    // The form's events.
    void QuickRepBeforePrint();
    bool QuickRepNeedData();
    bool ChartsDetailBandBeforePrint();
    void ChartsDetailBandAfterPrint();

protected:
    void BeforePrint() override { QuickRepBeforePrint(); }
    bool NeedData() override { return QuickRepNeedData(); }
    bool DetailBeforePrint() override { return ChartsDetailBandBeforePrint(); }
    void DetailAfterPrint() override { ChartsDetailBandAfterPrint(); }

private:
    void Prepare(TColor text, TColor band, TColor header, int purpose);
};

}  // namespace korvan::repolin
