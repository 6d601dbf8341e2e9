// The proxy dialog: what it shows from Proxy.ini, its two enabling rules, and what confirming
// and cancelling leave in the file.

#include "transmission/ui/TelaConfiguracaoProxy.h"

#include "controls/NumberEdit.h"
#include "transmission/Criptografia.h"

#include "support/ImpressaoQt.h"
#include "support/InteracaoRoteirizada.h"
#include "support/PastaTeste.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using namespace tavro;
using tavro::teste::InteracaoRoteirizada;
using tavro::teste::PastaTeste;
using tavro::teste::VariavelAmbiente;

namespace {

class TelaProxy : public ::testing::Test {
protected:
    PastaTeste pasta;
    QString ini = pasta.caminho(QStringLiteral("Proxy.ini"));
    VariavelAmbiente minusculo{"http_proxy", QString()};
    VariavelAmbiente maiusculo{"HTTP_PROXY", QString()};

    // Runs EditaProxy with `acao` acting on the shown dialog (which must close it).
    bool edita(ConfiguracaoProxy& configuracao, ParametrosProxy* p, bool aviso,
               const std::function<void(TfrmConfiguracaoProxy&)>& acao) {
        bool atuou = false;
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<TfrmConfiguracaoProxy*>(QApplication::activeModalWidget());
            if (d == nullptr) {
                ADD_FAILURE() << "o diálogo não apareceu";
                return;
            }
            atuou = true;
            acao(*d);
            if (d->isVisible()) {
                d->reject();
            }
        });
        const bool ok = EditaProxy(configuracao, p, aviso);
        EXPECT_TRUE(atuou);
        return ok;
    }

    QString chave(const char* nome) const {
        return QSettings(ini, QSettings::IniFormat)
            .value(QStringLiteral("Proxy/") + QLatin1String(nome))
            .toString();
    }
};

}  // namespace

TEST_F(TelaProxy, SemArquivoComecaVazioECancelarNaoGrava) {
    ConfiguracaoProxy configuracao(ini);
    ParametrosProxy p{QStringLiteral("lixo"), 9, true, QStringLiteral("u"), QStringLiteral("s")};
    const bool ok = edita(configuracao, &p, false, [](TfrmConfiguracaoProxy& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Configuração de Proxy"));
        EXPECT_EQ(d.size(), QSize(400, 275));
        EXPECT_FALSE(d.panWarning->isVisible());
        EXPECT_EQ(d.chbConfiguracoesWindows->text(),
                  QStringLiteral("Usar configurações do sistema"));
        EXPECT_FALSE(d.chbConfiguracoesWindows->isChecked());
        EXPECT_TRUE(d.edtServidorProxy->isEnabled());
        EXPECT_EQ(d.edtServidorProxy->text(), QString());
        EXPECT_FALSE(d.chbAutenticacao->isChecked());
        EXPECT_FALSE(d.edtUsuario->isEnabled());
        EXPECT_FALSE(d.edtSenha->isEnabled());
        EXPECT_EQ(d.edtSenha->echoMode(), QLineEdit::Password);
        d.edtServidorProxy->setText(QStringLiteral("digitado"));
        d.btnCancelar->click();
    });
    EXPECT_FALSE(ok);
    // Cancelling leaves what was loaded: no file, no proxy.
    EXPECT_EQ(p, ParametrosProxy());
    EXPECT_FALSE(QFileInfo::exists(ini));
}

TEST_F(TelaProxy, FaixaDeAviso) {
    ConfiguracaoProxy configuracao(ini);
    edita(configuracao, nullptr, true, [](TfrmConfiguracaoProxy& d) {
        EXPECT_EQ(d.size(), QSize(400, 320));
        EXPECT_TRUE(d.panWarning->isVisible());
        EXPECT_EQ(d.panWarning->height(), 45);
        EXPECT_EQ(d.panWarning->text(),
                  QStringLiteral("Por favor, verifique as configurações de Proxy."));
    });
}

TEST_F(TelaProxy, ProxyDoSistemaDesabilitaServidorEPorta) {
    const VariavelAmbiente sistema("http_proxy", QStringLiteral("proxy.sistema:8080"));
    pasta.escreve(QStringLiteral("Proxy.ini"),
                  "[Proxy]\nUseProxy=1\nProxyServer=meu\nProxyPort=3128\n");
    ConfiguracaoProxy configuracao(ini);
    ParametrosProxy p;
    const bool ok = edita(configuracao, &p, false, [](TfrmConfiguracaoProxy& d) {
        EXPECT_TRUE(d.chbConfiguracoesWindows->isChecked());
        EXPECT_FALSE(d.edtServidorProxy->isEnabled());
        EXPECT_FALSE(d.edtPorta->isEnabled());
        EXPECT_EQ(d.edtServidorProxy->text(), QStringLiteral("proxy.sistema"));
        EXPECT_EQ(d.edtPorta->Value(), 8080);

        d.chbConfiguracoesWindows->click();  // cleared: the user's own server
        EXPECT_TRUE(d.edtServidorProxy->isEnabled());
        EXPECT_TRUE(d.edtPorta->isEnabled());
        EXPECT_EQ(d.focusWidget(), d.edtServidorProxy);
        d.edtServidorProxy->setText(QStringLiteral("meu"));
        d.edtPorta->SetValue(3128);

        d.chbConfiguracoesWindows->click();  // the system's values again
        EXPECT_EQ(d.edtServidorProxy->text(), QStringLiteral("proxy.sistema"));
        d.btnOk->click();
    });
    EXPECT_TRUE(ok);
    EXPECT_EQ(p.servidor, QStringLiteral("proxy.sistema"));
    EXPECT_EQ(chave("UseWindowsSettings"), QStringLiteral("1"));
    EXPECT_EQ(chave("UseProxy"), QStringLiteral("1"));
}

TEST_F(TelaProxy, ConfirmarGravaEReabreComAMesmaSenha) {
    ConfiguracaoProxy configuracao(ini);
    ParametrosProxy p;
    EXPECT_TRUE(edita(configuracao, &p, false, [](TfrmConfiguracaoProxy& d) {
        d.edtServidorProxy->setText(QStringLiteral("proxy.prefeitura"));
        d.edtPorta->SetValue(3128.9);  // the fraction is cut
        d.chbAutenticacao->click();
        EXPECT_TRUE(d.edtUsuario->isEnabled());
        EXPECT_TRUE(d.edtSenha->isEnabled());
        d.edtUsuario->setText(QStringLiteral("jose"));
        d.edtSenha->setText(QStringLiteral("s3nh@ç"));
        d.btnOk->click();
    }));
    EXPECT_EQ(p, (ParametrosProxy{QStringLiteral("proxy.prefeitura"), 3128, true,
                                  QStringLiteral("jose"), QStringLiteral("s3nh@ç")}));
    EXPECT_EQ(chave("ProxyPassword"), CriptografaTexto(QStringLiteral("s3nh@ç")));
    EXPECT_EQ(chave("UseWindowsSettings"), QStringLiteral("0"));

    // Reopened: the same values; clearing the authentication then empties user and password.
    EXPECT_TRUE(edita(configuracao, nullptr, false, [](TfrmConfiguracaoProxy& d) {
        EXPECT_EQ(d.edtServidorProxy->text(), QStringLiteral("proxy.prefeitura"));
        EXPECT_EQ(d.edtPorta->Value(), 3128);
        EXPECT_TRUE(d.chbAutenticacao->isChecked());
        EXPECT_EQ(d.edtUsuario->text(), QStringLiteral("jose"));
        EXPECT_EQ(d.edtSenha->text(), QStringLiteral("s3nh@ç"));
        d.chbAutenticacao->click();
        EXPECT_FALSE(d.edtUsuario->isEnabled());
        d.btnOk->click();
    }));
    EXPECT_EQ(chave("BasicAuthentication"), QStringLiteral("0"));
    EXPECT_EQ(chave("ProxyUsername"), QString());
    EXPECT_EQ(chave("ProxyPassword"), QString());

    // An empty server switches the proxy off.
    EXPECT_TRUE(edita(configuracao, nullptr, false, [](TfrmConfiguracaoProxy& d) {
        d.edtServidorProxy->clear();
        d.btnOk->click();
    }));
    EXPECT_EQ(chave("UseProxy"), QStringLiteral("0"));
}

TEST_F(TelaProxy, ServidorSemPortaValidaNaoFecha) {
    InteracaoRoteirizada interacao;
    interacao.esperaMensagem(Icone::Erro, QStringLiteral("Informe a porta do servidor proxy"));
    ConfiguracaoProxy configuracao(ini);
    EXPECT_TRUE(edita(configuracao, nullptr, false, [](TfrmConfiguracaoProxy& d) {
        d.edtServidorProxy->setText(QStringLiteral("proxy"));
        d.edtPorta->SetValue(70000);
        d.btnOk->click();
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.focusWidget(), d.edtPorta);
        d.edtPorta->SetValue(8080);
        d.btnOk->click();
        EXPECT_FALSE(d.isVisible());
    }));
    EXPECT_EQ(chave("ProxyPort"), QStringLiteral("8080"));
}

TEST_F(TelaProxy, EnterPassaDeCampoEmCampoEApertaOBotaoFocado) {
    ConfiguracaoProxy configuracao(ini);
    EXPECT_TRUE(edita(configuracao, nullptr, false, [](TfrmConfiguracaoProxy& d) {
        QApplication::setActiveWindow(&d);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        EXPECT_TRUE(d.btnOk->isDefault());
        d.edtServidorProxy->setFocus();
        QTest::keyClicks(d.edtServidorProxy, QStringLiteral("proxy.prefeitura"));
        // Enter in a field moves on; the dialog stays open.
        QTest::keyClick(d.edtServidorProxy, Qt::Key_Return);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(QApplication::focusWidget(), d.edtPorta);
        QTest::keyClick(d.edtPorta, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(d.edtPorta, QStringLiteral("3128"));
        QTest::keyClick(d.edtPorta, Qt::Key_Return);
        EXPECT_TRUE(d.isVisible());
        EXPECT_NE(QApplication::focusWidget(), d.edtPorta);
        // Enter on a button presses it.
        d.btnOk->setFocus();
        QTest::keyClick(d.btnOk, Qt::Key_Return);
        EXPECT_FALSE(d.isVisible());
    }));
    EXPECT_EQ(chave("ProxyServer"), QStringLiteral("proxy.prefeitura"));
    EXPECT_EQ(chave("ProxyPort"), QStringLiteral("3128"));

    // On "Cancelar" it cancels.
    EXPECT_FALSE(edita(configuracao, nullptr, false, [](TfrmConfiguracaoProxy& d) {
        d.edtServidorProxy->setText(QStringLiteral("outro"));
        d.btnCancelar->setFocus();
        QTest::keyClick(d.btnCancelar, Qt::Key_Return);
        EXPECT_FALSE(d.isVisible());
    }));
    EXPECT_EQ(chave("ProxyServer"), QStringLiteral("proxy.prefeitura"));
}
