#pragma once
// Where a zip's headers put things, for tests that damage an archive by hand.

#include <QByteArray>

namespace tavro::teste {

// A little-endian 16-bit field of a header.
inline int Le16(const QByteArray& b, qsizetype i) {
    return static_cast<unsigned char>(b[i]) | static_cast<unsigned char>(b[i + 1]) << 8;
}

inline void Escreve32(QByteArray& b, qsizetype i, quint32 v) {
    for (int k = 0; k < 4; ++k) {
        b[i + k] = static_cast<char>((v >> (8 * k)) & 0xFF);
    }
}

// The first entry's stored data start after its local header (30 bytes), name and extra field.
inline qsizetype InicioDadosPrimeiraEntrada(const QByteArray& b) {
    return 30 + Le16(b, 26) + Le16(b, 28);
}

}  // namespace tavro::teste
