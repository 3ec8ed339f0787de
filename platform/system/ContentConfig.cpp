/*
 * Holds the process-wide content configuration in a function-local static, which has the struct's
 * defaults until one is set.
 */
#include "platform/system/ContentConfig.h"

namespace platform {
namespace {
ContentConfig& current() {
  static ContentConfig c;
  return c;
}
}  // namespace

void setContentConfig(const ContentConfig& config) {
  current() = config;
}
const ContentConfig& contentConfig() {
  return current();
}

}  // namespace platform
