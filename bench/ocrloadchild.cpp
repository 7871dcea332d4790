// For bench_ocr: prints the microseconds that a dlopen of the engine library takes in a fresh
// process, as the program's resident load at start does it.
#include <chrono>
#include <cstdio>
#include <dlfcn.h>

int main()
{
    const auto start = std::chrono::steady_clock::now();
    void* handle = dlopen(LUMADESK_ENGINE_LIBRARY, RTLD_NOW | RTLD_GLOBAL);
    const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
    std::printf("%lld\n", static_cast<long long>(micros.count()));
    return handle ? 0 : 1;
}
