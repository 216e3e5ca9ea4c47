// A screenshot of the primary screen as one binary file transfer: the copy, the PNG, the
// status and error text that travel to the recorder when the picture cannot be made, and the
// descriptor text with its Active word.
#include <QBuffer>
#include <QByteArray>

#include <cstdio>
#include <stdexcept>

#include "apps/scrindel/MulticastManager.h"
#include "apps/scrindel/SenderNeeds.h"

namespace korvan::scrindel {
namespace {

// Status of acquisition in the descriptor.
enum AcquisitionStatus : std::uint16_t {
    kStatusOk = 0,
    kStatusEmpty = 1,
    kStatusNoResources = 2,
    kStatusCopyFailed = 3,
    kStatusConvertFailed = 4,
    kStatusWriteFailed = 6,
};

}  // namespace

std::string MulticastManager::ActiveWord(DateTime now) {
    try {
        if (!IsMainProgramRunning()) return "standby";
        if (charts_text.empty()) return "unknown";
        return now - charts_time <= charts_fresh_age && charts_active ? "yes" : "no";
    } catch (const std::exception&) {
        return "unknown";
    }
}

std::string MulticastManager::SourceAndLocationLines() const {
    if (image_identifier >= 1)
        return "Source: " + image_class + "." + std::to_string(image_identifier) + "\r\nLocation: " + location + "\r\n";
    return "Source: " + image_class + "\r\nLocation: " + location + "\r\n";
}

iec450::TransferHeader MulticastManager::NewHeader(bool longHeader, std::uint32_t) {
    iec450::TransferHeader h;
    h.longHeader = longHeader;
    h.acknowledged = image_group;
    h.sourceId = system_function_id;
    h.destinationId = destination_sfi;
    h.messageType = iec450::kMessageData;
    h.blockId = next_block_id++;
    h.device = static_cast<std::uint8_t>(image_device);
    h.channel = static_cast<std::uint8_t>(image_channel);
    return h;
}

void MulticastManager::StartQueuedTransfer(bool edition2018) {
    next_index = 0;
    retransmission_count = 0;
    ack_request_count = 0;
    max_retransmissions_reached = false;
    if (edition2018) {
        repeat_ack_count = 0;
        repeat_ack_sequence = 1;
        max_queries_reached = false;
    }
}

bool MulticastManager::BuildScreenshotTransfer() { return BuildScreenshot(false); }
bool MulticastManager::BuildScreenshotTransfer2018() { return BuildScreenshot(true); }

bool MulticastManager::BuildScreenshot(bool edition2018) {
    win::CriticalSectionLock hold(lock);
    try {
        next_index = -1;
        queue.clear();
        last_error.clear();
        const DateTime pictureTime = UtcNow();
        std::uint16_t status = kStatusOk;
        QByteArray png;
        ScreenForSender::Grab grab = screen_.GrabPrimaryScreen();
        if (!grab.available) {
            status = kStatusNoResources;
            last_error = "Error MCE-302";
        } else if (!grab.copied || grab.picture.isNull()) {
            status = kStatusCopyFailed;
            char text[64];
            std::snprintf(text, sizeof text, "Error MCE-303 (Error code %#08x)", grab.errorCode);
            last_error = text;
        } else {
            QImage truecolour;
            try {
                truecolour = grab.picture.convertToFormat(QImage::Format_RGB888);
                grab.picture = QImage();
                if (truecolour.isNull()) throw std::runtime_error("The picture could not be converted");
            } catch (const std::exception& e) {
                status = kStatusConvertFailed;
                last_error = "Error MCE-310: " + ExceptionText(e);
            }
            if (status == kStatusOk) {
                QBuffer stream(&png);
                stream.open(QIODevice::WriteOnly);
                if (!truecolour.save(&stream, "PNG")) {
                    status = kStatusWriteFailed;
                    last_error = "Error MCE-312: The PNG image could not be written";
                    png.clear();
                } else if (png.isEmpty()) {
                    status = kStatusEmpty;
                    last_error = "Error MCE-307";
                }
            }
        }
        try {
            const std::string active = ActiveWord(pictureTime);
            std::uniform_int_distribution<int> ms(0, 998);
            const std::string text = "VDRI/1.0\r\nTime: " + FormatRfcDate(pictureTime) + "\r\nTime-ms: " +
                                     std::to_string(ms(msRandom_)) + "\r\n" + SourceAndLocationLines() +
                                     "Active: " + active + "\r\n";
            iec450::FileDescriptor d;
            d.contentType = "image/png";
            d.device = static_cast<std::uint8_t>(image_device);
            d.channel = static_cast<std::uint8_t>(image_channel);
            d.port = static_cast<std::uint16_t>(multicast_port);
            const std::string_view content =
                status == kStatusOk ? std::string_view(png.constData(), static_cast<std::size_t>(png.size()))
                                    : std::string_view();
            if (status == kStatusOk) {
                d.fileLength = static_cast<std::uint32_t>(content.size());
                d.text = text;
            } else {
                if (last_error.empty()) last_error = "Error MCE-307";
                d.status = status;
                d.text = last_error;
            }
            const std::uint32_t n = iec450::DatagramCount(edition2018, d, content.size(), false);
            datagram_count = static_cast<int>(n);
            all_sent = false;
            max_retransmissions = edition2018 && n / 10 >= 3 ? static_cast<int>(n / 10) : 3;
            iec450::QueueTransfer(queue, NewHeader(edition2018, n), protocol_2016_or_later ? 1 : 0, d, content, false);
            if (queue.empty() && last_error.empty()) {
                last_error = "Error MCE-308";
                return false;
            }
            StartQueuedTransfer(edition2018);
            return status == kStatusOk;
        } catch (const std::exception& e) {
            last_error = "Error MCE-309: " + ExceptionText(e);
            return false;
        }
    } catch (const std::exception& e) {
        last_error = "Error MCE-301: " + ExceptionText(e);
        return false;
    }
}

}  // namespace korvan::scrindel
