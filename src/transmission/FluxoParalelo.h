#pragma once
// Reads a file ahead and writes it back behind on a second thread, so that the caller's work on
// one chunk overlaps the reading of the next and the writing of the one before.
//
// The caller takes the chunks in file order with proximo(), works on each in place and hands it
// back with devolve() before taking the next; chunks are written in that same order. Every chunk
// holds `capacidade` bytes except the last, which is shorter, possibly empty: the first short
// read ends the reading, as in a plain read loop. After the first failure, of a read or of a
// write, nothing more is read or written and proximo() answers false.
//
// Three buffers of `capacidade` bytes take turns: one being read, one being worked on, one being
// written. The first chunk is read by the constructor, on the caller's thread; a file that fits
// in it never starts the second thread, and conclui() writes it. The buffers are wiped when the
// object goes: they held plain text.

#include <QtGlobal>

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace tavro {

class FluxoParalelo {
public:
    // `le` fills up to `tamanho` bytes and answers how many (fewer only at the end of the
    // file), or -1 on a failure; `grava` writes `tamanho` bytes and answers whether it
    // succeeded. Neither may throw. They run one call at a time, on the second thread or, when
    // there is none, on the caller's.
    using Leitura = std::function<qint64(char* destino, qint64 tamanho)>;
    using Gravacao = std::function<bool(const char* dados, qint64 tamanho)>;

    enum class Falha { Nenhuma, Leitura, Gravacao };

    struct Pedaco {
        std::uint8_t* dados = nullptr;
        qint64 tamanho = 0;
    };

    FluxoParalelo(Leitura le, Gravacao grava, qint64 capacidade);
    // Stops reading and writing and waits for the second thread.
    ~FluxoParalelo();
    FluxoParalelo(const FluxoParalelo&) = delete;
    FluxoParalelo& operator=(const FluxoParalelo&) = delete;

    // The next chunk, once read. False after the last chunk, or after a failure.
    bool proximo(Pedaco& pedaco);
    // Hands the chunk from the last proximo() back for writing.
    void devolve();
    // Waits until every chunk handed back is written, and stops. What `le` or `grava` reported
    // about a failure may be read once this has returned.
    Falha conclui();

private:
    static constexpr int Buffers = 3;

    void trabalha();
    bool haTrabalho() const;
    void leProximo(std::unique_lock<std::mutex>& trava);
    void gravaProximo(std::unique_lock<std::mutex>& trava);
    void para();

    Leitura le_;
    Gravacao grava_;
    qint64 capacidade_;
    std::vector<std::uint8_t> buffers_[Buffers];
    qint64 tamanhos_[Buffers] = {};

    // Chunk k lives in buffer k % Buffers. Counts of chunks read, given to the caller, handed
    // back and written: gravados_ <= devolvidos_ <= entregues_ <= lidos_ <= gravados_ + Buffers.
    qint64 lidos_ = 0;
    qint64 entregues_ = 0;
    qint64 devolvidos_ = 0;
    qint64 gravados_ = 0;
    bool fimLeitura_ = false;
    bool parar_ = false;
    Falha falha_ = Falha::Nenhuma;

    std::mutex mutex_;
    std::condition_variable mudou_;
    std::thread linha_;
};

}  // namespace tavro
