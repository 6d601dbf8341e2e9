#pragma once
// The preview window: one page at a time with a tool bar (whole page, page width, zoom menu and
// custom zoom, first/previous/next/last page, printer set-up, print, save as PDF, open a saved
// PDF, close) and a status bar ("Página: n/total", "Zoom: z%"). Its rules are the plain
// functions of reports/RegrasPreview.h; it asks the user through the user-interaction
// interface (file choices, messages), so tests script it.
//
// A report being run is shown as soon as its first page is laid out; the rest is laid out in
// short slices between window events, and the page count in the status bar grows with it.

#include "reports/RegrasPreview.h"
#include "reports/ui/PaginasPreview.h"

#include <QDialog>
#include <QPrinter>

#include <functional>
#include <memory>

class QLabel;
class QMenu;
class QScrollArea;
class QToolButton;

namespace tavro {

class TfrmPreviewReport : public QDialog {
    Q_OBJECT
public:
    explicit TfrmPreviewReport(std::unique_ptr<PaginasPreview> paginas, QWidget* parent = nullptr);
    ~TfrmPreviewReport() override;

    const EstadoPreview& estado() const { return estado_; }
    PaginasPreview& paginas() const { return *paginas_; }
    QPrinter& impressora() { return impressora_; }
    QLabel* painelPagina() const { return painelPagina_; }
    QLabel* painelZoom() const { return painelZoom_; }
    QLabel* vistaPagina() const { return vista_; }
    QMenu* popZoom() const { return popZoom_; }

    // What the dialogs answer; replaced in tests. pedeZoom gets the current zoom and returns the
    // new one (0: cancelled); configuraImpressora edits the printer settings.
    std::function<int(int zoomAtual)> pedeZoom;
    std::function<void(QPrinter&)> configuraImpressora;

    void executa(ComandoPreview comando);
    void defineZoom(int zoom);
    void vaiParaPagina(int pagina);
    void paginaInteira();
    void larguraPagina();
    void personalizaZoom();
    void configura();
    void imprime();
    void salva();
    void abre();

protected:
    void showEvent(QShowEvent* evento) override;
    void done(int resultado) override;
    void resizeEvent(QResizeEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void montaBarra();
    void mostraPagina();
    void atualizaEstado();
    void continuaComposicao();
    bool trataTecla(QKeyEvent* evento);
    QToolButton* botao(const char* nome, const QString& dica, const QIcon& icone,
                       const std::function<void()>& acao);

    std::unique_ptr<PaginasPreview> paginas_;
    EstadoPreview estado_;
    QPrinter impressora_;
    bool cursorTrocado_ = false;
    QScrollArea* rolagem_ = nullptr;
    QLabel* vista_ = nullptr;
    QLabel* painelPagina_ = nullptr;
    QLabel* painelZoom_ = nullptr;
    QMenu* popZoom_ = nullptr;
    QToolButton* primeira_ = nullptr;
    QToolButton* anterior_ = nullptr;
    QToolButton* proxima_ = nullptr;
    QToolButton* ultima_ = nullptr;
};

}  // namespace tavro
