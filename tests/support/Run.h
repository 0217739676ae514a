#pragma once
// A command run in a shell the way a tester or CI would, with what it printed. Header only.

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace test {

struct RunResult {
    int status;       // the exit status; -1 when it did not exit normally
    std::string out;  // stdout and stderr together
};

inline RunResult Run(const std::string& command) {
    std::string cmd = command + " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    RunResult r{-1, {}};
    if (!p) return r;
    std::array<char, 4096> buf;
    while (std::size_t n = fread(buf.data(), 1, buf.size(), p)) r.out.append(buf.data(), n);
    int st = pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

// How many times what occurs in text (overlaps counted).
inline int Occurrences(const std::string& text, const std::string& what) {
    int n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

}  // namespace test
