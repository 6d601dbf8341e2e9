// tavro-cli transmitir runs the verification in front of the transmission: errors, and warnings
// without --aceitar-avisos, stop it with exit code 3 and the findings printed; otherwise the
// declaration, with its verification result, reaches the receiving service on loopback. Rules
// made for the test stand in for the real ones.

#include "verification/CenarioVerificacao.h"

#include "cli/ComandosTransmissao.h"
#include "transmission/Pacote.h"
#include "verification/Verificacao.h"

#include "support/ImpressaoQt.h"
#include "support/PastaTeste.h"
#include "support/ServicoTavroTeste.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

#include <gtest/gtest.h>

#include <algorithm>

using namespace tavro;
using teste::CenarioVerificacao;
using teste::PastaTeste;
using teste::RegrasFicticias;
using teste::SemRegras;
using teste::ServicoTavroTeste;

TEST(TransmitirCli, VerificacaoNaFrenteDaTransmissao) {
    const struct {
        const char* nome;
        std::vector<std::pair<int, StatusCritica>> regras;
        bool aceitaAvisos;
        int codigo;
        QString ultimaLinha;
    } casos[] = {
        {"pendência",
         {{110, stPendente}, {115, stAviso}},
         true,
         3,
         QStringLiteral("Pendências: 1; Avisos: 1; Inibidas: 0")},
        {"aviso recusado",
         {{110, stOK}, {115, stAviso}},
         false,
         3,
         QStringLiteral("Pendências: 0; Avisos: 1; Inibidas: 0")},
        {"aviso aceito",
         {{110, stOK}, {115, stAviso}},
         true,
         0,
         QStringLiteral("Protocolo: 20060001")},
        {"sem achados", {{110, stOK}}, false, 0, QStringLiteral("Protocolo: 20060001")},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        ServicoTavroTeste servico;
        servico.registraSenha(QStringLiteral("TAVRO_520110"), QStringLiteral("s3nha"));
        CenarioVerificacao c;
        const QString arquivo = c.salva();
        Ambiente ambiente;
        ambiente.pastaPrograma = c.pasta_.caminho();
        ambiente.pastaArquivos = c.arquivos;
        ambiente.pastaMetadados = c.metadadosPasta;
        ambiente.pastaTrabalho = c.trabalho;
        ambiente.arquivoIni = c.pasta_.caminho(QStringLiteral("tavro.ini"));
        ambiente.versaoPrograma = QStringLiteral("1.1.0");
        ConfiguracaoServico configuracao = ServicoPadrao();
        configuracao.endereco = servico.endereco();
        cli::OpcoesTransmitir opcoes;
        opcoes.arquivo = arquivo;
        opcoes.senha = QStringLiteral("s3nha");
        opcoes.email = QStringLiteral("Recibo@Anapolis.go.gov.br");
        opcoes.aceitaAvisos = caso.aceitaAvisos;

        QString saida;
        QString erros;
        QTextStream s(&saida);
        QTextStream e(&erros);
        cli::Contexto ctx{s, e};
        const int codigo = cli::TransmiteDeclaracao(
            c.d(), ambiente, configuracao, opcoes, ctx, [&](Verificacao& v) {
                SemRegras(v);
                v.defineOperacao(0, RegrasFicticias(caso.regras));
            });
        e.flush();
        EXPECT_EQ(codigo, caso.codigo) << erros.toStdString();
        QStringList linhas = saida.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        ASSERT_FALSE(linhas.isEmpty());
        EXPECT_EQ(linhas.last(), caso.ultimaLinha);

        const QString transmissao = c.arquivos + QStringLiteral("M520110_2006_6.cml");
        if (caso.codigo == 3) {
            // The findings, as verificar prints them; nothing was built or sent.
            EXPECT_TRUE(linhas.contains(QStringLiteral("115\taviso\tMensagem 115")));
            EXPECT_TRUE(servico.pedidos().empty());
            EXPECT_FALSE(QFileInfo::exists(transmissao));
            continue;
        }
        // What the service received is the declaration with its verification result, the same
        // file that stays next to it, under its bare name.
        ASSERT_EQ(servico.declaracoes().size(), 1u);
        PastaTeste extraida;
        QStringList arquivos;
        DesempacotaArquivos(transmissao, extraida.caminho(), &arquivos);
        ASSERT_EQ(arquivos.size(), 1);
        EXPECT_EQ(QFileInfo(arquivos[0]).fileName(), QStringLiteral("M520110.xml"));
        const QByteArray enviado = PastaTeste::Le(arquivos[0]);
        EXPECT_EQ(servico.declaracoes()[0], enviado);
        const auto avisos = std::count_if(caso.regras.begin(), caso.regras.end(),
                                          [](const auto& r) { return r.second == stAviso; });
        const QByteArray resultado = "<Total_Aviso>" + QByteArray::number(avisos) +
                                     "</Total_Aviso><Total_Erros>0</Total_Erros>";
        EXPECT_TRUE(enviado.contains(resultado));
        EXPECT_EQ(servico.pedidos().back().campo(QStringLiteral("email_recibo")),
                  QByteArray("recibo@anapolis.go.gov.br"));
        // After the transmission the file's own receipt e-mail is written empty; the address
        // is kept in the settings file.
        EXPECT_TRUE(PastaTeste::Le(arquivo).contains("<Email_Recibo/></Configuracao>"));
        EXPECT_EQ(QSettings(ambiente.arquivoIni, QSettings::IniFormat)
                      .value(QStringLiteral("Transmissao/EmailRecibo520110"))
                      .toString(),
                  QStringLiteral("recibo@anapolis.go.gov.br"));
    }
}
