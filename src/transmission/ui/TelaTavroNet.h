#pragma once
// The transmission wizard "TAVRO-Net - Transmissão de dados": the notices the user must
// acknowledge, the receipt e-mail typed twice, the transmission password, then the two requests
// of the upload and the result. Its rules are in transmission/RegrasTavroNet.h.
//
// The wizard owns one TavroNet for all its attempts, so cookies and the proxy set on its client
// hold for both requests and for every new attempt (each asks for a new protocol number). While
// the requests run the window keeps painting and serving events: the transmitting page has no
// button, the cursor shows work, and closing is refused. After a result a ten-second countdown
// holds back "&Fechar", the error page's "Pro&xy" and "&Tentar novamente".
//
// A fixed-size dialog without title-bar buttons; the pages' tabs are hidden.

#include "base/Servico.h"
#include "transmission/ConfiguracaoProxy.h"
#include "transmission/RegrasTavroNet.h"
#include "transmission/TavroNet.h"

#include <QDialog>
#include <QTimer>
#include <QUrl>

#include <array>
#include <chrono>
#include <functional>
#include <memory>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QTextBrowser;

namespace tavro {

class CampoEmail;
class PastaProvisoria;

// What the wizard needs besides the declaration's parameters.
struct ContextoTavroNet {
    QString pastaPrograma;        // holds the notices' folder and Proxy.ini
    QString arquivoTransmissao;   // the transmission file built next to the declaration
    ConfiguracaoServico servico;  // the endpoint, the site, the sender address, the ministry
};

class TfrmTavroNet : public QDialog {
    Q_OBJECT
public:
    explicit TfrmTavroNet(ContextoTavroNet contexto, QWidget* parent = nullptr);
    ~TfrmTavroNet() override;

    // The wizard entry: prepara, then the wizard modally; returns when it closes, its temporary
    // folder removed. A notice that cannot be prepared raises before anything is shown.
    void executa(const TTavroNetParams& parametros);
    // Everything the entry does before showing: the parameters' copy, the header, a temporary
    // folder, the notices, the acknowledgement, the indicators and the first step. The field
    // "E-mail:" gets the parameters' receipt e-mail.
    void prepara(const TTavroNetParams& parametros);

    int passo() const { return passo_; }
    // Shows step `passo` (0 to 6; anything else is ignored) with its step line, buttons and,
    // on a result, the countdown.
    void vaiParaPasso(int passo);
    // The address of the last successful attempt; empty while none succeeded.
    const QString& emailTransmitido() const { return emailTransmitido_; }
    const TTavroNetParams& parametros() const { return parametros_; }
    TavroNet& tavroNet() { return tavroNet_; }

    // One second per tick unless a test sets less.
    void defineIntervaloContagem(std::chrono::milliseconds intervalo);
    // Opens the service's site (the system's default handler unless replaced).
    std::function<void(const QUrl&)> abreEndereco;

    QLabel* lblTitulo;
    QLabel* lblMinisterio;
    QLabel* lblEnte;
    QLabel* lblPassos;
    QStackedWidget* pgcPaginas;
    std::array<QWidget*, 7> paginas{};
    std::array<QLabel*, 4> lblIndices{};  // the indicators' values
    QTextBrowser* redAvisoTransmissao;
    QCheckBox* chbCiente;
    QLabel* lblDeclaracaoConhecimento;
    CampoEmail* edtEmail;
    CampoEmail* edtConfirmacaoEmail;
    QLabel* lblAntiSpam;
    QLineEdit* edtSenha;
    QTextBrowser* redAvisoObtencaoNovaoSenha;
    QLabel* lblSiteTavro;
    QLabel* panAguarde1;
    QLabel* panAguarde2;
    QPlainTextEdit* memErro;

    QAction* actAnterior;
    QAction* actProximo;
    QAction* actCancelar;
    QAction* actConfiguracaoProxy;
    QAction* actFechar;
    QAction* actEnviar;
    QPushButton* btnAnteriorAviso;
    QPushButton* btnConcordo;
    QPushButton* btnProxyErro;
    QPushButton* btnTentarNovamente;

public Q_SLOTS:
    void reject() override;

protected:
    void closeEvent(QCloseEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void montaCabecalho(QWidget* faixa);
    void montaPaginas();
    // A push button that runs `acao` and follows its enabled state.
    QPushButton* botao(QAction* acao);
    void atualizaBotoes();
    void mostraIndicadores();
    void iniciaContagem(QLabel* painel);
    void tique();
    void habilitaResultado(bool habilitados);
    void envia();
    void editaProxy();
    void tentaNovamente();
    void abreSitio();

    static constexpr int PassoSemPagina = -1;

    ContextoTavroNet contexto_;
    TTavroNetParams parametros_;
    TavroNet tavroNet_;
    ConfiguracaoProxy proxy_;
    std::unique_ptr<PastaProvisoria> temporaria_;
    bool usaIndices_ = false;
    int passo_ = PassoSemPagina;
    QTimer timer_;
    int tiques_ = 0;
    QLabel* painelContagem_ = nullptr;
    BotoesTavroNet botoes_;
    std::array<QPushButton*, 7> padroes_{};  // each page's default button
    QString emailTransmitido_;
};

}  // namespace tavro
