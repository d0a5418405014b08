// A function built for AVX2 beside the plain build, chosen at load time, where the compiler can
// make both.
#pragma once

#if defined(__x86_64__) && defined(__GNUC__)
#define CORVEL_WIDE_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define CORVEL_WIDE_CLONES
#endif
