#include "weatherdownload/ConfigFieldTable.h"

#include <charconv>

#include "xmlbinding/weather/WeatherConfiguration.h"

namespace korvan::weatherdownload {

namespace {

using C = WeatherDLConfig;
using xmlb::weather::Weather_Cfg_Field;
using xmlb::weather::Weather_Cfg_Group;

constexpr ConfigField Int(std::string_view id, int32_t C::*m) { return {id, ValueForm::Integer, m}; }
constexpr ConfigField Positive(std::string_view id, int32_t C::*m) { return {id, ValueForm::PositiveInteger, m}; }
constexpr ConfigField Bool(std::string_view id, bool C::*m) { return {id, ValueForm::Boolean, nullptr, m}; }
constexpr ConfigField Text(std::string_view id, std::string C::*m) { return {id, ValueForm::Text, nullptr, nullptr, m}; }

// ---- shared by both generations ----

constexpr ConfigField kProxyCredentials[] = {
    Text("HTTPProxyUser", &C::HTTPProxyUser),
    Text("HTTPProxyPassword", &C::HTTPProxyPassword),
};
constexpr ConfigGroup kProxyCredentialsGroup[] = {{"HTTPProxyCredentials", FieldsVisited::All, kProxyCredentials}};

constexpr ConfigField kProxy[] = {
    Text("HTTPProxyServer", &C::HTTPProxyServer),
    Int("HTTPProxyPort", &C::HTTPProxyPort),
    Positive("HTTPProxyAuthType", &C::HTTPProxyAuthType),
};
constexpr ConfigGroup kProxyGroup[] = {
    {"HTTPProxy", FieldsVisited::All, kProxy, NestedVisited::FirstOnly, kProxyCredentialsGroup}};

constexpr ConfigField kSmtp[] = {
    Text("ReplyToAddress", &C::ReplyToAddress),   Text("SMTPServerName", &C::SMTPServerName),
    Int("SMTPServerPort", &C::SMTPServerPort),     Text("SMTPUserName", &C::SMTPUserName),
    Text("SMTPPassword", &C::SMTPPassword),
};
constexpr ConfigField kPop3[] = {
    Text("POP3ServerName", &C::POP3ServerName),
    Int("POP3ServerPort", &C::POP3ServerPort),
    Text("POP3UserName", &C::POP3UserName),
    Text("POP3Password", &C::POP3Password),
};
constexpr ConfigGroup kMailServers[] = {
    {"SMTP", FieldsVisited::All, kSmtp},
    {"POP3", FieldsVisited::All, kPop3},
};

// ---- generation 1 ----

constexpr ConfigField kTop1[] = {
    Positive("ProtocolType", &C::ProtocolType),
    Positive("Host", &C::Host),
    Int("Timeout", &C::HttpTimeout),
    Int("AttachmentSize", &C::AttachmentSize),
};
constexpr ConfigField kHttp1[] = {
    Bool("HttpAutoSendReceive", &C::HttpAutoSendReceive),
    Bool("EnableBreakRecovery", &C::EnableBreakRecovery),
    Int("HTTPProxyType", &C::HTTPProxyType),
};
constexpr ConfigField kMail1[] = {
    Bool("SmtpAutoSendReceive", &C::SmtpAutoSendReceive),
    Int("POP3CheckReplyInterval", &C::POP3CheckReplyInterval),
};
constexpr ConfigField kFolder1[] = {
    Text("SendPath", &C::SendPath),
    Text("ReceivePath", &C::ReceivePath),
    Bool("FldRmAftDwnld", &C::FldRmAftDwnld),
};
constexpr ConfigField kFile1[] = {Bool("FileRmAftDwnld", &C::FileRmAftDwnld)};
constexpr ConfigGroup kGroups1[] = {
    {"HTTPGroup", FieldsVisited::All, kHttp1, NestedVisited::FirstOnly, kProxyGroup},
    {"MAIL", FieldsVisited::All, kMail1, NestedVisited::Every, kMailServers},
    {"Folder", FieldsVisited::All, kFolder1},
    {"File", FieldsVisited::FirstOnly, kFile1},
};

// ---- generation 2 ----

constexpr ConfigField kTop2[] = {Positive("ProtocolType", &C::ProtocolType)};
constexpr ConfigField kHttp2[] = {
    Text("HttpHost", &C::HttpHost),
    Int("HttpTimeout", &C::HttpTimeout),
    Bool("HttpAutoSendReceive", &C::HttpAutoSendReceive),
    Bool("EnableBreakRecovery", &C::EnableBreakRecovery),
    Int("HttpCheckReplyInterval", &C::HttpCheckReplyInterval),
    Int("HTTPProxyType", &C::HTTPProxyType),
};
constexpr ConfigField kMail2[] = {
    Text("SmtpMailAddress", &C::SmtpMailAddress),
    Int("SmtpTimeout", &C::SmtpTimeout),
    Bool("SmtpAutoSendReceive", &C::SmtpAutoSendReceive),
    Int("POP3CheckReplyInterval", &C::POP3CheckReplyInterval),
    Int("SmtpAttachmentSize", &C::SmtpAttachmentSize),
};
constexpr ConfigField kMapi2[] = {
    Text("MapiMailAddress", &C::MapiMailAddress),
    Int("MapiAttachmentSize", &C::MapiAttachmentSize),
    Int("MapiCheckReplyInterval", &C::MapiCheckReplyInterval),
};
constexpr ConfigField kFolder2[] = {
    Text("SendPath", &C::SendPath),
    Text("ReceivePath", &C::ReceivePath),
    Int("FolderAttachmentSize", &C::FolderAttachmentSize),
};
constexpr ConfigField kFile2[] = {Int("FileAttachmentSize", &C::FileAttachmentSize)};
constexpr ConfigGroup kGroups2[] = {
    {"HTTPGroup", FieldsVisited::All, kHttp2, NestedVisited::FirstOnly, kProxyGroup},
    {"SMTPPOP3Group", FieldsVisited::All, kMail2, NestedVisited::Every, kMailServers},
    {"MAPIGroup", FieldsVisited::All, kMapi2},
    {"FOLDERGroup", FieldsVisited::All, kFolder2},
    {"FILEGroup", FieldsVisited::FirstOnly, kFile2},
};

constexpr ConfigGeneration kGeneration1{kTop1, kGroups1};
constexpr ConfigGeneration kGeneration2{kTop2, kGroups2};

using Visit = std::function<void(Weather_Cfg_Field&, const ConfigField&)>;

void VisitField(Weather_Cfg_Field* field, std::span<const ConfigField> table, const Visit& visit)
{
    if (!field || !field->ID) return;
    for (const ConfigField& entry : table)
        if (entry.id == *field->ID) visit(*field, entry);
}

const ConfigGroup* RuleOf(const Weather_Cfg_Group* group, std::span<const ConfigGroup> rules)
{
    if (!group || !group->ID) return nullptr;
    for (const ConfigGroup& rule : rules)
        if (rule.id == *group->ID) return &rule;
    return nullptr;
}

void VisitGroup(Weather_Cfg_Group& group, const ConfigGroup& rule, const Visit& visit)
{
    const int fields = rule.fields == FieldsVisited::FirstOnly ? std::min(group.GetFieldCount(), 1) : group.GetFieldCount();
    for (int i = 0; i < fields; ++i) VisitField(group.GetField(i), rule.fieldTable, visit);
    const int nested = rule.nested == NestedVisited::None        ? 0
                       : rule.nested == NestedVisited::FirstOnly ? std::min(group.GetGroupCount(), 1)
                                                                 : group.GetGroupCount();
    for (int i = 0; i < nested; ++i) {
        Weather_Cfg_Group* child = group.GetGroup(i);
        if (const ConfigGroup* childRule = RuleOf(child, rule.nestedGroups)) VisitGroup(*child, *childRule, visit);
    }
}

}  // namespace

const ConfigGeneration& ConfigGenerationFor(int32_t engineVersion)
{
    return engineVersion < 405 ? kGeneration1 : kGeneration2;
}

void VisitConfigFields(xmlb::weather::Weather_Cfg_Main& root, const ConfigGeneration& generation, const Visit& visit)
{
    for (int i = 0; i < root.GetFieldCount(); ++i) VisitField(root.GetField(i), generation.topLevel, visit);
    for (int i = 0; i < root.GetGroupCount(); ++i) {
        Weather_Cfg_Group* group = root.GetGroup(i);
        if (const ConfigGroup* rule = RuleOf(group, generation.groups)) VisitGroup(*group, *rule, visit);
    }
}

int32_t ConfigInteger(std::string_view value)
{
    size_t at = value.find_first_not_of(' ');
    if (at == std::string_view::npos) return -1;
    value.remove_prefix(at);
    bool negative = false;
    if (!value.empty() && (value[0] == '+' || value[0] == '-')) {
        negative = value[0] == '-';
        value.remove_prefix(1);
    }
    int base = 10;
    if (value.starts_with('$')) {
        base = 16;
        value.remove_prefix(1);
    } else if (value.starts_with("0x") || value.starts_with("0X")) {
        base = 16;
        value.remove_prefix(2);
    }
    if (value.empty() || value[0] == '+' || value[0] == '-') return -1;
    int64_t magnitude = 0;
    const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), magnitude, base);
    if (ec != std::errc() || end != value.data() + value.size()) return -1;
    const int64_t number = negative ? -magnitude : magnitude;
    if (number < INT32_MIN || number > INT32_MAX) return -1;
    return static_cast<int32_t>(number);
}

}  // namespace korvan::weatherdownload
