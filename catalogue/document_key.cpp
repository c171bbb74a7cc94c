// The hash accumulates eight 64-bit lanes over 64-byte stripes: each word is keyed, its two
// halves multiplied, and the word itself added to the neighbouring lane, so that no change of a
// word is lost to the product; every sixteen stripes the lanes are stirred. The loop has the same
// result in plain words and in AVX2 registers, which take the pass from about 1.3 ms to 0.4 ms
// at 10,000 problems (12 MB) where the processor has them.
#include "catalogue/document_key.h"

#include <array>
#include <cstring>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define PELLANDO_KEY_AVX2 1
#endif

namespace {

using Lanes = std::array<std::uint64_t, 8>;

alignas(32) constexpr Lanes kKeys = {0xbe4ba423396cfeb8ULL, 0x1cad21f72c81017cULL, 0xdb979083e96dd4deULL,
                                     0x1f67b3b7a4a44072ULL, 0x78e5c0cc4ee679cbULL, 0x2172ffcc7dd05a82ULL,
                                     0x8e2443f7744608b8ULL, 0x4c263a81e69035e0ULL};
constexpr std::uint64_t kStir = 0x9E3779B1ULL;
constexpr std::size_t kStripe = 64, kStripesPerStir = 16;

std::uint64_t fold(std::uint64_t a, std::uint64_t b) {
    const unsigned __int128 product = static_cast<unsigned __int128>(a) * b;
    return static_cast<std::uint64_t>(product) ^ static_cast<std::uint64_t>(product >> 64);
}

void stir(Lanes& lanes) {
    for (std::size_t l = 0; l < lanes.size(); ++l) lanes[l] = (lanes[l] ^ (lanes[l] >> 47) ^ kKeys[l]) * kStir;
}

// The stripes of `text` from `first` on, in plain words; returns the end of the last one.
std::size_t accumulateWords(std::string_view text, std::size_t first, Lanes& lanes) {
    std::size_t i = first;
    for (std::size_t stripe = first / kStripe; i + kStripe <= text.size(); i += kStripe) {
        for (std::size_t l = 0; l < lanes.size(); ++l) {
            std::uint64_t word;
            std::memcpy(&word, text.data() + i + 8 * l, 8);
            const std::uint64_t keyed = word ^ kKeys[l];
            lanes[l ^ 1] += word;
            lanes[l] += (keyed & 0xffffffffULL) * (keyed >> 32);
        }
        if (++stripe % kStripesPerStir == 0) stir(lanes);
    }
    return i;
}

#ifdef PELLANDO_KEY_AVX2
// The same as accumulateWords over whole runs of sixteen stripes, four lanes to a register.
__attribute__((target("avx2"))) std::size_t accumulateVectors(std::string_view text, Lanes& lanes) {
    __m256i acc[2], keys[2];
    for (int r = 0; r < 2; ++r) {
        acc[r] = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(lanes.data()) + r);
        keys[r] = _mm256_load_si256(reinterpret_cast<const __m256i*>(kKeys.data()) + r);
    }
    const __m256i stirBy = _mm256_set1_epi64x(static_cast<long long>(kStir));
    const std::size_t run = kStripe * kStripesPerStir;
    std::size_t i = 0;
    for (; i + run <= text.size(); i += run) {
        for (std::size_t s = i; s < i + run; s += kStripe)
            for (int r = 0; r < 2; ++r) {
                const __m256i word = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(text.data() + s) + r);
                const __m256i keyed = _mm256_xor_si256(word, keys[r]);
                const __m256i product = _mm256_mul_epu32(keyed, _mm256_srli_epi64(keyed, 32));
                const __m256i neighbour = _mm256_shuffle_epi32(word, _MM_SHUFFLE(1, 0, 3, 2));
                acc[r] = _mm256_add_epi64(acc[r], _mm256_add_epi64(product, neighbour));
            }
        for (int r = 0; r < 2; ++r) {
            const __m256i a = _mm256_xor_si256(_mm256_xor_si256(acc[r], _mm256_srli_epi64(acc[r], 47)), keys[r]);
            // a * kStir modulo 2^64, from the two 32-bit halves of a (kStir fits in 32 bits).
            const __m256i low = _mm256_mul_epu32(a, stirBy);
            const __m256i high = _mm256_slli_epi64(_mm256_mul_epu32(_mm256_srli_epi64(a, 32), stirBy), 32);
            acc[r] = _mm256_add_epi64(low, high);
        }
    }
    for (int r = 0; r < 2; ++r) _mm256_storeu_si256(reinterpret_cast<__m256i*>(lanes.data()) + r, acc[r]);
    return i;
}
#endif

}  // namespace

DocumentKey keyOf(std::string_view text) {
    Lanes lanes = {text.size(), 1, 2, 3, 4, 5, 6, 7};
    std::size_t i = 0;
#ifdef PELLANDO_KEY_AVX2
    static const bool vectors = __builtin_cpu_supports("avx2");
    if (vectors) i = accumulateVectors(text, lanes);
#endif
    i = accumulateWords(text, i, lanes);
    std::uint64_t h = text.size();
    for (std::size_t l = 0; l < lanes.size(); l += 2) h ^= fold(lanes[l] ^ kKeys[l], lanes[l + 1] ^ kKeys[l + 1]);
    for (; i < text.size(); ++i) h ^= fold(h ^ kKeys[0], static_cast<unsigned char>(text[i]) ^ kKeys[1]);
    return {text.size(), h};
}
