// The checksums of a transmission file and the text they are sent as.

#include "transmission/Checksum.h"
#include "transmission/SomasChecksum.h"

#include "support/ImpressaoQt.h"
#include "support/PastaTeste.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

using namespace tavro;
using tavro::teste::PastaTeste;

namespace {

// The byte-by-byte double loop, as the service's side computes it.
Checksum Referencia(const QByteArray& bytes) {
    double x = 0;
    double s = 0;
    for (const char b : bytes) {
        x += static_cast<unsigned char>(b);
        s += x;
    }
    return {2047.0 * x - s, s - 2046.0 * x};
}

QByteArray Aleatorios(qsizetype tamanho, quint32 semente) {
    QByteArray bytes(tamanho, Qt::Uninitialized);
    QRandomGenerator gerador(semente);
    for (char& b : bytes) {
        b = static_cast<char>(gerador.bounded(256));
    }
    return bytes;
}

bool MesmosBits(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

}  // namespace

TEST(Checksum, ExemplosFixos) {
    PastaTeste pasta;
    struct Caso {
        QByteArray bytes;
        QString x;
        QString y;
    };
    const Caso casos[] = {
        {QByteArray(), QStringLiteral("0"), QStringLiteral("0")},
        {QByteArray("\x01\x02\x03"), QStringLiteral("12272"), QStringLiteral("-12266")},
        {QByteArray(1, '\xFF'), QStringLiteral("521730"), QStringLiteral("-521475")},
    };
    for (const Caso& c : casos) {
        const Checksum r = CalculaChecksum(pasta.escreve(QStringLiteral("f"), c.bytes));
        EXPECT_EQ(TextoChecksum(r.x), c.x) << c.bytes.toHex().toStdString();
        EXPECT_EQ(TextoChecksum(r.y), c.y) << c.bytes.toHex().toStdString();
    }
}

// Lengths around the vector blocks and the runs of exact sums, in random and in 0xFF bytes
// (the largest sums): the same bits as the plain double loop.
TEST(Checksum, IgualAoLacoDoubleEmTodosOsComprimentos) {
    PastaTeste pasta;
    const qsizetype tamanhos[] = {1,    15,   16,    17,    31,    63,
                                  64,   65,   127,   128,   129,   4095,
                                  4096, 4097, 65535, 65536, 65537, 3 * 65536 + 4103};
    for (const qsizetype n : tamanhos) {
        for (const QByteArray& bytes :
             {Aleatorios(n, static_cast<quint32>(n)), QByteArray(n, '\xFF')}) {
            const Checksum r = CalculaChecksum(pasta.escreve(QStringLiteral("f"), bytes));
            const Checksum e = Referencia(bytes);
            EXPECT_TRUE(MesmosBits(r.x, e.x) && MesmosBits(r.y, e.y))
                << n << ": " << r.x << " " << r.y << " / " << e.x << " " << e.y;
        }
    }
}

// Past 2^53 the double loop rounds, and so must the result: 9 MB of 0xFF bytes take the
// running sum there half-way through the file.
TEST(Checksum, AlemDaFaixaExataArredondaComoOLacoDouble) {
    PastaTeste pasta;
    const QByteArray bytes(9 * 1024 * 1024, '\xFF');
    const Checksum e = Referencia(bytes);
    ASSERT_GT(2047.0 * 255 * bytes.size() - e.x, std::ldexp(1.0, 53));  // s beyond 2^53
    const Checksum r = CalculaChecksum(pasta.escreve(QStringLiteral("f"), bytes));
    EXPECT_TRUE(MesmosBits(r.x, e.x) && MesmosBits(r.y, e.y))
        << r.x << " " << r.y << " / " << e.x << " " << e.y;
}

// Each form the processor runs, not only the one chosen here, over lengths around its blocks and
// up to a whole run, in random bytes and in the largest (0xFF): the sums of the plain loop.
TEST(Checksum, TodasAsFormasDasSomasDaoAsMesmasSomas) {
    const std::size_t tamanhos[] = {0,   1,   31,  32,   33,   255,   256,   257,
                                    511, 512, 513, 1000, 4097, 65279, 65535, TamanhoMaximoRun};
    const std::vector<FuncaoSomasRun> formas = FormasSomasRun();
    ASSERT_FALSE(formas.empty());
    for (const std::size_t n : tamanhos) {
        for (const QByteArray& bytes :
             {Aleatorios(static_cast<qsizetype>(n), static_cast<quint32>(n) + 7),
              QByteArray(static_cast<qsizetype>(n), '\xFF')}) {
            const auto* p = reinterpret_cast<const std::uint8_t*>(bytes.constData());
            std::uint64_t x = 0;
            std::uint64_t s = 0;
            for (std::size_t i = 0; i < n; ++i) {
                x += p[i];
                s += x;
            }
            for (std::size_t f = 0; f < formas.size(); ++f) {
                const SomasRun r = formas[f](p, n);
                EXPECT_EQ(r.x, x) << "forma " << f << ", " << n << " bytes";
                EXPECT_EQ(r.s, s) << "forma " << f << ", " << n << " bytes";
            }
        }
    }
}

TEST(Checksum, ArquivoIlegivelDaUmEUm) {
    PastaTeste pasta;
    for (const QString& caminho : {pasta.caminho(QStringLiteral("nao-existe")), pasta.caminho()}) {
        const Checksum r = CalculaChecksum(caminho);
        EXPECT_EQ(r.x, 1.0);
        EXPECT_EQ(r.y, 1.0);
        EXPECT_EQ(TextoChecksum(r.x), QStringLiteral("1"));
    }
}

TEST(Checksum, TextoGeralDeQuinzeDigitos) {
    const struct {
        double valor;
        const char* texto;
    } casos[] = {
        {0.0, "0"},
        {-0.0, "0"},
        {-12266, "-12266"},
        {999999999999999.0, "999999999999999"},
        {-999999999999999.0, "-999999999999999"},
        {1e15, "1E15"},
        {-1234567890123456789.0, "-1,23456789012346E18"},
        {123456789012345678.0, "1,23456789012346E17"},
        {0.5, "0,5"},
        {-123.25, "-123,25"},
        {0.00001, "0,00001"},
        {0.0000015, "1,5E-6"},
        {1e300, "1E300"},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(TextoChecksum(c.valor), QString::fromUtf8(c.texto)) << c.valor;
    }
}
