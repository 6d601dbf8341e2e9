// The institution dialog and the two institution pages, driven offscreen.

#include "FixtureDeclaracao.h"

#include "model/ui/DadosInstIndi.h"
#include "model/ui/PaginaIndireta.h"
#include "model/ui/PaginaInstituicao.h"

#include "support/InteracaoRoteirizada.h"

#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

using namespace tavro;
using teste::DeclaracaoMontada;
using teste::FonteRoteirizada;
using teste::InteracaoRoteirizada;

namespace {

// A CNPJ the dialog accepts. Its masked display is 11.222.333/0001-81, as later assertions show.
const QString CnpjValido = QStringLiteral("11222333000181");

// Shows the dialog and waits until it is the active window before each test. The tests check
// QApplication::focusWidget() and send key clicks, and both depend on the dialog being active.
class DialogoTeste : public ::testing::Test {
protected:
    void SetUp() override {
        dialogo.show();
        QApplication::setActiveWindow(&dialogo);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialogo));
    }
    InteracaoRoteirizada interacao;
    TfrmDadosInstIndi dialogo;
};

}  // namespace

TEST_F(DialogoTeste, ConfirmarVerificaNomeCnpjEValidadeNestaOrdem) {
    struct Caso {
        QString nome;
        QString cnpj;
        QString mensagem;
        // Pointer to the member field that must hold the focus after the refusal. It is
        // dereferenced on `dialogo` to compare against the focused widget.
        QLineEdit* TfrmDadosInstIndi::*foco;
    } casos[] = {
        {QStringLiteral("  "), CnpjValido, QStringLiteral("Preencha o campo \"Nome\"."),
         &TfrmDadosInstIndi::edtNome},
        {QStringLiteral("Escola"), QString(), QStringLiteral("Preencha o campo \"CNPJ\"."),
         &TfrmDadosInstIndi::mskCNPJ},
        {QStringLiteral("Escola"), QStringLiteral("11222333000182"),
         QStringLiteral("CNPJ inválido."), &TfrmDadosInstIndi::mskCNPJ},
    };
    // The cases run in order on the same dialog and show the order of the checks. A name of blanks
    // is refused even with a valid CNPJ. An empty CNPJ is refused before validity is looked at.
    // The third CNPJ differs from CnpjValido only in its last digit and is refused as invalid.
    for (const Caso& c : casos) {
        dialogo.edtNome->setText(c.nome);
        dialogo.mskCNPJ->setText(c.cnpj);
        // Each click must raise exactly this error text. `pendente()` afterwards confirms that
        // every scripted message was shown.
        interacao.esperaMensagem(Icone::Erro, c.mensagem);
        dialogo.btnConfirmar->click();
        EXPECT_TRUE(dialogo.isVisible()) << c.mensagem.toStdString();
        // A refusal leaves the dialog open with its result still 0, not Accepted.
        EXPECT_EQ(dialogo.result(), 0);
        EXPECT_EQ(QApplication::focusWidget(), dialogo.*(c.foco)) << c.mensagem.toStdString();
    }
    EXPECT_FALSE(interacao.pendente());

    // The name is still "Escola" from the last case, so only the CNPJ had to be made valid for the
    // dialog to accept.
    dialogo.mskCNPJ->setText(CnpjValido);
    dialogo.mskTelefone->setText(QStringLiteral("6233334444"));
    dialogo.btnConfirmar->click();
    EXPECT_EQ(dialogo.result(), QDialog::Accepted);
    const auto i = dialogo.instituicao();
    EXPECT_EQ(i->nome(), QStringLiteral("Escola"));
    EXPECT_EQ(i->cnpj(), CnpjValido);
    EXPECT_EQ(i->telefone(), QStringLiteral("6233334444"));
    // An institution created by the dialog comes out with kind "I", level 2 and code 0.
    EXPECT_EQ(i->tipoInstituicao(), QStringLiteral("I"));
    EXPECT_EQ(i->nivel(), 2);
    EXPECT_EQ(i->codigo(), 0);
}

TEST_F(DialogoTeste, SairDoCnpjInvalidoAvisaEVoltaOFoco) {
    // preenche(nullptr) leaves the CNPJ empty. verificaCnpj lets an empty value through and leaves
    // that case to Confirmar.
    dialogo.preenche(nullptr);
    EXPECT_EQ(ValorCampoMascarado(dialogo.mskCNPJ), QString());
    EXPECT_TRUE(dialogo.verificaCnpj()) << "an empty CNPJ is checked by Confirmar";

    dialogo.mskCNPJ->setText(QStringLiteral("12345678000100"));
    // The masked field holds the digits and displays them punctuated.
    EXPECT_EQ(dialogo.mskCNPJ->displayText(), QStringLiteral("12.345.678/0001-00"));
    dialogo.mskCNPJ->setFocus();
    interacao.esperaMensagem(Icone::Erro, QStringLiteral("CNPJ inválido."));
    // Return tries to move on. The invalid number raises the error and the focus returns to the
    // field. QTRY waits because the message and the refocus come in later events.
    QTest::keyClick(dialogo.mskCNPJ, Qt::Key_Return);  // Enter moves to the next field
    QTRY_VERIFY(!interacao.pendente());
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(dialogo.mskCNPJ));

    // A valid one lets the focus go.
    dialogo.mskCNPJ->setText(CnpjValido);
    QTest::keyClick(dialogo.mskCNPJ, Qt::Key_Return);
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(dialogo.edtResponsavel));
}

TEST_F(DialogoTeste, EnterPassaDeCampoEmCampoEApertaOBotaoFocado) {
    // "Confirmar" is the dialog's default button, and looks it.
    EXPECT_TRUE(dialogo.btnConfirmar->isDefault());
    dialogo.preenche(nullptr);
    dialogo.edtNome->setFocus();
    QTest::keyClicks(dialogo.edtNome, QStringLiteral("Escola"));
    // The expected Return-driven focus order, which ends on the Confirmar button.
    QWidget* ordem[] = {dialogo.mskCNPJ, dialogo.edtResponsavel, dialogo.mskTelefone,
                        dialogo.edtEmail, dialogo.btnConfirmar};
    for (QWidget* proximo : ordem) {
        // When the focus reaches the CNPJ, a valid number is typed from its start. Otherwise
        // leaving it would raise the invalid-CNPJ error and the focus would stay there.
        if (QApplication::focusWidget() == dialogo.mskCNPJ) {
            QTest::keyClick(dialogo.mskCNPJ, Qt::Key_Home);
            QTest::keyClicks(dialogo.mskCNPJ, CnpjValido);
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), proximo) << proximo->objectName().toStdString();
    }
    // Enter on the focused button presses it: "Confirmar" checks and closes.
    QTest::keyClick(dialogo.btnConfirmar, Qt::Key_Return);
    // Return pressed the focused Confirmar, which ran the same checks as a click and accepted.
    EXPECT_EQ(dialogo.result(), QDialog::Accepted);
    EXPECT_FALSE(dialogo.isVisible());
    EXPECT_EQ(dialogo.instituicao()->cnpj(), CnpjValido);

    // On "Cancelar" it cancels, even with the fields filled.
    dialogo.show();
    // With Cancelar focused, Return presses Cancelar rather than the default Confirmar.
    dialogo.btnCancelar->setFocus();
    QTest::keyClick(dialogo.btnCancelar, Qt::Key_Return);
    EXPECT_EQ(dialogo.result(), QDialog::Rejected);
    EXPECT_FALSE(dialogo.isVisible());
}

TEST_F(DialogoTeste, PreencheDaInstituicaoEMascaraGuardaSoOsDigitos) {
    TInstituicao i(QStringLiteral("Fundação"));
    i.defineCnpj(CnpjValido);
    i.defineResponsavel(QStringLiteral("Ana"));
    i.defineTelefone(QStringLiteral("62333"));
    i.defineEmail(QStringLiteral("ana@x.br"));
    // preenche copies every field into the widgets. instituicao() reads them back, so responsavel
    // and email make the round trip.
    dialogo.preenche(&i);
    EXPECT_EQ(dialogo.mskCNPJ->displayText(), QStringLiteral("11.222.333/0001-81"));
    // ValorCampoMascarado yields only the digits typed, so a five-digit phone comes back unpadded.
    EXPECT_EQ(ValorCampoMascarado(dialogo.mskTelefone), QStringLiteral("62333"));
    const auto lida = dialogo.instituicao();
    EXPECT_EQ(lida->responsavel(), QStringLiteral("Ana"));
    EXPECT_EQ(lida->email(), QStringLiteral("ana@x.br"));
    EXPECT_EQ(dialogo.edtNome->maxLength(), 100);
    EXPECT_EQ(dialogo.edtEmail->maxLength(), 50);
}

// FonteRoteirizada supplies the names the page gets when it adds or edits. Each `responde` queues
// one answer, consumed in order by one Adicionar or Editar click.
TEST(PaginaIndireta, ListaBotoesEIrPara) {
    DeclaracaoMontada d;
    InteracaoRoteirizada interacao;
    FonteRoteirizada fonte;
    TfrmPaginaIndireta pagina(d.declaracao->contextoInstituicoes());
    pagina.defineFonte(&fonte);
    QSignalSpy alterado(&pagina, &TfrmPaginaIndireta::alterado);
    QSignalSpy irPara(&pagina, &TfrmPaginaIndireta::irPara);
    EXPECT_EQ(pagina.lista()->horizontalHeaderItem(0)->text(), QStringLiteral("Nome"));
    EXPECT_EQ(pagina.lista()->rowCount(), 0);
    EXPECT_FALSE(pagina.btnEditar->isEnabled());
    EXPECT_FALSE(pagina.btnExcluir->isEnabled());

    // Two names, two clicks. Each click appends a row and emits alterado. The last one added
    // becomes current (index 1), which enables Editar.
    fonte.responde(QStringLiteral("Fundação A")).responde(QStringLiteral("Fundação B"));
    pagina.btnAdicionar->click();
    pagina.btnAdicionar->click();
    ASSERT_EQ(pagina.lista()->rowCount(), 2);
    EXPECT_EQ(pagina.lista()->item(1, 0)->text(), QStringLiteral("Fundação B"));
    EXPECT_EQ(pagina.instituicaoAtual(), d.lista().instituicao(1));
    EXPECT_TRUE(pagina.btnEditar->isEnabled());
    EXPECT_EQ(alterado.count(), 2);

    // Editing the current row renames it in the list.
    pagina.lista()->setCurrentCell(0, 0);
    fonte.responde(QStringLiteral("Fundação C"));
    pagina.btnEditar->click();
    EXPECT_EQ(pagina.lista()->item(0, 0)->text(), QStringLiteral("Fundação C"));

    pagina.show();
    // Return on the list emits irPara with the node of the current row, row 0 after
    // setCurrentCell.
    QTest::keyClick(pagina.lista(), Qt::Key_Return);
    ASSERT_EQ(irPara.count(), 1);
    EXPECT_EQ(irPara.at(0).at(0).value<const TNodo*>(), d.lista().instituicao(0));

    // Two confirmations are queued, each answered Sim. Each Excluir removes the current row.
    // Afterwards the buttons are disabled and the indirect branch of the tree has no children.
    interacao.esperaPergunta(QStringLiteral("Deseja realmente excluir"), Resposta::Sim)
        .esperaPergunta(QStringLiteral("Deseja realmente excluir"), Resposta::Sim);
    pagina.btnExcluir->click();
    pagina.btnExcluir->click();
    EXPECT_EQ(pagina.lista()->rowCount(), 0);
    EXPECT_FALSE(pagina.btnEditar->isEnabled());
    EXPECT_FALSE(pagina.btnExcluir->isEnabled());
    EXPECT_FALSE(d.arvore().temFilhos(d.arvore().posicaoIndireta()));
}

TEST(PaginaInstituicao, MostraOsCamposSomenteLeituraESoltaAInstituicaoExcluida) {
    DeclaracaoMontada d;
    InteracaoRoteirizada interacao;
    TInstituicao* a = d.instituicao(QStringLiteral("Fundação A"), 2);
    a->defineCnpj(CnpjValido);
    a->defineTelefone(QStringLiteral("6233334444"));
    TfrmPaginaInstituicao pagina(d.declaracao->contextoInstituicoes());
    EXPECT_FALSE(pagina.btnEditar->isEnabled());
    // vincula fills read-only fields from the institution: the CNPJ masked and the phone formatted
    // as (62)3333-4444.
    pagina.vincula(a);
    EXPECT_EQ(pagina.grupo->title(), QStringLiteral("Instituição de administração indireta"));
    EXPECT_EQ(pagina.edtNome->text(), QStringLiteral("Fundação A"));
    EXPECT_EQ(pagina.edtCNPJ->text(), QStringLiteral("11.222.333/0001-81"));
    EXPECT_EQ(pagina.edtTelefone->text(), QStringLiteral("(62)3333-4444"));
    EXPECT_TRUE(pagina.edtNome->isReadOnly());

    // The group title follows the kind "D" only after atualiza() is called.
    a->defineTipoInstituicao(QStringLiteral("D"));
    pagina.atualiza();
    EXPECT_EQ(pagina.grupo->title(), QStringLiteral("Instituição de administração direta"));

    // Deleted elsewhere (its branch removed): the page lets go of it.
    d.arvore().remove(d.arvore().posicao(a));
    EXPECT_EQ(pagina.instituicao(), nullptr);
    EXPECT_EQ(pagina.edtNome->text(), QString());
    EXPECT_FALSE(pagina.btnExcluir->isEnabled());
}
