#pragma once
// The compiled-in translation table: key -> (language code -> text). Columns: "en", "ja",
// "zh-Hant", "zh-Hans". A text "" means the row is not translated into that language.
// A placeholder is always "%s": the caller puts the formatted value (a day number, an amount
// with thousands separators, a limit) in its place.
#include <map>
#include <string>

namespace translate {

using Row = std::map<std::string, std::string>;
using Table = std::map<std::string, Row>;

// The whole table, built on first use and shared for the run.
const Table& table();

}  // namespace translate
