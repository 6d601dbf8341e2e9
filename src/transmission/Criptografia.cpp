/*
 * Implements the file and text encryption with the Blowfish of CifraBlowfish and the SHA-1 and
 * Base64 of nettle. Both file directions refuse input that is not a regular file through
 * MotivoEntradaRecusada, build a CifraArquivo holding the key, the chain start and the check
 * bytes, and write through GravacaoProvisoria, whose conclui completes the target. Encryption
 * leaves the reading and writing to FluxoParalelo while this thread chains each buffer in place.
 * Decryption reads, deciphers into a second buffer and writes, all in one loop. The text form uses
 * its own CifraTexto, with a 20-byte key and cipher feedback.
 */
#include "transmission/Criptografia.h"

#include "base/Arquivos.h"

#include "base/TextoWindows1252.h"
#include "transmission/CifraBlowfish.h"
#include "transmission/FluxoParalelo.h"
#include "transmission/GravacaoProvisoria.h"

#include <QFile>
#include <QFileInfo>

#include <nettle/base64.h>
#include <nettle/sha1.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <vector>

namespace tavro {

namespace {

// Built into the program; never shown, logged or written anywhere.
QString FraseSecreta() {
    return QStringLiteral("Rfw#&5N");
}

// The run length is part of the format: every 1025-byte run ends in a one-byte tail.
constexpr qint64 TamanhoTrecho = 1025;
// Files are read and written this many runs (about 256 KB) at a time, cut into runs in memory.
// Smaller chunks cost more in hand-overs between the two threads of an encryption than they
// save; memory stays bounded whatever the file's size.
constexpr qint64 TrechosPorLeitura = 256;
// 1025 × 256 = 262400 bytes, a whole number of runs, so every buffer except the last one starts on
// a run boundary.
constexpr qint64 TamanhoLeitura = TamanhoTrecho * TrechosPorLeitura;

// Twenty bytes of SHA-1 digest followed by twelve bytes filled with 0xFF.
constexpr std::size_t TamanhoChaveArquivo = 32;
constexpr std::size_t TamanhoChaveTexto = SHA1_DIGEST_SIZE;

// Key bytes wiped when they go out of scope.
template <std::size_t N>
struct Chave {
    // Copying is deleted, so no copy of the key bytes can escape the wipe in the destructor.
    std::array<std::uint8_t, N> bytes{};
    Chave() = default;
    Chave(const Chave&) = delete;
    ~Chave() { explicit_bzero(bytes.data(), bytes.size()); }
};

void Sha1(const QByteArray& dados, std::uint8_t* digesto) {
    sha1_ctx contexto;
    sha1_init(&contexto);
    sha1_update(&contexto, static_cast<std::size_t>(dados.size()),
                reinterpret_cast<const std::uint8_t*>(dados.constData()));
    sha1_digest(&contexto, SHA1_DIGEST_SIZE, digesto);
}

void Apaga(QByteArray& dados) {
    explicit_bzero(dados.data(), static_cast<std::size_t>(dados.size()));
}

// The digest fills bytes 0–19, and bytes 20–31 are set to 0xFF. The encoded phrase is wiped once
// it has been hashed.
void PreencheChaveArquivo(const QString& sufixo, Chave<TamanhoChaveArquivo>& chave) {
    QByteArray texto = ParaWindows1252(FraseSecreta() + sufixo);
    Sha1(texto, chave.bytes.data());
    Apaga(texto);
    std::fill(chave.bytes.begin() + SHA1_DIGEST_SIZE, chave.bytes.end(), 0xFF);
}

// The key, its schedule and the 32 bytes that must open every file made with it.
struct CifraArquivo {
    Chave<TamanhoChaveArquivo> chave;
    std::unique_ptr<CifraBlowfish> cifra;
    BlocoBlowfish inicio{};
    std::array<std::uint8_t, TamanhoChaveArquivo> verificacao{};

    // The check bytes are chained from a copy of `inicio`, so the chain of the file body can start
    // again from the unchanged start value.
    explicit CifraArquivo(const QString& sufixo) {
        PreencheChaveArquivo(sufixo, chave);
        cifra = std::make_unique<CifraBlowfish>(chave.bytes.data(), chave.bytes.size());
        inicio = cifra->valorInicial();
        BlocoBlowfish c = inicio;
        CifraEncadeado(*cifra, c, chave.bytes.data(), verificacao.data(), verificacao.size());
    }
};

// Reads up to `tamanho` bytes, fewer only at the end of the file; -1 on a read failure.
qint64 LeAteEncher(QFile& arquivo, char* destino, qint64 tamanho) {
    // QFile::read may return fewer bytes than asked for, so the loop reads again until the buffer
    // is full or a read returns 0, which means end of file.
    qint64 lidos = 0;
    while (lidos < tamanho) {
        const qint64 n = arquivo.read(destino + lidos, tamanho - lidos);
        if (n < 0) {
            return -1;
        }
        if (n == 0) {
            break;
        }
        lidos += n;
    }
    return lidos;
}

// Puts a buffer read from the file through the chaining, cut into 1025-byte runs. Only the
// buffer's last run may be short, so the runs are those of the whole file.
template <typename Operacao>
void ProcessaTrechos(Operacao operacao, const CifraBlowfish& cifra, BlocoBlowfish& c,
                     const std::uint8_t* origem, std::uint8_t* destino, qint64 tamanho) {
    // Example: 2100 bytes give runs of 1025, 1025 and 50. The chain `c` passes from run to run and
    // from call to call.
    for (qint64 pos = 0; pos < tamanho; pos += TamanhoTrecho) {
        operacao(cifra, c, origem + pos, destino + pos,
                 static_cast<std::size_t>(std::min(TamanhoTrecho, tamanho - pos)));
    }
}

// Why `origem` is not read at all ("" when it may be): anything but a regular file, or one
// beyond the ceiling of the files the program reads.
QString MotivoEntradaRecusada(const QString& origem) {
    // A missing file gives "", so the caller's own open fails and reports it with its own code.
    if (!QFileInfo::exists(origem)) {
        return QString();  // the open below reports it with its own code
    }
    try {
        VerificaArquivoLegivel(origem);
    } catch (const Excecao& e) {
        return e.mensagem();
    }
    return QString();
}

QString Aspas(const QString& texto) {
    return QLatin1Char('"') + texto + QLatin1Char('"');
}

[[noreturn]] void FalhaCriptografia(const QString& origem, const QString& detalhe) {
    throw EEncrypt(QStringLiteral("Não foi possível criptografar o arquivo ") + Aspas(origem) +
                       QStringLiteral(".\r\nFoi retornada a seguinte mensagem: ") + detalhe,
                   CodigoFalhaCriptografia);
}

[[noreturn]] void FalhaDescriptografia(const QString& origem) {
    throw EDecrypt(
        QStringLiteral("Erro ao descriptografar o arquivo ") + Aspas(origem) + QLatin1Char('.'),
        CodigoFalhaDescriptografia);
}

}  // namespace

void CriptografaArquivo(const QString& origem, const QString& destino, const QString& sufixoChave) {
    // A device or a pipe would stream without end into the output.
    if (const QString motivo = MotivoEntradaRecusada(origem); !motivo.isEmpty()) {
        throw EEncrypt(motivo, CodigoEntradaInacessivel);
    }
    QFile entrada(origem);
    if (!entrada.open(QIODevice::ReadOnly)) {
        throw EEncrypt(QStringLiteral("Não foi possível abrir o arquivo de entrada ") +
                           Aspas(origem) + QLatin1Char('.'),
                       CodigoEntradaInacessivel);
    }
    // The output is opened only after the input has opened, so a missing input never creates or
    // replaces the target.
    GravacaoProvisoria saida(destino);
    if (!saida.abre()) {
        entrada.close();
        throw EEncrypt(QStringLiteral("Não foi possível abrir o arquivo de saída ") +
                           Aspas(destino) + QLatin1Char('.'),
                       CodigoSaidaInacessivel);
    }

    const CifraArquivo cifra(sufixoChave);
    // The check bytes come first, before any body byte.
    if (!saida.grava(reinterpret_cast<const char*>(cifra.verificacao.data()),
                     static_cast<qint64>(cifra.verificacao.size()))) {
        FalhaCriptografia(origem, saida.erro());
    }
    BlocoBlowfish c = cifra.inicio;
    // The chain runs at the cipher's latency on this thread while the file is read ahead and
    // written behind on another.
    FluxoParalelo fluxo(
        [&entrada](char* destino, qint64 tamanho) {
            return LeAteEncher(entrada, destino, tamanho);
        },
        [&saida](const char* dados, qint64 tamanho) { return saida.grava(dados, tamanho); },
        TamanhoLeitura);
    FluxoParalelo::Pedaco pedaco;
    // Each piece is encrypted in place, with source and destination the same, and then handed back
    // with devolve.
    while (fluxo.proximo(pedaco)) {
        ProcessaTrechos(CifraEncadeado, *cifra.cifra, c, pedaco.dados, pedaco.dados,
                        pedaco.tamanho);
        fluxo.devolve();
    }
    // The failure cases never fall through, because each Falha call throws. A read failure reports
    // the input's own error text.
    switch (fluxo.conclui()) {
        case FluxoParalelo::Falha::Leitura:
            FalhaCriptografia(origem, entrada.errorString());
        case FluxoParalelo::Falha::Gravacao:
            FalhaCriptografia(origem, saida.erro());
        case FluxoParalelo::Falha::Nenhuma:
            break;
    }
    // Only conclui completes the target, after every piece has been written.
    if (!saida.conclui()) {
        FalhaCriptografia(origem, saida.erro());
    }
}

void DescriptografaArquivo(const QString& origem, const QString& destino,
                           const QString& sufixoChave) {
    if (const QString motivo = MotivoEntradaRecusada(origem); !motivo.isEmpty()) {
        throw EDecrypt(motivo, CodigoArquivoInacessivel);
    }
    QFile entrada(origem);
    if (!entrada.open(QIODevice::ReadOnly)) {
        throw EDecrypt(
            QStringLiteral("Não foi possível abrir o arquivo ") + Aspas(origem) + QLatin1Char('.'),
            CodigoArquivoInacessivel);
    }
    const CifraArquivo cifra(sufixoChave);
    std::array<char, TamanhoChaveArquivo> lida{};
    // A file shorter than 32 bytes, the empty file included, cannot be checked and gets
    // CodigoChaveIlegivel.
    if (LeAteEncher(entrada, lida.data(), static_cast<qint64>(lida.size())) !=
        static_cast<qint64>(lida.size())) {
        throw EDecrypt(QStringLiteral("Não foi possível verificar a chave de criptografia."),
                       CodigoChaveIlegivel);
    }
    if (std::memcmp(lida.data(), cifra.verificacao.data(), lida.size()) != 0) {
        throw EDecrypt(QStringLiteral("Chave de criptografia incorreta."), CodigoChaveIncorreta);
    }
    // The output is opened only after the key check has passed, so a wrong key never touches
    // `destino`.
    GravacaoProvisoria saida(destino);
    if (!saida.abre()) {
        throw EDecrypt(
            QStringLiteral("Não foi possível criar o arquivo ") + Aspas(destino) + QLatin1Char('.'),
            CodigoDestinoInacessivel);
    }

    BlocoBlowfish c = cifra.inicio;
    std::vector<std::uint8_t> cifrados(TamanhoLeitura);
    std::vector<std::uint8_t> claros(TamanhoLeitura);
    // The loop ends on the first short read. A body of exactly 262400 bytes takes a second pass
    // with 0 bytes read, in which nothing is deciphered and 0 bytes are written.
    for (;;) {
        const qint64 lidos =
            LeAteEncher(entrada, reinterpret_cast<char*>(cifrados.data()), TamanhoLeitura);
        if (lidos < 0) {
            FalhaDescriptografia(origem);
        }
        ProcessaTrechos(DecifraEncadeado, *cifra.cifra, c, cifrados.data(), claros.data(), lidos);
        if (!saida.grava(reinterpret_cast<const char*>(claros.data()), lidos)) {
            FalhaDescriptografia(origem);
        }
        if (lidos < TamanhoLeitura) {
            break;
        }
    }
    // The plain bytes are wiped before the target is completed.
    explicit_bzero(claros.data(), claros.size());
    if (!saida.conclui()) {
        FalhaDescriptografia(origem);
    }
}

// Only EDecrypt is turned into a message. The default branch covers CodigoFalhaDescriptografia and
// any other code.
QString Decripta(const QString& origem, const QString& destino) {
    try {
        DescriptografaArquivo(origem, destino, QString());
        return QString();
    } catch (const EDecrypt& e) {
        switch (e.codigo()) {
            case CodigoArquivoInacessivel:
                return QStringLiteral("Decripta: Não foi possível abrir o arquivo de entrada: ") +
                       Aspas(origem) + QLatin1Char('.');
            case CodigoChaveIlegivel:
                return QStringLiteral(
                    "Decripta: Não foi possível verificar a chave de criptografia.");
            case CodigoChaveIncorreta:
                return QStringLiteral("Decripta: Chave de criptografia incorreta.");
            case CodigoDestinoInacessivel:
                return QStringLiteral("Decripta: Não foi possível criar o arquivo de saída: ") +
                       Aspas(destino) + QLatin1Char('.');
            default:
                return QStringLiteral("Decripta: Erro ao descriptografar o arquivo: ") +
                       Aspas(origem) + QLatin1Char('.');
        }
    }
}

namespace {

// The text key and the chain start value under it.
struct CifraTexto {
    Chave<TamanhoChaveTexto> chave;
    std::unique_ptr<CifraBlowfish> cifra;
    BlocoBlowfish c{};

    // Unlike the file key, this key is the bare 20-byte digest, with no 0xFF tail.
    CifraTexto() {
        QByteArray frase = ParaWindows1252(FraseSecreta());
        Sha1(frase, chave.bytes.data());
        Apaga(frase);
        cifra = std::make_unique<CifraBlowfish>(chave.bytes.data(), chave.bytes.size());
        c = cifra->valorInicial();
    }
};

[[noreturn]] void FormatoBase64Incorreto() {
    throw Excecao(QStringLiteral("Base64: Incorrect string format"));
}

}  // namespace

QString CriptografaTexto(const QString& texto) {
    // A new CifraTexto is built on each call, so each text starts from the same chain value and
    // the same text always gives the same output.
    CifraTexto cifra;
    QByteArray dados = ParaWindows1252(FraseSecreta() + texto);
    CifraRealimentado(*cifra.cifra, cifra.c, reinterpret_cast<std::uint8_t*>(dados.data()),
                      static_cast<std::size_t>(dados.size()));
    // The Base64 is padded to 4 × ceil(n/3) characters: 10 encrypted bytes give 16 characters.
    QByteArray base64(BASE64_ENCODE_RAW_LENGTH(dados.size()), Qt::Uninitialized);
    base64_encode_raw(base64.data(), static_cast<std::size_t>(dados.size()),
                      reinterpret_cast<const std::uint8_t*>(dados.constData()));
    return QString::fromLatin1(base64);
}

QString DescriptografaTexto(const QString& texto) {
    if (texto.isEmpty()) {
        return QString();
    }
    // A length that is not a multiple of 4 is refused before any decoding is done.
    if (texto.size() % 4 != 0) {
        FormatoBase64Incorreto();
    }
    const QByteArray base64 = texto.toLatin1();
    // The decoded length is an upper bound: `tamanho` is set to the count actually written, and
    // the array is cut to it.
    QByteArray dados(BASE64_DECODE_LENGTH(base64.size()), Qt::Uninitialized);
    base64_decode_ctx decodificador;
    base64_decode_init(&decodificador);
    std::size_t tamanho = static_cast<std::size_t>(dados.size());
    if (base64_decode_update(&decodificador, &tamanho,
                             reinterpret_cast<std::uint8_t*>(dados.data()),
                             static_cast<std::size_t>(base64.size()), base64.constData()) != 1 ||
        base64_decode_final(&decodificador) != 1) {
        FormatoBase64Incorreto();
    }
    dados.truncate(static_cast<qsizetype>(tamanho));

    CifraTexto cifra;
    DecifraRealimentado(*cifra.cifra, cifra.c, reinterpret_cast<std::uint8_t*>(dados.data()),
                        static_cast<std::size_t>(dados.size()));
    const QByteArray frase = ParaWindows1252(FraseSecreta());
    // The pass phrase prefix is dropped only when present. Otherwise every decrypted byte is
    // returned.
    QString resultado = DeWindows1252(dados.startsWith(frase) ? dados.mid(frase.size()) : dados);
    // Only the byte copy is wiped. The returned text still holds the plain value.
    Apaga(dados);
    return resultado;
}

}  // namespace tavro
