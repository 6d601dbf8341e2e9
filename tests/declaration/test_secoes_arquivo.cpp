// The parts of the declaration file that belong to institutions, supplementary tables and the
// demonstrative, and the municipality's reference data, through a save and an open.

#include "declaration/ApoioArquivo.h"
#include "declaration/CenarioCompleto.h"
#include "declaration/MetadadosCompletos.h"

#include "base/Numeros.h"
#include "declaration/ArquivoDeclaracao.h"
#include "declaration/FluxoDeclaracao.h"
#include "declaration/Municipios.h"
#include "model/InfComplementares.h"
#include "model/Pasta.h"

#include "support/InteracaoRoteirizada.h"
#include "support/PastaTeste.h"
#include "support/TabelaTeste.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace tavro;
using teste::InteracaoRoteirizada;
using teste::PastaTeste;
using teste::SemData;

namespace {

using D = TDemonstrativoFuncao;

using Cenario = teste::CenarioCompleto;

TPasta* Pasta(Declaracao& d, int codigo, int depoisDe = 0) {
    return teste::PastaConstruida(d, codigo, depoisDe);
}

}  // namespace

TEST(SecoesDeclaracao, InstituicoesSuasPastasEInformacoesComplementaresVoltamDoArquivo) {
    Cenario c;
    Declaracao& d = *c.declaracao;
    TInstituicao* escola = c.instituicao(QStringLiteral("Fundação Escola"), 2);
    TInstituicao* creche = c.instituicao(QStringLiteral("Autarquia Creche"), 5);
    creche->defineTipoInstituicao(QStringLiteral("D"));
    // The same folder code in the two institutions holds different amounts.
    const int posEscola = d.arvore().posicao(escola);
    const int posCreche = d.arvore().posicao(creche);
    Pasta(d, 11, posEscola)->defineCelula(1, 2, QStringLiteral("100,25"), true);
    Pasta(d, 11, posCreche)->defineCelula(1, 2, QStringLiteral("50"), true);
    // Supplementary tables: the direct class F folder (tables 4 and 6 exist) and an
    // institution's class P folder (table 3 has one data row: Val_Repa_MDE has no cell).
    TPasta* fundef = Pasta(d, 7);
    fundef->defineTextoInfComp(1, 2, 1, QStringLiteral("1234,5"));
    fundef->defineTextoInfComp(3, 1, 2, QStringLiteral("7"));
    fundef->defineTextoInfComp(4, 2, 1, QStringLiteral("99"));
    fundef->defineTextoInfComp(6, 1, 1, QStringLiteral("3"));
    Pasta(d, 14, posCreche)->defineTextoInfComp(2, 1, 4, QStringLiteral("8,1"));

    const QString caminho = c.salva();
    const QByteArray primeiro = PastaTeste::Le(caminho);
    const QString xml = QString::fromUtf8(primeiro);
    EXPECT_TRUE(xml.contains(QStringLiteral(
        "<Instituicao><Nivel>2</Nivel><Codigo>5</Codigo><Nome>Autarquia Creche</Nome>"
        "<CNPJ>11222333000181</CNPJ><Responsavel>Resp. Autarquia Creche</Responsavel>"
        "<Telefone>6233334444</Telefone><Email>inst@exemplo.gov.br</Email>"
        "<Direta_Indireta>D</Direta_Indireta>")))
        << xml.toStdString();
    EXPECT_TRUE(xml.contains(QStringLiteral("<Cod_Inst>5</Cod_Inst><Nom_Inst>Autarquia Creche")));
    EXPECT_TRUE(xml.contains(QStringLiteral(
        "<Val_Rest_Insc_Com_Disp/><Val_Rest_Insc_Sem_Disp>1234,5</Val_Rest_Insc_Sem_Disp>")));
    EXPECT_TRUE(xml.contains(QStringLiteral(
        "<Val_Repa_Rpps/><Val_Repa_MDE>7</Val_Repa_MDE><Val_Recu_Acum_Fund_Exer_Ante/>"
        "<Val_Recu_Acum_Fund>99</Val_Recu_Acum_Fund><Val_Comp_Rest_Paga/>"
        "<Val_Desp_FUNDEF_Exer_Ante>3</Val_Desp_FUNDEF_Exer_Ante>")));

    const auto aberta = c.abre(caminho);
    ASSERT_TRUE(aberta);
    const TListaInstituicao& lista = aberta->instituicoes();
    ASSERT_EQ(lista.quantidade(), 2);
    const TInstituicao* e = lista.instituicao(0);
    const TInstituicao* k = lista.instituicao(1);
    EXPECT_EQ(e->nome(), QStringLiteral("Fundação Escola"));
    EXPECT_EQ(e->codigo(), 2);
    EXPECT_EQ(k->codigo(), 5);
    EXPECT_EQ(k->cnpj(), QStringLiteral("11222333000181"));
    EXPECT_EQ(k->responsavel(), QStringLiteral("Resp. Autarquia Creche"));
    EXPECT_EQ(k->telefone(), QStringLiteral("6233334444"));
    EXPECT_EQ(k->email(), QStringLiteral("inst@exemplo.gov.br"));
    EXPECT_TRUE(k->direta());
    // A new institution after reading gets the next code.
    EXPECT_EQ(lista.proximoCodigo(), 6);
    Declaracao& a = *aberta;
    EXPECT_EQ(Pasta(a, 11, a.arvore().posicao(e))->celulaTexto(1, 2), QStringLiteral("100,25"));
    EXPECT_EQ(Pasta(a, 11, a.arvore().posicao(k))->celulaTexto(1, 2), QStringLiteral("50"));
    const TInfComplementares* lidas = Pasta(a, 7)->infComplementares();
    EXPECT_EQ(lidas->texto(1, 2, 1), QStringLiteral("1234,5"));
    EXPECT_EQ(lidas->texto(4, 2, 1), QStringLiteral("99"));
    EXPECT_EQ(lidas->texto(6, 1, 1), QStringLiteral("3"));
    EXPECT_TRUE(Pasta(a, 7)->temValores());
    EXPECT_EQ(Pasta(a, 14, a.arvore().posicao(k))->infComplementares()->texto(2, 1, 4),
              QStringLiteral("8,1"));
    EXPECT_FALSE(a.dadosAlterados());

    // Saving what was read gives the same bytes (apart from the date).
    EXPECT_EQ(SemData(DocumentoDeclaracao(a)), SemData(primeiro));
}

TEST(SecoesDeclaracao, LinhasDoUsuarioDoDemonstrativoSeFecham) {
    Cenario c(false);
    Declaracao& d = *c.declaracao;
    // An amount in the 366 folder: a computed line, recomputed on reading.
    Pasta(d, 4)->defineCelula(1, 2, QStringLiteral("40"), true);
    D& dem = d.demonstrativo();
    ASSERT_TRUE(dem.editaCelula(0, 23, QStringLiteral("Outra A")));
    ASSERT_TRUE(dem.editaCelula(1, 23, QStringLiteral("1,5")));
    ASSERT_TRUE(dem.editaCelula(0, 25, QStringLiteral("Outra B")));
    ASSERT_TRUE(dem.editaCelula(3, 30, QStringLiteral("2")));
    const QString caminho = c.salva();
    const QString xml = QString::fromUtf8(PastaTeste::Le(caminho));
    EXPECT_TRUE(xml.contains(
        QStringLiteral("<Linha><Numero_Ordem>22</Numero_Ordem><Origem_Dado>U</Origem_Dado>"
                       "<Subfuncao>Outra A</Subfuncao><Despesa_Empenhada>1,5</Despesa_Empenhada>"
                       "<Despesa_Liquidada/><Despesa_Paga/></Linha>")))
        << xml.toStdString();

    // A computed line in the file is never read back: its figure comes from the folder.
    QString adulterado = xml;
    adulterado.replace(QStringLiteral("<Subfuncao>366 - Educação de Jovens e Adultos</Subfuncao>"
                                      "<Despesa_Empenhada>40,00</Despesa_Empenhada>"),
                       QStringLiteral("<Subfuncao>366 - Educação de Jovens e Adultos</Subfuncao>"
                                      "<Despesa_Empenhada>999</Despesa_Empenhada>"));
    ASSERT_NE(adulterado, xml);
    PastaTeste outra;
    const QString caminhoAdulterado =
        outra.escreve(QStringLiteral("M520110.xml"), adulterado.toUtf8());

    for (const QString& arquivo : {caminho, caminhoAdulterado}) {
        const auto aberta = c.abre(arquivo);
        ASSERT_TRUE(aberta);
        const D& lido = aberta->demonstrativo();
        EXPECT_EQ(lido.texto(0, 23), QStringLiteral("Outra A"));
        EXPECT_EQ(lido.texto(1, 23), QStringLiteral("1,5"));
        EXPECT_EQ(lido.texto(0, 24), QStringLiteral("Outra B"));
        EXPECT_EQ(lido.texto(3, 25), QStringLiteral("2"));
        EXPECT_EQ(lido.texto(0, 26), QString());
        EXPECT_EQ(lido.valor(1, 16), 40.0);
        EXPECT_EQ(lido.valor(1, D::LinhaTotal), 41.5);
        EXPECT_EQ(lido.valor(3, D::LinhaTotal), 2.0);
    }
}

TEST(SecoesDeclaracao, DadosDoMunicipioLidosAoAbrirEFaltaDaTabelaAvisada) {
    Cenario c(false);
    const QString caminho = c.salva();
    const auto aberta = c.abre(caminho);
    ASSERT_TRUE(aberta);
    EXPECT_EQ(aberta->municipio().populacao, 325544.0);
    EXPECT_EQ(aberta->municipio().matricula(361), 42000);

    // Without the reference table's file the municipality is still chosen and built: the user
    // is told, and the figures read as 0.
    PastaTeste vazia;
    auto m = teste::MetadadosCompletos(c.trabalho);
    m->geral.cdsDadosMuni.vincula(vazia.caminho(QStringLiteral("Dados_Municipio.xml")));
    Declaracao d(*m);
    ASSERT_TRUE(CarregaMunicipios(d, 52));
    InteracaoRoteirizada ui;
    ui.esperaPergunta(QStringLiteral("Você selecionou o Município Anápolis (Goiás)"), Resposta::Sim)
        .esperaPergunta(QStringLiteral("Já existe um arquivo"), Resposta::Sim)
        .esperaPergunta(QStringLiteral("entidade de administração indireta"), Resposta::Nao)
        .esperaMensagem(Icone::Erro, QStringLiteral("Dados_Municipio.xml"))
        .esperaPergunta(QStringLiteral("Deseja importar os dados de receita do VESKA agora?"),
                        Resposta::Nao);
    EXPECT_TRUE(EscolheMunicipio(d, 520110, c.arquivos));
    EXPECT_GT(d.arvore().quantidade(), 0);
    EXPECT_EQ(d.municipio().populacao, 0.0);
}

TEST(SecoesDeclaracao, AberturaLeAdiantadosEstruturaEDadosDoMunicipio) {
    // An open starts reading the figures on a second thread, for the UF the municipality's code
    // starts with, before the file says its UF; fresh metadata, so that none are kept yet.
    Cenario c(false);
    const QByteArray salvo = PastaTeste::Le(c.salva());
    const QByteArray dadosMunicipio =
        "COD_UF:integer\tCOD_MUNI:integer\tNUM_POPU:bcd:12:0\tNUM_FPM:bcd:14:2\t"
        "NUM_ITR:bcd:14:2\tNUM_LC:bcd:14:2\tNUM_FUNDEF:bcd:14:2\tNUM_CP_FUNDEF:bcd:14:2\t"
        "NUM_ICMS:bcd:14:2\tNUM_CIDE:bcd:14:2\n"
        "17\t170110\t999\t0\t0\t0\t0\t0\t0\t0\n"
        "52\t170110\t111\t0\t0\t0\t0\t0\t0\t0\n";
    {
        // A municipality of Goiás (52) whose code starts otherwise gets the figures of its UF.
        QByteArray doc = salvo;
        for (const char* elemento : {"Cod_Muni", "Municipio"}) {
            const QByteArray abre = QByteArray("<") + elemento + ">";
            doc.replace(QByteArray(abre + "520110<"), QByteArray(abre + "170110<"));
        }
        const QString caminho = c.pasta.escreve(QStringLiteral("outro/M170110.xml"), doc);
        auto m = teste::MetadadosCompletos(c.trabalho);
        teste::DefineTabela(m->geral.municipios(QStringLiteral("GO")),
                            "COD_MUNI:integer\tCOD_UF:integer\tNOM_MUNI:string:50\n"
                            "170110\t52\tAnápolis\n");
        teste::DefineTabela(m->geral.cdsDadosMuni, dadosMunicipio.constData());
        std::unique_ptr<Declaracao> aberta;
        InteracaoRoteirizada ui;
        ASSERT_TRUE(AbreDeclaracao(aberta, *m, caminho, c.arquivos));
        EXPECT_EQ(aberta->gerais().codigoMunicipio, 170110);
        EXPECT_EQ(aberta->gerais().codigoUF, 52);
        EXPECT_EQ(aberta->municipio().populacao, 111.0);
    }
    // A table that cannot be read. A reference table does not stop the open: the user is told,
    // as when the municipality is chosen, and the figures read as 0. A folder-structure table,
    // read on that thread too while the file is parsed, still refuses the open, with its reason.
    struct Caso {
        const char* arquivo;
        Tabela& (*tabela)(Metadados&);
        bool abre;
    };
    const Caso casos[] = {
        {"Dados_Municipio.xml", [](Metadados& m) -> Tabela& { return m.geral.cdsDadosMuni; }, true},
        {"ME_Pasta_Item.xml", [](Metadados& m) -> Tabela& { return m.classes.cdsPastaItem; },
         false},
    };
    const QString caminho = c.pasta.escreve(QStringLiteral("outro/M520110.xml"), salvo);
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.arquivo);
        PastaTeste vazia;
        auto m = teste::MetadadosCompletos(c.trabalho);
        k.tabela(*m).vincula(vazia.caminho(QString::fromLatin1(k.arquivo)));
        std::unique_ptr<Declaracao> aberta;
        InteracaoRoteirizada ui;
        ui.esperaMensagem(Icone::Erro, QString::fromLatin1(k.arquivo));
        EXPECT_EQ(AbreDeclaracao(aberta, *m, caminho, c.arquivos), k.abre);
        if (!k.abre) {
            EXPECT_FALSE(aberta);
            continue;
        }
        ASSERT_TRUE(aberta);
        EXPECT_GT(aberta->arvore().quantidade(), 0);
        EXPECT_EQ(aberta->municipio().populacao, 0.0);
        EXPECT_FALSE(aberta->dadosAlterados());
    }
}

TEST(SecoesDeclaracao, InstituicaoForaDoSeuNivelOuSemLugarRecusaOArquivo) {
    struct Caso {
        QByteArray de, para;
        const char* mensagem;
    } casos[] = {
        {"<Instituicao><Nivel>2</Nivel>", "<Instituicao><Nivel>0</Nivel>",
         "A instituição \"Fundação Escola\" do arquivo está no nível 0, mas as instituições "
         "ficam sempre no nível 2"},
        {"<Instituicao><Nivel>2</Nivel>", "<Instituicao><Nivel>1</Nivel>", "está no nível 1"},
        {"<Instituicao><Nivel>2</Nivel>", "<Instituicao><Nivel>3</Nivel>", "está no nível 3"},
        {"<Utiliza_Indireta>S</Utiliza_Indireta>", "<Utiliza_Indireta>N</Utiliza_Indireta>",
         "(Utiliza_Indireta \"N\", Balanco_Consolidado \"N\")"},
        {"<Balanco_Consolidado>N</Balanco_Consolidado>",
         "<Balanco_Consolidado>S</Balanco_Consolidado>",
         "(Utiliza_Indireta \"S\", Balanco_Consolidado \"S\")"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.mensagem);
        // Each used to lose the institution or its folders without a word.
        Cenario c;
        c.instituicao(QStringLiteral("Fundação Escola"), 2);
        QByteArray doc = DocumentoDeclaracao(*c.declaracao);
        ASSERT_TRUE(doc.contains(k.de));
        doc.replace(k.de, k.para);
        const QString caminho = c.pasta.escreve(QStringLiteral("Arquivos_2006/M520110.xml"), doc);
        std::unique_ptr<Declaracao> aberta;
        InteracaoRoteirizada ui;
        ui.esperaMensagem(Icone::Erro, QString::fromUtf8(k.mensagem));
        EXPECT_FALSE(AbreDeclaracao(aberta, *c.metadados, caminho, c.arquivos));
        EXPECT_FALSE(aberta);
    }
}
