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

// Both conversions write into storage sized once: whole files go through them.

qsizetype EscreveWindows1252(QStringView texto, char* destino) {
    qsizetype n = 0;
    const char16_t* u = texto.utf16();
    const qsizetype total = texto.size();
    for (qsizetype i = 0; i < total; ++i) {
        const char16_t c = u[i];
        if (c < 0x80) {
            destino[n++] = static_cast<char>(c);
            continue;
        }
        if (QChar::isSurrogate(c)) {
            // A character beyond the basic plane (a pair) or a broken pair: one "?".
            if (QChar::isHighSurrogate(c) && i + 1 < total && QChar::isLowSurrogate(u[i + 1])) {
                ++i;
            }
            destino[n++] = '?';
            continue;
        }
        destino[n++] = ByteDe(c);
    }
    return n;
}

QByteArray ParaWindows1252(const QString& texto) {
    QByteArray bytes(texto.size(), Qt::Uninitialized);
    bytes.truncate(EscreveWindows1252(texto, bytes.data()));
    return bytes;
}

QString DeWindows1252(const char* bytes, qsizetype n) {
    QString texto(n, Qt::Uninitialized);
    char16_t* saida = reinterpret_cast<char16_t*>(texto.data());
    for (qsizetype i = 0; i < n; ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        saida[i] = b >= 0x80 && b < 0xA0 ? kFaixa80[b - 0x80] : char16_t(b);
    }
    return texto;
}

QString DeWindows1252(const QByteArray& bytes) {
    return DeWindows1252(bytes.constData(), bytes.size());
}

}  // namespace tavro
