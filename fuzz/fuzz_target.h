#pragma once
// What every fuzz target gives: libFuzzer's entry point, and the seeds of its
// corpus, made by our own writers so the fuzzer starts from files the program
// really produces. The same target is built two ways: with libFuzzer for
// scripts/fuzz, and with replay_main.cpp for the test build, which runs the
// stored corpus (seeds and every finding kept) under the sanitizers.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace fuzz {

struct Seed {
  std::string name;  // file name in the corpus
  std::string bytes;
};

// Defined by each target.
std::vector<Seed> Seeds();

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}
inline std::string Bytes(const std::vector<std::uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

// `depth` nested arrays, the shape every text reader must refuse past its limit.
inline std::string Brackets(int depth) {
  return std::string(static_cast<std::size_t>(depth), '[') + std::string(static_cast<std::size_t>(depth), ']');
}

// A broken invariant is a finding: abort so libFuzzer keeps the input.
void Check(bool holds, const char* what);

// Log lines go nowhere: a fuzzer makes millions.
void QuietLog();

}  // namespace fuzz
