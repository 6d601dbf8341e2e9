#include "shell/inicio/CarregaMetadados.h"

#include "base/Arquivos.h"
#include "base/Excecao.h"
#include "base/Log.h"
#include "base/Versao.h"
#include "shell/inicio/PacotesPendentes.h"
#include "transmission/Criptografia.h"
#include "verification/CriticasInibidas.h"

#include <QDir>
#include <QFileInfo>

#include <memory>

namespace tavro {

namespace {

const QString TextoArquivosEssenciais = QStringLiteral(
    "Não foi possível iniciar o sistema porque não foram encontrados um ou mais arquivos "
    "essenciais para o seu "
    "funcionamento. Experimente reinstalar o sistema para corrigir este problema.");

// Decrypts every package and lists what it holds; each is extracted when a table of it is
// first opened.
std::shared_ptr<PacotesPendentes> DecriptaTodos(const Ambiente& amb) {
    auto pendentes = std::make_shared<PacotesPendentes>(amb.pastaTrabalho);
    // Name order, so that when two packages hold a table of the same name the result does not
    // depend on the file system: the package last in that order wins.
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
        if (QFileInfo::exists(zip)) {
            pendentes->adiciona(amb.pastaMetadados + nome, zip);
        }
    }
    return pendentes;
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
    const std::shared_ptr<PacotesPendentes> pendentes = DecriptaTodos(amb);

    for (const QString& tabela : TabelasRequeridas()) {
        if (!pendentes->fornece(tabela) && !ArquivoRequerido(amb.pastaTrabalho + tabela)) {
            throw EParadaInicio(QStringLiteral("FALHOU! ") + TextoArquivosEssenciais,
                                TextoArquivosEssenciais);
        }
    }

    // The tables keep the packages: the last table gone, nothing is left to extract.
    const Tabela::PreparaArquivo prepara = [pendentes](const QString& caminho) {
        pendentes->prepara(caminho);
    };
    m.classes.vincula(amb.pastaTrabalho, prepara);
    m.geral.vincula(amb.pastaTrabalho, prepara);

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
