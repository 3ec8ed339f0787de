/*
 * Keeps one process-wide answer that starts out absent and is filled by a callback. initialize()
 * clears it and sends the query, the callback stores the result, and enabled() reads whatever is
 * there without waiting.
 */
#include "vendors/parse.h"

#include "config/global.h"
#include "config/keys.h"
#include "config/settings.h"
#include "platform/core/Log.h"
#include "platform/services/rest/RestClient.h"
#include "vendors/device.h"

namespace parse {
namespace {

struct Switch {
  std::optional<bool> flag;
  unsigned generation = 0;  // an answer to an older question is dropped
};

Switch& current() {
  static Switch s;
  return s;
}

bool asked() {
  return config::settings().japan_version && !vendors::device().android;
}

}  // namespace

void initialize() {
  Switch& s = current();
  s.flag.reset();
  // Clearing and counting up come before the asked() check, so an answer still under way is
  // dropped even if nothing is asked this time. After two calls the first query carries 1 and the
  // counter stands at 2, so its answer is ignored.
  const unsigned generation = ++s.generation;
  if (!asked()) return;

  const auto& keys = config::keys().PARSE;
  auto& backend = platform::rest::backend();
  backend.init(keys.APP_ID, keys.REST_API_KEY);
  if (isDebug) backend.setDebug({true, true, true});
  platform::json::Value where = platform::json::Value::object();
  where["version"] = keys.VERSION;
  backend.query("adnetwork", where, [generation](const platform::rest::QueryResult& answer) {
    Switch& sw = current();
    if (generation != sw.generation) return;
    if (answer.error) {
      platform::logMessage(platform::LogCategory::Ads,
                           "parse: the ad-wall switch could not be read (%s); the entry shows",
                           answer.error->c_str());
      sw.flag = true;
      return;
    }
    // The order matters: results[0] is read only once the array is known to be non-empty. A number
    // such as 1 in "enabled" is not a boolean and so counts as no switch.
    const auto& results = answer.results;
    if (!results.is_array() || results.empty() || !results[0].is_object() ||
        !results[0].contains("enabled") || !results[0]["enabled"].is_boolean()) {
      platform::logMessage(platform::LogCategory::Ads,
                           "parse: no ad-wall switch for version %s; the entry shows",
                           config::keys().PARSE.VERSION.c_str());
      sw.flag = true;
      return;
    }
    sw.flag = results[0]["enabled"].get<bool>();
  });
}

std::optional<bool> enabled() {
  if (!asked()) return true;
  return current().flag;
}

}  // namespace parse
