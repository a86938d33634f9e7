#pragma once
// Small save records for the tests, registered under names no real record uses.
#include <optional>
#include <string>
#include <vector>

#include "platform/json/date_time.h"
#include "platform/reflect/reflector.h"
#include "services/saves/data/save_component.h"
#include "services/saves/encryption/save_secrets.h"

namespace Cadmora::Saves::Testing {

enum class Metal { Copper = 0, Gold = 1 };

// "TestPurse"
struct PurseSave : ISaveComponent {
  std::string currency = "Coins";
  double amount = 100;
  int count = 3;
  Metal kind = Metal::Gold;
  std::optional<std::string> note;
  void Reflect(platform::reflect::Reflector& r) override {
    r.Field("currency", currency);
    r.Field("amount", amount);
    r.Field("count", count);
    r.Field("kind", kind);
    r.Field("note", note);
  }
};

// "TestLevel"
struct LevelSave : ISaveComponent {
  int Level = 1;
  std::vector<int> Visited;
  void Reflect(platform::reflect::Reflector& r) override {
    r.Field("Level", Level);
    r.Field("Visited", Visited);
  }
};

// "TestStamp"
struct StampSave : ISaveComponent {
  platform::json::UtcDateTime When{};
  void Reflect(platform::reflect::Reflector& r) override { r.Field("When", When); }
};

// A record class without a name: never written.
struct NamelessSave : ISaveComponent {
  int x = 0;
  void Reflect(platform::reflect::Reflector& r) override { r.Field("x", x); }
};

// A class that carries a record name but is no record: reading it fails.
struct NotARecord : platform::reflect::Reflectable {};

inline Encryption::SaveSecrets FixedSecrets(std::uint8_t seed = 1) {
  Encryption::SaveSecrets s;
  for (int i = 0; i < 32; ++i) s.KeyData.push_back(static_cast<std::uint8_t>(seed + i));
  for (int i = 0; i < 8; ++i) s.Sgs.push_back(static_cast<std::uint8_t>(seed * 7 + i));
  return s;
}

}  // namespace Cadmora::Saves::Testing
