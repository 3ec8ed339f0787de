/*
 * Keeps the one game network of the run, building the local one, with its file in the documents
 * folder, when none is installed.
 */
#include "platform/folders/Folders.h"
#include "platform/services/gamenetwork/LocalGameNetwork.h"

namespace platform {
namespace {
std::shared_ptr<GameNetwork>& installed() {
  static std::shared_ptr<GameNetwork> network;
  return network;
}
}  // namespace

GameNetwork& gameNetwork() {
  auto& network = installed();
  if (!network) {
    auto local =
        std::make_shared<LocalGameNetwork>(Folders::pathFor(Folder::Documents, LocalGameNetwork::kFileName));
    // Without this hook showLeaderboards would log a message and draw nothing.
    local->setShow(LocalGameNetwork::drawnList());
    network = local;
  }
  return *network;
}

void setGameNetwork(std::shared_ptr<GameNetwork> network) {
  installed() = std::move(network);
}

}  // namespace platform
