/*
 * Chooses between two saves through a chain of early returns, so a later test may rely on the
 * earlier ones having failed. Apart from the two outcomes without a usable save, the result is one
 * of the two pointers passed in, never a merge.
 */
#include "services/saves/conflicts/conflict_solver.h"

namespace Cadmora::Saves::Conflicts {

ConflictSolveResult AutoConflictSolver::Solve(std::shared_ptr<Data::SaveData> local,
                                              std::shared_ptr<Data::SaveData> remote) {
  if (local && remote && local->HasErrors && remote->HasErrors) return {ConflictSolveStatus::BothCorrupted, nullptr};
  const bool localEmpty = !local || local->IsEmpty();
  const bool remoteEmpty = !remote || remote->IsEmpty();
  if (localEmpty && remoteEmpty) return {ConflictSolveStatus::BothEmpty, nullptr};
  if (localEmpty) return {ConflictSolveStatus::Solved, remote};
  if (remoteEmpty) return {ConflictSolveStatus::Solved, local};

  // Neither save is empty from here on, so both Result pointers can be dereferenced.
  const auto& localMeta = local->Result->Meta;
  const auto& remoteMeta = remote->Result->Meta;
  if (!localMeta || !remoteMeta) return {ConflictSolveStatus::Solved, remote};
  if (localMeta->IsEqualTo(*remoteMeta)) {
    bool remoteLater = remote->Result->TimeStamp() > local->Result->TimeStamp();
    return {ConflictSolveStatus::Solved, remoteLater ? remote : local};
  }
  auto comparison = localMeta->CompareTo(*remoteMeta);
  // Metadata of two kinds cannot be compared: treated like missing local metadata.
  if (!comparison) return {ConflictSolveStatus::Solved, remote};
  // BestOne is matched by address: unless AreEqual is set, local wins only when the comparison
  // hands back the local metadata object itself, and a null BestOne gives remote.
  if (comparison->AreEqual || comparison->BestOne.get() == localMeta.get()) return {ConflictSolveStatus::Solved, local};
  return {ConflictSolveStatus::Solved, remote};
}

}  // namespace Cadmora::Saves::Conflicts
