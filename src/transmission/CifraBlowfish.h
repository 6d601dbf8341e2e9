#pragma once
// Blowfish keyed once, and the two chaining modes the encrypted files and texts are made with.
//
// The chaining is the program's own and must not be swapped for a library mode of the same
// name: partial blocks are handled differently.
//   Chained run (files): each full block P gives C = E(P xor C), and C is emitted; a tail of
//   r < 8 bytes is XORed with the first r bytes of E(C) and leaves C unchanged.
//   8-bit feedback (texts): each byte is XORed with the first byte of E(C), and C shifts left
//   by one byte, taking in the cipher byte.
// Blocks are 8 bytes whose halves are read most significant byte first.

#include <array>
#include <cstddef>
#include <cstdint>

#include <nettle/blowfish.h>

namespace tavro {

using BlocoBlowfish = std::array<std::uint8_t, BLOWFISH_BLOCK_SIZE>;

class CifraBlowfish {
public:
    // `tamanho` between 8 and 56 bytes.
    CifraBlowfish(const std::uint8_t* chave, std::size_t tamanho);
    ~CifraBlowfish();
    CifraBlowfish(const CifraBlowfish&) = delete;
    CifraBlowfish& operator=(const CifraBlowfish&) = delete;

    // Whole blocks only: `tamanho` is a multiple of 8. Source and target may be the same.
    void cifra(std::uint8_t* destino, const std::uint8_t* origem, std::size_t tamanho) const;
    void decifra(std::uint8_t* destino, const std::uint8_t* origem, std::size_t tamanho) const;
    BlocoBlowfish cifra(const BlocoBlowfish& bloco) const;

    // The chain start value: the encryption of eight 0xFF bytes.
    BlocoBlowfish valorInicial() const;

    // The key schedule, for the chained run that ciphers block by block in registers.
    const blowfish_ctx& contexto() const { return contexto_; }

private:
    blowfish_ctx contexto_;
};

// One chained run of `tamanho` bytes, carrying `c` in and out. `destino` may equal `origem`.
void CifraEncadeado(const CifraBlowfish& cifra, BlocoBlowfish& c, const std::uint8_t* origem,
                    std::uint8_t* destino, std::size_t tamanho);
// The inverse. `destino` must not overlap `origem`: the cipher blocks are needed after their
// decryption, which lets a whole run of blocks be deciphered in one call.
void DecifraEncadeado(const CifraBlowfish& cifra, BlocoBlowfish& c, const std::uint8_t* origem,
                      std::uint8_t* destino, std::size_t tamanho);

// 8-bit cipher feedback over `tamanho` bytes, in place.
void CifraRealimentado(const CifraBlowfish& cifra, BlocoBlowfish& c, std::uint8_t* dados,
                       std::size_t tamanho);
void DecifraRealimentado(const CifraBlowfish& cifra, BlocoBlowfish& c, std::uint8_t* dados,
                         std::size_t tamanho);

}  // namespace tavro
