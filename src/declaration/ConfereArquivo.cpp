/*
 * Checks a declaration file before it is taken in. The bytes are converted to UTF-8 and parsed
 * with pugixml. The root's children at positions 0 and 1 must be Configuracao and Dados_Gerais,
 * and Dados_Gerais must hold integer UF and Municipio. The year and period must then match the
 * metadata, and the writing version must not be newer. It returns the configuration texts and the
 * two codes.
 */
#include "declaration/ConfereArquivo.h"

#include "base/CodificacaoXml.h"
#include "declaration/EscritaXml.h"
#include "declaration/FluxoDeclaracao.h"

#include <cstring>

namespace tavro {

ArquivoConferido ConfereArquivoDeclaracao(const QByteArray& conteudo, const Metadados& md) {
    pugi::xml_document doc;
    const QByteArray utf8 = ConverteXmlParaUtf8(conteudo).bytes;
    // A buffer that fails to parse leaves a null root. pugixml gives null nodes an empty name, so
    // the name check below rejects it with MensagemNaoEDeclaracao rather than a parse error.
    const pugi::xml_node raiz = doc.load_buffer(utf8.constData(), static_cast<size_t>(utf8.size()))
                                    ? doc.document_element()
                                    : pugi::xml_node();
    const pugi::xml_node configuracao = FilhoElemento(raiz, 0);
    const pugi::xml_node gerais = FilhoElemento(raiz, 1);
    ArquivoConferido r;
    bool ufOk = false;
    bool municipioOk = false;
    // Both codes are parsed before the check, so an empty or non-integer UF or Municipio also
    // counts as not a declaration. Surrounding spaces are trimmed away.
    r.codigoUF = TextoFilho(gerais, "UF").trimmed().toInt(&ufOk);
    r.codigoMunicipio = TextoFilho(gerais, "Municipio").trimmed().toInt(&municipioOk);
    if (std::strcmp(configuracao.name(), "Configuracao") != 0 ||
        std::strcmp(gerais.name(), "Dados_Gerais") != 0 || !ufOk || !municipioOk) {
        throw Excecao(MensagemNaoEDeclaracao);
    }
    ConfiguracaoArquivo& cfg = r.configuracao;
    cfg.nomeMunicipio = TextoFilho(configuracao, "Nom_Muni");
    cfg.siglaUF = TextoFilho(configuracao, "Sig_UF");
    cfg.ano = TextoFilho(configuracao, "Num_Ano");
    cfg.periodo = TextoFilho(configuracao, "Num_Peri");
    cfg.versao = TextoFilho(configuracao, "VersaoTavro");
    // This is an exact, untrimmed text comparison. For year 2024 and period 1, only "2024" and "1"
    // pass; "01" or "2024 " fail and the message shows e.g. "2024/01".
    if (cfg.ano != QString::number(md.ano) || cfg.periodo != QString::number(md.periodo)) {
        throw Excecao(
            QStringLiteral("Você está tentando abrir um arquivo do TAVRO %1. Este arquivo não "
                           "corresponde à esta versão do TAVRO.")
                .arg(cfg.ano + QLatin1Char('/') + cfg.periodo));
    }
    // The version is checked last, so a file from another year reports the year mismatch rather
    // than a newer version.
    if (VersaoMaisNova(cfg.versao)) {
        throw Excecao(QStringLiteral("Este arquivo foi gravado por uma versão mais nova do TAVRO "
                                     "(%1). Atualize o programa para abri-lo.")
                          .arg(cfg.versao));
    }
    return r;
}

}  // namespace tavro
