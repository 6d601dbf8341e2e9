#include "base/Limpeza.h"

#include "base/Arquivos.h"
#include "base/Log.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>

#include <dirent.h>
#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>

namespace tavro {

namespace {

// The lock file inside a work folder.
const char* const NomeTrava = ".tavro.lock";

constexpr int Vagas = 64;
constexpr int TamanhoCaminho = 4096;

// A slot goes free -> reserved (being written) -> ready -> free. The handler reads only ready
// slots.
enum Estado : int { Livre = 0, Reservada = 1, Pronta = 2 };
struct Vaga {
    std::atomic<int> estado{Livre};
    char caminho[TamanhoCaminho];
};
Vaga vagas[Vagas];

// Removes the file or folder `nome` (relative to the folder `pai`, or a path) and everything
// below it with system calls alone: the handler may have stopped the main thread inside malloc,
// and nftw and opendir allocate (seen as glibc's "malloc assertion failure" aborting the run,
// the folder left behind). Each level's names are read into a buffer on the stack.
void RemoveArvore(int pai, const char* nome, int profundidade) {
    if (::unlinkat(pai, nome, 0) == 0 || errno != EISDIR) {
        return;  // a file or a link removed, or nothing there
    }
    constexpr int ProfundidadeMaxima = 32;
    const int pasta = profundidade < ProfundidadeMaxima
                          ? ::openat(pai, nome, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC)
                          : -1;
    if (pasta >= 0) {
        // Names removed while the folder is read may make a pass miss others: passes go on
        // until one finds nothing left.
        for (int passo = 0; passo < 8; ++passo) {
            bool removeu = false;
            ::lseek(pasta, 0, SEEK_SET);
            alignas(dirent64) char buffer[4096];
            ssize_t lidos = 0;
            while ((lidos = ::getdents64(pasta, buffer, sizeof buffer)) > 0) {
                for (ssize_t pos = 0; pos < lidos;) {
                    const auto* e = reinterpret_cast<const dirent64*>(buffer + pos);
                    pos += e->d_reclen;
                    if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0) {
                        RemoveArvore(pasta, e->d_name, profundidade + 1);
                        removeu = true;
                    }
                }
            }
            if (!removeu) {
                break;
            }
        }
        ::close(pasta);
    }
    ::unlinkat(pai, nome, AT_REMOVEDIR);
}

// The thread that installed the handler: the program's main thread, which writes most of what
// goes into the registered folders. Two helpers write there too: the decryption's thread, into
// one file it has opened, and the helper thread of a declaration's first open, which may unpack
// metadata tables. A file that thread creates after the removal's last pass stays, with its
// folder, until the next start removes folders no live run holds.
pthread_t principal;

void AoSinal(int sinal) {
    // Qt keeps pooled threads, and the system gives a process's signal to any of them. Removed
    // from there, the folders would lose the race with the main thread still unpacking into
    // them; on the main thread nothing else of the run goes on while they go.
    if (!pthread_equal(pthread_self(), principal)) {
        pthread_kill(principal, sinal);
        return;
    }
    for (Vaga& v : vagas) {
        if (v.estado.load() == Pronta) {
            RemoveArvore(AT_FDCWD, v.caminho, 0);
        }
    }
    // Ends as the signal would have ended it, so the caller sees the real cause.
    std::signal(sinal, SIG_DFL);
    std::raise(sinal);
}

}  // namespace

void InstalaLimpezaEmSinais() {
    principal = pthread_self();
    struct sigaction acao;
    std::memset(&acao, 0, sizeof acao);
    acao.sa_handler = AoSinal;
    sigemptyset(&acao.sa_mask);
    for (int sinal : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) {
        sigaddset(&acao.sa_mask, sinal);
    }
    for (int sinal : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) {
        ::sigaction(sinal, &acao, nullptr);
    }
}

void RegistraParaLimpeza(const QString& caminho) {
    QByteArray nome = QFile::encodeName(caminho);
    while (nome.size() > 1 && nome.endsWith('/')) {
        nome.chop(1);
    }
    if (nome.isEmpty() || nome.size() >= TamanhoCaminho) {
        return;
    }
    for (Vaga& v : vagas) {
        int livre = Livre;
        if (v.estado.compare_exchange_strong(livre, Reservada)) {
            std::memcpy(v.caminho, nome.constData(), static_cast<size_t>(nome.size()) + 1);
            v.estado.store(Pronta);
            return;
        }
    }
}

void RetiraDaLimpeza(const QString& caminho) {
    QByteArray nome = QFile::encodeName(caminho);
    while (nome.size() > 1 && nome.endsWith('/')) {
        nome.chop(1);
    }
    for (Vaga& v : vagas) {
        int pronta = Pronta;
        if (v.estado.load() == Pronta && std::strcmp(v.caminho, nome.constData()) == 0 &&
            v.estado.compare_exchange_strong(pronta, Reservada)) {
            v.estado.store(Livre);
            return;
        }
    }
}

std::unique_ptr<QLockFile> TravaPasta(const QString& pasta) {
    auto trava = std::make_unique<QLockFile>(pasta + QLatin1String(NomeTrava));
    trava->setStaleLockTime(0);
    if (!trava->tryLock(0)) {
        return nullptr;
    }
    return trava;
}

void RemovePastasAbandonadas(const QString& base) {
    if (base.isEmpty()) {
        return;
    }
    const QDir dir(base);
    const QDateTime umaHoraAtras = QDateTime::currentDateTimeUtc().addSecs(-3600);
    for (const QFileInfo& info :
         dir.entryInfoList({QStringLiteral("TMP*")}, QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString pasta = info.absoluteFilePath() + QLatin1Char('/');
        bool abandonada = false;
        if (QFileInfo::exists(pasta + QLatin1String(NomeTrava))) {
            // Taking the lock succeeds only when its process is gone (a stale lock is removed).
            QLockFile trava(pasta + QLatin1String(NomeTrava));
            trava.setStaleLockTime(0);
            abandonada = trava.tryLock(0);
        } else {
            // A run locks its folder as soon as it made it: an old folder without a lock was
            // left by a version that did not lock.
            abandonada = info.lastModified().toUTC() < umaHoraAtras;
        }
        if (abandonada) {
            ApagaDiretorio(pasta);
            GravaLog(QStringLiteral("Pasta de trabalho abandonada por uma execução interrompida "
                                    "removida: %1")
                         .arg(pasta));
        }
    }
}

}  // namespace tavro
