/*
 * Builds a test declaration on the shipped metadata, writes its municipality's reference tables
 * and runs a single verification group against it. MetadadosEnviados loads the metadata once per
 * program, and every CenarioPlanilhas builds its Declaracao over that shared object, so each
 * construction rewrites the shared reference tables through EscreveReferencia. Tests fetch folders
 * with pasta, type cells with digita, then call executa; critica searches the Verificacao kept
 * from the latest executa.
 */
#include "verification/CenarioPlanilhas.h"

#include "base/Ambiente.h"
#include "declaration/FluxoDeclaracao.h"
#include "declaration/Municipios.h"
#include "model/ColunasPasta.h"
#include "model/ItensPasta.h"
#include "model/OperacoesInstituicao.h"
#include "model/Pasta.h"
#include "shell/inicio/CarregaMetadados.h"

#include "support/InteracaoRoteirizada.h"
#include "support/TabelaTeste.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tavro::teste {

// Unpacked and loaded once; every scenario rewrites the reference tables it relies on, so none
// depends on another's.
Metadados& MetadadosEnviados() {
    // Declared before md, so it is built first and destroyed after it; the metadata's working
    // folder is its subfolder "w/", created before loading.
    static QTemporaryDir trabalho;
    // The lambda runs once, on the first call; every later call returns the same object.
    static const std::unique_ptr<Metadados> md = [] {
        Ambiente amb;
        amb.pastaMetadados = QStringLiteral(TAVRO_PASTA_METADADOS "/");
        amb.pastaTrabalho = trabalho.path() + QStringLiteral("/w/");
        QDir().mkpath(amb.pastaTrabalho);
        auto m = std::make_unique<Metadados>();
        CarregaMetadados(amb, *m);
        return m;
    }();
    return *md;
}

void EscreveReferencia(Declaracao& d, const DadosReferencia& r) {
    // The key fills the first two columns of each row and comes from the declaration's chosen
    // municipality, so DefineMunicipio must already have run.
    const QString chave =
        QStringLiteral("%1\t%2").arg(d.gerais().codigoUF).arg(d.gerais().codigoMunicipio);
    TdtmGeral& geral = d.metadados().geral;
    // One row: the key, then %2 as the population with no decimals (100000 gives "100000"), then
    // seven zeros for FPM, ITR, LC, FUNDEF, CP_FUNDEF, ICMS and CIDE.
    DefineTabela(geral.cdsDadosMuni,
                 QStringLiteral("COD_UF:integer\tCOD_MUNI:integer\tNUM_POPU:bcd:12:0\t"
                                "NUM_FPM:bcd:14:2\tNUM_ITR:bcd:14:2\tNUM_LC:bcd:14:2\t"
                                "NUM_FUNDEF:bcd:14:2\tNUM_CP_FUNDEF:bcd:14:2\tNUM_ICMS:bcd:14:2\t"
                                "NUM_CIDE:bcd:14:2\n%1\t%2\t0\t0\t0\t0\t0\t0\t0\n")
                     .arg(chave)
                     .arg(r.populacao, 0, 'f', 0));
    // Only the 361 enrolments come from the test; the six columns 362 to 367 get 0.
    DefineTabela(geral.cdsMatricNivel,
                 QStringLiteral("COD_UF:integer\tCOD_MUNI:integer\tNUM_MATR_361:bcd:12:0\t"
                                "NUM_MATR_362:bcd:12:0\tNUM_MATR_363:bcd:12:0\t"
                                "NUM_MATR_364:bcd:12:0\tNUM_MATR_365:bcd:12:0\t"
                                "NUM_MATR_366:bcd:12:0\tNUM_MATR_367:bcd:12:0\n"
                                "%1\t%2\t0\t0\t0\t0\t0\t0\n")
                     .arg(chave)
                     .arg(r.matriculas361, 0, 'f', 0));
    // Header only, no rows, so the municipality has no transfer amounts.
    DefineTabela(geral.cdsRepasseBrix,
                 "COD_UF:integer\tCOD_MUNI:integer\tNOM_PROG:string:100\tVAL_PAGO:bcd:14:2\n");
    // Rereads the municipality's data from the tables just rewritten.
    d.carregaDadosMunicipio();
}

// Order matters: the state's municipalities are loaded first (520870 / 10000 = 52), then the
// municipality is chosen, the tree is built with an indirect branch only when there are
// institutions, and the reference tables come last because their key reads the chosen codes.
CenarioPlanilhas::CenarioPlanilhas(int instituicoes, int municipio,
                                   const DadosReferencia& referencia)
    : servico_(ServicoPadrao()), declaracao_(std::make_unique<Declaracao>(MetadadosEnviados())) {
    // Copies the built-in service values and overrides only the support e-mail.
    servico_.emailSuporte = QStringLiteral("ajuda@servico.teste");
    Declaracao& d = *declaracao_;
    EXPECT_TRUE(CarregaMunicipios(d, municipio / 10000));
    EXPECT_TRUE(DefineMunicipio(d, municipio));
    d.gerais().usaIndireta = instituicoes > 0;
    ConstroiArvore(d, instituicoes > 0);
    for (int i = 0; i < instituicoes; ++i) {
        auto inst = std::make_unique<TInstituicao>(QStringLiteral("Fundação %1").arg(i + 1));
        inst->defineNivel(2);
        // Codes start at 2: the first institution gets 2, the second 3.
        inst->defineCodigo(i + 2);
        EXPECT_NE(InsereInstituicao(d.contextoInstituicoes(), std::move(inst)), nullptr);
    }
    EscreveReferencia(d, referencia);
}

CenarioPlanilhas::~CenarioPlanilhas() = default;

TPasta& CenarioPlanilhas::pasta(int codigo, int ocorrencia) {
    TArvore& a = declaracao_->arvore();
    for (int p = 0; p < a.quantidade(); ++p) {
        TPasta* x = a.pasta(p);
        // ocorrencia is decremented only for folders whose code matches, so 1 skips the first
        // match and returns the second.
        if (x != nullptr && x->codigo() == codigo && ocorrencia-- == 0) {
            x->carrega();
            return *x;
        }
    }
    // Fails the test, then throws so a caller expecting a reference never receives one.
    ADD_FAILURE() << "no folder " << codigo;
    throw std::out_of_range("folder");
}

void CenarioPlanilhas::digita(TPasta& p, const char* conta, const char* classe,
                              const QString& texto) {
    const int r = p.itens().localizaPorCodigo(QString::fromLatin1(conta));
    const int c = p.colunas().localizaPorClasse(QString::fromLatin1(classe));
    // A negative index means not found; the ASSERTs return from digita before any cell is written.
    ASSERT_GE(r, 0) << conta;
    ASSERT_GE(c, 0) << classe;
    // Column index comes first, then row.
    p.defineCelula(c, r, texto, true);
}

const TListaCriticas& CenarioPlanilhas::executa(int grupo) {
    // A fresh Verificacao each call replaces the previous one, so lists and critiques from an
    // earlier run are gone.
    verificacao_ = std::make_unique<Verificacao>(*declaracao_, servico_);
    for (int g = 0; g < QuantidadeGrupos; ++g) {
        if (g != grupo) {
            // An empty operation switches that group off.
            verificacao_->defineOperacao(g, {});
        }
    }
    // Lives until the method returns, scripting the answer Yes to the totals confirmation the run
    // asks for.
    InteracaoRoteirizada ui;
    ui.esperaPergunta(QStringLiteral("Confira os totais"), Resposta::Sim);
    EXPECT_TRUE(verificacao_->executa());
    // The list belongs to verificacao_ and lasts until the next executa.
    return verificacao_->lista(grupo);
}

// Null before any run or when no critique has that number; the first match wins.
const TCritica* CenarioPlanilhas::critica(int numero) const {
    if (verificacao_ != nullptr) {
        for (const TCritica* c : verificacao_->criticas()) {
            if (c->numero() == numero) {
                return c;
            }
        }
    }
    return nullptr;
}

}  // namespace tavro::teste
