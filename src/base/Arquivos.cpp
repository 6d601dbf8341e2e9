/*
 * Temporary names and folders, file copying, size checks and whole-file reading, all built on Qt's
 * file classes. Temporary paths come from a caller-given generator, drawn again until the path
 * does not exist, with DiretorioTemporario as the shared parent. CopiaArquivo writes through
 * QSaveFile, so the target changes only when the copy commits. LeArquivoInteiro first calls
 * VerificaArquivoLegivel, then reads with a size cap and raises Excecao on each failure.
 * MensagemFalhaGravacao turns a failed write into a user message by testing likely causes in a
 * fixed order.
 */
#include "base/Arquivos.h"

#include "base/Excecao.h"
#include "base/Log.h"
#include "base/Plataforma.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QStorageInfo>

#include <algorithm>
#include <cerrno>

namespace tavro {

namespace {

// An empty path stays empty so callers can still tell "no folder" apart; "a" becomes "a/", and
// "a/" is unchanged.
QString ComBarra(QString pasta) {
    if (!pasta.isEmpty() && !pasta.endsWith(QLatin1Char('/'))) {
        pasta.append(QLatin1Char('/'));
    }
    return pasta;
}

}  // namespace

std::uint32_t NumeroAleatorio() {
    // bounded(n) yields 0 ... n-1, which gives the 0 ... 2 147 483 646 range that the temporary
    // names rely on.
    return QRandomGenerator::global()->bounded(2147483647u);
}

QString DiretorioTemporario() {
    // For example, a temporary folder "/tmp" and an executable named "tavro" give "/tmp/tavro/";
    // mkpath also succeeds when the folder already exists.
    const QString pasta = ComBarra(QDir::tempPath()) +
                          QFileInfo(NomeExecutavel()).completeBaseName() + QLatin1Char('/');
    if (!QDir().mkpath(pasta)) {
        return QString();
    }
    return pasta;
}

QString NomeArquivoTemporario(const QString& pasta, const GeradorAleatorio& gerador) {
    const QString base = pasta.isEmpty() ? DiretorioTemporario() : ComBarra(pasta);
    QString nome;
    // Only the name is chosen here, for example "/tmp/tavro/TMP12345"; nothing is created.
    do {
        nome = base + QStringLiteral("TMP%1").arg(gerador());
    } while (QFileInfo::exists(nome));
    return nome;
}

QString CriaDiretorioTemporarioEm(const QString& base, QString* tentado,
                                  const GeradorAleatorio& gerador) {
    const QString pai = ComBarra(base);
    QString pasta;
    do {
        pasta = pai + QStringLiteral("TMP%1/").arg(gerador());
    } while (QFileInfo::exists(pasta));
    // The path is reported even when creation fails, so the message can name the folder that was
    // tried.
    if (tentado != nullptr) {
        *tentado = pasta;
    }
    // mkdir, unlike mkpath, needs `base` to exist already; an empty base is refused rather than
    // creating "TMP<n>/" relative to the current folder.
    if (pai.isEmpty() || !QDir().mkdir(pasta)) {
        return QString();
    }
    return pasta;
}

QString CriaDiretorioTemporario(const GeradorAleatorio& gerador) {
    const QString base = DiretorioTemporario();
    if (base.isEmpty()) {
        return QString();
    }
    return CriaDiretorioTemporarioEm(base, nullptr, gerador);
}

void ApagaDiretorio(const QString& pasta) {
    QDir dir(pasta);
    // QDir("") means the current folder, so without the empty check removeRecursively would empty
    // the working directory.
    if (pasta.isEmpty() || !dir.exists()) {
        return;
    }
    dir.removeRecursively();
}

bool CopiaArquivo(const QString& origem, const QString& destino, bool falhaSeExiste,
                  QString* erro) {
    // Stores the reason when asked and returns false, so each failure below is a single return.
    auto falha = [erro](const QString& motivo) {
        if (erro != nullptr) {
            *erro = motivo;
        }
        return false;
    };
    QFile fonte(origem);
    // The isFile test rejects folders and devices before they are opened as a source.
    if (!QFileInfo(origem).isFile() || !fonte.open(QIODevice::ReadOnly)) {
        return falha(fonte.errorString());
    }
    if (QFileInfo::exists(destino)) {
        if (falhaSeExiste) {
            return falha(QStringLiteral("O arquivo já existe."));
        }
        // A read-only target is replaced too, as before.
        QFile::setPermissions(destino, QFile::permissions(destino) | QFileDevice::WriteOwner);
    }
    // QSaveFile writes to a file beside destino and renames it only on commit; cancelWriting
    // discards it, so a previous target survives any failure below.
    QSaveFile copia(destino);
    if (!copia.open(QIODevice::WriteOnly)) {
        return falha(copia.errorString());
    }
    // 1 MiB blocks keep memory use flat for large files.
    constexpr qint64 Bloco = 1 << 20;
    while (!fonte.atEnd()) {
        const QByteArray bytes = fonte.read(Bloco);
        // An empty read with no error is the end of the file; the reason reported comes from
        // whichever side failed.
        if ((bytes.isEmpty() && fonte.error() != QFileDevice::NoError) ||
            copia.write(bytes) != bytes.size()) {
            copia.cancelWriting();
            return falha(bytes.isEmpty() ? fonte.errorString() : copia.errorString());
        }
    }
    if (!copia.commit()) {
        return falha(copia.errorString());
    }
    QDateTime quando = QFileInfo(origem).lastModified();
    // Seconds and milliseconds are zeroed: 10:42:37.512 becomes 10:42:00.000.
    quando.setTime(QTime(quando.time().hour(), quando.time().minute(), 0, 0));
    QFile feita(destino);
    // A failure to open or set the time is ignored; the copy has already committed and still
    // counts as a success.
    if (feita.open(QIODevice::ReadWrite)) {
        feita.setFileTime(quando, QFileDevice::FileModificationTime);
    }
    return true;
}

int CodigoErroCopia(const QString& origem, int errnoDaCopia) {
    if (!QFileInfo(origem).isFile()) {
        return ENOENT;
    }
    // 0 is replaced by EIO so a message never shows "error 0".
    return errnoDaCopia != 0 ? errnoDaCopia : EIO;
}

std::int64_t TamanhoArquivo(const QString& caminho) {
    const QFileInfo info(caminho);
    if (!info.isFile()) {
        throw Excecao(QStringLiteral("Não foi possível obter o tamanho do arquivo."));
    }
    return info.size();
}

bool ArquivoRequerido(const QString& caminho) {
    if (QFileInfo::exists(caminho)) {
        return true;
    }
    GravaLog(QStringLiteral("Arquivo requerido inexistente: \"%1\"").arg(caminho));
    return false;
}

bool ApagaArquivo(const QString& caminho, bool informa) {
    const bool apagou = QFile::remove(caminho);
    if (!apagou && informa) {
        GravaLog(QStringLiteral("Não foi possível excluir o arquivo %1.").arg(caminho));
    }
    return apagou;
}

QString MensagemFalhaGravacao(const QString& caminho, std::int64_t tamanho,
                              const QString& detalhe) {
    const QFileInfo info(caminho);
    const QString pasta = info.absolutePath();
    const QFileInfo infoPasta(pasta);
    if (!infoPasta.isDir()) {
        return QStringLiteral(
                   "Não foi possível gravar o arquivo \"%1\": a pasta \"%2\" não "
                   "existe ou não é uma pasta. Escolha outra pasta.")
            .arg(caminho, pasta);
    }
    // The causes are tested in order (missing folder, read-only file, read-only folder, full
    // disk), and the generic message with `detalhe` is used only when none applies.
    if (info.exists() && !info.isWritable()) {
        return QStringLiteral(
                   "O arquivo \"%1\" é somente leitura e não pôde ser gravado. Retire a "
                   "proteção contra gravação do arquivo ou grave em outro lugar.")
            .arg(caminho);
    }
    if (!infoPasta.isWritable()) {
        return QStringLiteral(
                   "A pasta \"%1\" não permite gravação, e o arquivo \"%2\" não pôde "
                   "ser gravado. Peça permissão de gravação na pasta ou grave em "
                   "outro lugar.")
            .arg(pasta, caminho);
    }
    const QStorageInfo disco(pasta);
    // 64 KiB of margin: writing 1 000 000 bytes needs at least 1 065 536 free. An invalid
    // QStorageInfo skips this test.
    if (disco.isValid() && disco.bytesAvailable() < tamanho + 64 * 1024) {
        return QStringLiteral(
                   "Não há espaço suficiente no disco para gravar o arquivo \"%1\". "
                   "Libere espaço no disco e tente novamente.")
            .arg(caminho);
    }
    return QStringLiteral(
               "Não foi possível gravar o arquivo \"%1\" (%2). Verifique o disco e "
               "tente novamente.")
        .arg(caminho, detalhe);
}

QString TextoTamanho(std::int64_t bytes) {
    static const char* const Unidades[] = {"bytes", "KiB", "MiB", "GiB", "TiB"};
    int u = 0;
    // Divides only while exact and stops at TiB: 3 145 728 gives "3 MiB", and 1536 stays "1536
    // bytes".
    while (u < 4 && bytes >= 1024 && bytes % 1024 == 0) {
        bytes /= 1024;
        ++u;
    }
    // An inexact size of at least 1 MiB is shown in whole MiB, truncated: 1 500 000 gives "1 MiB".
    if (u == 0 && bytes >= 1024 * 1024) {
        return QStringLiteral("%1 MiB").arg(bytes / (1024 * 1024));
    }
    return QStringLiteral("%1 %2").arg(bytes).arg(QLatin1String(Unidades[u]));
}

// Only inspects the file, raising a distinct message for missing, not a regular file, and over the
// limit; nothing is opened.
void VerificaArquivoLegivel(const QString& caminho, std::int64_t limite) {
    const QFileInfo info(caminho);
    if (!info.exists()) {
        throw Excecao(QStringLiteral("O arquivo \"%1\" não existe. Verifique o nome e a pasta "
                                     "escolhidos.")
                          .arg(caminho));
    }
    if (!info.isFile()) {
        throw Excecao(QStringLiteral("\"%1\" não é um arquivo comum (é uma pasta, um "
                                     "dispositivo ou um canal) e não pode ser lido. Escolha um "
                                     "arquivo.")
                          .arg(caminho));
    }
    if (info.size() > limite) {
        throw Excecao(QStringLiteral("O arquivo \"%1\" tem %2, mais do que os %3 que um arquivo "
                                     "lido pelo TAVRO pode ter; ele está danificado ou não é do "
                                     "TAVRO.")
                          .arg(caminho, TextoTamanho(info.size()), TextoTamanho(limite)));
    }
}

QByteArray LeArquivoInteiro(const QString& caminho, std::int64_t limite) {
    VerificaArquivoLegivel(caminho, limite);
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) {
        throw Excecao(QStringLiteral("Não foi possível abrir o arquivo \"%1\". Verifique se você "
                                     "tem permissão para lê-lo.")
                          .arg(caminho));
    }
    // The size measured now is read straight into the result; the file may have been replaced
    // or grown since, so what follows it is read in blocks, never past the limit.
    const std::int64_t previsto = std::min<std::int64_t>(f.size(), limite);
    QByteArray conteudo(static_cast<qsizetype>(previsto), Qt::Uninitialized);
    qint64 lidos = 0;
    qint64 total = 0;
    // The loop ends when the expected size is reached, at the end of the file (0) or on an error
    // (-1); `lidos` keeps that last result for the checks below.
    while (total < previsto && (lidos = f.read(conteudo.data() + total, previsto - total)) > 0) {
        total += lidos;
    }
    // The file may have shrunk since it was measured, so the unread tail is dropped.
    conteudo.truncate(static_cast<qsizetype>(total));
    char bloco[64 * 1024];
    // The `<= limite` test lets one block past the limit be read, so a file that grew is caught
    // below; a read error from the first loop skips this loop.
    while (lidos >= 0 && conteudo.size() <= limite && (lidos = f.read(bloco, sizeof bloco)) > 0) {
        conteudo.append(bloco, static_cast<qsizetype>(lidos));
    }
    // The size is checked before the read error, so an oversized file is reported as such even if
    // a read also failed.
    if (conteudo.size() > limite) {
        throw Excecao(QStringLiteral("O arquivo \"%1\" tem mais do que os %2 que um arquivo lido "
                                     "pelo TAVRO pode ter; ele está danificado ou não é do "
                                     "TAVRO.")
                          .arg(caminho, TextoTamanho(limite)));
    }
    if (lidos < 0) {
        throw Excecao(QStringLiteral("Não foi possível ler o arquivo \"%1\". Verifique o disco e "
                                     "tente novamente.")
                          .arg(caminho));
    }
    return conteudo;
}

}  // namespace tavro
