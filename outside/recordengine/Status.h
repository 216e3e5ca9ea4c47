#pragma once
// Status numbers of the record engine. 0, 2, 12, 100, 101, 408 and 650 are the numbers the
// callers test; the others are this engine's own.

#include <cstdint>

namespace korvan::rec {

using Status = int16_t;

inline constexpr Status kNoError = 0;
inline constexpr Status kDuplicateKey = 2;        // a unique index already holds the key
inline constexpr Status kFileOpenError = 12;      // LastErrorFileNumber() names the file (data or index)
inline constexpr Status kFileCorrupt = 14;        // a file of the set is not a readable store file
inline constexpr Status kFileExists = 17;         // create refused: the data file exists
inline constexpr Status kFileLocked = 19;         // another process holds the file
inline constexpr Status kBadFileNumber = 22;      // number out of range, or no such open file/index
inline constexpr Status kFileNumberInUse = 26;    // a file of the definition is already open
inline constexpr Status kBadDefinition = 33;      // invalid file definition, key or mode
inline constexpr Status kReadError = 36;
inline constexpr Status kWriteError = 37;         // disk full or I/O error; nothing was written
inline constexpr Status kNotInitialised = 47;     // InitISAM has not been called
inline constexpr Status kNoCurrentRecord = 100;   // no last-read record to step from or act on
inline constexpr Status kNotFound = 101;          // no record with that key; end of the index
inline constexpr Status kBufferTooSmall = 153;    // the record does not fit the caller's buffer
inline constexpr Status kBadRecordLength = 154;   // a record shorter or longer than the file allows
inline constexpr Status kIfilNotStored = 408;     // the data file holds no file definition
inline constexpr Status kDuplicatesPurged = 650;  // rebuild succeeded and removed duplicate records

}  // namespace korvan::rec
