#pragma once
// Output sinks of the XML bindings. An element prints itself into an xmlBBuffer; the string
// buffer collects the printed document in one growing text.

#include <cstdint>
#include <string>
#include <string_view>

namespace korvan::xmlb {

class xmlBBuffer {
public:
    virtual ~xmlBBuffer() = default;
    // One line feed (character 10), through PutChar.
    virtual void NewLine();
    virtual void PutChar(char c) = 0;
    virtual void PutString(std::string_view text) = 0;
};

// Capacity grows by 2048 characters while below 2048 and doubles beyond, so appending is
// amortised constant time.
class xmlBStringBuffer : public xmlBBuffer {
public:
    void PutChar(char c) override;
    void PutString(std::string_view text) override;
    // Makes room for `needed` characters.
    void Reserve(int32_t needed);

    int32_t Capacity() const { return capacity_; }
    int32_t Length() const { return static_cast<int32_t>(data_.size()); }
    // False until the first write.
    bool HasData() const { return capacity_ > 0; }
    const std::string& Text() const { return data_; }
    std::string TakeText();

private:
    std::string data_;
    int32_t capacity_ = 0;
};

// Writes a double in the shortest fixed form with at least one decimal: 3 as "3.0", 2.5 as
// "2.5", -0.25 as "-0.25". Always a decimal point, whatever the locale.
void xmlBPrintDouble(xmlBBuffer& buffer, double value);

}  // namespace korvan::xmlb
