#include "transmission/GravacaoProvisoria.h"

#include "base/Limpeza.h"

#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace tavro {

GravacaoProvisoria::GravacaoProvisoria(QString destino) : destino_(std::move(destino)) {}

GravacaoProvisoria::~GravacaoProvisoria() {
    descarta();
}

bool GravacaoProvisoria::abre() {
    const QFileInfo info(destino_);
    if (info.isDir()) {
        erro_ = QStringLiteral("É uma pasta.");
        return false;
    }
    // A hidden name in the same folder, so the final rename stays on one file system.
    for (int tentativa = 0; tentativa < 100; ++tentativa) {
        arquivo_.setFileName(info.absolutePath() + QStringLiteral("/.") + info.fileName() +
                             QStringLiteral(".%1.tmp").arg(QRandomGenerator::global()->generate(),
                                                           8, 16, QLatin1Char('0')));
        // A signal that ends the run must not leave the partial file beside its target: the
        // name is registered before the file exists, so no moment is left uncovered.
        RegistraParaLimpeza(arquivo_.fileName());
        if (arquivo_.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            return true;
        }
        RetiraDaLimpeza(arquivo_.fileName());
        if (!QFileInfo::exists(arquivo_.fileName())) {
            break;  // not a name clash: the folder refuses new files
        }
    }
    erro_ = arquivo_.errorString();
    arquivo_.setFileName(QString());
    return false;
}

bool GravacaoProvisoria::grava(const char* dados, qint64 tamanho) {
    if (arquivo_.write(dados, tamanho) != tamanho) {
        erro_ = arquivo_.errorString();
        return false;
    }
    return true;
}

bool GravacaoProvisoria::conclui(const QDateTime& modificacao) {
    if (!arquivo_.isOpen()) {
        return false;
    }
    if (!arquivo_.flush()) {
        erro_ = arquivo_.errorString();
        descarta();
        return false;
    }
    if (modificacao.isValid()) {
        arquivo_.setFileTime(modificacao, QFileDevice::FileModificationTime);
    }
    arquivo_.close();
    // rename() replaces an existing file in one step; QFile::rename refuses to.
    if (std::rename(QFile::encodeName(arquivo_.fileName()).constData(),
                    QFile::encodeName(destino_).constData()) != 0) {
        erro_ = QString::fromLocal8Bit(std::strerror(errno));
        descarta();
        return false;
    }
    RetiraDaLimpeza(arquivo_.fileName());
    arquivo_.setFileName(QString());
    return true;
}

void GravacaoProvisoria::descarta() {
    if (arquivo_.fileName().isEmpty()) {
        return;
    }
    arquivo_.close();
    arquivo_.remove();
    RetiraDaLimpeza(arquivo_.fileName());
    arquivo_.setFileName(QString());
}

}  // namespace tavro
