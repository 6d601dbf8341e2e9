// The spreadsheet frame as the user drives it: layout from the folder, typing with totals that
// follow, blocked and parent cells, the names column, search, full screen, painting, and the
// children page of a grouping folder.

#include "PlanilhaTeste.h"

#include "base/Numeros.h"
#include "controls/EditorCelula.h"
#include "controls/LocalizaConta.h"
#include "controls/VariantGrid.h"
#include "controls/ZoomPlanilha.h"
#include "model/Arvore.h"
#include "model/AvisosPasta.h"
#include "model/Pasta.h"
#include "model/ProcuraConta.h"
#include "model/ui/PastaPlanilha.h"
#include "model/ui/TelaItensArvore.h"

#include "support/ImpressaoQt.h"
#include "support/InteracaoRoteirizada.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace tavro;
using teste::InteracaoRoteirizada;

namespace {

// Builds QStrings from UTF-8 literals, so accented headings and messages compare equal to the
// frame's text.
QString Q(const char* s) {
    return QString::fromUtf8(s);
}

// Grid columns of folder 3 without names: 0 code, 1 DA, 2 DE, 3 DL, 4 DP, 5 DO.
constexpr int DA = 1;
// With the names column shown, every value column moves one place right, so these positions then
// need +1 (see the names-column test).
constexpr int DE = 2;
constexpr int DO = 5;

// A double click as the platform delivers it: a click, then the second press as a double click.
void DuploClique(QWidget* w, QPoint p) {
    // QTest::mouseDClick sends only the second press as a double click, so the plain click before
    // it supplies the first press and release.
    QTest::mouseClick(w, Qt::LeftButton, {}, p);
    QTest::mouseDClick(w, Qt::LeftButton, {}, p);
}

// Before each test, fills the metadata, builds the tree and puts one frame in a shown, active
// top-level window, so keys, focus and window grabs behave as on screen.
class PastaPlanilhaTeste : public ::testing::Test {
protected:
    void SetUp() override {
        teste::PreencheMetadadosPlanilha(md);
        teste::MontaArvorePlanilha(arvore);
        janela.setWindowTitle(QStringLiteral("TAVRO Municipal 2006"));
        janela.resize(1100, 640);
        frame = new TfrmPastaPlanilha(&janela);
        frame->setGeometry(janela.rect());
        // The window must be visible and active before any keys are sent; the ASSERT ends the test
        // if activation never comes.
        janela.show();
        QApplication::setActiveWindow(&janela);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));
        // Taken once: the full-screen test moves this grid into another window and back, and the
        // same pointer is used throughout.
        grade = frame->planilha();
    }

    // Binds the frame to the folder at `posicao` and shows it.
    TPasta& mostra(int posicao) {
        // The pointer is dereferenced unchecked, so `posicao` must name a folder node of the tree.
        TPasta& p = *arvore.pasta(posicao);
        // The folder is bound first because mostra builds the grid from whichever folder is bound.
        frame->definePasta(&p);
        frame->mostra();
        return p;
    }

    EditorCelula* editor() {
        // Skips hidden editors under the viewport, so only an editor that is open counts; null
        // means no cell is being edited.
        for (EditorCelula* e : grade->viewport()->findChildren<EditorCelula*>()) {
            if (e->isVisible()) {
                return e;
            }
        }
        return nullptr;
    }

    // Types `texto` into the current cell and presses Enter, keyboard only.
    void digita(const char* texto) {
        // The first key goes to the grid, which is what opens the editor on a writable cell; the
        // rest goes to the editor, so `texto` needs at least one character.
        grade->setFocus();
        QTest::keyClick(grade, texto[0]);
        EditorCelula* e = editor();
        // ASSERT in a void helper only leaves the helper; the calling test goes on with its next
        // check.
        ASSERT_NE(e, nullptr) << "the cell did not open its editor";
        QTest::keyClicks(e, QString::fromLatin1(texto + 1));
        // Enter commits the value and moves the cursor one row down.
        QTest::keyClick(e, Qt::Key_Return);
    }

    QColor cor(int col, int row, QPoint deslocamento = QPoint(3, 3)) {
        // Grabs the whole window, so the sample is what was actually painted, headers and cursor
        // included.
        const QImage imagem = janela.grab().toImage();
        const QRect r = grade->visualRect(grade->model()->index(row, col));
        // The (3,3) offset keeps the sample inside the cell, clear of its border lines.
        return imagem.pixelColor(grade->viewport()->mapTo(&janela, r.topLeft() + deslocamento));
    }

    // Scripted answers for the notices and messages the code raises; a test adds its expectations
    // before the call that raises them.
    InteracaoRoteirizada interacao;
    TdtmClassesCDS md;
    // Built from md, which is declared above it and so exists first.
    TArvore arvore{md};
    // Declared after the tree, so it and the frame parented to it are destroyed before the tree
    // and metadata the frame points into.
    QWidget janela;
    TfrmPastaPlanilha* frame = nullptr;
    TVariantGrid* grade = nullptr;
};

}  // namespace

TEST_F(PastaPlanilhaTeste, MostraMontaAGradeDaPastaComCabecalhosDoAno) {
    TPasta& p = mostra(teste::PosFundamental);
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(frame->titulo()->text(), Q("361 - Ensino Fundamental"));
    EXPECT_EQ(frame->titulo()->toolTip(), frame->titulo()->text());
    EXPECT_EQ(grade->ColCount(), 6);
    // One heading row, 15 item rows and 2 accumulator rows.
    EXPECT_EQ(grade->RowCount(), 1 + 15 + 2);
    EXPECT_EQ(grade->FixedCols(), 1);
    EXPECT_EQ(grade->Cells(0, 0), Q("Código"));
    EXPECT_EQ(grade->Cells(DA, 0), Q("Dotação Atualizada 2006"));
    EXPECT_EQ(grade->Cells(DO, 0), Q("Despesa Orçada 2007"));
    EXPECT_EQ(grade->Cells(0, 5), Q("      ") + Indenta(Q("3.31.90.11.01.00"), 4));
    EXPECT_EQ(grade->EmptyText(), Q("-"));
    EXPECT_NE(grade->GetCellFormat(DA, 5), 0);
    EXPECT_GE(grade->ColWidths(0), LarguraMinimaCodigo);
    // Parents, accumulators and blocked cells take no input; leaves do.
    EXPECT_TRUE(grade->IsCellReadOnly(DA, 1));
    EXPECT_TRUE(grade->IsCellReadOnly(DA, 16));
    EXPECT_TRUE(grade->IsCellReadOnly(DO, 7));
    EXPECT_FALSE(grade->IsCellReadOnly(DA, 7));
    // The cursor starts on the first row, whose code and name fill the strip.
    EXPECT_EQ(grade->Row(), 1);
    EXPECT_EQ(grade->Col(), DA);
    EXPECT_EQ(frame->panNomItem()->text(), Q("  3.30.00.00.00.00 - DESPESAS CORRENTES"));
    // Moving the cursor rewrites the code-and-name strip and the notice text for the new row.
    grade->SetCurrentCell(DA, 5);
    EXPECT_EQ(frame->panNomItem()->text(), Q("  3.31.90.11.01.00 - PROFISSIONAIS DO MAGISTÉRIO"));
    EXPECT_EQ(frame->memAviso()->toPlainText(), Q("Remuneração dos professores em sala de aula."));
    grade->SetCurrentCell(DA, 16);
    // An accumulator row shows its name alone, with no code.
    EXPECT_EQ(frame->panNomItem()->text(), Q("  TOTAL DA DESPESA"));
    EXPECT_EQ(frame->memAviso()->toPlainText(), Q("Despesas correntes e de capital."));

    // Kind "N": headings without a year, codes unmasked, names shown.
    mostra(teste::PosInformacoes);
    // Two fixed columns now: code and names.
    EXPECT_EQ(grade->FixedCols(), 2);
    EXPECT_EQ(grade->Cells(1, 0), Q("Descrição"));
    EXPECT_EQ(grade->Cells(2, 0), Q("Outros"));
    EXPECT_EQ(grade->Cells(3, 0), Q("Fonte"));
    EXPECT_EQ(grade->ColWidths(1), LarguraNomes);
    EXPECT_TRUE(frame->exibeNomes()->isChecked());
    (void)p;
}

TEST_F(PastaPlanilhaTeste, MostraExibeOAvisoDaPastaEFicaOcultaSemColunas) {
    // Set before mostra, because showing a folder raises its entry notice.
    interacao.esperaAviso(Q("Informe a receita realizada."));
    mostra(teste::PosReceitas);
    EXPECT_TRUE(frame->isVisible());
    // A folder with rows but no columns shows an empty page.
    TPasta& infantil = *arvore.pasta(teste::PosInfantil);
    // Loaded first so its columns exist and can be emptied before binding.
    infantil.carrega();
    infantil.colunas().esvazia();
    frame->definePasta(&infantil);
    frame->mostra();
    EXPECT_FALSE(frame->isVisible());
}

TEST_F(PastaPlanilhaTeste, DigitarNumaFolhaAtualizaPaisEAcumuladoresNaHora) {
    TPasta& p = mostra(teste::PosFundamental);
    // Each committed edit emits pastaAlterada once: 2 after two entries, 4 after the change and
    // the Delete.
    QSignalSpy alteracoes(frame, &TfrmPastaPlanilha::pastaAlterada);
    grade->SetCurrentCell(DA, 5);
    digita("1500,5");
    EXPECT_EQ(grade->Row(), 6) << "Enter moves down";
    digita("250");
    EXPECT_EQ(alteracoes.count(), 2);
    // Grid (DA,5) is folder cell (0,4): the code column and the heading row are not part of the
    // folder.
    EXPECT_EQ(p.celulaTexto(0, 4), Q("1500,5"));
    // Every ancestor and both accumulators, on screen at once.
    for (int linha : {4, 3, 2, 1}) {
        EXPECT_EQ(grade->Cells(DA, linha), Q("1750,50")) << "linha " << linha;
    }
    EXPECT_EQ(grade->Cells(DA, 16), Q("1750,50"));
    EXPECT_EQ(grade->Cells(DA, 17), Q("1750,50"));
    // Row 12 hangs under another parent, so it stays empty.
    EXPECT_EQ(grade->Cells(DA, 12), Q(""));
    // A change of a typed amount moves the totals by the difference.
    grade->SetCurrentCell(DA, 5);
    // 1000 replaces 1500,5: 1000 + 250 gives 1250,00 on the top row.
    digita("1000");
    EXPECT_EQ(grade->Cells(DA, 1), Q("1250,00"));
    // Delete empties the cell as an edit too.
    grade->SetCurrentCell(DA, 6);
    // Delete removes the 250 of row 6, leaving 1000,00 above and in the accumulator.
    QTest::keyClick(grade, Qt::Key_Delete);
    EXPECT_EQ(grade->Cells(DA, 1), Q("1000,00"));
    EXPECT_EQ(grade->Cells(DA, 16), Q("1000,00"));
    EXPECT_EQ(alteracoes.count(), 4);
    // Half-typed amounts: a trailing separator is a whole number, a lone one no amount.
    grade->SetCurrentCell(DA, 6);
    // "5," counts as 5: 1000 + 5 = 1005,00.
    digita("5,");
    EXPECT_EQ(grade->Cells(DA, 1), Q("1005,00"));
    grade->SetCurrentCell(DA, 6);
    // "," alone empties the cell, so the total goes back to 1000,00.
    digita(",");
    EXPECT_EQ(grade->Cells(DA, 6), Q(""));
    EXPECT_EQ(grade->Cells(DA, 1), Q("1000,00"));
}

TEST_F(PastaPlanilhaTeste, AvisaQuandoAGradeGanhaEPerdeOFoco) {
    mostra(teste::PosFundamental);
    // Each emission carries true when the grid gains focus and false when it loses it.
    QSignalSpy foco(frame, &TfrmPastaPlanilha::focoPlanilha);
    frame->focaPlanilha();
    ASSERT_EQ(foco.count(), 1);
    EXPECT_TRUE(foco.at(0).at(0).toBool());
    // The key opens the cell editor inside the grid, so no focus-lost signal follows.
    QTest::keyClick(grade, '1');  // into the cell editor: still the grid
    EXPECT_EQ(foco.count(), 1);
    // The editor is closed first so focus moves from the grid itself to the check box.
    QTest::keyClick(editor(), Qt::Key_Escape);
    frame->exibeNomes()->setFocus();
    ASSERT_EQ(foco.count(), 2);
    EXPECT_FALSE(foco.at(1).at(0).toBool());
}

TEST_F(PastaPlanilhaTeste, CelulasInibidasEDePaisRecusamDigitacao) {
    TPasta& p = mostra(teste::PosFundamental);
    // Blocked (DO,7) and (DA,14), parent (DA,4), accumulator (DE,16).
    for (const auto& [col, row] :
         {std::pair{DO, 7}, std::pair{DA, 14}, std::pair{DA, 4}, std::pair{DE, 16}}) {
        grade->SetCurrentCell(col, row);
        grade->setFocus();
        QTest::keyClick(grade, '7');
        EXPECT_EQ(editor(), nullptr) << col << "," << row;
        const QString antes = grade->Cells(col, row);
        // Delete must not empty the cell either; its text is compared with what it showed before.
        QTest::keyClick(grade, Qt::Key_Delete);
        EXPECT_EQ(grade->Cells(col, row), antes) << col << "," << row;
    }
    // The folder refuses a blocked cell even when written as an edit from elsewhere.
    p.defineCelula(DO - 1, 6, QStringLiteral("9"), true);
    frame->atualizaValores();
    EXPECT_EQ(grade->Cells(DO, 7), Q(""));
    EXPECT_EQ(grade->Cells(DO, 1), Q(""));
}

TEST_F(PastaPlanilhaTeste, ColunaDeNomesMantemOCursorNaSuaColuna) {
    TPasta& p = mostra(teste::PosFundamental);
    grade->SetCurrentCell(DA, 5);
    // The click flips the check box, which switches the folder's own names setting.
    frame->exibeNomes()->click();
    EXPECT_TRUE(p.mostraNomes());
    EXPECT_EQ(grade->FixedCols(), 2);
    EXPECT_EQ(grade->Cells(1, 0), Q("Descrição"));
    EXPECT_EQ(grade->Cells(1, 5), Q("Magistério"));
    EXPECT_EQ(grade->Cells(1, 16), Q("      TOTAL DA DESPESA"));
    EXPECT_EQ(grade->ColWidths(1), LarguraNomes);
    // The cursor shifts with the columns, staying on the first value column.
    EXPECT_EQ(grade->Col(), DA + 1) << "still the first value column";
    EXPECT_EQ(grade->Row(), 5);
    EXPECT_TRUE(grade->hasFocus());
    // DO+1 is the DO column while names show; turning names off brings it back to DO.
    grade->SetCurrentCell(DO + 1, 9);
    frame->exibeNomes()->click();
    EXPECT_EQ(grade->FixedCols(), 1);
    EXPECT_EQ(grade->Col(), DO);
    EXPECT_EQ(grade->Row(), 9);
    grade->SetCurrentCell(DA, 9);
    // On then off with the cursor on DA undoes the shift, returning to DA.
    frame->defineMostraNomes(true);
    frame->defineMostraNomes(false);
    EXPECT_EQ(grade->Col(), DA);

    // The menu entry: this folder on screen and every entry folder of the tree.
    frame->defineMostraNomesEmTodas(arvore, true);
    EXPECT_TRUE(frame->exibeNomes()->isChecked());
    EXPECT_EQ(grade->FixedCols(), 2);
    EXPECT_TRUE(arvore.pasta(teste::PosReceitas)->mostraNomes());
}

TEST_F(PastaPlanilhaTeste, ProcuraPorCodigoEPorNomeDandoAVoltaELembrandoNaPasta) {
    TPasta& p = mostra(teste::PosFundamental);
    grade->SetCurrentCell(DE, 10);
    // The code argument always fills the 11 places of the masked field, with spaces for places
    // left empty.
    EXPECT_TRUE(frame->procura(BuscaPorCodigo, QStringLiteral("33190130   ")));
    EXPECT_EQ(grade->Row(), 7) << "wrapped to the top";
    EXPECT_EQ(grade->Col(), DE) << "the column stays";
    EXPECT_TRUE(grade->hasFocus());
    // Mode and text are kept on the folder, so Ctrl+F can offer them again.
    EXPECT_EQ(p.modoBusca(), BuscaPorCodigo);
    EXPECT_EQ(p.textoBusca(), QStringLiteral("33190130   "));
    // Each repeat searches onward from the current row: 2, then 4, then wraps back to 2.
    EXPECT_TRUE(frame->procura(BuscaPorNome, QStringLiteral("pessoal")));
    EXPECT_EQ(grade->Row(), 2);
    EXPECT_TRUE(frame->procura(BuscaPorNome, QStringLiteral("pessoal")));
    EXPECT_EQ(grade->Row(), 4);
    EXPECT_TRUE(frame->procura(BuscaPorNome, QStringLiteral("pessoal")));
    EXPECT_EQ(grade->Row(), 2);
    // Both messages are scripted in the order the two failed searches raise them.
    interacao
        .esperaMensagem(Icone::Informacao, Q("O nome da conta digitado não existe na planilha."))
        .esperaMensagem(Icone::Informacao, Q("O código da conta digitado não existe na planilha."));
    EXPECT_FALSE(frame->procura(BuscaPorNome, QStringLiteral("xyz")));
    EXPECT_FALSE(frame->procura(BuscaPorCodigo, QStringLiteral("9          ")));
    // A failed search leaves the cursor where it was.
    EXPECT_EQ(grade->Row(), 2);
}

TEST_F(PastaPlanilhaTeste, CtrlFAbreODialogoComOUltimoModoETexto) {
    TPasta& p = mostra(teste::PosFundamental);
    // Preset on the folder to check that the dialog opens with it.
    p.defineBusca(BuscaPorNome, QStringLiteral("patronais"));
    QString textoVisto;
    bool nomeMarcado = false;
    // The zero-delay timer fires from the event loop that runs while the dialog is up, so the
    // dialog is found as the active modal widget; the checks after the keystroke run once it is
    // accepted.
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<TfrmLocalizaConta*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->windowTitle(), Q("Procurar conta"));
        nomeMarcado = d->opcaoNome()->isChecked();
        textoVisto = d->campoTexto()->text();
        // Back to code: the mask comes back with an empty field.
        d->opcaoCodigo()->click();
        EXPECT_FALSE(d->campoTexto()->inputMask().isEmpty());
        // Digits fill the mask from its first place, which the folder then holds as "34490" padded
        // to 11 places.
        QTest::keyClicks(d->campoTexto(), QStringLiteral("34490"));
        d->accept();
    });
    grade->setFocus();
    QTest::keyClick(grade, Qt::Key_F, Qt::ControlModifier);
    EXPECT_TRUE(nomeMarcado);
    EXPECT_EQ(textoVisto, QStringLiteral("patronais"));
    EXPECT_EQ(p.modoBusca(), BuscaPorCodigo);
    EXPECT_EQ(p.textoBusca(), QStringLiteral("34490      "));
    EXPECT_EQ(grade->Row(), 14);
}

TEST(LocalizaConta, MascaraDoCodigoGuardaOsDigitosNasSuasCasas) {
    // Each place keeps its position: an empty place stays a space, so " .11" gives " 11" followed
    // by spaces.
    EXPECT_EQ(DigitosDaMascara(QStringLiteral("1.1 .  .  .  .  ")), QStringLiteral("11         "));
    EXPECT_EQ(DigitosDaMascara(QStringLiteral(" .11.  .  .  .  ")), QStringLiteral(" 11        "));
    EXPECT_EQ(TextoNaMascara(QStringLiteral("41112020000")), QStringLiteral("4.11.12.02.00.00"));
    TfrmLocalizaConta d;
    // Mode 0 is the masked code field, mode 1 the plain name field.
    d.defineModo(0);
    d.defineTexto(QStringLiteral(" 11"));
    EXPECT_EQ(d.texto(), QStringLiteral(" 11        "));
    d.campoTexto()->clear();
    // The mask lets only digits in, so the "a" is dropped and "331" remains.
    QTest::keyClicks(d.campoTexto(), QStringLiteral("3a31"));  // a letter does not go in
    EXPECT_EQ(d.texto(), QStringLiteral("331        "));
    // Switching mode drops the mask and empties the field.
    d.defineModo(1);
    EXPECT_TRUE(d.campoTexto()->inputMask().isEmpty());
    EXPECT_TRUE(d.texto().isEmpty());
    d.defineTexto(QStringLiteral("Pessoal"));
    EXPECT_EQ(d.texto(), QStringLiteral("Pessoal"));
}

TEST_F(PastaPlanilhaTeste, TelaCheiaLevaOQuadroEEscVoltaComAsDicas) {
    mostra(teste::PosFundamental);
    grade->SetCurrentCell(DA, 5);
    // The grid is moved into a frameless full-screen window and the tips change to say how to come
    // back.
    frame->AlternaTelaCheia();
    TfrmZoomPlanilha* zoom = frame->janelaTelaCheia();
    ASSERT_NE(zoom, nullptr);
    EXPECT_TRUE(zoom->isVisible());
    EXPECT_TRUE(zoom->isAncestorOf(grade));
    EXPECT_EQ(zoom->windowTitle(), Q("TAVRO Municipal 2006"));
    EXPECT_TRUE(zoom->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(grade->toolTip(), DicaGradeVoltar);
    EXPECT_EQ(frame->botaoTelaCheia()->toolTip(), DicaRestaurar);
    // Keys are sent only once the full-screen window is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(zoom));

    // Typing still works full-screen; Esc in the cell editor only cancels the typing.
    grade->setFocus();
    QTest::keyClick(grade, '4');
    ASSERT_NE(editor(), nullptr);
    QTest::keyClick(editor(), Qt::Key_Escape);
    EXPECT_TRUE(frame->telaCheia());
    // The cancelled 4 never reaches the cell.
    EXPECT_EQ(grade->Cells(DA, 5), Q(""));

    // Esc on the grid itself, with no editor open, is what restores the page.
    QTest::keyClick(grade, Qt::Key_Escape);
    EXPECT_FALSE(frame->telaCheia());
    EXPECT_TRUE(frame->isAncestorOf(grade));
    EXPECT_EQ(grade->toolTip(), DicaGradeMaximizar);
    EXPECT_EQ(frame->botaoTelaCheia()->toolTip(), DicaMaximizar);
    // The cursor row survives the move back.
    EXPECT_EQ(grade->Row(), 5);

    // The button and a double click go full-screen as well; a second double click comes back.
    frame->botaoTelaCheia()->click();
    EXPECT_TRUE(frame->telaCheia());
    frame->botaoTelaCheia()->click();
    EXPECT_FALSE(frame->telaCheia());
    // Lets the grid be laid out again before a cell rectangle is measured.
    QTest::qWait(1);  // the grid is laid out again in its page
    const QRect celula = grade->visualRect(grade->model()->index(10, DA));
    // A double click on a cell toggles full screen instead of opening the editor.
    DuploClique(grade->viewport(), celula.center());
    EXPECT_TRUE(frame->telaCheia());
    EXPECT_EQ(editor(), nullptr) << "a double click does not open the cell editor";
    DuploClique(grade->viewport(), celula.center());
    EXPECT_FALSE(frame->telaCheia());

    // Esc when not full-screen does nothing here.
    QTest::keyClick(grade, Qt::Key_Escape);
    EXPECT_FALSE(frame->telaCheia());
    EXPECT_TRUE(frame->isVisible());
}

TEST_F(PastaPlanilhaTeste, PintaInibidasFocoSomenteLeituraELinhaAtual) {
    mostra(teste::PosFundamental);
    grade->SetCurrentCell(DE, 5);
    grade->setFocus();
    // Expected colours per state: focused, editable, blocked, parent and accumulator cells.
    EXPECT_EQ(cor(DE, 5), QColor(60, 157, 255)) << "the focused cell";
    EXPECT_EQ(cor(DE, 6), QColor(Qt::white)) << "an editable cell";
    EXPECT_EQ(cor(DO, 7), QColor(192, 192, 192)) << "a blocked cell";
    EXPECT_EQ(cor(DA, 4), QColor(0, 255, 255)) << "a parent row";
    EXPECT_EQ(cor(DA, 16), QColor(0, 255, 255)) << "an accumulator row";
    // The fixed code cell of the current row is yellow, the others are not. It sits in the
    // grid's left header: sample its right edge, past the text.
    const auto codigo = [&](int row) {
        const QImage imagem = janela.grab().toImage();
        const QRect r = grade->visualRect(grade->model()->index(row, DA));
        return imagem.pixelColor(grade->viewport()->mapTo(&janela, QPoint(-4, r.top() + 3)));
    };
    EXPECT_EQ(codigo(5), QColor(Qt::yellow));
    EXPECT_NE(codigo(6), QColor(Qt::yellow));
}

TEST_F(PastaPlanilhaTeste, CliqueNumaContaDoMagisterioMostraADica) {
    mostra(teste::PosFundamental);
    // The magistério tip comes on the first click of row 5 and the DO-column tip on the click of
    // (DO,9); the second click of row 5 raises nothing.
    interacao.esperaAviso(AvisoMagisterio, false).esperaAviso(AvisoDespesaOrcada);
    const QRect celula = grade->visualRect(grade->model()->index(5, DA));
    QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, celula.center());
    EXPECT_EQ(grade->Row(), 5);
    QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, celula.center());  // cleared
    const QRect orcada = grade->visualRect(grade->model()->index(9, DO));
    QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, orcada.center());
}

TEST_F(PastaPlanilhaTeste, PastaQueSaiDaArvoreSoltaOQuadro) {
    mostra(teste::PosInfantil);
    EXPECT_TRUE(frame->isVisible());
    // Removing the bound folder from the tree unbinds and hides the frame.
    arvore.remove(teste::PosInfantil);
    EXPECT_EQ(frame->pasta(), nullptr);
    EXPECT_FALSE(frame->isVisible());
    // Another folder still binds and shows.
    mostra(teste::PosFundamental);
    EXPECT_TRUE(frame->isVisible());
}

TEST_F(PastaPlanilhaTeste, ItensDaPastaAgrupadoraPedemASelecaoDoFilho) {
    // The items page lists the children of the grouping folder, each titled with its code and
    // name.
    TfrmTelaItensArvore itens(&janela);
    itens.mostra(arvore, teste::PosDespesas);
    EXPECT_EQ(itens.titulo()->text(), Q("Despesas com Educação"));
    ASSERT_EQ(itens.lista()->count(), 2);
    EXPECT_EQ(itens.lista()->item(0)->text(), Q("361 - Ensino Fundamental"));
    EXPECT_EQ(itens.lista()->item(1)->text(), Q("365 - Educação Infantil"));
    EXPECT_EQ(itens.lista()->toolTip(), Q("Dê um duplo clique no item desejado para abri-lo"));
    QSignalSpy pedidos(&itens, &TfrmTelaItensArvore::selecionaNodo);
    const QRect linha = itens.lista()->visualItemRect(itens.lista()->item(1));
    // A double click on the second item asks for that child's node.
    DuploClique(itens.lista()->viewport(), linha.center());
    ASSERT_EQ(pedidos.count(), 1);
    EXPECT_EQ(pedidos.at(0).at(0).value<TNodo*>(), arvore.nodo(teste::PosInfantil));
    // The title helper gives the same text for a folder taken on its own.
    EXPECT_EQ(TituloItensArvore(*arvore.pasta(teste::PosFundamental)),
              Q("361 - Ensino Fundamental"));
}

// Not a check: with TAVRO_PNG_PLANILHA set, saves the frame on a filled folder as a picture.
TEST_F(PastaPlanilhaTeste, Retrato) {
    // Runs only when the variable names an output file.
    const QByteArray destino = qgetenv("TAVRO_PNG_PLANILHA");
    if (destino.isEmpty()) {
        GTEST_SKIP();
    }
    TPasta& p = mostra(teste::PosFundamental);
    // Each row gives the grid row first, then the values for grid columns 1 to 5; "" leaves the
    // blocked (DO,7) cell out.
    const char* valores[][6] = {
        {"5", "1523400", "1498230,5", "1498230,5", "1450000", "1600000"},
        {"6", "312000", "298450,33", "298450,33", "290000", "330000"},
        {"7", "402120,8", "398000", "398000", "391234,56", ""},
        {"10", "85000", "79321,1", "75000", "70000", "90000"},
        {"11", "120000", "118760", "118760", "110500", "125000"},
        {"15", "43000", "42100", "42100", "42100", "45000"},
    };
    for (const auto& linha : valores) {
        for (int c = 1; c < 6; ++c) {
            // c-1 and row-1 turn grid coordinates into folder ones; writing as an edit makes the
            // totals follow.
            p.defineCelula(c - 1, atoi(linha[0]) - 1, QString::fromLatin1(linha[c]), true);
        }
    }
    // The values were written behind the frame, so it is told to redraw them.
    frame->atualizaValores();
    grade->SetCurrentCell(DE, 6);
    grade->setFocus();
    if (qgetenv("TAVRO_PNG_NOMES") == "1") {
        frame->defineMostraNomes(true);
    }
    janela.grab().save(QString::fromLocal8Bit(destino));
}
