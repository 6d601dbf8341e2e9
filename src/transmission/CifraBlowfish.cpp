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

namespace {

// Blowfish encryption of one block held in two registers (left half first, as read most
// significant byte first), on nettle's key schedule. Written out here rather than calling
// nettle once per block: a chained run cannot overlap blocks, so it runs at the cipher's latency,
// and every trip of a block through memory (store, call, reload) adds to that latency.
// The P-array XORs are folded so that only the F function stays on the dependency chain.
struct Metades {
    std::uint32_t esquerda;
    std::uint32_t direita;
};

#if defined(__x86_64__) && defined(__GNUC__)

// y ^= F(x). A round's latency is the byte extraction, one S-box load and four dependent
// ALU operations, so the extraction is the only part left to shorten. Each byte is brought to
// the bottom of its own register (byte swap for the top byte, shifts for the middle two) and
// then zero-extended from a low byte register into another register, which the processor
// renames instead of executing: every index is ready one cycle after x, and the swap keeps the
// third index off the two shift ports. Compilers take the second byte from a high-byte register
// (%ah and the like), whose read costs three cycles on current Intel cores: a cycle more per
// round, sixteen per block. The sum gets a register of its own: building it in the swap's
// register measured 8% slower.
[[gnu::always_inline]] inline void MisturaF(const std::uint32_t (&s)[4][256], std::uint32_t x,
                                            std::uint32_t& y) {
    std::uint32_t a, b, c, ia, ib, ic, id, t;
    asm("movl %k[x], %k[a]\n\t"
        "bswap %k[a]\n\t"
        "movl %k[x], %k[b]\n\t"
        "shrl $16, %k[b]\n\t"
        "movl %k[x], %k[c]\n\t"
        "shrl $8, %k[c]\n\t"
        "movzbl %b[a], %k[ia]\n\t"
        "movzbl %b[b], %k[ib]\n\t"
        "movzbl %b[c], %k[ic]\n\t"
        "movzbl %b[x], %k[id]\n\t"
        "movl (%[s],%q[ia],4), %k[t]\n\t"
        "addl 1024(%[s],%q[ib],4), %k[t]\n\t"
        "xorl 2048(%[s],%q[ic],4), %k[t]\n\t"
        "addl 3072(%[s],%q[id],4), %k[t]\n\t"
        "xorl %k[t], %k[y]"
        : [y] "+r"(y), [a] "=&r"(a), [b] "=&r"(b), [c] "=&r"(c), [ia] "=&r"(ia), [ib] "=&r"(ib),
          [ic] "=&r"(ic), [id] "=&r"(id), [t] "=&r"(t)
        : [x] "r"(x), [s] "r"(&s[0][0]), "m"(s)
        : "cc");
}

#else

inline void MisturaF(const std::uint32_t (&s)[4][256], std::uint32_t x, std::uint32_t& y) {
    y ^= ((s[0][x >> 24] + s[1][(x >> 16) & 0xFF]) ^ s[2][(x >> 8) & 0xFF]) + s[3][x & 0xFF];
}

#endif

// Hides a value's making from the optimiser, so that it is not re-associated with what
// follows.
inline void Opaco(std::uint32_t& valor) {
#if defined(__GNUC__)
    asm("" : "+r"(valor));
#else
    static_cast<void>(valor);
#endif
}

// Rounds 1 to 16 on halves that already carry P0 and P1. Round 16 works on its half XORed
// beforehand with `seguinte`: a chained run puts the next block's input there, so that joining
// the blocks costs no step on the chain. Leaves in `r` the right half after round 15 (P17 still
// to be applied) and in `l` the final left half XORed with `seguinte`.
[[gnu::always_inline]] inline void Rodadas(const blowfish_ctx& ctx, std::uint32_t& l,
                                           std::uint32_t& r, std::uint32_t seguinte) {
    const std::uint32_t* p = ctx.p;
    // The P-array word goes in first: the half is ready long before F, so the XOR stays off
    // the chain.
    const auto rodada = [&](std::uint32_t x, std::uint32_t& y, int i) {
        y ^= p[i];
        MisturaF(ctx.s, x, y);
    };
    MisturaF(ctx.s, l, r);
    rodada(r, l, 2);
    rodada(l, r, 3);
    rodada(r, l, 4);
    rodada(l, r, 5);
    rodada(r, l, 6);
    rodada(l, r, 7);
    rodada(r, l, 8);
    rodada(l, r, 9);
    rodada(r, l, 10);
    rodada(l, r, 11);
    rodada(r, l, 12);
    rodada(l, r, 13);
    rodada(r, l, 14);
    rodada(l, r, 15);
    l ^= seguinte;
    rodada(r, l, 16);
}

[[gnu::always_inline]] inline Metades CifraBloco(const blowfish_ctx& ctx, std::uint32_t l,
                                                 std::uint32_t r) {
    l ^= ctx.p[0];
    r ^= ctx.p[1];
    Rodadas(ctx, l, r, 0);
    return {r ^ ctx.p[17], l};
}

inline std::uint32_t Le32(const std::uint8_t* p) {
    std::uint32_t v;
    std::memcpy(&v, p, sizeof v);
    return __builtin_bswap32(v);
}

inline void Grava32(std::uint8_t* p, std::uint32_t v) {
    v = __builtin_bswap32(v);
    std::memcpy(p, &v, sizeof v);
}

}  // namespace

void CifraEncadeado(const CifraBlowfish& cifra, BlocoBlowfish& c, const std::uint8_t* origem,
                    std::uint8_t* destino, std::size_t tamanho) {
    const blowfish_ctx& ctx = cifra.contexto();
    const std::uint32_t* p = ctx.p;
    const std::size_t inteiros = tamanho - tamanho % BLOWFISH_BLOCK_SIZE;
    // Each block waits for the previous cipher block, so they go one at a time, kept in
    // registers from one block to the next. Between two blocks only one XOR stays on the chain:
    // the next block's right half, with P1, goes into the last round of the current one, and its
    // left half, with P0 and the current block's P17, waits beside the chain.
    Metades cadeia{Le32(c.data()), Le32(c.data() + 4)};
    if (inteiros > 0) {
        std::uint32_t l = Le32(origem) ^ cadeia.esquerda ^ p[0];
        std::uint32_t r = Le32(origem + 4) ^ cadeia.direita ^ p[1];
        const std::uint32_t juncao = p[17] ^ p[0];
        std::size_t i = 0;
        for (; i + BLOWFISH_BLOCK_SIZE < inteiros; i += BLOWFISH_BLOCK_SIZE) {
            std::uint32_t seguinteL = Le32(origem + i + 8) ^ juncao;
            // Kept whole: otherwise the compiler XORs the chain value with the input first and
            // with the constant after, two steps on the chain instead of one.
            Opaco(seguinteL);
            const std::uint32_t seguinteR = Le32(origem + i + 12) ^ p[1];
            Rodadas(ctx, l, r, seguinteR);
            Grava32(destino + i, r ^ p[17]);
            Grava32(destino + i + 4, l ^ seguinteR);
            // l already is the next block's right half with P1 in.
            const std::uint32_t proximoL = seguinteL ^ r;
            r = l;
            l = proximoL;
        }
        Rodadas(ctx, l, r, 0);
        cadeia = {r ^ p[17], l};
        Grava32(destino + i, cadeia.esquerda);
        Grava32(destino + i + 4, cadeia.direita);
    }
    origem += inteiros;
    destino += inteiros;
    Grava32(c.data(), cadeia.esquerda);
    Grava32(c.data() + 4, cadeia.direita);
    const std::size_t resto = tamanho % BLOWFISH_BLOCK_SIZE;
    if (resto != 0) {
        const Metades s = CifraBloco(ctx, cadeia.esquerda, cadeia.direita);
        std::uint8_t bytes[BLOWFISH_BLOCK_SIZE];
        Grava32(bytes, s.esquerda);
        Grava32(bytes + 4, s.direita);
        for (std::size_t i = 0; i < resto; ++i) {
            destino[i] = origem[i] ^ bytes[i];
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
