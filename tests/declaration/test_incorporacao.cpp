// Incorporating another declaration file of the same municipality: what each part replaces, the
// refusals that change nothing, and the question about the file's unknown institutions.

#include "declaration/ApoioArquivo.h"
#include "declaration/CenarioCompleto.h"

#include "declaration/IncorporarDados.h"
#include "model/InfComplementares.h"
#include "model/Pasta.h"

#include "support/InteracaoRoteirizada.h"
#include "support/PastaTeste.h"

#include <gtest/gtest.h>

using namespace tavro;
using teste::CenarioCompleto;
using teste::InteracaoRoteirizada;
using teste::PastaConstruida;
using teste::PastaTeste;
using teste::TextoDeclaracao;

namespace {

const QString Incorporados = QStringLiteral("Os dados do arquivo selecionado foram incorporados.");

// Every part filled, with amounts that start at `base`: direct revenue (folders 1 and 6), direct
// expense (4 and 5), the direct supplementary folder 7, the institution "Fundação Escola" with
// revenue 11, expense 13 and supplementary 14, a free line of the demonstrative and the limits
// justification.
void Preenche(CenarioCompleto& c, Declaracao& d, int base) {
    // Amount n as text, base + n with ",25": with base 100 and n = 1 it gives "101,25", with base
    // 500 and n = 3 it gives "503,25".
    auto v = [base](int n) -> QString { return QString::number(base + n) + QStringLiteral(",25"); };
    PastaConstruida(d, 1)->defineCelula(1, 2, v(1), true);
    PastaConstruida(d, 6)->defineCelula(0, 3, v(2), true);
    PastaConstruida(d, 4)->defineCelula(1, 2, v(3), true);
    PastaConstruida(d, 5)->defineCelula(3, 4, v(4), true);
    PastaConstruida(d, 7)->defineTextoInfComp(1, 2, 1, v(5));
    // The institution is created in d with code 2. Its folders are searched from its own tree
    // position pe.
    TInstituicao* escola = c.instituicao(QStringLiteral("Fundação Escola"), 2, &d);
    const int pe = d.arvore().posicao(escola);
    PastaConstruida(d, 11, pe)->defineCelula(1, 2, v(6), true);
    PastaConstruida(d, 13, pe)->defineCelula(2, 2, v(7), true);
    PastaConstruida(d, 14, pe)->defineTextoInfComp(2, 1, 4, v(8));
    d.demonstrativo().defineTexto(0, TDemonstrativoFuncao::PrimeiraLinhaLivre,
                                  QStringLiteral("999 - Outra ") + QString::number(base));
    d.demonstrativo().defineTexto(1, TDemonstrativoFuncao::PrimeiraLinhaLivre, v(9));
    d.gerais().limites = {1,
                          QStringLiteral("Justificativa ") + QString::number(base),
                          QStringLiteral("Fulano"),
                          QStringLiteral("12345678909"),
                          QStringLiteral("6233330000"),
                          QStringLiteral("Contador")};
    // The demonstrative is recalculated after filling, so its totals are part of what is saved and
    // compared.
    d.demonstrativo().calcula(d.arvore());
}

// Only the direct revenue flag is set.
PartesIncorporacao SoReceitaDireta() {
    PartesIncorporacao p;
    p.receitaDireta = true;
    return p;
}

// The part chooser always returns the given answer. nullopt is how the tests stand for a cancelled
// selection dialog.
EscolhePartes Responde(std::optional<PartesIncorporacao> partes) {
    return [partes] { return partes; };
}

}  // namespace

TEST(Incorporacao, TudoNumaDeclaracaoVaziaDaOMesmoArquivoSalvoMenosAData) {
    CenarioCompleto c;
    Preenche(c, *c.declaracao, 100);
    c.instituicao(QStringLiteral("Autarquia Creche"), 5);
    PastaConstruida(*c.declaracao, 11,
                    c.declaracao->arvore().posicao(c.declaracao->instituicoes().instituicao(1)))
        ->defineCelula(0, 3, QStringLiteral("7"), true);
    const QString arquivo = c.salva();

    std::unique_ptr<Declaracao> vazia = c.novaDeclaracao();
    // Marked as saved, so no unsaved-data question comes before the file is chosen.
    vazia->defineDadosAlterados(false);
    {
        InteracaoRoteirizada ui;
        ui.esperaAbrir(arquivo)
            .esperaPergunta(QStringLiteral("A instituição de administração indireta Fundação "
                                           "Escola, com o CNPJ 11.222.333/0001-81, não está "
                                           "cadastrada. Deseja incorporá-la?"),
                            Resposta::SimParaTodos)
            .esperaAviso(Incorporados);
        ASSERT_TRUE(IncorporaDados(*vazia, Responde(PartesIncorporacao::Todas())));
    }
    EXPECT_TRUE(vazia->dadosAlterados());
    // The declaration that received everything must serialize to the saved file's content, dates
    // left out.
    EXPECT_EQ(TextoDeclaracao(*vazia), teste::SemData(PastaTeste::Le(arquivo)));
}

TEST(Incorporacao, SoReceitaDiretaTrocaApenasAsPlanilhasDeReceitaDaAdministracaoDireta) {
    CenarioCompleto c;
    Preenche(c, *c.declaracao, 100);
    const QString arquivo = c.salva();

    std::unique_ptr<Declaracao> alvo = c.novaDeclaracao();
    Declaracao& d = *alvo;
    // The target has the same structure with amounts from 500, so each checked cell shows whether
    // it came from the file (10x) or stayed (50x).
    Preenche(c, d, 500);
    // A revenue cell the file leaves empty is emptied: the folder takes the file's content.
    PastaConstruida(d, 1)->defineCelula(0, 3, QStringLiteral("3"), true);
    const QString antes = TextoDeclaracao(d);
    d.defineDadosAlterados(false);
    {
        InteracaoRoteirizada ui;
        ui.esperaAbrir(arquivo).esperaAviso(Incorporados);
        ASSERT_TRUE(IncorporaDados(d, Responde(SoReceitaDireta())));
    }
    // Folders 1 and 6 take the file's values. Folders 4, 5 and 7, the institution's folders and
    // the justification keep the target's values.
    EXPECT_EQ(PastaConstruida(d, 1)->celulaTexto(1, 2), QStringLiteral("101,25"));
    EXPECT_EQ(PastaConstruida(d, 1)->celulaTexto(0, 3), QString());
    EXPECT_EQ(PastaConstruida(d, 6)->celulaTexto(0, 3), QStringLiteral("102,25"));
    EXPECT_EQ(PastaConstruida(d, 4)->celulaTexto(1, 2), QStringLiteral("503,25"));
    EXPECT_EQ(PastaConstruida(d, 5)->celulaTexto(3, 4), QStringLiteral("504,25"));
    EXPECT_EQ(PastaConstruida(d, 7)->infComplementares()->texto(1, 2, 1), QStringLiteral("505,25"));
    const int pe = d.arvore().posicao(d.instituicoes().instituicao(0));
    EXPECT_EQ(PastaConstruida(d, 11, pe)->celulaTexto(1, 2), QStringLiteral("506,25"));
    EXPECT_EQ(PastaConstruida(d, 13, pe)->celulaTexto(2, 2), QStringLiteral("507,25"));
    EXPECT_EQ(d.gerais().limites.texto, QStringLiteral("Justificativa 500"));
    // The user's free lines of the demonstrative are not lost with another part.
    EXPECT_EQ(d.demonstrativo().texto(0, TDemonstrativoFuncao::PrimeiraLinhaLivre),
              QStringLiteral("999 - Outra 500"));
    EXPECT_EQ(d.instituicoes().quantidade(), 1);
    EXPECT_NE(TextoDeclaracao(d), antes);
    EXPECT_TRUE(d.dadosAlterados());

    // With every part the file's values replace all of them.
    {
        // The first incorporation left unsaved data, so the unsaved-data question comes first and
        // is answered Sim.
        InteracaoRoteirizada ui;
        ui.esperaPergunta(QStringLiteral("Há dados não salvos."), Resposta::Sim)
            .esperaAbrir(arquivo)
            .esperaAviso(Incorporados);
        ASSERT_TRUE(IncorporaDados(d, Responde(PartesIncorporacao::Todas())));
    }
    EXPECT_EQ(TextoDeclaracao(d), teste::SemData(PastaTeste::Le(arquivo)));
}

// Each refusal is told, and nothing in the open declaration changes.
TEST(Incorporacao, RecusasNaoAlteramADeclaracao) {
    CenarioCompleto c;
    Preenche(c, *c.declaracao, 100);
    c.instituicao(QStringLiteral("Outra Autarquia"), 7);
    const QString arquivo = c.salva();
    const QByteArray original = PastaTeste::Le(arquivo);

    struct Caso {
        const char* de;
        const char* para;
        QString mensagem;
    };
    // Each case replaces one fragment of the saved XML and names the error message expected. The
    // fragments are checked against the file's raw bytes.
    const Caso casos[] = {
        {"<Municipio>520110</Municipio>", "<Municipio></Municipio>",
         QStringLiteral("O arquivo selecionado não é do TAVRO Municipal.")},
        {"<Num_Ano>2006</Num_Ano>", "<Num_Ano>2005</Num_Ano>",
         QStringLiteral("Você está tentando abrir um arquivo do TAVRO 2005/6. Este arquivo não "
                        "corresponde à esta versão do TAVRO.")},
        {"<Num_Peri>6</Num_Peri>", "<Num_Peri>5</Num_Peri>",
         QStringLiteral("Você está tentando abrir um arquivo do TAVRO 2006/5.")},
        {"<Municipio>520110</Municipio>", "<Municipio>520870</Municipio>",
         QStringLiteral("Impossível incorporar os dados do arquivo selecionado, pois o arquivo "
                        "pertence ao município Goiás/Goiânia.")},
        {"<UF>52</UF>", "<UF>53</UF>",
         QStringLiteral("pois o arquivo pertence ao município Distrito Federal/")},
        {"<VersaoTavro>", "<VersaoTavro>9.", QStringLiteral("versão mais nova do TAVRO")},
        // Parses and passes the checks, but breaks the reading rules half-way through.
        {"<Cod_Past>13</Cod_Past>", "<Cod_Past>x</Cod_Past>",
         QStringLiteral("Não foi possível incorporar o arquivo")},
        {"</Dados_Gerais>", "", QStringLiteral("O arquivo selecionado não é do TAVRO Municipal.")},
    };

    // One target serves all cases, since a refusal must change nothing and the same "antes"
    // applies to every case. It is marked as saved so no unsaved-data question comes first.
    std::unique_ptr<Declaracao> alvo = c.novaDeclaracao();
    Declaracao& d = *alvo;
    Preenche(c, d, 500);
    d.defineDadosAlterados(false);
    const QString antes = TextoDeclaracao(d);
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.para);
        QByteArray conteudo = original;
        // Asserted first, so a case whose fragment is missing fails instead of incorporating an
        // unchanged file.
        ASSERT_TRUE(conteudo.contains(caso.de));
        conteudo.replace(caso.de, caso.para);
        // Each case writes over the same outro.xml in the test folder.
        const QString outro = c.pasta.escreve(QStringLiteral("outro.xml"), conteudo);
        InteracaoRoteirizada ui;
        ui.esperaAbrir(outro).esperaMensagem(Icone::Erro, caso.mensagem);
        EXPECT_FALSE(IncorporaDados(d, Responde(PartesIncorporacao::Todas())));
        EXPECT_EQ(TextoDeclaracao(d), antes);
        EXPECT_FALSE(d.dadosAlterados());
        // The file's institution is not created either.
        EXPECT_EQ(d.instituicoes().quantidade(), 1);
    }
}

TEST(Incorporacao, DesistenciasNaoAlteramADeclaracao) {
    CenarioCompleto c;
    Preenche(c, *c.declaracao, 100);
    const QString arquivo = c.salva();
    std::unique_ptr<Declaracao> alvo = c.novaDeclaracao();
    Declaracao& d = *alvo;
    Preenche(c, d, 500);
    const QString antes = TextoDeclaracao(d);
    {
        // d still has unsaved data from Preenche. Answering Nao ends before any file dialog.
        InteracaoRoteirizada ui;  // unsaved data: No ends before the file is chosen
        ui.esperaPergunta(QStringLiteral("Há dados não salvos. É aconselhável que você salve seus "
                                         "dados antes de executar esta ação. Deseja continuar "
                                         "sem salvar?"),
                          Resposta::Nao);
        EXPECT_FALSE(IncorporaDados(d, Responde(PartesIncorporacao::Todas())));
    }
    // Marked as saved, so the next two cases reach the file choice without the question.
    d.defineDadosAlterados(false);
    {
        InteracaoRoteirizada ui;  // no file chosen
        ui.esperaAbrir(QString());
        EXPECT_FALSE(IncorporaDados(d, Responde(PartesIncorporacao::Todas())));
    }
    {
        InteracaoRoteirizada ui;  // the selection dialog cancelled
        ui.esperaAbrir(arquivo);
        EXPECT_FALSE(IncorporaDados(d, Responde(std::nullopt)));
    }
    EXPECT_EQ(TextoDeclaracao(d), antes);
    EXPECT_FALSE(d.dadosAlterados());
}

// The four answers to the question about each institution the declaration lacks: Yes and No
// decide one, "Sim para todos" and "Não para todos" the rest without asking again. An institution
// the declaration has under another letter case is matched without a question.
TEST(Incorporacao, QuatroRespostasSobreInstituicoesNovas) {
    // The file has "Fundação Escola" with code 2 and Autarquias A to D with codes 3 to 6. Each has
    // k + 10 in cell (1,2) of folder 11.
    CenarioCompleto c;
    Declaracao& fonte = *c.declaracao;
    const QStringList nomes = {QStringLiteral("Fundação Escola"), QStringLiteral("Autarquia A"),
                               QStringLiteral("Autarquia B"), QStringLiteral("Autarquia C"),
                               QStringLiteral("Autarquia D")};
    for (int k = 0; k < nomes.size(); ++k) {
        TInstituicao* i = c.instituicao(nomes[k], k + 2);
        PastaConstruida(fonte, 11, fonte.arvore().posicao(i))
            ->defineCelula(1, 2, QString::number(k + 10), true);
    }
    const QString arquivo = c.salva();

    struct Caso {
        std::vector<Resposta> respostas;  // for A, B, C, D while asked
        QStringList criadas;
    };
    using R = Resposta;
    const Caso casos[] = {
        {{R::Sim, R::Nao, R::Sim, R::Nao},
         {QStringLiteral("Autarquia A"), QStringLiteral("Autarquia C")}},
        {{R::Nao, R::SimParaTodos},
         {QStringLiteral("Autarquia B"), QStringLiteral("Autarquia C"),
          QStringLiteral("Autarquia D")}},
        {{R::Sim, R::NaoParaTodos}, {QStringLiteral("Autarquia A")}},
        {{R::NaoParaTodos}, {}},
    };
    for (const Caso& caso : casos) {
        std::unique_ptr<Declaracao> alvo = c.novaDeclaracao();
        Declaracao& d = *alvo;
        // The target already has the first institution in upper case and with code 9. It is
        // matched without a question, so the questions start with Autarquia A, which is nomes[1].
        c.instituicao(QStringLiteral("FUNDAÇÃO ESCOLA"), 9, &d);
        d.defineDadosAlterados(false);
        {
            InteracaoRoteirizada ui;
            ui.esperaAbrir(arquivo);
            for (size_t k = 0; k < caso.respostas.size(); ++k) {
                ui.esperaPergunta(QStringLiteral("indireta %1, com o CNPJ").arg(nomes[int(k) + 1]),
                                  caso.respostas[k]);
            }
            ui.esperaAviso(Incorporados);
            // Only the indirect revenue is incorporated.
            PartesIncorporacao receita;
            receita.receitaIndireta = true;
            ASSERT_TRUE(IncorporaDados(d, Responde(receita)));
        }
        QStringList criadas;
        // Created institutions are listed from index 1, since index 0 is the matched one.
        for (int k = 1; k < d.instituicoes().quantidade(); ++k) {
            criadas << d.instituicoes().instituicao(k)->nome();
        }
        EXPECT_EQ(criadas, caso.criadas);
        // Every institution kept took its own folder's content from the file: the matched one
        // the first file institution's, a created one its namesake's.
        for (int k = 0; k < d.instituicoes().quantidade(); ++k) {
            const TInstituicao* i = d.instituicoes().instituicao(k);
            // For index 0 the expected value comes from the file's first institution, so "10". For
            // the others it comes from the name's position in nomes: Autarquia C, at 3, must read
            // "13".
            const int noArquivo = k == 0 ? 0 : static_cast<int>(nomes.indexOf(i->nome()));
            EXPECT_EQ(PastaConstruida(d, 11, d.arvore().posicao(i))->celulaTexto(1, 2),
                      QString::number(noArquivo + 10))
                << i->nome().toStdString();
        }
        // The matched institution keeps its own code.
        EXPECT_EQ(d.instituicoes().instituicao(0)->codigo(), 9);
    }
}

// A declaration whose balance consolidates the institutions has no place for them: their data
// are reported as not incorporated, without asking about each one; the rest comes in.
TEST(Incorporacao, InstituicoesSemLugarNaDeclaracaoSaoAvisadas) {
    CenarioCompleto c;
    Preenche(c, *c.declaracao, 100);
    const QString arquivo = c.salva();
    // novaDeclaracao(false) gives a declaration without a place for institutions. Their data are
    // reported in one warning instead of one question each.
    std::unique_ptr<Declaracao> alvo = c.novaDeclaracao(false);
    Declaracao& d = *alvo;
    d.defineDadosAlterados(false);
    {
        InteracaoRoteirizada ui;
        ui.esperaAbrir(arquivo)
            .esperaMensagem(Icone::Aviso, QStringLiteral("Fundação Escola"))
            .esperaAviso(Incorporados);
        ASSERT_TRUE(IncorporaDados(d, Responde(PartesIncorporacao::Todas())));
        // Entry 1 of the recorded interactions is the warning that follows the file choice, and it
        // must give the reason.
        EXPECT_TRUE(ui.registros().at(1).texto.contains(
            QStringLiteral("não tem administração indireta com balanço próprio")))
            << ui.registros().at(1).texto.toStdString();
    }
    // No institution is created, but the direct revenue still comes in.
    EXPECT_EQ(d.instituicoes().quantidade(), 0);
    EXPECT_EQ(PastaConstruida(d, 1)->celulaTexto(1, 2), QStringLiteral("101,25"));
}
