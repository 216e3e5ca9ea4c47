/*
 * Walks once through a KV line with one shared cursor, first for the A records and then for the D
 * records. The cursor stays on the character that ended a record, so the next call starts there,
 * and once a part is used up, further calls for it fail at that same character. The A calls must
 * come first, since they bring the cursor to the "@" where the D part starts.
 */
#include "apps/portavo/KvConversion.h"

#include <array>

namespace korvan::portavo {

namespace {

constexpr std::array<int, 8> kANumbers = {3, 4, 5, 6, 9, 10, 11, 12};
constexpr std::array<int, 6> kDNumbers = {1, 2, 7, 8, 13, 14};
constexpr int kAFields = 8;
constexpr int kDFields = 16;
constexpr const char* kLineEnd = "\r\n";

class KvReader {
public:
    explicit KvReader(std::string_view line) : line_(line), KvCursor(line.empty() ? 0 : 1) {}

    // One A record, or nothing when the A part or the line is used up.
    bool BuildKvSentenceA(int number, std::string& out) {
        out = "$PZRVA," + std::to_string(number) + ",A";
        int separators = 0;
        for (;; ++KvCursor) {
            const char c = At();
            if (c == '@') break;
            if (c == '*' || c == kEnd) return false;
            if (c == '#') {
                // The ninth "#" opens the next record and is left for the next call.
                if (++separators == kAFields + 1) break;
                out += ',';
            } else {
                out += c;
            }
        }
        if (separators == 0) return false;
        // Missing fields become empty: "A#1#2@" gives "$PZRVA,3,A,1,2,,,,,,", with eight commas
        // after the last A.
        for (int fields = separators; fields < kAFields; ++fields) out += ',';
        out += kLineEnd;
        return true;
    }

    // One D record closed by an "@", or nothing.
    bool BuildKvSentenceD(int number, std::string& out) {
        out = "$PZRVA," + std::to_string(number) + ",D";
        int separators = 0;
        for (;; ++KvCursor) {
            const char c = At();
            if (c == '#' || c == '*' || c == kEnd) return false;
            if (c == '@') {
                // The seventeenth "@" closes this record and also opens the next; a shorter D
                // record is not padded but given up.
                if (++separators == kDFields + 1) break;
                out += ',';
            } else {
                out += c;
            }
        }
        out += kLineEnd;
        return true;
    }

private:
    // Reported past the end; both loops stop on it before moving the cursor further.
    static constexpr char kEnd = '\0';
    char At() const { return KvCursor < line_.size() ? line_[KvCursor] : kEnd; }

    std::string_view line_;
    std::size_t KvCursor;
};

}  // namespace

std::vector<std::string> ConvertKvLine(std::string_view line) {
    // A NUL inside the line ends it, as the end of the line does.
    line = line.substr(0, line.find('\0'));
    std::vector<std::string> sentences;
    KvReader reader(line);
    std::string sentence;
    for (int n : kANumbers) {
        if (reader.BuildKvSentenceA(n, sentence)) sentences.push_back(sentence);
    }
    for (int n : kDNumbers) {
        if (reader.BuildKvSentenceD(n, sentence)) sentences.push_back(sentence);
    }
    return sentences;
}

}  // namespace korvan::portavo
