/*
 * Builds the service configuration from built-in defaults, overlaid with the [Servico] keys of an
 * ini file, and keeps the program folder's copy for the whole run.
 */
#include "base/Servico.h"

#include "base/ArquivoConfiguracoes.h"
#include "base/Plataforma.h"

namespace tavro {

ConfiguracaoServico ServicoPadrao() {
    ConfiguracaoServico s;
    s.sitio = QStringLiteral("www.tavro.gov.br");
    s.emailSuporte = QStringLiteral("suporte@tavro.gov.br");
    s.emailRemetente = QStringLiteral("naoresponda@tavro.gov.br");
    s.sitioBanco = QStringLiteral("www.bancofederal.com.br");
    s.endereco = QStringLiteral("http://www.tavro.gov.br/tavronet/upload");
    s.ministerio = QStringLiteral("Ministério da Educação");
    s.orgao = QStringLiteral("Secretaria de Educação Básica");
    return s;
}

QString ConfiguracaoServico::enderecoSitio() const {
    if (sitio.contains(QLatin1String("://"))) {
        return sitio;
    }
    // A bare host name gets the https scheme and a trailing slash; a value containing "://" is
    // returned untouched.
    return QStringLiteral("https://") + sitio + QLatin1Char('/');
}

ConfiguracaoServico LeConfiguracaoServico(const QString& arquivoIni) {
    ConfiguracaoServico s = ServicoPadrao();
    const ArquivoConfiguracoes ini = ArquivoConfiguracoes::Le(arquivoIni);
    // Values are trimmed, and a key that is missing, empty or only blanks keeps its default.
    const auto le = [&ini](const char* chave, QString& campo) {
        const QString valor = ini.valor(u"Servico", QLatin1String(chave)).trimmed();
        if (!valor.isEmpty()) {
            campo = valor;
        }
    };
    le("Sitio", s.sitio);
    le("EmailSuporte", s.emailSuporte);
    le("EmailRemetente", s.emailRemetente);
    le("SitioBanco", s.sitioBanco);
    le("Endereco", s.endereco);
    le("Ministerio", s.ministerio);
    le("Orgao", s.orgao);
    return s;
}

QString ArquivoIniPrograma() {
    return PastaPrograma() + QStringLiteral("tavro.ini");
}

const ConfiguracaoServico& Servico() {
    // Initialized once on first use, which C++ makes thread-safe for a static local; changes to
    // the file during the run are not seen.
    static const ConfiguracaoServico servico = LeConfiguracaoServico(ArquivoIniPrograma());
    return servico;
}

}  // namespace tavro
