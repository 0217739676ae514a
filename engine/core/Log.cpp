/*
 * Fans each log line out to the sinks registered at that moment, synchronously and in the order
 * they were added. The level shortcuts all funnel into Write, which stores no line itself, so text
 * written with no sink attached is gone. LogCapture is one such sink, registered for exactly its
 * own lifetime.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <utility>

namespace engine {
namespace {
struct SinkEntry {
    int id;
    Log::Sink sink;
};
// Built on first use, so a static object in another source file can add a sink before this file's
// own globals are set up.
std::vector<SinkEntry>& Sinks() {
    static std::vector<SinkEntry> sinks;
    return sinks;
}
int nextSinkId = 1;
}  // namespace

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }
void Log::Device(std::string_view text) { Write(LogLevel::Device, text); }

void Log::Write(LogLevel level, std::string_view text) {
    LogLine line{level, std::string(text)};
    // A sink may remove itself while being called; walk a copy.
    auto sinks = Sinks();
    // Because this walks the copy, a sink added or removed during the pass changes only later
    // writes.
    for (auto& s : sinks) s.sink(line);
}

int Log::AddSink(Sink sink) {
    int id = nextSinkId++;
    Sinks().push_back({id, std::move(sink)});
    return id;
}

void Log::RemoveSink(int id) {
    auto& s = Sinks();
    s.erase(std::remove_if(s.begin(), s.end(), [id](const SinkEntry& e) { return e.id == id; }), s.end());
}

std::string Log::Format(const LogLine& line) {
    switch (line.level) {
        case LogLevel::Error:
            return "ERROR: " + line.text;
        case LogLevel::Device:
            return "device: " + line.text;
        default:
            return line.text;
    }
}

// The sink holds this object's address, so the destructor must remove it.
LogCapture::LogCapture() : id_(Log::AddSink([this](const LogLine& l) { lines_.push_back(l); })) {}
LogCapture::~LogCapture() { Log::RemoveSink(id_); }

std::vector<std::string> LogCapture::texts() const {
    std::vector<std::string> out;
    for (auto& l : lines_) out.push_back(l.text);
    return out;
}
bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }
int LogCapture::Count(std::string_view text) const {
    return static_cast<int>(
        std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& l) { return l.text == text; }));
}
int LogCapture::ErrorCount() const {
    return static_cast<int>(std::count_if(lines_.begin(), lines_.end(),
                                          [](const LogLine& l) { return l.level == LogLevel::Error; }));
}

}  // namespace engine
