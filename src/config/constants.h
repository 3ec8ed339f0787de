#pragma once
// config.constants: the constant maps the configuration reads. Only PLATFORM and LANGUAGE have
// readers in this game.

namespace PLATFORM {
inline constexpr const char* IPHONE = "iphone";
inline constexpr const char* ANDROID = "android";
}  // namespace PLATFORM

namespace LANGUAGE {
inline constexpr const char* JA = "ja";
inline constexpr const char* EN = "en";
}  // namespace LANGUAGE
