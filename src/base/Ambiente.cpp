#include "base/Ambiente.h"

#include "base/Arquivos.h"
#include "base/InteracaoUsuario.h"
#include "base/Log.h"
#include "base/Plataforma.h"
#include "base/Servico.h"
#include "base/Versao.h"

#include <QDir>

namespace tavro {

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
    amb.pastaTrabalho = CriaDiretorioTemporarioEm(base, &tentado);
    if (amb.pastaTrabalho.isEmpty()) {
        if (tentado.isEmpty()) {
            tentado = base;
        }
        const QString texto = QStringLiteral("Não foi possível criar o diretório %1.").arg(tentado);
        throw EParadaInicio(QStringLiteral("FALHOU! ") + texto, texto);
    }
    return amb;
}

void EncerraAmbiente(Ambiente& ambiente) {
    ApagaDiretorio(ambiente.pastaTrabalho);
    ambiente.pastaTrabalho.clear();
}

void InformaParada(const EParadaInicio& parada) {
    GravaLog(parada.linhaLog());
    MostraErro(parada.mensagem(), false);
}

}  // namespace tavro
