#include "transmission/CifraBlowfish.h"

#include <cstring>

namespace tavro {

namespace {

inline std::uint64_t Le64(const std::uint8_t* p) {
    std::uint64_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

inline void Grava64(std::uint8_t* p, std::uint64_t v) {
    std::memcpy(p, &v, sizeof v);
}

}  // namespace

CifraBlowfish::CifraBlowfish(const std::uint8_t* chave, std::size_t tamanho) {
    // nettle completes the whole schedule before it looks for repeated S-box entries and only
    // then reports a weak key; such a key still ciphers as published, and files made with it
    // elsewhere must still be read, so the report is ignored.
    static_cast<void>(blowfish_set_key(&contexto_, tamanho, chave));
}

CifraBlowfish::~CifraBlowfish() {
    explicit_bzero(&contexto_, sizeof contexto_);
}

void CifraBlowfish::cifra(std::uint8_t* destino, const std::uint8_t* origem,
                          std::size_t tamanho) const {
    blowfish_encrypt(&contexto_, tamanho, destino, origem);
}

void CifraBlowfish::decifra(std::uint8_t* destino, const std::uint8_t* origem,
                            std::size_t tamanho) const {
    blowfish_decrypt(&contexto_, tamanho, destino, origem);
}

BlocoBlowfish CifraBlowfish::cifra(const BlocoBlowfish& bloco) const {
    BlocoBlowfish saida;
    blowfish_encrypt(&contexto_, saida.size(), saida.data(), bloco.data());
    return saida;
}

BlocoBlowfish CifraBlowfish::valorInicial() const {
    BlocoBlowfish uns;
    uns.fill(0xFF);
    return cifra(uns);
}

void CifraEncadeado(const CifraBlowfish& cifra, BlocoBlowfish& c, const std::uint8_t* origem,
                    std::uint8_t* destino, std::size_t tamanho) {
    const std::size_t blocos = tamanho / BLOWFISH_BLOCK_SIZE;
    // Each block waits for the previous cipher block, so they go one at a time.
    std::uint64_t cadeia = Le64(c.data());
    for (std::size_t i = 0; i < blocos; ++i) {
        std::uint8_t bloco[BLOWFISH_BLOCK_SIZE];
        Grava64(bloco, Le64(origem) ^ cadeia);
        cifra.cifra(destino, bloco, BLOWFISH_BLOCK_SIZE);
        cadeia = Le64(destino);
        origem += BLOWFISH_BLOCK_SIZE;
        destino += BLOWFISH_BLOCK_SIZE;
    }
    Grava64(c.data(), cadeia);
    const std::size_t resto = tamanho % BLOWFISH_BLOCK_SIZE;
    if (resto != 0) {
        const BlocoBlowfish s = cifra.cifra(c);
        for (std::size_t i = 0; i < resto; ++i) {
            destino[i] = origem[i] ^ s[i];
        }
    }
}

void DecifraEncadeado(const CifraBlowfish& cifra, BlocoBlowfish& c, const std::uint8_t* origem,
                      std::uint8_t* destino, std::size_t tamanho) {
    const std::size_t blocos = tamanho / BLOWFISH_BLOCK_SIZE;
    if (blocos > 0) {
        // Every block's chain value is the cipher block before it, known in advance: decipher
        // the whole run at once and XOR afterwards.
        cifra.decifra(destino, origem, blocos * BLOWFISH_BLOCK_SIZE);
        Grava64(destino, Le64(destino) ^ Le64(c.data()));
        for (std::size_t i = 1; i < blocos; ++i) {
            const std::size_t pos = i * BLOWFISH_BLOCK_SIZE;
            Grava64(destino + pos, Le64(destino + pos) ^ Le64(origem + pos - BLOWFISH_BLOCK_SIZE));
        }
        std::memcpy(c.data(), origem + (blocos - 1) * BLOWFISH_BLOCK_SIZE, BLOWFISH_BLOCK_SIZE);
    }
    const std::size_t resto = tamanho % BLOWFISH_BLOCK_SIZE;
    if (resto != 0) {
        // The tail is XORed with an encryption, as when it was made.
        const BlocoBlowfish s = cifra.cifra(c);
        const std::size_t pos = blocos * BLOWFISH_BLOCK_SIZE;
        for (std::size_t i = 0; i < resto; ++i) {
            destino[pos + i] = origem[pos + i] ^ s[i];
        }
    }
}

void CifraRealimentado(const CifraBlowfish& cifra, BlocoBlowfish& c, std::uint8_t* dados,
                       std::size_t tamanho) {
    for (std::size_t i = 0; i < tamanho; ++i) {
        const std::uint8_t saida = dados[i] ^ cifra.cifra(c)[0];
        std::memmove(c.data(), c.data() + 1, c.size() - 1);
        c.back() = saida;
        dados[i] = saida;
    }
}

void DecifraRealimentado(const CifraBlowfish& cifra, BlocoBlowfish& c, std::uint8_t* dados,
                         std::size_t tamanho) {
    for (std::size_t i = 0; i < tamanho; ++i) {
        const std::uint8_t entrada = dados[i];
        dados[i] = entrada ^ cifra.cifra(c)[0];
        std::memmove(c.data(), c.data() + 1, c.size() - 1);
        c.back() = entrada;
    }
}

}  // namespace tavro
