#pragma once
// PlayerPrefs: the engine's key-value preferences. Values keep their kind (int, float,
// string); asking for a key with the other kind gives the default, as the engine does.
//
// Stored as "prefs.json" in the persistent data folder: one JSON object, members in
// insertion order, integers as JSON integers, floats as JSON numbers with a fraction or
// exponent (their shortest text, so 0.1f is written 0.1), strings as strings; a float
// that is NaN or infinite, which JSON cannot hold, as {"float": "NaN"|"Infinity"|"-Infinity"}.
//
// Loaded on first use, and again whenever the persistent data folder has changed since
// (so a harness that points the folder elsewhere never writes into the old one); Reload
// forces it. Save writes atomically: "prefs.json.tmp", fsync, rename over "prefs.json".
// Nothing is written until Save (the engine saves on quit; our Application does too).
//
// A file that cannot be read as such an object is corrupt: an error naming the file is
// logged, the preferences start empty and the bad file is moved aside to
// "prefs.json.bad" for a person to look at; the next Save writes a fresh file.
//
// Every operation takes one mutex; log lines are written after it is released.
#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

class PlayerPrefs {
 public:
  static void SetInt(std::string_view key, int value);
  static int GetInt(std::string_view key, int defaultValue = 0);
  static void SetFloat(std::string_view key, float value);
  static float GetFloat(std::string_view key, float defaultValue = 0.0f);
  static void SetString(std::string_view key, std::string_view value);
  static std::string GetString(std::string_view key, std::string_view defaultValue = "");
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();

  // Writes the file when anything changed since it was loaded or last saved. Returns
  // false when the write failed (the reason is logged; the values stay in memory).
  static bool Save();
  // Drops the values in memory, unsaved changes included; the file is read again at
  // the next use.
  static void Reload();
  // The file in the current persistent data folder.
  static std::filesystem::path FilePath();
};

}  // namespace platform
