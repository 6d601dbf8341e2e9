/*
 * Runs the read-ahead and write-behind pipeline with one mutex and one condition variable. These
 * guard four chunk counters, the end-of-read flag, the stop flag and the failure. The worker
 * thread alternates between writing chunks that were handed back and reading ahead into free
 * buffers. proximo and devolve move the caller's counters. conclui waits for the writes and then
 * joins the worker. Every state change is followed by notify_all, because the same condition
 * variable serves the caller and the worker.
 */
#include "transmission/FluxoParalelo.h"

#include <cstring>

namespace tavro {

FluxoParalelo::FluxoParalelo(Leitura le, Gravacao grava, qint64 capacidade)
    : le_(std::move(le)), grava_(std::move(grava)), capacidade_(capacidade) {
    for (auto& buffer : buffers_) {
        // All three buffers are allocated once, at the full capacity, and are reused for every
        // chunk.
        buffer.resize(static_cast<std::size_t>(capacidade_));
    }
    std::unique_lock trava(mutex_);
    leProximo(trava);
    // After the first read, lidos_ is 1 and nothing has been handed back, so the thread starts
    // only when that read filled the whole buffer. A file of exactly `capacidade` bytes therefore
    // starts it, and the thread then reads an empty second chunk.
    if (haTrabalho()) {
        linha_ = std::thread(&FluxoParalelo::trabalha, this);
    }
}

FluxoParalelo::~FluxoParalelo() {
    para();
    for (auto& buffer : buffers_) {
        explicit_bzero(buffer.data(), buffer.size());
    }
}

bool FluxoParalelo::proximo(Pedaco& pedaco) {
    std::unique_lock trava(mutex_);
    mudou_.wait(trava,
                [&] { return falha_ != Falha::Nenhuma || entregues_ < lidos_ || fimLeitura_; });
    // A failure returns false even when chunks that were already read remain undelivered.
    if (falha_ != Falha::Nenhuma || entregues_ == lidos_) {
        return false;
    }
    // For example, chunk 4 lives in buffer 1.
    const int i = static_cast<int>(entregues_ % Buffers);
    pedaco = {buffers_[i].data(), tamanhos_[i]};
    ++entregues_;
    return true;
}

void FluxoParalelo::devolve() {
    {
        const std::lock_guard trava(mutex_);
        ++devolvidos_;
    }
    mudou_.notify_all();
}

FluxoParalelo::Falha FluxoParalelo::conclui() {
    std::unique_lock trava(mutex_);
    // Without a worker, at most one chunk was ever read, and it is written here on the caller's
    // thread.
    if (!linha_.joinable()) {
        while (falha_ == Falha::Nenhuma && gravados_ < devolvidos_) {
            gravaProximo(trava);
        }
        return falha_;
    }
    mudou_.wait(trava, [&] { return falha_ != Falha::Nenhuma || gravados_ == devolvidos_; });
    trava.unlock();
    para();
    return falha_;
}

void FluxoParalelo::para() {
    {
        const std::lock_guard trava(mutex_);
        // The flag is set under the lock so the worker's wait predicate cannot miss it.
        parar_ = true;
    }
    mudou_.notify_all();
    // The joinable check lets para run twice: once from conclui and again from the destructor.
    if (linha_.joinable()) {
        linha_.join();
    }
}

bool FluxoParalelo::haTrabalho() const {
    if (parar_ || falha_ != Falha::Nenhuma) {
        return false;
    }
    // Writing first: it frees the buffer the next read needs.
    return gravados_ < devolvidos_ || (!fimLeitura_ && lidos_ - gravados_ < Buffers);
}

void FluxoParalelo::trabalha() {
    std::unique_lock trava(mutex_);
    for (;;) {
        // The last clause wakes the worker once everything read has been written, so that it can
        // exit.
        mudou_.wait(trava, [&] {
            return haTrabalho() || parar_ || falha_ != Falha::Nenhuma ||
                   (fimLeitura_ && gravados_ == lidos_);
        });
        if (!haTrabalho()) {
            return;  // stopped, failed, or everything read has been written
        }
        if (gravados_ < devolvidos_) {
            gravaProximo(trava);
        } else {
            leProximo(trava);
        }
    }
}

void FluxoParalelo::leProximo(std::unique_lock<std::mutex>& trava) {
    const int i = static_cast<int>(lidos_ % Buffers);
    // The lock is released during le_ so the caller can take and return chunks in the meantime.
    // Buffer i holds no delivered chunk, so the caller never touches it.
    trava.unlock();
    const qint64 n = le_(reinterpret_cast<char*>(buffers_[i].data()), capacidade_);
    trava.lock();
    if (n < 0) {
        falha_ = Falha::Leitura;
    } else {
        tamanhos_[i] = n;
        ++lidos_;
        // Any short read, including one of 0 bytes, ends the reading; that chunk is still counted,
        // so an empty last chunk is delivered.
        fimLeitura_ = n < capacidade_;
    }
    mudou_.notify_all();
}

void FluxoParalelo::gravaProximo(std::unique_lock<std::mutex>& trava) {
    const int i = static_cast<int>(gravados_ % Buffers);
    const qint64 n = tamanhos_[i];
    trava.unlock();
    // Chunk gravados_ has already been handed back, so only this thread uses its buffer now.
    const bool gravou = grava_(reinterpret_cast<const char*>(buffers_[i].data()), n);
    trava.lock();
    if (gravou) {
        ++gravados_;
    } else {
        // gravados_ does not advance, so conclui's wait ends on the failure instead.
        falha_ = Falha::Gravacao;
    }
    mudou_.notify_all();
}

}  // namespace tavro
