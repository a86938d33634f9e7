#pragma once
// AppVersion: the application version as three numbers, compared field by field.
// The cache's version rules compare these, never the raw texts, so "1.10.0" is
// newer than "1.9.0".
#include <cstddef>
#include <string>

namespace Cadmora::Configs {

class AppVersion {
 public:
  constexpr AppVersion() = default;
  constexpr AppVersion(int major, int minor, int build) : major_(major), minor_(minor), build_(build) {}

  constexpr int major() const { return major_; }
  constexpr int minor() const { return minor_; }
  constexpr int build() const { return build_; }

  // -1, 0 or 1 from the first field that differs.
  int CompareTo(const AppVersion& other) const;
  std::size_t GetHashCode() const;
  std::string ToString() const;  // "{0}.{1}.{2}"

  friend bool operator==(const AppVersion& a, const AppVersion& b) { return a.CompareTo(b) == 0; }
  friend bool operator!=(const AppVersion& a, const AppVersion& b) { return a.CompareTo(b) != 0; }
  friend bool operator<(const AppVersion& a, const AppVersion& b) { return a.CompareTo(b) < 0; }
  friend bool operator<=(const AppVersion& a, const AppVersion& b) { return a.CompareTo(b) <= 0; }
  friend bool operator>(const AppVersion& a, const AppVersion& b) { return a.CompareTo(b) > 0; }
  friend bool operator>=(const AppVersion& a, const AppVersion& b) { return a.CompareTo(b) >= 0; }

 private:
  int major_ = 0;
  int minor_ = 0;
  int build_ = 0;
};

}  // namespace Cadmora::Configs
