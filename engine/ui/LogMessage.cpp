/*
 * Logs the message at info level; engine::Log is qualified because plain Log names the method
 * here.
 */
#include "engine/ui/LogMessage.h"

#include "engine/core/Log.h"

namespace engine {

void LogMessage::Log() { engine::Log::Info(message); }

void LogMessage::Describe(ComponentType<LogMessage>& t) {
    t.field("message", &LogMessage::message).method("Log", &LogMessage::Log);
}

}  // namespace engine
