#include "shell/inicio/CarregaMetadados.h"

#include "base/Arquivos.h"
#include "base/Excecao.h"
#include "base/Log.h"
#include "base/Versao.h"
#include "transmission/Criptografia.h"
#include "transmission/Zip.h"
#include "verification/CriticasInibidas.h"

#include <QDir>
#include <QFileInfo>

namespace tavro {

namespace {

const QString TextoArquivosEssenciais = QStringLiteral(
    "Não foi possível iniciar o sistema porque não foram encontrados um ou mais arquivos "
    "essenciais para o seu "
    "funcionamento. Experimente reinstalar o sistema para corrigir este problema.");

void DesempacotaTodos(const Ambiente& amb) {
    // Name order, so that when two packages hold a table of the same name the result does not
    // depend on the file system: the package extracted last wins.
    const QStringList pacotes =
        QDir(amb.pastaMetadados)
            .entryList({QStringLiteral("*.cml")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QString& nome : pacotes) {
        // The inhibited critiques are the user's import, read on their own once the
        // municipality is known: a bad one must not keep the program from starting.
        if (nome.compare(NomePacoteCriticasInibidas, Qt::CaseInsensitive) == 0) {
            continue;
        }
        const QString zip =
            amb.pastaTrabalho + QFileInfo(nome).completeBaseName() + QStringLiteral(".zip");
        // A package that cannot be decrypted leaves no zip; the check of the required tables
        // reports what is missing.
        Decripta(amb.pastaMetadados + nome, zip);
        if (!QFileInfo::exists(zip)) {
            continue;
        }
        try {
            ExtraiArquivos(zip, amb.pastaTrabalho, nullptr, LimitePacoteMetadados);
        } catch (const EZipException& e) {
            // Say which package: the zip layer's words name only the entry.
            const QString texto = QStringLiteral(
                                      "O pacote de metadados \"%1\" está danificado e não pôde ser "
                                      "lido. Experimente reinstalar o sistema para corrigir este "
                                      "problema.\r\n%2")
                                      .arg(amb.pastaMetadados + nome, e.mensagem());
            throw EParadaInicio(QStringLiteral("FALHOU! ") + texto, texto);
        }
        ApagaArquivo(zip, false);
    }
}

}  // namespace

const QStringList& TabelasRequeridas() {
    static const QStringList tabelas = {
        QStringLiteral("ME_Acum_Formula.xml"),
        QStringLiteral("Dados_Municipio.xml"),
        QStringLiteral("Repasses_BRIX.xml"),
        QStringLiteral("ME_Indicador.xml"),
        QStringLiteral("ME_Item.xml"),
        QStringLiteral("Parametro.xml"),
        QStringLiteral("ME_Pasta_Acumulador.xml"),
        QStringLiteral("ME_Pasta_CelInib.xml"),
        QStringLiteral("ME_Pasta_Coluna.xml"),
        QStringLiteral("ME_Pasta.xml"),
        QStringLiteral("ME_Pasta_Item.xml"),
        QStringLiteral("Periodo.xml"),
        QStringLiteral("UF.xml"),
    };
    return tabelas;
}

void CarregaMetadados(const Ambiente& amb, Metadados& m) {
    DesempacotaTodos(amb);

    for (const QString& tabela : TabelasRequeridas()) {
        if (!ArquivoRequerido(amb.pastaTrabalho + tabela)) {
            throw EParadaInicio(QStringLiteral("FALHOU! ") + TextoArquivosEssenciais,
                                TextoArquivosEssenciais);
        }
    }

    m.classes.vincula(amb.pastaTrabalho);
    m.geral.vincula(amb.pastaTrabalho);

    m.geral.cdsUF.abre();
    m.geral.cdsItem.abre();
    m.geral.cdsPeriodo.abre();
    const Tabela& periodo = m.geral.cdsPeriodo;
    const int anoMetadados = periodo.dados().linhas() > 0 ? periodo.inteiroEntre(0, u"NUM_ANO") : 0;
    if (anoMetadados != AnoDeclaracao) {
        const QString texto =
            QStringLiteral(
                "Você está utilizando metadados de %1 no TAVRO %2. Tente reinstalar o sistema para "
                "resolver este problema. Caso isso não funcione entre em contato com o suporte")
                .arg(anoMetadados)
                .arg(AnoDeclaracao);
        throw EParadaInicio(QStringLiteral("FALHOU! ") + texto, texto);
    }

    Tabela& parametro = m.geral.cdsParametro;
    parametro.abre();
    if (parametro.dados().linhas() == 0) {
        throw Excecao(QStringLiteral("A tabela Parametro não tem o ano e o período atuais."));
    }
    const int primeira = parametro.linhas().front();
    m.ano = parametro.inteiroEntre(primeira, u"NUM_ANO_ATUA");
    m.periodo = parametro.inteiroEntre(primeira, u"NUM_PERI_ATUA");
    const int linha = periodo.localiza({QStringLiteral("Num_Ano"), QStringLiteral("Num_Peri")},
                                       {m.ano, m.periodo});
    if (linha >= 0) {
        m.tipoPeriodo = periodo.texto(linha, u"TIP_PERI");
        m.descricaoPeriodo = periodo.texto(linha, u"DES_PERI");
        m.ultimoPeriodoAno = periodo.texto(linha, u"IDN_ULTI_PERI_ANO") == QLatin1String("S");
    }
}

}  // namespace tavro
