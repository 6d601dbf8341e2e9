#include "base/TextoWindows1252.h"

#include <QList>

#include <array>

namespace tavro {

namespace {

// 0x80 to 0x9F; the five unassigned bytes stand for the control characters of the same value.
constexpr std::array<char16_t, 32> kFaixa80 = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char ByteDe(char32_t ponto) {
    if (ponto < 0x80 || (ponto >= 0xA0 && ponto <= 0xFF)) {
        return static_cast<char>(ponto);
    }
    for (std::size_t i = 0; i < kFaixa80.size(); ++i) {
        if (kFaixa80[i] == ponto) {
            return static_cast<char>(0x80 + i);
        }
    }
    return '?';
}

}  // namespace

QByteArray ParaWindows1252(const QString& texto) {
    QByteArray bytes;
    bytes.reserve(texto.size());
    for (const char32_t ponto : texto.toUcs4()) {
        bytes.append(ByteDe(ponto));
    }
    return bytes;
}

QString DeWindows1252(const QByteArray& bytes) {
    QString texto;
    texto.reserve(bytes.size());
    for (const char b : bytes) {
        const auto u = static_cast<unsigned char>(b);
        texto.append(u >= 0x80 && u < 0xA0 ? QChar(kFaixa80[u - 0x80]) : QChar(u));
    }
    return texto;
}

}  // namespace tavro
