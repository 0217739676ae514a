#pragma once
// A notice put over a screen (not enough coins, and the like): closes, destroying its object,
// when its Close method is called, usually by its own button.

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"

namespace game {

class Notice final : public engine::Component {
public:
    STARLANE_COMPONENT(Notice);

    void Close();

    static void Describe(engine::ComponentType<Notice>& t);
};

}  // namespace game
