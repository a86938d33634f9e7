#pragma once
// Conflict solving: which of the two read origins (local, remote) start-up uses.
#include <memory>

#include "platform/reflect/reflectable.h"
#include "services/saves/data/save_data.h"

namespace Cadmora::Saves::Conflicts {

enum class ConflictSolveStatus : int { Solved = 0, Forced = 1, NotSolved = 2, BothCorrupted = 3, BothEmpty = 4 };

struct ConflictSolveResult {
  ConflictSolveStatus Status = ConflictSolveStatus::NotSolved;
  std::shared_ptr<Data::SaveData> Result;  // may be absent
};

class IAutoConflictSolver {
 public:
  virtual ~IAutoConflictSolver() = default;
  virtual ConflictSolveResult Solve(std::shared_ptr<Data::SaveData> local, std::shared_ptr<Data::SaveData> remote) = 0;
};

// The first rule that applies decides:
//   both corrupted -> BothCorrupted; both empty -> BothEmpty; one empty -> the
//   other; no local metadata -> remote; equal metadata -> the later save (local
//   on a tie); else the metadata's own comparison (remote when they cannot be
//   compared, as with no local metadata).
class AutoConflictSolver : public IAutoConflictSolver, public platform::reflect::Reflectable {
 public:
  ConflictSolveResult Solve(std::shared_ptr<Data::SaveData> local, std::shared_ptr<Data::SaveData> remote) override;
};

class LocalOnlyConflictSolver : public IAutoConflictSolver {
 public:
  ConflictSolveResult Solve(std::shared_ptr<Data::SaveData> local, std::shared_ptr<Data::SaveData>) override {
    return {ConflictSolveStatus::Forced, std::move(local)};
  }
};

class RemoteOnlyConflictSolver : public IAutoConflictSolver {
 public:
  ConflictSolveResult Solve(std::shared_ptr<Data::SaveData>, std::shared_ptr<Data::SaveData> remote) override {
    return {ConflictSolveStatus::Forced, std::move(remote)};
  }
};

}  // namespace Cadmora::Saves::Conflicts
