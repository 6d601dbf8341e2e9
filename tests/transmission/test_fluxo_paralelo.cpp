// The read-ahead, write-behind pipe the file encryption runs on: chunks come out in file order,
// go back to the file in that order, and a failure stops both sides.

#include "transmission/FluxoParalelo.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

using namespace tavro;

namespace {

std::vector<char> Conteudo(qint64 n) {
    std::vector<char> dados(static_cast<std::size_t>(n));
    for (qint64 i = 0; i < n; ++i) {
        dados[static_cast<std::size_t>(i)] = static_cast<char>(i * 7 + i / 251);
    }
    return dados;
}

// A file in memory, read and written by the pipe's two functions. Failures and delays are set
// per call number.
struct Arquivo {
    std::vector<char> entrada;
    std::vector<char> saida;
    qint64 posicao = 0;
    int leituras = 0;
    int gravacoes = 0;
    int falhaNaLeitura = -1;
    int falhaNaGravacao = -1;
    int gravacaoLenta = -1;
    std::thread::id linhaDaGravacao;
    std::mutex mutex;

    FluxoParalelo::Leitura le() {
        return [this](char* destino, qint64 tamanho) -> qint64 {
            const std::lock_guard trava(mutex);
            if (leituras++ == falhaNaLeitura) {
                return -1;
            }
            const qint64 n = std::min(tamanho, static_cast<qint64>(entrada.size()) - posicao);
            if (n > 0) {  // an empty input has no data pointer to copy from
                std::memcpy(destino, entrada.data() + posicao, static_cast<std::size_t>(n));
            }
            posicao += n;
            return n;
        };
    }

    FluxoParalelo::Gravacao grava() {
        return [this](const char* dados, qint64 tamanho) {
            int numero;
            {
                const std::lock_guard trava(mutex);
                numero = gravacoes++;
                linhaDaGravacao = std::this_thread::get_id();
            }
            if (numero == gravacaoLenta) {
                // The caller catches up and must wait for this buffer to come free.
                std::this_thread::sleep_for(std::chrono::milliseconds(30));
            }
            if (numero == falhaNaGravacao) {
                return false;
            }
            const std::lock_guard trava(mutex);
            saida.insert(saida.end(), dados, dados + tamanho);
            return true;
        };
    }
};

// Takes every chunk, turns each byte over, hands it back. Answers the chunk sizes seen.
std::vector<qint64> Percorre(FluxoParalelo& fluxo) {
    std::vector<qint64> tamanhos;
    FluxoParalelo::Pedaco pedaco;
    while (fluxo.proximo(pedaco)) {
        tamanhos.push_back(pedaco.tamanho);
        for (qint64 i = 0; i < pedaco.tamanho; ++i) {
            pedaco.dados[i] = static_cast<std::uint8_t>(~pedaco.dados[i]);
        }
        fluxo.devolve();
    }
    return tamanhos;
}

std::vector<char> Invertido(std::vector<char> dados) {
    for (char& b : dados) {
        b = static_cast<char>(~b);
    }
    return dados;
}

}  // namespace

TEST(FluxoParalelo, PedacosNaOrdemDoArquivoEGravadosNaMesmaOrdem) {
    constexpr qint64 Capacidade = 1000;
    struct Caso {
        qint64 tamanho;
        std::vector<qint64> pedacos;
    };
    // The first short chunk ends the reading; a file of whole chunks ends with an empty one.
    const Caso casos[] = {
        {0, {0}},
        {1, {1}},
        {999, {999}},
        {1000, {1000, 0}},
        {1001, {1000, 1}},
        {3000, {1000, 1000, 1000, 0}},
        {7777, {1000, 1000, 1000, 1000, 1000, 1000, 1000, 777}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.tamanho);
        Arquivo arquivo;
        arquivo.entrada = Conteudo(caso.tamanho);
        FluxoParalelo fluxo(arquivo.le(), arquivo.grava(), Capacidade);
        EXPECT_EQ(Percorre(fluxo), caso.pedacos);
        EXPECT_EQ(fluxo.conclui(), FluxoParalelo::Falha::Nenhuma);
        EXPECT_TRUE(arquivo.saida == Invertido(arquivo.entrada));
        EXPECT_EQ(arquivo.leituras, static_cast<int>(caso.pedacos.size()));
    }
}

TEST(FluxoParalelo, ArquivoDeUmPedacoNaoUsaOutraLinha) {
    Arquivo arquivo;
    arquivo.entrada = Conteudo(10);
    FluxoParalelo fluxo(arquivo.le(), arquivo.grava(), 100);
    Percorre(fluxo);
    ASSERT_EQ(fluxo.conclui(), FluxoParalelo::Falha::Nenhuma);
    EXPECT_EQ(arquivo.linhaDaGravacao, std::this_thread::get_id());
}

TEST(FluxoParalelo, QuemTrabalhaMaisDepressaEsperaOBufferLivre) {
    // The first write stalls while the caller goes through the other buffers: nothing may be
    // read over a buffer that is still waiting to be written.
    Arquivo arquivo;
    arquivo.entrada = Conteudo(20 * 64 + 3);
    arquivo.gravacaoLenta = 0;
    FluxoParalelo fluxo(arquivo.le(), arquivo.grava(), 64);
    Percorre(fluxo);
    ASSERT_EQ(fluxo.conclui(), FluxoParalelo::Falha::Nenhuma);
    EXPECT_TRUE(arquivo.saida == Invertido(arquivo.entrada));
}

TEST(FluxoParalelo, FalhaDeLeituraParaTudo) {
    for (const int falha : {0, 1, 4}) {
        SCOPED_TRACE(falha);
        Arquivo arquivo;
        arquivo.entrada = Conteudo(10 * 100);
        arquivo.falhaNaLeitura = falha;
        FluxoParalelo fluxo(arquivo.le(), arquivo.grava(), 100);
        // Only chunks read before the failure reach the caller.
        EXPECT_LE(Percorre(fluxo).size(), static_cast<std::size_t>(falha));
        EXPECT_EQ(fluxo.conclui(), FluxoParalelo::Falha::Leitura);
        EXPECT_EQ(arquivo.leituras, falha + 1);
        EXPECT_LE(arquivo.saida.size(), static_cast<std::size_t>(falha * 100));
    }
}

TEST(FluxoParalelo, FalhaDeGravacaoParaTudo) {
    for (const int falha : {0, 2}) {
        SCOPED_TRACE(falha);
        Arquivo arquivo;
        arquivo.entrada = Conteudo(50 * 100);
        arquivo.falhaNaGravacao = falha;
        FluxoParalelo fluxo(arquivo.le(), arquivo.grava(), 100);
        Percorre(fluxo);
        EXPECT_EQ(fluxo.conclui(), FluxoParalelo::Falha::Gravacao);
        EXPECT_EQ(arquivo.gravacoes, falha + 1);
        EXPECT_EQ(arquivo.saida.size(), static_cast<std::size_t>(falha * 100));
        // Reading stops too: at most the buffers' worth beyond what was written.
        EXPECT_LE(arquivo.leituras, falha + 1 + 3);
    }
}

TEST(FluxoParalelo, DestruidoNoMeioNaoGravaOQueNaoFoiDevolvido) {
    Arquivo arquivo;
    arquivo.entrada = Conteudo(50 * 100);
    {
        FluxoParalelo fluxo(arquivo.le(), arquivo.grava(), 100);
        FluxoParalelo::Pedaco pedaco;
        ASSERT_TRUE(fluxo.proximo(pedaco));
        fluxo.devolve();
        ASSERT_TRUE(fluxo.proximo(pedaco));
        // Dropped here with the second chunk still in hand, as when the caller throws.
    }
    EXPECT_LE(arquivo.saida.size(), 100u);
    EXPECT_LE(arquivo.leituras, 1 + 3);
}
