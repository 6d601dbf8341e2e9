/*
 * Writes zip archives with libzip and reads them back, checking entries before anything is written
 * to disk. CompactaArquivos opens or creates the archive, queues each file under a name relative
 * to pastaRaiz, and lets zip_close read and deflate the files. An archive left without entries and
 * without a file is written by hand as a bare end record. ListaArquivos and ExtraiArquivos both
 * start with LeEntradas, which rejects unsafe names and a declared total over the limit.
 * ExtraiEntrada then inflates each file in one libdeflate call when its header allows, or
 * otherwise streams it through libzip. Failures become EZipException, carrying libzip's code and
 * words, or CodigoSemMotor for the checks made here.
 */
#include "transmission/Zip.h"

#include "base/Arquivos.h"
#include "transmission/GravacaoProvisoria.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <libdeflate.h>
#include <zip.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <vector>

namespace tavro {

namespace {

// The deflate level passed to zip_set_file_compression for every added entry; 9 is zlib's
// strongest level.
constexpr int NivelCompressao = 9;
// The code used for failures found by this file's own checks rather than by libzip; it matches
// none of libzip's ZIP_ER_ codes, which are not negative.
constexpr std::int32_t CodigoSemMotor = -1;

// A libzip error code with its message, carried until FalhaAdicao or FalhaExtracao turns it into
// the exception's text and code.
struct ErroZip {
    std::int32_t codigo = 0;
    QString mensagem;
};

ErroZip DeErro(zip_error_t* erro) {
    return {zip_error_code_zip(erro), QString::fromLocal8Bit(zip_error_strerror(erro))};
}

// Builds the message libzip gives for a code. The system code lets the text name the OS cause, for
// example ZIP_ER_OPEN with ENOENT. The message is copied into a QString by DeErro before
// zip_error_fini frees the error's storage.
ErroZip DeCodigo(int codigo, int codigoSistema = 0) {
    zip_error_t erro;
    zip_error_init(&erro);
    zip_error_set(&erro, codigo, codigoSistema);
    ErroZip r = DeErro(&erro);
    zip_error_fini(&erro);
    return r;
}

// Discards the archive (writing nothing) unless it was closed.
struct Arquivo {
    zip_t* zip = nullptr;
    // zip_discard frees the handle without writing, so an exception thrown partway through leaves
    // the archive on disk as it was.
    ~Arquivo() {
        if (zip != nullptr) {
            zip_discard(zip);
        }
    }
};

// QFile::encodeName converts the path to the file system's 8-bit encoding, the form that libzip's
// char paths take.
QByteArray Caminho(const QString& caminho) {
    return QFile::encodeName(caminho);
}

// The code appears twice: in the text after "Erro:", and as the exception's code.
[[noreturn]] void FalhaAdicao(const ErroZip& erro) {
    throw EZipException(QStringLiteral("Não foi possível adicionar um ou mais arquivos. Foi "
                                       "retornada a seguinte mensagem: Erro: %1. %2")
                            .arg(QString::number(erro.codigo), erro.mensagem),
                        erro.codigo);
}

[[noreturn]] void FalhaExtracao(const ErroZip& erro) {
    throw EZipException(QStringLiteral("Não foi possível extrair um ou mais arquivos. Foi "
                                       "retornada a seguinte mensagem: Erro: %1. %2")
                            .arg(QString::number(erro.codigo), erro.mensagem),
                        erro.codigo);
}

// With an empty pastaRaiz the bare file name is used. With pastaRaiz /a, the file /a/b/c.txt is
// stored as b/c.txt, while /x/c.txt, which lies outside it, falls back to c.txt. The absolute-path
// test covers relativeFilePath returning an absolute path, as it does for paths on another drive.
QString NomeNoArquivo(const QFileInfo& info, const QString& pastaRaiz) {
    if (pastaRaiz.isEmpty()) {
        return info.fileName();
    }
    const QString relativo = QDir(pastaRaiz).relativeFilePath(info.absoluteFilePath());
    if (relativo.startsWith(QLatin1String("../")) || QDir::isAbsolutePath(relativo)) {
        return info.fileName();
    }
    return relativo;
}

// An archive with no entries: the end-of-central-directory record alone. libzip writes no
// file for an archive without entries.
// "" on success, otherwise the reason.
QString GravaArquivoVazio(const QString& arquivoZip) {
    // The 18 bytes after the four given are zero-initialised, so every count, size, offset and the
    // comment length read as 0.
    static const char registro[22] = {'P', 'K', 5, 6};
    GravacaoProvisoria saida(arquivoZip);
    if (saida.abre() && saida.grava(registro, sizeof registro) && saida.conclui()) {
        return QString();
    }
    return saida.erro();
}

}  // namespace

// A single file goes through the same path as a list, so the same checks apply to it.
void CompactaArquivo(const QString& arquivoZip, const QString& arquivo, const QString& pastaRaiz) {
    CompactaArquivos(arquivoZip, QStringList{arquivo}, pastaRaiz);
}

void CompactaArquivos(const QString& arquivoZip, const QStringList& arquivos,
                      const QString& pastaRaiz) {
    int codigo = 0;
    Arquivo arquivo;
    arquivo.zip = zip_open(Caminho(arquivoZip).constData(), ZIP_CREATE, &codigo);
    if (arquivo.zip == nullptr) {
        // errno is passed only for the open and read codes, where a system call failed. Other
        // codes get 0, so a stale errno never enters the message.
        FalhaAdicao(DeCodigo(codigo, codigo == ZIP_ER_OPEN || codigo == ZIP_ER_READ ? errno : 0));
    }

    // Holds the names used in this call. A repeated name throws before ZIP_FL_OVERWRITE could
    // silently replace the earlier entry. Names already stored in an existing archive are not in
    // this set, so those entries are overwritten.
    QSet<QString> nomes;
    for (const QString& caminho : arquivos) {
        const QFileInfo info(caminho);
        // isFile also rejects folders and missing paths. Both are reported as ENOENT with the path
        // appended.
        if (!info.isFile()) {
            ErroZip erro = DeCodigo(ZIP_ER_OPEN, ENOENT);
            erro.mensagem += QStringLiteral(" (%1)").arg(caminho);
            FalhaAdicao(erro);
        }
        const QString nome = NomeNoArquivo(info, pastaRaiz);
        if (nomes.contains(nome)) {
            ErroZip erro = DeCodigo(ZIP_ER_EXISTS);
            erro.mensagem += QStringLiteral(" (%1)").arg(nome);
            FalhaAdicao(erro);
        }
        nomes.insert(nome);
        // A start of 0 and a length of 0 take the whole file.
        zip_source_t* fonte =
            zip_source_file(arquivo.zip, Caminho(info.absoluteFilePath()).constData(), 0, 0);
        if (fonte == nullptr) {
            FalhaAdicao(DeErro(zip_get_error(arquivo.zip)));
        }
        // The name is passed as UTF-8, and ZIP_FL_ENC_GUESS lets libzip decide from the bytes how
        // to flag its encoding.
        const zip_int64_t indice = zip_file_add(arquivo.zip, nome.toUtf8().constData(), fonte,
                                                ZIP_FL_OVERWRITE | ZIP_FL_ENC_GUESS);
        if (indice < 0) {
            // When zip_file_add fails the source still belongs to the caller and must be freed
            // here. After success the archive owns it.
            zip_source_free(fonte);
            FalhaAdicao(DeErro(zip_get_error(arquivo.zip)));
        }
        if (zip_set_file_compression(arquivo.zip, static_cast<zip_uint64_t>(indice), ZIP_CM_DEFLATE,
                                     NivelCompressao) != 0) {
            FalhaAdicao(DeErro(zip_get_error(arquivo.zip)));
        }
    }

    // The entries are counted before closing, because the handle is gone afterwards.
    const bool vazio = zip_get_num_entries(arquivo.zip, 0) == 0;
    // The files are read and compressed here; a failure leaves the archive as it was.
    if (zip_close(arquivo.zip) != 0) {
        // On failure zip_close leaves the handle open, so its error can still be read, and
        // Arquivo's destructor discards it.
        FalhaAdicao(DeErro(zip_get_error(arquivo.zip)));
    }
    // On success zip_close has freed the handle. Clearing the pointer keeps the destructor from
    // discarding it a second time.
    arquivo.zip = nullptr;
    // The bare record is written only when there are no entries and no file exists after closing.
    // An archive file that is already there is left as it is.
    if (vazio && !QFileInfo::exists(arquivoZip)) {
        const QString falha = GravaArquivoVazio(arquivoZip);
        if (!falha.isEmpty()) {
            // Reported under the temporary-file code, with the writer's own reason appended.
            ErroZip erro = DeCodigo(ZIP_ER_TMPOPEN);
            erro.mensagem += QStringLiteral(": ") + falha;
            FalhaAdicao(erro);
        }
    }
}

namespace {

struct Entrada {
    // The entry's position in the archive, which libzip's per-entry calls take.
    zip_uint64_t indice;
    QString nome;  // relative, "/" between folders, without "." or empty parts
    bool pasta;
    zip_stat_t estado;  // as the central directory declares it; the inflated size always valid
};

// The entry's name made relative and checked; false when it is absolute or climbs out.
bool NomeSeguro(const QString& armazenado, QString& nome, bool& pasta) {
    QString n = armazenado;
    // Backslashes count as separators, so names stored with Windows separators are checked and
    // written the same way as others.
    n.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Refuses a leading slash or a drive prefix, so "/etc/x" and "C:x" fail. By contrast,
    // "./a//b/" becomes "a/b" with pasta set to true.
    if (n.startsWith(QLatin1Char('/')) ||
        (n.size() >= 2 && n.at(1) == QLatin1Char(':') && n.at(0).isLetter())) {
        return false;
    }
    pasta = n.endsWith(QLatin1Char('/'));
    QStringList partes;
    for (const QString& parte : n.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        // ".." fails anywhere in the name, even where the path would stay inside the target, as in
        // "a/../b".
        if (parte == QLatin1String("..")) {
            return false;
        }
        if (parte != QLatin1String(".")) {
            partes.append(parte);
        }
    }
    // The result can be empty, for example for "./", and LeEntradas then drops the entry.
    nome = partes.join(QLatin1Char('/'));
    return true;
}

[[noreturn]] void ForaDaPasta(const QString& armazenado) {
    FalhaExtracao(
        {CodigoSemMotor, QStringLiteral("O arquivo \"%1\" seria gravado fora da pasta de destino.")
                             .arg(armazenado)});
}

QDateTime DataDaEntrada(const Entrada& entrada) {
    const zip_stat_t& estado = entrada.estado;
    if ((estado.valid & ZIP_STAT_MTIME) == 0) {
        return QDateTime();
    }
    return QDateTime::fromSecsSinceEpoch(estado.mtime);
}

// libzip's own words for these are English and name no cause ("Write error: Success").
ErroZip FalhaDeGravacao(int codigo, const GravacaoProvisoria& saida, const QString& destino,
                        std::int64_t tamanho) {
    return {codigo, MensagemFalhaGravacao(destino, tamanho, saida.erro())};
}

// maior is true when the entry yields more bytes than its header declares, and false when it
// yields fewer.
ErroZip TamanhoErrado(const Entrada& entrada, bool maior) {
    return {ZIP_ER_INCONS,
            QStringLiteral("O arquivo \"%1\" do pacote é %2 do que o seu cabeçalho "
                           "declara: o pacote está danificado.")
                .arg(entrada.nome, maior ? QStringLiteral("maior") : QStringLiteral("menor"))};
}

// Entries up to this size whose header declares no more than deflate can give from their
// compressed size, and a compressed size a deflater could have made of it (stored or fixed-code
// blocks add at most an eighth), are read and inflated in one call, into buffers of the declared
// sizes; others are inflated in blocks, so that a header declaring a huge size costs no memory.
constexpr zip_uint64_t LimiteDeUmaVez = zip_uint64_t{64} << 20;
// Caps the ratio of declared size to compressed size. For example, 1024 compressed bytes allow a
// declared size of at most 1,056,768 bytes.
constexpr zip_uint64_t RazaoMaximaDeflate = 1032;

// A deflated entry inflated by libdeflate in one call and its checksum checked: several times
// faster than zlib's streaming, which matters for the large reference tables a first open
// reads. NaoSeAplica leaves the entry (and `erro`) to the streaming path; Falhou sets `erro`.
enum class DeUmaVez { NaoSeAplica, Inflada, Falhou };

DeUmaVez InflaDeUmaVez(zip_t* zip, const Entrada& entrada, QByteArray& saida, ErroZip& erro) {
    const zip_stat_t& estado = entrada.estado;
    constexpr zip_uint64_t Necessarios = ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_COMP_METHOD |
                                         ZIP_STAT_CRC | ZIP_STAT_ENCRYPTION_METHOD;
    // Every field this path uses must be declared valid. Size 1000 with comp_size 1300 passes,
    // since 1300 ≤ 1000 + 125 + 1024. Size 1000 with comp_size 0 fails the ratio test (1000 > 0)
    // and goes to streaming.
    if ((estado.valid & Necessarios) != Necessarios || estado.comp_method != ZIP_CM_DEFLATE ||
        estado.encryption_method != ZIP_EM_NONE || estado.size > LimiteDeUmaVez ||
        estado.comp_size > estado.size + estado.size / 8 + 1024 ||
        estado.size > estado.comp_size * RazaoMaximaDeflate) {
        return DeUmaVez::NaoSeAplica;
    }
    // ZIP_FL_COMPRESSED returns the raw deflate stream, so libzip neither inflates it nor checks
    // its CRC.
    zip_file_t* bruto = zip_fopen_index(zip, entrada.indice, ZIP_FL_COMPRESSED);
    if (bruto == nullptr) {
        erro = DeErro(zip_get_error(zip));
        return DeUmaVez::Falhou;
    }
    std::vector<char> comprimido(estado.comp_size);
    const zip_int64_t lidos = zip_fread(bruto, comprimido.data(), comprimido.size());
    // A read shorter than comp_size means the archive ends before the entry's declared compressed
    // data does.
    if (lidos < 0 || static_cast<zip_uint64_t>(lidos) != estado.comp_size) {
        erro = lidos < 0 ? DeErro(zip_file_get_error(bruto)) : DeCodigo(ZIP_ER_EOF);
        zip_fclose(bruto);
        return DeUmaVez::Falhou;
    }
    zip_fclose(bruto);

    // The buffer is exactly the declared size, so a stream that inflates to more data fails with
    // insufficient space. Because &obtidos is passed, a shorter stream can end in success, which
    // the obtidos comparison below catches.
    saida = QByteArray(static_cast<qsizetype>(estado.size), Qt::Uninitialized);
    libdeflate_decompressor* inflador = libdeflate_alloc_decompressor();
    if (inflador == nullptr) {
        erro = DeCodigo(ZIP_ER_MEMORY);
        return DeUmaVez::Falhou;
    }
    size_t obtidos = 0;
    const auto tamanho = static_cast<size_t>(saida.size());
    const libdeflate_result r = libdeflate_deflate_decompress(
        inflador, comprimido.data(), comprimido.size(), saida.data(), tamanho, &obtidos);
    libdeflate_free_decompressor(inflador);
    // The same codes, and so the same words, as inflating in blocks gives.
    if (r == LIBDEFLATE_INSUFFICIENT_SPACE) {
        erro = TamanhoErrado(entrada, true);
    } else if (r != LIBDEFLATE_SUCCESS && r != LIBDEFLATE_SHORT_OUTPUT) {
        erro = DeCodigo(ZIP_ER_ZLIB, Z_DATA_ERROR);
    } else if (obtidos != tamanho) {
        erro = TamanhoErrado(entrada, false);
    } else if (libdeflate_crc32(0, saida.constData(), tamanho) != estado.crc) {
        erro = DeCodigo(ZIP_ER_CRC);
    } else {
        return DeUmaVez::Inflada;
    }
    return DeUmaVez::Falhou;
}

// Writes one entry to destino, or sets erro and returns false. Small, well-formed deflate entries
// take the one-call path; NaoSeAplica falls through to streaming with erro untouched.
bool ExtraiEntrada(zip_t* zip, const Entrada& entrada, const QString& destino, ErroZip& erro) {
    QByteArray inflado;
    switch (InflaDeUmaVez(zip, entrada, inflado, erro)) {
        case DeUmaVez::Falhou:
            return false;
        case DeUmaVez::Inflada: {
            GravacaoProvisoria saida(destino);
            if (!saida.abre()) {
                erro = FalhaDeGravacao(ZIP_ER_OPEN, saida, destino, 0);
                return false;
            }
            if (!saida.grava(inflado.constData(), inflado.size())) {
                erro = FalhaDeGravacao(ZIP_ER_WRITE, saida, destino, inflado.size());
                return false;
            }
            if (!saida.conclui(DataDaEntrada(entrada))) {
                erro = FalhaDeGravacao(ZIP_ER_WRITE, saida, destino, 0);
                return false;
            }
            return true;
        }
        case DeUmaVez::NaoSeAplica:
            break;
    }
    // Counts down from the declared size, so that the loop can detect an entry that is longer or
    // shorter than its header.
    zip_uint64_t restante = entrada.estado.size;
    zip_file_t* dados = zip_fopen_index(zip, entrada.indice, 0);
    if (dados == nullptr) {
        erro = DeErro(zip_get_error(zip));
        return false;
    }
    GravacaoProvisoria saida(destino);
    bool ok = saida.abre();
    // If the open fails the loop never runs, but dados is still closed below.
    if (!ok) {
        erro = FalhaDeGravacao(ZIP_ER_OPEN, saida, destino, 0);
    }
    std::vector<char> buffer(64 * 1024);
    while (ok) {
        const zip_int64_t lidos = zip_fread(dados, buffer.data(), buffer.size());
        if (lidos < 0) {
            // Also a damaged entry: its checksum is checked as the last bytes are read.
            erro = DeErro(zip_file_get_error(dados));
            ok = false;
        } else if (lidos == 0) {
            break;
        } else if (static_cast<zip_uint64_t>(lidos) > restante) {
            erro = TamanhoErrado(entrada, true);
            ok = false;
        } else if (restante -= static_cast<zip_uint64_t>(lidos);
                   !saida.grava(buffer.data(), lidos)) {
            erro = FalhaDeGravacao(ZIP_ER_WRITE, saida, destino, lidos);
            ok = false;
        }
    }
    zip_fclose(dados);
    // A shortfall ends the reading normally with a read of 0, so it can only be detected after the
    // loop.
    if (ok && restante != 0) {
        erro = TamanhoErrado(entrada, false);
        ok = false;
    }
    // conclui is called only when every earlier step succeeded.
    if (ok && !saida.conclui(DataDaEntrada(entrada))) {
        erro = FalhaDeGravacao(ZIP_ER_WRITE, saida, destino, 0);
        ok = false;
    }
    return ok;
}

// Opens the archive for reading and checks every entry's name and the declared total before
// anything is written.
std::vector<Entrada> LeEntradas(Arquivo& arquivo, const QString& arquivoZip,
                                std::int64_t limiteTotal) {
    int codigo = 0;
    arquivo.zip = zip_open(Caminho(arquivoZip).constData(), ZIP_RDONLY, &codigo);
    if (arquivo.zip == nullptr) {
        FalhaExtracao(DeCodigo(codigo, codigo == ZIP_ER_OPEN || codigo == ZIP_ER_READ ? errno : 0));
    }
    std::vector<Entrada> entradas;
    zip_uint64_t declarado = 0;
    const zip_int64_t total = zip_get_num_entries(arquivo.zip, 0);
    for (zip_int64_t i = 0; i < total; ++i) {
        const auto indice = static_cast<zip_uint64_t>(i);
        // With ZIP_FL_ENC_GUESS libzip returns the name converted to UTF-8, which is why it is
        // read with fromUtf8.
        const char* armazenado = zip_get_name(arquivo.zip, indice, ZIP_FL_ENC_GUESS);
        if (armazenado == nullptr) {
            FalhaExtracao(DeErro(zip_get_error(arquivo.zip)));
        }
        Entrada entrada{indice, QString(), false, {}};
        if (!NomeSeguro(QString::fromUtf8(armazenado), entrada.nome, entrada.pasta)) {
            // One unsafe name fails the whole archive before any file is written.
            ForaDaPasta(QString::fromUtf8(armazenado));
        }
        zip_stat_t& estado = entrada.estado;
        zip_stat_init(&estado);
        // Only the inflated size is required here. InflaDeUmaVez checks the other fields itself,
        // when it needs them.
        if (zip_stat_index(arquivo.zip, indice, 0, &estado) != 0 ||
            (estado.valid & ZIP_STAT_SIZE) == 0) {
            FalhaExtracao(DeErro(zip_get_error(arquivo.zip)));
        }
        // Each size is capped at the limit plus 1 before it is added, so a huge declared size
        // cannot wrap the sum and still trips the check. For example, with a limit of 100 and
        // sizes 60 and 50, the check fails at the second entry (110 > 100).
        declarado +=
            std::min<zip_uint64_t>(estado.size, static_cast<zip_uint64_t>(limiteTotal) + 1);
        if (declarado > static_cast<zip_uint64_t>(limiteTotal)) {
            FalhaExtracao({CodigoSemMotor,
                           QStringLiteral("O conteúdo do pacote passa de %1, mais do que um "
                                          "pacote deste tipo pode ter: ele está danificado ou "
                                          "não é um pacote do TAVRO.")
                               .arg(TextoTamanho(limiteTotal))});
        }
        // Entries whose name reduced to nothing are dropped, but their sizes still count toward
        // the total.
        if (!entrada.nome.isEmpty()) {
            entradas.push_back(entrada);
        }
    }
    return entradas;
}

}  // namespace

// Folders are left out, and the names listed are the cleaned ones, not the names as stored.
QStringList ListaArquivos(const QString& arquivoZip, std::int64_t limiteTotal) {
    Arquivo arquivo;
    QStringList nomes;
    for (const Entrada& entrada : LeEntradas(arquivo, arquivoZip, limiteTotal)) {
        if (!entrada.pasta) {
            nomes.append(entrada.nome);
        }
    }
    return nomes;
}

void ExtraiArquivos(const QString& arquivoZip, const QString& pasta, QStringList* extraidos,
                    std::int64_t limiteTotal, const QStringList* somente) {
    // An empty archive path returns before the target folder is made. A path that is not a file
    // returns only after the folder has been made.
    if (arquivoZip.isEmpty()) {
        return;
    }
    QString base = pasta;
    if (!base.endsWith(QLatin1Char('/'))) {
        base.append(QLatin1Char('/'));
    }
    QDir().mkpath(base);
    if (!QFileInfo(arquivoZip).isFile()) {
        return;
    }

    Arquivo arquivo;
    std::vector<Entrada> entradas = LeEntradas(arquivo, arquivoZip, limiteTotal);
    if (somente != nullptr) {
        // Only entries whose cleaned names appear exactly in somente are kept. Folder entries are
        // dropped, so folders are then made only as parents of the kept files.
        const QSet<QString> escolhidas(somente->begin(), somente->end());
        std::erase_if(entradas,
                      [&](const Entrada& e) { return e.pasta || !escolhidas.contains(e.nome); });
    }

    // A folder already in the target may be a link to elsewhere: what is written must still
    // land below the target.
    const QString raiz = QFileInfo(base).canonicalFilePath() + QLatin1Char('/');
    int arquivosNoPacote = 0;
    int arquivosExtraidos = 0;
    ErroZip ultimoErro;
    for (const Entrada& entrada : entradas) {
        const QString destino = base + entrada.nome;
        if (entrada.pasta) {
            QDir().mkpath(destino);
            continue;
        }
        ++arquivosNoPacote;
        const QString pastaDoArquivo = QFileInfo(destino).absolutePath();
        QDir().mkpath(pastaDoArquivo);
        // canonicalFilePath resolves links, so a folder that leads outside the target is refused.
        // It is empty when the folder could not be made, and the check is then skipped.
        const QString real = QFileInfo(pastaDoArquivo).canonicalFilePath();
        if (!real.isEmpty() && !QString(real + QLatin1Char('/')).startsWith(raiz)) {
            ForaDaPasta(entrada.nome);
        }
        // A failing entry does not stop the loop: the remaining entries are still tried, and only
        // the last error is kept.
        if (ExtraiEntrada(arquivo.zip, entrada, destino, ultimoErro)) {
            ++arquivosExtraidos;
        }
    }

    // The list is rebuilt from what exists on disk, so after a partial failure it can also name
    // files left from before. It stays untouched when nothing was extracted.
    if (arquivosExtraidos > 0 && extraidos != nullptr) {
        extraidos->clear();
        for (const Entrada& entrada : entradas) {
            if (!entrada.pasta && QFileInfo(base + entrada.nome).isFile()) {
                extraidos->append(base + entrada.nome);
            }
        }
    }
    // Throws with the last error when any file entry failed. An archive or selection with no file
    // entries never throws.
    if (arquivosExtraidos != arquivosNoPacote) {
        FalhaExtracao(ultimoErro);
    }
}

}  // namespace tavro
