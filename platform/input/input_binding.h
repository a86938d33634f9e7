#pragma once
// One binding of an action map: which control drives which action, through which
// interactions, in which binding groups (the control schemes' names for them).
#include <string>
#include <string_view>
#include <vector>

namespace platform::input {

struct InputBinding {
  std::string name;
  std::string id;
  std::string path;
  std::string interactions;
  std::string processors;
  std::string groups;  // "Touchscreen;Keyboard&mouse"
  std::string action;
  bool isComposite = false;
  bool isPartOfComposite = false;

  std::vector<std::string> Groups() const;
  bool InGroup(std::string_view group) const;

  // A mask that lets through only the bindings of one group.
  static InputBinding MaskByGroup(std::string group);
  // True when this binding passes `mask`: every binding passes a mask without groups.
  bool PassesMask(const InputBinding& mask) const;
};

}  // namespace platform::input
