#pragma once
// One AIS safety-related text message and its line in the message file aistextmsgs.txt:
//   Id|yyyy-mm-dd-hh-nn-ss|MMSI (9 digits)|station type|addressed|keep|read|reserved|text
// fields 5 to 8 "1" or "0"; the text runs to the next "|" or to the end of the line.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace korvan::targets {

// A message without its text: what the store hands out.
struct AISTextData {
    int32_t Id = 0;            // message number, smallest positive number not in use
    double Received = 0.0;     // days since 1899-12-30 (UTC of the program's clock), last reception
    uint32_t Mmsi = 0;         // sending station
    int32_t StationType = 0;   // 0..999, the sender's station type when the message arrived
    bool Addressed = false;    // addressed to the own ship (else broadcast)
    bool Keep = false;         // the operator asked to keep it
    bool Read = false;         // the operator marked it read
    bool Reserved = false;     // always false
};

struct AISTextMessage : AISTextData {
    std::string Text;

    // The file line, without its line end.
    std::string FormatLine() const;
    // A message from a file line; nullopt for a bad line. Only the first kMaxLineChars
    // characters of the line are read.
    static std::optional<AISTextMessage> ParseLine(std::string_view line);
};

inline constexpr size_t kMaxLineChars = 2047;

// "yyyy-mm-dd-hh-nn-ss" of a day number, to the nearest second.
std::string FormatReceived(double days);
// The day number of a valid date and time; nullopt when the date or the time is impossible.
std::optional<double> DayNumberOf(unsigned year, unsigned month, unsigned day, unsigned hour, unsigned minute,
                                  unsigned second);

}  // namespace korvan::targets
