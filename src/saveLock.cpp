#include "saveLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "platform/core/Log.h"

SaveLock::SaveLock(const std::filesystem::path& folder) : file_(folder / "data.db.lock") {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  fd_ = ::open(file_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  // A lock file this player may not write (another user's, or on a read-only mount) still takes
  // the lock: flock needs an open file, not a writable one.
  if (fd_ < 0) fd_ = ::open(file_.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) {
    platform::logMessage(platform::LogCategory::Save,
                         "[saveLock] cannot open %s (%s); starting without the one-copy check", file_.c_str(),
                         std::strerror(errno));
    return;
  }
  int rc;
  do {
    rc = ::flock(fd_, LOCK_EX | LOCK_NB);
  } while (rc != 0 && errno == EINTR);
  if (rc == 0) {
    state_ = State::held;
    return;
  }
  const int err = errno;
  state_ = err == EWOULDBLOCK ? State::busy : State::unavailable;
  if (state_ == State::unavailable)
    platform::logMessage(platform::LogCategory::Save,
                         "[saveLock] cannot lock %s (%s); starting without the one-copy check", file_.c_str(),
                         std::strerror(err));
  ::close(fd_);
  fd_ = -1;
}

SaveLock::~SaveLock() {
  // Closing lets go of the lock; the file stays, so that no copy ever locks a file another unlinked.
  if (fd_ >= 0) ::close(fd_);
}
