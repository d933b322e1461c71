// The libFuzzer entry of one target, named by DORV_FUZZ_TARGET at build time.
#include "tests/fuzz/FuzzTargets.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

// Aborts before the first input if the table lacks the built-in name, so the per-input function
// can use its looked-up target without a null check.
extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    if (!fuzzTarget(QStringLiteral(DORV_FUZZ_TARGET))) {
        std::fprintf(stderr, "no fuzz target %s\n", DORV_FUZZ_TARGET);
        std::abort();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // Static, so the table is searched on the first input only.
    static const FuzzTarget *target = fuzzTarget(QStringLiteral(DORV_FUZZ_TARGET));
    // QByteArray copies the bytes, since libFuzzer's buffer is only lent for this call.
    target->run(QByteArray(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size)));
    return 0;
}
