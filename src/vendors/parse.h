#pragma once
// The ad wall's remote switch. In the Japanese edition on iOS the hosted backend is asked once per
// run (class "adnetwork", the object whose `version` is this build's) whether the main menu shows
// its "More Apps" entry; everywhere else the entry always shows and nothing is asked.
#include <optional>

namespace parse {

// Asks the backend, in the Japanese edition on iOS only. The answer arrives later: the first
// object's `enabled`; an error, or an answer without a usable object, counts as enabled.
void initialize();

// Outside the Japanese edition or on Android: true. Otherwise the backend's answer, absent until
// it has come (the caller counts absent as false).
std::optional<bool> enabled();

}  // namespace parse
