#pragma once
// The one voice of the game and its platform for messages to whoever runs it: a line of text with
// a category, written to stderr as given (the text carries its own "who:" prefix). Safe from any
// thread, also while the process exits.
#include <functional>
#include <string>

namespace platform {

enum class LogCategory { App, Save, Net, Social, Ads, Store, Scene, Audio, Render, System };

// printf-style; the line ends where the text ends (no trailing newline needed).
void logMessage(LogCategory category, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Where the lines go instead of stderr (a test or a tool that wants them by category); an empty
// function puts stderr back. Returns the output that was set before. Called under the log's lock.
using LogOutput = std::function<void(LogCategory, const std::string&)>;
LogOutput setLogOutput(LogOutput output);

}  // namespace platform
