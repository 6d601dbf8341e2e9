/*
 * Sets up a declaration on the shipped metadata for rule tests, with a chosen number of
 * institutions and municipality, reference data written from a ReferenciaMunicipio, and helpers to
 * find folders, type cells, clear values and run one verification group. The metadata object is
 * loaded once and shared, so referencia rewrites tables every scenario reads; the constructor
 * calls it with defaults so each scenario starts from zero amounts and 1000 enrolments. executa
 * keeps the Verificacao it creates, and critica and the returned lists read that run until the
 * next. ConfereLista and NomeStatus compare a run's list against expected rules.
 */
#include "verification/CenarioRegras.h"

#include "base/Ambiente.h"
#include "declaration/FluxoDeclaracao.h"
#include "declaration/Municipios.h"
#include "model/ColunasPasta.h"
#include "model/ItensPasta.h"
#include "model/Pasta.h"
#include "model/ProgramasRepasse.h"
#include "shell/inicio/CarregaMetadados.h"

#include "support/InteracaoRoteirizada.h"
#include "support/TabelaTeste.h"

#include <QDir>
#include <QTemporaryDir>
#include <stdexcept>

#include <gtest/gtest.h>

namespace tavro::teste {

namespace {

// The shipped metadata, unpacked and loaded once for the whole test program.
Metadados& MetadadosEnviados() {
    // Static locals are destroyed in reverse order, so this temporary folder outlives the metadata
    // loaded inside it.
    static QTemporaryDir trabalho;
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

// Fixed notation with two decimals: 1234.5 gives "1234.50".
QString Valor(double v) {
    return QString::number(v, 'f', 2);
}

}  // namespace

// Starts from the built-in values and replaces the site, support e-mail and bank site.
ConfiguracaoServico ServicoTeste() {
    ConfiguracaoServico s = ServicoPadrao();
    s.sitio = QStringLiteral("www.servico.teste");
    s.emailSuporte = QStringLiteral("ajuda@servico.teste");
    s.sitioBanco = QStringLiteral("www.banco.teste");
    return s;
}

CenarioRegras::CenarioRegras(int instituicoes, int municipio)
    : declaracao_(std::make_unique<Declaracao>(MetadadosEnviados())) {
    Declaracao& d = *declaracao_;
    EXPECT_TRUE(CarregaMunicipios(d, municipio / 10000));
    EXPECT_TRUE(DefineMunicipio(d, municipio));
    d.gerais().usaIndireta = instituicoes > 0;
    ConstroiArvore(d, instituicoes > 0);
    for (int i = 0; i < instituicoes; ++i) {
        auto inst = std::make_unique<TInstituicao>(QStringLiteral("Fundação %1").arg(i + 1));
        inst->defineNivel(2);
        // The code is asked of the list afresh before each insertion.
        inst->defineCodigo(d.instituicoes().proximoCodigo());
        // The tail comes from the index, so each institution's CNPJ differs.
        inst->defineCnpj(QStringLiteral("1122233300018%1").arg(i));
        inst->defineTelefone(QStringLiteral("6233334444"));
        EXPECT_NE(InsereInstituicao(d.contextoInstituicoes(), std::move(inst)), nullptr);
    }
    // Default reference: every amount 0, population 0 and 1000 enrolments in 361.
    referencia({});
}

CenarioRegras::~CenarioRegras() = default;

void CenarioRegras::referencia(const ReferenciaMunicipio& r) {
    Declaracao& d = *declaracao_;
    const QString chave =
        QStringLiteral("%1\t%2").arg(d.gerais().codigoUF).arg(d.gerais().codigoMunicipio);
    TdtmGeral& geral = d.metadados().geral;
    // The row is the two-field key plus eight values joined by tabs, matching the ten header
    // columns: population with no decimals, then the seven amounts with two.
    DefineTabela(geral.cdsDadosMuni,
                 QStringLiteral("COD_UF:integer\tCOD_MUNI:integer\tNUM_POPU:bcd:12:0\t"
                                "NUM_FPM:bcd:14:2\tNUM_ITR:bcd:14:2\tNUM_LC:bcd:14:2\t"
                                "NUM_FUNDEF:bcd:14:2\tNUM_CP_FUNDEF:bcd:14:2\tNUM_ICMS:bcd:14:2\t"
                                "NUM_CIDE:bcd:14:2\n") +
                     QStringList{chave, QString::number(r.populacao, 'f', 0), Valor(r.fpm),
                                 Valor(r.itr), Valor(r.lc), Valor(r.fundef), Valor(r.cpFundef),
                                 Valor(r.icms), Valor(r.cide)}
                         .join(QLatin1Char('\t')) +
                     QLatin1Char('\n'));
    QString repasses = QStringLiteral(
        "COD_UF:integer\tCOD_MUNI:integer\tNOM_PROG:string:100\tVAL_PAGO:bcd:14:2\n");
    // One row per programme in NomesProgramasRepasse, the i-th amount taken from repasses[i];
    // repasses[0] = 50 writes "50.00" against the first name.
    for (size_t i = 0; i < NomesProgramasRepasse.size(); ++i) {
        const std::string_view nome = NomesProgramasRepasse[i];
        repasses +=
            QStringLiteral("%1\t%2\t%3\n")
                .arg(chave, QString::fromUtf8(nome.data(), static_cast<qsizetype>(nome.size())),
                     Valor(r.repasses[i]));
    }
    DefineTabela(geral.cdsRepasseBrix, repasses);
    // The one-pass arg fills %1 with the key and %2 with the 361 count; 362 to 367 stay 0.
    DefineTabela(
        geral.cdsMatricNivel,
        QStringLiteral("COD_UF:integer\tCOD_MUNI:integer\tNUM_MATR_361:bcd:12:0\t"
                       "NUM_MATR_362:bcd:12:0\tNUM_MATR_363:bcd:12:0\t"
                       "NUM_MATR_364:bcd:12:0\tNUM_MATR_365:bcd:12:0\t"
                       "NUM_MATR_366:bcd:12:0\tNUM_MATR_367:bcd:12:0\n%1\t%2\t0\t0\t0\t0\t0\t0\n")
            .arg(chave, QString::number(r.matriculas361, 'f', 0)));
    // Rereads the municipality's data, so a test calling referencia after construction sees the
    // new amounts.
    d.carregaDadosMunicipio();
}

TPasta* CenarioRegras::pasta(int codigo, int depoisDe) {
    TArvore& a = declaracao_->arvore();
    // Starts at depoisDe inclusive; null when no folder from there on has the code.
    for (int p = depoisDe; p < a.quantidade(); ++p) {
        if (TPasta* x = a.pasta(p); x != nullptr && x->codigo() == codigo) {
            x->carrega();
            return x;
        }
    }
    return nullptr;
}

TPasta& CenarioRegras::planilha(int codigo, int instituicao) {
    TPasta* p = pasta(codigo);
    // A folder marked "I" belongs to an institution's branch; the search restarts at that
    // institution's tree position, so the copy after its node is taken.
    if (p != nullptr && p->diretaIndireta() == QLatin1String("I")) {
        p = pasta(codigo, declaracao_->arvore().posicao(&this->instituicao(instituicao)));
    }
    if (p == nullptr) {
        // Fails the test and throws so no reference to a missing folder is returned.
        ADD_FAILURE() << "no folder " << codigo;
        throw std::out_of_range("folder");
    }
    return *p;
}

void CenarioRegras::digita(int codigoPasta, const char* conta, const char* classe,
                           const QString& texto, int depoisDe) {
    TPasta* p = pasta(codigoPasta, depoisDe);
    // The ASSERT returns from this void helper before a null folder is dereferenced.
    ASSERT_NE(p, nullptr) << codigoPasta;
    digita(*p, conta, classe, texto);
}

void CenarioRegras::digita(TPasta& p, const char* conta, const char* classe, const QString& texto) {
    const int r = p.itens().localizaPorCodigo(QString::fromLatin1(conta));
    const int c = p.colunas().localizaPorClasse(QString::fromLatin1(classe));
    ASSERT_GE(r, 0) << conta;
    ASSERT_GE(c, 0) << classe;
    // Column index first, then row; a negative index has already stopped the helper.
    p.defineCelula(c, r, texto, true);
}

void CenarioRegras::limpa() {
    TArvore& a = declaracao_->arvore();
    for (int p = 0; p < a.quantidade(); ++p) {
        // Walks every tree position through nodo and clears the values of each.
        a.nodo(p)->limpaValores();
    }
}

TInstituicao& CenarioRegras::instituicao(int i) {
    // i must be a valid position in the list.
    return *declaracao_->instituicoes().instituicao(i);
}

const TListaCriticas& CenarioRegras::executa(int grupo) {
    // Replaces the previous run; every other group gets an empty operation and does nothing.
    verificacao_ = std::make_unique<Verificacao>(*declaracao_, servico_);
    for (int g = 0; g < QuantidadeGrupos; ++g) {
        if (g != grupo) {
            verificacao_->defineOperacao(g, {});
        }
    }
    InteracaoRoteirizada ui;
    // The scripted Yes to the totals confirmation holds only while ui lives, that is, during this
    // call.
    ui.esperaPergunta(QStringLiteral("Confira os totais"), Resposta::Sim);
    EXPECT_TRUE(verificacao_->executa());
    return verificacao_->lista(grupo);
}

const TCritica& CenarioRegras::critica(int numero) const {
    // Returned after the failure so the caller still gets a valid, default-constructed reference.
    static const TCritica nenhuma;
    if (verificacao_ != nullptr) {
        for (const TCritica* c : verificacao_->criticas()) {
            if (c->numero() == numero) {
                return *c;
            }
        }
    }
    ADD_FAILURE() << "no critique " << numero;
    return nenhuma;
}

void ConfereLista(const TListaCriticas& lista, const std::vector<CriticaEsperada>& esperadas) {
    // The ASSERT stops on a count mismatch, so the loop indexes esperadas only when the sizes
    // agree.
    ASSERT_EQ(lista.quantidade(), static_cast<int>(esperadas.size()));
    for (int i = 0; i < lista.quantidade(); ++i) {
        const TCritica& critica = *lista.critica(i);
        const CriticaEsperada& esperada = esperadas[static_cast<size_t>(i)];
        EXPECT_EQ(critica.numero(), esperada.numero);
        EXPECT_EQ(critica.titulo(), QString::fromUtf8(esperada.titulo));
        // Statuses are compared by name so a failure prints words rather than numbers; the rule
        // number tags the message.
        EXPECT_STREQ(NomeStatus(critica.status()), NomeStatus(esperada.status)) << critica.numero();
    }
}

// stNenhum and any value outside the listed cases give "nenhum".
const char* NomeStatus(StatusCritica status) {
    switch (status) {
        case stPendente:
            return "pendente";
        case stAviso:
            return "aviso";
        case stOK:
            return "ok";
        case stInibida:
            return "inibida";
        case stNenhum:
            break;
    }
    return "nenhum";
}

}  // namespace tavro::teste
