#include "output/report/compactacao.h"

#include "output/report/arquivos.h"

#include "platform/base/atomicfile.h"
#include "platform/base/error.h"
#include "platform/base/language.h"
#include "platform/posix/paths.h"

#include <QFile>
#include <QDir>
#include <QFileInfo>

#include <zip.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace saida {
namespace {

const QString kOrigem = QStringLiteral("CompactaArquivos");

[[noreturn]] void falha(long numero, const QString& texto)
{
    throw platform::Error(numero, texto, kOrigem);
}

struct Descarta {
    void operator()(zip_t* z) const { zip_discard(z); }
};

// A libzip failure `ze`, worded by `texto` with its reason: the system's own
// where the failure is the system's (a write on a full disk), out of memory
// as the run time's error, anything else in the output's own words.
[[noreturn]] void falhaZip(const zip_error_t* ze, const std::function<QString(const QString& motivo)>& texto)
{
    const int zip = zip_error_code_zip(ze);
    const int sistema = zip_error_system_type(ze) == ZIP_ET_SYS ? zip_error_code_system(ze) : 0;
    if (sistema != 0)
        falha(NumeroErroArquivo(sistema), texto(QString::fromLocal8Bit(std::strerror(sistema))));
    if (zip == ZIP_ER_MEMORY)
        falha(platform::errors::OutOfMemory, platform::runTimeErrorText(platform::errors::OutOfMemory));
    if (zip == ZIP_ER_EXISTS)
        falha(platform::errors::FileAlreadyExists,
              texto(platform::textInLanguage("o arquivo compactado já tem um arquivo com esse nome",
                                             "el archivo comprimido ya tiene un archivo con ese nombre",
                                             "the archive already holds a file of that name")));
    falha(platform::errors::DeviceIOError,
          texto(platform::textInLanguage("erro %1 da compactação", "error %1 de la compresión", "compression error %1").arg(zip)));
}

// The archive as libzip writes it: a new, empty archive on the read side,
// and on the write side the open file `fd` itself (the atomic file the
// archive is made in), written, sought and told through its descriptor, so
// that libzip makes no file of its own and the archive's bytes go to disk
// as they come.  Putting the file in place is the caller's, once libzip has
// finished it.
class DestinoZip {
public:
    explicit DestinoZip(platform::AtomicFile& arquivo) : m_arquivo(arquivo) { zip_error_init(&m_erro); }
    ~DestinoZip() { zip_error_fini(&m_erro); }
    DestinoZip(const DestinoZip&) = delete;
    DestinoZip& operator=(const DestinoZip&) = delete;

    static zip_int64_t Comando(void* destino, void* dados, zip_uint64_t n, zip_source_cmd_t comando)
    {
        return static_cast<DestinoZip*>(destino)->Executa(dados, n, comando);
    }

private:
    zip_int64_t Falha(int zip, int sistema)
    {
        zip_error_set(&m_erro, zip, sistema);
        return -1;
    }

    zip_int64_t Executa(void* dados, zip_uint64_t n, zip_source_cmd_t comando)
    {
        switch (comando) {
        case ZIP_SOURCE_SUPPORTS:
            return ZIP_SOURCE_SUPPORTS_WRITABLE;
        case ZIP_SOURCE_STAT: {
            // No archive until libzip has written one: it starts a new one
            // (libzip takes a read error of ENOENT, as a missing file's, for
            // an archive that is not there).
            if (!m_escrito)
                return Falha(ZIP_ER_READ, ENOENT);
            struct stat st {};
            if (::fstat(m_arquivo.fd(), &st) != 0)
                return Falha(ZIP_ER_READ, errno);
            if (n < sizeof(zip_stat_t))
                return Falha(ZIP_ER_INVAL, 0);
            auto* estado = static_cast<zip_stat_t*>(dados);
            zip_stat_init(estado);
            estado->size = zip_uint64_t(st.st_size);
            estado->valid |= ZIP_STAT_SIZE;
            return sizeof(zip_stat_t);
        }
        // The read side: an archive with nothing in it.
        case ZIP_SOURCE_OPEN:
        case ZIP_SOURCE_CLOSE:
        case ZIP_SOURCE_READ:
        case ZIP_SOURCE_TELL:
            return 0;
        case ZIP_SOURCE_SEEK:
            return zip_source_seek_compute_offset(0, 0, dados, n, &m_erro) < 0 ? -1 : 0;
        // The write side: the file, from its start.
        case ZIP_SOURCE_BEGIN_WRITE:
        case ZIP_SOURCE_ROLLBACK_WRITE:
        case ZIP_SOURCE_REMOVE:
            m_escrito = false;
            if (::ftruncate(m_arquivo.fd(), 0) != 0 || ::lseek(m_arquivo.fd(), 0, SEEK_SET) != 0)
                return Falha(ZIP_ER_WRITE, errno);
            return 0;
        case ZIP_SOURCE_WRITE:
            if (const int e = m_arquivo.write(static_cast<const char*>(dados), std::size_t(n)))
                return Falha(ZIP_ER_WRITE, e);
            return zip_int64_t(n);
        case ZIP_SOURCE_SEEK_WRITE: {
            const auto* busca = ZIP_SOURCE_GET_ARGS(zip_source_args_seek_t, dados, n, &m_erro);
            if (!busca)
                return -1;
            if (::lseek(m_arquivo.fd(), off_t(busca->offset), busca->whence) < 0)
                return Falha(ZIP_ER_SEEK, errno);
            return 0;
        }
        case ZIP_SOURCE_TELL_WRITE: {
            const off_t onde = ::lseek(m_arquivo.fd(), 0, SEEK_CUR);
            return onde < 0 ? Falha(ZIP_ER_TELL, errno) : zip_int64_t(onde);
        }
        case ZIP_SOURCE_COMMIT_WRITE:
            m_escrito = true;
            return 0;
        case ZIP_SOURCE_ERROR:
            return zip_error_to_data(&m_erro, dados, n);
        case ZIP_SOURCE_FREE:
            return 0;
        default:
            return Falha(ZIP_ER_OPNOTSUPP, 0);
        }
    }

    // Its descriptor is asked for anew each time: a write may move the file
    // to another scratch folder.
    platform::AtomicFile& m_arquivo;
    bool m_escrito = false;
    zip_error_t m_erro;
};

}  // namespace

void CompactaArquivos(const QString& sArquivoZip, const QStringList& sArquivos)
{
    for (const QString& arquivo : sArquivos)
        if (!QFileInfo(arquivo).isFile())
            falha(platform::errors::FileNotFound,
                  platform::runTimeErrorText(platform::errors::FileNotFound, arquivo));

    // The archive's folder, looked at as the system reaches it on the way to
    // the archive (another user's link to a folder in a shared folder is
    // followed there); one that cannot be looked at for another reason is
    // for the writer below to tell.
    const QFileInfo destino(sArquivoZip);
    const std::string nomePasta = platform::posix::folderOnTheWay(QFile::encodeName(destino.absolutePath()).toStdString());
    struct stat pasta {};
    const int olhada = ::stat(nomePasta.c_str(), &pasta) != 0 ? errno : S_ISDIR(pasta.st_mode) ? 0 : ENOTDIR;
    if (olhada == ENOENT || olhada == ENOTDIR)
        falha(platform::errors::PathNotFound,
              platform::runTimeErrorText(platform::errors::PathNotFound, destino.absolutePath()));

    // The archive is made in a file with no name until it is whole
    // (platform/base/atomicfile.h), put in place of the target by the
    // commit: a run stopped at any instant leaves nothing beside the target
    // and the earlier archive as it was.  A target the user may write but
    // not replace is written into then.
    platform::AtomicFile arquivo;
    // A scratch folder without room (the archive made whole there before it
    // is copied into its target) is named in place of the archive.
    const auto gravar = [&](int e) { falha(NumeroErroArquivo(e), TextoErroArquivo(sArquivoZip, arquivo, e)); };
    if (const int e = arquivo.open(sArquivoZip, platform::AtomicFile::kKeepPermissions, "tmp",
                                   platform::AtomicFile::Target::NamedByUser))
        gravar(e);
    DestinoZip escrita(arquivo);

    const auto criar = [&](const QString& motivo) {
        return platform::textInLanguage("Não foi possível criar \"%1\": %2", "No se pudo crear \"%1\": %2", "Cannot create \"%1\": %2")
            .arg(sArquivoZip, motivo);
    };
    zip_error_t erro;
    zip_error_init(&erro);
    zip_source_t* arquivoZip = zip_source_function_create(&DestinoZip::Comando, &escrita, &erro);
    std::unique_ptr<zip_t, Descarta> zip(arquivoZip ? zip_open_from_source(arquivoZip, ZIP_CREATE | ZIP_EXCL, &erro) : nullptr);
    if (!zip) {
        if (arquivoZip)
            zip_source_free(arquivoZip);
        falhaZip(&erro, criar);
    }
    zip_error_fini(&erro);
    for (const QString& arquivo : sArquivos) {
        const QByteArray caminho = QFile::encodeName(arquivo);
        zip_source_t* fonte = zip_source_file(zip.get(), caminho.constData(), 0, -1);
        const QByteArray nome = QFileInfo(arquivo).fileName().toUtf8();
        if (!fonte || zip_file_add(zip.get(), nome.constData(), fonte, ZIP_FL_ENC_UTF_8) < 0) {
            if (fonte)
                zip_source_free(fonte);
            falhaZip(zip_get_error(zip.get()), [&](const QString& motivo) {
                return platform::textInLanguage("Não foi possível acrescentar \"%1\" a \"%2\": %3",
                                                "No se pudo añadir \"%1\" a \"%2\": %3", "Cannot add \"%1\" to \"%2\": %3")
                    .arg(arquivo, sArquivoZip, motivo);
            });
        }
        // JPEG pages do not shrink: store them as they are.
        zip_set_file_compression(zip.get(), zip_uint64_t(zip_get_num_entries(zip.get(), 0) - 1), ZIP_CM_STORE, 0);
    }
    if (zip_close(zip.get()) < 0)
        falhaZip(zip_get_error(zip.get()), [&](const QString& motivo) {
            return TextoErroArquivo(sArquivoZip, arquivo, 0, motivo);
        });
    zip.release();  // closed
    int e = arquivo.sync();
    if (e == 0)
        e = arquivo.commit();
    if (e != 0)
        gravar(e);
}

}  // namespace saida
