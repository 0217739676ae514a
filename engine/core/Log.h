#pragma once
// The debug log: one plain text line per call, at the ordinary or the error level, or as a note
// of the window and its devices about the machine itself (the renderer, the cursor, gamepads):
// a headless run, or the replay of a recorded play, has none of those.
// Lines go to every attached sink; tests attach a LogCapture to read them back.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Error, Device };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    static void Info(std::string_view text);
    static void Error(std::string_view text);
    static void Device(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    using Sink = std::function<void(const LogLine&)>;
    // Returns an id for RemoveSink.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
    // How a line looks in a file or on a terminal: error lines carry an "ERROR: " prefix, the
    // devices' notes a "device: " one.
    static std::string Format(const LogLine& line);
};

// Collects every line written while it lives.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& lines() const { return lines_; }
    std::vector<std::string> texts() const;
    bool Contains(std::string_view text) const;  // a line equal to text
    int Count(std::string_view text) const;
    int ErrorCount() const;
    void Clear() { lines_.clear(); }

private:
    std::vector<LogLine> lines_;
    int id_;
};

}  // namespace engine
