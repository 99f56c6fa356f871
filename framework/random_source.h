#pragma once
#include <cstdint>

namespace tv {

// The program's one pseudo-random source: uniform 32-bit float values in [0, 1).
// Never seeded: every run starts from the same state, and the sequence runs on across
// pages and visits. (A permuted congruential generator, 24 bits of each output used.)
class RandomSource {
 public:
  float next() {
    const std::uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + kIncrement;
    const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rot = static_cast<std::uint32_t>(old >> 59u);
    const std::uint32_t out = (xorshifted >> rot) | (xorshifted << ((-rot) & 31u));
    return static_cast<float>(out >> 8) * (1.0f / 16777216.0f);
  }

 private:
  static constexpr std::uint64_t kIncrement = 1442695040888963407ULL;
  std::uint64_t state_ = 0x853c49e6748fea9bULL;
};

}  // namespace tv
