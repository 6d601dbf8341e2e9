// A declaration filled completely on the shipped 2006 metadata (every kind of folder, both
// administrations, general data, demonstrative and justification) is saved, closed and opened
// again without losing anything, and gives the same consolidation and calculated values.

#include "base/Ambiente.h"
#include "calc/CatalogoValores.h"
#include "calc/ValoresCalculados.h"
#include "declaration/ApoioArquivo.h"
#include "declaration/ArquivoDeclaracao.h"
#include "declaration/ExemploDeclaracao.h"
#include "declaration/FluxoDeclaracao.h"
#include "declaration/FonteCalculoDeclaracao.h"
#include "model/Centavos.h"
#include "model/Consolidacao.h"
#include "model/InfComplementares.h"
#include "model/Instituicao.h"
#include "model/Pasta.h"
#include "shell/inicio/CarregaMetadados.h"

#include "support/ImpressaoQt.h"
#include "support/InteracaoRoteirizada.h"
#include "support/PastaTeste.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace tavro;
using teste::InteracaoRoteirizada;
using teste::PastaTeste;

namespace {

using D = TDemonstrativoFuncao;

// Fills the responsible people, the direct administration, the revenue and expense amounts, the
// previous receipt number, the limits justification, two free cells of the demonstrative, and each
// institution's contacts. The test checks a sample of these after reopening.
void PreencheDadosGerais(Declaracao& d) {
    DadosGerais& g = d.gerais();
    g.responsavelReceita = {QStringLiteral("Maria da Silva"), QStringLiteral("12345678909"),
                            QStringLiteral("11222333000181"), QStringLiteral("6233334444"),
                            QStringLiteral("maria@goiania.go.gov.br")};
    g.responsavelDespesa = {QStringLiteral("João Souza"), QStringLiteral("98765432100"),
                            QStringLiteral("11444777000161"), QStringLiteral("6235550000"),
                            QStringLiteral("joao@goiania.go.gov.br")};
    g.administracaoDireta = {QStringLiteral("Prefeitura de Goiânia"),
                             QStringLiteral("prefeitura@goiania.go.gov.br"),
                             QStringLiteral("Ana Prefeita"), QStringLiteral("01612092000123"),
                             QStringLiteral("6232241000")};
    // Amounts with cents, so the round trip compares fractional values exactly.
    g.receita = {1000.01, 2000.02, 3000.03};
    g.despesa = {4000.04, 5000.05, 6000.06, 7000.07, 8000.08};
    g.numeroReciboAnoAnterior = 987654321;
    // The text contains a CRLF line break, and the test compares it exactly after reopening.
    g.limites = {1,
                 QStringLiteral("A metodologia difere:\r\nsegunda linha."),
                 QStringLiteral("Carlos Contador"),
                 QStringLiteral("17195272569"),
                 QStringLiteral("6239990000"),
                 QStringLiteral("Contador")};
    // ASSERT works here because the function returns void. A failed edit ends the fill at this
    // point.
    ASSERT_TRUE(d.demonstrativo().editaCelula(0, D::PrimeiraLinhaLivre, QStringLiteral("999")));
    ASSERT_TRUE(d.demonstrativo().editaCelula(2, D::PrimeiraLinhaLivre, QStringLiteral("12,5")));
    for (int i = 0; i < d.instituicoes().quantidade(); ++i) {
        TInstituicao* inst = d.instituicoes().instituicao(i);
        inst->defineCnpj(QStringLiteral("11222333000181"));
        // The index is added to each institution's fields, so each institution's data differ and
        // instituicao(1)'s e-mail can be checked by its suffix.
        inst->defineResponsavel(QStringLiteral("Responsável %1").arg(i));
        inst->defineTelefone(QStringLiteral("623333444%1").arg(i));
        inst->defineEmail(QStringLiteral("inst%1@goiania.go.gov.br").arg(i));
    }
}

// Run on both declarations, because Valores skips spreadsheets that are not loaded. Without it,
// the two lists could cover different folders.
void CarregaPlanilhas(TArvore& a) {
    for (int p = 0; p < a.quantidade(); ++p) {
        if (TPasta* x = a.pasta(p); x && x->ehPlanilha()) {
            x->carrega();  // compared whether or not the file had values for it
        }
    }
}

// Every amount of every folder, in tree order; spreadsheets with their parent and accumulator
// rows, supplementary folders table by table.
std::vector<double> Valores(const TArvore& a) {
    std::vector<double> v;
    for (int p = 0; p < a.quantidade(); ++p) {
        const TPasta* pasta = a.pasta(p);
        if (pasta == nullptr) {
            continue;
        }
        // Supplementary tables are read from row and column 1 on, leaving index 0 out, column by
        // column, as numbers.
        if (const TInfComplementares* inf = pasta->infComplementares()) {
            for (int t = 1; t <= TInfComplementares::QuantidadeTabelas; ++t) {
                for (int c = 1; c < inf->colunas(t); ++c) {
                    for (int r = 1; r < inf->linhas(t); ++r) {
                        v.push_back(inf->valor(t, c, r));
                    }
                }
            }
        } else if (pasta->carregada()) {
            // A spreadsheet's rows are its items followed by its accumulators, read column by
            // column. Only loaded folders are read.
            const int linhas = pasta->itens().quantidade() + pasta->acumuladores().quantidade();
            for (int c = 0; c < pasta->colunas().quantidade(); ++c) {
                for (int r = 0; r < linhas; ++r) {
                    v.push_back(pasta->celula(c, r));
                }
            }
        }
    }
    return v;
}

std::vector<double> Calculados(Declaracao& d) {
    // Every calculated value in catalog order, as a double, so the lists can be compared exactly.
    FonteCalculoDeclaracao fonte(d);
    auto valores = TValoresCalculados::Prepara(d.arvore(), fonte);
    std::vector<double> v;
    for (int i = 0; i < QuantidadeValores; ++i) {
        v.push_back(valores->valor(ValorDoIndice(i)));
    }
    return v;
}

// The leaf expense folders of class "O" (272 - Inativos e Pensionistas) in tree order.
std::vector<TPasta*> PastasInativos(TArvore& a) {
    // Filters only by folder kind "E" and class "O", in tree order.
    std::vector<TPasta*> r;
    for (int p = 0; p < a.quantidade(); ++p) {
        TPasta* pasta = a.pasta(p);
        if (pasta && pasta->tipoPasta() == QLatin1String("E") &&
            pasta->classe() == QLatin1String("O")) {
            r.push_back(pasta);
        }
    }
    return r;
}

}  // namespace

TEST(IdaEVolta2006, DeclaracaoCompletaVoltaSemPerdaEComOsMesmosValores) {
    PastaTeste tmp;
    Ambiente amb;
    // Uses the metadata in the folder the build gives as TAVRO_PASTA_METADADOS. The work folder
    // and the files folder are created inside the temporary folder.
    amb.pastaMetadados = QStringLiteral(TAVRO_PASTA_METADADOS "/");
    amb.pastaTrabalho = tmp.caminho(QStringLiteral("w/"));
    const QString arquivos = tmp.caminho(QStringLiteral("Arquivos_2006/"));
    QDir().mkpath(amb.pastaTrabalho);
    QDir().mkpath(arquivos);
    Metadados md;
    CarregaMetadados(amb, md);

    Declaracao d(md);
    CriaExemplo(d, {520870, 2, true, 2006});
    PreencheDadosGerais(d);
    // Every kind of data-entry folder holds amounts: the programs' folder (kind "N") and the
    // retired staff's folder (class "O") of the direct administration and of each institution.
    int programas = 0;
    // Exactly one folder of kind "N" must exist, and it must hold values.
    for (int p = 0; p < d.arvore().quantidade(); ++p) {
        if (const TPasta* x = d.arvore().pasta(p); x && x->tipoPasta() == QLatin1String("N")) {
            EXPECT_TRUE(x->temValores());
            ++programas;
        }
    }
    EXPECT_EQ(programas, 1);
    const std::vector<TPasta*> inativos = PastasInativos(d.arvore());
    // One retired staff's folder for the direct administration and one for each of the two
    // institutions, each with values.
    ASSERT_EQ(inativos.size(), 3u);
    for (const TPasta* p : inativos) {
        EXPECT_TRUE(p->temValores()) << p->codigo();
    }
    // Loaded and consolidated before the values are taken, so the consolidated folders are part of
    // what is compared after reopening.
    CarregaPlanilhas(d.arvore());
    Consolida(d.arvore());
    const std::vector<double> valores = Valores(d.arvore());
    const std::vector<double> calculados = Calculados(d);

    // The path AbreDeclaracao reads, so the save must write the file under this name in the files
    // folder.
    const QString caminho = arquivos + QStringLiteral("M520870.xml");
    std::unique_ptr<Declaracao> aberta;
    {
        // Scoped so the script ends with the save message, before the file is opened.
        InteracaoRoteirizada ui;
        ui.esperaMensagem(Icone::Informacao, QStringLiteral("Arquivo salvo corretamente."));
        ASSERT_TRUE(SalvaDeclaracao(d, arquivos, QStringLiteral("Salvando"),
                                    QStringLiteral("Arquivo salvo corretamente.")));
    }
    {
        // Nothing to report, round or ask.
        InteracaoRoteirizada ui;
        ASSERT_TRUE(AbreDeclaracao(aberta, md, caminho, arquivos));
    }
    ASSERT_TRUE(aberta);
    // A declaration that was just opened counts as saved.
    EXPECT_FALSE(aberta->dadosAlterados());
    CarregaPlanilhas(aberta->arvore());
    Consolida(aberta->arvore());
    EXPECT_EQ(Valores(aberta->arvore()), valores);
    EXPECT_EQ(Calculados(*aberta), calculados);
    // Serializing the opened declaration must give the file's content again, apart from the date
    // that SemData removes.
    EXPECT_EQ(teste::SemData(DocumentoDeclaracao(*aberta)),
              teste::SemData(PastaTeste::Le(caminho)));
    // Every cell of the demonstrative is compared, printing the column and row of any mismatch.
    for (int r = 0; r < D::Linhas; ++r) {
        for (int c = 0; c < D::Colunas; ++c) {
            EXPECT_EQ(aberta->demonstrativo().valor(c, r), d.demonstrativo().valor(c, r))
                << c << "," << r;
        }
    }
    EXPECT_EQ(aberta->demonstrativo().texto(0, D::PrimeiraLinhaLivre), QStringLiteral("999"));
    ASSERT_EQ(aberta->instituicoes().quantidade(), 2);
    EXPECT_EQ(aberta->instituicoes().instituicao(1)->email(),
              QStringLiteral("inst1@goiania.go.gov.br"));
    const DadosGerais& g = aberta->gerais();
    EXPECT_EQ(g.responsavelDespesa.cnpj, QStringLiteral("11444777000161"));
    EXPECT_EQ(g.administracaoDireta.telefone, QStringLiteral("6232241000"));
    // Compared with == on a double: the value must come back exactly, not just close.
    EXPECT_EQ(g.despesa.despesaOrcada, 8000.08);
    EXPECT_EQ(g.numeroReciboAnoAnterior, 987654321);
    EXPECT_EQ(g.limites.texto, QStringLiteral("A metodologia difere:\r\nsegunda linha."));
    EXPECT_EQ(g.limites.cargo, QStringLiteral("Contador"));
}

TEST(IdaEVolta2006, InativosDasInstituicoesEntramNoDemonstrativoENaoNaConsolidacao) {
    PastaTeste tmp;
    Ambiente amb;
    amb.pastaMetadados = QStringLiteral(TAVRO_PASTA_METADADOS "/");
    amb.pastaTrabalho = tmp.caminho(QStringLiteral("w/"));
    QDir().mkpath(amb.pastaTrabalho);
    Metadados md;
    CarregaMetadados(amb, md);
    Declaracao d(md);
    CriaExemplo(d, {520870, 1, true, 7});
    TArvore& a = d.arvore();
    // The last retired staff's folder in tree order must belong to the indirect administration and
    // show code 272.
    TPasta* daInstituicao = PastasInativos(a).back();
    ASSERT_EQ(daInstituicao->diretaIndireta(), QStringLiteral("I"));
    ASSERT_EQ(daInstituicao->codigoExibicao(), QStringLiteral("272"));

    // Row 6 of the demonstrative corresponds to entry 5 of Subfuncoes: the subfunction list is one
    // index behind the demonstrative's rows.
    const int linha272 = 6;  // "272 - Previdência do Regime Estatutário"
    ASSERT_TRUE(D::Subfuncoes()[linha272 - 1].startsWith(QStringLiteral("272")));
    PastasConsolidadas cons = LocalizaPastasConsolidadas(a);
    ASSERT_NE(cons.despesa, nullptr);
    // Consolidates, recalculates the demonstrative, then reads the accumulator with code 3 in
    // column class "DE" of the consolidated expense folder, together with demonstrative cell (1,
    // 6).
    auto totais = [&] {
        Consolida(a);
        d.demonstrativo().calcula(a);
        const int c = cons.despesa->colunas().localizaPorClasse(QStringLiteral("DE"));
        const int k = cons.despesa->acumuladores().localizaPorCodigo(3);
        return std::pair{cons.despesa->celulaAcumulador(c, k),
                         d.demonstrativo().valor(1, linha272)};
    };
    const auto [consolidadoAntes, demonstrativoAntes] = totais();
    // 1.000,00 more committed in a leaf of the institution's retired staff's folder.
    const int c = daInstituicao->colunas().localizaPorClasse(QStringLiteral("DE"));
    int folha = -1;
    // Finds the first item row without children, so the value goes into a row where amounts can be
    // typed.
    for (int r = 0; r < daInstituicao->itens().quantidade() && folha < 0; ++r) {
        if (!daInstituicao->itens().temFilhos(r)) {
            folha = r;
        }
    }
    ASSERT_GE(folha, 0);
    // Centavos is dereferenced, so the cell's current text must convert. Adding 100000 cents
    // raises it by 1.000,00, and the result is written back as text.
    daInstituicao->defineCelula(
        c, folha, TextoCentavos(*Centavos(daInstituicao->celula(c, folha)) + 100000), true);
    const auto [consolidadoDepois, demonstrativoDepois] = totais();
    // The institution's retired staff's amount leaves the consolidated expense unchanged, while
    // the demonstrative row grows by exactly 1000.
    EXPECT_EQ(consolidadoDepois, consolidadoAntes);
    EXPECT_DOUBLE_EQ(demonstrativoDepois, demonstrativoAntes + 1000.0);
}
