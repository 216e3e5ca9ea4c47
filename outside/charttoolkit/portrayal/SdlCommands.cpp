/*
 * Takes apart the text of a command, and packs symbol parameter values into a stream and out
 * again. The parser eats a view of the text from its front and gives up at the first character out
 * of place. The writer and the reader share one packed layout, without padding and in the
 * machine's own byte order, so a change to one needs the same change to the other.
 */
#include "outside/charttoolkit/portrayal/SdlCommands.h"

#include <cstring>

#include "outside/charttoolkit/StreamBytes.h"

namespace sdk::vis::sdl {

namespace {

constexpr std::size_t kMostParameterBytes = 1 << 20;

bool NameChar(char16_t c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'_'; }

}  // namespace

std::u16string UpperCase(std::u16string_view text)
{
    std::u16string out(text);
    for (char16_t& c : out)
        if (c >= u'a' && c <= u'z') c = char16_t(c - u'a' + u'A');
    return out;
}

std::optional<SdlCommand> ParseSdlCommand(std::u16string_view text)
{
    // A text that passes both tests has at least 5 characters, so the size less 5 cannot wrap
    // below zero; SDL() leaves an empty body, which the first name refuses.
    if (!text.starts_with(u"SDL(") || !text.ends_with(u")")) return std::nullopt;
    std::u16string_view body = text.substr(4, text.size() - 5);
    const auto name = [&](std::u16string& into) {
        std::size_t n = 0;
        while (n < body.size() && NameChar(body[n])) ++n;
        into = std::u16string(body.substr(0, n));
        body.remove_prefix(n);
        return n > 0;
    };
    SdlCommand command;
    if (!name(command.set) || !body.starts_with(u".")) return std::nullopt;
    body.remove_prefix(1);
    if (!name(command.symbol)) return std::nullopt;
    while (!body.empty()) {
        if (!body.starts_with(u";")) return std::nullopt;
        body.remove_prefix(1);
        std::u16string parameter, local;
        if (!name(parameter) || !body.starts_with(u":")) return std::nullopt;
        body.remove_prefix(1);
        if (!name(local) || !body.starts_with(u"=\"")) return std::nullopt;
        body.remove_prefix(2);
        // A value runs to the next quote, so it may be empty or hold semicolons, but it cannot
        // hold a quote.
        const std::size_t end = body.find(u'"');
        if (end == std::u16string_view::npos) return std::nullopt;
        // The local name is checked and then dropped; a repeated parameter stays in the list
        // twice.
        command.parameters.emplace_back(UpperCase(parameter), std::u16string(body.substr(0, end)));
        body.remove_prefix(end + 1);
    }
    return command;
}

SDKResult WriteParameters(const ParameterValues& values, base::ISDKStream** out)
{
    std::vector<std::byte> bytes;
    const auto put = [&bytes](const void* data, std::size_t size) {
        const auto* p = static_cast<const std::byte*>(data);
        bytes.insert(bytes.end(), p, p + size);
    };
    for (const auto& [id, value] : values) {
        const uint32_t units = uint32_t(value.size());
        put(&id, sizeof id);
        put(&units, sizeof units);
        put(value.data(), value.size() * sizeof(char16_t));
    }
    return base::CreateMemoryStream(std::move(bytes), out);
}

std::optional<ParameterValues> ReadParameters(base::ISDKStream& stream)
{
    const auto bytes = base::ReadToEnd(stream, kMostParameterBytes);
    if (!bytes) return std::nullopt;
    ParameterValues values;
    std::size_t at = 0;
    while (at < bytes->size()) {
        uint16_t id = 0;
        uint32_t units = 0;
        if (bytes->size() - at < sizeof id + sizeof units) return std::nullopt;
        std::memcpy(&id, bytes->data() + at, sizeof id);
        std::memcpy(&units, bytes->data() + at + sizeof id, sizeof units);
        at += sizeof id + sizeof units;
        // Tested before the string is made, so a count beyond the stream's end allocates nothing;
        // dividing what is left avoids an overflow in the product.
        if ((bytes->size() - at) / sizeof(char16_t) < units) return std::nullopt;
        std::u16string value(units, u'\0');
        std::memcpy(value.data(), bytes->data() + at, units * sizeof(char16_t));
        at += units * sizeof(char16_t);
        values[id] = std::move(value);
    }
    return values;
}

}  // namespace sdk::vis::sdl
