#include "platform/core/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace platform {
namespace {
// Never destroyed: a worker thread (the network's, the sound mixer's) may log while the process
// runs its exit-time destructors.
std::mutex& logMutex() {
  static auto* m = new std::mutex;
  return *m;
}
LogOutput& output() {
  static auto* o = new LogOutput;
  return *o;
}
}  // namespace

void logMessage(LogCategory category, const char* format, ...) {
  std::va_list args;
  va_start(args, format);
  std::va_list again;
  va_copy(again, args);
  const int n = std::vsnprintf(nullptr, 0, format, args);
  va_end(args);
  std::string line;
  if (n > 0) {
    line.resize(static_cast<size_t>(n));
    std::vsnprintf(line.data(), line.size() + 1, format, again);
  }
  va_end(again);
  std::lock_guard<std::mutex> lock(logMutex());
  if (output()) {
    output()(category, line);
    return;
  }
  // One write per line, so that lines from several threads never interleave.
  line += '\n';
  std::fwrite(line.data(), 1, line.size(), stderr);
}

LogOutput setLogOutput(LogOutput next) {
  std::lock_guard<std::mutex> lock(logMutex());
  LogOutput before = std::move(output());
  output() = std::move(next);
  return before;
}

}  // namespace platform
