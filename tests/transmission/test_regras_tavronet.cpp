// The transmission wizard's rules as plain functions: its steps and their lines, the buttons,
// the countdown, when it may close, the indicators, its notices, and the receipt e-mail kept
// in the settings file.

#include "transmission/RegrasTavroNet.h"

#include "base/ConvencoesLocais.h"
#include "transmission/EmailRecibo.h"
#include "transmission/ExtracaoArquivo.h"
#include "transmission/Pacote.h"

#include "support/ImpressaoQt.h"
#include "support/PastaTeste.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace tavro;
using tavro::teste::PastaTeste;

TEST(RegrasTavroNet, PassosDe2006ESemBalancoE2009) {
    const struct {
        int ano;
        bool semBalanco;
        int inicial;
        QStringList linhas;  // steps 0 to 6
    } casos[] = {
        {2006, false, PassoAviso, {"", "Passo 1 de 3", "Passo 2 de 3", "Passo 3 de 3", "", "", ""}},
        {2009,
         false,
         PassoIndices,
         {"Passo 1 de 4", "Passo 2 de 4", "Passo 3 de 4", "Passo 4 de 4", "", "", ""}},
        {2010, true, PassoAviso, {"", "Passo 1 de 3", "Passo 2 de 3", "Passo 3 de 3", "", "", ""}},
        {2008, false, PassoAviso, {"", "Passo 1 de 3", "Passo 2 de 3", "Passo 3 de 3", "", "", ""}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.ano);
        EXPECT_EQ(PassoInicial(c.ano, c.semBalanco), c.inicial);
        QStringList linhas;
        for (int passo = PassoIndices; passo <= PassoErro; ++passo) {
            linhas << TextoPassos(passo, UsaPaginaIndices(c.ano, c.semBalanco));
        }
        EXPECT_EQ(linhas, c.linhas);
    }
}

TEST(RegrasTavroNet, CabecalhoEAvisoDeConhecimento) {
    TTavroNetParams p;
    p.codigoMunicipio = 520870;
    p.nomeMunicipio = QStringLiteral("Goiânia");
    p.siglaUF = QStringLiteral("GO");
    p.nomeUF = QStringLiteral("Goiás");
    EXPECT_EQ(TextoEnte(p), QStringLiteral("Município: Goiânia-GO"));
    p.codigoMunicipio = -1;
    EXPECT_EQ(TextoEnte(p), QStringLiteral("Estado: Goiás"));
    EXPECT_EQ(TituloTavroNet(2006, QStringLiteral("Anual")),
              QStringLiteral("TAVRO-Net - Ano base 2006 Anual"));
    EXPECT_EQ(TextoDeclaracaoConhecimento(true),
              QStringLiteral("Declaro que tomei conhecimento do aviso acima."));
    EXPECT_TRUE(TextoDeclaracaoConhecimento(false).endsWith(
        QStringLiteral("aviso acima e dos índices constitucionais e legais calculados pelo "
                       "TAVRO.")));
    EXPECT_EQ(NomeAvisoTransmissao(false), QStringLiteral("AvisoTransmissaoDados.crtf"));
    EXPECT_EQ(NomeAvisoTransmissao(true), QStringLiteral("AvisoTransmissaoSemBalanco.crtf"));
    EXPECT_EQ(PastaAvisos(QStringLiteral("/p/"), 2006, false),
              QStringLiteral("/p/Metadados_Mun_2006/"));
    EXPECT_EQ(PastaAvisos(QStringLiteral("/p/"), 2009, true),
              QStringLiteral("/p/Metadados_Est_2009/"));
}

TEST(RegrasTavroNet, Botoes) {
    const BotoesTavroNet todos{true, true, true};
    const BotoesTavroNet nenhum{};
    const QString a = QStringLiteral("recibo@prefeitura.gov.br");
    const QString b = QStringLiteral("recibo@prefeitura.gov.b");
    const struct {
        const char* nome;
        BotoesTavroNet antes;
        int passo;
        bool ciente;
        QString email, confirmacao, senha;
        BotoesTavroNet depois;
    } casos[] = {
        {"índices: próximo", nenhum, PassoIndices, false, {}, {}, {}, {true, false, false}},
        {"aviso sem ciência", todos, PassoAviso, false, a, a, {}, {true, false, true}},
        {"aviso com ciência", nenhum, PassoAviso, true, {}, {}, {}, {false, true, false}},
        {"e-mails iguais", nenhum, PassoEmail, true, a, a, {}, {true, false, true}},
        {"e-mails diferentes", todos, PassoEmail, true, a, b, {}, {false, true, false}},
        {"e-mails vazios", todos, PassoEmail, true, {}, {}, {}, {false, true, false}},
        {"sem senha", todos, PassoAutenticacao, true, a, a, {}, {true, true, false}},
        {"com senha",
         nenhum,
         PassoAutenticacao,
         true,
         a,
         a,
         QStringLiteral("x"),
         {false, false, true}},
        {"transmitindo", todos, PassoTransmitindo, true, a, a, QStringLiteral("x"), nenhum},
        {"sucesso", todos, PassoSucesso, true, a, a, QStringLiteral("x"), nenhum},
        {"erro", todos, PassoErro, true, a, a, QStringLiteral("x"), nenhum},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const BotoesTavroNet r =
            AtualizaBotoes(c.antes, c.passo, c.ciente, c.email, c.confirmacao, c.senha);
        EXPECT_EQ(r.proximo, c.depois.proximo);
        EXPECT_EQ(r.concordo, c.depois.concordo);
        EXPECT_EQ(r.enviar, c.depois.enviar);
    }
    EXPECT_FALSE(EmailsConferem(a, a.toUpper()));
}

TEST(RegrasTavroNet, ContagemEFechamento) {
    const EstadoContagem inicio = InicioContagem();
    EXPECT_EQ(inicio.texto, QStringLiteral("Aguarde 10 segundos"));
    EXPECT_TRUE(inicio.visivel);
    EXPECT_FALSE(inicio.habilitados);
    for (int k = 1; k <= TiquesContagem; ++k) {
        SCOPED_TRACE(k);
        const EstadoContagem e = TiqueContagem(k);
        EXPECT_EQ(e.texto, QStringLiteral("Aguarde %1 segundos").arg(10 - k));
        const bool ultimo = k == TiquesContagem;
        EXPECT_EQ(e.visivel, !ultimo);
        EXPECT_EQ(e.habilitados, ultimo);
        EXPECT_EQ(e.terminou, ultimo);
    }

    const struct {
        int passo;
        bool fecharHabilitado;
        bool pode;
    } casos[] = {
        {PassoIndices, false, true},      {PassoAviso, false, true},
        {PassoEmail, false, true},        {PassoAutenticacao, false, true},
        {PassoTransmitindo, true, false}, {PassoSucesso, false, false},
        {PassoSucesso, true, true},       {PassoErro, false, false},
        {PassoErro, true, true},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(PodeFechar(c.passo, c.fecharHabilitado), c.pode)
            << c.passo << ' ' << c.fecharHabilitado;
    }
}

TEST(RegrasTavroNet, Indicadores) {
    const ConvencoesLocais antes = Convencoes();
    DefineConvencoes(ConvencoesLocais::Brasileiras());
    EXPECT_EQ(TextoIndicador(24.99), QStringLiteral("24,99 %"));
    EXPECT_EQ(TextoIndicador(25), QStringLiteral("25,00 %"));
    EXPECT_EQ(TextoIndicador(1234.5), QStringLiteral("1234,50 %"));
    DefineConvencoes(ConvencoesLocais::Inglesas());
    EXPECT_EQ(TextoIndicador(24.99), QStringLiteral("24.99 %"));
    DefineConvencoes(antes);

    const struct {
        int indicador;
        double valor;
        bool fora;
    } casos[] = {
        {0, 24.99, true}, {0, 25, false},   {1, 59.99, true}, {1, 60, false},
        {2, 40, false},   {2, 40.01, true}, {3, 5, false},    {3, 5.01, true},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(IndicadorForaDoLimite(c.indicador, c.valor), c.fora)
            << c.indicador << ' ' << c.valor;
    }
}

TEST(RegrasTavroNet, AvisoPreparadoNaPastaTemporaria) {
    PastaTeste pasta;
    const QString avisos = pasta.caminho(QStringLiteral("Metadados_Mun_2006/"));
    const QString temporaria = pasta.caminho(QStringLiteral("tmp/"));
    QDir().mkpath(avisos);
    QDir().mkpath(temporaria);
    const QString html = pasta.escreve(
        QStringLiteral("fonte/AvisoTransmissaoDados.html"),
        "<p>Veja {sitio}; d\xc3\xbavidas: {emailSuporte}; libere {emailRemetente}.</p>");
    EmpacotaArquivos(avisos + AvisoTransmissaoDados, {html});

    const QString documento = PreparaAviso(avisos, AvisoTransmissaoDados, temporaria);
    EXPECT_EQ(documento, temporaria + QStringLiteral("AvisoTransmissaoDados.html"));
    // Only the plain notice is left in the temporary folder; the package stays where it was.
    EXPECT_EQ(QDir(temporaria).entryList(QDir::Files),
              QStringList{QStringLiteral("AvisoTransmissaoDados.html")});
    EXPECT_TRUE(QFile::exists(avisos + AvisoTransmissaoDados));
    ConfiguracaoServico servico = ServicoPadrao();
    servico.sitio = QStringLiteral("www.homologacao.tavro.gov.br");
    EXPECT_EQ(TextoAviso(documento, servico),
              QStringLiteral("<p>Veja www.homologacao.tavro.gov.br; dúvidas: "
                             "suporte@tavro.gov.br; libere naoresponda@tavro.gov.br.</p>"));

    try {
        PreparaAviso(avisos, AvisoObtencaoNovaSenha, temporaria);
        ADD_FAILURE() << "um aviso inexistente foi preparado";
    } catch (const Excecao& e) {
        EXPECT_EQ(e.mensagem(),
                  QStringLiteral("Não foi possível iniciar o sistema porque não foram encontrados "
                                 "um ou mais arquivos essenciais para o seu funcionamento. "
                                 "Experimente reinstalar o sistema para corrigir este problema."));
    }

    // A package that does not decrypt fails with the unpacking's failure, and its copy goes.
    pasta.escreve(QStringLiteral("Metadados_Mun_2006/AvisoObtencaoNovaSenha.crtf"),
                  "isto não é um pacote");
    EXPECT_THROW(PreparaAviso(avisos, AvisoObtencaoNovaSenha, temporaria), EExtracaoArquivo);
    EXPECT_FALSE(QFile::exists(temporaria + AvisoObtencaoNovaSenha));
}

TEST(RegrasTavroNet, EmailDoReciboGuardadoPorMunicipio) {
    PastaTeste pasta;
    const QString ini = pasta.escreve(QStringLiteral("tavro.ini"),
                                      "[Servico]\nSitio=www.homologacao.tavro.gov.br\n");
    EXPECT_EQ(EmailReciboGuardado(ini, 520870), QString());
    EXPECT_TRUE(GuardaEmailRecibo(ini, 520870, QStringLiteral("a@goiania.go.gov.br")));
    EXPECT_TRUE(GuardaEmailRecibo(ini, 520110, QStringLiteral("b@anapolis.go.gov.br")));
    EXPECT_TRUE(GuardaEmailRecibo(ini, 520870, QStringLiteral("c@goiania.go.gov.br")));
    EXPECT_EQ(EmailReciboGuardado(ini, 520870), QStringLiteral("c@goiania.go.gov.br"));
    EXPECT_EQ(EmailReciboGuardado(ini, 520110), QStringLiteral("b@anapolis.go.gov.br"));
    // The deployment values beside it are untouched.
    EXPECT_EQ(LeConfiguracaoServico(ini).sitio, QStringLiteral("www.homologacao.tavro.gov.br"));
    // A run without a settings file keeps nothing and proposes nothing.
    EXPECT_FALSE(GuardaEmailRecibo(QString(), 520870, QStringLiteral("d@goiania.go.gov.br")));
    EXPECT_EQ(EmailReciboGuardado(QString(), 520870), QString());
}
