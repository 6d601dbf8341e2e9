// The verification that gates a transmission: its four outcomes, and the verification result
// written into the saved declaration file.

#include "verification/CenarioVerificacao.h"

#include "declaration/FluxoDeclaracao.h"
#include "verification/Verificacao.h"
#include "verification/VerificacaoTransmissao.h"

#include "support/InteracaoRoteirizada.h"
#include "support/PastaTeste.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace tavro;
using teste::CenarioVerificacao;
using teste::InteracaoRoteirizada;
using teste::PastaTeste;
using teste::RegrasFicticias;
using teste::SemRegras;

namespace {

// The totals question is the first one asked in every transmission check here.
const QString Confira = QStringLiteral("Confira os totais abaixo");

// What the file gains, as written at the end of "Configuracao".
QByteArray Resultado(int avisos, int erros, const QStringList& inibidas) {
    QByteArray r = "<Total_Aviso>" + QByteArray::number(avisos) + "</Total_Aviso><Total_Erros>" +
                   QByteArray::number(erros) + "</Total_Erros>";
    if (inibidas.isEmpty()) {
        return r + "<Criticas_Inibidas/>";
    }
    r += "<Criticas_Inibidas>";
    for (int i = 0; i < inibidas.size(); ++i) {
        const QByteArray nome = "Critica" + QByteArray::number(i);
        r += "<" + nome + ">" + inibidas[i].toUtf8() + "</" + nome + ">";
    }
    return r + "</Criticas_Inibidas>";
}

}  // namespace

TEST(VerificaParaTransmissao, QuatroDesfechos) {
    struct Caso {
        const char* nome;
        std::vector<std::pair<int, StatusCritica>> regras;
        Resposta totais;
        Resposta avisos;  // Ok: the question must not be asked
        // segue is the expected return of VerificaParaTransmissao; mostra tells whether the
        // display callback must run exactly once.
        bool segue;
        bool mostra;
    };
    // 210 is inhibited twice in the table: one critique, counted once, listed twice in the file.
    const std::vector<std::pair<int, StatusCritica>> semAchados = {{110, stOK}, {210, stPendente}};
    const std::pair<int, StatusCritica> inibida = {210, stAviso};
    const Caso casos[] = {
        {"sem achados", semAchados, Resposta::Sim, Resposta::Ok, true, false},
        {"não aos totais", semAchados, Resposta::Nao, Resposta::Ok, false, false},
        {"pendências",
         {{110, stPendente}, {115, stAviso}, inibida},
         Resposta::Sim,
         Resposta::Ok,
         false,
         true},
        {"avisos, sim",
         {{110, stAviso}, inibida, {115, stAviso}},
         Resposta::Sim,
         Resposta::Sim,
         true,
         false},
        {"avisos, não", {{110, stAviso}, inibida}, Resposta::Sim, Resposta::Nao, false, true},
    };
    for (const Caso& caso : casos) {
        CenarioVerificacao c;
        // Code 820 has no rule in any case, yet the written list still carries it and the repeated
        // 210, exactly as set here.
        c.d().defineCriticasInibidas(
            {QStringLiteral("210"), QStringLiteral("820"), QStringLiteral("210")});
        const QString arquivo = c.salva();
        // The file is read before verification so that any change to it can be measured.
        const QByteArray antes = PastaTeste::Le(arquivo);

        Verificacao v(c.d());
        // Every rule is cleared, and then one fictitious operation holds only this case's rules.
        SemRegras(v);
        v.defineOperacao(1, RegrasFicticias(caso.regras));
        InteracaoRoteirizada ui;
        ui.esperaPergunta(Confira, caso.totais);
        // The warnings question is scripted only for cases that reach it; in the others it must
        // not be asked.
        if (caso.avisos != Resposta::Ok) {
            ui.esperaPergunta(PerguntaAvisosTransmissao, caso.avisos);
        }
        int mostradas = 0;
        // The callback receives the verification that is shown and must be the same object that
        // was run.
        const bool segue = VerificaParaTransmissao(v, [&](Verificacao& mostrada) {
            EXPECT_EQ(&mostrada, &v);
            ++mostradas;
        });
        EXPECT_EQ(segue, caso.segue) << caso.nome;
        EXPECT_EQ(mostradas, caso.mostra ? 1 : 0) << caso.nome;

        const QByteArray depois = PastaTeste::Le(arquivo);
        // Every outcome that does not go on leaves the file byte for byte as it was.
        if (!caso.segue) {
            EXPECT_EQ(depois, antes) << caso.nome;
            continue;
        }
        // The inhibited total counts 210 once, although it appears twice in the list.
        EXPECT_EQ(v.totalInibidas(), 1) << caso.nome;
        // Appended at the end of "Configuracao"; the rest of the file as it was.
        const QByteArray gravado =
            Resultado(v.totalAvisos(), 0,
                      {QStringLiteral("210"), QStringLiteral("820"), QStringLiteral("210")}) +
            "</Configuracao>";
        ASSERT_TRUE(depois.contains(gravado)) << caso.nome << "\n" << depois.left(900).data();
        // Removing the written block must restore the original exactly, which proves that nothing
        // else in the file moved.
        QByteArray semResultado = depois;
        semResultado.replace(gravado, "</Configuracao>");
        EXPECT_EQ(semResultado, antes) << caso.nome;
    }
}

TEST(VerificaParaTransmissao, ResultadoSubstituiOAnteriorEOArquivoContinuaAbrindo) {
    CenarioVerificacao c;
    const QString arquivo = c.salva();
    const QByteArray original = PastaTeste::Le(arquivo);
    GravaResultadoVerificacao(arquivo, 3, 1, {QStringLiteral("210"), QStringLiteral("235")});
    GravaResultadoVerificacao(arquivo, 0, 0, {});
    QByteArray depois = PastaTeste::Le(arquivo);
    // Each element appears once, so the second write replaced the first instead of appending to
    // it.
    EXPECT_EQ(depois.count("<Total_Aviso>"), 1);
    EXPECT_EQ(depois.count("<Criticas_Inibidas"), 1);
    depois.replace(QByteArray(Resultado(0, 0, {}) + "</Configuracao>"), "</Configuracao>");
    EXPECT_EQ(depois, original);

    // A result is written again, with an inhibited code, before the file is opened, showing that a
    // file carrying one still opens.
    GravaResultadoVerificacao(arquivo, 2, 0, {QStringLiteral("640")});
    std::unique_ptr<Declaracao> aberta;
    InteracaoRoteirizada ui;
    EXPECT_TRUE(AbreDeclaracao(aberta, *c.metadados, arquivo, c.arquivos));
}

TEST(VerificaParaTransmissao, ArquivoQueNaoPodeSerGravadoEhInformadoENaoSegue) {
    struct Caso {
        const char* nome;
        QByteArray conteudo;  // empty: the file does not exist
        const char* mensagem;
    };
    const Caso casos[] = {
        {"ausente", {}, "Não foi possível abrir o arquivo de dados"},
        {"não é XML", "isto não é xml", "não é um arquivo de dados do TAVRO"},
        {"sem elementos", "<?xml version=\"1.0\"?><Tavro/>", "não é um arquivo de dados do TAVRO"},
    };
    for (const Caso& caso : casos) {
        CenarioVerificacao c;
        const QString arquivo = c.salva();
        // The saved file is removed so that the absent case has no file; the other cases rewrite
        // it with their own content.
        QFile::remove(arquivo);
        if (!caso.conteudo.isEmpty()) {
            c.pasta_.escreve(QStringLiteral("Arquivos_2006/M520110.xml"), caso.conteudo);
        }
        Verificacao v(c.d());
        SemRegras(v);
        InteracaoRoteirizada ui;
        ui.esperaPergunta(Confira, Resposta::Sim);
        ui.esperaMensagem(Icone::Erro, QString::fromUtf8(caso.mensagem));
        EXPECT_FALSE(VerificaParaTransmissao(v, {})) << caso.nome;
        // The file's content is unchanged, and in the absent case the read is expected to come
        // back empty.
        EXPECT_EQ(PastaTeste::Le(arquivo), caso.conteudo) << caso.nome;
    }
}

TEST(VerificaParaTransmissao, EmailDoReciboDiretamenteEmConfiguracao) {
    CenarioVerificacao c;
    const QString arquivo = c.salva();
    const QByteArray original = PastaTeste::Le(arquivo);
    // A saved file has its receipt e-mail inside "SistemaOperacional" only.
    ASSERT_EQ(original.count("<Email_Recibo"), 1);
    // The receipt e-mail starts out only inside "SistemaOperacional", so any copy at the end of
    // "Configuracao" comes from the calls below.
    ASSERT_FALSE(original.contains("<Email_Recibo/></Configuracao>"));

    GravaEmailReciboArquivo(arquivo, QStringLiteral("recibo@prefeitura.gov.br"));
    EXPECT_TRUE(PastaTeste::Le(arquivo).contains(
        "<Email_Recibo>recibo@prefeitura.gov.br</Email_Recibo></Configuracao>"));
    GravaResultadoVerificacao(arquivo, 0, 0, {});
    // Written again in place, after the verification result that came later.
    GravaEmailReciboArquivo(arquivo, QString());
    QByteArray depois = PastaTeste::Le(arquivo);
    // Two copies remain: the original one, and the one at the end of "Configuracao", now written
    // as an empty element.
    EXPECT_EQ(depois.count("<Email_Recibo"), 2);
    const QByteArray acrescentado = "<Email_Recibo/>" + Resultado(0, 0, {}) + "</Configuracao>";
    ASSERT_TRUE(depois.contains(acrescentado)) << depois.left(900).data();
    depois.replace(acrescentado, "</Configuracao>");
    EXPECT_EQ(depois, original);
}
