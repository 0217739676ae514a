#pragma once
// Writes its message to the debug log when its Log method is called: a target for designer
// callback lists in demos and while wiring up panels.

#include <string>

#include "engine/core/Component.h"

namespace engine {

class LogMessage final : public Component {
public:
    STARLANE_COMPONENT(LogMessage);

    std::string message;

    void Log();

    static void Describe(ComponentType<LogMessage>& t);
};

}  // namespace engine
