/*
 * Builds a declaration on complete metadata in a working folder, for municipality 520110 of state
 * 52, with an optional indirect branch, and offers helpers to add institutions, find and type into
 * folders and save to a file. SemRegras switches every verification group off and RegrasFicticias
 * makes an operation that emits made-up critiques, so tests can drive a Verificacao without the
 * real rules.
 */
#include "verification/CenarioVerificacao.h"

#include "declaration/ApoioArquivo.h"
#include "declaration/FluxoDeclaracao.h"
#include "declaration/MetadadosCompletos.h"
#include "declaration/Municipios.h"
#include "model/ColunasPasta.h"
#include "model/ItensPasta.h"
#include "model/OperacoesInstituicao.h"
#include "model/Pasta.h"

#include "support/InteracaoRoteirizada.h"

#include <QDir>

#include <gtest/gtest.h>

namespace tavro::teste {

CenarioVerificacao::CenarioVerificacao(bool comIndireta) {
    // All three folders exist before the metadata is built from trabalho.
    QDir().mkpath(trabalho);
    QDir().mkpath(arquivos);
    QDir().mkpath(metadadosPasta);
    metadados = MetadadosCompletos(trabalho);
    declaracao = std::make_unique<Declaracao>(*metadados);
    EXPECT_TRUE(CarregaMunicipios(*declaracao, 52));
    EXPECT_TRUE(DefineMunicipio(*declaracao, 520110));
    declaracao->gerais().usaIndireta = comIndireta;
    ConstroiArvore(*declaracao, comIndireta);
}

void CenarioVerificacao::instituicao(const QString& nome) {
    // Only name, CNPJ and phone are set; if the insertion returns null the helper stops.
    auto i = std::make_unique<TInstituicao>(nome);
    i->defineCnpj(QStringLiteral("11222333000181"));
    i->defineTelefone(QStringLiteral("6233334444"));
    ASSERT_NE(InsereInstituicao(declaracao->contextoInstituicoes(), std::move(i)), nullptr);
}

TPasta* CenarioVerificacao::pasta(int codigo, int depoisDe) {
    // Null when nothing matches; otherwise the folder is loaded before it is returned.
    TPasta* p = PastaPorCodigo(declaracao->arvore(), codigo, depoisDe);
    if (p != nullptr) {
        p->carrega();
    }
    return p;
}

void CenarioVerificacao::digita(int codigoPasta, const char* conta, const char* classe,
                                const QString& texto) {
    // Always the first folder with the code, searched from the start of the tree.
    TPasta* p = pasta(codigoPasta);
    ASSERT_NE(p, nullptr);
    const int r = p->itens().localizaPorCodigo(QString::fromLatin1(conta));
    const int c = p->colunas().localizaPorClasse(QString::fromLatin1(classe));
    ASSERT_GE(r, 0);
    ASSERT_GE(c, 0);
    p->defineCelula(c, r, texto, true);
}

QString CenarioVerificacao::salva() {
    InteracaoRoteirizada ui;
    // Expects the information message matching "salvo" that the save shows.
    ui.esperaMensagem(Icone::Informacao, QStringLiteral("salvo"));
    // Flagged as altered before SalvaDeclaracao writes into arquivos; the returned path is the
    // file now current.
    declaracao->marcaAlteracao();
    EXPECT_TRUE(SalvaDeclaracao(*declaracao, arquivos, QStringLiteral("Salvando"),
                                QStringLiteral("Arquivo salvo corretamente.")));
    return declaracao->arquivoAtual();
}

void SemRegras(Verificacao& v) {
    for (int g = 0; g < QuantidadeGrupos; ++g) {
        v.defineOperacao(g, {});
    }
}

OperacaoGrupo RegrasFicticias(std::vector<std::pair<int, StatusCritica>> regras) {
    // The list is moved into the lambda; for each pair it creates critique N titled "Regra N".
    return [regras = std::move(regras)](ContextoCriticas& ctx) {
        for (const auto& [numero, status] : regras) {
            TCritica* c = ctx.NovaCritica(numero, QStringLiteral("Regra %1").arg(numero));
            // Only pending and warning statuses are reported, with "Mensagem N"; other statuses
            // keep whatever NovaCritica gave, and a null critique is skipped.
            if (c != nullptr && (status == stPendente || status == stAviso)) {
                c->reporta(status, QStringLiteral("Mensagem %1").arg(numero));
            }
        }
    };
}

}  // namespace tavro::teste
