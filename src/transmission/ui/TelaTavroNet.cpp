/*
 * Runs the transmission wizard as a stack of seven pages: indices, notice, e-mail, password,
 * transmitting, success and error. There is one QAction per command, and every page's copy of a
 * button follows that action's enabled state. executa calls prepara, which fills the texts and
 * copies the notices into a temporary folder, then runs the dialog modally and drops that folder
 * whether it ends normally or raises. vaiParaPasso is the only way between pages: it updates the
 * step label, starts the result countdown, recomputes the buttons, moves the focus and sets the
 * default button. envia reloads the proxy, may show the proxy dialog, calls Transmite and then
 * lands on the success or error page.
 */
#include "transmission/ui/TelaTavroNet.h"

#include "base/Excecao.h"
#include "base/InteracaoUsuario.h"
#include "controls/EnterComoTab.h"
#include "transmission/PastaProvisoria.h"
#include "transmission/ui/CampoEmail.h"
#include "transmission/ui/TelaConfiguracaoProxy.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace tavro {

namespace {

// The whole wizard has this fixed size.
constexpr int Largura = 640;
constexpr int Altura = 480;

// One text per row of the indices grid; the four rows pair with lblIndices and with the first four
// indicators.
const char* const TextosIndices[] = {
    "Percentual de aplicação das receitas de impostos e transferências vinculadas à educação "
    "em MDE (mínimo de 25%):",
    "Percentual de aplicação do FUNDEB na remuneração dos profissionais do magistério (mínimo "
    "de 60%):",
    "Percentual de aplicação do FUNDEB em despesas com MDE, que não remuneração do magistério "
    "(máximo de 40%):",
    "Percentual das receitas do FUNDEB não aplicadas no exercício (máximo de 5%):",
};

// Shown in order on the success page; the last note ends with "em", and the site link label
// follows it.
const char* const TextosSucesso[] = {
    "- O arquivo transmitido será processado em até 24 horas.",
    "- Se o arquivo for processado com sucesso, você receberá um e-mail com o recibo de entrega "
    "dos dados. Caso contrário, você receberá um e-mail com as instruções para corrigir o "
    "arquivo.",
    "- O e-mail com o resultado do processamento será enviado para o endereço que você informou "
    "na transmissão do arquivo.",
    "- Acompanhe o processamento do arquivo no Relatório de Processamento de Arquivos na página "
    "do Tavro em",
};

// Plain text format, so markup characters in the data are shown as typed.
QLabel* Texto(const QString& texto, bool negrito = false) {
    auto* r = new QLabel(texto);
    r->setWordWrap(true);
    r->setTextFormat(Qt::PlainText);
    if (negrito) {
        QFont f = r->font();
        f.setBold(true);
        r->setFont(f);
    }
    return r;
}

// Links are not followed inside the browser, so clicking one never replaces the notice shown.
QTextBrowser* AvisoSomenteLeitura(const char* nome) {
    auto* r = new QTextBrowser;
    r->setObjectName(QString::fromLatin1(nome));
    r->setOpenLinks(false);
    r->setReadOnly(true);
    return r;
}

QLabel* PainelAguarde(const char* nome) {
    auto* r = new QLabel;
    r->setObjectName(QString::fromLatin1(nome));
    // Plain text beside the buttons it holds back, so it is not taken for one of them.
    r->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    r->setMinimumWidth(160);
    return r;
}

// Both the address and the text are HTML-escaped because the label shows rich text; `visitado`
// adds a purple colour to mark the link as already opened.
QString LinkSitio(const ConfiguracaoServico& servico, bool visitado) {
    return QStringLiteral("<a href=\"%1\"%2>%3</a>")
        .arg(servico.enderecoSitio().toHtmlEscaped(),
             visitado ? QStringLiteral(" style=\"color: purple;\"") : QString(),
             servico.sitio.toHtmlEscaped());
}

// The hourglass for the lifetime of the object, or until released.
class CursorOcupado {
public:
    CursorOcupado() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CursorOcupado() { libera(); }
    CursorOcupado(const CursorOcupado&) = delete;
    CursorOcupado& operator=(const CursorOcupado&) = delete;
    // The flag keeps Qt's override-cursor stack balanced. libera pops only if this object pushed,
    // and retoma pushes only after a pop, so the destructor never restores twice.
    void libera() {
        if (ativo_) {
            QApplication::restoreOverrideCursor();
            ativo_ = false;
        }
    }
    void retoma() {
        if (!ativo_) {
            QApplication::setOverrideCursor(Qt::WaitCursor);
            ativo_ = true;
        }
    }

private:
    bool ativo_ = true;
};

}  // namespace

// A title bar without the close and other title buttons; closing goes through reject and
// closeEvent.
TfrmTavroNet::TfrmTavroNet(ContextoTavroNet contexto, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      contexto_(std::move(contexto)),
      tavroNet_(QUrl(contexto_.servico.endereco)),
      proxy_(contexto_.pastaPrograma + QStringLiteral("Proxy.ini")) {
    setObjectName(QStringLiteral("frmTavroNet"));
    setWindowTitle(QStringLiteral("TAVRO-Net - Transmissão de dados"));
    setFixedSize(Largura, Altura);
    // A replaceable function member; abreSitio checks that it is set before calling it.
    abreEndereco = [](const QUrl& url) { QDesktopServices::openUrl(url); };

    // Actions are owned by the dialog. Their names start with "act", which botao strips when
    // naming buttons.
    const auto acao = [this](const char* nome, const char* texto) {
        auto* a = new QAction(QString::fromUtf8(texto), this);
        a->setObjectName(QString::fromLatin1(nome));
        return a;
    };
    actAnterior = acao("actAnterior", "&Anterior");
    actProximo = acao("actProximo", "&Próximo");
    actCancelar = acao("actCancelar", "&Cancelar");
    actConfiguracaoProxy = acao("actConfiguracaoProxy", "Pro&xy");
    actFechar = acao("actFechar", "&Fechar");
    actEnviar = acao("actEnviar", "&Enviar");
    // Fechar becomes usable only through habilitaResultado, driven by the countdown on the result
    // pages.
    actFechar->setEnabled(false);

    auto* faixa = new QWidget;
    montaCabecalho(faixa);
    pgcPaginas = new QStackedWidget;
    montaPaginas();
    auto* linha = new QFrame;
    linha->setFrameShape(QFrame::HLine);
    linha->setFrameShadow(QFrame::Sunken);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(faixa);
    layout->addWidget(linha);
    layout->addWidget(pgcPaginas, 1);

    // Anterior and Próximo move one step; vaiParaPasso ignores steps out of range.
    connect(actAnterior, &QAction::triggered, this, [this] { vaiParaPasso(passo_ - 1); });
    connect(actProximo, &QAction::triggered, this, [this] { vaiParaPasso(passo_ + 1); });
    // btnConcordo is not tied to actProximo, so its enabled state follows its own flag from
    // AtualizaBotoes.
    connect(btnConcordo, &QPushButton::clicked, this, [this] { vaiParaPasso(passo_ + 1); });
    connect(actCancelar, &QAction::triggered, this, &TfrmTavroNet::reject);
    connect(actFechar, &QAction::triggered, this, &TfrmTavroNet::reject);
    connect(actConfiguracaoProxy, &QAction::triggered, this, &TfrmTavroNet::editaProxy);
    connect(actEnviar, &QAction::triggered, this, &TfrmTavroNet::envia);
    connect(btnTentarNovamente, &QPushButton::clicked, this, &TfrmTavroNet::tentaNovamente);
    connect(chbCiente, &QCheckBox::toggled, this, &TfrmTavroNet::atualizaBotoes);
    // Any edit in the three fields recomputes the buttons; the casts give the initializer list one
    // element type.
    for (QLineEdit* campo : {static_cast<QLineEdit*>(edtEmail),
                             static_cast<QLineEdit*>(edtConfirmacaoEmail), edtSenha}) {
        connect(campo, &QLineEdit::textChanged, this, &TfrmTavroNet::atualizaBotoes);
    }
    connect(lblSiteTavro, &QLabel::linkActivated, this, &TfrmTavroNet::abreSitio);
    // Enter moves from field to field as in the other dialogs; in a page's last field it does what
    // the page's forward button does, once that button is usable.
    auto* teclado = new EnterComoTab(this);
    teclado->instalaEmDialogo(this);
    teclado->desvia(edtConfirmacaoEmail, [this] {
        if (actProximo->isEnabled()) {
            actProximo->trigger();
        }
    });
    teclado->desvia(edtSenha, [this] {
        if (actEnviar->isEnabled()) {
            actEnviar->trigger();
        }
    });
    // The countdown ticks once a second unless defineIntervaloContagem changes it.
    timer_.setInterval(std::chrono::seconds(1));
    connect(&timer_, &QTimer::timeout, this, &TfrmTavroNet::tique);

    chbCiente->setChecked(false);
    // Sets passo_, the step label and the default button before prepara chooses the real first
    // step.
    vaiParaPasso(PassoIndices);
}

TfrmTavroNet::~TfrmTavroNet() = default;

// A white band holding the title at 1.25 times the base size (8 pt becomes 10 pt), the ministry
// and the entity on the left, and the step text at the bottom right.
void TfrmTavroNet::montaCabecalho(QWidget* faixa) {
    faixa->setAutoFillBackground(true);
    QPalette branca = faixa->palette();
    branca.setColor(QPalette::Window, Qt::white);
    branca.setColor(QPalette::WindowText, Qt::black);
    faixa->setPalette(branca);

    lblTitulo = Texto(QString(), true);
    lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
    QFont grande = lblTitulo->font();
    grande.setPointSizeF(grande.pointSizeF() * 1.25);
    lblTitulo->setFont(grande);
    lblMinisterio = Texto(contexto_.servico.ministerio);
    lblMinisterio->setObjectName(QStringLiteral("lblMinisterio"));
    lblEnte = Texto(QString(), true);
    lblEnte->setObjectName(QStringLiteral("lblEnte"));
    lblPassos = Texto(QString(), true);
    lblPassos->setObjectName(QStringLiteral("lblPassos"));
    lblPassos->setAlignment(Qt::AlignRight | Qt::AlignBottom);

    auto* textos = new QVBoxLayout;
    textos->setSpacing(2);
    textos->addWidget(lblTitulo);
    textos->addWidget(lblMinisterio);
    textos->addWidget(lblEnte);
    auto* layout = new QHBoxLayout(faixa);
    layout->setContentsMargins(12, 10, 12, 10);
    layout->addLayout(textos, 1);
    layout->addWidget(lblPassos, 0, Qt::AlignBottom);
}

// Names the button "btn" plus the action name without "act", plus the index of the page being
// built, so actProximo on page 2 gives "btnProximo_2". A click triggers the action, and each
// change of the action copies its enabled state back.
QPushButton* TfrmTavroNet::botao(QAction* acao) {
    auto* b = new QPushButton(acao->text());
    b->setObjectName(QStringLiteral("btn") + acao->objectName().mid(3) + QStringLiteral("_") +
                     QString::number(pgcPaginas->count()));
    b->setEnabled(acao->isEnabled());
    connect(b, &QPushButton::clicked, acao, &QAction::trigger);
    connect(acao, &QAction::changed, b, [b, acao] { b->setEnabled(acao->isEnabled()); });
    return b;
}

void TfrmTavroNet::montaPaginas() {
    // Each page: its content above, its own buttons in a row at the bottom right.
    const auto pagina = [this](const char* nome, QLayout* conteudo,
                               std::initializer_list<QWidget*> rodape, QPushButton* padrao) {
        // Read before addWidget, pgcPaginas->count() is the index the new page will get, so
        // padroes_ and paginas are indexed by page number.
        padroes_.at(static_cast<size_t>(pgcPaginas->count())) = padrao;
        auto* p = new QWidget;
        p->setObjectName(QString::fromLatin1(nome));
        auto* botoes = new QHBoxLayout;
        botoes->addStretch(1);
        for (QWidget* w : rodape) {
            botoes->addWidget(w);
        }
        auto* layout = new QVBoxLayout(p);
        layout->setContentsMargins(16, 12, 16, 12);
        layout->addLayout(conteudo, 1);
        layout->addLayout(botoes);
        paginas.at(static_cast<size_t>(pgcPaginas->count())) = p;
        pgcPaginas->addWidget(p);
    };

    // 0: the indices.
    {
        auto* grade = new QGridLayout;
        grade->addWidget(Texto(QStringLiteral("Índices constitucionais e legais calculados pelo "
                                              "TAVRO"),
                               true),
                         0, 0, 1, 2);
        // Heading in row 0 across both columns, indices in rows 1 to 4, and row 5 stretching to
        // take the space left over.
        for (int i = 0; i < 4; ++i) {
            grade->addWidget(Texto(QString::fromUtf8(TextosIndices[i])), i + 1, 0);
            lblIndices.at(static_cast<size_t>(i)) = new QLabel;
            lblIndices.at(static_cast<size_t>(i))->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            lblIndices.at(static_cast<size_t>(i))->setMinimumWidth(90);
            grade->addWidget(lblIndices.at(static_cast<size_t>(i)), i + 1, 1);
        }
        grade->setColumnStretch(0, 1);
        grade->setVerticalSpacing(14);
        grade->setRowStretch(5, 1);
        QPushButton* proximo = botao(actProximo);
        pagina("tshIndices", grade, {proximo, botao(actCancelar)}, proximo);
    }
    // 1: the transmission notice.
    {
        redAvisoTransmissao = AvisoSomenteLeitura("redAvisoTransmissao");
        chbCiente = new QCheckBox;
        chbCiente->setObjectName(QStringLiteral("chbCiente"));
        lblDeclaracaoConhecimento = Texto(QString());
        lblDeclaracaoConhecimento->setObjectName(QStringLiteral("lblDeclaracaoConhecimento"));
        // Lets a click on the declaration text toggle the check box; see eventFilter.
        lblDeclaracaoConhecimento->installEventFilter(this);
        auto* ciente = new QHBoxLayout;
        ciente->addWidget(chbCiente, 0, Qt::AlignTop);
        ciente->addWidget(lblDeclaracaoConhecimento, 1);
        auto* conteudo = new QVBoxLayout;
        conteudo->addWidget(redAvisoTransmissao, 1);
        conteudo->addLayout(ciente);
        // Kept by name so that prepara can hide it when the indices page is not used.
        btnAnteriorAviso = botao(actAnterior);
        btnAnteriorAviso->setObjectName(QStringLiteral("btnAnteriorAviso"));
        // Same text as Próximo but a plain button, connected to the next step in the constructor.
        btnConcordo = new QPushButton(actProximo->text());
        btnConcordo->setObjectName(QStringLiteral("btnConcordo"));
        pagina("tshAviso", conteudo, {btnAnteriorAviso, btnConcordo, botao(actCancelar)},
               btnConcordo);
    }
    // 2: the receipt e-mail.
    {
        edtEmail = new CampoEmail;
        edtEmail->setObjectName(QStringLiteral("edtEmail"));
        edtConfirmacaoEmail = new CampoEmail;
        edtConfirmacaoEmail->setObjectName(QStringLiteral("edtConfirmacaoEmail"));
        lblAntiSpam = Texto(TextoAntiSpam(contexto_.servico.emailRemetente));
        auto* campos = new QFormLayout;
        campos->addRow(QStringLiteral("E-mail:"), edtEmail);
        campos->addRow(QStringLiteral("Confirmação do e-mail:"), edtConfirmacaoEmail);
        auto* conteudo = new QVBoxLayout;
        conteudo->addWidget(
            Texto(QStringLiteral("Informe o e-mail para recebimento do recibo"), true));
        conteudo->addSpacing(8);
        conteudo->addLayout(campos);
        conteudo->addSpacing(16);
        conteudo->addWidget(lblAntiSpam);
        conteudo->addStretch(1);
        QPushButton* proximo = botao(actProximo);
        pagina("tshEmail", conteudo, {botao(actAnterior), proximo, botao(actCancelar)}, proximo);
    }
    // 3: the password.
    {
        edtSenha = new QLineEdit;
        edtSenha->setObjectName(QStringLiteral("edtSenha"));
        edtSenha->setEchoMode(QLineEdit::Password);
        // "*" for every character whatever the style would draw, as the service's users know it.
        edtSenha->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
        redAvisoObtencaoNovaoSenha = AvisoSomenteLeitura("redAvisoObtencaoNovaoSenha");
        auto* campos = new QFormLayout;
        campos->addRow(QStringLiteral("Senha:"), edtSenha);
        auto* conteudo = new QVBoxLayout;
        conteudo->addWidget(Texto(QStringLiteral("Informe a senha de transmissão"), true));
        conteudo->addSpacing(8);
        conteudo->addLayout(campos);
        conteudo->addSpacing(8);
        conteudo->addWidget(redAvisoObtencaoNovaoSenha, 1);
        QPushButton* enviar = botao(actEnviar);
        enviar->setObjectName(QStringLiteral("btnEnviar"));
        pagina("tshAutenticacao", conteudo,
               {botao(actAnterior), enviar, botao(actConfiguracaoProxy), botao(actCancelar)},
               enviar);
    }
    // 4: transmitting.
    {
        auto* ocupado = new QProgressBar;
        // A range of 0 to 0 makes a busy indicator with no percentage.
        ocupado->setRange(0, 0);
        ocupado->setTextVisible(false);
        auto* conteudo = new QVBoxLayout;
        conteudo->addStretch(1);
        auto* aguarde = Texto(QStringLiteral("Transmitindo arquivo. Aguarde..."), true);
        aguarde->setAlignment(Qt::AlignCenter);
        conteudo->addWidget(aguarde);
        conteudo->addWidget(ocupado);
        conteudo->addStretch(1);
        // No buttons and no default: nothing can be pressed while transmitting.
        pagina("tshTransmitindo", conteudo, {}, nullptr);
    }
    // 5: success.
    {
        auto* conteudo = new QVBoxLayout;
        conteudo->addWidget(Texto(QStringLiteral("O arquivo foi transmitido com sucesso."), true));
        conteudo->addSpacing(10);
        conteudo->addWidget(Texto(QStringLiteral("Por favor, leia com atenção:"), true));
        for (const char* t : TextosSucesso) {
            conteudo->addWidget(Texto(QString::fromUtf8(t)));
        }
        // QLabel does not open links itself here, so activating the link emits linkActivated,
        // which goes to abreSitio.
        lblSiteTavro = new QLabel(LinkSitio(contexto_.servico, false));
        lblSiteTavro->setObjectName(QStringLiteral("lblSiteTavro"));
        lblSiteTavro->setTextFormat(Qt::RichText);
        lblSiteTavro->setTextInteractionFlags(Qt::LinksAccessibleByMouse |
                                              Qt::LinksAccessibleByKeyboard);
        conteudo->addWidget(lblSiteTavro);
        conteudo->addStretch(1);
        panAguarde1 = PainelAguarde("panAguarde1");
        QPushButton* fechar = botao(actFechar);
        pagina("tshResultadoSucesso", conteudo, {panAguarde1, fechar}, fechar);
    }
    // 6: error.
    {
        memErro = new QPlainTextEdit;
        memErro->setObjectName(QStringLiteral("memErro"));
        memErro->setReadOnly(true);
        auto* conteudo = new QVBoxLayout;
        conteudo->addWidget(Texto(QStringLiteral("Não foi possível transmitir o arquivo."), true));
        conteudo->addWidget(memErro, 1);
        panAguarde2 = PainelAguarde("panAguarde2");
        // The countdown holds back this page's proxy button, not the password page's.
        btnProxyErro = new QPushButton(actConfiguracaoProxy->text());
        btnProxyErro->setObjectName(QStringLiteral("btnProxyErro"));
        connect(btnProxyErro, &QPushButton::clicked, actConfiguracaoProxy, &QAction::trigger);
        btnTentarNovamente = new QPushButton(QStringLiteral("&Tentar novamente"));
        btnTentarNovamente->setObjectName(QStringLiteral("btnTentarNovamente"));
        QPushButton* fechar = botao(actFechar);
        pagina("tshResultadoErro", conteudo,
               {panAguarde2, btnProxyErro, btnTentarNovamente, fechar}, fechar);
    }
}

// Each call replaces the temporary folder and fills every text from the parameters. usaIndices_
// then drives the step text and whether the notice page offers Anterior.
void TfrmTavroNet::prepara(const TTavroNetParams& parametros) {
    parametros_ = parametros;
    usaIndices_ = UsaPaginaIndices(parametros_.ano, parametros_.semBalanco);
    lblTitulo->setText(TituloTavroNet(parametros_.ano, parametros_.descricaoPeriodo));
    lblEnte->setText(TextoEnte(parametros_));
    edtEmail->setText(parametros_.emailRecibo);

    // The notices are copied into this folder by PreparaAviso and shown from there as HTML.
    temporaria_ = std::make_unique<PastaProvisoria>();
    const QString pasta =
        PastaAvisos(contexto_.pastaPrograma, parametros_.ano, parametros_.codigoMunicipio == -1);
    const QString aviso =
        PreparaAviso(pasta, NomeAvisoTransmissao(parametros_.semBalanco), temporaria_->caminho());
    redAvisoTransmissao->setHtml(TextoAviso(aviso, contexto_.servico));
    const QString senha = PreparaAviso(pasta, AvisoObtencaoNovaSenha, temporaria_->caminho());
    redAvisoObtencaoNovaoSenha->setHtml(TextoAviso(senha, contexto_.servico));
    lblDeclaracaoConhecimento->setText(TextoDeclaracaoConhecimento(parametros_.semBalanco));

    // Without a balance the index labels are left empty.
    if (!parametros_.semBalanco) {
        mostraIndicadores();
    }
    btnAnteriorAviso->setVisible(usaIndices_);
    vaiParaPasso(PassoInicial(parametros_.ano, parametros_.semBalanco));
}

// The temporary folder is released on both paths: after exec returns, or before an exception from
// prepara or exec is passed on.
void TfrmTavroNet::executa(const TTavroNetParams& parametros) {
    try {
        prepara(parametros);
        // Centred on the screen the main window is on.
        if (QScreen* tela = parentWidget() != nullptr ? parentWidget()->screen() : screen()) {
            // For an available area of 1920×1040 at (0,0), the centre (959,519) minus the dialog's
            // centre (319,239) puts the top left at (640,280).
            move(tela->availableGeometry().center() - rect().center());
        }
        exec();
    } catch (...) {
        temporaria_.reset();
        throw;
    }
    temporaria_.reset();
}

void TfrmTavroNet::mostraIndicadores() {
    for (int i = 0; i < 4; ++i) {
        QLabel* rotulo = lblIndices.at(static_cast<size_t>(i));
        const double valor = parametros_.indicadores.at(static_cast<size_t>(i));
        // An index out of its limit is shown bold and red. Otherwise the dialog's text colour is
        // set, so a red from an earlier fill is undone.
        const bool fora = IndicadorForaDoLimite(i, valor);
        rotulo->setText(TextoIndicador(valor));
        QFont f = rotulo->font();
        f.setBold(fora);
        rotulo->setFont(f);
        QPalette p = rotulo->palette();
        p.setColor(QPalette::WindowText,
                   fora ? QColor(Qt::red) : palette().color(QPalette::WindowText));
        rotulo->setPalette(p);
    }
}

void TfrmTavroNet::vaiParaPasso(int passo) {
    // Steps outside the page range are ignored, so a move back from the first page or forward from
    // the last does nothing.
    if (passo < PassoIndices || passo > PassoErro) {
        return;
    }
    passo_ = passo;
    lblPassos->setText(TextoPassos(passo, usaIndices_));
    pgcPaginas->setCurrentIndex(passo);
    // Entering a result page starts its own countdown panel.
    if (passo == PassoSucesso) {
        iniciaContagem(panAguarde1);
    } else if (passo == PassoErro) {
        iniciaContagem(panAguarde2);
    }
    // Runs after passo_ is set, as the button state depends on the step.
    atualizaBotoes();
    switch (passo) {
        case PassoEmail:
            (edtEmail->text().isEmpty() ? edtEmail : edtConfirmacaoEmail)->setFocus();
            break;
        case PassoAutenticacao:
            edtSenha->setFocus();
            break;
        default:
            break;
    }
    // Enter moves forward (or closes a result page) when that button is enabled.
    if (QPushButton* b = padroes_.at(static_cast<size_t>(passo))) {
        b->setDefault(true);
    }
    // repaint paints at once rather than later, so the new page is drawn before envia goes on into
    // Transmite.
    if (isVisible()) {
        repaint();
    }
}

void TfrmTavroNet::atualizaBotoes() {
    // The previous state is passed back in, so the result may depend on it as well as on the step,
    // the check box and the three fields.
    botoes_ = AtualizaBotoes(botoes_, passo_, chbCiente->isChecked(), edtEmail->text(),
                             edtConfirmacaoEmail->text(), edtSenha->text());
    actProximo->setEnabled(botoes_.proximo);
    btnConcordo->setEnabled(botoes_.concordo);
    actEnviar->setEnabled(botoes_.enviar);
}

void TfrmTavroNet::defineIntervaloContagem(std::chrono::milliseconds intervalo) {
    timer_.setInterval(intervalo);
}

// Restarts the count from zero. painelContagem_ records which result panel the ticks update, and
// start restarts a timer that is already running.
void TfrmTavroNet::iniciaContagem(QLabel* painel) {
    tiques_ = 0;
    painelContagem_ = painel;
    const EstadoContagem e = InicioContagem();
    painel->setText(e.texto);
    painel->setVisible(e.visivel);
    habilitaResultado(e.habilitados);
    timer_.start();
}

// Each tick derives the whole state from the tick count alone, and the timer stops once the
// countdown reports it is over.
void TfrmTavroNet::tique() {
    ++tiques_;
    const EstadoContagem e = TiqueContagem(tiques_);
    if (painelContagem_ != nullptr) {
        painelContagem_->setText(e.texto);
        painelContagem_->setVisible(e.visivel);
    }
    habilitaResultado(e.habilitados);
    if (e.terminou) {
        timer_.stop();
    }
}

// Fechar goes through its action, so every Fechar button follows. The proxy and retry buttons of
// the error page are set directly.
void TfrmTavroNet::habilitaResultado(bool habilitados) {
    actFechar->setEnabled(habilitados);
    btnProxyErro->setEnabled(habilitados);
    btnTentarNovamente->setEnabled(habilitados);
}

// Goes back to the password page with the password still filled in.
void TfrmTavroNet::tentaNovamente() {
    habilitaResultado(false);
    vaiParaPasso(PassoAutenticacao);
}

// Starts from the client's current proxy. After the dialog the client gets `p` whether it was
// confirmed or not, and on cancel `p` holds what was loaded from the file. A read error is shown,
// and the client keeps its proxy.
void TfrmTavroNet::editaProxy() {
    ParametrosProxy p = tavroNet_.cliente().proxy();
    try {
        EditaProxy(proxy_, &p, false, this);
    } catch (const std::exception& e) {
        Interacao().erro(MensagemDe(e));
        return;
    }
    tavroNet_.cliente().defineProxy(p);
}

void TfrmTavroNet::envia() {
    // Runs only on the password page, so a trigger from elsewhere cannot start a transmission.
    if (passo_ != PassoAutenticacao) {
        return;
    }
    // The hourglass covers the whole send and is lifted around any dialog or message box.
    CursorOcupado cursor;
    ParametrosProxy p = tavroNet_.cliente().proxy();
    try {
        // The saved file overrides the client's value. When a server is set by hand, the proxy
        // dialog with its warning band is shown before every send.
        proxy_.CarregaProxy(p);
        if (!p.servidor.isEmpty()) {
            // Confirmed or not, the transmission goes on with the parameters as they are then.
            cursor.libera();
            EditaProxy(proxy_, &p, true, this);
            cursor.retoma();
        }
    } catch (const std::exception& e) {
        // A proxy setting that cannot be read: the user fixes it and sends again.
        cursor.libera();
        Interacao().erro(MensagemDe(e));
        return;
    }
    tavroNet_.cliente().defineProxy(p);

    vaiParaPasso(PassoTransmitindo);
    // The address is kept aside and recorded as transmitted only after Transmite returns without
    // raising.
    const QString email = edtEmail->text();
    try {
        tavroNet_.Transmite(parametros_, edtSenha->text(), email, contexto_.arquivoTransmissao);
        emailTransmitido_ = email;
        vaiParaPasso(PassoSucesso);
    } catch (const std::exception& e) {
        // The old message is cleared before the page switch and the new one appended after it.
        memErro->clear();
        vaiParaPasso(PassoErro);
        memErro->appendPlainText(QuebrasDeLinha(MensagemFalhaTransmissao(e)));
    }
}

void TfrmTavroNet::abreSitio() {
    if (abreEndereco) {
        abreEndereco(QUrl(contexto_.servico.enderecoSitio()));
    }
    // The link is marked as visited even when no opening function is set.
    lblSiteTavro->setText(LinkSitio(contexto_.servico, true));
}

// Cancelar, Fechar and Escape all arrive here, and the dialog closes only when PodeFechar allows
// it. Stopping the timer first keeps ticks from running after the close.
void TfrmTavroNet::reject() {
    if (PodeFechar(passo_, actFechar->isEnabled())) {
        timer_.stop();
        QDialog::reject();
    }
}

// Closing the window follows the same rule as reject.
void TfrmTavroNet::closeEvent(QCloseEvent* evento) {
    if (!PodeFechar(passo_, actFechar->isEnabled())) {
        evento->ignore();
        return;
    }
    QDialog::closeEvent(evento);
}

// A left-button release on the declaration text toggles the check box and consumes the event. The
// box's toggled signal then recomputes the buttons.
bool TfrmTavroNet::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == lblDeclaracaoConhecimento && evento->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(evento)->button() == Qt::LeftButton) {
        chbCiente->toggle();
        return true;
    }
    return QDialog::eventFilter(objeto, evento);
}

}  // namespace tavro
