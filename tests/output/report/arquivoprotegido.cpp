// A shared library that the print dialog tests preload to play the
// kernel's protection of files in shared folders (fs.protected_regular = 2,
// Debian's setting; the test machines run with 0): an open with O_CREAT,
// without O_EXCL, of an existing regular file in a folder with the sticky
// bit that others or the group may write is refused with EACCES when the
// file belongs neither to the folder's owner nor to the caller.  The
// folder is the one holding the file the name leads to, links followed, as
// the kernel has it.  Every other open goes to the C library.
#undef _FORTIFY_SOURCE  // its inline open() would stand in the way of ours
#include <cerrno>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool Recusa(int pasta, const char* caminho, int flags)
{
    if (!(flags & O_CREAT) || (flags & O_EXCL) || !caminho)
        return false;
    struct stat arquivo;
    if (::fstatat(pasta, caminho, &arquivo, 0) != 0 || !S_ISREG(arquivo.st_mode))
        return false;
    std::string nome = caminho;
    if (caminho[0] != '/' && pasta != AT_FDCWD)
        nome = "/proc/self/fd/" + std::to_string(pasta) + '/' + nome;
    char real[PATH_MAX];
    if (!::realpath(nome.c_str(), real))
        return false;
    char* barra = std::strrchr(real, '/');
    if (!barra)
        return false;
    if (barra == real)
        ++barra;  // a file in the root folder
    *barra = '\0';
    struct stat dono;
    if (::stat(real, &dono) != 0)
        return false;
    return (dono.st_mode & S_ISVTX) && (dono.st_mode & (S_IWOTH | S_IWGRP)) && arquivo.st_uid != dono.st_uid &&
           arquivo.st_uid != ::geteuid();
}

template <typename F>
F Real(const char* nome)
{
    return reinterpret_cast<F>(::dlsym(RTLD_NEXT, nome));
}

mode_t Modo(int flags, va_list& args)
{
    return (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE ? mode_t(va_arg(args, int)) : 0;
}

}  // namespace

extern "C" {

#define TQ_ABRE(nome)                                                          \
    int nome(const char* caminho, int flags, ...)                              \
    {                                                                          \
        va_list args;                                                          \
        va_start(args, flags);                                                 \
        const mode_t modo = Modo(flags, args);                                 \
        va_end(args);                                                          \
        if (Recusa(AT_FDCWD, caminho, flags)) {                                \
            errno = EACCES;                                                    \
            return -1;                                                         \
        }                                                                      \
        static const auto real = Real<int (*)(const char*, int, ...)>(#nome);  \
        return real(caminho, flags, modo);                                     \
    }

#define TQ_ABRE_EM(nome)                                                            \
    int nome(int pasta, const char* caminho, int flags, ...)                        \
    {                                                                               \
        va_list args;                                                               \
        va_start(args, flags);                                                      \
        const mode_t modo = Modo(flags, args);                                      \
        va_end(args);                                                               \
        if (Recusa(pasta, caminho, flags)) {                                        \
            errno = EACCES;                                                         \
            return -1;                                                              \
        }                                                                           \
        static const auto real = Real<int (*)(int, const char*, int, ...)>(#nome);  \
        return real(pasta, caminho, flags, modo);                                   \
    }

TQ_ABRE(open)
TQ_ABRE(open64)
TQ_ABRE_EM(openat)
TQ_ABRE_EM(openat64)

}  // extern "C"
