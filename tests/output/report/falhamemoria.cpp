// A shared library that the report program tests preload into tqsaida to
// make single allocations fail, as they fail when memory runs out:
//
//   TQ_FALHA_TAMANHO=N   an allocation of exactly N bytes (malloc, calloc,
//                        realloc, and so operator new) gives nothing, ENOMEM;
//   TQ_FALHA_ACIMA=N     the same for every allocation of N bytes or more;
//   TQ_FALHA_VEZ=K       only the K-th such allocation fails (from 1); unset,
//                        every one.
//
// Everything else goes to the C library's allocator.
#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdlib>

extern "C" {
void* __libc_malloc(std::size_t n);
void* __libc_calloc(std::size_t n, std::size_t tamanho);
void* __libc_realloc(void* p, std::size_t n);
}

namespace {

std::size_t Numero(const char* nome)
{
    const char* valor = std::getenv(nome);
    std::size_t n = 0;
    for (; valor && *valor >= '0' && *valor <= '9'; ++valor)
        n = n * 10 + std::size_t(*valor - '0');
    return n;
}

std::atomic<long> gVezes{0};

bool Falha(std::size_t n)
{
    static const std::size_t tamanho = Numero("TQ_FALHA_TAMANHO");
    static const std::size_t acima = Numero("TQ_FALHA_ACIMA");
    static const long vez = long(Numero("TQ_FALHA_VEZ"));
    if (!(tamanho != 0 && n == tamanho) && !(acima != 0 && n >= acima))
        return false;
    const long esta = ++gVezes;
    if (vez != 0 && esta != vez)
        return false;
    errno = ENOMEM;
    return true;
}

}  // namespace

extern "C" {

void* malloc(std::size_t n) { return Falha(n) ? nullptr : __libc_malloc(n); }

void* calloc(std::size_t n, std::size_t tamanho)
{
    return n != 0 && Falha(n * tamanho) ? nullptr : __libc_calloc(n, tamanho);
}

void* realloc(void* p, std::size_t n) { return Falha(n) ? nullptr : __libc_realloc(p, n); }

}  // extern "C"
