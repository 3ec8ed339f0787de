#pragma once
// A content configuration of w x h content units (portrait terms, as configured), every other
// setting at its default.
#include "platform/system/ContentConfig.h"

namespace testsupport {

inline platform::ContentConfig area(int w, int h) {
  platform::ContentConfig c;
  c.width = w;
  c.height = h;
  return c;
}

}  // namespace testsupport
