#pragma once
// The two sums behind the transmission checksum, over one run of bytes, in exact integers.
//
// Over the bytes b1 ... bn of a run: x = b1 + ... + bn and s = n * b1 + (n - 1) * b2 + ... + bn,
// the values the byte-by-byte loop (x = x + b, then s = s + x) reaches from x = s = 0. A run
// holds at most TamanhoMaximoRun bytes, which keeps every 32-bit lane of the vector forms far
// from overflowing. Joining runs (s = s1 + n2 * x1 + s2) and staying within the range where
// doubles are exact are the caller's.
//
// Every form gives the same sums; the vector ones only take whole blocks at a time and leave the
// last bytes of a run to the plain loop.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tavro {

struct SomasRun {
    std::uint64_t x = 0;
    std::uint64_t s = 0;
};

constexpr std::size_t TamanhoMaximoRun = 64 * 1024;

using FuncaoSomasRun = SomasRun (*)(const std::uint8_t* bytes, std::size_t n);

// The fastest form this processor runs, chosen once.
FuncaoSomasRun SomasRunMaisRapida();

// Every form this processor runs, the fastest first and the plain loop last, so that the tests
// check the forms the checksum does not choose on their machine too.
std::vector<FuncaoSomasRun> FormasSomasRun();

}  // namespace tavro
