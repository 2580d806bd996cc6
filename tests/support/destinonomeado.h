#pragma once
// The places a user without privileges (tqtest::kOtherUser) may name an
// output file at, for tests of the programs that write such a file as that
// user: a link to the user's existing file, a dangling link, a chain of
// links across folders, another user's (root's) file every user may write
// in a shared folder with the sticky bit, and in a folder that takes no new
// file; and links in a shared folder with the sticky bit to the user's own
// file in the user's home: the user's link, followed, and another user's at
// the name or as a folder on the way, which the system refuses to follow
// (fs.protected_symlinks) and the programs refuse as it does; and a third
// user's link to a shared folder, through which the name leads to another
// user's link there (refused) or to a new file (written).  Each is made
// in a folder of its own, and checked afterwards: the links still links
// with the same text, the file they lead to written, a file in place kept
// (inode, owner, mode), and nothing else in any folder.
// Tests run as root make them.

#include "support/testutil.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <sys/stat.h>
#include <unistd.h>

#include <utility>
#include <vector>

namespace tqtest {

enum class Destino {
    LinkExistente,  // u/NAME -> ../alvos/antigo.EXT, the user's file (0640)
    LinkPendente,   // u/NAME -> RAIZ/alvos/novo.EXT, nothing there yet
    Cadeia,         // u/NAME -> ../v/meio.EXT -> RAIZ/w/fim.EXT, the user's file
    Pegajosa,       // pub/NAME, root's 0666 file; pub root's, 1777
    Fechada,        // fechada/NAME, root's 0666 file; fechada root's, 0555
    LinkProprio,    // pub/NAME -> ../casa/NAME, the user's link to the user's file (0600); pub root's, 1777; casa 0711
    LinkAlheio,     // pub/NAME -> ../casa/NAME, as LinkProprio, the link another user's (kSecondUser)
    PastaAlheia,    // pub/casa/NAME, pub/casa -> ../casa another user's link, as LinkAlheio
    LinkPorPasta,   // pub/comum/NAME, pub/comum -> ../comum kThirdUser's link; comum root's, 1777, its NAME as LinkAlheio's
    NovoPorPasta,   // pub/comum/NAME, as LinkPorPasta with nothing at comum/NAME yet
};

// A user other than kOtherUser and root, who owns the links the system
// refuses to follow for kOtherUser.
constexpr unsigned kSecondUser = 65533;
// A third user, who owns the link to a shared folder that the name goes
// through.
constexpr unsigned kThirdUser = 65532;

inline const char* NomeDestino(Destino d)
{
    switch (d) {
    case Destino::LinkExistente: return "link to an existing file";
    case Destino::LinkPendente: return "dangling link";
    case Destino::Cadeia: return "chain of links across folders";
    case Destino::Pegajosa: return "root's 0666 file in a 1777 folder";
    case Destino::Fechada: return "root's 0666 file in a 0555 folder";
    case Destino::LinkProprio: return "the user's link in a 1777 folder";
    case Destino::LinkAlheio: return "another user's link in a 1777 folder";
    case Destino::PastaAlheia: return "another user's link as a folder in a 1777 folder";
    case Destino::LinkPorPasta: return "another user's link in a 1777 folder, through a third user's link to that folder";
    case Destino::NovoPorPasta: return "a new file in a 1777 folder, through a third user's link to that folder";
    }
    return "";
}

// The text of the link `caminho` (empty for what is no link).
inline QByteArray TextoLink(const QString& caminho)
{
    QByteArray texto(4096, '\0');
    const ssize_t n = ::readlink(QFile::encodeName(caminho).constData(), texto.data(), std::size_t(texto.size()));
    return n < 0 ? QByteArray() : texto.left(n);
}

inline struct stat Estado(const QString& caminho)
{
    struct stat st {};
    ::lstat(QFile::encodeName(caminho).constData(), &st);
    return st;
}

// Every name below `raiz` but the folders (files, links, dangling ones,
// hidden ones), relative to it, sorted.
inline QStringList NomesEm(const QString& raiz)
{
    QStringList nomes;
    QDirIterator it(raiz, QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext())
        nomes << QDir(raiz).relativeFilePath(it.next());
    nomes.sort();
    return nomes;
}

class DestinoNomeado {
public:
    // Makes the place `destino` below `raiz` (a new folder, 0755) for the
    // file `arquivo` ("saida.jpg"), with `vizinhos` the files the run writes
    // beside the name given (pages after the first): in the folder that
    // takes no new file they are root's 0666 files already, to be written
    // in place as well.
    DestinoNomeado(const QString& raiz, Destino destino, const QString& arquivo, const QStringList& vizinhos = {})
        : m_raiz(raiz), m_destino(destino), m_vizinhos(vizinhos)
    {
        const QString ext = QFileInfo(arquivo).suffix();
        QDir().mkpath(raiz);
        ::chmod(QFile::encodeName(raiz).constData(), 0755);
        const auto pasta = [&](const char* nome, mode_t modo, bool doUsuario) {
            const QString p = raiz + QLatin1Char('/') + QLatin1String(nome);
            QDir().mkpath(p);
            ::chmod(QFile::encodeName(p).constData(), modo);
            if (doUsuario)
                ::chown(QFile::encodeName(p).constData(), kOtherUser, kOtherUser);
            return p;
        };
        const auto arquivoDe = [&](const QString& caminho, mode_t modo, bool doUsuario) {
            writeFile(caminho, "an earlier file");
            ::chmod(QFile::encodeName(caminho).constData(), modo);
            if (doUsuario)
                ::chown(QFile::encodeName(caminho).constData(), kOtherUser, kOtherUser);
        };
        // `dono`: the link's owner.
        const auto link = [&](const QString& texto, const QString& caminho, unsigned dono = 0) {
            QFile::link(texto, caminho);
            ::lchown(QFile::encodeName(caminho).constData(), dono, dono);
            m_links.emplace_back(caminho, QFile::encodeName(texto));
        };
        QString onde;
        switch (destino) {
        case Destino::LinkExistente:
            onde = pasta("u", 0755, true);
            m_alvo = pasta("alvos", 0755, true) + QStringLiteral("/antigo.") + ext;
            arquivoDe(m_alvo, 0640, true);
            link(QStringLiteral("../alvos/antigo.") + ext, onde + QLatin1Char('/') + arquivo);
            break;
        case Destino::LinkPendente:
            onde = pasta("u", 0755, true);
            m_alvo = pasta("alvos", 0755, true) + QStringLiteral("/novo.") + ext;
            link(m_alvo, onde + QLatin1Char('/') + arquivo);
            break;
        case Destino::Cadeia: {
            onde = pasta("u", 0755, true);
            const QString meio = pasta("v", 0755, true) + QStringLiteral("/meio.") + ext;
            m_alvo = pasta("w", 0755, true) + QStringLiteral("/fim.") + ext;
            arquivoDe(m_alvo, 0644, true);
            link(QStringLiteral("../v/meio.") + ext, onde + QLatin1Char('/') + arquivo);
            link(m_alvo, meio);
            break;
        }
        case Destino::Pegajosa:
        case Destino::Fechada:
            onde = pasta(destino == Destino::Pegajosa ? "pub" : "fechada", 0755, false);
            m_alvo = onde + QLatin1Char('/') + arquivo;
            arquivoDe(m_alvo, 0666, false);
            if (destino == Destino::Fechada)
                for (const QString& v : vizinhos)
                    arquivoDe(onde + QLatin1Char('/') + v, 0666, false);
            ::chmod(QFile::encodeName(onde).constData(), destino == Destino::Pegajosa ? 01777 : 0555);
            break;
        case Destino::LinkProprio:
        case Destino::LinkAlheio:
        case Destino::PastaAlheia: {
            onde = pasta("pub", 01777, false);
            const QString casa = pasta("casa", 0711, true);
            m_alvo = casa + QLatin1Char('/') + arquivo;
            arquivoDe(m_alvo, 0600, true);
            if (destino == Destino::PastaAlheia) {
                link(QStringLiteral("../casa"), onde + QStringLiteral("/casa"), kSecondUser);
                onde += QStringLiteral("/casa");
                m_pasta = casa;
            } else {
                link(QStringLiteral("../casa/") + arquivo, onde + QLatin1Char('/') + arquivo,
                     destino == Destino::LinkProprio ? kOtherUser : kSecondUser);
            }
            break;
        }
        case Destino::LinkPorPasta:
        case Destino::NovoPorPasta: {
            onde = pasta("pub", 01777, false);
            m_pasta = pasta("comum", 01777, false);
            link(QStringLiteral("../comum"), onde + QStringLiteral("/comum"), kThirdUser);
            onde += QStringLiteral("/comum");
            if (destino == Destino::LinkPorPasta) {
                m_alvo = pasta("casa", 0711, true) + QLatin1Char('/') + arquivo;
                arquivoDe(m_alvo, 0600, true);
                link(QStringLiteral("../casa/") + arquivo, m_pasta + QLatin1Char('/') + arquivo, kSecondUser);
            } else {
                m_alvo = m_pasta + QLatin1Char('/') + arquivo;
            }
            break;
        }
        }
        m_nome = onde + QLatin1Char('/') + arquivo;
        if (m_pasta.isEmpty())
            m_pasta = onde;
        m_antes = Estado(m_alvo);
        m_esperados = NomesEm(raiz);
        if (!m_esperados.contains(QDir(raiz).relativeFilePath(m_alvo)))
            m_esperados << QDir(raiz).relativeFilePath(m_alvo);
        for (const QString& v : vizinhos)
            if (destino != Destino::Fechada)
                m_esperados << QDir(raiz).relativeFilePath(m_pasta + QLatin1Char('/') + v);
        m_esperados.sort();
    }

    // What the user names.
    const QString& Nome() const { return m_nome; }
    // The file the name leads to.
    const QString& Alvo() const { return m_alvo; }
    // The files the run writes beside the name given.
    QString Vizinho(const QString& nome) const { return QFileInfo(m_nome).path() + QLatin1Char('/') + nome; }
    bool EmLugar() const { return m_destino == Destino::Pegajosa || m_destino == Destino::Fechada; }

    // After a run that wrote the file: the links as they were, the file they
    // lead to a regular file (written in place, its inode, owner and mode
    // kept, where it could not be replaced; the user's existing file's mode
    // kept), and no other name in any of the folders.
    void VerificaEscrito() const
    {
        for (const auto& [link, texto] : m_links) {
            EXPECT_TRUE(QFileInfo(link).isSymLink()) << link.toStdString();
            EXPECT_EQ(TextoLink(link), texto) << link.toStdString();
        }
        const struct stat depois = Estado(m_alvo);
        EXPECT_TRUE(S_ISREG(depois.st_mode)) << m_alvo.toStdString();
        if (EmLugar()) {
            EXPECT_EQ(depois.st_ino, m_antes.st_ino);
            EXPECT_EQ(depois.st_uid, 0u);
            EXPECT_EQ(depois.st_mode & 07777, 0666u);
            for (const QString& v : m_vizinhos) {
                if (m_destino == Destino::Fechada) {
                    EXPECT_EQ(Estado(Vizinho(v)).st_uid, 0u) << v.toStdString();
                    EXPECT_EQ(Estado(Vizinho(v)).st_mode & 07777, 0666u) << v.toStdString();
                }
            }
        } else {
            EXPECT_EQ(depois.st_uid, kOtherUser);
            if (m_destino == Destino::LinkExistente) {
                EXPECT_EQ(depois.st_mode & 07777, 0640u);
            }
        }
        EXPECT_EQ(NomesEm(m_raiz), m_esperados);
    }

    // After a run that failed: every file as it was and nothing new
    // (`mais`: names made after this place, relative to its folder).
    void VerificaIntacto(const QStringList& mais = {}) const
    {
        for (const auto& [link, texto] : m_links)
            EXPECT_EQ(TextoLink(link), texto) << link.toStdString();
        const bool novo = m_destino == Destino::LinkPendente || m_destino == Destino::NovoPorPasta;
        if (!novo) {
            EXPECT_EQ(readFile(m_alvo), QByteArray("an earlier file"));
            EXPECT_EQ(Estado(m_alvo).st_ino, m_antes.st_ino);
        }
        QStringList antes = m_esperados;
        if (novo)
            antes.removeAll(QDir(m_raiz).relativeFilePath(m_alvo));
        for (const QString& v : m_vizinhos)
            if (m_destino != Destino::Fechada)
                antes.removeAll(QDir(m_raiz).relativeFilePath(m_pasta + QLatin1Char('/') + v));
        antes << mais;
        antes.sort();
        EXPECT_EQ(NomesEm(m_raiz), antes);
    }

private:
    QString m_raiz;
    Destino m_destino;
    QStringList m_vizinhos;
    QString m_nome, m_alvo;
    QString m_pasta;  // the folder the name is in, as the system reaches it
    std::vector<std::pair<QString, QByteArray>> m_links;
    struct stat m_antes {};
    QStringList m_esperados;
};

// Whether this machine's system guards links in shared folders
// (fs.protected_symlinks not 0), refusing the links the programs refuse
// whatever the setting.
inline bool SistemaGuardaLinks()
{
    QFile f(QStringLiteral("/proc/sys/fs/protected_symlinks"));
    return f.open(QIODevice::ReadOnly) && f.readAll().trimmed() != "0";
}

// The system as the oracle of a program's answer for the place `destino`:
// whether it lets the user without privileges (kOtherUser) open the name
// given to write (sh's `>>`, which writes nothing), in a place of its own
// made at `raiz` and removed afterwards, is `escreve`.  Where the system
// does not guard links it follows those the programs refuse, and is not
// asked about them.
inline void ConfereComOSistema(const QString& raiz, Destino destino, const QString& arquivo, bool escreve)
{
    const QStringList usuario = asOtherUser();
    if (usuario.isEmpty() || (!escreve && !SistemaGuardaLinks()))
        return;
    {
        const DestinoNomeado proprio(raiz, destino, arquivo);
        QProcess sh;
        sh.start(usuario.front(), usuario.mid(1) << QStringLiteral("sh") << QStringLiteral("-c") << QStringLiteral(": >> \"$1\"")
                                                  << QStringLiteral("sh") << proprio.Nome());
        const bool escreveu = sh.waitForFinished(30000) && sh.exitStatus() == QProcess::NormalExit && sh.exitCode() == 0;
        EXPECT_EQ(escreveu, escreve) << "the system's own answer, " << NomeDestino(destino) << ": "
                                     << sh.readAllStandardError().toStdString();
    }
    QDir(raiz).removeRecursively();
}

}  // namespace tqtest
