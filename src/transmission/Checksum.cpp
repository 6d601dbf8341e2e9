#include "transmission/Checksum.h"

#include "transmission/SomasChecksum.h"

#include <QFile>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>

#ifndef Q_OS_WIN
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace tavro {

namespace {

// Each read is summed right after it, while the processor still holds its bytes in cache; a run
// of the sums takes it whole.
constexpr std::size_t TamanhoLeitura = TamanhoMaximoRun;
// Cache lines: a vector load that straddles two of them costs two, which alone takes a third of
// the speed of the sums.
constexpr std::align_val_t AlinhamentoBuffer{64};

struct LiberaBuffer {
    void operator()(std::uint8_t* p) const { ::operator delete[](p, AlinhamentoBuffer); }
};

// Below this every double is an exact integer, so integer sums give the double loop's values.
constexpr std::uint64_t LimiteExato = std::uint64_t{1} << 53;

// Whether a run of `n` bytes may be added exactly: x and s stay below 2^53 whatever its bytes.
// s grows by at most n * x + 255 * n * (n + 1) / 2, and x <= s throughout.
bool CabeExato(const SomasRun& somas, std::uint64_t n) {
    const std::uint64_t folga = LimiteExato - somas.s;
    if (somas.x >= folga / n) {
        return false;
    }
    return 255 * n * (n + 1) / 2 < folga - n * somas.x;
}

// The sums over the file's bytes, taken in any number of pieces.
class Acumulador {
public:
    void adiciona(const std::uint8_t* p, std::uint64_t total) {
        std::uint64_t pos = 0;
        while (!emDouble_ && pos < total) {
            const std::uint64_t n = std::min<std::uint64_t>(TamanhoMaximoRun, total - pos);
            if (!CabeExato(exato_, n)) {
                emDouble_ = true;
                x_ = static_cast<double>(exato_.x);
                s_ = static_cast<double>(exato_.s);
                break;
            }
            const SomasRun run = somas_(p + pos, n);
            exato_.s += n * exato_.x + run.s;
            exato_.x += run.x;
            pos += n;
        }
        for (; pos < total; ++pos) {
            x_ += p[pos];
            s_ += x_;
        }
    }

    Checksum resultado() const {
        const double x = emDouble_ ? x_ : static_cast<double>(exato_.x);
        const double s = emDouble_ ? s_ : static_cast<double>(exato_.s);
        return {2047.0 * x - s, s - 2046.0 * x};
    }

private:
    FuncaoSomasRun somas_ = SomasRunMaisRapida();
    SomasRun exato_;
    bool emDouble_ = false;
    double x_ = 0;
    double s_ = 0;
};

#ifdef Q_OS_WIN
class Arquivo {
public:
    explicit Arquivo(const QString& caminho) : arquivo_(caminho) {
        aberto_ = arquivo_.open(QIODevice::ReadOnly);
    }
    bool aberto() const { return aberto_; }
    std::int64_t le(std::uint8_t* destino, std::size_t tamanho) {
        return arquivo_.read(reinterpret_cast<char*>(destino), static_cast<qint64>(tamanho));
    }

private:
    QFile arquivo_;
    bool aberto_ = false;
};
#else
// The plain system calls: the checksum should cost little more than reading the file, and a
// QFile adds its own checks, buffering and calls to every open and read.
class Arquivo {
public:
    explicit Arquivo(const QString& caminho)
        : fd_(::open(QFile::encodeName(caminho).constData(), O_RDONLY | O_CLOEXEC)) {}
    ~Arquivo() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    Arquivo(const Arquivo&) = delete;
    Arquivo& operator=(const Arquivo&) = delete;

    bool aberto() const { return fd_ >= 0; }
    std::int64_t le(std::uint8_t* destino, std::size_t tamanho) {
        for (;;) {
            const ssize_t lidos = ::read(fd_, destino, tamanho);
            if (lidos >= 0 || errno != EINTR) {
                return lidos;
            }
        }
    }

private:
    int fd_;
};
#endif

}  // namespace

Checksum CalculaChecksum(const QString& caminho) {
    Arquivo arquivo(caminho);
    if (!arquivo.aberto()) {
        return {1.0, 1.0};
    }
    Acumulador acumulador;
    // Left uninitialised: every byte summed was read into it first.
    const std::unique_ptr<std::uint8_t[], LiberaBuffer> buffer(
        static_cast<std::uint8_t*>(::operator new[](TamanhoLeitura, AlinhamentoBuffer)));
    std::uint8_t* const bytes = buffer.get();
    for (;;) {
        const std::int64_t lidos = arquivo.le(bytes, TamanhoLeitura);
        if (lidos < 0) {
            return {1.0, 1.0};
        }
        if (lidos == 0) {
            return acumulador.resultado();
        }
        acumulador.adiciona(bytes, static_cast<std::uint64_t>(lidos));
    }
}

QString TextoChecksum(double valor) {
    if (std::isnan(valor)) {
        return QStringLiteral("NAN");
    }
    if (std::isinf(valor)) {
        return valor < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    }
    if (valor == std::trunc(valor) && std::fabs(valor) < 1e15) {
        return QString::number(static_cast<qint64>(valor));
    }
    // 15 significant digits, rounded once: "d.ddddddddddddddE+xx".
    char texto[40];
    std::snprintf(texto, sizeof texto, "%.14E", std::fabs(valor));
    QString digitos = QString::fromLatin1(texto, 1) + QString::fromLatin1(texto + 2, 14);
    const int expoente = std::atoi(texto + 17);
    while (digitos.size() > 1 && digitos.endsWith(QLatin1Char('0'))) {
        digitos.chop(1);
    }
    const QChar separador = QLatin1Char(',');
    QString resultado = valor < 0 ? QStringLiteral("-") : QString();
    if (expoente >= 15 || expoente < -5) {
        resultado += digitos.left(1);
        if (digitos.size() > 1) {
            resultado += separador + digitos.mid(1);
        }
        return resultado + QLatin1Char('E') + QString::number(expoente);
    }
    if (expoente < 0) {
        return resultado + QLatin1Char('0') + separador + QString(-expoente - 1, QLatin1Char('0')) +
               digitos;
    }
    const qsizetype inteiros = expoente + 1;
    if (digitos.size() <= inteiros) {
        return resultado + digitos + QString(inteiros - digitos.size(), QLatin1Char('0'));
    }
    return resultado + digitos.left(inteiros) + separador + digitos.mid(inteiros);
}

}  // namespace tavro
