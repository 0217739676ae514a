// The save file's folder must be the one SDL names for this game, so a build that asks SDL
// (phones) and one that does not find the same save.

#include <SDL_filesystem.h>
#include <SDL_stdinc.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/core/DataFolder.h"

namespace fs = std::filesystem;

namespace {

class Env {
public:
    Env(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* v = std::getenv(name)) old_ = v;
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    ~Env() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

std::optional<fs::path> SdlPrefPath() {
    char* p = SDL_GetPrefPath("Starlane", "Starlane");
    if (!p) return std::nullopt;
    fs::path path(p);
    SDL_free(p);
    return path;
}

struct Case {
    const char* name;
    bool xdg;   // XDG_DATA_HOME set to <tmp>/xdg
    bool home;  // HOME set to <tmp>/home
};

}  // namespace

TEST(DataFolder, IsTheFolderSdlNamesForTheGame) {
    const Case cases[] = {
        {"XDG_DATA_HOME wins", true, true},
        {"XDG_DATA_HOME alone", true, false},
        {"HOME without XDG_DATA_HOME", false, true},
        {"neither: no folder", false, false},
    };
    engine::datafolder::ClearOverride();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::path tmp = fs::path(STARLANE_TEST_TMP) / "datafolder" / c.name;
        fs::remove_all(tmp);
        Env xdg("XDG_DATA_HOME", c.xdg ? std::optional((tmp / "xdg").string()) : std::nullopt);
        Env home("HOME", c.home ? std::optional((tmp / "home").string()) : std::nullopt);

        fs::path ours = engine::datafolder::Path();
        if (!ours.empty()) {
            EXPECT_EQ(fs::status(ours).permissions() & fs::perms::all, fs::perms::owner_all);
        }
        std::optional<fs::path> sdl = SdlPrefPath();
        if (!sdl) {
            EXPECT_TRUE(ours.empty()) << ours;
            continue;
        }
        ASSERT_FALSE(ours.empty());
        EXPECT_EQ(ours.lexically_normal(), sdl->parent_path().lexically_normal());  // SDL's ends in '/'
    }
}

// SDL would make "/Starlane/Starlane" at the root; ours takes an empty value as unset.
TEST(DataFolder, EmptyXdgDataHomeFallsBackToHome) {
    fs::path tmp = fs::path(STARLANE_TEST_TMP) / "datafolder" / "empty-xdg";
    fs::remove_all(tmp);
    Env xdg("XDG_DATA_HOME", std::string());
    Env home("HOME", (tmp / "home").string());
    engine::datafolder::ClearOverride();
    EXPECT_EQ(engine::datafolder::Path(), tmp / "home" / ".local" / "share" / "Starlane" / "Starlane");
}

// A folder that cannot be made says why, in one line naming it, instead of a later "no such file".
TEST(DataFolder, AFolderThatCannotBeMadeSaysWhy) {
    fs::path tmp = fs::path(STARLANE_TEST_TMP) / "datafolder" / "cannot";
    fs::remove_all(tmp);
    fs::create_directories(tmp / "locked");
    std::ofstream(tmp / "file") << "x";
    struct Case {
        fs::path dir;
        std::string says;
        bool needsNonRoot;
    } cases[] = {
        {tmp / "file", "cannot use data folder '" + (tmp / "file").string() + "': it is not a folder", false},
        {tmp / "file" / "save",
         "cannot create data folder '" + (tmp / "file" / "save").string() + "': Not a directory", false},
        {tmp / "locked" / "save", "': Permission denied", true},
    };
    fs::permissions(tmp / "locked", fs::perms::owner_read | fs::perms::owner_exec);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dir.string());
        if (c.needsNonRoot && ::geteuid() == 0) continue;  // root writes into read-only folders
        EXPECT_NE(engine::datafolder::Make(c.dir).find(c.says), std::string::npos)
            << engine::datafolder::Make(c.dir);
        engine::datafolder::SetOverride(c.dir);
        std::string why;
        EXPECT_TRUE(engine::datafolder::Path(&why).empty());
        EXPECT_NE(why.find(c.says), std::string::npos) << why;
    }
    fs::permissions(tmp / "locked", fs::perms::owner_all);
    engine::datafolder::ClearOverride();
    EXPECT_EQ(engine::datafolder::Make(tmp / "fresh" / "save"), "");
    EXPECT_TRUE(fs::is_directory(tmp / "fresh" / "save"));
}
