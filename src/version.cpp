// The application's version string, as the build gives it.
namespace brindosa {
const char* appVersion() { return "1.0.0"; }
}  // namespace brindosa
