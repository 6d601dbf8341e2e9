// The fields of the main window's pages: binding to the declaration, CPF/CNPJ, masks, the
// Enter key, the copy between responsibles and the limits justification.

#include "janela/JanelaTeste.h"

#include "controls/NumberEdit.h"
#include "model/ui/ModeloArvore.h"
#include "shell/ui/CampoMascarado.h"
#include "shell/ui/PaginaAdministracaoDireta.h"
#include "shell/ui/PaginaDadosGerais.h"
#include "shell/ui/PaginaLimites.h"
#include "shell/ui/PainelResponsavel.h"
#include "shell/ui/VisaoArvore.h"

#include "support/InteracaoRoteirizada.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

using namespace tavro;
using namespace tavro::teste;

namespace {

// The background the limits page gives its fields while the justification group is disabled.
const QColor Prata(192, 192, 192);

}  // namespace

TEST_F(JanelaTeste, CPFECNPJDoMesmoResponsavelSeExcluem) {
    DadosGerais& g = declaracao->gerais();
    // Both responsibles start with the same CNPJ, so the test can show that only the edited one
    // loses it.
    g.responsavelDespesa.cnpj = QStringLiteral("11222333000181");
    g.responsavelReceita.cnpj = QStringLiteral("11222333000181");
    preenche();
    mostra();
    PainelResponsavel* despesa = janela->paginaDadosGerais()->responsavelDespesa();
    // Switches to the expense tab before typing into its fields.
    janela->paginaDadosGerais()->tabResponsaveis()->setCurrentWidget(despesa);
    EXPECT_EQ(despesa->edtCNPJ()->valor(), QStringLiteral("11222333000181"));

    // Typing a CPF clears the same responsible's CNPJ both in the model and in the field, and
    // marks a change.
    digita(despesa->edtCPF(), QStringLiteral("111444777"));
    EXPECT_EQ(g.responsavelDespesa.cpf, QStringLiteral("111444777"));
    EXPECT_TRUE(g.responsavelDespesa.cnpj.isEmpty());
    EXPECT_TRUE(despesa->edtCNPJ()->valor().isEmpty());
    EXPECT_TRUE(declaracao->dadosAlterados());
    // The other responsible keeps its CNPJ.
    EXPECT_EQ(g.responsavelReceita.cnpj, QStringLiteral("11222333000181"));
    EXPECT_EQ(janela->paginaDadosGerais()->responsavelReceita()->edtCNPJ()->valor(),
              QStringLiteral("11222333000181"));

    // Typing a CNPJ clears the same responsible's CPF in the same way.
    digita(despesa->edtCNPJ(), QStringLiteral("11222333000181"));
    EXPECT_TRUE(g.responsavelDespesa.cpf.isEmpty());
    EXPECT_TRUE(despesa->edtCPF()->valor().isEmpty());
    EXPECT_EQ(g.responsavelDespesa.cnpj, QStringLiteral("11222333000181"));
}

TEST_F(JanelaTeste, CPFInvalidoAvisaEDevolveOFoco) {
    preenche();
    mostra();
    PainelResponsavel* receita = janela->paginaDadosGerais()->responsavelReceita();
    // This value fails the CPF check. The one typed further down passes.
    digita(receita->edtCPF(), QStringLiteral("11144477736"));
    {
        InteracaoRoteirizada roteiro;
        roteiro.esperaMensagem(Icone::Erro, QStringLiteral("CPF inválido."));
        // Leaving the field with Tab triggers the check. processa runs the pending events, so the
        // message and the focus return happen before the asserts.
        QTest::keyClick(receita->edtCPF(), Qt::Key_Tab);
        processa();
    }
    // After the error, focus returns to the CPF field.
    EXPECT_EQ(QApplication::focusWidget(), receita->edtCPF());
    // The value stays as typed (the critiques report it again).
    EXPECT_EQ(declaracao->gerais().responsavelReceita.cpf, QStringLiteral("11144477736"));

    // A valid one, or a blank one, leaves quietly.
    digita(receita->edtCPF(), QStringLiteral("11144477735"));
    QTest::keyClick(receita->edtCPF(), Qt::Key_Tab);
    processa();
    // A valid CPF lets focus move on to the next field, the CNPJ.
    EXPECT_EQ(QApplication::focusWidget(), receita->edtCNPJ());

    digita(receita->edtCNPJ(), QStringLiteral("11222333000182"));
    InteracaoRoteirizada roteiro;
    roteiro.esperaMensagem(Icone::Erro, QStringLiteral("CNPJ inválido."));
    QTest::keyClick(receita->edtCNPJ(), Qt::Key_Tab);
    processa();
    // An invalid CNPJ also shows an error and keeps the focus in its field.
    EXPECT_EQ(QApplication::focusWidget(), receita->edtCNPJ());
}

TEST_F(JanelaTeste, CamposMascaradosGuardamSoOsDigitos) {
    preenche();
    mostra();
    PainelResponsavel* receita = janela->paginaDadosGerais()->responsavelReceita();
    EXPECT_TRUE(receita->edtTelefone()->valor().isEmpty());
    digita(receita->edtTelefone(), QStringLiteral("613"));
    // The mask shows the digits in its layout, while the declaration stores only "613".
    EXPECT_EQ(receita->edtTelefone()->displayText(), QStringLiteral("(61)3   -    "));
    EXPECT_EQ(declaracao->gerais().responsavelReceita.telefone, QStringLiteral("613"));

    // A value with a gap comes back with the gap in place.
    declaracao->gerais().administracaoDireta.cnpj = QStringLiteral("12 45");
    // Reloads every field from the declaration, so the changed CNPJ reaches its field.
    janela->carregaDaDeclaracao();
    TCampoMascarado* cnpj = janela->paginaAdministracaoDireta()->edtCNPJ();
    // The space stays at its position in the mask, and valor returns the stored text unchanged.
    EXPECT_EQ(cnpj->displayText(), QStringLiteral("12. 45.   /    -  "));
    EXPECT_EQ(cnpj->valor(), QStringLiteral("12 45"));
}

TEST_F(JanelaTeste, EdicoesVaoParaADeclaracao) {
    preenche();
    mostra();
    DadosGerais& g = declaracao->gerais();
    PaginaDadosGerais* gerais = janela->paginaDadosGerais();
    digita(gerais->responsavelReceita()->edtNome(), QStringLiteral("Ana"));
    EXPECT_EQ(g.responsavelReceita.nome, QStringLiteral("Ana"));
    EXPECT_TRUE(janela->acoes().actSalvarDados->isEnabled());

    // The decimal comma is the input format. Tab commits the value, which comes back formatted
    // with a thousands dot and two decimals: 1234,5 becomes "1.234,50".
    digita(gerais->edtReceitaRealizada(), QStringLiteral("1234,5"));
    QTest::keyClick(gerais->edtReceitaRealizada(), Qt::Key_Tab);
    EXPECT_DOUBLE_EQ(g.receita.receitaRealizada, 1234.5);
    EXPECT_EQ(gerais->edtReceitaRealizada()->text(), QStringLiteral("1.234,50"));
    digita(gerais->edtRecibo(), QStringLiteral("1234567890"));
    EXPECT_DOUBLE_EQ(g.numeroReciboAnoAnterior, 123456789);  // nine digits at most

    janela->trvArvore()->selecionaPosicao(PosDireta);
    PaginaAdministracaoDireta* direta = janela->paginaAdministracaoDireta();
    digita(direta->edtResponsavel(), QStringLiteral("Beto"));
    // The field on the direct-administration page also writes straight into the declaration.
    EXPECT_EQ(g.administracaoDireta.responsavel, QStringLiteral("Beto"));

    // Loading shows the declaration without marking a change.
    declaracao->defineDadosAlterados(false);
    g.despesa.despesaPaga = 70;
    g.administracaoDireta.nome = QStringLiteral("Prefeitura");
    // Loading from the declaration fills the fields but leaves the change flag cleared.
    janela->carregaDaDeclaracao();
    EXPECT_EQ(gerais->edtDespesaPaga()->text(), QStringLiteral("70,00"));
    EXPECT_EQ(direta->edtNome()->text(), QStringLiteral("Prefeitura"));
    EXPECT_FALSE(declaracao->dadosAlterados());
}

TEST_F(JanelaTeste, EnterAvancaComoTab) {
    preenche();
    mostra();
    PaginaDadosGerais* gerais = janela->paginaDadosGerais();
    PainelResponsavel* receita = gerais->responsavelReceita();
    receita->edtNome()->setFocus(Qt::TabFocusReason);
    // Return in the name field moves focus on to the CPF, as Tab would.
    QTest::keyClick(receita->edtNome(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), receita->edtCPF());

    // The revenue responsible's e-mail continues on the "Despesa" tab.
    receita->edtEmail()->setFocus(Qt::TabFocusReason);
    // Keypad Enter carries KeypadModifier. From the last field of the revenue tab, it switches to
    // the expense tab and lands on the name.
    QTest::keyClick(receita->edtEmail(), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(gerais->tabResponsaveis()->currentWidget(), gerais->responsavelDespesa());
    EXPECT_EQ(QApplication::focusWidget(), gerais->responsavelDespesa()->edtNome());

    // The last revenue total continues with the expense totals.
    gerais->edtReceitaOrcada()->setFocus(Qt::TabFocusReason);
    // Return in the budgeted revenue jumps to the updated allocation.
    QTest::keyClick(gerais->edtReceitaOrcada(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), gerais->edtDotacaoAtualizada());

    // In the justification Enter is a line break.
    declaracao->gerais().limites.opcao = 1;
    janela->carregaDaDeclaracao();
    janela->trvArvore()->selecionaPosicao(PosLimites);
    QPlainTextEdit* texto = janela->paginaLimites()->memJustificativa();
    texto->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(texto, QStringLiteral("a"));
    QTest::keyClick(texto, Qt::Key_Return);
    QTest::keyClicks(texto, QStringLiteral("b"));
    EXPECT_EQ(QApplication::focusWidget(), texto);
    // The line break is stored as CR LF.
    EXPECT_EQ(declaracao->gerais().limites.texto, QStringLiteral("a\r\nb"));
}

TEST_F(JanelaTeste, TrocarDeAbaOfereceCopiarOOutroResponsavel) {
    DadosGerais& g = declaracao->gerais();
    // The expense responsible is filled in, with no CNPJ, and the revenue responsible is left
    // empty.
    g.responsavelDespesa = {QStringLiteral("Carla"), QStringLiteral("11144477735"), QString(),
                            QStringLiteral("6133334444"), QStringLiteral("c@m.br")};
    preenche();
    QTabWidget* abas = janela->paginaDadosGerais()->tabResponsaveis();
    {
        InteracaoRoteirizada roteiro;  // Despesa is filled: nothing to offer
        // Going to the filled expense tab offers nothing. The script has no expectations for it.
        abas->setCurrentIndex(1);
    }
    {
        InteracaoRoteirizada roteiro;
        roteiro.esperaPergunta(QStringLiteral("Deseja copiar os dados do responsável pela "
                                              "despesa?"),
                               Resposta::Nao);
        // Going back to the empty revenue tab offers the copy. Nao leaves the revenue responsible
        // empty.
        abas->setCurrentIndex(0);
    }
    EXPECT_TRUE(g.responsavelReceita.nome.isEmpty());
    abas->setCurrentIndex(1);
    InteracaoRoteirizada roteiro;
    roteiro.esperaPergunta(QStringLiteral("Deseja copiar os dados do responsável pela despesa?"),
                           Resposta::Sim);
    // Sim copies the data into the model and into the masked phone field, and marks a change.
    abas->setCurrentIndex(0);
    EXPECT_EQ(g.responsavelReceita.nome, QStringLiteral("Carla"));
    EXPECT_EQ(g.responsavelReceita.cpf, QStringLiteral("11144477735"));
    EXPECT_EQ(g.responsavelReceita.email, QStringLiteral("c@m.br"));
    EXPECT_EQ(janela->paginaDadosGerais()->responsavelReceita()->edtTelefone()->valor(),
              QStringLiteral("6133334444"));
    EXPECT_TRUE(declaracao->dadosAlterados());
}

TEST_F(JanelaTeste, JustificativaSoComMetodologiaDiferente) {
    preenche();
    mostra();
    janela->trvArvore()->selecionaPosicao(PosLimites);
    PaginaLimites* limites = janela->paginaLimites();
    // At first neither choice is checked, and the justification group is off, with silver fields.
    EXPECT_FALSE(limites->rbIgual()->isChecked());
    EXPECT_FALSE(limites->rbDifere()->isChecked());
    EXPECT_FALSE(limites->grpJustificativa()->isEnabled());
    EXPECT_EQ(limites->edtNome()->palette().color(QPalette::Base), Prata);

    // "Difere" sets option 1, enables the group and changes the field colour. "Igual" returns to
    // option 0 and disables the group again.
    QTest::mouseClick(limites->rbDifere(), Qt::LeftButton);
    EXPECT_EQ(declaracao->gerais().limites.opcao, 1);
    EXPECT_TRUE(declaracao->dadosAlterados());
    EXPECT_TRUE(limites->grpJustificativa()->isEnabled());
    EXPECT_NE(limites->edtNome()->palette().color(QPalette::Base), Prata);

    QTest::mouseClick(limites->rbIgual(), Qt::LeftButton);
    EXPECT_EQ(declaracao->gerais().limites.opcao, 0);
    EXPECT_FALSE(limites->grpJustificativa()->isEnabled());
}

TEST_F(JanelaTeste, JustificativaTemNoMaximo2500Caracteres) {
    // The limit is 2500: a text of 2500 is kept whole, and a text of 2501 is cut to 2500.
    EXPECT_EQ(CortaJustificativa(QString(2500, QLatin1Char('x')), 2500).size(), 2500);
    EXPECT_EQ(CortaJustificativa(QString(2501, QLatin1Char('x')), 2500).size(), 2500);
    // A line break is stored as CR LF: two characters.
    EXPECT_EQ(
        CortaJustificativa(QStringLiteral("\n") + QString(2499, QLatin1Char('x')), 2500).size(),
        2499);
}

TEST_F(JanelaTeste, DadosDeTesteEmDepuracao) {
    cria(true);
    preenche();
    mostra();
    // The debug command fills the declaration with fixed values and reloads the pages. It sets the
    // "differs" option with a justification text and marks a change.
    janela->acoes().actInicializaDadosTeste->trigger();
    DadosGerais& g = declaracao->gerais();
    EXPECT_EQ(g.responsavelDespesa.cpf, QStringLiteral("00000000000"));
    EXPECT_DOUBLE_EQ(g.despesa.despesaOrcada, 80000000);
    EXPECT_EQ(janela->paginaDadosGerais()->responsavelReceita()->edtNome()->text(),
              QStringLiteral("6"));
    EXPECT_EQ(janela->paginaDadosGerais()->edtDespesaPaga()->text(),
              QStringLiteral("70.000.000,00"));
    EXPECT_TRUE(janela->paginaLimites()->rbDifere()->isChecked());
    EXPECT_TRUE(janela->paginaLimites()->grpJustificativa()->isEnabled());
    EXPECT_EQ(janela->paginaLimites()->memJustificativa()->toPlainText(),
              QStringLiteral("Texto da justificativa"));
    EXPECT_TRUE(declaracao->dadosAlterados());
}
