/*
 * Hooks one callback per event in the constructor and unhooks it in the destructor, both walking
 * the same table of event and name pairs, while Take hands over what has gathered.
 */
#pragma once
// Subscribes to the six input events for the life of a test and writes each raise down by name.

#include <string>
#include <utility>
#include <vector>

#include "game/input/EventManager.h"

namespace test {

class EventJournal {
public:
    // Each callback owns a copy of its name, because the table is a temporary that is gone after
    // the loop.
    EventJournal() {
        for (auto& [event, name] : Events())
            event->Subscribe(this, name, [this, n = name] { raised.push_back(n); });
    }
    ~EventJournal() {
        for (auto& [event, name] : Events()) event->Unsubscribe(this, name);
    }
    // The subscribed callbacks hold this object's address, which a copy would not share.
    EventJournal(const EventJournal&) = delete;
    EventJournal& operator=(const EventJournal&) = delete;

    std::vector<std::string> Take() { return std::exchange(raised, {}); }
    std::vector<std::string> raised;

private:
    static std::vector<std::pair<engine::Event<>*, std::string>> Events() {
        using game::EventManager;
        return {
            {&EventManager::onTapRight, "onTapRight"},         {&EventManager::onTapLeft, "onTapLeft"},
            {&EventManager::onJumpPress, "onJumpPress"},       {&EventManager::onBoostPress, "onBoostPress"},
            {&EventManager::onBoostRelease, "onBoostRelease"}, {&EventManager::onPausePress, "onPausePress"}};
    }
};

}  // namespace test
