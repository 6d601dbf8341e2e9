#include "transmission/EmailRecibo.h"

#include "base/Log.h"

#include <QSettings>

namespace tavro {

namespace {

QString Chave(int codigoMunicipio) {
    return QStringLiteral("Transmissao/EmailRecibo") + QString::number(codigoMunicipio);
}

}  // namespace

QString EmailReciboGuardado(const QString& arquivoIni, int codigoMunicipio) {
    if (arquivoIni.isEmpty()) {
        return QString();
    }
    const QSettings ini(arquivoIni, QSettings::IniFormat);
    return ini.value(Chave(codigoMunicipio)).toString().trimmed();
}

bool GuardaEmailRecibo(const QString& arquivoIni, int codigoMunicipio, const QString& email) {
    if (arquivoIni.isEmpty()) {
        return false;
    }
    QSettings ini(arquivoIni, QSettings::IniFormat);
    ini.setValue(Chave(codigoMunicipio), email);
    ini.sync();
    if (ini.status() != QSettings::NoError) {
        GravaLog(QStringLiteral("Não foi possível guardar o e-mail do recibo em \"%1\".")
                     .arg(arquivoIni));
        return false;
    }
    return true;
}

}  // namespace tavro
