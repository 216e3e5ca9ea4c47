// The transfer under way: handing out datagrams, acknowledgement requests, and the recorder's
// acknowledgements that confirm a transfer or ask for a retransmission.
#include "apps/scrindel/MulticastManager.h"

namespace korvan::scrindel {

void MulticastManager::GiveUp() {
    ++unconfirmed_count;
    queue.clear();
    next_index = -1;
    last_confirmed = false;
}

void MulticastManager::Confirm() {
    ++confirmed_count;
    last_confirmed = true;
    queue.clear();
    next_index = -1;
}

bool MulticastManager::AcceptAcknowledgement(const std::uint8_t* datagram, int length, bool checksumFailed,
                                             int framesDropped, bool longHeader, iec450::TransferHeader& header) {
    dropped_frames += framesDropped;
    if (checksumFailed) {
        ++checksum_errors;
        return false;
    }
    bool shortLength = false;
    if (iec450::CheckAcknowledgement(datagram, length, longHeader, header, shortLength) != iec450::AckCheck::Ok) {
        ++header_errors;
        return false;
    }
    if (shortLength) ++header_errors;  // counted, but the datagram is read on
    return true;
}

bool MulticastManager::TakeNextDatagram(iec450::udp_packet& packet) {
    win::CriticalSectionLock hold(lock);
    try {
        if (queue.empty() || next_index == -1) return false;
        const int size = static_cast<int>(queue.size());
        if (next_index == size && image_group) {
            if (!all_sent) {
                all_sent = true;
                return false;
            }
            if (ack_request_count < 3) {
                ++ack_request_count;
                packet = iec450::MakeAckRequest(queue.back(), protocol_version == 2);
                return true;
            }
            GiveUp();
            return false;
        }
        if (next_index < size) {
            packet = queue[static_cast<std::size_t>(next_index)];
            if (next_index == 0) {
                previous_block_id = current_block_id;
                const iec450::TransferHeader h = iec450::ReadHeader(packet.data.data(), protocol_version == 2);
                current_block_id = h.blockId;
                last_sequence = h.lastSequence;
            }
            ++next_index;
            return true;
        }
        ++confirmed_count;
        queue.clear();
        next_index = -1;
        return false;
    } catch (const std::exception& e) {
        last_error = "Error MCE-402: " + ExceptionText(e);
        return false;
    }
}

bool MulticastManager::IsTransferActive() {
    win::CriticalSectionLock hold(lock);
    const int size = static_cast<int>(queue.size());
    return next_index != -1 && (next_index < size || (image_group && next_index == size));
}

bool MulticastManager::IsAwaitingAcknowledge() {
    win::CriticalSectionLock hold(lock);
    return image_group && next_index == static_cast<int>(queue.size());
}

int MulticastManager::GetQueuedCount() {
    win::CriticalSectionLock hold(lock);
    return static_cast<int>(queue.size());
}

void MulticastManager::AbortTransfer() {
    win::CriticalSectionLock hold(lock);
    queue.clear();
    next_index = -1;
}

bool MulticastManager::ProcessAcknowledge(const std::uint8_t* datagram, int length, bool checksumFailed,
                                          int framesDropped) {
    win::CriticalSectionLock hold(lock);
    try {
        iec450::TransferHeader h;
        if (!AcceptAcknowledgement(datagram, length, checksumFailed, framesDropped, false, h)) return false;
        if (queue.empty() || h.destinationId != system_function_id || h.messageType != iec450::kMessageAck) return false;
        if (h.blockId != current_block_id && h.blockId != previous_block_id) return false;
        if (h.blockId == current_block_id && h.sequence >= last_sequence) {
            if (h.sequence > last_sequence) return false;
            Confirm();
            return true;
        }
        if (retransmission_count >= max_retransmissions) {
            GiveUp();
            return true;
        }
        ++retransmission_count;
        if (h.blockId == current_block_id)
            next_index = static_cast<int>(protocol_version == 0 ? h.sequence + 1 : h.sequence);
        else
            next_index = 0;
        return true;
    } catch (const std::exception& e) {
        last_error = "Error MCE-901: " + ExceptionText(e);
        return false;
    }
}

bool MulticastManager::ProcessAcknowledge2018(const std::uint8_t* datagram, int length, bool checksumFailed,
                                              int framesDropped) {
    win::CriticalSectionLock hold(lock);
    try {
        iec450::TransferHeader h;
        if (!AcceptAcknowledgement(datagram, length, checksumFailed, framesDropped, true, h)) return false;
        if (queue.empty() || h.destinationId != system_function_id || h.sourceId != destination_sfi ||
            h.device != image_device || h.channel != image_channel || h.messageType != iec450::kMessageAck)
            return false;
        const bool current = h.blockId == current_block_id;
        if (current) {
            if (!all_sent && static_cast<std::uint32_t>(next_index) < h.sequence) return false;
        } else if (h.blockId != previous_block_id) {
            return false;
        }
        if (current && h.sequence >= last_sequence) {
            if (h.sequence > last_sequence) return false;
            Confirm();
            return true;
        }
        ++retransmission_count;
        if (retransmission_count >= max_retransmissions) {
            max_retransmissions_reached = true;
            if (all_sent) GiveUp();
            return true;
        }
        if (static_cast<int>(h.sequence) == repeat_ack_sequence) {
            ++repeat_ack_count;
        } else {
            repeat_ack_count = 1;
            repeat_ack_sequence = static_cast<int>(h.sequence);
        }
        if (repeat_ack_count > 3) {
            max_queries_reached = true;
            repeat_ack_count = 0;
            return true;
        }
        all_sent = false;
        next_index = current ? static_cast<int>(h.sequence) : 0;
        return true;
    } catch (const std::exception& e) {
        last_error = "Error MCE-901: " + ExceptionText(e);
        return false;
    }
}

}  // namespace korvan::scrindel
