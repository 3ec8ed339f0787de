#include "saveLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

SaveLock::SaveLock(const std::filesystem::path& folder) : file_(folder / "data.db.lock") {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  fd_ = ::open(file_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd_ < 0) return;
  int rc;
  do {
    rc = ::flock(fd_, LOCK_EX | LOCK_NB);
  } while (rc != 0 && errno == EINTR);
  if (rc == 0) {
    state_ = State::held;
    return;
  }
  state_ = errno == EWOULDBLOCK ? State::busy : State::unavailable;
  ::close(fd_);
  fd_ = -1;
}

SaveLock::~SaveLock() {
  // Closing lets go of the lock; the file stays, so that no copy ever locks a file another unlinked.
  if (fd_ >= 0) ::close(fd_);
}
