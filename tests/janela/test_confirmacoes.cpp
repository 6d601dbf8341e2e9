// The save prompts, the updater and the manual, with scripted answers and fake desktop calls.

#include "janela/DeclaracaoTeste.h"

#include "base/Log.h"
#include "shell/principal/Ajuda.h"
#include "shell/principal/Atualizador.h"
#include "shell/principal/ConfirmaSalvar.h"

#include "support/InteracaoRoteirizada.h"
#include "support/PastaTeste.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace tavro;
using namespace tavro::teste;

namespace {

// A save that succeeds (clears DadosAlterados) or fails (leaves it), counting its calls.
struct SalvarFalso {
    // Held by reference, so the declaration must outlive the function returned by funcao.
    Declaracao& declaracao;
    bool consegue;
    int chamadas = 0;
    // The lambda captures this, so the SalvarFalso must stay alive where it is while the prompt
    // may call it. chamadas shows whether the prompt saved.
    FuncaoSalvar funcao() {
        return [this] {
            ++chamadas;
            if (consegue) {
                declaracao.defineDadosAlterados(false);
            }
            return consegue;
        };
    }
};

}  // namespace

// Each case runs against both the discard and the closing prompt. Resposta::Ok in a case means no
// question is scripted, so the prompt must answer without asking.
TEST(ConfirmaSalvar, PerguntaSoComAlteracoesESalvarPrecisaLimparAsAlteracoes) {
    struct Caso {
        const char* nome;
        bool alterada;
        Resposta resposta;  // Ok: no question expected
        bool salvarConsegue;
        bool esperado;
        int salvamentos;
    };
    // Example: "sim e a gravacao falhou" answers Sim, so the fake save runs once. It leaves the
    // flag set, and the prompt returns false, which keeps the declaration.
    const Caso casos[] = {
        {"nada alterado", false, Resposta::Ok, true, true, 0},
        {"cancelar", true, Resposta::Cancelar, true, false, 0},
        {"nao descarta", true, Resposta::Nao, true, true, 0},
        {"sim e salvou", true, Resposta::Sim, true, true, 1},
        {"sim e a gravacao falhou", true, Resposta::Sim, false, false, 1},
    };
    // Pairs each prompt's question text with the function that asks it.
    for (const auto& [pergunta, funcao] :
         {std::pair{PerguntaDescarte, &ConfirmaDescarte},
          std::pair{PerguntaEncerramento, &ConfirmaEncerramento}}) {
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.nome);
            // A fresh declaration for each case, so no flag carries over from one case to the
            // next.
            DeclaracaoTeste d;
            d->defineDadosAlterados(c.alterada);
            SalvarFalso salvar{*d, c.salvarConsegue};
            InteracaoRoteirizada roteiro;
            if (c.resposta != Resposta::Ok) {
                roteiro.esperaPergunta(pergunta, c.resposta);
            }
            EXPECT_EQ(funcao(*d, salvar.funcao()), c.esperado);
            EXPECT_EQ(salvar.chamadas, c.salvamentos);
        }
    }
    // No save installed yet: "Sim" saves nothing, so the declaration is kept.
    DeclaracaoTeste d;
    d->marcaAlteracao();
    InteracaoRoteirizada roteiro;
    roteiro.esperaPergunta(PerguntaEncerramento, Resposta::Sim);
    // An empty FuncaoSalvar means no save is installed. Sim then saves nothing and leaves the
    // changes, so the prompt refuses to close.
    EXPECT_FALSE(ConfirmaEncerramento(*d, FuncaoSalvar()));
}

TEST(Atualizador, ComandoEFluxo) {
    // The program path is the folder followed by the updater's name. The arguments are the folder,
    // the letter M, and the year and period as text.
    const ComandoAtualizador c = Atualizador(QStringLiteral("/opt/tavro/"), 2006, 6);
    EXPECT_EQ(c.programa, QStringLiteral("/opt/tavro/AtualizaTavro"));
    EXPECT_EQ(c.argumentos, (QStringList{QStringLiteral("/opt/tavro/"), QStringLiteral("M"),
                                         QStringLiteral("2006"), QStringLiteral("6")}));

    DeclaracaoTeste d;
    QStringList iniciados;
    bool consegue = true;
    // Records each start as one line and returns consegue, so the failed-start branch can be
    // reached without a real program.
    const IniciaPrograma inicia = [&](const QString& programa, const QStringList& argumentos) {
        iniciados << programa + QLatin1Char(' ') + argumentos.join(QLatin1Char(' '));
        return consegue;
    };
    {
        // Unsaved changes: told to save first, nothing started.
        d->marcaAlteracao();
        InteracaoRoteirizada roteiro;
        roteiro.esperaMensagem(Icone::Aviso,
                               QStringLiteral("Salve as alterações no arquivo antes de fazer "
                                              "a atualização."));
        // Refused before the close question: the warning is the only interaction.
        EXPECT_FALSE(ExecutaAtualizacao(*d, QStringLiteral("/p/"), inicia));
        // Cleared so that the later blocks reach the close question.
        d->defineDadosAlterados(false);
    }
    {
        InteracaoRoteirizada roteiro;
        roteiro.esperaPergunta(QStringLiteral("Para atualizar o TAVRO é necessário fechar o "
                                              "sistema. Deseja continuar?"),
                               Resposta::Nao);
        // Answered Nao, so nothing is started.
        EXPECT_FALSE(ExecutaAtualizacao(*d, QStringLiteral("/p/"), inicia));
    }
    EXPECT_TRUE(iniciados.isEmpty());
    {
        InteracaoRoteirizada roteiro;
        roteiro.esperaPergunta(QStringLiteral("Deseja continuar?"), Resposta::Sim);
        EXPECT_TRUE(ExecutaAtualizacao(*d, QStringLiteral("/p/"), inicia));
    }
    // Only the accepted run started the updater, with /p/ as both the program folder and the first
    // argument.
    EXPECT_EQ(iniciados, QStringList{QStringLiteral("/p/AtualizaTavro /p/ M 2006 6")});
    {
        // The start now fails, so the reinstall error is shown and the call returns false.
        consegue = false;
        InteracaoRoteirizada roteiro;
        roteiro.esperaPergunta(QStringLiteral("Deseja continuar?"), Resposta::Sim)
            .esperaMensagem(Icone::Erro,
                            QStringLiteral("Não foi possível encontrar o programa para atualizar "
                                           "o TAVRO. Para corrigir o problema, reinstale o "
                                           "sistema."));
        EXPECT_FALSE(ExecutaAtualizacao(*d, QStringLiteral("/p/"), inicia));
    }
}

TEST(Manual, FaltandoNaoAbreEFalhaDeAberturaVaiAoLog) {
    PastaTeste pasta;
    QStringList abertos;
    int codigo = 0;
    const AbreDocumento abre = [&](const QString& caminho) {
        abertos << caminho;
        return codigo;
    };
    {
        InteracaoRoteirizada roteiro;
        roteiro.esperaMensagem(Icone::Erro, QStringLiteral("O arquivo do manual não foi "
                                                           "encontrado. Experimente reinstalar o "
                                                           "sistema para corrigir este problema."));
        // There is no manual in the folder: the error box is shown and the opener is never called.
        AbreManual(pasta.caminho(), 2006, abre);
    }
    EXPECT_TRUE(abertos.isEmpty());

    // The file name comes from the year; once the file is written, CaminhoManual finds it.
    const QString manual = pasta.escreve(QStringLiteral("Manual_TAVRO_Municipal_2006.pdf"), "%PDF");
    EXPECT_EQ(CaminhoManual(pasta.caminho(), 2006), manual);
    AbreManual(pasta.caminho(), 2006, abre);
    EXPECT_EQ(abertos, QStringList{manual});

    // The opener now returns a nonzero code, which counts as a failure. The message is shown and
    // also written to the log with the code appended.
    codigo = 31;
    const QString falha = QStringLiteral(
        "Não foi possível abrir o manual. É possível que em seu computador não exista um "
        "programa para abrir arquivos PDF. Por favor, instale um programa que abra arquivos PDF "
        "para leitura.");
    {
        InteracaoRoteirizada roteiro;
        roteiro.esperaMensagem(Icone::Erro, falha);
        AbreManual(pasta.caminho(), 2006, abre);
    }
    const QString log = QString::fromLatin1(PastaTeste::Le(ArquivoLog()));
    EXPECT_TRUE(log.contains(
        falha + QStringLiteral(" Código do erro retornado pelo sistema operacional: 31")));
}
