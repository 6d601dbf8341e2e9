#include "base/Excecao.h"
#include "base/ExcecaoNaoTratada.h"
#include "base/Log.h"

#include "support/InteracaoRoteirizada.h"
#include "support/LogTemporario.h"
#include "support/PastaTeste.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>

using namespace tavro;
using teste::InteracaoRoteirizada;
using teste::LogTemporario;
using teste::PastaTeste;

namespace {

template <typename F>
std::exception_ptr Captura(F lanca) {
    try {
        lanca();
    } catch (...) {
        return std::current_exception();
    }
    return nullptr;
}

}  // namespace

TEST(ExcecaoNaoTratada, RegistraEMostraCadaTipo) {
    struct Caso {
        const char* nome;
        std::function<void()> lanca;
        QString noLog;    // "" = nothing logged
        QString naCaixa;  // "" = no box
    };
    const std::vector<Caso> casos = {
        {"nossa", [] { throw Excecao(QStringLiteral("Arquivo inválido.")); },
         QStringLiteral(";Erro não tratado. Exception: Arquivo inválido.\r\n"),
         QStringLiteral("Arquivo inválido.")},
        {"conversao", [] { throw EConversao(QStringLiteral("'x' não é número")); },
         QStringLiteral(";Erro não tratado. EConvertError: 'x' não é número\r\n"),
         QStringLiteral("'x' não é número")},
        {"memoria", [] { throw std::bad_alloc(); },
         QStringLiteral(";Erro não tratado. Exception: std::bad_alloc\r\n"),
         QStringLiteral("Não há memória suficiente")},
        {"biblioteca", [] { throw std::out_of_range("vector::at"); },
         QStringLiteral(";Erro não tratado. Exception: vector::at\r\n"),
         QStringLiteral("Ocorreu um erro inesperado e a operação foi interrompida.")},
        {"desconhecida", [] { throw 42; },
         QStringLiteral(";Erro não tratado. exceção de tipo desconhecido\r\n"),
         QStringLiteral("Ocorreu um erro inesperado")},
        // The user was already told; a second box would only repeat it.
        {"abort", [] { throw EAbort(); }, QString(), QString()},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        LogTemporario log;
        InteracaoRoteirizada interacao;
        if (!caso.naCaixa.isEmpty()) {
            interacao.esperaMensagem(Icone::Erro, caso.naCaixa);
        }
        InformaExcecaoNaoTratada(Captura(caso.lanca));
        if (caso.noLog.isEmpty()) {
            EXPECT_TRUE(log.texto().isEmpty());
            EXPECT_TRUE(interacao.registros().empty());
            continue;
        }
        EXPECT_TRUE(log.texto().endsWith(caso.noLog)) << log.texto().toStdString();
        ASSERT_EQ(interacao.registros().size(), 1u);
        // Every box tells the user where to turn if it happens again.
        EXPECT_TRUE(interacao.registros()[0].texto.contains(QStringLiteral("Fale Conosco")));
    }
}

// A failure raised while the box of the previous one is open (a paint or timer event under the
// box, say) is logged but does not stack a second box on the first.
TEST(ExcecaoNaoTratada, FalhaDuranteACaixaSoVaiAoLog) {
    struct InteracaoQueFalha : InteracaoRoteirizada {
        int caixas = 0;
        void mensagem(Icone, const QString&) override {
            ++caixas;
            InformaExcecaoNaoTratada(Captura([] { throw Excecao(QStringLiteral("segunda")); }));
        }
    };
    LogTemporario log;
    InteracaoQueFalha interacao;
    InformaExcecaoNaoTratada(Captura([] { throw Excecao(QStringLiteral("primeira")); }));
    EXPECT_EQ(interacao.caixas, 1);
    EXPECT_TRUE(log.texto().contains(QStringLiteral("Exception: primeira")));
    EXPECT_TRUE(log.texto().contains(QStringLiteral("Exception: segunda")));
    // The guard is released: the next failure gets its box again.
    InformaExcecaoNaoTratada(Captura([] { throw Excecao(QStringLiteral("terceira")); }));
    EXPECT_EQ(interacao.caixas, 2);
}
