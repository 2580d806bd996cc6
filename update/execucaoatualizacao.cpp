/*
 * Runs one update of the data and program folders from one version number to a newer one, in four
 * reported steps, and undoes what it can when any step fails. AtualizaDazadize resets the counters
 * and calls executa. executa reads the server address, clears staging left by an interrupted run
 * and opens the connection. It then runs the version lists, the name checks, the downloads, the
 * moves into place and the database scripts, in that order. Entries, destinations, staged files
 * and script texts sit in parallel vectors indexed alike, held in Estado until limpa drops it.
 * Progress goes to the VisaoProgresso through inicia, avanca and conclui, and numbered checkpoints
 * go to an optional callback.
 */
#include "update/execucaoatualizacao.h"

#include "update/caminhos.h"

#include "core/config.h"
#include "core/database.h"
#include "core/errorbox.h"
#include "core/files.h"
#include "core/globals.h"
#include "core/texts.h"
#include "core/textosproprios.h"
#include "platform/base/codepage.h"
#include "platform/base/doevents.h"
#include "platform/base/language.h"
#include "platform/desktop/messagebox.h"
#include "platform/process/process.h"
#include "update/internet.h"
#include "update/nomesatualizacao.h"
#include "update/preparacao.h"
#include "update/scriptatualizacao.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>

#include <sqlite3.h>

#include <limits>
#include <new>

namespace Atualizacao {

using namespace platform::dao;

namespace {

// Source named in every error this file raises.
const QString kFonteExecucao = QStringLiteral("AtualizaDazadize");

// Resolves links and dots so that two spellings of one folder compare equal. canonicalFilePath
// gives an empty string for a path that does not exist, and then the path is returned unchanged.
QString Canonica(const QString& pasta)
{
    const QString c = QFileInfo(pasta).canonicalFilePath();
    return c.isEmpty() ? pasta : c;
}

// One line of the joined script and where it comes from.
struct PecaScript {
    // Text of the line. script is the name of the list entry it came from and linha its 1-based
    // number there; both are used only to label failures and checkpoints.
    QString texto;
    QString script;
    int linha = 0;
};

}  // namespace

// Tells which database errors stop the update. A script line failing with one of these aborts the
// whole transaction; any other failure is only logged, and the next line runs.
bool EhFalhaDoBanco(long numero)
{
    switch (numero) {
    case JetError::DiskFull:
    case JetError::Corrupt:
    case JetError::NotADatabase:
    case JetError::CannotOpen:
    case JetError::ReadOnly:
    case JetError::Locked:
    case 7:  // out of memory
        return true;
    default:
        return false;
    }
}

// What one run holds besides its counters.
struct ExecucaoAtualizacao::Estado {
    // Folder paths with a trailing separator; passo3Copia chops that last character off before
    // comparing.
    QString dados, programa;
    QString prefixo;  // path prefix on the server, empty or ending in "/"
    QString usuario, senha;
    // Staging areas. The program one exists only when the program folder differs from the data
    // folder.
    std::unique_ptr<PastaPreparacao> preparacaoDados, preparacaoPrograma;
    // destinos, arquivos and conteudos have one element per entry of m_entradas, in the same
    // order, so one index addresses all of them.
    std::vector<DestinoEntrada> destinos;
    std::vector<QString> arquivos;   // the staged file of each entry
    std::vector<QString> conteudos;  // the text of each script entry
    // The body being received: bytes so far, the most allowed, whose.
    qint64 recebido = 0, limite = 0;
    QString nomeCorpo;
    // Writable workspace and database of step 4, kept here so that limpa can close them.
    WorkspacePtr ws;
    DatabasePtr db;
};

// The log starts with an empty path; executa replaces it once the data folder is known.
ExecucaoAtualizacao::ExecucaoAtualizacao(VisaoProgresso& visao, OpcoesAtualizacao opcoes)
    : m_visao(visao), m_opcoes(std::move(opcoes)), m_registro(std::make_unique<RegistroAtualizacao>(QString()))
{
}

// limpa normally runs at the end of AtualizaDazadize and resets m_estado; this covers a run whose
// state is still set.
ExecucaoAtualizacao::~ExecucaoAtualizacao()
{
    if (m_estado)
        limpa();
}

bool ExecucaoAtualizacao::AtualizaDazadize(short sVersaoAtual, short sVersaoNova)
{
    m_emExecucao = true;
    m_passo = 0;
    m_pontos = 0;
    // m_total and m_feito are indexed by step number from 0 to kPassos, so each step 1 to kPassos
    // has its own slot.
    for (int p = 0; p <= kPassos; ++p)
        m_total[p] = m_feito[p] = 0;
    m_entradas.clear();
    m_programaIniciar.clear();

    long numero = 0;
    QString descricao;
    // Any std::exception from any step becomes a number and a description here instead of leaving
    // this method.
    try {
        executa(sVersaoAtual, sVersaoNova);
    } catch (const std::exception& e) {
        const platform::Error erro = platform::errorFromException(e);
        numero = erro.number();
        descricao = erro.description();
    }
    // Runs before any message is shown, so the connection, the database and the staging areas are
    // already released while the dialog waits.
    limpa();
    m_emExecucao = false;

    // On failure the error is shown here and false is returned; the caller gets no exception.
    if (numero != 0) {
        Modulo::MostraErro(numero, descricao);
        return false;
    }
    platform::MsgBox(Modulo::ObtemTexto(73) + QLatin1Char('.'), platform::vbInformation, Modulo::ObtemTexto(19));
    // m_programaIniciar is set in step 2 only for an EXE entry installed directly. It is launched
    // with no arguments when the options ask for it.
    if (!m_programaIniciar.isEmpty() && m_opcoes.iniciaPrograma)
        platform::spawnProgram(m_programaIniciar, {});  // a program that does not start is no error
    return true;
}

void ExecucaoAtualizacao::executa(short atual, short nova)
{
    // Fresh state for this run. Empty folder options fall back to the global data path and the
    // application's own path.
    m_estado = std::make_unique<Estado>();
    Estado& e = *m_estado;
    e.dados = ComBarra(m_opcoes.pastaDados.isEmpty() ? Modulo::gCaminhoDados : m_opcoes.pastaDados);
    e.programa = ComBarra(m_opcoes.pastaPrograma.isEmpty() ? Modulo::ObtemCaminhoApp(true) : m_opcoes.pastaPrograma);
    m_registro = std::make_unique<RegistroAtualizacao>(e.dados + QLatin1String(kRegistroAtualizacao));

    // The server's address, from the version record.
    DatabasePtr leitura = Modulo::gDbDazadize;
    // The shared database is used when it is open. Otherwise a separate workspace is opened here
    // and closed on both the success and the failure path.
    WorkspacePtr wsLeitura;
    if (!leitura || !leitura->IsOpen())
        Modulo::AbreBancoDazadize(wsLeitura, QStringLiteral("wsAtualizacao"), leitura, true);
    QVariant url;
    try {
        RecordsetPtr rs = leitura->OpenRecordset(QStringLiteral("SELECT UrlAtualizacao FROM UMREGISTRO"),
                                                 dbOpenForwardOnly);
        url = rs->Fields(QStringLiteral("UrlAtualizacao")).Value();
        rs->Close();
    } catch (...) {
        if (wsLeitura)
            Modulo::FechaBanco(wsLeitura, leitura);
        throw;
    }
    if (wsLeitura)
        Modulo::FechaBanco(wsLeitura, leitura);
    // A null address in the version record ends the run with run-time error 94.
    if (IsNull(url))
        throw platform::Error(94, platform::runTimeErrorText(94), kFonteExecucao);
    QString endereco = url.toString();
    if (!endereco.endsWith(QLatin1Char('/')))
        endereco += QLatin1Char('/');
    if (endereco.left(7).toLower() == QLatin1String("http://"))
        endereco.remove(0, 7);
    const qsizetype barra = endereco.indexOf(QLatin1Char('/'));
    e.prefixo = endereco.mid(barra + 1);

    // What an interrupted run left behind goes first.
    e.preparacaoDados = std::make_unique<PastaPreparacao>(e.dados);
    e.preparacaoDados->Prepara();
    // The program staging area is created only when the two folders differ after resolving links.
    // Its leftover path is removed here, and verificaNomes prepares it only if an entry needs it.
    if (Canonica(e.programa) != Canonica(e.dados)) {
        e.preparacaoPrograma = std::make_unique<PastaPreparacao>(e.programa);
        RemoveCaminho(e.preparacaoPrograma->Caminho());
    }

    // Connects to the host part of the address, as split above.
    modInternet::AbreConexaoInternet(endereco.left(barra));
    try {
        // Stored credentials are sent as the proxy user and password of every request made through
        // baixa.
        Modulo::LeConfiguracao(QStringLiteral("USUARIO_SENHA"), e.usuario, e.senha);
    } catch (const platform::Error&) {
        // No readable configuration: no stored credentials.
        e.usuario.clear();
        e.senha.clear();
    }
    // Every received chunk passes through this hook. It counts the bytes of the current body and
    // throws Overflow once the count passes the limit set by baixa, which stops that download;
    // below the limit it forwards to the default progress routine. Thrown inside the transfer, the
    // error reaches the caller inside the request's own error text.
    modInternet::DefineGanchoProgresso([this](long bytes) {
        Estado& s = *m_estado;
        s.recebido += bytes;
        if (s.recebido > s.limite)
            throw platform::Error(
                platform::errors::Overflow,
                Modulo::TextoNoIdioma(
                    "O servidor de atualização enviou mais de %1 bytes para \"%2\"; o download foi interrompido.",
                    "El servidor de actualización envió más de %1 bytes para \"%2\"; se interrumpió la descarga.",
                    "The update server sent more than %1 bytes for \"%2\"; the download was stopped.")
                    .arg(s.limite)
                    .arg(s.nomeCorpo),
                kFonteExecucao);
        modInternet::AtualizaProgressoDownload(bytes);
    });
    // During step 2 the bytes also advance the download bar, whose total is the sum of the listed
    // sizes.
    modInternet::DefineProgressoDownload([this](long bytes) { avanca(2, bytes); });

    // Order matters here. Names are checked on the full entry list before any download, every file
    // is staged before any is moved, and the database is touched only once all files are in place.
    passo1Listas(atual, nova);
    verificaNomes();
    passo2Downloads();
    passo3Copia();
    passo4Banco(atual, nova);
}

// Resets the body counters before each request, so the limit applies per body. An empty file name
// asks for the body as text, which is returned; otherwise the body is written to arquivo and that
// path is returned.
QString ExecucaoAtualizacao::baixa(const QString& objeto, const QString& arquivo, qint64 limite, const QString& nome)
{
    Estado& e = *m_estado;
    e.recebido = 0;
    e.limite = limite;
    e.nomeCorpo = nome;
    return modInternet::ExecutaRequisicaoHttp(QStringLiteral("D"), true, objeto, arquivo.isEmpty(), arquivo, {}, {},
                                              e.usuario, e.senha);
}

void ExecucaoAtualizacao::passo1Listas(short atual, short nova)
{
    // Example: from version 3 to 5, lists 4 and 5 are fetched. conclui fills the bar at the end
    // whatever the count.
    inicia(1, qint64(nova) - atual + 1);
    ListaEntradas lista;
    for (int v = atual + 1; v <= nova; ++v) {
        const QString nome = QStringLiteral("ListVersao%1.txt").arg(v);
        // Each list is fetched as text from the edition folder under the server prefix, capped at
        // limiteLista bytes.
        const QString texto =
            baixa(m_estado->prefixo + Modulo::gEdicao + QLatin1Char('/') + nome, {}, m_opcoes.limiteLista, nome);
        // Entries from every list are accumulated in ascending version order.
        lista.Acrescenta(LeListaVersao(texto, nome));
        avanca(1, 1);
        platform::DoEvents();
        pontoControle(QStringLiteral("lista %1").arg(v));
    }
    m_entradas = lista.Entradas();
    // Step 2 measures bytes, so its total is the sum of the listed sizes.
    m_total[2] = lista.TotalTamanhos();
    conclui(1);
}

void ExecucaoAtualizacao::verificaNomes()
{
    Estado& e = *m_estado;
    // The running executable's path is passed alongside both folders.
    VerificacaoNomes nomes(e.dados, e.programa, {QCoreApplication::applicationFilePath()});
    bool pendente = false;
    for (const EntradaAtualizacao& entrada : m_entradas) {
        const bool script = entrada.Tipo == QLatin1String("SDB");
        // One destination per entry, pushed in entry order. Script entries (SDB) are checked as
        // scripts.
        e.destinos.push_back(nomes.Verifica(entrada.Nome, script));
        pendente = pendente || e.destinos.back().programaPendente;
    }
    // The program staging area is prepared only when some entry must go through it, and only if
    // that area exists, that is, when the program folder differs from the data folder.
    if (pendente && e.preparacaoPrograma)
        e.preparacaoPrograma->Prepara();
}

void ExecucaoAtualizacao::passo2Downloads()
{
    Estado& e = *m_estado;
    const qint64 total = m_total[2];
    inicia(2, total);
    // "P2" lets the default progress routine forward bytes to the download bar. It is cleared at
    // the end of this step and in limpa.
    modInternet::gFaseAtualizacao = QStringLiteral("P2");
    for (std::size_t i = 0; i < m_entradas.size(); ++i) {
        const EntradaAtualizacao& entrada = m_entradas[i];
        const DestinoEntrada& destino = e.destinos[i];
        const bool programa = entrada.Tipo == QLatin1String("EXE") || destino.programaPendente;
        // A pending program file is staged in the program staging area when one exists; everything
        // else goes to the data staging area.
        const PastaPreparacao& preparacao =
            destino.programaPendente && e.preparacaoPrograma ? *e.preparacaoPrograma : *e.preparacaoDados;
        // Staged names follow the entry index: entry 0 becomes "00001.dat" and entry 41 becomes
        // "00042.dat".
        const QString arquivo = preparacao.Caminho() + QStringLiteral("%1.dat").arg(i + 1, 5, 10, QLatin1Char('0'));
        // Body limit: the listed size times fatorLimiteCorpo, but at least limiteMinimoCorpo. With
        // a factor of 2 and a minimum of 4096, a listed 1000 bytes allows 4096 and 10000 bytes
        // allow 20000. A size whose product would pass the qint64 maximum gets that maximum.
        const qint64 limite = entrada.Tamanho > (std::numeric_limits<qint64>::max() / m_opcoes.fatorLimiteCorpo)
                                  ? std::numeric_limits<qint64>::max()
                                  : std::max(entrada.Tamanho * m_opcoes.fatorLimiteCorpo, m_opcoes.limiteMinimoCorpo);
        baixa(e.prefixo + Modulo::gEdicao + QLatin1Char('/') + entrada.Nome, arquivo, limite, entrada.Nome);
        // Pushed for every entry, scripts or not, so that indexes stay aligned with m_entradas and
        // destinos.
        e.arquivos.push_back(arquivo);
        e.conteudos.emplace_back();

        if (entrada.Tipo == QLatin1String("SDB")) {
            // Script text is kept in memory for step 4. An HTML page received in its place is
            // refused.
            e.conteudos.back() = Modulo::LeArquivo(arquivo);
            if (PareceHtml(e.conteudos.back()))
                throw platform::Error(
                    platform::errors::TypeMismatch,
                    Modulo::TextoNoIdioma("O script de atualização \"%1\" recebido é uma página HTML, não um script.",
                                          "El script de actualización \"%1\" recibido es una página HTML, "
                                          "no un script.",
                                          "The update script \"%1\" received is an HTML page, not a script.")
                        .arg(entrada.Nome),
                    kFonteExecucao);
        } else if (programa) {
            // A program file must match the listed size exactly and be an executable for this
            // system before anything is moved.
            const qint64 tamanho = QFileInfo(arquivo).size();
            if (tamanho != entrada.Tamanho || !platform::isProgramForThisSystem(arquivo))
                throw platform::Error(
                    platform::errors::TypeMismatch,
                    Modulo::TextoNoIdioma("O programa \"%1\" recebido (%2 bytes; a lista indica %3) não é um programa "
                                          "deste sistema do tamanho indicado.",
                                          "El programa \"%1\" recibido (%2 bytes; la lista indica %3) no es un "
                                          "programa de este sistema del tamaño indicado.",
                                          "The program \"%1\" received (%2 bytes; the list says %3) is not a "
                                          "program for this system of the stated size.")
                        .arg(entrada.Nome)
                        .arg(tamanho)
                        .arg(entrada.Tamanho),
                    kFonteExecucao);
            if (entrada.Tipo == QLatin1String("EXE") && !destino.programaPendente)
                m_programaIniciar = destino.caminho;  // a later "EXE" entry replaces an earlier one
        }
        platform::DoEvents();
        pontoControle(QStringLiteral("download ") + entrada.Nome);
    }
    modInternet::gFaseAtualizacao.clear();
    conclui(2);
    // The network is not needed after the downloads, so the connection closes as soon as the last
    // file is staged.
    modInternet::FechaConexaoInternet();
}

void ExecucaoAtualizacao::passo3Copia()
{
    Estado& e = *m_estado;
    // Counts every entry, scripts included, so the bar advances once per entry.
    inicia(3, static_cast<qint64>(m_entradas.size()));
    // The data folder without its trailing separator, resolved once for the containment check of
    // each file.
    const QString dadosReal = Canonica(e.dados.chopped(1));
    for (std::size_t i = 0; i < m_entradas.size(); ++i) {
        const EntradaAtualizacao& entrada = m_entradas[i];
        const DestinoEntrada& destino = e.destinos[i];
        if (entrada.Tipo != QLatin1String("SDB")) {
            // Folders a destination needs are created before the move.
            for (const QString& pasta : destino.pastasNovas)
                CriaPastaSincronizada(pasta);
            // The folder was checked before the downloads; it must not have
            // been turned into a way out of the data folder since.
            if (!destino.programaPendente && !Dentro(Canonica(destino.pasta.chopped(1)), dadosReal))
                throw platform::Error(
                    75,
                    Modulo::TextoNoIdioma("O arquivo de atualização \"%1\" ficaria fora da pasta de dados.",
                                          "El archivo de actualización \"%1\" quedaría fuera de la carpeta "
                                          "de datos.",
                                          "The update file \"%1\" would be outside the data folder.")
                        .arg(entrada.Nome),
                    kFonteExecucao);
            const bool programa = entrada.Tipo == QLatin1String("EXE") || destino.programaPendente;
            // Moves the staged file into place; the mode separates program files from data files.
            MoveArquivo(e.arquivos[i], destino.caminho, programa ? ModoArquivo::Programa : ModoArquivo::Dados);
            pontoControle(QStringLiteral("copia ") + entrada.Nome);
        }
        avanca(3, 1);
        platform::DoEvents();
    }
    conclui(3);
}

void ExecucaoAtualizacao::passo4Banco(short atual, short nova)
{
    Estado& e = *m_estado;
    m_passo = 4;
    m_visao.IniciaPasso(4);

    // The joined script: piece 0 is the empty text before the first script.
    std::vector<PecaScript> pecas;
    for (std::size_t i = 0; i < m_entradas.size(); ++i) {
        if (m_entradas[i].Tipo != QLatin1String("SDB"))
            continue;
        if (pecas.empty())
            pecas.push_back({});
        // Each script's lines are labelled with its entry name and 1-based line number. The text
        // is dropped once split, so only the pieces stay in memory.
        const QStringList linhas = DivideLinhasScript(e.conteudos[i]);
        for (qsizetype k = 0; k < linhas.size(); ++k)
            pecas.push_back({linhas[k], m_entradas[i].Nome, static_cast<int>(k + 1)});
        e.conteudos[i].clear();
        platform::DoEvents();
    }
    // Step 4 counts script pieces.
    m_total[4] = static_cast<qint64>(pecas.size());
    m_feito[4] = 0;
    m_visao.AtualizarProgressBar(4, m_total[4], 0);

    // Log header with the current time and both versions. It is written whether the transaction is
    // kept or undone.
    const QString cabecalho = QStringLiteral("%1  Atualização da versão %2 para a versão %3")
                                  .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")))
                                  .arg(atual)
                                  .arg(nova);
    try {
        // Opened writable. The optional callback sees the database before the transaction starts.
        Modulo::AbreBancoDazadize(e.ws, QStringLiteral("sWsNotReadOnly"), e.db, false);
        if (m_opcoes.aoAbrirBanco)
            m_opcoes.aoAbrirBanco(e.db);
        e.db->SetUntrusted(true);
        e.ws->BeginTrans();
        // The write lock for the whole transaction, taken at once: from here
        // on no other program ("S:" commands included) writes the catalogue.
        e.db->Execute(QStringLiteral("UPDATE UMREGISTRO SET Versao = Versao"), dbFailOnError);

        // SQLite reports autocommit when no transaction is open, so a nonzero result means the
        // update's transaction has ended and later writes would fall outside it. This is checked
        // before and after each line and again before the commit.
        const auto transacaoPerdida = [&] {
            if (sqlite3_get_autocommit(e.db->nativeHandle()))
                throw platform::Error(
                    JetError::NoTransaction,
                    Modulo::TextoNoIdioma("A transação da atualização foi perdida; nenhuma alteração do banco de "
                                          "dados foi gravada.",
                                          "Se perdió la transacción de la actualización; no se grabó ningún "
                                          "cambio en la base de datos.",
                                          "The update's transaction was lost; no change to the database was "
                                          "saved."),
                    kFonteExecucao);
        };
        InterpretadorScript interpretador;
        interpretador.DefinePastaPrograma(e.programa);
        const PecaScript* atualPeca = nullptr;
        // Called for a failing script line. Database-level failures (EhFalhaDoBanco) abort with
        // the script name and line added to the text; all others are written to the log, and the
        // run goes on with the next line. atualPeca points at the line being run.
        interpretador.DefineRelatorFalhas([&](const QString& sql, const platform::Error& erro) {
            if (EhFalhaDoBanco(erro.number()))
                throw platform::Error(
                    erro.number(),
                    Modulo::TextoNoIdioma("%1 (script \"%2\", linha %3; nenhuma alteração do banco de dados foi "
                                          "gravada)",
                                          "%1 (script \"%2\", línea %3; no se grabó ningún cambio en la base "
                                          "de datos)",
                                          "%1 (script \"%2\", line %3; no change to the database was saved)")
                        .arg(erro.description(), atualPeca->script)
                        .arg(atualPeca->linha),
                    kFonteExecucao);
            m_registro->Falha(atualPeca->script, atualPeca->linha, erro.number(), erro.description(), sql);
        });
        // Starts at 1, past the empty piece 0.
        for (std::size_t k = 1; k < pecas.size(); ++k) {
            atualPeca = &pecas[k];
            transacaoPerdida();
            interpretador.ExecutaComandoScript(e.db, pecas[k].texto);
            transacaoPerdida();
            avanca(4, 1);
            platform::DoEvents();
            pontoControle(QStringLiteral("linha %1 de %2").arg(pecas[k].linha).arg(pecas[k].script));
        }
        pecas.clear();

        // Stamps the new and previous versions, the check time and a cleared error flag in the
        // version record, inside the same transaction as the scripts.
        const QString carimbo = QStringLiteral("UPDATE UMREGISTRO SET Versao                    = %1,"
                                               "VersaoAnterior            = %2,"
                                               "DataUltimaVerificacao     = %3,"
                                               "FlagErroUltimaVerificacao = 0")
                                    .arg(nova)
                                    .arg(atual)
                                    .arg(Modulo::DataHoraSQL());
        try {
            e.db->Execute(carimbo, dbFailOnError);
        } catch (const platform::Error& erro) {
            throw platform::Error(
                erro.number(),
                Modulo::TextoNoIdioma("A versão nova não pôde ser gravada no banco de dados (%1); nenhuma "
                                      "alteração do banco de dados foi gravada.",
                                      "No se pudo grabar la versión nueva en la base de datos (%1); no se "
                                      "grabó ningún cambio en la base de datos.",
                                      "The new version could not be saved in the database (%1); no change "
                                      "to the database was saved.")
                    .arg(erro.description()),
                kFonteExecucao);
        }
        // Exactly one row must change; zero means the version record is missing, and the
        // transaction is then abandoned.
        if (e.db->RecordsAffected() != 1)
            throw platform::Error(
                JetError::NoCurrentRecord,
                Modulo::TextoNoIdioma("A versão nova não pôde ser gravada: o banco de dados não tem o registro "
                                      "da versão (UMREGISTRO); nenhuma alteração foi gravada.",
                                      "No se pudo grabar la versión nueva: la base de datos no tiene el "
                                      "registro de la versión (UMREGISTRO); no se grabó ningún cambio.",
                                      "The new version could not be saved: the database has no version "
                                      "record (UMREGISTRO); no change was saved."),
                kFonteExecucao);
        transacaoPerdida();
        pontoControle(QStringLiteral("antes da confirmação"));
        // Forced to disk. Up to here, every change is still undone when the database is closed.
        e.ws->CommitTrans(dbForceOSFlush);
    } catch (const platform::Error& erro) {
        // Any failure inside is logged as undone, with its number and text, and then rethrown.
        // limpa later closes the database, which rolls the transaction back.
        m_registro->Grava(cabecalho, QStringLiteral("Desfeita: erro %1: %2").arg(erro.number()).arg(erro.description()),
                          true);
        throw;
    }
    // Failed lines logged earlier by the relator stay unapplied, even though the rest was
    // confirmed.
    m_registro->Grava(cabecalho, QStringLiteral("Confirmada; as linhas acima não foram aplicadas."));
    pontoControle(QStringLiteral("depois da confirmação"));

    // The cache is refreshed on both sides of closing the database, with events pumped in between.
    DBEngine::Idle(dbRefreshCache);
    Modulo::FechaBanco(e.ws, e.db);
    platform::DoEvents();
    DBEngine::Idle(dbRefreshCache);
    platform::DoEvents();
    conclui(4);
}

void ExecucaoAtualizacao::limpa()
{
    // Returns at once when no run state exists, so the destructor and AtualizaDazadize may both
    // call it.
    if (!m_estado)
        return;
    Estado& e = *m_estado;
    modInternet::gFaseAtualizacao.clear();
    // Restores the default progress hook and removes the download-bar callback; both of the
    // replaced callbacks capture this object.
    modInternet::DefineGanchoProgresso(&modInternet::AtualizaProgressoDownload);
    modInternet::DefineProgressoDownload({});
    modInternet::FechaConexaoInternet();
    // Closing the connection rolls back a transaction still open.
    Modulo::FechaBanco(e.ws, e.db);
    // Staged files that were not moved are removed with their areas. The program area's path is
    // removed as well.
    if (e.preparacaoDados)
        e.preparacaoDados->Remove();
    if (e.preparacaoPrograma) {
        e.preparacaoPrograma->Remove();
        RemoveCaminho(e.preparacaoPrograma->Caminho());
    }
    m_estado.reset();
}

void ExecucaoAtualizacao::inicia(int passo, qint64 total)
{
    // Makes passo the current step, sets its total and shows it at zero.
    m_passo = passo;
    m_total[passo] = total;
    m_feito[passo] = 0;
    m_visao.IniciaPasso(passo);
    m_visao.AtualizarProgressBar(passo, total, 0);
}

void ExecucaoAtualizacao::avanca(int passo, qint64 quanto)
{
    m_feito[passo] += quanto;
    m_visao.AtualizarProgressBar(passo, m_total[passo], m_feito[passo]);
}

void ExecucaoAtualizacao::conclui(int passo)
{
    // Forces the bar full, however many units were counted.
    m_feito[passo] = m_total[passo];
    m_visao.AtualizarProgressBar(passo, m_total[passo], m_feito[passo]);
    platform::DoEvents();
    m_visao.ConcluiPasso(passo);
}

void ExecucaoAtualizacao::pontoControle(const QString& ponto)
{
    // Checkpoints are numbered from 1 across the whole run. The optional callback receives the
    // number and a label naming the list, file or script line just done.
    ++m_pontos;
    if (m_opcoes.pontoControle)
        m_opcoes.pontoControle(m_pontos, ponto);
}

bool ExecutaPedidoAtualizacao(VisaoProgresso& visao, short sVersaoAtual, short sVersaoNova, OpcoesAtualizacao opcoes)
{
    // The view gets the step titles before the run object exists.
    visao.Prepara(TitulosPassos());
    platform::DoEvents();
    ExecucaoAtualizacao execucao(visao, std::move(opcoes));
    return execucao.AtualizaDazadize(sVersaoAtual, sVersaoNova);
}

}  // namespace Atualizacao
