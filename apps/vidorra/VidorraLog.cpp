/*
 * Keeps one logger, one severity limit and one optional view for the whole process, all behind
 * g_lock. Write filters a record, builds its text once, and hands it to the rotating file and then
 * to the view. Before Start and after Stop there is no logger, and Write drops the record, the
 * view's copy included.
 */
#include "apps/vidorra/VidorraLog.h"

#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/spdlog.h>

#include <sys/syscall.h>
#include <unistd.h>

#include <mutex>

namespace korvan::vidorra {
namespace {

constexpr std::size_t kMaxFileBytes = 131072;
constexpr std::size_t kMaxFiles = 2;

std::mutex g_lock;
std::shared_ptr<spdlog::logger> g_logger;
Severity g_max = Severity::Info;
std::function<void(const std::string&)> g_view;

const char* Name(Severity s) {
    static constexpr const char* kNames[] = {"NONE ", "FATAL", "ERROR", "WARN ", "INFO ", "DEBUG", "VERB "};
    // The severity is the index, so the names must stay in the enum's order; padding to five
    // characters keeps the columns aligned.
    return kNames[static_cast<int>(s)];
}

}  // namespace

void VidorraLog::Start(const std::string& path) {
    std::lock_guard hold(g_lock);
    // The sink counts rotated files besides the current one, so two files in all means passing 1.
    auto sink = std::make_shared<spdlog::sinks::rotating_file_sink_mt>(path, kMaxFileBytes, kMaxFiles - 1);
    g_logger = std::make_shared<spdlog::logger>("Vidorra", sink);
    g_logger->set_pattern("%Y-%m-%d %H:%M:%S.%e %v");
    g_logger->set_level(spdlog::level::trace);
    g_logger->flush_on(spdlog::level::trace);
    g_max = Severity::Info;
}

void VidorraLog::Stop() {
    std::lock_guard hold(g_lock);
    if (g_logger) g_logger->flush();
    g_logger.reset();
    g_view = nullptr;
}

void VidorraLog::SetMaxSeverity(Severity s) {
    std::lock_guard hold(g_lock);
    g_max = s;
}

void VidorraLog::SetView(std::function<void(const std::string&)> view) {
    std::lock_guard hold(g_lock);
    g_view = std::move(view);
}

void VidorraLog::Flush() {
    std::lock_guard hold(g_lock);
    if (g_logger) g_logger->flush();
}

void VidorraLog::Write(Severity s, std::string_view function, std::string_view text) {
    std::lock_guard hold(g_lock);
    // With the limit at Info (4), Debug (5) is dropped and Warning (3) passes.
    if (!g_logger || (s != Severity::None && s > g_max)) return;
    const std::string record = std::string(Name(s)) + " [" + std::to_string(::syscall(SYS_gettid)) + "] [" +
                               std::string(function) + "] " + std::string(text);
    g_logger->info(record);
    // The view runs with g_lock held, so it must not call VidorraLog itself: the mutex is not
    // recursive.
    if (g_view) {
        const auto now = std::chrono::system_clock::now();
        const std::time_t secs = std::chrono::system_clock::to_time_t(now);
        std::tm local{};
        ::localtime_r(&secs, &local);
        char stamp[32];
        std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &local);
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
        char msText[8];
        std::snprintf(msText, sizeof msText, ".%03d ", static_cast<int>(ms));
        g_view(std::string(stamp) + msText + record + "\n");
    }
}

}  // namespace korvan::vidorra
