/*
 * Maps each file name in the work folder to the package that wins it. `adiciona` fills the map at
 * start, and `fornece` and `prepara` read it later from any thread. `prepara` claims a file under
 * the lock, releases the lock, extracts that one entry, and relies on a scope guard to record the
 * outcome, wake waiters and count down the package's pending files. When that count reaches zero,
 * the package's zip is deleted. Zip errors become a start stop that names the encrypted package.
 */
#include "shell/inicio/PacotesPendentes.h"

#include "base/Ambiente.h"
#include "base/Arquivos.h"
#include "transmission/Zip.h"

namespace tavro {

namespace {

[[noreturn]] void ParaPacoteDanificado(const QString& pacote, const EZipException& e) {
    // Say which package: the zip layer's words name only the entry.
    const QString texto = QStringLiteral(
                              "O pacote de metadados \"%1\" está danificado e não pôde ser "
                              "lido. Experimente reinstalar o sistema para corrigir este "
                              "problema.\r\n%2")
                              .arg(pacote, e.mensagem());
    // The first text is the log line, marked "FALHOU!"; the second is the box text.
    throw EParadaInicio(QStringLiteral("FALHOU! ") + texto, texto);
}

}  // namespace

PacotesPendentes::PacotesPendentes(QString pastaTrabalho) : pasta_(std::move(pastaTrabalho)) {}

void PacotesPendentes::adiciona(const QString& pacote, const QString& zip) {
    QStringList arquivos;
    try {
        arquivos = ListaArquivos(zip, LimitePacoteMetadados);
    } catch (const EZipException& e) {
        ParaPacoteDanificado(pacote, e);
    }
    // This index is stored in every file the package wins. The vector only grows during the start,
    // so later references into it stay valid.
    const std::size_t indice = pacotes_.size();
    // The count starts at every listed entry, and losses below reduce it. Example: package A lists
    // x and y (2 pending); package B then lists y, so A drops to 1 and y becomes B's.
    pacotes_.push_back({pacote, zip, static_cast<int>(arquivos.size())});
    for (const QString& arquivo : arquivos) {
        if (const auto anterior = arquivos_.constFind(arquivo); anterior != arquivos_.cend()) {
            // The earlier package loses the file: extracted or not, it is this one's now.
            Pacote& vencido = pacotes_[anterior->pacote];
            // Only an unextracted file still counts in the losing package's pending total. A
            // package that loses every file reaches 0 here and its zip is deleted.
            if (!anterior->extraido && --vencido.pendentes == 0) {
                ApagaArquivo(vencido.zip, false);
            }
        }
        // `insert` replaces the earlier entry, so the new winner starts not extracted and not in
        // extraction.
        arquivos_.insert(arquivo, Arquivo{indice});
    }
    // An empty package would never count down to zero, so it is deleted at once.
    if (arquivos.isEmpty()) {
        ApagaArquivo(zip, false);
    }
}

// The lock is needed because the flags change while other threads extract.
bool PacotesPendentes::fornece(const QString& arquivo) const {
    const std::lock_guard<std::mutex> trava(trava_);
    const auto a = arquivos_.constFind(arquivo);
    return a != arquivos_.cend() && !a->extraido;
}

void PacotesPendentes::prepara(const QString& caminho) {
    if (!caminho.startsWith(pasta_)) {
        return;
    }
    // The key is the rest of the path after the work folder: for `pasta_` "/w/" and "/w/UF.xml" it
    // is "UF.xml".
    const QString nome = caminho.mid(pasta_.size());
    std::unique_lock<std::mutex> trava(trava_);
    const auto encontrado = arquivos_.find(nome);
    // A file no package holds is left alone.
    if (encontrado == arquivos_.end()) {
        return;
    }
    Arquivo& a = *encontrado;
    // Waits while another thread extracts this same file. If that extraction failed, `extraido` is
    // still false and this thread tries again.
    extracaoConcluida_.wait(trava, [&a] { return !a.emExtracao; });
    if (a.extraido) {
        return;
    }
    a.emExtracao = true;
    Pacote& p = pacotes_[a.pacote];
    // The lock is released so other files can be extracted meanwhile. `a` and `p` stay valid
    // because the hash and the vector are not changed after the start.
    trava.unlock();
    // The guard runs on success and on the stop thrown below, so waiters are always woken and the
    // claim is always released.
    struct Conclui {
        PacotesPendentes& pendentes;
        Arquivo& a;
        Pacote& p;
        bool extraido = false;
        ~Conclui() {
            bool apaga = false;
            {
                const std::lock_guard<std::mutex> t(pendentes.trava_);
                a.extraido = extraido;
                a.emExtracao = false;
                // Only a successful extraction counts down the package.
                apaga = extraido && --p.pendentes == 0;
            }
            pendentes.extracaoConcluida_.notify_all();
            // Nobody reads the zip once its last file is out.
            if (apaga) {
                ApagaArquivo(p.zip, false);
            }
        }
    } conclui{*this, a, p};
    try {
        const QStringList somente{nome};
        // `somente` restricts the extraction to this one entry.
        ExtraiArquivos(p.zip, pasta_, nullptr, LimitePacoteMetadados, &somente);
    } catch (const EZipException& e) {
        ParaPacoteDanificado(p.pacote, e);
    }
    // An exception skips this line, so the guard records the file as still pending.
    conclui.extraido = true;
}

}  // namespace tavro
