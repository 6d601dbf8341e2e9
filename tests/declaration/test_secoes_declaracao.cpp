/*
 * Tests that a declaration with indirect administration is written to the XML document and read
 * back with its institutions, folder cells, supplementary tables and demonstrative lines. The
 * ComInstituicoes fixture builds the declaration, and its NovaVazia gives an empty one of the same
 * shape to read into. The first test writes with DocumentoDeclaracao, reads with LeDeclaracao in
 * the default mode, then saves the read copy and compares it with the original. The second test
 * reads in mode 2, where a scripted interaction answers one question per unknown institution.
 */
#include "FixtureDeclaracao.h"

#include "declaration/ApoioArquivo.h"
#include "declaration/ArquivoDeclaracao.h"
#include "declaration/FluxoDeclaracao.h"
#include "declaration/Municipios.h"
#include "model/DemonstrativoFuncao.h"
#include "model/InfComplementares.h"
#include "model/Instituicao.h"
#include "model/OperacoesInstituicao.h"
#include "model/Pasta.h"

#include "support/InteracaoRoteirizada.h"
#include "support/PastaTeste.h"

#include <QDir>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace tavro;
using teste::InteracaoRoteirizada;
using teste::PastaTeste;
using teste::SemData;

namespace {

// A declaration with indirect administration and three institutions.
struct ComInstituicoes {
    // Owns the temporary folder, so the work folder and anything the metadata puts there go away
    // with the fixture.
    PastaTeste pasta;
    QString trabalho = pasta.caminho(QStringLiteral("trabalho/"));
    std::unique_ptr<Metadados> metadados;
    std::unique_ptr<Declaracao> d;

    // The work folder must exist before MetadadosDeclaracao is given its path. Every institution
    // gets the same CNPJ and level 2, with its code taken from proximoCodigo at the moment it is
    // inserted.
    ComInstituicoes() {
        QDir().mkpath(trabalho);
        metadados = teste::MetadadosDeclaracao(trabalho);
        d = NovaVazia();
        for (const char* nome : {"Fundação Educar", "Autarquia Escolar", "Instituto Municipal"}) {
            auto inst = std::make_unique<TInstituicao>(QString::fromUtf8(nome));
            inst->defineNivel(2);
            inst->defineCodigo(d->instituicoes().proximoCodigo());
            inst->defineCnpj(QStringLiteral("11222333000181"));
            inst->defineResponsavel(QStringLiteral("Responsável ") + QString::fromUtf8(nome));
            InsereInstituicao(d->contextoInstituicoes(), std::move(inst));
        }
    }

    // Both the fixture's declaration and each read target come from here, so a read starts from
    // the same municipality, indirect flag and tree as the saved declaration, but with no
    // institutions.
    std::unique_ptr<Declaracao> NovaVazia() {
        auto nova = std::make_unique<Declaracao>(*metadados);
        CarregaMunicipios(*nova, 52);
        DefineMunicipio(*nova, 520870);
        nova->gerais().usaIndireta = true;
        ConstroiArvore(*nova, true);
        return nova;
    }

    // Scans the tree from the node after institution `indice` up to the next institution node or
    // the end, and returns the first folder there with code `codigo`. It returns nullptr if that
    // institution has no such folder.
    TPasta* pastaDaInstituicao(Declaracao& decl, int indice, int codigo) {
        const TArvore& a = decl.arvore();
        const int inicio = a.posicao(decl.instituicoes().instituicao(indice));
        for (int p = inicio + 1; p < a.quantidade() && a.nodo(p)->tipo() != NodoInstituicao; ++p) {
            if (TPasta* pasta = a.pasta(p); pasta && pasta->codigo() == codigo) {
                return pasta;
            }
        }
        return nullptr;
    }
};

}  // namespace

// Fills a cell in one institution's folder 11, three supplementary-table values and three user
// lines of the demonstrative, then checks the XML and the read-back.
TEST(SecoesDeclaracao, InstituicoesTabelasEDemonstrativoIdaEVolta) {
    ComInstituicoes c;
    TPasta* receita2 = c.pastaDaInstituicao(*c.d, 1, 11);
    ASSERT_NE(receita2, nullptr);
    receita2->carrega();
    receita2->defineCelula(1, 1, QStringLiteral("250"), true);
    // Supplementary tables of the direct class F folder: table 4 exists only for class F.
    TPasta* inf = nullptr;
    // Scans the whole tree and keeps the last folder with code 5.
    for (int p = 0; p < c.d->arvore().quantidade(); ++p) {
        if (TPasta* x = c.d->arvore().pasta(p); x && x->codigo() == 5) {
            inf = x;
        }
    }
    ASSERT_NE(inf, nullptr);
    inf->defineTextoInfComp(1, 2, 1, QStringLiteral("12,5"));
    inf->defineTextoInfComp(4, 2, 1, QStringLiteral("99"));
    inf->defineTextoInfComp(6, 1, 1, QStringLiteral("7"));
    // User lines of the demonstrative at rows 23, 25 and 30 close up on reading.
    TDemonstrativoFuncao& dem = c.d->demonstrativo();
    dem.defineTexto(0, 23, QStringLiteral("999 - Outra"));
    dem.defineTexto(1, 23, QStringLiteral("10"));
    dem.defineTexto(0, 25, QStringLiteral("998 - Mais uma"));
    dem.defineTexto(0, 30, QStringLiteral("997 - Última"));
    dem.defineTexto(3, 30, QStringLiteral("3,5"));

    const QByteArray doc = DocumentoDeclaracao(*c.d);
    const QString xml = QString::fromUtf8(doc);
    EXPECT_TRUE(xml.contains(
        QStringLiteral("<Instituicao><Nivel>2</Nivel><Codigo>3</Codigo><Nome>Autarquia "
                       "Escolar</Nome><CNPJ>11222333000181</CNPJ>")));
    EXPECT_TRUE(
        xml.contains(QStringLiteral("<Idn_Dire_Indi>I</Idn_Dire_Indi><Cod_Inst>3</"
                                    "Cod_Inst><Nom_Inst>Autarquia Escolar</Nom_Inst>")));
    EXPECT_TRUE(
        xml.contains(QStringLiteral("<Val_Rest_Insc_Sem_Disp>12,5</Val_Rest_Insc_Sem_Disp>")));
    // Either form is accepted, so the test does not depend on how an empty value is written.
    EXPECT_TRUE(xml.contains(QStringLiteral("<Val_Repa_MDE/>")) ||
                xml.contains(QStringLiteral("<Val_Repa_MDE>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<Val_Recu_Acum_Fund>99</Val_Recu_Acum_Fund>")));
    EXPECT_TRUE(xml.contains(
        QStringLiteral("<Origem_Dado>U</Origem_Dado><Subfuncao>997 - Última</Subfuncao>")));

    // Read into a fresh declaration with the same shape and no institution: mode 1 creates them.
    auto lida = c.NovaVazia();
    // In the default mode, the three institutions missing from `lida` are created from the
    // document.
    LeDeclaracao(*lida, doc, QStringLiteral("mem"), SelecaoLeitura{});
    ASSERT_EQ(lida->instituicoes().quantidade(), 3);
    EXPECT_EQ(lida->instituicoes().instituicao(1)->nome(), QStringLiteral("Autarquia Escolar"));
    EXPECT_EQ(lida->instituicoes().instituicao(1)->codigo(), 3);
    EXPECT_EQ(c.pastaDaInstituicao(*lida, 1, 11)->celulaTexto(1, 1), QStringLiteral("250"));
    EXPECT_FALSE(
        c.pastaDaInstituicao(*lida, 0, 11)->temValores());  // the other institutions untouched
    const TDemonstrativoFuncao& d2 = lida->demonstrativo();
    // Rows 23, 25 and 30 are read back as 23, 24 and 25, so the gap rows vanish. The old row 30
    // stays empty, and its column-3 value moves with it to row 25.
    EXPECT_EQ(d2.texto(0, 23), QStringLiteral("999 - Outra"));
    EXPECT_EQ(d2.texto(0, 24), QStringLiteral("998 - Mais uma"));
    EXPECT_EQ(d2.texto(0, 25), QStringLiteral("997 - Última"));
    EXPECT_EQ(d2.texto(3, 25), QStringLiteral("3,5"));
    EXPECT_TRUE(d2.texto(0, 30).isEmpty());
    // Both declarations are recalculated before they are saved, so the comparison sees computed
    // values on both sides.
    lida->demonstrativo().calcula(lida->arvore());
    c.d->demonstrativo().calcula(c.d->arvore());
    // Saving the read declaration gives the document back, lines closed up included.
    auto normaliza = [](QString x) {
        return x.remove(QRegularExpression(QStringLiteral(
            "<Despesas_Consolidadas_por_Subfuncao>.*</Despesas_Consolidadas_por_Subfuncao>")));
    };
    EXPECT_EQ(normaliza(SemData(DocumentoDeclaracao(*lida))),
              normaliza(SemData(DocumentoDeclaracao(*c.d))));
}

// Sim takes in Fundação Educar, and NaoParaTodos refuses Autarquia Escolar along with any question
// after it, so Instituto Municipal is never asked about and only one institution is added.
TEST(SecoesDeclaracao, InstituicoesPerguntadasUmaAUma) {
    ComInstituicoes c;
    const QByteArray doc = DocumentoDeclaracao(*c.d);
    auto lida = c.NovaVazia();
    SelecaoLeitura s;
    s.modoInstituicoes = 2;
    InteracaoRoteirizada ui;
    ui.esperaPergunta(QStringLiteral("A instituição de administração indireta Fundação Educar, com "
                                     "o CNPJ 11.222.333/0001-81, "
                                     "não está cadastrada. Deseja incorporá-la?"),
                      Resposta::Sim)
        .esperaPergunta(QStringLiteral("Autarquia Escolar"), Resposta::NaoParaTodos);
    LeDeclaracao(*lida, doc, QStringLiteral("mem"), s);
    ASSERT_EQ(lida->instituicoes().quantidade(), 1);
    EXPECT_EQ(lida->instituicoes().instituicao(0)->nome(), QStringLiteral("Fundação Educar"));
}
