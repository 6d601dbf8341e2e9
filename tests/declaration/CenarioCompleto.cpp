/*
 * Builds whole-declaration scenarios on the full metadata. The constructor creates the work and
 * declaration folders, then the metadata, which writes the municipality file into the work folder,
 * then a declaration through Monta. Monta is shared with novaDeclaracao, so both declarations get
 * the same municipality and tree shape on one metadata object. salva and abre run the real save
 * and open flows under a scripted interaction. TextoDeclaracao writes a declaration to a temporary
 * file so that two declarations can be compared by their text.
 */
#include "declaration/CenarioCompleto.h"

#include "declaration/ApoioArquivo.h"
#include "declaration/MetadadosCompletos.h"

#include "base/InteracaoUsuario.h"
#include "declaration/ArquivoDeclaracao.h"
#include "declaration/FluxoDeclaracao.h"
#include "declaration/Municipios.h"
#include "model/Pasta.h"

#include "support/InteracaoRoteirizada.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tavro::teste {

namespace {

// Loads the municipalities of state 52 and then chooses 520110 from them. The consolidated-balance
// flag is always the opposite of the indirect flag, and ConstroiArvore receives the same flag.
std::unique_ptr<Declaracao> Monta(Metadados& md, bool comIndireta) {
    auto d = std::make_unique<Declaracao>(md);
    EXPECT_TRUE(CarregaMunicipios(*d, 52));
    EXPECT_TRUE(DefineMunicipio(*d, 520110));
    d->gerais().usaIndireta = comIndireta;
    d->gerais().balancoConsolidado = !comIndireta;
    ConstroiArvore(*d, comIndireta);
    return d;
}

}  // namespace

CenarioCompleto::CenarioCompleto(bool comIndireta) {
    // The folders come first: MetadadosCompletos writes the municipality file into `trabalho`,
    // which must already exist.
    QDir().mkpath(trabalho);
    QDir().mkpath(arquivos);
    metadados = MetadadosCompletos(trabalho);
    declaracao = Monta(*metadados, comIndireta);
}

std::unique_ptr<Declaracao> CenarioCompleto::novaDeclaracao(bool comIndireta) const {
    return Monta(*metadados, comIndireta);
}

TInstituicao* CenarioCompleto::instituicao(const QString& nome, int codigo, Declaracao* d) {
    auto i = std::make_unique<TInstituicao>(nome);
    i->defineCodigo(codigo);
    i->defineCnpj(QStringLiteral("11222333000181"));
    i->defineResponsavel(QStringLiteral("Resp. ") + nome);
    i->defineTelefone(QStringLiteral("6233334444"));
    i->defineEmail(QStringLiteral("inst@exemplo.gov.br"));
    // When `d` is null the scenario's own declaration receives the institution; the pointer
    // returned is whatever InsereInstituicao returns.
    return InsereInstituicao((d ? d : declaracao.get())->contextoInstituicoes(), std::move(i));
}

QString CenarioCompleto::salva() {
    InteracaoRoteirizada ui;
    ui.esperaMensagem(Icone::Informacao, QStringLiteral("Arquivo salvo corretamente."));
    // The declaration is marked changed so that the save really writes: IdaEVoltaDaOsMesmosBytes
    // shows that saving an unchanged declaration writes nothing.
    declaracao->marcaAlteracao();
    EXPECT_TRUE(SalvaDeclaracao(*declaracao, arquivos, QStringLiteral("Salvando"),
                                QStringLiteral("Arquivo salvo corretamente.")));
    // The file name follows from the municipality 520110 chosen in Monta.
    return arquivos + QStringLiteral("M520110.xml");
}

std::unique_ptr<Declaracao> CenarioCompleto::abre(const QString& caminho) {
    std::unique_ptr<Declaracao> aberta;
    InteracaoRoteirizada ui;
    EXPECT_TRUE(AbreDeclaracao(aberta, *metadados, caminho, arquivos));
    return aberta;
}

TPasta* PastaConstruida(Declaracao& d, int codigo, int depoisDe) {
    TPasta* pasta = PastaPorCodigo(d.arvore(), codigo, depoisDe);
    // A folder is loaded only if it is not loaded yet; a null result from the lookup is passed
    // through.
    if (pasta != nullptr && !pasta->carregada()) {
        pasta->carrega();
    }
    return pasta;
}

QString TextoDeclaracao(const Declaracao& d) {
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("declaracao.xml"));
    // Goes through the real file writer and reads the bytes back, then drops the save date, so
    // saves made at different moments of the same data give equal text.
    GravaDeclaracao(d, arquivo);
    return SemData(PastaTeste::Le(arquivo));
}

}  // namespace tavro::teste
