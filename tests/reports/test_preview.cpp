// The preview window as a user drives it: pages, zoom, save as PDF, open a saved PDF, print,
// close. Files are chosen through the scripted user interaction; printing goes to a PDF file
// through the printer path.

#include "reports/ui/PersonalizaZoom.h"
#include "reports/ui/PreviewReport.h"

#include "controls/NumberEdit.h"
#include "reports/Relatorio.h"
#include "support/ImpressaoQt.h"
#include "support/InteracaoRoteirizada.h"
#include "support/PastaTeste.h"
#include "support/Processo.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QRegularExpression>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace tavro {
namespace {

using teste::InteracaoRoteirizada;
using teste::PastaTeste;

// One page per row, each with "Linha n".
class RelPaginas : public Relatorio {
public:
    // Each row prints a single label and then forces a page break, so the report has as many pages
    // as the number given.
    RelPaginas(int paginas, Orientacao orientacao)
        : Relatorio(QStringLiteral("Relatório de Páginas"), orientacao) {
        Banda& d = detalhe(10);
        d.rotulo(0, 0, 100, [this]() -> QString { return QStringLiteral("Linha %1").arg(atual_); });
        d.depoisDeImprimir = [this] { novaPagina(); };
        // The row index is shifted by one, so row 0 prints "Linha 1" and row 2 prints "Linha 3".
        defineLinhas(paginas, [this](int i) { atual_ = i + 1; });
    }

private:
    int atual_ = 0;
};

std::unique_ptr<PaginasPreview> Paginas(int paginas, Orientacao o = Orientacao::Retrato) {
    // Wraps the report in the preview's page source, so the window lays it out page by page.
    return std::make_unique<PaginasRelatorio>(std::make_unique<RelPaginas>(paginas, o));
}

QString TextoPdf(const QString& pdf) {
    // Passing "-" as the output file makes pdftotext write the text to standard output, which is
    // returned as the process's output.
    return teste::ExecutaProcesso(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}).saida;
}

class Preview : public ::testing::Test {
protected:
    void abre(std::unique_ptr<PaginasPreview> paginas) {
        // Assigning a new window destroys any earlier one.
        janela = std::make_unique<TfrmPreviewReport>(std::move(paginas));
        janela->show();
        // The window lays the remaining pages out between events.
        while (!janela->paginas().completas()) {
            QApplication::processEvents();
        }
        // One more pass handles the events queued by the last layout step before the test checks
        // anything.
        QApplication::processEvents();
    }
    void clica(const char* nome) {
        QToolButton* b = janela->findChild<QToolButton*>(QString::fromLatin1(nome));
        // A failed ASSERT here returns only from this helper; the test goes on, with the missing
        // button's name in the failure message.
        ASSERT_NE(b, nullptr) << nome;
        b->click();
    }
    void tecla(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        // Sent to the page view: the window must see it first.
        QTest::keyClick(janela->vistaPagina()->parentWidget(), k, m);
    }
    QString status() const {
        // Joins the page panel and the zoom panel into one string, such as "Página: 1/3 | Zoom:
        // 100%".
        return janela->painelPagina()->text() + QStringLiteral(" | ") +
               janela->painelZoom()->text();
    }

    // Holds the scripted answers to the file dialogs and messages that the window will raise, set
    // before each action that raises them.
    InteracaoRoteirizada interacao;
    PastaTeste pasta;
    std::unique_ptr<TfrmPreviewReport> janela;
};

TEST_F(Preview, NavegaPelasPaginasPelosBotoesEPelasTeclas) {
    abre(Paginas(3));
    EXPECT_EQ(janela->windowTitle(),
              QStringLiteral("Visualização de relatório: Relatório de Páginas"));
    EXPECT_EQ(status(), QStringLiteral("Página: 1/3 | Zoom: 100%"));
    tecla(Qt::Key_Home);  // already on page 1
    // On page 1, both Home and the previous-page button leave the page unchanged.
    clica("tbtPagAnterior");
    EXPECT_EQ(janela->estado().pagina, 1);
    tecla(Qt::Key_PageDown);
    EXPECT_EQ(status(), QStringLiteral("Página: 2/3 | Zoom: 100%"));
    tecla(Qt::Key_End);
    EXPECT_EQ(janela->estado().pagina, 3);
    tecla(Qt::Key_PageDown);  // the last page: nothing happens
    clica("tbtProximaPag");
    EXPECT_EQ(janela->estado().pagina, 3);
    clica("tbtPrimeiraPag");
    EXPECT_EQ(janela->estado().pagina, 1);
    clica("tbtUltimaPag");
    // From page 3, reached through the last-page button, PageUp goes to page 2.
    tecla(Qt::Key_PageUp);
    EXPECT_EQ(status(), QStringLiteral("Página: 2/3 | Zoom: 100%"));
    tecla(Qt::Key_Escape);
    EXPECT_FALSE(janela->isVisible());
}

TEST_F(Preview, ZoomPeloMenuPeloDialogoEAjustado) {
    abre(Paginas(1));
    EXPECT_EQ(janela->vistaPagina()->pixmap().width(), 794);
    for (QAction* a : janela->popZoom()->actions()) {
        if (a->text() == QStringLiteral("150%")) {
            a->trigger();
        }
    }
    EXPECT_EQ(janela->painelZoom()->text(), QStringLiteral("Zoom: 150%"));
    // 794 × 1.5 = 1191: the pixmap width scales in step with the zoom.
    EXPECT_EQ(janela->vistaPagina()->pixmap().width(), 1191);

    int perguntado = -1;
    // The hook receives the current zoom, here 150, and its return value becomes the new zoom.
    janela->pedeZoom = [&perguntado](int atual) {
        perguntado = atual;
        return 75;
    };
    tecla(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(perguntado, 150);
    EXPECT_EQ(janela->painelZoom()->text(), QStringLiteral("Zoom: 75%"));
    janela->pedeZoom = [](int) { return 0; };  // cancelled: nothing changes
    clica("tbtPersonalizaZoom");
    EXPECT_EQ(janela->estado().zoom, 75);

    // Gives the view a fixed size, so that the whole-page and page-width fits are measured against
    // a known area.
    janela->resize(900, 700);
    QApplication::processEvents();
    clica("ToolButton2");  // whole page: the page's height fits the view
    EXPECT_LE(janela->vistaPagina()->pixmap().height(),
              janela->vistaPagina()->parentWidget()->height());
    const int inteira = janela->estado().zoom;
    clica("ToolButton3");  // page width: wider than the whole page
    EXPECT_GT(janela->estado().zoom, inteira);
    EXPECT_LE(janela->vistaPagina()->pixmap().width(),
              janela->vistaPagina()->parentWidget()->width());
}

TEST_F(Preview, DialogoDeZoomLeOTextoComoNumeroInteiro) {
    struct Caso {
        const char* digitado;
        int zoom;
    };
    // Out-of-range entries are clamped: 999 becomes 400 and 0 becomes 10, and the edit's text is
    // rewritten to the clamped value.
    for (const Caso& c : {Caso{"250", 250}, Caso{"999", 400}, Caso{"0", 10}}) {
        TfrmPersonalizaZoom dialogo(120);
        EXPECT_EQ(dialogo.edtZoom()->text(), QStringLiteral("120"));
        dialogo.edtZoom()->SetValue(QString::fromLatin1(c.digitado).toDouble());
        dialogo.accept();
        EXPECT_EQ(dialogo.zoom(), c.zoom) << c.digitado;
        EXPECT_EQ(dialogo.edtZoom()->text(), QString::number(c.zoom));
    }
    // Without an initial value the dialog reports 0, and rejecting it keeps 0.
    TfrmPersonalizaZoom semValor;
    EXPECT_EQ(semValor.zoom(), 0);
    semValor.reject();
    EXPECT_EQ(semValor.zoom(), 0);
}

TEST_F(Preview, SalvaComoPdfEReabreNoZoomDaOrientacao) {
    struct Caso {
        Orientacao orientacao;
        int zoom;
    };
    // Reopening a saved PDF sets the zoom by the page orientation: 116 for portrait and 82 for
    // landscape.
    for (const Caso& c : {Caso{Orientacao::Retrato, 116}, Caso{Orientacao::Paisagem, 82}}) {
        abre(Paginas(2, c.orientacao));
        const QString semExtensao = pasta.caminho(QStringLiteral("salvo"));
        // The path is given without an extension; the save adds ".pdf", which the next lines
        // expect.
        interacao.esperaSalvar(semExtensao);
        tecla(Qt::Key_S, Qt::ControlModifier);
        const QString pdf = semExtensao + QStringLiteral(".pdf");
        EXPECT_TRUE(TextoPdf(pdf).contains(QStringLiteral("Linha 2")));

        interacao.esperaAbrir(pdf);
        clica("tbtAbrir");
        EXPECT_EQ(status(), QStringLiteral("Página: 1/2 | Zoom: %1%").arg(c.zoom));
        EXPECT_EQ(janela->paginas().orientacao(), c.orientacao);
        EXPECT_EQ(janela->windowTitle(),
                  QStringLiteral("Visualização de relatório: Relatório de Páginas"));
        EXPECT_FALSE(janela->vistaPagina()->pixmap().isNull());
        tecla(Qt::Key_End);
        EXPECT_EQ(janela->estado().pagina, 2);

        // The reopened report saves and prints again.
        const QString copia = pasta.caminho(QStringLiteral("copia.pdf"));
        interacao.esperaSalvar(copia);
        clica("tbtSalvar");
        // Saving the reopened PDF gives a byte-for-byte copy of the file it was opened from.
        EXPECT_EQ(PastaTeste::Le(copia), PastaTeste::Le(pdf));
        // Printing is redirected to a PDF file, so that pdfinfo can count the printed pages.
        janela->impressora().setOutputFormat(QPrinter::PdfFormat);
        janela->impressora().setOutputFileName(pasta.caminho(QStringLiteral("impresso.pdf")));
        clica("tbtImprimir");
        const auto info = teste::ExecutaProcesso(QStringLiteral("pdfinfo"),
                                                 {pasta.caminho(QStringLiteral("impresso.pdf"))});
        EXPECT_TRUE(info.saida.contains(QRegularExpression(QStringLiteral("Pages: +2\n"))))
            << info.saida.toStdString();
        // Closes this orientation's window before the next case opens its own.
        janela.reset();
    }
}

TEST_F(Preview, ArquivoInexistenteOuQueNaoEPdf) {
    abre(Paginas(2));
    // A missing file produces an information message; a file that is not a PDF produces an error
    // message naming the file.
    interacao.esperaAbrir(pasta.caminho(QStringLiteral("nao_existe.pdf")))
        .esperaMensagem(Icone::Informacao, QStringLiteral("Arquivo inexistente."));
    tecla(Qt::Key_O, Qt::ControlModifier);
    const QString texto = pasta.escreve(QStringLiteral("texto.pdf"), "não é um PDF");
    interacao.esperaAbrir(texto).esperaMensagem(Icone::Erro, QStringLiteral("texto.pdf"));
    clica("tbtAbrir");
    // The report on screen stays.
    EXPECT_EQ(status(), QStringLiteral("Página: 1/2 | Zoom: 100%"));
    interacao.esperaAbrir(QString());  // the user cancels
    clica("tbtAbrir");
    // After a cancelled open, the report already on screen keeps its title.
    EXPECT_EQ(janela->paginas().titulo(), QStringLiteral("Relatório de Páginas"));
}

TEST_F(Preview, ImprimeOQueMostraComAsConfiguracoesDaImpressora) {
    abre(Paginas(3));
    bool configurou = false;
    // The hook is what the configure button calls; here it sends the printer's output to a PDF
    // file.
    janela->configuraImpressora = [&](QPrinter& impressora) {
        configurou = true;
        impressora.setOutputFormat(QPrinter::PdfFormat);
        impressora.setOutputFileName(pasta.caminho(QStringLiteral("papel.pdf")));
    };
    clica("ttbConfigurar");
    EXPECT_TRUE(configurou);
    // Ctrl+P prints all three pages with the configured printer, so the text of each row must be
    // found in the PDF.
    tecla(Qt::Key_P, Qt::ControlModifier);
    const QString texto = TextoPdf(pasta.caminho(QStringLiteral("papel.pdf")));
    for (const char* linha : {"Linha 1", "Linha 2", "Linha 3"}) {
        EXPECT_TRUE(texto.contains(QString::fromLatin1(linha))) << linha;
    }
}

}  // namespace
}  // namespace tavro
