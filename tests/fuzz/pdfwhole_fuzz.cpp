// A printed PDF file checked whole before it takes its name (PdfInteiro of
// output/report/pdfinteiro.h): any bytes as the document, read from
// memory and from a file a window at a time.  Checked besides crashes and
// overflows: both readings agree, and a document found whole starts with
// "%PDF-" and ends, blanks aside, with "%%EOF".
#include "fuzzsupport.h"

#include "output/report/pdfinteiro.h"

#include <sys/mman.h>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray dados(reinterpret_cast<const char*>(data), qsizetype(size));
    const bool inteiro = saida::PdfInteiro(dados);

    const int fd = ::memfd_create("pdfwhole", MFD_CLOEXEC);
    if (fd < 0)
        tqfuzz::Finding("no memory file");
    std::size_t escritos = 0;
    while (escritos < size) {
        const ssize_t n = ::write(fd, data + escritos, size - escritos);
        if (n <= 0)
            tqfuzz::Finding("the memory file takes no bytes");
        escritos += std::size_t(n);
    }
    const bool doArquivo = saida::PdfInteiro(fd);
    ::close(fd);

    if (inteiro != doArquivo)
        tqfuzz::Finding("the file and the memory read the document differently");
    if (inteiro && (!dados.startsWith("%PDF-") || !dados.trimmed().endsWith("%%EOF")))
        tqfuzz::Finding("a document without its ends found whole");
    return 0;
}
