#pragma once
// One running copy of the game per save: the lock file "data.db.lock" beside the saved game is
// held (flock) for as long as a SaveLock lives. Two copies on one save would each keep their own
// cash in memory and overwrite each other's earnings; the second one to start is told so and stops.
#include <filesystem>
#include <string>

class SaveLock {
 public:
  enum class State {
    held,         // this copy has the save to itself
    busy,         // another running copy holds it
    unavailable,  // the lock file can be neither made nor opened there, not even for reading
                  // (said in the log; the store then finds out what it can do)
  };

  explicit SaveLock(const std::filesystem::path& folder);
  ~SaveLock();
  SaveLock(const SaveLock&) = delete;
  SaveLock& operator=(const SaveLock&) = delete;

  State state() const { return state_; }
  const std::filesystem::path& file() const { return file_; }

 private:
  std::filesystem::path file_;
  int fd_ = -1;
  State state_ = State::unavailable;
};
