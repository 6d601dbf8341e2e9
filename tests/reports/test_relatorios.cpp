// The declaration's reports on a small fixture declaration: their page models against stored
// ones, the menu rules that choose the folder and its title, and a folder wider than the page.

#include "ModeloEsperado.h"

#include "declaration/ApoioArquivo.h"
#include "declaration/MetadadosCompletos.h"

#include "base/Excecao.h"
#include "declaration/Declaracao.h"
#include "declaration/FluxoDeclaracao.h"
#include "declaration/Municipios.h"
#include "model/Arvore.h"
#include "model/Consolidacao.h"
#include "model/OperacoesInstituicao.h"
#include "model/Pasta.h"
#include "model/TabelaTexto.h"
#include "reports/RegistroRelatorios.h"
#include "reports/RelPlanilha.h"

#include "support/ImpressaoQt.h"
#include "support/PastaTeste.h"
#include "support/TabelaTeste.h"

#include <QDir>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace tavro {
namespace {

using teste::PastaPorCodigo;
using teste::PastaTeste;

// Goiás / Anápolis with two institutions, "Fundação Escola" (code 2) and "Instituto Aprender"
// (code 3), filled so that every kind of line shows an amount:
// - direct revenue (folder 1): FUNDEF transfers PA 3.000,00 RR 1.000,00 (33,33 %) and the
//   federal complement PA 3.000,00 RR 2.000,00 (66,66 %, cut); the first institution's revenue
//   adds RR 400,00 of transfers;
// - expenses: folder 4 (366) of the direct administration and folder 13 (361) of the second
//   institution;
// - the direct class F supplementary folder (7): unpaid commitments, balances, employer
//   contributions, control and compensation amounts.
struct Cenario {
    PastaTeste temporaria;
    QString trabalho = temporaria.caminho(QStringLiteral("trabalho/"));
    std::unique_ptr<Metadados> metadados;
    std::unique_ptr<Declaracao> declaracao;

    Cenario() {
        QDir().mkpath(trabalho);
        metadados = teste::MetadadosCompletos(trabalho);
        declaracao = std::make_unique<Declaracao>(*metadados);
        Declaracao& d = *declaracao;
        EXPECT_TRUE(CarregaMunicipios(d, 52));
        EXPECT_TRUE(DefineMunicipio(d, 520110));
        d.gerais().usaIndireta = true;
        ConstroiArvore(d, true);
        instituicao(QStringLiteral("Fundação Escola"), 2);
        instituicao(QStringLiteral("Instituto Aprender"), 3);

        digita(pasta(1), QStringLiteral("41724010000"), QStringLiteral("PA"), "3000");
        digita(pasta(1), QStringLiteral("41724010000"), QStringLiteral("RR"), "1000");
        digita(pasta(1), QStringLiteral("41724020000"), QStringLiteral("PA"), "3000");
        digita(pasta(1), QStringLiteral("41724020000"), QStringLiteral("RR"), "2000");
        digita(pasta(11, 2), QStringLiteral("41724010000"), QStringLiteral("RR"), "400");
        digita(pasta(4), QStringLiteral("33190110000"), QStringLiteral("DA"), "1500,5");
        digita(pasta(4), QStringLiteral("33190110000"), QStringLiteral("DL"), "1200,25");
        digita(pasta(4), QStringLiteral("33390300000"), QStringLiteral("DA"), "500");
        digita(pasta(4), QStringLiteral("33390300000"), QStringLiteral("DL"), "450");
        digita(pasta(13, 3), QStringLiteral("33190110000"), QStringLiteral("DA"), "700");
        digita(pasta(13, 3), QStringLiteral("33190110000"), QStringLiteral("DL"), "650");
        TPasta& fundef = pasta(7);
        const struct {
            int tabela, coluna, linha;
            const char* texto;
        } informacoes[] = {{1, 2, 1, "30"}, {2, 1, 1, "1"},   {2, 1, 2, "2"},  {2, 1, 3, "3"},
                           {2, 1, 4, "4"},  {3, 1, 1, "120"}, {3, 1, 2, "80"}, {4, 1, 1, "10"},
                           {4, 2, 1, "20"}, {5, 1, 1, "5"},   {6, 1, 1, "15"}};
        for (const auto& i : informacoes) {
            fundef.defineTextoInfComp(i.tabela, i.coluna, i.linha, QString::fromUtf8(i.texto));
        }
    }

    void instituicao(const QString& nome, int codigo) {
        auto i = std::make_unique<TInstituicao>(nome);
        i->defineCodigo(codigo);
        ASSERT_NE(InsereInstituicao(declaracao->contextoInstituicoes(), std::move(i)), nullptr);
    }

    // The folder COD_PAST `codigo`, of the institution with that code (0: outside them).
    TPasta& pasta(int codigo, int instituicao = 0) {
        int depois = 0;
        for (int i = 0; i < declaracao->instituicoes().quantidade(); ++i) {
            const TInstituicao* inst = declaracao->instituicoes().instituicao(i);
            if (inst->codigo() == instituicao) {
                depois = declaracao->arvore().posicao(inst);
            }
        }
        TPasta* p = PastaPorCodigo(declaracao->arvore(), codigo, depois);
        EXPECT_NE(p, nullptr) << codigo;
        p->carrega();
        return *p;
    }

    int posicao(int codigo, int instituicao = 0) {
        return declaracao->arvore().posicao(&pasta(codigo, instituicao));
    }

    static void digita(TPasta& p, const QString& conta, const QString& classe, const char* valor) {
        const int r = p.itens().localizaPorCodigo(conta);
        const int c = p.colunas().localizaPorClasse(classe);
        ASSERT_GE(r, 0) << conta.toStdString();
        ASSERT_GE(c, 0) << classe.toStdString();
        p.defineCelula(c, r, QString::fromUtf8(valor), true);
    }

    // What the menu entry (or the command line) of the named report prints.
    std::unique_ptr<Relatorio> monta(const char* nome, int selecionada = -1, int codigoPasta = -1,
                                     int codigoInstituicao = -1) {
        const DefinicaoRelatorio* definicao = ProcuraRelatorio(QString::fromUtf8(nome));
        EXPECT_NE(definicao, nullptr) << nome;
        ContextoRelatorio contexto{*declaracao, selecionada};
        contexto.codigoPasta = codigoPasta;
        contexto.codigoInstituicao = codigoInstituicao;
        return definicao->monta(contexto);
    }
};

struct CasoModelo {
    const char* arquivo;
    const char* relatorio;
    int pasta;  // the folder selected for "planilha" (COD_PAST), 0 for none
    int instituicao;
    bool nomes;  // the folder shows its account names
    friend void PrintTo(const CasoModelo& caso, std::ostream* os) { *os << caso.arquivo; }
};

// Each report once: the annex and the demonstrative; the two consolidated folders (rebuilt by
// the entry: the expense one holds the direct and the second institution's 361 folders); a
// direct folder with its names shown and a folder of the second institution.
const CasoModelo CasosModelo[] = {
    {"rreo", "rreo", 0, 0, false},
    {"fundef", "fundef", 0, 0, false},
    {"consolidado_despesas", "consolidado-despesas", 0, 0, false},
    {"consolidado_receitas", "consolidado-receitas", 0, 0, false},
    {"planilha_direta_nomes", "planilha", 1, 0, true},
    {"planilha_instituicao", "planilha", 13, 3, false},
};

class ModelosRelatorios : public ::testing::TestWithParam<CasoModelo> {};

TEST_P(ModelosRelatorios, ProduzemOModeloDePaginasEsperado) {
    const CasoModelo& caso = GetParam();
    Cenario c;
    std::unique_ptr<Relatorio> relatorio;
    if (caso.pasta > 0) {
        c.pasta(caso.pasta, caso.instituicao).defineMostraNomes(caso.nomes);
        relatorio = c.monta(caso.relatorio, c.posicao(caso.pasta, caso.instituicao));
    } else {
        relatorio = c.monta(caso.relatorio);
    }
    ASSERT_TRUE(relatorio);
    const QString atual = TextoModelo(relatorio->executa());
    if (!teste::ConfereModelo(caso.arquivo, atual)) {
        EXPECT_EQ(atual, teste::ModeloEsperado(caso.arquivo));
    }
    // A second run of the same report gives the same pages.
    EXPECT_EQ(TextoModelo(relatorio->executa()), atual);
}

INSTANTIATE_TEST_SUITE_P(Relatorios, ModelosRelatorios, ::testing::ValuesIn(CasosModelo),
                         [](const ::testing::TestParamInfo<CasoModelo>& info) {
                             return std::string(info.param.arquivo);
                         });

// --- which folder and which title ------------------------------------------------------------

TEST(RelatorioPlanilha, SubfuncaoSelecionadaTituloPelaAdministracaoDaPasta) {
    Cenario c;
    const struct {
        int pasta;
        int instituicao;
        const char* titulo;
    } casos[] = {
        {1, 0, "Administração Direta - Receitas"},
        {3, 0, "Administração Direta - 361 - Ensino Fundamental"},
        // The second institution's copy prints once, under its own name.
        {13, 3, "Instituto Aprender - 361 - Ensino Fundamental"},
        {11, 2, "Fundação Escola - Receitas"},
        {22, 0, "Despesa Consolidada"},
    };
    for (const auto& caso : casos) {
        const auto pelaArvore = c.monta("planilha", c.posicao(caso.pasta, caso.instituicao));
        ASSERT_TRUE(pelaArvore) << caso.titulo;
        EXPECT_EQ(pelaArvore->titulo(), QString::fromUtf8(caso.titulo));
        const QString texto = TextoModelo(pelaArvore->executa());
        EXPECT_EQ(texto.count(QString::fromUtf8(caso.titulo)), 1) << caso.titulo;
        // The command line names the same folder by its codes.
        const auto pelosCodigos =
            c.monta("planilha", -1, caso.pasta, caso.instituicao > 0 ? caso.instituicao : -1);
        ASSERT_TRUE(pelosCodigos) << caso.titulo;
        EXPECT_EQ(TextoModelo(pelosCodigos->executa()), texto) << caso.titulo;
    }
}

TEST(RelatorioPlanilha, NadaAImprimirQuandoONodoNaoEUmaPlanilha) {
    Cenario c;
    // General data, the heading folder "Despesas com Educação", a supplementary folder, the
    // indirect-administration node and an institution's node.
    for (const int posicao : {int{teste::PosCompletaDadosGerais}, 3, int{teste::PosCompletaInfComp},
                              int{teste::PosCompletaIndireta}, teste::PosCompletaIndireta + 1}) {
        EXPECT_FALSE(c.monta("planilha", posicao)) << posicao;
    }
}

TEST(RelatorioPlanilha, LinhaDeComandoRecusaPastaQueNaoExiste) {
    Cenario c;
    const struct {
        int pasta;
        int instituicao;
        const char* mensagem;
    } casos[] = {
        {-1, -1, "Informe a pasta: tavro-cli relatorio planilha ARQUIVO --pasta COD_PAST"},
        {999, -1, "A declaração não tem a pasta 999 fora das instituições"},
        // Folder 13 exists only in the institutions' branches.
        {13, -1, "A declaração não tem a pasta 13 fora das instituições"},
        {1, 2, "A instituição de código 2 não tem a pasta 1."},
        {11, 9, "A declaração não tem instituição de código 9."},
    };
    for (const auto& caso : casos) {
        try {
            c.monta("planilha", -1, caso.pasta, caso.instituicao);
            ADD_FAILURE() << "aceitou " << caso.mensagem;
        } catch (const Excecao& e) {
            EXPECT_TRUE(e.mensagem().startsWith(QString::fromUtf8(caso.mensagem)))
                << e.mensagem().toStdString();
        }
    }
}

TEST(RelatorioPlanilha, QuadroConsolidadoSemAPastaNaoFazNada) {
    Cenario c;
    TArvore& arvore = c.declaracao->arvore();
    arvore.remove(arvore.posicao(LocalizaPastasConsolidadas(arvore).receita));
    EXPECT_FALSE(c.monta("consolidado-receitas"));
    EXPECT_TRUE(c.monta("consolidado-despesas"));
}

// --- a folder wider than the page --------------------------------------------------------------

// An expense folder of twelve value columns (far wider than landscape A4 with its names), three
// rows in two levels and a total.
class PastaLarga {
public:
    static constexpr int Colunas = 12;

    PastaLarga() {
        teste::DefineTabela(
            md_.cdsPasta,
            "NUM_ANO:integer\tNUM_PERI:integer\tCOD_PAST:integer\tNOM_PAST:string:100\t"
            "NUM_ORDE:integer\tIDN_DESP_RECE:string:1\tIDN_DIRE_INDI:string:1\t"
            "IDN_TIPO_PAST:string:1\n"
            "2006\t6\t1\tDespesas por Mês\t1\tD\tD\tE\n");
        teste::DefineTabela(
            md_.cdsPastaItem,
            "NUM_ANO:integer\tNUM_PERI:integer\tCOD_PAST:integer\tCOD_ITEM:integer\t"
            "NUM_ORDE:integer\tCOD_ITEM_PAI:integer\tNUM_NIVE:integer\tCOD_EXIB:string:12\t"
            "NOM_ITEM:string:200\tNOM_ABRV:string:110\tDES_ITEM:string:3000\tNUM_HELP:integer\n"
            "2006\t6\t1\t1\t1\t\\N\t0\t33000000000\tDESPESAS CORRENTES\t\t\t0\n"
            "2006\t6\t1\t2\t2\t1\t1\t33190110000\tVENCIMENTOS E VANTAGENS FIXAS - PESSOAL "
            "CIVIL\t\t\t0\n"
            "2006\t6\t1\t3\t3\t1\t1\t33390300000\tMATERIAL DE CONSUMO\t\t\t0\n");
        QString colunas = QStringLiteral(
            "NUM_ANO:integer\tNUM_PERI:integer\tCOD_PAST:integer\tCOD_COLU:integer\t"
            "NOM_COLU:string:20\tNUM_ORDE:integer\tIDN_CLAS:string:2\n");
        for (int c = 1; c <= Colunas; ++c) {
            colunas += QStringLiteral("2006\t6\t1\t%1\tDespesa Liquidada Mês %1\t%1\tDL\n").arg(c);
        }
        teste::DefineTabela(md_.cdsPastaColuna, colunas);
        teste::DefineTabela(md_.cdsPastaAcum,
                            "NUM_ANO:integer\tNUM_PERI:integer\tCOD_PAST:integer\t"
                            "COD_ACUM:integer\tNOM_ACUM:string:100\tDES_ACUM:string:2000\t"
                            "NUM_ORDE:integer\n"
                            "2006\t6\t1\t4\tTOTAL\t\t1\n");
        teste::DefineTabela(md_.cdsPastaAcumForm,
                            "COD_ACUM:integer\tIDN_OPER:string:1\tCOD_ITEM:integer\t"
                            "NUM_ORDE:integer\n4\t+\t1\t1\n");
        teste::DefineTabela(md_.cdsPastaCelInib,
                            "NUM_ANO:integer\tNUM_PERI:integer\tCOD_PAST:integer\t"
                            "COD_ITEM:integer\tCOD_COLU:integer\n");
        pasta_.defineAno(2006);
        pasta_.definePeriodo(6);
        pasta_.defineCodigo(1);
        pasta_.defineNome(QStringLiteral("Despesas por Mês"));
        pasta_.defineDespesaReceita(QStringLiteral("D"));
        pasta_.defineDiretaIndireta(QStringLiteral("D"));
        pasta_.defineTipoPasta(QStringLiteral("E"));
        pasta_.carrega(md_);
        // Month m: 1.000.000,0m and 2.000.000,0m, so that every column shows its own amounts.
        for (int c = 0; c < Colunas; ++c) {
            pasta_.defineCelula(c, 1, QStringLiteral("1000000,%1").arg(c + 1, 2, 10, QChar(u'0')),
                                true);
            pasta_.defineCelula(c, 2, QStringLiteral("2000000,%1").arg(c + 1, 2, 10, QChar(u'0')),
                                true);
        }
    }
    TPasta& pasta() { return pasta_; }

private:
    TdtmClassesCDS md_;
    TPasta pasta_;
};

TEST(RelatorioPlanilha, PastaMaisLargaQueAPaginaSeDivideEmPartesSemCortarColuna) {
    for (const bool nomes : {false, true}) {
        PastaLarga larga;
        larga.pasta().defineMostraNomes(nomes);
        RelPlanilha relatorio(larga.pasta(), {QStringLiteral("Goiás"), QStringLiteral("Anápolis"),
                                              2006, QStringLiteral("Administração Direta")});
        const ModeloPaginas modelo = relatorio.executa();
        const auto partes = relatorio.partes();
        ASSERT_GT(partes.size(), 1u) << nomes;

        // Even parts, together every column once; one page per part here (four rows).
        int colunas = 0;
        for (const RelPlanilha::Parte& p : partes) {
            EXPECT_EQ(p.primeira, colunas);
            EXPECT_EQ(p.quantidade, partes.front().quantidade);
            colunas += p.quantidade;
        }
        EXPECT_EQ(colunas, PastaLarga::Colunas);
        ASSERT_EQ(modelo.paginas.size(), partes.size());

        // Nothing reaches past the right margin.
        const Decimos limite = modelo.larguraPagina - EmDecimos(relatorio.margemDireita);
        for (const PaginaRelatorio& pagina : modelo.paginas) {
            for (const ItemPagina& item : pagina.itens) {
                EXPECT_LE(item.x + std::max(item.largura, 0), limite)
                    << pagina.numero << ' ' << item.texto.toStdString();
            }
        }
        // Every month's amounts once, on the page of its part, with the rows' codes repeated.
        const QString texto = TextoModelo(modelo);
        for (int m = 1; m <= PastaLarga::Colunas; ++m) {
            const QString centavos = QStringLiteral("%1").arg(m, 2, 10, QChar(u'0'));
            EXPECT_EQ(texto.count(QStringLiteral(" 1.000.000,") + centavos + QLatin1Char('\n')), 1)
                << m;
            EXPECT_EQ(texto.count(QStringLiteral(" 3.000.000,%1\n").arg(2 * m, 2, 10, QChar(u'0'))),
                      2)
                << m;  // the parent row and the total
        }
        EXPECT_EQ(texto.count(QStringLiteral("3.31.90.11.00.00")), static_cast<int>(partes.size()));
        EXPECT_EQ(texto.count(QStringLiteral("Parte 1 de ")), 1);
        EXPECT_EQ(texto.count(QStringLiteral("Município:")), static_cast<int>(partes.size()));
    }
}

TEST(RelatorioPlanilha, PastaLargaModeloEsperado) {
    PastaLarga larga;
    larga.pasta().defineMostraNomes(true);
    // Without a municipality the header prints neither "Município:" nor a name.
    RelPlanilha relatorio(larga.pasta(), {QStringLiteral("Goiás"), QString(), 2006, QString()});
    const QString atual = TextoModelo(relatorio.executa());
    EXPECT_FALSE(atual.contains(QStringLiteral("Município:")));
    if (!teste::ConfereModelo("planilha_larga", atual)) {
        EXPECT_EQ(atual, teste::ModeloEsperado("planilha_larga"));
    }
}

}  // namespace
}  // namespace tavro
