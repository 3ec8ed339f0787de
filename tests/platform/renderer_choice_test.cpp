/*
 * Checks how a renderer is chosen: a value forced through the environment wins, then an answer
 * kept in the cache file under the current key, and otherwise a child process is asked and its
 * answer is kept. The fixture gives each test an emptied temporary root and clears the forcing
 * variable, so a test starts from a known state and writes whatever kept answer it needs. Results
 * are judged by both the drawing mode and the source that supplied it.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "platform/folders/Folders.h"
#include "platform/render/sdl/SdlBackend.h"

using namespace platform;
namespace fs = std::filesystem;
namespace choice = platform::sdlrenderer;

namespace {

// One environment variable set (or cleared) for the life of the object.
class EnvVar {
 public:
  EnvVar(const char* name, const char* value) : name_(name) {
    // Copied before the change, since setenv and unsetenv may invalidate the pointer that getenv
    // returned.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~EnvVar() {
    if (old_)
      setenv(name_.c_str(), old_->c_str(), 1);
    else
      unsetenv(name_.c_str());
  }

 private:
  std::string name_;
  // Empty means the variable did not exist, which the destructor restores by unsetting it; a
  // variable set to "" is put back as "".
  std::optional<std::string> old_;
};

std::string readAll(const std::string& path) {
  std::ifstream in(path);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

class RendererChoice : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("brindosa-renderer-" + std::to_string(getpid()));
    fs::remove_all(root_);
    Folders::setRoot(root_.string());
  }
  void TearDown() override {
    Folders::setRoot("");
    fs::remove_all(root_);
  }
  // Replaces the whole file; the temporary stream closes at the end of the statement, so the text
  // is on disk before choose reads it.
  void keep(const std::string& text) { std::ofstream(choice::cacheFile()) << text; }
  fs::path root_;
  // As a member it outlasts SetUp, the test body and TearDown; a value inherited from the shell
  // would otherwise turn the "probe" and "cache" results into "forced".
  EnvVar forced_{"BRINDOSA_RENDERER", nullptr};
};

}  // namespace

TEST_F(RendererChoice, AForcedRendererOverridesTheKeptAnswer) {
  struct Case {
    const char* value;
    choice::Draw draw;
  };
  for (const Case& c : {Case{"gpu", choice::Draw::Gpu}, Case{"surface", choice::Draw::Surface}}) {
    EnvVar forced("BRINDOSA_RENDERER", c.value);
    // The kept answer contradicts the forced one: with "gpu" forced the file says software, so
    // reading the cache would yield Surface and fail.
    const std::string kept =
        choice::cacheKey("dummy") + (c.draw == choice::Draw::Gpu ? "answer=software\n" : "answer=gpu\n");
    keep(kept);
    const auto made = choice::choose("dummy");
    EXPECT_EQ(made.draw, c.draw) << c.value;
    EXPECT_EQ(made.source, "forced") << c.value;
    EXPECT_EQ(readAll(choice::cacheFile()), kept) << c.value;
  }
}

// The child is this very test program: it answers before its main, and it has no GPU renderer
// under SDL's dummy video driver.
TEST_F(RendererChoice, TheChildAnswersAndTheAnswerIsKeptUnderItsKey) {
  const std::string asked = choice::askChild();
  EXPECT_TRUE(asked == "software" || asked == "none") << asked;

  const auto first = choice::choose("dummy");
  EXPECT_EQ(first.draw, choice::Draw::Surface);
  EXPECT_EQ(first.source, "probe");
  EXPECT_EQ(readAll(choice::cacheFile()), choice::cacheKey("dummy") + "answer=" + asked + "\n");

  const auto second = choice::choose("dummy");
  EXPECT_EQ(second.draw, choice::Draw::Surface);
  EXPECT_EQ(second.source, "cache");
}

TEST_F(RendererChoice, OnlyAnAnswerUnderTheSameKeyIsTrusted) {
  const std::string key = choice::cacheKey("dummy");
  struct Case {
    std::string kept;
    choice::Draw draw;
    const char* source;
  };
  const Case cases[] = {
      {key + "answer=gpu\n", choice::Draw::Gpu, "cache"},
      {key + "answer=none\n", choice::Draw::Surface, "cache"},
      // Asked on another display or driver: asked again, and the child says surface.
      {choice::cacheKey("x11") + "answer=gpu\n", choice::Draw::Surface, "probe"},
      {key + "answer=fast\n", choice::Draw::Surface, "probe"},
      {key, choice::Draw::Surface, "probe"},
      {"answer=gpu\n", choice::Draw::Surface, "probe"},
      {"", choice::Draw::Surface, "probe"},
  };
  for (const Case& c : cases) {
    // Overwrites what the previous case's probe stored, so that no case finds its predecessor's
    // answer.
    keep(c.kept);
    const auto made = choice::choose("dummy");
    EXPECT_EQ(made.draw, c.draw) << c.kept;
    EXPECT_EQ(made.source, c.source) << c.kept;
  }
}

TEST_F(RendererChoice, TheKeyFollowsWhatTheAnswerDependsOn) {
  const std::string base = choice::cacheKey("x11");
  EXPECT_NE(choice::cacheKey("wayland"), base);
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "LIBGL_ALWAYS_SOFTWARE", "GALLIUM_DRIVER",
                           "__GLX_VENDOR_LIBRARY_NAME", "SDL_RENDER_DRIVER", "LD_LIBRARY_PATH"}) {
    // Restored at the end of each pass, so every key differs from the base by one variable, and
    // the last comparison sees the original environment again.
    EnvVar changed(name, "brindosa-test-value");
    EXPECT_NE(choice::cacheKey("x11"), base) << name;
  }
  EnvVar unrelated("BRINDOSA_UNRELATED", "1");
  EXPECT_EQ(choice::cacheKey("x11"), base);
}
