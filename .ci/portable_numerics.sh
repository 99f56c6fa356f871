#!/usr/bin/env bash
# The calculators' numbers must not depend on the compiler or the target: the numeric tests
# once more built for x86-64-v3 (fused multiply-add available to the compiler), and once with
# clang, whose build also carries the libFuzzer targets and gives each a short run.
set -euo pipefail
cd "$(dirname "$0")/.."

# clang with its libFuzzer runtime, from Debian.
for p in clang libclang-rt-14-dev; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" ||
    { apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq clang libclang-rt-14-dev </dev/null; break; }
done

numeric_targets=(numeric_text_test step_action_test coefficients_test base_thickness_test)
numeric_tests='^(NumberFromText|LeadingNumberFromText|TextFromNumber|RoundHalfUp|NumericText|ExampleState|StepAction|Coefficients|BaseThickness)\.'
jobs=$(nproc)

cmake -S . -B build-v3 -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS=-march=x86-64-v3 >/dev/null
cmake --build build-v3 -j "$jobs" --target "${numeric_targets[@]}"
if grep -qw avx2 /proc/cpuinfo && grep -qw fma /proc/cpuinfo; then
  (cd build-v3 && ctest --output-on-failure -j "$jobs" -R "$numeric_tests")
else
  echo "portable numerics: this processor cannot run x86-64-v3 code; built only"
fi

cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DTOLVENAR_FUZZ=ON >/dev/null
cmake --build build-fuzz -j "$jobs" --target "${numeric_targets[@]}" numeric_text_fuzz step_action_fuzz
(cd build-fuzz && ctest --output-on-failure -j "$jobs" -R "$numeric_tests|_fuzz_smoke\$")
