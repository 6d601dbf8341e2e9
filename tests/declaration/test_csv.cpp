// The spreadsheets to a CSV file and back: the layout of the export, the way back giving the same
// declaration, the lines an import refuses (nothing of a refused file is applied), the scope, and
// the institution lines.

#include "declaration/ApoioArquivo.h"
#include "declaration/CenarioCompleto.h"
#include "declaration/MetadadosCompletos.h"

#include "base/TextoWindows1252.h"
#include "declaration/ExportacaoCsv.h"
#include "declaration/ImportacaoCsv.h"
#include "model/Centavos.h"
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

EscolheEscopo Escopo(std::optional<EscopoArvore> escopo) {
    return [escopo](const QString&) { return escopo; };
}

// Amounts in the direct revenue folder 1, the direct expense folder 5 and, when given, the
// revenue folder 11 of `instituicao`.
void Preenche(Declaracao& d, const TInstituicao* instituicao = nullptr) {
    PastaConstruida(d, 1)->defineCelula(1, 2, QStringLiteral("1000,5"), true);
    PastaConstruida(d, 1)->defineCelula(0, 3, QStringLiteral("-7"), true);
    PastaConstruida(d, 5)->defineCelula(3, 4, QStringLiteral("12,34"), true);
    if (instituicao != nullptr) {
        PastaConstruida(d, 11, d.arvore().posicao(instituicao))
            ->defineCelula(1, 2, QStringLiteral("55"), true);
    }
}

// Runs "Importar dados de arquivo CSV" on `texto` (written as Windows-1252) for the scope, with
// the messages expected by `espera`.
bool Importa(CenarioCompleto& c, Declaracao& d, const QString& texto, EscopoArvore escopo,
             int selecionado, const std::function<void(InteracaoRoteirizada&)>& espera) {
    const QString arquivo = c.pasta.escreve(QStringLiteral("entrada.csv"), ParaWindows1252(texto));
    InteracaoRoteirizada ui;
    ui.esperaAbrir(arquivo);
    espera(ui);
    return ImportaCSV(d, selecionado, Escopo(escopo));
}

}  // namespace

TEST(ExportacaoCsv, UmaPlanilhaComCaminhoCabecalhoLinhasETotais) {
    CenarioCompleto c(false);
    Declaracao& d = *c.declaracao;
    Preenche(d);
    const QString esperado = QStringLiteral(
        "T;Dados Gerais \\ Administração Direta \\ Receitas\r\n"
        "T;Cod. Instituição;Cód. Planilha;Código;Descrição;Previsão Atualizada 2006;"
        "Receita Realizada 2006\r\n"
        "V;1;1;4.10.00.00.00.00;RECEITAS CORRENTES;-7,00;1000,50\r\n"
        "V;1;1;4.17.00.00.00.00;TRANSFERÊNCIAS CORRENTES;-7,00;1000,50\r\n"
        "V;1;1;4.17.24.01.00.00;FUNDEF;;1000,5\r\n"
        "V;1;1;4.17.24.02.00.00;COMPLEMENTAÇÃO;-7;\r\n"
        // The total is row 1 less row 3 in these metadata.
        "T;1;1;TOTAL DA RECEITA;TOTAL DA RECEITA;-7,00;0,00\r\n");
    EXPECT_EQ(TextoExportacaoCsv(d, teste::PosCompletaReceitas), esperado);

    // Written in the ANSI code page, replacing a file there only after the question.
    const QString arquivo = c.pasta.escreve(QStringLiteral("M520110.csv"), "antigo");
    InteracaoRoteirizada ui;
    ui.esperaSalvar(arquivo.left(arquivo.size() - 4))
        .esperaPergunta(QStringLiteral("O local de destino já possui um arquivo chamado ") +
                            arquivo + QStringLiteral(". Deseja substituí-lo?"),
                        Resposta::Sim)
        .esperaMensagem(Icone::Informacao, QStringLiteral("Exportação terminada com sucesso."));
    ASSERT_TRUE(ExportaCSV(d, teste::PosCompletaReceitas, Escopo(EscopoArvore::Selecionado)));
    const QByteArray bytes = PastaTeste::Le(arquivo);
    EXPECT_TRUE(bytes.startsWith("T;Dados Gerais \\ Administra\xE7\xE3o Direta")) << bytes.data();
    EXPECT_EQ(bytes.size(), esperado.size());

    // A file that cannot be written: the failure is told, never a success.
    InteracaoRoteirizada falha;
    falha.esperaSalvar(c.pasta.caminho(QStringLiteral("nao/existe/M520110.csv")))
        .esperaMensagem(Icone::Informacao,
                        QStringLiteral("Houve uma falha na exportação das planilhas (Erro 7). "
                                       "\n\rCaso este erro persista por favor entre em contato "
                                       "com a equipe de suporte do TAVRO."));
    EXPECT_FALSE(ExportaCSV(d, teste::PosCompletaReceitas, Escopo(EscopoArvore::Tudo)));
}

TEST(ExportacaoCsv, TudoComInstituicoesUmaLinhaDeCaminhoPorNo) {
    CenarioCompleto c;
    Declaracao& d = *c.declaracao;
    TInstituicao* escola = c.instituicao(QStringLiteral("Fundação Escola"), 2);
    c.instituicao(QStringLiteral("Autarquia; Creche"), 5);
    Preenche(d, escola);
    const QStringList linhas =
        TextoExportacaoCsv(d, 0).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_GE(linhas.size(), 3);
    EXPECT_EQ(linhas[0], QStringLiteral("I;2;11222333000181;Fundação Escola"));
    // The name is the last field: it is kept whole, ";" and all.
    EXPECT_EQ(linhas[1], QStringLiteral("I;5;11222333000181;Autarquia; Creche"));
    int caminhos = 0;
    for (const QString& l : linhas) {
        caminhos += l.startsWith(QLatin1String("T;Dados Gerais")) ? 1 : 0;
    }
    EXPECT_EQ(caminhos, d.arvore().quantidade());
    EXPECT_TRUE(linhas.contains(QStringLiteral("V;2;11;4.17.24.01.00.00;FUNDEF;;55")));
    EXPECT_TRUE(linhas.contains(
        QStringLiteral("T;Dados Gerais \\ Administração Indireta \\ Fundação Escola \\ Receitas")));

    // From an institution's folder: only that institution's line.
    const int receitasEscola = d.arvore().posicao(escola) + 1;
    EXPECT_TRUE(TextoExportacaoCsv(d, receitasEscola)
                    .startsWith(QStringLiteral("I;2;11222333000181;Fundação Escola\r\nT;")));
}

// Exported, changed and imported back: the declaration is again what was exported.
TEST(ImportacaoCsv, IdaEVoltaDaAMesmaDeclaracao) {
    CenarioCompleto c;
    Declaracao& d = *c.declaracao;
    TInstituicao* escola = c.instituicao(QStringLiteral("Fundação Escola"), 2);
    c.instituicao(QStringLiteral("Autarquia Creche"), 5);
    Preenche(d, escola);
    PastaConstruida(d, 4)->defineCelula(0, 2, QStringLiteral("0,01"), true);
    const QString antes = TextoDeclaracao(d);
    const QString texto = TextoExportacaoCsv(d, 0);

    PastaConstruida(d, 1)->defineCelula(1, 2, QStringLiteral("3"), true);
    PastaConstruida(d, 6)->defineCelula(1, 3, QStringLiteral("4"), true);
    PastaConstruida(d, 13, d.arvore().posicao(escola))
        ->defineCelula(0, 4, QStringLiteral("5"), true);
    ASSERT_NE(TextoDeclaracao(d), antes);
    d.defineDadosAlterados(false);
    ASSERT_TRUE(Importa(c, d, texto, EscopoArvore::Tudo, 0, [](InteracaoRoteirizada& ui) {
        ui.esperaMensagem(Icone::Informacao, QStringLiteral("Dados importados."));
    }));
    EXPECT_EQ(TextoDeclaracao(d), antes);
    EXPECT_TRUE(d.dadosAlterados());

    // Into a new declaration: the institutions come from the "I" lines, the amounts follow.
    std::unique_ptr<Declaracao> nova = c.novaDeclaracao();
    ASSERT_TRUE(Importa(c, *nova, texto, EscopoArvore::Tudo, 0, [](InteracaoRoteirizada& ui) {
        ui.esperaMensagem(Icone::Informacao, QStringLiteral("Dados importados."));
    }));
    ASSERT_EQ(nova->instituicoes().quantidade(), 2);
    const TInstituicao* creche = nova->instituicoes().instituicao(1);
    EXPECT_EQ(creche->nome(), QStringLiteral("Autarquia Creche"));
    EXPECT_EQ(creche->codigo(), 5);
    EXPECT_EQ(creche->cnpj(), QStringLiteral("11222333000181"));
    const TInstituicao* novaEscola = nova->instituicoes().instituicao(0);
    EXPECT_EQ(PastaConstruida(*nova, 11, nova->arvore().posicao(novaEscola))->celulaTexto(1, 2),
              QStringLiteral("55"));
    EXPECT_EQ(PastaConstruida(*nova, 1)->celulaTexto(1, 2), QStringLiteral("1000,5"));
    EXPECT_EQ(PastaConstruida(*nova, 4)->celulaTexto(0, 2), QStringLiteral("0,01"));
}

// A line that does not fit refuses the whole file with its line number; nothing is applied,
// not even the lines before it or the institutions of the file.
TEST(ImportacaoCsv, LinhaQueNaoCabeRecusaOArquivoInteiro) {
    CenarioCompleto c;
    Declaracao& d = *c.declaracao;
    TInstituicao* escola = c.instituicao(QStringLiteral("Fundação Escola"), 2);
    Preenche(d, escola);
    d.defineDadosAlterados(false);
    const QString antes = TextoDeclaracao(d);
    const QString inicio = QStringLiteral(
        "I;4;11222333000181;Nova Autarquia\r\n"
        "T;Dados Gerais \\ Administração Direta \\ Receitas\r\n"
        "V;1;1;4.17.24.01.00.00;FUNDEF;1;2\r\n");
    struct Caso {
        QString linha;
        QString problema;
    };
    const Caso casos[] = {
        {QStringLiteral("V;1;99;4.17.24.01.00.00;x;1"),
         QStringLiteral("a planilha de código 99 não existe na administração direta")},
        {QStringLiteral("V;1;1;4.99.00.00.00.00;x;1"), QStringLiteral("a conta 4.99.00.00.00.00")},
        {QStringLiteral("V;1;1;4.17.24.02.00.00;x;1;2;3"),
         QStringLiteral("há mais valores do que as 2 colunas da planilha \"Receitas\"")},
        {QStringLiteral("V;1;1;4.17.24.02.00.00;x;1;dez"), QStringLiteral("'dez' não é um valor")},
        {QStringLiteral("V;1;1;4.17.24.02.00.00;x;12345678901234"),
         QStringLiteral("'12345678901234' não é um valor")},
        {QStringLiteral("V;1;1;4.17.24.02.00.00;x;1,2,3"), QStringLiteral("'1,2,3' não é")},
        {QStringLiteral("V;um;1;4.17.24.02.00.00;x;1"),
         QStringLiteral("o código de instituição \"um\" não é um número inteiro")},
        {QStringLiteral("V;3;11;4.17.24.02.00.00;x;1"),
         QStringLiteral("não há instituição de código 3")},
        {QStringLiteral("V;1;1;4.17.24.01.00.00;x;1"),
         QStringLiteral("a conta 4.17.24.01.00.00 aparece mais vezes")},
        {QStringLiteral("X;1;1"), QStringLiteral("o tipo de registro \"X\" não existe")},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.linha.toStdString());
        EXPECT_FALSE(Importa(c, d, inicio + caso.linha + QStringLiteral("\r\n"), EscopoArvore::Tudo,
                             0, [&](InteracaoRoteirizada& ui) {
                                 ui.esperaMensagem(Icone::Erro,
                                                   QStringLiteral("linha 4: ") + caso.problema);
                             }));
        EXPECT_EQ(TextoDeclaracao(d), antes);
        EXPECT_FALSE(d.dadosAlterados());
        EXPECT_EQ(d.instituicoes().quantidade(), 1);
    }
    // The message says the file was not imported and that nothing changed.
    try {
        LeImportacaoCsv(d, inicio + QStringLiteral("V;1;77;a;b\r\nV;1;1;4.99;x\r\n"), 0);
        ADD_FAILURE();
    } catch (const ECsvRecusado& e) {
        EXPECT_EQ(e.problemas(),
                  QStringList({QStringLiteral("linha 4: a planilha de código 77 não existe na "
                                              "administração direta"),
                               QStringLiteral("linha 5: a conta 4.99 não existe na planilha "
                                              "\"Receitas\"")}));
    }
}

TEST(ImportacaoCsv, ValorComMaisCasasArredondadoEAvisado) {
    CenarioCompleto c(false);
    Declaracao& d = *c.declaracao;
    ASSERT_TRUE(Importa(c, d, QStringLiteral("V;1;1;4.17.24.01.00.00;FUNDEF;10,125;1.234,5\r\n"),
                        EscopoArvore::Tudo, 0, [](InteracaoRoteirizada& ui) {
                            ui.esperaMensagem(Icone::Aviso, QStringLiteral("arredondado"))
                                .esperaMensagem(Icone::Informacao,
                                                QStringLiteral("Dados importados."));
                        }));
    EXPECT_EQ(PastaConstruida(d, 1)->celulaTexto(0, 2), QStringLiteral("10,13"));
    EXPECT_EQ(PastaConstruida(d, 1)->celulaTexto(1, 2), QStringLiteral("1234,5"));
    EXPECT_EQ(PastaConstruida(d, 1)->celulaTexto(0, 0), QStringLiteral("10,13"));
}

// A parent row's figure in the file is checked against the sum of its rows in exact cents: any
// way of writing the same amount passes, the smallest difference is reported (the sum stays).
TEST(ImportacaoCsv, TotalDoArquivoConferidoEmCentavosExatos) {
    CenarioCompleto c(false);
    Declaracao& d = *c.declaracao;
    struct Caso {
        QString folha;  // FUNDEF, below RECEITAS CORRENTES
        QString total;  // RECEITAS CORRENTES in the file
        bool avisado;
    };
    const Caso casos[] = {
        {QStringLiteral("1000,5"), QStringLiteral("1000,50"), false},
        {QStringLiteral("1000,5"), QStringLiteral("1000,5"), false},
        {QStringLiteral("1000,50"), QStringLiteral("1.000,5"), false},
        {QStringLiteral("1000,5"), QStringLiteral("001000,50"), false},
        {QStringLiteral("0"), QStringLiteral(""), false},
        {QStringLiteral("-0,01"), QStringLiteral("-0,01"), false},
        {QStringLiteral("1000,5"), QStringLiteral("1000,49"), true},
        {QStringLiteral("1000,5"), QStringLiteral("-1000,50"), true},
        {QStringLiteral("1000,5"), QStringLiteral(""), true},
        {QStringLiteral("0,01"), QStringLiteral("0"), true},
        {QStringLiteral("9999999999999,99"), QStringLiteral("9999999999999,98"), true},
        {QStringLiteral("9999999999999,99"), QStringLiteral("9.999.999.999.999,99"), false},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(QString(caso.folha + QStringLiteral(" / ") + caso.total).toStdString());
        ImportacaoCsv importacao =
            LeImportacaoCsv(d,
                            QStringLiteral("V;1;1;4.10.00.00.00.00;RECEITAS CORRENTES;") +
                                caso.total + QStringLiteral("\r\nV;1;1;4.17.24.01.00.00;FUNDEF;") +
                                caso.folha + QStringLiteral("\r\n"),
                            0);
        AplicaImportacaoCsv(d, importacao);
        const QStringList avisos = importacao.ocorrencias.linhas();
        if (!caso.avisado) {
            EXPECT_TRUE(avisos.isEmpty()) << avisos.join(QLatin1Char('\n')).toStdString();
            continue;
        }
        ASSERT_EQ(avisos.size(), 1);
        EXPECT_TRUE(avisos.front().contains(
            QStringLiteral("linha 1, planilha \"Receitas\", conta 4.10.00.00.00.00, coluna "
                           "\"Previsão Atualizada 2006\": total \"%1\" do arquivo substituído "
                           "pela soma das contas abaixo dele, ")
                .arg(caso.total)))
            << avisos.front().toStdString();
        // The sum of the rows stays.
        EXPECT_EQ(ValorCelula(PastaConstruida(d, 1)->celulaTexto(0, 0)), ValorCelula(caso.folha));
    }
}

// "Todos os dados" empties every data-entry spreadsheet, also those the file does not name; the
// selected node with its subtree leaves every other spreadsheet as it was.
TEST(ImportacaoCsv, EscopoTudoOuApenasOSelecionado) {
    CenarioCompleto c(false);
    Declaracao& d = *c.declaracao;
    const QString arquivo = QStringLiteral(
        "V;1;1;4.17.24.01.00.00;FUNDEF;1;2\r\n"
        "V;1;6;4.17.24.02.00.00;COMPLEMENTAÇÃO;3;4\r\n");
    auto dados = [](InteracaoRoteirizada& ui) {
        ui.esperaMensagem(Icone::Informacao, QStringLiteral("Dados importados."));
    };
    // Folder 6 "Receitas Diversas" is node 7 of this tree.
    const int receitasDiversas = 7;
    ASSERT_EQ(d.arvore().pasta(receitasDiversas)->codigo(), 6);

    Preenche(d);
    ASSERT_TRUE(Importa(c, d, arquivo, EscopoArvore::Selecionado, receitasDiversas, dados));
    EXPECT_EQ(PastaConstruida(d, 6)->celulaTexto(1, 3), QStringLiteral("4"));
    EXPECT_EQ(PastaConstruida(d, 1)->celulaTexto(1, 2), QStringLiteral("1000,5"));
    EXPECT_EQ(PastaConstruida(d, 1)->celulaTexto(0, 3), QStringLiteral("-7"));
    EXPECT_EQ(PastaConstruida(d, 5)->celulaTexto(3, 4), QStringLiteral("12,34"));

    ASSERT_TRUE(Importa(c, d, arquivo, EscopoArvore::Tudo, receitasDiversas, dados));
    EXPECT_EQ(PastaConstruida(d, 1)->celulaTexto(1, 2), QStringLiteral("2"));
    EXPECT_EQ(PastaConstruida(d, 1)->celulaTexto(0, 3), QString());
    EXPECT_EQ(PastaConstruida(d, 5)->celulaTexto(3, 4), QString());
    EXPECT_FALSE(PastaConstruida(d, 5)->temValores());

    // Cancelling the scope dialog, or the file choice, changes nothing.
    const QString antes = TextoDeclaracao(d);
    {
        InteracaoRoteirizada ui;
        ui.esperaAbrir(c.pasta.escreve(QStringLiteral("x.csv"), arquivo.toLatin1()));
        EXPECT_FALSE(ImportaCSV(d, 0, Escopo(std::nullopt)));
    }
    {
        InteracaoRoteirizada ui;
        ui.esperaAbrir(QString());
        EXPECT_FALSE(ImportaCSV(d, 0, Escopo(EscopoArvore::Tudo)));
    }
    EXPECT_EQ(TextoDeclaracao(d), antes);
}

// "I" lines name the institutions before the rows: code 1 is the direct administration, a
// known name takes the file's code (so the rows of that code reach it), an "I" line after the
// rows have started is passed over.
TEST(ImportacaoCsv, LinhasDeInstituicao) {
    CenarioCompleto c;
    Declaracao& d = *c.declaracao;
    TInstituicao* escola = c.instituicao(QStringLiteral("Fundação Escola"), 2);
    const QString linhaEscola = QStringLiteral("V;3;11;4.17.24.01.00.00;FUNDEF;;9\r\n");
    auto dados = [](InteracaoRoteirizada& ui) {
        ui.esperaMensagem(Icone::Informacao, QStringLiteral("Dados importados."));
    };
    // Code 3 names nobody: refused.
    EXPECT_FALSE(Importa(c, d, linhaEscola, EscopoArvore::Tudo, 0, [](InteracaoRoteirizada& ui) {
        ui.esperaMensagem(Icone::Erro, QStringLiteral("linha 1: não há instituição de código 3"));
    }));
    EXPECT_EQ(escola->codigo(), 2);

    ASSERT_TRUE(Importa(c, d,
                        QStringLiteral("I;1;00000000000000;Prefeitura\r\n"
                                       "I;3;11222333000181;FUNDAÇÃO ESCOLA\r\n") +
                            linhaEscola + QStringLiteral("I;8;11222333000181;Tardia\r\n"),
                        EscopoArvore::Tudo, 0, dados));
    EXPECT_EQ(escola->codigo(), 3);
    EXPECT_EQ(d.instituicoes().quantidade(), 1);
    EXPECT_EQ(PastaConstruida(d, 11, d.arvore().posicao(escola))->celulaTexto(1, 2),
              QStringLiteral("9"));

    // A code that is not an integer ends the import; nothing is created or filled.
    const QString antes = TextoDeclaracao(d);
    EXPECT_FALSE(Importa(c, d, QStringLiteral("I;3;1;Nova\r\nI;dois;1;Outra\r\n"),
                         EscopoArvore::Tudo, 0, [](InteracaoRoteirizada& ui) {
                             ui.esperaMensagem(Icone::Erro, QStringLiteral("linha 2:"));
                         }));
    EXPECT_EQ(TextoDeclaracao(d), antes);
}
