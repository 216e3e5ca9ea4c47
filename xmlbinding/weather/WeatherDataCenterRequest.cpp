/*
 * Binds the data centre's request document: a root with an optional Admin part and repeated
 * SentRequest elements, which in turn hold products. Most of it is described by constant tables of
 * attributes and children. Admin is the exception, as its children are plain text elements that
 * its own methods read, print and copy. Those methods share one table of names and members, and
 * reading errors are collected in the context, which is checked after each child.
 */
#include "xmlbinding/weather/WeatherDataCenterRequest.h"

#include <string>

#include "xmlbinding/weather/WeatherDescriptions.h"

namespace korvan::xmlb::weather {

using namespace descriptions;
using A = WeatherxmlAcceptor_;
using F = WeatherxmlFactory;
using R = Weather_Req_SentRequest_New;

namespace {


// A flagged entry names two members, the value and its has... flag, so that a State of 0 can be
// told from no State at all.
constexpr AttributeDescription kRequestAttributes[] = {
    Text<&R::Type>("Type", M),
    Text<&R::SendTime>("SendTime", M),
    Text<&R::id>("id", M),
    FlaggedInt<&R::Percentage, &R::hasPercentage>("Percentage"),
    Text<&R::Error>("Error"),
    FlaggedInt<&R::State, &R::hasState>("State"),
    FlaggedText<&R::ScheduledTime, &R::hasScheduledTime>("ScheduledTime"),
    FlaggedText<&R::StartDate, &R::hasStartDate>("StartDate"),
    FlaggedInt<&R::RequestID, &R::hasRequestID>("RequestID"),
    FlaggedText<&R::HistoricalDate, &R::hasHistoricalDate>("HistoricalDate"),
    FlaggedText<&R::Format, &R::hasFormat>("Format"),
};

constexpr ChildDescription kRequestChildren[] = {
    {"<Product", ChildKind::Repeated, 0, &AcceptChild<&A::AcceptWeather_Req_Product>},
};

constexpr AttributeDescription kMainAttributes[] = {
    Text<&Weather_Req_Main_New::xmlnsXsi>("xmlns:xsi"),
    Text<&Weather_Req_Main_New::xsiNoNamespaceSchemaLocation>("xsi:noNamespaceSchemaLocation"),
};

// The optional Admin entry also names hasAdmin, the member that goes with its presence. The
// repeated SentRequest entry has no such member and leaves that place at its default.
constexpr ChildDescription kMainChildren[] = {
    {"<Admin", ChildKind::Optional, 0, &AcceptChild<&A::AcceptWeather_Req_Admin>,
     &Member<&Weather_Req_Main_New::hasAdmin>},
    {"<SentRequest", ChildKind::Repeated, 1, &AcceptChild<&A::AcceptWeather_Req_SentRequest_New>},
};

// The text children of "Admin", in their fixed order.
struct AdminText {
    std::string_view name;
    // A pointer to a member rather than to a string, so that one constant table serves every Admin
    // object through this->*member.
    std::optional<std::string> Weather_Req_Admin::*member;
};
// ParseContent asks for each of these tags in this order, PrintContent writes them in the same
// order and CopyExtraTo copies them. A new row therefore changes all three, and makes the new
// element required on reading.
constexpr AdminText kAdminTexts[] = {
    {"SystemId", &Weather_Req_Admin::SystemId},   {"OSName", &Weather_Req_Admin::OSName},
    {"OSVersion", &Weather_Req_Admin::OSVersion}, {"SWName", &Weather_Req_Admin::SWName},
    {"SWVersion", &Weather_Req_Admin::SWVersion}, {"Protocol", &Weather_Req_Admin::Protocol},
};
// Kept out of the table because it may be absent and because it comes after AttachmentMaxSize.
constexpr AdminText kCreatedDate = {"CreatedDate", &Weather_Req_Admin::CreatedDate};

std::string EndTag(std::string_view name) { return "</" + std::string(name) + ">"; }

// After the start tag's name: attributes skipped, then "/>" (the text stays none) or ">",
// character data kept as written, and the end tag.
void ReadTextChild(xmlBContext& context, std::string_view name, std::optional<std::string>& text)
{
    if (WeatherElement::SkipAttributes(context)) return;
    // With <OSName/> the text is left untouched, whereas <OSName></OSName> goes on and assigns
    // what ReadText returns.
    if (context.Current() == '/') {
        context.Advance();
        if (context.Current() == '>') context.Advance();
        else context.SetErrorF("Char expected: %c\n", '>');
        return;
    }
    if (context.Current() != '>') {
        context.SetErrorF("Char expected: %c\n", '>');
        return;
    }
    context.Advance();
    // The text is assigned before the end tag is checked. If that tag is wrong, the member is
    // already set and the error in the context tells the caller not to go on.
    text = WeatherxmlAcceptor_::ReadText(context, 0, 0, TextMode::Keep);
    if (context.SkipSpace()) return;
    // The string is held in a variable because the error message needs it too.
    const std::string end = EndTag(name);
    if (!context.MatchString(end)) context.SetErrorF("String expected: %s\n", end.c_str());
}

void PrintTextChild(xmlBBuffer& buffer, std::string_view name, const std::optional<std::string>& text)
{
    // The tags are written even when there is no text, so an element read as <OSName/> is printed
    // as <OSName></OSName>.
    buffer.PutChar('<');
    buffer.PutString(name);
    buffer.PutChar('>');
    if (text) WeatherxmlAcceptor_::WriteEscaped(buffer, *text);
    buffer.PutString(EndTag(name));
}

}  // namespace

const ElementDescription Weather_Req_Product::kDescription = {
    "Product", "Weather_Req_Product", "Weather_Req_Product", kWeather_Req_Product, false, false,
    kRequestedProductAttributes, kRequestedProductChildren, &CreateElement<&F::CreateWeather_Req_Product>};
const ElementDescription Weather_Req_SentRequest_New::kDescription = {
    "SentRequest", "Weather_Req_SentRequest_New", "SentRequest_New", kWeather_Req_SentRequest_New, true,
    false, kRequestAttributes, kRequestChildren, &CreateElement<&F::CreateWeather_Req_SentRequest_New>};
// The attribute and child lists are empty because ParseContent and PrintContent below handle the
// content. A new child of Admin belongs there, not in a child table.
const ElementDescription Weather_Req_Admin::kDescription = {
    "Admin", "Weather_Req_Admin", "Admin", kWeather_Req_Admin, false, false,
    {}, {}, &CreateElement<&F::CreateWeather_Req_Admin>};
const ElementDescription Weather_Req_Main_New::kDescription = {
    "DataCenter_Requests", "Weather_Req_Main_New", "DataCenter_Requests", kWeather_Req_Main_New, false,
    false, kMainAttributes, kMainChildren, &CreateElement<&F::CreateWeather_Req_Main_New>};

// The description of this class goes through the Weather_Req_ProductContent base, so the product
// appears under its own tag while its content comes from that base.
Weather_Req_Product::Weather_Req_Product() : Weather_Req_ProductContent(kDescription) {}
Weather_Req_SentRequest_New::Weather_Req_SentRequest_New() : WeatherElement(kDescription) {}
Weather_Req_Admin::Weather_Req_Admin() : WeatherElement(kDescription) {}
Weather_Req_Main_New::Weather_Req_Main_New() : WeatherRootElement(kDescription) {}

// Reads the children in one fixed order and stops at the first problem. What was read up to then
// stays in the members, and the caller has to look at the context for the error.
void Weather_Req_Admin::ParseContent(xmlBContext& context)
{
    if (context.SkipSpace()) return;
    for (const AdminText& child : kAdminTexts) {
        const std::string tag = "<" + std::string(child.name);
        // The tag is matched up to its name only; ReadTextChild carries on from there with
        // attributes, text and end tag. A missing tag ends the whole parse.
        if (!context.MatchRequiredTag(tag)) return;
        ReadTextChild(context, child.name, this->*child.member);
        if (context.HasError() || context.SkipSpace()) return;
    }
    // This child may be absent, in which case reading goes straight on to CreatedDate. Its place
    // is fixed all the same, between the required texts and CreatedDate.
    if (context.MatchTag("<AttachmentMaxSize")) {
        if (SkipAttributes(context)) return;
        // A self-closed element keeps the value AttachmentMaxSize had before.
        if (context.Current() == '/') {
            context.Advance();
            if (context.Current() == '>') context.Advance();
            else context.SetErrorF("Char expected: %c\n", '>');
        } else if (context.Current() != '>') {
            context.SetErrorF("Char expected: %c\n", '>');
        } else {
            context.Advance();
            if (context.SkipSpace()) return;
            // Space is skipped on both sides of the number, so <AttachmentMaxSize> 500
            // </AttachmentMaxSize> gives 500.
            AttachmentMaxSize = context.ReadInt();
            if (context.SkipSpace()) return;
            if (!context.MatchString("</AttachmentMaxSize>"))
                context.SetErrorF("String expected: %s\n", "</AttachmentMaxSize>");
        }
        // Errors from all the branches above are caught here, before CreatedDate is tried.
        if (context.HasError() || context.SkipSpace()) return;
    }
    if (context.MatchTag("<CreatedDate")) {
        ReadTextChild(context, kCreatedDate.name, CreatedDate);
        // Nothing is read after this, so the result of SkipSpace is not needed.
        context.SkipSpace();
    }
}

// Writes the children in the order ParseContent expects, so that the output can be read back.
void Weather_Req_Admin::PrintContent(xmlBBuffer& buffer) const
{
    for (const AdminText& child : kAdminTexts) PrintTextChild(buffer, child.name, this->*child.member);
    // 0 stands for no limit given: the element is then left out, even if the file that was read
    // held a 0.
    if (AttachmentMaxSize != 0) {
        buffer.PutString("<AttachmentMaxSize>");
        buffer.PutString(std::to_string(AttachmentMaxSize));
        buffer.PutString("</AttachmentMaxSize>");
    }
    // Unlike the required texts, CreatedDate gets no empty tags when it has no text.
    if (CreatedDate) PrintTextChild(buffer, kCreatedDate.name, CreatedDate);
}

// Copies the members that the empty attribute and child lists do not mention. The cast is
// unchecked, so the target must be a Weather_Req_Admin. A new member outside kAdminTexts needs a
// line of its own here.
void Weather_Req_Admin::CopyExtraTo(WeatherElement& target) const
{
    auto& copy = static_cast<Weather_Req_Admin&>(target);
    // Missing texts are copied too, so a text the target held before is cleared where this object
    // has none.
    for (const AdminText& child : kAdminTexts) copy.*child.member = this->*child.member;
    copy.AttachmentMaxSize = AttachmentMaxSize;
    copy.CreatedDate = CreatedDate;
}

}  // namespace korvan::xmlb::weather
