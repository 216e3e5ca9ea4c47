#pragma once
// The binding of the chart report component's answer (outside/chartreport/ReportDocument.h):
// one class per element that holds elements, its values as members, read in one forward pass
// with the first error kept by the context. The reader takes the children in their fixed order
// (a required child missing is "String expected: <Name\n"), skips attributes it does not know,
// and accepts further elements of its own in SENC (between UpdateDate and DataProvider) and
// in PRODUCTSTXT (after UpdateDate), which it skips.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "xmlbinding/xmlBBase.h"
#include "xmlbinding/xmlBBuffer.h"
#include "xmlbinding/xmlBContext.h"

namespace korvan::repolin::ChartReportXml {

enum TypeCode : int32_t {
    kChartReport = 7801,
    kDatabase = 7802,
    kDataset = 7803,
    kSENC = 7804,
    kPRODUCTSTXT = 7805,
    kChartReportDate = 7806,
};

// ProductsTxtSpecified; 0 when empty (or a lone "N").
enum ProductsTxt : int32_t { kProductsUnset = 0, kProductsNo = 1, kProductsPartial = 2, kProductsFull = 3 };

class Element : public xmlb::xmlBBase {
public:
    // Writes "<name attributes>content</name>", the name being `tag` when given.
    void Print(xmlb::xmlBBuffer& buffer, std::string_view tag = {}, std::string_view endTag = {},
               int withType = 0) const override;
    // Reads the element from just after its start tag's name through its end tag `endTag`
    // ("</Name>"). Returns the context's error flag.
    virtual int Parse(xmlb::xmlBContext& context, std::string_view endTag);
    virtual void ParseContent(xmlb::xmlBContext& context) = 0;
    virtual void PrintContent(xmlb::xmlBBuffer& buffer) const = 0;

protected:
    explicit Element(int32_t typeCode) : xmlBBase(typeCode) {}
    virtual std::string_view Name() const = 0;
    // Reads the attributes up to ">" (not consumed); false after an error.
    virtual bool ReadAttributes(xmlb::xmlBContext& context);
    virtual void PrintAttributes(xmlb::xmlBBuffer&) const {}
};

class ChartReportDate final : public Element {
public:
    ChartReportDate() : Element(kChartReportDate) {}
    xmlb::xmlBBase* DeepClone(xmlb::xmlBBase* target = nullptr) const override;
    void ParseContent(xmlb::xmlBContext& context) override;
    void PrintContent(xmlb::xmlBBuffer& buffer) const override;

    std::optional<std::string> formatted;  // the date as shown, raw as written
    std::optional<std::string> content;    // normally yyyy-mm-dd

private:
    std::string_view Name() const override { return "ChartReportDate"; }
    bool ReadAttributes(xmlb::xmlBContext& context) override;
    void PrintAttributes(xmlb::xmlBBuffer& buffer) const override;
};

// What SENC and PRODUCTSTXT share: the edition and the update with their dates.
class CellVersion : public Element {
public:
    int32_t edition = 0;
    std::unique_ptr<ChartReportDate> editionDate;
    int32_t update = 0;
    std::unique_ptr<ChartReportDate> updateDate;  // optional in PRODUCTSTXT

protected:
    explicit CellVersion(int32_t typeCode) : Element(typeCode) {}
    // Edition, EditionDate, Update and UpdateDate in this order.
    void ParseVersion(xmlb::xmlBContext& context, bool updateDateRequired);
    void PrintVersion(xmlb::xmlBBuffer& buffer) const;
    void CopyVersionTo(CellVersion& target) const;
};

class SENC final : public CellVersion {
public:
    SENC() : CellVersion(kSENC) {}
    xmlb::xmlBBase* DeepClone(xmlb::xmlBBase* target = nullptr) const override;
    void ParseContent(xmlb::xmlBContext& context) override;
    void PrintContent(xmlb::xmlBBuffer& buffer) const override;

    std::optional<std::string> dataProvider;

private:
    std::string_view Name() const override { return "SENC"; }
};

class PRODUCTSTXT final : public CellVersion {
public:
    PRODUCTSTXT() : CellVersion(kPRODUCTSTXT) {}
    xmlb::xmlBBase* DeepClone(xmlb::xmlBBase* target = nullptr) const override;
    void ParseContent(xmlb::xmlBContext& context) override;
    void PrintContent(xmlb::xmlBBuffer& buffer) const override;

private:
    std::string_view Name() const override { return "PRODUCTSTXT"; }
};

class Dataset final : public Element {
public:
    Dataset() : Element(kDataset) {}
    xmlb::xmlBBase* DeepClone(xmlb::xmlBBase* target = nullptr) const override;
    void ParseContent(xmlb::xmlBContext& context) override;
    void PrintContent(xmlb::xmlBBuffer& buffer) const override;

    std::optional<std::string> name;
    std::unique_ptr<SENC> senc;                // optional
    std::unique_ptr<PRODUCTSTXT> productsTxt;  // optional

private:
    std::string_view Name() const override { return "Dataset"; }
};

class Database final : public Element {
public:
    Database() : Element(kDatabase) {}
    xmlb::xmlBBase* DeepClone(xmlb::xmlBBase* target = nullptr) const override;
    void ParseContent(xmlb::xmlBContext& context) override;
    void PrintContent(xmlb::xmlBBuffer& buffer) const override;

    int DatasetCount() const { return int(datasets.size()); }
    const Dataset* DatasetAt(int index) const { return index >= 0 && index < DatasetCount() ? datasets[size_t(index)].get() : nullptr; }

    std::optional<std::string> databaseName;
    int32_t databaseIssue = 0;
    std::unique_ptr<ChartReportDate> databaseDate;
    bool databaseImported = false;
    int32_t productsTxtSpecified = kProductsUnset;
    std::vector<std::unique_ptr<Dataset>> datasets;  // in document order

private:
    std::string_view Name() const override { return "Database"; }
};

class ChartReport final : public Element {
public:
    ChartReport() : Element(kChartReport) {}
    xmlb::xmlBBase* DeepClone(xmlb::xmlBBase* target = nullptr) const override;
    void ParseContent(xmlb::xmlBContext& context) override;
    void PrintContent(xmlb::xmlBBuffer& buffer) const override;

    std::unique_ptr<ChartReportDate> reportDate;
    std::unique_ptr<ChartReportDate> referenceDate;  // optional
    std::optional<std::string> publicationWeek;      // optional
    std::unique_ptr<Database> database;

private:
    std::string_view Name() const override { return "ChartReport"; }
};

// Makes the empty elements.
class ChartReportXmlFactory {
public:
    virtual ~ChartReportXmlFactory() = default;
    virtual ChartReport* CreateChartReport() { return new ChartReport; }
    virtual Database* CreateDatabase() { return new Database; }
    virtual Dataset* CreateDataset() { return new Dataset; }
    virtual SENC* CreateSENC() { return new SENC; }
    virtual PRODUCTSTXT* CreatePRODUCTSTXT() { return new PRODUCTSTXT; }
    virtual ChartReportDate* CreateChartReportDate() { return new ChartReportDate; }
};

// The parser front: one per program (ChartReportXmlAcceptor()).
class ChartReportXmlAcceptor_ {
public:
    ChartReportXmlAcceptor_();
    virtual ~ChartReportXmlAcceptor_();

    // Each reads its element from just after its start tag's name; none after an error.
    virtual std::unique_ptr<ChartReport> AcceptChartReport(xmlb::xmlBContext& context, std::string_view endTag);
    virtual std::unique_ptr<Database> AcceptDatabase(xmlb::xmlBContext& context, std::string_view endTag);
    virtual std::unique_ptr<Dataset> AcceptDataset(xmlb::xmlBContext& context, std::string_view endTag);
    virtual std::unique_ptr<SENC> AcceptSENC(xmlb::xmlBContext& context, std::string_view endTag);
    virtual std::unique_ptr<PRODUCTSTXT> AcceptPRODUCTSTXT(xmlb::xmlBContext& context, std::string_view endTag);
    virtual std::unique_ptr<ChartReportDate> AcceptChartReportDate(xmlb::xmlBContext& context, std::string_view endTag);

    // The document: leading white space, comments and declarations, then "<ChartReport" and the
    // whole root element; what follows it is not read. None when the context has recorded an
    // error (its text says what and where).
    virtual std::unique_ptr<ChartReport> ParseDocument(xmlb::xmlBContext& context);
    virtual std::unique_ptr<ChartReport> ParseAnyDocument(xmlb::xmlBContext& context) { return ParseDocument(context); }

    ChartReportXmlFactory& Factory() { return *factory_; }

private:
    std::unique_ptr<ChartReportXmlFactory> factory_;
};

ChartReportXmlAcceptor_& ChartReportXmlAcceptor();

}  // namespace korvan::repolin::ChartReportXml
