/*
 * Issues vzeroupper on x86-64 when the CPU and operating system support AVX, and does nothing on
 * other targets. Support is probed on the first call and kept in a function-local static.
 */
#include "data/vectorstate.h"

#if defined(__x86_64__) || defined(_M_X64)
#include <immintrin.h>
#if defined(_MSC_VER) && !defined(__clang__)
#include <intrin.h>
#endif
#endif

namespace Data {

#if defined(__x86_64__) || defined(_M_X64)

namespace {

#if defined(__GNUC__) || defined(__clang__)
// The target attribute lets the AVX intrinsic compile without AVX enabled for the whole file; it
// may run only after hasAvx() returns true.
__attribute__((target("avx"))) void zeroUpper()
{
    _mm256_zeroupper();
}

bool hasAvx()
{
    // Checks that the system saves the wide registers, too.
    return __builtin_cpu_supports("avx");
}
#else
void zeroUpper()
{
    _mm256_zeroupper();
}

bool hasAvx()
{
    int info[4] = {};
    __cpuid(info, 1);
    const bool avx = (info[2] & (1 << 28)) != 0, osxsave = (info[2] & (1 << 27)) != 0;
    // _xgetbv is reached only once osxsave is set, because the && stops at the first false test.
    return avx && osxsave && (_xgetbv(0) & 0x6) == 0x6;
}
#endif

} // namespace

void clearWideRegisters()
{
    static const bool avx = hasAvx();
    if (avx)
        zeroUpper();
}

#else

void clearWideRegisters() {}

#endif

} // namespace Data
