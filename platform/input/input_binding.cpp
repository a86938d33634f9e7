/*
 * Splits a binding's semicolon-separated group list and tests it against a mask, which is itself a
 * binding with only its groups filled in.
 */
#include "platform/input/input_binding.h"

#include "platform/input/control_path.h"

namespace platform::input {

// Empty parts are dropped: "A;;B;" gives "A" and "B".
std::vector<std::string> InputBinding::Groups() const {
  std::vector<std::string> out;
  std::string_view rest = groups;
  while (!rest.empty()) {
    auto split = rest.find(';');
    auto part = rest.substr(0, split);
    if (!part.empty()) out.emplace_back(part);
    if (split == std::string_view::npos) break;
    rest.remove_prefix(split + 1);
  }
  return out;
}

bool InputBinding::InGroup(std::string_view group) const {
  for (auto& g : Groups())
    if (EqualsIgnoringCase(g, group)) return true;
  return false;
}

InputBinding InputBinding::MaskByGroup(std::string group) {
  InputBinding mask;
  mask.groups = std::move(group);
  return mask;
}

bool InputBinding::PassesMask(const InputBinding& mask) const {
  auto wanted = mask.Groups();
  if (wanted.empty()) return true;
  // One shared group is enough to pass, compared without regard to case.
  for (auto& group : wanted)
    if (InGroup(group)) return true;
  return false;
}

}  // namespace platform::input
