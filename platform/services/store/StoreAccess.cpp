#include "platform/folders/Folders.h"
#include "platform/services/store/SandboxStore.h"

namespace platform {
namespace {
std::shared_ptr<AppStore>& installed() {
  static std::shared_ptr<AppStore> store;
  return store;
}
}  // namespace

AppStore& appStore() {
  auto& store = installed();
  if (!store) {
    auto sandbox =
        std::make_shared<SandboxStore>(Folders::pathFor(Folder::Documents, SandboxStore::kStateFileName),
                                       SandboxStore::storesForCurrentDevice());
    sandbox->setConfirm(SandboxStore::drawnConfirm());
    store = sandbox;
  }
  return *store;
}

void setAppStore(std::shared_ptr<AppStore> store) {
  installed() = std::move(store);
}

}  // namespace platform
