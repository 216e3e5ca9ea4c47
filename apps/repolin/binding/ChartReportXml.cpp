/*
 * Reads a chart report document into a tree of elements, writes such a tree back as XML and copies
 * it. ParseDocument finds the root, and from there the acceptor creates each element through its
 * factory and has it parse itself; its content parser calls the acceptor again for child elements.
 * Errors are kept in the shared context, not in the returned values, so parsers check it between
 * steps and stop at the first one. An element that fails is destroyed with what it had read, and
 * so are its parents, which leaves the caller a whole tree or null. Children are expected in a
 * fixed order, the same in which they are printed.
 */
#include "apps/repolin/binding/ChartReportXml.h"

#include "apps/repolin/binding/ChartReportXmlValues.h"
#include "xmlbinding/xmlBText.h"

namespace korvan::repolin::ChartReportXml {

using xmlb::xmlBBuffer;
using xmlb::xmlBContext;

namespace {

// Copies come from the same factory as the elements parsed through the shared acceptor.
ChartReportXmlFactory& Factory() { return ChartReportXmlAcceptor().Factory(); }

// The start and end tag texts of a child element.
struct Tags {
    // The start text stops before '>' because attributes may still follow the name.
    std::string_view start, end;  // "<Name", "</Name>"
};
constexpr Tags kEdition{"<Edition", "</Edition>"}, kEditionDate{"<EditionDate", "</EditionDate>"}, kUpdate{"<Update", "</Update>"},
    kUpdateDate{"<UpdateDate", "</UpdateDate>"}, kName{"<Name", "</Name>"}, kDatabaseName{"<DatabaseName", "</DatabaseName>"},
    kDatabaseIssue{"<DatabaseIssue", "</DatabaseIssue>"}, kDatabaseDate{"<DatabaseDate", "</DatabaseDate>"},
    kReportDate{"<ReportDate", "</ReportDate>"}, kReferenceDate{"<ReferenceDate", "</ReferenceDate>"};

// A required date child: its start tag, then the date through its end tag.
std::unique_ptr<ChartReportDate> RequiredDate(xmlBContext& context, Tags tags)
{
    if (!RequiredTag(context, tags.start)) return nullptr;
    return ChartReportXmlAcceptor().AcceptChartReportDate(context, tags.end);
}

// Null means either absent or failed to read; the context's error tells the two apart.
std::unique_ptr<ChartReportDate> OptionalDate(xmlBContext& context, Tags tags)
{
    if (!OptionalTag(context, tags.start)) return nullptr;
    return ChartReportXmlAcceptor().AcceptChartReportDate(context, tags.end);
}

std::optional<std::string> RequiredText(xmlBContext& context, Tags tags)
{
    if (!RequiredTag(context, tags.start)) return std::nullopt;
    return ReadTextElement(context, tags.end);
}

// A failure returns 0, which is also a valid number, so callers must ask the context for an error
// before they use it.
int32_t RequiredInt(xmlBContext& context, Tags tags)
{
    if (!RequiredTag(context, tags.start)) return 0;
    return ReadIntElement(context, tags.end);
}

// Elements of other kinds where the document may carry them.
void SkipOtherElements(xmlBContext& context, std::string_view before)
{
    // Stops at anything that is not a start tag, such as the parent's end tag, or at the `before`
    // element. With an empty `before` it passes over all remaining child elements.
    while (!context.SkipSpace() && AtStartTag(context)) {
        if (!before.empty() && context.MatchTag(before)) {
            // The match has moved past the tag text, so the position goes back by its length (13
            // for "<DataProvider") and the caller can match the tag itself.
            context.SetPos(context.GetPos() - int32_t(before.size()));
            return;
        }
        SkipElement(context);
    }
}

// Writes one element on one line, such as <Update>3</Update>.
void PrintValue(xmlBBuffer& buffer, std::string_view name, std::string_view value, bool escape = true)
{
    buffer.PutChar('<');
    buffer.PutString(name);
    buffer.PutChar('>');
    if (escape) xmlb::xmlBWriteEscaped(buffer, value);
    else buffer.PutString(value);
    buffer.PutString("</");
    buffer.PutString(name);
    buffer.PutChar('>');
    buffer.NewLine();
}

// An unset text writes nothing, while a set but empty one writes an empty element, so the
// difference survives in the document.
void PrintText(xmlBBuffer& buffer, std::string_view name, const std::optional<std::string>& text)
{
    if (text) PrintValue(buffer, name, *text);
}

// The parent supplies the tag, because one type can appear under several names, as ChartReportDate
// does.
void PrintChild(xmlBBuffer& buffer, std::string_view name, const Element* child)
{
    if (child) child->Print(buffer, name);
}

// DeepClone without a target returns a new element that the caller owns; the unique_ptr takes it
// over here.
std::unique_ptr<ChartReportDate> CloneDate(const std::unique_ptr<ChartReportDate>& date)
{
    return date ? std::unique_ptr<ChartReportDate>(static_cast<ChartReportDate*>(date->DeepClone())) : nullptr;
}

// The target of a deep copy: the given one, or a new element from the factory.
template <class T>
T* CloneTarget(xmlb::xmlBBase* target, T* (ChartReportXmlFactory::*create)())
{
    // The cast is unchecked: a given target must really be a T. It stays in its owner's hands,
    // whereas a created element passes to the caller.
    T* out = target ? static_cast<T*>(target) : (Factory().*create)();
    return out;
}

}  // namespace

// ---- Element ----

void Element::Print(xmlBBuffer& buffer, std::string_view tag, std::string_view, int) const
{
    // Without a tag the element goes by its own name, as the datasets of a database do.
    const std::string_view name = tag.empty() ? Name() : tag;
    buffer.PutChar('<');
    buffer.PutString(name);
    PrintAttributes(buffer);
    buffer.PutChar('>');
    // Elements with children begin their content with a line break; a date does not, so no white
    // space gets into its text.
    PrintContent(buffer);
    buffer.PutString("</");
    buffer.PutString(name);
    buffer.PutChar('>');
    buffer.NewLine();
}

// Expects the context just behind the tag's name, which the caller has matched. Reads attributes,
// '>', content and end tag in that order. A self-closing tag is refused, since '/' is neither an
// attribute nor the expected '>'.
int Element::Parse(xmlBContext& context, std::string_view endTag)
{
    if (!ReadAttributes(context)) return context.ErrorFlag();
    if (context.Current() != '>') {
        if (!TextEnded(context)) context.SetErrorF("Char expected: %c\n", '>');
        return context.ErrorFlag();
    }
    context.Advance();
    ParseContent(context);
    // After a content error the position is somewhere inside the element, so looking for the end
    // tag would make no sense.
    if (!context.HasError()) EndTag(context, endTag);
    return context.ErrorFlag();
}

// The default for elements without attributes of their own: whatever attributes are there get
// skipped, up to the first character that cannot start one.
bool Element::ReadAttributes(xmlBContext& context)
{
    for (;;) {
        if (context.SkipSpace()) return false;
        if (!IsLetterOrDigit(context.Current())) return true;
        if (!SkipAttribute(context)) return false;
    }
}

// ---- ChartReportDate ----

bool ChartReportDate::ReadAttributes(xmlBContext& context)
{
    // Tracks what this tag has shown so far, apart from `formatted` itself, so a value the element
    // already held does not count as a duplicate.
    bool read = false;
    for (;;) {
        if (context.SkipSpace()) return false;
        if (context.MatchString("formatted=")) {
            if (read) {
                context.SetError("Duplicate attribute: formatted");
                return false;
            }
            // Either kind of quote may open the value; the same one must close it, so the other
            // kind may occur inside.
            const char quote = context.Current();
            if (quote != '"' && quote != '\'') {
                context.SetError("Quote expected");
                return false;
            }
            context.Advance();
            std::string value = context.ReadAttributeValue(-1, quote);
            if (context.HasError()) return false;
            // Steps over the closing quote, at which the value ended.
            context.Advance();
            formatted = std::move(value);
            read = true;
            continue;
        }
        if (!IsLetterOrDigit(context.Current())) break;
        if (!SkipAttribute(context)) return false;
    }
    // One date without this attribute fails the whole document, as the error passes up through all
    // parents.
    if (!read) {
        context.SetError("Mandatory attribute missing: formatted in ChartReportDate");
        return false;
    }
    return true;
}

void ChartReportDate::ParseContent(xmlBContext& context) { content = ReadText(context); }

void ChartReportDate::PrintAttributes(xmlBBuffer& buffer) const
{
    // An unset value leaves the attribute out, but ReadAttributes demands it: a date built in code
    // needs `formatted` set if its output is to be read back.
    if (!formatted) return;
    // The value is read raw: it is written raw, between quotes it does not hold.
    const char quote = formatted->find('"') == std::string::npos ? '"' : '\'';
    buffer.PutString(" formatted=");
    buffer.PutChar(quote);
    buffer.PutString(*formatted);
    buffer.PutChar(quote);
}

void ChartReportDate::PrintContent(xmlBBuffer& buffer) const
{
    if (content) xmlb::xmlBWriteEscaped(buffer, *content);
}

xmlb::xmlBBase* ChartReportDate::DeepClone(xmlb::xmlBBase* target) const
{
    auto* out = CloneTarget(target, &ChartReportXmlFactory::CreateChartReportDate);
    out->formatted = formatted;
    out->content = content;
    return out;
}

// ---- SENC and PRODUCTSTXT ----

void CellVersion::ParseVersion(xmlBContext& context, bool updateDateRequired)
{
    // The order is fixed: edition, its date, update, its date. The check after each step keeps a
    // later read from starting at a wrong position.
    edition = RequiredInt(context, kEdition);
    if (context.HasError()) return;
    editionDate = RequiredDate(context, kEditionDate);
    if (context.HasError()) return;
    update = RequiredInt(context, kUpdate);
    if (context.HasError()) return;
    // SENC passes true and PRODUCTSTXT false, so an absent update date is an error in the former
    // and a null pointer in the latter.
    updateDate = updateDateRequired ? RequiredDate(context, kUpdateDate) : OptionalDate(context, kUpdateDate);
}

void CellVersion::PrintVersion(xmlBBuffer& buffer) const
{
    buffer.NewLine();
    PrintValue(buffer, "Edition", std::to_string(edition));
    PrintChild(buffer, "EditionDate", editionDate.get());
    PrintValue(buffer, "Update", std::to_string(update));
    PrintChild(buffer, "UpdateDate", updateDate.get());
}

// Dates are cloned, not shared, so both elements own theirs; dates the target held before are
// freed by the assignment.
void CellVersion::CopyVersionTo(CellVersion& target) const
{
    target.edition = edition;
    target.editionDate = CloneDate(editionDate);
    target.update = update;
    target.updateDate = CloneDate(updateDate);
}

void SENC::ParseContent(xmlBContext& context)
{
    ParseVersion(context, true);
    if (context.HasError()) return;
    // Unknown elements may stand between the version and the provider. If there is no provider,
    // this runs up to the end tag and dataProvider stays unset.
    SkipOtherElements(context, "<DataProvider");
    if (!context.HasError() && OptionalTag(context, "<DataProvider")) dataProvider = ReadTextElement(context, "</DataProvider>");
}

void SENC::PrintContent(xmlBBuffer& buffer) const
{
    PrintVersion(buffer);
    PrintText(buffer, "DataProvider", dataProvider);
}

xmlb::xmlBBase* SENC::DeepClone(xmlb::xmlBBase* target) const
{
    auto* out = CloneTarget(target, &ChartReportXmlFactory::CreateSENC);
    CopyVersionTo(*out);
    out->dataProvider = dataProvider;
    return out;
}

void PRODUCTSTXT::ParseContent(xmlBContext& context)
{
    ParseVersion(context, false);
    // No further child is wanted here, so everything up to the end tag is skipped.
    if (!context.HasError()) SkipOtherElements(context, {});
}

void PRODUCTSTXT::PrintContent(xmlBBuffer& buffer) const { PrintVersion(buffer); }

xmlb::xmlBBase* PRODUCTSTXT::DeepClone(xmlb::xmlBBase* target) const
{
    auto* out = CloneTarget(target, &ChartReportXmlFactory::CreatePRODUCTSTXT);
    CopyVersionTo(*out);
    return out;
}

// ---- Dataset ----

void Dataset::ParseContent(xmlBContext& context)
{
    // Only the name is required. SENC has to come before PRODUCTSTXT: in the reverse order the
    // SENC tag would still be unread when the end tag is due.
    name = RequiredText(context, kName);
    if (context.HasError()) return;
    if (OptionalTag(context, "<SENC")) senc = ChartReportXmlAcceptor().AcceptSENC(context, "</SENC>");
    // A failed SENC comes back as null, just like an absent one, so the error has to be checked
    // before going on.
    if (context.HasError()) return;
    if (OptionalTag(context, "<PRODUCTSTXT")) productsTxt = ChartReportXmlAcceptor().AcceptPRODUCTSTXT(context, "</PRODUCTSTXT>");
}

void Dataset::PrintContent(xmlBBuffer& buffer) const
{
    buffer.NewLine();
    PrintText(buffer, "Name", name);
    PrintChild(buffer, "SENC", senc.get());
    PrintChild(buffer, "PRODUCTSTXT", productsTxt.get());
}

xmlb::xmlBBase* Dataset::DeepClone(xmlb::xmlBBase* target) const
{
    auto* out = CloneTarget(target, &ChartReportXmlFactory::CreateDataset);
    out->name = name;
    // A missing part also clears the one a reused target may hold.
    out->senc.reset(senc ? static_cast<SENC*>(senc->DeepClone()) : nullptr);
    out->productsTxt.reset(productsTxt ? static_cast<PRODUCTSTXT*>(productsTxt->DeepClone()) : nullptr);
    return out;
}

// ---- Database ----

void Database::ParseContent(xmlBContext& context)
{
    databaseName = RequiredText(context, kDatabaseName);
    if (context.HasError()) return;
    databaseIssue = RequiredInt(context, kDatabaseIssue);
    if (context.HasError()) return;
    databaseDate = RequiredDate(context, kDatabaseDate);
    if (context.HasError()) return;
    if (!RequiredTag(context, "<DatabaseImported")) return;
    databaseImported = ReadBoolElement(context, "</DatabaseImported>");
    if (context.HasError()) return;
    if (!RequiredTag(context, "<ProductsTxtSpecified")) return;
    // No separate check follows, because the loop condition tests for an error before it looks for
    // a dataset.
    productsTxtSpecified = ReadProductsTxtElement(context, "</ProductsTxtSpecified>");
    while (!context.HasError() && OptionalTag(context, "<Dataset")) {
        std::unique_ptr<Dataset> set = ChartReportXmlAcceptor().AcceptDataset(context, "</Dataset>");
        // A failed dataset is null and is not stored; the error then ends the loop.
        if (set) datasets.push_back(std::move(set));
    }
}

void Database::PrintContent(xmlBBuffer& buffer) const
{
    // Indexed by the value itself, so the texts must keep the order of the values: 2 prints
    // PARTIAL. The range check below turns a value outside the table into an empty element instead
    // of reading past the array.
    static constexpr const char* kProducts[] = {"", "NO", "PARTIAL", "FULL"};
    buffer.NewLine();
    PrintText(buffer, "DatabaseName", databaseName);
    PrintValue(buffer, "DatabaseIssue", std::to_string(databaseIssue));
    PrintChild(buffer, "DatabaseDate", databaseDate.get());
    PrintValue(buffer, "DatabaseImported", databaseImported ? "TRUE" : "FALSE");
    PrintValue(buffer, "ProductsTxtSpecified",
               productsTxtSpecified >= kProductsUnset && productsTxtSpecified <= kProductsFull ? kProducts[productsTxtSpecified] : "");
    for (const auto& set : datasets) set->Print(buffer);
}

xmlb::xmlBBase* Database::DeepClone(xmlb::xmlBBase* target) const
{
    auto* out = CloneTarget(target, &ChartReportXmlFactory::CreateDatabase);
    out->databaseName = databaseName;
    out->databaseIssue = databaseIssue;
    out->databaseDate = CloneDate(databaseDate);
    out->databaseImported = databaseImported;
    out->productsTxtSpecified = productsTxtSpecified;
    // Without this the copies would be added to the datasets of a reused target. It also means
    // that the target must be another element than the source.
    out->datasets.clear();
    for (const auto& set : datasets) out->datasets.emplace_back(static_cast<Dataset*>(set->DeepClone()));
    return out;
}

// ---- ChartReport ----

void ChartReport::ParseContent(xmlBContext& context)
{
    // Report date and database are required, reference date and publication week may be absent;
    // but those present must come in this order.
    reportDate = RequiredDate(context, kReportDate);
    if (context.HasError()) return;
    referenceDate = OptionalDate(context, kReferenceDate);
    if (context.HasError()) return;
    if (OptionalTag(context, "<PublicationWeek")) publicationWeek = ReadTextElement(context, "</PublicationWeek>");
    if (context.HasError()) return;
    if (!RequiredTag(context, "<Database")) return;
    database = ChartReportXmlAcceptor().AcceptDatabase(context, "</Database>");
}

void ChartReport::PrintContent(xmlBBuffer& buffer) const
{
    buffer.NewLine();
    PrintChild(buffer, "ReportDate", reportDate.get());
    PrintChild(buffer, "ReferenceDate", referenceDate.get());
    PrintText(buffer, "PublicationWeek", publicationWeek);
    PrintChild(buffer, "Database", database.get());
}

xmlb::xmlBBase* ChartReport::DeepClone(xmlb::xmlBBase* target) const
{
    auto* out = CloneTarget(target, &ChartReportXmlFactory::CreateChartReport);
    out->reportDate = CloneDate(reportDate);
    out->referenceDate = CloneDate(referenceDate);
    out->publicationWeek = publicationWeek;
    out->database.reset(database ? static_cast<Database*>(database->DeepClone()) : nullptr);
    return out;
}

// ---- acceptor ----

namespace {

// Makes, reads, and destroys again on error: a failed read yields no element.
template <class T>
std::unique_ptr<T> Accept(T* created, xmlBContext& context, std::string_view endTag)
{
    // Ownership is taken before parsing, so both the early return and an exception destroy the
    // element and the children it has gathered.
    std::unique_ptr<T> element(created);
    if (!element) return nullptr;
    // The returned flag is not needed, as the context holds the error that the next line asks for.
    element->Parse(context, endTag);
    if (context.HasError()) return nullptr;
    return element;
}

}  // namespace

ChartReportXmlAcceptor_::ChartReportXmlAcceptor_() : factory_(std::make_unique<ChartReportXmlFactory>()) {}
// Destroying the unique_ptr needs the factory's complete type, which is known here.
ChartReportXmlAcceptor_::~ChartReportXmlAcceptor_() = default;

// Like the accept methods below, it expects the start tag's name to be consumed already and passes
// ownership of the result to the caller.
std::unique_ptr<ChartReport> ChartReportXmlAcceptor_::AcceptChartReport(xmlBContext& c, std::string_view endTag)
{
    return Accept(factory_->CreateChartReport(), c, endTag);
}
std::unique_ptr<Database> ChartReportXmlAcceptor_::AcceptDatabase(xmlBContext& c, std::string_view endTag)
{
    return Accept(factory_->CreateDatabase(), c, endTag);
}
std::unique_ptr<Dataset> ChartReportXmlAcceptor_::AcceptDataset(xmlBContext& c, std::string_view endTag)
{
    return Accept(factory_->CreateDataset(), c, endTag);
}
std::unique_ptr<SENC> ChartReportXmlAcceptor_::AcceptSENC(xmlBContext& c, std::string_view endTag)
{
    return Accept(factory_->CreateSENC(), c, endTag);
}
std::unique_ptr<PRODUCTSTXT> ChartReportXmlAcceptor_::AcceptPRODUCTSTXT(xmlBContext& c, std::string_view endTag)
{
    return Accept(factory_->CreatePRODUCTSTXT(), c, endTag);
}
std::unique_ptr<ChartReportDate> ChartReportXmlAcceptor_::AcceptChartReportDate(xmlBContext& c, std::string_view endTag)
{
    return Accept(factory_->CreateChartReportDate(), c, endTag);
}

// Null means failure, with the reason in the context. Reading ends with the root's end tag; what
// follows is not looked at here.
std::unique_ptr<ChartReport> ChartReportXmlAcceptor_::ParseDocument(xmlBContext& context)
{
    if (!RequiredTag(context, "<ChartReport")) return nullptr;
    return AcceptChartReport(context, "</ChartReport>");
}

// Created on the first call and then shared. Nested elements are always accepted through this
// instance, even when the root was read through another acceptor.
ChartReportXmlAcceptor_& ChartReportXmlAcceptor()
{
    static ChartReportXmlAcceptor_ acceptor;
    return acceptor;
}

}  // namespace korvan::repolin::ChartReportXml
