/*
 * Builds the proxy dialog in code and keeps two field rules. The system check box disables the
 * server and port and fills them with the system's values, and the authentication check box
 * enables the user and password. The constructor fills the dialog with default parameters, and
 * EditaProxy then loads the saved ones, calls preenche again, runs the dialog and, on acceptance,
 * copies parametros() back. confirma checks the port before GravaProxy writes, and only a
 * successful write closes the dialog. The system flag is handed to the ConfiguracaoProxy each time
 * its box is clicked or the dialog is shown.
 */
#include "transmission/ui/TelaConfiguracaoProxy.h"

#include "base/Excecao.h"
#include "base/InteracaoUsuario.h"
#include "controls/Controles.h"
#include "controls/EnterComoTab.h"
#include "controls/NumberEdit.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace tavro {

namespace {

// Fixed sizes: the difference 320 − 275 is the 45 pixels of the warning band, so hiding the band
// shrinks the dialog by exactly its height.
constexpr int Largura = 400;
constexpr int AlturaComAviso = 320;
constexpr int AlturaSemAviso = 275;
constexpr int AlturaAviso = 45;

// Only the label differs by platform; the behaviour of the check box is the same.
QString TextoUsaSistema() {
#ifdef Q_OS_WIN
    return QStringLiteral("Usar configurações do Windows");
#else
    return QStringLiteral("Usar configurações do sistema");
#endif
}

}  // namespace

TfrmConfiguracaoProxy::TfrmConfiguracaoProxy(ConfiguracaoProxy& configuracao, QWidget* parent)
    : QDialog(parent), configuracao_(configuracao) {
    setWindowTitle(QStringLiteral("Configuração de Proxy"));
    // Removes the "?" button from the title bar.
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    // The band sits above both group boxes with no margin, in white with bold text; preenche
    // decides whether it is shown.
    panWarning = new QLabel(QStringLiteral("Por favor, verifique as configurações de Proxy."));
    panWarning->setAlignment(Qt::AlignCenter);
    panWarning->setAutoFillBackground(true);
    QPalette branca = panWarning->palette();
    branca.setColor(QPalette::Window, Qt::white);
    branca.setColor(QPalette::WindowText, Qt::black);
    panWarning->setPalette(branca);
    QFont negrito = panWarning->font();
    negrito.setBold(true);
    panWarning->setFont(negrito);

    auto* grpProxy = new QGroupBox;
    chbConfiguracoesWindows = new QCheckBox(TextoUsaSistema());
    edtServidorProxy = new QLineEdit;
    edtPorta = new TNumberEdit;
    edtPorta->SetMask(QStringLiteral("###0"));
    edtPorta->setMaximumWidth(80);
    auto* formProxy = new QFormLayout;
    formProxy->addRow(chbConfiguracoesWindows);
    formProxy->addRow(QStringLiteral("Servidor Proxy:"), edtServidorProxy);
    formProxy->addRow(QStringLiteral("Porta:"), edtPorta);
    grpProxy->setLayout(formProxy);

    grpAutenticacao = new QGroupBox;
    chbAutenticacao = new QCheckBox(QStringLiteral("Autenticação"));
    edtUsuario = new QLineEdit;
    edtSenha = new QLineEdit;
    edtSenha->setEchoMode(QLineEdit::Password);
    auto* formAutenticacao = new QFormLayout;
    formAutenticacao->addRow(chbAutenticacao);
    formAutenticacao->addRow(QStringLiteral("Usuário:"), edtUsuario);
    formAutenticacao->addRow(QStringLiteral("Senha:"), edtSenha);
    grpAutenticacao->setLayout(formAutenticacao);

    btnOk = new QPushButton(QStringLiteral("&Ok"));
    btnOk->setDefault(true);
    btnCancelar = new QPushButton(QStringLiteral("&Cancelar"));
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnOk);
    botoes->addWidget(btnCancelar);

    auto* corpo = new QVBoxLayout;
    corpo->addWidget(grpProxy);
    corpo->addWidget(grpAutenticacao);
    corpo->addStretch();
    corpo->addLayout(botoes);
    auto* principal = new QVBoxLayout(this);
    principal->setContentsMargins(0, 0, 0, 0);
    principal->setSpacing(0);
    principal->addWidget(panWarning);
    principal->addLayout(corpo);
    corpo->setContentsMargins(9, 6, 9, 9);

    // The rules are bound to clicked rather than toggled, so setChecked in preenche does not fire
    // them; showEvent applies them instead.
    connect(chbConfiguracoesWindows, &QCheckBox::clicked, this,
            &TfrmConfiguracaoProxy::aplicaRegraSistema);
    connect(chbAutenticacao, &QCheckBox::clicked, this,
            &TfrmConfiguracaoProxy::aplicaRegraAutenticacao);
    // Enter in a field moves on; on a button it presses that button.
    (new EnterComoTab(this))->instalaEmDialogo(this);
    connect(btnOk, &QPushButton::clicked, this, &TfrmConfiguracaoProxy::confirma);
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    // The fields hold defaults even when the dialog is shown without EditaProxy; this call also
    // sets the fixed size.
    preenche(ParametrosProxy(), false);
}

void TfrmConfiguracaoProxy::preenche(const ParametrosProxy& p, bool aviso) {
    // The check box comes from the configuration's remembered flag, not from `p`.
    chbConfiguracoesWindows->setChecked(configuracao_.usaSistema());
    edtServidorProxy->setText(p.servidor);
    edtPorta->SetValue(p.porta);
    chbAutenticacao->setChecked(p.autenticacao);
    edtUsuario->setText(p.usuario);
    edtSenha->setText(p.senha);
    panWarning->setVisible(aviso);
    // With a height of 0 the hidden band takes no room in the layout, which matches the smaller
    // fixed size set next.
    panWarning->setFixedHeight(aviso ? AlturaAviso : 0);
    setFixedSize(Largura, aviso ? AlturaComAviso : AlturaSemAviso);
}

ParametrosProxy TfrmConfiguracaoProxy::parametros() const {
    ParametrosProxy p;
    p.servidor = edtServidorProxy->text().trimmed();
    // Any fraction is dropped (8080.9 gives 8080) before the range check in confirma.
    p.porta = static_cast<int>(std::trunc(edtPorta->Value()));
    p.autenticacao = chbAutenticacao->isChecked();
    p.usuario = edtUsuario->text();
    p.senha = edtSenha->text();
    return p;
}

// The base class runs first. The check boxes were set with setChecked, which emits no clicked, so
// both rules are applied here to match the enabled states and values to them.
void TfrmConfiguracaoProxy::showEvent(QShowEvent* evento) {
    QDialog::showEvent(evento);
    aplicaRegraSistema();
    aplicaRegraAutenticacao();
}

void TfrmConfiguracaoProxy::aplicaRegraSistema() {
    const bool usa = chbConfiguracoesWindows->isChecked();
    // The flag goes to the configuration at once, before Ok; cancelling does not undo this call.
    configuracao_.defineUsaSistema(usa);
    edtServidorProxy->setEnabled(!usa);
    edtPorta->setEnabled(!usa);
    if (usa) {
        ParametrosProxy sistema;
        // When reading the system proxy fails, the error is shown and the fields still get the
        // default-constructed values in `sistema`.
        try {
            LeProxySistema(sistema);
        } catch (const std::exception& e) {
            Interacao().erro(MensagemDe(e));
        }
        edtServidorProxy->setText(sistema.servidor);
        edtPorta->SetValue(sistema.porta);
    } else if (isVisible()) {
        edtServidorProxy->setFocus();
        edtServidorProxy->selectAll();
    }
    AjustaCorCampo(edtServidorProxy);
    AjustaCorCampo(edtPorta);
}

void TfrmConfiguracaoProxy::aplicaRegraAutenticacao() {
    const bool usa = chbAutenticacao->isChecked();
    edtUsuario->setEnabled(usa);
    edtSenha->setEnabled(usa);
    AjustaCorCampo(edtUsuario);
    AjustaCorCampo(edtSenha);
}

void TfrmConfiguracaoProxy::confirma() {
    const ParametrosProxy p = parametros();
    // The port is checked only for a server typed by hand. An empty server passes with any port,
    // while server "proxy" with port 0 or 70000 is refused and the focus goes to the port.
    if (!chbConfiguracoesWindows->isChecked() && !p.servidor.isEmpty() &&
        (p.porta < 1 || p.porta > 65535)) {
        Interacao().erro(QStringLiteral("Informe a porta do servidor proxy, de 1 a 65535."));
        edtPorta->setFocus();
        return;
    }
    try {
        // When the write throws, the message is shown and the dialog stays open with the user's
        // values.
        configuracao_.GravaProxy(p, chbConfiguracoesWindows->isChecked());
    } catch (const std::exception& e) {
        Interacao().erro(MensagemDe(e));
        return;
    }
    accept();
}

// `alvo` aliases the caller's parameters or a local set. What the caller passed is overwritten by
// the loaded values before the dialog opens, cancel included. Exceptions from CarregaProxy are not
// caught here.
bool EditaProxy(ConfiguracaoProxy& configuracao, ParametrosProxy* parametros, bool aviso,
                QWidget* parent) {
    ParametrosProxy temporarios;
    ParametrosProxy& alvo = parametros != nullptr ? *parametros : temporarios;
    configuracao.CarregaProxy(alvo);
    // A modal dialog on the stack; exec blocks until Ok or Cancelar.
    TfrmConfiguracaoProxy tela(configuracao, parent);
    tela.preenche(alvo, aviso);
    if (tela.exec() != QDialog::Accepted) {
        return false;
    }
    alvo = tela.parametros();
    return true;
}

}  // namespace tavro
