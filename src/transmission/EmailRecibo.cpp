/*
 * Keeps one receipt e-mail per municipality under the key "EmailRecibo" + code in the
 * [Transmissao] section, reading the whole settings file on each call and, when storing, writing
 * it back whole.
 */
#include "transmission/EmailRecibo.h"

#include "base/ArquivoConfiguracoes.h"
#include "base/Log.h"

namespace tavro {

namespace {

const QString Secao = QStringLiteral("Transmissao");

// Code 1234 gives the key "EmailRecibo1234".
QString Chave(int codigoMunicipio) {
    return QStringLiteral("EmailRecibo") + QString::number(codigoMunicipio);
}

}  // namespace

QString EmailReciboGuardado(const QString& arquivoIni, int codigoMunicipio) {
    if (arquivoIni.isEmpty()) {
        return QString();
    }
    return ArquivoConfiguracoes::Le(arquivoIni).valor(Secao, Chave(codigoMunicipio)).trimmed();
}

bool GuardaEmailRecibo(const QString& arquivoIni, int codigoMunicipio, const QString& email) {
    if (arquivoIni.isEmpty()) {
        return false;
    }
    ArquivoConfiguracoes ini = ArquivoConfiguracoes::Le(arquivoIni);
    ini.defineValor(Secao, Chave(codigoMunicipio), email);
    QString erro;
    if (!ini.grava(arquivoIni, &erro)) {
        GravaLog(QStringLiteral("Não foi possível guardar o e-mail do recibo em \"%1\". ")
                     .arg(arquivoIni) +
                 erro);
        return false;
    }
    return true;
}

}  // namespace tavro
