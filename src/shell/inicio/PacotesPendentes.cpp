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
    const std::size_t indice = pacotes_.size();
    for (const QString& arquivo : arquivos) {
        if (const auto anterior = dono_.find(arquivo); anterior != dono_.end()) {
            Pacote& vencido = pacotes_[*anterior];
            vencido.arquivos.removeOne(arquivo);
            if (vencido.arquivos.isEmpty()) {
                descarta(vencido);
            }
        }
        dono_.insert(arquivo, indice);
    }
    pacotes_.push_back({pacote, zip, arquivos});
    if (arquivos.isEmpty()) {
        descarta(pacotes_.back());
    }
}

void PacotesPendentes::descarta(Pacote& p) {
    p.extraido = true;
    ApagaArquivo(p.zip, false);
}

bool PacotesPendentes::fornece(const QString& arquivo) const {
    const std::lock_guard<std::mutex> trava(trava_);
    const auto dono = dono_.find(arquivo);
    return dono != dono_.end() && !pacotes_[*dono].extraido;
}

void PacotesPendentes::prepara(const QString& caminho) {
    if (!caminho.startsWith(pasta_)) {
        return;
    }
    const auto dono = dono_.find(caminho.mid(pasta_.size()));
    if (dono == dono_.end()) {
        return;
    }
    Pacote& p = pacotes_[*dono];
    std::unique_lock<std::mutex> trava(trava_);
    extracaoConcluida_.wait(trava, [&p] { return !p.emExtracao; });
    if (p.extraido) {
        return;
    }
    // Inflating a package takes milliseconds: other packages are not held up meanwhile.
    p.emExtracao = true;
    trava.unlock();
    struct Conclui {
        PacotesPendentes& pendentes;
        Pacote& p;
        bool extraido = false;
        ~Conclui() {
            {
                const std::lock_guard<std::mutex> t(pendentes.trava_);
                p.extraido = extraido;
                p.emExtracao = false;
            }
            pendentes.extracaoConcluida_.notify_all();
            // Nobody reads the zip once it is marked extracted: a thread waiting for its tables
            // goes on while it is removed.
            if (extraido) {
                ApagaArquivo(p.zip, false);
            }
        }
    } conclui{*this, p};
    try {
        ExtraiArquivos(p.zip, pasta_, nullptr, LimitePacoteMetadados, &p.arquivos);
    } catch (const EZipException& e) {
        ParaPacoteDanificado(p.pacote, e);
    }
    conclui.extraido = true;
}

}  // namespace tavro
