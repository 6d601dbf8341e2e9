/*
 * Reads and writes the [Proxy] section through ArquivoConfiguracoes, loading the file on each call
 * and writing it back whole. CarregaProxy picks the source of server and port from "UseProxy" and
 * "UseWindowsSettings", taking the system value through ValorProxySistema and
 * InterpretaProxySistema, and always takes authentication from the file. GravaProxy writes every
 * key and derives "UseProxy" from the server. The member usaSistema_ is shared with the dialog:
 * CarregaProxy sets it only when "UseProxy" is on, and GravaProxy sets it before writing.
 */
#include "transmission/ConfiguracaoProxy.h"

#include "base/ArquivoConfiguracoes.h"
#include "base/Excecao.h"
#include "base/Numeros.h"
#include "base/Plataforma.h"
#include "transmission/Criptografia.h"

#include <QSettings>

namespace tavro {

namespace {

const QString Secao = QStringLiteral("Proxy");

// A missing key or a value that is not an integer after trimming gives the default: " 2 " reads as
// true, "yes" as `padrao`.
bool LeFlag(const ArquivoConfiguracoes& ini, const char* chave, bool padrao) {
    bool ok = false;
    const int v = ini.valor(Secao, QLatin1String(chave)).trimmed().toInt(&ok);
    return ok ? v != 0 : padrao;
}

int LeInteiro(const ArquivoConfiguracoes& ini, const char* chave, int padrao) {
    bool ok = false;
    const int v = ini.valor(Secao, QLatin1String(chave)).trimmed().toInt(&ok);
    return ok ? v : padrao;
}

QString LeTexto(const ArquivoConfiguracoes& ini, const char* chave, const QString& padrao) {
    return ini.valor(Secao, QLatin1String(chave), padrao);
}

QString Flag(bool valor) {
    return valor ? QStringLiteral("1") : QStringLiteral("0");
}

// The raw value of the system's proxy setting.
QString ValorProxySistema() {
#ifdef Q_OS_WIN
    const QSettings registro(
        QStringLiteral(
            "HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings"),
        QSettings::NativeFormat);
    return registro.value(QStringLiteral("ProxyServer")).toString();
#else
    QString valor = qEnvironmentVariable("http_proxy");
    if (valor.isEmpty()) {
        valor = qEnvironmentVariable("HTTP_PROXY");
    }
    return valor;
#endif
}

}  // namespace

QString ArquivoProxy() {
    return PastaPrograma() + QStringLiteral("Proxy.ini");
}

bool InterpretaProxySistema(const QString& valor, ParametrosProxy& sistema) {
    sistema.servidor.clear();
    sistema.porta = 0;
    QString texto = valor.trimmed();
#ifndef Q_OS_WIN
    const qsizetype esquema = texto.indexOf(QLatin1String("://"));
    if (esquema >= 0) {
        texto = texto.mid(esquema + 3);
    }
    const qsizetype arroba = texto.lastIndexOf(QLatin1Char('@'));
    if (arroba >= 0) {
        texto = texto.mid(arroba + 1);
    }
    if (texto.endsWith(QLatin1Char('/'))) {
        texto.chop(1);
    }
#endif
    const qsizetype doisPontos = texto.indexOf(QLatin1Char(':'));
    // A value that is only ":" is refused here; a value without a colon means no proxy.
    if (doisPontos < 0 || texto.size() <= 1) {
        return false;
    }
    // The port is parsed before the server is stored, so a port that fails to convert leaves the
    // server empty.
    const int porta = InteiroDeTexto(texto.mid(doisPontos + 1));
    sistema.servidor = texto.left(doisPontos);
    sistema.porta = porta;
    return true;
}

bool LeProxySistema(ParametrosProxy& sistema) {
    return InterpretaProxySistema(ValorProxySistema(), sistema);
}

ConfiguracaoProxy::ConfiguracaoProxy(QString arquivoIni) : arquivo_(std::move(arquivoIni)) {}

void ConfiguracaoProxy::CarregaProxy(ParametrosProxy& parametros) {
    ArquivoConfiguracoes ini = ArquivoConfiguracoes::Le(arquivo_);
    // Without "UseProxy" the credentials are reset too, and usaSistema_ keeps its previous value.
    if (!LeFlag(ini, "UseProxy", false)) {
        parametros = ParametrosProxy();
        return;
    }
    // The default is true, so a file with "UseProxy=1" and no "UseWindowsSettings" follows the
    // system.
    usaSistema_ = LeFlag(ini, "UseWindowsSettings", true);
    if (!usaSistema_) {
        parametros.servidor = LeTexto(ini, "ProxyServer", parametros.servidor);
        parametros.porta = LeInteiro(ini, "ProxyPort", parametros.porta);
    } else {
        ParametrosProxy sistema;
        if (LeProxySistema(sistema)) {
            // The stored text is compared as it is, so a missing key or a "2" is rewritten as "1".
            // The result of grava is ignored.
            if (ini.valor(Secao, u"UseWindowsSettings") != Flag(true)) {
                // Only a record of what was used: a file that cannot take it is no failure.
                ini.defineValor(Secao, QStringLiteral("UseWindowsSettings"), Flag(true));
                ini.grava(arquivo_);
            }
            parametros.servidor = sistema.servidor;
            parametros.porta = sistema.porta;
        } else {
            parametros.servidor.clear();
            parametros.porta = 0;
        }
    }
    // Authentication, user and password are read whatever the source of the server.
    parametros.autenticacao = LeFlag(ini, "BasicAuthentication", false);
    parametros.usuario = LeTexto(ini, "ProxyUsername", QString());
    parametros.senha = DescriptografaTexto(LeTexto(ini, "ProxyPassword", QString()));
}

void ConfiguracaoProxy::GravaProxy(const ParametrosProxy& parametros, bool usaSistema) {
    usaSistema_ = usaSistema;
    // The file is read first, so that keys not set below are written back with it.
    ArquivoConfiguracoes ini = ArquivoConfiguracoes::Le(arquivo_);
    const auto define = [&ini](const char* chave, const QString& valor) {
        ini.defineValor(Secao, QLatin1String(chave), valor);
    };
    define("UseWindowsSettings", Flag(usaSistema));
    define("ProxyServer", parametros.servidor);
    define("ProxyPort", QString::number(parametros.porta));
    define("BasicAuthentication", Flag(parametros.autenticacao));
    define("ProxyUsername", parametros.autenticacao ? parametros.usuario : QString());
    define("ProxyPassword",
           parametros.autenticacao ? CriptografaTexto(parametros.senha) : QString());
    // An empty server writes 0, so the next CarregaProxy gives no proxy even when `usaSistema` is
    // true.
    define("UseProxy", Flag(!parametros.servidor.isEmpty()));
    QString erro;
    // When the write fails, usaSistema_ has already taken the new value.
    if (!ini.grava(arquivo_, &erro)) {
        throw Excecao(
            QStringLiteral("Não foi possível gravar as configurações de proxy no arquivo \"%1\". ")
                .arg(arquivo_) +
            erro);
    }
}

}  // namespace tavro
