/*
 * Sets up what the fuzz targets share in one process: a console Qt application, a user-interaction
 * stub that answers No and returns a preset file, and a temporary scratch folder holding the log.
 * Inicializa must run first, since PastaRascunho and GravaRascunho read the folder it creates.
 * DefineArquivoEscolhido sets what the next open-file dialog returns.
 */
#include "ApoioFuzz.h"

#include "base/Arquivos.h"
#include "base/InteracaoUsuario.h"
#include "base/Log.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>
#include <memory>

namespace tavro::fuzz {

namespace {

QString& ArquivoEscolhido() {
    static QString caminho;
    return caminho;
}

class InteracaoSilenciosa : public InteracaoUsuario {
public:
    // No: nothing is saved or converted behind the reader's back.
    Resposta pergunta(const QString&, Botoes, Icone, Resposta) override { return Resposta::Nao; }
    void mensagem(Icone, const QString&) override {}
    QString escolheArquivoAbrir(const QString&, const QString&, const QString&) override {
        return ArquivoEscolhido();
    }
    QString escolheArquivoSalvar(const QString&, const QString&, const QString&) override {
        return QString();
    }
};

std::unique_ptr<QTemporaryDir>& Rascunho() {
    static std::unique_ptr<QTemporaryDir> pasta;
    return pasta;
}

}  // namespace

void Inicializa() {
    // A static flag makes repeated calls, one per fuzz input, build everything only once.
    static bool feito = false;
    if (feito) {
        return;
    }
    feito = true;
    // These are static because QCoreApplication keeps references to argc and argv for its whole
    // lifetime.
    static int argc = 1;
    static char nome[] = "tavro-fuzz";
    static char* argv[] = {nome, nullptr};
    static QCoreApplication app(argc, argv);
    static InteracaoSilenciosa silenciosa;
    DefineInteracao(&silenciosa);
    Rascunho() = std::make_unique<QTemporaryDir>();
    DefineArquivoLog(Rascunho()->filePath(QStringLiteral("log.csv")));
    // Resetting at exit destroys the QTemporaryDir, which removes the scratch folder.
    std::atexit([] { Rascunho().reset(); });
}

const QString& PastaRascunho() {
    static const QString pasta = Rascunho()->path() + QLatin1Char('/');
    return pasta;
}

QString GravaRascunho(const QString& nome, const QByteArray& dados) {
    const QString caminho = PastaRascunho() + nome;
    QFile f(caminho);
    // If the file cannot be opened, nothing is written, but the path is returned anyway.
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        f.write(dados);
    }
    return caminho;
}

void DefineArquivoEscolhido(const QString& caminho) {
    ArquivoEscolhido() = caminho;
}

}  // namespace tavro::fuzz
