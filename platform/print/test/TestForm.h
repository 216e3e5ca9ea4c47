#pragma once
// A report form of the four bands with a row number in each detail band: the test pages of the
// printing layer.

#include <set>

#include "platform/print/BandReport.h"

namespace korvan::print::test {

class TestForm : public BandReport {
public:
    explicit TestForm(int rows) : rows_(rows)
    {
        title.height = 360;
        title.labels = {&heading};
        header.kind = BandKind::ColumnHeader;
        header.height = 42;
        detail.kind = BandKind::Detail;
        detail.height = 16;
        detail.colour = Qt::red;
        detail.labels = {&cell};
        detail.shapes = {&rule};
        footer.kind = BandKind::PageFooter;
        footer.height = 15;
        footer.labels = {&pageNumber};
        heading.caption = "Test Report";
        heading.rect = {8, 5, 300, 20};
        cell.rect = {8, -1, 96, 17};
        rule.rect = {1, 14, 716, 1};
        pageNumber.rect = {8, -1, 705, 17};
        pageNumber.pageNumber = true;
        SetBands({&title, &header, &detail, &footer});
    }

    ReportBand title{BandKind::Title};
    ReportBand header, detail, footer;
    ReportLabel heading, cell, pageNumber;
    ReportShape rule;
    std::set<int> leftOut;  // rows whose detail band is not printed
    int layouts = 0;

protected:
    void BeforePrint() override
    {
        current_ = 0;
        ++layouts;
    }
    bool NeedData() override { return current_ < rows_; }
    bool DetailBeforePrint() override
    {
        if (leftOut.count(current_)) return false;
        cell.caption = QString("row %1").arg(current_);
        return true;
    }
    void DetailAfterPrint() override { ++current_; }

private:
    int rows_;
    int current_ = 0;
};

}  // namespace korvan::print::test
