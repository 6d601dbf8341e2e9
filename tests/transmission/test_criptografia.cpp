// The encrypted file and text formats, checked against a plain re-implementation written from
// the format's description over nettle's raw Blowfish, and against answers computed with an
// unrelated Blowfish implementation (OpenSSL's).

#include "transmission/CifraBlowfish.h"
#include "transmission/Criptografia.h"

#include "support/PastaTeste.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <nettle/blowfish.h>
#include <nettle/sha1.h>

#include <gtest/gtest.h>

using namespace tavro;
using tavro::teste::PastaTeste;

namespace {

// Turns a hex literal into raw bytes for the keys and blocks below.
QByteArray Hex(const char* hex) {
    return QByteArray::fromHex(hex);
}

// Views the bytes as the unsigned pointer nettle and CifraBlowfish take. The pointer is valid only
// while `b` lives unchanged.
const std::uint8_t* U8(const QByteArray& b) {
    return reinterpret_cast<const std::uint8_t*>(b.constData());
}

// The format written out the slow, obvious way: one block at a time, one run at a time.
namespace referencia {

// Frase is the 7-byte pass phrase put in front of the key suffix before hashing. A run of 1025
// bytes is 128 whole 8-byte blocks plus a single tail byte.
const QByteArray Frase = QByteArrayLiteral("Rfw#&5N");
constexpr int Trecho = 1025;

// nettle's blowfish_set_key returns 0 when it finds a weak key. Its result is ignored here, so the
// context is used for any key.
struct Blowfish {
    blowfish_ctx ctx;
    explicit Blowfish(const QByteArray& chave) {
        blowfish_set_key(&ctx, static_cast<std::size_t>(chave.size()), U8(chave));
    }
    // Encrypts exactly one 8-byte block; `bloco` must hold 8 bytes.
    QByteArray cifra(const QByteArray& bloco) const {
        QByteArray saida(8, '\0');
        blowfish_encrypt(&ctx, 8, reinterpret_cast<std::uint8_t*>(saida.data()), U8(bloco));
        return saida;
    }
};

QByteArray Sha1(const QByteArray& dados) {
    return QCryptographicHash::hash(dados, QCryptographicHash::Sha1);
}

// Encrypts one run in CBC mode, chaining through `c`, which the caller owns and which carries into
// the next run. A tail shorter than 8 bytes is XORed with the encryption of the last cipher block,
// so the output is as long as the input and `c` is left unchanged. For example, a 7-byte run has
// no whole block, so all 7 bytes are XORed with E(c) of the incoming `c`. An empty run yields
// nothing.
QByteArray CifraTrecho(const Blowfish& bf, QByteArray& c, const QByteArray& trecho) {
    QByteArray saida;
    const int blocos = static_cast<int>(trecho.size() / 8);
    for (int i = 0; i < blocos; ++i) {
        QByteArray p = trecho.mid(8 * i, 8);
        for (int j = 0; j < 8; ++j) {
            p[j] = static_cast<char>(p[j] ^ c[j]);
        }
        c = bf.cifra(p);
        saida += c;
    }
    const QByteArray s = bf.cifra(c);
    for (qsizetype j = 8 * blocos; j < trecho.size(); ++j) {
        saida += static_cast<char>(trecho[j] ^ s[j - 8 * blocos]);
    }
    return saida;
}

// The 20-byte SHA-1 of phrase + suffix, padded with 12 0xFF bytes to a 32-byte key.
QByteArray ChaveArquivo(const QByteArray& sufixo) {
    return Sha1(Frase + sufixo) + QByteArray(12, '\xFF');
}

// The file opens with the 32-byte key itself, encrypted as four CBC blocks chained from E(eight
// 0xFF bytes). The chain is then reset to that same start, and the plaintext follows in 1025-byte
// runs chained one after another. The first short run ends the loop: an empty input gives only the
// header, and a multiple of 1025 ends with an empty run. Either way the size is 32 + claro.size().
QByteArray CifraArquivo(const QByteArray& claro, const QByteArray& sufixo = QByteArray()) {
    const QByteArray chave = ChaveArquivo(sufixo);
    const Blowfish bf(chave);
    const QByteArray inicio = bf.cifra(QByteArray(8, '\xFF'));
    QByteArray c = inicio;
    QByteArray saida = CifraTrecho(bf, c, chave);
    c = inicio;
    for (qsizetype pos = 0;; pos += Trecho) {
        const QByteArray trecho = claro.mid(pos, Trecho);
        saida += CifraTrecho(bf, c, trecho);
        if (trecho.size() < Trecho) {
            break;
        }
    }
    return saida;
}

}  // namespace referencia

// Deterministic bytes from a seed, so a failing size can be reproduced; bounded(256) yields
// 0..255.
QByteArray Conteudo(qsizetype tamanho, quint32 semente) {
    QRandomGenerator gerador(semente);
    QByteArray dados(tamanho, '\0');
    for (char& b : dados) {
        b = static_cast<char>(gerador.bounded(256));
    }
    return dados;
}

// Only the named files, so a test sees any temporary file left behind.
QStringList Arquivos(const QString& pasta) {
    return QDir(pasta).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

}  // namespace

// Each vector is also decrypted in place, with the same buffer as input and output, to show that
// aliasing works.
TEST(Blowfish, VetoresPublicados) {
    struct Caso {
        const char* chave;
        const char* claro;
        const char* cifrado;
    };
    // Eric Young's test set: the 24-byte key runs the schedule cyclically past 16 bytes.
    const Caso casos[] = {
        {"0000000000000000", "0000000000000000", "4EF997456198DD78"},
        {"FFFFFFFFFFFFFFFF", "FFFFFFFFFFFFFFFF", "51866FD5B85ECB8A"},
        {"FEDCBA9876543210", "0123456789ABCDEF", "0ACEAB0FC6A0A28D"},
        {"F0E1D2C3B4A5968778695A4B3C2D1E0F0011223344556677", "FEDCBA9876543210",
         "05044B62FA52D080"},
    };
    for (const Caso& caso : casos) {
        const QByteArray chave = Hex(caso.chave);
        const CifraBlowfish cifra(U8(chave), static_cast<std::size_t>(chave.size()));
        const QByteArray claro = Hex(caso.claro);
        QByteArray saida(8, '\0');
        auto* s = reinterpret_cast<std::uint8_t*>(saida.data());
        cifra.cifra(s, U8(claro), 8);
        EXPECT_EQ(saida.toHex().toUpper(), QByteArray(caso.cifrado)) << caso.chave;
        cifra.decifra(s, s, 8);
        EXPECT_EQ(saida, claro) << caso.chave;
    }
}

// Pins exact bytes: 20 bytes 0..19 give 52 bytes (32 + 20). The 2100-byte (i*7+3)%256 pattern is
// pinned by its size and SHA-1 rather than by its full hex.
TEST(CriptografiaArquivo, RespostasConhecidas) {
    PastaTeste pasta;
    QByteArray vinte;
    for (int i = 0; i < 20; ++i) {
        vinte += static_cast<char>(i);
    }
    CriptografaArquivo(pasta.escreve(QStringLiteral("vinte"), vinte),
                       pasta.caminho(QStringLiteral("vinte.cml")));
    EXPECT_EQ(PastaTeste::Le(pasta.caminho(QStringLiteral("vinte.cml"))).toHex(),
              QByteArray("b75c8a9762d0f898b54e66d404c0f2e822df5ac08a2aeabbf3b6ee37e1050b54"
                         "152182db5123e7e837a6f04ecdbe3c7d228dc0ed"));

    QByteArray dados(2100, '\0');
    for (int i = 0; i < dados.size(); ++i) {
        dados[i] = static_cast<char>((i * 7 + 3) % 256);
    }
    CriptografaArquivo(pasta.escreve(QStringLiteral("d2100"), dados),
                       pasta.caminho(QStringLiteral("d2100.cml")));
    const QByteArray cifrado = PastaTeste::Le(pasta.caminho(QStringLiteral("d2100.cml")));
    EXPECT_EQ(cifrado.size(), 2132);
    EXPECT_EQ(QCryptographicHash::hash(cifrado, QCryptographicHash::Sha1).toHex(),
              QByteArray("3d13e91a6a4dd4dd59b0107959b6f9fe9113def1"));
}

// The ASSERT confirms that nettle flags this key as weak. The library must still encrypt to the
// exact bytes and decrypt back with the same suffix.
TEST(CriptografiaArquivo, ChaveQueONettleChamaDeFracaCifraComoPublicado) {
    // This suffix gives a key with a repeated S-box entry, which nettle reports as weak; the
    // schedule is complete all the same, and the file must be what any Blowfish makes of it.
    const QByteArray chave = referencia::ChaveArquivo("22369");
    blowfish_ctx ctx;
    ASSERT_EQ(blowfish_set_key(&ctx, static_cast<std::size_t>(chave.size()), U8(chave)), 0);

    PastaTeste pasta;
    const QString origem = pasta.escreve(QStringLiteral("claro"), "TAVRO weak key");
    const QString cifrado = pasta.caminho(QStringLiteral("fraca.cml"));
    CriptografaArquivo(origem, cifrado, QStringLiteral("22369"));
    EXPECT_EQ(PastaTeste::Le(cifrado).toHex(),
              QByteArray("b387e5ef61983f6b54b7ead350efda2a8f731c5536aff2e6ad92294116565e6e"
                         "70fdcf0c25ab242a8cd36d4ae851"));
    DescriptografaArquivo(cifrado, pasta.caminho(QStringLiteral("volta")), QStringLiteral("22369"));
    EXPECT_EQ(PastaTeste::Le(pasta.caminho(QStringLiteral("volta"))), QByteArray("TAVRO weak key"));
}

// Each size is encrypted twice to show the output is deterministic, and compared byte for byte
// with the reference. It is then decrypted by both the throwing call and Decripta, which returns
// an empty string on success. 262400 is 256 runs of 1025, so 262399..262401 straddle one read
// buffer, 524800 is two buffers and 1049607 is four plus 7 bytes. The arrays are compared with ==,
// so a mismatch does not print megabytes.
TEST(CriptografiaArquivo, TrechosDe1025BytesIguaisAReferenciaEIdaEVolta) {
    // Sizes around one run, around the 256-run read buffer, and more buffers than the three
    // the file goes through while it is encrypted.
    const qsizetype tamanhos[] = {0,    1,    7,      8,      31,     1024,   1025,   1026,
                                  2050, 2100, 262399, 262400, 262401, 524800, 1049607};
    PastaTeste pasta;
    for (const qsizetype n : tamanhos) {
        SCOPED_TRACE(n);
        const QByteArray claro = Conteudo(n, static_cast<quint32>(n) + 1);
        const QString origem = pasta.escreve(QStringLiteral("claro"), claro);
        const QString cifrado = pasta.caminho(QStringLiteral("cifrado.cml"));
        const QString copia = pasta.caminho(QStringLiteral("copia.cml"));
        const QString volta = pasta.caminho(QStringLiteral("volta"));
        CriptografaArquivo(origem, cifrado);
        CriptografaArquivo(origem, copia);
        const QByteArray bytes = PastaTeste::Le(cifrado);
        ASSERT_EQ(bytes.size(), 32 + n);
        EXPECT_TRUE(bytes == referencia::CifraArquivo(claro));
        EXPECT_TRUE(bytes == PastaTeste::Le(copia));

        DescriptografaArquivo(cifrado, volta);
        EXPECT_TRUE(PastaTeste::Le(volta) == claro);
        EXPECT_EQ(Decripta(cifrado, volta), QString());
        EXPECT_TRUE(PastaTeste::Le(volta) == claro);
    }
    // Only the four named files remain, so no temporary file was left by any size.
    EXPECT_EQ(Arquivos(pasta.caminho()),
              (QStringList{"cifrado.cml", "claro", "copia.cml", "volta"}));
}

TEST(CriptografiaArquivo, TerceiroTrechoEncadeadoNoUltimoBlocoDoSegundo) {
    // 2100 bytes: runs of 1025, 1025 and 50; the 50-byte run's first block is chained on the
    // last cipher block of the second run (file bytes 2041..2048; byte 2049 is its tail).
    PastaTeste pasta;
    const QByteArray claro = Conteudo(2100, 7);
    CriptografaArquivo(pasta.escreve(QStringLiteral("claro"), claro),
                       pasta.caminho(QStringLiteral("c.cml")));
    // mid(32) skips the header, so offsets below count from the first plaintext run. Run two
    // covers body bytes 1025..2049, and its last whole block ends at 2048.
    const QByteArray corpo = PastaTeste::Le(pasta.caminho(QStringLiteral("c.cml"))).mid(32);
    const referencia::Blowfish bf(referencia::ChaveArquivo(QByteArray()));
    QByteArray p = claro.mid(2050, 8);
    const QByteArray c = corpo.mid(2041, 8);
    for (int j = 0; j < 8; ++j) {
        p[j] = static_cast<char>(p[j] ^ c[j]);
    }
    // The third run's first block must be E(plaintext[2050..2057] XOR body[2041..2048]). This
    // shows the chain carries over the tail byte at 2049.
    EXPECT_EQ(corpo.mid(2050, 8).toHex(), bf.cifra(p).toHex());
}

// A different suffix gives a different key. Only the same suffix reproduces the reference file and
// decrypts it back.
TEST(CriptografiaArquivo, SufixoDaChaveMudaOArquivo) {
    PastaTeste pasta;
    const QByteArray claro = Conteudo(100, 3);
    const QString origem = pasta.escreve(QStringLiteral("claro"), claro);
    CriptografaArquivo(origem, pasta.caminho(QStringLiteral("s.cml")), QStringLiteral("outra"));
    EXPECT_TRUE(PastaTeste::Le(pasta.caminho(QStringLiteral("s.cml"))) ==
                referencia::CifraArquivo(claro, "outra"));
    DescriptografaArquivo(pasta.caminho(QStringLiteral("s.cml")),
                          pasta.caminho(QStringLiteral("volta")), QStringLiteral("outra"));
    EXPECT_TRUE(PastaTeste::Le(pasta.caminho(QStringLiteral("volta"))) == claro);
}

namespace {

// Gathers, for one input, both the exception's code and message and the text Decripta returns.
struct FalhaDecifra {
    const char* caso;
    std::int32_t codigo;
    QString mensagem;
    QString textoDecripta;
};

// Decripta runs first, then DescriptografaArquivo on the same destination. If nothing throws,
// `codigo` stays 0 and `mensagem` stays empty, so a case that expects a failure fails on those
// fields.
FalhaDecifra Decifra(const QString& origem, const QString& destino) {
    FalhaDecifra f{"", 0, QString(), Decripta(origem, destino)};
    try {
        DescriptografaArquivo(origem, destino);
    } catch (const EDecrypt& e) {
        f.codigo = e.codigo();
        f.mensagem = e.mensagem();
        EXPECT_STREQ(e.nomeClasse(), "EDecrypt");
    }
    return f;
}

}  // namespace

// Covers four failures: a 31-byte file too short for the header, a file encrypted with suffix "x"
// read without it, a missing input, and an output inside missing folders. Each has its own
// exception text and a differently worded Decripta text with a "Decripta: " prefix. None of them
// may create the destination.
TEST(CriptografiaArquivo, FalhasAoDescriptografarNaoCriamODestino) {
    PastaTeste pasta;
    const QString outraChave = pasta.caminho(QStringLiteral("outra.cml"));
    CriptografaArquivo(pasta.escreve(QStringLiteral("claro"), "conteudo"), outraChave,
                       QStringLiteral("x"));
    const QString curto = pasta.escreve(QStringLiteral("curto.cml"), QByteArray(31, 'a'));
    const QString bom = pasta.caminho(QStringLiteral("bom.cml"));
    CriptografaArquivo(pasta.caminho(QStringLiteral("claro")), bom);
    const QString ausente = pasta.caminho(QStringLiteral("ausente.cml"));
    const QString destino = pasta.caminho(QStringLiteral("destino"));
    const QString semPasta = pasta.caminho(QStringLiteral("nao/existe/destino"));

    struct Caso {
        QString origem;
        QString destino;
        std::int32_t codigo;
        QString mensagem;
        QString decripta;
    };
    const Caso casos[] = {
        {curto, destino, 99887702,
         QStringLiteral("Não foi possível verificar a chave de criptografia."),
         QStringLiteral("Decripta: Não foi possível verificar a chave de criptografia.")},
        {outraChave, destino, 99887703, QStringLiteral("Chave de criptografia incorreta."),
         QStringLiteral("Decripta: Chave de criptografia incorreta.")},
        {ausente, destino, 99887701,
         QStringLiteral("Não foi possível abrir o arquivo \"") + ausente + QStringLiteral("\"."),
         QStringLiteral("Decripta: Não foi possível abrir o arquivo de entrada: \"") + ausente +
             QStringLiteral("\".")},
        {bom, semPasta, 99887704,
         QStringLiteral("Não foi possível criar o arquivo \"") + semPasta + QStringLiteral("\"."),
         QStringLiteral("Decripta: Não foi possível criar o arquivo de saída: \"") + semPasta +
             QStringLiteral("\".")},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.codigo);
        const FalhaDecifra f = Decifra(caso.origem, caso.destino);
        EXPECT_EQ(f.codigo, caso.codigo);
        EXPECT_EQ(f.mensagem, caso.mensagem);
        EXPECT_EQ(f.textoDecripta, caso.decripta);
        EXPECT_FALSE(QFileInfo::exists(caso.destino));
    }
    // A file already under the target's name stays as it was.
    pasta.escreve(QStringLiteral("destino"), "anterior");
    EXPECT_EQ(Decifra(outraChave, destino).codigo, 99887703);
    EXPECT_EQ(PastaTeste::Le(destino), QByteArray("anterior"));
    // No temporary file is left beside the five named ones after all the failures.
    EXPECT_EQ(Arquivos(pasta.caminho()),
              (QStringList{"bom.cml", "claro", "curto.cml", "destino", "outra.cml"}));
}

// A missing input, an output inside a missing folder and an output that is a folder must each
// throw EEncrypt. Only the input file may remain.
TEST(CriptografiaArquivo, FalhasAoCriptografar) {
    PastaTeste pasta;
    const QString ausente = pasta.caminho(QStringLiteral("ausente"));
    const QString claro = pasta.escreve(QStringLiteral("claro"), "x");
    const QString semPasta = pasta.caminho(QStringLiteral("nao/existe.cml"));
    struct Caso {
        QString origem;
        QString destino;
        std::int32_t codigo;
        QString mensagem;
    };
    const Caso casos[] = {
        {ausente, pasta.caminho(QStringLiteral("a.cml")), 88776601,
         QStringLiteral("Não foi possível abrir o arquivo de entrada \"") + ausente +
             QStringLiteral("\".")},
        {claro, semPasta, 88776602,
         QStringLiteral("Não foi possível abrir o arquivo de saída \"") + semPasta +
             QStringLiteral("\".")},
        {claro, pasta.caminho(), 88776602,
         QStringLiteral("Não foi possível abrir o arquivo de saída \"") + pasta.caminho() +
             QStringLiteral("\".")},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.codigo);
        try {
            CriptografaArquivo(caso.origem, caso.destino);
            // Reached only if nothing was thrown.
            ADD_FAILURE() << "no failure";
        } catch (const EEncrypt& e) {
            EXPECT_EQ(e.codigo(), caso.codigo);
            EXPECT_EQ(e.mensagem(), caso.mensagem);
            EXPECT_STREQ(e.nomeClasse(), "EEncrypt");
        }
    }
    EXPECT_EQ(Arquivos(pasta.caminho()), QStringList{"claro"});
}

// Reading the source fails after the output was opened. The message is checked only up to its
// fixed prefix, because the system's error text follows the CRLF.
TEST(CriptografiaArquivo, FalhaDeLeituraDaOrigem) {
    // The process's own memory opens as a file and fails to read at offset 0 (unmapped).
    const QString origem = QStringLiteral("/proc/self/mem");
    if (!QFile(origem).open(QIODevice::ReadOnly)) {
        GTEST_SKIP() << "no /proc/self/mem here";
    }
    PastaTeste pasta;
    try {
        CriptografaArquivo(origem, pasta.caminho(QStringLiteral("m.cml")));
        ADD_FAILURE() << "no failure";
    } catch (const EEncrypt& e) {
        EXPECT_EQ(e.codigo(), 88776603);
        EXPECT_TRUE(e.mensagem().startsWith(
            QStringLiteral("Não foi possível criptografar o arquivo \"/proc/self/mem\".\r\n"
                           "Foi retornada a seguinte mensagem: ")))
            << e.mensagem().toStdString();
    }
    // What was written went to a temporary file, which is gone.
    EXPECT_EQ(Arquivos(pasta.caminho()), QStringList());
}

TEST(CriptografiaTexto, RespostasConhecidasEIdaEVolta) {
    // The pass phrase alone: 7 bytes, 12 characters with two pads.
    EXPECT_EQ(CriptografaTexto(QString()), QStringLiteral("cPKcO1rH0A=="));
    EXPECT_EQ(DescriptografaTexto(QStringLiteral("cPKcO1rH0A==")), QString());
    // Accented letters go as Windows-1252 bytes.
    EXPECT_EQ(CriptografaTexto(QStringLiteral("Ação 123")), QStringLiteral("cPKcO1rH0BStmutEDdK/"));

    // The inputs include characters such as € and curly quotes that Windows-1252 has but Latin-1
    // lacks, and a 300-character text. Every cipher text is padded Base64, so its length is a
    // multiple of 4.
    const QString textos[] = {QStringLiteral("a"), QStringLiteral("ab"), QStringLiteral("senha"),
                              QStringLiteral("€ “aspas” ç Ü"), QString(300, QLatin1Char('z'))};
    for (const QString& texto : textos) {
        const QString cifrado = CriptografaTexto(texto);
        EXPECT_EQ(cifrado.size() % 4, 0);
        EXPECT_EQ(DescriptografaTexto(cifrado), texto);
    }
    // An empty cipher text decrypts to an empty string without throwing.
    EXPECT_EQ(DescriptografaTexto(QString()), QString());
}

TEST(CriptografiaTexto, TextoQueNaoComecaPelaFraseVoltaInteiro) {
    // Six bytes that do not decrypt to the pass phrase come back whole.
    EXPECT_EQ(DescriptografaTexto(QStringLiteral("AAAAAAAA")).size(), 6);
}

TEST(CriptografiaTexto, Base64Incorreto) {
    // The inputs are a length not a multiple of 4, a single character, a character outside the
    // alphabet and padding before the end. All must throw with the same message, and the handler
    // catches Excecao.
    const QString textos[] = {QStringLiteral("abcde"), QStringLiteral("a"), QStringLiteral("ab!d"),
                              QStringLiteral("a=bc")};
    for (const QString& texto : textos) {
        try {
            DescriptografaTexto(texto);
            ADD_FAILURE() << texto.toStdString();
        } catch (const Excecao& e) {
            EXPECT_EQ(e.mensagem(), QStringLiteral("Base64: Incorrect string format"));
        }
    }
}
