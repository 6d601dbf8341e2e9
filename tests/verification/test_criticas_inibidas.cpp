// The inhibited critiques: the package read for the declaration's municipality, year and period,
// and the user's import of a new package. Packages are made here as the service makes them.

#include "verification/CenarioVerificacao.h"

#include "model/TabelaTexto.h"
#include "transmission/Criptografia.h"
#include "transmission/Pacote.h"
#include "verification/CriticasInibidas.h"

#include "support/InteracaoRoteirizada.h"
#include "support/PastaTeste.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace tavro;
using teste::CenarioVerificacao;
using teste::InteracaoRoteirizada;
using teste::PastaTeste;

namespace {

const char* CabecalhoTabela =
    "NUM_ANO:integer\tNUM_PERI:integer\tCOD_UF:integer\tCOD_MUNI:integer\tNUM_CRIT:integer\n";

// A package whose only entry, named `entrada`, holds the table rows `linhas`.
QString Pacote(const PastaTeste& pasta, const QString& nome, const QString& linhas,
               const QString& entrada = QStringLiteral("ME_Criticas_Inibidas.xml")) {
    const TabelaDados tabela =
        LeTabelaTexto(QByteArray(CabecalhoTabela) + linhas.toUtf8(), QStringLiteral("teste"));
    const QString xml = pasta.escreve(QStringLiteral("entrada/") + entrada, tabela.escreve());
    const QString pacote = pasta.caminho(nome);
    QDir().mkpath(QFileInfo(pacote).absolutePath());
    EmpacotaArquivos(pacote, {xml});
    QFile::remove(xml);
    return pacote;
}

Ambiente AmbienteDe(const CenarioVerificacao& c) {
    Ambiente a;
    a.pastaMetadados = c.metadadosPasta;
    a.pastaTrabalho = c.trabalho;
    return a;
}

// Rows for Anápolis (52, 520110) in 2006/6, and rows that must not count for it.
const QString Linhas = QStringLiteral(
    "2006\t6\t52\t520110\t210\n"
    "2006\t6\t52\t520870\t215\n"  // another municipality
    "2005\t6\t52\t520110\t220\n"  // another year
    "2006\t5\t52\t520110\t225\n"  // another period
    "2006\t6\t53\t520110\t230\n"  // another state
    "2006\t6\t52\t520110\t820\n"
    "2006\t6\t52\t520110\t210\n");

}  // namespace

TEST(CriticasInibidas, CarregaAsDoMunicipioAnoEPeriodoEmOrdemComRepetidas) {
    CenarioVerificacao c;
    const Ambiente a = AmbienteDe(c);
    // Absent package: nothing is inhibited.
    c.d().defineCriticasInibidas({QStringLiteral("999")});
    CarregaCriticasInibidas(c.d(), a);
    EXPECT_TRUE(c.d().criticasInibidas().isEmpty());

    // The first entry is taken whatever its name; one named like a metadata table does not
    // replace the table in the work folder.
    const QString sentinela = c.pasta_.escreve(QStringLiteral("trabalho/ME_Pasta.xml"), "mesa");
    Pacote(c.pasta_, QStringLiteral("Metadados_Mun_2006/ME_Criticas_Inibidas.cml"), Linhas,
           QStringLiteral("ME_Pasta.xml"));
    CarregaCriticasInibidas(c.d(), a);
    EXPECT_EQ(c.d().criticasInibidas(),
              (QStringList{QStringLiteral("210"), QStringLiteral("820"), QStringLiteral("210")}));
    EXPECT_EQ(PastaTeste::Le(sentinela), QByteArray("mesa"));
    // What was unpacked is gone; the decrypted zip may stay until the run ends.
    EXPECT_EQ(QDir(c.trabalho)
                  .entryList({QStringLiteral("ME_Criticas_Inibidas*")},
                             QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("ME_Criticas_Inibidas.zip")});

    // Loaded again after another package replaced it: the new rows, not the ones in memory.
    Pacote(c.pasta_, QStringLiteral("Metadados_Mun_2006/ME_Criticas_Inibidas.cml"),
           QStringLiteral("2006\t6\t52\t520110\t640\n"));
    CarregaCriticasInibidas(c.d(), a);
    EXPECT_EQ(c.d().criticasInibidas(), QStringList{QStringLiteral("640")});

    // A package without a row for the municipality.
    Pacote(c.pasta_, QStringLiteral("Metadados_Mun_2006/ME_Criticas_Inibidas.cml"),
           QStringLiteral("2006\t6\t52\t520870\t640\n"));
    CarregaCriticasInibidas(c.d(), a);
    EXPECT_TRUE(c.d().criticasInibidas().isEmpty());
}

TEST(CriticasInibidas, PacoteIlegivel) {
    CenarioVerificacao c;
    const Ambiente a = AmbienteDe(c);
    // Not encrypted with the program's key: it decrypts to nothing, so nothing is inhibited.
    c.pasta_.escreve(QStringLiteral("Metadados_Mun_2006/ME_Criticas_Inibidas.cml"),
                     QByteArray(100, 'x'));
    c.d().defineCriticasInibidas({QStringLiteral("999")});
    CarregaCriticasInibidas(c.d(), a);
    EXPECT_TRUE(c.d().criticasInibidas().isEmpty());

    // Encrypted, but not a zip: the extraction fails, the caller hears of it, the list is empty.
    CriptografaArquivo(c.pasta_.escreve(QStringLiteral("lixo.bin"), QByteArray(500, 'z')),
                       c.metadadosPasta + NomePacoteCriticasInibidas);
    c.d().defineCriticasInibidas({QStringLiteral("999")});
    EXPECT_ANY_THROW(CarregaCriticasInibidas(c.d(), a));
    EXPECT_TRUE(c.d().criticasInibidas().isEmpty());
}

TEST(CriticasInibidas, ImportacaoCopiaEReleParaOMunicipioEscolhido) {
    CenarioVerificacao c;
    const Ambiente a = AmbienteDe(c);
    const QString destino = c.metadadosPasta + NomePacoteCriticasInibidas;
    const QString novo = Pacote(c.pasta_, QStringLiteral("baixado/novo.cml"), Linhas);
    {
        InteracaoRoteirizada ui;
        ui.esperaAbrir(novo);
        ui.esperaMensagem(Icone::Informacao, MensagemCriticasInibidasImportadas);
        EXPECT_TRUE(ImportaCriticasInibidas(c.d(), a));
        ASSERT_EQ(ui.registros().front().texto, TituloImportaCriticasInibidas);
    }
    EXPECT_EQ(PastaTeste::Le(destino), PastaTeste::Le(novo));
    EXPECT_EQ(c.d().criticasInibidas(),
              (QStringList{QStringLiteral("210"), QStringLiteral("820"), QStringLiteral("210")}));

    // Without a municipality chosen the file is only copied.
    Declaracao vazia(*c.metadados);
    const QString outro = Pacote(c.pasta_, QStringLiteral("baixado/outro.cml"),
                                 QStringLiteral("2006\t6\t52\t520110\t640\n"));
    {
        InteracaoRoteirizada ui;
        ui.esperaAbrir(outro);
        ui.esperaMensagem(Icone::Informacao, MensagemCriticasInibidasImportadas);
        EXPECT_TRUE(ImportaCriticasInibidas(vazia, a));
    }
    EXPECT_EQ(PastaTeste::Le(destino), PastaTeste::Le(outro));
    EXPECT_TRUE(vazia.criticasInibidas().isEmpty());

    // Importing the package already in place changes nothing.
    {
        InteracaoRoteirizada ui;
        ui.esperaAbrir(destino);
        ui.esperaMensagem(Icone::Informacao, MensagemCriticasInibidasImportadas);
        EXPECT_TRUE(ImportaCriticasInibidas(c.d(), a));
    }
    EXPECT_EQ(PastaTeste::Le(destino), PastaTeste::Le(outro));
    EXPECT_EQ(c.d().criticasInibidas(), QStringList{QStringLiteral("640")});

    // Cancelling the dialog does nothing.
    InteracaoRoteirizada ui;
    ui.esperaAbrir(QString());
    EXPECT_FALSE(ImportaCriticasInibidas(c.d(), a));
}

TEST(CriticasInibidas, ImportacaoRecusadaMantemOPacoteAnterior) {
    CenarioVerificacao c;
    const Ambiente a = AmbienteDe(c);
    const QString destino = c.metadadosPasta + NomePacoteCriticasInibidas;
    Pacote(c.pasta_, QStringLiteral("Metadados_Mun_2006/ME_Criticas_Inibidas.cml"), Linhas);
    const QByteArray anterior = PastaTeste::Le(destino);

    const QString semChave =
        c.pasta_.escreve(QStringLiteral("baixado/sem_chave.cml"), QByteArray(300, 'k'));
    const QString outraTabela = c.pasta_.caminho(QStringLiteral("baixado/outra_tabela.cml"));
    EmpacotaArquivos(
        outraTabela,
        {c.pasta_.escreve(QStringLiteral("x/UF.xml"),
                          LeTabelaTexto("COD_UF:integer\n52\n", QStringLiteral("UF")).escreve())});
    const QString vazio = c.pasta_.caminho(QStringLiteral("baixado/vazio.cml"));
    QDir().mkpath(c.pasta_.caminho(QStringLiteral("baixado")));
    EmpacotaArquivos(vazio, {});
    const QString ausente = c.pasta_.caminho(QStringLiteral("baixado/ausente.cml"));
    for (const QString& ruim : {semChave, outraTabela, vazio, ausente}) {
        InteracaoRoteirizada ui;
        ui.esperaAbrir(ruim);
        ui.esperaMensagem(
            Icone::Erro,
            QStringLiteral("Não foi possível importar o arquivo de críticas inibidas"));
        EXPECT_FALSE(ImportaCriticasInibidas(c.d(), a)) << ruim.toStdString();
        EXPECT_EQ(PastaTeste::Le(destino), anterior) << ruim.toStdString();
    }
}
