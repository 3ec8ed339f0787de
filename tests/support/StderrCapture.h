#pragma once
// Sends everything written to stderr (fd 2) into a file until read() is called, for tests that
// check what reaches the log.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace testsupport {

class StderrCapture {
 public:
  StderrCapture() {
    std::fflush(stderr);
    saved_ = dup(2);
    char name[] = "/tmp/brindosa-stderr-XXXXXX";
    int fd = mkstemp(name);
    path_ = name;
    dup2(fd, 2);
    close(fd);
  }
  ~StderrCapture() { restore(); }
  StderrCapture(const StderrCapture&) = delete;
  StderrCapture& operator=(const StderrCapture&) = delete;

  // The lines written so far; stderr goes back to where it went before.
  std::vector<std::string> read() {
    restore();
    std::ifstream in(path_);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    std::remove(path_.c_str());
    return lines;
  }

 private:
  void restore() {
    if (saved_ < 0) return;
    std::fflush(stderr);
    dup2(saved_, 2);
    close(saved_);
    saved_ = -1;
  }
  int saved_ = -1;
  std::string path_;
};

}  // namespace testsupport
