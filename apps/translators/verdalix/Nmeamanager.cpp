#include "apps/translators/verdalix/Nmeamanager.h"

#include <cstring>

#include "apps/translators/common/PfecConversion.h"
#include "sentences/validation/StrTok.h"

namespace korvan::verdalix {

namespace {
bool ValidOutput(int output) { return output >= 0 && output < kOutputs; }
}  // namespace

nmea_manager::nmea_manager() : queues(std::make_unique<std::array<translators::OutputQueue<kTextSize>, kOutputs>>()) {}

void nmea_manager::ProcessDatagram(int box, int output, char* payload, int length, int, bool checksumFailed) {
    if (payload == nullptr || box < 0 || box >= kOutputs) return;
    if (checksumFailed || length < kJunctionBoxHeader) return;
    ParseSentences(output, payload + kJunctionBoxHeader);
}

void nmea_manager::ProcessText(char* text) {
    if (text != nullptr) ParseSentences(0, text);
}

void nmea_manager::ParseSentences(int output, char* text) {
    try {
        sentences::CStrTok pieces;
        for (char* piece = pieces.FirstToken(text, "\r\n"); piece != nullptr; piece = pieces.NextToken("\r\n")) {
            sentences::SentenceIdentity info;
            sentences::SentenceErrorCounts errors;
            const size_t capacity = std::strlen(piece) + 1;
            if (!sentences::ValidateSentence(piece, piece, capacity, info, errors, switches)) continue;
            if (!ValidOutput(output)) continue;
            char message[kTextSize + 2];
            const size_t n = std::min(std::strlen(piece), static_cast<size_t>(kTextSize - 3));
            std::memcpy(message, piece, n);
            std::memcpy(message + n, "\r\n", 3);
            if (convert_pfec_to_old && std::strcmp(info.formatter, "PFEC") == 0) {
                char copy[kTextSize + 2];
                std::memcpy(copy, message, sizeof copy);
                if (!translators::ConvertPfecToOld(copy, message, sizeof message)) std::memcpy(message, copy, sizeof copy);
            }
            (*queues)[static_cast<size_t>(output)].QueueSentence(
                message, {info.formatterCode, info.talkerCode, info.sequenceId != -1});
        }
    } catch (const std::exception&) {
        // Out of memory while cutting: the sentences filed so far stay queued.
    }
}

bool nmea_manager::HasQueuedData(int output) const {
    return ValidOutput(output) && !(*queues)[static_cast<size_t>(output)].Empty();
}

bool nmea_manager::DrainQueue(int output, char* buffer, int& capacity) {
    return ValidOutput(output) && (*queues)[static_cast<size_t>(output)].DrainQueue(buffer, capacity);
}

int nmea_manager::QueuedCount(int output) const {
    return ValidOutput(output) ? (*queues)[static_cast<size_t>(output)].Count() : 0;
}

}  // namespace korvan::verdalix
