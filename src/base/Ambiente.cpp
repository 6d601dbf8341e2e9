/*
 * Builds the environment of one run: the program's folders derived from the program folder and the
 * declaration year, the debug flag from the arguments, and a new work folder in the temporary
 * directory that is locked and registered for signal cleanup. EncerraAmbiente undoes those three
 * steps, so each PreparaAmbiente needs one matching EncerraAmbiente.
 */
#include "base/Ambiente.h"

#include "base/Arquivos.h"
#include "base/InteracaoUsuario.h"
#include "base/Limpeza.h"
#include "base/Log.h"
#include "base/Plataforma.h"
#include "base/Servico.h"
#include "base/Versao.h"

#include <QDir>
#include <QLockFile>

#include <map>
#include <memory>

namespace tavro {

namespace {

// The locks of the work folders of this run (one in the program, one per CLI session), held
// until EncerraAmbiente: another run starting meanwhile sees them alive.
std::map<QString, std::unique_ptr<QLockFile>>& Travas() {
    static std::map<QString, std::unique_ptr<QLockFile>> travas;
    return travas;
}

}  // namespace

bool ModoDepuracaoPedido(const QStringList& argumentos) {
    for (const QString& a : argumentos) {
        if (a.compare(QLatin1String("DEBUG"), Qt::CaseInsensitive) == 0) {
            return true;
        }
    }
    return false;
}

Ambiente PreparaAmbiente(const QStringList& argumentos) {
    Ambiente amb;
    amb.modoDepuracao = ModoDepuracaoPedido(argumentos);
    amb.pastaPrograma = PastaPrograma();
    amb.pastaArquivos = amb.pastaPrograma + QStringLiteral("Arquivos_%1/").arg(AnoDeclaracao);
    amb.pastaMetadados = amb.pastaPrograma + QStringLiteral("Metadados_Mun_%1/").arg(AnoDeclaracao);
    amb.arquivoIni = ArquivoIniPrograma();
    amb.versaoPrograma = VersaoArquivo(CaminhoExecutavel(), false);
    QDir().mkpath(amb.pastaArquivos);

    QString tentado;
    const QString base = DiretorioTemporario();
    // Runs before this run's own folder is created.
    RemovePastasAbandonadas(base);
    amb.pastaTrabalho = CriaDiretorioTemporarioEm(base, &tentado);
    if (amb.pastaTrabalho.isEmpty()) {
        // `tentado` stays empty when no folder name was tried; the message then names the base
        // folder instead.
        if (tentado.isEmpty()) {
            tentado = base;
        }
        const QString texto = QStringLiteral("Não foi possível criar o diretório %1.").arg(tentado);
        throw EParadaInicio(QStringLiteral("FALHOU! ") + texto, texto);
    }
    // The lock lives in Travas, keyed by the folder, until EncerraAmbiente erases it.
    Travas()[amb.pastaTrabalho] = TravaPasta(amb.pastaTrabalho);
    RegistraParaLimpeza(amb.pastaTrabalho);
    return amb;
}

void EncerraAmbiente(Ambiente& ambiente) {
    // The folder is first taken off the cleanup list and unlocked, then removed. The path is
    // cleared last.
    RetiraDaLimpeza(ambiente.pastaTrabalho);
    Travas().erase(ambiente.pastaTrabalho);
    ApagaDiretorio(ambiente.pastaTrabalho);
    ambiente.pastaTrabalho.clear();
}

void InformaParada(const EParadaInicio& parada) {
    GravaLog(parada.linhaLog());
    MostraErro(parada.mensagem(), false);
}

}  // namespace tavro
