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

#include <cerrno>

namespace tavro {

namespace {

QString ComBarra(QString pasta) {
    if (!pasta.isEmpty() && !pasta.endsWith(QLatin1Char('/'))) {
        pasta.append(QLatin1Char('/'));
    }
    return pasta;
}

}  // namespace

std::uint32_t NumeroAleatorio() {
    return QRandomGenerator::global()->bounded(2147483647u);
}

QString DiretorioTemporario() {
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
    if (tentado != nullptr) {
        *tentado = pasta;
    }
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
    if (pasta.isEmpty() || !dir.exists()) {
        return;
    }
    dir.removeRecursively();
}

bool CopiaArquivo(const QString& origem, const QString& destino, bool falhaSeExiste,
                  QString* erro) {
    auto falha = [erro](const QString& motivo) {
        if (erro != nullptr) {
            *erro = motivo;
        }
        return false;
    };
    QFile fonte(origem);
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
    QSaveFile copia(destino);
    if (!copia.open(QIODevice::WriteOnly)) {
        return falha(copia.errorString());
    }
    constexpr qint64 Bloco = 1 << 20;
    while (!fonte.atEnd()) {
        const QByteArray bytes = fonte.read(Bloco);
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
    quando.setTime(QTime(quando.time().hour(), quando.time().minute(), 0, 0));
    QFile feita(destino);
    if (feita.open(QIODevice::ReadWrite)) {
        feita.setFileTime(quando, QFileDevice::FileModificationTime);
    }
    return true;
}

int CodigoErroCopia(const QString& origem, int errnoDaCopia) {
    if (!QFileInfo(origem).isFile()) {
        return ENOENT;
    }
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

}  // namespace tavro
