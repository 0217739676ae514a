#pragma once
// The game's own content folder for the length of a test, with a fresh template library before
// and after, and the check most scenario tests end with: an error line the test did not expect
// fails it. Header only: folders that link little can use it too.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace test {

class RealContent {
public:
    RealContent() {
        engine::content::SetRoot(STARLANE_CONTENT_DIR);
        engine::TemplateLibrary::Get().Clear();
    }
    ~RealContent() {
        engine::TemplateLibrary::Get().Clear();
        engine::content::SetRoot({});
    }
    RealContent(const RealContent&) = delete;
    RealContent& operator=(const RealContent&) = delete;
};

// Each error line in log fails the test unless it holds one of the expected texts.
inline void ExpectNoErrorsBut(const engine::LogCapture& log, const std::vector<std::string>& expected = {}) {
    for (const auto& line : log.lines()) {
        if (line.level != engine::LogLevel::Error) continue;
        bool known = false;
        for (const auto& e : expected)
            known = known || (!e.empty() && line.text.find(e) != std::string::npos);
        if (!known) ADD_FAILURE() << "error logged: " << line.text;
    }
}

}  // namespace test
