#pragma once
#include <stdexcept>
#include <string>

namespace engine {

// Broken content (scene or template files): the load is abandoned as a whole.
class ContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Level data that breaks an invariant (an index outside an array, a missing child): thrown by
// game code, caught by the frame loop at the edge of the callback, which it aborts, and logged.
class AuthoringError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace engine
