#pragma once
// When the wallet asks for a save by itself. It starts as DoNotSave and nothing
// changes it: wallet changes reach the file with the next save another service
// asks for, so the wallet never adds saves of its own to a frame.
namespace Cadmora::Wallet {

enum class WalletSaveLogic : int { DoNotSave = 0, SaveOnlyAfterSpent = 1, AlwaysSave = 2 };

}  // namespace Cadmora::Wallet
