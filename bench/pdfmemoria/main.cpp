// pdfmemoria_bench TQSAIDA [SHORT LONG]     SHORT 20, LONG 200 pages
//
// The memory a printout to a PDF file takes, against the size of its
// document.  Two data folders whose 23-part assembly's figure is made of
// SHORT and LONG parts, each drawn on a 2800 x 1660 picture of noise
// (demo::WriteLongFigure): every page carries megabytes that no compression
// makes small.  tqsaida prints each figure (mode P, content F, every part)
// to a PDF file, and its peak memory is measured: the larger of the
// resident peak the system keeps for it (wait4) and, sampled every 2 ms, its
// resident size plus the size of every memory file it holds open (memfd),
// which takes memory without being resident in it.  The figure: the peak
// of the long printout over that of the short one (target <= 1.2).  The
// pages of both are the same drawing, so the ratio grows only with what the
// printout keeps of its document.
#include "bench/common/resultado.h"
#include "tools/demo/demo.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// The resident size of process `pid` in kB (VmRSS), 0 once it is gone.
long long Residente(pid_t pid)
{
    const std::string caminho = "/proc/" + std::to_string(pid) + "/status";
    FILE* f = std::fopen(caminho.c_str(), "r");
    if (!f)
        return 0;
    char linha[256];
    long long kb = 0;
    while (std::fgets(linha, sizeof linha, f))
        if (std::strncmp(linha, "VmRSS:", 6) == 0)
            kb = std::atoll(linha + 6);
    std::fclose(f);
    return kb;
}

// The bytes of the memory files that process `pid` holds open, in kB.
long long ArquivosMemoria(pid_t pid)
{
    const std::string pasta = "/proc/" + std::to_string(pid) + "/fd";
    DIR* d = ::opendir(pasta.c_str());
    if (!d)
        return 0;
    long long bytes = 0;
    while (const dirent* e = ::readdir(d)) {
        if (e->d_name[0] == '.')
            continue;
        const std::string fd = pasta + '/' + e->d_name;
        char alvo[256];
        const ssize_t n = ::readlink(fd.c_str(), alvo, sizeof alvo - 1);
        if (n <= 0)
            continue;
        alvo[n] = '\0';
        struct stat st;
        if (std::strncmp(alvo, "/memfd:", 7) == 0 && ::stat(fd.c_str(), &st) == 0)
            bytes += st.st_size;
    }
    ::closedir(d);
    return bytes / 1024;
}

struct Medida {
    bool ok = false;
    double segundos = 0;
    long long picoKb = 0;
    qint64 bytesPdf = 0;
};

Medida Imprime(const char* tqsaida, const demo::Summary& s, const QString& pdf)
{
    Medida m;
    const QByteArray dados = QFile::encodeName(s.dataFolder), codigo = QByteArray::number(qlonglong(s.outputAssembly23)),
                     saida = QFile::encodeName(pdf);
    const auto inicio = std::chrono::steady_clock::now();
    std::fflush(stdout);  // what is printed so far, once
    const pid_t pid = ::fork();
    if (pid < 0)
        return m;
    if (pid == 0) {
        // The run's boxes (none, when it goes well) are not this output's.
        if (FILE* nada = std::freopen("/dev/null", "w", stdout))
            (void)nada;
        ::execl(tqsaida, tqsaida, dados.constData(), codigo.constData(), "P", "F", "255", saida.constData(), nullptr);
        ::_exit(127);
    }
    long long amostrado = 0;
    int estado = 0;
    struct rusage uso {};
    for (;;) {
        const pid_t r = ::wait4(pid, &estado, WNOHANG, &uso);
        if (r == pid)
            break;
        if (r < 0 && errno != EINTR)
            return m;
        amostrado = std::max(amostrado, Residente(pid) + ArquivosMemoria(pid));
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    m.segundos = std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
    m.picoKb = std::max<long long>(amostrado, uso.ru_maxrss);
    m.bytesPdf = QFileInfo(pdf).size();
    m.ok = WIFEXITED(estado) && WEXITSTATUS(estado) == 0;
    return m;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: pdfmemoria_bench TQSAIDA [SHORT LONG]\n");
        return 2;
    }
    const int curto = argc > 3 ? std::max(1, std::atoi(argv[2])) : 20;
    const int longo = argc > 3 ? std::max(curto, std::atoi(argv[3])) : 200;
    QTemporaryDir tmp;
    std::vector<Medida> medidas;
    for (const int partes : {curto, longo}) {
        const demo::Summary s = demo::GenerateDataFolder(
            demo::Options::Fixture(QStringLiteral("V"), tmp.filePath(QStringLiteral("dados%1").arg(partes))));
        demo::WriteLongFigure(s, partes, 2800, 1660);
        const QString pdf = tmp.filePath(QStringLiteral("p%1.pdf").arg(partes));
        const Medida m = Imprime(argv[1], s, pdf);
        QFile::remove(pdf);  // a gigabyte the disk needs back
        if (!m.ok) {
            std::fprintf(stderr, "pdfmemoria: the printout of %d pages failed\n", partes);
            return 1;
        }
        std::printf("%3d pages: PDF %7.1f MB, peak memory %6.1f MB, %5.1f s\n", partes, m.bytesPdf / 1e6, m.picoKb / 1024.0,
                    m.segundos);
        medidas.push_back(m);
    }
    std::printf("PDF %d pages / %d pages: %.2f\n", longo, curto, double(medidas[1].bytesPdf) / double(medidas[0].bytesPdf));
    bench::Resultado("PDF print: peak memory of 200 pages / 20 pages of large drawings",
                     double(medidas[1].picoKb) / double(medidas[0].picoKb), bench::Alvo::NoMaximo, 1.2);
    return 0;
}
